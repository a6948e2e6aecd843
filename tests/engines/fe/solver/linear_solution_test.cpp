// Assembly, the half-space addition and one linear solution: a column under
// uniform pressure against one-dimensional constrained compression, the
// pavement mesh of four elements across and one down against S x = F, a
// second iteration's restore of the load, and the failures of the stage.
#include "engines/fe/solver/fe_assembly.h"
#include "engines/fe/solver/fe_mesh.h"
#include "engines/fe/solver/fe_stiffness.h"

#include "platform/ftnio.h"
#include "tests/engines/fe/solver/column_fixture.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zs = zk::fe::solver;

namespace {

using zk_fe_test::Column;
using zk_fe_test::ColumnLayer;
using zk_fe_test::kPi;

// Settlement of the top under p, layer by layer:
// p h (1 + v)(1 - 2v) / (E (1 - v)).
double ConstrainedCompression(const std::vector<ColumnLayer>& layers, double p) {
    double u = 0.0;
    for (const auto& l : layers) {
        const double E = static_cast<float>(l.modulus), v = static_cast<float>(l.poisson);
        u += p * l.thickness * (1 + v) * (1 - 2 * v) / (E * (1 - v));
    }
    return u;
}

}  // namespace

TEST(SolverLinear, AColumnUnderUniformPressureSettlesAsInConstrainedCompression) {
    struct Case {
        const char* what;
        double r0;
        std::vector<double> widths;
        std::vector<ColumnLayer> layers;
        double p;
    };
    const Case cases[] = {
        {"one element across, on the axis", 0.0, {4.0}, {{20.0, 5, 30000.0, 0.3}}, 80.0},
        {"three across, uneven", 0.0, {1.0, 2.5, 6.0}, {{12.0, 4, 500000.0, 0.35}}, 100.0},
        {"an annulus off the axis", 6.0, {3.0, 3.0}, {{10.0, 2, 15000.0, 0.45}}, 60.0},
        {"two layers", 0.0, {2.0, 4.0, 8.0}, {{4.0, 2, 400000.0, 0.35}, {30.0, 6, 12000.0, 0.4}}, 90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = Column(c.r0, c.widths, c.layers, c.p);
        zs::BandSystem system;
        const zs::LinearStageResult result = zs::SolveLinearStage(*run, system, 1);
        ASSERT_TRUE(result.solved) << result.failure;

        const zs::Mesh& m = run->mesh;
        const double expected = ConstrainedCompression(c.layers, c.p);
        // Every top node settles by the closed form (downward: negative);
        // no interior node moves sideways.
        for (int i = 1; i <= m.nx + 1; ++i)
            EXPECT_NEAR(system.load[m.dof[i][1]], -expected, 2e-6 * expected) << "top node " << i;
        for (int n = 1; n <= m.nodes; ++n)
            if (m.dof[n][0]) {
                EXPECT_NEAR(system.load[m.dof[n][0]], 0.0, 1e-6 * expected) << "node " << n;
            }
        // Halfway down a one-layer column, half the settlement.
        if (c.layers.size() == 1 && c.layers[0].elements % 2 == 0) {
            const int mid = c.layers[0].elements / 2 * (m.nx + 1) + 1;
            EXPECT_NEAR(system.load[m.dof[mid][1]], -expected / 2.0, 2e-6 * expected);
        }

        // A second iteration with the moduli unchanged: the same settlement,
        // the load neither added again nor taken from the displacements.
        const std::vector<double> first = system.load;
        const std::vector<double> saved = system.savedLoad;
        ASSERT_TRUE(zs::SolveLinearStage(*run, system, 2).solved);
        EXPECT_EQ(system.savedLoad, saved);
        for (int k = 1; k <= m.equations; ++k) EXPECT_NEAR(system.load[k], first[k], 1e-12 * expected) << k;

        // Stiffer everywhere by 4: a quarter of the settlement.
        for (int e = 1; e <= m.elements; ++e) run->mesh.modulus[e] *= 4.0f;
        ASSERT_TRUE(zs::SolveLinearStage(*run, system, 3).solved);
        EXPECT_NEAR(system.load[m.dof[1][1]], -expected / 4.0, 2e-6 * expected);
        EXPECT_EQ(system.solutions, 3);
    }
}

TEST(SolverLinear, FourElementsAcrossAndOneDownSolveTheirSystemWithTheHalfSpace) {
    auto run = std::make_unique<zs::RunData>();
    zs::RunInput& in = run->in;
    in.layerCount = 1;
    in.layers[0].type = zs::kAsphalt;
    in.layers[0].thickness = 6.0f;
    in.layers[0].modulus = 300000.0f;
    in.layers[0].poisson = 0.35f;
    in.zoneElements = {1, 1, 1, 1};
    in.layerElements[0] = 1;
    in.contactRadius = 5.0f;
    in.lateralFactor = 10;
    in.tirePressure = 80.0f;
    zs::MeshDimensions(*run);
    zs::GenerateMesh(*run);
    zs::SetPoissonRatios(*run);
    zs::InitialModuli(*run);
    zs::LoadVector(*run);
    zs::HalfBandwidth(*run);
    const zs::Mesh& m = run->mesh;
    ASSERT_EQ(m.equations, 16);
    ASSERT_EQ(m.halfBandwidth, 12);
    ASSERT_EQ(m.bottomEquations, 8);

    // Without the half-space below it the mesh floats: the solution says so.
    zs::BandSystem floating;
    const zs::LinearStageResult loose = zs::SolveLinearStage(*run, floating, 1);
    EXPECT_FALSE(loose.solved);
    EXPECT_NE(loose.failure.find("singular or not positive definite"), std::string::npos) << loose.failure;

    // A stand-in half-space: springs coupled to their neighbours, symmetric
    // and positive definite (the true one is built elsewhere).
    const int nb = 8;
    std::vector<double> h(nb * nb, 0.0);
    for (int i = 0; i < nb; ++i) {
        h[i * nb + i] = 40000.0 + 1000.0 * i;
        if (i + 1 < nb) h[i * nb + i + 1] = h[(i + 1) * nb + i] = -5000.0;
        if (i + 3 < nb) h[i * nb + i + 3] = h[(i + 3) * nb + i] = 1200.0;
    }
    const zs::HalfSpaceTerms half{nb, nb, h.data()};

    zs::BandSystem system;
    zs::Assemble(*run, system, 1);
    zs::AddHalfSpace(system, half);
    const zs::BandSystem assembled = system;  // before the solution overwrites it
    // The half-space terms sit on the last 8 equations.
    zs::BandSystem elementsOnly;
    zs::Assemble(*run, elementsOnly, 1);
    for (int i = 1; i <= nb; ++i)
        for (int j = i; j <= nb; ++j)
            EXPECT_DOUBLE_EQ(assembled.At(8 + i, 8 + j) - elementsOnly.At(8 + i, 8 + j), h[(i - 1) * nb + j - 1]);
    for (int i = 1; i <= 8; ++i)
        for (int j = i; j <= 16; ++j) EXPECT_EQ(assembled.At(i, j), elementsOnly.At(i, j));

    zs::SolveBand(system);
    // S x = F with the assembled matrix, to rounding.
    double scale = 0.0;
    for (int i = 1; i <= 16; ++i) scale = std::max(scale, std::fabs(assembled.savedLoad[i]));
    ASSERT_GT(scale, 0.0);
    for (int i = 1; i <= 16; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= 16; ++j) sum += assembled.At(i, j) * system.load[j];
        EXPECT_NEAR(sum, assembled.savedLoad[i], 1e-9 * scale) << i;
    }
    // The load went in once, downward, and adds up to the contact force.
    double total = 0.0;
    for (int n = 1; n <= m.nodes; ++n)
        if (m.dof[n][1]) total += assembled.savedLoad[m.dof[n][1]];
    EXPECT_NEAR(total, -80.0 * kPi * 25.0, 1e-3);
    // The loaded top moves down.
    EXPECT_LT(system.load[m.dof[1][1]], 0.0);

    // The stage with the half-space gives the same displacements.
    zs::BandSystem staged;
    ASSERT_TRUE(zs::SolveLinearStage(*run, staged, 1, &half).solved);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(staged.load[k], system.load[k]) << k;

    // A half-space wider than the band or the system is refused.
    std::vector<double> wide(20 * 20, 0.0);
    EXPECT_THROW(zs::AddHalfSpace(system, zs::HalfSpaceTerms{17, 20, wide.data()}), std::length_error);
    EXPECT_THROW(zs::AddHalfSpace(system, zs::HalfSpaceTerms{13, 20, wide.data()}), std::length_error);
    EXPECT_THROW(zs::AddHalfSpace(system, zs::HalfSpaceTerms{8, 7, h.data()}), std::length_error);
}

TEST(SolverLinear, ACollapsedElementEndsTheStageWithItsReportLine) {
    zk::test::ScratchDir dir;
    auto run = Column(0.0, {0.001, 4.0}, {{0.001, 1, 30000.0, 0.3}, {10.0, 2, 30000.0, 0.3}}, 80.0);
    const std::string path = dir.File("run.cxo");
    zs::LinearStageResult result;
    {
        zk::ftn::RecordFile report(path);
        report.Write(" head");
        zs::BandSystem system;
        result = zs::SolveLinearStage(*run, system, 1, nullptr, &report);
        report.Close();
    }
    EXPECT_FALSE(result.solved);
    EXPECT_NE(result.failure.find("element 1: Error, zero or negative jacobian determinant."), std::string::npos)
        << result.failure;
    EXPECT_EQ(zk::test::ReadFile(path), " head\n Error, zero or negative jacobian determinant.\n");
}

TEST(SolverLinear, ABadMaterialEndsTheStageNamingTheElement) {
    auto run = Column(0.0, {2.0, 2.0}, {{10.0, 2, 30000.0, 0.3}}, 80.0);
    run->mesh.poisson[3] = 0.5f;
    zs::BandSystem system;
    const zs::LinearStageResult result = zs::SolveLinearStage(*run, system, 1);
    EXPECT_FALSE(result.solved);
    EXPECT_NE(result.failure.find("element 3"), std::string::npos) << result.failure;

    // A later iteration must find the system the first one sized.
    auto other = Column(0.0, {2.0}, {{10.0, 2, 30000.0, 0.3}}, 80.0);
    zs::BandSystem sized;
    ASSERT_TRUE(zs::SolveLinearStage(*other, sized, 1).solved);
    zs::BandSystem unsized;
    EXPECT_THROW(zs::Assemble(*other, unsized, 2), std::logic_error);
}
