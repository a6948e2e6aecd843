#include "app/core/ui/menus.h"

#include "app/core/ui/command_ids.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc_manager.h"

#include <wx/menu.h>

namespace zk_menus {
namespace {

wxMenu* FileMenu(bool withDocument) {
    auto* m = new wxMenu;
    m->Append(wxID_NEW, "&New\tCtrl+N");
    m->Append(wxID_OPEN, "&Open...\tCtrl+O");
    if (withDocument) {
        m->Append(wxID_CLOSE, "&Close");
        m->Append(wxID_SAVE, "&Save\tCtrl+S");
        m->Append(wxID_SAVEAS, "Save &As...");
        m->AppendSeparator();
        m->Append(wxID_PRINT, "&Print...\tCtrl+P");
        m->Append(wxID_PREVIEW, "Print Pre&view");
    }
    m->Append(wxID_PRINT_SETUP, "P&rint Setup...");
    m->AppendSeparator();
    m->Append(zk_ids::ID_PREFERENCE, "Pre&ference...");
    m->AppendSeparator();
    m->Append(wxID_EXIT, "E&xit");
    // The recent files go just above Exit.
    if (CZelkDocManager* dm = wxTheApp ? ZelkApp().GetDocManager() : nullptr) {
        dm->FileHistoryUseMenu(m);
        dm->FileHistoryAddFilesToMenu(m);
    }
    return m;
}

wxMenu* ViewMenu() {
    auto* m = new wxMenu;
    m->AppendCheckItem(zk_ids::ID_VIEW_TOOLBAR, "&Toolbar");
    m->AppendCheckItem(zk_ids::ID_VIEW_STATUS_BAR, "&Status Bar");
    return m;
}

wxMenu* HelpMenu() {
    auto* m = new wxMenu;
    m->Append(wxID_HELP_CONTENTS, "&Help Topics");
    m->AppendSeparator();
    m->Append(wxID_ABOUT, "&About Zelkor...");
    m->Append(zk_ids::ID_CREDITS, "&Credits...");
    return m;
}

}  // namespace

wxMenuBar* CreateMainMenuBar() {
    auto* bar = new wxMenuBar;
    bar->Append(FileMenu(false), "&File");
    bar->Append(ViewMenu(), "&View");
    bar->Append(HelpMenu(), "&Help");
    return bar;
}

wxMenuBar* CreateDocumentMenuBar() {
    auto* bar = new wxMenuBar;
    bar->Append(FileMenu(true), "&File");
    auto* edit = new wxMenu;
    edit->Append(wxID_COPY, "&Copy\tCtrl+C");
    bar->Append(edit, "&Edit");
    bar->Append(ViewMenu(), "&View");
    bar->Append(HelpMenu(), "&Help");
    return bar;
}

void InsertKindMenu(wxMenuBar* bar, wxMenu* menu, const wxString& title) {
    const int help = bar->FindMenu("Help");
    bar->Insert(help == wxNOT_FOUND ? bar->GetMenuCount() : static_cast<size_t>(help), menu, title);
}

}  // namespace zk_menus
