// The analysis plots' texts drawn through the plot device on a recording
// canvas, at the view's usual size and at 640x480: the value axis's title
// stands clear of the tick numbers beside it, and the mesh plot's layer
// names clear of the window's left edge. A text is found as the strokes a
// drawing gains when that text is put in.
#include "analysis_test_docs.h"
#include "app/analysis/plots/mesh_plot.h"
#include "app/analysis/plots/section_plot.h"
#include "app/core/plot/draw.h"
#include "app/core/plot/plot_sequence.h"
#include "tests/app/core/plot/plot_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace zk::analysis;
using zk::plot::RecordingCanvas;
using zk::plot::SizeI;

// A stroke to a tenth of a pixel, with its colour's red, green and blue.
using Segment = std::tuple<long, long, long, long, int>;

int Packed(zk::plot::Rgb c) { return c.r << 16 | c.g << 8 | c.b; }

// The strokes of one drawing on the window, or of the picture Copy makes
// of it.
std::set<Segment> Strokes(SizeI size, const std::function<void()>& draw,
                          zk::plot::PlotOutput output = zk::plot::PlotOutput::View) {
    plot_test::FakeWindow window(size);
    RecordingCanvas canvas(size);
    EXPECT_TRUE(zk::plot::DrawPlot(&window, &canvas, output, nullptr, draw));
    const RecordingCanvas& drawn =
        output == zk::plot::PlotOutput::Clipboard && window.picture ? *window.picture : canvas;
    std::set<Segment> out;
    for (const auto& item : drawn.Items()) {
        if (item.kind != RecordingCanvas::Kind::Line && item.kind != RecordingCanvas::Kind::Polyline) continue;
        for (std::size_t i = 1; i < item.points.size(); ++i) {
            const auto& a = item.points[i - 1];
            const auto& b = item.points[i];
            out.emplace(std::lround(a.x * 10), std::lround(a.y * 10), std::lround(b.x * 10), std::lround(b.y * 10),
                        Packed(item.colour));
        }
    }
    return out;
}

// The colours of the strokes of `with` that `without` lacks.
std::set<int> AddedColours(const std::set<Segment>& with, const std::set<Segment>& without) {
    std::set<int> out;
    for (const Segment& s : with)
        if (!without.count(s)) out.insert(std::get<4>(s));
    return out;
}

struct Box {
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    bool Empty() const { return left > right; }
    void Add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// The box around the strokes of `with` that `without` lacks.
Box Added(const std::set<Segment>& with, const std::set<Segment>& without) {
    Box b;
    for (const Segment& s : with)
        if (!without.count(s)) {
            b.Add(std::get<0>(s) / 10.0, std::get<1>(s) / 10.0);
            b.Add(std::get<2>(s) / 10.0, std::get<3>(s) / 10.0);
        }
    return b;
}

// About the view's client area when the main window opens (900x650), and
// a small window the plots must still read well in.
const SizeI kSizes[] = {{896, 490}, {640, 480}};

// Where a plot is looked at: the window at those sizes, and the picture
// Copy puts on the clipboard (the test window's picture is 1000x1000).
struct Target {
    const char* what;
    SizeI window;
    zk::plot::PlotOutput output;
    SizeI drawn;
};
const Target kTargets[] = {
    {"on screen at 896x490", {896, 490}, zk::plot::PlotOutput::View, {896, 490}},
    {"on screen at 640x480", {640, 480}, zk::plot::PlotOutput::View, {640, 480}},
    {"in the copied picture", {896, 490}, zk::plot::PlotOutput::Clipboard, {1000, 1000}},
};

class PlotLabels : public ::testing::Test {
protected:
    void SetUp() override {
        plot_test::UseBuiltDrivers();
        if (!zk::plot::Win3DeviceAvailable()) GTEST_SKIP() << "plot device not built";
    }
};

// Horizontal sections of the finite-element run: the quantities whose
// numbers run widest beside the value axis.
struct ValueCase {
    const char* what;
    const char* label;
    std::vector<double> values;
};

TEST_F(PlotLabels, ValueAxisTitleClearsTheTickNumbersAndTheEdge) {
    const ValueCase cases[] = {
        {"vertical stress, psi", "Stress (psi)", {-85.2, -80.1, -61.5, -30.2, -12.4, -3.1, -0.4}},
        {"vertical stress, kPa", "Stress (kPa)", {-587.4, -552.3, -424.0, -208.2, -85.5, -21.4, -2.8}},
        {"radial strain", "Strain (percent)", {0.01234, 0.0101, 0.0052, -0.0011, -0.0023, -0.0007, -0.0001}},
        {"displacement, in.", "Displacement  (in.)", {-0.0312, -0.0298, -0.0251, -0.0174, -0.0102, -0.0055, -0.003}},
        {"tangential stress, kPa", "Stress (kPa)", {-1250.5, -820.2, -100.3, 250.4, 120.7, 33.3, 4.1}},
    };
    for (const ValueCase& c : cases) {
        zk::plot::Model m = EmptySectionPlot();
        m.title = "Vertical Stresses at z =   5.0 in.";
        m.x.label = "Radial distance (in.)";
        m.y.label = c.label;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            m.series[0].x.push_back(10.0 * static_cast<double>(i));
            m.series[0].y.push_back(c.values[i]);
        }
        m.x.min = 0;
        zk::plot::Model bare = m;
        bare.y.label.clear();
        for (const Target& t : kTargets) {
            SCOPED_TRACE(std::string(c.what) + " " + t.what);
            const SizeI size = t.drawn;
            const auto strokes = [&](const zk::plot::Model& model) {
                return Strokes(
                    t.window, [&] { zk::plot::Draw(model); }, t.output);
            };
            const auto with = strokes(m);
            const auto without = strokes(bare);
            const Box title = Added(with, without);
            ASSERT_FALSE(title.Empty());
            // Written in the colour of the other axis's title, not in the
            // page's white.
            zk::plot::Model noTitles = bare;
            noTitles.x.label.clear();
            const auto xTitleColours = AddedColours(without, strokes(noTitles));
            EXPECT_EQ(AddedColours(with, without), xTitleColours);
            EXPECT_EQ(xTitleColours.size(), 1u);
            EXPECT_NE(xTitleColours.count(0xFFFFFF), 1u);
            // The tick numbers: whatever lies left of the graph's frame,
            // beside it (the x axis's numbers are below it).
            const double frameLeft = plot_test::PixelX(0.2, size.width);
            const double frameBottom = plot_test::PixelY(0.15, size.height);
            Box numbers;
            for (const Segment& s : without) {
                const double x0 = std::get<0>(s) / 10.0, y0 = std::get<1>(s) / 10.0;
                const double x1 = std::get<2>(s) / 10.0, y1 = std::get<3>(s) / 10.0;
                if (std::max(x0, x1) < frameLeft - 0.5 && std::max(y0, y1) < frameBottom + 8) {
                    numbers.Add(x0, y0);
                    numbers.Add(x1, y1);
                }
            }
            ASSERT_FALSE(numbers.Empty());
            EXPECT_LT(title.right + 0.01 * size.width, numbers.left) << "the title reaches into the numbers";
            EXPECT_GE(title.left, 0.01 * size.width) << "the title touches the window's edge";
        }
    }
}

TEST_F(PlotLabels, MeshLayerNamesClearTheWindowEdge) {
    CCorvexDocData doc = analysis_test::ThreeLayerDoc();
    // Names as long as the plot shows them (15 characters).
    doc.m_material.m_name[0] = "Asphalt Concrete";
    doc.m_material.m_name[1] = "Crushed Stone Base";
    doc.m_material.m_name[2] = "Compacted Subgrade";
    const MeshLayout m = BuildMeshLayout(doc);
    MeshLayout unnamed = m;
    // Blanks of the same length draw nothing but take the same room.
    for (auto& l : unnamed.layers) l.name.assign(l.name.size(), ' ');
    for (SizeI size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const auto with = Strokes(size, [&] { zk::plot::Draw(MeshPicture(m, false)); });
        const auto without = Strokes(size, [&] { zk::plot::Draw(MeshPicture(unnamed, false)); });
        const Box names = Added(with, without);
        ASSERT_FALSE(names.Empty());
        // At least half a character's width of paper left of the names.
        EXPECT_GE(names.left, 0.01 * size.width) << "the layer names touch the window's edge";
        // No text of the plot runs into the window's edges.
        Box all = Added(with, {});
        EXPECT_GE(all.left, 0.01 * size.width);
        EXPECT_LE(all.right, 0.99 * size.width) << "a text touches the window's right edge";
        // And the names stay left of the mesh's frame (its leftmost tall line).
        double frameLeft = 1e9;
        for (const Segment& s : without)
            if (std::get<0>(s) == std::get<2>(s) && std::labs(std::get<3>(s) - std::get<1>(s)) > size.height * 3)
                frameLeft = std::min(frameLeft, std::get<0>(s) / 10.0);
        EXPECT_LT(names.right + 2, frameLeft) << "the layer names reach into the mesh";
    }
}

}  // namespace
