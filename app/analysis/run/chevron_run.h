#pragma once
// The layered-elastic run of a Mechanistic Analysis document: the input
// file goes to a temporary file, "Chevron_Sim" of Chevron.DLL reads it and
// writes the report, summary and plot files beside the document, and the
// run command turns the outcome into its message and the results flag.
#include "app/analysis/run/chevron_input_file.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/logic/save_reminder.h"
#include "platform/dynlib.h"
#include "platform/message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Messages and titles of the run.
namespace zk::analysis::chevron_text {
constexpr const char* kLibraryName = "Chevron.DLL";
constexpr const char* kEntryName = "Chevron_Sim";
constexpr const char* kRunTimeErrorTitle = zk::kRunTimeError;
constexpr const char* kUnableToLoad = "Unable to load Chevron.DLL file.";
constexpr const char* kNoTempFile = "Cannot create a unique temporary file.\n";
constexpr const char* kCannotWriteInput = "Unable to write the Chevron input file.";
constexpr const char* kFinishedTitle = "Finished";
constexpr const char* kFailed = "Chevron analysis failed.";
constexpr const char* kCompleted = "Chevron analysis completed.";
using zk::save_text::kErrorTitle;
using zk::save_text::kReminderTitle;
using zk::save_text::kSaveData;
constexpr const char* kMustSaveFirst = "This is a new file which must be saved before performing Chevron analysis.";
}  // namespace zk::analysis::chevron_text

using ChevronSimFunction = std::int32_t (*)(std::int32_t pathLength, const char* path);
using ChevronLastMessageFunction = std::int32_t (*)(char* buffer, std::int32_t size);

// The handle of Chevron.DLL: loaded at the first run and kept; a failed
// load (or a library without the export) is tried again at the next run.
class ChevronLibrary {
public:
    // The one the program uses, kept until the process ends.
    static ChevronLibrary& Process();

    // Loads the library from `searchDirs` unless it is loaded already.
    bool Load(const std::vector<std::string>& searchDirs, std::string* error = nullptr);
    bool IsLoaded() const { return lib_ != nullptr; }
    // "Chevron_Sim", looked up at every call; nullptr when it is missing.
    ChevronSimFunction Entry(std::string* error = nullptr) const;
    // Why this thread's last call failed, as the library words it; empty
    // when it does not say (or is a library without "Chevron_LastMessage").
    std::string LastMessage() const;
    void Unload() { lib_.reset(); }

private:
    std::unique_ptr<zk::DynamicLibrary> lib_;
};

// The run itself: returns the library's result (0 or more is success), or
// a negative value when the run could not be made, after the message that
// says why. A success also needs all three files written by this call;
// otherwise the result is negative, any file this call left is removed and
// the files of the last good run are as they were. The document is only
// read (an SI document is converted on a copy). On a failure of the
// library's run, `why` gets its reason when it gives one.
int RunChevron(const CCorvexDocData& doc, ChevronLibrary& library, const std::vector<std::string>& searchDirs,
               std::string* why = nullptr);

// What the run command needs from the document and its windows.
class ChevronCommandHost : public SaveReminderHost {
public:
    CCorvexDocData& Data() override = 0;
    // The busy cursor around the run.
    virtual void BeginBusy() {}
    virtual void EndBusy() {}
};

// "Chevron analysis failed.", then the reason on a line of its own.
std::string ChevronFailureText(const std::string& reason);

enum class ChevronCommandOutcome { NotRun, Failed, Completed };

// Analysis > Run Chevron: the save reminder, the run, then "Chevron
// analysis completed." or "Chevron analysis failed." (an error, followed by
// the library's reason when it gave one) with the results flag set, or,
// after a failure, cleared only when the last good run's files are gone
// (the document marked modified when the flag changes). The document is
// not saved by the run.
ChevronCommandOutcome RunChevronCommand(ChevronCommandHost& host, ChevronLibrary& library,
                                        const std::vector<std::string>& searchDirs);
