// The status bar of the main window tells what a command does while the
// pointer or the keyboard is on its menu item or toolbar button, and shows
// "Ready" again once the menu has closed or the pointer has left: for the
// main window's own menus, for a document window's menus (which GTK hands
// to the document window, which has no status bar of its own), and for the
// buttons of the main toolbar and of the backcalculation's location bar.
// The menu events are sent the way the toolkit sends them.
#include "app/core/commands/command_help.h"
#include "app/core/commands/command_ids.h"
#include "app/core/ui/child_frame.h"
#include "app/core/ui/location_bar.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/core/ui/zelk_view.h"
#include "tests/support/app_in_test.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <string>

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
    for (int id : {ID_ZOOM, ID_AVERAGE_BASIN, ID_DISCARD_DELETIONS}) {
        SCOPED_TRACE(id);
        location->OnMouseEnter(id);
        EXPECT_EQ(StatusText(), Help(id));
    }
    location->OnMouseEnter(wxID_ANY);
    EXPECT_EQ(StatusText(), "Ready");
}

}  // namespace
