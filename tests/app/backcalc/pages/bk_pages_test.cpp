// The backcalculation sheet's pages after FWD Config. without windows: what
// each page shows (grids, unit labels in English and SI, wizard buttons),
// the check of every edit field when it is left with its exact message and
// the old value coming back, the sensor grid's scrolling, the temperature
// data stored on OK and put back on Cancel, and the context help.
#include "app/backcalc/pages/conv_seed_pages.h"
#include "app/backcalc/pages/fwd_config_page.h"
#include "app/backcalc/pages/rdl_layer_page.h"
#include "app/backcalc/pages/rdl_sensor_page.h"
#include "app/backcalc/pages/temp_correction_page.h"
#include "app/core/logic/help_ids.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zk::pages::kWizBack;
using zk::pages::kWizFinish;
using zk::pages::kWizNext;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;

const char* const kInputError = "Input error";
// Two bits of the page flags. kConfirmed makes the layer page ask before a new layer count resets
// its data, and kSI selects the metric labels and defaults. Both are combined with the page bits
// 0x10 and 0x20 further down.
constexpr std::uint32_t kConfirmed = 1, kSI = 4;

// A page model on a table of controls, as the sheet drives it.
template <typename Page>
struct Driven {
    Page page;
    FakeControls controls;
    FakeSite site;
    // Activation fills the controls from the page's fields, so a test sets the flags and the
    // working copy before it calls this. Whatever is changed in the record afterwards shows only
    // after another OnSetActive.
    void Open() {
        page.Attach(&controls, &site);
        page.Activate();
    }
    // Plays a user who types and then leaves the field. The result is the page's verdict: true
    // when the entry was taken, false when it was refused with a message.
    bool Enter(int id, const std::string& text) {
        controls.Type(id, text);
        return page.OnFieldLeft(id);
    }
    std::string Text(int id) { return controls.GetText(id); }
    // Gives the last button set the page asked for. The -1 tells a page that asked for none apart
    // from one that asked for a wrong set.
    int Buttons() const { return site.buttons.empty() ? -1 : site.buttons.back(); }
};

// The layer count goes in before SetDefaults, because the defaults are those of a pavement with
// that many layers. A test compares against a fresh Record instead of spelling the default values
// out.
CRendalMaterialData Record(int layers, int si = 0) {
    CRendalMaterialData m;
    m.m_layerCount = layers;
    m.SetDefaults(si);
    return m;
}

// ---------------------------------------------------------------- layers

class LayerPage : public ::testing::Test, public Driven<CRdlLayerDataPg> {
protected:
    using P = CRdlLayerDataPg;
    // Hides Driven::Open, which is why the base version is called by its qualified name. The
    // record gets metric defaults when the kSI bit is set, so that flags and values agree.
    void Open(std::uint32_t flags, int layers = 3) {
        page.m_flags = flags;
        page.m_material = Record(layers, (flags & kSI) ? 1 : 0);
        Driven::Open();
    }
    // Lives as long as the test. An expected message is announced before the entry that raises it,
    // and the final Count shows that no other box came up.
    zk::MessageRecorder messages;
};

TEST_F(LayerPage, FirstDisplayFillsTheGridAndLeavesTheLastThicknessBlank) {
    Open(0, 4);
    EXPECT_EQ(Buttons(), kWizBack | kWizNext);
    EXPECT_EQ(Text(P::IDC_LAYER_COUNT), "4");
    EXPECT_EQ(Text(P::IDC_THICKNESS_LABEL), "Thickness\n(inches)");
    EXPECT_EQ(Text(P::IDC_VARIATION_UNIT), "(inches)");
    const CRendalMaterialData& m = page.m_material;
    // With four layers, rows 0 to 2 have a thickness and row 3 is the last layer, so the loop
    // stops at 3 and the blank cell is checked on its own below.
    for (int r = 0; r < 3; ++r) {
        char cell[32];
        // Uses the cell's own format, so the padding to five characters is part of the comparison:
        // 7.5 must show as " 7.50".
        std::snprintf(cell, sizeof cell, "%5.2f", m.m_thickness[r]);
        EXPECT_EQ(Text(P::kThicknessIds[r]), cell) << "row " << r;
        EXPECT_EQ(Text(P::kNameIds[r]), m.m_name[r]);
    }
    EXPECT_EQ(Text(P::kThicknessIds[3]), "") << "the last layer has no thickness";
    // Only the thickness is missing for the last layer. Its Poisson's ratio is still shown, while
    // row 4 lies beyond the count and is blank throughout.
    EXPECT_NE(Text(P::kPoissonIds[3]), "");
    EXPECT_EQ(Text(P::kNameIds[4]), "");
    EXPECT_EQ(Text(P::kPoissonIds[4]), "");
    // The defaults answer "No": the variation cannot be typed.
    EXPECT_TRUE(controls[P::IDC_IMPROVE_NO].checked);
    EXPECT_FALSE(controls[P::IDC_VARIATION].enabled);
    EXPECT_FALSE(controls[P::IDC_VARIATION_UNIT].enabled);
    // A click is played in two steps: first the state of the radio pair, then the command that
    // makes the page enable or disable the variation field.
    controls.Choose(P::IDC_IMPROVE_YES, {P::IDC_IMPROVE_YES, P::IDC_IMPROVE_NO});
    page.OnCommand(P::IDC_IMPROVE_YES);
    EXPECT_TRUE(controls[P::IDC_VARIATION].enabled);
    EXPECT_TRUE(controls[P::IDC_VARIATION_UNIT].enabled);
    EXPECT_TRUE(page.OnKillActive());
    // The answer is stored as 0 for "Yes", so a zero here means that the improvement is switched
    // on. Leaving the page has moved the radio state into the record.
    EXPECT_EQ(page.m_material.m_improveAC, 0);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(LayerPage, SIUnitLabels) {
    Open(kSI);
    EXPECT_EQ(Text(P::IDC_THICKNESS_LABEL), "Thickness\n(mm)");
    EXPECT_EQ(Text(P::IDC_VARIATION_UNIT), "(mm)");
}

TEST_F(LayerPage, LayerCountOutsideThreeToFiveComesBack) {
    Open(kConfirmed);
    // The sheet is confirmed, yet only the range message is expected: the range is checked before
    // the reset question, so a count that cannot be used does not ask about losing data.
    for (const char* typed : {"6", "2", "0", "-1"}) {
        messages.Expect("Number of layers must be between 3 and 5.", kInputError);
        EXPECT_FALSE(Enter(P::IDC_LAYER_COUNT, typed)) << typed;
        EXPECT_EQ(Text(P::IDC_LAYER_COUNT), "3") << typed;
        EXPECT_EQ(page.m_material.m_layerCount, 3);
    }
    EXPECT_EQ(messages.Messages().back().icon, zk::MsgIcon::Error);
    // Text that is no integer: the framework's message, the count back.
    messages.Expect("Please enter an integer.", "Input error");
    EXPECT_FALSE(Enter(P::IDC_LAYER_COUNT, "four"));
    EXPECT_EQ(Text(P::IDC_LAYER_COUNT), "3");
    // Four counts out of range and one text that is no integer make five messages, so no reset
    // warning slipped in between.
    EXPECT_EQ(messages.Count(), 5u) << messages.Describe();
}

TEST_F(LayerPage, ConfirmedSheetAsksBeforeTheReset) {
    Open(kConfirmed);
    // A name that differs from the defaults makes a reset visible. It is put into the record
    // directly, so the page has to be shown again before the grid carries it.
    page.m_material.m_name[0] = "Old AC";
    page.OnSetActive();
    const std::string before = Text(P::kThicknessIds[0]);
    // The third argument is the answer the recorder gives to the box. Cancel must leave the count,
    // the grid and the record as they were, including the blank fourth row.
    messages.Expect(P::kResetWarning, "Warning", zk::MsgResult::Cancel);
    EXPECT_FALSE(Enter(P::IDC_LAYER_COUNT, "4"));
    EXPECT_EQ(Text(P::IDC_LAYER_COUNT), "3");
    EXPECT_EQ(Text(P::kNameIds[0]), "Old AC");
    EXPECT_EQ(Text(P::kThicknessIds[0]), before);
    EXPECT_EQ(Text(P::kNameIds[3]), "");
    EXPECT_EQ(page.m_material.m_layerCount, 3);

    messages.Expect(P::kResetWarning, "Warning", zk::MsgResult::OK);
    EXPECT_TRUE(Enter(P::IDC_LAYER_COUNT, "4"));
    EXPECT_EQ(page.m_material.m_layerCount, 4);
    // The typed name is gone and the default of a four-layer record stands in its place: accepting
    // the warning replaces the data instead of only adding a row.
    EXPECT_EQ(Text(P::kNameIds[0]), Record(4).m_name[0]);
    EXPECT_NE(Text(P::kNameIds[3]), "");
    // The fourth layer is now the last one, so it has a name but no thickness.
    EXPECT_EQ(Text(P::kThicknessIds[3]), "");
    EXPECT_EQ(messages.Count(), 2u);
}

TEST_F(LayerPage, NewSheetTakesTheCountWithoutAsking) {
    Open(kSI);
    // Without the confirmed bit the same kind of entry resets at once. The message count of 0
    // below proves that the question was not asked.
    EXPECT_TRUE(Enter(P::IDC_LAYER_COUNT, "5"));
    EXPECT_EQ(page.m_material.m_layerCount, 5);
    // The defaults come in the document's units.
    EXPECT_FLOAT_EQ(page.m_material.m_thickness[0], Record(5, 1).m_thickness[0]);
    EXPECT_EQ(Text(P::kThicknessIds[4]), "");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(LayerPage, AResetKeepsThePagesAnswerAndVariation) {
    Open(0);
    controls.Choose(P::IDC_IMPROVE_YES, {P::IDC_IMPROVE_YES, P::IDC_IMPROVE_NO});
    page.OnCommand(P::IDC_IMPROVE_YES);
    // 0.25 lies inside the range for inches and is exact in binary, so the float in the record can
    // be compared with EXPECT_EQ after the reset.
    ASSERT_TRUE(Enter(P::IDC_VARIATION, "0.25"));
    // The new count loads default data, but the answer and the variation are page entries not yet
    // in the record. They must survive the reset and reach the record when the page is left.
    ASSERT_TRUE(Enter(P::IDC_LAYER_COUNT, "4"));
    EXPECT_TRUE(controls[P::IDC_IMPROVE_YES].checked);
    EXPECT_TRUE(controls[P::IDC_VARIATION].enabled);
    EXPECT_EQ(Text(P::IDC_VARIATION), "0.25");
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_material.m_improveAC, 0);
    EXPECT_EQ(page.m_material.m_thicknessVariation, 0.25f);
}

TEST_F(LayerPage, ThicknessAndPoissonMustBePositive) {
    Open(0, 4);
    const float t0 = page.m_material.m_thickness[0];
    const std::string shown = Text(P::kThicknessIds[0]);
    // 1e39 is beyond the largest float, about 3.4e38. It is refused with the same message as zero
    // and a negative number, and nothing of it reaches the record.
    for (const char* typed : {"0", "-2", "1e39"}) {
        messages.Expect("Thickness must be greater than 0.", kInputError);
        EXPECT_FALSE(Enter(P::kThicknessIds[0], typed)) << typed;
        EXPECT_EQ(Text(P::kThicknessIds[0]), shown) << typed;
        EXPECT_EQ(page.m_material.m_thickness[0], t0);
    }
    // Letters are no thickness of 0: left as the host leaves a field, they
    // are told as no number, and the thickness shown before comes back.
    messages.Expect("Please enter a number.", kInputError);
    controls.Type(P::kThicknessIds[0], "abc");
    // CheckField is given the text the field showed before the typing, and that text is what it
    // puts back. Enter goes through OnFieldLeft instead, which is not handed the old text.
    EXPECT_FALSE(page.CheckField(P::kThicknessIds[0], shown));
    EXPECT_EQ(Text(P::kThicknessIds[0]), shown);
    EXPECT_EQ(page.m_material.m_thickness[0], t0);
    EXPECT_TRUE(Enter(P::kThicknessIds[1], "7.5"));
    EXPECT_EQ(page.m_material.m_thickness[1], 7.5f);
    // The accepted value is written back in the cell's format, so the typed "7.5" becomes " 7.50"
    // with its leading blank.
    EXPECT_EQ(Text(P::kThicknessIds[1]), " 7.50");

    messages.Expect("Poisson's ratio must be greater than 0.", kInputError);
    // Row 3 is the last of four layers. Unlike its thickness, its Poisson's ratio is a real value
    // and is checked like that of the upper layers.
    const std::string nu = Text(P::kPoissonIds[3]);
    EXPECT_FALSE(Enter(P::kPoissonIds[3], "0"));
    EXPECT_EQ(Text(P::kPoissonIds[3]), nu);
    EXPECT_TRUE(Enter(P::kPoissonIds[3], "0.4"));
    EXPECT_EQ(page.m_material.m_poisson[3], 0.4f);
    // Three refused thicknesses, the letters and the zero ratio add up to five.
    EXPECT_EQ(messages.Count(), 5u) << messages.Describe();
}

// The forward model of the backcalculation has no elastic layer at a
// Poisson's ratio of 0.5 or more: such an entry is refused like a zero one,
// with its own message, and the old value comes back.
TEST_F(LayerPage, PoissonsRatioMustLieBelowOneHalf) {
    struct Case {
        const char* typed;
        const char* message;  // null: accepted
        // Read only for accepted entries. A refused one is compared with the ratio from before, so
        // the 0.0f in those rows has no effect.
        float stored;
    };
    const Case cases[] = {
        {"0.5", "Poisson's ratio must be less than 0.5.", 0.0f},
        {"0.6", "Poisson's ratio must be less than 0.5.", 0.0f},
        {"7", "Poisson's ratio must be less than 0.5.", 0.0f},
        {"0", "Poisson's ratio must be greater than 0.", 0.0f},
        {"0.499", nullptr, 0.499f},
        {"0.05", nullptr, 0.05f},
    };
    for (const Case& c : cases) {
        // Opening again for each case restores the default record. Otherwise an accepted ratio
        // would be the old value of the next case.
        Open(0, 4);
        const float old = page.m_material.m_poisson[1];
        const std::string shown = Text(P::kPoissonIds[1]);
        if (c.message) messages.Expect(c.message, kInputError);
        // One comparison covers both outcomes: a case without a message must be accepted, and a
        // case with one must be refused.
        EXPECT_EQ(Enter(P::kPoissonIds[1], c.typed), c.message == nullptr) << c.typed;
        EXPECT_EQ(page.m_material.m_poisson[1], c.message ? old : c.stored) << c.typed;
        if (c.message) EXPECT_EQ(Text(P::kPoissonIds[1]), shown) << c.typed;
    }
    // Four of the six cases are refused: 0.5 itself, two values above it and zero.
    EXPECT_EQ(messages.Count(), 4u) << messages.Describe();
}

// A ratio just below 0.5 shows "0.50" in its two-decimal cell; passing
// through that cell again keeps the ratio and shows no message.
TEST_F(LayerPage, AnAcceptedRatioShownRoundedStaysWhenItsCellIsPassed) {
    Open(0, 4);
    EXPECT_TRUE(Enter(P::kPoissonIds[0], "0.497"));
    EXPECT_EQ(Text(P::kPoissonIds[0]), " 0.50");
    // The field is left without any typing. If the page read the shown " 0.50" back, it would meet
    // the limit of 0.5 and refuse it, so unchanged text has to leave the stored 0.497 alone.
    EXPECT_TRUE(page.OnFieldLeft(P::kPoissonIds[0]));
    EXPECT_EQ(page.m_material.m_poisson[0], 0.497f);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

TEST_F(LayerPage, CellsOfTheLastLayerAndBeyondTakeOneAndStayBlank) {
    Open(0, 3);
    // Row 2 is the last layer's thickness; row 4 is beyond the count.
    EXPECT_TRUE(Enter(P::kThicknessIds[2], "0"));
    // A cell without a layer value skips the range check. The record gets 1.0 in place of the
    // typed 0, so the unused entry stays positive, and the cell is blanked again.
    EXPECT_EQ(page.m_material.m_thickness[2], 1.0f);
    EXPECT_EQ(Text(P::kThicknessIds[2]), "");
    EXPECT_TRUE(Enter(P::kPoissonIds[4], "0"));
    EXPECT_EQ(page.m_material.m_poisson[4], 1.0f);
    EXPECT_EQ(Text(P::kPoissonIds[4]), "");
    EXPECT_TRUE(Enter(P::kNameIds[4], "Ghost"));
    // For a name the neutral value is the empty string, so text typed beyond the layer count does
    // not stay in the record.
    EXPECT_EQ(page.m_material.m_name[4], "");
    EXPECT_EQ(Text(P::kNameIds[4]), "");
    EXPECT_TRUE(Enter(P::kNameIds[1], "Crushed stone"));
    EXPECT_EQ(page.m_material.m_name[1], "Crushed stone");
    EXPECT_EQ(messages.Count(), 0u);
}

struct VariationCase {
    std::uint32_t flags;
    const char* typed;
    bool accepted;
};

TEST_F(LayerPage, ThicknessVariationRangeByUnits) {
    // The messages print rounded limits. The lower one is 0.125 inches, shown as 0.12, and the
    // same length in millimetres is 0.125 x 25.4 = 3.175, shown as 3.2.
    const std::string inches = "Maximum thickness variation must be between 0.12 inches and 1.00 inches.";
    const std::string mm = "Maximum thickness variation must be between 3.2 mm and 25.4 mm.";
    // The cases sit on and around the limits. 0.125 and 1 inch, and 3.175 and 25.4 mm, are
    // accepted, so both ends belong to the range. A 2 is too large in inches and too small in
    // millimetres.
    const VariationCase cases[] = {
        {0, "2", false},   {0, "0.1", false}, {0, "0.125", true},   {0, "0.5", true},    {0, "1", true},
        {kSI, "2", false}, {kSI, "3", false}, {kSI, "3.175", true}, {kSI, "25.4", true}, {kSI, "26", false},
    };
    for (const VariationCase& c : cases) {
        // A page of its own for each case, so that the text to come back is the default and not an
        // entry accepted in an earlier pass.
        Driven<CRdlLayerDataPg> d;
        d.page.m_flags = c.flags;
        d.page.m_material = Record(3, (c.flags & kSI) ? 1 : 0);
        // 0 is "Yes", the answer under which a user can type in the variation field.
        d.page.m_material.m_improveAC = 0;
        d.Open();
        const std::string before = d.Text(P::IDC_VARIATION);
        // Recording starts after the page is open and ends with the pass, so its count belongs to
        // this one entry: one message when refused, none when accepted.
        zk::MessageRecorder local;
        if (!c.accepted) local.Expect((c.flags & kSI) ? mm : inches, kInputError);
        EXPECT_EQ(d.Enter(P::IDC_VARIATION, c.typed), c.accepted) << c.typed;
        if (!c.accepted) EXPECT_EQ(d.Text(P::IDC_VARIATION), before) << c.typed;
        EXPECT_EQ(local.Count(), c.accepted ? 0u : 1u) << c.typed;
    }
    // 0.125 is exactly one eighth, so two decimals are a true tie between 0.12 and 0.13. Another C
    // library could break the tie the other way, and this line would then show why the texts above
    // differ.
    EXPECT_EQ(P::VariationMessage(false), inches) << "0.125 in %0.2f rounds to even on this C library";
    // The variation is a number field: text that is none is the framework's.
    Open(0);
    const std::string before = Text(P::IDC_VARIATION);
    messages.Expect("Please enter a number.", "Input error");
    EXPECT_FALSE(Enter(P::IDC_VARIATION, "x"));
    EXPECT_EQ(Text(P::IDC_VARIATION), before);
    EXPECT_EQ(P::VariationMessage(true), mm);
}

TEST_F(LayerPage, VariationIsStoredOnOKAndOnLeaving) {
    Open(0);
    EXPECT_TRUE(Enter(P::IDC_VARIATION, "0.5"));
    // Passing the field check keeps the entry in the page only. The record still holds its default
    // of 1.0 until OnOK copies the entry over.
    EXPECT_EQ(page.m_material.m_thicknessVariation, 1.0f) << "the record changes on OK";
    page.OnOK();
    EXPECT_EQ(page.m_material.m_thicknessVariation, 0.5f);
    // A wizard finishes on a later page: leaving this one keeps the entry.
    Driven<CRdlLayerDataPg> d;
    d.page.m_material = Record(3);
    d.Open();
    d.Enter(P::IDC_VARIATION, "0.75");
    // Leaving the page stores the entry just as OnOK does, without OnOK being called on this page.
    EXPECT_TRUE(d.page.OnKillActive());
    EXPECT_EQ(d.page.m_material.m_thicknessVariation, 0.75f);
}

// ---------------------------------------------------------------- sensors

class SensorPage : public ::testing::Test, public Driven<CRdlSensorPg> {
protected:
    using P = CRdlSensorPg;
    void Open(int sensors, std::uint32_t flags = 0) {
        page.m_flags = flags;
        page.m_sensorData.SetSensorCount(sensors);
        // Gives the sensors distinct values: sensor j lies at 10 x j and weighs 1 + j. A cell
        // therefore tells which sensor it shows, as with 60.0 and 7.0 for sensor 6. Entries beyond
        // the count are filled too, up to kMaxSensors.
        for (int j = 0; j < CSensorData::kMaxSensors; ++j) {
            page.m_sensorData.m_location[j] = 10.0f * j;
            page.m_sensorData.m_weight[j] = 1.0f + j;
        }
        // Must be set before the page opens, because the first display already reports the scroll
        // bar. The report is kept as shown, highest position and current position.
        page.m_setScrollBar = [this](bool shown, int highest, int pos) { bar = {shown ? 1 : 0, highest, pos}; };
        Driven::Open();
    }
    // Reads the number column from top to bottom. It shows at once which sensors the seven rows
    // hold, with an empty string for a blank row.
    std::vector<std::string> Numbers() {
        std::vector<std::string> out;
        for (int id : P::kNumberIds) out.push_back(Text(id));
        return out;
    }
    std::vector<int> bar;
    zk::MessageRecorder messages;
};

using Strings = std::vector<std::string>;

TEST_F(SensorPage, SevenSensorsNeedNoScrollBar) {
    Open(7);
    EXPECT_EQ(Buttons(), kWizBack | kWizNext);
    EXPECT_FALSE(controls[P::IDC_SCROLL].shown);
    EXPECT_EQ(bar, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Numbers(), (Strings{"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Text(P::kLocationIds[6]), " 60.0");
    EXPECT_EQ(Text(P::kWeightIds[6]), "  7.0");
    EXPECT_EQ(Text(P::IDC_LOCATION_LABEL), "Sensor\nLocation\n(inches)");
}

TEST_F(SensorPage, FewerSensorsLeaveBlankRows) {
    Open(5, kSI);
    EXPECT_EQ(Numbers(), (Strings{"0", "1", "2", "3", "4", "", ""}));
    EXPECT_EQ(Text(P::kLocationIds[5]), "");
    EXPECT_EQ(Text(P::IDC_LOCATION_LABEL), "Sensor\nLocation\n(mm)");
    // A typed cell beyond the count takes 1.0 and stays blank, silently.
    EXPECT_TRUE(Enter(P::kWeightIds[6], "3"));
    // Even a usable number such as 3 is replaced by 1.0 when the row has no sensor, and this
    // overwrites the 7.0 that the fixture had put there.
    EXPECT_EQ(page.m_sensorData.m_weight[6], 1.0f);
    EXPECT_EQ(Text(P::kWeightIds[6]), "");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(SensorPage, TenSensorsScrollOverZeroToThree) {
    Open(10);
    EXPECT_TRUE(controls[P::IDC_SCROLL].shown);
    // The highest top row is the sensor count less the seven visible rows: 10 - 7 = 3. Top row 3
    // then shows sensors 3 to 9.
    EXPECT_EQ(bar, (std::vector<int>{1, 3, 0}));
    page.OnScroll(P::kPageDown);
    EXPECT_EQ(page.TopRow(), 3);
    EXPECT_EQ(Numbers(), (Strings{"3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(bar, (std::vector<int>{1, 3, 3}));
    page.OnScroll(P::kLineDown);
    EXPECT_EQ(page.TopRow(), 3) << "not beyond the range's end";
    page.OnScroll(P::kLineUp);
    EXPECT_EQ(page.TopRow(), 2);
    // A page up from row 2 would pass the top, so it stops at 0, just as the page down stopped at
    // 3.
    page.OnScroll(P::kPageUp);
    EXPECT_EQ(page.TopRow(), 0);
    page.OnScroll(P::kLineUp);
    EXPECT_EQ(page.TopRow(), 0) << "not below 0";
    page.OnScroll(P::kThumbTrack, 2);
    EXPECT_EQ(Numbers()[0], "2");
    page.OnScroll(P::kThumbPosition, 99);
    EXPECT_EQ(page.TopRow(), 3) << "a thumb position past the end is kept inside the range";

    // A cell of a scrolled grid edits the sensor it shows.
    EXPECT_TRUE(Enter(P::kLocationIds[6], "72"));
    EXPECT_EQ(page.m_sensorData.m_location[9], 72.0f);
    EXPECT_EQ(Text(P::kLocationIds[6]), " 72.0");
    EXPECT_TRUE(Enter(P::kWeightIds[0], "2.5"));
    EXPECT_EQ(page.m_sensorData.m_weight[3], 2.5f);
    // Each showing starts at the top again.
    page.OnSetActive();
    EXPECT_EQ(page.TopRow(), 0);
    EXPECT_EQ(messages.Count(), 0u);
}

// A weight outside 0 to 100 is refused and the sensor keeps its weight: a
// negative weight has no meaning in the fit. A location stays any number.
TEST_F(SensorPage, AWeightOutsideItsRangeIsRefused) {
    Open(7);
    for (const char* typed : {"-2", "-0.01", "100.5", "1e30"}) {
        SCOPED_TRACE(typed);
        // A recorder for each pass, verified before the pass ends, ties the message to the one
        // weight that was typed.
        zk::MessageRecorder refused;
        refused.Expect("Sensor weight must be between 0 and 100.", "Input error");
        EXPECT_FALSE(Enter(P::kWeightIds[2], typed));
        refused.Verify();
        // The weight of sensor 2 is 1 + 2 = 3 from the fixture. Each refusal must leave it so,
        // which also keeps the passes independent of each other.
        EXPECT_EQ(page.m_sensorData.m_weight[2], 3.0f);
        EXPECT_EQ(Text(P::kWeightIds[2]), "  3.0");
    }
    // Both limits are accepted: a weight of 0 and a weight of 100 belong to the range.
    for (const char* typed : {"0", "100", "0.5"}) {
        EXPECT_TRUE(Enter(P::kWeightIds[2], typed)) << typed;
        EXPECT_EQ(page.m_sensorData.m_weight[2], std::stof(typed));
    }
    EXPECT_TRUE(Enter(P::kLocationIds[2], "-4"));
    EXPECT_EQ(page.m_sensorData.m_location[2], -4.0f);
}

TEST_F(SensorPage, CountsOutsideTheTableIndexNothingBeyondIt) {
    Open(7);
    page.m_sensorData.m_sensorCount = 25;  // as a damaged working copy might
    page.OnSetActive();
    // A count of 25 is treated as the ten sensors the table holds, so the range is again 10 - 7 =
    // 3 and the last row after a page down shows sensor 9.
    EXPECT_EQ(bar, (std::vector<int>{1, 3, 0}));
    page.OnScroll(P::kPageDown);
    EXPECT_EQ(Numbers().back(), "9");
    // A negative count behaves like no sensors at all: seven blank rows and no scroll bar. Used as
    // it stands, it would give a negative scroll range.
    page.m_sensorData.m_sensorCount = -3;
    page.OnSetActive();
    EXPECT_EQ(Numbers(), Strings(7, ""));
    EXPECT_FALSE(controls[P::IDC_SCROLL].shown);
}

TEST_F(SensorPage, DefaultLayoutsAndWeights) {
    Open(7);
    page.OnCommand(P::IDC_DEFAULT_LAYOUT1);
    // The first default layout in inches. The record must hold these values exactly, and the grid
    // shows them with one decimal.
    const float layout1[7] = {0, 8, 12, 18, 24, 36, 60};
    for (int j = 0; j < 7; ++j) EXPECT_EQ(page.m_sensorData.m_location[j], layout1[j]);
    EXPECT_EQ(Text(P::kLocationIds[1]), "  8.0");
    page.OnCommand(P::IDC_DEFAULT_LAYOUT2);
    EXPECT_EQ(Text(P::kLocationIds[6]), " 72.0");
    // The fixture's weights run from 1 to 7, so a column of 1.0 proves that the command reset all
    // seven rows.
    page.OnCommand(P::IDC_DEFAULT_WEIGHTS);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(Text(P::kWeightIds[r]), "  1.0");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(SensorPage, DefaultLayoutInAnSIDocumentIsInMillimetres) {
    Open(7, kSI);
    page.OnCommand(P::IDC_DEFAULT_LAYOUT1);
    // 8 in x 25.4 = 203.2 mm.
    EXPECT_EQ(Text(P::kLocationIds[1]), "203.2");
}

TEST_F(SensorPage, DefaultLayoutWithSixSensorsWarnsAndChangesNothing) {
    Open(6);
    const Strings before = {Text(P::kLocationIds[0]), Text(P::kLocationIds[5])};
    // A default layout has seven positions and fits no other count. The page tells so and leaves
    // both the record and the grid alone, instead of filling some of the rows.
    messages.Expect("Number of sensors is not 7.", "Warning");
    page.OnCommand(P::IDC_DEFAULT_LAYOUT1);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);
    EXPECT_EQ(page.m_sensorData.m_location[5], 50.0f);
    EXPECT_EQ((Strings{Text(P::kLocationIds[0]), Text(P::kLocationIds[5])}), before);
}

// The FWD Config. page edits the count of this page's working copy; the
// next showing of Sensor Info. follows it.
TEST_F(SensorPage, CountFromTheFwdConfigPage) {
    Open(7);
    Driven<CFWDConfgPg> fwd;
    // Both pages work on the same sensor data through this pointer, which belongs to the sensor
    // page and so must outlive its use by the other one.
    fwd.page.m_sensorPage = &page.m_sensorData;
    fwd.Open();
    EXPECT_EQ(fwd.Text(CFWDConfgPg::IDC_SENSOR_COUNT), "7");
    fwd.controls.Type(CFWDConfgPg::IDC_SENSOR_COUNT, "10");
    // Leaving the page is what writes the typed count into the shared data. Typing alone changes
    // only the control.
    ASSERT_TRUE(fwd.page.OnKillActive());
    page.OnSetActive();
    EXPECT_TRUE(controls[P::IDC_SCROLL].shown);
    EXPECT_EQ(bar, (std::vector<int>{1, 3, 0}));
}

// ---------------------------------------------------------------- temperature

class TemperaturePage : public ::testing::Test, public Driven<CTempCorrectionPg> {
protected:
    using P = CTempCorrectionPg;
    // Sets the document's data before a page is opened on it. Both temperatures are exact in
    // binary, so they can be compared without a tolerance after a round trip.
    void SetUp() override {
        data.m_maxAirTemperature = 85.5f;
        data.m_minAirTemperature = 60.25f;
        data.m_timeOfMax.SetText("15:30:00");
        data.m_timeOfMin.SetText("5:45:00");
    }
    void Open(std::uint32_t flags) {
        page.m_flags = flags;
        // The page works on the fixture's record through a pointer, so what it stores on OK can be
        // read straight from data.
        page.m_pTemperatureData = &data;
        Driven::Open();
    }
    CTemperatureData data;
    zk::MessageRecorder messages;
};

// The controls that are enabled and disabled together with the prediction method. The button for
// the further parameters is one of them.
const int kTempEdits[] = {CTempCorrectionPg::IDC_MAX_TEMPERATURE, CTempCorrectionPg::IDC_MIN_TEMPERATURE,
                          CTempCorrectionPg::IDC_TIME_OF_MAX, CTempCorrectionPg::IDC_TIME_OF_MIN,
                          CTempCorrectionPg::IDC_MORE};

TEST_F(TemperaturePage, StatisticalPredictionDisablesTheThermodynamicInputs) {
    Open(0);
    EXPECT_TRUE(controls[P::IDC_STATISTICAL].checked);
    for (int id : kTempEdits) EXPECT_FALSE(controls[id].enabled) << id;
    EXPECT_EQ(Text(P::IDC_MAX_TEMPERATURE), "85.50");
    EXPECT_EQ(Text(P::IDC_MIN_TEMPERATURE), "60.25");
    EXPECT_EQ(Text(P::IDC_TIME_OF_MAX), "15:30:00");
    EXPECT_EQ(Text(P::IDC_TIME_OF_MIN), "5:45:00");
    EXPECT_EQ(Text(P::IDC_MAX_UNIT), "(F)");
    EXPECT_EQ(Text(P::IDC_MIN_UNIT), "(F)");
    controls.Choose(P::IDC_THERMODYNAMIC, {P::IDC_STATISTICAL, P::IDC_THERMODYNAMIC});
    page.OnCommand(P::IDC_THERMODYNAMIC);
    for (int id : kTempEdits) EXPECT_TRUE(controls[id].enabled) << id;
    controls.Choose(P::IDC_STATISTICAL, {P::IDC_STATISTICAL, P::IDC_THERMODYNAMIC});
    page.OnCommand(P::IDC_STATISTICAL);
    for (int id : kTempEdits) EXPECT_FALSE(controls[id].enabled) << id;
}

TEST_F(TemperaturePage, WizardButtonsByTheAdvancedPages) {
    // Either of the bits 0x10 and 0x20 means that another page follows, which turns Finish into
    // Next. The last case shows that other bits in the flags do not.
    const std::pair<std::uint32_t, int> cases[] = {{0, kWizBack | kWizFinish},
                                                   {0x10, kWizBack | kWizNext},
                                                   {0x20, kWizBack | kWizNext},
                                                   {0x30, kWizBack | kWizNext},
                                                   {0x200 | kSI, kWizBack | kWizFinish}};
    for (const auto& c : cases) {
        Driven<CTempCorrectionPg> d;
        d.page.m_flags = c.first;
        d.Open();
        EXPECT_EQ(d.Buttons(), c.second) << c.first;
    }
}

TEST_F(TemperaturePage, OKStoresTheDataAndThePredictionBit) {
    Open(kSI | kConfirmed);
    EXPECT_EQ(Text(P::IDC_MAX_UNIT), "(C)");
    controls.Choose(P::IDC_THERMODYNAMIC, {P::IDC_STATISTICAL, P::IDC_THERMODYNAMIC});
    page.OnCommand(P::IDC_THERMODYNAMIC);
    controls.Type(P::IDC_MAX_TEMPERATURE, "31.5");
    // Exponent notation is read as a number: -1e3 is stored as -1000. The range of a temperature
    // is not checked.
    controls.Type(P::IDC_MIN_TEMPERATURE, "-1e3");  // no range check
    controls.Type(P::IDC_TIME_OF_MAX, "14:00:00");
    page.OnOK();
    // Only the prediction bit is added. The unit and confirmed bits belong to the whole sheet and
    // must come through unchanged.
    EXPECT_EQ(page.m_flags, kSI | kConfirmed | P::kThermodynamicFlag);
    EXPECT_EQ(data.m_maxAirTemperature, 31.5f);
    EXPECT_EQ(data.m_minAirTemperature, -1000.0f);
    EXPECT_EQ(data.m_timeOfMax.GetText(), "14:00:00");
    EXPECT_EQ(data.m_timeOfMin.GetText(), "5:45:00");

    // Back to the statistical prediction clears the bit.
    controls.Choose(P::IDC_STATISTICAL, {P::IDC_STATISTICAL, P::IDC_THERMODYNAMIC});
    // Finishing stores the page as OnOK does. The radio state is read at this moment, so the bit
    // is cleared although no command was sent after the choice.
    EXPECT_TRUE(page.OnWizardFinish());
    EXPECT_EQ(page.m_flags, kSI | kConfirmed);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(TemperaturePage, CancelPutsTheDocumentsDataBack) {
    Open(0x10);
    controls.Type(P::IDC_MAX_TEMPERATURE, "99");
    controls.Type(P::IDC_TIME_OF_MIN, "1:00:00");
    // Leaving the page already writes into the document's record, as the next check shows. Cancel
    // therefore has to bring back the values from before the edits; dropping the controls would
    // not be enough.
    ASSERT_TRUE(page.OnKillActive());  // Next: a later page may finish the wizard
    EXPECT_EQ(data.m_maxAirTemperature, 99.0f);
    page.OnCancel();
    EXPECT_EQ(data.m_maxAirTemperature, 85.5f);
    EXPECT_EQ(data.m_timeOfMin.GetText(), "5:45:00");
}

TEST_F(TemperaturePage, TimesHoldAtMostEightCharacters) {
    Open(0x200);
    messages.Expect("Please enter no more than 8 characters.", "Input error");
    // The text has ten characters, two more than allowed. The page must refuse to be left, keep
    // the old time and put the focus on the field at fault.
    controls.Type(P::IDC_TIME_OF_MAX, "15:30:00.5");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(data.m_timeOfMax.GetText(), "15:30:00");
    EXPECT_EQ(controls.focus.back(), P::IDC_TIME_OF_MAX);
}

TEST_F(TemperaturePage, MoreParametersEditTheWorkingCopyUntilOK) {
    Open(0x200);
    FakeControls dlgControls;
    FakeSite dlgSite;
    // Takes the place of the modal dialog and runs inside OnCommand. It uses the local controls
    // and site by reference, so both are declared before it and live until the test ends.
    page.m_runMoreDialog = [&](CMoreTempDlg& dlg) {
        using D = CMoreTempDlg;
        dlg.Attach(&dlgControls, &dlgSite);
        dlg.Activate();
        EXPECT_EQ(dlgControls.GetText(D::IDC_CROSSING_TIME), "7:12:00");
        EXPECT_EQ(dlgControls.GetText(D::kParameterIds[0]), "0.03983");
        EXPECT_EQ(dlgControls.GetText(D::kParameterIds[10]), "5.4");
        EXPECT_EQ(dlgControls.GetText(D::IDC_DEPTH_UNIT), "(ft)");
        dlgControls.Type(D::IDC_CROSSING_TIME, "8:00:00");
        dlgControls.Type(D::kParameterIds[1], "30");
        dlgControls.Type(D::kParameterIds[9], "-4");  // no range check
        // A failed ASSERT returns from this function only, not from the test. The OnOK below would
        // be skipped and the checks after OnCommand would fail as well.
        ASSERT_TRUE(dlg.OnKillActive());
        dlg.OnOK();
    };
    page.OnCommand(P::IDC_MORE);
    // The dialog's OK reaches the page's own copy, m_more. Two stages follow each other: the
    // dialog fills the copy, and the page's OK moves it into the document's record.
    EXPECT_EQ(page.m_more.m_crossingTime.GetText(), "8:00:00");
    EXPECT_EQ(page.m_more.m_zenithAngle, 30.0f);
    EXPECT_EQ(page.m_more.m_diffAtMax, -4.0f);
    EXPECT_EQ(data.m_more.m_zenithAngle, 22.0f) << "the document's record waits for OK";
    page.OnOK();
    EXPECT_EQ(data.m_more.m_zenithAngle, 30.0f);
    EXPECT_EQ(data.m_more.m_crossingTime.GetText(), "8:00:00");
}

struct UnitCase {
    int id;
    const char* english;
    const char* si;
};

TEST(MoreTempDlg, UnitLabelsAndRefusedNumbers) {
    using D = CMoreTempDlg;
    const UnitCase cases[] = {{1271, "(F)", "(C)"},
                              {1272, "(F)", "(C)"},
                              {1085, "(ft)", "(m)"},
                              {1220, "(Btu/hr*ft^2*F)", "(W/m^2*C)"},
                              {1219, "(ft^2/hr)", "(m^2/hr)"}};
    for (bool si : {false, true}) {
        // Declared before the dialog that points to it, so the record is destroyed after the
        // dialog.
        CMoreTemperatureData more;
        Driven<D> d;
        d.page.m_pMore = &more;
        d.page.m_flags = si ? kSI : 0;
        d.Open();
        for (const UnitCase& c : cases) EXPECT_EQ(d.Text(c.id), si ? c.si : c.english) << c.id;
    }
    CMoreTemperatureData more;
    Driven<D> d;
    d.page.m_pMore = &more;
    d.Open();
    zk::MessageRecorder messages;
    messages.Expect("Please enter a number.", "Input error");
    // Entry 5 of the parameter ids is the conductivity. The text is no number, so the dialog must
    // not close and the record keeps its default of 0.8.
    d.controls.Type(D::kParameterIds[5], "warm");
    EXPECT_FALSE(d.page.OnKillActive());
    EXPECT_EQ(more.m_conductivity, 0.8f);
}

// ---------------------------------------------------------------- convergence

TEST(ConvergencePage, RangeChecksOfTheFramework) {
    using P = CConvCtrlPg;
    struct Case {
        int id;
        const char* typed;
        const char* message;  // nullptr: accepted
    };
    // Only one field is changed in each case. The accepted entries 0, 1 and 5 are the limits
    // themselves, so the ranges include their ends; the iteration count only has to be an integer.
    const Case cases[] = {
        {P::IDC_MODULUS_TOLERANCE, "1.5", "Please enter a number between 0 and 1."},
        {P::IDC_MODULUS_TOLERANCE, "-0.1", "Please enter a number between 0 and 1."},
        {P::IDC_RMS_TOLERANCE, "2", "Please enter a number between 0 and 1."},
        {P::IDC_DEFLECTION_DECIMALS, "6", "Please enter an integer between 0 and 5."},
        {P::IDC_DEFLECTION_DECIMALS, "-1", "Please enter an integer between 0 and 5."},
        {P::IDC_MAX_ITERATIONS, "ten", "Please enter an integer."},
        {P::IDC_MODULUS_TOLERANCE, "0", nullptr},
        {P::IDC_RMS_TOLERANCE, "1", nullptr},
        {P::IDC_DEFLECTION_DECIMALS, "5", nullptr},
        {P::IDC_GRADIENT_INTERVAL, "0", nullptr},  // no range check
        {P::IDC_MAX_ITERATIONS, "500", nullptr},
    };
    for (const Case& c : cases) {
        Driven<P> d;
        // Start values that pass their checks, because finishing reads all fields. A refusal can
        // then come only from the entry typed below.
        d.page.m_gradientInterval = 3;
        d.page.m_maxIterations = 10;
        d.page.m_modulusTolerance = 1.0f;
        d.page.m_rmsTolerance = 1.0f;
        d.page.m_deflectionDecimals = 2;
        d.Open();
        EXPECT_EQ(d.Text(P::IDC_MODULUS_TOLERANCE), "1");
        zk::MessageRecorder messages;
        if (c.message) messages.Expect(c.message, "Input error");
        d.controls.Type(c.id, c.typed);
        EXPECT_EQ(d.page.OnWizardFinish(), c.message == nullptr) << c.typed;
        // The focus must land on the refused field, which shows that the right check raised the
        // message and not one of a neighbouring field.
        if (c.message) EXPECT_EQ(d.controls.focus.back(), c.id);
        EXPECT_EQ(messages.Count(), c.message ? 1u : 0u) << c.typed;
    }
}

TEST(ConvergencePage, WizardButtonsAndReadBack) {
    using P = CConvCtrlPg;
    Driven<P> d;
    // Here 0x10 alone leaves this page as the last one, with Finish. Adding 0x20 puts the seed
    // page behind it, so 0x30 gives Next.
    d.page.m_flags = 0x10;
    d.Open();
    EXPECT_EQ(d.Buttons(), kWizBack | kWizFinish);
    d.controls.Type(P::IDC_GRADIENT_INTERVAL, "4");
    d.controls.Type(P::IDC_MAX_ITERATIONS, "25");
    d.controls.Type(P::IDC_MODULUS_TOLERANCE, "0.5");
    d.controls.Type(P::IDC_RMS_TOLERANCE, "0.25");
    d.controls.Type(P::IDC_DEFLECTION_DECIMALS, "3");
    ASSERT_TRUE(d.page.OnWizardFinish());
    EXPECT_EQ(d.page.m_gradientInterval, 4);
    EXPECT_EQ(d.page.m_maxIterations, 25);
    EXPECT_EQ(d.page.m_modulusTolerance, 0.5f);
    EXPECT_EQ(d.page.m_rmsTolerance, 0.25f);
    EXPECT_EQ(d.page.m_deflectionDecimals, 3);
    Driven<P> withSeed;
    withSeed.page.m_flags = 0x30;
    withSeed.Open();
    EXPECT_EQ(withSeed.Buttons(), kWizBack | kWizNext);
}

// ---------------------------------------------------------------- seed moduli

class SeedPage : public ::testing::Test, public Driven<CSeedPage> {
protected:
    using P = CSeedPage;
    // The page reads and writes the fixture's record through a pointer. The record is renewed
    // first, so the first display shows the defaults for this layer count.
    void Open(std::uint32_t flags, int layers) {
        material = Record(layers, (flags & kSI) ? 1 : 0);
        page.m_flags = flags;
        page.m_pMaterial = &material;
        Driven::Open();
    }
    CRendalMaterialData material;
    zk::MessageRecorder messages;
};

TEST_F(SeedPage, HeadingsByUnits) {
    Open(0, 3);
    EXPECT_EQ(Buttons(), kWizBack | kWizFinish);
    EXPECT_EQ(Text(P::IDC_SEED_LABEL), "Seed\nModulus\n(psi)");
    EXPECT_EQ(Text(P::IDC_MINIMUM_LABEL), "Minimum\nModulus\n(psi)");
    EXPECT_EQ(Text(P::IDC_MAXIMUM_LABEL), "Maxmum\nModulus\n(psi)");
    Driven<P> si;
    CRendalMaterialData m = Record(3, 1);
    si.page.m_flags = kSI;
    si.page.m_pMaterial = &m;
    si.Open();
    EXPECT_EQ(si.Text(P::IDC_SEED_LABEL), "Seed\nModulus\n(kPa)");
    EXPECT_EQ(si.Text(P::IDC_MINIMUM_LABEL), "Minimum\nModulus\n(kPa)");
    EXPECT_EQ(si.Text(P::IDC_MAXIMUM_LABEL), "Maxmum\nModulus\n(kPa)");
}

TEST_F(SeedPage, RowsFollowTheMaterialWorkingCopy) {
    Open(0, 3);
    char cell[32];
    std::snprintf(cell, sizeof cell, "%5.1f", material.m_seedModulus[2]);
    EXPECT_EQ(Text(P::kSeedIds[2]), cell);
    EXPECT_EQ(Text(P::kNameIds[2]), material.m_name[2]);
    EXPECT_EQ(Text(P::kNameIds[3]), "");
    EXPECT_EQ(Text(P::kMaximumIds[4]), "");
    // The Material Properties page changed the count meanwhile.
    material.m_layerCount = 5;
    material.SetDefaults(0);
    // The page holds a pointer and no copy of the layers, but its cells are filled only when it is
    // shown. Without this call the fifth row would stay blank.
    page.OnSetActive();
    EXPECT_EQ(Text(P::kNameIds[4]), material.m_name[4]);
}

TEST_F(SeedPage, EveryModulusMustBePositive) {
    Open(0, 5);
    // Pairs a column of cells with the array behind it, so one loop covers all three. The pointers
    // lead into the fixture's record and see what the page writes there.
    struct Column {
        const int* ids;
        float* values;
        const char* message;
    };
    const Column columns[] = {{P::kSeedIds, material.m_seedModulus, "Seed modulus must be greater than 0."},
                              {P::kMinimumIds, material.m_minModulus, "Minimum modulus must be greater than 0."},
                              {P::kMaximumIds, material.m_maxModulus, "Maximum modulus must be greater than 0."}};
    for (const Column& c : columns) {
        // With five layers each row has a real modulus, including the last layer, which only lacks
        // a thickness. Zero must be refused in all of them.
        for (int r = 0; r < P::kRows; ++r) {
            const float before = c.values[r];
            const std::string shown = Text(c.ids[r]);
            messages.Expect(c.message, kInputError);
            EXPECT_FALSE(Enter(c.ids[r], "0")) << c.message << " row " << r;
            EXPECT_EQ(c.values[r], before);
            EXPECT_EQ(Text(c.ids[r]), shown);
        }
        EXPECT_TRUE(Enter(c.ids[1], "12345.67"));
        EXPECT_EQ(c.values[1], 12345.67f);
        // The cell rounds to one decimal while the record keeps 12345.67, so the shown text is not
        // the stored value.
        EXPECT_EQ(Text(c.ids[1]), "12345.7");
    }
    // No check compares the three columns.
    EXPECT_TRUE(Enter(P::kMinimumIds[0], "9e6"));
    // Three columns of five rows give 15 refusals. The accepted entries added none.
    EXPECT_EQ(messages.Count(), 15u) << messages.Describe();
}

TEST_F(SeedPage, RowsBeyondTheCountTakeOne) {
    Open(0, 3);
    EXPECT_TRUE(Enter(P::kMaximumIds[4], "0"));
    // The same zero that is refused in a row with a layer is replaced by 1.0 here without a
    // message, as on the layer page.
    EXPECT_EQ(material.m_maxModulus[4], 1.0f);
    EXPECT_EQ(Text(P::kMaximumIds[4]), "");
    EXPECT_EQ(messages.Count(), 0u);
}

// ---------------------------------------------------------------- help

std::string ReadTopicFile(const std::string& name) {
    // A file that cannot be opened gives an empty text and no error here. The failure then shows
    // in ExpectHelp, where the topics are missing.
    std::ifstream in(std::string(ZELKOR_BK_HELP_DIR) + "/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Checks a page's help table against its topic file in both directions: each id in the table must
// have a topic, and the equal counts at the end leave no topic without a control. A control listed
// twice would also upset the counts.
template <typename Page>
void ExpectHelp(const Page& p, int dialog, const char* topic, int firstControl, std::uint32_t firstHelpId) {
    EXPECT_EQ(p.DialogId(), dialog);
    EXPECT_EQ(p.TopicFile(), topic);
    const zk::help::IdPair* t = p.HelpTable();
    // A missing table ends only this helper, before the pointer is used. The caller goes on with
    // the next page.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(p.HelpIdOf(firstControl), firstHelpId) << topic;
    const auto topics = zk::help::ParseTopicFile(ReadTopicFile(topic));
    int n = 0;
    // The table carries no length. A pair with both ids 0 ends it, so a table without that pair
    // would be read past its end.
    for (; t->controlId != 0 || t->helpId != 0; ++t, ++n) {
        // The help id is 0x80000000 with the dialog number in the upper half and the control id in
        // the lower. For dialog 153 and control 1001 this is 0x80000000 + 0x00990000 + 0x03E9 =
        // 0x809903E9.
        EXPECT_EQ(t->helpId, 0x80000000u + static_cast<std::uint32_t>(dialog) * 65536u + t->controlId);
        EXPECT_EQ(topics.count(t->helpId), 1u) << topic << " lacks " << std::hex << t->helpId;
    }
    EXPECT_GT(n, 0);
    EXPECT_EQ(topics.size(), static_cast<std::size_t>(n)) << topic << " has topics no control uses";
}

// First ids worked out by hand: 153 = 0x99, 154 = 0x9A, 199 = 0xC7,
// 200 = 0xC8, 157 = 0x9D, 177 = 0xB1; 1001 = 0x3E9, 1219 = 0x4C3,
// 1320 = 0x528, 1322 = 0x52A, 1220 = 0x4C4, 1284 = 0x504.
TEST(BackcalculationPagesHelp, TablesAndTopicFiles) {
    // The expected first ids are written as constants, so a mistake in the formula inside
    // ExpectHelp cannot confirm itself.
    ExpectHelp(CRdlLayerDataPg(), 153, "back_material.txt", 1001, 0x809903E9u);
    ExpectHelp(CRdlSensorPg(), 154, "location.txt", 1219, 0x809A04C3u);
    ExpectHelp(CTempCorrectionPg(), 199, "temp_corr.txt", 1320, 0x80C70528u);
    ExpectHelp(CMoreTempDlg(), 200, "more_temp_corr.txt", 1322, 0x80C8052Au);
    ExpectHelp(CConvCtrlPg(), 157, "converge.txt", 1220, 0x809D04C4u);
    ExpectHelp(CSeedPage(), 177, "seed.txt", 1284, 0x80B10504u);
}

TEST(BackcalculationPages, CaptionsAndCellFormats) {
    EXPECT_EQ(CRdlLayerDataPg().Caption(), "Material Properties");
    EXPECT_EQ(CRdlSensorPg().Caption(), "Sensor Info.");
    EXPECT_EQ(CTempCorrectionPg().Caption(), "Temperature Correction");
    EXPECT_EQ(CMoreTempDlg().Caption(), "More temperature correction parameters");
    EXPECT_EQ(CConvCtrlPg().Caption(), "Convergence Control");
    EXPECT_EQ(CSeedPage().Caption(), "Seed Moduli");
    // These pages are never attached or activated: the cell formats must be in place from
    // construction on.
    CRdlLayerDataPg layer;
    CRdlSensorPg sensor;
    CTempCorrectionPg temp;
    CSeedPage seed;
    for (int r = 0; r < 5; ++r) {
        // The number of decimals decides what a user sees of an accepted value: two for thickness
        // and ratio, so 0.497 appears as 0.50, and one for the moduli.
        EXPECT_EQ(layer.m_thicknessText[r].GetFormat(), "%5.2f");
        EXPECT_EQ(layer.m_poissonText[r].GetFormat(), "%5.2f");
        EXPECT_EQ(seed.m_seedText[r].GetFormat(), "%5.1f");
        EXPECT_EQ(seed.m_minimumText[r].GetFormat(), "%5.1f");
        EXPECT_EQ(seed.m_maximumText[r].GetFormat(), "%5.1f");
    }
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(sensor.m_numberText[r].GetFormat(), "%d");
        EXPECT_EQ(sensor.m_locationText[r].GetFormat(), "%5.1f");
        EXPECT_EQ(sensor.m_weightText[r].GetFormat(), "%5.1f");
    }
    EXPECT_EQ(temp.m_minTemperature.GetFormat(), "%5.2f");
    EXPECT_EQ(temp.m_maxTemperature.GetFormat(), "%5.2f");
}

}  // namespace
