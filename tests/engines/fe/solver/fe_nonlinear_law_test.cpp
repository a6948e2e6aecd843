// The material side of the modulus update, against values worked by hand:
// principal stresses of an r-z stress, the Mohr-Coulomb limit, the granular
// power law and the bilinear cohesive law, the rebuilt components, the
// spring modulus of the bottom row and the geostatic stress at a depth.
#include "engines/fe/solver/fe_nonlinear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zs = zk::fe::solver;

namespace {

const double kPi = 3.14159265358979323846;

zs::Principal Values(double largest, double middle, double smallest) {
    zs::Principal p;
    p.value = {largest, middle, smallest};
    p.axis = {0, 1, 2};
    return p;
}

zs::Layer Granular(double k1, double k2, int model) {
    zs::Layer l;
    l.type = zs::kGranular;
    l.k1 = static_cast<float>(k1);
    l.k2 = static_cast<float>(k2);
    l.granularModel = model;
    return l;
}

}  // namespace

TEST(SolverNonlinearLaw, PrincipalValuesOfAnRzStressAreSortedWithTheirAxes) {
    // r-z part: mean -20, radius sqrt(10^2 + 10^2); the hoop value -5 is the
    // largest. The angle is atan2(-20, 20) / 2 = -22.5 degrees.
    const zs::Stress4 s{-10.0, -5.0, -30.0, -10.0};
    const zs::Principal p = zs::PrincipalStresses(s);
    const double radius = std::sqrt(200.0);
    EXPECT_NEAR(p.value[0], -5.0, 1e-12);
    EXPECT_NEAR(p.value[1], -20.0 + radius, 1e-12);
    EXPECT_NEAR(p.value[2], -20.0 - radius, 1e-12);
    EXPECT_EQ(p.axis[0], 1);
    EXPECT_EQ(p.axis[1], 0);
    EXPECT_EQ(p.axis[2], 2);
    EXPECT_NEAR(p.cosine, std::cos(-kPi / 8.0), 1e-14);
    EXPECT_NEAR(p.sine, std::sin(-kPi / 8.0), 1e-14);

    // Put back unchanged, the values give the stress again; without a
    // failure the components are returned as they came.
    const zs::Stress4 back = zs::RotateBack(p, true, {});
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], s[i], 1e-12) << i;
    const zs::Stress4 same = zs::RotateBack(p, false, s);
    EXPECT_EQ(same, s);

    // Without shear and radial below vertical the angle is atan2(0, -2) / 2
    // = 90 degrees: the rotated radial axis is the vertical one.
    const zs::Stress4 plain{-3.0, -7.0, -1.0, 0.0};
    const zs::Principal q = zs::PrincipalStresses(plain);
    EXPECT_NEAR(q.value[0], -1.0, 1e-12);
    EXPECT_NEAR(q.value[1], -3.0, 1e-12);
    EXPECT_NEAR(q.value[2], -7.0, 1e-12);
    EXPECT_EQ(q.axis[0], 0);
    EXPECT_EQ(q.axis[1], 2);
    EXPECT_EQ(q.axis[2], 1);
    const zs::Stress4 plainBack = zs::RotateBack(q, true, {});
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(plainBack[i], plain[i], 1e-12) << i;
    const zs::Principal z = zs::PrincipalStresses({0.0, 0.0, 0.0, 0.0});
    for (double v : z.value) EXPECT_EQ(v, 0.0);
}

TEST(SolverNonlinearLaw, RebuiltComponentsCarryTheCorrectedValuesBackOnTheirAxes) {
    // Pure shear 10 in r-z: principal +10 and -10 at 45 degrees, hoop 0.
    zs::Principal p = zs::PrincipalStresses({0.0, 0.0, 0.0, 10.0});
    EXPECT_NEAR(p.value[0], 10.0, 1e-12);
    EXPECT_NEAR(p.value[2], -10.0, 1e-12);
    // Correct them to -2 and -8: radial = vertical = -5, shear = 3.
    p.value[0] = -2.0;
    p.value[2] = -8.0;
    const zs::Stress4 s = zs::RotateBack(p, true, {});
    EXPECT_NEAR(s[0], -5.0, 1e-12);
    EXPECT_NEAR(s[1], 0.0, 1e-12);
    EXPECT_NEAR(s[2], -5.0, 1e-12);
    EXPECT_NEAR(s[3], 3.0, 1e-12);
}

TEST(SolverNonlinearLaw, MohrCoulombLimitsThePrincipalValuesAsWorkedByHand) {
    // phi = 30 degrees: T^2 = 1/3, P^2 = 3, P = sqrt 3. Compressions positive
    // in the comments: S1 major, S3 minor, V total vertical.
    const double t = std::tan(kPi / 6.0), pp = std::sqrt(3.0);
    struct Case {
        const char* what;
        double cohesion, v, s3, s1;
        bool fails;
        double s3After, s1After;
    };
    const double c2 = 2.0;
    const double l2 = 30.0 / 3.0 - 2.0 * c2 * t;  // 7.6906
    const double k2 = -2.0 * c2 / 3.0;            // -1.3333
    const Case cases[] = {
        {"inside the envelope", 0.0, 30.0, 12.0, 30.0, false, 12.0, 30.0},
        {"minor below L: S3 := L, S1 := V", 0.0, 30.0, 8.0, 25.0, true, 10.0, 30.0},
        {"minor above V: S3 := L, S1 := V", 0.0, 30.0, 31.0, 40.0, true, 10.0, 30.0},
        {"major beyond the envelope: S1 := 3 S3", 0.0, 30.0, 11.0, 40.0, true, 11.0, 33.0},
        {"cohesion widens it", c2, 30.0, 8.0, 30.0, false, 8.0, 30.0},
        {"cohesion, major beyond", c2, 30.0, 8.0, 40.0, true, 8.0, 24.0 + 2.0 * c2 * pp},
        {"cohesion, minor below L", c2, 30.0, 7.0, 20.0, true, l2, 30.0},
        {"L below K, inside", c2, 1.0, 0.5, 1.0, false, 0.5, 1.0},
        {"L below K, minor above V: S3 := K", c2, 1.0, 2.0, 1.0, true, k2, 1.0},
        {"L below K, minor above V, major beyond Smax(K)", c2, 1.0, 2.0, 5.0, true, k2, 3.0 * k2 + 2.0 * c2 * pp},
        {"L below K, major beyond Smax(S3)", c2, 1.0, 0.5, 9.0, true, 0.5, 1.5 + 2.0 * c2 * pp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zs::Layer layer = Granular(1.0, 0.0, 0);
        layer.cohesion = static_cast<float>(c.cohesion);
        layer.frictionAngle = static_cast<float>(kPi / 6.0);
        zs::Principal p = Values(-c.s3, -17.5, -c.s1);
        EXPECT_EQ(zs::MohrCoulomb(p, -c.v, layer), c.fails);
        EXPECT_NEAR(-p.value[0], c.s3After, 2e-5 * (1.0 + std::fabs(c.s3After)));
        EXPECT_NEAR(-p.value[2], c.s1After, 2e-5 * (1.0 + std::fabs(c.s1After)));
        EXPECT_EQ(p.value[1], -17.5);  // the middle value is never touched
    }
}

TEST(SolverNonlinearLaw, WithoutCohesionOrFrictionEveryStressedElementIsCorrected) {
    zs::Layer layer = Granular(1.0, 0.0, 0);
    // T = P = 1: the minor stress is set to V and the major one to V.
    zs::Principal p = Values(-10.0, -10.0, -30.0);
    EXPECT_TRUE(zs::MohrCoulomb(p, -30.0, layer));
    EXPECT_NEAR(p.value[0], -30.0, 1e-5);
    EXPECT_NEAR(p.value[2], -30.0, 1e-5);
}

TEST(SolverNonlinearLaw, GranularPowerLawOfTheBulkOrTheMajorStress) {
    struct Case {
        const char* what;
        double k1, k2;
        int model;
        double largest, middle, smallest;
        bool ok;
        double expected;
    };
    const Case cases[] = {
        {"bulk stress 60, K2 = 0.5", 5000.0, 0.5, 0, -10.0, -20.0, -30.0, true, 5000.0 * std::sqrt(60.0)},
        {"major stress 30, K2 = 0.5", 5000.0, 0.5, 1, -10.0, -20.0, -30.0, true, 5000.0 * std::sqrt(30.0)},
        {"bulk 8, K2 = 1/3", 3000.0, 1.0 / 3.0, 0, 1.0, -4.0, -5.0, true, 3000.0 * 2.0},
        {"K2 = 0: K1 whatever the stress", 12000.0, 0.0, 0, -1.0, -2.0, -3.0, true, 12000.0},
        {"tensile bulk stress", 5000.0, 0.5, 0, 5.0, -1.0, -2.0, false, 0.0},
        {"zero bulk stress, negative K2", 5000.0, -0.3, 0, 0.0, 0.0, 0.0, false, 0.0},
        {"model 1, no compression at all", 5000.0, 0.5, 1, 2.0, 1.0, 0.0, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zs::LawModulus m =
            zs::GranularLaw(Values(c.largest, c.middle, c.smallest), Granular(c.k1, c.k2, c.model));
        EXPECT_EQ(m.ok, c.ok);
        EXPECT_EQ(m.noCompression, !c.ok);
        if (c.ok) {
            EXPECT_NEAR(m.modulus, c.expected, 1e-6 * c.expected);
        }
        EXPECT_TRUE(std::isfinite(m.modulus));
    }
    // A power beyond what a stored modulus can hold is no modulus either.
    const zs::LawModulus huge = zs::GranularLaw(Values(-1e30, -1e30, -1e30), Granular(1e30, 8.0, 0));
    EXPECT_FALSE(huge.ok);
    EXPECT_FALSE(huge.noCompression);
}

TEST(SolverNonlinearLaw, CohesiveBilinearLawAroundItsBreakpoint) {
    zs::Layer layer;
    layer.type = zs::kCohesive;
    layer.k1 = 6.0f;     // breakpoint deviator, psi
    layer.k2 = 8000.0f;  // modulus at the breakpoint
    layer.k3 = 1110.0f;  // slope below it
    layer.k4 = -178.0f;  // slope beyond it
    struct Case {
        double deviator;
        bool ok;
        double expected;
    };
    const Case cases[] = {
        {6.0, true, 8000.0},                   // at the breakpoint: K2
        {2.0, true, 8000.0 + 1110.0 * 4.0},    // 12440
        {0.0, true, 8000.0 + 1110.0 * 6.0},    // no deviator: 14660
        {10.0, true, 8000.0 - 178.0 * 4.0},    // 7288
        {60.0, false, 8000.0 - 178.0 * 54.0},  // -1612: no modulus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviator);
        // The deviator is largest minus smallest, whatever their level.
        const zs::LawModulus m = zs::CohesiveLaw(Values(-3.0, -4.0, -3.0 - c.deviator), layer);
        EXPECT_EQ(m.ok, c.ok);
        EXPECT_NEAR(m.modulus, c.expected, 1e-9 * std::fabs(c.expected));
    }
}

TEST(SolverNonlinearLaw, SpringModulusAveragesTheBottomRowWithoutItsOuterThree) {
    auto run = std::make_unique<zs::RunData>();
    zs::Mesh& m = run->mesh;
    struct Case {
        int nx;
        double expected;
    };
    // Bottom row (row 2) moduli 10, 20, 30, ... from the axis; row 1 at 999.
    const Case cases[] = {{6, 20.0}, {4, 10.0}, {5, 15.0}, {2, 15.0}, {1, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nx);
        m.nx = c.nx;
        m.nz = 2;
        m.elements = 2 * c.nx;
        for (int i = 1; i <= c.nx; ++i) {
            m.modulus[i] = 999.0f;
            m.modulus[c.nx + i] = 10.0f * i;
        }
        EXPECT_DOUBLE_EQ(zs::SpringModulus(m), c.expected);
    }
    m.nx = 0;
    m.elements = 0;
    EXPECT_EQ(zs::SpringModulus(m), 0.0);
}

TEST(SolverNonlinearLaw, GeostaticStressAtADepthFromTheLayersAbove) {
    zs::RunInput in;
    in.layerCount = 3;
    in.layers[0].thickness = 4.0f;
    in.layers[0].density = 0.1f;
    in.layers[0].ko = 0.5f;
    in.layers[1].thickness = 6.0f;
    in.layers[1].density = 0.08f;
    in.layers[1].ko = 0.6f;
    in.layers[2].thickness = 100.0f;
    in.layers[2].density = 0.07f;
    in.layers[2].ko = 0.4f;
    const double d0 = in.layers[0].density, d1 = in.layers[1].density, d2 = in.layers[2].density;
    struct Case {
        double depth, weight, ko;
    };
    const Case cases[] = {
        {2.0, 2.0 * d0, 0.5},
        {4.0, 4.0 * d0, 0.5},  // the bottom of layer 1 still belongs to it
        {7.0, 4.0 * d0 + 3.0 * d1, 0.6},
        {50.0, 4.0 * d0 + 6.0 * d1 + 40.0 * d2, 0.4},
        {200.0, 4.0 * d0 + 6.0 * d1 + 190.0 * d2, 0.4},  // below the mesh: the last layer goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        const auto t = zs::AddGeostatic(in, c.depth, {1.0, 2.0, 3.0});
        EXPECT_NEAR(t[0], 1.0 - static_cast<float>(c.ko) * c.weight, 1e-12);
        EXPECT_NEAR(t[1], 2.0 - static_cast<float>(c.ko) * c.weight, 1e-12);
        EXPECT_NEAR(t[2], 3.0 - c.weight, 1e-12);
    }
}

TEST(SolverNonlinearLaw, LimitedPrincipalValuesOfATotalStress) {
    // phi = 30 degrees, no cohesion, total vertical -30: L = 10, K = 0.
    zs::Layer layer = Granular(1.0, 0.0, 0);
    layer.frictionAngle = static_cast<float>(kPi / 6.0);
    struct Case {
        const char* what;
        zs::Stress4 stress;
        bool fails;
        double largest, middle, smallest;
    };
    const Case cases[] = {
        // Tensile hoop 5 above radial 3: the minor stress goes to L = 10 and
        // the middle (3, tensile, above the new largest -10) follows it.
        {"tensile middle follows the limited largest", {3.0, 5.0, -30.0, 0.0}, true, -10.0, -10.0, -30.0},
        // A compressive middle value is left where it is.
        {"compressive middle stays", {-2.0, 5.0, -30.0, 0.0}, true, -10.0, -2.0, -30.0},
        {"inside the envelope", {-12.0, -12.0, -30.0, 0.0}, false, -12.0, -12.0, -30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool failed = !c.fails;
        const zs::Principal p = zs::LimitedPrincipal(c.stress, layer, failed);
        EXPECT_EQ(failed, c.fails);
        EXPECT_NEAR(p.value[0], c.largest, 1e-5);
        EXPECT_NEAR(p.value[1], c.middle, 1e-5);
        EXPECT_NEAR(p.value[2], c.smallest, 1e-5);
    }
}
