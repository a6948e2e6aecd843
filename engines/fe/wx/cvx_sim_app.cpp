#include "engines/fe/wx/cvx_sim_app.h"

#include "engines/fe/cvx_command_line.h"
#include "engines/shell/engine_document.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "platform/message.h"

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

std::unique_ptr<StartedRun> CorvexStartup::StartQuietly(const std::vector<std::string>& args) {
    const std::string path = FileNameFromArguments(args);
    if (path.empty()) return nullptr;
    auto doc = std::make_shared<CCvxSimDoc>();
    if (!zk_shell::OpenWithoutMessages([&] { return doc->OnOpenDocument(path); })) return nullptr;
    return StartCorvexRun(doc);
}

std::unique_ptr<StartedRun> CorvexStartup::StartOrComplain(const std::vector<std::string>& args) {
    const std::string path = FileNameOrComplain(args);
    if (path.empty()) return nullptr;
    auto doc = std::make_shared<CCvxSimDoc>();
    if (!doc->OnOpenDocument(path)) return nullptr;
    return StartCorvexRun(std::move(doc));
}

}  // namespace zk_fe
