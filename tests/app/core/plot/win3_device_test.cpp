// Plot models drawn by Draw through PLplot on the "win3" device module,
// recorded by the canvas, against the device's mapping worked out by hand.
#include "app/core/plot/win3_device.h"
#include "app/core/plot/draw.h"
#include "app/core/plot/plot_sequence.h"
#include "plot_test_util.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

namespace {

using plot_test::FakeWindow;
using plot_test::FrameFor;
using plot_test::GraphFrame;
using plot_test::GraphMarks;
using plot_test::XYGraph;
using zk::plot::Draw;
using zk::plot::DrawnWindow;
using zk::plot::PointD;
using zk::plot::RecordingCanvas;
using zk::plot::Rgb;
using zk::plot::SizeI;
using Segment = std::pair<PointD, PointD>;

const Rgb kBlack{0, 0, 0};
const Rgb kGreen{0, 255, 0};  // pen 2, the data
const double kTol = 1.0;      // pixels: PLplot rounds to whole physical units

struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    bool empty() const { return x0 > x1; }
    void Add(PointD p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

bool Near(PointD a, PointD b, double tol = kTol) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

std::vector<Segment> SegmentsIn(const RecordingCanvas& c, Rgb colour) {
    std::vector<Segment> out;
    for (const auto& item : c.Items()) {
        if (item.colour != colour) continue;
        if (item.kind != RecordingCanvas::Kind::Line && item.kind != RecordingCanvas::Kind::Polyline) continue;
        for (size_t i = 1; i < item.points.size(); ++i) out.emplace_back(item.points[i - 1], item.points[i]);
    }
    return out;
}

bool HasSegment(const std::vector<Segment>& segs, PointD a, PointD b, double tol = kTol) {
    for (const Segment& s : segs)
        if ((Near(s.first, a, tol) && Near(s.second, b, tol)) || (Near(s.first, b, tol) && Near(s.second, a, tol)))
            return true;
    return false;
}

// Share of [from, to] covered by segments lying along a horizontal (or
// vertical) line at `at`: the box edges are drawn in pieces between ticks.
double Coverage(const std::vector<Segment>& segs, bool horizontal, double at, double from, double to) {
    std::vector<std::pair<double, double>> spans;
    for (const Segment& s : segs) {
        const double c1 = horizontal ? s.first.y : s.first.x;
        const double c2 = horizontal ? s.second.y : s.second.x;
        if (std::fabs(c1 - at) > kTol || std::fabs(c2 - at) > kTol) continue;
        double a = horizontal ? s.first.x : s.first.y, b = horizontal ? s.second.x : s.second.y;
        if (a > b) std::swap(a, b);
        spans.emplace_back(std::max(a, from), std::min(b, to));
    }
    std::sort(spans.begin(), spans.end());
    double covered = 0, reach = from;
    for (const auto& sp : spans) {
        if (sp.second <= reach) continue;
        covered += sp.second - std::max(sp.first, reach);
        reach = sp.second;
    }
    return to > from ? covered / (to - from) : 0;
}

// The four edges of the graph frame are drawn all along.
void ExpectFrame(const RecordingCanvas& c, const GraphFrame& f) {
    const auto black = SegmentsIn(c, kBlack);
    EXPECT_GT(Coverage(black, true, f.bottom, f.left, f.right), 0.99);
    EXPECT_GT(Coverage(black, true, f.top, f.left, f.right), 0.99);
    EXPECT_GT(Coverage(black, false, f.left, f.top, f.bottom), 0.99);
    EXPECT_GT(Coverage(black, false, f.right, f.top, f.bottom), 0.99);
}

class Win3DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        plot_test::UseBuiltDrivers();
        ASSERT_TRUE(zk::plot::Win3DeviceAvailable()) << "win3 not in " << ZELKOR_BIN_DIR "/drivers";
    }

    bool DrawOnView(const std::function<void()>& draw) {
        return zk::plot::DrawPlot(&window_, &view_, zk::plot::PlotOutput::View, nullptr, draw);
    }

    SizeI px_{800, 600};
    FakeWindow window_{px_};
    RecordingCanvas view_{px_};
};

// The small graph: the frame, the data line through its points, a symbol
// centred on each point, tick marks on whole x values, and the texts
// where pllab puts them.
TEST_F(Win3DeviceTest, SmallGraphReachesTheCanvasWhereItBelongs) {
    std::vector<double> x = {0, 1, 2, 3, 4}, y = {0, 10, 20, 15, 5};
    ASSERT_TRUE(DrawOnView([&] { Draw(XYGraph(0, 4, 0, 20, 1, 5, x, y, GraphMarks::Both, "X", "Y", "TITLE")); }));
    const GraphFrame f = FrameFor(px_, 0, 4, 0, 20);
    // Hand check of the frame for 800 x 600: 1229 x 800 / 8193 = 120.0.
    EXPECT_NEAR(f.left, 120.0, 0.05);
    EXPECT_NEAR(f.bottom, (8192 - 1229) * 600 / 8193.0, 1e-9);

    ExpectFrame(view_, f);
    const auto black = SegmentsIn(view_, kBlack);
    // Major ticks point into the box from the bottom edge at x = 1, 2, 3.
    for (double xv : {1.0, 2.0, 3.0}) {
        bool found = false;
        for (const Segment& s : black) {
            const PointD lo = s.first.y > s.second.y ? s.first : s.second;
            const PointD hi = s.first.y > s.second.y ? s.second : s.first;
            if (Near(lo, {f.X(xv), f.bottom}) && std::fabs(hi.x - lo.x) <= kTol && hi.y < lo.y - 2) found = true;
        }
        EXPECT_TRUE(found) << "tick at x = " << xv;
    }

    // The data line joins the points in order, in green.
    const auto green = SegmentsIn(view_, kGreen);
    std::vector<PointD> p;
    for (size_t i = 0; i < x.size(); ++i) p.push_back({f.X(x[i]), f.Y(y[i])});
    for (size_t i = 1; i < p.size(); ++i) EXPECT_TRUE(HasSegment(green, p[i - 1], p[i])) << "line piece " << i;

    // Symbols: the other green strokes, gathered around each point. Those
    // on the frame are clipped by it, so only the inner ones are centred.
    for (size_t i = 0; i < p.size(); ++i) {
        const PointD q = p[i];
        Box sym;
        for (const Segment& s : green) {
            if (HasSegment({s}, p[0], p[1]) || HasSegment({s}, p[1], p[2]) || HasSegment({s}, p[2], p[3]) ||
                HasSegment({s}, p[3], p[4]))
                continue;
            if (Near(s.first, q, 15) && Near(s.second, q, 15)) {
                sym.Add(s.first);
                sym.Add(s.second);
            }
        }
        ASSERT_FALSE(sym.empty()) << "no symbol at " << q.x << "," << q.y;
        if (i == 0 || i + 1 == p.size()) continue;
        EXPECT_NEAR(sym.cx(), q.x, 1.5);
        EXPECT_NEAR(sym.cy(), q.y, 1.5);
        EXPECT_GT(sym.x1 - sym.x0, 2.0);
    }

    // Texts are stroked: the title above the box, centred on it; numbers
    // and labels below and left of it.
    Box title, below, leftOf;
    for (const Segment& s : black) {
        for (PointD q : {s.first, s.second}) {
            if (q.y < f.top - 3 && q.x > f.left && q.x < f.right) title.Add(q);
            if (q.y > f.bottom + 3) below.Add(q);
            if (q.x < f.left - 3) leftOf.Add(q);
        }
    }
    ASSERT_FALSE(title.empty());
    EXPECT_NEAR(title.cx(), (f.left + f.right) / 2, 6);
    EXPECT_GT(title.x1 - title.x0, 20);
    EXPECT_GT(title.y0, 0);
    ASSERT_FALSE(below.empty());
    EXPECT_LT(below.y1, px_.height);
    ASSERT_FALSE(leftOf.empty());
    EXPECT_GT(leftOf.x0, 0);
    // The numbers reach from under x = 0 to under x = 4.
    EXPECT_LT(below.x0, f.left + 10);
    EXPECT_GT(below.x1, f.right - 10);
}

TEST_F(Win3DeviceTest, PrintingGoesToThePrinterPageAndBack) {
    RecordingCanvas printer({2400, 3000});
    std::vector<double> x = {0, 4}, y = {0, 20};
    bool outputWhileDrawing = false;
    ASSERT_TRUE(zk::plot::DrawPlot(&window_, &view_, zk::plot::PlotOutput::Printer, &printer, [&] {
        outputWhileDrawing = zk::plot::Win3CurrentDevice().output;
        Draw(XYGraph(0, 4, 0, 20, 1, 5, x, y, GraphMarks::Line, "X", "Y", "T"));
    }));
    EXPECT_TRUE(outputWhileDrawing);
    EXPECT_FALSE(zk::plot::Win3CurrentDevice().output);
    EXPECT_TRUE(SegmentsIn(view_, kBlack).empty()) << "the view got printer output";

    const auto& items = printer.Items();
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items.front().kind, RecordingCanvas::Kind::Document);
    EXPECT_EQ(items.front().text, "Plplot - Print");
    EXPECT_EQ(items[1].kind, RecordingCanvas::Kind::Page);
    EXPECT_EQ(items[items.size() - 2].kind, RecordingCanvas::Kind::EndPage);
    EXPECT_EQ(items.back().kind, RecordingCanvas::Kind::EndDocument);

    // Scaled to the printer's page, not the view's client area.
    const GraphFrame f = FrameFor({2400, 3000}, 0, 4, 0, 20);
    ExpectFrame(printer, f);
    EXPECT_TRUE(HasSegment(SegmentsIn(printer, kGreen), {f.X(0), f.Y(0)}, {f.X(4), f.Y(20)}));
}

TEST_F(Win3DeviceTest, PrintingWithoutAPrinterOnlyFlagsTheOutput) {
    std::vector<double> x = {0, 4}, y = {0, 20};
    bool outputWhileDrawing = false;
    zk::plot::DrawPlot(&window_, &view_, zk::plot::PlotOutput::Printer, nullptr, [&] {
        outputWhileDrawing = zk::plot::Win3CurrentDevice().output;
        Draw(XYGraph(0, 4, 0, 20, 1, 5, x, y, GraphMarks::Line, "X", "Y", "T"));
    });
    EXPECT_TRUE(outputWhileDrawing);
    EXPECT_FALSE(zk::plot::Win3CurrentDevice().output);
    EXPECT_FALSE(SegmentsIn(view_, kBlack).empty());
}

TEST_F(Win3DeviceTest, CopyDrawsThePictureAndPutsItOnTheClipboard) {
    std::vector<double> x = {0, 4}, y = {0, 20};
    ASSERT_TRUE(zk::plot::DrawPlot(&window_, &view_, zk::plot::PlotOutput::Clipboard, nullptr,
                                   [&] { Draw(XYGraph(0, 4, 0, 20, 1, 5, x, y, GraphMarks::Line, "X", "Y", "T")); }));
    EXPECT_EQ(window_.picturesPublished, 1);
    ASSERT_TRUE(window_.picture);
    EXPECT_TRUE(SegmentsIn(view_, kBlack).empty());
    const GraphFrame f = FrameFor({1000, 1000}, 0, 4, 0, 20);
    ExpectFrame(*window_.picture, f);
    EXPECT_EQ(window_.Cursor(), zk::plot::PlotCursor::Arrow);
}

// Pens reach the device as the colours of colour map 0, written out from
// the device's colour list; colour map 1 from its palette rule.
// A dashed line (style 2) in dashes and gaps of 4 pixels of an 800-pixel
// window: PLplot's 8192 units across, 8192 / 800 to a reference pixel, so
// 40.96 units, or 4.0 pixels across 800 and 8.0 across 1600. PLplot's own
// millimetre dashes would be 0.24 pixels, drawn as one solid line.
TEST_F(Win3DeviceTest, DashedLinesComeInDashesOfAFewPixels) {
    for (const int width : {800, 1600}) {
        SCOPED_TRACE(width);
        const SizeI size{width, width * 3 / 4};
        FakeWindow window(size);
        RecordingCanvas canvas(size);
        zk::plot::Model m;
        m.hasAxes = true;
        m.x = zk::plot::Axis{"", 0, 100, 0, "", false};
        m.y = zk::plot::Axis{"", 0, 100, 0, "", false};
        m.marks.push_back(zk::plot::Mark::Line(0, 50, 100, 50, zk::plot::Pen{9, 2}));
        ASSERT_TRUE(zk::plot::DrawPlot(&window, &canvas, zk::plot::PlotOutput::View, nullptr, [&] { Draw(m); }));
        std::vector<Segment> dashes = SegmentsIn(canvas, Rgb{0, 0, 255});
        ASSERT_GT(dashes.size(), 20u);
        std::sort(dashes.begin(), dashes.end(), [](const Segment& a, const Segment& b) {
            return std::min(a.first.x, a.second.x) < std::min(b.first.x, b.second.x);
        });
        const double expected = 4.0 * width / 800;
        int off = 0;
        for (std::size_t i = 0; i + 1 < dashes.size(); ++i) {
            const double length = std::fabs(dashes[i].second.x - dashes[i].first.x);
            const double gap = std::min(dashes[i + 1].first.x, dashes[i + 1].second.x) -
                               std::max(dashes[i].first.x, dashes[i].second.x);
            if (std::fabs(length - expected) > 1.0 || std::fabs(gap - expected) > 1.0) ++off;
        }
        EXPECT_EQ(off, 0) << "dashes or gaps not " << expected << " pixels";
    }
}

TEST_F(Win3DeviceTest, PensAndPaletteColours) {
    struct PenCase {
        int colour;
        Rgb want;
    };
    const PenCase pens[] = {
        {15, {255, 255, 255}}, {9, {0, 0, 255}},    {10, {0, 255, 0}},  {1, {0, 0, 127}},     {11, {0, 255, 255}},
        {13, {255, 0, 255}},   {14, {255, 255, 0}}, {12, {255, 0, 0}},  {2, {0, 127, 0}},     {3, {0, 127, 127}},
        {4, {127, 0, 0}},      {5, {127, 0, 127}},  {6, {127, 127, 0}}, {7, {127, 127, 127}}, {0, {0, 0, 0}},
    };
    const int n = static_cast<int>(sizeof pens / sizeof pens[0]);
    // One rule per pen, at y = 1 .. n; then two of pens outside the map,
    // which keep the colour of the rule before them.
    zk::plot::Model m = XYGraph(0, 1, 0, n + 3, 0, 0, {}, {});
    for (int i = 0; i < n; ++i) m.marks.push_back(zk::plot::Mark::RuleAt(i + 1, zk::plot::Pen{pens[i].colour}));
    m.marks.push_back(zk::plot::Mark::RuleAt(n + 1, zk::plot::Pen{12}));
    m.marks.push_back(zk::plot::Mark::RuleAt(n + 2, zk::plot::Pen{16}));
    m.marks.push_back(zk::plot::Mark::RuleAt(n + 3, zk::plot::Pen{-1}));
    Rgb atStart, cmap1Low, cmap1High;
    DrawOnView([&] {
        atStart = zk::plot::Win3CurrentDevice().colour;
        Draw(m);
        plcol1(0.0);
        cmap1Low = zk::plot::Win3CurrentDevice().colour;
        plcol1(1.0);
        cmap1High = zk::plot::Win3CurrentDevice().colour;
    });
    EXPECT_EQ(atStart, (Rgb{0, 0, 127}));
    const GraphFrame f = FrameFor(px_, 0, 1, 0, n + 3);
    // The colour of the rule drawn across the frame at y.
    const auto ruleColour = [&](double y) {
        for (const auto& item : view_.Items())
            if (item.points.size() == 2 && std::fabs(item.points[0].y - f.Y(y)) <= kTol &&
                std::fabs(item.points[1].y - f.Y(y)) <= kTol && std::fabs(item.points[0].x - f.left) <= kTol &&
                std::fabs(item.points[1].x - f.right) <= kTol)
                return item.colour;
        ADD_FAILURE() << "no rule at y = " << y;
        return Rgb{};
    };
    for (int i = 0; i < n; ++i) EXPECT_EQ(ruleColour(i + 1), pens[i].want) << "colour " << pens[i].colour;
    EXPECT_EQ(ruleColour(n + 2), (Rgb{255, 0, 0})) << "a pen outside the map changes nothing";
    EXPECT_EQ(ruleColour(n + 3), (Rgb{255, 0, 0})) << "a pen outside the map changes nothing";
    EXPECT_EQ(cmap1Low, (Rgb{255, 0, 0}));
    EXPECT_EQ(cmap1High, (Rgb{255 - 5 * 49, 0, 5 * 49}));
}

TEST_F(Win3DeviceTest, RuleAndTextMarksUseTheGraphWindow) {
    zk::plot::Model m = XYGraph(0, 4, 0, 20, 1, 5, {0, 4}, {0, 20});
    m.marks.push_back(zk::plot::Mark::RuleAt(10, zk::plot::Pen{12}));
    zk::plot::Mark text = zk::plot::Mark::TextAt(2, 5, "MID", zk::plot::Pen{9}, 0.75);
    text.justification = 0.5;
    m.marks.push_back(text);
    DrawOnView([&] { Draw(m); });
    const GraphFrame f = FrameFor(px_, 0, 4, 0, 20);
    EXPECT_TRUE(HasSegment(SegmentsIn(view_, Rgb{255, 0, 0}), {f.left, f.Y(10)}, {f.right, f.Y(10)}));
    // The text at x = 2, y = 5, centred on x.
    Box label;
    for (const Segment& s : SegmentsIn(view_, Rgb{0, 0, 255})) {
        label.Add(s.first);
        label.Add(s.second);
    }
    ASSERT_FALSE(label.empty());
    EXPECT_NEAR(label.cx(), f.X(2), 3);
    EXPECT_LE(label.y0, f.Y(5) + 2);
    EXPECT_GE(label.y1, f.Y(5) - 2);
    EXPECT_LT(label.y1 - label.y0, 30);
    EXPECT_EQ(zk::plot::Win3CurrentDevice().colour, kBlack) << "the frame's pen after";
}

// A logarithmic x axis: the values drawn by their logarithms; those
// without one are left out and break the line.
TEST_F(Win3DeviceTest, LogAxisDrawsLogarithmsAndSkipsValuesWithoutOne) {
    zk::plot::Model m = XYGraph(999, 999, 999, 999, 0, 0, {1, 10, 0, 1000, -5}, {1, 2, 3, 4, 5});
    m.x.logarithmic = true;
    DrawnWindow w;
    DrawOnView([&] { w = Draw(m); });
    EXPECT_DOUBLE_EQ(w.xMin, 0);  // data limits of the logarithms
    EXPECT_DOUBLE_EQ(w.xMax, 3);
    // y 1..5: range 4 -> f = 4, g = 5, step 0.5; 1/0.5 = 2 -> 1.0, 5/0.5 = 10 -> 11 x 0.5.
    EXPECT_DOUBLE_EQ(w.yMin, 1);
    EXPECT_DOUBLE_EQ(w.yMax, 5.5);
    EXPECT_EQ(w.xMin, zk::plot::WindowOf(m).xMin);

    // Only the first two points are joined: the run after the gap is one point.
    const GraphFrame f = FrameFor(px_, 0, 3, 1, 5.5);
    const auto green = SegmentsIn(view_, kGreen);
    ASSERT_EQ(green.size(), 1u);
    EXPECT_TRUE(HasSegment(green, {f.X(0), f.Y(1)}, {f.X(1), f.Y(2)}));
}

TEST_F(Win3DeviceTest, AutomaticMinimumWithAGivenMaximum) {
    std::vector<double> x = {0, 4}, y = {3, 37};
    DrawnWindow w;
    DrawOnView([&] { w = Draw(XYGraph(0, 4, 999, 50, 1, 0, x, y)); });
    // range 34: f = 3.4, g = 5, step 5: automatic 0..40, the given 50 kept.
    EXPECT_DOUBLE_EQ(w.yMin, 0);
    EXPECT_DOUBLE_EQ(w.yMax, 50);
    const GraphFrame f = FrameFor(px_, 0, 4, 0, 50);
    EXPECT_TRUE(HasSegment(SegmentsIn(view_, kGreen), {f.X(0), f.Y(3)}, {f.X(4), f.Y(37)}));
}

TEST_F(Win3DeviceTest, DegenerateSeriesStillFrameAGraph) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"constant", {1, 2, 3}, {5, 5, 5}},
        {"empty", {}, {}},
        {"not numbers", {nan, nan}, {nan, 1}},
        {"log of nothing positive", {-1, 0}, {2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<double> x = c.x, y = c.y;
        view_.Clear();
        zk::plot::Model m = XYGraph(999, 999, 999, 999, 0, 0, x, y, GraphMarks::Both);
        m.x.logarithmic = std::string(c.name).rfind("log", 0) == 0;
        DrawnWindow w;
        DrawOnView([&] { w = Draw(m); });
        EXPECT_TRUE(std::isfinite(w.xMin) && std::isfinite(w.xMax)) << c.name;
        EXPECT_LT(w.xMin, w.xMax) << c.name;
        EXPECT_LT(w.yMin, w.yMax) << c.name;
        const GraphFrame f = FrameFor(px_, w.xMin, w.xMax, w.yMin, w.yMax);
        EXPECT_GT(Coverage(SegmentsIn(view_, kBlack), true, f.bottom, f.left, f.right), 0.99) << c.name;
    }
}

// Limits PLplot refuses leave the graph undrawn, not the program stopped;
// a tick step that would cut the axis into a billion pieces gives way to
// PLplot's own.
TEST_F(Win3DeviceTest, RefusedLimitsAndCrowdedTicks) {
    std::vector<double> x = {0, 1}, y = {0, 1};
    DrawOnView([&] { Draw(XYGraph(5, 5, 0, 1, 1, 0.5, x, y, GraphMarks::Both)); });
    EXPECT_TRUE(SegmentsIn(view_, kGreen).empty());

    view_.Clear();
    std::vector<double> x2 = {0, 1e6}, y2 = {0, 1};
    DrawOnView([&] { Draw(XYGraph(0, 1e6, 0, 1, 1e-3, 0.5, x2, y2)); });
    const auto black = SegmentsIn(view_, kBlack);
    EXPECT_LT(black.size(), 5000u);
    const GraphFrame f = FrameFor(px_, 0, 1e6, 0, 1);
    EXPECT_GT(Coverage(black, true, f.bottom, f.left, f.right), 0.99);
    EXPECT_TRUE(HasSegment(SegmentsIn(view_, kGreen), {f.X(0), f.Y(0)}, {f.X(1e6), f.Y(1)}));

    // Steps that are not numbers: data limits, PLplot's ticks.
    view_.Clear();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> x3 = {1, 3}, y3 = {2, 4};
    DrawnWindow w;
    DrawOnView([&] { w = Draw(XYGraph(999, 999, 999, 999, nan, nan, x3, y3)); });
    EXPECT_EQ(w.xMin, 1);
    EXPECT_EQ(w.xMax, 3);
    const GraphFrame g = FrameFor(px_, 1, 3, 2, 4);
    EXPECT_GT(Coverage(SegmentsIn(view_, kBlack), false, g.left, g.top, g.bottom), 0.99);
}

// The numbers under the frame stand apart: the strokes below the frame
// fall into one group a number, with a gap between neighbours, however
// many digits the numbers have ("500 1000 1500", never "10001500").
TEST_F(Win3DeviceTest, TheNumbersUnderTheFrameNeverRunTogether) {
    struct Case {
        double hi;
        SizeI size;
    } cases[] = {{4000, {800, 600}}, {4000, {400, 600}}, {4000, {300, 500}}, {1524, {300, 500}},
                 {45000, {300, 500}}, {4, {300, 500}}, {0.9, {300, 500}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "0.." << c.hi << " at " << c.size.width);
        FakeWindow window(c.size);
        RecordingCanvas view(c.size);
        DrawnWindow w;
        std::vector<double> x = {0, c.hi}, y = {0, 1};
        zk::plot::Model m = XYGraph(0, 999, 0, 1, 0, 0.5, x, y);
        m.y.options = "bcst";  // no numbers beside the frame: only those under it
        zk::plot::DrawPlot(&window, &view, zk::plot::PlotOutput::View, nullptr, [&] { w = Draw(m); });
        ASSERT_GT(w.xTick, 0);
        const GraphFrame f = FrameFor(c.size, 0, 1, 0, 1);
        // The x extents of the strokes under the frame.
        std::vector<std::pair<double, double>> spans;
        for (const Segment& g : SegmentsIn(view, kBlack))
            if (g.first.y > f.bottom + 2 && g.second.y > f.bottom + 2)
                spans.emplace_back(std::min(g.first.x, g.second.x), std::max(g.first.x, g.second.x));
        ASSERT_FALSE(spans.empty());
        // Each number is centred on its tick: half way between two ticks
        // no stroke may pass, and some room is left either side.
        const double perUnit = (f.right - f.left) / (w.xMax - w.xMin);
        for (double t = w.xMin; t + w.xTick <= w.xMax + 1e-9; t += w.xTick) {
            const double mid = f.left + (t + w.xTick / 2 - w.xMin) * perUnit;
            for (const auto& sp : spans)
                EXPECT_FALSE(sp.first <= mid + 1.5 && sp.second >= mid - 1.5)
                    << "between " << t << " and " << t + w.xTick << " (step " << w.xTick << ")";
        }
    }
}

// PLplot hands the device long lines; the canvas takes them whole, so
// nothing ends the program and every point is joined.
TEST_F(Win3DeviceTest, LongLinesAreDrawnWhole) {
    const int n = 1000;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = i;
        y[i] = std::sin(i * 0.05);
    }
    DrawOnView([&] { Draw(XYGraph(0, n - 1, -1, 1, 100, 0.5, x, y)); });
    const auto green = SegmentsIn(view_, kGreen);
    EXPECT_GE(green.size(), static_cast<size_t>(n - 1));
    const GraphFrame f = FrameFor(px_, 0, n - 1, -1, 1);
    double reach = 0;
    for (const Segment& s : green) reach = std::max({reach, s.first.x, s.second.x});
    EXPECT_NEAR(reach, f.X(n - 1), kTol);
}

// The leftmost long upright black stroke: the frame's left edge.
double FrameLeftEdge(const RecordingCanvas& c, double minHeight) {
    double left = 1e9;
    for (const Segment& s : SegmentsIn(c, kBlack))
        if (std::fabs(s.first.x - s.second.x) < 0.5 && std::fabs(s.first.y - s.second.y) > minHeight)
            left = std::min(left, s.first.x);
    return left;
}

// Texts beside the frame's left side move the frame right as far as the
// widest needs, but no further than the frame's limit; the texts stay on
// the page.
TEST_F(Win3DeviceTest, FrameMakesRoomForTheTextsLeftOfIt) {
    struct Case {
        std::string text;
        bool room;
        double wantLeft;  // fraction of the page; < 0: between 0.15 and 0.45
    };
    const Case cases[] = {
        {"A", true, 0.15},                    // needs less than the frame has
        {"Compacted Subgrade", true, -1},     // moves the frame
        {std::string(80, 'W'), true, 0.45},   // held at the limit
        {"Compacted Subgrade", false, 0.15},  // not asked to make room
    };
    for (const Case& c : cases) {
        const std::string& text = c.text;
        zk::plot::Model m = XYGraph(0, 1, 0, 1, 0, 0, {}, {});
        m.x.options = m.y.options = "bc";
        m.frame.roomForLeftTexts = c.room;
        m.marks.push_back(zk::plot::Mark::Side("lv", 1, 0.5, 1, text, 0.75));
        view_.Clear();
        DrawOnView([&] { Draw(m); });
        const double left = FrameLeftEdge(view_, px_.height * 0.5);
        if (c.wantLeft >= 0) {
            EXPECT_NEAR(left, plot_test::PixelX(c.wantLeft, px_.width), kTol) << text.size();
            continue;
        }
        EXPECT_GT(left, plot_test::PixelX(0.15, px_.width) + 5) << text;
        EXPECT_LT(left, plot_test::PixelX(0.45, px_.width) - 5) << text;
        Box ink;
        for (const Segment& s : SegmentsIn(view_, kBlack)) {
            ink.Add(s.first);
            ink.Add(s.second);
        }
        EXPECT_GT(ink.x0, 0.005 * px_.width) << "the text touches the page's edge";
    }
}

// A side text placed by the page stays centred on the page when the frame
// is not; placed by the frame it is centred on the frame.
TEST_F(Win3DeviceTest, SideTextCentredOnThePageOrOnTheFrame) {
    for (bool onPage : {true, false}) {
        zk::plot::Model m = XYGraph(0, 1, 0, 1, 0, 0, {}, {});
        m.x.options = m.y.options = "bc";
        m.frame.left = 0.4;
        zk::plot::Mark text = zk::plot::Mark::Side("b", 4, 0.5, 0.5, "CENTRED", 1, zk::plot::Pen{9});
        text.posOnPage = onPage;
        m.marks.push_back(text);
        view_.Clear();
        DrawOnView([&] { Draw(m); });
        Box ink;
        for (const Segment& s : SegmentsIn(view_, Rgb{0, 0, 255})) {
            ink.Add(s.first);
            ink.Add(s.second);
        }
        ASSERT_FALSE(ink.empty());
        const double want = onPage ? px_.width / 2.0 : plot_test::PixelX(0.65, px_.width);
        EXPECT_NEAR(ink.cx(), want, 3) << (onPage ? "on the page" : "on the frame");
    }
}

// A model's dashes and small letters end with it: what is drawn after it
// is continuous, in letters of the default height.
TEST_F(Win3DeviceTest, DrawLeavesNoDashesOrLetterSizeBehind) {
    zk::plot::Model m = XYGraph(0, 1, 0, 1, 0, 0, {}, {});
    m.marks.push_back(zk::plot::Mark::Line(0, 0.5, 1, 0.5, zk::plot::Pen{9, 2}));
    m.marks.push_back(zk::plot::Mark::TextAt(0.5, 0.2, "small", zk::plot::Pen{9}, 0.5));
    PLFLT defaultHeight = 0, height = 0;
    DrawOnView([&] {
        Draw(m);
        plgchr(&defaultHeight, &height);
        plcol0(12);
        pljoin(0, 0.8, 1, 0.8);
    });
    EXPECT_DOUBLE_EQ(height, defaultHeight);
    EXPECT_GT(SegmentsIn(view_, Rgb{0, 0, 255}).size(), 5u) << "the marked line was dashed";
    EXPECT_EQ(SegmentsIn(view_, Rgb{255, 0, 0}).size(), 1u) << "the line after the model was dashed";
}

// PLplot ends the program when asked for a device it does not know; the
// plot sequence asks PLplot's list first and draws nothing instead.
TEST(Win3DeviceMissing, ReportedAndNotFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("PLPLOT_DRV_DIR", ZELKOR_TEST_DATA_DIR "/no-such-driver-dir", 1);
            FakeWindow w({100, 100});
            RecordingCanvas c({100, 100});
            const bool drawn = zk::plot::DrawPlot(&w, &c, zk::plot::PlotOutput::View, nullptr, [] {});
            std::exit(drawn ? 1 : 3);
        },
        ::testing::ExitedWithCode(3), "plot device \"win3\" was not found");
}

// A description left without its module: PLplot would list the device and
// then end the program when loading it fails.
TEST(Win3DeviceMissing, DescriptionWithoutModuleIsNotFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    zk::ScratchDir dir;
    dir.Write("win3.driver_info", "win3:Windows 3.x Driver:1:win3:27:win3\n");
    const std::string path = dir.Path();
    EXPECT_EXIT(
        {
            ::setenv("PLPLOT_DRV_DIR", path.c_str(), 1);
            FakeWindow w({100, 100});
            RecordingCanvas c({100, 100});
            const bool drawn = zk::plot::DrawPlot(&w, &c, zk::plot::PlotOutput::View, nullptr, [] {});
            // The child runs the test again with a scratch folder of its own
            // and leaves by exit(), which runs no destructor.
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
            std::exit(drawn ? 1 : 3);
        },
        ::testing::ExitedWithCode(3), "plot device \"win3\" was not found");
}

}  // namespace
