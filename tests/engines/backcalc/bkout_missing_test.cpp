// Readings the FWD file did not give, as the main program writes them (the
// missing-reading number in their place): read as missing, left out of the
// fit with weight 0, shown as missing in the report and the table, never
// counted as deletions; a missing temperature leaves the asphalt modulus
// uncorrected, a missing load the location without results.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "tests/engines/backcalc/bkinput_files.h"
#include "tests/engines/backcalc/bkloc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace zk::rendal {
namespace {

using testfiles::InputValues;
using testfiles::Record;

// The number the main program writes for a missing reading, as "%g" gives it.
const double kMissing = 9999000.0;

const test::Pavement kRoad = {{4.5, 10, 0}, {0.35, 0.4, 0.45}, {450000, 30000, 12000}, false};

std::vector<double> Mils(double load) {
    std::vector<double> basin = test::SurfaceBasin(kRoad, load, 5.9, 7);
    for (double& d : basin) d *= 1000.0;
    return basin;
}

// Three locations of the same pavement, seven sensors, a tight fit so the
// moduli found are those the basins were computed from.
InputValues Road() {
    InputValues s;
    s.offsets.assign(test::kOffsets, test::kOffsets + kMaxSensors);
    s.weights = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    s.thickness = {4.5, 10, 0, 0, 0};
    s.seed = {300000, 50000, 20000, 0, 0};
    s.minimum = {1000, 1000, 1000, 0, 0};
    s.maximum = {5e6, 5e6, 5e6, 0, 0};
    s.maxIterations = 25;
    s.modulusTolerance = 0.1;
    s.rmsTolerance = 0.01;
    s.gradientInterval = 1;
    s.tempModel = 1;
    s.records = {{0, 9000, 77, 0.4, Mils(9000)}, {1, 9050, 78, 0.41, Mils(9050)}, {2, 8990, 79, 0.42, Mils(8990)}};
    s.deletions.clear();
    return s;
}

// The road with a missing reading of each kind: location 0's outer
// deflection, location 1's temperature and location 2's load.
InputValues RoadWithMissing() {
    InputValues s = Road();
    s.records[0].deflections[6] = kMissing;
    s.records[1].temperature = kMissing;
    s.records[2].load = kMissing;
    return s;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// The row of sensor j in a location's deflection table, up to its measured value.
std::string SensorRow(int sensor, double offset, const char* weight, const std::string& measured) {
    char head[64];
    std::snprintf(head, sizeof head, "%14d%13.1f%7s  ", sensor, offset, weight);
    return std::string(head) + measured;
}

struct Finished {
    BkRunData run;
    std::string report, table;
    BkRunSummary summary;
};

std::unique_ptr<Finished> RunFile(const InputValues& values, zk::ScratchDir& dir) {
    const std::string input = dir.Write("road.inp", testfiles::Build(values).Text());
    auto f = std::make_unique<Finished>();
    BkDriverOptions options;
    options.folder = dir.Path();
    options.summary = [&f](const BkRunSummary& summary) { f->summary = summary; };
    BackcalHooks hooks;
    hooks.driver = [&](BkRunData& r) { bkdriver(r, options); };
    EXPECT_EQ(backcal(static_cast<int>(input.size()), input.c_str(), f->run, hooks), 0);
    f->report = zk::test::ReadFile(dir.File("road.bko"));
    f->table = zk::test::ReadFile(dir.File("road.txt"));
    return f;
}

TEST(RunMissingReadings, TheMissingNumberIsReadAsMissingAndNothingElseIs) {
    zk::ScratchDir dir;
    InputValues s = RoadWithMissing();
    s.records[2].deflections[0] = kMissing / 10;  // a number near it is a number
    const std::string text = testfiles::Build(s).Text();
    ASSERT_NE(text.find(" 9.999e+06 \n"), std::string::npos);  // as "%g" writes it
    BkRunData run;
    ReadBkInput(dir.Write("road.inp", text), run);
    EXPECT_TRUE(std::isnan(run.in.data[0].deflection[6]));
    EXPECT_NEAR(run.in.data[0].deflection[5], s.records[0].deflections[5], 5e-6 * s.records[0].deflections[5]);
    EXPECT_TRUE(std::isnan(run.in.data[1].temperature));
    EXPECT_TRUE(std::isnan(run.in.data[2].load));
    EXPECT_EQ(run.in.data[2].deflection[0], 999900.0);
    EXPECT_EQ(run.in.data[2].temperature, 79.0);
    EXPECT_EQ(run.in.deletions, 0);
    // The first location's working values: the missing reading is not a
    // negative deflection.
    EXPECT_TRUE(std::isnan(run.work.basin[6]));
    EXPECT_EQ(run.work.negatives, 0);
}

// Individual basins: the location without the outer sensor is fitted on
// the other six and finds the moduli of its pavement; the one without a
// temperature is backcalculated and left uncorrected, and says so; the one
// without a load has no results and says why. Nothing is a deletion.
TEST(RunMissingReadings, IndividualBasinsLeaveOutWhatIsMissing) {
    zk::ScratchDir dir;
    const auto f = RunFile(RoadWithMissing(), dir);
    const BkRunData& run = f->run;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(run.work.resultModuli[k][i], kRoad.moduli[i], 0.01 * kRoad.moduli[i]) << k << " " << i;
    for (double m : run.work.resultModuli[2]) EXPECT_EQ(m, 0.0);

    const std::vector<std::string> report = Lines(f->report);
    const std::string b10(10, ' ');
    // Location 1: sensor 7 weighs nothing, reads "missing" and has no error of its own.
    int missingRows = 0;
    for (const std::string& l : report)
        if (l.rfind(SensorRow(7, 48.0, "0.0", "   missing   "), 0) == 0) {
            ++missingRows;
            EXPECT_EQ(l.substr(l.size() - 3), "n/a") << l;
        }
    EXPECT_EQ(missingRows, 1) << f->report;
    // Location 2: no temperature, no correction.
    EXPECT_TRUE(Has(report, b10 + "Temperature            :    missing")) << f->report;
    EXPECT_TRUE(Has(report, b10 + "Corrected AC Modulus   : not corrected: the temperature is missing")) << f->report;
    // Location 3: not possible, with the reason.
    EXPECT_NE(f->report.find(b10 + "BACKCALCULATION NOT POSSIBLE\n" + b10 +
                             "The load is missing: no drop of the FWD file gave one.\n"),
              std::string::npos)
        << f->report;
    EXPECT_EQ(f->report.find("deleted"), std::string::npos);
    EXPECT_EQ(f->report.find("nan"), std::string::npos);
    // The log and the outcome box say the same of locations 2 and 3.
    EXPECT_EQ(SummaryLines(f->summary),
              (std::vector<std::string>{"2 of 3 locations backcalculated.",
                                        "Test location 2: the load is missing: no drop of the FWD file gave one.",
                                        "Test location 1: the temperature is missing; its AC modulus is not corrected."}));

    // The table: location 1's seventh deflection and location 2's temperature.
    const std::vector<std::string> table = Lines(f->table);
    ASSERT_EQ(table.size(), 12u);  // two rows
    auto field = [](const std::string& row, int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) at = row.find('\t', at) + 1;
        return row.substr(at, row.find('\t', at) - at);
    };
    EXPECT_EQ(field(table[10], 8), "   missing");  // Sta., Load, D0 .. D8: the seventh deflection
    EXPECT_NE(field(table[10], 9), "   missing");  // air temperature
    EXPECT_EQ(field(table[11], 9), "   missing");
    EXPECT_NE(field(table[11], 8), "   missing");
}

// A location without D0 is backcalculated from the other sensors, and the
// log and the outcome box say so, as they do of a missing temperature: the
// moduli found without the reading that weighs most are not to be taken
// for the others'.
TEST(RunMissingReadings, ALocationWithoutD0IsNamed) {
    zk::ScratchDir dir;
    InputValues s = Road();
    s.records[1].deflections[0] = kMissing;
    s.records[2].temperature = kMissing;
    const auto f = RunFile(s, dir);
    EXPECT_GT(f->run.work.resultModuli[1][0], 0.0);
    EXPECT_EQ(SummaryLines(f->summary),
              (std::vector<std::string>{"3 of 3 locations backcalculated.",
                                        "Test location 1: D0 is missing: no drop of the FWD file gave one; the "
                                        "moduli are backcalculated from the other sensors.",
                                        "Test location 2: the temperature is missing; its AC modulus is not "
                                        "corrected."}));
}

// The same for the one basin of an average or a representative run.
TEST(RunMissingReadings, OneBasinRunsLeaveOutWhatIsMissing) {
    struct Case {
        int basinCode;
        double location;
    } cases[] = {{3, 1}, {1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basinCode);
        zk::ScratchDir dir;
        InputValues s = Road();
        s.basinCode = c.basinCode;
        Record r = s.records[2];
        r.location = c.location;
        r.deflections[6] = kMissing;
        r.temperature = kMissing;
        s.records = {r};
        const auto f = RunFile(s, dir);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(f->run.work.resultModuli[0][i], kRoad.moduli[i], 0.01 * kRoad.moduli[i]) << i;
        const std::string b10(10, ' ');
        const std::vector<std::string> report = Lines(f->report);
        EXPECT_TRUE(Has(report, b10 + "Temperature            :    missing")) << f->report;
        EXPECT_TRUE(Has(report, b10 + "Corrected AC Modulus   : not corrected: the temperature is missing"))
            << f->report;
        int rows = 0;
        for (const std::string& l : report) rows += l.rfind(SensorRow(7, 48.0, "0.0", "   missing"), 0) == 0;
        EXPECT_EQ(rows, 1) << f->report;
    }
}

// Missing sensors weigh 0 like deleted ones: together they can leave too
// few for the layers, and the report says which they were.
TEST(RunMissingReadings, TooFewSensorsLeftNamesDeletedAndMissing) {
    zk::ScratchDir dir;
    InputValues s = Road();
    s.records[0].deflections[6] = kMissing;
    s.deletions = {{"0", "3"}, {"0", "4"}, {"0", "5"}};
    const auto f = RunFile(s, dir);
    const std::string b10(10, ' ');
    EXPECT_NE(f->report.find(b10 + " 4 sensors were deleted or missing at location   1.\n" + b10 +
                             "Backcalculation not possible.\n"),
              std::string::npos)
        << f->report;
    EXPECT_EQ(f->run.work.resultModuli[0][0], 0.0);
    EXPECT_GT(f->run.work.resultModuli[1][0], 0.0);
    // Three deleted and none missing still leave enough.
    s.records[0].deflections[6] = Mils(9000)[6];
    zk::ScratchDir again;
    const auto g = RunFile(s, again);
    EXPECT_GT(g->run.work.resultModuli[0][0], 0.0);
}

}  // namespace
}  // namespace zk::rendal
