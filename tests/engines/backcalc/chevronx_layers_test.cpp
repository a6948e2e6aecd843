// Layered systems: the layer constants against the conditions that define
// them, deep stiff layers, depths on interfaces, and the call's contract
// (flags, counter, refused input).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engines/backcalc/chevronx.h"

namespace {

using namespace zk::rendal;
namespace detail = zk::rendal::chevronx_detail;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 5.91;
constexpr double kLoad = 9000.0;
const double kPressure = kLoad / (kPi * kRadius * kRadius);

// A flexible pavement: asphalt, base, subbase, subgrade.
struct Pavement {
    LayeredSystem sys;
    double E[5];
};

Pavement four_layers() {
    Pavement p;
    p.sys.n = 4;
    p.sys.load = kLoad;
    p.sys.pressure = kPressure;
    const double nu[4] = {0.35, 0.40, 0.45, 0.45};
    const double h[3] = {5.0, 12.0, 18.0};
    const double E[4] = {450000.0, 40000.0, 18000.0, 9000.0};
    for (int l = 0; l < 4; ++l) {
        p.sys.poisson[l] = nu[l];
        p.E[l] = E[l];
    }
    for (int l = 0; l < 3; ++l) p.sys.thickness[l] = h[l];
    return p;
}

// The same pavement over a stiff layer at the given depth: layer 4 becomes
// the subgrade down to the stiff layer, layer 5 the stiff layer.
Pavement with_stiff_layer(double depth) {
    Pavement p = four_layers();
    p.sys.n = 5;
    p.sys.thickness[3] = depth - (5.0 + 12.0 + 18.0);
    p.sys.poisson[4] = 0.35;
    p.E[4] = 1.0e6;
    return p;
}

double rel_diff(double x, double y, double scale) { return std::fabs(x - y) / scale; }

// laycof must satisfy what defines it: zero shear and the unit normal-stress
// quantity at the surface, continuity of displacements (with the layers'
// compliances) and of stresses at every interface, and nothing growing with
// depth in the last layer. Checked for every layer stack, at small m, at
// the m of the integration and where the thickness factors underflow.
TEST(ChevronxLayers, ConstantsSatisfyTheSurfaceAndInterfaceConditions) {
    Pavement stacks[3] = {four_layers(), with_stiff_layer(60.0), with_stiff_layer(720.0)};
    // Mixed Poisson's ratios including the incompressible one.
    stacks[0].sys.poisson[2] = 0.5;
    for (const Pavement& p : stacks) {
        detail::PreparedLayers L;
        ASSERT_EQ(detail::prepare_layers(p.sys, p.E, L), kChevronxOk);
        for (double m : {1e-4, 0.01, 0.1, 0.5, 2.0, 6.0, 12.1}) {
            detail::LayerConstants k;
            detail::laycof(L, m, k);
            const detail::Quantities s = detail::layer_quantities(L, k, m, 0, 0.0);
            EXPECT_NEAR(s.sigma, -1.0, 1e-12) << m;
            EXPECT_NEAR(s.tau, 0.0, 1e-12) << m;
            EXPECT_EQ(k.a[L.n - 1], 0.0);
            EXPECT_EQ(k.c[L.n - 1], 0.0);
            for (int l = 0; l + 1 < L.n; ++l) {
                const double z = L.bottom[l];
                const detail::Quantities up = detail::layer_quantities(L, k, m, l, z);
                const detail::Quantities dn = detail::layer_quantities(L, k, m, l + 1, z);
                // Scale of the quantities at this interface (they decay with depth).
                const double scale_s = std::fabs(up.sigma) + std::fabs(up.tau) + 1e-300;
                const double wu = std::fabs(up.w * L.compliance[l]) + std::fabs(up.u * L.compliance[l]);
                const double scale_d = wu + 1e-300;
                EXPECT_LT(rel_diff(up.w * L.compliance[l], dn.w * L.compliance[l + 1], scale_d), 1e-11)
                    << "m " << m << " interface " << l;
                EXPECT_LT(rel_diff(up.u * L.compliance[l], dn.u * L.compliance[l + 1], scale_d), 1e-11)
                    << "m " << m << " interface " << l;
                EXPECT_LT(rel_diff(up.sigma, dn.sigma, scale_s), 1e-11) << "m " << m << " interface " << l;
                EXPECT_LT(rel_diff(up.tau, dn.tau, scale_s), 1e-11) << "m " << m << " interface " << l;
                EXPECT_TRUE(std::isfinite(k.a[l] + k.b[l] + k.c[l] + k.d[l]));
            }
        }
    }
}

TEST(ChevronxLayers, HalfSpaceConstantsAreTheKnownOnes) {
    // In the model's normalisation B = -2 nu / m^3 and D = -1 / m^2; the
    // constants kept here are scaled by m^3 and m^2 x m (t = m z).
    LayeredSystem s;
    s.n = 1;
    s.load = kLoad;
    s.pressure = kPressure;
    s.poisson[0] = 0.3;
    const double E[1] = {10000.0};
    detail::PreparedLayers L;
    ASSERT_EQ(detail::prepare_layers(s, E, L), kChevronxOk);
    for (double m : {0.01, 1.0, 10.0}) {
        detail::LayerConstants k;
        detail::laycof(L, m, k);
        EXPECT_NEAR(k.b[0], -0.6, 1e-15);
        EXPECT_NEAR(k.d[0], -1.0, 1e-15);
        EXPECT_EQ(k.a[0], 0.0);
        EXPECT_EQ(k.c[0], 0.0);
    }
}

// Limits of a two-layer system that any correct solution must reach.
TEST(ChevronxLayers, TwoLayerLimitsReduceToHalfSpaces) {
    const double E_top = 200000.0, E_bottom = 10000.0, nu = 0.35;
    double r[6] = {0.0, 8.0, 12.0, 24.0, 36.0, 60.0};
    auto surface = [&](int n, double h, double e_top, double e_bottom, double w[1][10]) {
        LayeredSystem s;
        s.n = n;
        s.load = kLoad;
        s.pressure = kPressure;
        s.poisson[0] = s.poisson[1] = nu;
        s.thickness[0] = h;
        const double E[2] = {e_top, e_bottom};
        double z[1] = {0.0};
        int negative = 0;
        ASSERT_EQ(Chevronx(s, 6, 1, r, z, w, E, negative), kChevronxOk);
    };
    double top_only[1][10], bottom_only[1][10], thin[1][10], thick[1][10];
    surface(1, 0.0, E_top, E_top, top_only);
    surface(1, 0.0, E_bottom, E_bottom, bottom_only);
    // A skin of 0.0002 in (outside the 0.0001 interface tolerance of the
    // surface) leaves the lower half-space.
    surface(2, 0.0002, E_top, E_bottom, thin);
    // A top layer far thicker than the basin is wide is the upper half-space.
    surface(2, 1.0e5, E_top, E_bottom, thick);
    for (int j = 0; j < 6; ++j) {
        EXPECT_NEAR(thin[0][j] / bottom_only[0][j], 1.0, 1e-4) << r[j];
        EXPECT_NEAR(thick[0][j] / top_only[0][j], 1.0, 1e-4) << r[j];
    }
    // Between the limits a stiff top layer spreads the load: less deflection
    // at the centre than on the soft half-space, more than on the stiff one.
    double mid[1][10];
    surface(2, 8.0, E_top, E_bottom, mid);
    EXPECT_LT(mid[0][0], bottom_only[0][0]);
    EXPECT_GT(mid[0][0], top_only[0][0]);
}

TEST(ChevronxLayers, DeflectionIsContinuousThroughInterfaces) {
    // Just above, on and just below each interface (0.0002 in away, beyond
    // the snapping distance): the deflection changes only by its gradient.
    Pavement p = four_layers();
    double r[3] = {0.0, 12.0, 36.0};
    const double interfaces[3] = {5.0, 17.0, 35.0};
    for (double zi : interfaces) {
        double z[3] = {zi - 2e-4, zi, zi + 2e-4};
        double w[3][10];
        int negative = 0;
        ASSERT_EQ(Chevronx(p.sys, 3, 3, r, z, w, p.E, negative), kChevronxOk);
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(w[0][j] / w[1][j], 1.0, 2e-5) << zi << " " << r[j];
            EXPECT_NEAR(w[2][j] / w[1][j], 1.0, 2e-5) << zi << " " << r[j];
        }
    }
}

TEST(ChevronxLayers, StiffLayerAt720InchesGivesFiniteDeflections) {
    // Written with the exponentials on absolute depth, e^(m z) at z = 720 in
    // and the largest m of the rule is far beyond the range of a double.
    EXPECT_TRUE(std::isinf(std::exp(71.47 / kRadius * 720.0)));

    Pavement stiff = with_stiff_layer(720.0);
    Pavement open = four_layers();
    double r[9] = {0.0, 8.0, 12.0, 18.0, 24.0, 36.0, 48.0, 60.0, 72.0};
    double z_stiff[5] = {0.0, 5.0, 17.0, 35.0, 720.0};
    double z_open[5] = {0.0, 5.0, 17.0, 35.0, 720.0};
    double ws[5][10], wo[5][10];
    int negative = 0;
    ASSERT_EQ(Chevronx(stiff.sys, 9, 5, r, z_stiff, ws, stiff.E, negative), kChevronxOk);
    ASSERT_EQ(Chevronx(open.sys, 9, 5, r, z_open, wo, open.E, negative), kChevronxOk);
    EXPECT_EQ(negative, 0);
    for (int j = 0; j < 9; ++j) {
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(std::isfinite(ws[k][j])) << k << " " << j;
        // A stiff base takes away most of the compression the open system has
        // below its depth: the surface deflection drops by a little less than
        // the open system's deflection at 720 in.
        const double drop = wo[0][j] - ws[0][j];
        EXPECT_GT(drop, 0.7 * wo[4][j]) << r[j];
        EXPECT_LT(drop, 1.0 * wo[4][j]) << r[j];
        for (int k = 1; k < 4; ++k) EXPECT_LT(ws[k][j], wo[k][j]) << k << " " << j;
        // On the stiff layer itself the deflection is small but positive.
        EXPECT_GT(ws[4][j], 0.0);
        EXPECT_LT(ws[4][j], 0.05 * wo[4][j]);
    }
}

TEST(ChevronxLayers, DepthNearAnInterfaceIsSnappedAndTakenInTheLayerAbove) {
    Pavement p = four_layers();  // interfaces at 5, 17 and 35 in
    double r[2] = {0.0, 24.0};
    double z[5] = {5.00005, 16.99991, 5.0002, -35.00004, 5.0};
    double w[5][10];
    int negative = 0;
    ASSERT_EQ(Chevronx(p.sys, 2, 5, r, z, w, p.E, negative), kChevronxOk);
    EXPECT_EQ(z[0], 5.0);
    EXPECT_EQ(z[1], 17.0);
    EXPECT_EQ(z[2], 5.0002);  // 0.0002 away: left alone
    EXPECT_EQ(z[3], 35.0);
    EXPECT_EQ(z[4], 5.0);
    for (int j = 0; j < 2; ++j) EXPECT_EQ(w[0][j], w[4][j]);

    detail::PreparedLayers L;
    ASSERT_EQ(detail::prepare_layers(p.sys, p.E, L), kChevronxOk);
    double at;
    bool on = false;
    EXPECT_EQ(detail::locate_depth(L, 5.0, at, &on), 0);
    EXPECT_TRUE(on);
    EXPECT_EQ(detail::locate_depth(L, 4.99992, at, &on), 0);
    EXPECT_EQ(at, 5.0);
    EXPECT_EQ(detail::locate_depth(L, 5.0002, at, &on), 1);
    EXPECT_FALSE(on);
    EXPECT_EQ(at, 5.0002);
    EXPECT_EQ(detail::locate_depth(L, 17.00009, at, &on), 1);
    EXPECT_EQ(detail::locate_depth(L, 0.0, at, &on), 0);
    EXPECT_EQ(detail::locate_depth(L, 100.0, at, &on), 3);
}

TEST(ChevronxLayers, NegativeOffsetsAndDepthsAreTakenAsTheirMagnitude) {
    Pavement p = four_layers();
    double r_pos[3] = {8.0, 12.0, 0.0}, r_neg[3] = {-8.0, -12.0, -0.0};
    double z_pos[2] = {0.0, 10.0}, z_neg[2] = {0.0, -10.0};
    double wp[2][10], wn[2][10];
    int negative = 0;
    ASSERT_EQ(Chevronx(p.sys, 3, 2, r_pos, z_pos, wp, p.E, negative), kChevronxOk);
    ASSERT_EQ(Chevronx(p.sys, 3, 2, r_neg, z_neg, wn, p.E, negative), kChevronxOk);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(wp[k][j], wn[k][j]);
}

TEST(ChevronxLayers, OffsetOrderDoesNotMatter) {
    // Offsets sharing integration points are computed together; each result
    // must still be that of its own offset.
    Pavement p = four_layers();
    double r1[10] = {0.0, 8.0, 12.0, 2.0, 24.0, 36.0, 8.0, 60.0, 5.91, 72.0};
    double r2[10];
    for (int j = 0; j < 10; ++j) r2[j] = r1[9 - j];
    double z1[2] = {0.0, 17.0}, z2[2] = {0.0, 17.0};
    double w1[2][10], w2[2][10];
    int negative = 0;
    ASSERT_EQ(Chevronx(p.sys, 10, 2, r1, z1, w1, p.E, negative), kChevronxOk);
    ASSERT_EQ(Chevronx(p.sys, 10, 2, r2, z2, w2, p.E, negative), kChevronxOk);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(w1[k][j], w2[k][9 - j]);
            double one_r[1] = {r1[j]}, one_z[1] = {k == 0 ? 0.0 : 17.0}, one_w[1][10];
            ASSERT_EQ(Chevronx(p.sys, 1, 1, one_r, one_z, one_w, p.E, negative), kChevronxOk);
            EXPECT_EQ(w1[k][j], one_w[0][0]);
        }
}

TEST(ChevronxLayers, NegativeFlagIsSetOnceAndNeverCleared) {
    // A shallow, very stiff bottom under a soft subgrade lifts the surface
    // between 2 and 4 plate diameters out.
    LayeredSystem s;
    s.n = 3;
    s.load = kLoad;
    s.pressure = kPressure;
    s.poisson[0] = 0.35;
    s.poisson[1] = 0.45;
    s.poisson[2] = 0.35;
    s.thickness[0] = 8.0;
    s.thickness[1] = 6.0;
    const double E_lift[3] = {100000.0, 5000.0, 1.0e7};
    double r[3] = {0.0, 24.0, 36.0}, z[1] = {0.0};
    double w[1][10];

    int negative = 0;
    ASSERT_EQ(Chevronx(s, 3, 1, r, z, w, E_lift, negative), kChevronxOk);
    EXPECT_GT(w[0][0], 0.0);
    EXPECT_LT(w[0][1], 0.0);
    EXPECT_EQ(negative, 1);

    Pavement p = four_layers();
    double z2[1] = {0.0};
    ASSERT_EQ(Chevronx(p.sys, 3, 1, r, z2, w, p.E, negative), kChevronxOk);
    EXPECT_GT(w[0][1], 0.0);
    EXPECT_EQ(negative, 1);  // a positive result does not clear it

    negative = -1;  // only a flag of 0 is raised
    ASSERT_EQ(Chevronx(s, 3, 1, r, z, w, E_lift, negative), kChevronxOk);
    EXPECT_EQ(negative, -1);

    negative = 0;
    ASSERT_EQ(Chevronx(p.sys, 3, 1, r, z2, w, p.E, negative), kChevronxOk);
    EXPECT_EQ(negative, 0);
}

TEST(ChevronxLayers, CallCounterGrowsByOnePerCall) {
    Pavement p = four_layers();
    p.sys.calls = 0;
    double r[10] = {0, 8, 12, 18, 24, 36, 48, 60, 72, 96};
    double z[5] = {0, 5, 17, 35, 50};
    double w[5][10];
    int negative = 0;
    const int shapes[][2] = {{1, 1}, {10, 5}, {3, 0}, {9, 4}};
    long expected = 0;
    for (const auto& sh : shapes) {
        ASSERT_EQ(Chevronx(p.sys, sh[0], sh[1], r, z, w, p.E, negative), kChevronxOk);
        EXPECT_EQ(p.sys.calls, ++expected);
    }
    // A refused call is still a call.
    EXPECT_NE(Chevronx(p.sys, 11, 1, r, z, w, p.E, negative), kChevronxOk);
    EXPECT_EQ(p.sys.calls, ++expected);
}

TEST(ChevronxLayers, RefusedInputWritesNothing) {
    struct Case {
        const char* name;
        int status;
        void (*spoil)(Pavement&, int& nr, int& nz, double* r, double* z);
    };
    const Case cases[] = {
        {"six layers", kChevronxBadLayerCount, [](Pavement& p, int&, int&, double*, double*) { p.sys.n = 6; }},
        {"no layer", kChevronxBadLayerCount, [](Pavement& p, int&, int&, double*, double*) { p.sys.n = 0; }},
        {"no offset", kChevronxBadOffsetCount, [](Pavement&, int& nr, int&, double*, double*) { nr = 0; }},
        {"eleven offsets", kChevronxBadOffsetCount, [](Pavement&, int& nr, int&, double*, double*) { nr = 11; }},
        {"negative depth count", kChevronxBadDepthCount, [](Pavement&, int&, int& nz, double*, double*) { nz = -1; }},
        {"zero load", kChevronxBadLoad, [](Pavement& p, int&, int&, double*, double*) { p.sys.load = 0.0; }},
        {"negative pressure", kChevronxBadLoad,
         [](Pavement& p, int&, int&, double*, double*) { p.sys.pressure = -80.0; }},
        {"load not a number", kChevronxBadLoad,
         [](Pavement& p, int&, int&, double*, double*) { p.sys.load = std::nan(""); }},
        {"Poisson 0.6", kChevronxBadPoisson, [](Pavement& p, int&, int&, double*, double*) { p.sys.poisson[1] = 0.6; }},
        {"Poisson -1", kChevronxBadPoisson, [](Pavement& p, int&, int&, double*, double*) { p.sys.poisson[3] = -1.0; }},
        {"negative thickness", kChevronxBadThickness,
         [](Pavement& p, int&, int&, double*, double*) { p.sys.thickness[2] = -1.0; }},
        {"zero modulus", kChevronxBadModulus, [](Pavement& p, int&, int&, double*, double*) { p.E[3] = 0.0; }},
        {"infinite modulus", kChevronxBadModulus, [](Pavement& p, int&, int&, double*, double*) { p.E[0] = HUGE_VAL; }},
        {"offset not a number", kChevronxBadOffset,
         [](Pavement&, int&, int&, double* r, double*) { r[2] = std::nan(""); }},
        {"infinite depth", kChevronxBadDepth, [](Pavement&, int&, int&, double*, double* z) { z[1] = HUGE_VAL; }},
    };
    for (const auto& c : cases) {
        Pavement p = four_layers();
        int nr = 3, nz = 2;
        double r[10] = {0.0, 12.0, 24.0};
        double z[10] = {0.0, 5.00003};
        c.spoil(p, nr, nz, r, z);
        double w[10][10];
        for (auto& row : w)
            for (double& v : row) v = 12345.0;
        int negative = 0;
        EXPECT_EQ(Chevronx(p.sys, nr, nz, r, z, w, p.E, negative), c.status) << c.name;
        for (auto& row : w)
            for (double v : row) EXPECT_EQ(v, 12345.0) << c.name;
        EXPECT_TRUE(z[1] == 5.00003 || std::isinf(z[1])) << c.name;  // not snapped
        EXPECT_EQ(negative, 0);
        EXPECT_STRNE(ChevronxMessage(c.status), ChevronxMessage(kChevronxOk));
    }
}

TEST(ChevronxLayers, ZeroThicknessLayerIsTransparent) {
    // A layer of no thickness between two others changes nothing.
    Pavement p = four_layers();
    Pavement q = p;
    q.sys.n = 5;
    // Insert a 0-inch layer of another material between base and subbase.
    const double nu[5] = {0.35, 0.40, 0.2, 0.45, 0.45};
    const double h[4] = {5.0, 12.0, 0.0, 18.0};
    const double E[5] = {450000.0, 40000.0, 3.0e6, 18000.0, 9000.0};
    for (int l = 0; l < 5; ++l) {
        q.sys.poisson[l] = nu[l];
        q.E[l] = E[l];
    }
    for (int l = 0; l < 4; ++l) q.sys.thickness[l] = h[l];
    double r[4] = {0.0, 12.0, 36.0, 72.0};
    double zp[3] = {0.0, 10.0, 30.0}, zq[3] = {0.0, 10.0, 30.0};
    double wp[3][10], wq[3][10];
    int negative = 0;
    ASSERT_EQ(Chevronx(p.sys, 4, 3, r, zp, wp, p.E, negative), kChevronxOk);
    ASSERT_EQ(Chevronx(q.sys, 4, 3, r, zq, wq, q.E, negative), kChevronxOk);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(wq[k][j] / wp[k][j], 1.0, 1e-12) << k << " " << j;
}

}  // namespace
