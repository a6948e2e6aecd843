// The input file in both dialects, the rows of the plot file, the report and
// summary, and the handling of bad input and failed writes.
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "libs/chevron/chevron.h"
#include "libs/chevron/chevron_input.h"
#include "libs/chevron/chevron_run.h"
#include "tests/libs/chevron/chevron_test_util.h"

namespace zk::chevron {
namespace {

using namespace chevron_test;

// Runs the chevron program on golden input files, as they stand or with one passage altered, and
// checks what it parses, returns and writes. RunText puts the text into a temporary folder and
// calls RunChevron; ParsePlot then splits the plot file into the rows of the horizontal and
// vertical sections. Expected numbers come from a closed form, from LayeredSystem or Solve called
// directly, or from formulas worked out again in the test. Two tests change the current folder or
// the locale of the whole process and set it back before they check results.
constexpr double kPi = 3.14159265358979323846;

// Turns solver layers into the input file's layer type, which LocateDepth takes. The last two
// fields have no counterpart in LayerProps and are set to 0.
std::vector<InputLayer> ToInput(const std::vector<LayerProps>& layers) {
    std::vector<InputLayer> out;
    for (const LayerProps& l : layers) out.push_back({l.thickness, l.modulus, l.poisson, 0, 0});
    return out;
}

// Keeps a run's folder together with its return code and reason. Two runs in one test can
// therefore both write c3.cplt, each into its own folder.
struct RunDir {
    TempDir dir;
    int rc = 0;
    std::string why;
    std::string plot, report, summary;
    std::string base;
};

// Runs a golden input (result names moved into a fresh folder).
void RunText(const std::string& text, RunDir* run, const std::string& base) {
    const std::string in = run->dir.File("input.txt");
    WriteText(in, Redirect(text, run->dir.Path()));
    run->base = base;
    // The code is stored and not checked here, so a caller has to test rc before it reads result
    // files.
    run->rc = RunChevron(in, &run->why);
}

// Changes the first match only. A passage that is not found fails the test and returns the text
// unaltered, so an edited golden file cannot quietly turn a changed case into the plain one.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const std::size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

TEST(ChevronInputFile, AnalysisDialectWithPerformanceValuesAndCrlf) {
    ChevronInput in;
    std::string why;
    ASSERT_EQ(ParseChevronInput(Golden("analysis_rigid3.txt"), &in, &why), kChevronOk) << why;
    // Names and titles are compared whole, so a carriage return left over from a CRLF line end
    // would show up here.
    EXPECT_EQ(in.reportName, "c3.cvo");
    EXPECT_EQ(in.plotName, "c3.cplt");
    EXPECT_TRUE(in.hasPerformanceLine);
    EXPECT_EQ(in.performanceFlag, 0);
    EXPECT_DOUBLE_EQ(in.damage, 0.7);
    EXPECT_DOUBLE_EQ(in.rutDepth, 0.4);
    EXPECT_DOUBLE_EQ(in.airTemperature, 45.0);
    EXPECT_DOUBLE_EQ(in.viscosity, 270.0);
    ASSERT_EQ(in.titles.size(), 7u);
    EXPECT_EQ(in.titles[0], "FM 1960");
    EXPECT_EQ(in.titles[6], "Three layers on rock...");
    ASSERT_EQ(in.layers.size(), 4u);
    // Written 2e+006 in the file; the three-digit exponent has to read as 2,000,000.
    EXPECT_DOUBLE_EQ(in.layers[3].modulus, 2e6);
    EXPECT_TRUE(in.RigidBottom());
    ASSERT_EQ(in.horizontal.size(), 2u);
    // The line reads "4, 3, 12, 27, 138, ": the leading 4 is the count and must not turn up among
    // the radii.
    EXPECT_EQ(in.horizontal[1].radii, (std::vector<double>{3, 12, 27, 138}));
    EXPECT_EQ(in.horizontal[1].depths, (std::vector<double>{20}));
    EXPECT_EQ(in.verticalRadii, (std::vector<double>{0, 12}));
    EXPECT_EQ(in.verticalDepths.size(), 8u);
}

TEST(ChevronInputFile, OverlayDialectHasNoPerformanceLine) {
    ChevronInput in;
    std::string why;
    ASSERT_EQ(ParseChevronInput(Golden("overlay_n3.txt"), &in, &why), kChevronOk) << why;
    EXPECT_FALSE(in.hasPerformanceLine);
    // Without the line the flag must not be 0, the value with which an analysis file asks for the
    // fatigue life and rut depth.
    EXPECT_NE(in.performanceFlag, 0);
    EXPECT_EQ(in.reportName, "ovl3");
    ASSERT_EQ(in.layers.size(), 3u);
    EXPECT_DOUBLE_EQ(in.layers[0].thickness, 4.5);
    EXPECT_FALSE(in.RigidBottom());  // zeros there only mean "not given"
    EXPECT_EQ(in.verticalDepths, (std::vector<double>{0, 4.5, 12.5}));
}

TEST(ChevronInputFile, OneLayerFlagLineIsNotAPerformanceFlag) {
    ChevronInput in;
    std::string why;
    ASSERT_EQ(ParseChevronInput(Golden("analysis_flexible1.txt"), &in, &why), kChevronOk) << why;
    EXPECT_TRUE(in.hasPerformanceLine);
    // With flag 1 the performance line is present but the two lives are not wanted; the summary of
    // this same file says so in ChevronSummary below.
    EXPECT_EQ(in.performanceFlag, 1);
    ASSERT_EQ(in.layers.size(), 1u);
    EXPECT_DOUBLE_EQ(in.layers[0].modulus, 30000.0);
}

TEST(ChevronInputFile, SeparatorsWithOrWithoutTrailingComma) {
    // Three spellings are tried: a comma and blank after the last number, a comma with no blank
    // after it, and blanks with no comma at all.
    std::string t = Golden("overlay_n3.txt");
    t = Replace(t, "3, 0, 4.5, 12.5", "3, 0, 4.5, 12.5, ");
    t = Replace(t, "9000, 85", "9000,85");
    t = Replace(t, "1, 0\n1, 0", "1 0\n1,   0");
    ChevronInput in;
    std::string why;
    ASSERT_EQ(ParseChevronInput(t, &in, &why), kChevronOk) << why;
    // Still three depths: the trailing comma must not add an empty fourth one.
    EXPECT_EQ(in.verticalDepths, (std::vector<double>{0, 4.5, 12.5}));
    EXPECT_DOUBLE_EQ(in.pressure, 85.0);
}

// One altered passage and the code it must give. Replace changes the first match, so from carries
// enough of its line to reach the intended number.
struct BadCase {
    const char* name;
    const char* from;
    const char* to;
    int code;
};

// One fault each in an otherwise valid analysis file: its own code, and not
// a single file left in the folder.
TEST(ChevronInputFile, InvalidInputGivesItsCodeAndNoFiles) {
    // Some cases sit right at a limit: a Poisson's ratio of exactly 0.5 is already refused, and
    // the radius of 10000.5 is just past 10000. The line for 11 layers carries a flag for every
    // layer, so it is not refused for being too short.
    const BadCase cases[] = {
        {"modulus 0", "6, 40000, 0.35", "6, 0, 0.35", kChevronModulus},
        {"negative modulus", "0, 2e+006, 0.45", "0, -2e+006, 0.45", kChevronModulus},
        {"Poisson 0.5", "3.5, 390000, 0.3,", "3.5, 390000, 0.5,", kChevronPoisson},
        {"negative Poisson", "6, 40000, 0.35", "6, 40000, -0.1", kChevronPoisson},
        {"thickness 0", "6, 40000, 0.35", "0, 40000, 0.35", kChevronThickness},
        {"negative thickness", "50, 10000", "-50, 10000", kChevronThickness},
        {"last layer not 0", "0, 2e+006, 0.45", "10, 2e+006, 0.45", kChevronThickness},
        {"load 0", "9000, 85", "0, 85", kChevronLoad},
        {"negative pressure", "9000, 85", "9000, -85", kChevronLoad},
        {"layer count", "4, 1, 1, 1, 1", "5, 1, 1, 1, 1", kChevronCount},
        {"too many layers", "4, 1, 1, 1, 1", "11, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1", kChevronCount},
        {"radial count", "2, \r\n4, 3, 12, 27, 138, ", "2, \r\n5, 3, 12, 27, 138, ", kChevronCount},
        {"depth count", "8, 0.0, 1.75", "9, 0.0, 1.75", kChevronCount},
        {"short layer line", "6, 40000, 0.35, 130, 1", "6, 40000, 0.35, 130", kChevronCount},
        {"negative radius", "2, 0, 12, ", "2, 0, -12, ", kChevronPosition},
        {"negative depth", "1, 20", "1, -20", kChevronPosition},
        {"radius too far", "2, 0, 12, ", "2, 0, 10000.5, ", kChevronPosition},
        {"no final -1", "59.5\r\n-1", "59.5\r\n", kChevronNoEnd},
        {"not a number", "50, 10000, 0.4", "50, 1O000, 0.4", kChevronSyntax},
        {"cut short", "0, 2e+006, 0.45, 0, 0\r\n2, ", "0, 2e+006, 0.45, 0, 0\r\n", kChevronSyntax},
    };
    const std::string good = Golden("analysis_rigid3.txt");
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string text = Replace(good, c.from, c.to);
        // Adding 6, the length of "0, 0\r\n", keeps that line end and drops the rest. The file
        // then stops after the last layer, where the number of horizontal sections is due.
        if (std::string(c.name) == "cut short") text = text.substr(0, text.find("0, 0\r\n") + 6);
        WriteText(dir.File("in.txt"), Redirect(text, dir.Path()));
        std::string why;
        EXPECT_EQ(RunChevron(dir.File("in.txt"), &why), c.code) << why;
        EXPECT_FALSE(why.empty());
        // Only the input is left, so a refused file must not leave even an empty result or a
        // temporary behind.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.txt"});
    }
    std::string why;
    EXPECT_EQ(RunChevron("/nonexistent/folder/chevron.in", &why), kChevronUnreadable);
    TempDir folder;
    EXPECT_EQ(RunChevron(folder.Path(), &why), kChevronUnreadable);  // a folder is no input file
}

TEST(ChevronPlotFile, OneLayerFlexibleRows) {
    RunDir run;
    RunText(Golden("analysis_flexible1.txt"), &run, "c1");
    ASSERT_EQ(run.rc, kChevronOk) << run.why;
    const PlotFile p = ParsePlot(ReadText(run.dir.File("c1.cplt")));
    ASSERT_TRUE(p.marker);
    ASSERT_TRUE(p.wellFormed);
    // R = 4 rows; per vertical section (sum n_i) + 2L = 4 rows, no interface.
    ASSERT_EQ(p.horizontal.size(), 4u);
    ASSERT_EQ(p.vertical.size(), 8u);
    const double rs[] = {3, 12, 27, 138};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.horizontal[i][0], rs[i]);
        EXPECT_EQ(p.horizontal[i][1], 0.0);
    }
    // The rows run section by section, four depths each, so row 4 * s + i is depth i of section s,
    // at radius 0 or 6.
    const double zs[] = {0, 12.5, 37.5, 50};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p.vertical[4 * s + i][0], s == 0 ? 0.0 : 6.0);
            EXPECT_EQ(p.vertical[4 * s + i][1], zs[i]);
        }
    // Surface under the load: -p, outside 0; deflection by the closed form.
    EXPECT_DOUBLE_EQ(p.horizontal[0][2], -85.0);
    EXPECT_EQ(p.horizontal[1][2], 0.0);
    // a is sqrt(9000 / (pi x 85)) = 5.8055 in, so the radius 3 lies under the load and 12 outside
    // it. The deflection on the axis is then 2 x 0.8775 x 85 x 5.8055 / 30000, about 0.02887 in.
    const double a = std::sqrt(9000.0 / (kPi * 85.0));
    EXPECT_NEAR(p.vertical[0][7], 2.0 * (1 - 0.35 * 0.35) * 85.0 * a / 30000.0, 1e-12);
}

TEST(ChevronPlotFile, ThreeLayerRigidRowsDoubleAtEveryInterface) {
    RunDir run;
    RunText(Golden("analysis_rigid3.txt"), &run, "c3");
    ASSERT_EQ(run.rc, kChevronOk) << run.why;
    const PlotFile p = ParsePlot(ReadText(run.dir.File("c3.cplt")));
    ASSERT_TRUE(p.wellFormed);
    ASSERT_EQ(p.horizontal.size(), 8u);
    // 8 depths, 3 of them on interfaces (3.5, 9.5 and the top of the rigid
    // layer at 59.5): 11 rows per section, one more than (sum n_i) + 2L.
    ASSERT_EQ(p.vertical.size(), 22u);
    // Each interface depth stands twice, first for the layer above and then for the layer below.
    const double zs[] = {0, 1.75, 3.5, 3.5, 5, 8, 9.5, 9.5, 34.5, 59.5, 59.5};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 11; ++i) {
            const chevron_test::PlotRow& row = p.vertical[11 * s + i];
            EXPECT_EQ(row[1], zs[i]);
            for (double v : row) EXPECT_TRUE(std::isfinite(v));
        }
    // Rows 2, 6 and 9 are the upper rows of the pairs at 3.5, 9.5 and 59.5; the second section
    // starts at row 11. Stress on the interface and displacement carry over from layer to layer,
    // while the vertical strain depends on each layer's own modulus and Poisson's ratio. Two rows
    // taken from the same layer would pass the first three checks and fail the one on strain.
    for (int base : {0, 11})
        for (int i : {2, 6, 9}) {
            const chevron_test::PlotRow& up = p.vertical[base + i];
            const chevron_test::PlotRow& dn = p.vertical[base + i + 1];
            SCOPED_TRACE(testing::Message() << "row " << base + i);
            EXPECT_NEAR(up[2], dn[2], 1e-8);                 // vertical stress
            EXPECT_NEAR(up[5], dn[5], 1e-8);                 // shear stress
            EXPECT_NEAR(up[7], dn[7], 1e-12);                // displacement
            EXPECT_NE(up[10], dn[10]);                       // vertical strain jumps
            EXPECT_DOUBLE_EQ(up[6], up[2] + up[3] + up[4]);  // bulk
        }
}

// The overlay program reads the 8th, 20th, 33rd and 55th numbers after
// "####": the deflection on the surface, the radial strain at the bottom of
// the asphalt, the vertical strains on top of the next layer and of the
// roadbed.
TEST(ChevronPlotFile, OverlayCallerFindsItsFourNumbers) {
    // h is the bottom of the asphalt and d the top of the roadbed, here 4.5 + 8 = 12.5. With two
    // layers they are the same depth, 2.5.
    struct Case {
        const char* file;
        const char* base;
        double h, d;
        std::vector<LayerProps> layers;
    };
    const Case cases[] = {
        {"overlay_n3.txt", "ovl3", 4.5, 12.5, {{4.5, 390000, 0.35}, {8, 40000, 0.4}, {0, 10000, 0.45}}},
        {"overlay_n2.txt", "ovl2", 2.5, 2.5, {{2.5, 390000, 0.35}, {0, 10000, 0.45}}},
        // A rigid bottom adds a layer; d is still the top of the roadbed.
        {"overlay_n3_rigid.txt",
         "ovr",
         4.5,
         12.5,
         {{4.5, 390000, 0.35}, {8, 40000, 0.4}, {30, 10000, 0.45}, {0, 2e6, 0.45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RunDir run;
        RunText(Golden(c.file), &run, c.base);
        ASSERT_EQ(run.rc, kChevronOk) << run.why;
        const std::string text = ReadText(run.dir.File(std::string(c.base) + ".cplt"));
        EXPECT_TRUE(Exists(run.dir.File(c.base)));  // the report under the bare base name
        EXPECT_TRUE(Exists(run.dir.File(std::string(c.base) + ".cvs")));
        const PlotFile p = ParsePlot(text);
        ASSERT_EQ(p.horizontal.size(), 1u);
        // The caller's positions rest on these five rows of eleven numbers: the surface, h above
        // and below, d above and below. Number 8 is the deflection in row 1, 20 = 11 + 9 the
        // radial strain in row 2, and 33 and 55 the vertical strains that end rows 3 and 5. One
        // row more or less would shift them. With two layers the depth 2.5 is given twice, so
        // there are still five rows.
        ASSERT_EQ(p.vertical.size(), 5u);
        double v[4];
        ASSERT_TRUE(OverlayPick(text, v));
        // The same responses straight from the solution.
        LayeredSystem sys(c.layers, 85.0, std::sqrt(9000.0 / (kPi * 85.0)));
        // On an interface LocateDepth gives the lower layer, so d = 12.5 falls in layer 2 of the
        // three-layer case, counted from 0.
        const int last = LocateDepth(ToInput(c.layers), c.d).layer;
        std::vector<Response> out;
        // Each point is radius, depth and layer. The depth h is asked for twice, in layer 0 for
        // the bottom of the asphalt and in layer 1 for the top of the layer under it.
        ASSERT_TRUE(sys.Evaluate({{0, 0, 0}, {0, c.h, 0}, {0, c.h, 1}, {0, c.d, last}}, &out));
        EXPECT_DOUBLE_EQ(v[0], out[0].dispZ);
        EXPECT_DOUBLE_EQ(v[1], std::fabs(out[1].strainR));
        EXPECT_DOUBLE_EQ(v[2], std::fabs(out[2].strainZ));
        EXPECT_DOUBLE_EQ(v[3], std::fabs(out[3].strainZ));
        // The picked strains are compared as magnitudes, so their signs are checked on the
        // solution itself.
        EXPECT_GT(out[1].strainR, 0.0);  // tension under the asphalt
        EXPECT_LT(out[3].strainZ, 0.0);  // compression on the roadbed
    }
}

// interfaceBelow is the index of the layer under the interface that z lies on, or -1 when z is on
// none; layer is the one that holds z, the lower one on an interface.
struct PlaceCase {
    double z;
    int interfaceBelow;
    int layer;
};

TEST(ChevronPlotFile, DepthsOnInterfacesWithinTheTolerance) {
    const std::vector<InputLayer> layers = {{3.5, 1, 0.3, 0, 0}, {56.0, 1, 0.3, 0, 0}, {0, 1, 0.3, 0, 0}};
    // The interfaces are at 3.5 and 59.5. At 3.5 a depth 0.00009 away counts as on it and 0.0002
    // away does not, yet at 59.5 a distance of 0.0005 still counts and 0.001 does not. The
    // tolerance has to grow with depth; no fixed one passes both. The surface is not an interface.
    const PlaceCase cases[] = {
        {0.0, -1, 0},    {0.00009, -1, 0}, {1.0, -1, 0},    {3.49991, 1, 1}, {3.5, 1, 1},      {3.50009, 1, 1},
        {3.5002, -1, 1}, {3.4998, -1, 0},  {59.4995, 2, 2}, {59.5005, 2, 2}, {59.4990, -1, 1}, {80.0, -1, 2},
    };
    for (const PlaceCase& c : cases) {
        const DepthPlace p = LocateDepth(layers, c.z);
        EXPECT_EQ(p.interfaceBelowLayer, c.interfaceBelow) << c.z;
        EXPECT_EQ(p.layer, c.layer) << c.z;
    }
}

// A horizontal section on an interface is never doubled: one row per radius,
// from the layer below, as the finite-element sections do.
TEST(ChevronPlotFile, HorizontalSectionOnAnInterfaceIsNotDoubled) {
    std::string t = Golden("analysis_rigid3.txt");
    t = Replace(t, "1, 20\r\n", "1, 3.5\r\n");
    RunDir run;
    RunText(t, &run, "c3");
    ASSERT_EQ(run.rc, kChevronOk) << run.why;
    const PlotFile p = ParsePlot(ReadText(run.dir.File("c3.cplt")));
    ASSERT_EQ(p.horizontal.size(), 8u);
    // Section 2 at r = 12 against vertical section 2 (r = 12), layer below at 3.5.
    EXPECT_EQ(p.horizontal[5][1], 3.5);
    // Row 5 is the second radius of section 2, after the four rows of section 1. Row 11 + 3 is the
    // lower of the pair at 3.5 in the second vertical section, and 11 + 2 the upper.
    EXPECT_DOUBLE_EQ(p.horizontal[5][10], p.vertical[11 + 3][10]);
    EXPECT_NE(p.horizontal[5][10], p.vertical[11 + 2][10]);
}

TEST(ChevronPlotFile, NumbersRoundTripAndUnitsCodeLeavesThePlotEnglish) {
    RunDir english, si;
    RunText(Golden("analysis_rigid3.txt"), &english, "c3");
    std::string t = Golden("analysis_rigid3.txt");
    // The units code stands on the line before the first title; 2 asks for SI. It may change the
    // report and the summary, but the plot file must stay the same byte for byte.
    t = Replace(t, "0\r\n1\r\nFM", "0\r\n2\r\nFM");
    RunText(t, &si, "c3");
    ASSERT_EQ(english.rc, kChevronOk);
    ASSERT_EQ(si.rc, kChevronOk);
    const std::string plot = ReadText(english.dir.File("c3.cplt"));
    EXPECT_EQ(plot, ReadText(si.dir.File("c3.cplt")));
    EXPECT_EQ(plot.find("nan"), std::string::npos);
    EXPECT_EQ(plot.find("inf"), std::string::npos);
    EXPECT_EQ(plot.find(','), std::string::npos);

    // The rows hold the solution's doubles exactly.
    ChevronInput in;
    std::string why;
    ASSERT_EQ(ParseChevronInput(Golden("analysis_rigid3.txt"), &in, &why), kChevronOk);
    ChevronResults res;
    // Solves the same input without writing files, which gives the doubles to hold against the
    // printed ones.
    ASSERT_EQ(Solve(in, &res, &why), kChevronOk);
    const PlotFile p = ParsePlot(plot);
    ASSERT_EQ(p.vertical.size(), res.vertical.size());
    for (std::size_t i = 0; i < res.vertical.size(); ++i) {
        // Exact equality on purpose: the plot must print enough digits, 17 at most, for each
        // double to read back unchanged. A shorter format would fail here.
        EXPECT_EQ(p.vertical[i][7], res.vertical[i].v.dispZ);
        EXPECT_EQ(p.vertical[i][9], res.vertical[i].v.strainT);
    }

    const std::string en = ReadText(english.dir.File("c3.cvo"));
    const std::string sr = ReadText(si.dir.File("c3.cvo"));
    EXPECT_NE(en.find("9000.00 lb"), std::string::npos);
    EXPECT_NE(en.find("Contact radius  =       5.8055 in"), std::string::npos);
    EXPECT_NE(sr.find("40034.00 N"), std::string::npos);  // 9000 x 4.448222
    EXPECT_NE(sr.find("586.05 kPa"), std::string::npos);  // 85 x 6.894757
    EXPECT_NE(sr.find("(mm)"), std::string::npos);
    for (const char* title : {"FM 1960", "Bryan", "1234-56", "Three layers on rock..."})
        EXPECT_NE(en.find(title), std::string::npos) << title;
    EXPECT_NE(en.find("HORIZONTAL SECTION 2 AT DEPTH 20.000 in"), std::string::npos);
    EXPECT_NE(en.find("VERTICAL SECTION 2 AT RADIAL DISTANCE 12.000 in"), std::string::npos);
    // 0.4 in x 25.4 = 10.16 mm, printed without decimals.
    EXPECT_NE(ReadText(si.dir.File("c3.cvs")).find("Allowable rut depth =    10. mm"), std::string::npos);
}

// Gives NAN when the label is missing, which makes any EXPECT_NEAR on it fail. When the label is
// there but words follow it, strtod finds no number and the result is 0.
double NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t p = text.find(label);
    if (p == std::string::npos) return NAN;
    return std::strtod(text.c_str() + p + label.size(), nullptr);
}

// The lives follow the finite-element summary's formulas, worked out here
// from the plot file's own rows. The file holds the allowable damage as a
// fraction (0.7); the fatigue model takes the percentage the engineer typed.
TEST(ChevronSummary, LivesFromTheFiniteElementFormulas) {
    RunDir run;
    RunText(Golden("analysis_rigid3.txt"), &run, "c3");
    ASSERT_EQ(run.rc, kChevronOk) << run.why;
    const PlotFile p = ParsePlot(ReadText(run.dir.File("c3.cplt")));
    const std::string cvs = ReadText(run.dir.File("c3.cvs"));
    // Row numbers follow the doubled depths 0, 1.75, 3.5, 3.5, 5, 8, 9.5, 9.5 and so on: 2 and 3
    // are the two sides of 3.5, and 7 is the lower side of 9.5. The strains are taken as
    // magnitudes because a logarithm or a fractional power of a negative number is not defined.
    const double d0 = p.vertical[0][7];              // surface, r = 0
    const double et = std::fabs(p.vertical[2][8]);   // bottom of layer 1
    const double eb = std::fabs(p.vertical[3][10]);  // top of layer 2
    const double es = std::fabs(p.vertical[7][10]);  // top of the roadbed (layer 3, above the rigid layer)
    const double D = 70, RD = 0.4, T = 45, v = 270, h1 = 3.5, Eac = 390000, Eb = 40000, Esg = 10000;
    // The logarithms are natural ones, although S is then used as a power of ten.
    const double S = 13.965 - 1.5 * std::log(d0) + 0.008 * D - 0.097 * std::log(et) + 1.51 * std::log(h1) -
                     1.529 * std::log(v) + 0.023 * std::log(Eac) - 0.446 * std::log(Eb) - 0.658 * std::log(Esg);
    const double Nf = std::pow(10.0, S);
    const double Q = RD / (-0.016 * h1 + 0.033 * std::log(d0) + 0.011 * T - 0.01 * std::log(v));
    const double R = 0.657 * std::pow(1000 * eb, 0.097) - 2.703 + 0.271 * std::pow(1000 * es, 0.883);
    const double Nr = std::exp((Q - R + 0.034 * std::log(Eac / Esg)) / 0.258);
    // Rounding to four significant digits moves a number by at most 5e-4 of itself, for example
    // 1.0005 to 1.000, which sets the tolerance.
    EXPECT_NEAR(NumberAfter(cvs, "based on fatigue life = "), Nf, 5e-4 * Nf);
    EXPECT_NEAR(NumberAfter(cvs, "based on rut depth = "), Nr, 5e-4 * Nr);
    EXPECT_NEAR(NumberAfter(cvs, "strain at top of roadbed = "), es, 5e-4 * es);
    EXPECT_NEAR(NumberAfter(cvs, "Surface deflection                                   = "), d0, 5e-4 * d0);
}

// The allowable damage the engineer types moves the fatigue life: from 10 %
// to 90 % by 10^(0.008 x 80), whatever the responses.
TEST(ChevronSummary, TheAllowableDamageMovesTheFatigueLife) {
    const std::string golden = Golden("analysis_rigid3.txt");
    RunDir low, high;
    RunText(Replace(golden, "\r\n0\r\n0.7\r\n", "\r\n0\r\n0.1\r\n"), &low, "c3");
    RunText(Replace(golden, "\r\n0\r\n0.7\r\n", "\r\n0\r\n0.9\r\n"), &high, "c3");
    ASSERT_EQ(low.rc, kChevronOk) << low.why;
    ASSERT_EQ(high.rc, kChevronOk) << high.why;
    // Every other term of S is the same in both runs and cancels in the ratio. Rounding can shift
    // the ratio by about 1e-3, 5e-4 from each life, which is inside the 2e-3 allowed.
    const double nLow = NumberAfter(ReadText(low.dir.File("c3.cvs")), "based on fatigue life = ");
    const double nHigh = NumberAfter(ReadText(high.dir.File("c3.cvs")), "based on fatigue life = ");
    // 10^0.64 = 4.3652; both lives are printed to four digits.
    EXPECT_NEAR(nHigh / nLow, 4.3652, 2e-3 * 4.3652);
}

TEST(ChevronSummary, NotAvailableWithItsReasonAndNotAskedFor) {
    // Two layers: layer 2 is the roadbed, so the fatigue model has no base.
    std::string t = Golden("analysis_rigid3.txt");
    t = Replace(t,
                "4, 1, 1, 1, 1\r\n3.5, 390000, 0.3, 150, 1.5\r\n6, 40000, 0.35, 130, 1\r\n50, 10000, 0.4, 130, "
                "0.75\r\n0, 2e+006, 0.45, 0, 0",
                "2, 1, 1\r\n3.5, 390000, 0.3, 150, 1.5\r\n0, 10000, 0.4, 130, 0.75");
    // The depths shrink with the pavement to the surface, the middle of layer 1 and its bottom,
    // which is now the top of the roadbed.
    t = Replace(t, "8, 0.0, 1.75, 3.5, 5, 8, 9.5, 34.5, 59.5", "3, 0.0, 1.75, 3.5");
    RunDir run;
    RunText(t, &run, "c3");
    ASSERT_EQ(run.rc, kChevronOk) << run.why;
    const std::string cvs = ReadText(run.dir.File("c3.cvs"));
    EXPECT_NE(
        cvs.find("based on fatigue life = not available: the base modulus (layer 2 is the roadbed) is not above 0"),
        std::string::npos)
        << cvs;
    EXPECT_FALSE(std::isnan(NumberAfter(cvs, "based on rut depth = ")));

    // Lives that were not requested get a sentence of their own, apart from "not available" with
    // its reason.
    RunDir flag1;
    RunText(Golden("analysis_flexible1.txt"), &flag1, "c1");
    ASSERT_EQ(flag1.rc, kChevronOk);
    EXPECT_NE(ReadText(flag1.dir.File("c1.cvs")).find("Fatigue life and rut depth were not asked for."),
              std::string::npos);
}

TEST(ChevronResultFiles, FailedWriteLeavesNothingBehind) {
    TempDir dir;
    std::string t = Redirect(Golden("overlay_n3.txt"), dir.Path());
    // Only the plot file points into a folder that does not exist. The input is valid and the
    // report and summary could be written, so the call must not leave those two behind when the
    // third fails.
    t = Replace(t, dir.Path() + "/ovl3.cplt", dir.Path() + "/missing/ovl3.cplt");
    WriteText(dir.File("in.txt"), t);
    std::string why;
    EXPECT_EQ(RunChevron(dir.File("in.txt"), &why), kChevronWrite);
    EXPECT_NE(why.find("missing/ovl3.cplt"), std::string::npos) << why;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.txt"});
}

TEST(ChevronResultFiles, ReplacesOldResultsAndKeepsThemOnBadInput) {
    TempDir dir;
    for (const char* n : {"ovl3", "ovl3.cvs", "ovl3.cplt"}) WriteText(dir.File(n), "old");
    const std::string good = Redirect(Golden("overlay_n3.txt"), dir.Path());
    // A pressure of 0 is refused before the earlier results are touched; the good input afterwards
    // replaces them.
    WriteText(dir.File("in.txt"), Replace(good, "9000, 85", "9000, 0"));
    EXPECT_EQ(RunChevron(dir.File("in.txt")), kChevronLoad);
    EXPECT_EQ(ReadText(dir.File("ovl3.cplt")), "old");
    WriteText(dir.File("in.txt"), good);
    EXPECT_EQ(RunChevron(dir.File("in.txt")), kChevronOk);
    EXPECT_NE(ReadText(dir.File("ovl3.cplt")).find("####"), std::string::npos);
    EXPECT_NE(ReadText(dir.File("ovl3")), "old");
    // The input and the three results.
    EXPECT_EQ(dir.Names().size(), 4u);  // no temporaries left
}

// A result name holding a control character is no file of this call's:
// refused before anything is solved or written; the earlier files stay.
TEST(ChevronResultFiles, ANameWithAControlCharacterIsRefused) {
    TempDir dir;
    for (const char* n : {"ovl3", "ovl3.cvs", "ovl3.cplt"}) WriteText(dir.File(n), "old");
    const std::string good = Redirect(Golden("overlay_n3.txt"), dir.Path());
    // The tab is in the summary name alone; the report and plot names are good, yet their old
    // files must stay as well.
    WriteText(dir.File("in.txt"), Replace(good, dir.Path() + "/ovl3.cvs", dir.Path() + "/ovl3\t.cvs"));
    std::string why;
    EXPECT_EQ(RunChevron(dir.File("in.txt"), &why), kChevronSyntax);
    EXPECT_NE(why.find("summary file name holds a control character"), std::string::npos) << why;
    for (const char* n : {"ovl3", "ovl3.cvs", "ovl3.cplt"}) EXPECT_EQ(ReadText(dir.File(n)), "old") << n;
    // The input and the three old files, with no new one under the odd name.
    EXPECT_EQ(dir.Names().size(), 4u);
}

TEST(ChevronResultFiles, RelativeNamesAreRelativeToTheCurrentFolder) {
    TempDir dir;
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    // Written without Redirect, so the result names stay bare, and after the chdir, so in.txt
    // lands in the temporary folder.
    WriteText("in.txt", Golden("analysis_flexible1.txt"));
    const int rc = RunChevron("in.txt");
    // Goes back before the checks, so that a failed one cannot leave later tests in the wrong
    // folder.
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(rc, kChevronOk);
    EXPECT_TRUE(Exists(dir.File("c1.cvo")));
    EXPECT_TRUE(Exists(dir.File("c1.cvs")));
    EXPECT_TRUE(Exists(dir.File("c1.cplt")));
}

// A host program that set a decimal-comma locale still gets points.
TEST(ChevronResultFiles, IndependentOfTheProcessLocale) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"};
    const char* set = nullptr;
    // setlocale returns null for a locale that is not installed and changes nothing, so the loop
    // stops at the first one available.
    for (const char* n : names)
        if ((set = ::setlocale(LC_ALL, n)) != nullptr) break;
    if (!set) GTEST_SKIP() << "no decimal-comma locale installed";
    RunDir run;
    // The run happens under the comma locale; "C" is restored before the ASSERT, which would
    // otherwise leave the test with the locale still set.
    RunText(Golden("analysis_rigid3.txt"), &run, "c3");
    ::setlocale(LC_ALL, "C");
    ASSERT_EQ(run.rc, kChevronOk) << run.why;
    EXPECT_EQ(ReadText(run.dir.File("c3.cplt")).find(','), std::string::npos);
    EXPECT_NE(ReadText(run.dir.File("c3.cvo")).find("9000.00 lb"), std::string::npos);
}

}  // namespace
}  // namespace zk::chevron
