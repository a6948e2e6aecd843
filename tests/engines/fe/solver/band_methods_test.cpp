// The band solver's two methods, its own reduction and LAPACK's banded
// Cholesky, on the finite-element cases: their displacements differ by
// rounding only, at most 1e-10 of the largest one and of each one above
// 1e-3 of it, in one solution and at the end of a whole nonlinear run; and
// the program takes the faster one for the mesh.
#include "engines/fe/solver/fe_assembly.h"
#include "engines/fe/solver/fe_band_solver.h"
#include "engines/fe/solver/fe_driver.h"
#include "engines/fe/solver/fe_halfspace.h"
#include "engines/fe/solver/fe_mesh.h"
#include "engines/fe/solver/fe_nonlinear.h"
#include "tests/engines/fe/solver/pavement_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace zs = zk::fe::solver;
using zk_fe_test::PavementCase;

namespace {

constexpr double kRelative = 1e-10;

// The typical pavement on its default mesh and on the largest, the
// smallest mesh (one element per zone and layer) and three linear layers.
struct Case {
    const char* name;
    PavementCase pavement;
};

std::vector<Case> Cases() {
    PavementCase smallest = zk_fe_test::TypicalPavement();
    smallest.layerElements = {1, 1, 1};
    for (int& z : smallest.zones) z = 1;
    PavementCase linear = zk_fe_test::TypicalPavement();
    linear.layers = {zk_fe_test::LinearLayer("Asphalt", 4.0f, 500000.0f, 0.35f),
                     zk_fe_test::LinearLayer("Base", 8.0f, 30000.0f, 0.4f),
                     zk_fe_test::LinearLayer("Subgrade", 50.5f, 7500.0f, 0.45f)};
    return {{"default mesh", zk_fe_test::TypicalPavement()},
            {"largest mesh", zk_fe_test::LargestPavement()},
            {"smallest mesh", smallest},
            {"linear layers", linear}};
}

std::unique_ptr<zs::RunData> Model(const PavementCase& c) {
    auto run = std::make_unique<zs::RunData>();
    run->in = zk_fe_test::PavementInput(c);
    zs::ConvertForAnalysis(run->in);
    zs::BuildModel(*run);
    return run;
}

// Every displacement of x within the tolerance of y's: relative to the
// largest, and relative to itself where it is above 1e-3 of the largest.
// (Far smaller ones, radial displacements far out, come out of larger ones
// cancelling: there the rounding of any solver is a larger part of them.)
void ExpectAgreement(const std::vector<double>& x, const std::vector<double>& y) {
    ASSERT_EQ(x.size(), y.size());
    double largest = 0.0;
    for (double v : y) largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 0.0);
    double worst = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        const double diff = std::fabs(x[i] - y[i]);
        worst = std::max(worst, diff / largest);
        ASSERT_LE(diff, kRelative * largest) << "equation " << i;
        if (std::fabs(y[i]) > 1e-3 * largest) ASSERT_LE(diff, kRelative * std::fabs(y[i])) << "equation " << i;
    }
    std::printf("largest difference %.2e of the largest displacement\n", worst);
}

}  // namespace

TEST(SolverBandMethods, OneSolutionDiffersByRoundingOnly) {
    if (!zs::CholeskyAvailable()) GTEST_SKIP() << "built without LAPACK";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto run = Model(c.pavement);
        auto system = std::make_unique<zs::BandSystem>();
        zs::NonlinearState state;
        zs::IterateModuli(*run, *system, state, true, {}, 1);  // sizes and assembles it
        zs::Assemble(*run, *system, 2);
        auto flexibility = std::make_unique<zs::HalfSpaceMatrix>();
        auto stiffness = std::make_unique<zs::HalfSpaceMatrix>();
        run->mesh.springModulus = static_cast<float>(zs::SpringModulus(run->mesh));
        ASSERT_TRUE(zs::HsBound(zs::HalfSpaceOf(*run), *flexibility, *stiffness).ok);
        zs::AddHalfSpace(*system, {stiffness->order, zs::HalfSpaceMatrix::kStride, &(*stiffness)(1, 1)});
        zs::BandSystem reduced = *system, factored = *system;
        zs::SolveBand(reduced, zs::BandMethod::Reduction);
        zs::SolveBand(factored, zs::BandMethod::Cholesky);
        ExpectAgreement(factored.load, reduced.load);
    }
}

TEST(SolverBandMethods, AWholeNonlinearRunDiffersByRoundingOnly) {
    if (!zs::CholeskyAvailable()) GTEST_SKIP() << "built without LAPACK";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<double> displacements[2];
        int iterations[2] = {};
        const zs::BandMethod methods[2] = {zs::BandMethod::Reduction, zs::BandMethod::Cholesky};
        for (int k = 0; k < 2; ++k) {
            auto run = Model(c.pavement);
            auto system = std::make_unique<zs::BandSystem>();
            system->method = methods[k];
            zs::NonlinearState state;
            const zs::IterationResult r = zs::IterateModuli(*run, *system, state, true);
            ASSERT_TRUE(r.converged) << r.failure;
            displacements[k] = system->load;
            iterations[k] = r.iterations;
        }
        EXPECT_EQ(iterations[1], iterations[0]);
        ExpectAgreement(displacements[1], displacements[0]);
    }
}

TEST(SolverBandMethods, TheProgramTakesLapackOnTheWideBandsOnly) {
    // Half-bandwidths 2 (NX + 1) + 2: the smallest mesh 12, 20 across 44,
    // the default mesh 180, the largest 244.
    EXPECT_EQ(zs::BandMethodFor(32, 12), zs::BandMethod::Reduction);
    EXPECT_EQ(zs::BandMethodFor(1640, 44), zs::BandMethod::Reduction);
    const zs::BandMethod wide = zs::CholeskyAvailable() ? zs::BandMethod::Cholesky : zs::BandMethod::Reduction;
    EXPECT_EQ(zs::BandMethodFor(7216, 180), wide);
    EXPECT_EQ(zs::BandMethodFor(19440, 244), wide);
}
