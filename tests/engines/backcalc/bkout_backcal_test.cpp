// A run from an input file as the main program writes it, through the
// entry of the core, to the four result files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "tests/engines/backcalc/bkinput_files.h"
#include "tests/support/scratch_dir.h"

namespace zk::rendal {
namespace {

// Takes an input file from disk through backcal and bkdriver and checks the files that the run
// leaves in a scratch directory. The hooks join the two: backcal reads the input and announces the
// progress range, its driver hook calls bkdriver, and bkdriver reports its steps through the
// options. One test runs for three basin codes and compares line counts; the other deletes every
// location and expects an exception with the reasons and no files.
int CountLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Looks for the spellings a number that is not finite could take in the text. "NaN" and "nan" are
// searched separately because find is case-sensitive.
bool HasNoNaN(const std::string& text) {
    return text.find("NaN") == std::string::npos && text.find("nan") == std::string::npos &&
           text.find("Infinity") == std::string::npos;
}

// What a basin code should produce. The two counts leave out the fixed lines at the top of each
// file, which the test adds itself.
struct BasinCase {
    const char* name;
    int basinCode;
    int plotRecords;
    int tableRows;
    bool stats;
};

class BackcalRun : public testing::TestWithParam<BasinCase> {};

TEST_P(BackcalRun, WritesTheResultFilesOfEveryBasinCode) {
    const BasinCase& bc = GetParam();
    zk::ScratchDir dir;
    testfiles::InputValues values;
    values.basinCode = bc.basinCode;
    // For the other two codes a single record stands for the whole range 0 to 2, so one basin is
    // solved.
    if (bc.basinCode != 2) {
        values.records.resize(1);
        values.first = 0;
        values.last = 2;
    }
    if (bc.basinCode == 3) values.deletions.clear();
    const std::string path = dir.Write("road.inp", testfiles::Build(values).Text());

    BkRunData run;
    // Starting at -1 makes the later comparison fail if the range hook is not called.
    int range = -1, done = 0;
    std::vector<int> progress;
    BkDriverOptions options;
    options.folder = dir.Path();
    options.setProgressPos = [&](int k) { progress.push_back(k); };
    BackcalHooks hooks;
    hooks.setProgressRange = [&](int n) { range = n; };
    hooks.driver = [&](BkRunData& r) { bkdriver(r, options); };
    hooks.progressDone = [&] { ++done; };
    ASSERT_EQ(backcal(static_cast<int>(path.size()), path.c_str(), run, hooks), 0);
    EXPECT_EQ(done, 1);
    // The range announced before the run must equal the number of steps reported during it, or a
    // progress bar would stop short or overrun.
    EXPECT_EQ(range, static_cast<int>(progress.size()));

    const std::string plot = zk::test::ReadFile(dir.File("road.plt"));
    const std::string table = zk::test::ReadFile(dir.File("road.txt"));
    const std::string report = zk::test::ReadFile(dir.File("road.bko"));
    // The plot file opens with one units line and the table with ten lines of titles and heads. A
    // skipped location keeps its plot record but gets no table row, hence 3 and 2 for individual
    // basins.
    EXPECT_EQ(CountLines(plot), 1 + bc.plotRecords);
    EXPECT_EQ(CountLines(table), 10 + bc.tableRows);
    EXPECT_EQ(zk::test::FileExists(dir.File("road.bks")), bc.stats);
    EXPECT_TRUE(HasNoNaN(report));
    EXPECT_TRUE(HasNoNaN(table));
    EXPECT_TRUE(HasNoNaN(plot));
    EXPECT_NE(report.find("US-59"), std::string::npos);
}

TEST(BackcalNothing, ARunWhoseEveryLocationIsDeletedWritesNoFileAndSaysWhy) {
    zk::ScratchDir dir;
    testfiles::InputValues values;
    values.deletions = {{"0", "a"}, {"1", "a"}, {"2", "a"}};
    const std::string path = dir.Write("road.inp", testfiles::Build(values).Text());
    BkRunData run;
    BkDriverOptions options;
    options.folder = dir.Path();
    BackcalHooks hooks;
    hooks.driver = [&](BkRunData& r) { bkdriver(r, options); };
    // Caught by hand and not with EXPECT_THROW, because the list of reasons carried by the
    // exception is checked too.
    try {
        backcal(static_cast<int>(path.size()), path.c_str(), run, hooks);
        ADD_FAILURE() << "a run that backcalculated nothing passed for a result";
    } catch (const BkNothingBackcalculated& e) {
        EXPECT_STREQ(e.what(), "No location could be backcalculated.");
        const std::vector<std::string> want = {
            "Test location 0: all sensor readings were deleted.",
            "Test location 1: all sensor readings were deleted.",
            "Test location 2: all sensor readings were deleted.",
        };
        EXPECT_EQ(e.Reasons(), want);
    }
    for (const char* f : {"road.bko", "road.txt", "road.plt", "road.bks"})
        EXPECT_FALSE(zk::test::FileExists(dir.File(f))) << f;
}

const BasinCase kBasinCases[] = {
    // Three individual basins; the deletion ("2", "a") skips the third.
    {"Individual", 2, 3, 2, true},
    {"Representative", 1, 1, 1, false},
    {"Average", 3, 1, 1, false},
};

// The lambda turns the case's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bkout, BackcalRun, testing::ValuesIn(kBasinCases),
                         [](const testing::TestParamInfo<BasinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk::rendal
