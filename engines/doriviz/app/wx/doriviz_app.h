#pragma once
// The overlay design program on the screen: the engine window shell with
// the program's tables and its log view, the document opened from the
// command line, the design started on a thread of its own as soon as the
// document has been read (from main(), before the toolkit is up), and the
// outcome shown under "Finished".
#include "engines/doriviz/app/doriviz_design_doc.h"
#include "engines/shell/background_run.h"
#include "engines/shell/wx/busy_run.h"
#include "engines/shell/wx/engine_app.h"
#include "engines/shell/wx/main_frame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk::doriviz {

constexpr const char* kFinishedTitle = "Finished";
constexpr const char* kDesignFailedText = "Doriviz design failed.";
constexpr const char* kDesignCompletedText = "Doriviz design completed.";

// A design working on its own thread whose window is not made yet.
using StartedRun = zk::shell::BusyStartedRun<CDorivizDesignDoc>;

// Starts the design of a document that has been read, on a thread of its
// own; the solver's log lines and trials are answered from the window's
// stop request (a close stops the design before its next trial). Needs no
// toolkit. `atReport`, when given, runs on the design's thread at each
// report before the stop request is read (tests hold the design there).
std::unique_ptr<StartedRun> StartDorivizRun(std::shared_ptr<CDorivizDesignDoc> doc,
                                            std::function<void()> atReport = {});

// Shows the program's window for a started design: the
// application-starting cursor and the log's lines while the design lasts,
// then the outcome under "Finished" (not when the user has closed the
// window meanwhile), the document marked unmodified and RunDesign's result
// handed to `onRunDone`, on the window's thread. Null when the window
// cannot be made (the design is then stopped).
zk::shell::CMainFrame* OpenDorivizWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone = {});
// Opens `path` as the document, then both of the above. Null (after the
// file's message) when the file cannot be read or the window cannot be
// made.
zk::shell::CMainFrame* OpenDorivizWindow(const std::string& path, std::shared_ptr<CDorivizDesignDoc> doc,
                                         std::function<void(int)> onRunDone = {});

// The program's part of the engine programs' start-up: the .mdd file the
// command line names, read and designed.
struct DorivizStartup {
    using Doc = CDorivizDesignDoc;
    using Started = StartedRun;
    static constexpr const char* kAppName = "doriviz";
    static std::unique_ptr<StartedRun> StartQuietly(const std::vector<std::string>& args);
    static std::unique_ptr<StartedRun> StartOrComplain(const std::vector<std::string>& args);
    static zk::shell::CMainFrame* OpenWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone) {
        return OpenDorivizWindow(std::move(started), std::move(onRunDone));
    }
};

// The exit status: 0 after a design that completed, 1 otherwise.
class CDorivizApp : public zk::shell::CEngineApp<DorivizStartup> {};

}  // namespace zk::doriviz
