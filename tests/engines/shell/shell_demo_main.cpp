// A stand-in engine program for the tests: the shell's window with a
// simulated run of numbered lines, so the tests can drive the real event
// loop in a process of its own.
//
//   engine_shell_demo <input> [-lines N] [-close-at K] [-save PATH] [-exit]
//
// -close-at K closes the window (as the user would) after line K, while the
// run goes on; -save writes the log at the end of the run; -exit closes the
// window after the run.
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/main_frame.h"

#include <wx/app.h>

#include <cstdlib>
#include <string>

namespace {

class DemoApp : public wxApp {
public:
    bool OnInit() override {
        std::string input, save;
        int lines = 10, closeAt = -1;
        bool exitAfter = false;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i].utf8_string();
            const bool more = i + 1 < argc;
            if (a == "-lines" && more) lines = std::atoi(argv[++i].utf8_str());
            else if (a == "-close-at" && more) closeAt = std::atoi(argv[++i].utf8_str());
            else if (a == "-save" && more) save = argv[++i].utf8_string();
            else if (a == "-exit") exitAfter = true;
            else if (a[0] != '-' && input.empty()) input = a;
        }
        if (input.empty()) {
            zk_shell::ShowNotMainExecutable();
            return false;
        }
        auto log = std::make_shared<zk_shell::EngineLog>();
        frame_ = zk_shell::CMainFrame::Create(zk_shell::Program(zk_shell::EngineKind::Rendal), log);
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
    zk_shell::CMainFrame* frame_ = nullptr;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(DemoApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
