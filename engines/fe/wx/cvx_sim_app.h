#pragma once
// The finite-element program on the screen: the engine window shell with
// the program's tables and its log view, the document opened from the
// command line, the run started on a thread of its own as soon as the
// document has been read (from main(), before the toolkit is up), and the
// outcome shown under "Finished".
#include "engines/fe/cvx_sim_doc.h"
#include "engines/shell/background_run.h"
#include "engines/shell/wx/busy_run.h"
#include "engines/shell/wx/engine_app.h"
#include "engines/shell/wx/main_frame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk::fe {

constexpr const char* kFinishedTitle = "Finished";
constexpr const char* kAnalysisFailedText = "Corvex analysis failed.";
constexpr const char* kAnalysisCompletedText = "Corvex analysis completed.";

// An analysis working on its own thread whose window is not made yet.
using StartedRun = zk::shell::BusyStartedRun<CCvxSimDoc>;

// Starts the run of a document that has been read, on a thread of its
// own; the solver's progress reports are answered from the window's stop
// request. Needs no toolkit.
std::unique_ptr<StartedRun> StartCorvexRun(std::shared_ptr<CCvxSimDoc> doc);

// Shows the program's window for a started run: the application-starting
// cursor and the log's lines while the run lasts, then the outcome under
// "Finished" (not when the user has closed the window meanwhile; the run
// then stops at its next report), the document marked unmodified and
// RunSimulation's result handed to `onRunDone`, on the window's thread.
// Null when the window cannot be made (the run is then stopped).
zk::shell::CMainFrame* OpenCorvexWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone = {});
// Opens `path` as the document, then both of the above. Null (after the
// file's message) when the file cannot be read or the window cannot be
// made.
zk::shell::CMainFrame* OpenCorvexWindow(const std::string& path, std::shared_ptr<CCvxSimDoc> doc,
                                        std::function<void(int)> onRunDone = {});

// The program's part of the engine programs' start-up: the .med file the
// command line names, read and run.
struct CorvexStartup {
    using Doc = CCvxSimDoc;
    using Started = StartedRun;
    static constexpr const char* kAppName = "corvex";
    static std::unique_ptr<StartedRun> StartQuietly(const std::vector<std::string>& args);
    static std::unique_ptr<StartedRun> StartOrComplain(const std::vector<std::string>& args);
    static zk::shell::CMainFrame* OpenWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone) {
        return OpenCorvexWindow(std::move(started), std::move(onRunDone));
    }
};

// The exit status: 0 after a run that completed, 1 otherwise.
class CCvxSimApp : public zk::shell::CEngineApp<CorvexStartup> {};

}  // namespace zk::fe
