// The finite-element mesh rules and the mesh dialog's model without
// windows: default counts against a table worked by hand, the aspect-ratio
// check and its messages, the dialog's lists, edits and Default, the
// regeneration after a layer change and the size test before a run.
#include "app/analysis/pages/mesh_dialog.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

using D = CMeshDlg;
using zk::MsgButtons;
using zk::MsgIcon;
using zk::MsgResult;
using zk::pages::test::FakeControls;
using Rows = std::vector<std::vector<std::string>>;

class FakeLists : public zk::pages::ListAccess {
public:
    void SetRows(int id, const Rows& r) override { rows[id] = r; }
    void SetCell(int id, int index, int column, const std::string& text) override {
        rows[id].at(static_cast<std::size_t>(index)).at(static_cast<std::size_t>(column)) = text;
    }
    void SelectRow(int id, int index) override { selected[id] = index; }
    int SelectedRow(int id) const override {
        auto it = selected.find(id);
        return it == selected.end() ? -1 : it->second;
    }
    std::map<int, Rows> rows;
    std::map<int, int> selected;
};

struct Stack {
    std::vector<float> t;  // inches
    float a;               // inches
    int n;                 // lateral boundary
};

D Dialog(const Stack& s) {
    D d;
    d.m_layerCount = static_cast<int>(s.t.size());
    for (std::size_t i = 0; i < s.t.size(); ++i) d.m_thickness[i] = s.t[i];
    d.m_contactRadius = s.a;
    d.m_lateralBoundary = s.n;
    return d;
}

std::vector<int> Zones(const D& d) { return {d.m_workZone, d.m_workZone + 4}; }
std::vector<int> Layers(const D& d) { return {d.m_workLayer, d.m_workLayer + d.m_layerCount}; }

// Each row worked by hand (single precision does not move any of them off
// an integer boundary):
//
// A: t1 = 4: n1 = trunc(2 x 5 / 6 + 0.49) + 5 = trunc(2.157) + 5 = 7,
//    h = 4 / 7 = 0.571429. a = 5.806, N = 40:
//    zone 1 = trunc(5.806 / 0.571429) + 1 = trunc(10.16) + 1 = 11,
//    zone 2 = trunc(2a / 2h) + 1 = 11, zone 3 = trunc(3a / 3h) + 1 = 11,
//    zone 4 = trunc(34a / 4h) + 1 = trunc(86.36) + 1 = 87 (120 in all).
//    w = a / 11 = 0.527818; layer 2 (f = 2): trunc(6 / 1.05564) + 1 = 6,
//    floor max(6, 5) = 6; layer 3 (f = 3): trunc(18 / 1.58345) + 1 = 12,
//    floor 18; layer 4 (f = 4, last): trunc(32.5 / 2.11127) + 1 = 16,
//    floor max(16, 10) = 16.
// B: one layer of 2 in: n1 = trunc(0.49) + 5 = 5, h = 0.4; a = 5, N = 10:
//    each zone trunc(12.5) + 1 = 13 (zone 4: 4 x 5 / 1.6 = 12.5).
// C: t = 1.5, 3, 30; a = 4, N = 20: n1 = 5, h = 0.3; zones 1-3
//    trunc(13.33) + 1 = 14, zone 4 trunc(14 x 4 / 1.2 = 46.67) + 1 = 47;
//    w = 4 / 14 = 0.285714; layer 2 (f = 2.5): trunc(4.2) + 1 = 5, floor 5;
//    layer 3 (f = 4): trunc(30 / 1.142857 = 26.25) + 1 = 27, floor 15.
// D: t = 10, 12; a = 10, N = 10: n1 = 10 (t1 > 8), h = 1; each zone
//    trunc(10) + 1 = 11; w = 10 / 11; last layer (f = 4):
//    trunc(12 / 3.636) + 1 = 4, but at least max(trunc(6), 10) = 10.
TEST(DefaultMesh, HandWorkedTable) {
    struct Case {
        const char* name;
        Stack s;
        std::vector<int> zones, layers;
    } cases[] = {
        {"A", {{4, 6, 18, 32.5f}, 5.806f, 40}, {11, 11, 11, 87}, {7, 6, 18, 16}},
        {"B", {{2}, 5, 10}, {13, 13, 13, 13}, {5}},
        {"C", {{1.5f, 3, 30}, 4, 20}, {14, 14, 14, 47}, {5, 5, 27}},
        {"D", {{10, 12}, 10, 10}, {11, 11, 11, 11}, {10, 10}},
    };
    for (const Case& c : cases) {
        D d = Dialog(c.s);
        d.ComputeDefaultMesh(0);
        EXPECT_EQ(Zones(d), c.zones) << c.name;
        EXPECT_EQ(Layers(d), c.layers) << c.name;
    }
}

TEST(DefaultMesh, FirstLayerRows) {
    // n1 = 5 below 2 in, 10 above 8 in, trunc((t - 2) x 5 / 6 + 0.49) + 5
    // between: 5 in gives trunc(2.99) + 5 = 7, 8 in trunc(5.49) + 5 = 10.
    const struct {
        float t1;
        int n1;
    } cases[] = {{0.5f, 5}, {1.5f, 5}, {2, 5}, {3.5f, 6}, {5, 7}, {8, 10}, {9, 10}, {20, 10}};
    for (const auto& c : cases) {
        D d = Dialog({{c.t1}, 5.806f, 40});
        d.ComputeDefaultMesh(0);
        EXPECT_EQ(d.m_workLayer[0], c.n1) << c.t1;
    }
}

TEST(DefaultMesh, LowerLayersHaveTheirFloors) {
    // Wide elements (t1 = 10: n1 = 10, h = 1; a = 5.5: zone 1 = 6,
    // w = 0.916667) over thin layers: every layer but the last gets at least
    // 5 rows and one per inch, the last at least 10 and one per 2 in.
    // Layer 2: f = 1.75, trunc(7.5 / 1.60417 = 4.68) + 1 = 5 < 7 (one per inch);
    // layers 3, 4: trunc(0.87), trunc(0.67) + 1 = 1 < 5; layer 5: f = 4,
    // trunc(45 / 3.66667 = 12.27) + 1 = 13 < trunc(45 / 2) = 22.
    D d = Dialog({{10, 7.5f, 2, 2, 45}, 5.5f, 40});
    d.ComputeDefaultMesh(0);
    EXPECT_EQ(Layers(d), (std::vector<int>{10, 7, 5, 5, 22}));
}

TEST(DefaultMesh, SIGivesTheSameCountsAsEnglish) {
    for (const Stack& s : {Stack{{4, 6, 18, 32.5f}, 5.806f, 40}, Stack{{1.5f, 3, 30}, 4, 20}}) {
        D english = Dialog(s);
        english.ComputeDefaultMesh(0);
        D si = Dialog(s);
        for (int i = 0; i < si.m_layerCount; ++i) si.m_thickness[i] *= 25.4f;
        si.m_contactRadius *= 25.4f;
        si.ComputeDefaultMesh(1);
        EXPECT_EQ(Zones(si), Zones(english));
        EXPECT_EQ(Layers(si), Layers(english));
        EXPECT_FLOAT_EQ(si.m_thickness[0], s.t[0] * 25.4f) << "inputs stay in document units";
    }
}

TEST(DefaultMesh, DegenerateInputsStillGiveAtLeastOneElement) {
    // No load radius, no thickness, a boundary inside the 6a bound: no
    // division by zero, no negative count, nothing indexed past the six.
    D d = Dialog({{0, 0, -3}, 0, 4});
    d.ComputeDefaultMesh(0);
    for (int z : Zones(d)) EXPECT_GE(z, 1);
    for (int n : Layers(d)) EXPECT_GE(n, 1);
    D many = Dialog({{4, 6}, 5.806f, 40});
    many.m_layerCount = 9;
    many.ComputeDefaultMesh(0);
    EXPECT_EQ(many.UsedLayers(), 6);
}

TEST(AspectRatio, LimitsAndMessages) {
    // a = 1, N = 10, zones 1, 2, 3, 4: every element 1 wide.
    struct Case {
        std::vector<float> t;
        std::vector<int> layers;
        int zone1;
        const char* message;  // "" passes
    } cases[] = {
        {{4}, {1}, 1, ""},   // 4 / 1: exactly 4 passes
        {{4}, {16}, 1, ""},  // 0.25 / 1: exactly 0.25 passes
        // 4 / 17 = 0.235: too flat; suggest trunc(1 / (4 x 0.235)) + 1 = 2 across.
        {{4},
         {17},
         1,
         "Invalid aspect ratio in layer 1, region 1.\nSuggested number of elements in region 1 is 2.\n"
         "Maximum aspect ratio allowed is 1:4.0 or 4.0:1"},
        // 4 / 1 over 0.5 wide: 8, too tall; suggest trunc(4 / (4 x 0.5)) + 1 = 3 rows.
        {{4},
         {1},
         2,
         "Invalid aspect ratio in layer 1, region 1.\nSuggested number of elements in layer 1 is 3.\n"
         "Maximum aspect ratio allowed is 1:4.0 or 4.0:1"},
        // Zone by zone, layer by layer: layer 2 of zone 1 comes first.
        {{4, 4},
         {1, 20},
         1,
         "Invalid aspect ratio in layer 2, region 1.\nSuggested number of elements in region 1 is 2.\n"
         "Maximum aspect ratio allowed is 1:4.0 or 4.0:1"},
    };
    for (const Case& c : cases) {
        D d = Dialog({c.t, 1, 10});
        d.m_workZone[0] = c.zone1;
        d.m_workZone[1] = 2;
        d.m_workZone[2] = 3;
        d.m_workZone[3] = 4;
        for (std::size_t i = 0; i < c.layers.size(); ++i) d.m_workLayer[i] = c.layers[i];
        EXPECT_EQ(d.AspectRatioProblem(), c.message);
    }
}

TEST(AspectRatio, ZeroOrNegativeCountsFailWithoutDividing) {
    D d = Dialog({{4}, 1, 10});
    int zones[4] = {1, 2, 3, 4};
    std::copy(zones, zones + 4, d.m_workZone);
    d.m_workLayer[0] = 0;
    EXPECT_EQ(d.AspectRatioProblem(),
              "Invalid aspect ratio in layer 1, region 1.\nSuggested number of elements in layer 1 is 2.\n"
              "Maximum aspect ratio allowed is 1:4.0 or 4.0:1");
    d.m_workLayer[0] = 4;
    d.m_workZone[2] = -3;
    EXPECT_NE(d.AspectRatioProblem().find("layer 1, region 3."), std::string::npos) << d.AspectRatioProblem();
}

// --- the dialog model ------------------------------------------------------------

class MeshDialogTest : public ::testing::Test {
protected:
    void Open() {
        d = Dialog({{4, 6, 18, 32.5f}, 5.806f, 40});
        d.m_name[0] = "AC";
        d.m_name[1] = "Aggregate Base";
        const int zones[4] = {11, 11, 11, 87};
        const int layers[4] = {7, 6, 18, 16};
        std::copy(zones, zones + 4, d.m_zoneCount);
        std::copy(layers, layers + 4, d.m_layerElements);
        d.SetLists(&lists);
        d.Attach(&fc, nullptr);
        d.Activate();
    }
    const Rows& RangeRows() { return lists.rows[D::IDC_RANGE_LIST]; }
    const Rows& LayerRows() { return lists.rows[D::IDC_LAYER_LIST]; }
    void Pick(int list, int row) {
        lists.selected[list] = row;
        d.OnListSelection(list);
    }

    D d;
    FakeControls fc;
    FakeLists lists;
    zk::MessageRecorder messages;
};

TEST(MeshDialogTexts, RangeLabels) {
    EXPECT_EQ(D::RangeLabel(0, 40), "1        R =  0 -  a");
    EXPECT_EQ(D::RangeLabel(1, 40), "2        R =  a -  3a");
    EXPECT_EQ(D::RangeLabel(2, 40), "3        R =  3a -  6a");
    EXPECT_EQ(D::RangeLabel(3, 40), "4        R =  6a -  40a");
    EXPECT_EQ(D::RangeLabel(3, 15), "4        R =  6a -  15a");
    EXPECT_EQ(D::RangeLabel(4, 40), "");
    D d;
    EXPECT_EQ(d.Caption(), "Modify Finite Element Mesh");
    EXPECT_EQ(d.DialogId(), 142);
    EXPECT_EQ(d.TopicFile(), "Mesh.txt");
    EXPECT_EQ(d.HelpIdOf(D::IDC_RANGE_LIST), 0x808E0444u);  // 0x80000000 + 142 x 65536 + 1092
    EXPECT_EQ(d.HelpIdOf(D::IDC_HELP), 0u);
}

TEST_F(MeshDialogTest, OpeningFillsBothListsAndEdits) {
    Open();
    ASSERT_EQ(RangeRows().size(), 4u);
    EXPECT_EQ(RangeRows()[0], (std::vector<std::string>{"1        R =  0 -  a", "   11"}));
    EXPECT_EQ(RangeRows()[3], (std::vector<std::string>{"4        R =  6a -  40a", "   87"}));
    ASSERT_EQ(LayerRows().size(), 4u);
    EXPECT_EQ(LayerRows()[0], (std::vector<std::string>{"1         AC", " 4.00", "    7"}));
    EXPECT_EQ(LayerRows()[1], (std::vector<std::string>{"2         Aggregate Base", " 6.00", "    6"}));
    EXPECT_EQ(LayerRows()[2][1], "18.00");
    EXPECT_EQ(lists.selected[D::IDC_RANGE_LIST], 0);
    EXPECT_EQ(lists.selected[D::IDC_LAYER_LIST], 0);
    EXPECT_EQ(fc[D::IDC_RANGE_COUNT].text, "11");
    EXPECT_EQ(fc[D::IDC_LAYER_COUNT].text, "7");
}

TEST_F(MeshDialogTest, EditingASelectedRow) {
    Open();
    Pick(D::IDC_RANGE_LIST, 3);
    EXPECT_EQ(fc[D::IDC_RANGE_COUNT].text, "87");
    EXPECT_EQ(fc.focus.back(), D::IDC_RANGE_COUNT);
    fc.Type(D::IDC_RANGE_COUNT, "90");
    EXPECT_TRUE(d.OnFieldLeft(D::IDC_RANGE_COUNT));
    EXPECT_EQ(d.m_workZone[3], 90);
    EXPECT_EQ(RangeRows()[3][1], "   90");
    EXPECT_EQ(d.m_zoneCount[3], 87) << "the result waits for OK";

    Pick(D::IDC_LAYER_LIST, 2);
    EXPECT_EQ(fc[D::IDC_LAYER_COUNT].text, "18");
    fc.Type(D::IDC_LAYER_COUNT, "20");
    EXPECT_TRUE(d.OnFieldLeft(D::IDC_LAYER_COUNT));
    EXPECT_EQ(LayerRows()[2][2], "   20");
    // Rows beyond the stack are not taken.
    Pick(D::IDC_LAYER_LIST, 4);
    EXPECT_EQ(d.SelectedLayer(), 2);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

// A row clicked while the edit still has the focus (GTK tells of the click
// first): the count typed is taken for the row the edit showed, and a count
// refused keeps the list on that row with the keys in the edit.
TEST_F(MeshDialogTest, ARowChosenBeforeTheEditIsLeftKeepsWhatWasTyped) {
    Open();
    Pick(D::IDC_RANGE_LIST, 3);
    fc.Type(D::IDC_RANGE_COUNT, "90");
    Pick(D::IDC_RANGE_LIST, 1);
    EXPECT_EQ(d.m_workZone[3], 90);
    EXPECT_EQ(RangeRows()[3][1], "   90");
    EXPECT_EQ(d.SelectedRange(), 1);
    EXPECT_EQ(fc[D::IDC_RANGE_COUNT].text, "11");

    Pick(D::IDC_LAYER_LIST, 2);
    fc.Type(D::IDC_LAYER_COUNT, "20");
    Pick(D::IDC_LAYER_LIST, 0);
    EXPECT_EQ(d.m_workLayer[2], 20);
    EXPECT_EQ(LayerRows()[2][2], "   20");

    fc.Type(D::IDC_LAYER_COUNT, "0");
    fc.focus.clear();
    messages.Expect("Please enter an integer between 1 and 80.", "Input error");
    Pick(D::IDC_LAYER_LIST, 3);
    messages.Verify();
    EXPECT_EQ(d.SelectedLayer(), 0);
    EXPECT_EQ(lists.selected[D::IDC_LAYER_LIST], 0) << "the list back on the row the edit shows";
    EXPECT_EQ(fc[D::IDC_LAYER_COUNT].text, "7");
    ASSERT_FALSE(fc.focus.empty());
    EXPECT_EQ(fc.focus.back(), D::IDC_LAYER_COUNT);
    EXPECT_EQ(d.m_workLayer[0], 7);
    EXPECT_EQ(d.m_workLayer[3], 16);
}

TEST_F(MeshDialogTest, RefusedCountsComeBack) {
    Open();
    Pick(D::IDC_RANGE_LIST, 1);
    const struct {
        int edit;
        const char* typed;
        const char* message;
        const char* back;
    } cases[] = {
        {D::IDC_RANGE_COUNT, "0", "Please enter an integer between 1 and 120.", "11"},
        {D::IDC_RANGE_COUNT, "-5", "Please enter an integer between 1 and 120.", "11"},
        {D::IDC_RANGE_COUNT, "121", "Please enter an integer between 1 and 120.", "11"},
        {D::IDC_RANGE_COUNT, "ten", "Please enter an integer.", "11"},
        {D::IDC_LAYER_COUNT, "0", "Please enter an integer between 1 and 80.", "7"},
        {D::IDC_LAYER_COUNT, "81", "Please enter an integer between 1 and 80.", "7"},
    };
    for (const auto& c : cases) {
        fc.Type(c.edit, c.typed);
        messages.Expect(c.message, "Input error");
        EXPECT_FALSE(d.OnFieldLeft(c.edit)) << c.typed;
        EXPECT_EQ(fc[c.edit].text, c.back) << c.typed;
        messages.Verify();
    }
    EXPECT_EQ(d.m_workZone[1], 11);
    EXPECT_EQ(d.m_workLayer[0], 7);
    EXPECT_EQ(RangeRows()[1][1], "   11");
}

TEST_F(MeshDialogTest, DefaultRewritesEveryCount) {
    Open();
    d.m_thickness[0] = 2;  // n1 = 5, h = 0.4
    d.m_contactRadius = 5;
    d.m_lateralBoundary = 10;
    d.m_layerCount = 1;
    d.OnCommand(D::IDC_DEFAULT);
    EXPECT_EQ(Zones(d), (std::vector<int>{13, 13, 13, 13}));
    EXPECT_EQ(d.m_workLayer[0], 5);
    EXPECT_EQ(RangeRows()[2][1], "   13");
    EXPECT_EQ(LayerRows()[0][2], "    5");
    EXPECT_EQ(fc[D::IDC_RANGE_COUNT].text, "13");
    EXPECT_EQ(fc[D::IDC_LAYER_COUNT].text, "5");
    d.OnCommand(D::IDC_HELP);  // no action
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(MeshDialogTest, OkChecksTheAspectRatio) {
    Open();
    fc.Type(D::IDC_RANGE_COUNT, "2");  // zone 1 of 5.806 in in 2: 2.9 wide
    // Layer 1: 4 / 7 = 0.571 high; 0.571 / 2.903 = 0.197: too flat.
    // Suggested trunc(5.806 / (4 x 0.5714)) + 1 = trunc(2.54) + 1 = 3.
    const std::string text =
        "Invalid aspect ratio in layer 1, region 1.\nSuggested number of elements in region 1 is 3.\n"
        "Maximum aspect ratio allowed is 1:4.0 or 4.0:1";
    messages.Expect(text, "Warning", MsgResult::Retry);
    EXPECT_FALSE(d.OnKillActive()) << "Retry stays";
    EXPECT_EQ(messages.Last().buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(messages.Last().icon, MsgIcon::Warning);
    messages.Expect(text, "Warning", MsgResult::Cancel);
    EXPECT_TRUE(d.OnKillActive()) << "Cancel takes the counts as they are";
    d.OnOK();
    EXPECT_EQ(d.m_zoneCount[0], 2);
    EXPECT_EQ(d.m_layerElements[0], 7);

    fc.Type(D::IDC_RANGE_COUNT, "11");
    EXPECT_TRUE(d.OnKillActive());
    EXPECT_EQ(messages.Count(), 2u);
}

// --- document rules --------------------------------------------------------------

CCorvexDocData NewDoc() {
    CCorvexDocData doc;
    doc.SetDefaults();  // 4 layers: 3.5, 6, 18, 32.5 in; 9000 lb on 85 psi
    return doc;
}

// The new document by hand: a = sqrt(9000 / (85 x 3.141592654)) = 5.80546;
// n1 = trunc(1.5 x 5 / 6 + 0.49) + 5 = trunc(1.74) + 5 = 6, h = 0.583333;
// zones 1-3 trunc(9.952) + 1 = 10, zone 4 trunc(34a / 4h = 84.59) + 1 = 85;
// w = 0.580546; layer 2 trunc(6 / 1.16109 = 5.17) + 1 = 6 (floor 6);
// layer 3 trunc(18 / 1.74164 = 10.34) + 1 = 11, floor 18; layer 4
// trunc(32.5 / 2.32218 = 13.995) + 1 = 14, floor max(16, 10) = 16.
const std::vector<int> kNewZones = {10, 10, 10, 85};
const std::vector<int> kNewLayers = {6, 6, 18, 16};

std::vector<int> DocZones(const CCorvexDocData& d) { return {d.m_zoneElements, d.m_zoneElements + 4}; }
std::vector<int> DocLayers(const CCorvexDocData& d, int n = 4) { return {d.m_layerElements, d.m_layerElements + n}; }

TEST(RegenerateMesh, FirstConfirmationReplacesEverything) {
    CCorvexDocData doc = NewDoc();
    EXPECT_NEAR(doc.m_contactRadius, 5.80546f, 1e-4f);
    RegenerateMesh(doc, 4);
    EXPECT_EQ(DocZones(doc), kNewZones);
    EXPECT_EQ(DocLayers(doc), kNewLayers);
    EXPECT_EQ(doc.m_radialElements, 115);
    EXPECT_EQ(doc.m_verticalRows, 46 + 8);
}

TEST(RegenerateMesh, SIDocumentGetsTheSameCounts) {
    CCorvexDocData doc = NewDoc();
    doc.ConvertUnits(1);
    doc.m_flags |= kFlagSI;
    RegenerateMesh(doc, 0);
    EXPECT_EQ(DocZones(doc), kNewZones);
    EXPECT_EQ(DocLayers(doc), kNewLayers);
}

TEST(RegenerateMesh, ConfirmedDocumentKeepsTheOldLayers) {
    CCorvexDocData doc = NewDoc();
    doc.m_flags |= kFlagAccepted;
    const int zones[4] = {12, 12, 12, 60};
    std::copy(zones, zones + 4, doc.m_zoneElements);
    for (int i = 0; i < 4; ++i) doc.m_layerElements[i] = 9;
    // A fifth layer: 3.5, 6, 18, 10, 22.5.
    doc.m_material.m_layerCount = 5;
    doc.m_material.m_thickness[3] = 10;
    doc.m_material.m_thickness[4] = 22.5f;
    RegenerateMesh(doc, 4);
    EXPECT_EQ(DocZones(doc), (std::vector<int>{12, 12, 12, 60}));
    // Only layer 5, the last: f = 4, trunc(22.5 / 2.32218 = 9.69) + 1 = 10,
    // floor max(11, 10) = 11.
    EXPECT_EQ(DocLayers(doc, 5), (std::vector<int>{9, 9, 9, 9, 11}));
    // A start past the stack replaces nothing; a negative one everything.
    RegenerateMesh(doc, 7);
    EXPECT_EQ(DocLayers(doc, 5), (std::vector<int>{9, 9, 9, 9, 11}));
}

TEST(MeshSize, LimitsAndCountsBelowOne) {
    const std::string horizontal =
        "No. of elements in the horizontal direction must be less than 120.\n"
        "Reduce distance to lateral boundary or specify coaser elements.";
    const std::string vertical =
        "No. of elements in the vertical direction must be less than 80.\n"
        "Reduce depth of roadbed soil or specify coaser elements.";
    const std::string zoneBelowOne = "No. of elements in each range of the horizontal direction must be at least 1.";
    const std::string layerBelowOne = "No. of elements in each layer must be at least 1.";
    const struct {
        std::vector<int> zones, layers;
        std::string message;
    } cases[] = {
        {{11, 11, 11, 87}, {20, 20, 20, 20}, ""},          // 120 and 80 pass
        {{11, 11, 11, 88}, {20, 20, 20, 20}, horizontal},  // 121
        {{11, 11, 11, 87}, {20, 20, 20, 21}, vertical},    // 81
        {{-50, 100, 60, 10}, {5, 5, 5, 5}, zoneBelowOne},  // sums to 120
        {{0, 10, 10, 10}, {5, 5, 5, 5}, zoneBelowOne},
        {{10, 10, 10, 10}, {-30, 50, 30, 30}, layerBelowOne},  // sums to 80
        {{INT_MAX, INT_MAX, 1, 1}, {5, 5, 5, 5}, horizontal},  // no wrap round
        {{10, 10, 10, 10}, {INT_MAX, INT_MAX, 1, 1}, vertical},
    };
    for (const auto& c : cases) {
        CCorvexDocData doc = NewDoc();
        std::copy(c.zones.begin(), c.zones.end(), doc.m_zoneElements);
        std::copy(c.layers.begin(), c.layers.end(), doc.m_layerElements);
        EXPECT_EQ(MeshSizeProblem(doc), c.message) << c.zones[0] << " " << c.layers[3];
    }
    // Only the layers in use count.
    CCorvexDocData doc = NewDoc();
    doc.m_layerElements[4] = 0;
    doc.m_layerElements[5] = 500;
    EXPECT_EQ(MeshSizeProblem(doc), "");

    zk::MessageRecorder messages;
    doc.m_zoneElements[0] = 200;
    messages.Expect(horizontal, "Run time error");
    EXPECT_FALSE(CheckMeshSize(doc));
    EXPECT_EQ(messages.Last().icon, MsgIcon::Error);
}

}  // namespace
