// The Layer page and the material pages of the analysis sheet without
// windows: list rows, the layer count and its "Change", type switching,
// the material sheet's tabs and what they write back, the sublayer means,
// unit labels, and every check on leaving with its message.
#include "app/analysis/pages/layer_data_page.h"
#include "app/analysis/pages/material_pages.h"
#include "app/analysis/pages/mesh_dialog.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_help.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using L = CLayerDataPage;
using M = CMaterialPage;
using A1 = CAsphalt1Page;
using zk::MsgButtons;
using zk::MsgIcon;
using zk::MsgResult;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;
using Rows = std::vector<std::vector<std::string>>;

// A report list as a table; the user's selection is set directly.
class FakeLists : public zk::pages::ListAccess {
public:
    // Replaces the whole table of that list, so rows left from a longer stack cannot survive a
    // refill.
    void SetRows(int id, const Rows& r) override { rows[id] = r; }
    // at() throws on a row or column that SetRows has not supplied. A page that writes a cell too
    // early, or past the stack, fails its test instead of growing the table unseen.
    void SetCell(int id, int index, int column, const std::string& text) override {
        rows[id].at(static_cast<std::size_t>(index)).at(static_cast<std::size_t>(column)) = text;
    }
    void SelectRow(int id, int index) override { selected[id] = index; }
    // A list in which nothing was ever selected answers -1. find() is used because operator[]
    // would not compile in a const method and would in any case make up row 0.
    int SelectedRow(int id) const override {
        auto it = selected.find(id);
        return it == selected.end() ? -1 : it->second;
    }
    std::map<int, Rows> rows;
    std::map<int, int> selected;
};

// Four layers in English units: 3.5 in of asphalt (1.5 surface, 2 leveling),
// then 6, 18 and 32.5 in: 60 in in all.
CCorvexMaterialData FourLayers() {
    // The tests below change a few values of this record and count on the rest keeping these
    // defaults: thicknesses 3.5, 6, 18 and 32.5, all layers linear.
    CCorvexMaterialData m;
    m.m_layerCount = 4;
    m.SetDefaults(0);
    return m;
}

// Drives the Layer page through fakes. A test opens the page on a record, changes a control or the
// selection, sends the matching notification, then reads the record, the list, the shared sheet
// state or the messages. The helpers keep that order, because a handler that runs before its
// control has changed would see the old value.
class LayerPageTest : public ::testing::Test {
protected:
    // Data, flags, lists and sheet state go in before Attach and Activate, since activation fills
    // the controls from them. In the flags, bit 4 means SI units and bit 1 a sheet confirmed
    // before.
    void Open(const CCorvexMaterialData& m, std::uint32_t flags = 0) {
        page.m_material = m;
        page.m_flags = flags;
        page.SetLists(&lists);
        page.SetSheetState(&state);
        page.Attach(&controls, &site);
        page.Activate();
    }
    const Rows& ListRows() { return lists.rows[L::IDC_LAYER_LIST]; }
    // The radio group changes first and the command follows, so a handler that looks at the
    // buttons finds the new choice.
    void ClickType(int id) {
        controls.Choose(id, {L::IDC_LINEAR, L::IDC_GRANULAR, L::IDC_COHESIVE});
        page.OnCommand(id);
    }
    // Rows count from 0, so row 2 is the layer labelled 3. The selection is written straight into
    // the fake, as a user's click would leave it, and the page hears of it only through
    // OnListSelection.
    void SelectLayer(int row) {
        lists.selected[L::IDC_LAYER_LIST] = row;
        page.OnListSelection();
    }
    // Typing only makes a change pending: Change is enabled, but the stack keeps its old count
    // until IDC_CHANGE is sent and its question is answered with OK.
    void TypeCount(const std::string& text) {
        controls.Type(L::IDC_LAYERS, text);
        page.OnCountEdited();
    }

    L page;
    FakeControls controls;
    FakeSite site;
    FakeLists lists;
    // The page gets this by pointer, so a test can set the reset flags between two calls and read
    // the layer bottoms after leaving the page.
    CLayerSheetState state;
    // Answers the page's message boxes. Expect has to come before the call that raises the box,
    // because its last argument is the answer the page receives while that call is still running.
    zk::MessageRecorder messages;
};

// Labels take the layer number counted from 1, type names the stored type counted from 0. A type
// outside 0 to 2 gives an empty name. The thickness line carries its own line break so that
// several can be joined into one message.
TEST(LayerPageTexts, LabelsAndTypeNames) {
    EXPECT_EQ(L::LayerLabel(1), "Layer  1");
    EXPECT_EQ(L::LayerLabel(6), "Layer  6");
    EXPECT_EQ(L::TypeName(0), "Linear");
    EXPECT_EQ(L::TypeName(1), "Granular");
    EXPECT_EQ(L::TypeName(2), "Cohesive");
    EXPECT_EQ(L::TypeName(3), "");
    EXPECT_EQ(L::TypeName(-1), "");
    EXPECT_EQ(L::InvalidThicknessLine(3), "Invalid thickness at Layer 3.\n");
}

// The number after "Granular" is the stored model plus one: model 1 reads "Granular 2", model 0
// "Granular 1". Thickness has one decimal in inches and none in millimetres.
TEST(LayerPageTexts, ListRows) {
    CCorvexMaterialData m = FourLayers();
    m.m_materialType[1] = CCorvexMaterialData::kGranular;
    m.m_granularModel[1] = 1;
    m.m_materialType[2] = CCorvexMaterialData::kGranular;
    m.m_granularModel[2] = 0;
    m.m_materialType[3] = CCorvexMaterialData::kCohesive;
    // 36.46 goes up to 36.5 with one decimal and down to 36 with none, so a wrong format shows in
    // either unit system.
    m.m_thickness[3] = 36.46f;
    struct Case {
        int layer;
        bool si;
        std::vector<std::string> row;
    } cases[] = {
        {0, false, {"Layer  1:     Linear", "3.5"}},
        {1, false, {"Layer  2:     Granular 2", "6.0"}},
        {2, false, {"Layer  3:     Granular 1", "18.0"}},
        {3, false, {"Layer  4:     Cohesive", "36.5"}},
        {3, true, {"Layer  4:     Cohesive", "36"}},
        {0, true, {"Layer  1:     Linear", "4"}},  // "%1.0f" of 3.5 rounds to even
        {6, false, {"", ""}},                      // past the six entries: nothing read
    };
    for (const Case& c : cases) EXPECT_EQ(L::LayerRow(m, c.layer, c.si), c.row) << c.layer;
}

// Layer 1 is made cohesive because linear is the default: a page that ignored the record and
// checked the first radio would otherwise pass.
TEST_F(LayerPageTest, OpeningFillsTheCountListAndType) {
    CCorvexMaterialData m = FourLayers();
    m.m_materialType[0] = CCorvexMaterialData::kCohesive;
    Open(m);
    EXPECT_EQ(controls[L::IDC_LAYERS].text, "4");
    EXPECT_FALSE(controls[L::IDC_CHANGE].enabled);
    EXPECT_FALSE(page.ChangePending());
    EXPECT_EQ(ListRows().size(), 4u);
    EXPECT_EQ(ListRows()[0][0], "Layer  1:     Cohesive");
    EXPECT_EQ(lists.selected[L::IDC_LAYER_LIST], 0);
    EXPECT_TRUE(controls[L::IDC_COHESIVE].checked);
    EXPECT_FALSE(controls[L::IDC_LINEAR].checked);
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizBack | zk::pages::kWizNext);
}

TEST_F(LayerPageTest, TypeRadiosFollowTheSelectedLayerAndSetItsType) {
    Open(FourLayers());
    SelectLayer(2);
    EXPECT_EQ(page.CurrentLayer(), 2);
    EXPECT_TRUE(controls[L::IDC_LINEAR].checked);
    ClickType(L::IDC_GRANULAR);
    EXPECT_EQ(page.m_material.m_materialType[2], CCorvexMaterialData::kGranular);
    EXPECT_EQ(ListRows()[2][0], "Layer  3:     Granular 1");
    ClickType(L::IDC_COHESIVE);
    EXPECT_EQ(ListRows()[2][0], "Layer  3:     Cohesive");
    EXPECT_EQ(page.m_material.m_materialType[1], CCorvexMaterialData::kLinear) << "other layers untouched";
    // Going to another layer and back proves that the radios are set from the record at each
    // selection and are not just left as last clicked.
    SelectLayer(1);
    EXPECT_TRUE(controls[L::IDC_LINEAR].checked);
    SelectLayer(2);
    EXPECT_TRUE(controls[L::IDC_COHESIVE].checked);
    // A selection outside the stack is not taken.
    SelectLayer(5);
    // Row 5 does not exist in a stack of four, so the layer chosen before stays current and later
    // type clicks still go to layer 3.
    EXPECT_EQ(page.CurrentLayer(), 2);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

TEST_F(LayerPageTest, ChangeResetsTheStackForTheNewCount) {
    CCorvexMaterialData m = FourLayers();
    // 10 differs from the default of 6, so the reset to defaults can be seen in this layer.
    m.m_thickness[1] = 10.0f;
    Open(m);
    // The last row is chosen on purpose: with three layers row 3 is gone, and the current layer
    // has to come down to row 2.
    SelectLayer(3);
    TypeCount("3");
    EXPECT_TRUE(controls[L::IDC_CHANGE].enabled);
    messages.Expect(L::kResetQuestion, "Warning", MsgResult::OK);
    page.OnCommand(L::IDC_CHANGE);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().buttons, MsgButtons::OKCancel);
    EXPECT_EQ(messages.Last().icon, MsgIcon::Warning);
    EXPECT_EQ(page.m_material.m_layerCount, 3);
    EXPECT_EQ(page.m_material.m_thickness[1], 6.0f) << "defaults again";
    EXPECT_EQ(ListRows().size(), 3u);
    EXPECT_EQ(page.CurrentLayer(), 2) << "the current row held to the new count";
    EXPECT_FALSE(controls[L::IDC_CHANGE].enabled);
    // Change is greyed under the keys: they go back to the count.
    ASSERT_FALSE(controls.focus.empty());
    EXPECT_EQ(controls.focus.back(), L::IDC_LAYERS);
}

// Material Properties with a count typed but not applied: the warning,
// then the keys on Change, which applies it.
TEST_F(LayerPageTest, ACountNotAppliedSendsTheKeysToChange) {
    Open(FourLayers());
    TypeCount("3");
    // Opening and typing may have moved the focus already. Clearing the record lets the comparison
    // below cover the command alone.
    controls.focus.clear();
    messages.Expect(L::kCountNotApplied, "Warning");
    page.OnCommand(L::IDC_MATERIAL_PROPERTIES);
    messages.Verify();
    EXPECT_EQ(controls.focus, std::vector<int>{L::IDC_CHANGE});
}

TEST_F(LayerPageTest, CancelledChangePutsTheCountBack) {
    CCorvexMaterialData m = FourLayers();
    // A value that is not the default: were the stack reset in spite of Cancel, this would turn
    // back into 6.
    m.m_thickness[1] = 10.0f;
    Open(m);
    // 5 is a valid count, so nothing but the Cancel answer keeps it from being applied.
    TypeCount("5");
    messages.Expect(L::kResetQuestion, "Warning", MsgResult::Cancel);
    page.OnCommand(L::IDC_CHANGE);
    EXPECT_EQ(controls[L::IDC_LAYERS].text, "4");
    EXPECT_EQ(page.m_material.m_layerCount, 4);
    EXPECT_EQ(page.m_material.m_thickness[1], 10.0f) << "nothing reset";
    EXPECT_EQ(ListRows().size(), 4u);
    ASSERT_FALSE(controls.focus.empty());
    EXPECT_EQ(controls.focus.back(), L::IDC_LAYERS);
}

// A refused count is put back to the stack's own, 4, and is no longer pending. The 10 in layer 2
// shows at the end that none of the refusals reset the layers.
TEST_F(LayerPageTest, CountOutsideOneToSixIsNeverApplied) {
    CCorvexMaterialData m = FourLayers();
    m.m_thickness[1] = 10.0f;
    Open(m);
    // 0 and 7 lie just outside each end of the range. 2147483647 is the largest 32-bit int, which
    // a check that first added one would overflow.
    for (const char* bad : {"7", "0", "-3", "2147483647"}) {
        TypeCount(bad);
        messages.Expect("Please enter an integer between 1 and 6.", "Input error");
        page.OnCommand(L::IDC_CHANGE);
        EXPECT_EQ(controls[L::IDC_LAYERS].text, "4") << bad;
        EXPECT_EQ(page.m_material.m_layerCount, 4) << bad;
        EXPECT_FALSE(page.ChangePending()) << bad;
        messages.Verify();
    }
    // A radio click reads the count too: the same refusal, and the stack stays.
    TypeCount("9");
    messages.Expect("Please enter an integer between 1 and 6.", "Input error");
    ClickType(L::IDC_GRANULAR);
    EXPECT_EQ(page.m_material.m_layerCount, 4);
    EXPECT_EQ(ListRows().size(), 4u);
    // Text that is no number at all gets a different message from a number out of range, but the
    // count is put back in the same way.
    TypeCount("x");
    messages.Expect("Please enter an integer.", "Input error");
    page.OnCommand(L::IDC_CHANGE);
    EXPECT_EQ(controls[L::IDC_LAYERS].text, "4");
    EXPECT_EQ(page.m_material.m_thickness[1], 10.0f);
}

TEST_F(LayerPageTest, UnappliedCountStopsTheMaterialSheet) {
    Open(FourLayers());
    int runs = 0;
    // The page calls this hook to run the material sheet. The comma expression counts the call and
    // then returns false, which stands for Cancel.
    page.m_runMaterialSheet = [&](std::vector<std::unique_ptr<M>>&, int) { return ++runs, false; };
    TypeCount("3");
    messages.Expect(L::kCountNotApplied, "Warning");
    page.OnCommand(L::IDC_MATERIAL_PROPERTIES);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(messages.Last().icon, MsgIcon::Warning);
}

// Only a linear first layer gets the sublayer page. Linear layers further down get the plain
// asphalt page, and granular and cohesive layers get their own, in layer order.
TEST_F(LayerPageTest, MaterialSheetTabsFollowTheTypes) {
    CCorvexMaterialData m = FourLayers();
    m.m_materialType[1] = CCorvexMaterialData::kGranular;
    m.m_materialType[2] = CCorvexMaterialData::kCohesive;
    Open(m, 4u);
    auto pages = page.CreateMaterialPages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_NE(dynamic_cast<A1*>(pages[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CGranularPage*>(pages[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<CCohesivePage*>(pages[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<CAsphaltPage*>(pages[3].get()), nullptr);
    // Matching CAsphaltPage is not enough, since that cast also succeeds for a derived page. This
    // one has to fail to rule out the sublayer page.
    EXPECT_EQ(dynamic_cast<A1*>(pages[3].get()), nullptr);
    // Every tab takes over the Layer page's flags; without them the tabs could show other units
    // than the page that opened them.
    for (const auto& p : pages) EXPECT_EQ(p->m_flags, 4u);

    // A granular first layer: the sublayer page is not used at all.
    page.m_material.m_materialType[0] = CCorvexMaterialData::kGranular;
    page.m_material.m_materialType[1] = CCorvexMaterialData::kLinear;
    pages = page.CreateMaterialPages();
    EXPECT_NE(dynamic_cast<CGranularPage*>(pages[0].get()), nullptr);
    // Index 2 is skipped because layer 3 is still cohesive from the first half of the test.
    for (int i = 1; i < 4; ++i)
        if (i != 2) {
            EXPECT_NE(dynamic_cast<CAsphaltPage*>(pages[i].get()), nullptr) << i;
            EXPECT_EQ(dynamic_cast<A1*>(pages[i].get()), nullptr) << i;
        }
}

TEST_F(LayerPageTest, MaterialSheetOkWritesBackAndFlagsThicknessChanges) {
    Open(FourLayers());
    SelectLayer(2);
    int firstTab = -1;
    // The hook plays the user: it receives the pages and the tab to open, edits a page's members
    // directly, and returns true for OK.
    page.m_runMaterialSheet = [&](std::vector<std::unique_ptr<M>>& pages, int tab) {
        firstTab = tab;
        auto* p = dynamic_cast<CAsphaltPage*>(pages[1].get());
        p->m_modulus = 123.0f;
        p->m_name = "Base";
        return true;
    };
    page.OnCommand(L::IDC_MATERIAL_PROPERTIES);
    EXPECT_EQ(firstTab, 2) << "opens on the current layer";
    EXPECT_EQ(page.m_material.m_modulus[1], 123.0f);
    EXPECT_EQ(page.m_material.m_name[1], "Base");
    // Modulus and name leave the geometry alone, so nothing that depends on layer depths has to be
    // entered again.
    EXPECT_EQ(state.m_resetFlags, 0) << "no thickness changed";

    page.m_runMaterialSheet = [&](std::vector<std::unique_ptr<M>>& pages, int) {
        dynamic_cast<CAsphaltPage*>(pages[2].get())->m_thickness = 11.0f;
        return true;
    };
    page.OnCommand(L::IDC_MATERIAL_PROPERTIES);
    EXPECT_EQ(page.m_material.m_thickness[2], 11.0f);
    EXPECT_EQ(ListRows()[2][1], "11.0");
    // 3 is two bits: 1 for the reset and 2 for the reminder about the horizontal sections. The
    // reminder test further down shows them being used up separately.
    EXPECT_EQ(state.m_resetFlags, 3);

    // Cancel writes nothing.
    state.m_resetFlags = 0;
    // The page object is edited here too, but false means Cancel, so the 1.0 is dropped with the
    // pages and the layer keeps its 11.0.
    page.m_runMaterialSheet = [&](std::vector<std::unique_ptr<M>>& pages, int) {
        dynamic_cast<CAsphaltPage*>(pages[2].get())->m_thickness = 1.0f;
        return false;
    };
    page.OnCommand(L::IDC_MATERIAL_PROPERTIES);
    EXPECT_EQ(page.m_material.m_thickness[2], 11.0f);
    EXPECT_EQ(state.m_resetFlags, 0);
}

// Zero and negative thicknesses are both refused, and all bad layers go into one message, so the
// user does not meet them one at a time.
TEST_F(LayerPageTest, LeavingRefusesLayersWithoutThickness) {
    CCorvexMaterialData m = FourLayers();
    m.m_thickness[1] = 0.0f;
    m.m_thickness[2] = -2.0f;
    // Makes the stack 3.5 + 0 - 2 + 100 = 101.5 in deep, well past the shallow limit, so the only
    // message to expect is the one about thickness.
    m.m_thickness[3] = 100.0f;
    Open(m);
    messages.Expect("Invalid thickness at Layer 2.\nInvalid thickness at Layer 3.\n", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(messages.Last().icon, MsgIcon::Error);
}

// The model must reach 50 in, or 1270 mm, to pass without a warning, and exactly that depth is
// enough. The cases sit on the limit and just below it in both unit systems.
TEST_F(LayerPageTest, LeavingFillsTheBottomsAndWarnsOfAShallowModel) {
    struct Case {
        float last;  // thickness of layer 4
        bool si;
        bool warns;
    } cases[] = {
        {22.4f, false, true},    // 3.5 + 6 + 18 above: 49.9 in
        {22.5f, false, false},   // 50 in
        {1180.0f, true, true},   // 25 + 30 + 34 mm above: 1269 mm
        {1181.0f, true, false},  // 1270 mm
    };
    for (const Case& c : cases) {
        CCorvexMaterialData m = FourLayers();
        // The defaults are in inches, so the three upper layers get millimetre values of their
        // own, 89 mm together.
        if (c.si) {
            m.m_thickness[0] = 25.0f;
            m.m_thickness[1] = 30.0f;
            m.m_thickness[2] = 34.0f;
        }
        m.m_thickness[3] = c.last;
        // A new page for each case carries nothing over from the one before. It gets no list
        // access, which opening and leaving the page do without.
        L fresh;
        page.Detach();
        // Drops the messages of the previous case, so that Last and Verify speak of this one only.
        messages.Clear();
        FakeControls fc;
        fresh.m_material = m;
        fresh.m_flags = c.si ? 4u : 0u;
        fresh.SetSheetState(&state);
        fresh.Attach(&fc, &site);
        fresh.Activate();
        const char* text = c.si ? L::kShallowSI : L::kShallowEnglish;
        if (c.warns) messages.Expect(text, "Warning", MsgResult::Yes);
        // The warning is answered with Yes, which keeps the user on the page, so leaving fails
        // exactly in the cases that warn.
        EXPECT_EQ(fresh.OnKillActive(), !c.warns) << c.last;
        if (c.warns) {
            EXPECT_EQ(messages.Last().buttons, MsgButtons::YesNo);
            EXPECT_EQ(messages.Last().icon, MsgIcon::Warning);
            // No: the page is left all the same.
            messages.Expect(text, "Warning", MsgResult::No);
            EXPECT_TRUE(fresh.OnKillActive());
        }
        // Depth down to the bottom of layer 3: 25 + 30 + 34 = 89 mm, or 3.5 + 6 + 18 = 27.5 in.
        const float above = c.si ? 89.0f : 27.5f;
        // Bottoms are depths from the surface, summed layer by layer, not thicknesses. They are
        // filled in whether or not the warning came up.
        EXPECT_FLOAT_EQ(state.m_layerBottom[2], above);
        EXPECT_FLOAT_EQ(state.m_layerBottom[3], above + c.last);
        messages.Verify();
    }
}

// The question needs two things: a sheet confirmed before (bit 1 of the page's flags) and a
// thickness change since (bit 2 of the reset flags). The default stack is 60 in deep, so the
// shallow warning does not interfere.
TEST_F(LayerPageTest, ReminderOfHorizontalSectionsOncePerChange) {
    Open(FourLayers(), 1u);  // the sheet was confirmed before
    state.m_resetFlags = 3;
    messages.Expect(L::kReenterSections, "Reminder", MsgResult::Yes);
    EXPECT_FALSE(page.OnKillActive()) << "Yes stays on the page";
    EXPECT_EQ(messages.Last().icon, MsgIcon::Question);
    EXPECT_EQ(messages.Last().buttons, MsgButtons::YesNo);
    // 3 without the reminder bit is 1. The bit is cleared even though the user stays, or the same
    // question would block each new attempt to leave.
    EXPECT_EQ(state.m_resetFlags, 1) << "the reminder is spent, the reset is not";
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(messages.Count(), 1u);

    // Another thickness change asks again; No leaves.
    state.m_resetFlags = 3;
    messages.Expect(L::kReenterSections, "Reminder", MsgResult::No);
    EXPECT_TRUE(page.OnKillActive());

    // A sheet never confirmed does not remind.
    page.m_flags = 0;
    state.m_resetFlags = 3;
    EXPECT_TRUE(page.OnKillActive());
    // With no reminder shown, its bit is not used up either: the flags stay at 3.
    EXPECT_EQ(state.m_resetFlags, 3);
}

// --- material pages ----------------------------------------------------------

TEST(MaterialPages, UnitLabelsEnglishAndSI) {
    // Pairs a page with the labels it must show in each unit system, keyed by control id. The page
    // is held by base pointer so that one loop serves the four kinds.
    struct Case {
        M* page;
        std::map<int, std::string> english, si;
    };
    CAsphaltPage asphalt;
    A1 asphalt1;
    CGranularPage granular;
    CCohesivePage cohesive;
    const Case cases[] = {
        {&asphalt,
         {{M::IDC_THICKNESS_UNIT, "Thickness (inches)"},
          {M::IDC_MODULUS_UNIT, "Modulus (psi)"},
          {M::IDC_DENSITY_UNIT, "Density (lb/cu.ft)"}},
         {{M::IDC_THICKNESS_UNIT, "Thickness (mm)"},
          {M::IDC_MODULUS_UNIT, "Modulus (kPa)"},
          {M::IDC_DENSITY_UNIT, "Density (kg/cu.m)"}}},
        {&asphalt1,
         {{A1::IDC_THICK_HEAD, "Thickness\n(inches)"},
          {A1::IDC_MOD_HEAD, "Modulus\n(psi)"},
          {A1::IDC_DENS_HEAD, "Density\n(lb/cu.ft)"}},
         {{A1::IDC_THICK_HEAD, "Thickness\n(mm)"},
          {A1::IDC_MOD_HEAD, "Modulus\n(kPa)"},
          {A1::IDC_DENS_HEAD, "Density\n(kg/cu.m)"}}},
        {&granular,
         {{M::IDC_THICKNESS_UNIT, "Thickness (inches)"},
          {M::IDC_COHESION_UNIT, "Cohesion (lb/sq.ft)"},
          {M::IDC_DENSITY_UNIT, "Density (lb/cu.ft)"},
          {M::IDC_K1_UNIT, "K1 (psi)"}},
         {{M::IDC_THICKNESS_UNIT, "Thickness (mm)"},
          {M::IDC_COHESION_UNIT, "Cohesion (kPa)"},
          {M::IDC_DENSITY_UNIT, "Density (kg/cu.m)"},
          {M::IDC_K1_UNIT, "K1 (kPa)"}}},
        {&cohesive,
         {{M::IDC_THICKNESS_UNIT, "Thickness (inches)"},
          {M::IDC_COHESION_UNIT, "Cohesion (lb/sq.ft)"},
          {M::IDC_DENSITY_UNIT, "Density (lb/cu.ft)"},
          {M::IDC_K1_UNIT, "K1 (psi)"},
          {M::IDC_K2_UNIT, "K2 (psi)"}},
         {{M::IDC_THICKNESS_UNIT, "Thickness (mm)"},
          {M::IDC_COHESION_UNIT, "Cohesion (kPa)"},
          {M::IDC_DENSITY_UNIT, "Density (kg/cu.m)"},
          {M::IDC_K1_UNIT, "K1 (kPa)"},
          {M::IDC_K2_UNIT, "K2 (kPa)"}}},
    };
    for (const Case& c : cases)
        for (bool si : {false, true}) {
            // Each round has its own controls, so a label left over from the other unit system
            // cannot pass for a new one.
            FakeControls fc;
            c.page->m_flags = si ? 4u : 0u;
            const std::map<int, std::string>& want = si ? c.si : c.english;
            // Each page is opened once per unit system.
            c.page->Detach();
            std::map<int, std::string> got;
            // The labels are gathered into a map and compared as a whole, so an extra label fails
            // as surely as a missing or wrong one.
            for (const auto& l : c.page->UnitLabels(si)) got[l.first] = l.second;
            EXPECT_EQ(got, want) << c.page->Caption() << si;
            M* fresh = c.page;
            fresh->Attach(&fc, nullptr);
            // Initialising the page is what writes the labels into the controls. The check below
            // reads them there, where the user would see them.
            fresh->OnInitPage();
            for (const auto& w : want) EXPECT_EQ(fc[w.first].text, w.second) << c.page->Caption();
        }
}

// Follows one layer through both soil pages: GetData takes it from the record, the controls show
// it, OnKillActive reads them back, and PutData writes the layer out. The values differ from one
// another so that two swapped fields would be noticed.
TEST(MaterialPages, GranularAndCohesiveCarryEveryValue) {
    CCorvexMaterialData m = FourLayers();
    m.m_name[2] = "Subbase";
    m.m_thickness[2] = 9.0f;
    m.m_poisson[2] = 0.35f;
    m.m_cohesion[2] = 1.5f;
    m.m_frictionAngle[2] = 40.0f;
    m.m_density[2] = 125.0f;
    m.m_ko[2] = 0.8f;
    m.m_k1[2] = 5000.0f;
    m.m_k2[2] = 0.6f;
    m.m_k3[2] = 7.0f;
    m.m_k4[2] = 8.0f;
    m.m_granularModel[2] = 1;

    CGranularPage g;
    g.GetData(m, 2);
    FakeControls fc;
    g.Attach(&fc, nullptr);
    g.Activate();
    EXPECT_EQ(fc[M::IDC_NAME].text, "Subbase");
    EXPECT_EQ(fc[M::IDC_FRICTION].text, "40");
    EXPECT_EQ(fc[M::IDC_K1].text, "5000");
    // Model 1 is the SIGMA3 radio and model 0 the THETA radio.
    EXPECT_TRUE(fc[CGranularPage::IDC_MODEL_SIGMA3].checked);
    fc.Type(M::IDC_K2, "0.7");
    fc.Choose(CGranularPage::IDC_MODEL_THETA, {CGranularPage::IDC_MODEL_THETA, CGranularPage::IDC_MODEL_SIGMA3});
    // Leaving the page moves the controls into its members. PutData writes those members, so the
    // typed 0.7 and the new model reach the record only after this call.
    ASSERT_TRUE(g.OnKillActive());
    // A fresh default record as the target: the values checked next can only have come from the
    // page, not from m.
    CCorvexMaterialData out = FourLayers();
    g.PutData(out, 2);
    EXPECT_EQ(out.m_name[2], "Subbase");
    EXPECT_EQ(out.m_thickness[2], 9.0f);
    EXPECT_EQ(out.m_poisson[2], 0.35f);
    EXPECT_EQ(out.m_cohesion[2], 1.5f);
    EXPECT_EQ(out.m_frictionAngle[2], 40.0f);
    EXPECT_EQ(out.m_density[2], 125.0f);
    EXPECT_EQ(out.m_ko[2], 0.8f);
    EXPECT_EQ(out.m_k1[2], 5000.0f);
    EXPECT_EQ(out.m_k2[2], 0.7f);
    EXPECT_EQ(out.m_granularModel[2], 0);
    // The source layer has K3 = 7, yet the target keeps its default 0: a page writes only the
    // fields it has.
    EXPECT_EQ(out.m_k3[2], 0.0f) << "the granular page has no K3";

    // Never attached to controls, this page still carries the values from one record to the other,
    // as a tab the user does not open must do.
    CCohesivePage c;
    c.GetData(m, 2);
    CCorvexMaterialData out2 = FourLayers();
    c.PutData(out2, 2);
    EXPECT_EQ(out2.m_k3[2], 7.0f);
    EXPECT_EQ(out2.m_k4[2], 8.0f);
    EXPECT_EQ(out2.m_frictionAngle[2], 40.0f);
    EXPECT_EQ(out2.m_cohesion[2], 1.5f);
    // A layer index outside the record touches nothing.
    c.PutData(out2, 6);
    // The record has six entries, 0 to 5, so 6 and -1 are the first indexes outside it on either
    // side. GetData refuses in the same way and keeps the values it holds.
    c.PutData(out2, -1);
    c.GetData(m, 9);
    EXPECT_EQ(c.m_name, "Subbase");
}

TEST(MaterialPages, RefusedEntryComesBack) {
    CAsphaltPage p;
    p.m_thickness = 5.0f;
    p.m_modulus = 300000.0f;
    FakeControls fc;
    p.Attach(&fc, nullptr);
    p.Activate();
    zk::MessageRecorder messages;
    // Begins as a good number, so a parser that stopped at the first bad character would take it
    // as 300000. The whole text has to be a number.
    fc.Type(M::IDC_MODULUS, "3e5x");
    messages.Expect("Please enter a number.", "Input error");
    // False tells the caller that the entry was refused. The field is then rewritten from the
    // member, which has not changed.
    EXPECT_FALSE(p.OnFieldLeft(M::IDC_MODULUS));
    EXPECT_EQ(fc[M::IDC_MODULUS].text, "300000");
    EXPECT_EQ(p.m_modulus, 300000.0f);
    fc.Type(M::IDC_MODULUS, "250000");
    EXPECT_TRUE(p.OnFieldLeft(M::IDC_MODULUS));
    EXPECT_EQ(p.m_modulus, 250000.0f);
}

// A material page is left only with values its engines can use; each
// value outside is one line of one message, and the page stays. The values
// are typed into a page opened on sound values (4 in, 300000 psi, 0.35).
TEST(MaterialPages, LeavingRefusesWhatTheEnginesCannotUse) {
    // One line for each refused field. A page joins its lines in the order thickness, modulus,
    // Poisson's ratio, K1, and the cases below build their messages in that order.
    const std::string thick = "Thickness must be greater than 0.\n";
    const std::string mod = "Modulus must be greater than 0.\n";
    // The upper bound excludes 0.5 itself: an elastic material is incompressible there and its
    // bulk modulus, E / (3(1 - 2nu)), has no finite value.
    const std::string linearNu = "Poisson's ratio must be at least 0 and less than 0.5.\n";
    // Soil pages also take negative ratios, but not -1, where the shear modulus E / (2(1 + nu))
    // divides by zero.
    const std::string soilNu = "Poisson's ratio must be greater than -1 and less than 0.5.\n";
    const std::string k1 = "K1 must be greater than 0.\n";
    enum Kind { kAsphalt, kGranular, kCohesive };
    struct Case {
        Kind kind;
        std::vector<std::pair<int, const char*>> typed;
        std::string message;  // empty: the page is left
    };
    const Case cases[] = {
        {kAsphalt, {}, ""},
        {kAsphalt, {{M::IDC_POISSON, "0.5"}}, linearNu},
        {kAsphalt, {{M::IDC_POISSON, "0.6"}}, linearNu},
        {kAsphalt, {{M::IDC_POISSON, "-0.1"}}, linearNu},
        {kAsphalt, {{M::IDC_POISSON, "0"}}, ""},
        {kAsphalt, {{M::IDC_MODULUS, "0"}}, mod},
        {kAsphalt, {{M::IDC_THICKNESS, "-1"}, {M::IDC_MODULUS, "-5"}, {M::IDC_POISSON, "0.5"}}, thick + mod + linearNu},
        {kGranular, {}, ""},
        {kGranular, {{M::IDC_POISSON, "0.5"}}, soilNu},
        {kGranular, {{M::IDC_POISSON, "-0.2"}}, ""},  // the finite-element solver takes it
        {kGranular, {{M::IDC_POISSON, "-1"}}, soilNu},
        {kGranular, {{M::IDC_K1, "0"}}, k1},
        {kGranular, {{M::IDC_THICKNESS, "0"}, {M::IDC_K1, "-3000"}}, thick + k1},
        {kCohesive, {}, ""},
        {kCohesive, {{M::IDC_POISSON, "0.55"}, {M::IDC_THICKNESS, "0"}}, thick + soilNu},
    };
    // All three pages are made anew for each case with values that pass, so a refusal can only
    // come from what the case types.
    for (const Case& c : cases) {
        CAsphaltPage asphalt;
        asphalt.m_thickness = 4.0f;
        asphalt.m_modulus = 300000.0f;
        asphalt.m_poisson = 0.35f;
        CGranularPage granular;
        granular.m_thickness = 4.0f;
        granular.m_poisson = 0.35f;
        granular.m_k1 = 5000.0f;
        // Only thickness and ratio are given here. The cohesive case with nothing typed must still
        // be left without a message.
        CCohesivePage cohesive;
        cohesive.m_thickness = 4.0f;
        cohesive.m_poisson = 0.35f;
        // The conditional operator needs one common type, hence the casts to the base pointer. The
        // last branch then converts by itself.
        M* page = c.kind == kAsphalt    ? static_cast<M*>(&asphalt)
                  : c.kind == kGranular ? static_cast<M*>(&granular)
                                        : &cohesive;
        FakeControls fc;
        page->Attach(&fc, nullptr);
        page->Activate();
        for (const auto& t : c.typed) fc.Type(t.first, t.second);
        zk::MessageRecorder messages;
        // The messages are judged by hand below, including the cases that must have none, so the
        // recorder is told not to object to them itself.
        messages.AllowUnexpected();
        std::string typed;
        for (const auto& t : c.typed) typed += std::string(" ") + t.second;
        EXPECT_EQ(page->OnKillActive(), c.message.empty()) << page->Caption() << typed;
        if (c.message.empty()) {
            EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        } else {
            // One box even when three fields are wrong; its text is compared as a whole, so the
            // order of the lines counts too.
            ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
            EXPECT_EQ(messages.Last().text, c.message) << typed;
            EXPECT_EQ(messages.Last().title, "Input error");
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        }
    }
}

// The sheet has a tab per layer: a refusal names the layer with the field,
// on leaving the page as on leaving a field, and the user is back in the
// first field named, so the 7 typed next is a thickness, not a ratio.
TEST(MaterialPages, RefusalsNameTheLayerAndGoBackToTheFirstField) {
    CGranularPage page;
    // Counted from 1, as the user sees it. The pages in the tests above leave it unset, and their
    // messages have no layer in front.
    page.m_layerNumber = 2;
    page.m_thickness = 4.0f;
    page.m_poisson = 0.35f;
    page.m_k1 = 5000.0f;
    FakeControls fc;
    // Gives the fake controls the field names that the page puts between the layer and the reason
    // in its messages.
    fc.names = {{M::IDC_THICKNESS, "Thickness (inches)"}, {M::IDC_POISSON, "Poisson's Ratio"}, {M::IDC_K1, "K1"}};
    page.Attach(&fc, nullptr);
    page.Activate();
    zk::MessageRecorder messages;
    fc.Type(M::IDC_POISSON, "0.4x");
    messages.Expect("Layer 2, Poisson's Ratio: Please enter a number.", "Input error");
    // The second argument is the text to put back on refusal, here what the field held before the
    // typing. The focus goes back to the field as well.
    EXPECT_FALSE(page.CheckField(M::IDC_POISSON, "0.35"));
    messages.Verify();
    EXPECT_EQ(fc[M::IDC_POISSON].text, "0.35");
    EXPECT_EQ(page.m_poisson, 0.35f);
    EXPECT_EQ(fc.focus.back(), M::IDC_POISSON);

    fc.Type(M::IDC_THICKNESS, "-1");
    fc.Type(M::IDC_K1, "0");
    fc.focus.clear();
    messages.Expect(
        "Layer 2, Thickness (inches): Thickness must be greater than 0.\nLayer 2, K1: K1 must be greater than 0.\n",
        "Input error");
    EXPECT_FALSE(page.OnKillActive());
    messages.Verify();
    // Two fields are refused but the focus moves once, to the first one named. A second move would
    // leave the user in K1.
    EXPECT_EQ(fc.focus, std::vector<int>{M::IDC_THICKNESS});
}

// Works the sublayer page: surface, leveling and base rows, and a Combined row computed from them.
// A test changes m first if it needs to, since Open copies it into the page.
class Asphalt1Test : public ::testing::Test {
protected:
    void Open() {
        page.GetData(m);
        page.Attach(&fc, nullptr);
        page.Activate();
    }
    void Type(int row, int column, const std::string& text) {
        fc.Type(A1::kIds[row][column], text);
        // Leaving the field is what takes the text in and recomputes the means. A failed ASSERT
        // ends only this helper, not the test that called it.
        ASSERT_TRUE(page.OnFieldLeft(A1::kIds[row][column])) << messages.Describe();
    }
    // Reads the text in the control and not the page's member, so the value is as rounded for
    // display: 314285.71 comes back as 314286.
    float Shown(int row, int column) { return std::strtof(fc[A1::kIds[row][column]].text.c_str(), nullptr); }

    CCorvexMaterialData m = FourLayers();
    A1 page;
    FakeControls fc;
    zk::MessageRecorder messages;
};

TEST_F(Asphalt1Test, CombinedRowIsTheThicknessWeightedMean) {
    // Surface 1.5 in of 400000 psi, leveling 2 in of 250000, base 0 in.
    m.m_subModulus[0] = 400000.0f;
    m.m_subModulus[1] = 250000.0f;
    m.m_subModulus[2] = 999999.0f;  // no thickness, no weight
    m.m_subPoisson[0] = 0.30f;
    m.m_subPoisson[1] = 0.40f;
    Open();
    // Worked by hand: 1.5 + 2 + 0 = 3.5; (1.5 x 400000 + 2 x 250000) / 3.5
    // = 1100000 / 3.5 = 314285.71; (0.45 + 0.8) / 3.5 = 0.357143.
    EXPECT_FLOAT_EQ(page.m_value[A1::kCombined][A1::kThick], 3.5f);
    EXPECT_NEAR(page.m_value[A1::kCombined][A1::kMod], 314285.71f, 0.05f);
    EXPECT_NEAR(page.m_value[A1::kCombined][A1::kPois], 0.357143f, 1e-6f);
    EXPECT_EQ(fc[A1::kIds[A1::kCombined][A1::kThick]].text, "3.5");
    // Shown with six significant digits, while the member keeps the finer value checked above.
    EXPECT_EQ(fc[A1::kIds[A1::kCombined][A1::kMod]].text, "314286");

    // A base course of 1.5 in at 100000 psi: thickness 5, every mean again
    // (1100000 + 150000) / 5 = 250000.
    Type(A1::kBase, A1::kMod, "100000");
    EXPECT_FLOAT_EQ(Shown(A1::kCombined, A1::kMod), 314286.0f) << "base has no thickness yet";
    Type(A1::kBase, A1::kThick, "1.5");
    EXPECT_FLOAT_EQ(Shown(A1::kCombined, A1::kThick), 5.0f);
    EXPECT_FLOAT_EQ(Shown(A1::kCombined, A1::kMod), 250000.0f);
    // (0.45 + 0.8 + 1.5 x 0.3) / 5 = 0.34
    EXPECT_NEAR(Shown(A1::kCombined, A1::kPois), 0.34f, 1e-6f);

    // A typed Combined value is never read: the sublayers decide.
    fc.Type(A1::kIds[A1::kCombined][A1::kMod], "1");
    // The 1 typed over the Combined modulus was never followed by OnFieldLeft. Leaving the page
    // reads all the fields, and even then the mean of 250000 stands.
    ASSERT_TRUE(page.OnKillActive());
    CCorvexMaterialData out = FourLayers();
    page.PutData(out);
    EXPECT_FLOAT_EQ(out.m_thickness[0], 5.0f);
    EXPECT_FLOAT_EQ(out.m_modulus[0], 250000.0f);
    EXPECT_NEAR(out.m_poisson[0], 0.34f, 1e-6f);
    // The sublayer rows go to their own arrays.
    EXPECT_EQ(out.m_subThickness[2], 1.5f);
    EXPECT_EQ(out.m_subModulus[2], 100000.0f);
    EXPECT_EQ(out.m_subModulus[0], 400000.0f);
    EXPECT_EQ(out.m_subPoisson[1], 0.40f);
    // Density and Ko were not typed in this test, so the sublayers' default values have to come
    // through unchanged.
    EXPECT_EQ(out.m_subDensity[0], 150.0f);
    EXPECT_EQ(out.m_subKo[1], 1.5f);
}

TEST_F(Asphalt1Test, UnopenedPageGivesTheLayerBackAsItCame) {
    // A record whose layer 1 is not the mean of its sublayers (as an older
    // file may hold it): a tab never opened changes nothing.
    m.m_modulus[0] = 123456.0f;
    // The sublayers add up to 1.5 + 2 = 3.5, so 3.25 can be told from a recomputed thickness.
    m.m_thickness[0] = 3.25f;
    page.GetData(m);
    CCorvexMaterialData out = m;
    page.PutData(out);
    EXPECT_EQ(out.m_modulus[0], 123456.0f);
    EXPECT_EQ(out.m_thickness[0], 3.25f);
    // Opened, the page shows and gives back the means.
    page.Attach(&fc, nullptr);
    // Activation computes the Combined row. From here on PutData hands out the means in place of
    // the layer's own values.
    page.Activate();
    page.PutData(out);
    EXPECT_FLOAT_EQ(out.m_thickness[0], 3.5f);
}

TEST_F(Asphalt1Test, EachColumnRecomputesItsOwnMean) {
    Open();
    // Compared exactly further down: a density edit must leave the modulus mean alone, not work it
    // out again with a slightly different rounding.
    const float before = page.m_value[A1::kCombined][A1::kMod];
    // Density 1.5 x 120 + 2 x 150 = 480; / 3.5 = 137.142857.
    Type(A1::kSurface, A1::kDens, "120");
    EXPECT_NEAR(page.m_value[A1::kCombined][A1::kDens], 137.142857f, 1e-4f);
    EXPECT_EQ(page.m_value[A1::kCombined][A1::kMod], before);
    // Ko 1.5 x 1.5 + 2 x 1.0 = 4.25; / 3.5 = 1.2142857.
    Type(A1::kLeveling, A1::kKo, "1.0");
    EXPECT_NEAR(page.m_value[A1::kCombined][A1::kKo], 1.2142857f, 1e-6f);
}

TEST_F(Asphalt1Test, NoSublayerThicknessDividesByNothing) {
    Open();
    const float modulus = page.m_value[A1::kCombined][A1::kMod];
    Type(A1::kSurface, A1::kThick, "0");
    // The first zero leaves leveling as the only weight. This one removes that too, and with the
    // base already at 0 the mean would be 0 / 0.
    Type(A1::kLeveling, A1::kThick, "0");
    EXPECT_EQ(page.m_value[A1::kCombined][A1::kThick], 0.0f);
    EXPECT_EQ(page.m_value[A1::kCombined][A1::kMod], modulus) << "kept, not NaN";
    // Editing a modulus also recomputes its mean, so the zero total has to be caught on this path
    // as well as when a thickness changes.
    Type(A1::kSurface, A1::kMod, "1");
    EXPECT_EQ(page.m_value[A1::kCombined][A1::kMod], modulus);
    EXPECT_EQ(fc[A1::kIds[A1::kCombined][A1::kMod]].text.find("nan"), std::string::npos);
}

// The engines get the Combined row: it is what the page checks on leaving.
TEST_F(Asphalt1Test, LeavingRefusesACombinedRowTheEnginesCannotUse) {
    Open();
    ASSERT_TRUE(page.OnKillActive()) << messages.Describe();
    // Surface 1.5 in at 0.5 and leveling 2 in at 0.6: (0.75 + 1.2) / 3.5 = 0.557.
    Type(A1::kSurface, A1::kPois, "0.5");
    // A ratio of 0.6 is accepted in a sublayer field, because the limit applies to the Combined
    // row and only when the page is left.
    Type(A1::kLeveling, A1::kPois, "0.6");
    messages.Expect("Poisson's ratio must be at least 0 and less than 0.5.\n", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    // The surface still holds 0.5, which would be refused as a layer's own ratio. The page is left
    // all the same, as the mean is below 0.5.
    Type(A1::kLeveling, A1::kPois, "0.45");  // (0.75 + 0.9) / 3.5 = 0.471
    EXPECT_TRUE(page.OnKillActive()) << messages.Describe();
    // No sublayer thickness: no layer the engines can run.
    Type(A1::kSurface, A1::kThick, "0");
    Type(A1::kLeveling, A1::kThick, "0");
    messages.Expect("Thickness must be greater than 0.\n", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
}

TEST_F(Asphalt1Test, RefusedSublayerEntryComesBack) {
    Open();
    // Typed straight into the control because the Type helper demands that the entry be accepted.
    fc.Type(A1::kIds[A1::kLeveling][A1::kThick], "two");
    messages.Expect("Please enter a number.", "Input error");
    EXPECT_FALSE(page.OnFieldLeft(A1::kIds[A1::kLeveling][A1::kThick]));
    // The text comes back from the stored thickness, and the total of 3.5 shows that the refused
    // entry never entered the mean.
    EXPECT_EQ(fc[A1::kIds[A1::kLeveling][A1::kThick]].text, "2");
    EXPECT_FLOAT_EQ(page.m_value[A1::kCombined][A1::kThick], 3.5f);
}

// --- help ----------------------------------------------------------------------

TEST(LayerPagesHelp, EveryControlHasItsTopic) {
    L layer;
    CAsphaltPage asphalt;
    A1 asphalt1;
    CGranularPage granular;
    CCohesivePage cohesive;
    CMeshDlg mesh;
    // The number after the null pointer is the dialog's, and it forms part of each help id. For
    // the layer list, 132 is 0x84 in the upper half and 1073 is 0x431 in the lower, with the top
    // bit set: 0x80840431.
    zk::test::ExpectEveryControlHasItsTopic(ZELKOR_ANALYSIS_HELP_DIR, {{&layer, "layer_data.txt", nullptr, 132, 8},
                                                                       {&asphalt, "asphalt.txt", nullptr, 137, 6},
                                                                       {&asphalt1, "asphalt1.txt", nullptr, 150, 21},
                                                                       {&granular, "granular.txt", nullptr, 138, 11},
                                                                       {&cohesive, "cohesive.txt", nullptr, 136, 11},
                                                                       {&mesh, "Mesh.txt", nullptr, 142, 5}});
    // By hand: the layer list, 0x80000000 + 132 x 65536 + 1073.
    EXPECT_EQ(layer.HelpIdOf(1073), 0x80840431u);
}

}  // namespace
