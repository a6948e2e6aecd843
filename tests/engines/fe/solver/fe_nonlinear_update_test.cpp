// The modulus update over a mesh: the stress at an element's centre against
// Hooke's law for a uniform strain, columns of granular and cohesive
// material under uniform pressure (one-dimensional compression, so the
// stress of every element and the modulus it settles on follow by hand),
// linear layers that converge at once, the iteration limit, and a pavement
// on the elastic half-space carried to convergence.
#include "engines/fe/solver/fe_assembly.h"
#include "engines/fe/solver/fe_mesh.h"
#include "engines/fe/solver/fe_nonlinear.h"
#include "engines/fe/solver/fe_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zs = zk::fe::solver;

namespace {

const double kPi = 3.14159265358979323846;

// A column r0..r0 + sum(widths), `rows` elements of height h each, of one
// layer; radial freedoms fixed on both sides (rollers), the bottom row fixed,
// numbered row by row from the surface like the pavement mesh. Pressure p on
// the top. Overburden from the layer's density at each element's mid-depth.
std::unique_ptr<zs::RunData> Column(const std::vector<double>& widths, int rows, double h, const zs::Layer& layer,
                                    double p, double startModulus) {
    auto run = std::make_unique<zs::RunData>();
    zs::RunInput& in = run->in;
    in.layerCount = 1;
    in.layers[0] = layer;
    in.layers[0].thickness = static_cast<float>(rows * h);
    in.layerElements[0] = rows;
    zs::Mesh& m = run->mesh;
    const int nx = static_cast<int>(widths.size());
    m.nx = nx;
    m.nz = rows;
    m.elements = nx * rows;
    m.nodes = (nx + 1) * (rows + 1);
    std::vector<double> rs{0.0};
    for (double w : widths) rs.push_back(rs.back() + w);
    int eq = 0;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= nx; ++i) {
            const int n = j * (nx + 1) + i + 1;
            m.r[n] = static_cast<float>(rs[i]);
            m.z[n] = static_cast<float>(-j * h);
            const bool side = i == 0 || i == nx, bottom = j == rows;
            m.dof[n][0] = side || bottom ? 0 : ++eq;
            m.dof[n][1] = bottom ? 0 : ++eq;
        }
    m.equations = eq;
    for (int row = 0, e = 0; row < rows; ++row)
        for (int i = 0; i < nx; ++i) {
            ++e;
            const int tl = row * (nx + 1) + i + 1;
            m.elementNodes[e] = {tl + nx + 1, tl + nx + 2, tl + 1, tl};
            m.modulus[e] = static_cast<float>(startModulus);
            m.poisson[e] = layer.poisson;
            m.overburden[e] = static_cast<float>(-(row + 0.5) * h * layer.density);
        }
    for (int i = 0; i < nx; ++i) {
        const double ra = rs[i], rb = rs[i + 1], L = rb - ra;
        m.load[i + 1][7] = static_cast<float>(-2.0 * kPi * p * L * (2.0 * ra + rb) / 6.0);
        m.load[i + 1][5] = static_cast<float>(-2.0 * kPi * p * L * (ra + 2.0 * rb) / 6.0);
    }
    zs::HalfBandwidth(*run);
    return run;
}

// The stress every element of such a column carries, with its overburden:
// vertical -p + sv, radial and hoop -p v / (1 - v) + Ko sv.
struct ColumnStress {
    double radial, vertical;
};
ColumnStress ColumnStressAt(const zs::Layer& l, double p, double sv) {
    const double v = l.poisson;
    return {-p * v / (1.0 - v) + l.ko * sv, -p + sv};
}

// Settlement of the top: sum over rows of p h (1 + v)(1 - 2v) / (E (1 - v)).
double Settlement(const std::vector<double>& rowModuli, double h, double v, double p) {
    double u = 0.0;
    for (double e : rowModuli) u += p * h * (1 + v) * (1 - 2 * v) / (e * (1 - v));
    return u;
}

zs::Layer Material(int type, double poisson, double ko, double density) {
    zs::Layer l;
    l.type = type;
    l.poisson = static_cast<float>(poisson);
    l.ko = static_cast<float>(ko);
    l.density = static_cast<float>(density);
    // Strong enough that no element of these columns reaches the envelope.
    l.cohesion = 10.0f;
    l.frictionAngle = static_cast<float>(40.0 * kPi / 180.0);
    return l;
}

}  // namespace

TEST(SolverNonlinearUpdate, CentreStressOfAUniformStrainFollowsHookesLaw) {
    auto run = std::make_unique<zs::RunData>();
    zs::Mesh& m = run->mesh;
    m.nx = m.nz = 1;
    m.elements = 1;
    m.nodes = 4;
    const double rr[4] = {2.0, 5.0, 5.0, 2.0}, zz[4] = {-3.0, -3.0, 0.0, 0.0};
    for (int n = 1; n <= 4; ++n) {
        m.r[n] = static_cast<float>(rr[n - 1]);
        m.z[n] = static_cast<float>(zz[n - 1]);
        m.dof[n] = {2 * n - 1, 2 * n};
    }
    m.equations = 8;
    m.elementNodes[1] = {1, 2, 3, 4};
    const double E = 45000.0, v = 0.35;
    m.modulus[1] = static_cast<float>(E);
    m.poisson[1] = static_cast<float>(v);
    // u_r = a r + g z, u_z = b z + k r: strains a, u_r / r at the centre, b,
    // g + k (the bilinear interpolation holds a linear field exactly).
    const double a = 1e-4, b = -3e-4, g = 2e-5, k = -5e-5;
    std::vector<double> u(9, 0.0);
    for (int n = 1; n <= 4; ++n) {
        u[2 * n - 1] = a * rr[n - 1] + g * zz[n - 1];
        u[2 * n] = b * zz[n - 1] + k * rr[n - 1];
    }
    const double rc = 3.5, zc = -1.5;
    const double er = a, eh = (a * rc + g * zc) / rc, ez = b, grz = g + k;
    const double Ef = static_cast<float>(E), vf = static_cast<float>(v);
    const double lambda = Ef * vf / ((1 + vf) * (1 - 2 * vf)), mu = Ef / (2 * (1 + vf));
    const double trace = er + eh + ez;
    const zs::Stress4 s = zs::CentreStress(m, u.data(), 1);
    EXPECT_NEAR(s[0], lambda * trace + 2 * mu * er, 1e-9);
    EXPECT_NEAR(s[1], lambda * trace + 2 * mu * eh, 1e-9);
    EXPECT_NEAR(s[2], lambda * trace + 2 * mu * ez, 1e-9);
    EXPECT_NEAR(s[3], mu * grz, 1e-9);
}

TEST(SolverNonlinearUpdate, ColumnsSettleOnTheModulusOfTheirStress) {
    struct Case {
        const char* what;
        zs::Layer layer;
        double start;
    };
    zs::Layer granular0 = Material(zs::kGranular, 0.35, 0.6, 125.0 / 1728.0);
    granular0.k1 = 4000.0f;
    granular0.k2 = 0.55f;
    zs::Layer granular1 = granular0;
    granular1.granularModel = 1;
    granular1.k2 = 0.4f;
    zs::Layer cohesive = Material(zs::kCohesive, 0.4, 0.8, 110.0 / 1728.0);
    cohesive.k1 = 6.0f;
    cohesive.k2 = 9000.0f;
    cohesive.k3 = 1100.0f;
    cohesive.k4 = -20.0f;  // the deviator (about 20 psi) lies beyond the breakpoint
    const Case cases[] = {
        {"granular, bulk stress", granular0, 20000.0},
        {"granular, major stress", granular1, 15000.0},
        {"cohesive", cohesive, 14000.0},
    };
    const double p = 60.0, h = 3.0;
    const std::vector<double> widths{2.0, 3.0, 5.0};
    const int rows = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = Column(widths, rows, h, c.layer, p, c.start);
        const zs::Mesh& m = run->mesh;

        // The modulus each row must take, from the law written out here.
        std::vector<double> expected;
        double change = 0.0, base = 0.0;
        for (int row = 0; row < rows; ++row) {
            const double sv = m.overburden[row * m.nx + 1];
            const ColumnStress s = ColumnStressAt(c.layer, p, sv);
            double e = 0.0;
            if (c.layer.type == zs::kCohesive) {
                const double d = s.radial - s.vertical;
                e = d <= c.layer.k1 ? c.layer.k2 + c.layer.k3 * (c.layer.k1 - d)
                                    : c.layer.k2 + c.layer.k4 * (d - c.layer.k1);
            } else if (c.layer.granularModel == 1) {
                e = c.layer.k1 * std::pow(-s.vertical, static_cast<double>(c.layer.k2));
            } else {
                e = c.layer.k1 * std::pow(-(2.0 * s.radial + s.vertical), static_cast<double>(c.layer.k2));
            }
            expected.push_back(static_cast<float>(e));
            change += m.nx * (c.start - expected.back()) * (c.start - expected.back());
            base += m.nx * c.start * c.start;
        }

        // One solution and update: the rows take their moduli and the measure
        // is the relative change from the start.
        zs::BandSystem system;
        zs::NonlinearState state;
        ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
        const zs::UpdateResult first = zs::UpdateModuli(*run, system.load.data(), state);
        ASSERT_TRUE(first.ok) << first.failure;
        EXPECT_NEAR(state.measure, change / base, 1e-6 * change / base);
        EXPECT_EQ(state.failedElements, 0);
        for (int row = 0; row < rows; ++row)
            for (int i = 1; i <= m.nx; ++i) {
                const int e = row * m.nx + i;
                EXPECT_NEAR(m.modulus[e], expected[row], 2e-6 * expected[row]) << "element " << e;
                EXPECT_NEAR(state.totalVertical[e], -p + m.overburden[e], 1e-6 * p) << "element " << e;
            }

        // The loop from the start: the stress does not depend on the moduli
        // here, so the second update finds nothing to change.
        auto again = Column(widths, rows, h, c.layer, p, c.start);
        zs::BandSystem system2;
        zs::NonlinearState state2;
        std::vector<int> stages;
        const zs::IterationResult r = zs::IterateModuli(*again, system2, state2, false, [&](std::int32_t s) {
            stages.push_back(s);
            return 0;
        });
        ASSERT_TRUE(r.converged) << r.failure;
        EXPECT_EQ(r.iterations, 2);
        EXPECT_EQ(stages, (std::vector<int>{2, 99}));
        EXPECT_LT(state2.measure, 1e-10);
        const double settlement = Settlement(expected, h, c.layer.poisson, p);
        EXPECT_NEAR(state2.surfaceDeflection, settlement, 1e-5 * settlement);
        EXPECT_EQ(again->mesh.convergence, static_cast<float>(state2.measure));
    }
}

TEST(SolverNonlinearUpdate, LinearLayersConvergeAfterOneSolutionWithTheirModuliUnchanged) {
    zs::Layer asphalt = Material(zs::kAsphalt, 0.35, 0.5, 145.0 / 1728.0);
    auto run = Column({4.0, 4.0}, 3, 2.0, asphalt, 80.0, 300000.0);
    zs::BandSystem system;
    zs::NonlinearState state;
    const zs::IterationResult r = zs::IterateModuli(*run, system, state, false);
    ASSERT_TRUE(r.converged) << r.failure;
    EXPECT_EQ(r.iterations, 1);
    EXPECT_EQ(state.measure, 0.0);
    for (int e = 1; e <= run->mesh.elements; ++e) EXPECT_EQ(run->mesh.modulus[e], 300000.0f);
    const double settlement = Settlement({300000.0f, 300000.0f, 300000.0f}, 2.0, asphalt.poisson, 80.0);
    EXPECT_NEAR(state.surfaceDeflection, settlement, 1e-5 * settlement);
}

TEST(SolverNonlinearUpdate, TensionFromTheLoadIsDroppedBeforeTheOverburden) {
    // Pulled up by the "pressure": the vertical load stress is tensile, so
    // only the overburden is left vertically.
    zs::Layer granular = Material(zs::kGranular, 0.3, 0.5, 120.0 / 1728.0);
    granular.k1 = 5000.0f;
    granular.k2 = 0.5f;
    auto run = Column({3.0}, 2, 4.0, granular, -20.0, 10000.0);
    zs::BandSystem system;
    zs::NonlinearState state;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    ASSERT_TRUE(zs::UpdateModuli(*run, system.load.data(), state).ok);
    for (int e = 1; e <= 2; ++e) {
        EXPECT_NEAR(state.totalVertical[e], run->mesh.overburden[e], 1e-9) << e;
        EXPECT_TRUE(std::isfinite(run->mesh.modulus[e]));
        EXPECT_GT(run->mesh.modulus[e], 0.0f);
    }
}

TEST(SolverNonlinearUpdate, AnElementWithoutCompressionKeepsItsModulus) {
    // Weightless granular column pulled up: radial and hoop load stresses
    // are tensile, the vertical one is dropped; no bulk compression remains.
    zs::Layer granular = Material(zs::kGranular, 0.3, 0.5, 0.0);
    granular.k1 = 5000.0f;
    granular.k2 = -0.3f;  // a negative power of zero must not be taken
    auto run = Column({3.0}, 2, 4.0, granular, -20.0, 10000.0);
    zs::BandSystem system;
    zs::NonlinearState state;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    const zs::UpdateResult u = zs::UpdateModuli(*run, system.load.data(), state);
    ASSERT_TRUE(u.ok) << u.failure;
    EXPECT_EQ(state.tensileElements, 2);
    EXPECT_EQ(run->mesh.modulus[1], 10000.0f);
    EXPECT_EQ(run->mesh.modulus[2], 10000.0f);
    EXPECT_EQ(state.measure, 0.0);
}

TEST(SolverNonlinearUpdate, ANegativeModulusFromTheLawStopsTheRunWithASentence) {
    zs::Layer cohesive = Material(zs::kCohesive, 0.4, 0.8, 0.0);
    cohesive.k1 = 6.0f;
    cohesive.k2 = 2000.0f;
    cohesive.k3 = 100.0f;
    cohesive.k4 = -200.0f;  // a deviator of about 27 psi gives 2000 - 200 x 21
    auto run = Column({3.0}, 2, 4.0, cohesive, 80.0, 9000.0);
    zs::BandSystem system;
    zs::NonlinearState state;
    const zs::IterationResult r = zs::IterateModuli(*run, system, state, false);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(r.iterations, 1);
    EXPECT_NE(r.failure.find("element 1 (layer 1)"), std::string::npos) << r.failure;
    // The moduli are left as they were before the update.
    EXPECT_EQ(run->mesh.modulus[1], 9000.0f);
}

TEST(SolverNonlinearUpdate, TheIterationLimitEndsARunThatHasNotSettled) {
    zs::Layer granular = Material(zs::kGranular, 0.35, 0.6, 0.0);
    granular.k1 = 4000.0f;
    granular.k2 = 0.5f;
    auto run = Column({2.0, 2.0}, 2, 3.0, granular, 60.0, 90000.0);
    zs::BandSystem system;
    zs::NonlinearState state;
    const zs::IterationResult r = zs::IterateModuli(*run, system, state, false, {}, 1);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(r.iterations, 1);
    EXPECT_NE(r.failure.find("did not settle within 1 iterations"), std::string::npos) << r.failure;

    // A stop asked for before the second solution ends the loop there.
    auto again = Column({2.0, 2.0}, 2, 3.0, granular, 60.0, 90000.0);
    zs::BandSystem system2;
    const zs::IterationResult s =
        zs::IterateModuli(*again, system2, state, false, [](std::int32_t stage) { return stage == 2 ? -1 : 0; });
    EXPECT_TRUE(s.stopped);
    EXPECT_EQ(s.iterations, 1);
}

TEST(SolverNonlinearUpdate, APavementOnTheHalfSpaceConvergesToFiniteModuli) {
    auto run = std::make_unique<zs::RunData>();
    zs::RunInput& in = run->in;
    in.tirePressure = 80.0f;
    in.contactRadius = 6.0f;
    in.lateralFactor = 12;
    in.zoneElements = {2, 2, 2, 2};
    in.layerCount = 3;
    in.layerElements = {2, 3, 4};
    zs::Layer& ac = in.layers[0];
    ac = Material(zs::kAsphalt, 0.35, 0.5, 145.0 / 1728.0);
    ac.thickness = 4.0f;
    ac.modulus = 400000.0f;
    zs::Layer& base = in.layers[1];
    base = Material(zs::kGranular, 0.35, 0.6, 130.0 / 1728.0);
    base.thickness = 10.0f;
    base.k1 = 6000.0f;
    base.k2 = 0.5f;
    base.cohesion = 0.0f;
    zs::Layer& sub = in.layers[2];
    sub = Material(zs::kCohesive, 0.4, 0.8, 115.0 / 1728.0);
    sub.thickness = 30.0f;
    sub.k1 = 6.0f;
    sub.k2 = 7000.0f;
    sub.k3 = 1000.0f;
    sub.k4 = -100.0f;
    sub.cohesion = 8.0f;
    zs::BuildModel(*run);

    zs::BandSystem system;
    zs::NonlinearState state;
    const zs::IterationResult r = zs::IterateModuli(*run, system, state, true);
    ASSERT_TRUE(r.converged) << r.failure;
    EXPECT_LT(state.measure, zs::kConvergenceTolerance);
    EXPECT_GE(r.iterations, 2);
    RecordProperty("iterations", r.iterations);
    EXPECT_GT(state.surfaceDeflection, 0.0);
    EXPECT_TRUE(std::isfinite(state.surfaceDeflection));
    const zs::Mesh& m = run->mesh;
    for (int e = 1; e <= m.elements; ++e) {
        EXPECT_TRUE(std::isfinite(m.modulus[e])) << e;
        EXPECT_GT(m.modulus[e], 0.0f) << e;
    }
    // The asphalt keeps its modulus; the spring follows the bottom row.
    EXPECT_EQ(m.modulus[1], 400000.0f);
    EXPECT_NEAR(m.springModulus, zs::SpringModulus(m), 1e-3 * m.springModulus);
}

TEST(SolverNonlinearUpdate, AnUnloadedGranularElementKeepsItsOverburdenModulus) {
    // No load: the stress is the overburden alone, vertical sv and lateral
    // Ko sv, so model 0 gives K1 (-(1 + 2 Ko) sv)^K2, the starting value.
    zs::Layer granular = Material(zs::kGranular, 0.35, 0.6, 130.0 / 1728.0);
    granular.k1 = 6000.0f;
    granular.k2 = 0.5f;
    auto run = Column({3.0, 3.0}, 3, 4.0, granular, 0.0, 1.0);
    zs::Mesh& m = run->mesh;
    for (int e = 1; e <= m.elements; ++e) m.modulus[e] = zs::GranularModulus(granular, m.overburden[e]);
    zs::BandSystem system;
    zs::NonlinearState state;
    const zs::IterationResult r = zs::IterateModuli(*run, system, state, false);
    ASSERT_TRUE(r.converged) << r.failure;
    EXPECT_EQ(r.iterations, 1);
    EXPECT_EQ(state.failedElements, 0);
    for (int e = 1; e <= m.elements; ++e) {
        const double sv = m.overburden[e];
        const double hand = 6000.0 * std::sqrt(-(1.0 + 2.0 * static_cast<double>(granular.ko)) * sv);
        EXPECT_NEAR(m.modulus[e], hand, 1e-5 * hand) << e;
    }
    EXPECT_LT(state.measure, 1e-12);
}
