// The Layer page and the mesh dialog on a (virtual) display, each in the
// sheet host: lists filled through the sortable list control, refused
// entries coming back once the focus has moved on, the material sheet with
// one tab per layer, and OK with its checks. Every message goes to the
// recorder; every modal run is answered from the test.
#include "app/analysis/pages/layer_data_page.h"
#include "app/analysis/pages/mesh_dialog.h"
#include "app/analysis/pages/wx/layer_data_page_wnd.h"
#include "app/analysis/pages/wx/mesh_dialog_wnd.h"
#include "app/core/listctrl/wx/sort_list_ctrl.h"
#include "app/core/pages/wx/data_sheet.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_field_names.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>

namespace {

using namespace zk::pages;
using L = CLayerDataPage;
using D = CMeshDlg;

using zk::test::FailOnWxAssert;

class AnalysisPagesGuiTest : public ::testing::Test {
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
    PageWindow* Page() { return sheet->Page(0); }
    template <typename W>
    W* Get(int id) {
        auto* w = dynamic_cast<W*>(Page()->Control(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    std::string Text(int id) { return Page()->GetText(id); }
    // The focus leaves a field the way the toolkit reports it.
    void Leave(int id) {
        wxWindow* w = Page()->Control(id);
        wxFocusEvent e(wxEVT_KILL_FOCUS, id);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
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
    // A row chosen in a list, as the list reports a click.
    void SelectRow(zk::list::CSortListCtrl* list, long row) {
        list->SelectItem(row);
        wxListEvent e(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        e.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(e);
    }
    static std::string Cell(zk::list::CSortListCtrl* list, long row, int col) {
        return list->GetItemText(row, col).utf8_string();
    }

    // The models outlive the sheet, which is destroyed after the test.
    L layer;
    CLayerSheetState state;
    D mesh;
    DataSheet* sheet = nullptr;
    zk::MessageRecorder messages;
};

TEST_F(AnalysisPagesGuiTest, LayerPage) {
    layer.m_material.m_layerCount = 4;
    layer.m_material.SetDefaults(0);  // 3.5, 6, 18, 32.5 in
    layer.m_flags = 0;
    layer.SetSheetState(&state);
    sheet = new DataSheet(nullptr, "Corvex Data Setting", DataSheet::Style::Dialog);
    auto* window = new LayerDataPageWindow(sheet->PageParent(), layer);
    sheet->AddPage(window);
    Open();

    zk::test::ExpectEveryFieldNamed(window, 1);
    zk::list::CSortListCtrl* list = window->LayerList();
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(Cell(list, 0, 0), "Layer  1:     Linear");
    EXPECT_EQ(Cell(list, 3, 1), "32.5");
    EXPECT_EQ(list->GetSelectedItem(), 0);
    EXPECT_EQ(Text(L::IDC_LAYERS), "4");
    EXPECT_FALSE(Get<wxButton>(L::IDC_CHANGE)->IsEnabled());
    EXPECT_TRUE(Get<wxRadioButton>(L::IDC_LINEAR)->GetValue());

    // Typing a count offers Change; a count of 9 is refused and the 4 comes back.
    Get<wxTextCtrl>(L::IDC_LAYERS)->SetValue("9");
    EXPECT_TRUE(Get<wxButton>(L::IDC_CHANGE)->IsEnabled());
    messages.Expect("Number of Layers: Please enter an integer between 1 and 6.", "Input error");
    Press(L::IDC_CHANGE);
    messages.Verify();
    EXPECT_EQ(Text(L::IDC_LAYERS), "4");
    EXPECT_FALSE(Get<wxButton>(L::IDC_CHANGE)->IsEnabled());
    EXPECT_EQ(list->GetItemCount(), 4);

    // The third layer becomes granular; the list says so.
    SelectRow(list, 2);
    Choose(L::IDC_GRANULAR);
    EXPECT_EQ(Cell(list, 2, 0), "Layer  3:     Granular 1");
    EXPECT_EQ(layer.m_material.m_materialType[2], CCorvexMaterialData::kGranular);

    // A header click sorts the list; the rows still answer for their layers.
    list->OnColumnClick(1);  // by thickness text: "18.0", "3.5", "32.5", "6.0"
    EXPECT_EQ(Cell(list, 0, 0), "Layer  3:     Granular 1");
    SelectRow(list, 3);  // "6.0": layer 2
    EXPECT_EQ(layer.CurrentLayer(), 1);
    EXPECT_TRUE(Get<wxRadioButton>(L::IDC_LINEAR)->GetValue());
    SelectRow(list, 0);
    EXPECT_EQ(layer.CurrentLayer(), 2);

    // The material sheet: a tab per layer, opened on the current layer; a
    // thickness typed there comes back to the list and asks for new sections.
    int sheets = 0;
    zk::test::ModalDialogAnswerer answerer([&](wxDialog* d) {
        auto* material = dynamic_cast<DataSheet*>(d);
        if (!material) return wxID_CANCEL;
        ++sheets;
        EXPECT_EQ(material->GetTitle(), "Material Properties Setting");
        EXPECT_EQ(material->PageCount(), 4);
        auto* book = dynamic_cast<wxNotebook*>(material->PageParent());
        EXPECT_NE(book, nullptr);
        if (book) EXPECT_EQ(book->GetPageText(2), "Layer  3");
        EXPECT_EQ(material->ActivePageIndex(), 2);
        for (int p = 0; p < material->PageCount(); ++p) zk::test::ExpectEveryFieldNamed(material->Page(p), 6);
        PageWindow* granular = material->Page(2);
        EXPECT_EQ(granular->GetText(CMaterialPage::IDC_THICKNESS_UNIT), "Thickness (inches)");
        granular->SetText(CMaterialPage::IDC_THICKNESS, "20");
        // A layer made granular has no K1 yet; the page asks for one.
        granular->SetText(CMaterialPage::IDC_K1, "3000");
        EXPECT_TRUE(material->PressOK());
        return wxID_OK;
    });
    Press(L::IDC_MATERIAL_PROPERTIES);
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(layer.m_material.m_thickness[2], 20.0f);
    EXPECT_EQ(state.m_resetFlags, 3);
    bool found = false;
    for (long r = 0; r < list->GetItemCount(); ++r)
        if (Cell(list, r, 0) == "Layer  3:     Granular 1") found = Cell(list, r, 1) == "20.0";
    EXPECT_TRUE(found);

    // The spin holds the count shown, so both its arrows work; it steps the
    // count, held to 1..6, and offers Change; Change with OK sets the stack
    // up anew for three layers.
    auto* spin = Get<wxSpinButton>(L::IDC_SPIN);
    EXPECT_EQ(spin->GetValue(), 4);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(zk::test::PressSpinArrow(spin, true));
    EXPECT_EQ(Text(L::IDC_LAYERS), "6");
    EXPECT_TRUE(Get<wxButton>(L::IDC_CHANGE)->IsEnabled());
    for (int i = 0; i < 3; ++i) zk::test::PressSpinArrow(spin, false);
    EXPECT_EQ(Text(L::IDC_LAYERS), "3");
    messages.Expect(L::kResetQuestion, "Warning", zk::MsgResult::OK);
    Press(L::IDC_CHANGE);
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(Cell(list, 2, 1), "50.5");
    EXPECT_FALSE(Get<wxButton>(L::IDC_CHANGE)->IsEnabled());

    // OK: 3.5 + 6 + 50.5 = 60 in, nothing to warn of.
    EXPECT_TRUE(sheet->PressOK()) << messages.Describe();
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    EXPECT_FLOAT_EQ(state.m_layerBottom[2], 60.0f);
    EXPECT_EQ(layer.m_material.m_layerCount, 3);
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
}

TEST_F(AnalysisPagesGuiTest, MeshDialog) {
    CCorvexDocData doc;
    doc.SetDefaults();
    RegenerateMesh(doc, 0);  // zones 10, 10, 10, 85; layers 6, 6, 18, 16
    mesh.LoadFrom(doc);
    sheet = new DataSheet(nullptr, D::kCaption, DataSheet::Style::Dialog);
    auto* window = new MeshDialogWindow(sheet->PageParent(), mesh);
    sheet->AddPage(window);
    Open();
    EXPECT_EQ(sheet->GetTitle(), "Modify Finite Element Mesh");
    zk::test::ExpectEveryFieldNamed(window, 2);

    zk::list::CSortListCtrl* ranges = window->RangeList();
    zk::list::CSortListCtrl* layers = window->LayerList();
    ASSERT_EQ(ranges->GetItemCount(), 4);
    ASSERT_EQ(layers->GetItemCount(), 4);
    EXPECT_FALSE(ranges->IsSortable());
    EXPECT_EQ(Cell(ranges, 3, 0), "4        R =  6a -  40a");
    EXPECT_EQ(Cell(ranges, 3, 1), "   85");
    EXPECT_EQ(Cell(layers, 0, 0), "1         AC");
    EXPECT_EQ(Cell(layers, 0, 1), " 3.50");
    EXPECT_EQ(Text(D::IDC_RANGE_COUNT), "10");
    EXPECT_EQ(Text(D::IDC_LAYER_COUNT), "6");

    // A row chosen in the list: its count in the edit, which has the focus.
    SelectRow(ranges, 3);
    EXPECT_EQ(Text(D::IDC_RANGE_COUNT), "85");

    // A refused count comes back once the focus has moved on.
    Get<wxTextCtrl>(D::IDC_RANGE_COUNT)->ChangeValue("0");
    Leave(D::IDC_RANGE_COUNT);
    EXPECT_EQ(Text(D::IDC_RANGE_COUNT), "0") << "checked after the focus change, not inside it";
    messages.Expect("Horizontal, Modify No. of Elements: Please enter an integer between 1 and 120.", "Input error");
    zk::test::PumpWxEvents(30);
    messages.Verify();
    EXPECT_EQ(Text(D::IDC_RANGE_COUNT), "85");
    EXPECT_EQ(Cell(ranges, 3, 1), "   85");

    // A count taken over shows in its row.
    Get<wxTextCtrl>(D::IDC_RANGE_COUNT)->ChangeValue("80");
    Leave(D::IDC_RANGE_COUNT);
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(Cell(ranges, 3, 1), "   80");

    // Layer 1 in 40 rows: 3.5 / 40 = 0.0875 high under 0.58 wide is too
    // flat; Retry stays, Default puts every count back.
    SelectRow(layers, 0);
    Get<wxTextCtrl>(D::IDC_LAYER_COUNT)->ChangeValue("40");
    messages.ExpectContaining("Invalid aspect ratio in layer 1, region 1.\n", "Warning", zk::MsgResult::Retry);
    EXPECT_FALSE(sheet->PressOK());
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(Cell(layers, 0, 2), "   40");
    Press(D::IDC_DEFAULT);
    EXPECT_EQ(Cell(ranges, 3, 1), "   85");
    EXPECT_EQ(Cell(layers, 0, 2), "    6");
    EXPECT_EQ(Text(D::IDC_LAYER_COUNT), "6");
    EXPECT_TRUE(sheet->PressOK()) << messages.Describe();
    mesh.StoreTo(doc);
    EXPECT_EQ(doc.m_zoneElements[3], 85);
    EXPECT_EQ(doc.m_layerElements[0], 6);
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
}

// By keyboard: Tab goes from the count through its spin to the rows of the
// list (not the frame around them), whose arrow keys choose the layer the
// type radios show; Tab on to the radios, whose arrow keys set that
// layer's type; Shift+Tab comes back the same way.
TEST_F(AnalysisPagesGuiTest, TheKeyboardReachesTheLayerListAndEveryLayersType) {
    layer.m_material.m_layerCount = 4;
    layer.m_material.SetDefaults(0);
    layer.SetSheetState(&state);
    sheet = new DataSheet(nullptr, "Corvex Data Setting", DataSheet::Style::Dialog);
    auto* window = new LayerDataPageWindow(sheet->PageParent(), layer);
    sheet->AddPage(window);
    Open();
    sheet->Raise();
    wxWindow* count = Page()->Control(L::IDC_LAYERS);
    count->SetFocus();
    zk::test::PumpWxEvents(100);
    if (wxWindow::FindFocus() != count) GTEST_SKIP() << "the display gives no keyboard focus";
    wxUIActionSimulator keys;
    auto press = [&](int key, int modifiers = wxMOD_NONE) {
        keys.Char(key, modifiers);
        zk::test::PumpWxEvents(150);
        return wxWindow::FindFocus();
    };
    zk::list::CSortListCtrl* list = window->LayerList();
    EXPECT_EQ(press(WXK_TAB), Page()->Control(L::IDC_SPIN));
    wxWindow* rows = press(WXK_TAB);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetParent(), list) << "the rows, not the list's frame";
    EXPECT_EQ(Page()->FieldName(L::IDC_LAYERS), "Number of Layers");

    press(WXK_DOWN);
    press(WXK_DOWN);
    EXPECT_EQ(list->GetSelectedItem(), 2);
    EXPECT_EQ(layer.CurrentLayer(), 2);
    EXPECT_EQ(wxWindow::FindFocus(), rows) << "the list keeps the focus its keys choose with";
    EXPECT_EQ(press(WXK_TAB), Page()->Control(L::IDC_LINEAR));
    press(WXK_RIGHT);
    EXPECT_TRUE(Get<wxRadioButton>(L::IDC_GRANULAR)->GetValue());
    EXPECT_EQ(layer.m_material.m_materialType[2], CCorvexMaterialData::kGranular);
    EXPECT_EQ(layer.m_material.m_materialType[0], CCorvexMaterialData::kLinear);
    EXPECT_EQ(Cell(list, 2, 0), "Layer  3:     Granular 1");

    // Back to the list and on to layer 4, whose own type the radios show.
    EXPECT_EQ(press(WXK_TAB, wxMOD_SHIFT), rows);
    press(WXK_DOWN);
    EXPECT_EQ(layer.CurrentLayer(), 3);
    EXPECT_TRUE(Get<wxRadioButton>(L::IDC_LINEAR)->GetValue());
    EXPECT_EQ(press(WXK_TAB, wxMOD_SHIFT), Page()->Control(L::IDC_SPIN));
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

}  // namespace
