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

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace zk::ids;

struct AppState {
    zk::test::ScratchDir* scratch = nullptr;
    bool started = false;
};
AppState& State() {
    static AppState s;
    return s;
}

CZelkDocManager& Docs() { return *ZelkApp().GetDocManager(); }
CMainFrame& Main() { return *ZelkApp().GetMainFrame(); }

void Pump(int ms = 50) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
}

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

class StatusBar : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppState& s = State();
        if (s.started) return;
        ::setenv("PLPLOT_DRV_DIR", ZELKOR_BIN_DIR "/drivers", 1);
        if (!s.scratch) s.scratch = new zk::test::ScratchDir;
        s.started = zk::test::StartZelkorInTest(*s.scratch, [](const std::vector<std::string>&) { return -1; });
    }
    static void TearDownTestSuite() {
        if (!State().started) return;
        for (wxDocument* d : Docs().GetDocumentsVector()) d->Modify(false);
        Docs().CloseDocuments(true);
        Pump();
        zk::test::EndZelkorInTest();
        State().started = false;
    }
    void SetUp() override {
        if (!State().started) GTEST_SKIP() << "no display";
        for (wxDocument* d : Docs().GetDocumentsVector()) d->Modify(false);
        Docs().CloseDocuments(true);
        Pump();
        ASSERT_EQ(StatusText(), "Ready");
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
    wxDocument* doc = Docs().CreateDocument(
        wxString::FromUTF8(std::string(ZELKOR_BIN_DIR) + "/examples/route9_analysis.med"), wxDOC_SILENT);
    ASSERT_NE(doc, nullptr);
    Pump(200);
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

    wxDocument* doc = Docs().CreateDocument(
        wxString::FromUTF8(std::string(ZELKOR_BIN_DIR) + "/examples/route9_backcalc.bkd"), wxDOC_SILENT);
    ASSERT_NE(doc, nullptr);
    Pump(200);
    auto* frame = dynamic_cast<CChildFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    frame->ShowLocationBar(IDR_LOCATIONBAR, 1);
    Pump();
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
