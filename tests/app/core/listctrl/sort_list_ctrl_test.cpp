/*
 * Drives the sortable list control inside a real wx frame and reads back its row order, row data,
 * selection, fitted text and sort state. The fixture builds a fresh frame and list of five rows
 * for each test, so no sort state carries over. Most input is an event object handed straight to
 * the header or body child, which needs no pointer; two tests move the real pointer instead and
 * skip when no sort follows. Events are pumped after changes so that layout and queued work are
 * done before the checks.
 */
#include "app/core/listctrl/wx/sort_list_ctrl.h"

#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/headerctrl.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

using zk::list::CSortListCtrl;

namespace {

class SortList : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(400, 300));
        list = new CSortListCtrl(frame, wxID_ANY);
        auto* s = new wxBoxSizer(wxVERTICAL);
        s->Add(list, 1, wxEXPAND);
        frame->SetSizer(s);
        list->SetGridLines(true, true);
        list->InsertColumn(0, "Layer", wxLIST_FORMAT_LEFT, 80);
        list->InsertColumn(1, "Material", wxLIST_FORMAT_LEFT, 120);
        // Chosen for ties and text order: "asphalt"/"Asphalt" and "Base"/"base" are equal when
        // case is ignored, and "10" falls before "2" as text.
        const char* rows[][2] = {{"3", "Subgrade"}, {"1", "asphalt"}, {"10", "Base"}, {"2", "base"}, {"4", "Asphalt"}};
        for (int i = 0; i < 5; ++i) {
            list->InsertItem(i, rows[i][0]);
            list->SetItemText(i, 1, rows[i][1]);
            // Data is 100 plus the insertion index, so a row can be traced to its first place
            // after sorting.
            list->SetItemData(i, 100 + i);
        }
        frame->Show();
        zk::test::PumpWxEvents();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp skipped, so the frame may still be null.
        // Destroying the frame also destroys the list, its child.
        if (frame) frame->Destroy();
        zk::test::PumpWxEvents();
    }

    std::vector<std::string> Column(int col) const {
        std::vector<std::string> v;
        for (int i = 0; i < list->GetItemCount(); ++i) v.push_back(list->GetItemText(i, col).utf8_string());
        return v;
    }

    // A click on a header as the header control reports it.
    void ClickHeader(int col) {
        wxHeaderCtrl* header = nullptr;
        for (wxWindow* c : list->GetChildren())
            if (auto* h = dynamic_cast<wxHeaderCtrl*>(c)) header = h;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(header, nullptr);
        wxHeaderCtrlEvent e(wxEVT_HEADER_CLICK, header->GetId());
        e.SetEventObject(header);
        e.SetColumn(col);
        // ProcessEvent runs the handlers before it returns; the pump is for whatever they queued.
        header->GetEventHandler()->ProcessEvent(e);
        zk::test::PumpWxEvents();
    }

    // Raw pointers: wx owns both windows, the list through its parent frame.
    wxFrame* frame = nullptr;
    CSortListCtrl* list = nullptr;
};

}  // namespace

TEST_F(SortList, HeaderClicksSortAscendingThenDescending) {
    int colClicks = 0;
    // The handler does not call Skip(), yet the rows must still sort: sorting may not depend on
    // what the owner does with the event.
    list->Bind(wxEVT_LIST_COL_CLICK, [&](wxListEvent& e) {
        ++colClicks;
        EXPECT_EQ(e.GetColumn(), 1);
    });
    ClickHeader(1);
    // Case-blind and stable: "asphalt" (row 1) stays before "Asphalt" (row 4).
    EXPECT_EQ(Column(1), (std::vector<std::string>{"asphalt", "Asphalt", "Base", "base", "Subgrade"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "4", "10", "2", "3"}));
    ClickHeader(1);
    // Not the ascending order reversed: ties keep the order they had, so "Base" stays before
    // "base" and "asphalt" before "Asphalt".
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Subgrade", "Base", "base", "asphalt", "Asphalt"}));
    EXPECT_EQ(colClicks, 2);
    EXPECT_EQ(list->GetSortState().column, 1);
    EXPECT_FALSE(list->GetSortState().ascending);

    list->Unbind(wxEVT_LIST_COL_CLICK, [&](wxListEvent&) {});
}

TEST_F(SortList, NumbersSortAsTextAndAnotherColumnStartsAscending) {
    ClickHeader(1);
    ClickHeader(0);
    EXPECT_TRUE(list->GetSortState().ascending);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "10", "2", "3", "4"}));
}

TEST_F(SortList, RowsMoveWithTheirDataAndSelection) {
    list->SelectItem(2);  // "10", "Base", data 102
    ClickHeader(0);
    ASSERT_EQ(list->GetItemCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // Each row's data still belongs to its texts.
        const std::string layer = list->GetItemText(i, 0).utf8_string();
        // Maps the layer text back to its insertion index, for example "10" to 2, whose data must
        // be 102.
        const int original = layer == "3" ? 0 : layer == "1" ? 1 : layer == "10" ? 2 : layer == "2" ? 3 : 4;
        EXPECT_EQ(list->GetItemData(i), static_cast<wxUIntPtr>(100 + original)) << layer;
    }
    EXPECT_EQ(list->GetSelectedItem(), 1);  // "10" is second now
    EXPECT_EQ(list->GetItemText(list->GetSelectedItem(), 1), "Base");
}

TEST_F(SortList, FixedHeadersNeverSort) {
    // This deletes the fixture's list, so the member must point to the new one before ClickHeader
    // and Column use it.
    frame->DestroyChildren();
    list = new CSortListCtrl(frame, wxID_ANY, /*sortable=*/false);
    list->InsertColumn(0, "Region");
    list->InsertItem(0, "b");
    list->InsertItem(1, "a");
    ClickHeader(0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "a"}));
    // -1 means no column has been sorted.
    EXPECT_EQ(list->GetSortState().column, -1);
}

TEST_F(SortList, TooWideTextsEndInDotsWithTheWindowFont) {
    list->SetItemText(0, 1, "Granular base with a long description");
    wxBitmap bmp(200, 40);
    wxMemoryDC dc(bmp);
    // The widths measured below are only comparable with the list's own fitting if both use the
    // same font.
    dc.SetFont(list->GetFont());
    const wxString shown = list->FittedText(dc, 0, 1);
    ASSERT_TRUE(shown.EndsWith("...")) << shown;
    const wxString kept = shown.Left(shown.length() - 3);
    EXPECT_TRUE(wxString("Granular base with a long description").StartsWith(kept));
    // The Material column is 120 pixels wide and 4 of them are not available to text, which leaves
    // 116.
    EXPECT_LE(dc.GetTextExtent(shown).x, 120 - 4);
    // One more character would not have fitted.
    const wxString longer = wxString("Granular base with a long description").Left(kept.length() + 1) + "...";
    EXPECT_GT(dc.GetTextExtent(longer).x, 120 - 4);
    // A text that fits comes back whole, without dots.
    EXPECT_EQ(list->FittedText(dc, 1, 1), "asphalt");
    // Painting the rows goes through the same drawing.
    list->DrawItem(dc, 0, wxRect(0, 0, 200, list->RowHeight()));
}

TEST_F(SortList, ClickSelectsAndTellsTheOwner) {
    long selectedEvent = -1;
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [&](wxListEvent& e) { selectedEvent = e.GetIndex(); });
    wxWindow* body = nullptr;
    for (wxWindow* c : list->GetChildren())
        if (!dynamic_cast<wxHeaderCtrl*>(c)) body = c;
    ASSERT_NE(body, nullptr);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(body);
    click.m_x = 10;
    // Three full rows plus 2 pixels lands just inside index 3, as the list is not scrolled.
    click.m_y = list->RowHeight() * 3 + 2;  // the fourth row
    body->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(list->GetSelectedItem(), 3);
    EXPECT_EQ(selectedEvent, 3);
}

TEST_F(SortList, MadeWithASizeShowsItsRowsWithoutASizer) {
    // No sizer manages this list, so it has to lay out its header and body from the size passed
    // here.
    auto* own = new CSortListCtrl(frame, wxID_ANY, true, wxPoint(0, 0), wxSize(200, 150));
    own->InsertColumn(0, "Layer");
    own->InsertItem(0, "1");
    zk::test::PumpWxEvents();
    wxWindow* body = nullptr;
    for (wxWindow* c : own->GetChildren())
        if (!dynamic_cast<wxHeaderCtrl*>(c)) body = c;
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsShown());
    EXPECT_GT(body->GetSize().y, own->RowHeight());
}

TEST_F(SortList, RealMouseClickOnAHeaderSorts) {
    wxHeaderCtrl* header = nullptr;
    for (wxWindow* c : list->GetChildren())
        if (auto* h = dynamic_cast<wxHeaderCtrl*>(c)) header = h;
    ASSERT_NE(header, nullptr);
    frame->Raise();
    zk::test::PumpWxEvents(200);
    wxUIActionSimulator sim;
    // The middle of the second column's header (columns 80 and 120 wide).
    const wxPoint at = header->ClientToScreen(wxPoint(80 + 60, header->GetSize().y / 2));
    sim.MouseMove(at);
    zk::test::PumpWxEvents(100);
    sim.MouseClick();
    // Simulated input comes back through the display at its own pace, so the state is polled for
    // up to 20 rounds, ending early once sorted.
    for (int i = 0; i < 20 && list->GetSortState().column != 1; ++i) zk::test::PumpWxEvents(50);
    if (list->GetSortState().column != 1) GTEST_SKIP() << "no mouse input on this display";
    EXPECT_EQ(Column(1), (std::vector<std::string>{"asphalt", "Asphalt", "Base", "base", "Subgrade"}));
}

TEST_F(SortList, HeaderScrollsSidewaysWithTheRows) {
    // The columns total 720 pixels, leaving about 320 out of view, so a scroll of 240 is not cut
    // short.
    list->SetColumnWidth(0, 600);  // 600 + 120: wider than the 400-pixel frame
    zk::test::PumpWxEvents(100);
    wxHeaderCtrl* header = nullptr;
    wxScrolled<wxWindow>* body = nullptr;
    for (wxWindow* c : list->GetChildren()) {
        if (auto* h = dynamic_cast<wxHeaderCtrl*>(c))
            header = h;
        else
            body = dynamic_cast<wxScrolled<wxWindow>*>(c);
    }
    ASSERT_NE(header, nullptr);
    ASSERT_NE(body, nullptr);
    // The user drags the horizontal scroll bar to 30 steps (240 pixels).
    wxScrollWinEvent drag(wxEVT_SCROLLWIN_THUMBRELEASE, 30, wxHORIZONTAL);
    drag.SetEventObject(body);
    body->GetEventHandler()->ProcessEvent(drag);
    zk::test::PumpWxEvents(100);
    int x = 0, y = 0;
    body->CalcUnscrolledPosition(0, 0, &x, &y);
    // 30 steps at 8 pixels a step.
    ASSERT_EQ(x, 240);

    frame->Raise();
    zk::test::PumpWxEvents(200);
    wxUIActionSimulator sim;
    // Header pixel 370 shows column pixel 610: the second column (without
    // the header following the rows it would be the first).
    sim.MouseMove(header->ClientToScreen(wxPoint(370, header->GetSize().y / 2)));
    zk::test::PumpWxEvents(100);
    sim.MouseClick();
    // Waits for any column, not just column 1, so that a click landing on the wrong header fails
    // the last check instead of passing for missing mouse input.
    for (int i = 0; i < 20 && list->GetSortState().column < 0; ++i) zk::test::PumpWxEvents(50);
    if (list->GetSortState().column < 0) GTEST_SKIP() << "no mouse input on this display";
    EXPECT_EQ(list->GetSortState().column, 1);
}
