// The sheet host on a (virtual) display: the Job Title and Load/Perf.
// pages run as a wizard and as tabs, refused entries come back or keep the
// user on the page, and nothing modal is left waiting for a user: every
// message goes to the recorder, and the one modal run is driven from the
// event loop with a watchdog.
#include "app/core/pages/performance_page.h"
#include "app/core/pages/title_page.h"
#include "app/core/pages/wx/context_help.h"
#include "app/core/pages/wx/data_sheet.h"
#include "app/core/pages/wx/performance_page_wnd.h"
#include "app/core/pages/wx/title_page_wnd.h"
#include "platform/wx/message_wx.h"
#include "tests/support/gtk_focus.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_field_names.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace zk::pages;
using P = CPerformancePage;
using T = CTitlePage;

// A last page that asks for Finish, as the sheets' last pages do.
class LastPage : public PageModel {
public:
    enum { IDC_NOTE = 2001 };
    std::string Caption() const override { return "Last"; }
    int DialogId() const override { return 999; }
    std::string TopicFile() const override { return "last.txt"; }
    const zk::help::IdPair* HelpTable() const override {
        static const zk::help::IdPair table[] = {{0, 0}};
        return table;
    }
    void OnSetActive() override {
        SetWizardButtons(kWizBack | kWizFinish);
        PageModel::OnSetActive();
    }
    void OnOK() override { ++okCalls; }
    std::string note;
    int okCalls = 0;

protected:
    void DoDataExchange(DataExchange& dx) override { dx.Text(IDC_NOTE, note); }
};

class LastPageWindow : public PageWindow {
public:
    LastPageWindow(wxWindow* parent, LastPage& model) : PageWindow(parent, model) {
        auto* s = new wxBoxSizer(wxVERTICAL);
        s->Add(new wxTextCtrl(this, LastPage::IDC_NOTE), 0, wxEXPAND | wxALL, 10);
        SetSizer(s);
        BindControls();
    }
};

// A last page whose fields sit in a group's box, made as the group's
// children (where the toolkit places what the box's sizer lays out), with
// a damage between 10 and 90 the page checks as the framework does.
class GroupedPage : public LastPage {
public:
    enum { IDC_DAMAGE = 2002 };
    float damage = 50;

protected:
    void DoDataExchange(DataExchange& dx) override {
        LastPage::DoDataExchange(dx);
        dx.Text(IDC_DAMAGE, damage);
        dx.MinMax(damage, 10.0f, 90.0f);
    }
};

class GroupedPageWindow : public PageWindow {
public:
    GroupedPageWindow(wxWindow* parent, GroupedPage& model) : PageWindow(parent, model) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Criteria");
        wxStaticBox* frame = box->GetStaticBox();
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(frame, wxID_ANY, "Note:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        row->Add(new wxTextCtrl(frame, LastPage::IDC_NOTE), 1);
        box->Add(row, 0, wxEXPAND | wxALL, 6);
        auto* damage = new wxBoxSizer(wxHORIZONTAL);
        damage->Add(new wxStaticText(frame, wxID_ANY, "Allowable Damage:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        damage->Add(new wxTextCtrl(frame, GroupedPage::IDC_DAMAGE), 0);
        damage->Add(new wxStaticText(frame, wxID_ANY, "(%)"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
        box->Add(damage, 0, wxALL, 6);
        // The group in the middle of a large page: a box centred on the
        // sheet would lie over it.
        auto* s = new wxBoxSizer(wxVERTICAL);
        s->AddStretchSpacer();
        s->Add(box, 0, wxALIGN_CENTER_HORIZONTAL);
        s->AddStretchSpacer();
        s->SetMinSize(wxSize(520, 420));
        SetSizer(s);
        BindControls();
    }
};

// A failed wx assertion would open a dialog and wait; here it fails the test.
using zk::test::FailOnWxAssert;

class DataSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(FailOnWxAssert);
        title.m_jobNo = "J-1";
        title.m_description = "line one\r\nline two";
        title.m_layers = 4;
        title.m_maxLayers = 6;
        perf.m_wheelLoad = 9000.0f;
        perf.m_tirePressure = 80.0f;
        perf.m_fatigueDamage = 10.0f;
        perf.m_rutDepth = 0.5f;
        perf.m_viscosity = 120.0f;
        // Any modal dialog other than a sheet under test is answered at once.
        answerer = std::make_unique<zk::test::ModalDialogAnswerer>(
            [](wxDialog* d) { return dynamic_cast<DataSheet*>(d) ? wxID_NONE : wxID_CANCEL; });
    }
    void TearDown() override {
        if (sheet) sheet->Destroy();
        zk::test::PumpWxEvents(20);
    }

    DataSheet& Make(DataSheet::Style style, int titleMode, int perfMode, bool withLast) {
        title.SetMode(titleMode);
        perf.SetMode(perfMode);
        sheet = new DataSheet(nullptr, "Corvex Data Setting", style);
        sheet->AddPage(new TitlePageWindow(sheet->PageParent(), title));
        sheet->AddPage(new PerformancePageWindow(sheet->PageParent(), perf));
        if (withLast) sheet->AddPage(new LastPageWindow(sheet->PageParent(), last));
        return *sheet;
    }
    void Open() {
        sheet->Start();
        sheet->Show();
        zk::test::PumpWxEvents(50);
    }
    // Raises the sheet and puts the focus in the first page's layer count;
    // that field, or null where the display gives no keyboard focus.
    wxWindow* FocusLayers() {
        sheet->Raise();
        wxWindow* layers = sheet->Page(0)->Control(T::IDC_LAYERS);
        layers->SetFocus();
        zk::test::PumpWxEvents(50);
        return wxWindow::FindFocus() == layers ? layers : nullptr;
    }

    template <typename W>
    W* Get(int page, int id) {
        auto* w = dynamic_cast<W*>(sheet->Page(page)->Control(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    void Type(int page, int id, const char* text) { Get<wxTextCtrl>(page, id)->ChangeValue(text); }
    // The focus leaves a field the way the toolkit reports it.
    void Leave(int page, int id) {
        wxWindow* w = sheet->Page(page)->Control(id);
        wxFocusEvent e(wxEVT_KILL_FOCUS, id);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
    void Click(int page, int id) {
        auto* r = Get<wxRadioButton>(page, id);
        r->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, id);
        e.SetEventObject(r);
        r->GetEventHandler()->ProcessEvent(e);
    }
    std::string Text(int page, int id) { return sheet->Page(page)->GetText(id); }
    // A click on a tab, as the toolkit reports it: the change is held back
    // at once and decided once the click is over.
    void ClickTab(wxNotebook* book, int n) {
        wxBookCtrlEvent e(wxEVT_NOTEBOOK_PAGE_CHANGING, book->GetId(), n, book->GetSelection());
        e.SetEventObject(book);
        book->GetEventHandler()->ProcessEvent(e);
        EXPECT_FALSE(e.IsAllowed());
        zk::test::PumpWxEvents(30);
    }

    CTitlePage title;
    CPerformancePage perf;
    LastPage last;
    GroupedPage grouped;
    DataSheet* sheet = nullptr;
    zk::MessageRecorder messages;
    std::unique_ptr<zk::test::ModalDialogAnswerer> answerer;
};

TEST_F(DataSheetTest, RunsAsAWizard) {
    Make(DataSheet::StyleFor(0), T::kLayerCount, P::kAnalysis, true);
    ASSERT_TRUE(sheet->IsWizard());
    EXPECT_EQ(sheet->GetTitle(), "Corvex Data Setting");
    EXPECT_EQ(sheet->OKButton(), nullptr);
    Open();
    EXPECT_EQ(sheet->ActivePageIndex(), 0);
    // The Job Title page asks for Next only.
    EXPECT_FALSE(sheet->BackButton()->IsEnabled());
    EXPECT_TRUE(sheet->NextButton()->IsShown());
    EXPECT_TRUE(sheet->NextButton()->IsEnabled());
    EXPECT_FALSE(sheet->FinishButton()->IsShown());
    EXPECT_FALSE(sheet->PressBack());
    EXPECT_FALSE(sheet->PressFinish());
    // Each wizard button has a key of its own (Alt and its underlined letter).
    std::set<wxChar> keys;
    for (wxButton* b : {sheet->BackButton(), sheet->NextButton(), sheet->FinishButton()}) {
        const wxString label = b->GetLabel();
        const int amp = label.Find('&');
        ASSERT_NE(amp, wxNOT_FOUND) << label << " has no mnemonic";
        EXPECT_TRUE(keys.insert(wxTolower(label[static_cast<size_t>(amp) + 1])).second) << label;
    }

    EXPECT_EQ(Text(0, T::IDC_JOB_NO), "J-1");
    EXPECT_EQ(Get<wxTextCtrl>(0, T::IDC_DESCRIPTION)->GetValue(), "line one\nline two");
    EXPECT_TRUE(Get<wxTextCtrl>(0, T::IDC_LAYERS)->IsShown());
    EXPECT_EQ(Text(0, T::IDC_LAYERS), "4");
    EXPECT_EQ(Text(0, T::IDC_MAX_LAYERS), "(Max. 6)");
    EXPECT_FALSE(Get<wxRadioButton>(0, T::IDC_NEW_DESIGN)->IsShown());
    auto* region = Get<wxComboBox>(0, T::IDC_REGION);
    std::vector<std::string> listed;
    for (unsigned i = 0; i < region->GetCount(); ++i) listed.push_back(region->GetString(i).utf8_string());
    EXPECT_EQ(listed, CTitlePage::SortedRegionEntries());
    // One Tab stop: its text (Alt+Down opens the list), not its button too.
    const int stops = zk::test::GtkTabStops(region);
    if (stops >= 0) EXPECT_EQ(stops, 1) << "Tab stops at the Region box";

    // Refused layer counts are named and come back once the focus has
    // moved on, and the user is back in the field.
    for (const char* bad : {"7", "0", "4.5"}) {
        Type(0, T::IDC_LAYERS, bad);
        // The "(Max. 6)" beside the field names it too.
        messages.Expect(std::string(bad) == "4.5"
                            ? "Number of Layers (Max. 6): Please enter an integer."
                            : "Number of Layers (Max. 6): Please enter an integer between 1 and 6.",
                        "Input error");
        Leave(0, T::IDC_LAYERS);
        EXPECT_EQ(Text(0, T::IDC_LAYERS), bad) << "checked after the focus change, not inside it";
        zk::test::PumpWxEvents(20);
        messages.Verify();
        EXPECT_EQ(Text(0, T::IDC_LAYERS), "4") << bad;
        EXPECT_EQ(wxWindow::FindFocus(), sheet->Page(0)->Control(T::IDC_LAYERS)) << bad;
    }
    messages.Clear();
    Type(0, T::IDC_LAYERS, "3");
    Leave(0, T::IDC_LAYERS);
    Type(0, T::IDC_JOB_NO, "J-2");
    // Next before the queued check has run: the sheet runs it first.
    EXPECT_TRUE(sheet->PressNext());
    EXPECT_EQ(title.m_layers, 3);
    EXPECT_EQ(title.m_jobNo, "J-2");
    EXPECT_EQ(title.m_description, "line one\r\nline two");

    // Load/Perf.: Back and Next; the page's checks keep the user on it.
    ASSERT_EQ(sheet->ActivePageIndex(), 1);
    EXPECT_TRUE(sheet->BackButton()->IsEnabled());
    EXPECT_TRUE(sheet->NextButton()->IsEnabled());
    EXPECT_EQ(Text(1, P::IDC_WHEEL_LOAD), "9000");
    EXPECT_EQ(Text(1, P::IDC_LOAD_UNIT), "(lb.)");
    EXPECT_EQ(Text(1, P::IDC_RUT_UNIT), "(inches)");
    EXPECT_FALSE(Get<wxTextCtrl>(1, P::IDC_DESIGN_ESAL)->IsShown());
    EXPECT_TRUE(Get<wxTextCtrl>(1, P::IDC_VISCOSITY)->IsShown());

    Type(1, P::IDC_WHEEL_LOAD, "0");
    Type(1, P::IDC_TIRE_PRESSURE, "0");
    messages.Expect("Invalid Wheel Load.\nInvaild Tire Pressure.\n", "Input error");
    EXPECT_FALSE(sheet->PressNext());
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    Type(1, P::IDC_WHEEL_LOAD, "40000");
    Type(1, P::IDC_TIRE_PRESSURE, "100");
    Type(1, P::IDC_FATIGUE_DAMAGE, "95");
    messages.Expect("Allowable Fatigue Damage (%): Please enter a number between 10 and 90.", "Input error");
    EXPECT_FALSE(sheet->PressNext());
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();

    // "No" greys the fatigue inputs and lifts their range.
    Click(1, P::IDC_FATIGUE_NO);
    EXPECT_FALSE(Get<wxTextCtrl>(1, P::IDC_FATIGUE_DAMAGE)->IsEnabled());
    EXPECT_FALSE(Get<wxTextCtrl>(1, P::IDC_AIR_TEMPERATURE)->IsEnabled());
    EXPECT_TRUE(Get<wxTextCtrl>(1, P::IDC_WHEEL_LOAD)->IsEnabled());
    EXPECT_TRUE(sheet->PressNext()) << messages.Describe();
    EXPECT_EQ(perf.m_wheelLoad, 40000.0f);
    EXPECT_EQ(perf.m_fatigue, 1);

    // The last page asks for Finish in place of Next.
    ASSERT_EQ(sheet->ActivePageIndex(), 2);
    EXPECT_FALSE(sheet->NextButton()->IsShown());
    EXPECT_TRUE(sheet->FinishButton()->IsShown());
    EXPECT_TRUE(sheet->FinishButton()->IsEnabled());
    EXPECT_TRUE(sheet->PressBack());
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    EXPECT_EQ(Text(1, P::IDC_WHEEL_LOAD), "40000");
    EXPECT_TRUE(sheet->PressNext());
    Type(2, LastPage::IDC_NOTE, "done");
    EXPECT_TRUE(sheet->PressFinish());
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_EQ(last.note, "done");
    EXPECT_EQ(last.okCalls, 0) << "a wizard's Finish is not OK";
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
}

TEST_F(DataSheetTest, RunsAsTabs) {
    Make(DataSheet::StyleFor(1), T::kDesignType, P::kOverlayDesign, true);
    ASSERT_FALSE(sheet->IsWizard());
    EXPECT_EQ(sheet->BackButton(), nullptr);
    ASSERT_NE(sheet->OKButton(), nullptr);
    perf.m_designEsal = 0.0f;
    Open();
    auto* book = dynamic_cast<wxNotebook*>(sheet->PageParent());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageText(0), "Job Title");
    EXPECT_EQ(book->GetPageText(1), "Load/Perf.");
    EXPECT_TRUE(Get<wxRadioButton>(0, T::IDC_NEW_DESIGN)->IsShown());
    EXPECT_FALSE(Get<wxTextCtrl>(0, T::IDC_LAYERS)->IsShown());

    // A tab change is decided after it is asked for, by the page shown.
    // Asked from a field (Ctrl+PgDn), the keys go on to the page come to.
    Get<wxTextCtrl>(0, T::IDC_JOB_NO)->SetFocus();
    zk::test::PumpWxEvents(10);
    ClickTab(book, 1);
    ASSERT_EQ(sheet->ActivePageIndex(), 1);
    EXPECT_EQ(book->GetSelection(), 1);
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus && dynamic_cast<wxTextCtrl*>(focus) && sheet->Page(1)->IsDescendant(focus))
        << "the keys were lost on the way to the page";
    EXPECT_TRUE(Get<wxTextCtrl>(1, P::IDC_DESIGN_ESAL)->IsShown());
    EXPECT_FALSE(Get<wxTextCtrl>(1, P::IDC_VISCOSITY)->IsShown());
    EXPECT_FALSE(Get<wxRadioButton>(1, P::IDC_FATIGUE_YES)->IsShown());
    EXPECT_EQ(Text(1, P::IDC_DESIGN_ESAL), "");

    // Leaving by a tab: one message, design ESAL first; the tab stays.
    Type(1, P::IDC_DESIGN_ESAL, "0");
    Type(1, P::IDC_WHEEL_LOAD, "0");
    messages.Expect("Design 18-kip ESAL: Invalid Design ESAL.\nInvalid Wheel Load.\n", "Input error");
    ClickTab(book, 0);
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    EXPECT_EQ(book->GetSelection(), 1);
    // The keys are in the ESAL now: OK leaves it, and its own check speaks.
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(wxWindow::FindFocus(), Get<wxTextCtrl>(1, P::IDC_DESIGN_ESAL));
    messages.Expect("Design 18-kip ESAL: Design ESAL must be greater than 0.", "Input error");
    EXPECT_FALSE(sheet->PressOK());
    EXPECT_TRUE(sheet->IsShown());

    // The ESAL field's own check, after the focus has gone: the message
    // names the field, and the user is back in it.
    messages.Expect("Design 18-kip ESAL: Design ESAL must be greater than 0.", "Input error");
    Leave(1, P::IDC_DESIGN_ESAL);
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(messages.Count(), 3u) << messages.Describe();
    EXPECT_EQ(Text(1, P::IDC_DESIGN_ESAL), "0") << "the typed text stays";
    EXPECT_EQ(wxWindow::FindFocus(), Get<wxTextCtrl>(1, P::IDC_DESIGN_ESAL));

    Type(1, P::IDC_WHEEL_LOAD, "40000");
    Type(1, P::IDC_DESIGN_ESAL, "2e6");
    EXPECT_TRUE(sheet->SelectTab(0));
    EXPECT_EQ(perf.m_designEsal, 2e6f);
    Click(0, T::IDC_DORIVIZ_DESIGN);
    EXPECT_TRUE(sheet->PressOK());
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    EXPECT_EQ(title.m_designType, 1);
    EXPECT_EQ(last.okCalls, 0) << "a page never shown gets no OK";
    EXPECT_EQ(messages.Count(), 3u) << messages.Describe();
}

TEST_F(DataSheetTest, ContextHelpAsksByHelpId) {
    Make(DataSheet::Style::Tabs, T::kLayerCount, P::kAnalysis, false);
    Open();
    std::vector<ContextHelpRequest> asked;
    ContextHelpHandler old = SetContextHelpHandler([&](const ContextHelpRequest& r) { asked.push_back(r); });
    wxWindow* layers = sheet->Page(0)->Control(T::IDC_LAYERS);
    wxHelpEvent help(wxEVT_HELP, T::IDC_LAYERS);
    help.SetEventObject(layers);
    layers->GetEventHandler()->ProcessEvent(help);
    wxWindow* label = sheet->Page(0)->Control(T::IDC_MAX_LAYERS);
    wxHelpEvent none(wxEVT_HELP, T::IDC_MAX_LAYERS);
    none.SetEventObject(label);
    label->GetEventHandler()->ProcessEvent(none);  // a label has no help
    wxWindow* load = sheet->Page(1)->Control(P::IDC_WHEEL_LOAD);
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, P::IDC_WHEEL_LOAD);
    menu.SetEventObject(load);
    load->GetEventHandler()->ProcessEvent(menu);
    SetContextHelpHandler(old);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].topicFile, "title.txt");
    EXPECT_EQ(asked[0].helpId, 0x808403E9u);
    EXPECT_EQ(asked[0].control, layers);
    EXPECT_EQ(asked[1].topicFile, "performance.txt");
    EXPECT_EQ(asked[1].helpId, 0x808603FAu);
    EXPECT_EQ(asked[1].controlId, static_cast<std::uint32_t>(P::IDC_WHEEL_LOAD));
}

// Enter presses the default button without the focus leaving the field:
// the field with the focus counts as left. F1 asks for the focused
// control's help.
TEST_F(DataSheetTest, FocusedFieldCountsAsLeftAndF1AsksForItsHelp) {
    Make(DataSheet::Style::Wizard, T::kLayerCount, P::kAnalysis, false);
    Open();
    wxWindow* layers = FocusLayers();
    if (!layers) GTEST_SKIP() << "the display gives no keyboard focus";

    std::vector<ContextHelpRequest> asked;
    ContextHelpHandler old = SetContextHelpHandler([&](const ContextHelpRequest& r) { asked.push_back(r); });
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(layers);
    sheet->GetEventHandler()->ProcessEvent(f1);
    SetContextHelpHandler(old);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].helpId, 0x808403E9u);

    Type(0, T::IDC_LAYERS, "5");
    EXPECT_TRUE(sheet->PressNext());
    EXPECT_EQ(title.m_layers, 5);
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

// Next and Back leave the focus in the first field of the page come to
// (past the radio buttons before it), so the keys go on into the page.
TEST_F(DataSheetTest, NextAndBackPutTheFocusInTheFirstFieldOfThePage) {
    Make(DataSheet::Style::Wizard, T::kLayerCount, P::kAnalysis, true);
    Open();
    wxWindow* layers = FocusLayers();
    if (!layers) GTEST_SKIP() << "the display gives no keyboard focus";

    ASSERT_TRUE(sheet->PressNext());
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(wxWindow::FindFocus(), sheet->Page(1)->Control(P::IDC_WHEEL_LOAD));
    ASSERT_TRUE(sheet->PressNext());
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(wxWindow::FindFocus(), sheet->Page(2)->Control(LastPage::IDC_NOTE));
    ASSERT_TRUE(sheet->PressBack());
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(wxWindow::FindFocus(), sheet->Page(1)->Control(P::IDC_WHEEL_LOAD));
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

// Next onto a page whose fields all sit in a group's box: the keys go to
// its first field, not to the button the page hides.
TEST_F(DataSheetTest, NextFindsTheFirstFieldInsideAGroup) {
    title.SetMode(T::kStringsOnly);
    sheet = new DataSheet(nullptr, "Grouped", DataSheet::Style::Wizard);
    sheet->AddPage(new TitlePageWindow(sheet->PageParent(), title));
    sheet->AddPage(new GroupedPageWindow(sheet->PageParent(), grouped));
    Open();
    sheet->Raise();
    sheet->Page(0)->Control(T::IDC_JOB_NO)->SetFocus();
    zk::test::PumpWxEvents(50);
    if (wxWindow::FindFocus() != sheet->Page(0)->Control(T::IDC_JOB_NO))
        GTEST_SKIP() << "the display gives no keyboard focus";
    ASSERT_TRUE(sheet->PressNext());
    zk::test::PumpWxEvents(30);
    EXPECT_FALSE(sheet->NextButton()->IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), sheet->Page(1)->Control(LastPage::IDC_NOTE));
    sheet->PressCancel();
}

// The names the page's layout gives its fields, for the messages about them.
TEST_F(DataSheetTest, FieldsAreNamedByTheirLabels) {
    Make(DataSheet::Style::Tabs, T::kLayerCount, P::kOverlayDesign, false);
    Open();
    struct Case {
        int page, id;
        const char* name;
    };
    const Case cases[] = {
        {0, T::IDC_CONTROL_SECTION, "Control Section"},
        {0, T::IDC_LAYERS, "Number of Layers (Max. 6)"},
        {1, P::IDC_WHEEL_LOAD, "Wheel Load (lb.)"},
        {1, P::IDC_TIRE_PRESSURE, "Tire Pressure (psi)"},
        {1, P::IDC_FATIGUE_DAMAGE, "Allowable Fatigue Damage (%)"},
        {1, P::IDC_DESIGN_ESAL, "Design 18-kip ESAL"},
    };
    for (const Case& c : cases) EXPECT_EQ(sheet->Page(c.page)->FieldName(c.id), c.name) << c.id;
    zk::test::ExpectEveryFieldNamed(sheet->Page(0), 8);
    zk::test::ExpectEveryFieldNamed(sheet->Page(1), 7);
}

// A refused entry: the user is back in the field, its text selected, and
// the box that says so stands beside the field, not over it.
TEST_F(DataSheetTest, ARefusedFieldHasTheFocusBackAndItsBoxBesideIt) {
    sheet = new DataSheet(nullptr, "Grouped", DataSheet::Style::Dialog);
    sheet->AddPage(new GroupedPageWindow(sheet->PageParent(), grouped));
    Open();
    PageWindow* page = sheet->Page(0);
    auto* damage = dynamic_cast<wxTextCtrl*>(page->Control(GroupedPage::IDC_DAMAGE));
    auto* note = page->Control(LastPage::IDC_NOTE);
    ASSERT_NE(damage, nullptr);
    sheet->Raise();
    damage->SetFocus();
    zk::test::PumpWxEvents(50);
    if (wxWindow::FindFocus() != damage) GTEST_SKIP() << "the display gives no keyboard focus";
    EXPECT_EQ(page->FieldName(GroupedPage::IDC_DAMAGE), "Criteria, Allowable Damage (%)");

    // The real boxes, closed from the event loop once they have been placed.
    answerer.reset();
    zk::MessageHandler recorder = zk::SetMessageHandler(&zk::ShowWxMessage);
    std::vector<std::string> shown;
    wxRect boxAt;
    wxTimer closer;
    int looks = 0;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* box = dynamic_cast<wxGenericMessageDialog*>(w);
            if (!box || !box->IsModal()) continue;
            if (++looks < 6) return;  // placed after it is shown
            boxAt = box->GetScreenRect();
            shown.push_back(box->GetMessage().utf8_string());
            box->EndModal(wxID_OK);
            looks = 0;
        }
    });
    closer.Start(50);
    damage->ChangeValue("95");
    note->SetFocus();  // the user moves on
    zk::test::PumpWxEvents(600);
    closer.Stop();
    zk::SetMessageHandler(recorder);

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Criteria, Allowable Damage (%): Please enter a number between 10 and 90.");
    EXPECT_FALSE(boxAt.Intersects(damage->GetScreenRect()))
        << "box at " << boxAt.x << "," << boxAt.y << " " << boxAt.width << "x" << boxAt.height;
    EXPECT_EQ(damage->GetValue(), "50") << "the old value comes back";
    EXPECT_EQ(wxWindow::FindFocus(), damage) << "the user is back in the field";
    long from = 0, to = 0;
    damage->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);
    EXPECT_EQ(grouped.damage, 50.0f);
    sheet->PressCancel();
}

TEST_F(DataSheetTest, OnePageAsADialog) {
    sheet = new DataSheet(nullptr, "Preference", DataSheet::Style::Dialog);
    perf.SetMode(P::kAnalysis);
    sheet->AddPage(new PerformancePageWindow(sheet->PageParent(), perf));
    EXPECT_EQ(sheet->BackButton(), nullptr);
    ASSERT_NE(sheet->OKButton(), nullptr);
    EXPECT_EQ(dynamic_cast<wxNotebook*>(sheet->PageParent()), nullptr) << "no tabs";
    Open();
    Type(0, P::IDC_TIRE_PRESSURE, "-80");
    messages.Expect("Invaild Tire Pressure.\n", "Input error");
    EXPECT_FALSE(sheet->PressOK());
    EXPECT_TRUE(sheet->IsShown());
    Type(0, P::IDC_TIRE_PRESSURE, "85");
    EXPECT_TRUE(sheet->PressOK());
    EXPECT_EQ(perf.m_tirePressure, 85.0f);
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
}

TEST_F(DataSheetTest, ModalRunEndsByItsButtons) {
    Make(DataSheet::Style::Wizard, T::kStringsOnly, P::kAnalysis, false);
    bool timedOut = false;
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        timedOut = true;
        if (sheet->IsModal()) sheet->EndModal(wxID_ABORT);
    });
    watchdog.StartOnce(10000);
    auto click = [this](wxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    };
    int pageAfterNext = -1;
    sheet->CallAfter([&] {
        click(sheet->NextButton());
        pageAfterNext = sheet->ActivePageIndex();
        click(sheet->CancelButton());
    });
    const int result = sheet->ShowModal();
    watchdog.Stop();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(pageAfterNext, 1);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

}  // namespace
