#include "engines/backcalc/app/wx/back_sim_app.h"

#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "engines/shell/wx/progress_dlg.h"
#include "platform/message.h"
#include "platform/wx/message_wx.h"

#include <wx/weakref.h>

#include <string>
#include <vector>

namespace zk_rendal {

int StartBackcalculation(zk_shell::CMainFrame& frame, CBackSimDoc& doc) {
    wxWeakRef<zk_shell::CProgressDlg> dialog(
        new zk_shell::CProgressDlg(&frame, *zk_shell::ProgressTextsOf(zk_shell::EngineKind::Rendal)));
    dialog->Show();
    dialog->Raise();

    CBackSimDoc::RunWindow window;
    window.setLocationCount = [&dialog](int n) {
        if (dialog) dialog->SetRange(n);
    };
    window.setLocationsDone = [&dialog](int done) {
        if (dialog) dialog->SetPos(done);
    };
    window.finishProgress = [&dialog](const std::function<void()>& onFinished) {
        if (dialog)
            dialog->Finish(onFinished);
        else
            onFinished();
    };
    // The progress reports keep the window and the dialog painted and their
    // commands answered (by the clock, see CBackSimDoc::kPumpInterval), and
    // each one sees at once when the user has closed the window.
    window.pumpEvents = [&frame] { return frame.PumpEvents(); };
    window.closeRequested = [&frame] { return frame.CloseRequested(); };
    doc.SetRunWindow(std::move(window));
    const int result = doc.Run();
    doc.SetRunWindow({});
    if (dialog) dialog->Destroy();

    if (!frame.CloseRequested()) {
        zk_shell::ShowRunOutcome(result == 0, CBackSimDoc::kCompletedText, CBackSimDoc::kFailedText);
    }
    doc.SetModifiedFlag(false);
    return result;
}

zk_shell::CMainFrame* OpenRendalWindow(std::shared_ptr<CBackSimDoc> doc, std::function<void(int)> onRunDone) {
    zk_shell::CMainFrame* frame =
        zk_shell::CMainFrame::Create(zk_shell::Program(zk_shell::EngineKind::Rendal), doc->SharedLog());
    if (!frame) return nullptr;
    frame->GetView()->OnInitialUpdate();
    frame->SetDocumentTitle(doc->GetCommandLine().logName);
    frame->SetLogBaseName(doc->LogBaseName());
    frame->Show();
    // No handler for New, Open and Save: they stay disabled, so the log is
    // never emptied under the run and the input file never overwritten.
    frame->RunWhenIdle([frame, doc, onRunDone] {
        const int result = StartBackcalculation(*frame, *doc);
        if (onRunDone) onRunDone(result);
    });
    return frame;
}

bool CBackSimApp::OnInit() {
    zk::InstallWxMessageHandler();
    SetAppName("rendal");
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
    const CommandLine cl = CommandLineOrComplain(args);
    if (cl.inputFile.empty()) return false;
    doc_ = std::make_shared<CBackSimDoc>();
    doc_->SetCommandLine(cl);
    zk_shell::CMainFrame* frame = OpenRendalWindow(doc_, [this](int result) { result_ = result; });
    if (!frame) return false;
    SetTopWindow(frame);
    return true;
}

int CBackSimApp::OnRun() {
    const int rc = wxApp::OnRun();
    return rc != 0 ? rc : (result_ < 0 ? 1 : 0);
}

}  // namespace zk_rendal
