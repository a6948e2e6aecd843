// The cumulative distribution and the plot-data file reader.
#include "app/core/model/cdf.h"
#include "app/core/model/plt_file.h"
#include "tests/app/core/model/plt_fixture.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(ComputeCdf, TiesTakeTheHighestPercentOfTheirRun) {
    std::vector<float> v = {3, 1, 3, 2};
    std::vector<float> p(4);
    ComputeCdf(v.data(), p.data(), 4);
    EXPECT_EQ(v, (std::vector<float>{1, 2, 3, 3}));
    EXPECT_EQ(p, (std::vector<float>{25, 50, 100, 100}));

    std::vector<float> same = {7, 7, 7};
    std::vector<float> q(3);
    ComputeCdf(same.data(), q.data(), 3);
    EXPECT_EQ(q, (std::vector<float>{100, 100, 100}));

    std::vector<float> run = {5, 1, 1, 9, 5};  // 1 1 5 5 9
    std::vector<float> r(5);
    ComputeCdf(run.data(), r.data(), 5);
    EXPECT_EQ(r, (std::vector<float>{40, 40, 80, 80, 100}));
}

TEST(ComputeCdf, NothingHappensWithoutValues) {
    float v = 4, p = -1;
    ComputeCdf(&v, &p, 0);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(p, -1);
}

TEST(QuickSortFloat, SortsLikeTheStandardSortOnShapesThatTroubleQuickSorts) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-1000, 1000);
    std::uniform_int_distribution<int> few(0, 3);
    for (int n : {1, 2, 3, 4, 5, 17, 100, 1000}) {
        std::vector<std::vector<float>> shapes(5, std::vector<float>(n));
        for (int i = 0; i < n; ++i) {
            shapes[0][i] = any(rng);                            // random
            shapes[1][i] = static_cast<float>(i);               // sorted
            shapes[2][i] = static_cast<float>(n - i);           // reversed
            shapes[3][i] = static_cast<float>(few(rng));        // many ties
            shapes[4][i] = static_cast<float>(i % 2 ? i : -i);  // saw tooth
        }
        for (auto& s : shapes) {
            std::vector<float> expected = s;
            std::sort(expected.begin(), expected.end());
            QuickSortFloat(s.data(), 0, n - 1);
            EXPECT_EQ(s, expected) << "n = " << n;
        }
    }
}

using bk_test::PlotRecord;
std::string Record(const std::vector<double>& moduli, double depth) { return PlotRecord(moduli, depth); }
std::string Units(int code) { return bk_test::PlotUnits(code); }

TEST(ReadPlotDataFile, ReadsTheProgramsColumnsEvenWhereFieldsTouch) {
    zk::ScratchDir dir;
    // 123456789. fills its whole field: no blank between it and the next.
    const std::string text = Units(2) + Record({250000, 30000, 12000, 0, 0}, 240) +
                             Record({123456789, 987654321, 15000, 0, 0}, 0) + Record({0, 0, 0, 0, 0}, 0);
    ASSERT_NE(text.find("123456789.987654321."), std::string::npos);
    const std::string path = dir.Write("run.plt", text);
    PlotData data;
    std::string error;
    ASSERT_TRUE(ReadPlotDataFile(path, 3, data, &error)) << error;
    EXPECT_EQ(data.unitsCode, 2);
    ASSERT_EQ(data.records.size(), 3u);
    EXPECT_FLOAT_EQ(data.records[0].moduli[0], 250000);
    EXPECT_FLOAT_EQ(data.records[0].moduli[2], 12000);
    EXPECT_FLOAT_EQ(data.records[0].depth, 240);
    EXPECT_FLOAT_EQ(data.records[1].moduli[0], 123456789);
    EXPECT_FLOAT_EQ(data.records[1].moduli[1], 987654321);
    EXPECT_TRUE(data.records[1].analysed);
    EXPECT_FALSE(data.records[2].analysed);  // layer 1 at 0: no result here
    EXPECT_EQ(data.AnalysedCount(), 2);
}

TEST(ReadPlotDataFile, AModulusTooWideForItsFieldLeavesTheLocationUnknown) {
    zk::ScratchDir dir;
    const std::string text =
        Units(1) + Record({1e10, 30000, 12000, 0, 0}, 0) + Record({90000, 30000, 12000, 0, 0}, 1e12);
    ASSERT_NE(text.find("**********"), std::string::npos);
    PlotData data;
    std::string error;
    ASSERT_TRUE(ReadPlotDataFile(dir.Write("a.plt", text), 2, data, &error)) << error;
    EXPECT_FALSE(data.records[0].analysed);
    EXPECT_EQ(data.records[0].moduli[1], 0.0f);  // nothing half-known is kept
    EXPECT_TRUE(data.records[1].analysed);       // a depth of asterisks is only the depth
    EXPECT_EQ(data.records[1].depth, 0.0f);
}

TEST(ReadPlotDataFile, RefusesMissingShortAndDamagedFilesAndKeepsWhatItHad) {
    zk::ScratchDir dir;
    const std::string good = Record({90000, 30000, 12000, 0, 0}, 0);
    struct Case {
        const char* name;
        std::string text;  // empty name: no file
        int expected;
        const char* part;
    };
    const Case cases[] = {
        {"", "", 1, "Unable to open the plot data file"},
        {"short.plt", Units(1) + good, 3, "holds results for 1 of the 3 locations"},
        {"single.plt", Units(1) + good + "\n", 2, "holds results for 1 of the 2"},
        {"empty.plt", "", 1, "no units code"},
        {"units.plt", Units(3) + good, 1, "unknown units code"},
        {"cut.plt", Units(1) + good.substr(0, 30) + "\n", 1, "cut short"},
        {"letters.plt", Units(1) + std::string(good).replace(1, 10, "   9000O. "), 1, "is damaged"},
    };
    for (const Case& c : cases) {
        const std::string path = c.name[0] ? dir.Write(c.name, c.text) : dir.File("none.plt");
        PlotData data;
        data.unitsCode = 9;
        std::string error;
        EXPECT_FALSE(ReadPlotDataFile(path, c.expected, data, &error)) << c.name;
        EXPECT_NE(error.find(c.part), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << c.name;
        EXPECT_EQ(data.unitsCode, 9) << c.name;
    }
}

TEST(ReadPlotDataFile, ReadsCrLfFilesAndStopsAfterTheRecordsAsked) {
    zk::ScratchDir dir;
    std::string text = " 1\r\n" + Record({90000, 30000, 12000, 0, 0}, 0) + Record({80000, 0, 0, 0, 0}, 0);
    const std::string path = dir.Write("crlf.plt", text);
    PlotData data;
    ASSERT_TRUE(ReadPlotDataFile(path, 1, data, nullptr));
    EXPECT_EQ(data.records.size(), 1u);
    EXPECT_EQ(data.unitsCode, 1);
}

}  // namespace

namespace {
TEST(ResultFileOf, BesideTheDocumentNamedFromItsOwnFile) {
    EXPECT_EQ(ResultFileOf("/data/sh 6.bkd", ".plt"), "/data/sh 6.plt");
    EXPECT_EQ(ResultFileOf("/data/a.b.bkd", ".plt"), "/data/a.b.plt");
    EXPECT_EQ(ResultFileOf("/data/road", ".bko"), "/data/road.bko");
    EXPECT_EQ(ResultFileOf("/data.d/road", ".bko"), "/data.d/road.bko");
    EXPECT_EQ(ResultFileOf("", ".plt"), "");
}
}  // namespace
