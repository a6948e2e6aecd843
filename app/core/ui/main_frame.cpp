#include "app/core/ui/main_frame.h"

#include "app/core/commands/command_ids.h"
#include "app/core/commands/toolbar_buttons.h"
#include "app/core/logic/close_all.h"
#include "app/core/logic/help_ids.h"
#include "app/core/ui/art.h"
#include "app/core/ui/dialogs.h"
#include "app/core/ui/menus.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/core/ui/zelk_view.h"

#include <wx/artprov.h>
#include <wx/cshelp.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(900, 650)) {
    SetIcon(zk::art::ProgramIcon());
    SetMenuBar(zk::menus::CreateMainMenuBar());
    CreateMainToolBar();
    // Message pane, then the caps-lock, num-lock and scroll-lock indicators.
    CreateStatusBar(4);
    const int widths[] = {-1, 40, 40, 40};
    GetStatusBar()->SetStatusWidths(4, widths);
    SetStatusText("Ready", 0);
    ShowToolbarButtons(zk::DocKind::None);

    Bind(wxEVT_MENU, &CMainFrame::OnPreference, this, zk::ids::ID_PREFERENCE);
    Bind(wxEVT_MENU, &CMainFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &CMainFrame::OnCredits, this, zk::ids::ID_CREDITS);
    Bind(wxEVT_MENU, &CMainFrame::OnHelpTopics, this, wxID_HELP_CONTENTS);
    Bind(wxEVT_MENU, &CMainFrame::OnHelpF1, this, wxID_HELP);
    Bind(wxEVT_MENU, &CMainFrame::OnContextHelp, this, zk::ids::ID_CONTEXT_HELP);
    Bind(wxEVT_MENU, &CMainFrame::OnViewToolbar, this, zk::ids::ID_VIEW_TOOLBAR);
    Bind(wxEVT_MENU, &CMainFrame::OnViewStatusBar, this, zk::ids::ID_VIEW_STATUS_BAR);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewToolbar, this, zk::ids::ID_VIEW_TOOLBAR);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewStatusBar, this, zk::ids::ID_VIEW_STATUS_BAR);
    for (int id : zk::toolbar::ViewButtonIds()) Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewCommand, this, id);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    // Ahead of the framework's own close handling, which would close each
    // document as soon as it was answered for.
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
    // A window picked in context-help mode without help of its own.
    Bind(wxEVT_HELP, [this](wxHelpEvent&) {
        wxCommandEvent f1(wxEVT_MENU, wxID_HELP);
        OnHelpF1(f1);
    });

    wxAcceleratorEntry keys[] = {
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F1, wxID_HELP),
        wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F1, zk::ids::ID_CONTEXT_HELP),
    };
    SetAcceleratorTable(wxAcceleratorTable(2, keys));
}

namespace {

// The toolkit's standard id of a framework command the table names by its
// program number; a view command's id as it is.
int ToolId(int id) {
    switch (id) {
        case zk::ids::ID_FILE_NEW:
            return wxID_NEW;
        case zk::ids::ID_FILE_OPEN:
            return wxID_OPEN;
        case zk::ids::ID_FILE_SAVE:
            return wxID_SAVE;
        case zk::ids::ID_EDIT_COPY:
            return wxID_COPY;
        case zk::ids::ID_FILE_PRINT:
            return wxID_PRINT;
    }
    return id;
}

wxBitmap ToolBitmap(const zk::toolbar::Button& b) {
    using zk::toolbar::Art;
    const wxSize sz(16, 16);
    auto art = [&](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, sz); };
    switch (b.art) {
        case Art::New:
            return art(wxART_NEW);
        case Art::Open:
            return art(wxART_FILE_OPEN);
        case Art::Save:
            return art(wxART_FILE_SAVE);
        case Art::Copy:
            return art(wxART_COPY);
        case Art::Print:
            return art(wxART_PRINT);
        case Art::Back:
            return art(wxART_GO_BACK);
        case Art::Forward:
            return art(wxART_GO_FORWARD);
        case Art::Letters:
            break;
    }
    return zk::art::LetterBitmap(wxString::FromUTF8(b.letters), wxColour(b.colour.r, b.colour.g, b.colour.b));
}

}  // namespace

void CMainFrame::CreateMainToolBar() {
    wxToolBar* tb = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY);
    // The label is the tool tip too; the long help goes to the status bar
    // while pointing.
    for (const zk::toolbar::Button& b : zk::toolbar::Buttons()) {
        if (b.id == 0) {
            m_slots.push_back({tb->AddSeparator(), true, false});
            continue;
        }
        const wxString label = wxString::FromUTF8(b.label);
        m_slots.push_back({tb->AddTool(ToolId(b.id), label, ToolBitmap(b), wxNullBitmap, wxITEM_NORMAL, label,
                                       wxString::FromUTF8(b.longHelp)),
                           true, b.viewButton});
    }
    tb->Realize();
}

// The toolbar deletes only the tools it holds; the hidden ones are ours.
CMainFrame::~CMainFrame() {
    for (Slot& s : m_slots)
        if (!s.shown) delete s.tool;
}

void CMainFrame::ShowToolbarButtons(zk::DocKind kind) { ShowToolbarButtons(kind, nullptr); }

void CMainFrame::ShowToolbarButtons(zk::DocKind kind, const std::function<bool(int id)>& wired) {
    const auto shown = zk::toolbar::ViewButtonsFor(kind);
    if (!shown) return;
    // A button of the kind whose command its view does not wire stays
    // hidden rather than grey for good.
    auto wanted = [&](int id) {
        return std::find(shown->begin(), shown->end(), id) != shown->end() && (!wired || wired(id));
    };
    wxToolBar* tb = GetToolBar();
    if (!tb) return;
    const std::vector<zk::toolbar::Button>& rows = zk::toolbar::Buttons();
    const std::vector<bool> wantRows = zk::toolbar::ShownRows(
        rows, [&](std::size_t i) { return !m_slots[i].isViewButton || wanted(m_slots[i].tool->GetId()); });
    bool changed = false;
    int pos = 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = m_slots[i];
        const bool want = wantRows[i];
        // Separators all share one id: they go by position and come back new.
        const bool separator = rows[i].id == 0;
        if (want && !s.shown) {
            if (separator)
                s.tool = tb->InsertSeparator(static_cast<size_t>(pos));
            else
                tb->InsertTool(static_cast<size_t>(pos), s.tool);
            changed = true;
        } else if (!want && s.shown) {
            if (separator) {
                tb->DeleteToolByPos(static_cast<size_t>(pos));
                s.tool = nullptr;
            } else {
                tb->RemoveTool(s.tool->GetId());
            }
            changed = true;
        }
        s.shown = want;
        if (s.shown) ++pos;
    }
    m_kind = kind;
    if (changed) tb->Realize();
}

bool CMainFrame::IsToolShown(int id) const { return GetToolBar() && GetToolBar()->FindById(id) != nullptr; }

void CMainFrame::OnPreference(wxCommandEvent&) {
    CPreferenceDlg dlg(this);
    dlg.ShowModal();
}

void CMainFrame::OnAbout(wxCommandEvent&) {
    CAboutDlg dlg(this);
    dlg.ShowModal();
}

void CMainFrame::OnCredits(wxCommandEvent&) {
    CCreditsDlg dlg(this);
    dlg.ShowModal();
}

void CMainFrame::OnHelpTopics(wxCommandEvent&) { ZelkApp().WinHelp(0, CZelkApp::kHelpContents); }

void CMainFrame::OnHelpF1(wxCommandEvent&) {
    // The context of the active window: its kind's resource, or the main
    // window's, on the framework's resource base.
    int resource = zk::doctypes::kMainFrameResource;
    if (auto* view = dynamic_cast<CZelkView*>(GetDocumentManager()->GetCurrentView()))
        if (CZelkDoc* doc = view->GetZelkDoc())
            if (CZelkDocTemplate* t = doc->Template()) resource = t->Info().resourceId;
    ZelkApp().WinHelp(0x20000u + static_cast<std::uint32_t>(resource), CZelkApp::kHelpContext);
}

void CMainFrame::OnContextHelp(wxCommandEvent&) { wxContextHelp contextHelp(this); }

void CMainFrame::OnViewToolbar(wxCommandEvent&) {
    if (wxToolBar* tb = GetToolBar()) {
        tb->Show(!tb->IsShown());
        SendSizeEvent();
    }
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&) {
    if (wxStatusBar* sb = GetStatusBar()) {
        sb->Show(!sb->IsShown());
        SendSizeEvent();
    }
}

void CMainFrame::OnUpdateViewToolbar(wxUpdateUIEvent& e) { e.Check(GetToolBar() && GetToolBar()->IsShown()); }

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& e) { e.Check(GetStatusBar() && GetStatusBar()->IsShown()); }

void CMainFrame::OnUpdateViewCommand(wxUpdateUIEvent& e) {
    auto* view = dynamic_cast<CZelkView*>(GetDocumentManager()->GetCurrentView());
    e.Enable(view && view->HandlesCommand(e.GetId()));
}

void CMainFrame::OnIdle(wxIdleEvent& e) {
    e.Skip();
    // With the last document closed no view buttons stay behind.
    if (m_kind != zk::DocKind::None && GetDocumentManager()->GetDocumentsVector().empty())
        ShowToolbarButtons(zk::DocKind::None);
    if (!m_locksShown) UpdateLockIndicators();
}

void CMainFrame::UpdateLockIndicators() {
    m_locksShown = true;
    wxStatusBar* sb = GetStatusBar();
    // The lock states can only be asked of an X server.
    if (!sb || wxGetDisplayInfo().type != wxDisplayX11) return;
    const wxString caps = wxGetKeyState(WXK_CAPITAL) ? "CAP" : "";
    const wxString num = wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "";
    const wxString scrl = wxGetKeyState(WXK_SCROLL) ? "SCRL" : "";
    if (sb->GetStatusText(1) != caps) sb->SetStatusText(caps, 1);
    if (sb->GetStatusText(2) != num) sb->SetStatusText(num, 2);
    if (sb->GetStatusText(3) != scrl) sb->SetStatusText(scrl, 3);
}

namespace {

// A document of the main program as the close of all documents sees it.
class ClosingZelkDoc : public ClosingDocument {
public:
    explicit ClosingZelkDoc(CZelkDoc& doc) : m_doc(doc) {}
    bool IsModified() const override { return m_doc.IsModified(); }
    zk::MsgResult AskToSave() override { return m_doc.AskToSaveChanges(); }
    bool Save() override { return m_doc.Save(); }
    void DiscardChanges() override { m_doc.Modify(false); }

private:
    CZelkDoc& m_doc;
};

}  // namespace

void CMainFrame::OnCloseWindow(wxCloseEvent& event) {
    wxDocManager* manager = GetDocumentManager();
    if (event.CanVeto() && manager) {
        std::vector<ClosingZelkDoc> held;
        for (wxDocument* d : manager->GetDocumentsVector())
            if (auto* z = dynamic_cast<CZelkDoc*>(d)) held.emplace_back(*z);
        std::vector<ClosingDocument*> docs;
        for (ClosingZelkDoc& c : held) docs.push_back(&c);
        if (!MayCloseAll(docs)) {
            event.Veto();
            return;
        }
    }
    // Every answer is in: the framework closes the documents (none asks
    // again) and then the window.
    event.Skip();
}
