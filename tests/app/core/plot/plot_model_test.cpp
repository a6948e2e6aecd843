// The plot model's plain parts, without PLplot: the window a model is
// drawn in (given and automatic limits over all its series, logarithmic
// axes, the tick steps the box gets) and the marks' constructors.
#include "app/core/plot/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using zk::plot::kAutoLimit;
using zk::plot::Mark;
using zk::plot::Model;
using zk::plot::Polyline;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

Model Graph(std::vector<Polyline> series) {
    Model m;
    m.hasAxes = true;
    m.series = std::move(series);
    return m;
}

Polyline Points(std::vector<double> x, std::vector<double> y) {
    Polyline p;
    p.x = std::move(x);
    p.y = std::move(y);
    return p;
}

TEST(PlotModelWindow, LimitsGivenAutomaticOrMixed) {
    struct Case {
        const char* name;
        double xMin, xMax, xTick;
        double wantMin, wantMax, wantTick;
    };
    // x data 3 .. 37 over two series (3, 12 and 20, 37).
    const Case cases[] = {
        // Given limits and step are kept as they are.
        {"given", 0, 4, 1, 0, 4, 1},
        // range 34: r = 1.531, k = 1, f = 3.4, g = 5: step 5; 3/5 -> 0, 37/5 = 7.4 -> 8 x 5.
        {"automatic", kAutoLimit, kAutoLimit, 0, 0, 40, 5},
        // The automatic maximum beside a given minimum; the chosen step.
        {"automatic maximum", 1, kAutoLimit, 0, 1, 40, 5},
        // A limit that is not a number is worked out like an automatic one.
        {"not a number", kNaN, 50, 0, 0, 50, 5},
        // A given step frames the data on its whole steps: 37/10 -> 4 x 10.
        {"given step", kAutoLimit, kAutoLimit, 10, 0, 40, 10},
        // A step cutting the axis into more than 1000 pieces gives way to
        // PLplot's own (0).
        {"crowded ticks", 0, 1e6, 1e-3, 0, 1e6, 0},
    };
    for (const Case& c : cases) {
        Model m = Graph({Points({3, 12}, {0, 1}), Points({20, 37}, {1, 2})});
        m.x.min = c.xMin;
        m.x.max = c.xMax;
        m.x.tick = c.xTick;
        m.y.min = 0;
        m.y.max = 2;
        double xTick = -7, yTick = -7;
        const zk::plot::DrawnWindow w = zk::plot::WindowOf(m, &xTick, &yTick);
        EXPECT_DOUBLE_EQ(w.xMin, c.wantMin) << c.name;
        EXPECT_DOUBLE_EQ(w.xMax, c.wantMax) << c.name;
        EXPECT_DOUBLE_EQ(xTick, c.wantTick) << c.name;
        EXPECT_DOUBLE_EQ(w.yMin, 0) << c.name;
        EXPECT_DOUBLE_EQ(w.yMax, 2) << c.name;
        EXPECT_DOUBLE_EQ(yTick, 0) << c.name;
    }
}

// Points that are not numbers play no part in the scaling; with none
// left the axis runs 0 to 1.
TEST(PlotModelWindow, NonFinitePointsAndNoPoints) {
    Model m = Graph({Points({kNaN, 2, 4, std::numeric_limits<double>::infinity()}, {1, 1, 1, 1})});
    m.y.min = 0;
    m.y.max = 2;
    // range 2: r = 0.301, k = 0, f = 2, g = 5: step 0.5; 2/0.5 = 4 -> 2, 4/0.5 = 8 -> 9 x 0.5.
    zk::plot::DrawnWindow w = zk::plot::WindowOf(m);
    EXPECT_DOUBLE_EQ(w.xMin, 2);
    EXPECT_DOUBLE_EQ(w.xMax, 4.5);

    const Model empty = Graph({});
    w = zk::plot::WindowOf(empty);
    EXPECT_LT(w.xMin, w.xMax);
    EXPECT_LT(w.yMin, w.yMax);
}

// A logarithmic axis scales to the smallest and greatest logarithm, and
// values without one are left out; its box is ticked by PLplot (step 0).
TEST(PlotModelWindow, LogarithmicAxis) {
    Model m = Graph({Points({1, 10, 0, 1000, -5}, {1, 2, 3, 4, 5})});
    m.x.logarithmic = true;
    m.x.tick = 5;
    double xTick = -7;
    const zk::plot::DrawnWindow w = zk::plot::WindowOf(m, &xTick);
    EXPECT_DOUBLE_EQ(w.xMin, 0);
    EXPECT_DOUBLE_EQ(w.xMax, 3);
    EXPECT_DOUBLE_EQ(xTick, 0);

    EXPECT_DOUBLE_EQ(zk::plot::Plotted(m.x, 100), 2);
    EXPECT_TRUE(std::isnan(zk::plot::Plotted(m.x, 0)));
    EXPECT_TRUE(std::isnan(zk::plot::Plotted(m.x, -3)));
    EXPECT_DOUBLE_EQ(zk::plot::Plotted(m.y, -3), -3);  // a linear axis takes the value as it is
}

TEST(PlotModelMarks, ConstructorsFillTheirKindsFields) {
    const Mark text = Mark::TextAt(2, 5, "MID", zk::plot::Pen{9}, 0.75);
    EXPECT_EQ(text.kind, Mark::Kind::Text);
    EXPECT_EQ(text.x0, 2);
    EXPECT_EQ(text.y0, 5);
    EXPECT_EQ(text.dx, 1);  // written left to right
    EXPECT_EQ(text.dy, 0);
    EXPECT_EQ(text.text, "MID");
    EXPECT_EQ(text.pen.colour, 9);
    EXPECT_EQ(text.scale, 0.75);

    const Mark side = Mark::Side("lv", 1, 0.25, 1, "Base", 0.85, zk::plot::Pen{12});
    EXPECT_EQ(side.kind, Mark::Kind::SideText);
    EXPECT_EQ(side.side, "lv");
    EXPECT_EQ(side.disp, 1);
    EXPECT_EQ(side.pos, 0.25);
    EXPECT_EQ(side.justification, 1);
    EXPECT_EQ(side.scale, 0.85);
    EXPECT_EQ(side.pen.colour, 12);
    EXPECT_FALSE(side.posOnPage);

    const Mark line = Mark::Line(1, 2, 3, 4, zk::plot::Pen{0, 2});
    EXPECT_EQ(line.kind, Mark::Kind::Segment);
    EXPECT_EQ(line.x1, 3);
    EXPECT_EQ(line.y1, 4);
    EXPECT_EQ(line.pen.style, 2);

    const Mark rule = Mark::RuleAt(10, zk::plot::Pen{12});
    EXPECT_EQ(rule.kind, Mark::Kind::Rule);
    EXPECT_EQ(rule.y0, 10);
}

}  // namespace

// The numbers along an axis never run together: the step goes up the
// 1-2-5 steps until each number, with a blank, fits between two ticks.
// Axis 100 long, digits 2 wide: a number of n characters needs 2 (n + 1).
TEST(PlotModelTicks, StepsWideEnoughForTheirNumbers) {
    struct Case {
        double lo, hi, step, want;
    } cases[] = {
        // 0..4000 mm by 500: 9 numbers of 4 digits need 10 each, a step
        // is 12.5 long: fits. By 200: 5 long, too short; 500 does.
        {0, 4000, 500, 500},
        {0, 4000, 200, 500},
        {0, 4000, 100, 500},
        // Seven digits need 16: 1 000 000 a step is 14.3 long, 2 000 000 28.6.
        {0, 7000000, 500000, 2000000},
        // Negative numbers take their sign: "-2000" needs 12; 250 a step
        // is 6.25 long, 500 12.5.
        {-2000, 2000, 250, 500},
        // Decimals take the point: "0.05" needs 10, 0.05 a step is 2.5 long.
        {0, 2, 0.05, 0.2},
        // Few short numbers stay as they are.
        {0, 10, 1, 1},
        // Nothing to go by: as given.
        {0, 10, 0, 0},
        {5, 5, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(zk::plot::ReadableTick(c.lo, c.hi, c.step, 100, 2), c.want)
            << c.lo << ".." << c.hi << " by " << c.step;
    EXPECT_EQ(zk::plot::ReadableTick(0, 4000, 200, 0, 2), 200);
    EXPECT_EQ(zk::plot::ReadableTick(0, 4000, 200, 100, 0), 200);
}
