// The Load/Perf. page without windows: unit labels, what each mode shows,
// the fatigue inputs, the design ESAL field and the checks on leaving.
#include "app/core/pages/performance_page.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

namespace {

using P = CPerformancePage;
using zk::pages::kWizBack;
using zk::pages::kWizNext;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;

const char* const kInputError = "Input error";

class PerformancePageTest : public ::testing::Test {
protected:
    PerformancePageTest() {
        // A sound English-unit analysis set.
        page.m_wheelLoad = 9000.0f;
        page.m_tirePressure = 80.0f;
        page.m_airTemperature = 60.0f;
        page.m_fatigueDamage = 10.0f;
        page.m_rutDepth = 0.5f;
        page.m_viscosity = 200000.0f;
    }
    void Open(int mode) {
        page.SetMode(mode);
        page.Attach(&controls, &site);
        page.Activate();
    }
    void ChooseFatigue(int id) {
        controls.Choose(id, {P::IDC_FATIGUE_YES, P::IDC_FATIGUE_NO});
        page.OnCommand(id);
    }
    P page;
    FakeControls controls;
    FakeSite site;
    zk::MessageRecorder messages;
};

TEST(PerformancePage, Constructor) {
    P p;
    EXPECT_EQ(p.m_fatigue, 0);
    EXPECT_EQ(p.m_wheelLoad, 0.0f);
    EXPECT_EQ(p.m_tirePressure, 0.0f);
    EXPECT_EQ(p.m_fatigueDamage, 0.0f);
    EXPECT_EQ(p.m_si, 0);
    EXPECT_EQ(p.GetMode(), 0);
    EXPECT_EQ(p.m_designEsalText.GetFormat(), "%0.0f");
    EXPECT_EQ(p.Caption(), "Load/Perf.");
    EXPECT_EQ(p.DialogId(), 134);
}

TEST_F(PerformancePageTest, FieldsAreShownTheFrameworksWay) {
    page.m_tirePressure = 82.5f;
    Open(P::kAnalysis);
    EXPECT_EQ(controls.GetText(P::IDC_WHEEL_LOAD), "9000");
    EXPECT_EQ(controls.GetText(P::IDC_TIRE_PRESSURE), "82.5");
    EXPECT_EQ(controls.GetText(P::IDC_RUT_DEPTH), "0.5");
    EXPECT_EQ(controls.GetText(P::IDC_VISCOSITY), "200000");
    EXPECT_TRUE(controls.GetCheck(P::IDC_FATIGUE_YES));
    EXPECT_FALSE(controls.GetCheck(P::IDC_FATIGUE_NO));
    EXPECT_EQ(site.buttons, std::vector<int>{kWizBack | kWizNext});
}

TEST_F(PerformancePageTest, UnitLabelsFollowTheUnitSystem) {
    struct Row {
        int id;
        const char* english;
        const char* si;
    };
    const Row rows[] = {
        {P::IDC_LOAD_UNIT, "(lb.)", "(Newton)"},
        {P::IDC_PRESSURE_UNIT, "(psi)", "(kPa)"},
        {P::IDC_TEMPERATURE_UNIT, "(F)", "(C)"},
        {P::IDC_RUT_UNIT, "(inches)", "(mm)"},
        {P::IDC_VISCOSITY_UNIT, "(centistoke)", "(centistoke)"},
    };
    for (int si : {0, 1}) {
        P p;
        FakeControls c;
        p.m_si = si;
        p.Attach(&c, nullptr);
        p.Activate();
        for (const Row& r : rows) EXPECT_EQ(c.GetText(r.id), si ? r.si : r.english) << "si " << si << " id " << r.id;
    }
}

TEST_F(PerformancePageTest, OverlayDesignShowsTheEsalInPlaceOfTheQuestionAndViscosity) {
    const int hiddenInOverlay[] = {P::IDC_QUESTION_LABEL,  P::IDC_FATIGUE_YES, P::IDC_FATIGUE_NO,
                                   P::IDC_VISCOSITY_LABEL, P::IDC_VISCOSITY,   P::IDC_VISCOSITY_UNIT};
    const int shownInOverlay[] = {P::IDC_DESIGN_ESAL, P::IDC_ESAL_LABEL};
    for (int mode : {P::kAnalysis, P::kOverlayDesign}) {
        P p;
        FakeControls c;
        p.SetMode(mode);
        p.Attach(&c, nullptr);
        p.Activate();
        for (int id : hiddenInOverlay) EXPECT_EQ(c[id].shown, mode == P::kAnalysis) << "mode " << mode << " id " << id;
        for (int id : shownInOverlay)
            EXPECT_EQ(c[id].shown, mode == P::kOverlayDesign) << "mode " << mode << " id " << id;
    }
}

TEST_F(PerformancePageTest, DesignEsalTextOnOpening) {
    page.m_designEsal = 1234567.4f;
    Open(P::kOverlayDesign);
    EXPECT_EQ(controls.GetText(P::IDC_DESIGN_ESAL), "1234567");
    P zero;
    FakeControls c;
    zero.m_designEsal = 0.0f;
    zero.m_designEsalText.Text() = "stale";
    zero.SetMode(P::kOverlayDesign);
    zero.Attach(&c, nullptr);
    zero.Activate();
    EXPECT_EQ(c.GetText(P::IDC_DESIGN_ESAL), "");
}

TEST_F(PerformancePageTest, FatigueAnswerEnablesTheFourInputs) {
    page.m_fatigue = 1;
    Open(P::kAnalysis);
    for (int id : P::kFatigueInputs) EXPECT_FALSE(controls[id].enabled) << id;
    EXPECT_TRUE(controls[P::IDC_WHEEL_LOAD].enabled);
    ChooseFatigue(P::IDC_FATIGUE_YES);
    EXPECT_EQ(page.m_fatigue, 0);
    for (int id : P::kFatigueInputs) EXPECT_TRUE(controls[id].enabled) << id;
    ChooseFatigue(P::IDC_FATIGUE_NO);
    EXPECT_EQ(page.m_fatigue, 1);
    for (int id : P::kFatigueInputs) EXPECT_FALSE(controls[id].enabled) << id;
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(PerformancePageTest, LeavingReadsTheFields) {
    Open(P::kAnalysis);
    controls.Type(P::IDC_WHEEL_LOAD, "40000");
    controls.Type(P::IDC_TIRE_PRESSURE, " 551.6 ");
    controls.Type(P::IDC_FATIGUE_DAMAGE, "90");
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_wheelLoad, 40000.0f);
    EXPECT_EQ(page.m_tirePressure, 551.6f);
    EXPECT_EQ(page.m_fatigueDamage, 90.0f);
    EXPECT_EQ(messages.Count(), 0u);
}

// The page's own checks: each row sets wheel load, tire pressure and the
// typed ESAL (and the unit system), and gives the one message expected
// (empty: none). A wheel load on a tire pressure whose contact radius
// a = sqrt(P / (pi p)) lies beyond 200 in (5080 mm) is refused naming both
// fields, in the page's units; worked by hand: 1e20 lb on 85 psi gives
// 6.1195e8 in; 9000 lb on 0.0716 psi gives 200.03 in (shown with the
// digits that set it above the limit), on 0.0717 psi 199.9 in; 1e9 N on
// 500 kPa gives sqrt(1e9 / (pi 0.5)) = 25231 mm, 40034 N on 586 kPa
// 147.5 mm.
TEST_F(PerformancePageTest, ChecksOnLeavingListEveryBadValueInOneMessage) {
    struct Row {
        int mode;
        const char* wheel;
        const char* tire;
        const char* esal;
        const char* message;
        int si = 0;
    };
    const Row rows[] = {
        {P::kAnalysis, "9000", "80", "", ""},  // no ESAL in analysis: 0 is fine
        {P::kAnalysis, "0", "80", "", "Invalid Wheel Load.\n"},
        {P::kAnalysis, "9000", "-1", "", "Invaild Tire Pressure.\n"},
        {P::kAnalysis, "0", "0", "", "Invalid Wheel Load.\nInvaild Tire Pressure.\n"},
        {P::kOverlayDesign, "0", "80", "0", "Invalid Design ESAL.\nInvalid Wheel Load.\n"},
        {P::kOverlayDesign, "0", "0", "", "Invalid Design ESAL.\nInvalid Wheel Load.\nInvaild Tire Pressure.\n"},
        {P::kOverlayDesign, "9000", "80", "abc", "Please enter a number."},
        // Text after the number is no slip to pass over: the whole is refused.
        {P::kOverlayDesign, "9000", "80", "19x", "Please enter a number."},
        {P::kOverlayDesign, "9000", "80", "1919574x", "Please enter a number."},
        {P::kOverlayDesign, "9000", "80", "2e6e", "Please enter a number."},
        {P::kOverlayDesign, "9000", "80", "2,5e6", "Please enter a number."},
        {P::kOverlayDesign, "9000", "80", "-5", "Invalid Design ESAL.\n"},
        {P::kOverlayDesign, "9000", "80", "1e39", "Invalid Design ESAL.\n"},
        {P::kOverlayDesign, "9000", "80", "1000000", ""},
        {P::kAnalysis, "1e20", "85", "",
         "Invalid Wheel Load or Tire Pressure: together they give a contact radius of 6.119e+08 inches, beyond the "
         "200 inches the analyses can take.\n"},
        {P::kOverlayDesign, "1e20", "85", "1000000",
         "Invalid Wheel Load or Tire Pressure: together they give a contact radius of 6.119e+08 inches, beyond the "
         "200 inches the analyses can take.\n"},
        {P::kAnalysis, "9000", "0.0716", "",
         "Invalid Wheel Load or Tire Pressure: together they give a contact radius of 200.03 inches, beyond the "
         "200 inches the analyses can take.\n"},
        {P::kAnalysis, "9000", "0.0717", "", ""},
        {P::kAnalysis, "1e9", "500", "",
         "Invalid Wheel Load or Tire Pressure: together they give a contact radius of 2.523e+04 mm, beyond the 5080 "
         "mm the analyses can take.\n",
         1},
        {P::kAnalysis, "40034", "586", "", "", 1},
        // The load alone at 0: its own message, no radius from it.
        {P::kAnalysis, "0", "1e-30", "", "Invalid Wheel Load.\n"},
    };
    for (const Row& r : rows) {
        P p;
        FakeControls c;
        messages.AllowUnexpected();
        p.m_fatigueDamage = 10.0f;
        p.m_rutDepth = 0.5f;
        p.m_viscosity = 120.0f;
        p.m_si = r.si;
        p.SetMode(r.mode);
        p.Attach(&c, nullptr);
        p.Activate();
        c.Type(P::IDC_WHEEL_LOAD, r.wheel);
        c.Type(P::IDC_TIRE_PRESSURE, r.tire);
        c.Type(P::IDC_DESIGN_ESAL, r.esal);
        messages.Clear();
        c.focus.clear();
        const bool left = p.OnKillActive();
        EXPECT_EQ(left, *r.message == '\0') << r.wheel << ' ' << r.tire << ' ' << r.esal;
        if (*r.message) {
            ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
            EXPECT_EQ(messages.Last().text, r.message);
            EXPECT_EQ(messages.Last().title, kInputError);
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
            EXPECT_EQ(c.GetText(P::IDC_DESIGN_ESAL), r.esal) << "the typed text stays";
            // The user is back in the first field the message names.
            const std::string m = r.message;
            const int first = m.rfind("Invalid Design ESAL", 0) == 0 || m.rfind("Please", 0) == 0 ? P::IDC_DESIGN_ESAL
                              : m.rfind("Invaild Tire", 0) == 0                                   ? P::IDC_TIRE_PRESSURE
                                                                                                  : P::IDC_WHEEL_LOAD;
            ASSERT_FALSE(c.focus.empty()) << r.message;
            EXPECT_EQ(c.focus.back(), first) << r.message;
        } else {
            EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        }
    }
}

// The rut model and the fatigue model cannot use an allowable rut depth or
// a viscosity of 0 or less (a negative depth printed the float maximum as
// the allowed ESALs). They are checked where the models run: always in the
// overlay design (whose viscosity is on the material page), and in an
// analysis answering "Yes" to the computation.
TEST_F(PerformancePageTest, RutDepthAndViscosityMustBePositiveWhereTheModelsRun) {
    struct Row {
        int mode;
        int fatigue;  // 0 yes, 1 no
        const char* rut;
        const char* viscosity;
        const char* message;
    };
    const Row rows[] = {
        {P::kAnalysis, 0, "0.5", "120", ""},
        {P::kAnalysis, 0, "-0.5", "120", "Allowable rut depth must be greater than 0.\n"},
        {P::kAnalysis, 0, "0", "120", "Allowable rut depth must be greater than 0.\n"},
        {P::kAnalysis, 0, "0.5", "0", "Kinematic viscosity must be greater than 0.\n"},
        {P::kAnalysis, 0, "-1", "-3",
         "Allowable rut depth must be greater than 0.\nKinematic viscosity must be greater than 0.\n"},
        {P::kAnalysis, 1, "-1", "-3", ""},  // not computed: greyed values are not in the way
        {P::kOverlayDesign, 0, "-0.4", "0", "Allowable rut depth must be greater than 0.\n"},
        {P::kOverlayDesign, 0, "0.4", "0", ""},
    };
    for (const Row& r : rows) {
        P p;
        FakeControls c;
        messages.AllowUnexpected();
        p.m_wheelLoad = 9000.0f;
        p.m_tirePressure = 80.0f;
        p.m_fatigueDamage = 10.0f;
        p.m_designEsal = 1000000.0f;
        p.m_fatigue = r.fatigue;
        p.SetMode(r.mode);
        p.Attach(&c, nullptr);
        p.Activate();
        c.Type(P::IDC_RUT_DEPTH, r.rut);
        c.Type(P::IDC_VISCOSITY, r.viscosity);
        messages.Clear();
        EXPECT_EQ(p.OnKillActive(), *r.message == '\0') << r.mode << ' ' << r.rut << ' ' << r.viscosity;
        if (*r.message) {
            ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
            EXPECT_EQ(messages.Last().text, r.message);
            EXPECT_EQ(messages.Last().title, kInputError);
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        } else {
            EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        }
    }
}

TEST_F(PerformancePageTest, FatigueOutOfRangeIsTheFrameworksMessageOnly) {
    Open(P::kAnalysis);
    controls.Type(P::IDC_FATIGUE_DAMAGE, "95");
    controls.Type(P::IDC_WHEEL_LOAD, "0");  // the page's own check must not run
    messages.Expect("Please enter a number between 10 and 90.", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
    EXPECT_EQ(controls.focus, std::vector<int>{P::IDC_FATIGUE_DAMAGE});
}

TEST_F(PerformancePageTest, NonNumberIsTheFrameworksMessageOnly) {
    Open(P::kAnalysis);
    controls.Type(P::IDC_TIRE_PRESSURE, "80 psi");
    controls.Type(P::IDC_WHEEL_LOAD, "0");
    messages.Expect("Please enter a number.", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
    EXPECT_EQ(page.m_tirePressure, 80.0f);
}

TEST_F(PerformancePageTest, FatigueRangeIsOnlyHeldWhileTheInputsAreInUse) {
    // A document answering "No" may hold 0; the greyed field must not keep
    // the user on the page.
    page.m_fatigue = 1;
    page.m_fatigueDamage = 0.0f;
    Open(P::kAnalysis);
    EXPECT_TRUE(page.OnKillActive()) << messages.Describe();
    // Answering "Yes" puts the range back in force for leaving the page,
    // not for the click itself (the user has had no chance to type yet).
    ChooseFatigue(P::IDC_FATIGUE_YES);
    for (int id : P::kFatigueInputs) EXPECT_TRUE(controls[id].enabled) << id;
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    messages.Expect("Please enter a number between 10 and 90.", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    // Nor does answering "No" with an out-of-range entry say anything.
    controls.Type(P::IDC_FATIGUE_DAMAGE, "95");
    ChooseFatigue(P::IDC_FATIGUE_NO);
    EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
    EXPECT_TRUE(page.OnKillActive());
    ChooseFatigue(P::IDC_FATIGUE_YES);
    controls.Type(P::IDC_FATIGUE_DAMAGE, "45");
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_fatigueDamage, 45.0f);
}

TEST_F(PerformancePageTest, LeavingTheEsalFieldChecksIt) {
    page.m_designEsal = 500000.0f;
    Open(P::kOverlayDesign);
    messages.AllowUnexpected();
    struct Row {
        const char* typed;
        bool ok;
        const char* shownAfter;
        float esal;
    };
    const Row rows[] = {
        {"0", false, "0", 500000.0f},
        {"-3", false, "-3", 500000.0f},
        {"1.5e6", true, "1500000", 1500000.0f},
        {"2500000.6", true, "2500000", 2500000.5f},  // float 2500000.6 is 2500000.5, a tie: to even
        {"", false, "", 2500000.5f},
    };
    for (const Row& r : rows) {
        messages.Clear();
        controls.Type(P::IDC_DESIGN_ESAL, r.typed);
        EXPECT_EQ(page.OnFieldLeft(P::IDC_DESIGN_ESAL), r.ok) << r.typed;
        EXPECT_EQ(controls.GetText(P::IDC_DESIGN_ESAL), r.shownAfter) << r.typed;
        EXPECT_EQ(page.m_designEsal, r.esal) << r.typed;
        if (r.ok) {
            EXPECT_EQ(messages.Count(), 0u);
        } else {
            ASSERT_EQ(messages.Count(), 1u) << r.typed;
            EXPECT_EQ(messages.Last().text, "Design ESAL must be greater than 0.");
            EXPECT_EQ(messages.Last().title, kInputError);
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        }
    }
}

// Text with no number in front is no ESAL: refused as such, not as 0.
TEST_F(PerformancePageTest, LettersInTheEsalFieldAreNoNumber) {
    page.m_designEsal = 500000.0f;
    Open(P::kOverlayDesign);
    const std::string before = controls.GetText(P::IDC_DESIGN_ESAL);
    controls.Type(P::IDC_DESIGN_ESAL, "abc");
    messages.Expect("Please enter a number.", kInputError);
    EXPECT_FALSE(page.CheckField(P::IDC_DESIGN_ESAL, before));
    messages.Verify();
    EXPECT_EQ(controls.GetText(P::IDC_DESIGN_ESAL), before);
    EXPECT_EQ(page.m_designEsal, 500000.0f);
    ASSERT_FALSE(controls.focus.empty());
    EXPECT_EQ(controls.focus.back(), P::IDC_DESIGN_ESAL);
}

TEST_F(PerformancePageTest, EsalFieldCheckStopsAtAnotherFieldsFrameworkMessage) {
    Open(P::kOverlayDesign);
    controls.Type(P::IDC_WHEEL_LOAD, "x");
    controls.Type(P::IDC_DESIGN_ESAL, "0");
    messages.Expect("Please enter a number.", "Input error");
    EXPECT_FALSE(page.OnFieldLeft(P::IDC_DESIGN_ESAL));
    EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
}

TEST_F(PerformancePageTest, EsalCheckAlwaysPassesInAnalysis) {
    Open(P::kAnalysis);
    controls.Type(P::IDC_DESIGN_ESAL, "0");
    EXPECT_EQ(page.CheckDesignEsal(), P::EsalCheck::Passed);
    EXPECT_TRUE(page.OnFieldLeft(P::IDC_DESIGN_ESAL));
    EXPECT_EQ(messages.Count(), 0u);
}

}  // namespace
