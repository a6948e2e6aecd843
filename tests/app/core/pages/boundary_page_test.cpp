// The Boundary page without windows, as the Mechanistic Analysis and the
// Mechanistic Design sheets run it: the default lateral boundary worked out
// by hand, enabling, refused entries, the rigid bottom's checks, the copies
// from and to both kinds' documents and context help.
#include "app/core/pages/boundary_page.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_help.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

using B = CBoundaryPage;
using zk::MsgButtons;
using zk::MsgIcon;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;

// The framework's own messages carry the program's name as their title.
constexpr const char* kFramework = "Input error";

TEST(BoundaryDefault, LateralBoundaryFromTheFirstThickness) {
    // 15 below 2 in, 40 above 8 in, else trunc((t - 2) x 20 / 6 + 0.49) + 20.
    const struct {
        float t;
        int n;
    } cases[] = {
        {1.5f, 15},  {1.99f, 15}, {2.0f, 20},  // trunc(0.49) + 20
        {3.5f, 25},                            // trunc(5.49) + 20
        {5.0f, 30},                            // trunc(10.49) + 20
        {8.0f, 40},                            // trunc(20.49) + 20
        {8.01f, 40}, {10.0f, 40},
    };
    for (const auto& c : cases) EXPECT_EQ(B::DefaultLateralBoundary(c.t), c.n) << c.t;
}

class BoundaryTest : public ::testing::Test {
protected:
    void Open(int si = 0, int mode = 0) {
        page.m_si = si;
        page.SetDorivizMode(mode);
        page.Attach(&controls, &site);
        page.Activate();
    }
    void Click(int id) {
        controls.Choose(id, {B::IDC_FLEXIBLE, B::IDC_RIGID});
        page.OnCommand(id);
    }
    bool RigidEnabled(bool enabled) {
        for (int id : {B::IDC_RIGID_GROUP, B::IDC_MODULUS_LABEL, B::IDC_POISSON_LABEL, B::IDC_MODULUS_UNIT,
                       B::IDC_MODULUS, B::IDC_POISSON})
            if (controls[id].enabled != enabled) return false;
        return true;
    }

    B page;
    FakeControls controls;
    FakeSite site;
    zk::MessageRecorder messages;
};

TEST_F(BoundaryTest, OpeningFillsLabelsAndEnabling) {
    page.m_lateralBoundary = 35;
    page.m_bottomType = 0;
    page.m_rigidModulus = 2000000.0f;
    page.m_rigidPoisson = 0.45f;
    Open();
    EXPECT_EQ(controls[B::IDC_LATERAL].text, "35");
    EXPECT_TRUE(controls[B::IDC_FLEXIBLE].checked);
    EXPECT_FALSE(controls[B::IDC_RIGID].checked);
    EXPECT_EQ(controls[B::IDC_MODULUS].text, "2000000");
    EXPECT_EQ(controls[B::IDC_POISSON].text, "0.45");
    EXPECT_EQ(controls[B::IDC_MODULUS_UNIT].text, "(psi)");
    EXPECT_TRUE(controls[B::IDC_LATERAL].shown);
    EXPECT_TRUE(controls[B::IDC_LATERAL_LABEL].shown);
    EXPECT_TRUE(controls[B::IDC_LATERAL_SPIN].shown);
    EXPECT_TRUE(RigidEnabled(false));
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizBack | zk::pages::kWizFinish);

    Click(B::IDC_RIGID);
    EXPECT_EQ(page.m_bottomType, 1);
    EXPECT_TRUE(RigidEnabled(true));
    Click(B::IDC_FLEXIBLE);
    EXPECT_EQ(page.m_bottomType, 0);
    EXPECT_TRUE(RigidEnabled(false));
}

TEST_F(BoundaryTest, SIAndOverlayMode) {
    page.m_bottomType = 1;
    Open(1, B::kHideLateral);
    EXPECT_EQ(controls[B::IDC_MODULUS_UNIT].text, "(kPa)");
    EXPECT_FALSE(controls[B::IDC_LATERAL].shown);
    EXPECT_FALSE(controls[B::IDC_LATERAL_LABEL].shown);
    EXPECT_FALSE(controls[B::IDC_LATERAL_SPIN].shown);
    EXPECT_TRUE(RigidEnabled(true));
    // The hidden edit is not checked.
    controls.Type(B::IDC_LATERAL, "99");
    EXPECT_TRUE(page.OnFieldLeft(B::IDC_LATERAL));
    EXPECT_EQ(page.m_lateralBoundary, 40);
}

TEST_F(BoundaryTest, BottomTypeUnsetEnablesNothing) {
    Open();
    EXPECT_FALSE(controls[B::IDC_FLEXIBLE].checked);
    EXPECT_FALSE(controls[B::IDC_RIGID].checked);
    EXPECT_TRUE(RigidEnabled(false));
}

TEST_F(BoundaryTest, LateralBoundaryOutsideTenToFiftyIsRefused) {
    page.m_bottomType = 0;
    Open();
    const struct {
        const char* typed;
        bool accepted;
        int held;
    } cases[] = {{"9", false, 40}, {"51", false, 40}, {"10", true, 10},
                 {"50", true, 50}, {"0", false, 50},  {"-20", false, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        controls.Type(B::IDC_LATERAL, c.typed);
        if (!c.accepted) messages.Expect(B::kLateralRange, "Input error");
        EXPECT_EQ(page.OnFieldLeft(B::IDC_LATERAL), c.accepted);
        messages.Verify();
        if (!c.accepted) {
            EXPECT_EQ(messages.Last().icon, MsgIcon::Error);
        }
        EXPECT_EQ(page.m_lateralBoundary, c.held);
        EXPECT_EQ(controls[B::IDC_LATERAL].text, std::to_string(c.held));
    }
    // Not a number: the framework's message, the value back.
    controls.Type(B::IDC_LATERAL, "far");
    messages.Expect("Please enter an integer.", kFramework);
    EXPECT_FALSE(page.OnFieldLeft(B::IDC_LATERAL));
    EXPECT_EQ(controls[B::IDC_LATERAL].text, "50");
}

TEST_F(BoundaryTest, RadioClickKeepsTheChoiceWhenANumberIsRefused) {
    page.m_bottomType = 0;
    page.m_rigidModulus = 2000000.0f;
    Open();
    controls.Type(B::IDC_MODULUS, "stiff");
    messages.Expect("Please enter a number.", kFramework);
    Click(B::IDC_RIGID);
    messages.Verify();
    EXPECT_EQ(page.m_bottomType, 1);
    EXPECT_EQ(page.m_rigidModulus, 2000000.0f);
    EXPECT_EQ(controls[B::IDC_MODULUS].text, "2000000");
    EXPECT_TRUE(RigidEnabled(true));
}

TEST_F(BoundaryTest, DefaultFromTheLayerPagesRecord) {
    const struct {
        int si;
        int mode;
        bool record;
        float thickness;
        int lateral;
        float modulus;
        const char* modulusText;
    } cases[] = {
        {0, 0, true, 5.0f, 30, 2000000.0f, "2000000"},
        {1, 0, true, 127.0f, 30, 13789514.0f, "13789514"},  // 5 in; 2e6 psi x 6.894757 in kPa
        {1, 0, true, 254.0f, 40, 13789514.0f, "13789514"},  // 10 in
        {0, 0, true, 1.5f, 15, 2000000.0f, "2000000"},
        {0, 0, false, 5.0f, 33, 2000000.0f, "2000000"},                // no record: N keeps
        {0, B::kHideLateral, false, 5.0f, 33, 2000000.0f, "2000000"},  // overlay
        {1, B::kHideLateral, false, 5.0f, 33, 13789514.0f, "13789514"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thickness);
        CCorvexMaterialData m;
        m.m_thickness[0] = c.thickness;
        B fresh;
        FakeControls fc;
        FakeSite fs;
        fresh.m_lateralBoundary = 33;
        fresh.m_bottomType = 1;
        fresh.m_rigidModulus = 5.0f;
        fresh.m_rigidPoisson = 0.2f;
        fresh.m_si = c.si;
        fresh.m_material = c.record ? &m : nullptr;
        fresh.SetDorivizMode(c.mode);
        fresh.Attach(&fc, &fs);
        fresh.Activate();
        fresh.OnCommand(B::IDC_DEFAULT);
        EXPECT_EQ(fresh.m_lateralBoundary, c.lateral);
        EXPECT_EQ(fresh.m_bottomType, 0);
        EXPECT_FLOAT_EQ(fresh.m_rigidModulus, c.modulus);
        EXPECT_FLOAT_EQ(fresh.m_rigidPoisson, 0.45f);
        EXPECT_TRUE(fc[B::IDC_FLEXIBLE].checked);
        EXPECT_FALSE(fc[B::IDC_MODULUS].enabled);
        EXPECT_EQ(fc[B::IDC_MODULUS].text, c.modulusText);
        EXPECT_EQ(fc[B::IDC_POISSON].text, "0.45");
        if (!c.mode) {
            EXPECT_EQ(fc[B::IDC_LATERAL].text, std::to_string(c.lateral));
        }
    }
}

TEST_F(BoundaryTest, FinishReadsTheControls) {
    page.m_bottomType = 0;
    Open();
    Click(B::IDC_RIGID);
    controls.Type(B::IDC_MODULUS, "45000");
    controls.Type(B::IDC_POISSON, "0.3");
    EXPECT_TRUE(page.OnWizardFinish());
    EXPECT_EQ(page.m_bottomType, 1);
    EXPECT_EQ(page.m_rigidModulus, 45000.0f);
    EXPECT_EQ(page.m_rigidPoisson, 0.3f);
}

// A rigid bottom is a layer of the layered-elastic runs: Finish (and
// leaving the page) refuses one they cannot use, naming each value; a
// flexible bottom leaves its greyed values alone.
TEST_F(BoundaryTest, ARigidBottomMustBeALayerTheEnginesCanUse) {
    const std::string modulus = "Rigid layer modulus must be greater than 0.\n";
    const std::string poisson = "Rigid layer Poisson's ratio must be at least 0 and less than 0.5.\n";
    struct Case {
        int bottom;
        const char* modulus;
        const char* poisson;
        std::string message;  // empty: the page is left
    };
    const Case cases[] = {
        {B::IDC_RIGID, "2000000", "0.5", poisson}, {B::IDC_RIGID, "2000000", "-0.1", poisson},
        {B::IDC_RIGID, "0", "0.45", modulus},      {B::IDC_RIGID, "-1", "0.9", modulus + poisson},
        {B::IDC_RIGID, "2000000", "0.45", ""},     {B::IDC_RIGID, "2000000", "0", ""},
        {B::IDC_FLEXIBLE, "0", "0.9", ""},
    };
    for (const Case& c : cases) {
        B fresh;
        FakeControls fc;
        fresh.m_bottomType = 0;
        fresh.m_rigidModulus = 2000000.0f;
        fresh.m_rigidPoisson = 0.45f;
        fresh.Attach(&fc, &site);
        fresh.Activate();
        fc.Choose(c.bottom, {B::IDC_FLEXIBLE, B::IDC_RIGID});
        fresh.OnCommand(c.bottom);
        fc.Type(B::IDC_MODULUS, c.modulus);
        fc.Type(B::IDC_POISSON, c.poisson);
        zk::MessageRecorder recorder;
        recorder.AllowUnexpected();
        EXPECT_EQ(fresh.OnWizardFinish(), c.message.empty()) << c.modulus << " " << c.poisson;
        if (c.message.empty()) {
            EXPECT_EQ(recorder.Count(), 0u) << recorder.Describe();
        } else {
            ASSERT_EQ(recorder.Count(), 1u) << recorder.Describe();
            EXPECT_EQ(recorder.Last().text, c.message);
            EXPECT_EQ(recorder.Last().title, "Input error");
            EXPECT_EQ(recorder.Last().icon, zk::MsgIcon::Error);
        }
    }
}

TEST(BoundaryCopies, AnalysisAndDesignDocuments) {
    CCorvexDocData doc;
    doc.SetDefaults();
    doc.m_flags |= kFlagSI;
    doc.m_lateralBoundary = 25;
    doc.m_bottomType = 1;
    doc.m_rigidModulus = 12345.0f;
    doc.m_rigidPoisson = 0.3f;
    CCorvexMaterialData layers;
    B page;
    page.LoadFrom(doc, &layers);
    EXPECT_EQ(page.m_lateralBoundary, 25);
    EXPECT_EQ(page.m_bottomType, 1);
    EXPECT_EQ(page.m_rigidModulus, 12345.0f);
    EXPECT_EQ(page.m_rigidPoisson, 0.3f);
    EXPECT_EQ(page.m_si, 1);
    EXPECT_EQ(page.m_material, &layers);
    EXPECT_FALSE(page.LateralHidden());
    page.m_lateralBoundary = 45;
    page.m_bottomType = 0;
    CCorvexDocData out;
    page.StoreTo(out);
    EXPECT_EQ(out.m_lateralBoundary, 45);
    EXPECT_EQ(out.m_bottomType, 0);
    EXPECT_EQ(out.m_rigidModulus, 12345.0f);

    CDorivizDocData design;
    design.SetDefaults();
    design.m_bottomType = 1;
    design.m_rigidModulus = 30000.0f;
    B overlay;
    overlay.LoadFrom(design);
    EXPECT_TRUE(overlay.LateralHidden());
    EXPECT_EQ(overlay.m_material, nullptr);
    EXPECT_EQ(overlay.m_si, 0);
    EXPECT_EQ(overlay.m_bottomType, 1);
    overlay.m_rigidPoisson = 0.25f;
    overlay.StoreTo(design);
    EXPECT_EQ(design.m_rigidPoisson, 0.25f);
    EXPECT_EQ(design.m_rigidModulus, 30000.0f);
}

// --- help ------------------------------------------------------------------------

TEST(BoundaryHelp, EveryControlHasItsTopic) {
    B boundary;
    zk::test::ExpectEveryControlHasItsTopic(ZELKOR_PAGES_HELP_DIR, {{&boundary, "boundary.txt", "Boundary", 148, 7}});
    // By hand: the lateral-boundary edit, 0x80000000 + 148 x 65536 + 1095 = 0x80940447.
    EXPECT_EQ(boundary.HelpIdOf(1095), 0x80940447u);
}

}  // namespace
