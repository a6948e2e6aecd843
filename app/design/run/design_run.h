#pragma once
// The design commands of the AASHTO Design and Mechanistic Design views,
// without windows: the save reminder, the AASHTO design dialog on copies of
// the document, and the overlay design program started on the saved file
// and waited for. The views give what needs windows through a host.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/logic/run_engine.h"
#include "app/core/logic/save_reminder.h"

#include <functional>
#include <string>
#include <vector>

class CAashtoDesignDlg;

namespace zk::design {

namespace run_text {
using zk::save_text::kErrorTitle;
using zk::save_text::kReminderTitle;
using zk::save_text::kSaveData;
constexpr const char* kAashtoMustSave = "This is a new file which must be saved before performing design.";
constexpr const char* kDorivizMustSave = "This is a new document which must be saved before performing overlay design.";
using zk::engine_text::kRunTimeErrorTitle;
constexpr const char* kProgramName = "doriviz";
inline const std::string kUnableToLaunch = EngineUnableToLaunchText("Unable to launch overlay design.", kProgramName);
}  // namespace run_text

// What a design command needs from the document and its windows.
// Data() is fetched again after a re-read as well, which may replace it.
class DesignCommandHost : public SaveReminderHost {
public:
    // Saves the document to its path.
    virtual bool SaveToPath() = 0;
};

// ---- Analysis > Design of the AASHTO view ----

class AashtoDesignHost : public DesignCommandHost {
public:
    CAashtoDocData& Aashto() { return static_cast<CAashtoDocData&>(Data()); }
    // Runs the design dialog on the model; true when the design was
    // accepted ("Accept Design").
    virtual bool RunDesignDialog(CAashtoDesignDlg& dialog) = 0;
};

enum class AashtoDesignOutcome { NotRun, Cancelled, Accepted };

// The reminder; the dialog on copies of the record, flags, rounding unit,
// base name and titles (its report goes beside the document); on Accept
// the copies come back, flag 2 is set (when the report is there to show)
// and the document is saved at once. `prepare` (may be empty) sets up the
// dialog before it runs (where Radixa is looked for).
AashtoDesignOutcome RunAashtoDesignCommand(AashtoDesignHost& host,
                                           const std::function<void(CAashtoDesignDlg&)>& prepare = {});

// ---- Analysis > Perform Design of the Mechanistic Design view ----

class DorivizDesignHost : public DesignCommandHost, public EngineRunHost {
public:
    CDorivizDocData& Doriviz() { return static_cast<CDorivizDocData&>(Data()); }
    // Re-reads the document from its file (the program has stored the
    // designed thickness there). False when the file could not be read
    // (a message said so); the document is then as it was.
    virtual bool ReloadDocument() = 0;
};

enum class DorivizDesignOutcome {
    NotRun,        // reminder refused or no file
    LaunchFailed,  // the program could not be started
    Failed,        // it ran, but stored no thickness (or its file could not be read back)
    Designed,      // it ended well and stored a thickness in the file
};

// The program's arguments after its name: the document's full path (made
// absolute; the program runs in the document's folder).
std::vector<std::string> DorivizArguments(const CDorivizDocData& doc);

// The reminder; "doriviz" from `programDirectory` (empty: beside the
// running program) started by absolute path on the document's file, in the
// document's folder, and waited for; the document re-read; flag 2 set only
// when the program ended with status 0 and rewrote the file during this
// run, else cleared with a message; the document saved in every case.
DorivizDesignOutcome RunPerformDesignCommand(DorivizDesignHost& host, const std::string& programDirectory = {});

}  // namespace zk::design
