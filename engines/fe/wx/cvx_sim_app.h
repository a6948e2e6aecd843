#pragma once
// The finite-element program on the screen: the engine window shell with
// the program's tables and its log view, the document opened from the
// command line, the run started from the first idle moment, and the
// outcome shown under "Finished".
#include "engines/fe/cvx_sim_doc.h"
#include "engines/shell/wx/main_frame.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>

namespace zk_fe {

constexpr const char* kFinishedTitle = "Finished";
constexpr const char* kAnalysisFailedText = "Corvex analysis failed.";
constexpr const char* kAnalysisCompletedText = "Corvex analysis completed.";

// The run on the window: application-starting cursor while it lasts, the
// window's events let through at every progress report, then the outcome
// under "Finished" (not when the user has closed the window meanwhile)
// and the document marked unmodified. Returns RunSimulation's result.
int StartSimulation(zk_shell::CMainFrame& frame, CCvxSimDoc& doc);

// Opens `path` as the document and shows the program's window, which
// starts the run once it is idle and hands its result to `onRunDone`.
// Null (after the file's message) when the file cannot be read or the
// window cannot be made.
zk_shell::CMainFrame* OpenCorvexWindow(const std::string& path, std::shared_ptr<CCvxSimDoc> doc,
                                       std::function<void(int)> onRunDone = {});

class CCvxSimApp : public wxApp {
public:
    bool OnInit() override;
    // The exit status: 0 after a run that completed, 1 otherwise.
    int OnRun() override;

private:
    std::shared_ptr<CCvxSimDoc> doc_;
    int runDone_ = 0;
    int result_ = -1;  // no run yet
};

}  // namespace zk_fe
