#include "engines/shell/wx/main_frame.h"

#include "engines/shell/wx/about_dlg.h"
#include "engines/shell/wx/log_view.h"
#include "platform/message.h"
#include "platform/wx/window_place_wx.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>

namespace zk::shell {

int WxId(int command) {
    switch (command) {
        case cmd::kNew:
            return wxID_NEW;
        case cmd::kOpen:
            return wxID_OPEN;
        case cmd::kSave:
            return wxID_SAVE;
        case cmd::kPrintSetup:
            return wxID_PRINT_SETUP;
        case cmd::kPrint:
            return wxID_PRINT;
        case cmd::kPrintPreview:
            return wxID_PREVIEW;
        case cmd::kCut:
            return wxID_CUT;
        case cmd::kCopy:
            return wxID_COPY;
        case cmd::kPaste:
            return wxID_PASTE;
        case cmd::kUndo:
            return wxID_UNDO;
        case cmd::kAbout:
            return wxID_ABOUT;
        case cmd::kExit:
            return wxID_EXIT;
        case cmd::kViewToolbar:
            return 19392;
        case cmd::kViewStatusBar:
            return 19393;
        default:
            return command - 20000;
    }
}

namespace {

wxString ToolTipOf(const EngineProgram& p, int command) {
    for (const Menu& m : p.menus)
        for (const MenuEntry& e : m.entries)
            if (e.command == command) return wxStripMenuCodes(wxString::FromUTF8(e.label));
    switch (command) {
        case cmd::kNew:
            return "New";
        case cmd::kOpen:
            return "Open";
        case cmd::kSave:
            return "Save";
        default:
            return wxEmptyString;
    }
}

wxArtID ArtOf(int command) {
    switch (command) {
        case cmd::kNew:
            return wxART_NEW;
        case cmd::kOpen:
            return wxART_FILE_OPEN;
        case cmd::kSave:
            return wxART_FILE_SAVE;
        case cmd::kSaveLog:
            return wxART_FILE_SAVE_AS;
        case cmd::kCut:
            return wxART_CUT;
        case cmd::kCopy:
            return wxART_COPY;
        case cmd::kPaste:
            return wxART_PASTE;
        case cmd::kPrint:
            return wxART_PRINT;
        default:
            return wxART_HELP;
    }
}

wxString HtmlEscaped(const wxString& s) {
    wxString out;
    for (wxUniChar c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace

CMainFrame* CMainFrame::Create(const EngineProgram& program, std::shared_ptr<EngineLog> log) {
    auto* frame = new CMainFrame(program, std::move(log));
    if (!frame->Build()) {
        frame->Destroy();
        return nullptr;
    }
    // Mapped at its whole size (not first at its smallest, which the window
    // manager would place in the middle of the screen and then let grow
    // past its bottom edge), in the middle of the work area.
    zk::SettleSizeBeforeShow(frame);
    zk::CentreInWorkArea(frame, nullptr);
    return frame;
}

CMainFrame::CMainFrame(const EngineProgram& program, std::shared_ptr<EngineLog> log)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(program.appTitle), wxDefaultPosition, wxSize(640, 480)),
      program_(program),
      log_(std::move(log)) {
    log_->SetMessageTitle(program.appTitle);
}

CMainFrame::~CMainFrame() {
    // The run's actions use this window: none may come after it, and the
    // worker is gone before the log loses its views.
    drainTimer_.Stop();
    if (background_) background_->Shutdown();
}

bool CMainFrame::Build() {
    auto* bar = new wxMenuBar;
    for (const Menu& m : program_.menus) {
        auto* menu = new wxMenu;
        for (const MenuEntry& e : m.entries) {
            if (e.command == cmd::kSeparator) {
                menu->AppendSeparator();
            } else if (e.command == cmd::kViewToolbar || e.command == cmd::kViewStatusBar) {
                menu->AppendCheckItem(WxId(e.command), wxString::FromUTF8(e.label));
            } else {
                menu->Append(WxId(e.command), wxString::FromUTF8(e.label));
            }
        }
        bar->Append(menu, wxString::FromUTF8(m.title));
    }
    SetMenuBar(bar);

    wxToolBar* tools = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TOP, wxID_ANY);
    if (!tools) return false;
    for (int c : program_.toolbar) {
        if (c == cmd::kSeparator) {
            tools->AddSeparator();
        } else {
            const wxString tip = ToolTipOf(program_, c);
            tools->AddTool(WxId(c), tip, wxArtProvider::GetBitmap(ArtOf(c), wxART_TOOLBAR), tip);
        }
    }
    tools->Realize();

    // The message pane and the Caps Lock, Num Lock and Scroll Lock panes.
    wxStatusBar* status = CreateStatusBar(4);
    if (!status) return false;
    const int widths[] = {-1, 40, 40, 40};
    status->SetStatusWidths(4, widths);
    SetStatusText("Ready");
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        ShowLockKeys();
    });

    // The framework's standard keys: Ctrl+S is Save, not Save Log, though
    // the menu shows it beside Save Log. The frame's table is looked at
    // before the menu's own shortcuts.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'N', wxID_NEW},         {wxACCEL_CTRL, 'O', wxID_OPEN},
        {wxACCEL_CTRL, 'S', wxID_SAVE},        {wxACCEL_CTRL, 'P', wxID_PRINT},
        {wxACCEL_CTRL, 'Z', wxID_UNDO},        {wxACCEL_CTRL, 'X', wxID_CUT},
        {wxACCEL_CTRL, 'C', wxID_COPY},        {wxACCEL_CTRL, 'V', wxID_PASTE},
        {wxACCEL_ALT, WXK_BACK, wxID_UNDO},    {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
        {wxACCEL_CTRL, WXK_INSERT, wxID_COPY}, {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
    };
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));

    view_ = new CEngineLogView(this, log_, program_.fontPoints);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    SetSizer(sizer);
    view_->OnInitialUpdate();

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_MENU, &CMainFrame::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUI, this);
    return true;
}

void CMainFrame::ShowLockKeys() {
    wxStatusBar* status = GetStatusBar();
    if (!status || !status->IsShown()) return;
    const struct {
        wxKeyCode key;
        const char* label;
    } locks[] = {{WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"}, {WXK_SCROLL, "SCRL"}};
    for (int i = 0; i < 3; ++i) {
        const wxString text = wxGetKeyState(locks[i].key) ? locks[i].label : "";
        if (status->GetStatusText(i + 1) != text) status->SetStatusText(text, i + 1);
    }
}

void CMainFrame::SetDocumentTitle(const std::string& title) {
    SetTitle(wxString::FromUTF8(title) + " - " + wxString::FromUTF8(program_.appTitle));
}

void CMainFrame::SetCommandHandler(int command, std::function<void()> handler) {
    handlers_[WxId(command)] = std::move(handler);
}

void CMainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
    const int id = event.GetId();
    if (id == wxID_NEW || id == wxID_OPEN || id == wxID_SAVE) {
        event.Enable(handlers_.count(id) && handlers_[id]);
    } else if (id == wxID_COPY) {
        event.Enable(view_ && view_->CanCopy());
    } else if (id == wxID_CUT || id == wxID_PASTE || id == wxID_UNDO) {
        event.Enable(false);  // the log is read-only
    } else if (id == WxId(cmd::kViewToolbar)) {
        event.Check(GetToolBar() && GetToolBar()->IsShown());
    } else if (id == WxId(cmd::kViewStatusBar)) {
        event.Check(GetStatusBar() && GetStatusBar()->IsShown());
    } else {
        event.Skip();
    }
}

void CMainFrame::OnCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == WxId(cmd::kSaveLog)) {
        SaveLog();
    } else if (id == wxID_COPY) {
        if (view_) view_->Copy();
    } else if (id == wxID_PRINT) {
        Printer().PrintText(PrintableLog());
    } else if (id == wxID_PREVIEW) {
        Printer().PreviewText(PrintableLog());
    } else if (id == wxID_PRINT_SETUP) {
        Printer().PageSetup();
    } else if (id == wxID_ABOUT) {
        CAboutDlg about(this, program_);
        about.ShowModal();
    } else if (id == wxID_EXIT) {
        Close();
    } else if (id == WxId(cmd::kViewToolbar)) {
        if (wxToolBar* t = GetToolBar()) t->Show(!t->IsShown());
        SendSizeEvent();
    } else if (id == WxId(cmd::kViewStatusBar)) {
        if (wxStatusBar* s = GetStatusBar()) s->Show(!s->IsShown());
        SendSizeEvent();
    } else if (handlers_.count(id) && handlers_[id]) {
        handlers_[id]();
    } else {
        event.Skip();
    }
}

void CMainFrame::SaveLog() {
    const std::string proposed = DefaultLogFileName(logBase_.empty() ? program_.name : logBase_);
    std::optional<std::string> path;
    if (chooser_) {
        path = chooser_(proposed);
    } else {
        wxFileDialog dlg(this, "Save As", wxEmptyString, wxString::FromUTF8(proposed),
                         "Log files (*.log)|*.log|All files (*.*)|*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dlg.ShowModal() == wxID_OK) {
            wxFileName name(dlg.GetPath());
            // The dialog's default extension, as when none was typed.
            if (!name.HasExt()) name.SetExt(LogFileExtension());
            path = name.GetFullPath().utf8_string();
        }
    }
    if (path) SaveLogTo(*path);
}

bool CMainFrame::SaveLogTo(const std::string& path) {
    std::string error;
    if (SaveLogFile(*log_, path, &error)) return true;
    zk::MessageBox(SaveLogFailedText(error), program_.appTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
    return false;
}

wxHtmlEasyPrinting& CMainFrame::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<wxHtmlEasyPrinting>(wxString::FromUTF8(program_.appTitle), this);
        printer_->SetFonts(wxEmptyString, wxString::FromUTF8(LogFontFace()));
    }
    return *printer_;
}

wxString CMainFrame::PrintableLog() const {
    return "<pre>" + HtmlEscaped(view_ ? view_->GetValue() : wxString()) + "</pre>";
}

void CMainFrame::RunWhenIdle(std::function<void()> run) {
    idleRun_ = std::move(run);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        if (!idleRun_) return;
        auto run = std::move(idleRun_);
        idleRun_ = nullptr;  // once only, also if the run lets idle events through
        Run(run);
    });
}

void CMainFrame::Run(const std::function<void()>& run) {
    runState_.Begin();
    try {
        run();
    } catch (...) {
        if (runState_.End()) CloseAfterRun();
        throw;
    }
    // The user closed the window meanwhile: it goes now that the run is out.
    if (runState_.End()) CloseAfterRun();
}

void CMainFrame::AttachRun(std::unique_ptr<BackgroundRun> run) {
    if (!run) return;
    background_ = std::move(run);
    BackgroundRun* bg = background_.get();
    runState_.Begin();
    // The run may have started before the toolkit's message handler was
    // installed: its messages must still come to this thread.
    bg->RouteMessagesAgain();
    bg->SetOnReturned([this] { OnBackgroundReturned(); });
    Bind(
        wxEVT_THREAD, [this](wxThreadEvent&) { OnBackgroundPosted(); }, wxID_ANY);
    drainTimer_.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { DrainBackground(); }, drainTimer_.GetId());
    // From now on what the run has posted, and posts, is carried out here.
    bg->SetWaker([this] { wxQueueEvent(this, new wxThreadEvent(wxEVT_THREAD)); });
}

void CMainFrame::OnBackgroundPosted() {
    const auto since = std::chrono::steady_clock::now() - lastDrain_;
    if (since >= kDrainInterval || background_->WorkDone()) {
        DrainBackground();
    } else if (!drainTimer_.IsRunning()) {
        // No further wake comes before the next drain: the timer is it.
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(kDrainInterval - since);
        drainTimer_.StartOnce(std::max<int>(1, static_cast<int>(rest.count())));
    }
}

void CMainFrame::DrainBackground() {
    lastDrain_ = std::chrono::steady_clock::now();
    if (background_) background_->Drain();
}

void CMainFrame::OnBackgroundReturned() {
    background_->Join();
    if (runState_.End()) CloseAfterRun();
}

void CMainFrame::CloseAfterRun() {
    Destroy();
    // The run may have been started from an idle event, after this round's
    // deletions: without a new round the hidden window would wait for an
    // event that never comes.
    wxWakeUpIdle();
}

bool CMainFrame::PumpEvents() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop) {
        loop->Yield(true);
    } else {
        wxEventLoopGuarantor haveLoop;  // before the main loop runs (tests, start-up)
        if (wxEventLoopBase* l = wxEventLoopBase::GetActive()) l->Yield(true);
    }
    return !runState_.CloseRequested();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    if (!runState_.RequestClose()) {
        // A run on its own thread is told to stop; its last action closes
        // the window. A run on this thread is still on the stack below us.
        // Either way the window must outlive it.
        if (background_) background_->RequestStop();
        if (event.CanVeto()) event.Veto();
        Hide();
        return;
    }
    Destroy();
}

}  // namespace zk::shell
