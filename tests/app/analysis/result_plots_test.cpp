// The 34 result plots read from synthetic plot files in which every number
// says where it stands (part, section, row, column), so each plot can be
// checked to take exactly its column of its section, in both unit
// systems; and the files that must not be drawn: missing, short, long,
// written for another mesh, damaged.
#include "analysis_test_docs.h"
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/analysis/plots/section_plot.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace zk::analysis;
using zk::plot::Mark;

// The points of a result plot's one line (none when it was not built).
std::vector<double> Xs(const zk::plot::Model& m) { return m.series.empty() ? std::vector<double>() : m.series[0].x; }
std::vector<double> Ys(const zk::plot::Model& m) { return m.series.empty() ? std::vector<double>() : m.series[0].y; }

std::vector<Mark> MarksOf(const zk::plot::Model& m, Mark::Kind kind) {
    std::vector<Mark> out;
    for (const Mark& k : m.marks)
        if (k.kind == kind) out.push_back(k);
    return out;
}

// part 1: horizontal sections (and the whole .vplt), part 2: the vertical
// sections after "####".
double Code(int part, int section, int row, int column) {
    return part * 1000000.0 + section * 10000.0 + row * 100.0 + column;
}

std::string Rows(int part, int sections, int rows) {
    std::ostringstream s;
    s.precision(17);
    for (int sec = 1; sec <= sections; ++sec)
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= kValuesPerRow; ++c) s << ' ' << Code(part, sec, r, c);
            s << '\n';
        }
    return s.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Files {
    zk::test::ScratchDir dir;
    std::string med;
    CCorvexDocData doc;
    explicit Files(bool si) {
        med = dir.Path() + "/pave.med";
        doc = analysis_test::ThreeLayerDoc(med);
        if (si) {
            doc.ConvertUnits(1);
            doc.m_flags |= kFlagSI;
        }
        const int rh = 9, rv = 15;
        Write(doc.ResultPath(".rplt"), Rows(1, 3, rh));
        Write(doc.ResultPath(".vplt"), Rows(1, 2, rv));
        Write(doc.ResultPath(".cplt"), Rows(1, 3, rh) + "####\n" + Rows(2, 2, ChevronVerticalRows(doc)));
    }
};

struct UnitCase {
    bool si;
};

class EveryResultPlot : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(EveryResultPlot, TakesItsColumnOfEverySectionInTheDocumentsUnits) {
    const int kind = std::get<0>(GetParam());
    const bool si = std::get<1>(GetParam());
    Files f(si);
    const ResultPlotKind* k = FindResultPlot(kind);
    ASSERT_NE(k, nullptr);
    const bool chevronVertical = k->source == PlotSource::Chevron && !k->horizontal;
    const int part = chevronVertical ? 2 : 1;
    const int sections = k->horizontal ? 3 : 2;
    const int rows = k->horizontal ? 9 : 15;
    ASSERT_EQ(SectionCount(f.doc, kind), sections);

    // Strains in in/in under a "percent" label are shown times 100.
    const bool percent = k->quantity == Quantity::Strain && std::string(k->label).find("percent") != std::string::npos;
    // Chevron's vertical displacement, positive downward in its file, is
    // shown with the finite-element sign: negative downward.
    const double sign = k->source == PlotSource::Chevron && k->quantity == Quantity::Displacement ? -1.0 : 1.0;
    const double valueFactor = percent ? 100.0 : sign * (si ? SiFactor(k->quantity) : 1.0);
    const double positionFactor = si ? 25.4 : 1.0;
    const int positionColumn = chevronVertical ? 2 : 1;

    for (int s = 1; s <= sections; ++s) {
        zk::plot::Model m;
        ASSERT_EQ(BuildSectionPlot(f.doc, kind, s, &m), PlotBuild::Ok) << "kind " << kind << " section " << s;
        const std::vector<double>& values = k->horizontal ? Ys(m) : Xs(m);
        const std::vector<double>& positions = k->horizontal ? Xs(m) : Ys(m);
        ASSERT_EQ(values.size(), static_cast<size_t>(rows));
        ASSERT_EQ(positions.size(), static_cast<size_t>(rows));
        for (int r = 1; r <= rows; ++r) {
            EXPECT_DOUBLE_EQ(values[r - 1], Code(part, s, r, k->column) * valueFactor) << kind << "/" << s << "/" << r;
            EXPECT_DOUBLE_EQ(positions[r - 1], Code(part, s, r, positionColumn) * positionFactor);
        }
        // Title: the section's place from the document's own lists.
        const float where = k->horizontal ? f.doc.m_sectionDepth[s - 1] : f.doc.m_sectionRadius[s - 1];
        char head[128];
        std::snprintf(head, sizeof head, k->title, where);
        const std::string tail =
            std::string(si ? " mm" : " in.") + (k->source == PlotSource::Chevron ? " by Chevron" : "");
        EXPECT_EQ(m.title, head + tail);
        const std::string valueLabel = k->label + UnitSuffix(k->quantity, si);
        const std::string positionLabel =
            std::string(k->horizontal ? "Radial distance" : "Depth") + (si ? " (mm)" : " (in.)");
        EXPECT_EQ(k->horizontal ? m.y.label : m.x.label, valueLabel);
        EXPECT_EQ(k->horizontal ? m.x.label : m.y.label, positionLabel);
        if (k->horizontal) {
            EXPECT_TRUE(m.marks.empty());
            EXPECT_EQ(m.x.min, 0.0);
        } else {
            ASSERT_EQ(MarksOf(m, Mark::Kind::Text).size(), 3u);
            EXPECT_EQ(m.y.max, 0.0);
            EXPECT_DOUBLE_EQ(m.y.min, Code(part, s, rows, positionColumn) * positionFactor);  // the deepest
        }
    }
}

std::string KindName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
    return "kind" + std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_SI" : "_English");
}

INSTANTIATE_TEST_SUITE_P(AllKinds, EveryResultPlot,
                         ::testing::Combine(::testing::Range(kFirstResultPlot, kLastResultPlot + 1), ::testing::Bool()),
                         KindName);

TEST(ResultPlotTable, KindsCommandsAndLabelsAsTheViewNeedsThem) {
    std::set<int> commands;
    int fe = 0, chevron = 0;
    for (const ResultPlotKind& k : ResultPlotKinds()) {
        EXPECT_EQ(FindResultPlot(k.kind), &k);
        EXPECT_EQ(FindResultPlotCommand(k.command), &k);
        commands.insert(k.command);
        (k.source == PlotSource::Chevron ? chevron : fe)++;
        EXPECT_GE(k.column, 2);
        EXPECT_LE(k.column, 11);
    }
    EXPECT_EQ(commands.size(), 34u);
    EXPECT_EQ(fe, 16);
    EXPECT_EQ(chevron, 18);
    EXPECT_EQ(FindResultPlot(1), nullptr);
    EXPECT_EQ(FindResultPlot(36), nullptr);
    // Two blanks before the unit of the displacement labels with a trailing blank.
    EXPECT_EQ(ValueAxisLabel(*FindResultPlot(15), false), "Displacement  (in.)");
    EXPECT_EQ(ValueAxisLabel(*FindResultPlot(23), true), "Displacement  (mm)");
    EXPECT_EQ(ValueAxisLabel(*FindResultPlot(2), true), "Vertical Stress (kPa)");
    EXPECT_EQ(ValueAxisLabel(*FindResultPlot(35), true), "Vertical Strain");
    // Chevron kinds follow the plot file's columns 3 to 11.
    for (int kind = 18; kind <= 26; ++kind) EXPECT_EQ(FindResultPlot(kind)->column, kind - 15);
    for (int kind = 27; kind <= 35; ++kind) EXPECT_EQ(FindResultPlot(kind)->column, kind - 24);
}

TEST(ResultPlotTitle, RadiusRightAlignedInFiveCharacters) {
    Files f(false);
    zk::plot::Model m;
    ASSERT_EQ(BuildSectionPlot(f.doc, 2, 2, &m), PlotBuild::Ok);
    EXPECT_EQ(m.title, "Vertical Stresses at r =  12.5 in.");
}

// Section 1 of a horizontal finite-element plot of column 6 takes the 6th,
// 17th, 28th ... numbers of the file; section 2 of a vertical Chevron plot
// of column 3 takes, after "####", numbers 11 Rv + 3, 11 Rv + 14, ...
TEST(ResultPlotReading, NumbersTakenByTheirPlaceInTheStream) {
    zk::test::ScratchDir dir;
    CCorvexDocData doc = analysis_test::ThreeLayerDoc(dir.Path() + "/p.med");
    std::ostringstream rplt, cplt;
    for (int i = 1; i <= 3 * 9 * 11; ++i) rplt << i << (i % 11 ? ' ' : '\n');
    Write(doc.ResultPath(".rplt"), rplt.str());
    for (int i = 1; i <= 3 * 9 * 11; ++i) cplt << i << ' ';
    cplt << "\n####\n";
    const int rv = ChevronVerticalRows(doc);
    ASSERT_EQ(rv, 15);
    for (int i = 1; i <= 2 * rv * 11; ++i) cplt << i << ' ';
    Write(doc.ResultPath(".cplt"), cplt.str());

    zk::plot::Model m;
    ASSERT_EQ(BuildSectionPlot(doc, 10, 1, &m), PlotBuild::Ok);
    ASSERT_EQ(Ys(m).size(), 9u);
    for (int j = 0; j < 9; ++j) EXPECT_EQ(Ys(m)[j], 6 + 11 * j);
    ASSERT_EQ(BuildSectionPlot(doc, 27, 2, &m), PlotBuild::Ok);
    ASSERT_EQ(Xs(m).size(), 15u);
    for (int j = 0; j < 15; ++j) EXPECT_EQ(Xs(m)[j], 11 * rv + 3 + 11 * j);
}

// The Chevron library doubles the row at every interface it finds among
// the depths, and the rigid bottom's top is one more.
TEST(ChevronRows, OneRowPerDepthAndASecondAtEachInterface) {
    CCorvexDocData doc = analysis_test::ThreeLayerDoc();
    EXPECT_EQ(ChevronVerticalRows(doc), 15);  // 1 + 9 + 2 + 1 depths, 2 interfaces
    doc.m_bottomType = CCorvexDocData::kBottomRigid;
    EXPECT_EQ(ChevronVerticalRows(doc), 16);
    // Units do not change the rows.
    doc.ConvertUnits(1);
    doc.m_flags |= kFlagSI;
    EXPECT_EQ(ChevronVerticalRows(doc), 16);
    doc.m_bottomType = CCorvexDocData::kBottomFlexible;
    EXPECT_EQ(ChevronVerticalRows(doc), 15);
}

// Every file that does not fit the document is refused, never drawn with
// rows that belong elsewhere.
TEST(ResultPlotFit, FilesThatDoNotFitAreRefused) {
    struct Case {
        const char* what;
        PlotSource source;
        std::string text;
        PlotFit expected;
    };
    const std::string row11 = Rows(1, 1, 1);
    const std::string rplt = Rows(1, 3, 9);
    const std::string vplt = Rows(1, 2, 15);
    const std::string cplt = Rows(1, 3, 9) + "####\n" + Rows(2, 2, 15);
    const Case cases[] = {
        {"horizontal file as written", PlotSource::FeHorizontal, rplt, PlotFit::Fits},
        {"vertical file as written", PlotSource::FeVertical, vplt, PlotFit::Fits},
        {"chevron file as written", PlotSource::Chevron, cplt, PlotFit::Fits},
        {"one row short", PlotSource::FeHorizontal, Rows(1, 3, 9).substr(0, rplt.size() - row11.size()),
         PlotFit::Mismatch},
        {"one row more", PlotSource::FeHorizontal, rplt + row11, PlotFit::Mismatch},
        {"cut inside a row", PlotSource::FeVertical, vplt.substr(0, vplt.size() / 2), PlotFit::Mismatch},
        {"ten values a row", PlotSource::FeVertical, Rows(1, 2, 15) + " 1 2 3 4 5 6 7 8 9 10", PlotFit::Mismatch},
        {"a vertical file of four-row layers", PlotSource::FeVertical, Rows(1, 2, 18), PlotFit::Mismatch},
        {"a vertical file of another section count", PlotSource::FeVertical, Rows(1, 3, 15), PlotFit::Mismatch},
        {"empty", PlotSource::FeHorizontal, "", PlotFit::Mismatch},
        {"a word that is not a number", PlotSource::FeHorizontal, "x" + rplt, PlotFit::Mismatch},
        {"chevron without the marker", PlotSource::Chevron, Rows(1, 3, 9) + Rows(2, 2, 15), PlotFit::Mismatch},
        {"chevron of a rigid bottom", PlotSource::Chevron, Rows(1, 3, 9) + "####\n" + Rows(2, 2, 16),
         PlotFit::Mismatch},
        {"chevron with a short vertical part", PlotSource::Chevron, Rows(1, 3, 9) + "####\n" + Rows(2, 2, 14),
         PlotFit::Mismatch},
        {"finite-element file with a marker", PlotSource::FeHorizontal, rplt + "####\n", PlotFit::Mismatch},
    };
    zk::test::ScratchDir dir;
    CCorvexDocData doc = analysis_test::ThreeLayerDoc(dir.Path() + "/p.med");
    for (const Case& c : cases) {
        const std::string path = doc.ResultPath(PlotFileExtension(c.source));
        Write(path, c.text);
        EXPECT_EQ(CheckPlotFit(doc, c.source), c.expected) << c.what;
        if (c.expected != PlotFit::Fits) {
            // No plot of that file is built either.
            for (const ResultPlotKind& k : ResultPlotKinds()) {
                if (k.source != c.source) continue;
                zk::plot::Model m;
                EXPECT_EQ(BuildSectionPlot(doc, k.kind, 1, &m), PlotBuild::Mismatch) << c.what;
                EXPECT_TRUE(Xs(m).empty() && Ys(m).empty());
            }
        }
        std::remove(path.c_str());
        EXPECT_EQ(CheckPlotFit(doc, c.source), PlotFit::Missing) << c.what;
    }
    // The messages: the missing file's own, and one that says the file is
    // of another mesh, each asking for the right program.
    EXPECT_EQ(PlotFitMessage(PlotSource::Chevron, PlotFit::Missing),
              "Plot data file does not exist.\nPlease run Chevron again.");
    EXPECT_EQ(PlotFitMessage(PlotSource::FeVertical, PlotFit::Missing),
              "Plot data file does not exist.\nPlease run Corvex again.");
    EXPECT_NE(PlotFitMessage(PlotSource::FeHorizontal, PlotFit::Mismatch).find("Please run Corvex again."),
              std::string::npos);
    EXPECT_EQ(PlotFitMessage(PlotSource::FeHorizontal, PlotFit::Fits), "");
}

// A mesh changed after the run makes the old files unfit, though they still exist.
TEST(ResultPlotFit, ChangedMeshOrSectionsAfterTheRun) {
    Files f(false);
    EXPECT_EQ(CheckPlotFit(f.doc, PlotSource::FeHorizontal), PlotFit::Fits);
    f.doc.m_zoneElements[3] = 4;
    EXPECT_EQ(CheckPlotFit(f.doc, PlotSource::FeHorizontal), PlotFit::Mismatch);
    EXPECT_EQ(CheckPlotFit(f.doc, PlotSource::Chevron), PlotFit::Mismatch);
    EXPECT_EQ(CheckPlotFit(f.doc, PlotSource::FeVertical), PlotFit::Fits);
    f.doc.m_nVertical = 3;
    EXPECT_EQ(CheckPlotFit(f.doc, PlotSource::FeVertical), PlotFit::Mismatch);
}

TEST(ResultPlotValues, NonFinitePointsLeftOutAndFlatSectionsGetAUnitWindow) {
    zk::test::ScratchDir dir;
    CCorvexDocData doc = analysis_test::ThreeLayerDoc(dir.Path() + "/p.med");
    std::ostringstream s;
    for (int sec = 1; sec <= 3; ++sec)
        for (int r = 1; r <= 9; ++r) {
            s << r << " 0 0 0 0 ";                       // radius, then columns 2..5
            s << ((sec == 1 && r == 4) ? "nan" : "-7");  // column 6: flat, one NaN
            s << " 0 inf 0 0 0\n";
        }
    Write(doc.ResultPath(".rplt"), s.str());
    zk::plot::Model m;
    ASSERT_EQ(BuildSectionPlot(doc, 10, 1, &m), PlotBuild::Ok);
    EXPECT_EQ(Xs(m).size(), 8u);
    for (double x : Xs(m)) EXPECT_NE(x, 4.0);
    EXPECT_EQ(m.y.min, -7.5);
    EXPECT_EQ(m.y.max, -6.5);
    // Column 8 is all infinite: nothing to draw, but no wrong numbers either.
    ASSERT_EQ(BuildSectionPlot(doc, 13, 1, &m), PlotBuild::Ok);
    EXPECT_TRUE(Xs(m).empty());
    // All values 0: a window from -0.5 to 0.5.
    ASSERT_EQ(BuildSectionPlot(doc, 12, 2, &m), PlotBuild::Ok);
    EXPECT_EQ(m.y.min, -0.5);
    EXPECT_EQ(m.y.max, 0.5);
    EXPECT_EQ(m.x.min, zk::plot::kAutoLimit);
}

TEST(ResultPlotValues, SectionsOutsideTheListAndUnknownKindsAreNotBuilt) {
    Files f(false);
    zk::plot::Model m;
    EXPECT_EQ(BuildSectionPlot(f.doc, 10, 0, &m), PlotBuild::Mismatch);
    EXPECT_EQ(BuildSectionPlot(f.doc, 10, 4, &m), PlotBuild::Mismatch);
    EXPECT_EQ(BuildSectionPlot(f.doc, 2, 3, &m), PlotBuild::Mismatch);
    EXPECT_EQ(BuildSectionPlot(f.doc, 1, 1, &m), PlotBuild::NotAResultPlot);
    CCorvexDocData untitled = analysis_test::ThreeLayerDoc();
    EXPECT_EQ(BuildSectionPlot(untitled, 10, 1, &m), PlotBuild::Missing);
}

// The vertical frames mark the layers at their middles, with a line at
// every interface but under the last layer.
TEST(ResultPlotValues, VerticalFramesMarkTheLayers) {
    Files f(false);
    zk::plot::Model m;
    ASSERT_EQ(BuildSectionPlot(f.doc, 27, 1, &m), PlotBuild::Ok);
    // The names at the middles of the 4, 8 and 40 in. layers, in black at
    // three quarters of the usual height, written along the value axis.
    const std::vector<Mark> names = MarksOf(m, Mark::Kind::Text);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].text, "Asphalt");
    const double middles[3] = {2, 8, 32};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(names[i].y0, middles[i]);
        EXPECT_EQ(names[i].pen.colour, kLayerNameColour);
        EXPECT_EQ(names[i].scale, 0.75);
    }
    // Rules at the interfaces at 4 and 12 in., none under the last layer.
    const std::vector<Mark> rules = MarksOf(m, Mark::Kind::Rule);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_DOUBLE_EQ(rules[0].y0, 4);
    EXPECT_DOUBLE_EQ(rules[1].y0, 12);
    EXPECT_EQ(rules[1].pen.colour, kInterfaceColour);
    // Depth grows downward: the window's top is the surface.
    EXPECT_EQ(m.y.max, 0.0);
    EXPECT_TRUE(m.y.titleAtPageEdge);
}

}  // namespace
