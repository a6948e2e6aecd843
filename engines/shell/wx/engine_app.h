#pragma once
// How the three engine programs start: main() reads the command line and,
// when it names an input that can be read, starts the run on a thread of
// its own before the toolkit is up (reading silently: there is nowhere to
// show a message yet); the application's OnInit then takes the run over
// and opens its window. When nothing started, OnInit tells the user why
// (or starts the run after all) once the toolkit can show messages.
//
// `Engine` is the program's own part:
//   using Doc = ...;      the document the run works on
//   using Started = ...;  a run started without its window: has `doc`
//                         (shared_ptr<Doc>) and `run` (BackgroundRun)
//   static constexpr const char* kAppName;
//   static std::unique_ptr<Started> StartQuietly(const std::vector<std::string>& args);
//       the run of the input the arguments name; null, without a
//       message, when there is none or it cannot be read
//   static std::unique_ptr<Started> StartOrComplain(const std::vector<std::string>& args);
//       the same, after the user has been told what is wrong
//   static CMainFrame* OpenWindow(std::unique_ptr<Started>, std::function<void(int)> onRunDone);
#include "engines/shell/background_run.h"
#include "engines/shell/wx/main_frame.h"
#include "platform/toolkit_gl.h"
#include "platform/wx/message_wx.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk::shell {

// The run main() started, until the application takes it over.
template <class Engine>
std::unique_ptr<typename Engine::Started>& EarlyRun() {
    static std::unique_ptr<typename Engine::Started> early;
    return early;
}

// main(), before the toolkit is up: when the arguments name an input that
// can be read, its run starts at once and the application's window takes
// it over. Otherwise nothing starts; the application then says why.
template <class Engine>
void StartRunFromArguments(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    EarlyRun<Engine>() = Engine::StartQuietly(args);
}

// The whole of an engine program's main(): the run works while the toolkit
// starts and the window is built, so it begins before either.
template <class Engine>
int EngineMain(int argc, char** argv) {
    // Before the run's thread and the toolkit start; an engine starts no
    // other program, so the setting stays.
    zk::KeepToolkitFromOpenGl();
    StartRunFromArguments<Engine>(argc, argv);
    return wxEntry(argc, argv);
}

template <class Engine>
class CEngineApp : public wxApp {
public:
    bool OnInit() override {
        SetAppName(Engine::kAppName);
        std::unique_ptr<typename Engine::Started> started = std::move(EarlyRun<Engine>());
        // The toolkit's message boxes from now on; a run started before it
        // keeps its messages coming to this thread, where they show as boxes.
        if (started)
            started->run->InstallMessageHandler(&zk::ShowWxMessage);
        else
            zk::InstallWxMessageHandler();
        if (!started) {
            // Nothing started: no input named, or one that cannot be read.
            // Now the user is told.
            std::vector<std::string> args;
            for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
            started = Engine::StartOrComplain(args);
            if (!started) return false;
        }
        doc_ = started->doc;
        CMainFrame* frame = Engine::OpenWindow(std::move(started), [this](int result) { result_ = result; });
        if (!frame) return false;
        SetTopWindow(frame);
        return true;
    }

    // The exit status: 0 after a run that completed, 1 otherwise.
    int OnRun() override {
        const int rc = wxApp::OnRun();
        return rc != 0 ? rc : (result_ < 0 ? 1 : 0);
    }

private:
    std::shared_ptr<typename Engine::Doc> doc_;
    int result_ = -1;  // no run yet
};

}  // namespace zk::shell
