// The two pages of the "Stiff Layer" wizard without windows, and the
// regression estimate of the depth to a stiff layer. The expected depths
// were worked out from the regression's equations in double precision,
// independently of the page (a separate script); the page computes in
// single precision, hence the relative tolerance.
#include "app/backcalc/run/stiff_layer_pages.h"
#include "app/core/documents/rendal_doc_data.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <limits>

#include <array>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;
using D = CStiffDepthPage;
using P = CStiffPropertyPage;

struct Estimate : ::testing::Test {
    Estimate() {
        material.m_layerCount = 3;
        material.m_thickness[0] = 4;
        material.m_thickness[1] = 10;
        material.m_thickness[2] = 0;
        material.m_thickness[3] = 0;
        stations.SetSensorCount(7);
        page.m_pMaterial = &material;
        page.m_pStationData = &stations;
        page.m_pDepthPage = &depthPage;
    }
    void Basin(const std::array<float, 7>& b) {
        for (int i = 0; i < 7; ++i) stations.m_lastBasin[i] = b[i];
    }
    CRendalMaterialData material;
    CStationData stations;
    CStiffDepthPage depthPage;
    CStiffPropertyPage page;
};

// Basins in mils at 0, 8, 12, 18, 24, 36 and 60 inches.
const std::array<float, 7> kSteepBasin = {30, 20, 15, 10, 6, 3, 1};
const std::array<float, 7> kMildBasin = {10, 8, 6, 4, 3, 2, 1};
const std::array<float, 7> kFlatBasin = {5, 4.5f, 4, 3.5f, 3, 2.5f, 2};

TEST_F(Estimate, FlexibleEquation) {
    depthPage.m_pavementType = 0;
    const struct {
        std::array<float, 7> basin;
        int layers;
        float thickness[3];
        float depth;
    } cases[] = {
        {kSteepBasin, 3, {4, 10, 0}, 137.113047f},
        {kMildBasin, 3, {4, 10, 0}, 429.789522f},
        {kMildBasin, 4, {4, 6, 8}, 317.211145f},
        // 10^x above 720 is shown as 700.
        {{20, 16, 14, 12, 10, 8, 6}, 3, {4, 10, 0}, 700.0f},
        // Below the pavement thickness Hp = 14: Hp + 3 (a basin far outside
        // the fitted range drives x far below 0).
        {{20000, 16000, 14000, 12000, 10000, 8000, 6000}, 3, {4, 10, 0}, 17.0f},
    };
    for (const auto& c : cases) {
        material.m_layerCount = c.layers;
        for (int i = 0; i < 3; ++i) material.m_thickness[i] = c.thickness[i];
        Basin(c.basin);
        EXPECT_EQ(page.EstimateStiffLayerDepth(), 0);
        EXPECT_NEAR(page.m_estimatedDepth, c.depth, c.depth * 1e-3) << c.basin[0] << " " << c.layers;
    }
}

TEST_F(Estimate, SIDocumentInMicronsAndMillimetres) {
    // The mild basin and 4 + 10 inches in SI units: the same depth, in mm.
    page.m_flags = kFlagSI;
    depthPage.m_pavementType = 0;
    material.m_thickness[0] = 101.6f;
    material.m_thickness[1] = 254.0f;
    Basin({254, 203.2f, 152.4f, 101.6f, 76.2f, 50.8f, 25.4f});
    EXPECT_EQ(page.EstimateStiffLayerDepth(), 0);
    EXPECT_NEAR(page.m_estimatedDepth, 429.789522f * 25.4f, 429.789522f * 25.4f * 1e-3);
    depthPage.m_pavementType = 1;
    EXPECT_EQ(page.EstimateStiffLayerDepth(), 0);
    EXPECT_NEAR(page.m_estimatedDepth, 565.075404f * 25.4f, 565.075404f * 25.4f * 1e-3);
}

TEST_F(Estimate, CompositeEquation) {
    depthPage.m_pavementType = 1;
    const struct {
        std::array<float, 7> basin;
        int layers;
        float thickness[3];
        float depth;
    } cases[] = {
        {kMildBasin, 3, {4, 10, 0}, 565.075404f},
        {kFlatBasin, 3, {4, 10, 0}, 538.294384f},
        {kMildBasin, 4, {4, 6, 8}, 226.934602f},
    };
    for (const auto& c : cases) {
        material.m_layerCount = c.layers;
        for (int i = 0; i < 3; ++i) material.m_thickness[i] = c.thickness[i];
        Basin(c.basin);
        EXPECT_EQ(page.EstimateStiffLayerDepth(), 0);
        EXPECT_NEAR(page.m_estimatedDepth, c.depth, c.depth * 1e-3) << c.basin[0];
    }
}

TEST_F(Estimate, ErrorsKeepTheEarlierEstimate) {
    page.m_estimatedDepth = 123.0f;
    const struct {
        int type;
        std::array<float, 7> basin;
        int code;
    } cases[] = {
        {0, {0, 10, 8, 6, 4, 2, 1}, 1001},  {0, {10, 0, 8, 6, 4, 2, 1}, 1901},
        {0, {10, 8, 8, 6, 4, 2, 1}, 1906},   // B1 = 0
        {0, {10, 8, 6, 4, 10, 2, 1}, 1904},  // R4 = 1
        {0, {10, 8, 6, 4, 3, 2, 10}, 1907},  // D0 = D6
        {1, {10, 8, 6, 0, 3, 2, 1}, 2001},  {1, {20000, 16000, 14000, 12000, 10000, 8000, 6000}, 2904},
    };
    for (const auto& c : cases) {
        depthPage.m_pavementType = c.type;
        Basin(c.basin);
        EXPECT_EQ(page.EstimateStiffLayerDepth(), c.code);
        EXPECT_EQ(page.m_estimatedDepth, 123.0f);
    }
    // A reading the FWD file did not give (the mean basin of a dead sensor):
    // the regression has nothing to take in its place, for either pavement.
    for (int type : {0, 1}) {
        depthPage.m_pavementType = type;
        Basin(kMildBasin);
        stations.m_lastBasin[6] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_EQ(page.EstimateStiffLayerDepth(), P::kMissingReading);
        EXPECT_EQ(page.m_estimatedDepth, 123.0f);
    }
    // Fewer than seven sensors: no basin to run the regression on.
    depthPage.m_pavementType = 0;
    Basin(kMildBasin);
    ASSERT_TRUE(stations.SetSensorCount(5));
    EXPECT_EQ(page.EstimateStiffLayerDepth(), P::kTooFewSensors);
    EXPECT_EQ(page.m_estimatedDepth, 123.0f);
    // Another pavement type leaves it as it is and succeeds.
    ASSERT_TRUE(stations.SetSensorCount(7));
    depthPage.m_pavementType = 2;
    EXPECT_EQ(page.EstimateStiffLayerDepth(), 0);
    EXPECT_EQ(page.m_estimatedDepth, 123.0f);
}

TEST(StiffDepthPage, IncorporateSwitchesButtonsAndFinish) {
    zk::test::MessageRecorder messages;  // no message on any step
    CStiffDepthPage page;
    page.m_pavementType = 1;
    page.m_incorporate = 1;
    FakeControls controls;
    FakeSite site;
    page.Attach(&controls, &site);
    page.Activate();
    EXPECT_TRUE(controls[D::IDC_COMPOSITE].checked);
    EXPECT_TRUE(controls[D::IDC_INCORPORATE_NO].checked);
    EXPECT_FALSE(controls[D::IDC_FLEXIBLE].enabled);
    EXPECT_FALSE(controls[D::IDC_COMPOSITE].enabled);
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizFinish);

    controls.Choose(D::IDC_INCORPORATE_YES, {D::IDC_INCORPORATE_YES, D::IDC_INCORPORATE_NO});
    page.OnCommand(D::IDC_INCORPORATE_YES);
    EXPECT_EQ(page.m_incorporate, 0);
    EXPECT_TRUE(controls[D::IDC_FLEXIBLE].enabled);
    EXPECT_TRUE(controls[D::IDC_COMPOSITE].enabled);
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizNext);

    controls.Choose(D::IDC_FLEXIBLE, {D::IDC_FLEXIBLE, D::IDC_COMPOSITE});
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_pavementType, 0);
}

struct PropertyPage : Estimate {
    void Open(std::uint32_t flags) {
        page.m_flags = flags;
        page.m_modulus = flags & kFlagSI ? 13790000.0f : 2000000.0f;
        page.m_poisson = 0.45f;
        page.Attach(&controls, &site);
        page.Activate();
    }
    FakeControls controls;
    FakeSite site;
};

TEST_F(PropertyPage, FirstShowingTakesTheEstimateAndUnits) {
    zk::test::MessageRecorder messages;
    depthPage.m_pavementType = 0;
    Basin(kMildBasin);
    page.m_depth = -1.0f;  // not set
    Open(kFlagVaryStiffDepth);
    EXPECT_EQ(controls[P::IDC_ESTIMATED_UNIT].text, "inches");
    EXPECT_EQ(controls[P::IDC_DEPTH_UNIT].text, "inches");
    EXPECT_EQ(controls[P::IDC_MODULUS_UNIT].text, "psi");
    EXPECT_TRUE(controls[P::IDC_VARY_YES].checked);
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizBack | zk::pages::kWizFinish);
    EXPECT_EQ(controls[P::IDC_ESTIMATED_DEPTH].text, "429.79");
    EXPECT_EQ(controls[P::IDC_DEPTH].text, "429.79");
    EXPECT_EQ(controls[P::IDC_MODULUS].text, "2000000");
    EXPECT_EQ(controls[P::IDC_POISSON].text, "0.45");

    // Finish with "No": bit 0x80 cleared, the typed values taken.
    controls.Choose(P::IDC_VARY_NO, {P::IDC_VARY_YES, P::IDC_VARY_NO});
    controls.Type(P::IDC_DEPTH, "250");
    controls.Type(P::IDC_MODULUS, "1500000");
    ASSERT_TRUE(page.OnWizardFinish());
    EXPECT_EQ(page.m_flags & kFlagVaryStiffDepth, 0u);
    EXPECT_EQ(page.m_depth, 250.0f);
    EXPECT_EQ(page.m_modulus, 1500000.0f);
}

TEST_F(PropertyPage, SetDepthKeptAndSIUnits) {
    zk::test::MessageRecorder messages;
    depthPage.m_pavementType = 0;
    Basin({0, 0, 0, 0, 0, 0, 0});  // the estimate fails: none is shown
    page.m_depth = 3000.0f;
    Open(kFlagSI);
    EXPECT_EQ(controls[P::IDC_ESTIMATED_UNIT].text, "mm");
    EXPECT_EQ(controls[P::IDC_MODULUS_UNIT].text, "kPa");
    EXPECT_TRUE(controls[P::IDC_VARY_NO].checked);
    EXPECT_EQ(controls[P::IDC_ESTIMATED_DEPTH].text, "");
    EXPECT_EQ(controls[P::IDC_ESTIMATE_NOTE].text,
              "No estimate could be made.\nThe deflection under the load is 0.\nType the depth to the stiff layer.");
    EXPECT_EQ(controls[P::IDC_DEPTH].text, "3000");

    controls.Choose(P::IDC_VARY_YES, {P::IDC_VARY_YES, P::IDC_VARY_NO});
    ASSERT_TRUE(page.OnWizardFinish());
    EXPECT_NE(page.m_flags & kFlagVaryStiffDepth, 0u);
    EXPECT_NE(page.m_flags & kFlagSI, 0u);  // the other bits are kept
}

// Finish refuses a stiff layer the backcalculation's forward model cannot
// take (it ended "completed" with nothing backcalculated), naming each
// value; a sound entry then finishes.
TEST_F(PropertyPage, FinishRefusesAStiffLayerTheBackcalculationCannotUse) {
    const std::string modulus = "Stiff layer modulus must be greater than 0.\n";
    const std::string poisson = "Stiff layer Poisson's ratio must be greater than -1 and less than 0.5.\n";
    struct Case {
        const char* modulus;
        const char* poisson;
        std::string message;  // empty: finishes
    };
    const Case cases[] = {
        {"2000000", "0.5", poisson}, {"2000000", "0.6", poisson},      {"2000000", "-1", poisson},
        {"0", "0.45", modulus},      {"-5", "0.7", modulus + poisson}, {"2000000", "0.49", ""},
        {"2000000", "0", ""},
    };
    depthPage.m_pavementType = 0;
    Basin(kMildBasin);
    for (const Case& c : cases) {
        zk::test::MessageRecorder messages;
        messages.AllowUnexpected();
        Open(0);
        controls.Type(P::IDC_MODULUS, c.modulus);
        controls.Type(P::IDC_POISSON, c.poisson);
        EXPECT_EQ(page.OnWizardFinish(), c.message.empty()) << c.modulus << " " << c.poisson;
        if (c.message.empty()) {
            EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        } else {
            ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
            EXPECT_EQ(messages.Last().text, c.message);
            EXPECT_EQ(messages.Last().title, "Input error");
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        }
    }
}

// Leaving the page by Back checks the stiff layer as Finish does: a
// Poisson's ratio of 0.7 went back to the document when the user then
// chose "No" and finished on the first page.
TEST_F(PropertyPage, BackRefusesAStiffLayerTheBackcalculationCannotUse) {
    depthPage.m_pavementType = 0;
    Basin(kMildBasin);
    const struct {
        const char* modulus;
        const char* poisson;
        int focus;
        std::string message;
    } cases[] = {
        {"2000000", "0.7", P::IDC_POISSON, P::kBadPoisson},
        {"-2", "0.45", P::IDC_MODULUS, P::kBadModulus},
        {"0", "0.7", P::IDC_MODULUS, std::string(P::kBadModulus) + P::kBadPoisson},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.poisson);
        Open(0);
        controls.focus.clear();
        controls.Type(P::IDC_MODULUS, c.modulus);
        controls.Type(P::IDC_POISSON, c.poisson);
        zk::test::MessageRecorder messages;
        messages.Expect(c.message, "Input error");
        EXPECT_FALSE(page.OnKillActive());
        messages.Verify();
        ASSERT_FALSE(controls.focus.empty());
        EXPECT_EQ(controls.focus.back(), c.focus);
    }
    zk::test::MessageRecorder none;
    controls.Type(P::IDC_MODULUS, "1500000");
    controls.Type(P::IDC_POISSON, "0.4");
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_poisson, 0.4f);
    EXPECT_EQ(none.Count(), 0u);
}

// Without an estimate the page says so and why, and proposes no depth; Finish
// refuses a depth that does not lie below the pavement layers (4 + 10 in:
// the bottom of layer 2 at 14 in), naming it, before any run can fail on it.
TEST_F(PropertyPage, NoEstimateIsSaidAndADepthAboveTheSubgradeIsRefused) {
    depthPage.m_pavementType = 0;
    Basin(kMildBasin);
    stations.m_lastBasin[2] = std::numeric_limits<float>::quiet_NaN();  // a missing reading
    page.m_depth = -1.0f;
    {
        zk::test::MessageRecorder none;
        Open(0);
        EXPECT_EQ(none.Count(), 0u) << none.Describe();
    }
    EXPECT_EQ(controls[P::IDC_ESTIMATED_DEPTH].text, "");
    EXPECT_EQ(controls[P::IDC_DEPTH].text, "");
    EXPECT_EQ(controls[P::IDC_ESTIMATE_NOTE].text,
              "No estimate could be made.\nA deflection of the first seven sensors is missing from the basin.\n"
              "Type the depth to the stiff layer.");
    const std::string below =
        "Stiff layer depth must be greater than 14 inches, the bottom of layer 2:\nthe stiff layer lies below the "
        "pavement layers.\n";
    for (const char* typed : {"", "0", "10", "14", "-1"}) {
        SCOPED_TRACE(typed);
        controls.focus.clear();
        controls.Type(P::IDC_DEPTH, typed);
        zk::test::MessageRecorder messages;
        messages.Expect(below, "Input error");
        EXPECT_FALSE(page.OnWizardFinish());
        messages.Verify();
        ASSERT_FALSE(controls.focus.empty());
        EXPECT_EQ(controls.focus.back(), P::IDC_DEPTH);
    }
    zk::test::MessageRecorder none;
    controls.Type(P::IDC_DEPTH, "14.5");
    EXPECT_TRUE(page.OnWizardFinish());
    EXPECT_EQ(page.m_depth, 14.5f);
    EXPECT_EQ(none.Count(), 0u);

    // An estimate once more: it is shown and the note goes.
    Basin(kMildBasin);
    page.Activate();
    EXPECT_EQ(controls[P::IDC_ESTIMATED_DEPTH].text, "429.79");
    EXPECT_EQ(controls[P::IDC_ESTIMATE_NOTE].text, "");
    EXPECT_EQ(controls[P::IDC_DEPTH].text, "14.5");  // the depth set stays
}

TEST(StiffPropertyTexts, WhyNoEstimateAndWhereTheDepthMustBe) {
    const std::string head = "No estimate could be made.\n", tail = "\nType the depth to the stiff layer.";
    EXPECT_EQ(P::NoEstimateText(0, 7), "");
    EXPECT_EQ(P::NoEstimateText(P::kTooFewSensors, 5),
              head + "The estimate needs the deflections of seven sensors; the basin has 5." + tail);
    EXPECT_EQ(P::NoEstimateText(2001, 7), head + "A deflection of the first six sensors is 0." + tail);
    EXPECT_EQ(P::NoEstimateText(1906, 7),
              head + "The regression's equations cannot be worked out for this basin (code 1906)." + tail);
    EXPECT_EQ(P::DepthNotBelowText(355.6f, 2, true),
              "Stiff layer depth must be greater than 355.6 mm, the bottom of layer 2:\nthe stiff layer lies below "
              "the pavement layers.\n");
}

TEST_F(PropertyPage, ANonNumberIsRefusedWithTheFrameworkMessage) {
    zk::test::MessageRecorder messages;
    messages.Expect("Please enter a number.", "Input error", zk::MsgResult::OK);
    depthPage.m_pavementType = 0;
    Basin(kMildBasin);
    Open(0);
    controls.Type(P::IDC_POISSON, "abc");
    EXPECT_FALSE(page.OnWizardFinish());
    EXPECT_EQ(page.m_poisson, 0.45f);
}

TEST(StiffLayerHelp, TablesAndTopics) {
    CStiffDepthPage depth;
    CStiffPropertyPage prop;
    EXPECT_EQ(depth.TopicFile(), "stiff_depth.txt");
    EXPECT_EQ(prop.TopicFile(), "stiff_prop.txt");
    // 198 = 0xC6, 178 = 0xB2; 1311 = 0x51F, 1298 = 0x512.
    EXPECT_EQ(depth.HelpIdOf(D::IDC_FLEXIBLE), 0x80C6051Fu);
    EXPECT_EQ(prop.HelpIdOf(P::IDC_DEPTH), 0x80B20512u);
    EXPECT_EQ(prop.HelpIdOf(P::IDC_MODULUS_UNIT), 0u);
}

}  // namespace

namespace {

// Every help id of a page has a pop-up text in its topic file.
TEST(StiffLayerHelp, EveryIdHasATopic) {
    CStiffDepthPage depth;
    CStiffPropertyPage prop;
    for (const zk::pages::PageModel* page :
         {static_cast<const zk::pages::PageModel*>(&depth), static_cast<const zk::pages::PageModel*>(&prop)}) {
        std::ifstream in(std::string(ZELKOR_BK_RUN_HELP_DIR) + "/" + page->TopicFile());
        ASSERT_TRUE(in) << page->TopicFile();
        std::set<std::uint32_t> ids;
        std::string line;
        bool open = false;
        std::uint32_t id = 0;
        while (std::getline(in, line)) {
            if (line.rfind(".topic ", 0) == 0) {
                id = static_cast<std::uint32_t>(std::strtoul(line.c_str() + 7, nullptr, 0));
                open = true;
            } else if (open && !line.empty()) {
                ids.insert(id);
                open = false;
            }
        }
        int count = 0;
        for (const zk::help::IdPair* p = page->HelpTable(); p->controlId != 0; ++p, ++count)
            EXPECT_EQ(ids.count(p->helpId), 1u) << page->TopicFile() << " " << std::hex << p->helpId;
        EXPECT_EQ(static_cast<std::size_t>(count), ids.size());
    }
}

}  // namespace
