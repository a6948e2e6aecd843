// The framework-style exchange: how numbers are shown in fields, which
// texts are numbers, and the messages for those that are not or that lie
// out of range.
#include "app/core/pages/exchange.h"
#include "app/core/pages/number_text.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using namespace zk::pages;
using zk::pages::test::FakeControls;

TEST(Exchange, FloatIsShownAsPercentPoint6gInFixedNotation) {
    struct Row {
        float v;
        const char* shown;
    };
    // By hand: six significant digits, trailing zeros dropped; where "%g"
    // would take the exponent form (below 1e-4, from 1e6 on) the same value
    // is written out, every integer digit kept.
    const Row rows[] = {
        {0.0f, "0"},           {0.5f, "0.5"},
        {0.1f, "0.1"},         {9000.0f, "9000"},
        {123456.0f, "123456"}, {1234567.0f, "1234567"},
        {0.0001f, "0.0001"},   {0.00001f, "0.00001"},
        {-2.5f, "-2.5"},       {1.0f / 3.0f, "0.333333"},
        {80.0f, "80"},
    };
    for (const Row& r : rows) EXPECT_EQ(ShowFloat(r.v), r.shown) << r.v;
    EXPECT_EQ(ShowDouble(0.1), "0.1");
    EXPECT_EQ(ShowDouble(1.0 / 3.0), "0.333333333333333");
}

// The values fields hold in practice, as an engineer writes them: a
// stiff-layer modulus of 2 000 000 psi, a computed ESAL, a rigid-layer
// modulus in kPa, a strain-sized number; no exponent form among them, and
// each text reads back to the value shown.
TEST(Exchange, FieldValuesAreShownWithoutExponent) {
    struct Row {
        float v;
        const char* shown;
    };
    const Row rows[] = {
        {2e6f, "2000000"},           // "2e+06" before
        {1919574.0f, "1919574"},     // "1.91957e+06" before, and read back as 1919570
        {2193798.75f, "2193799"},    // six significant digits: no fraction beside seven integer digits
        {999999.5f, "1000000"},      // rounds up to the next power of ten
        {13789514.0f, "13789514"},   // 2e6 psi in kPa
        {1e14f, "100000000000000"},  // as few digits as give the float back: no float noise
        {-3.5e7f, "-35000000"},
        {0.000015f, "0.000015"},  // "1.5e-05" before
        {1.23456e-6f, "0.00000123456"},
    };
    for (const Row& r : rows) {
        const std::string shown = ShowFloat(r.v);
        EXPECT_EQ(shown, r.shown) << r.v;
        EXPECT_EQ(shown.find_first_of("eE"), std::string::npos) << shown;
        float back = 0;
        ASSERT_TRUE(ReadFloat(shown, back)) << shown;
        EXPECT_NEAR(back, r.v, std::fabs(r.v) * 1e-6) << shown;
    }
    EXPECT_EQ(ShowDouble(2193798.75), "2193798.75");
    EXPECT_EQ(ShowDouble(1e15 / 8), "125000000000000");
    // Far outside any field's values, and not numbers, keep "%g".
    EXPECT_EQ(ShowFloat(3.4028235e38f), "3.40282e+38");
    EXPECT_EQ(ShowFloat(1e-12f), "1e-12");
    EXPECT_EQ(ShowFloat(INFINITY), "inf");
}

TEST(Exchange, WhichTextsAreNumbers) {
    struct Row {
        const char* text;
        bool ok;
        float value;
    };
    const Row rows[] = {
        {"12", true, 12.0f}, {" 12.5\t", true, 12.5f}, {"-0.0", true, 0.0f}, {".0", true, 0.0f}, {"1e3", true, 1000.0f},
        {"+2", true, 2.0f},  {"", false, 0},           {"   ", false, 0},    {"abc", false, 0},  {"12abc", false, 0},
        {"1 2", false, 0},   {"0,5", false, 0},        {"1e39", false, 0},   {"inf", false, 0},  {"nan", false, 0},
        {"0x10", false, 0},  {"1e", false, 0},         {"-", false, 0},      {"12\n", false, 0},
    };
    for (const Row& r : rows) {
        float v = -7.0f;
        EXPECT_EQ(ReadFloat(r.text, v), r.ok) << '"' << r.text << '"';
        EXPECT_EQ(v, r.ok ? r.value : -7.0f) << '"' << r.text << "\" leaves the value alone when refused";
    }
    int n = 5;
    EXPECT_TRUE(ReadInt(" -12 ", n));
    EXPECT_EQ(n, -12);
    EXPECT_FALSE(ReadInt("3.0", n));
    EXPECT_FALSE(ReadInt("99999999999", n));
    EXPECT_FALSE(ReadInt("", n));
    EXPECT_EQ(n, -12);
}

TEST(Exchange, RangeMessagesUseTheFrameworkWording) {
    EXPECT_EQ(NumberRangeMessage(10, 90), "Please enter a number between 10 and 90.");
    EXPECT_EQ(NumberRangeMessage(0.5, 1234567), "Please enter a number between 0.5 and 1.23457e+06.");
    EXPECT_EQ(IntegerRangeMessage(1, 6), "Please enter an integer between 1 and 6.");
}

// A small page's worth of fields through one exchange each way.
struct Fields {
    float load = 9000.0f;
    float damage = 10.0f;
    int count = 3;
    std::string name = "A";
    CNumberText esal;
    void Exchange(DataExchange& dx) {
        dx.Text(1, name);
        dx.Text(2, load);
        dx.Text(3, damage);
        dx.MinMax(damage, 10.0f, 90.0f);
        dx.Text(4, count);
        dx.MinMax(count, 1, 6);
        dx.Text(5, esal);
    }
};

class ExchangeFixture : public ::testing::Test {
protected:
    bool Save() {
        DataExchange dx(controls, true);
        fields.Exchange(dx);
        return !dx.Failed();
    }
    void Load() {
        DataExchange dx(controls, false);
        fields.Exchange(dx);
    }
    FakeControls controls;
    Fields fields;
    zk::MessageRecorder messages;
};

TEST_F(ExchangeFixture, LoadShowsFieldsAndSaveReadsThemBack) {
    fields.esal.Text() = "12 typed";
    Load();
    EXPECT_EQ(controls.GetText(1), "A");
    EXPECT_EQ(controls.GetText(2), "9000");
    EXPECT_EQ(controls.GetText(3), "10");
    EXPECT_EQ(controls.GetText(4), "3");
    EXPECT_EQ(controls.GetText(5), "12 typed");
    controls.Type(2, "9500.5");
    controls.Type(3, "90");
    controls.Type(4, "6");
    controls.Type(5, " 12.50 ");
    EXPECT_TRUE(Save());
    EXPECT_EQ(fields.load, 9500.5f);
    EXPECT_EQ(fields.damage, 90.0f);
    EXPECT_EQ(fields.count, 6);
    EXPECT_EQ(fields.esal.Text(), " 12.50 ");  // the text as typed
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(ExchangeFixture, NonNumberStopsTheExchangeWithOneMessage) {
    Load();
    controls.Type(2, "heavy");
    controls.Type(3, "95");  // also wrong, never reached
    messages.Expect(kEnterNumber, "Input error");
    EXPECT_FALSE(Save());
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    EXPECT_EQ(messages.Last().buttons, zk::MsgButtons::OK);
    EXPECT_EQ(fields.load, 9000.0f);
    EXPECT_EQ(fields.damage, 10.0f);
    ASSERT_EQ(controls.focus.size(), 1u);
    EXPECT_EQ(controls.focus[0], 2);
}

TEST_F(ExchangeFixture, RangeRefusalNamesTheBounds) {
    Load();
    controls.Type(3, "95");
    messages.Expect("Please enter a number between 10 and 90.", "Input error");
    EXPECT_FALSE(Save());
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(controls.focus, std::vector<int>{3});
    EXPECT_EQ(fields.count, 3);  // nothing after the refusal is read

    messages.Clear();
    controls.Type(3, "50");
    controls.Type(4, "7");
    messages.Expect("Please enter an integer between 1 and 6.", "Input error");
    EXPECT_FALSE(Save());
    controls.Type(4, "two");
    messages.Expect(kEnterInteger, "Input error");
    EXPECT_FALSE(Save());
}

// A refused entry is told in the one box every typing mistake gets,
// whichever check refuses it.
TEST_F(ExchangeFixture, RefusalsAreOneKindOfBox) {
    Load();
    controls.Type(2, "");
    messages.Expect(kEnterNumber, "Input error");
    EXPECT_FALSE(Save());
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    EXPECT_EQ(messages.Last().buttons, zk::MsgButtons::OK);
}

TEST_F(ExchangeFixture, RadioGroupByIndex) {
    int v = 1;
    {
        DataExchange dx(controls, false);
        dx.Radio({10, 11, 12}, v);
    }
    EXPECT_FALSE(controls.GetCheck(10));
    EXPECT_TRUE(controls.GetCheck(11));
    controls.Choose(12, {10, 11, 12});
    {
        DataExchange dx(controls, true);
        dx.Radio({10, 11, 12}, v);
    }
    EXPECT_EQ(v, 2);
    controls.Choose(0, {10, 11, 12});
    {
        DataExchange dx(controls, true);
        dx.Radio({10, 11, 12}, v);
    }
    EXPECT_EQ(v, -1);
}

}  // namespace
