#include "engines/fe/wx/cvx_sim_app.h"

#include "engines/fe/cvx_command_line.h"
#include "engines/shell/engine_document.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "platform/message.h"
#include "platform/wx/message_wx.h"

#include <wx/clntdata.h>
#include <wx/cursor.h>
#include <wx/utils.h>

#include <vector>

namespace zk_fe {

// What the run's last action finds on the window's thread. The window
// owns it once it is made, so it lasts as long as the run's actions can
// be carried out; the busy cursor goes with it at the latest.
struct RunDisplay : wxClientData {
    ~RunDisplay() override { EndBusy(); }
    void EndBusy() {
        if (busy) wxEndBusyCursor();
        busy = false;
    }
    zk_shell::CMainFrame* frame = nullptr;
    bool busy = false;
    std::function<void(int)> onRunDone;
};

StartedRun::StartedRun() = default;
StartedRun::~StartedRun() = default;

namespace {

// The run main() started, until the application takes it over.
std::unique_ptr<StartedRun>& EarlyRun() {
    static std::unique_ptr<StartedRun> early;
    return early;
}

}  // namespace

std::unique_ptr<StartedRun> StartCorvexRun(std::shared_ptr<CCvxSimDoc> doc) {
    auto started = std::make_unique<StartedRun>();
    started->doc = doc;
    // What the window shows of the document, taken before the run works
    // on it.
    started->title = doc->Data().GetFileName();
    started->logBase = doc->ResultBase();
    started->display = std::make_unique<RunDisplay>();
    started->run = std::make_unique<zk_shell::BackgroundRun>();
    RunDisplay* display = started->display.get();
    zk_shell::BackgroundRun* r = started->run.get();
    r->RouteViewsOf(doc->SharedLog());
    r->Start([r, display, doc] {
        // The solver's progress reports ask only whether the window has
        // been closed: it answers its user by itself.
        doc->SetProgressHook([r] { return !r->StopRequested(); });
        const int result = doc->RunSimulation();
        doc->SetProgressHook({});
        // The document goes with the last action at the latest.
        r->Post([display, d = doc, result] {
            display->EndBusy();
            if (!display->frame->CloseRequested())
                zk_shell::ShowRunOutcome(result >= 0, kAnalysisCompletedText, kAnalysisFailedText);
            d->SetModifiedFlag(false);
            if (display->onRunDone) display->onRunDone(result);
        });
    });
    return started;
}

zk_shell::CMainFrame* OpenCorvexWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone) {
    zk_shell::CMainFrame* frame = zk_shell::CMainFrame::Create(zk_shell::Program(zk_shell::EngineKind::Corvex),
                                                               started->doc->SharedLog());
    if (!frame) return nullptr;
    RunDisplay* display = started->display.get();
    display->frame = frame;
    display->onRunDone = std::move(onRunDone);
    frame->SetClientObject(started->display.release());
    frame->SetDocumentTitle(started->title);
    frame->SetLogBaseName(started->logBase);
    frame->GetView()->OnInitialUpdate();
    frame->Show();
    // The application-starting cursor while the run lasts.
    static const wxCursor appStarting(wxCURSOR_ARROWWAIT);
    wxBeginBusyCursor(&appStarting);
    display->busy = true;
    // No handler for New, Open and Save: they stay disabled, and the .med
    // this document was read from can never be overwritten by an empty save.
    frame->AttachRun(std::move(started->run));
    return frame;
}

zk_shell::CMainFrame* OpenCorvexWindow(const std::string& path, std::shared_ptr<CCvxSimDoc> doc,
                                       std::function<void(int)> onRunDone) {
    if (!doc->OnOpenDocument(path)) return nullptr;
    return OpenCorvexWindow(StartCorvexRun(std::move(doc)), std::move(onRunDone));
}

void StartRunFromArguments(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string path = FileNameFromArguments(args);
    if (path.empty()) return;
    auto doc = std::make_shared<CCvxSimDoc>();
    if (!zk_shell::OpenWithoutMessages([&] { return doc->OnOpenDocument(path); })) return;
    EarlyRun() = StartCorvexRun(doc);
}

bool CCvxSimApp::OnInit() {
    SetAppName("corvex");
    std::unique_ptr<StartedRun> started = std::move(EarlyRun());
    // The toolkit's message boxes from now on; a run started before it
    // keeps its messages coming to this thread, where they show as boxes.
    if (started)
        started->run->InstallMessageHandler(&zk::ShowWxMessage);
    else
        zk::InstallWxMessageHandler();
    zk_shell::CMainFrame* frame = nullptr;
    const auto onRunDone = [this](int result) { result_ = result; };
    if (started) {
        doc_ = started->doc;
        frame = OpenCorvexWindow(std::move(started), onRunDone);
    } else {
        // Nothing started: no file named, or one that cannot be read. Now
        // the user is told.
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
        const std::string path = FileNameOrComplain(args);
        if (path.empty()) return false;
        doc_ = std::make_shared<CCvxSimDoc>();
        frame = OpenCorvexWindow(path, doc_, onRunDone);
    }
    if (!frame) return false;
    SetTopWindow(frame);
    return true;
}

int CCvxSimApp::OnRun() {
    const int rc = wxApp::OnRun();
    return rc != 0 ? rc : (result_ < 0 ? 1 : 0);
}

}  // namespace zk_fe
