#pragma once
// Analysis > Run RENDAL of the Backcalculation view, without windows: the
// save reminder, the stiff-layer wizard (through the host), the input file
// in a temporary file, the backcalculation program started beside the
// running program and waited for, and the results flag.
#include "app/backcalc/run/bk_input_file.h"
#include "app/backcalc/run/stiff_layer_pages.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/logic/engine_end.h"
#include "app/core/logic/run_engine.h"
#include "app/core/logic/save_reminder.h"

#include <string>
#include <vector>

namespace zk::bk::rendal_text {
constexpr const char* kProgramName = "rendal";
using zk::engine_text::kRunTimeErrorTitle;
constexpr const char* kNoTempFile = "Cannot create a unique temporary file.\n";
constexpr const char* kCannotWriteInput = "Unable to write the backcalculation input file.\n";
inline const std::string kUnableToLaunch = EngineUnableToLaunchText("Unable to launch Backcalculation.", kProgramName);
// After a run that ended badly or left no result files of its own: this,
// then how the program ended (EngineNoResultsText).
constexpr const char* kNotCompleted = "Backcalculation did not complete.";
inline const std::string kNoResultsText = EngineNoResultsText(kNotCompleted, kProgramName, 0);
inline const char* const kNoResults = kNoResultsText.c_str();
using zk::save_text::kErrorTitle;
using zk::save_text::kReminderTitle;
using zk::save_text::kSaveData;
constexpr const char* kMustSaveFirst = "This is a new file which must be saved before performing backcalculation.";
constexpr const char* kWizardTitle = "Stiff Layer";
// After the save before the run failed (the save said why).
constexpr const char* kNotSaved = "Backcalculation was not started: the document could not be saved.";
using zk::engine_text::kResultsKept;
}  // namespace zk::bk::rendal_text

// What the run command needs from the document and its windows.
class RendalCommandHost : public SaveReminderHost, public EngineRunHost {
public:
    CRendalDocData& Data() override = 0;
    // Saves the document to its path (before and after the run).
    virtual bool SaveToPath() = 0;
    // Runs the "Stiff Layer" wizard over the two pages, which the command
    // has filled; false when it was cancelled.
    virtual bool RunStiffLayerWizard(CStiffDepthPage& depth, CStiffPropertyPage& properties) = 0;
};

// What the view adds: the basins to run and where the program is.
struct RendalRunRequest {
    BkInputRequest input;
    std::string programDirectory;  // where "rendal" is; empty: the running program's folder
};

enum class RendalCommandOutcome {
    NotRun,        // reminder refused, request refused, wizard cancelled, no temporary file
    NotSaved,      // the document could not be saved before the run
    LaunchFailed,  // the program could not be started
    NoResults,     // it ran, but did not end well or left no fresh result files
    Completed,     // it ran and wrote its result files
};

// The result files of the document (report, statistics, table, plot).
std::vector<std::string> RendalResultFiles(const CRendalDocData& doc);
// The program's arguments after its name.
std::vector<std::string> RendalArguments(const CRendalDocData& doc, const std::string& inputPath);

// Analysis > Run RENDAL: the save reminder; a request the program could not
// run (BkRunRefusal) refused with its reason, nothing saved or started; the
// segment into the document;
// the wizard for four layers or fewer (more: no stiff layer); the document
// saved (a save that fails stops the run before anything is started or
// removed, with the results flag as it was); the input file in a temporary
// file (removed on every way out); a document string that would break its
// record refused, naming it, before anything is saved;
// "rendal" started in the document's folder and waited for; the results
// flag set when the program ended with status 0 and wrote its result
// files during this run, else kept only while the files of the last good
// run are there (a message says which); the document saved.
RendalCommandOutcome RunRendalCommand(RendalCommandHost& host, const RendalRunRequest& request);
