// The Output Sections and Boundary pages on a (virtual) display, run in the
// sheet host as the analysis wizard runs them: list boxes filled and edited,
// refused entries coming back once the focus has moved on, the interface
// check keeping the user on the page, and the Boundary page in overlay mode.
#include "app/analysis/pages/cross_section_page.h"
#include "app/analysis/pages/wx/cross_section_page_wnd.h"
#include "app/core/pages/boundary_page.h"
#include "app/core/pages/title_page.h"
#include "app/core/pages/wx/boundary_page_wnd.h"
#include "app/core/pages/wx/data_sheet.h"
#include "app/core/pages/wx/title_page_wnd.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_field_names.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace {

using namespace zk::pages;
using S = CCrossSectionPage;
using B = CBoundaryPage;

using zk::test::FailOnWxAssert;

class BoundaryPagesGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(FailOnWxAssert);
    }
    void TearDown() override {
        if (sheet) sheet->Destroy();
        zk::test::PumpWxEvents(20);
    }
    void Open() {
        sheet->Start();
        sheet->Show();
        zk::test::PumpWxEvents(50);
    }
    PageWindow* Page() { return sheet->Page(sheet->ActivePageIndex()); }
    template <typename W>
    W* Get(int id) {
        auto* w = dynamic_cast<W*>(Page()->Control(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    std::string Text(int id) { return Page()->GetText(id); }
    // The focus leaves a field the way the toolkit reports it; its check
    // runs once the focus change is over.
    void Leave(int id) {
        wxWindow* w = Page()->Control(id);
        wxFocusEvent e(wxEVT_KILL_FOCUS, id);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
        zk::test::PumpWxEvents(30);
    }
    void Press(int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(Page()->Control(id));
        Page()->Control(id)->GetEventHandler()->ProcessEvent(e);
    }
    void Choose(int id) {
        auto* r = Get<wxRadioButton>(id);
        r->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, id);
        e.SetEventObject(r);
        r->GetEventHandler()->ProcessEvent(e);
    }
    void SelectRow(int listId, int row) {
        auto* list = Get<wxListBox>(listId);
        list->SetSelection(row);
        wxCommandEvent e(wxEVT_LISTBOX, listId);
        e.SetEventObject(list);
        e.SetInt(row);
        list->GetEventHandler()->ProcessEvent(e);
    }
    std::string Line(int listId, int row) { return Get<wxListBox>(listId)->GetString(row).utf8_string(); }

    // The models outlive the sheet, which is destroyed after the test: a
    // page model on a test's own stack would be gone when its window goes.
    CTitlePage title;
    S sections;
    B boundary;
    CLayerSheetState state;
    CCorvexMaterialData stack;
    DataSheet* sheet = nullptr;
    zk::MessageRecorder messages;
};

TEST_F(BoundaryPagesGuiTest, WizardWithBothPages) {
    // Two layers, 3 and 6 in: interfaces at 3 and 9.
    stack.m_layerCount = 2;
    stack.m_thickness[0] = 3.0f;
    stack.m_thickness[1] = 6.0f;
    state.FillLayerBottoms(stack);
    sections.m_flags = kCorvexFlagBoundaryPage;
    sections.m_layerCount = 2;
    sections.m_nH = 2;
    sections.m_depth[0] = 0.0f;
    sections.m_depth[1] = 4.0f;
    sections.m_nV = 1;
    sections.SetSheetState(&state);
    sections.SetLayerStack(&stack);
    boundary.m_lateralBoundary = 40;
    boundary.m_bottomType = 0;
    boundary.m_rigidModulus = 2000000.0f;
    boundary.m_rigidPoisson = 0.45f;
    boundary.m_material = &stack;

    sheet = new DataSheet(nullptr, "Corvex Data Setting", DataSheet::Style::Wizard);
    sheet->AddPage(new CrossSectionPageWindow(sheet->PageParent(), sections));
    sheet->AddPage(new BoundaryPageWindow(sheet->PageParent(), boundary), "Boundaries");
    Open();

    // Output Sections: lists, labels, Next because the Boundary page follows.
    EXPECT_EQ(sheet->GetWizardButtons(), kWizBack | kWizNext);
    ASSERT_EQ(Get<wxListBox>(S::IDC_H_LIST)->GetCount(), 2u);
    EXPECT_EQ(Line(S::IDC_H_LIST, 1), "Section    2:      4.00");
    EXPECT_EQ(Get<wxListBox>(S::IDC_H_LIST)->GetSelection(), 0);
    EXPECT_EQ(Text(S::IDC_DEPTH_UNIT), "Depth (in.)");
    EXPECT_EQ(Text(S::IDC_RADIUS_UNIT), "Radial Distance (in.)");
    EXPECT_FALSE(Get<wxButton>(S::IDC_H_CHANGE)->IsEnabled());

    // A count of 11 is refused by Change and the 2 comes back.
    Get<wxTextCtrl>(S::IDC_NH)->SetValue("11");
    EXPECT_TRUE(Get<wxButton>(S::IDC_H_CHANGE)->IsEnabled());
    messages.Expect("Number of Horizontal Sections: Please enter an integer between 1 and 10.", "Input error");
    Press(S::IDC_H_CHANGE);
    messages.Verify();
    EXPECT_EQ(Text(S::IDC_NH), "2");
    EXPECT_EQ(Get<wxListBox>(S::IDC_H_LIST)->GetCount(), 2u);

    // The spin steps the count; Change takes it; the new line keeps 0.
    ASSERT_TRUE(zk::test::PressSpinArrow(Get<wxSpinButton>(S::IDC_H_SPIN), true));
    EXPECT_EQ(Text(S::IDC_NH), "3");
    EXPECT_TRUE(Get<wxButton>(S::IDC_H_CHANGE)->IsEnabled());
    Press(S::IDC_H_CHANGE);
    EXPECT_EQ(Get<wxListBox>(S::IDC_H_LIST)->GetCount(), 3u);
    EXPECT_EQ(Line(S::IDC_H_LIST, 2), "Section    3:      0.00");

    // The second section moved onto the interface: its line follows, and Next
    // is refused with the interface message; the user stays on the page.
    SelectRow(S::IDC_H_LIST, 1);
    EXPECT_EQ(Text(S::IDC_DEPTH), "4");
    Get<wxTextCtrl>(S::IDC_DEPTH)->ChangeValue("3");
    Leave(S::IDC_DEPTH);
    EXPECT_EQ(Line(S::IDC_H_LIST, 1), "Section    2:      3.00");
    // The user was in the number of vertical sections: the keys come back
    // to the depth the message names.
    Get<wxTextCtrl>(S::IDC_NV)->SetFocus();
    messages.Expect(
        "Depth of Section 2 (in.): The horizontal section 2 is the boundary between layer 1 and 2.\n\nPlease use  "
        "2.99 or  3.01.",
        "Input error");
    EXPECT_FALSE(sheet->PressNext());
    messages.Verify();
    EXPECT_EQ(sheet->ActivePageIndex(), 0);
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(wxWindow::FindFocus(), Get<wxTextCtrl>(S::IDC_DEPTH));
    Get<wxTextCtrl>(S::IDC_DEPTH)->ChangeValue("3.5");
    Leave(S::IDC_DEPTH);
    EXPECT_TRUE(sheet->PressNext()) << messages.Describe();
    ASSERT_EQ(sheet->ActivePageIndex(), 1);

    // Boundary: the last page, lateral controls shown, rigid data greyed.
    EXPECT_EQ(sheet->GetWizardButtons(), kWizBack | kWizFinish);
    EXPECT_TRUE(Page()->Control(B::IDC_LATERAL)->IsShown());
    EXPECT_EQ(Text(B::IDC_LATERAL), "40");
    EXPECT_EQ(Text(B::IDC_MODULUS_UNIT), "(psi)");
    EXPECT_FALSE(Page()->Control(B::IDC_MODULUS)->IsEnabled());
    EXPECT_FALSE(Page()->Control(B::IDC_RIGID_GROUP)->IsEnabled());

    // 51 is refused once the focus has moved on, and 40 comes back.
    Get<wxTextCtrl>(B::IDC_LATERAL)->ChangeValue("51");
    messages.Expect(B::kLateralRange, "Input error");
    Leave(B::IDC_LATERAL);
    messages.Verify();
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    EXPECT_EQ(Text(B::IDC_LATERAL), "40");
    EXPECT_EQ(boundary.m_lateralBoundary, 40);

    // Rigid enables its data; Default goes back to flexible and works out N
    // from the 3 in first layer: trunc(1 x 20 / 6 + 0.49) + 20 = 23.
    Choose(B::IDC_RIGID);
    EXPECT_TRUE(Page()->Control(B::IDC_MODULUS)->IsEnabled());
    EXPECT_TRUE(Page()->Control(B::IDC_RIGID_GROUP)->IsEnabled());
    Get<wxTextCtrl>(B::IDC_MODULUS)->ChangeValue("30000");
    Press(B::IDC_DEFAULT);
    EXPECT_EQ(Text(B::IDC_LATERAL), "23");
    EXPECT_EQ(Text(B::IDC_MODULUS), "2000000");
    EXPECT_TRUE(Get<wxRadioButton>(B::IDC_FLEXIBLE)->GetValue());
    EXPECT_FALSE(Page()->Control(B::IDC_MODULUS)->IsEnabled());

    // Finish reads the controls.
    Choose(B::IDC_RIGID);
    Get<wxTextCtrl>(B::IDC_POISSON)->ChangeValue("0.35");
    EXPECT_TRUE(sheet->PressFinish()) << messages.Describe();
    EXPECT_EQ(boundary.m_bottomType, 1);
    EXPECT_FLOAT_EQ(boundary.m_rigidPoisson, 0.35f);
    EXPECT_EQ(boundary.m_lateralBoundary, 23);
    EXPECT_FLOAT_EQ(sections.m_depth[1], 3.5f);
    EXPECT_EQ(sections.m_nH, 3);
    EXPECT_EQ(messages.Count(), 3u) << messages.Describe();
}

// GTK tells of a row clicked before the edit below has lost the focus:
// what was typed in the edit still goes into the entry it showed, in both
// lists, and a text refused there keeps the list on that entry.
TEST_F(BoundaryPagesGuiTest, ARowClickedBeforeTheEditIsLeftKeepsWhatWasTyped) {
    stack.m_layerCount = 1;
    stack.m_thickness[0] = 60.0f;
    state.FillLayerBottoms(stack);
    sections.SetLayerStack(&stack);
    sections.m_layerCount = 1;
    sections.m_nH = 2;
    sections.m_nV = 2;
    sections.SetSheetState(&state);
    sheet = new DataSheet(nullptr, "Corvex Data Setting", DataSheet::Style::Wizard);
    sheet->AddPage(new CrossSectionPageWindow(sheet->PageParent(), sections));
    Open();
    const struct {
        int list, edit;
        const char* typed;
        const char* line;
    } cases[] = {
        {S::IDC_H_LIST, S::IDC_DEPTH, "4.99", "Section    2:      4.99"},
        {S::IDC_V_LIST, S::IDC_RADIUS, "10", "Section    2:     10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectRow(c.list, 1);
        Get<wxTextCtrl>(c.edit)->ChangeValue(c.typed);
        SelectRow(c.list, 0);  // the click, then the focus's leaving
        Leave(c.edit);
        EXPECT_EQ(Line(c.list, 1), c.line);
        EXPECT_EQ(Get<wxListBox>(c.list)->GetSelection(), 0);
        EXPECT_EQ(Text(c.edit), "0");
    }
    EXPECT_FLOAT_EQ(sections.m_depth[1], 4.99f);
    EXPECT_FLOAT_EQ(sections.m_radius[1], 10.0f);

    SelectRow(S::IDC_H_LIST, 1);
    Get<wxTextCtrl>(S::IDC_DEPTH)->ChangeValue("deep");
    messages.Expect("Depth of Section 2 (in.): Please enter a number.", "Input error");
    SelectRow(S::IDC_H_LIST, 0);
    Leave(S::IDC_DEPTH);
    messages.Verify();
    EXPECT_EQ(Get<wxListBox>(S::IDC_H_LIST)->GetSelection(), 1);
    EXPECT_EQ(Text(S::IDC_DEPTH), "4.99");
    ASSERT_TRUE(sheet->PressFinish()) << messages.Describe();
    EXPECT_FLOAT_EQ(sections.m_depth[1], 4.99f);
}

TEST_F(BoundaryPagesGuiTest, OverlayModeHidesTheLateralBoundary) {
    boundary.m_bottomType = 1;
    boundary.m_rigidModulus = 100000.0f;
    boundary.m_rigidPoisson = 0.4f;
    boundary.m_si = 1;
    boundary.SetDorivizMode(B::kHideLateral);
    sheet = new DataSheet(nullptr, "Doriviz Data Setting", DataSheet::Style::Tabs);
    sheet->AddPage(new BoundaryPageWindow(sheet->PageParent(), boundary), "Boundary");
    Open();
    EXPECT_FALSE(Page()->Control(B::IDC_LATERAL)->IsShown());
    EXPECT_FALSE(Page()->Control(B::IDC_LATERAL_LABEL)->IsShown());
    EXPECT_FALSE(Page()->Control(B::IDC_LATERAL_SPIN)->IsShown());
    EXPECT_EQ(Text(B::IDC_MODULUS_UNIT), "(kPa)");
    EXPECT_TRUE(Page()->Control(B::IDC_MODULUS)->IsEnabled());
    // A modulus that is no number comes back; OK then takes the page.
    Get<wxTextCtrl>(B::IDC_MODULUS)->ChangeValue("hard");
    messages.Expect("Modulus (kPa): Please enter a number.", "Input error");
    EXPECT_FALSE(sheet->PressOK());
    messages.Verify();
    EXPECT_EQ(Text(B::IDC_MODULUS), "100000");
    EXPECT_TRUE(sheet->PressOK()) << messages.Describe();
    EXPECT_FLOAT_EQ(boundary.m_rigidModulus, 100000.0f);
}

// By keyboard: Next puts the keys in the first count (inside its group);
// each spin holds its edit's number, so its down arrow works; the fields
// are named by their groups and labels; a lateral boundary out of range
// has the user back in its field, the old value selected.
TEST_F(BoundaryPagesGuiTest, CountsSpinBothWaysAndARefusedEntryKeepsTheUserInItsField) {
    stack.m_layerCount = 1;
    stack.m_thickness[0] = 60.0f;
    state.FillLayerBottoms(stack);
    sections.SetLayerStack(&stack);
    sections.m_flags = kCorvexFlagBoundaryPage;
    sections.m_layerCount = 1;
    sections.m_nH = 2;
    sections.m_nV = 1;
    sections.SetSheetState(&state);
    boundary.m_lateralBoundary = 30;
    boundary.m_bottomType = 0;
    boundary.m_rigidModulus = 2000000.0f;
    boundary.m_rigidPoisson = 0.45f;
    sheet = new DataSheet(nullptr, "Corvex Data Setting", DataSheet::Style::Wizard);
    sheet->AddPage(new TitlePageWindow(sheet->PageParent(), title));
    sheet->AddPage(new CrossSectionPageWindow(sheet->PageParent(), sections));
    sheet->AddPage(new BoundaryPageWindow(sheet->PageParent(), boundary));
    Open();
    sheet->Raise();
    sheet->Page(0)->Control(CTitlePage::IDC_JOB_NO)->SetFocus();
    zk::test::PumpWxEvents(50);
    const bool focusing = wxWindow::FindFocus() == sheet->Page(0)->Control(CTitlePage::IDC_JOB_NO);

    for (int p = 0; p < sheet->PageCount(); ++p) zk::test::ExpectEveryFieldNamed(sheet->Page(p), 3);
    ASSERT_TRUE(sheet->PressNext());
    zk::test::PumpWxEvents(30);
    if (focusing) EXPECT_EQ(wxWindow::FindFocus(), Get<wxTextCtrl>(S::IDC_NH)) << "the keys go to the first count";
    // Its labels name the two counts by their groups; the page names them
    // itself, the depth by the section the edit shows.
    EXPECT_EQ(Page()->FieldName(S::IDC_NH), "Horizontal Sections, Number");
    EXPECT_EQ(Page()->FieldName(S::IDC_RADIUS), "Vertical Sections, Modify Rad. Dist.");
    EXPECT_EQ(sections.FieldName(S::IDC_NH), "Number of Horizontal Sections");
    SelectRow(S::IDC_H_LIST, 1);
    EXPECT_EQ(sections.FieldName(S::IDC_DEPTH), "Depth of Section 2 (in.)");
    Get<wxTextCtrl>(S::IDC_DEPTH)->ChangeValue("deep");
    messages.Expect("Depth of Section 2 (in.): Please enter a number.", "Input error");
    Leave(S::IDC_DEPTH);
    messages.Verify();
    EXPECT_EQ(Text(S::IDC_DEPTH), "0");

    // The spins: each holds its count, so the down arrow lowers it.
    auto* hSpin = Get<wxSpinButton>(S::IDC_H_SPIN);
    auto* vSpin = Get<wxSpinButton>(S::IDC_V_SPIN);
    EXPECT_EQ(hSpin->GetValue(), 2);
    EXPECT_EQ(vSpin->GetValue(), 1);
    ASSERT_TRUE(zk::test::PressSpinArrow(hSpin, false));
    EXPECT_EQ(Text(S::IDC_NH), "1");
    EXPECT_TRUE(Get<wxButton>(S::IDC_H_CHANGE)->IsEnabled());
    zk::test::PressSpinArrow(hSpin, false);  // at the bottom of the range: nothing
    EXPECT_EQ(Text(S::IDC_NH), "1");
    // A count typed is what the spin goes on from.
    Get<wxTextCtrl>(S::IDC_NV)->SetValue("7");
    EXPECT_EQ(vSpin->GetValue(), 7);
    zk::test::PressSpinArrow(vSpin, false);
    EXPECT_EQ(Text(S::IDC_NV), "6");
    Press(S::IDC_H_CHANGE);
    Press(S::IDC_V_CHANGE);
    EXPECT_EQ(Get<wxListBox>(S::IDC_H_LIST)->GetCount(), 1u);
    EXPECT_EQ(Get<wxListBox>(S::IDC_V_LIST)->GetCount(), 6u);
    // The Up and Down keys in a count's edit step it as the spin does.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    down.SetEventObject(Get<wxTextCtrl>(S::IDC_NV));
    Get<wxTextCtrl>(S::IDC_NV)->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(Text(S::IDC_NV), "5");
    EXPECT_EQ(vSpin->GetValue(), 5);
    Press(S::IDC_V_CHANGE);

    ASSERT_TRUE(sheet->PressNext()) << messages.Describe();
    ASSERT_EQ(sheet->ActivePageIndex(), 2);
    auto* lateral = Get<wxTextCtrl>(B::IDC_LATERAL);
    auto* lateralSpin = Get<wxSpinButton>(B::IDC_LATERAL_SPIN);
    EXPECT_EQ(Page()->FieldName(B::IDC_LATERAL), "Location of Lateral Boundary");
    EXPECT_EQ(lateralSpin->GetValue(), 30);
    ASSERT_TRUE(zk::test::PressSpinArrow(lateralSpin, false));
    EXPECT_EQ(Text(B::IDC_LATERAL), "29");
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(boundary.m_lateralBoundary, 29) << "a step is an entry in the field";
    if (!focusing) return;

    // 51, and the user moves on: the message names the field, 29 comes
    // back, and the keys are in the field again with its text selected.
    lateral->SetFocus();
    zk::test::PumpWxEvents(30);
    lateral->ChangeValue("51");
    messages.Expect(B::kLateralRange, "Input error");
    Page()->Control(B::IDC_DEFAULT)->SetFocus();
    zk::test::PumpWxEvents(100);
    messages.Verify();
    EXPECT_EQ(Text(B::IDC_LATERAL), "29");
    EXPECT_EQ(wxWindow::FindFocus(), lateral);
    long from = 0, to = 0;
    lateral->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);
    sheet->PressCancel();
}

}  // namespace
