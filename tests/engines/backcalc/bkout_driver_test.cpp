// Whole runs over several locations: deleted readings, skipped locations,
// SI units and the four result files with their statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkunits.h"
#include "platform/ftnio.h"
#include "tests/engines/backcalc/bkloc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace zk::rendal {
namespace {

using test::MakeRun;
using test::Pavement;
using test::SurfaceBasin;

// Runs synthetic locations through the driver and checks the files, the statistics and the summary
// it gives back. The basins are computed from known pavements, so the moduli found can be held
// against the ones that went in. Tests that look at files call bkdriver with a scratch directory,
// while others call RunLocations and read the same kinds of lines from a BkRunOutput in memory. A
// test first fills a run, then alters its input, and only then starts it, since the helpers would
// overwrite earlier changes.
const std::vector<double> kSeeds = {200000, 50000, 20000};

// Three pavements of the same layers and different moduli.
const Pavement kPavements[3] = {
    {{5, 12, 0}, {0.35, 0.4, 0.45}, {450000, 30000, 12000}, false},
    {{5, 12, 0}, {0.35, 0.4, 0.45}, {380000, 42000, 9000}, false},
    {{5, 12, 0}, {0.35, 0.4, 0.45}, {520000, 25000, 15000}, false},
};

// A run of basin code 2 over data sets 1..3, one pavement each, English.
void MakeThreeLocationRun(BkRunData& run) {
    // Has to come first: it sets the plate radius and the number of sensors that the basins below
    // are computed with. Its own data for the first pavement is then replaced in the loop.
    MakeRun(run, kPavements[0], kSeeds);
    BkRun& in = run.in;
    in.dataSets = 3;
    in.first = 1;
    in.last = 3;
    // Matches the range from in.first to in.last; a test that shortens the range changes this
    // count as well.
    run.locations = 3;
    const double loads[3] = {9000, 9100, 8900};
    for (int p = 0; p < 3; ++p) {
        const std::vector<double> basin = SurfaceBasin(kPavements[p], loads[p], in.plateRadius, in.sensors);
        in.data[p].load = loads[p];
        in.data[p].temperature = 70 + p;
        in.data[p].time = 0.4;
        // SurfaceBasin gives inches and the input holds mils, so 0.012 is stored as 12.
        for (int j = 0; j < in.sensors; ++j) in.data[p].deflection[j] = basin[j] * 1000.0;
    }
    in.docName = "ROAD7";
    in.route = "US-12";
    in.reportFile = "run.bko";
    in.statsFile = "run.bks";
    in.tableFile = "run.txt";
    in.plotFile = "run.plt";
}

// Splits at line ends. The newline that closes a file adds no empty line at the end, so the sizes
// compared below are the numbers of lines written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    std::string l;
    while (std::getline(s, l)) lines.push_back(l);
    return lines;
}

struct PlotRecord {
    double moduli[5];
    double depth;
};

// Reads the plot file by column position and returns the records, with the code of the first line
// in units. A record has 62 characters: one blank, five moduli of 10 characters from column 1,
// another blank, and the depth in the 10 characters from column 52.
std::vector<PlotRecord> ReadPlot(const std::string& path, int& units) {
    const std::vector<std::string> lines = Lines(zk::test::ReadFile(path));
    EXPECT_FALSE(lines.empty());
    // at() throws on an empty file, where the expectation above would only record a failure and go
    // on.
    units = std::stoi(lines.at(0));
    EXPECT_EQ(lines[0].size(), 5u);
    std::vector<PlotRecord> records;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 62u) << lines[i];
        PlotRecord r{};
        for (int k = 0; k < 5; ++k) r.moduli[k] = std::stod(lines[i].substr(1 + 10 * k, 10));
        r.depth = std::stod(lines[i].substr(52, 10));
        records.push_back(r);
    }
    return records;
}

TEST(DriverRun, ThreeLocationsWriteTheFourFilesAndTheirStatistics) {
    zk::ScratchDir dir;
    BkRunData run;
    MakeThreeLocationRun(run);
    std::vector<int> progress;
    BkDriverOptions options;
    options.folder = dir.Path();
    options.setProgressPos = [&](int k) { progress.push_back(k); };
    ASSERT_EQ(bkdriver(run, options), 0);
    // One step is reported for each location, counted from 1.
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));

    int units = 0;
    const std::vector<PlotRecord> plot = ReadPlot(dir.File("run.plt"), units);
    EXPECT_EQ(units, 1);
    ASSERT_EQ(plot.size(), 3u);
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(plot[p].moduli[i] / kPavements[p].moduli[i], 1.0, 0.01) << p << " " << i;

    // The statistics, worked out here in two passes from the stored results:
    // mean, population standard deviation (the divisor is the number of
    // locations) and the coefficient of variation.
    const BkLayerStats s = lyrstat(run);
    EXPECT_EQ(s.count, 3);
    const std::vector<std::string> stats = Lines(zk::test::ReadFile(dir.File("run.bks")));
    // The layer lines stand at indexes 7 to 9, so at least ten lines are needed before they are
    // read.
    ASSERT_GE(stats.size(), 10u);
    EXPECT_EQ(stats[0], std::string(10, ' ') + std::string(63, '*'));
    EXPECT_EQ(stats[1], std::string(10, ' ') + "STATISTICAL INFORMATION");
    for (int i = 0; i < 3; ++i) {
        double mean = 0;
        for (int p = 0; p < 3; ++p) mean += run.work.resultModuli[p][i];
        mean /= 3;
        // The starting values lie outside the range of the moduli, so the first location replaces
        // both.
        double var = 0, mx = -1, mn = 1e30;
        for (int p = 0; p < 3; ++p) {
            const double v = run.work.resultModuli[p][i];
            var += (v - mean) * (v - mean);
            mx = std::max(mx, v);
            mn = std::min(mn, v);
        }
        const double sd = std::sqrt(var / 3);
        EXPECT_NEAR(s.average[i], mean, 1e-6 * mean);
        // The tolerance is scaled by the mean and not by the deviation, because rounding in the
        // deviation grows with the size of the moduli it is taken from.
        EXPECT_NEAR(s.deviation[i], sd, 1e-6 * mean);
        EXPECT_NEAR(s.deviation[i] / s.average[i], sd / mean, 1e-9);
        EXPECT_EQ(s.maximum[i], mx);
        EXPECT_EQ(s.minimum[i], mn);
        // The printed line: name, average, deviation, maximum, minimum.
        const std::string& line = stats.at(7 + i);
        // The layer name fills the 10 characters after the indent, and the numbers are read from
        // fixed columns after it.
        EXPECT_EQ(line.substr(10, 10), run.in.layerName[i]);
        // The numbers are printed without decimals, so rounding can move each by up to half a
        // unit.
        EXPECT_NEAR(std::stod(line.substr(21, 10)), mean, 0.5 + 1e-6) << line;
        EXPECT_NEAR(std::stod(line.substr(36, 8)), sd, 0.5 + 1e-6) << line;
        EXPECT_NEAR(std::stod(line.substr(47, 10)), mx, 0.5 + 1e-6) << line;
        EXPECT_NEAR(std::stod(line.substr(59, 10)), mn, 0.5 + 1e-6) << line;
    }
    // With known moduli the spread is the pavements' own: 450000, 380000 and
    // 520000 have the mean 450000 and the deviation sqrt(9800000000 / 3).
    EXPECT_NEAR(s.average[0], 450000, 0.01 * 450000);
    // The differences from the mean are 0, -70000 and 70000, and their squares add up to 9.8e9,
    // which gives a deviation of about 57155. The tolerance is wider than for the mean because
    // small errors in the moduli weigh more in their spread.
    EXPECT_NEAR(s.deviation[0], std::sqrt(9.8e9 / 3), 0.05 * std::sqrt(9.8e9 / 3));

    // The report ends with the same statistics lines.
    const std::vector<std::string> report = Lines(zk::test::ReadFile(dir.File("run.bko")));
    // Makes sure that end() minus the number of statistics lines stays inside the report.
    ASSERT_GE(report.size(), stats.size());
    EXPECT_EQ(std::vector<std::string>(report.end() - stats.size(), report.end()), stats);
    EXPECT_EQ(report[0], std::string(10, ' ') + "BACKCALCULATION RESULTS                            RENDAL 1.0");

    // Table: 7 title lines, units, an empty line, heads, one row a location.
    const std::vector<std::string> table = Lines(zk::test::ReadFile(dir.File("run.txt")));
    ASSERT_EQ(table.size(), 10u + 3u);
    EXPECT_EQ(table[0], "Rendal Filename:\tROAD7" + std::string(25, ' '));
    EXPECT_EQ(table[7], "Units:\tLoad: lb\tDeflection: in.\tTemperature: F\tModulus: psi");
    EXPECT_EQ(table[8], "");
    EXPECT_EQ(table[9],
              "Sta./Mp\tLoad\tD0\tD3\tD4\tD5\tD6\tD7\tD8\tAir Temp.\tLayer Moduli(1)\t"
              "Layer Moduli(2)\tLayer Moduli(3)\tLayer Moduli(4)\tLayer Moduli(5)\t"
              "Depth Stiff Layer\tRMS(%)\tConverge y/n");
    EXPECT_EQ(table[10].substr(0, 4), "  1\t");
    EXPECT_EQ(table[12].substr(0, 4), "  3\t");
}

TEST(DriverRun, DeletedReadingsSkipLocationsAndKeepZerosInThePlot) {
    zk::ScratchDir dir;
    BkRunData run;
    MakeThreeLocationRun(run);
    // Texts are 0-based: location "1" is the second, "2" the third.
    run.in.deletions = 5;
    // The letter removes all readings of a location, a number removes one sensor, counted from 0.
    // Here the second location loses everything and the third its first four sensors.
    const char* entries[5][2] = {{"1", "a"}, {"2", "0"}, {"2", "1"}, {"2", "2"}, {"2", "3"}};
    for (int i = 0; i < 5; ++i) {
        run.in.deletion[i].location = entries[i][0];
        // Entries are seven characters wide and filled with blanks, the form in which the report
        // echoes them.
        run.in.deletion[i].location.resize(7, ' ');
        run.in.deletion[i].sensor = entries[i][1];
        run.in.deletion[i].sensor.resize(7, ' ');
    }
    int steps = 0;
    BkDriverOptions options;
    options.folder = dir.Path();
    options.setProgressPos = [&](int) { ++steps; };
    bkdriver(run, options);
    // Skipped locations count as steps too, so the progress reaches its end.
    EXPECT_EQ(steps, 3);

    const std::string report = zk::test::ReadFile(dir.File("run.bko"));
    const std::string b10(10, ' ');
    EXPECT_NE(report.find(b10 + std::string(63, '*') + "\n" + b10 +
                          "All sensor readings were deleted at location   2.\n" + b10 + "Backcalculation skipped.\n\n"),
              std::string::npos);
    // Four of seven deleted with three layers: more than the three needed.
    EXPECT_NE(
        report.find(b10 + " 4 sensors were deleted at location   3.\n" + b10 + "Backcalculation not possible.\n\n"),
        std::string::npos);
    // The echo of the deletions.
    EXPECT_NE(report.find(b10 + "1      " + std::string(9, ' ') + "a      \n"), std::string::npos);

    int units = 0;
    const std::vector<PlotRecord> plot = ReadPlot(dir.File("run.plt"), units);
    ASSERT_EQ(plot.size(), 3u);
    EXPECT_NE(plot[0].moduli[0], 0.0);
    // A skipped location keeps its place in the plot file with a record of zeros, so the position
    // of a record still tells its location.
    for (int p = 1; p < 3; ++p)
        for (double m : plot[p].moduli) EXPECT_EQ(m, 0.0);
    // One row only, and statistics over the one location with results.
    EXPECT_EQ(Lines(zk::test::ReadFile(dir.File("run.txt"))).size(), 11u);
    const BkLayerStats s = lyrstat(run);
    EXPECT_EQ(s.count, 1);
    // With a single value the mean is that value, so the deviation must be exactly 0.
    EXPECT_EQ(s.deviation[0], 0.0);
    EXPECT_EQ(s.average[0], run.work.resultModuli[0][0]);

    // Three deleted of seven is still possible.
    BkRunData again;
    MakeThreeLocationRun(again);
    again.in.deletions = 3;
    // Four sensors are left for three layers, which is enough, while the three left in the run
    // above were not. The texts 4, 5 and 6 name sensors 5, 6 and 7.
    for (int i = 0; i < 3; ++i) {
        again.in.deletion[i].location = "0      ";
        again.in.deletion[i].sensor = std::to_string(4 + i) + "      ";
    }
    BkRunOutput out;
    RunLocations(again, out);
    EXPECT_NE(again.work.resultModuli[0][0], 0.0);
    // The first location's deflection table shows sensor 5 without weight.
    bool shown = false;
    // Compares just the first 34 characters: indent, sensor number, offset and weight. The rest of
    // the line is appended from the line itself and so matches by construction. The min keeps
    // substr from throwing on a line shorter than 34.
    for (const std::string& l : out.report.lines)
        shown = shown || l == std::string(12, ' ') + " 5" + std::string(6, ' ') + "   24.0" + std::string(2, ' ') +
                                  "  0.0" + l.substr(std::min<std::size_t>(l.size(), 34));
    EXPECT_TRUE(shown);
}

TEST(DriverRun, NoLocationWithResultsWritesNoAverages) {
    BkRunData run;
    MakeThreeLocationRun(run);
    run.in.deletions = 3;
    for (int i = 0; i < 3; ++i) {
        run.in.deletion[i].location = std::to_string(i) + "      ";
        // The capital letter deletes a whole location just as the small one does.
        run.in.deletion[i].sensor = "A      ";
    }
    BkRunOutput out;
    // RunLocations returns normally although nothing was solved; it is bkdriver that throws in
    // that case.
    RunLocations(run, out);
    ASSERT_TRUE(out.statsWritten);
    // The message stands at index 7, where the first layer's line would otherwise be. Averages
    // over zero locations would be a division by zero, which the loop below looks for as NaN text.
    EXPECT_EQ(out.stats.lines.at(7), std::string(10, ' ') + "No location was backcalculated; there are no statistics.");
    for (const std::string& l : out.stats.lines) {
        EXPECT_EQ(l.find("nan"), std::string::npos) << l;
        EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    }
}

TEST(DriverRun, TheSummaryCountsTheLocationsAndNamesWhyEachSkippedOneHasNoResult) {
    zk::ScratchDir dir;
    BkRunData run;
    MakeThreeLocationRun(run);
    // The second location deleted whole, the third's load 0; the first one
    // is backcalculated.
    run.in.deletions = 1;
    run.in.deletion[0].location = "1      ";
    run.in.deletion[0].sensor = "a      ";
    run.in.data[2].load = 0;
    BkDriverOptions options;
    options.folder = dir.Path();
    int calls = 0;
    BkRunSummary got;
    options.summary = [&](const BkRunSummary& s) {
        ++calls;
        // Keeps a copy of the summary, so that it can be checked after bkdriver has returned.
        got = s;
    };
    ASSERT_EQ(bkdriver(run, options), 0);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got.locations, 3);
    EXPECT_EQ(got.backcalculated, 1);
    // Numbered as the location bar numbers them, from 0: positions 2 and 3
    // of the run are the document's locations 1 and 2.
    EXPECT_EQ(got.notBackcalculated, (std::vector<std::string>{"Test location 1: all sensor readings were deleted.",
                                                               "Test location 2: the load, 0, is not above 0."}));
    EXPECT_TRUE(got.notes.empty());
    EXPECT_EQ(SummaryLines(got), (std::vector<std::string>{"1 of 3 locations backcalculated.",
                                                           "Test location 1: all sensor readings were deleted.",
                                                           "Test location 2: the load, 0, is not above 0."}));
    // The report keeps its positions from 1.
    EXPECT_NE(zk::test::ReadFile(dir.File("run.bko")).find("All sensor readings were deleted at location   2."),
              std::string::npos);

    // A run that backcalculates nothing has no summary: it fails.
    run.in.data[0].load = 0;
    calls = 0;
    EXPECT_THROW(bkdriver(run, options), BkNothingBackcalculated);
    EXPECT_EQ(calls, 0);
}

TEST(DriverRun, SummaryLinesSayNothingOfARunWhereEveryLocationWentPlainly) {
    // The summaries are filled in order: locations, locations backcalculated, reasons, notes. One
    // location takes the singular in the first line, and reasons come before notes.
    const struct {
        const char* name;
        BkRunSummary summary;
        std::vector<std::string> lines;
    } cases[] = {
        {"all backcalculated", {3, 3, {}, {}}, {}},
        {"one of one, with a note",
         {1, 1, {}, {"Test location 1: note."}},
         {"1 of 1 location backcalculated.", "Test location 1: note."}},
        {"reasons before notes",
         {4, 3, {"Test location 2: reason."}, {"Test location 1: note."}},
         {"3 of 4 locations backcalculated.", "Test location 2: reason.", "Test location 1: note."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // AllPlain must agree with SummaryLines: it is true exactly for the case that gives no
        // lines. A note alone is enough to bring out the count, even if every location was solved.
        EXPECT_EQ(c.summary.AllPlain(), c.lines.empty());
        EXPECT_EQ(SummaryLines(c.summary), c.lines);
    }
}

TEST(DriverRun, OneLocationWritesNoStatisticsAndRemovesAnOlderFile) {
    zk::ScratchDir dir;
    // The older file must be gone afterwards, or its statistics would look like those of the new
    // run.
    dir.Write("run.bks", "statistics of an earlier run\n");
    BkRunData run;
    MakeThreeLocationRun(run);
    // The range and the count are cut together, which leaves a run of one location.
    run.in.last = 1;
    run.locations = 1;
    BkDriverOptions options;
    options.folder = dir.Path();
    bkdriver(run, options);
    EXPECT_FALSE(zk::test::FileExists(dir.File("run.bks")));
    // The report leaves out the statistics block as well, not just the separate file.
    EXPECT_EQ(zk::test::ReadFile(dir.File("run.bko")).find("STATISTICAL INFORMATION"), std::string::npos);
    int units = 0;
    EXPECT_EQ(ReadPlot(dir.File("run.plt"), units).size(), 1u);
}

TEST(DriverRun, ADeletionThatNamesNoSensorIsRefusedBeforeAnyFileIsWritten) {
    zk::ScratchDir dir;
    BkRunData run;
    MakeThreeLocationRun(run);
    run.in.deletions = 1;
    run.in.deletion[0].location = "1      ";
    run.in.deletion[0].sensor = "12     ";  // sensor 13
    BkDriverOptions options;
    options.folder = dir.Path();
    EXPECT_THROW(bkdriver(run, options), BkOutputError);
    // Text that is not a number is refused with the same exception as a sensor number out of
    // range.
    run.in.deletion[0].sensor = "x2     ";
    EXPECT_THROW(bkdriver(run, options), BkOutputError);
    // The entries are checked before output starts, so a refused run leaves neither a report nor a
    // plot file behind.
    EXPECT_FALSE(zk::test::FileExists(dir.File("run.bko")));
    EXPECT_FALSE(zk::test::FileExists(dir.File("run.plt")));
}

TEST(DriverRun, AnSIRunSolvesInEnglishUnitsAndWritesSIResults) {
    BkRunData english;
    MakeThreeLocationRun(english);
    BkRunOutput enOut;
    RunLocations(english, enOut);

    // The same run in SI: kPa, mm, N, microns, degrees C.
    BkRunData si;
    MakeThreeLocationRun(si);
    si.in.units = kUnitsEnglish;  // convunits goes English to SI with code 2
    si.in.units = kUnitsSI;
    // The units code has to be set before this call, which converts the input by it. Both runs
    // then describe the same loads and basins in different units.
    convunits(si);
    BkRunOutput siOut;
    RunLocations(si, siOut);

    EXPECT_EQ(siOut.plot.lines[0], "    2");
    // Converting the English results to kPa must give the SI results to one part in a million. A
    // wider gap would mean that the two runs did not solve the same problem.
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(si.work.resultModuli[p][i], english.work.resultModuli[p][i] * kPsiToKPa,
                        1e-6 * si.work.resultModuli[p][i]);
    // The input stays SI: the report echoes the SI load of the first location.
    bool found = false;
    // 9000 lb x 4.448222 is 40033.998 N, printed as 40034.00. Finding it shows that the solve left
    // the SI input unconverted in the report.
    for (const std::string& l : siOut.report.lines)
        found = found || l == std::string(10, ' ') +
                                  "Load                   : " + zk::ftn::FormatF(9000 * kLbToNewton, 10, 2) +
                                  " Newtons";
    EXPECT_TRUE(found);
    EXPECT_EQ(siOut.table.lines[7], "Units:\tLoad: N\tDeflection: mm\tTemperature: C\tModulus: kPa");
}

// The limit depends on whether the depth is varied: a fixed depth of 800 is cut to 720, a varied
// one of 700 to 620. A depth of 300 lies below the limit and stays as it is.
TEST(DriverRun, StiffLayerDepthIsHeldToItsLimitBeforeTheFirstLocation) {
    struct Case {
        char varyDepth;
        double depth;
        double used;
    };
    for (const Case c : {Case{'N', 800, 720}, Case{'Y', 700, 620}, Case{'N', 300, 300}}) {
        BkRunData run;
        Pavement pv = kPavements[0];
        pv.stiff = true;
        pv.stiffDepth = 300;
        MakeRun(run, pv, kSeeds);
        // Set after MakeRun, which fills in the run from the pavement with its depth of 300.
        run.in.stiffDepth = c.depth;
        run.in.varyDepth = c.varyDepth;
        run.in.maxIterations = 0;  // the header is what matters
        BkRunOutput out;
        RunLocations(run, out);
        // The depth has 10 characters and no decimals but keeps its point, so 720 appears as six
        // blanks and "720.".
        const std::string line = std::string(10, ' ') +
                                 "Stiff Layer Depth (initial value)  : " + zk::ftn::FormatF(c.used, 10, 0) + " inches ";
        bool found = false;
        for (const std::string& l : out.report.lines) found = found || l == line;
        EXPECT_TRUE(found) << c.varyDepth << " " << c.depth;
    }
}

}  // namespace
}  // namespace zk::rendal
