#pragma once
// Analysis > Corvex > Run of the analysis view, without windows: the checks
// of what the finite-element program can take, the save reminder, the
// program started beside the running program with the document as its
// argument and the document's folder as its working folder, the wait, and
// the results flag, set for a run that ended well and wrote its report and
// both plot files, else kept only while the last good run's files are there.
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/logic/engine_end.h"
#include "app/core/logic/run_engine.h"
#include "app/core/logic/save_reminder.h"

#include <string>
#include <vector>

namespace zk::analysis::corvex_text {
constexpr const char* kProgramName = "corvex";
using zk::engine_text::kRunTimeErrorTitle;
inline const std::string kUnableToLaunch = EngineUnableToLaunchText("Unable to perform Corvex analysis.", kProgramName);
// After a run that ended badly or left no result files of its own: this,
// then how the program ended (EngineNoResultsText).
constexpr const char* kNotCompleted = "Corvex analysis did not complete.";
inline const std::string kNoResultsText = EngineNoResultsText(kNotCompleted, kProgramName, 0);
inline const char* const kNoResults = kNoResultsText.c_str();
using zk::save_text::kErrorTitle;
using zk::save_text::kReminderTitle;
using zk::save_text::kSaveData;
constexpr const char* kMustSaveFirst = "This is a new file which must be saved before performing Corvex analysis.";
constexpr const char* kInputErrorTitle = "Input error";
}  // namespace zk::analysis::corvex_text

// Why the finite-element program cannot take the document as it is (empty
// when it can): the mesh size and element counts, then the output
// sections: counts of 1 to 10, horizontal sections from the surface to
// above the bottom of the model, vertical sections from the axis to inside
// the lateral boundary (N x a).
std::string CorvexSectionProblem(const CCorvexDocData& doc);

// What the run command needs from the document and its windows.
class CorvexCommandHost : public SaveReminderHost, public EngineRunHost {
public:
    CCorvexDocData& Data() override = 0;
    // Saves the document to its path; false when that failed.
    virtual bool SaveToPath() = 0;
};

enum class CorvexCommandOutcome {
    Refused,       // a check failed, the reminder was refused or a save failed
    LaunchFailed,  // the program could not be started
    NoResults,     // it ran, but did not end well or left no fresh result files
    Completed,     // it ran and wrote its report and plot files
};

// The files whose fresh presence makes a result: report, horizontal and
// vertical plot files.
std::vector<std::string> CorvexResultFiles(const CCorvexDocData& doc);

// `programDirectory` is where "corvex" is; empty: beside the running program.
CorvexCommandOutcome RunCorvexCommand(CorvexCommandHost& host, const std::string& programDirectory = std::string());
