// The Deflection Data, Delete Reading and Discard Deletion dialogs on a
// (virtual) display, each in the sheet host as a dialog: a refused entry
// comes back once the focus has moved on, OK with its check keeps the
// dialog open, the lists and scroll bars show what the model says, and OK
// or Cancel leave the station data as they should. Every message goes to
// the recorder.
#include "app/backcalc/pages/wx/data_dialogs_wnd.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/pages/wx/data_sheet.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_field_names.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

#include <dlfcn.h>

namespace {

using namespace zk::pages;
using D = CDeflectionDataDlg;
using R = CDeleteReadingDlg;
using U = CDiscardDeletionDlg;

using zk::test::FailOnWxAssert;

// Drives the three dialogs as real wxWidgets windows and checks the station data behind them. A
// test fills doc, points one of the models at it and only then calls Open, which builds the page
// over that model inside a DataSheet. From there it acts on controls by their ids, sending the
// focus, button, scroll or choice events itself, and reads the outcome from the window's text,
// from the recorder or from doc.m_stationData. PressOK and PressCancel end the dialog the way its
// buttons do.
class BkDialogsGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(FailOnWxAssert);
        doc.SetDefaults();
    }
    void TearDown() override {
        // wxWidgets deletes a top-level window from the event loop, not inside Destroy(), so
        // events are pumped afterwards; that way the window is gone before the members it refers
        // to. The pointer is still null when a test ended before Open.
        if (sheet) sheet->Destroy();
        zk::test::PumpWxEvents(20);
    }
    // The sheet has to exist first, because the page is created as a child of its PageParent().
    // The fixture keeps one sheet pointer, so a test opens one dialog.
    template <typename Window, typename Model>
    void Open(Model& model) {
        sheet = new DataSheet(nullptr, model.Caption(), DataSheet::Style::Dialog);
        sheet->AddPage(new Window(sheet->PageParent(), model));
        sheet->Start();
        sheet->Show();
        zk::test::PumpWxEvents(50);
    }
    PageWindow* Page() { return sheet->Page(0); }
    // A missing control and one of another type both give null. The failure is recorded but the
    // test goes on, so a caller that must stop there adds its own ASSERT_NE.
    template <typename W>
    W* Get(int id) {
        auto* w = dynamic_cast<W*>(Page()->Control(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    std::string Text(int id) { return Page()->GetText(id); }
    // Typing, then the focus leaves the field the way the toolkit reports it.
    void TypeAndLeave(int id, const std::string& text) {
        // ChangeValue sets the text without a text event, unlike SetValue; the focus event alone
        // triggers the check.
        Get<wxTextCtrl>(id)->ChangeValue(wxString::FromUTF8(text));
        wxFocusEvent e(wxEVT_KILL_FOCUS, id);
        e.SetEventObject(Page()->Control(id));
        Page()->Control(id)->GetEventHandler()->ProcessEvent(e);
        // A refused entry is put back only after the focus has moved on, so text read without this
        // pump could still be the typed one.
        zk::test::PumpWxEvents(30);
    }
    // ProcessEvent runs the handler before it returns, so a test may look at the result at once.
    void Press(int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(Page()->Control(id));
        Page()->Control(id)->GetEventHandler()->ProcessEvent(e);
    }

    CRendalDocData doc;
    // The models outlive the sheet, which goes in TearDown.
    D deflection;
    R deleter;
    U discarder;
    // Not owned by a smart pointer: the window is released through Destroy() in TearDown.
    DataSheet* sheet = nullptr;
    zk::test::MessageRecorder messages;
};

TEST_F(BkDialogsGuiTest, DeflectionDataRefusesElevenDataSetsAndMissingReadings) {
    D& dlg = deflection;
    dlg.SetPrecision(doc.m_deflectionDecimals);
    dlg.m_pDocFlags = &doc.m_flags;
    dlg.m_stationData = &doc.m_stationData;
    Open<DeflectionDataWindow>(dlg);
    EXPECT_EQ(sheet->GetTitle(), "Deflection Data");
    zk::test::ExpectEveryFieldNamed(sheet->Page(0), 40);
    EXPECT_EQ(Text(D::IDC_DATA_SET_COUNT), "1");
    EXPECT_EQ(Text(D::IDC_LOAD_LABEL), "Load (lbs)");
    // The seven sensors of a new document fit the seven rows of the grid, so there is nothing to
    // scroll.
    EXPECT_FALSE(Get<wxScrollBar>(D::IDC_VSCROLL)->IsShown());

    messages.Expect("Max. number of data sets is 10.", "Input error");
    TypeAndLeave(D::IDC_DATA_SET_COUNT, "11");
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(Text(D::IDC_DATA_SET_COUNT), "1");

    // As a float 12.345 is about 12.3450003, just above the half, so two decimals give 12.35 and
    // not 12.34.
    TypeAndLeave(D::CellId(0, 0), "12.345");
    EXPECT_EQ(Text(D::CellId(0, 0)), "12.35");
    messages.Expect("Please input all data.", "Input error");
    // One reading is in, but the other six, the load, the temperature and the time are still
    // missing.
    EXPECT_FALSE(sheet->PressOK());
    EXPECT_TRUE(sheet->IsShown());
    sheet->PressCancel();
    // The accepted 12.35 was held by the dialog only; the document keeps its zero.
    EXPECT_EQ(doc.m_stationData.GetDeflection(0, 0), 0.0f);
}

TEST_F(BkDialogsGuiTest, DeflectionDataAsksBeforeItDropsADeletionAndKeepsTheOthers) {
    CStationData& s = doc.m_stationData;
    s.ClearStations();
    for (int i = 0; i < 2; ++i)
        s.AppendLocation(CTimeString("08:00:00"), 70.0f, 0.0f, 9000.0f, std::vector<float>(7, 10.0f + i));
    // Bit j of a mask is sensor j: location 0 has sensor 2 deleted, location 1 sensor 3.
    s.m_deletions = {{0, 0b100}, {1, 0b1000}};
    doc.m_flags |= kFlagDeflectionData;
    D& dlg = deflection;
    dlg.m_pDocFlags = &doc.m_flags;
    dlg.m_stationData = &doc.m_stationData;
    Open<DeflectionDataWindow>(dlg);
    TypeAndLeave(D::CellId(3, 1), "12");  // location 1's deleted sensor 3
    const std::string question =
        "The readings you changed or removed include deleted ones. These deletions will be discarded:\n"
        "Location 1: sensor 3\n\nKeep your changes and discard these deletions?";
    messages.Expect(question, "Deflection Data", zk::MsgResult::No);
    EXPECT_FALSE(sheet->PressOK());
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(s.m_deletions.size(), 2u);
    // The edit survived the No, so a second OK asks the same question.
    messages.Expect(question, "Deflection Data", zk::MsgResult::Yes);
    EXPECT_TRUE(sheet->PressOK());
    // GetDeflection takes location, then sensor, while CellId takes row, then column: CellId(3, 1)
    // above is this same reading.
    EXPECT_EQ(s.GetDeflection(1, 3), 12.0f);
    ASSERT_EQ(s.m_deletions.size(), 1u);
    EXPECT_EQ(s.m_deletions[0].location, 0);
    EXPECT_EQ(s.m_deletions[0].mask, 0b100);
}

TEST_F(BkDialogsGuiTest, DeflectionDataShowsItsUnitLabelsWhole) {
    // In SI the load's label is the longest; the column fits it.
    doc.ConvertUnits(1);
    // The dialog is handed these flags and picks its unit labels by them, so the flag must go with
    // the converted data.
    doc.m_flags |= kFlagSI;
    D& dlg = deflection;
    dlg.m_pDocFlags = &doc.m_flags;
    dlg.m_stationData = &doc.m_stationData;
    Open<DeflectionDataWindow>(dlg);
    for (const auto& [id, text] : {std::pair<int, const char*>{D::IDC_LOAD_LABEL, "Load (Newton)"},
                                   std::pair<int, const char*>{D::IDC_TEMP_LABEL, "AC Temp. (C)"}}) {
        auto* label = Get<wxStaticText>(id);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), text);
        // GetLabel returns the whole text even where the window cuts it off, so only the width
        // shows whether it can be read.
        EXPECT_GE(label->GetSize().x, label->GetTextExtent(text).x) << text;
    }
    sheet->PressCancel();
}

TEST_F(BkDialogsGuiTest, DeflectionDataScrollsTenSensors) {
    CStationData& s = doc.m_stationData;
    ASSERT_TRUE(s.SetSensorCount(10));
    s.ClearStations();
    for (int i = 0; i < 6; ++i) {
        std::vector<float> row;
        // The tens digit is the location and the units digit the sensor, which makes each reading
        // tell where it came from.
        for (int j = 0; j < 10; ++j) row.push_back(static_cast<float>(10 * i + j));
        s.AppendLocation(CTimeString("08:00:00"), 70.0f, 0.0f, 9000.0f, row);
    }
    doc.m_flags |= kFlagDeflectionData;
    D& dlg = deflection;
    dlg.SetViewOnly(1);
    dlg.m_pDocFlags = &doc.m_flags;
    dlg.m_stationData = &doc.m_stationData;
    Open<DeflectionDataWindow>(dlg);
    auto* vbar = Get<wxScrollBar>(D::IDC_VSCROLL);
    EXPECT_TRUE(vbar->IsShown());
    // Ten sensors over seven rows leave 10 - 7 = 3 as the last position; with a thumb of one the
    // range is one more.
    EXPECT_EQ(vbar->GetRange(), 4);  // positions 0..3
    EXPECT_FALSE(Get<wxTextCtrl>(D::CellId(0, 0))->IsEnabled());
    // The bar and the event carry the same position, so it does not matter which of them the
    // handler reads.
    vbar->SetThumbPosition(3);
    wxScrollEvent e(wxEVT_SCROLL_THUMBRELEASE, D::IDC_VSCROLL, 3, wxVERTICAL);
    e.SetEventObject(vbar);
    vbar->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(Text(D::RowLabelId(0)), "3");
    // Row 6 is now sensor 3 + 6 = 9, and column 1 is location 1: 10 * 1 + 9 = 19.
    EXPECT_EQ(Text(D::CellId(6, 1)), "19.00");
    EXPECT_TRUE(sheet->PressOK());
}

// By keyboard: Tab goes along the grid's rows (readings, loads,
// temperatures, times) and then to both scroll bars, which take the focus.
TEST_F(BkDialogsGuiTest, DeflectionDataTabsAlongItsRowsAndReachesItsScrollBars) {
    D& dlg = deflection;
    dlg.SetViewOnly(0);
    dlg.m_pDocFlags = &doc.m_flags;
    dlg.m_stationData = &doc.m_stationData;
    Open<DeflectionDataWindow>(dlg);
    std::vector<wxWindow*> expected;
    for (int id : {D::IDC_STATION, D::IDC_DATA_SET_COUNT, D::IDC_START_MILE_POST, D::IDC_TARGET_LOAD,
                   D::IDC_END_MILE_POST})
        expected.push_back(Page()->Control(id));
    for (int r = 0; r < D::kRows; ++r)
        for (int c = 0; c < D::kColumns; ++c) expected.push_back(Page()->Control(D::CellId(r, c)));
    for (int (*row)(int) : {&D::LoadId, &D::TemperatureId, &D::TimeId})
        for (int c = 0; c < D::kColumns; ++c) expected.push_back(Page()->Control(row(c)));
    expected.push_back(Page()->Control(D::IDC_VSCROLL));
    expected.push_back(Page()->Control(D::IDC_HSCROLL));
    // The children in the order Tab visits them (the toolkit follows it).
    std::vector<wxWindow*> order;
    // Labels and other children are passed over. Comparing whole vectors also shows that each
    // expected control is a child of the page, once.
    for (wxWindow* w : Page()->GetChildren())
        if (std::find(expected.begin(), expected.end(), w) != expected.end()) order.push_back(w);
    EXPECT_EQ(order, expected);
    using CanFocus = int (*)(void*);
    // Looked up among the libraries already loaded, so the test needs no GTK headers or linking.
    // Under another toolkit the symbol is absent and just the focus part is skipped; the order was
    // checked before.
    auto canFocus = reinterpret_cast<CanFocus>(dlsym(RTLD_DEFAULT, "gtk_widget_get_can_focus"));
    if (!canFocus) GTEST_SKIP() << "not the GTK toolkit";
    for (int id : {D::IDC_VSCROLL, D::IDC_HSCROLL})
        EXPECT_TRUE(canFocus(Page()->Control(id)->GetHandle())) << "scroll bar " << id << " takes no focus";
}

TEST_F(BkDialogsGuiTest, DeleteReadingRefusesALocationAndCancelRestores) {
    R& dlg = deleter;
    dlg.SetStationData(&doc.m_stationData);
    Open<DeleteReadingWindow>(dlg);
    EXPECT_EQ(sheet->GetTitle(), "Delete Reading");
    auto* list = Get<wxListBox>(R::IDC_SENSOR_LIST);
    ASSERT_EQ(list->GetCount(), 7u);
    EXPECT_EQ(list->GetString(6), "Sensor 6");

    // One location in a new document: location 3 is refused and stays typed.
    Get<wxTextCtrl>(R::IDC_LOCATION)->ChangeValue("3");
    list->SetSelection(1);
    // The upper bound is the location count less one, here 1 - 1 = 0.
    messages.Expect("Location number must be between 0 and 0.", "Input error");
    Press(R::IDC_DELETE);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(Text(R::IDC_LOCATION), "3");
    EXPECT_TRUE(doc.m_stationData.m_deletions.empty());

    Get<wxTextCtrl>(R::IDC_LOCATION)->ChangeValue("0");
    list->SetSelection(1);
    // The list takes several selections, so this adds sensor 2 to sensor 1 and the mask becomes 2
    // + 4 = 0b110.
    list->SetSelection(2);
    Press(R::IDC_DELETE);
    ASSERT_EQ(doc.m_stationData.m_deletions.size(), 1u);
    EXPECT_EQ(doc.m_stationData.m_deletions[0].mask, 0b110);
    wxArrayInt sel;
    EXPECT_EQ(list->GetSelections(sel), 0);
    Press(R::IDC_SELECT_ALL);
    EXPECT_EQ(list->GetSelections(sel), 7);
    // Delete wrote to the station data straight away, so Cancel has to take that deletion back.
    sheet->PressCancel();
    EXPECT_TRUE(doc.m_stationData.m_deletions.empty());
}

TEST_F(BkDialogsGuiTest, DiscardDeletionUndeletesOnOk) {
    doc.m_stationData.m_deletions = {{0, 0b110}, {4, 0b1111111}};
    U& dlg = discarder;
    dlg.SetStationData(&doc.m_stationData);
    Open<DiscardDeletionWindow>(dlg);
    EXPECT_EQ(sheet->GetTitle(), "Discard Deletion");
    auto* choice = Get<wxChoice>(U::IDC_LOCATION);
    auto* list = Get<wxListBox>(U::IDC_SENSOR_LIST);
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(1), "  4");
    // The first deletion is chosen on opening: mask 0b110 lists sensors 1 and 2.
    EXPECT_EQ(list->GetCount(), 2u);
    choice->SetSelection(1);
    // SetSelection on a wxChoice sends no event, so the page would not learn of the new location
    // without this one.
    wxCommandEvent e(wxEVT_CHOICE, U::IDC_LOCATION);
    e.SetEventObject(choice);
    e.SetInt(1);
    choice->GetEventHandler()->ProcessEvent(e);
    ASSERT_EQ(list->GetCount(), 7u);
    list->SetSelection(0);
    Press(U::IDC_UNDELETE);
    EXPECT_EQ(list->GetCount(), 6u);
    EXPECT_EQ(doc.m_stationData.m_deletions[1].mask, 0b1111111);  // until OK
    EXPECT_TRUE(sheet->PressOK());
    // The first list entry was sensor 0, so bit 0 is cleared and the other six stay deleted.
    EXPECT_EQ(doc.m_stationData.m_deletions[1].mask, 0b1111110);
}

}  // namespace
