// Locations that are refused, fail, cannot converge or end early; the
// varied thickness and stiff-layer depth.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engines/backcalc/bkloc.h"
#include "platform/ftnio.h"
#include "tests/engines/backcalc/bkloc_fixture.h"

namespace zk::rendal {
namespace {

using test::MakeRun;
using test::Pavement;

// The last layer has thickness 0 because it is semi-infinite when there is no stiff layer. The two
// layers above it add up to 5 + 12 = 17 inches, the figure the depth test below relies on.
const Pavement kThree = {{5, 12, 0}, {0.35, 0.4, 0.45}, {450000, 30000, 12000}, false};
// These start well away from the true moduli, so the iterations have real work to do.
const std::vector<double> kSeeds = {200000, 50000, 20000};

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    // The text must lie within a single line; a phrase broken over two report lines is not found.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// No field holds a NaN or an infinity (as the run-time writes them).
bool IsNumberFree(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        std::string token;
        // The index runs one past the end, where a blank is supplied, so that a token at the very
        // end of a line is checked too.
        for (std::size_t i = 0; i <= l.size(); ++i) {
            const char ch = i < l.size() ? l[i] : ' ';
            if (ch == ' ' || ch == '\t') {
                while (!token.empty() && (token[0] == '-' || token[0] == '+')) token.erase(0, 1);
                std::transform(token.begin(), token.end(), token.begin(), ::tolower);
                // Signs are stripped and case is folded first, so "-NaN" is caught. Only a whole
                // token counts, which keeps a word such as "information" from matching.
                if (token == "nan" || token == "inf" || token == "infinity") return false;
                token.clear();
            } else {
                token += ch;
            }
        }
    }
    return true;
}

// One way to make a valid run impossible. spoil gets a run that MakeRun has just completed and
// changes only what the case needs, so the refusal can be put down to that change.
struct RefusedCase {
    const char* name;
    std::function<void(BkRunData&)> spoil;
    const char* reason;  // part of the report's reason line
};

class RefusedLocation : public testing::TestWithParam<RefusedCase> {};

// Spoils a good four-layer run and checks that bkloc turns it down before doing any work: no
// forward run, no logged iteration and no table row, only a report with the reason.
TEST_P(RefusedLocation, IsReportedWithoutAnyForwardRunAndKeepsNoResult) {
    BkRunData run;
    Pavement pv = {{4, 8, 10, 0}, {0.35, 0.35, 0.4, 0.45}, {500000, 60000, 25000, 8000}, false};
    MakeRun(run, pv, {300000, 30000, 15000, 12000});
    GetParam().spoil(run);
    // The sevens make the clearing visible. If bkloc merely returned early, they would still be
    // there and the zero checks below would fail.
    run.work.resultModuli[0].fill(7.0);  // left by an earlier run of the position
    run.work.resultDepth[0] = 7.0;
    // Taken after spoil, because some cases change the start moduli themselves.
    const auto startModuli = run.work.moduli;
    BkStringSink report, table;
    int logged = 0;
    BkLocationHooks hooks;
    // The comma expression counts the call and then returns 0.
    hooks.logIteration = [&](int, float) { return ++logged, 0; };
    const BkLocationResult res = bkloc(run, 1, report, table, hooks);
    EXPECT_EQ(res.outcome, BkOutcome::Refused);
    EXPECT_EQ(res.calls, 0);
    EXPECT_EQ(logged, 0);
    EXPECT_NE(res.reason.find(GetParam().reason), std::string::npos) << res.reason;
    EXPECT_TRUE(Contains(report.lines, "BACKCALCULATION NOT POSSIBLE"));
    EXPECT_TRUE(Contains(report.lines, res.reason));
    EXPECT_TRUE(table.lines.empty());
    for (double m : run.work.resultModuli[0]) EXPECT_EQ(m, 0.0);
    EXPECT_EQ(run.work.resultDepth[0], 0.0);
    EXPECT_EQ(run.work.moduli, startModuli);
    EXPECT_TRUE(IsNumberFree(report.lines));
}

// The names become part of the test names, so they must be unique and made of letters and digits
// only.
const RefusedCase kRefused[] = {
    {"ZeroLoad", [](BkRunData& r) { r.work.load = 0; }, "The load, 0,"},
    {"NegativeLoad", [](BkRunData& r) { r.work.load = -9000; }, "The load, -9000,"},
    {"ZeroRadius", [](BkRunData& r) { r.in.plateRadius = 0; }, "load radius"},
    {"HugeRadiusGivesNoPressure", [](BkRunData& r) { r.in.plateRadius = 1e200; }, "contact pressure"},
    // Four pavement layers and the stiff layer are 5; five and the stiff layer are 6.
    {"SixLayersWithTheStiffLayer",
     [](BkRunData& r) {
         // The fifth layer makes the fourth one finite, so it needs a thickness, and the new layer
         // needs its own ratio and modulus. Without them the run could be refused for another
         // reason than its 5 + 1 = 6 layers.
         r.in.layers = 5;
         r.in.thickness[3] = 20;
         r.in.poisson[4] = 0.45;
         r.work.moduli[4] = 10000;
         // The lower-case answer has to count as yes as well, or the stiff layer would not be
         // added and the count would stay at 5.
         r.in.includeStiff = 'y';
         r.in.stiffDepth = 300;
     },
     "6 layers"},
    {"PoissonAboveHalf", [](BkRunData& r) { r.in.poisson[1] = 0.6; }, "Poisson's ratio of layer 2"},
    {"ZeroStartModulus", [](BkRunData& r) { r.work.moduli[2] = 0; }, "start modulus of layer 3"},
    {"ZeroStiffModulus",
     [](BkRunData& r) {
         r.in.includeStiff = 'Y';
         r.in.stiffModulus = 0;
     },
     "the stiff layer"},
    {"StiffLayerAboveTheLastLayer",
     [](BkRunData& r) {
         r.in.includeStiff = 'Y';
         // MakeRun gives the last pavement layer the stiff depth less the layers above. Those are
         // 4 + 8 + 10 = 22 inches here, so -5 corresponds to a stiff layer at 17 inches.
         r.in.thickness[3] = -5;  // depth less than the layers above
     },
     "stiff layer depth"},
    {"ZeroThickness", [](BkRunData& r) { r.in.thickness[0] = 0; }, "thickness of layer 1"},
    {"EveryDeflectionZero", [](BkRunData& r) { r.work.basin.fill(0.0); }, "Every measured"},
    {"ElevenSensors", [](BkRunData& r) { r.in.sensors = 11; }, "sensors, 11,"},
    {"NoGradientInterval", [](BkRunData& r) { r.in.gradientInterval = 0; }, "interval"},
    {"VariedSemiInfiniteLayer",
     [](BkRunData& r) {
         r.in.varyThickness = 'Y';
         // varyLayer counts from 1, so 4 is the last of the four layers, which has no finite
         // thickness to vary.
         r.in.varyLayer = 4;
     },
     "semi-infinite"},
};

INSTANTIATE_TEST_SUITE_P(Bkloc, RefusedLocation, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(FailedLocation, RankDeficientSystemEndsTheLocationAndTheNextOneStillRuns) {
    BkRunData run;
    // Four sensors are enough for three moduli by count, so the location gets past the dimension
    // check and fails on the rank instead.
    MakeRun(run, kThree, kSeeds, 4);
    // Four sensors at one offset: every row of the least-squares system is
    // the same, so the moduli cannot be told apart.
    for (int j = 0; j < 4; ++j) {
        // Sensor 2 already sits at 12 inches, so giving its deflection to the others keeps the
        // basin consistent with the offsets. Only the information is missing.
        run.in.offset[j] = 12;
        run.work.basin[j] = run.work.basin[2];
    }
    const auto startModuli = run.work.moduli;
    BkStringSink report, table;
    const BkLocationResult res = bkloc(run, 1, report, table);
    EXPECT_EQ(res.outcome, BkOutcome::Failed);
    EXPECT_NE(res.reason.find("rank deficient"), std::string::npos) << res.reason;
    EXPECT_TRUE(Contains(report.lines, "BACKCALCULATION FAILED"));
    EXPECT_TRUE(Contains(report.lines, "No results are kept for this location; the run goes on."));
    EXPECT_FALSE(Contains(report.lines, "BACKCALCULATED RESULTS"));
    EXPECT_TRUE(table.lines.empty());
    // The seeds must be back in place, because the next location starts from these moduli.
    EXPECT_EQ(run.work.moduli, startModuli);
    for (double m : run.work.resultModuli[0]) EXPECT_EQ(m, 0.0);
    EXPECT_TRUE(IsNumberFree(report.lines));

    // The run goes on: a sound location after it is backcalculated.
    BkRunData good;
    MakeRun(good, kThree, kSeeds);
    // The same run is repaired rather than replaced, so anything the failed location left behind
    // would show up here. MakeRun set working weights for four sensors only, which is why all
    // seven are set again.
    run.in.offset = good.in.offset;
    run.work.basin = good.work.basin;
    run.in.sensors = 7;
    for (int j = 0; j < 7; ++j) run.work.weight[j] = 1;
    BkStringSink report2, table2;
    const BkLocationResult next = bkloc(run, 2, report2, table2);
    EXPECT_EQ(next.outcome, BkOutcome::RmsConverged);
    EXPECT_EQ(table2.lines.size(), 1u);
}

TEST(DimensionError, MoreUnknownsThanSensorsEndsTheIterationButWritesTheTail) {
    // Three pavement layers over a stiff layer and two sensors: three moduli
    // cannot be solved from two deflections.
    BkRunData run;
    Pavement pv = kThree;
    pv.stiff = true;
    pv.stiffDepth = 150;
    // The stiff layer's own modulus is given, not solved for, so the unknowns are 3 against 2
    // deflections.
    MakeRun(run, pv, kSeeds, 2);
    BkStringSink report, table;
    const BkLocationResult res = bkloc(run, 1, report, table);
    // Unlike a failed location, this one still writes its deflections, its RMS and one table row.
    // Only the block of results is left out.
    EXPECT_EQ(res.outcome, BkOutcome::DimensionError);
    EXPECT_FALSE(Contains(report.lines, "BACKCALCULATED RESULTS"));
    EXPECT_TRUE(Contains(report.lines, "more unknowns than sensors"));
    EXPECT_TRUE(Contains(report.lines, "Deflections (mils   )"));
    EXPECT_TRUE(Contains(report.lines, "RMS(%): "));
    ASSERT_EQ(table.lines.size(), 1u);
    // Not a converged location: the row says N.
    EXPECT_EQ(table.lines[0].back(), 'N');
    EXPECT_EQ(run.work.resultModuli[0][0], 0.0);
}

TEST(NotConverged, ForwardRunLimitEndsTheLocationWithTheLastModuli) {
    BkRunData run;
    MakeRun(run, kThree, kSeeds);
    // Cmax = (3 + 1) x (0 + 1) = 4: the first forward run, the last-layer
    // refinement's run and the three gradient runs pass it.
    run.in.maxIterations = 0;
    BkStringSink report, table;
    const BkLocationResult res = bkloc(run, 1, report, table);
    EXPECT_EQ(res.outcome, BkOutcome::NotConverged);
    EXPECT_EQ(res.iterations, 1);
    // The last 1 is one more forward run after the five named above. Six runs against a limit of
    // four show that the limit ends the location only after the iteration is complete.
    EXPECT_EQ(res.calls, 1 + 1 + 3 + 1);
    EXPECT_TRUE(Contains(report.lines, "Did Not Converge After  1 Iterations"));
    // The RMS fell at every iteration: the last moduli are the best.
    EXPECT_FALSE(Contains(report.lines, "Lowest RMS Achieved After"));
    ASSERT_EQ(table.lines.size(), 1u);
    EXPECT_EQ(table.lines[0].back(), 'N');
    EXPECT_NE(run.work.resultModuli[0][0], 0.0);
    EXPECT_EQ(run.work.resultModuli[0][0], run.work.moduli[0]);
}

TEST(NotConverged, TheLargestIterationLimitDoesNotOverflowTheForwardRunLimit) {
    BkRunData run;
    MakeRun(run, kThree, kSeeds);
    // Computed in int, (3 + 1) x (INT_MAX + 1) would overflow, which is undefined behaviour. A
    // wrapped limit could be zero or negative and stop the location at once as not converged.
    run.in.maxIterations = INT_MAX;
    BkStringSink report, table;
    const BkLocationResult res = bkloc(run, 1, report, table);
    EXPECT_EQ(res.outcome, BkOutcome::RmsConverged);
    EXPECT_EQ(res.values.converged, 'Y');
}

TEST(EarlyEnd, ASeedThatAlreadyFitsEndsAtIterationZeroOnlyWhenTheThicknessMayVary) {
    struct Case {
        char varyThickness;
        int iterations;
    };
    for (const Case c : {Case{'Y', 0}, Case{'N', 1}}) {
        BkRunData run;
        // The true moduli serve as seeds, so the first computed basin already matches the measured
        // one and the RMS is far below the 0.5 set here. With 'N' one iteration is still made.
        MakeRun(run, kThree, kThree.moduli);
        run.in.varyThickness = c.varyThickness;
        run.in.varyLayer = 2;
        run.in.rmsTolerance = 0.5;
        BkStringSink report, table;
        const BkLocationResult res = bkloc(run, 1, report, table);
        EXPECT_EQ(res.outcome, BkOutcome::RmsConverged) << c.varyThickness;
        EXPECT_EQ(res.iterations, c.iterations) << c.varyThickness;
    }
}

TEST(VariedThickness, FindsTheThicknessAndLeavesItToTheNextLocation) {
    BkRunData run;
    MakeRun(run, kThree, kSeeds);
    // This has to follow MakeRun, which computes the basin from the true 12 inches and copies that
    // thickness into the run.
    run.in.thickness[1] = 10;  // the truth is 12
    run.in.varyThickness = 'Y';
    run.in.varyLayer = 2;
    run.in.maxIterations = 40;
    BkStringSink report, table;
    const BkLocationResult res = bkloc(run, 1, report, table);
    ASSERT_NE(res.outcome, BkOutcome::Failed) << res.reason;
    EXPECT_NEAR(run.in.thickness[1], 12.0, 0.5);
    // With a varied thickness, resultDepth holds that thickness; with a varied stiff layer it
    // holds the depth, as the next test checks.
    EXPECT_EQ(run.work.resultDepth[0], run.in.thickness[1]);
    EXPECT_TRUE(Contains(report.lines, "Estimated Thickness of Layer 2"));
}

TEST(VariedDepth, StepsTheStiffLayerDepthAndLeavesItToTheNextLocation) {
    BkRunData run;
    Pavement pv = kThree;
    pv.stiff = true;
    pv.stiffDepth = 120;
    MakeRun(run, pv, kSeeds);
    // Start 40 inches too deep.
    run.in.stiffDepth = 160;
    // The last pavement layer reaches down to the stiff layer, so its thickness must move with the
    // depth: 160 - (5 + 12) = 143 inches. The basin still belongs to a depth of 120.
    run.in.thickness[2] = 160 - 17;
    run.in.varyDepth = 'Y';
    run.in.maxIterations = 40;
    BkStringSink report, table;
    const BkLocationResult res = bkloc(run, 1, report, table);
    // Converged or not, the location may end either way. The checks below ask for a moved depth
    // within its bounds, not for exactly 120 inches.
    ASSERT_TRUE(res.outcome != BkOutcome::Failed && res.outcome != BkOutcome::Refused) << res.reason;
    // The depth steps moved the depth; it stays below the layers above the
    // last pavement layer and within the limit.
    EXPECT_NE(run.in.stiffDepth, 160.0);
    // At 17 inches or less the last pavement layer would have no thickness left.
    EXPECT_GT(run.in.stiffDepth, 17.0);
    EXPECT_LE(run.in.stiffDepth, kMaxStiffDepth);
    EXPECT_EQ(run.work.resultDepth[0], run.in.stiffDepth);
    // The report prints the run's new depth.
    EXPECT_TRUE(Contains(report.lines, "Estimated Stiff Layer Depth              :    " +
                                           zk::ftn::FormatF(run.in.stiffDepth, 10, 0) + " inches "));
    // In depth mode 2 the first success only forces one more step.
    EXPECT_GE(res.iterations, 1);
    EXPECT_TRUE(IsNumberFree(report.lines));
}

TEST(ZeroMeasuredDeflection, IsLeftOutOfTheErrorInsteadOfMakingItInfinite) {
    BkRunData run;
    MakeRun(run, kThree, kSeeds, 8);
    // A deleted reading of an averaged basin is 0 with weight 0.
    run.work.basin[7] = 0;
    // The sensor count stays at 8, so the slot is still part of the basin. An error relative to
    // the measured value would divide by zero here, and one infinite term would spoil the whole
    // RMS.
    run.work.weight[7] = 0;
    BkStringSink report, table;
    const BkLocationResult res = bkloc(run, 1, report, table);
    EXPECT_EQ(res.outcome, BkOutcome::RmsConverged) << res.reason;
    EXPECT_LE(res.values.rms, run.in.rmsTolerance);
    EXPECT_TRUE(IsNumberFree(report.lines));
    EXPECT_TRUE(IsNumberFree(table.lines));
}

}  // namespace
}  // namespace zk::rendal
