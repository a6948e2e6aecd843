#include "engines/doriviz/app/wx/doriviz_app.h"

#include "engines/doriviz/app/dvz_command_line.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "platform/message.h"
#include "platform/wx/message_wx.h"

#include <wx/cursor.h>
#include <wx/utils.h>

#include <vector>

namespace zk_doriviz {

int StartDesign(zk_shell::CMainFrame& frame, CDorivizDesignDoc& doc) {
    int result;
    {
        static const wxCursor appStarting(wxCURSOR_ARROWWAIT);
        wxBusyCursor busy(&appStarting);
        doc.SetPumpHook([&frame] { return frame.PumpEvents(); });
        result = doc.RunDesign();
        doc.SetPumpHook({});
    }
    if (!frame.CloseRequested())
        zk_shell::ShowRunOutcome(result >= 0, kDesignCompletedText, kDesignFailedText);
    doc.SetModifiedFlag(false);
    return result;
}

zk_shell::CMainFrame* OpenDorivizWindow(const std::string& path, std::shared_ptr<CDorivizDesignDoc> doc,
                                        std::function<void(int)> onRunDone) {
    if (!doc->OnOpenDocument(path)) return nullptr;
    zk_shell::CMainFrame* frame =
        zk_shell::CMainFrame::Create(zk_shell::Program(zk_shell::EngineKind::Doriviz), doc->SharedLog());
    if (!frame) return nullptr;
    const std::string& full = doc->PathName();
    frame->SetDocumentTitle(full.substr(full.rfind('/') + 1));
    frame->SetLogBaseName(doc->BaseName());
    frame->GetView()->OnInitialUpdate();
    frame->Show();
    // No handler for New, Open and Save: they stay disabled, so the only
    // write to the .mdd is the one after a design.
    frame->RunWhenIdle([frame, doc, onRunDone] {
        const int result = StartDesign(*frame, *doc);
        if (onRunDone) onRunDone(result);
    });
    return frame;
}

bool CDorivizApp::OnInit() {
    zk::InstallWxMessageHandler();
    SetAppName("doriviz");
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
    const std::string path = FileNameOrComplain(args);
    if (path.empty()) return false;
    doc_ = std::make_shared<CDorivizDesignDoc>();
    zk_shell::CMainFrame* frame = OpenDorivizWindow(path, doc_, [this](int result) { result_ = result; });
    if (!frame) return false;
    SetTopWindow(frame);
    return true;
}

int CDorivizApp::OnRun() {
    const int rc = wxApp::OnRun();
    return rc != 0 ? rc : (result_ < 0 ? 1 : 0);
}

}  // namespace zk_doriviz
