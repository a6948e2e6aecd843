// Backcalculation of basins computed with the forward model from known
// moduli: the solver has to find those moduli again.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/backcalc/bkloc.h"
#include "tests/engines/backcalc/bkloc_fixture.h"

namespace zk::rendal {
namespace {

using test::MakeRun;
using test::Pavement;
using test::SurfaceBasin;

struct SyntheticCase {
    const char* name;
    Pavement pv;
    std::vector<double> seeds;
    int sensors;
};

std::string CaseName(const testing::TestParamInfo<SyntheticCase>& info) { return info.param.name; }

// RMS difference in per cent between two basins, relative to the first.
double RmsPercent(const std::vector<double>& ref, const std::vector<double>& other) {
    double sum = 0;
    for (std::size_t j = 0; j < ref.size(); ++j) {
        const double e = (ref[j] - other[j]) / ref[j];
        sum += e * e;
    }
    return 100.0 * std::sqrt(sum / ref.size());
}

class SyntheticBasin : public testing::TestWithParam<SyntheticCase> {};

TEST_P(SyntheticBasin, FindsTheModuliTheBasinWasComputedFrom) {
    const SyntheticCase& tc = GetParam();
    BkRunData run;
    MakeRun(run, tc.pv, tc.seeds, tc.sensors);
    BkStringSink report, table;
    std::vector<float> logged;
    BkLocationHooks hooks;
    hooks.logIteration = [&logged](int, float rms) {
        logged.push_back(rms);
        return 0;
    };
    const BkLocationResult res = bkloc(run, 1, report, table, hooks);
    ASSERT_TRUE(res.outcome == BkOutcome::RmsConverged || res.outcome == BkOutcome::ModuliConverged)
        << static_cast<int>(res.outcome) << " " << res.reason;
    EXPECT_EQ(res.values.converged, 'Y');
    EXPECT_LE(res.values.rms, run.in.rmsTolerance * 1.0001);

    // The tolerance on each modulus: how far that modulus alone may move
    // before the basin's RMS difference reaches the RMS tolerance, found
    // from the basin's sensitivity to a 1 % change (linear in the change),
    // with a factor 10 for the interplay of the layers.
    const std::vector<double> truth = SurfaceBasin(tc.pv, run.work.load, run.in.plateRadius, tc.sensors);
    const int np = static_cast<int>(tc.pv.moduli.size());
    for (int i = 0; i < np; ++i) {
        Pavement moved = tc.pv;
        moved.moduli[i] *= 1.01;
        const double rms1 = RmsPercent(truth, SurfaceBasin(moved, run.work.load, run.in.plateRadius, tc.sensors));
        const double tolerance = 10.0 * 0.01 * run.in.rmsTolerance / rms1;
        const double found = run.work.resultModuli[0][i];
        EXPECT_NEAR(found / tc.pv.moduli[i], 1.0, tolerance)
            << "layer " << i + 1 << " found " << found << " truth " << tc.pv.moduli[i];
        // The next location starts from the result.
        EXPECT_EQ(run.work.moduli[i], found);
    }
    if (tc.pv.stiff) {
        EXPECT_EQ(run.work.resultModuli[0][np], tc.pv.stiffModulus);
    }

    // Every evaluation went to the log, the first one at iteration 0.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(static_cast<int>(logged.size()), res.iterations + 1);
    EXPECT_EQ(table.lines.size(), 1u);
}

const SyntheticCase kSyntheticCases[] = {
    {"ThreeLayers", {{5, 12, 0}, {0.35, 0.4, 0.45}, {450000, 30000, 12000}, false}, {200000, 50000, 20000}, 7},
    {"FourLayers",
     {{4, 10, 14, 0}, {0.35, 0.35, 0.4, 0.45}, {600000, 50000, 20000, 9000}, false},
     {300000, 30000, 30000, 15000},
     9},
    {"ThreeLayersStiff",
     {{6, 10, 0}, {0.35, 0.4, 0.45}, {400000, 40000, 10000}, true, 1.0e6, 0.35, 150},
     {250000, 25000, 15000},
     7},
    {"FourLayersStiff",
     {{5, 8, 12, 0}, {0.35, 0.35, 0.4, 0.45}, {500000, 60000, 25000, 8000}, true, 2.0e6, 0.3, 180},
     {300000, 30000, 15000, 12000},
     10},
};

INSTANTIATE_TEST_SUITE_P(Bkloc, SyntheticBasin, testing::ValuesIn(kSyntheticCases), CaseName);

}  // namespace
}  // namespace zk::rendal
