// Whole runs of a 50-location survey, from the input file the test writes
// to the report, table, plot and statistics files, byte for byte against
// the files this implementation wrote before the engine was made faster
// (reference/). Every printed digit must stay as it was. The stiff-layer
// run was recorded again when its depth was first held within 720 in.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "tests/engines/backcalc/bk_survey.h"
#include "tests/support/scratch_dir.h"

namespace zk::rendal {
namespace {

struct Variant {
    const char* name;  // of the reference files
    testfiles::SurveyOptions options;
};

const Variant kVariants[] = {
    {"survey", {50, false, false}},
    {"survey_stiff", {50, true, true}},
};

const char* const kExtensions[] = {".bko", ".txt", ".plt", ".bks"};

std::string Reference(const std::string& file) {
    return zk::test::ReadFile(std::string(ZELKOR_BACKCALC_REFERENCE_DIR) + "/" + file);
}

// Where a differing file differs, in words.
std::string FirstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ha = static_cast<bool>(std::getline(a, la));
        const bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "same lines, different bytes";
        if (la != lb || ha != hb)
            return "line " + std::to_string(line) + ":\n  recorded: " + (ha ? la : "(end)") +
                   "\n  now:      " + (hb ? lb : "(end)");
    }
}

// Runs the variant in a fresh folder and compares its four files. A
// differing file is left in the working folder for a look.
void ExpectRecordedRun(const Variant& v) {
    SCOPED_TRACE(v.name);
    zk::ScratchDir dir;
    testfiles::InputValues values = testfiles::Survey(v.options);
    values.base = v.name;
    const std::string input = dir.Write("survey.inp", testfiles::Build(values).Text());
    auto run = std::make_unique<BkRunData>();  // large: not on the stack
    BkDriverOptions options;
    options.folder = dir.Path();
    BackcalHooks hooks;
    hooks.driver = [&](BkRunData& r) { bkdriver(r, options); };
    EXPECT_EQ(backcal(static_cast<int>(input.size()), input.c_str(), *run, hooks), 0);
    for (const char* ext : kExtensions) {
        const std::string file = std::string(v.name) + ext;
        const std::string want = Reference(file);
        const std::string got = zk::test::ReadFile(dir.File(file));
        ASSERT_FALSE(got.empty()) << file << " was not written";
        if (want != got) {
            std::ofstream(file, std::ios::binary) << got;
            ADD_FAILURE() << file << " differs from the recorded file (written to the working "
                          << "folder): " << (want.empty() ? "no recorded file" : FirstDifference(want, got));
        }
    }
}

TEST(RecordedRuns, FourLayersWithTemperatureCorrection) { ExpectRecordedRun(kVariants[0]); }

TEST(RecordedRuns, StiffLayerAtAVariedDepth) { ExpectRecordedRun(kVariants[1]); }

// The stiff layer is never placed below 720 in: neither when a varied
// pavement layer grows (the depth counts every layer above the stiff one),
// nor when a location that did not converge takes back its best iteration
// (the depth of that iteration comes back with its thickness and moduli).
TEST(RecordedRuns, TheStiffLayerStaysWithin720Inches) {
    zk::ScratchDir dir;
    testfiles::InputValues values = testfiles::Survey(kVariants[1].options);
    values.base = "depth";
    const std::string input = dir.Write("survey.inp", testfiles::Build(values).Text());
    auto run = std::make_unique<BkRunData>();
    BkDriverOptions options;
    options.folder = dir.Path();
    BackcalHooks hooks;
    hooks.driver = [&](BkRunData& r) { bkdriver(r, options); };
    ASSERT_EQ(backcal(static_cast<int>(input.size()), input.c_str(), *run, hooks), 0);
    std::istringstream report(zk::test::ReadFile(dir.File("depth.bko")));
    const std::string label = "Estimated Stiff Layer Depth";
    int seen = 0;
    for (std::string line; std::getline(report, line);) {
        const auto at = line.find(label);
        if (at == std::string::npos) continue;
        const double depth = std::stod(line.substr(line.find(':', at) + 1));
        EXPECT_LE(depth, 720.0) << line;
        ++seen;
    }
    EXPECT_GT(seen, 40);  // a location without a result prints no depth
}

// One process, one run after the other: nothing from a run may reach the
// next.
TEST(RecordedRuns, RunsInTurnInOneProcess) {
    ExpectRecordedRun(kVariants[1]);
    ExpectRecordedRun(kVariants[0]);
    ExpectRecordedRun(kVariants[1]);
}

}  // namespace
}  // namespace zk::rendal
