#include "engines/fe/wx/cvx_sim_app.h"

#include "engines/fe/cvx_command_line.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "platform/message.h"
#include "platform/wx/message_wx.h"

#include <wx/cursor.h>
#include <wx/utils.h>

#include <vector>

namespace zk_fe {

int StartSimulation(zk_shell::CMainFrame& frame, CCvxSimDoc& doc) {
    int result;
    {
        static const wxCursor appStarting(wxCURSOR_ARROWWAIT);
        wxBusyCursor busy(&appStarting);
        doc.SetProgressHook([&frame] { return frame.PumpEvents(); });
        result = doc.RunSimulation();
        doc.SetProgressHook({});
    }
    if (!frame.CloseRequested())
        zk_shell::ShowRunOutcome(result >= 0, kAnalysisCompletedText, kAnalysisFailedText);
    doc.SetModifiedFlag(false);
    return result;
}

zk_shell::CMainFrame* OpenCorvexWindow(const std::string& path, std::shared_ptr<CCvxSimDoc> doc,
                                       std::function<void(int)> onRunDone) {
    if (!doc->OnOpenDocument(path)) return nullptr;
    zk_shell::CMainFrame* frame =
        zk_shell::CMainFrame::Create(zk_shell::Program(zk_shell::EngineKind::Corvex), doc->SharedLog());
    if (!frame) return nullptr;
    frame->SetDocumentTitle(doc->Data().GetFileName());
    frame->SetLogBaseName(doc->ResultBase());
    frame->GetView()->OnInitialUpdate();
    frame->Show();
    // No handler for New, Open and Save: they stay disabled, and the .med
    // this document was read from can never be overwritten by an empty save.
    frame->RunWhenIdle([frame, doc, onRunDone] {
        const int result = StartSimulation(*frame, *doc);
        if (onRunDone) onRunDone(result);
    });
    return frame;
}

bool CCvxSimApp::OnInit() {
    zk::InstallWxMessageHandler();
    SetAppName("corvex");
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
    const std::string path = FileNameOrComplain(args);
    if (path.empty()) return false;
    doc_ = std::make_shared<CCvxSimDoc>();
    zk_shell::CMainFrame* frame = OpenCorvexWindow(path, doc_, [this](int result) {
        result_ = result;
        runDone_ = 1;
    });
    if (!frame) return false;
    SetTopWindow(frame);
    return true;
}

int CCvxSimApp::OnRun() {
    const int rc = wxApp::OnRun();
    return rc != 0 ? rc : (result_ < 0 ? 1 : 0);
}

}  // namespace zk_fe
