#pragma once
// The backcalculation program on the screen: the engine window shell with
// the program's tables and its log view titled with the document's name,
// the run started from the first idle moment with the progress dialog, and
// the outcome shown under "Finished".
#include "engines/backcalc/app/back_sim_doc.h"
#include "engines/shell/wx/main_frame.h"

#include <wx/app.h>

#include <functional>
#include <memory>

namespace zk_rendal {

// The run on the window: the modeless progress dialog while the core
// works, the window's events let through by the clock at the progress
// reports, then
// the outcome under "Finished" (not when the user has closed the window
// meanwhile) and the document marked unmodified. Returns Run's result.
int StartBackcalculation(zk_shell::CMainFrame& frame, CBackSimDoc& doc);

// Shows the program's window for the document (its command line set),
// which starts the run once it is idle and hands the result to
// `onRunDone`. Null when the window cannot be made.
zk_shell::CMainFrame* OpenRendalWindow(std::shared_ptr<CBackSimDoc> doc,
                                       std::function<void(int)> onRunDone = {});

class CBackSimApp : public wxApp {
public:
    bool OnInit() override;
    // The exit status: 0 after a run that completed, 1 otherwise.
    int OnRun() override;

private:
    std::shared_ptr<CBackSimDoc> doc_;
    int result_ = -1;  // no run yet
};

}  // namespace zk_rendal
