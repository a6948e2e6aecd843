// The mesh plot's columns, rows and labels worked out by hand, and the
// mesh and a vertical-section plot drawn through the plot device on a
// recording canvas: the pens on screen and on a printer, the layer lines.
#include "app/analysis/plots/mesh_plot.h"
#include "analysis_test_docs.h"
#include "app/analysis/plots/section_plot.h"
#include "app/core/plot/draw.h"
#include "app/core/plot/plot_sequence.h"
#include "tests/app/core/plot/plot_test_util.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

using namespace std::string_literals;

namespace {

using namespace zk::analysis;
using zk::plot::RecordingCanvas;
using zk::plot::Rgb;

const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlack{0, 0, 0};

CCorvexDocData UnitZones() {
    CCorvexDocData d = analysis_test::ThreeLayerDoc();
    for (int& z : d.m_zoneElements) z = 1;
    d.m_lateralBoundary = 40;
    d.m_contactRadius = 6.0f;  // set directly: the columns depend on a alone
    return d;
}

TEST(MeshPlot, UnitZonesGiveTheZoneBoundsAsColumns) {
    const MeshLayout m = BuildMeshLayout(UnitZones());
    ASSERT_EQ(m.columns.size(), 5u);
    const double expected[5] = {0, 6, 18, 36, 240};
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(m.columns[k].at, expected[k]);
        EXPECT_TRUE(m.columns[k].bound);
    }
    ASSERT_EQ(m.zoneLabels.size(), 5u);
    const char* labels[5] = {"0", "a", "3a", "6a", "40a"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(m.zoneLabels[k].second, labels[k]);
        EXPECT_DOUBLE_EQ(m.zoneLabels[k].first, expected[k]);
    }
    ASSERT_EQ(m.loadColumns.size(), 2u);  // an arrow at 0 and at a
    EXPECT_EQ(m.loadColumns[0], 0.0);
    EXPECT_EQ(m.loadColumns[1], 6.0);
    EXPECT_DOUBLE_EQ(m.width, 240.0);
}

TEST(MeshPlot, ColumnsAndRowsOfZonesAndLayers) {
    CCorvexDocData d = analysis_test::ThreeLayerDoc();  // zones 2, 2, 2, 3; layers 2, 3, 4
    const float a = d.m_contactRadius;
    const MeshLayout m = BuildMeshLayout(d);
    ASSERT_EQ(m.columns.size(), 10u);  // R + 1
    // Widths a/2, 2a/2, 3a/2 and 34a/3 in single precision.
    float x = 0;
    const float widths[4] = {a / 2, 2 * a / 2, 3 * a / 2, 34 * a / 3};
    const int zones[4] = {2, 2, 2, 3};
    int col = 1;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < zones[k]; ++i, ++col) {
            x += widths[k];
            EXPECT_FLOAT_EQ(static_cast<float>(m.columns[col].at), x) << col;
            EXPECT_EQ(m.columns[col].bound, i + 1 == zones[k]) << col;
        }
    EXPECT_EQ(m.loadColumns.size(), 3u);  // z0 + 1 arrows over the loaded radius
    ASSERT_EQ(m.rows.size(), 10u);        // V + 1
    const double rows[10] = {0, -2, -4, -6.6666667, -9.3333333, -12, -22, -32, -42, -52};
    for (int j = 0; j < 10; ++j) EXPECT_NEAR(m.rows[j].at, rows[j], 1e-5) << j;
    EXPECT_TRUE(m.rows[2].bound);  // interface at 4 in
    EXPECT_FALSE(m.rows[3].bound);
    EXPECT_TRUE(m.rows[5].bound);  // interface at 12 in
    ASSERT_EQ(m.layers.size(), 3u);
    EXPECT_EQ(m.layers[1].topText, "  4.0");
    EXPECT_DOUBLE_EQ(m.layers[2].middle, -32);
    EXPECT_EQ(m.bottomText, " 52.0");
    EXPECT_EQ(m.depthLabel, "Depth(in)");
    char line[128];
    std::snprintf(line, sizeof line, "Radial Distance in Radii (Radius of loaded area, a = %5.2f in)", a);
    EXPECT_EQ(m.radiusLine, line);
}

TEST(MeshPlot, LongNamesCutAndSiLabels) {
    CCorvexDocData d = analysis_test::ThreeLayerDoc();
    d.m_material.m_name[0] = "Asphalt concrete surface";
    d.ConvertUnits(1);
    d.m_flags |= kFlagSI;
    const MeshLayout m = BuildMeshLayout(d);
    EXPECT_EQ(m.layers[0].name, "Asphalt concrete surface"s.substr(0, 15));
    EXPECT_EQ(m.depthLabel, "Depth(mm)");
    EXPECT_NE(m.radiusLine.find(" mm)"), std::string::npos);
}

// The layout as a plot model: the box over the mesh's width and depth,
// room left of it for the layer names, the interior lines and the bounds
// in their pens on screen and on paper, and the texts beside the box.
TEST(MeshPicture, ModelOfTheLayoutOnScreenAndOnPaper) {
    const MeshLayout layout = BuildMeshLayout(analysis_test::ThreeLayerDoc());  // columns 10, rows 10
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer ? "printer" : "screen");
        const zk::plot::Model m = MeshPicture(layout, printer);
        ASSERT_TRUE(m.hasAxes);
        EXPECT_EQ(m.x.min, 0);
        EXPECT_EQ(m.x.max, layout.width);
        EXPECT_EQ(m.y.min, -layout.depth);
        EXPECT_EQ(m.y.max, 0);
        EXPECT_EQ(m.x.options, "bc");
        EXPECT_TRUE(m.frame.roomForLeftTexts);
        EXPECT_TRUE(m.series.empty());
        int interior = 0, bounds = 0;
        std::vector<std::string> left;
        for (const zk::plot::Mark& k : m.marks) {
            if (k.kind == zk::plot::Mark::Kind::Segment) {
                // Interior: green, or black dashed on paper; bounds: red,
                // or black continuous.
                const bool bound = printer ? k.pen.style == 1 : k.pen.colour == 12;
                (bound ? bounds : interior)++;
                EXPECT_EQ(k.pen.colour, printer ? 0 : (bound ? 12 : 10));
                EXPECT_EQ(k.pen.style, printer && !bound ? 2 : 1);
            } else if (k.side == "lv") {
                left.push_back(k.text);
            }
        }
        // The box's own edges are not drawn again: 8 columns and 8 rows
        // inside, of which 3 columns and 2 rows are bounds.
        EXPECT_EQ(interior, 11);
        EXPECT_EQ(bounds, 5);
        const std::vector<std::string> names = {layout.layers[0].name, layout.layers[1].name, layout.layers[2].name};
        EXPECT_EQ(left, names);
        EXPECT_EQ(m.marks.front().text, "Finite Element Mesh");
    }
    // Nothing to frame: a model without axes.
    MeshLayout flat = layout;
    flat.depth = 0;
    EXPECT_FALSE(MeshPicture(flat, false).hasAxes);
}

// Drawn through the device: interior lines green and bounds red on screen,
// all black on a printer with the interior ones dashed (many pieces).
TEST(MeshPlotDrawing, ScreenAndPrinterPens) {
    plot_test::UseBuiltDrivers();
    if (!zk::plot::Win3DeviceAvailable()) GTEST_SKIP() << "plot device not built";
    const MeshLayout m = BuildMeshLayout(analysis_test::ThreeLayerDoc());
    const zk::plot::SizeI size{800, 600};
    plot_test::FakeWindow window(size);

    RecordingCanvas screen(size);
    ASSERT_TRUE(zk::plot::DrawPlot(&window, &screen, zk::plot::PlotOutput::View, nullptr,
                                   [&] { zk::plot::Draw(MeshPicture(m, false)); }));
    int red = 0, green = 0;
    for (const auto& item : screen.Items()) {
        if (item.kind != RecordingCanvas::Kind::Line && item.kind != RecordingCanvas::Kind::Polyline) continue;
        if (item.colour == kRed) ++red;
        if (item.colour == kGreen) ++green;
    }
    // Interior: 5 columns and 6 rows green; bounds: 3 columns and 2 rows red.
    EXPECT_EQ(green, 11);
    EXPECT_EQ(red, 5);

    RecordingCanvas printer(size);
    ASSERT_TRUE(zk::plot::DrawPlot(&window, &screen, zk::plot::PlotOutput::Printer, &printer,
                                   [&] { zk::plot::Draw(MeshPicture(m, true)); }));
    int coloured = 0, black = 0;
    for (const auto& item : printer.Items()) {
        if (item.kind != RecordingCanvas::Kind::Line && item.kind != RecordingCanvas::Kind::Polyline) continue;
        if (item.colour == kBlack)
            ++black;
        else
            ++coloured;
    }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(black, 11 * 3);  // dashes: each interior line in several pieces
}

// A vertical-section plot: the line of values, and the two interfaces in
// pen 7 (red) across the graph at 4 and 12 in, the depth axis downward.
TEST(SectionPlotDrawing, VerticalSectionWithInterfaceLines) {
    plot_test::UseBuiltDrivers();
    if (!zk::plot::Win3DeviceAvailable()) GTEST_SKIP() << "plot device not built";
    zk::test::ScratchDir dir;
    CCorvexDocData doc = analysis_test::ThreeLayerDoc(dir.Path() + "/p.med");
    std::ostringstream s;
    for (int sec = 1; sec <= 2; ++sec)
        for (int r = 0; r < 15; ++r) {
            const double z = -52.0 * r / 14;
            s << z << " 0 0 0 0 " << (-85 + r) << " 0 0 0 0 0\n";
        }
    std::ofstream(doc.ResultPath(".vplt")) << s.str();
    zk::plot::Model m;
    ASSERT_EQ(BuildSectionPlot(doc, 2, 1, &m), PlotBuild::Ok);
    EXPECT_EQ(m.y.min, 52.0);

    const zk::plot::SizeI size{800, 600};
    plot_test::FakeWindow window(size);
    RecordingCanvas canvas(size);
    ASSERT_TRUE(zk::plot::DrawPlot(&window, &canvas, zk::plot::PlotOutput::View, nullptr, [&] { zk::plot::Draw(m); }));
    const plot_test::GraphFrame frame = plot_test::FrameFor(size, -85, -70, 52, 0);
    std::vector<double> redRows;
    for (const auto& item : canvas.Items()) {
        if (item.colour != kRed || item.points.size() != 2) continue;
        if (std::fabs(item.points[0].y - item.points[1].y) < 0.5 &&
            std::fabs(item.points[1].x - item.points[0].x) > (frame.right - frame.left) * 0.9)
            redRows.push_back(item.points[0].y);
    }
    ASSERT_EQ(redRows.size(), 2u);
    EXPECT_NEAR(redRows[0], frame.Y(4), 1.5);
    EXPECT_NEAR(redRows[1], frame.Y(12), 1.5);
    EXPECT_LT(frame.Y(4), frame.Y(12));  // deeper is lower on the page
}

}  // namespace
