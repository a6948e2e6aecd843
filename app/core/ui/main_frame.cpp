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
    for (int id : zk::toolbar::kButtonIds)
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewCommand, this, zk::ids::ToWx(id));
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
wxString LongHelp(int id) {
    switch (id) {
        case wxID_NEW:
            return "Create a new document";
        case wxID_OPEN:
            return "Open an existing document";
        case wxID_SAVE:
            return "Save the active document";
        case wxID_COPY:
            return "Copy the plot to the clipboard";
        case wxID_PRINT:
            return "Print the active document";
        case zk::ids::ID_DATA:
            return "Edit the document's data";
        case zk::ids::ID_MODIFY_MESH:
            return "Modify the finite-element mesh";
        case zk::ids::ID_RUN_CORVEX:
            return "Run the finite-element analysis";
        case zk::ids::ID_RUN_RENDAL:
            return "Run the backcalculation";
        case zk::ids::ID_AASHTO_DESIGN:
            return "Run the AASHTO design";
        case zk::ids::ID_PERFORM_DESIGN:
            return "Perform the overlay design";
        case zk::ids::ID_RUN_CHEVRON:
            return "Run the layered-elastic analysis";
        case zk::ids::ID_PREVIOUS:
            return "Show the previous plot or location";
        case zk::ids::ID_NEXT:
            return "Show the next plot or location";
    }
    return wxEmptyString;
}
}  // namespace

void CMainFrame::CreateMainToolBar() {
    wxToolBar* tb = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY);
    const wxSize sz(16, 16);
    auto art = [&](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, sz); };
    // Tool tips, and the longer text the status bar shows while pointing.
    auto add = [&](int id, const wxString& label, const wxBitmap& bmp, const wxString& tip, bool view) {
        m_slots.push_back({tb->AddTool(id, label, bmp, wxNullBitmap, wxITEM_NORMAL, tip, LongHelp(id)), true, view});
    };
    auto sep = [&] { m_slots.push_back({tb->AddSeparator(), true, false}); };
    const wxColour blue(0, 60, 160), green(0, 120, 40), red(170, 30, 30);
    using zk::art::LetterBitmap;
    add(wxID_NEW, "New", art(wxART_NEW), "New", false);
    add(wxID_OPEN, "Open", art(wxART_FILE_OPEN), "Open", false);
    add(wxID_SAVE, "Save", art(wxART_FILE_SAVE), "Save", false);
    sep();
    add(wxID_COPY, "Copy", art(wxART_COPY), "Copy", false);
    sep();
    add(zk::ids::ID_DATA, "Data", LetterBitmap("D", blue), "Data", true);
    add(zk::ids::ID_MODIFY_MESH, "Modify Mesh", LetterBitmap("M", blue), "Modify Mesh", true);
    add(zk::ids::ID_RUN_CORVEX, "Run Corvex", LetterBitmap("FE", green), "Run Corvex", true);
    add(zk::ids::ID_RUN_RENDAL, "Run Rendal", LetterBitmap("BK", green), "Run Rendal", true);
    add(zk::ids::ID_AASHTO_DESIGN, "AASHTO Design", LetterBitmap("AD", green), "AASHTO Design", true);
    add(zk::ids::ID_PERFORM_DESIGN, "Perform Design", LetterBitmap("PD", green), "Perform Design", true);
    add(zk::ids::ID_RUN_CHEVRON, "Run Chevron", LetterBitmap("LE", green), "Run Chevron", true);
    sep();
    add(zk::ids::ID_PREVIOUS, "Previous", art(wxART_GO_BACK), "Previous", true);
    add(zk::ids::ID_NEXT, "Next", art(wxART_GO_FORWARD), "Next", true);
    sep();
    add(wxID_PRINT, "Print", art(wxART_PRINT), "Print", false);
    (void)red;
    tb->Realize();
}

// The toolbar deletes only the tools it holds; the hidden ones are ours.
CMainFrame::~CMainFrame() {
    for (Slot& s : m_slots)
        if (!s.shown) delete s.tool;
}

void CMainFrame::ShowToolbarButtons(zk::DocKind kind) { ShowToolbarButtons(kind, nullptr); }

void CMainFrame::ShowToolbarButtons(zk::DocKind kind, const std::function<bool(int id)>& wired) {
    auto shown = zk::toolbar::ButtonsForKind(kind);
    if (!shown) return;
    if (wired)
        for (int i = 0; i < zk::toolbar::kCount; ++i)
            if ((*shown)[i] && !wired(zk::ids::ToWx(zk::toolbar::kButtonIds[i]))) (*shown)[i] = false;
    wxToolBar* tb = GetToolBar();
    if (!tb) return;
    bool changed = false;
    int pos = 0;
    for (Slot& s : m_slots) {
        bool want = s.shown;
        if (s.isViewButton) {
            for (int i = 0; i < zk::toolbar::kCount; ++i)
                if (zk::ids::ToWx(zk::toolbar::kButtonIds[i]) == s.tool->GetId()) want = (*shown)[i];
        }
        if (want && !s.shown) {
            tb->InsertTool(pos, s.tool);
            changed = true;
        } else if (!want && s.shown) {
            tb->RemoveTool(s.tool->GetId());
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
