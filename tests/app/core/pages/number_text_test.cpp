// CNumberText and the number formatting under it: bounds, empty and
// non-numeric text, formats, SetRange ordering, non-finite values, and the
// same table under a locale whose decimal mark is a comma.
#include "app/core/pages/number_text.h"
#include "app/core/pages/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using zk::pages::FormatDouble;
using zk::pages::FormatInt;
using zk::pages::FormatKind;
using zk::pages::KindOfFormat;
using zk::pages::ParseLeadingNumber;

// Which call of CNumberText a table row drives, and so which of its fields are read: Value goes
// through SetValue, Text through SetText, Int through Format.
enum class Op { Value, Text, Int };

// One row sets a cell up, makes one call and gives the text the cell must then hold. Rows are
// filled by position, so a field added or moved here shifts the meaning of every entry in kCases.
struct Case {
    const char* name;
    const char* format;  // nullptr: the default "%f"
    // Which bounds are tested at all; a bound whose flag is not set refuses nothing, as in the row
    // with range 1 to 5 and flags 0, where 7 passes.
    int flags;
    // Given in either order, since some rows pass the larger number first on purpose.
    float a, b;  // SetRange(a, b)
    Op op;
    // Held as a double but narrowed before the call: to float for Op::Value, to int for Op::Int,
    // so an Op::Int row needs a whole number here.
    double value;      // Op::Value, Op::Int
    const char* text;  // Op::Text
    // The whole text, padding included; an empty one means the value was refused or there was
    // nothing to show.
    const char* expected;
};

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// Short names to keep the table's rows narrow. Each flag switches on one bound, and a bound takes
// its own value: under U with range 0 to 10, 10 is shown and 10.5 empties the cell, while under U
// alone with range 5 to 10, -3 passes.
constexpr int U = CNumberText::kUpperBound;
constexpr int L = CNumberText::kLowerBound;

// Expected texts are what C's printf gives in the "C" locale, written out
// by hand: "%f" has six decimals; float 0.1 is 0.100000001490116...
const Case kCases[] = {
    {"default format", nullptr, 0, 0, 0, Op::Value, 1.5, "", "1.500000"},
    {"no bounds, negative passes", nullptr, 0, 0, 0, Op::Value, -2.25, "", "-2.250000"},
    {"lower bound 0 refuses -0.5", nullptr, L, 0, 0, Op::Value, -0.5, "", ""},
    {"lower bound 0 takes 0", nullptr, L, 0, 0, Op::Value, 0.0, "", "0.000000"},
    {"lower bound only: no upper", nullptr, L, 0, 10, Op::Value, 1e6, "", "1000000.000000"},
    {"upper bound takes its own value", nullptr, U, 0, 10, Op::Value, 10.0, "", "10.000000"},
    {"upper bound refuses above", nullptr, U, 0, 10, Op::Value, 10.5, "", ""},
    {"upper only: below lower passes", nullptr, U, 5, 10, Op::Value, -3.0, "", "-3.000000"},
    {"inactive bounds test nothing", nullptr, 0, 1, 5, Op::Value, 7.0, "", "7.000000"},
    {"range (5, 1) upper is 5", nullptr, U | L, 5, 1, Op::Value, 5.0, "", "5.000000"},
    {"range (5, 1) lower is 1", nullptr, U | L, 5, 1, Op::Value, 1.0, "", "1.000000"},
    {"range (5, 1) refuses 0.99", nullptr, U | L, 5, 1, Op::Value, 0.99, "", ""},
    {"range (1, 5) refuses 5.01", nullptr, U | L, 1, 5, Op::Value, 5.01, "", ""},
    {"range (1, 5) same as (5, 1)", nullptr, U | L, 1, 5, Op::Value, 1.0, "", "1.000000"},
    {"NaN empties", nullptr, 0, 0, 0, Op::Value, kNaN, "", ""},
    {"infinity empties", nullptr, 0, 0, 0, Op::Value, kInf, "", ""},
    {"minus infinity empties", nullptr, 0, 0, 0, Op::Value, -kInf, "", ""},
    {"infinity empties within no upper", nullptr, L, 0, 0, Op::Value, kInf, "", ""},
    {"%0.0f rounds up", "%0.0f", 0, 0, 0, Op::Value, 1234.6, "", "1235"},
    {"%0.0f rounds down", "%0.0f", 0, 0, 0, Op::Value, 1234.4, "", "1234"},
    {"%0.0f tie to even (2.5)", "%0.0f", 0, 0, 0, Op::Value, 2.5, "", "2"},
    {"%0.0f tie to even (3.5)", "%0.0f", 0, 0, 0, Op::Value, 3.5, "", "4"},
    {"%0.0f a million ESAL", "%0.0f", 0, 0, 0, Op::Value, 1e6, "", "1000000"},
    {"%.2f", "%.2f", 0, 0, 0, Op::Value, 0.125, "", "0.12"},
    {"%.10f shows float precision", "%.10f", 0, 0, 0, Op::Value, 0.1, "", "0.1000000015"},
    {"%g", "%g", 0, 0, 0, Op::Value, 0.0001, "", "0.0001"},
    {"%e", "%e", 0, 0, 0, Op::Value, 1500.0, "", "1.500000e+03"},
    {"text around the number", "(%5.1f)", 0, 0, 0, Op::Value, 2.0, "", "(  2.0)"},
    {"percent sign kept", "%.0f%%", 0, 0, 0, Op::Value, 50.0, "", "50%"},
    {"%d given a float rounds", "%d", 0, 0, 0, Op::Value, 2.6, "", "3"},
    {"%d given a negative float rounds", "%d", 0, 0, 0, Op::Value, -2.6, "", "-3"},
    {"bad format falls back to %g", "%s", 0, 0, 0, Op::Value, 2.5, "", "2.5"},
    {"two conversions fall back to %g", "%f %f", 0, 0, 0, Op::Value, 2.5, "", "2.5"},
    {"SetText empty without bounds", nullptr, 0, 0, 0, Op::Text, 0, "", ""},
    {"SetText non-numeric gives 0", nullptr, 0, 0, 0, Op::Text, 0, "abc", "0.000000"},
    {"SetText non-numeric under lower 1", nullptr, L, 1, 5, Op::Text, 0, "abc", ""},
    {"SetText leading number", nullptr, 0, 0, 0, Op::Text, 0, "  12.5xyz", "12.500000"},
    {"SetText exponent", nullptr, 0, 0, 0, Op::Text, 0, "2e+006", "2000000.000000"},
    {"SetText dangling exponent", nullptr, 0, 0, 0, Op::Text, 0, "3e", "3.000000"},
    {"SetText leading point", nullptr, 0, 0, 0, Op::Text, 0, ".5", "0.500000"},
    {"SetText comma is no decimal mark", nullptr, 0, 0, 0, Op::Text, 0, "0,5", "0.000000"},
    {"SetText hex is not read", nullptr, 0, 0, 0, Op::Text, 0, "0x10", "0.000000"},
    {"SetText inf is not a number", nullptr, 0, 0, 0, Op::Text, 0, "inf", "0.000000"},
    {"SetText beyond float range empties", nullptr, 0, 0, 0, Op::Text, 0, "1e39", ""},
    {"SetText single precision", "%.10f", 0, 0, 0, Op::Text, 0, "0.1", "0.1000000015"},
    {"SetText bounds apply", nullptr, U | L, 10, 90, Op::Text, 0, "95", ""},
    {"SetText %0.0f", "%0.0f", 0, 0, 0, Op::Text, 0, "250000.7", "250001"},
    {"Format %d", "%d", 0, 0, 0, Op::Int, 42, "", "42"},
    {"Format %03d", "%03d", 0, 0, 0, Op::Int, 7, "", "007"},
    {"Format (Max. %d)", "(Max. %d)", 0, 0, 0, Op::Int, 6, "", "(Max. 6)"},
    {"Format int under %f is a double", nullptr, 0, 0, 0, Op::Int, 42, "", "42.000000"},
    {"Format int under %0.0f", "%0.0f", 0, 0, 0, Op::Int, -3, "", "-3"},
    {"Format ignores bounds", nullptr, U, 0, 1, Op::Int, 5, "", "5.000000"},
};

// Kept apart from the tests so that the same rows run both in the locale the process starts with
// and under a comma locale. A fresh cell for each row keeps one row's settings out of the next.
void RunTable() {
    for (const Case& c : kCases) {
        CNumberText t;
        // Format, flags and range must stand before the value goes in, because the text is made
        // and the bounds are tested during the call that sets it.
        if (c.format) t.SetFormat(c.format);
        t.SetFlags(c.flags);
        t.SetRange(c.a, c.b);
        // Where the row's bounds admit 999, the cell now holds a text, so the rows that expect an
        // empty result show that a refusal clears the cell and does not just leave it alone.
        t.SetText("999");  // a stale text must not survive
        switch (c.op) {
            case Op::Value:
                // The narrowing to float is part of what is tested: 0.1 under "%.10f" must come
                // out as 0.1000000015.
                t.SetValue(static_cast<float>(c.value));
                break;
            case Op::Text:
                // The leading number is read, then bounded and formatted like a value. "abc" reads
                // as 0, so it shows "0.000000" without bounds but empties the cell when the lower
                // bound is 1.
                t.SetText(c.text);
                break;
            case Op::Int:
                // This path skips the bounds: 5 with an upper bound of 1 is still shown.
                t.Format(static_cast<int>(c.value));
                break;
        }
        EXPECT_EQ(t.Text(), c.expected) << c.name;
    }
}

TEST(NumberText, Defaults) {
    CNumberText t;
    EXPECT_EQ(t.Text(), "");
    EXPECT_EQ(t.GetFormat(), "%f");
    EXPECT_EQ(t.GetFlags(), 0);
    EXPECT_EQ(t.Lower(), 0.0f);
    // Both bounds start at 0, which would shut out nearly every number if they were active; the
    // flags of 0 keep them from being tested.
    EXPECT_EQ(t.Upper(), 0.0f);
    EXPECT_EQ(t.GetValue(), 0.0f);
}

TEST(NumberText, Table) { RunTable(); }

TEST(NumberText, SetRangeOrdersItsBounds) {
    CNumberText a, b;
    a.SetRange(5, 1);
    b.SetRange(1, 5);
    EXPECT_EQ(a.Lower(), 1.0f);
    EXPECT_EQ(a.Upper(), 5.0f);
    EXPECT_EQ(b.Lower(), a.Lower());
    EXPECT_EQ(b.Upper(), a.Upper());
}

TEST(NumberText, GetValueReadsTheText) {
    CNumberText t;
    EXPECT_EQ(t.GetValue(), 0.0f);
    // Writing through Text() stores the characters as they are, with no format or bounds applied,
    // so GetValue has to cope with whatever is there.
    t.Text() = "12.5";
    EXPECT_EQ(t.GetValue(), 12.5f);
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number: -3e2 is -300 and " kg" is ignored.
    t.Text() = "  -3e2 kg";
    EXPECT_EQ(t.GetValue(), -300.0f);
    t.Text() = "0,5";
    EXPECT_EQ(t.GetValue(), 0.0f);
    t.Text() = "0.1";
    EXPECT_EQ(t.GetValue(), 0.1f);  // single precision
    // Too large for a float, so the value read is infinite; SetText given the same text empties
    // the cell instead.
    t.Text() = "1e39";
    EXPECT_TRUE(std::isinf(t.GetValue()));
}

// A format is usable only with exactly one conversion that takes one number. "%%" prints a sign
// and takes no argument, so "100%%" has none; "%*d" and "%d %d" would each need a second argument,
// and "%n" expects a pointer to write through.
TEST(NumberFormat, KindsOfFormat) {
    EXPECT_EQ(KindOfFormat("%f"), FormatKind::Float);
    EXPECT_EQ(KindOfFormat("%0.0f"), FormatKind::Float);
    EXPECT_EQ(KindOfFormat("x=%-8.3lf"), FormatKind::Float);
    EXPECT_EQ(KindOfFormat("%d"), FormatKind::Integer);
    EXPECT_EQ(KindOfFormat("%ld"), FormatKind::Integer);
    EXPECT_EQ(KindOfFormat("(Max. %d)"), FormatKind::Integer);
    EXPECT_EQ(KindOfFormat("%x"), FormatKind::Integer);
    EXPECT_EQ(KindOfFormat("no conversion"), FormatKind::Invalid);
    EXPECT_EQ(KindOfFormat("100%%"), FormatKind::Invalid);
    EXPECT_EQ(KindOfFormat("%s"), FormatKind::Invalid);
    EXPECT_EQ(KindOfFormat("%*d"), FormatKind::Invalid);
    EXPECT_EQ(KindOfFormat("%d %d"), FormatKind::Invalid);
    EXPECT_EQ(KindOfFormat("%"), FormatKind::Invalid);
    EXPECT_EQ(KindOfFormat("%n"), FormatKind::Invalid);
    EXPECT_EQ(KindOfFormat("%99999f"), FormatKind::Invalid);
}

TEST(NumberFormat, IntegersAndDoublesGoWhereTheyBelong) {
    // The largest 32-bit int has to come out digit for digit; passing through a float would turn
    // it into 2147483648.
    EXPECT_EQ(FormatInt("%d", 2147483647), "2147483647");
    EXPECT_EQ(FormatInt("%d", -12), "-12");
    EXPECT_EQ(FormatInt("%.1f", 3), "3.0");
    EXPECT_EQ(FormatDouble("%d", 1e30), "1e+30");  // beyond any integer: shown, not undefined
    EXPECT_EQ(FormatDouble("%d", std::nan("")), "nan");
    EXPECT_EQ(ParseLeadingNumber("-"), 0.0);
    // A sign, a point and an exponent without a single digit before the exponent make no number,
    // so the result is 0.
    EXPECT_EQ(ParseLeadingNumber("+.e5"), 0.0);
    EXPECT_EQ(ParseLeadingNumber("\t+7.25e-1;"), 0.725);
}

// No page shows a negative zero: a negative value that its format prints
// as zero reads as zero does ("0.00", not "-0.00"), while one that prints
// as a number keeps its sign. The expected texts are printf's for +0.
TEST(NumberFormat, NoTextShowsANegativeZero) {
    // A temperature of 0 F taken to Celsius and back with the FWD factors
    // comes back a hair below 0, as a page holding it does.
    const float roundTrip = static_cast<float>(static_cast<float>((0.0 - 32.0) * 0.5555556) * 1.8 + 32.0);
    ASSERT_LT(roundTrip, 0.0f);
    // At -0.005 or above, two decimals round to zero. Were the round trip to land outside this
    // span, the rows using it would no longer test a negative zero, so the test stops here.
    ASSERT_GT(roundTrip, -0.005f);

    struct Row {
        const char* format;
        double value;
        const char* shown;
    };
    // Losing the sign must not lose the width: "%5.2f" still fills five places, so zero reads "
    // 0.00" with a blank where the minus would stand. A plus asked for by the format stays, as in
    // "+0.0".
    const Row rows[] = {
        {"%5.2f", -0.0, " 0.00"},
        {"%5.2f", -0.001, " 0.00"},
        {"%5.2f", roundTrip, " 0.00"},
        {"%5.2f", -0.006, "-0.01"},  // a number: its sign stays
        {"%5.2f", -2.25, "-2.25"},
        {"%1.2f", -0.0004, "0.00"},
        {"%1.1f", -0.04, "0.0"},
        {"%0.0f", -0.4, "0"},
        {"%0.0f", -0.5, "0"},  // ties to even, to zero
        {"%0.0f", -0.6, "-1"},
        {"%+.1f", -0.01, "+0.0"},
        {"(%5.1f)", -0.04, "(  0.0)"},
        {"%e", -0.0, "0.000000e+00"},
        {"%e", -1e-300, "-1.000000e-300"},
        {"%g", -0.0, "0"},
        {"%g", -1e-7, "-1e-07"},
        {"%d", -0.4, "0"},
        {"%s", -0.0, "0"},  // no usable conversion: "%g"
        {"%5.2f", std::nan(""), "  nan"},
    };
    for (const Row& r : rows) EXPECT_EQ(FormatDouble(r.format, r.value), r.shown) << r.format << " " << r.value;

    // The same through a cell, and through the framework's field texts.
    for (const Row& r : rows) {
        // A cell empties on NaN where FormatDouble writes "nan", so that row cannot agree; the
        // rows without a floating conversion are left out as well.
        if (!std::isfinite(r.value) || KindOfFormat(r.format) != FormatKind::Float) continue;
        CNumberText cell;
        cell.SetFormat(r.format);
        cell.SetValue(static_cast<float>(r.value));
        // The expected text is made from the narrowed value because the cell holds no more than a
        // float: -1e-300 becomes a negative zero on the way and reads "0.000000e+00", not
        // "-1.000000e-300".
        EXPECT_EQ(cell.Text(), FormatDouble(r.format, static_cast<float>(r.value))) << r.format << " " << r.value;
    }
    CNumberText cell;
    cell.SetFormat("%5.2f");
    cell.SetValue(roundTrip);
    EXPECT_EQ(cell.Text(), " 0.00");
    // Typed text can carry a negative zero too, since "-0" reads as one.
    cell.SetText("-0");
    EXPECT_EQ(cell.Text(), " 0.00");
    EXPECT_EQ(zk::pages::FormatG(-0.0, 6), "0");
    EXPECT_EQ(zk::pages::FormatG(-1e-7, 6), "-1e-07");
    EXPECT_EQ(zk::pages::FormatPlain(-0.0, 6, false), "0");
    // FormatPlain writes the small number out where "%g" would give "-1.5e-05"; the minus stays
    // because digits other than zero are shown.
    EXPECT_EQ(zk::pages::FormatPlain(-1.5e-5, 6, false), "-0.000015");
}

// Under a locale whose decimal mark is a comma the pages still show and
// read a point.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null name only asks for the current locale. The answer is copied at once, because a
        // later setlocale call may overwrite the string it points to.
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_ALL, name)) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%.1f", 0.5);
                // A name that can be set does not prove that the comma is in use, so a number is
                // printed to find out. Returning here leaves that locale active for the test body.
                if (std::string(buf) == "0,5") return;
            }
        // The last name tried may still be in force, so the old locale is put back before the test
        // is skipped.
        std::setlocale(LC_ALL, saved_.c_str());
        GTEST_SKIP() << "no locale with a comma decimal mark is installed (see locale -a)";
    }
    // The locale belongs to the whole process; left changed, it would reach the tests that run
    // afterwards.
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }
    std::string saved_;
};

// The expected texts are fixed literals with points, so a comma slipping into any formatted
// number, or a point no longer read as the decimal mark, fails a row.
TEST_F(CommaLocale, TableIsUnchanged) { RunTable(); }

TEST_F(CommaLocale, PointIsReadAndShown) {
    CNumberText t;
    // If the text were read by the locale's rules, reading would stop at the point and give 0.
    t.SetText("0.5");
    EXPECT_EQ(t.Text(), "0.500000");
    EXPECT_EQ(t.GetValue(), 0.5f);
    // The process itself does use the comma: the scope is per call.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    EXPECT_STREQ(buf, "0,5");
}

}  // namespace
