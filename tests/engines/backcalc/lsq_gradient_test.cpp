// The gradient steps of the backcalculation against finite differences of
// the forward model computed here, and the steps' behaviour: reuse of a
// saved gradient, the log-mode clamps, convergence on a basin made by the
// forward model, the depth step, the last-layer refinement and the
// failures that must not pass as steps.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engines/backcalc/chevronx.h"
#include "engines/backcalc/gradsteps.h"

namespace zk::rendal {
namespace {

using ::testing::HasSubstr;

const double kPi = std::acos(-1.0);

// A location: 3 pavement layers (optionally a stiff layer below), 7 sensors.
struct Location {
    LayeredSystem sys;
    int ns = 7;
    // The arrays have ten slots, the row length of the deflection table; the first ns are in use.
    double r[10] = {0, 8, 12, 18, 24, 36, 60, 0, 0, 0};
    double z[5] = {};
    double m[10] = {};
    double w[10] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    // The fourth modulus stays 0 unless the constructor adds a stiff layer.
    double E[6] = {500000, 40000, 15000, 0, 0, 0};
    // Deflections by depth, then sensor. Row 0 is the surface. Run() fills it, and it must belong
    // to the current moduli and thicknesses when a step is taken.
    double c[5][10] = {};
    int negative = 0;
    // A positive count here, or in negative, makes the modulus step linear, since a negative
    // deflection has no logarithm.
    int measuredNegatives = 0;
    long computations = 0;
    // Holds the gradient matrices between calls, which is what lets a later step do without
    // forward runs.
    GradientMemory memory;
    // Relative perturbation of each modulus, 1 %. In log mode it applies to the logarithm of the
    // modulus.
    double p[6] = {0.01, 0.01, 0.01, 0.01, 0.01, 0.01};

    explicit Location(bool stiff = false) {
        sys.n = stiff ? 4 : 3;
        sys.load = 9000;
        sys.pressure = 9000 / (kPi * 5.9 * 5.9);
        const double nu[] = {0.35, 0.4, 0.45, 0.35};
        const double h[] = {5, 10, stiff ? 160.0 : 0.0};
        for (int i = 0; i < 4; ++i) sys.poisson[i] = nu[i];
        for (int i = 0; i < 3; ++i) sys.thickness[i] = h[i];
        if (stiff) E[3] = 1e6;
        Depths();
    }
    // Interface depths as running sums of the thicknesses: 5, 10 and 160 in give 0, 5, 15 and 175.
    // Call it after any change of thickness, or the next run uses the old depths.
    void Depths() {
        z[0] = 0;
        for (int k = 0; k + 1 < sys.n; ++k) z[k + 1] = z[k] + sys.thickness[k];
    }
    // The context refers to this object's members: tests change negative, a weight or a Poisson's
    // ratio after building it and expect the next step to see the change.
    StepContext Ctx() { return StepContext{sys, ns, r, z, m, w, negative, measuredNegatives, computations}; }
    // The accepted forward run of the current moduli.
    void Run() { ASSERT_EQ(Chevronx(sys, ns, sys.n, r, z, c, E, negative), kChevronxOk); }
    // Measured deflections made by the forward model with other moduli.
    void MeasureWith(const std::vector<double>& trueE, double trueThickness1 = -1) {
        // A copy, so that the true first thickness does not replace the trial one in sys.
        LayeredSystem s = sys;
        if (trueThickness1 > 0) s.thickness[0] = trueThickness1;
        double zz[5] = {0};
        // Depths follow the copy's thicknesses: a first layer of 5.6 in instead of 5 moves the
        // interfaces below it down by 0.6 in as well.
        for (int k = 0; k + 1 < s.n; ++k) zz[k + 1] = zz[k] + s.thickness[k];
        double out[5][10];
        int neg = 0;
        ASSERT_EQ(Chevronx(s, ns, s.n, r, zz, out, trueE.data(), neg), kChevronxOk);
        // Only the surface row is kept as the measured basin.
        for (int i = 0; i < ns; ++i) m[i] = out[0][i];
    }
};

// Surface deflections of an independent forward run.
std::vector<double> Surface(const LayeredSystem& sys0, const double r[], int ns, const double E[],
                            double thickness1Factor = 1.0, int layer = 0) {
    // Works on a copy, so neither the scaled thickness nor the run reaches the caller's record.
    LayeredSystem sys = sys0;
    sys.thickness[layer] *= thickness1Factor;
    double z[5] = {0};
    // Rebuilt from the scaled thicknesses, so thickening one layer pushes down the interfaces
    // beneath it.
    for (int k = 0; k + 1 < sys.n; ++k) z[k + 1] = z[k] + sys.thickness[k];
    double out[5][10];
    int neg = 0;
    EXPECT_EQ(Chevronx(sys, ns, sys.n, r, z, out, E, neg), kChevronxOk);
    return std::vector<double>(out[0], out[0] + ns);
}

TEST(GradientMatrix, LogModeColumnsAreFiniteDifferencesOfLogDeflections) {
    Location loc;
    loc.Run();
    loc.MeasureWith({450000, 35000, 16000});
    // Read after Run() so that the difference counts the runs of the gradient alone.
    const long callsBefore = loc.sys.calls;
    double s[10] = {};
    auto ctx = loc.Ctx();
    // Phase 0 asks for a new gradient; 'n' says there is no stiff layer, so all three moduli are
    // solved for.
    const StepResult res = gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p);
    EXPECT_FALSE(res.done);
    EXPECT_TRUE(res.logMode);
    EXPECT_TRUE(res.recomputed);
    EXPECT_EQ(loc.computations, 1);
    EXPECT_EQ(loc.sys.calls - callsBefore, 3);  // one run per modulus
    EXPECT_EQ(loc.E[0], 500000.0);              // restored
    EXPECT_EQ(loc.E[2], 15000.0);
    ASSERT_EQ(loc.memory.moduli.columns, 3);

    const auto base = Surface(loc.sys, loc.r, 7, loc.E);
    for (int j = 0; j < 3; ++j) {
        double Ep[6];
        std::copy(loc.E, loc.E + 6, Ep);
        // log10 E' = 1.01 log10 E
        Ep[j] = std::pow(10.0, 1.01 * std::log10(loc.E[j]));
        const auto pert = Surface(loc.sys, loc.r, 7, Ep);
        for (int i = 0; i < 7; ++i) {
            // The divisor is the step in log10 E. For 40000 that is 0.01 * 4.602 = 0.046, which
            // takes the modulus to about 44470: some 11 % more, not 1 %.
            const double expected = (std::log10(pert[i]) - std::log10(base[i])) / (0.01 * std::log10(loc.E[j]));
            // The matrix is stored by columns of ten rows, so sensor i of layer j is at i + 10 *
            // j. The small absolute term covers entries close to zero.
            EXPECT_NEAR(loc.memory.moduli.a[i + 10 * j], expected, 1e-9 * std::fabs(expected) + 1e-12)
                << "sensor " << i << " layer " << j;
        }
        // Rows beyond the sensors in use must be zero, not left over from elsewhere.
        for (int i = 7; i < 10; ++i) EXPECT_EQ(loc.memory.moduli.a[i + 10 * j], 0.0);
    }
    // A stiffer layer lowers the deflection under the load, a stiffer
    // subgrade every deflection; the far sensors feel the subgrade most.
    for (int j = 0; j < 3; ++j) EXPECT_LT(loc.memory.moduli.a[0 + 10 * j], 0.0);
    // Offset 20 is the third column, the subgrade.
    for (int i = 0; i < 7; ++i) EXPECT_LT(loc.memory.moduli.a[i + 20], 0.0);
    EXPECT_LT(loc.memory.moduli.a[6 + 20], loc.memory.moduli.a[6 + 0]);
}

TEST(GradientMatrix, LinearModeColumnsAreFiniteDifferencesOfDeflections) {
    Location loc;
    loc.measuredNegatives = 1;  // a negative reading: linear mode
    // A weight other than 1 shows that the row of that sensor is scaled by it.
    loc.w[3] = 2.5;
    loc.Run();
    loc.MeasureWith({450000, 35000, 16000});
    double s[10] = {};
    auto ctx = loc.Ctx();
    const StepResult res = gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p);
    EXPECT_FALSE(res.logMode);
    const auto base = Surface(loc.sys, loc.r, 7, loc.E);
    for (int j = 0; j < 3; ++j) {
        double Ep[6];
        std::copy(loc.E, loc.E + 6, Ep);
        // Here the modulus itself grows by 1 %, for example 40000 to 40400.
        Ep[j] = 1.01 * loc.E[j];
        const auto pert = Surface(loc.sys, loc.r, 7, Ep);
        for (int i = 0; i < 7; ++i) {
            const double expected = (pert[i] - base[i]) / (0.01 * loc.E[j]) * loc.w[i];
            EXPECT_NEAR(loc.memory.moduli.a[i + 10 * j], expected, 1e-9 * std::fabs(expected));
        }
    }
    // The forward difference is close to the derivative itself (a central
    // difference with a much smaller step, within the 1 % step's curvature).
    double Ep[6], Em[6];
    std::copy(loc.E, loc.E + 6, Ep);
    std::copy(loc.E, loc.E + 6, Em);
    Ep[1] *= 1.0001;
    Em[1] *= 0.9999;
    const auto up = Surface(loc.sys, loc.r, 7, Ep), down = Surface(loc.sys, loc.r, 7, Em);
    // The two moduli lie 0.0002 E apart, 8 psi for 40000. The sensor under the load has weight 1,
    // so no weight enters the comparison.
    const double dcdE = (up[0] - down[0]) / (0.0002 * loc.E[1]);
    EXPECT_NEAR(loc.memory.moduli.a[0 + 10], dcdE, 0.02 * std::fabs(dcdE));
}

// A positive count in either argument rules out log mode; a second argument of -1 counts as no
// negatives.
TEST(GradientMatrix, NegativeFlagSelectsLinearMode) {
    EXPECT_TRUE(LogMode(0, 0));
    EXPECT_TRUE(LogMode(0, -1));
    EXPECT_FALSE(LogMode(0, 1));
    EXPECT_FALSE(LogMode(2, 0));
}

TEST(GradientMatrix, ReuseCostsNoForwardRunUnlessTheModeChanged) {
    Location loc;
    loc.Run();
    loc.MeasureWith({450000, 35000, 16000});
    double s1[10] = {}, s2[10] = {};
    auto ctx = loc.Ctx();
    gradmat(ctx, loc.memory, loc.E, s1, loc.c, 'n', 0, loc.p);
    const long calls = loc.sys.calls;
    // Phase 1 may use the saved matrix. With the same moduli and deflections the step must then
    // come out identical.
    const StepResult again = gradmat(ctx, loc.memory, loc.E, s2, loc.c, 'n', 1, loc.p);
    EXPECT_FALSE(again.recomputed);
    EXPECT_EQ(loc.sys.calls, calls);
    EXPECT_EQ(loc.computations, 1);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(s2[j], s1[j]);

    // A saved log-mode matrix is not used for a linear step.
    loc.negative = 1;
    // The phase allows reuse, but the mode differs from that of the saved matrix, so three new
    // forward runs are expected.
    const StepResult linear = gradmat(ctx, loc.memory, loc.E, s2, loc.c, 'n', 2, loc.p);
    EXPECT_TRUE(linear.recomputed);
    EXPECT_FALSE(linear.logMode);
    EXPECT_EQ(loc.sys.calls, calls + 3);
    EXPECT_EQ(loc.computations, 2);

    // Nothing saved yet: computed whatever the phase.
    Location fresh;
    fresh.Run();
    fresh.MeasureWith({450000, 35000, 16000});
    auto fctx = fresh.Ctx();
    EXPECT_TRUE(gradmat(fctx, fresh.memory, fresh.E, s1, fresh.c, 'n', 2, fresh.p).recomputed);
}

TEST(GradientMatrix, StepsConvergeOnABasinOfTheForwardModel) {
    const std::vector<double> trueE = {380000, 52000, 11000};
    for (bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "log");
        Location loc;
        loc.measuredNegatives = linear ? 1 : 0;
        // The basin is made once from the true moduli; the trial ones start from the defaults,
        // 500000, 40000 and 15000.
        loc.MeasureWith(trueE);
        for (int it = 0; it < 12; ++it) {
            // The step compares measured deflections with those of the current moduli, so the
            // table has to be refreshed before each one.
            loc.Run();
            double s[10] = {};
            auto ctx = loc.Ctx();
            const StepResult res = gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p);
            ASSERT_FALSE(res.done);
            // A log step returns ratios to multiply by, a linear step increments to add.
            for (int j = 0; j < 3; ++j) loc.E[j] = res.logMode ? loc.E[j] * s[j] : loc.E[j] + s[j];
        }
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(loc.E[j], trueE[j], 1e-4 * trueE[j]) << j;
    }
}

TEST(GradientMatrix, LogStepRatiosStayWithinAFactorOfFour) {
    Location loc;
    loc.Run();
    // Deflections vary as 1 / E, so a basin 30 times as deep asks for moduli 30 times smaller, far
    // below the lowest ratio of 0.25.
    for (int i = 0; i < 7; ++i) loc.m[i] = loc.c[0][i] * 30.0;  // far softer than any trial
    double s[10] = {};
    auto ctx = loc.Ctx();
    ASSERT_TRUE(gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p).logMode);
    bool clamped = false;
    for (int j = 0; j < 3; ++j) {
        EXPECT_GE(s[j], 0.25);
        EXPECT_LE(s[j], 4.0);
        // Exact equality is meant: a ratio at the limit is the limit itself.
        clamped = clamped || s[j] == 0.25;
    }
    EXPECT_TRUE(clamped);
    // Linear mode: increments are not limited here.
    loc.measuredNegatives = 1;
    auto linear = loc.Ctx();
    ASSERT_FALSE(gradmat(linear, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p).logMode);
    double most = 0;
    for (int j = 0; j < 3; ++j) most = std::max(most, std::fabs(s[j]) / loc.E[j]);
    // A ratio of 4 would be an increment of 3 E. The basin is 29 times its own size away, which
    // asks for increments near -29 E, well past that.
    EXPECT_GT(most, 3.0);
}

TEST(GradientMatrix, PerturbedLogModulusIsClamped) {
    // The perturbed logarithm would be 40 * 1.01 = 40.4, which is cut to 38.
    EXPECT_EQ(steps_detail::perturbedModulus(1e40, 0.01, true), 1e38);
    // At the other end -40.4 is raised to 0, so the result is 1.
    EXPECT_EQ(steps_detail::perturbedModulus(1e-40, 0.01, true), 1.0);
    EXPECT_NEAR(steps_detail::perturbedModulus(1e4, 0.01, true), std::pow(10.0, 4.04), 1e-9);
    // The last argument selects the mode; without logarithms the result is plainly 1.01 E.
    EXPECT_EQ(steps_detail::perturbedModulus(2e4, 0.01, false), 20200.0);
}

TEST(GradientMatrix, StiffLayerModulusIsNeverSolvedFor) {
    Location loc(true);
    loc.Run();
    loc.MeasureWith({450000, 35000, 16000, 1e6});
    // The -1 marks slots that the step must leave alone.
    double s[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    auto ctx = loc.Ctx();
    const long calls = loc.sys.calls;
    // 'Y' takes the last layer out of the unknowns, so four layers cost three runs and give three
    // columns.
    gradmat(ctx, loc.memory, loc.E, s, loc.c, 'Y', 0, loc.p);
    EXPECT_EQ(loc.sys.calls - calls, 3);
    EXPECT_EQ(loc.memory.moduli.columns, 3);
    EXPECT_EQ(s[3], -1.0);  // untouched
    EXPECT_EQ(loc.E[3], 1e6);
}

TEST(GradientMatrix, DeletedReadingsTakeNoPartEvenWithoutAValue) {
    Location a;
    a.Run();
    a.MeasureWith({450000, 35000, 16000});
    // Copied after the basin is made, so both share it. The contexts are built later, each on its
    // own object.
    Location b = a;
    a.w[4] = 0;
    b.w[4] = 0;
    b.m[4] = 0;  // a missing reading of the average basin
    double sa[10] = {}, sb[10] = {};
    auto ca = a.Ctx();
    auto cb = b.Ctx();
    const StepResult ra = gradmat(ca, a.memory, a.E, sa, a.c, 'n', 0, a.p);
    const StepResult rb = gradmat(cb, b.memory, b.E, sb, b.c, 'n', 0, b.p);
    EXPECT_TRUE(rb.logMode);
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(std::isfinite(sb[j]));
        // Equality to the bit: a reading of weight 0 does not enter the result, whatever its
        // value.
        EXPECT_EQ(sa[j], sb[j]);
    }
    EXPECT_EQ(ra.logMode, rb.logMode);
    // A weighted reading of 0 has no logarithm: the step is linear.
    b.w[4] = 1;
    const StepResult rz = gradmat(cb, b.memory, b.E, sb, b.c, 'n', 0, b.p);
    EXPECT_FALSE(rz.logMode);
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(std::isfinite(sb[j]));
}

TEST(GradientMatrix, DimensionErrorEndsTheIterationAndRankDeficiencyThrows) {
    {
        Location loc;
        // Fewer sensors than moduli is reported through done, without an exception and without
        // writing the steps.
        loc.ns = 2;  // three moduli from two sensors
        loc.Run();
        loc.MeasureWith({450000, 35000, 16000});
        double s[10] = {7, 7, 7};
        auto ctx = loc.Ctx();
        const StepResult res = gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p);
        EXPECT_TRUE(res.done);
        EXPECT_EQ(s[0], 7.0);
    }
    {
        Location loc;
        loc.Run();
        loc.MeasureWith({450000, 35000, 16000});
        // There are still seven rows, enough for the dimension check, but six are zero, so the
        // matrix has rank 1.
        for (int i = 1; i < 7; ++i) loc.w[i] = 0;  // one reading left for three moduli
        double s[10] = {7, 7, 7};
        auto ctx = loc.Ctx();
        try {
            gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p);
            ADD_FAILURE() << "no error";
        } catch (const StepError& e) {
            EXPECT_THAT(e.what(), HasSubstr("rank deficient"));
        }
        EXPECT_EQ(s[0], 7.0);
    }
}

TEST(GradientMatrix, FailuresThrowAndRestoreTheModuli) {
    Location loc;
    loc.Run();
    loc.MeasureWith({450000, 35000, 16000});
    double s[10] = {};
    auto ctx = loc.Ctx();
    // The second modulus has no perturbation, which would leave a zero divisor for its column.
    double zero[6] = {0.01, 0, 0.01};
    EXPECT_THROW(gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, zero), StepError);
    loc.E[1] = 1.0;  // log10 1 = 0: no log perturbation
    EXPECT_THROW(gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p), StepError);
    EXPECT_EQ(loc.E[1], 1.0);
    // Restored so that the next failure can come only from the Poisson's ratio.
    loc.E[1] = 40000;
    loc.sys.poisson[2] = 0.7;  // the forward model refuses it
    EXPECT_THROW(gradmat(ctx, loc.memory, loc.E, s, loc.c, 'n', 0, loc.p), StepError);
    // The modulus perturbed for the refused run must be back at its own value.
    EXPECT_EQ(loc.E[0], 500000.0);
    // An unfinished matrix must not be marked valid, or a later phase could reuse it.
    EXPECT_FALSE(loc.memory.moduli.valid);
}

// ---------------------------------------------------------------------------

TEST(ThicknessStep, ThicknessColumnIsAFiniteDifferenceAndEverythingIsRestored) {
    Location loc;
    loc.Run();
    // Same moduli as the trial, so the first thickness, 5.6 in against 5, is the only difference
    // to explain.
    loc.MeasureWith({500000, 40000, 15000}, 5.6);
    const double z0[3] = {loc.z[0], loc.z[1], loc.z[2]};
    // Layer numbers count from 1 here: layer 1 is thickness[0].
    const int Lv[1] = {1};
    const double pt[1] = {0.01};
    double s[10] = {};
    auto ctx = loc.Ctx();
    const long calls = loc.sys.calls;
    const StepResult res = gradthk(ctx, loc.memory, loc.E, s, loc.c, 1, Lv, 'n', 0, loc.p, pt);
    ASSERT_FALSE(res.done);
    // One run for each of the three moduli and one for the thickness.
    EXPECT_EQ(loc.sys.calls - calls, 4);
    EXPECT_EQ(loc.memory.thickness.columns, 4);
    EXPECT_EQ(loc.sys.thickness[0], 5.0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(loc.z[k], z0[k]);

    const auto base = Surface(loc.sys, loc.r, 7, loc.E);
    const auto thick = Surface(loc.sys, loc.r, 7, loc.E, 1.01, 0);
    for (int i = 0; i < 7; ++i) {
        // The deflections are in logarithms but the thickness is not: the divisor is 1 % of 5 in,
        // 0.05 in.
        const double expected = (std::log10(thick[i]) - std::log10(base[i])) / (0.01 * 5.0);
        EXPECT_NEAR(loc.memory.thickness.a[i + 30], expected, 1e-9 * std::fabs(expected));
    }
    // The measured basin came from a thicker first layer: the increment is
    // positive and of the right size, the moduli stay near 1.
    EXPECT_GT(s[3], 0.3);
    EXPECT_LT(s[3], 1.0);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(s[j], 1.0, 0.15);

    // Iterating recovers the thickness.
    for (int it = 0; it < 8; ++it) {
        loc.Run();
        gradthk(ctx, loc.memory, loc.E, s, loc.c, 1, Lv, 'n', 0, loc.p, pt);
        for (int j = 0; j < 3; ++j) loc.E[j] *= s[j];
        // The thickness step is an increment in inches even in log mode, where the moduli beside
        // it are multiplied by ratios.
        loc.sys.thickness[0] += s[3];
        // The depths must follow the new thickness before the next run.
        loc.Depths();
    }
    EXPECT_NEAR(loc.sys.thickness[0], 5.6, 1e-3);
    EXPECT_NEAR(loc.E[0], 500000, 50);
}

TEST(ThicknessStep, NoVariedLayerIsAModuliStepAndBadLayersAreRefused) {
    Location loc;
    loc.Run();
    loc.MeasureWith({450000, 35000, 16000});
    double s1[10] = {}, s2[10] = {0, 0, 0, 99};
    auto ctx = loc.Ctx();
    // A separate memory, so that the second call computes its own matrix instead of sharing the
    // first one's.
    GradientMemory other;
    gradmat(ctx, loc.memory, loc.E, s1, loc.c, 'n', 0, loc.p);
    // With no varied layer the two thickness arrays are not needed and may be null; the 99 in the
    // fourth slot must survive.
    gradthk(ctx, other, loc.E, s2, loc.c, 0, nullptr, 'n', 0, loc.p, nullptr);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(s1[j], s2[j]);
    EXPECT_EQ(s2[3], 99.0);

    const double pt[1] = {0.01};
    // With three layers, 1 and 2 can vary. Layer 3 is the subgrade, which has no thickness.
    for (int layer : {0, 3, -1}) {
        const int Lv[1] = {layer};
        EXPECT_THROW(gradthk(ctx, other, loc.E, s2, loc.c, 1, Lv, 'n', 0, loc.p, pt), StepError) << layer;
    }
    // A relative change of a zero thickness is no change, so there is nothing to divide by.
    loc.sys.thickness[1] = 0;
    const int Lv[1] = {2};
    EXPECT_THROW(gradthk(ctx, other, loc.E, s2, loc.c, 1, Lv, 'n', 0, loc.p, pt), StepError);
}

// ---------------------------------------------------------------------------

TEST(DepthStep, SingleColumnLeastSquaresOnTheLayerAboveTheStiffLayer) {
    Location loc(true);
    loc.measuredNegatives = 0;
    // Shows that the weight enters both the column and the residual, so this sensor counts a
    // quarter in the sums.
    loc.w[2] = 0.5;
    loc.Run();
    loc.MeasureWith({500000, 40000, 15000, 1e6});
    // Factors of 1, 1.01 and 1.02 in turn. Without them the basin is the model's own and the
    // expected step would be zero.
    for (int i = 0; i < 7; ++i) loc.m[i] *= 1.0 + 0.01 * (i % 3);  // not a basin of the model
    auto ctx = loc.Ctx();
    const long calls = loc.sys.calls;
    const double dz = dpthstep(ctx, loc.memory, loc.E, loc.c, 0);
    EXPECT_EQ(loc.sys.calls - calls, 1);
    EXPECT_EQ(loc.sys.thickness[2], 160.0);
    EXPECT_EQ(loc.z[3], 175.0);

    const auto base = Surface(loc.sys, loc.r, 7, loc.E);
    const auto deeper = Surface(loc.sys, loc.r, 7, loc.E, 1.01, 2);
    // With one unknown, least squares reduces to dz = (g . r) / (g . g), where g is the weighted
    // column and r the weighted residual.
    double gg = 0, gr = 0;
    for (int i = 0; i < 7; ++i) {
        // Plain deflections, not logarithms, although no reading is negative. The divisor is 1 %
        // of 160 in, 1.6 in.
        const double g = (deeper[i] - base[i]) / (0.01 * 160.0) * loc.w[i];
        gg += g * g;
        gr += g * (loc.m[i] - base[i]) * loc.w[i];
    }
    EXPECT_NEAR(dz, gr / gg, 1e-9 * std::fabs(gr / gg));

    // Reuse: no forward run.
    EXPECT_EQ(dpthstep(ctx, loc.memory, loc.E, loc.c, 1), dz);
    EXPECT_EQ(loc.sys.calls - calls, 1);
}

TEST(DepthStep, StepsTowardsTheDepthOfTheBasin) {
    Location loc(true);
    loc.MeasureWith({500000, 40000, 15000, 1e6});  // depth 175
    loc.sys.thickness[2] = 130;                    // start with the stiff layer at 145 in
    // Needed after changing the thickness by hand, so that the first run sees the stiff layer at
    // 145 in.
    loc.Depths();
    for (int it = 0; it < 6; ++it) {
        loc.Run();
        auto ctx = loc.Ctx();
        loc.sys.thickness[2] += dpthstep(ctx, loc.memory, loc.E, loc.c, 0);
        loc.Depths();
    }
    EXPECT_NEAR(loc.sys.thickness[2], 160.0, 0.5);
}

TEST(DepthStep, NoInfluenceGivesNoStepAndNoThicknessIsRefused) {
    Location loc(true);
    loc.Run();
    loc.MeasureWith({450000, 40000, 15000, 1e6});
    for (double& v : loc.w) v = 0;
    auto ctx = loc.Ctx();
    // With all weights zero the column is zero, and the quotient would be 0 / 0; the step is
    // defined as 0 instead.
    EXPECT_EQ(dpthstep(ctx, loc.memory, loc.E, loc.c, 0), 0.0);
    loc.sys.thickness[2] = 0;
    EXPECT_THROW(dpthstep(ctx, loc.memory, loc.E, loc.c, 0), StepError);
}

// ---------------------------------------------------------------------------

// A hand-made deflection table for gradupd: c[j][i] at the top of layer j.
// Compressions at sensor i: layer 1 a_i, layer 2 b_i, layer 3 (below its
// top) d_i, each times E_j gives W(i, j).
struct Compliance {
    Location loc;
    // x holds the reciprocals of the moduli the refinement should find. Three sensors for three
    // unknowns make a square system, so the solution is exact up to rounding.
    Compliance(const double x[3]) {
        const double a[] = {0.004, 0.002, 0.001};
        const double b[] = {0.003, 0.003, 0.002};
        const double d[] = {0.002, 0.004, 0.005};
        loc.ns = 3;
        // Rows are summed from the bottom up, so differences of neighbouring rows give the
        // compressions back. Sensor 0 has 0.002, 0.005 and 0.009, and with the first test's x its
        // reading is 0.003333 + 0.004 + 0.003333 = 0.010667.
        for (int i = 0; i < 3; ++i) {
            loc.c[2][i] = d[i];
            loc.c[1][i] = d[i] + b[i];
            loc.c[0][i] = d[i] + b[i] + a[i];
            // m = sum of W(i, j) x_j with x_j = 1 / E'_j.
            loc.m[i] = a[i] * loc.E[0] * x[0] + b[i] * loc.E[1] * x[1] + d[i] * loc.E[2] * x[2];
        }
    }
};

TEST(LastLayerRefinement, SolvesTheComplianceModelForTheLastModulusOnly) {
    const double x[] = {1 / 600000.0, 1 / 30000.0, 1 / 9000.0};
    Compliance t(x);
    auto ctx = t.loc.Ctx();
    gradupd(ctx, t.loc.E, t.loc.c, 'n');
    // The model solves for 600000 and 30000 in the upper layers too, but those values are not
    // written back.
    EXPECT_EQ(t.loc.E[0], 500000.0);
    EXPECT_EQ(t.loc.E[1], 40000.0);
    EXPECT_NEAR(t.loc.E[2], 9000.0, 1e-6);
}

TEST(LastLayerRefinement, NegativeSolutionGivesTheFallback) {
    // A negative reciprocal for the last layer makes a basin that no positive modulus fits.
    const double neg[] = {1 / 600000.0, 1 / 30000.0, -1 / 9000.0};
    Compliance t(neg);
    auto ctx = t.loc.Ctx();
    gradupd(ctx, t.loc.E, t.loc.c, 'n');
    // The fallback value replaces the modulus; the previous 15000 is not kept.
    EXPECT_EQ(t.loc.E[2], 5000.0);
    EXPECT_EQ(t.loc.E[1], 40000.0);
}

TEST(LastLayerRefinement, WithAStiffLayerTheLayerAboveItIsRefined) {
    Location loc(true);
    loc.ns = 3;
    // Four layers; the stiff one (index 3) is not solved for.
    const double a[] = {0.004, 0.002, 0.001}, b[] = {0.003, 0.003, 0.002}, d[] = {0.002, 0.004, 0.005},
                 e[] = {0.0005, 0.001, 0.002};
    const double x[] = {1 / 600000.0, 1 / 30000.0, 1 / 11000.0};
    for (int i = 0; i < 3; ++i) {
        // The stiff layer's own deflection is part of every row above it and cancels in the row
        // differences; the measured values below leave it out.
        loc.c[3][i] = e[i];
        loc.c[2][i] = e[i] + d[i];
        loc.c[1][i] = e[i] + d[i] + b[i];
        loc.c[0][i] = e[i] + d[i] + b[i] + a[i];
        loc.m[i] = a[i] * loc.E[0] * x[0] + b[i] * loc.E[1] * x[1] + d[i] * loc.E[2] * x[2];
    }
    auto ctx = loc.Ctx();
    // Lower case is accepted as well as 'Y'. The refined layer is then the third, not the last.
    gradupd(ctx, loc.E, loc.c, 'y');
    EXPECT_NEAR(loc.E[2], 11000.0, 1e-6);
    EXPECT_EQ(loc.E[3], 1e6);
    EXPECT_EQ(loc.E[0], 500000.0);
}

TEST(LastLayerRefinement, AnUnsolvableModelThrows) {
    const double x[] = {1 / 600000.0, 1 / 30000.0, 1 / 9000.0};
    Compliance t(x);
    t.loc.ns = 2;  // two readings for three unknowns
    auto ctx = t.loc.Ctx();
    EXPECT_THROW(gradupd(ctx, t.loc.E, t.loc.c, 'n'), StepError);
    t.loc.ns = 3;
    t.loc.w[1] = 0;  // a deleted reading leaves a dependent system
    EXPECT_THROW(gradupd(ctx, t.loc.E, t.loc.c, 'n'), StepError);
    // Neither failure may leave a changed modulus behind.
    EXPECT_EQ(t.loc.E[2], 15000.0);
}

}  // namespace
}  // namespace zk::rendal
