// The status bar of the main window tells what a command does while the
// pointer or the keyboard is on its menu item or toolbar button, and shows
// "Ready" again once the menu has closed or the pointer has left: for the
// main window's own menus, for a document window's menus (which GTK hands
// to the document window, which has no status bar of its own), and for the
// buttons of the main toolbar and of the backcalculation's location bar.
// The menu events are sent the way the toolkit sends them.
#include "app/analysis/commands/corvex_commands.h"
#include "app/backcalc/commands/view_state.h"
#include "app/core/commands/command_help.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/commands/command_ids.h"
#include "app/core/ui/child_frame.h"
#include "app/core/ui/location_bar.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/zelk_doc.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/core/ui/zelk_view.h"
#include "tests/support/app_in_test.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <cstdint>
#include <string>

#include <dlfcn.h>

namespace {

using namespace zk::ids;

using zk::test::PumpEvents;

CMainFrame& Main() { return *ZelkApp().GetMainFrame(); }

std::string StatusText() { return Main().GetStatusBar()->GetStatusText(0).utf8_string(); }

std::string Help(int command) { return zk::view::CommandHelp(command); }

// The menu of `bar` that holds item `id`.
wxMenu* MenuOf(wxMenuBar* bar, int id) {
    wxMenu* menu = nullptr;
    return bar && bar->FindItem(id, &menu) ? menu : nullptr;
}

// As GTK reports the keyboard or the pointer on an item of `menu`, and the
// menu closing: to the menu, then to the window its bar belongs to.
void Highlight(wxMenu* menu, int id) {
    wxMenuEvent e(wxEVT_MENU_HIGHLIGHT, id, menu);
    wxMenu::ProcessMenuEvent(menu, e, menu->GetWindow());
}
void CloseMenu(wxMenu* menu) {
    wxMenuEvent e(wxEVT_MENU_CLOSE, wxID_ANY, menu);
    wxMenu::ProcessMenuEvent(menu, e, menu->GetWindow());
}

class StatusBar : public zk::test::ZelkorInProcess {
protected:
    void SetUp() override {
        ZelkorInProcess::SetUp();
        if (!IsSkipped()) ASSERT_EQ(StatusText(), "Ready");
    }
};

// The main window alone: its File, View and Help menus.
TEST_F(StatusBar, TheMainWindowsMenuItemsSayWhatTheyDo) {
    const struct {
        int item, command;
    } items[] = {
        {wxID_NEW, ID_FILE_NEW},
        {wxID_OPEN, ID_FILE_OPEN},
        {ID_PREFERENCE, ID_PREFERENCE},
        {wxID_EXIT, ID_APP_EXIT},
        {ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR},
        {wxID_ABOUT, ID_APP_ABOUT},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        wxMenu* menu = MenuOf(Main().GetMenuBar(), i.item);
        ASSERT_NE(menu, nullptr);
        Highlight(menu, i.item);
        EXPECT_EQ(StatusText(), Help(i.command));
        EXPECT_FALSE(StatusText().empty());
        CloseMenu(menu);
        EXPECT_EQ(StatusText(), "Ready");
    }
}

// A document window's menus: the common items and the kind's own, as the
// pointer moves from one to the next.
TEST_F(StatusBar, ADocumentWindowsMenuItemsSayWhatTheyDoOnTheMainWindow) {
    wxDocument* doc = OpenExample("route9_analysis.med");
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CChildFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const struct {
        int item, command;
    } items[] = {
        {wxID_PREVIEW, ID_FILE_PRINT_PREVIEW}, {wxID_COPY, ID_EDIT_COPY},  {ID_DATA, ID_DATA},
        {ID_PLOT_MESH, ID_PLOT_MESH},          {ID_UNITS_SI, ID_UNITS_SI},
    };
    wxMenu* last = nullptr;
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        wxMenu* menu = MenuOf(bar, i.item);
        ASSERT_NE(menu, nullptr);
        Highlight(menu, i.item);
        EXPECT_EQ(StatusText(), Help(i.command));
        last = menu;
    }
    // A result plot says what it plots, of which run.
    wxMenu* plots = MenuOf(bar, ID_CORVEX_V_SHEAR_STRESS);
    ASSERT_NE(plots, nullptr);
    Highlight(plots, ID_CORVEX_V_SHEAR_STRESS);
    EXPECT_NE(StatusText().find("of the finite-element analysis along a vertical section"), std::string::npos)
        << StatusText();
    CloseMenu(last);
    EXPECT_EQ(StatusText(), "Ready");
}

// The toolbars: the pointer on a button and off it again.
TEST_F(StatusBar, ToolbarAndLocationBarButtonsSayWhatTheyDo) {
    wxToolBar* tools = Main().GetToolBar();
    ASSERT_NE(tools, nullptr);
    tools->OnMouseEnter(wxID_SAVE);
    EXPECT_EQ(StatusText(), Help(ID_FILE_SAVE));
    tools->OnMouseEnter(wxID_ANY);
    EXPECT_EQ(StatusText(), "Ready");

    wxDocument* doc = OpenExample("route9_backcalc.bkd");
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CChildFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    frame->ShowLocationBar(IDR_LOCATIONBAR, 1);
    PumpEvents();
    wxToolBar* location = frame->GetLocationBar()->Bar();
    location->UpdateWindowUI();
    // With nothing plotted the buttons are greyed and say what enables them.
    const struct {
        int id;
        std::string text;
    } buttons[] = {
        {ID_ZOOM, zk::bk::why::Zoom(RendalViewState{})},
        {ID_AVERAGE_BASIN, zk::bk::why::BasinCommands(RendalViewState{})},
        {ID_DISCARD_DELETIONS, zk::bk::why::DeletionCommands(RendalViewState{})},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.id);
        location->OnMouseEnter(b.id);
        EXPECT_EQ(StatusText(), b.text);
        EXPECT_EQ(location->GetToolShortHelp(b.id).utf8_string(), b.text);
    }
    location->OnMouseEnter(wxID_ANY);
    EXPECT_EQ(StatusText(), "Ready");
}

// The GTK calls that move the keyboard through a menu, as the arrow keys
// do, looked up in the running program.
struct GtkMenus {
    void (*selectItem)(void* shell, void* item) = nullptr;
    void* (*selected)(void* shell) = nullptr;
    void (*emit)(void* instance, const char* signal, ...) = nullptr;
    int (*isSensitive)(void* widget) = nullptr;
    void* (*binChild)(void* bin) = nullptr;
    GtkMenus() {
        selectItem = reinterpret_cast<decltype(selectItem)>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_select_item"));
        selected = reinterpret_cast<decltype(selected)>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_get_selected_item"));
        emit = reinterpret_cast<decltype(emit)>(dlsym(RTLD_DEFAULT, "g_signal_emit_by_name"));
        isSensitive = reinterpret_cast<decltype(isSensitive)>(dlsym(RTLD_DEFAULT, "gtk_widget_is_sensitive"));
        binChild = reinterpret_cast<decltype(binChild)>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    }
    bool ok() const { return selectItem && selected && emit && isSensitive && binChild; }
    // The Down key in an open menu.
    void Down(wxMenu* menu) const { emit(menu->m_menu, "move-current", 3 /* GTK_MENU_DIR_NEXT */); }
};

// A greyed command is reached by the keys like any other and the status bar
// says what enables it: Run Chevron while a layer is not linear elastic,
// and a submenu heading whose commands all wait for results.
TEST_F(StatusBar, AGreyedCommandSaysWhatEnablesItWhenTheKeysReachIt) {
    const GtkMenus gtk;
    if (!gtk.ok()) GTEST_SKIP() << "not the GTK toolkit";
    wxDocument* doc = OpenExample("route9_analysis.med");
    ASSERT_NE(doc, nullptr);
    auto* zdoc = dynamic_cast<CZelkDoc*>(doc);
    ASSERT_NE(zdoc, nullptr);
    // A granular layer: the data sheet takes Run Chevron's flag away.
    zdoc->Data().m_flags &= ~static_cast<std::uint32_t>(kCorvexFlagChevronAllowed);
    zdoc->Data().m_flags &= ~static_cast<std::uint32_t>(kFlagResults | kCorvexFlagChevronResults);
    auto* frame = dynamic_cast<CChildFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* analysis = MenuOf(bar, ID_RUN_CHEVRON);
    ASSERT_NE(analysis, nullptr);
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, analysis);
    wxMenu::ProcessMenuEvent(analysis, open, analysis->GetWindow());
    PumpEvents();
    wxMenuItem* chevron = bar->FindItem(ID_RUN_CHEVRON);
    ASSERT_NE(chevron, nullptr);
    EXPECT_FALSE(chevron->IsEnabled()) << "Run Chevron is greyed";
    EXPECT_FALSE(gtk.isSensitive(gtk.binChild(chevron->GetMenuItem()))) << "its text is drawn greyed";
    const std::string why = zk::analysis::ChevronAllowedWhy(kFlagAccepted, {});
    EXPECT_NE(why.find("linear elastic"), std::string::npos) << why;

    // Down from Data until the keys rest on Run Chevron.
    gtk.selectItem(analysis->m_menu, bar->FindItem(ID_DATA)->GetMenuItem());
    EXPECT_EQ(StatusText(), Help(ID_DATA));
    bool reached = false;
    for (size_t step = 0; step < analysis->GetMenuItemCount() && !reached; ++step) {
        gtk.Down(analysis);
        PumpEvents();
        reached = gtk.selected(analysis->m_menu) == chevron->GetMenuItem();
    }
    ASSERT_TRUE(reached) << "the keys skip Run Chevron";
    EXPECT_EQ(StatusText(), why);
    // Enter on it runs nothing: the rule is asked again.
    wxCommandEvent run(wxEVT_MENU, ID_RUN_CHEVRON);
    frame->GetEventHandler()->ProcessEvent(run);

    // A submenu heading: what enables the commands under it.
    wxMenu* view = MenuOf(bar, ID_CORVEX_OUTPUT);
    ASSERT_NE(view, nullptr);
    wxMenu* top = view->GetParent();
    ASSERT_NE(top, nullptr);
    wxMenuEvent openView(wxEVT_MENU_OPEN, 0, top);
    wxMenu::ProcessMenuEvent(top, openView, top->GetWindow());
    PumpEvents();
    wxMenuItem* heading = nullptr;
    for (wxMenuItem* item : top->GetMenuItems())
        if (item->GetSubMenu() == view) heading = item;
    ASSERT_NE(heading, nullptr);
    gtk.selectItem(top->m_menu, heading->GetMenuItem());
    EXPECT_EQ(StatusText(), zk::analysis::FeResultsWhy(kFlagAccepted, {}));
    CloseMenu(analysis);
    EXPECT_EQ(StatusText(), "Ready");
    zdoc->Modify(false);
}

}  // namespace
