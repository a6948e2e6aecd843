// Axis scaling worked out by hand, and the series that have no scale of
// their own (empty, constant, not numbers).
#include "app/core/plot/axis_scale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(FloorToInt, WholePartLessOneBelowZero) {
    struct Case {
        double x;
        int want;
    };
    const Case cases[] = {
        {2.5, 2},        {3.0, 3},         {0.0, 0},   {0.99, 0},
        {-0.1, -1},      {-2.5, -3},       {-2.0, -3},  // a negative whole number also loses 1
        {1e20, INT_MAX}, {-1e20, INT_MIN}, {kNaN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FloorToInt(c.x), c.want) << "x = " << c.x;
}

struct ScaleCase {
    const char* name;
    std::vector<double> values;
    double step;  // in
    double wantStep, wantMin, wantMax;
};

// Each row worked by hand from the rule: step 0 picks g x 10^(k-1) with
// r = log10(range), k = FloorToInt(r), f = 10^(r-k), g = 2 (f<2), 5 (f<=5)
// or 10; limits FloorToInt(v/step) x step and (FloorToInt(v/step)+1) x step.
const ScaleCase kScaleCases[] = {
    // r = log10 37 = 1.568, k = 1, f = 3.7, g = 5: step 5; 0/5 -> 0, 37/5 = 7.4 -> 8 x 5.
    {"0 to 37", {0, 12, 37}, 0, 5, 0, 40},
    // r = log10 0.7 = -0.155, k = -1, f = 7, g = 10: step 0.1; 2 -> 0.2, 9 + 1 -> 1.0.
    {"0.2 to 0.9", {0.9, 0.2, 0.5}, 0, 0.1, 0.2, 1.0},
    // range 150: r = 2.176, k = 2, f = 1.5, g = 2: step 20; 100/20 = 5 -> 100, 12.5 -> 13 x 20.
    {"100 to 250", {100, 250}, 0, 20, 100, 260},
    // range 0.037: r = -1.432, k = -2, f = 3.7, g = 5: step 0.005; 7.4 -> 8 x 0.005.
    {"0 to 0.037", {0, 0.037}, 0, 0.005, 0, 0.04},
    // range 84: r = 1.924, k = 1, f = 8.4, g = 10: step 10; -0.3 -> -1 x 10, 8.1 -> 9 x 10.
    {"-3 to 81", {-3, 81}, 0, 10, -10, 90},
    // given step 5: 3/5 = 0.6 -> 0; 40/5 = 8 exactly still extends to 9 x 5.
    {"maximum on a step", {3, 40}, 5, 5, 0, 45},
    // -7/5 = -1.4 -> -2 x 5; 12/5 = 2.4 -> 3 x 5.
    {"negative minimum", {12, -7}, 5, 5, -10, 15},
    // -10/5 = -2 exactly -> -3 x 5 (the whole-number rule).
    {"negative minimum on a step", {-10, 12}, 5, 5, -15, 15},
    // a negative step keeps the data's own limits and the step.
    {"data limits", {5, 2, 9}, -1, -1, 2, 9},
};

TEST(AutoScaleAxis, HandWorkedRanges) {
    for (const ScaleCase& c : kScaleCases) {
        double step = c.step, lo = 0, hi = 0;
        AutoScaleAxis(c.values.data(), static_cast<int>(c.values.size()), &step, &lo, &hi);
        const double tol = 1e-9 * std::max(1.0, std::fabs(c.wantMax));
        EXPECT_NEAR(step, c.wantStep, tol) << c.name;
        EXPECT_NEAR(lo, c.wantMin, tol) << c.name;
        EXPECT_NEAR(hi, c.wantMax, tol) << c.name;
    }
}

// Series the rule has no answer for: each must give finite, distinct
// limits around the usable data, and the hand-worked values where there
// is one.
TEST(AutoScaleAxis, SeriesWithoutAScaleOfTheirOwn) {
    struct Case {
        const char* name;
        std::vector<double> values;
        int n;  // -1: the vector's size
        bool null;
        double step;
        double wantMin, wantMax;
    };
    const Case cases[] = {
        // no usable value scales 0..1: range 1 -> k = 0, f = 1, g = 2, step 0.2; 1/0.2 = 5 -> 6 x 0.2.
        {"empty", {}, 0, true, 0, 0, 1.2},
        {"negative count", {}, -3, true, 0, 0, 1.2},
        {"all not numbers", {kNaN, kNaN}, -1, false, 0, 0, 1.2},
        {"empty, given step", {}, 0, true, 5, 0, 5},
        // NaN and infinity left out: 2..9, range 7 -> step 1; limits 2 and 10.
        {"not numbers mixed in", {kNaN, 2, kInf, 9, -kInf}, -1, false, 0, 2, 10},
        // one value scaled by its own size: |7| -> k = 0, f = 7, g = 10, step 1; 7 and 8.
        {"constant", {7, 7, 7}, -1, false, 0, 7, 8},
        // zero scaled as 1: step 0.2; 0 and 0.2.
        {"constant zero", {0, 0}, -1, false, 0, 0, 0.2},
        // data limits of one value: a decade either side.
        {"constant, data limits", {4}, -1, false, -1, 3, 5},
    };
    for (const Case& c : cases) {
        double step = c.step, lo = -99, hi = -99;
        const int n = c.n >= 0 ? c.n : static_cast<int>(c.values.size());
        AutoScaleAxis(c.null ? nullptr : c.values.data(), n, &step, &lo, &hi);
        EXPECT_NEAR(lo, c.wantMin, 1e-9) << c.name;
        EXPECT_NEAR(hi, c.wantMax, 1e-9) << c.name;
        EXPECT_TRUE(std::isfinite(step)) << c.name;
    }
}

TEST(AutoScaleAxis, ExtremeStepsAndRangesStayFiniteAndFrameTheData) {
    struct Case {
        std::vector<double> values;
        double step;
    };
    const Case cases[] = {
        {{0, 1e6}, 1e-320},  // v / step overflows
        {{-1e30, 1e30}, 0},
        {{1e-300, 2e-300}, 0},
        {{0, 1e300}, 1e-10},
    };
    for (const Case& c : cases) {
        double step = c.step, lo = 0, hi = 0;
        AutoScaleAxis(c.values.data(), static_cast<int>(c.values.size()), &step, &lo, &hi);
        EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi)) << c.values[1];
        EXPECT_LT(lo, hi);
        const double slack = 1e-9 * (hi - lo);  // a limit may sit on a value
        EXPECT_LE(lo, c.values.front() + slack);
        EXPECT_GE(hi, c.values.back() - slack);
    }
}

}  // namespace
