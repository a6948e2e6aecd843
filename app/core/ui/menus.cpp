#include "app/core/ui/menus.h"

#include "app/core/commands/command_help.h"
#include "app/core/commands/command_ids.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "platform/wx/gtk_widgets_wx.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <map>

namespace zk::menus {
namespace {

// The status bar's text for an item: the long help of its command, by the
// program number of a framework command.
wxString Help(int command) { return wxString::FromUTF8(zk::view::CommandHelp(command)); }

// An item with its command's long help.
void Add(wxMenu* m, int id, const char* label, int command) { m->Append(id, label, Help(command)); }

wxMenu* FileMenu(bool withDocument) {
    using namespace zk::ids;
    auto* m = new wxMenu;
    Add(m, wxID_NEW, "&New\tCtrl+N", ID_FILE_NEW);
    Add(m, wxID_OPEN, "&Open...\tCtrl+O", ID_FILE_OPEN);
    if (withDocument) {
        Add(m, wxID_CLOSE, "&Close", ID_FILE_CLOSE);
        Add(m, wxID_SAVE, "&Save\tCtrl+S", ID_FILE_SAVE);
        Add(m, wxID_SAVEAS, "Save &As...", ID_FILE_SAVE_AS);
        m->AppendSeparator();
        Add(m, wxID_PRINT, "&Print...\tCtrl+P", ID_FILE_PRINT);
        Add(m, wxID_PREVIEW, "Print Pre&view", ID_FILE_PRINT_PREVIEW);
    }
    Add(m, wxID_PRINT_SETUP, "P&rint Setup...", ID_FILE_PRINT_SETUP);
    m->AppendSeparator();
    Add(m, ID_PREFERENCE, "Pre&ference...", ID_PREFERENCE);
    m->AppendSeparator();
    Add(m, wxID_EXIT, "E&xit", ID_APP_EXIT);
    // The recent files go just above Exit.
    if (CZelkDocManager* dm = wxTheApp ? ZelkApp().GetDocManager() : nullptr) {
        dm->FileHistoryUseMenu(m);
        dm->FileHistoryAddFilesToMenu(m);
    }
    return m;
}

wxMenu* ViewMenu() {
    using namespace zk::ids;
    auto* m = new wxMenu;
    m->AppendCheckItem(ID_VIEW_TOOLBAR, "&Toolbar", Help(ID_VIEW_TOOLBAR));
    m->AppendCheckItem(ID_VIEW_STATUS_BAR, "&Status Bar", Help(ID_VIEW_STATUS_BAR));
    return m;
}

wxMenu* HelpMenu() {
    using namespace zk::ids;
    auto* m = new wxMenu;
    Add(m, wxID_HELP_CONTENTS, "&Help Topics", ID_HELP_CONTENTS);
    m->AppendSeparator();
    Add(m, wxID_ABOUT, "&About Zelkor...", ID_APP_ABOUT);
    Add(m, ID_CREDITS, "&Credits...", ID_CREDITS);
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
    Add(edit, wxID_COPY, "&Copy\tCtrl+C", zk::ids::ID_EDIT_COPY);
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

// The status bar shows `item`'s help: what it does, or what enables it.
void GiveHelp(wxMenuItem* item) {
    wxMenu* menu = item->GetMenu();
    wxMenuBar* bar = menu ? menu->GetMenuBar() : nullptr;
    if (wxFrame* frame = bar ? bar->GetFrame() : nullptr) frame->DoGiveHelp(item->GetHelp(), true);
}

// GTK lets neither the pointer nor the keys rest on an insensitive item,
// and the toolkit sends no highlight for a disabled one: a greyed command
// could never say on the status bar what enables it. So a greyed command's
// item stays selectable in GTK while the toolkit holds it disabled (it
// runs nothing) and its text is drawn greyed; resting on it shows its
// help, which then says what enables it. Submenu headings show their help
// the same way.
void OnSelect(wxMenuItem* item) {
    // The toolkit shows the help of an enabled item itself.
    if (item->IsSubMenu() || !item->IsEnabled()) GiveHelp(item);
}

class CommandItem : public wxMenuItem {
public:
    using wxMenuItem::wxMenuItem;

    void Enable(bool enable) override {
        wxMenuItem::Enable(enable);
        if (!GetMenuItem()) return;
        if (!m_connected) {
            m_connected = true;
            zk::gtk::OnSelect(this, &OnSelect);
        }
        zk::gtk::KeepSelectable(this, enable);
    }

private:
    bool m_connected = false;
};

// What a submenu heading says on the status bar: for each greyed command
// under it what enables it, else the commands it holds.
wxString HeadingHelp(wxMenu* sub) {
    wxString greyed, all;
    wxString lastWhy;
    bool oneWhy = true;
    int greyedCount = 0;
    for (wxMenuItem* item : sub->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        const wxString label = item->GetItemLabelText();
        all += (all.empty() ? "" : ", ") + label;
        if (item->IsSubMenu() || item->IsEnabled()) continue;
        if (greyedCount++ > 0 && item->GetHelp() != lastWhy) oneWhy = false;
        lastWhy = item->GetHelp();
        greyed += (greyed.empty() ? "" : "; ") + label + ": " + item->GetHelp();
    }
    if (greyedCount == 0) return all;
    return oneWhy ? lastWhy : greyed;
}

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
        menu->Insert(at.pos++, new CommandItem(menu, c.id, Text(c.label), Text(c.help),
                                               c.checkItem ? wxITEM_CHECK : wxITEM_NORMAL));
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
        wxMenuItem* heading = parent->Insert(at.pos++, wxID_ANY, Text(title), sub);
        m_headings.push_back(heading);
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

public:
    const std::vector<wxMenuItem*>& Headings() const { return m_headings; }

private:
    wxMenuBar* m_bar;
    std::map<wxMenu*, Insertion> m_own;
    std::vector<wxMenuItem*> m_headings;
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
    for (wxMenuItem* heading : placer.Headings()) zk::gtk::OnSelect(heading, &OnSelect);
}

void UpdateHeadingHelp(wxMenu* menu) {
    for (wxMenuItem* item : menu->GetMenuItems())
        if (wxMenu* sub = item->GetSubMenu()) {
            UpdateHeadingHelp(sub);
            item->SetHelp(HeadingHelp(sub));
        }
}

}  // namespace zk::menus
