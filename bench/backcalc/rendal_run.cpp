// The backcalculation program's window running one input file, for timing
// from outside against the engine alone (backcal_run.cpp): the same window,
// progress dialog, run on a thread of its own and log as the program,
// except that the run starts once the toolkit is up (the program starts
// it before), the closing message is answered at once and the program then
// ends, where the program itself waits for its user.
//
//   rendal_run FILE [-o N]      (the result files go to the current folder)
//
// Exit status 0 when the run completed.

#include "engines/backcalc/app/wx/back_sim_app.h"
#include "platform/message.h"

#include <wx/app.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class RendalRunApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 2) return false;
        zk::rendal_app::CommandLine cl;
        cl.inputFile = argv[1].utf8_string();
        cl.option = argc >= 4 && argv[2] == "-o" ? std::atoi(argv[3].utf8_string().c_str()) : 0;
        cl.logName = "survey.bkd";
        zk::SetMessageHandler(
            [](const std::string&, const std::string&, zk::MsgButtons, zk::MsgIcon) { return zk::MsgResult::OK; });
        doc_ = std::make_shared<CBackSimDoc>();
        doc_->SetCommandLine(cl);
        frame_ = zk::rendal_app::OpenRendalWindow(doc_, [this](int result) {
            result_ = result;
            CallAfter([this] { frame_->Destroy(); });
        });
        if (!frame_) return false;
        SetTopWindow(frame_);
        return true;
    }
    int OnRun() override {
        wxApp::OnRun();
        return result_ == 0 ? 0 : 1;
    }

private:
    std::shared_ptr<CBackSimDoc> doc_;
    wxFrame* frame_ = nullptr;
    int result_ = -1;
};

}  // namespace

wxIMPLEMENT_APP(RendalRunApp);
