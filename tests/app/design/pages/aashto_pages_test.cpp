// The ESAL and Roadbed Modulus pages without windows. The ESAL is checked
// against the growth formula worked out by hand and in double precision
// here; relative damages and the effective roadbed modulus against the
// 1993 Guide's relation uf = 1.18e8 MR^-2.32 computed here independently,
// and against the Guide's worked twelve-month example.
#include "app/design/pages/aashto_pages.h"
#include "app/core/documents/aashto_doc_data.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;
using E = CESALPg;
using S = CSeasonPg;

// ---------------------------------------------------------------------------
// ESAL

TEST(EsalFormula, DocumentDefaultsByHand) {
    // 7000 x 365 = 2,555,000 vehicles a year; x 0.10 commercial = 255,500;
    // x 0.87 lane = 222,285; x 0.5 direction = 111,142.5; x 0.58 ESAL per
    // vehicle = 64,462.65 ESALs in the first year.
    // Growth: (1.04^20 - 1) / 0.04 = (2.1911231 - 1) / 0.04 = 29.778078.
    // ESAL = 64,462.65 x 29.778078 = 1,919,574.
    float esal = 0.0f;
    ASSERT_EQ(E::Compute(7000, 0.10f, 0.87f, 0.5f, 0.04f, 0.58f, 20, esal), E::Outcome::Computed);
    EXPECT_NEAR(esal, 1919574.0f, 2.0f);
    const double growth = (std::pow(1.04, 20.0) - 1.0) / 0.04;
    EXPECT_NEAR(growth, 29.778, 0.001);
    EXPECT_NEAR(esal, 64462.65 * growth, 1.0);
}

struct EsalCase {
    const char* what;
    float adt, commercial, lane, directional, growth, factor, years;
    E::Outcome outcome;
    double expected;  // worked out by hand
};

TEST(EsalFormula, Cases) {
    const EsalCase cases[] = {
        // 1000 x 365 x 1 x 1 x 1 x 1 = 365,000 a year.
        {"no growth is the same traffic every year", 1000, 1, 1, 1, 0.0f, 1, 10, E::Outcome::Computed, 3650000.0},
        {"years 0 gives 0", 7000, 0.1f, 0.87f, 0.5f, 0.04f, 0.58f, 0, E::Outcome::Computed, 0.0},
        {"years 0 gives 0 with decline", 7000, 0.1f, 0.87f, 0.5f, -0.5f, 0.58f, 0, E::Outcome::Computed, 0.0},
        // (1.1^2 - 1) / 0.1 = 2.1 years of traffic: 365,000 x 2.1.
        {"two years at 10 %", 1000, 1, 1, 1, 0.1f, 1, 2, E::Outcome::Computed, 766500.0},
        // (0.5^2 - 1) / -0.5 = 1.5.
        {"two years of decline by half", 1000, 1, 1, 1, -0.5f, 1, 2, E::Outcome::Computed, 547500.0},
        {"growth -1 cannot be raised", 1000, 1, 1, 1, -1.0f, 1, 2.5f, E::Outcome::BadGrowth, 0.0},
        {"growth below -1 cannot be raised", 1000, 1, 1, 1, -2.0f, 1, 2.5f, E::Outcome::BadGrowth, 0.0},
        {"overflowing traffic", 3e38f, 1, 1, 1, 0.04f, 1, 20, E::Outcome::TooLarge, 0.0},
        {"overflowing growth", 1000, 1, 1, 1, 10.0f, 1, 1000, E::Outcome::TooLarge, 0.0},
    };
    for (const EsalCase& c : cases) {
        SCOPED_TRACE(c.what);
        float esal = -7.0f;
        EXPECT_EQ(E::Compute(c.adt, c.commercial, c.lane, c.directional, c.growth, c.factor, c.years, esal), c.outcome);
        if (c.outcome == E::Outcome::Computed)
            EXPECT_NEAR(esal, c.expected, 1e-6 * c.expected + 1e-3);
        else
            EXPECT_EQ(esal, -7.0f);  // untouched
    }
}

class EsalPageTest : public ::testing::Test {
protected:
    void Open() {
        page.LoadFromDocument(doc);
        page.Attach(&c, &site);
        page.Activate();
    }
    CAashtoDocData doc;
    E page;
    FakeControls c;
    FakeSite site;
    zk::test::MessageRecorder messages;
};

TEST_F(EsalPageTest, OpeningComputesTheEsal) {
    Open();
    EXPECT_EQ(c.GetText(E::IDC_ADT), "7000");
    EXPECT_EQ(c.GetText(E::IDC_COMMERCIAL), "0.1");
    EXPECT_EQ(c.GetText(E::IDC_ESAL), "1919574");
    ASSERT_FALSE(site.buttons.empty());
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizBack | zk::pages::kWizFinish);
}

TEST_F(EsalPageTest, LeavingAnInputRecomputes) {
    Open();
    c.Type(E::IDC_YEARS, "0");
    EXPECT_TRUE(page.OnFieldLeft(E::IDC_YEARS));
    EXPECT_EQ(c.GetText(E::IDC_ESAL), "0");
    c.Type(E::IDC_YEARS, "1");
    c.Type(E::IDC_GROWTH, "0");
    EXPECT_TRUE(page.OnFieldLeft(E::IDC_GROWTH));
    EXPECT_EQ(c.GetText(E::IDC_ESAL), "64462.6");  // one year, no growth
}

TEST_F(EsalPageTest, AnInputTheFormulaCannotTakeIsReported) {
    Open();
    c.Type(E::IDC_GROWTH, "-1");
    c.Type(E::IDC_YEARS, "2.5");
    messages.Expect(E::kGrowthMessage, "Input error");
    EXPECT_FALSE(page.OnFieldLeft(E::IDC_GROWTH));
    EXPECT_EQ(c.GetText(E::IDC_ESAL), "0");
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    // Nothing is taken into the design ESAL then.
    doc.m_data.m_esal = 123.0f;
    page.StoreToDocument(doc);
    EXPECT_FLOAT_EQ(doc.m_data.m_esal, 123.0f);
    EXPECT_FLOAT_EQ(doc.m_growthFactor, -1.0f);
}

TEST_F(EsalPageTest, NotANumberIsTheFrameworksToRefuse) {
    Open();
    c.Type(E::IDC_ADT, "lots");
    messages.Expect(zk::pages::kEnterNumber, zk::pages::kInputErrorTitle);
    EXPECT_FALSE(page.OnFieldLeft(E::IDC_ADT));
}

// The share of commercial vehicles, the lane factor and the directional
// split are fractions of 1. "% Commercial:" invites a percentage: 10 typed
// for 10 % would make the ESAL 100 times 1,919,574 (191,957,4xx) without
// a word. A value above 1 (or below 0) is refused with a message that says
// the field is a fraction of 1; the old value and the ESAL of it stay, and
// the focus goes back to the field.
TEST_F(EsalPageTest, AShareAboveOneIsRefusedAsAFractionOfOne) {
    struct Case {
        int id;
        const char* typed;
        const char* message;  // null: taken
        const char* shown;    // the field afterwards
        const char* esal;     // the ESAL shown afterwards
    };
    // 1,919,574 x 0.2 / 0.1 = 3,839,148 and x 0.3 / 0.87 = 661,922 by hand.
    const Case cases[] = {
        {E::IDC_COMMERCIAL, "10", E::kCommercialMessage, "0.1", "1919574"},
        {E::IDC_COMMERCIAL, "1.01", E::kCommercialMessage, "0.1", "1919574"},
        {E::IDC_COMMERCIAL, "-0.1", E::kCommercialMessage, "0.1", "1919574"},
        {E::IDC_LANE, "87", E::kLaneMessage, "0.87", "1919574"},
        {E::IDC_DIRECTIONAL, "50", E::kDirectionalMessage, "0.5", "1919574"},
        {E::IDC_COMMERCIAL, "0.2", nullptr, "0.2", "3839148"},
        {E::IDC_LANE, "0.3", nullptr, "0.3", "661922"},
        {E::IDC_DIRECTIONAL, "1", nullptr, "1", "3839148"},  // all traffic one way
        {E::IDC_COMMERCIAL, "0", nullptr, "0", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.typed) + " in " + std::to_string(k.id));
        CAashtoDocData fresh;
        E esal;
        FakeControls fields;
        esal.LoadFromDocument(fresh);
        esal.Attach(&fields, &site);
        esal.Activate();
        messages.Clear();
        if (k.message) messages.Expect(k.message, "Input error");
        fields.Type(k.id, k.typed);
        EXPECT_EQ(esal.OnFieldLeft(k.id), k.message == nullptr);
        messages.Verify();
        EXPECT_EQ(messages.Count(), k.message ? 1u : 0u) << messages.Describe();
        EXPECT_EQ(fields.GetText(k.id), k.shown);
        EXPECT_EQ(fields.GetText(E::IDC_ESAL), k.esal);
        if (k.message) {
            ASSERT_FALSE(fields.focus.empty());
            EXPECT_EQ(fields.focus.back(), k.id);
            EXPECT_NE(std::string(k.message).find("is a fraction of 1"), std::string::npos);
            // Leaving the page now takes the value shown.
            EXPECT_TRUE(esal.OnKillActive());
            esal.StoreToDocument(fresh);
            EXPECT_FLOAT_EQ(fresh.m_commercial, 0.10f);
            EXPECT_NEAR(fresh.m_data.m_esal, 1919574.0f, 2.0f);
        }
    }
    // The hint beside the three fields.
    EXPECT_STREQ(E::kFractionHint, "(fraction of 1)");
}

// A share above 1 from a file: no ESAL is made of it, and the page is not
// left while it stands.
TEST_F(EsalPageTest, AShareAboveOneFromAFileGivesNoEsalAndKeepsThePage) {
    doc.m_commercial = 10.0f;
    doc.m_data.m_esal = 555.0f;
    messages.Expect(E::kCommercialMessage, "Input error");
    Open();
    EXPECT_EQ(c.GetText(E::IDC_ESAL), "0");
    messages.Expect(E::kCommercialMessage, "Input error");
    EXPECT_FALSE(page.OnKillActive());
    messages.Expect(E::kCommercialMessage, "Input error");
    EXPECT_FALSE(page.OnWizardFinish());
    ASSERT_FALSE(c.focus.empty());
    EXPECT_EQ(c.focus.back(), E::IDC_COMMERCIAL);
    messages.Verify();
    c.Type(E::IDC_COMMERCIAL, "0.1");
    EXPECT_TRUE(page.OnFieldLeft(E::IDC_COMMERCIAL));
    EXPECT_EQ(c.GetText(E::IDC_ESAL), "1919574");
    EXPECT_TRUE(page.OnWizardFinish());
}

TEST_F(EsalPageTest, TheSheetTakesTheInputsAndAPositiveEsal) {
    CAashtoDocData other;
    E unseen;
    unseen.LoadFromDocument(other);
    other.m_data.m_esal = 55.0f;
    unseen.StoreToDocument(other);  // never shown: no ESAL computed
    EXPECT_FLOAT_EQ(other.m_data.m_esal, 55.0f);

    Open();
    c.Type(E::IDC_ADT, "8000");
    page.OnFieldLeft(E::IDC_ADT);
    ASSERT_TRUE(page.OnWizardFinish());
    page.StoreToDocument(doc);
    EXPECT_FLOAT_EQ(doc.m_adt, 8000.0f);
    // The value computed, not the whole ESALs the field shows ("2193799").
    EXPECT_EQ(c.GetText(E::IDC_ESAL), "2193799");
    float esal = 0.0f;
    E::Compute(8000, 0.10f, 0.87f, 0.5f, 0.04f, 0.58f, 20, esal);
    EXPECT_EQ(doc.m_data.m_esal, esal);
    EXPECT_NEAR(doc.m_data.m_esal, 1919574.0 * 8000.0 / 7000.0, 1.0);
}

// ---------------------------------------------------------------------------
// Roadbed Modulus

// uf = 1.18e8 x MR^-2.32, in double.
double Damage(double mr) { return 1.18e8 * std::pow(mr, -2.32); }

class SeasonPageTest : public ::testing::Test {
protected:
    void Open() {
        page.LoadFromDocument(doc);
        page.Attach(&c, &site);
        page.Activate();
    }
    std::string Modulus(int period) { return c.GetText(S::kModulusIds[period - 1]); }
    std::string DamageText(int period) { return c.GetText(S::kDamageIds[period - 1]); }
    std::string Effective() { return c.GetText(S::IDC_EFFECTIVE_MODULUS); }
    std::string Average() { return c.GetText(S::IDC_AVERAGE_DAMAGE); }

    CAashtoDocData doc;
    S page;
    FakeControls c;
    FakeSite site;
    zk::test::MessageRecorder messages;
};

TEST_F(SeasonPageTest, NoModuliNoResults) {
    Open();
    for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(Modulus(i), "");
        EXPECT_EQ(DamageText(i), "");
    }
    EXPECT_EQ(Average(), "");
    EXPECT_EQ(Effective(), "");
    page.StoreToDocument(doc);
    EXPECT_FLOAT_EQ(doc.RoadbedModulus(), 5000.0f);  // unchanged
}

TEST_F(SeasonPageTest, OnePeriodIsItsOwnEffectiveModulus) {
    doc.m_seasonalModulus[6] = 5000.0f;
    Open();
    // ln 5000 = 8.517193; x 2.32 = 19.759888; e^-19.759888 = e^-20 x
    // e^0.240112 = 2.0611536e-9 x 1.271384 = 2.62050e-9; x 1.18e8 = 0.309219.
    EXPECT_EQ(Modulus(7), " 5000");
    EXPECT_EQ(DamageText(7), "0.309");
    EXPECT_NEAR(page.m_damage[6], 0.309219, 1e-5);  // to the hand figures' precision
    EXPECT_EQ(Average(), "0.309");
    EXPECT_EQ(Effective(), " 5000");
}

TEST_F(SeasonPageTest, TwoPeriodsByHand) {
    doc.m_seasonalModulus[0] = 5000.0f;
    doc.m_seasonalModulus[23] = 20000.0f;
    Open();
    // uf(20000): ln 20000 = 9.903488; x 2.32 = 22.976091; e^-22.976091 =
    // 1.0261880e-10 x e^0.023909 = 1.05102e-10; x 1.18e8 = 0.012402.
    // Average (0.309219 + 0.012402) / 2 = 0.160811.
    // MR = (1.18e8 / 0.160811)^(1 / 2.32) = e^(20.41370 / 2.32) = e^8.79901 = 6628.
    EXPECT_NEAR(page.m_damage[23], 0.012402, 1e-5);
    EXPECT_EQ(DamageText(24), "0.012");
    EXPECT_EQ(Average(), "0.161");
    EXPECT_NEAR(page.m_averageDamage, (Damage(5000) + Damage(20000)) / 2, 1e-6);
    EXPECT_NEAR(page.m_effectiveModulus, 6628.0f, 1.0f);
    EXPECT_EQ(Effective(), " 6628");

    page.StoreToDocument(doc);
    EXPECT_FLOAT_EQ(doc.m_data.m_modulus[5], page.m_effectiveModulus);  // row n + 1 of 4 layers
    EXPECT_FLOAT_EQ(doc.m_seasonalModulus[23], 20000.0f);
}

TEST_F(SeasonPageTest, TheGuidesTwelveMonthExample) {
    // The 1993 Guide's worked example: a roadbed soil of 20,000 psi frozen
    // in December to February, 2,500 psi in the spring thaw of March, 4,000
    // psi in April, May and November, 7,000 psi June to October. Its chart
    // gives a sum of damages of 3.72, an average of 0.31 and an effective
    // modulus of 5,000 psi; the relation read exactly gives a little less.
    const float months[12] = {20000, 20000, 2500, 4000, 4000, 7000, 7000, 7000, 7000, 7000, 4000, 20000};
    for (int i = 0; i < 12; ++i) doc.m_seasonalModulus[i] = months[i];
    Open();
    double sum = 0.0;
    for (float m : months) sum += Damage(m);
    EXPECT_NEAR(sum, 3.72, 0.15);
    EXPECT_NEAR(page.m_averageDamage, sum / 12.0, 1e-6);
    EXPECT_NEAR(page.m_effectiveModulus, std::pow(1.18e8 / (sum / 12.0), 1.0 / 2.32), 0.5);
    EXPECT_NEAR(page.m_effectiveModulus, 5000.0f, 100.0f);
}

TEST_F(SeasonPageTest, SiDamagesScaleAndTheModulusComesOutInKilopascals) {
    doc.m_seasonalModulus[0] = 5000.0f * 6.894757f;
    doc.m_seasonalModulus[1] = 20000.0f * 6.894757f;
    Open();
    EXPECT_NEAR(page.m_damage[0], Damage(5000) * std::pow(6.894757, -2.32), 1e-7);
    EXPECT_NEAR(page.m_effectiveModulus, 6628.0 * 6.894757, 10.0);
}

TEST_F(SeasonPageTest, RefusedEntryBringsThePeriodBack) {
    doc.m_seasonalModulus[2] = 8000.0f;
    Open();
    const std::string damage = DamageText(3);
    const std::string effective = Effective();
    for (const char* typed : {"-1", "0", "", "abc", "1e39"}) {
        SCOPED_TRACE(typed);
        // Left as the host leaves a field: text that is no number is told
        // as such; any other entry outside the range goes back silently.
        const bool number = std::string(typed) != "abc";
        if (!number) messages.Expect(zk::pages::kEnterNumber, zk::pages::kInputErrorTitle);
        c.Type(S::kModulusIds[2], typed);
        EXPECT_EQ(page.CheckField(S::kModulusIds[2], " 8000"), number);
        messages.Verify();
        messages.Clear();
        EXPECT_EQ(Modulus(3), " 8000");
        EXPECT_EQ(DamageText(3), damage);
        EXPECT_EQ(Effective(), effective);
    }
    // A period without a modulus stays empty.
    c.Type(S::kModulusIds[5], "-5");
    EXPECT_TRUE(page.OnFieldLeft(S::kModulusIds[5]));
    EXPECT_EQ(Modulus(6), "");
    EXPECT_EQ(DamageText(6), "");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(SeasonPageTest, TypedModulusIsTakenAndEverythingRecomputed) {
    Open();
    c.Type(S::kModulusIds[12], "5000");
    EXPECT_TRUE(page.OnFieldLeft(S::kModulusIds[12]));
    EXPECT_FLOAT_EQ(page.m_modulus[12], 5000.0f);
    EXPECT_EQ(DamageText(13), "0.309");
    EXPECT_EQ(Effective(), " 5000");
    c.Type(S::kModulusIds[23], "20000");
    EXPECT_TRUE(page.OnFieldLeft(S::kModulusIds[23]));
    EXPECT_EQ(Effective(), " 6628");
}

TEST_F(SeasonPageTest, DamagedModuliFromAFileShowNoNumberThatIsNot) {
    doc.m_seasonalModulus[0] = -3000.0f;  // only a damaged file holds these
    doc.m_seasonalModulus[1] = NAN;
    doc.m_seasonalModulus[2] = 1e-30f;  // its damage is beyond float range
    doc.m_seasonalModulus[3] = 5000.0f;
    Open();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(DamageText(i), "");
        EXPECT_EQ(page.m_damage[i - 1], -1.0f);
    }
    EXPECT_EQ(Effective(), " 5000");
}

TEST_F(SeasonPageTest, WizardButtonsByWhetherTheEsalPageFollows) {
    Open();
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizBack | zk::pages::kWizFinish);
    S second;
    doc.m_flags |= CAashtoDocData::kFlagEsalPage;
    second.LoadFromDocument(doc);
    FakeControls c2;
    FakeSite site2;
    second.Attach(&c2, &site2);
    second.Activate();
    EXPECT_EQ(site2.buttons.back(), zk::pages::kWizBack | zk::pages::kWizNext);
}

TEST(SeasonPageIds, FiftyControlsWithTheirHelpIds) {
    S page;
    std::map<int, int> seen;
    int count = 0;
    for (const zk::help::IdPair* p = page.HelpTable(); p->controlId || p->helpId; ++p, ++count) {
        ++seen[static_cast<int>(p->controlId)];
        const int c = static_cast<int>(p->controlId);
        const std::uint32_t dialog = c == 1220 ? 171 : (c <= 1246 ? 172 : 167);
        EXPECT_EQ(p->helpId, zk::help::MakeHelpId(dialog, p->controlId)) << c;
    }
    EXPECT_EQ(count, 50);
    EXPECT_EQ(seen.size(), 50u);  // every control once
    for (int id = 1219; id <= 1268; ++id) EXPECT_EQ(seen.count(id), 1u) << id;
}

std::string ReadAll(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string s;
    if (!f) return s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

TEST(AashtoPagesHelp, EveryHelpIdHasATopic) {
    E esal;
    S season;
    for (zk::pages::PageModel* page :
         {static_cast<zk::pages::PageModel*>(&esal), static_cast<zk::pages::PageModel*>(&season)}) {
        SCOPED_TRACE(page->TopicFile());
        const auto topics =
            zk::help::ParseTopicFile(ReadAll(std::string(ZELKOR_AASHTO_HELP_DIR) + "/" + page->TopicFile()));
        for (const zk::help::IdPair* p = page->HelpTable(); p->controlId || p->helpId; ++p)
            EXPECT_EQ(topics.count(p->helpId), 1u) << "control " << p->controlId;
    }
    EXPECT_EQ(esal.HelpIdOf(E::IDC_ADT), zk::help::MakeHelpId(171, 1220));
    EXPECT_EQ(esal.HelpIdOf(E::IDC_ESAL), zk::help::MakeHelpId(172, 1223));
}

}  // namespace
