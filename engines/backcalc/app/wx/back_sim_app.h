#pragma once
// The backcalculation program on the screen: the engine window shell with
// the program's tables and its log view titled with the document's name,
// the run started on a thread of its own before the window is built (from
// main(), before the toolkit is up, when the command line names an input
// file), the progress dialog while it works, and the outcome shown under
// "Finished".
#include "engines/backcalc/app/back_sim_doc.h"
#include "engines/shell/background_run.h"
#include "engines/shell/wx/engine_app.h"
#include "engines/shell/wx/main_frame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk::rendal_app {

struct RunDisplay;

// A backcalculation working on its own thread whose window is not made
// yet: what it posts waits for the window. Destroying it stops the run
// and waits for it.
struct StartedRun {
    StartedRun();
    ~StartedRun();
    std::shared_ptr<CBackSimDoc> doc;
    // Declared before the run, so the run is shut down before it goes.
    std::unique_ptr<RunDisplay> display;
    std::unique_ptr<zk::shell::BackgroundRun> run;
};

// Starts the run of the document (its command line set) on a thread of
// its own: the progress reports become actions on the window to come and
// are answered from its stop request. Needs no toolkit.
std::unique_ptr<StartedRun> StartRendalRun(std::shared_ptr<CBackSimDoc> doc);

// Shows the program's window for a started run: the modeless progress
// dialog while the core works, the log's lines as they come, then the
// outcome under "Finished" (not when the user has closed the window
// meanwhile; the run then stops at its next report), the document marked
// unmodified and Run's result handed to `onRunDone`, on the window's
// thread. Null when the window cannot be made (the run is then stopped).
zk::shell::CMainFrame* OpenRendalWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone = {});
// Both at once.
zk::shell::CMainFrame* OpenRendalWindow(std::shared_ptr<CBackSimDoc> doc, std::function<void(int)> onRunDone = {});

// The program's part of the engine programs' start-up: the command line
// is the run's input (the core reads the input file itself), so a run
// starts whenever the arguments name an input file.
struct RendalStartup {
    using Doc = CBackSimDoc;
    using Started = StartedRun;
    static constexpr const char* kAppName = "rendal";
    static std::unique_ptr<StartedRun> StartQuietly(const std::vector<std::string>& args);
    static std::unique_ptr<StartedRun> StartOrComplain(const std::vector<std::string>& args);
    static zk::shell::CMainFrame* OpenWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone) {
        return OpenRendalWindow(std::move(started), std::move(onRunDone));
    }
};

// The exit status: 0 after a run that completed, 1 otherwise.
class CBackSimApp : public zk::shell::CEngineApp<RendalStartup> {};

}  // namespace zk::rendal_app
