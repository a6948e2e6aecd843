#pragma once
// A run of a program that works under the application-starting cursor
// (the finite-element and overlay design programs): started on a thread
// of its own before its window is made, then shown in the engine window
// until the outcome comes under "Finished".
#include "engines/shell/background_run.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "engines/shell/wx/main_frame.h"

#include <wx/clntdata.h>
#include <wx/cursor.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zk::shell {

// What the run's last action finds on the window's thread. The window
// owns it once it is made, so it lasts as long as the run's actions can
// be carried out; the busy cursor goes with it at the latest.
struct BusyRunDisplay : wxClientData {
    ~BusyRunDisplay() override { EndBusy(); }
    void EndBusy() {
        if (busy) wxEndBusyCursor();
        busy = false;
    }
    CMainFrame* frame = nullptr;
    bool busy = false;
    std::function<void(int)> onRunDone;
};

// A run working on its own thread whose window is not made yet: what it
// posts waits for the window. Destroying it stops the run and waits for it.
template <class Doc>
struct BusyStartedRun {
    std::shared_ptr<Doc> doc;
    std::string title;    // the window title's document name
    std::string logBase;  // Save Log's proposed name
    // Declared before the run, so the run is shut down before it goes.
    std::unique_ptr<BusyRunDisplay> display;
    std::unique_ptr<BackgroundRun> run;
};

// Starts `work` on a thread of its own for a document that has been read:
// it runs the document (answering its reports from the run's stop request)
// and gives the result, which counts as completed when not negative. The
// last action, on the window's thread: the cursor back, the outcome shown
// (not when the user has closed the window meanwhile), the document
// marked unmodified and the result handed on. Needs no toolkit.
template <class Doc>
std::unique_ptr<BusyStartedRun<Doc>> StartBusyRun(std::shared_ptr<Doc> doc, std::string title, std::string logBase,
                                                  std::function<int(BackgroundRun&)> work, const char* completedText,
                                                  const char* failedText) {
    auto started = std::make_unique<BusyStartedRun<Doc>>();
    started->doc = doc;
    started->title = std::move(title);
    started->logBase = std::move(logBase);
    started->display = std::make_unique<BusyRunDisplay>();
    started->run = std::make_unique<BackgroundRun>();
    BusyRunDisplay* display = started->display.get();
    BackgroundRun* r = started->run.get();
    r->RouteViewsOf(doc->SharedLog());
    r->Start([r, display, doc, work = std::move(work), completedText, failedText] {
        const int result = work(*r);
        // The document goes with the last action at the latest.
        r->Post([display, d = doc, result, completedText, failedText] {
            display->EndBusy();
            if (!display->frame->CloseRequested()) ShowRunOutcome(result >= 0, completedText, failedText);
            d->SetModifiedFlag(false);
            if (display->onRunDone) display->onRunDone(result);
        });
    });
    return started;
}

// Shows the window of program `kind` for a started run, with the
// application-starting cursor while the run lasts. No handler for New,
// Open and Save: they stay disabled, so the file the document was read
// from is written only by the run. Null when the window cannot be made
// (the run is then stopped).
template <class Doc>
CMainFrame* OpenBusyRunWindow(EngineKind kind, std::unique_ptr<BusyStartedRun<Doc>> started,
                              std::function<void(int)> onRunDone) {
    CMainFrame* frame = CMainFrame::Create(Program(kind), started->doc->SharedLog());
    if (!frame) return nullptr;
    BusyRunDisplay* display = started->display.get();
    display->frame = frame;
    display->onRunDone = std::move(onRunDone);
    frame->SetClientObject(started->display.release());
    frame->SetDocumentTitle(started->title);
    frame->SetLogBaseName(started->logBase);
    frame->GetView()->OnInitialUpdate();
    frame->Show();
    static const wxCursor appStarting(wxCURSOR_ARROWWAIT);
    wxBeginBusyCursor(&appStarting);
    display->busy = true;
    frame->AttachRun(std::move(started->run));
    return frame;
}

}  // namespace zk::shell
