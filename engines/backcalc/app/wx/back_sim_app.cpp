#include "engines/backcalc/app/wx/back_sim_app.h"

#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "engines/shell/wx/progress_dlg.h"
#include "platform/message.h"

#include <wx/clntdata.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace zk::rendal_app {

// What the run's actions find on the window's thread: the window, its
// progress dialog and who wants the result. The window owns it once it is
// made, so it lasts as long as the run's actions can be carried out (they
// end with the window).
struct RunDisplay : wxClientData {
    zk::shell::CMainFrame* frame = nullptr;
    wxWeakRef<zk::shell::CProgressDlg> dialog;
    std::function<void(int)> onRunDone;
};

StartedRun::StartedRun() = default;
StartedRun::~StartedRun() = default;

namespace {

// The run on the worker thread: the progress reports become actions on
// the window (in the order they come) and are answered from the window's
// stop request; then the outcome, on the window.
void RunOnWorker(zk::shell::BackgroundRun& run, RunDisplay* display, const std::shared_ptr<CBackSimDoc>& shared) {
    CBackSimDoc& doc = *shared;
    zk::shell::BackgroundRun* r = &run;
    CBackSimDoc::RunWindow window;
    window.setLocationCount = [r, display](int n) {
        r->Post([display, n] {
            if (display->dialog) display->dialog->SetRange(n);
        });
    };
    window.setLocationsDone = [r, display](int done) {
        r->Post([display, done] {
            if (display->dialog) display->dialog->SetPos(done);
        });
    };
    window.finishProgress = [r, display](const std::function<void()>& onFinished) {
        r->Post([display, onFinished] {
            if (display->dialog)
                display->dialog->Finish(onFinished);
            else
                onFinished();
        });
    };
    // The window answers its user by itself: a report only asks whether
    // it has been closed.
    window.pumpEvents = [r] { return !r->StopRequested(); };
    window.closeRequested = [r] { return r->StopRequested(); };
    doc.SetRunWindow(std::move(window));
    const int result = doc.Run();
    doc.SetRunWindow({});
    // The document goes with the last action at the latest.
    r->Post([display, d = shared, result] {
        if (display->dialog) display->dialog->Destroy();
        if (!display->frame->CloseRequested())
            zk::shell::ShowRunOutcome(result == 0, d->OutcomeText(), d->OutcomeHasRemarks());
        d->SetModifiedFlag(false);
        if (display->onRunDone) display->onRunDone(result);
    });
}

}  // namespace

std::unique_ptr<StartedRun> StartRendalRun(std::shared_ptr<CBackSimDoc> doc) {
    auto started = std::make_unique<StartedRun>();
    started->doc = doc;
    started->display = std::make_unique<RunDisplay>();
    started->run = std::make_unique<zk::shell::BackgroundRun>();
    RunDisplay* display = started->display.get();
    zk::shell::BackgroundRun* r = started->run.get();
    r->RouteViewsOf(doc->SharedLog());
    r->Start([r, display, doc] { RunOnWorker(*r, display, doc); });
    return started;
}

zk::shell::CMainFrame* OpenRendalWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone) {
    CBackSimDoc& doc = *started->doc;
    zk::shell::CMainFrame* frame =
        zk::shell::CMainFrame::Create(zk::shell::Program(zk::shell::EngineKind::Rendal), doc.SharedLog());
    if (!frame) return nullptr;
    RunDisplay* display = started->display.get();
    display->frame = frame;
    display->onRunDone = std::move(onRunDone);
    frame->SetClientObject(started->display.release());
    frame->GetView()->OnInitialUpdate();
    // The command line is the run's too, but neither side changes it.
    frame->SetDocumentTitle(doc.GetCommandLine().logName);
    frame->SetLogBaseName(doc.LogBaseName());
    frame->Show();
    display->dialog = new zk::shell::CProgressDlg(frame, *zk::shell::ProgressTextsOf(zk::shell::EngineKind::Rendal));
    display->dialog->Show();
    display->dialog->Raise();
    // No handler for New, Open and Save: they stay disabled, so the log is
    // never emptied under the run and the input file never overwritten.
    frame->AttachRun(std::move(started->run));
    return frame;
}

zk::shell::CMainFrame* OpenRendalWindow(std::shared_ptr<CBackSimDoc> doc, std::function<void(int)> onRunDone) {
    return OpenRendalWindow(StartRendalRun(std::move(doc)), std::move(onRunDone));
}

namespace {

// The run of a command line that names an input file; none otherwise.
std::unique_ptr<StartedRun> StartCommandLine(const CommandLine& cl) {
    if (cl.inputFile.empty()) return nullptr;
    auto doc = std::make_shared<CBackSimDoc>();
    doc->SetCommandLine(cl);
    return StartRendalRun(doc);
}

}  // namespace

std::unique_ptr<StartedRun> RendalStartup::StartQuietly(const std::vector<std::string>& args) {
    return StartCommandLine(ParseArguments(args));
}

std::unique_ptr<StartedRun> RendalStartup::StartOrComplain(const std::vector<std::string>& args) {
    return StartCommandLine(CommandLineOrComplain(args));
}

}  // namespace zk::rendal_app
