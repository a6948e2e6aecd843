// The Material Properties page of the Mechanistic Design sheet without
// windows: what the table shows for each design choice, the unit labels,
// the check of every cell on leaving it, layer-count changes and the
// context help.
#include "app/design/pages/doriviz_material_page.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using P = CDorivizMaterialPage;
using zk::pages::kWizBack;
using zk::pages::kWizFinish;
using zk::pages::kWizNext;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;

const char* const kInputError = "Input error";
constexpr int kNew = 0;
constexpr int kOverlay = 1;

// A new document's record: 4 pavement layers in English units.
CDorivizMaterialData NewRecord() {
    CDorivizMaterialData m;
    m.m_layerCount = 4;
    m.SetDefaults(0);
    return m;
}

class DorivizMaterialPageTest : public ::testing::Test {
protected:
    void Open(int choice, int flags = 0) {
        designChoice = choice;
        page.m_docFlags = flags;
        page.m_material = NewRecord();
        page.SetDesignChoice(&designChoice);
        page.Attach(&controls, &site);
        page.Activate();
    }
    // The user types into a cell and the focus moves on: the host checks
    // the cell as it was left.
    bool Enter(int id, const std::string& text) {
        const std::string before = controls.GetText(id);
        controls.Type(id, text);
        return page.CheckField(id, before);
    }
    std::vector<std::string> Column(const int (&ids)[P::kRows]) {
        std::vector<std::string> out;
        for (int id : ids) out.push_back(controls.GetText(id));
        return out;
    }

    P page;
    int designChoice = kNew;
    FakeControls controls;
    FakeSite site;
    zk::MessageRecorder messages;
};

using Strings = std::vector<std::string>;

TEST(DorivizMaterialPage, Constructor) {
    P p;
    EXPECT_EQ(p.Caption(), "Material Properties");
    EXPECT_EQ(p.DialogId(), 204);
    EXPECT_EQ(p.TopicFile(), "design_material.txt");
    for (int r = 0; r < P::kRows; ++r) {
        EXPECT_EQ(p.m_thicknessText[r].GetFormat(), "%5.2f");
        EXPECT_EQ(p.m_modulusText[r].GetFormat(), "%5.2f");
        EXPECT_EQ(p.m_poissonText[r].GetFormat(), "%5.2f");
    }
    EXPECT_FALSE(p.OverlayDesign()) << "no design choice yet: new pavement design";
    EXPECT_EQ(P::LayerCountMessage(), "Number of layers must be between 3 and 5.");
}

TEST_F(DorivizMaterialPageTest, NewDesignShowsThePavementLayersFromLayerOne) {
    Open(kNew);
    EXPECT_EQ(page.m_dorivizRows, 0);
    EXPECT_EQ(controls.GetText(P::IDC_LAYER_COUNT), "4");
    EXPECT_EQ(controls.GetText(P::IDC_VISCOSITY), "120");
    EXPECT_EQ(Column(P::kNameIds), (Strings{"AC", "Base", "Subbase", "Roadbed", "", ""}));
    EXPECT_EQ(Column(P::kRowLabelIds), (Strings{"1", "2", "3", "4", "5", ""}));
    // Row 0 (the layer to be designed) has no thickness before a design,
    // the roadbed none at all; "%5.2f" pads to five characters.
    EXPECT_EQ(Column(P::kThicknessIds), (Strings{"", " 6.00", "18.00", "", "", ""}));
    EXPECT_EQ(Column(P::kModulusIds), (Strings{"390000.00", "23000.00", "13000.00", "5000.00", "", ""}));
    EXPECT_EQ(Column(P::kPoissonIds), (Strings{" 0.35", " 0.40", " 0.40", " 0.45", "", ""}));
    EXPECT_EQ(controls.GetText(P::IDC_VISCOSITY_LABEL), "Kinematic viscosity of layer to be designed:");
    EXPECT_EQ(site.buttons, std::vector<int>{kWizBack | kWizFinish});
}

TEST_F(DorivizMaterialPageTest, OverlayDesignStartsAtTheOverlay) {
    Open(kOverlay, P::kFlagDesigned | P::kFlagBoundaryPage);
    EXPECT_EQ(page.m_dorivizRows, 1);
    EXPECT_EQ(Column(P::kNameIds), (Strings{"Doriviz AC", "AC", "Base", "Subbase", "Roadbed", ""}));
    EXPECT_EQ(Column(P::kRowLabelIds), (Strings{"0", "1", "2", "3", "4", "5"}));
    // A design has run: the overlay's thickness shows.
    EXPECT_EQ(Column(P::kThicknessIds), (Strings{" 0.50", "13.50", " 6.00", "18.00", "", ""}));
    EXPECT_EQ(controls.GetText(P::IDC_VISCOSITY_LABEL), "Doriviz kinematic viscosity:");
    EXPECT_EQ(site.buttons, std::vector<int>{kWizBack | kWizNext}) << "the Boundary page follows";
}

TEST_F(DorivizMaterialPageTest, DesignChoiceShowsAtTheNextVisitButNotInTheViscosityLabel) {
    Open(kNew, P::kFlagDesigned);
    EXPECT_EQ(controls.GetText(P::kThicknessIds[0]), "13.50");
    designChoice = kOverlay;
    page.Activate();
    EXPECT_EQ(controls.GetText(P::kNameIds[0]), "Doriviz AC");
    EXPECT_EQ(controls.GetText(P::kRowLabelIds[0]), "0");
    EXPECT_EQ(controls.GetText(P::kThicknessIds[0]), " 0.50");
    EXPECT_EQ(controls.GetText(P::IDC_VISCOSITY_LABEL), "Kinematic viscosity of layer to be designed:");
    designChoice = kNew;
    page.Activate();
    EXPECT_EQ(Column(P::kRowLabelIds), (Strings{"1", "2", "3", "4", "5", ""}));
    EXPECT_EQ(controls.GetText(P::kNameIds[4]), "");
}

TEST_F(DorivizMaterialPageTest, UnitLabelsFollowTheUnitSystem) {
    struct Row {
        int id;
        const char* english;
        const char* si;
    };
    const Row rows[] = {
        {P::IDC_THICKNESS_LABEL, "Thickness\n(inches)", "Thickness\n(mm)"},
        {P::IDC_MODULUS_LABEL, "Modulus\n(psi)", "Modulus\n(kpa)"},
        {P::IDC_VISCOSITY_UNIT, "(centistokes)", "(Pa*S)"},
    };
    for (int flags : {0, static_cast<int>(P::kFlagSI)}) {
        P fresh;
        FakeControls c;
        fresh.m_docFlags = flags;
        fresh.m_material = NewRecord();
        fresh.Attach(&c, nullptr);
        fresh.Activate();
        for (const Row& r : rows) {
            EXPECT_EQ(c.GetText(r.id), flags ? r.si : r.english) << r.id;
            EXPECT_EQ(P::UnitLabel(r.id, flags != 0), flags ? r.si : r.english);
        }
    }
    EXPECT_EQ(P::UnitLabel(P::IDC_LAYER_COUNT, true), "");
}

// Every positive-number cell: the refused entries and the accepted one,
// for a row in use, in a new design (row r shows layer r + 1).
TEST_F(DorivizMaterialPageTest, CellChecksRefuseWithTheirMessageAndBringTheOldValueBack) {
    struct Column {
        const int* ids;
        int row;
        float* (*field)(P&);
        const char* message;
        const char* shown;  // before and after a refusal
    };
    const Column columns[] = {
        {P::kThicknessIds, 1, [](P& p) { return p.m_material.m_thickness; }, "Thickness must be greater than 0.",
         " 6.00"},
        {P::kModulusIds, 3, [](P& p) { return p.m_material.m_modulus; }, "Modulus must be greater than 0.", "5000.00"},
        {P::kPoissonIds, 0, [](P& p) { return p.m_material.m_poisson; }, "Poisson's ratio must be greater than 0.",
         " 0.35"},
    };
    for (const Column& col : columns) {
        Open(kNew);
        const int id = col.ids[col.row];
        const int layer = col.row + 1;
        const float before = col.field(page)[layer];
        ASSERT_EQ(controls.GetText(id), col.shown);
        // "" reads as 0; "1e39" overflows single precision; "abc" is no
        // number at all.
        for (const char* bad : {"0", "-3", "abc", "", "1e39"}) {
            messages.Expect(std::string(bad) == "abc" ? zk::pages::kEnterNumber : col.message, kInputError);
            EXPECT_FALSE(Enter(id, bad)) << id << " " << bad;
            EXPECT_EQ(controls.GetText(id), col.shown) << id << " " << bad;
            EXPECT_EQ(col.field(page)[layer], before);
            ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
            messages.Clear();
        }
        EXPECT_TRUE(Enter(id, "0.25"));
        EXPECT_EQ(col.field(page)[layer], 0.25f);
        EXPECT_EQ(controls.GetText(id), " 0.25") << "reformatted";
        EXPECT_EQ(messages.Count(), 0u);
    }
}

// The overlay design's layered-elastic runs take no layer at a Poisson's
// ratio of 0.5 or above, the designed row and the roadbed included: each
// such entry is refused with its message and the old value comes back.
TEST_F(DorivizMaterialPageTest, PoissonsRatioMustLieBelowOneHalf) {
    struct Case {
        int row;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {0, "0.5", false}, {2, "0.75", false}, {3, "0.5", false},
        {1, "12", false},  {0, "0.49", true},  {3, "0.45", true},
    };
    for (const Case& c : cases) {
        Open(kNew);
        const int id = P::kPoissonIds[c.row];
        const int layer = c.row + 1;
        const float before = page.m_material.m_poisson[layer];
        const std::string shown = controls.GetText(id);
        if (!c.accepted) messages.Expect("Poisson's ratio must be less than 0.5.", kInputError);
        EXPECT_EQ(Enter(id, c.typed), c.accepted) << c.row << " " << c.typed;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(page.m_material.m_poisson[layer], static_cast<float>(std::atof(c.typed)));
        } else {
            EXPECT_EQ(page.m_material.m_poisson[layer], before) << c.typed;
            EXPECT_EQ(controls.GetText(id), shown) << c.typed;
        }
        EXPECT_EQ(messages.Count(), c.accepted ? 0u : 1u) << messages.Describe();
        messages.Clear();
    }
    // A ratio shown rounded up to "0.50" stays when its cell is passed.
    Open(kNew);
    EXPECT_TRUE(Enter(P::kPoissonIds[1], "0.498"));
    EXPECT_EQ(controls.GetText(P::kPoissonIds[1]), " 0.50");
    EXPECT_TRUE(page.OnFieldLeft(P::kPoissonIds[1]));
    EXPECT_EQ(page.m_material.m_poisson[2], 0.498f);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

// The rut and fatigue models take the logarithm of the viscosity: none of
// 0 or below passes, and the old value comes back.
TEST_F(DorivizMaterialPageTest, ViscosityMustBePositive) {
    for (const char* bad : {"0", "-120"}) {
        Open(kNew);
        const std::string shown = controls.GetText(P::IDC_VISCOSITY);
        messages.Expect("Kinematic viscosity must be greater than 0.", kInputError);
        EXPECT_FALSE(Enter(P::IDC_VISCOSITY, bad)) << bad;
        EXPECT_EQ(controls.GetText(P::IDC_VISCOSITY), shown);
        EXPECT_EQ(page.m_viscosity, 120.0f);
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        messages.Clear();
    }
    EXPECT_TRUE(Enter(P::IDC_VISCOSITY, "95"));
    EXPECT_EQ(page.m_viscosity, 95.0f);
    EXPECT_EQ(messages.Count(), 0u);
}

// Beyond the layers in use a cell cannot hold a value: it is emptied and
// the record gets 1. The roadbed (layer n) on a half-space has a modulus
// and Poisson's ratio but no thickness: its cell is emptied and the record
// keeps what it held (no made-up 1 that a rigid bottom would later use).
TEST_F(DorivizMaterialPageTest, CellsBeyondTheLayersInUseAreEmptied) {
    Open(kNew);
    const float roadbed = page.m_material.m_thickness[4];
    // Row 3 is the roadbed (layer 4), row 4 is layer 5.
    EXPECT_TRUE(Enter(P::kThicknessIds[3], "20"));
    EXPECT_EQ(controls.GetText(P::kThicknessIds[3]), "");
    EXPECT_EQ(page.m_material.m_thickness[4], roadbed);
    EXPECT_TRUE(Enter(P::kModulusIds[3], "7000"));
    EXPECT_EQ(page.m_material.m_modulus[4], 7000.0f) << "the roadbed's modulus is edited";
    for (const int* ids : {P::kThicknessIds, P::kModulusIds, P::kPoissonIds}) {
        EXPECT_TRUE(Enter(ids[4], "0")) << "no check where nothing is in use";
        EXPECT_EQ(controls.GetText(ids[4]), "");
    }
    EXPECT_EQ(page.m_material.m_thickness[5], 1.0f);
    EXPECT_EQ(page.m_material.m_modulus[5], 1.0f);
    EXPECT_EQ(page.m_material.m_poisson[5], 1.0f);
    EXPECT_TRUE(Enter(P::kPoissonIds[5], "0.3"));
    EXPECT_EQ(page.m_material.m_poisson[6], 1.0f) << "row 5 of a new design is layer 6";
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

// Over a rigid bottom the roadbed is a layer of its own depth, which only
// the engineer can give: its thickness cell is open and checked above 0.
// On a half-space it has none, and its cell is closed. A thickness the
// record holds from a flexible bottom is no thickness given.
TEST_F(DorivizMaterialPageTest, ARigidBottomAsksForTheRoadbedThickness) {
    for (const int choice : {kOverlay, kNew}) {
        SCOPED_TRACE(choice == kOverlay ? "overlay design" : "new design");
        const int roadbedRow = choice == kOverlay ? 4 : 3;  // layer 4 either way
        const int cell = P::kThicknessIds[roadbedRow];
        int bottom = 0;
        P fresh;
        FakeControls fields;
        int design = choice;
        fresh.SetDesignChoice(&design);
        fresh.SetBottomType(&bottom);
        fresh.m_material = NewRecord();
        fresh.m_material.m_thickness[4] = 1.0f;  // what the page used to put there
        fresh.Attach(&fields, &site);
        fresh.Activate();
        EXPECT_EQ(fresh.RoadbedRow(), roadbedRow);
        EXPECT_EQ(fields.GetText(cell), "");
        EXPECT_FALSE(fields[cell].enabled);
        EXPECT_FALSE(fresh.RoadbedThicknessMissing());

        // Rigid chosen on the Boundary page: the next visit opens the cell, empty.
        bottom = 1;
        fresh.OnSetActive();
        EXPECT_TRUE(fields[cell].enabled);
        EXPECT_EQ(fields.GetText(cell), "");
        EXPECT_TRUE(fresh.RoadbedThicknessMissing());
        EXPECT_EQ(fresh.RoadbedThicknessMessage(),
                  "With a rigid bottom, layer 4 (Roadbed) needs a thickness greater than 0.\n"
                  "Type it on the Material Properties page.");
        // Passing through the empty cell says nothing: nothing was typed.
        messages.Clear();
        EXPECT_TRUE(fresh.OnFieldLeft(cell));
        EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        // Letters are no number at all, and are told so.
        const std::pair<const char*, const char*> refusals[] = {
            {"0", P::kThicknessMustBePositive},
            {"-3", P::kThicknessMustBePositive},
            {"none", "Please enter a number."},
        };
        for (const auto& [bad, message] : refusals) {
            SCOPED_TRACE(bad);
            messages.Expect(message, kInputError);
            fields.Type(cell, bad);
            EXPECT_FALSE(fresh.OnFieldLeft(cell));
            messages.Verify();
            EXPECT_EQ(fields.GetText(cell), "");
            ASSERT_FALSE(fields.focus.empty());
            EXPECT_EQ(fields.focus.back(), cell);
            EXPECT_TRUE(fresh.RoadbedThicknessMissing());
        }
        fields.Type(cell, "100");
        EXPECT_TRUE(fresh.OnFieldLeft(cell));
        EXPECT_EQ(fields.GetText(cell), "100.00");
        EXPECT_EQ(fresh.m_material.m_thickness[4], 100.0f);
        EXPECT_FALSE(fresh.RoadbedThicknessMissing());
        // Left again as shown, or refused, it keeps the 100 given.
        EXPECT_TRUE(fresh.OnFieldLeft(cell));
        messages.Expect(P::kThicknessMustBePositive, kInputError);
        fields.Type(cell, "0");
        EXPECT_FALSE(fresh.OnFieldLeft(cell));
        EXPECT_EQ(fields.GetText(cell), "100.00");
        EXPECT_EQ(fresh.m_material.m_thickness[4], 100.0f);

        // Back to a flexible bottom: the cell closes, the record keeps its value.
        bottom = 0;
        fresh.OnSetActive();
        EXPECT_FALSE(fields[cell].enabled);
        EXPECT_EQ(fields.GetText(cell), "");
        EXPECT_EQ(fresh.m_material.m_thickness[4], 100.0f);
        // Another count makes another layer the roadbed: its thickness is to be given.
        bottom = 1;
        fresh.OnSetActive();
        fields.Type(P::IDC_LAYER_COUNT, "5");
        EXPECT_TRUE(fresh.OnFieldLeft(P::IDC_LAYER_COUNT));
        EXPECT_TRUE(fresh.RoadbedThicknessMissing());
        EXPECT_EQ(fields.GetText(P::kThicknessIds[roadbedRow + 1]), "");
        EXPECT_TRUE(fields[P::kThicknessIds[roadbedRow + 1]].enabled);
        EXPECT_TRUE(fields[cell].enabled) << "the old roadbed row is a pavement layer now";
        EXPECT_EQ(fresh.RoadbedThicknessMessage(),
                  "With a rigid bottom, layer 5 (Roadbed) needs a thickness greater than 0.\n"
                  "Type it on the Material Properties page.");
        messages.Verify();
    }
}

// OK or Finish with the focus still in the roadbed's cell: leaving the
// page takes the thickness typed there, or refuses what is not one.
TEST_F(DorivizMaterialPageTest, LeavingThePageTakesTheRoadbedThicknessTyped) {
    int bottom = 1;
    page.SetBottomType(&bottom);
    Open(kOverlay);
    const int cell = P::kThicknessIds[4];
    EXPECT_TRUE(page.OnKillActive()) << "nothing typed: nothing said here";
    EXPECT_TRUE(page.RoadbedThicknessMissing());
    controls.Type(cell, "-2");
    messages.Expect(P::kThicknessMustBePositive, kInputError);
    EXPECT_FALSE(page.OnKillActive());
    messages.Verify();
    EXPECT_TRUE(page.RoadbedThicknessMissing());
    controls.Type(cell, "36");
    EXPECT_TRUE(page.OnWizardFinish());
    EXPECT_FALSE(page.RoadbedThicknessMissing());
    EXPECT_EQ(page.m_material.m_thickness[4], 36.0f);
}

TEST_F(DorivizMaterialPageTest, ThicknessOfTheDesignedLayerIsNotChecked) {
    Open(kOverlay, P::kFlagDesigned);
    controls.Type(P::kThicknessIds[0], "0");
    EXPECT_TRUE(page.OnFieldLeft(P::kThicknessIds[0]));
    EXPECT_EQ(page.m_material.m_thickness[0], 0.5f);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DorivizMaterialPageTest, NamesOfLayersInUseAreTakenTheRoadbedKeepsItsName) {
    Open(kOverlay);
    EXPECT_TRUE(Enter(P::kNameIds[0], "Overlay"));
    EXPECT_EQ(page.m_material.m_name[0], "Overlay");
    EXPECT_TRUE(Enter(P::kNameIds[3], "Granular Subbase"));
    EXPECT_EQ(page.m_material.m_name[3], "Granular Subbase");
    // Row 4 is the roadbed: leaving its cell, typed into or not, loses nothing.
    EXPECT_TRUE(Enter(P::kNameIds[4], "Rock"));
    EXPECT_EQ(controls.GetText(P::kNameIds[4]), "Roadbed");
    EXPECT_EQ(page.m_material.m_name[4], "Roadbed");
    EXPECT_TRUE(Enter(P::kNameIds[4], "Roadbed"));
    EXPECT_EQ(page.m_material.m_name[4], "Roadbed");
    // Beyond it the cell and the record's name are emptied.
    page.m_material.m_name[5] = "stale";
    EXPECT_TRUE(Enter(P::kNameIds[5], "Extra"));
    EXPECT_EQ(controls.GetText(P::kNameIds[5]), "");
    EXPECT_EQ(page.m_material.m_name[5], "");
    EXPECT_EQ(messages.Count(), 0u);
}

// A refusal by the framework while the page is read (a field that is no
// number) is said once, and the cell that was left shows the record again.
TEST_F(DorivizMaterialPageTest, ARefusedReadLeavesTheRecordAsItWas) {
    Open(kNew);
    controls.Type(P::IDC_VISCOSITY, "thick");
    messages.Expect("Please enter a number.", "Input error");
    EXPECT_FALSE(Enter(P::kThicknessIds[1], "8"));
    EXPECT_EQ(page.m_material.m_thickness[2], 6.0f);
    EXPECT_EQ(controls.GetText(P::kThicknessIds[1]), " 6.00");
    EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
    ASSERT_FALSE(controls.focus.empty());
    EXPECT_EQ(controls.focus.back(), P::IDC_VISCOSITY);

    controls.Type(P::IDC_VISCOSITY, "150");
    messages.Expect("Please enter an integer.", "Input error");
    EXPECT_FALSE(Enter(P::IDC_LAYER_COUNT, "five"));
    EXPECT_EQ(controls.GetText(P::IDC_LAYER_COUNT), "4");
    EXPECT_EQ(page.m_material.m_layerCount, 4);
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
}

// Leaving the page reads the viscosity into the page's own field; the
// record keeps its value until the sheet stores the page's.
TEST_F(DorivizMaterialPageTest, LeavingThePageReadsTheViscosity) {
    Open(kNew);
    controls.Type(P::IDC_VISCOSITY, "12x");
    messages.Expect("Please enter a number.", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
    controls.Type(P::IDC_VISCOSITY, "135.5");
    EXPECT_TRUE(page.OnWizardFinish());
    EXPECT_EQ(page.m_viscosity, 135.5f);
    EXPECT_EQ(page.m_material.m_viscosity, 120.0f);
}

TEST_F(DorivizMaterialPageTest, LayerCountOutsideThreeToFiveIsRefused) {
    for (const char* bad : {"6", "2", "0", "-4", "7"}) {
        Open(kNew, P::kFlagConfirmed);
        page.m_material.m_thickness[2] = 7.0f;  // an edit the reset would lose
        messages.Expect("Number of layers must be between 3 and 5.", kInputError);
        EXPECT_FALSE(Enter(P::IDC_LAYER_COUNT, bad)) << bad;
        EXPECT_EQ(controls.GetText(P::IDC_LAYER_COUNT), "4") << bad;
        EXPECT_EQ(page.m_layerCount, 4);
        EXPECT_EQ(page.m_material.m_layerCount, 4);
        EXPECT_EQ(page.m_material.m_thickness[2], 7.0f);
        ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        messages.Clear();
    }
}

TEST_F(DorivizMaterialPageTest, UnchangedLayerCountDoesNothing) {
    Open(kNew, P::kFlagConfirmed);
    page.m_material.m_thickness[2] = 7.0f;
    EXPECT_TRUE(Enter(P::IDC_LAYER_COUNT, "4"));
    EXPECT_EQ(page.m_material.m_thickness[2], 7.0f);
    EXPECT_EQ(messages.Count(), 0u);
}

// 4 -> 5: a confirmed sheet asks first; an unconfirmed one resets at once.
TEST_F(DorivizMaterialPageTest, LayerCountChangeResetsToTheDefaults) {
    struct Case {
        int flags;
        bool asked;
        zk::MsgResult answer;
        bool reset;
    };
    const Case cases[] = {
        {0, false, zk::MsgResult::OK, true},
        {P::kFlagConfirmed, true, zk::MsgResult::OK, true},
        {P::kFlagConfirmed, true, zk::MsgResult::Cancel, false},
    };
    for (const Case& c : cases) {
        Open(kNew, c.flags);
        page.m_material.m_thickness[2] = 7.0f;
        if (c.asked)
            messages.Expect("Changing the number of layers will reset all data to default values.", "Warning",
                            c.answer);
        EXPECT_EQ(Enter(P::IDC_LAYER_COUNT, "5"), c.reset);
        EXPECT_EQ(messages.Count(), c.asked ? 1u : 0u) << messages.Describe();
        if (c.asked) {
            EXPECT_EQ(messages.Last().buttons, zk::MsgButtons::OKCancel);
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);
        }
        messages.Clear();
        if (c.reset) {
            EXPECT_EQ(page.m_material.m_layerCount, 5);
            EXPECT_EQ(controls.GetText(P::IDC_LAYER_COUNT), "5");
            EXPECT_EQ(Column(P::kNameIds), (Strings{"AC", "Rubblized Concrete", "Base", "Subbase", "Roadbed", ""}));
            // Layer 2 of the five-layer stack: 6 in; the roadbed row 4 empty.
            EXPECT_EQ(Column(P::kThicknessIds), (Strings{"", " 6.00", " 9.00", " 6.00", "", ""}));
            EXPECT_EQ(page.m_material.m_thickness[2], 6.0f);
        } else {
            EXPECT_EQ(page.m_material.m_layerCount, 4);
            EXPECT_EQ(controls.GetText(P::IDC_LAYER_COUNT), "4");
            EXPECT_EQ(page.m_material.m_thickness[2], 7.0f);
            EXPECT_EQ(Column(P::kNameIds), (Strings{"AC", "Base", "Subbase", "Roadbed", "", ""}));
        }
    }
}

TEST_F(DorivizMaterialPageTest, ResetInAnSIDocumentGivesSIDefaults) {
    Open(kNew, P::kFlagSI);
    page.m_material.ConvertUnits(1);
    EXPECT_TRUE(Enter(P::IDC_LAYER_COUNT, "3"));
    // Three layers: AC 13.5 in, Base & Subbase 11 in, Roadbed; 23000 psi.
    EXPECT_NEAR(page.m_material.m_thickness[2], 11 * 25.4, 1e-3);
    EXPECT_NEAR(page.m_material.m_modulus[2], 23000 * 6.894757, 0.1);
    EXPECT_EQ(Column(P::kNameIds), (Strings{"AC", "Base & Subbase", "Roadbed", "", "", ""}));
    EXPECT_EQ(controls.GetText(P::kThicknessIds[1]), "279.40");
    EXPECT_EQ(controls.GetText(P::kModulusIds[1]), "158579.41");
}

// A record loaded from a file may hold 1 to 6 layers; the table shows what
// fits and nothing indexes past the record.
TEST_F(DorivizMaterialPageTest, CountsTheTableWasNotMadeForAreShownSafely) {
    struct Case {
        int count;
        int choice;
        Strings names;
    };
    const Case cases[] = {
        {6, kOverlay, {"Doriviz AC", "L1", "L2", "L3", "L4", "L5"}},
        {6, kNew, {"L1", "L2", "L3", "L4", "L5", "L6"}},
        {1, kNew, {"L1", "", "", "", "", ""}},
        {0, kNew, {"", "", "", "", "", ""}},
        {-3, kOverlay, {"", "", "", "", "", ""}},
        {1000, kOverlay, {"Doriviz AC", "L1", "L2", "L3", "L4", "L5"}},
    };
    // Rows holding zeros may be refused on leaving; that is not the point.
    messages.AllowUnexpected();
    for (const Case& c : cases) {
        P p;
        FakeControls ctl;
        int choice = c.choice;
        p.m_material = NewRecord();
        for (int i = 1; i < CGenericMaterialData::kMaxLayers; ++i) p.m_material.m_name[i] = "L" + std::to_string(i);
        p.m_material.m_layerCount = c.count;
        p.SetDesignChoice(&choice);
        p.Attach(&ctl, nullptr);
        p.Activate();
        Strings names;
        for (int id : P::kNameIds) names.push_back(ctl.GetText(id));
        EXPECT_EQ(names, c.names) << c.count;
        // Leaving every cell of the last row stays inside the record.
        for (int id : {P::kNameIds[5], P::kThicknessIds[5], P::kModulusIds[5], P::kPoissonIds[5]}) p.OnFieldLeft(id);
    }
}

// Help ids worked out by hand: 0x80000000 + dialog x 65536 + control, with
// dialog 132 = 0x84, 153 = 0x99, 204 = 0xCC.
TEST(DorivizMaterialPageHelp, TableAndTopics) {
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {1001, 0x808403E9}, {1206, 0x809904B6}, {1207, 0x809904B7}, {1208, 0x809904B8}, {1209, 0x809904B9},
        {1210, 0x809904BA}, {1203, 0x809904B3}, {1259, 0x809904EB}, {1204, 0x809904B4}, {1202, 0x809904B2},
        {1205, 0x809904B5}, {1211, 0x809904BB}, {1212, 0x809904BC}, {1213, 0x809904BD}, {1214, 0x809904BE},
        {1215, 0x809904BF}, {1216, 0x80CC04C0}, {1289, 0x80CC0509}, {1290, 0x80CC050A}, {1291, 0x80CC050B},
        {1292, 0x80CC050C}, {1293, 0x80CC050D}, {1294, 0x80CC050E}, {1217, 0x80CC04C1}, {1218, 0x80CC04C2},
        {1003, 0x80CC03EB},
    };
    P page;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> table;
    for (const zk::help::IdPair* p = page.HelpTable(); p->controlId != 0 || p->helpId != 0; ++p)
        table.emplace_back(p->controlId, p->helpId);
    EXPECT_EQ(table, expected);
    EXPECT_EQ(page.HelpIdOf(P::IDC_THICKNESS_LABEL), 0u) << "a label has no help";

    // Every help id has a text in the topic file.
    std::ifstream in(std::string(ZELKOR_MD_HELP_DIR) + "/design_material.txt");
    ASSERT_TRUE(in);
    std::set<std::uint32_t> topics;
    std::string line;
    std::uint32_t id = 0;
    bool open = false;
    while (std::getline(in, line)) {
        if (line.rfind(".topic ", 0) == 0) {
            id = static_cast<std::uint32_t>(std::strtoul(line.c_str() + 7, nullptr, 0));
            open = true;
        } else if (open && !line.empty()) {
            topics.insert(id);
            open = false;
        }
    }
    for (const auto& pair : expected) EXPECT_TRUE(topics.count(pair.second)) << std::hex << pair.second;
}

}  // namespace
