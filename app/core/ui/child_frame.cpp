#include "app/core/ui/child_frame.h"

#include "app/core/commands/command_ids.h"
#include "app/core/ui/art.h"
#include "app/core/ui/location_bar.h"
#include "app/core/ui/menus.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc_manager.h"

#include <wx/menu.h>
#include <wx/sizer.h>

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent)
    : wxDocMDIChildFrame(doc, view, parent, wxID_ANY, doc->GetUserReadableName()) {
    SetIcon(zk::art::ProgramIcon());
    m_locationBar = new CLocationBar(this);
    m_locationBar->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_locationBar, 0, wxEXPAND);
    SetSizer(sizer);
    // An opening menu's items are enabled by their rules first, so that its
    // submenu headings can say what enables their greyed commands.
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
        e.Skip();
        if (wxMenu* menu = e.GetMenu()) {
            DoMenuUpdates(menu);
            zk::menus::UpdateHeadingHelp(menu);
        }
    });
    // The main window puts a new window's menus in front at idle time, one
    // step per idle round; nothing else may come to ask for another round,
    // so the new window asks for a few itself.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        e.Skip();
        if (m_settlingRounds > 0) {
            --m_settlingRounds;
            e.RequestMore();
        }
    });
}

CChildFrame::~CChildFrame() {
    // The recent-file list must not keep this window's File menu.
    if (wxMenuBar* bar = GetMenuBar())
        if (bar->GetMenuCount() > 0)
            if (CZelkDocManager* dm = ZelkApp().GetDocManager()) dm->FileHistoryRemoveMenu(bar->GetMenu(0));
}

void CChildFrame::SetMenuBar(wxMenuBar* bar) { wxDocMDIChildFrame::SetMenuBar(bar); }

void CChildFrame::SetContent(wxWindow* content) {
    m_content = content;
    GetSizer()->Add(content, 1, wxEXPAND);
    Layout();
}

void CChildFrame::ShowLocationBar(int id, int show) {
    if (id != zk::ids::IDR_LOCATIONBAR) return;
    m_locationBar->Show(show != 0);
    Layout();
}

void CChildFrame::DoGiveHelp(const wxString& text, bool show) {
    if (wxMDIParentFrame* main = GetMDIParent()) main->DoGiveHelp(text, show);
}
