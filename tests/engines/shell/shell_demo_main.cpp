// A stand-in engine program for the tests: the shell's window with a
// simulated run of numbered lines, so the tests can drive the real event
// loop in a process of its own.
//
//   engine_shell_demo <input> [-thread] [-lines N] [-close-at K] [-save PATH] [-exit]
//
// -thread runs the lines on a thread of their own, started before the
// window is made, as the engine programs do; without it the run is on the
// window's thread from its first idle moment. -close-at K closes the
// window (as the user would) after line K, while the run goes on; -save
// writes the log at the end of the run; -exit closes the window after the
// run.
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/main_frame.h"

#include <wx/app.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

class DemoApp : public wxApp {
public:
    bool OnInit() override {
        std::string input, save;
        int lines = 10, closeAt = -1;
        bool exitAfter = false, threaded = false;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i].utf8_string();
            const bool more = i + 1 < argc;
            if (a == "-lines" && more)
                lines = std::atoi(argv[++i].utf8_str());
            else if (a == "-close-at" && more)
                closeAt = std::atoi(argv[++i].utf8_str());
            else if (a == "-save" && more)
                save = argv[++i].utf8_string();
            else if (a == "-exit")
                exitAfter = true;
            else if (a == "-thread")
                threaded = true;
            else if (a[0] != '-' && input.empty())
                input = a;
        }
        if (input.empty()) {
            zk::shell::ShowNotMainExecutable();
            return false;
        }
        auto log = std::make_shared<zk::shell::EngineLog>();
        if (threaded) return StartThreaded(log, input, lines, closeAt, save, exitAfter);
        frame_ = zk::shell::CMainFrame::Create(zk::shell::Program(zk::shell::EngineKind::Rendal), log);
        if (!frame_) return false;
        frame_->SetDocumentTitle(input);
        frame_->Show();
        frame_->RunWhenIdle([=] {
            for (int i = 1; i <= lines; ++i) {
                log->AddLine("Location " + std::to_string(i));
                if (i == closeAt) frame_->Close();
                if (!frame_->PumpEvents()) break;
            }
            if (!save.empty()) frame_->SaveLogTo(save);
            if (exitAfter) frame_->CallAfter([f = frame_] { f->Close(); });
        });
        return true;
    }

private:
    bool StartThreaded(std::shared_ptr<zk::shell::EngineLog> log, const std::string& input, int lines, int closeAt,
                       const std::string& save, bool exitAfter) {
        auto run = std::make_unique<zk::shell::BackgroundRun>();
        zk::shell::BackgroundRun* r = run.get();
        r->RouteViewsOf(log);
        // The worker's actions use the window; they run only once it is
        // attached, and end with it.
        r->Start([=, this] {
            for (int i = 1; i <= lines && !r->StopRequested(); ++i) {
                log->AddLine("Location " + std::to_string(i));
                if (i == closeAt) r->Post([this] { frame_->Close(); });
                // After the close, a location's worth of work per line, as
                // an engine takes, until the stop request is seen.
                if (closeAt > 0 && i >= closeAt) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            r->Post([=, this] {
                if (!save.empty()) frame_->SaveLogTo(save);
                if (exitAfter) frame_->CallAfter([f = frame_] { f->Close(); });
            });
        });
        frame_ = zk::shell::CMainFrame::Create(zk::shell::Program(zk::shell::EngineKind::Rendal), log);
        if (!frame_) return false;
        frame_->SetDocumentTitle(input);
        frame_->Show();
        frame_->AttachRun(std::move(run));
        return true;
    }

    zk::shell::CMainFrame* frame_ = nullptr;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(DemoApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
