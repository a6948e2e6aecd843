#include "app/core/ui/menus.h"

#include "app/core/commands/command_ids.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc_manager.h"

#include <wx/menu.h>

#include <map>

namespace zk::menus {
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
    m->Append(zk::ids::ID_PREFERENCE, "Pre&ference...");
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
    m->AppendCheckItem(zk::ids::ID_VIEW_TOOLBAR, "&Toolbar");
    m->AppendCheckItem(zk::ids::ID_VIEW_STATUS_BAR, "&Status Bar");
    return m;
}

wxMenu* HelpMenu() {
    auto* m = new wxMenu;
    m->Append(wxID_HELP_CONTENTS, "&Help Topics");
    m->AppendSeparator();
    m->Append(wxID_ABOUT, "&About Zelkor...");
    m->Append(zk::ids::ID_CREDITS, "&Credits...");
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
    int before = bar->FindMenu("Window");
    if (before == wxNOT_FOUND) before = bar->FindMenu("Help");
    bar->Insert(before == wxNOT_FOUND ? bar->GetMenuCount() : static_cast<size_t>(before), menu, title);
}

namespace {

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }

// Where the next command of a menu goes: the common menus keep their own
// items and take the kind's after them (File: after Save As).
struct Insertion {
    size_t pos = 0;
    bool started = false;
};

class MenuPlacer {
public:
    explicit MenuPlacer(wxMenuBar* bar) : m_bar(bar) {}

    wxMenu* Menu(const std::vector<std::string>& path) {
        wxMenu* menu = Top(path[0]);
        for (size_t i = 1; i < path.size(); ++i) menu = Sub(menu, path[i]);
        return menu;
    }

    void Add(wxMenu* menu, const zk::view::BoundCommand& c) {
        Insertion& at = Where(menu);
        if (c.id == 0) {
            if (at.pos > 0) menu->Insert(at.pos++, wxID_SEPARATOR);
            return;
        }
        menu->Insert(at.pos++, c.id, Text(c.label), wxEmptyString, c.checkItem ? wxITEM_CHECK : wxITEM_NORMAL);
    }

private:
    wxMenu* Top(const std::string& title) {
        const int index = m_bar->FindMenu(Text(zk::view::PlainLabel(title)));
        if (index != wxNOT_FOUND) return m_bar->GetMenu(static_cast<size_t>(index));
        auto* menu = new wxMenu;
        m_own[menu] = Insertion{};
        InsertKindMenu(m_bar, menu, Text(title));
        return menu;
    }

    wxMenu* Sub(wxMenu* parent, const std::string& title) {
        const wxString plain = Text(zk::view::PlainLabel(title));
        for (wxMenuItem* item : parent->GetMenuItems())
            if (item->GetSubMenu() && item->GetItemLabelText() == plain) return item->GetSubMenu();
        auto* sub = new wxMenu;
        m_own[sub] = Insertion{};
        Insertion& at = Where(parent);
        parent->Insert(at.pos++, wxID_ANY, Text(title), sub);
        return sub;
    }

    Insertion& Where(wxMenu* menu) {
        auto it = m_own.find(menu);
        if (it != m_own.end()) return it->second;
        // A common menu: after Save As in File, else at the end, set off by
        // a separator.
        Insertion at;
        at.pos = menu->GetMenuItemCount();
        size_t i = 0;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            ++i;
            if (item->GetId() == wxID_SAVEAS) at.pos = i;
        }
        if (at.pos > 0) menu->Insert(at.pos++, wxID_SEPARATOR);
        at.started = true;
        return m_own.emplace(menu, at).first->second;
    }

    wxMenuBar* m_bar;
    std::map<wxMenu*, Insertion> m_own;
};

}  // namespace

void AddCommands(wxMenuBar* bar, const std::vector<zk::view::BoundCommand>& commands) {
    MenuPlacer placer(bar);
    auto shown = [](const zk::view::BoundCommand& c) { return !c.menu.empty() && c.id != 0 && c.run; };
    for (size_t i = 0; i < commands.size(); ++i) {
        const auto& c = commands[i];
        if (c.menu.empty()) continue;
        if (c.id != 0 && !c.run) continue;  // not wired: not shown
        if (c.id == 0) {
            // A separator only between shown commands of its menu.
            bool before = false, after = false;
            for (size_t j = 0; j < i; ++j) before = before || (shown(commands[j]) && commands[j].menu == c.menu);
            for (size_t j = i + 1; j < commands.size(); ++j)
                after = after || (shown(commands[j]) && commands[j].menu == c.menu);
            if (!before || !after) continue;
        }
        placer.Add(placer.Menu(zk::view::MenuPath(c.menu)), c);
    }
}

}  // namespace zk::menus
