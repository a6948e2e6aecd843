// The layered-elastic solution against closed forms and physics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "libs/chevron/bessel.h"
#include "libs/chevron/elliptic.h"
#include "libs/chevron/halfspace.h"
#include "libs/chevron/layered_elastic.h"

namespace zk::chevron {
namespace {

constexpr double kPi = 3.14159265358979323846;

// 9000 lb at 80 psi: a = 5.984 in.
const double kP = 80.0, kLoad = 9000.0, kA = std::sqrt(kLoad / (kPi * kP));

std::vector<Response> Solve(const std::vector<LayerProps>& layers, const std::vector<EvalPoint>& pts) {
    LayeredSystem sys(layers, kP, kA);
    std::vector<Response> out;
    EXPECT_TRUE(sys.Evaluate(pts, &out));
    return out;
}

int LayerOf(const std::vector<LayerProps>& layers, double z) {
    double top = 0.0;
    int l = 0;
    for (std::size_t i = 0; i + 1 < layers.size(); ++i) {
        top += layers[i].thickness;
        if (z >= top) l = static_cast<int>(i) + 1;
    }
    return l;
}

TEST(ChevronBessel, MatchesTheLibraryFunctions) {
    for (double x = 0.0; x < 300.0; x += 0.173) {
        double j0, j1;
        BesselJ01(x, &j0, &j1);
        EXPECT_NEAR(j0, std::cyl_bessel_j(0.0, x), 2e-12) << x;
        EXPECT_NEAR(j1, std::cyl_bessel_j(1.0, x), 2e-12) << x;
    }
}

TEST(ChevronElliptic, MatchesTheLibraryFunctions) {
    for (double k = 0.0; k < 0.999; k += 0.0371) {
        const double mc = 1.0 - k * k;
        EXPECT_NEAR(EllipticK(mc), std::comp_ellint_1(k), 1e-13 * std::comp_ellint_1(k));
        EXPECT_NEAR(EllipticE(mc), std::comp_ellint_2(k), 1e-13);
        for (double n = 0.05; n < 0.99; n += 0.15) {
            const double pi3 = EllipticK(mc) + n / 3.0 * CarlsonRJ(0.0, mc, 1.0, 1.0 - n);
            EXPECT_NEAR(pi3, std::comp_ellint_3(k, n), 1e-12 * pi3);
        }
    }
}

// The Lipschitz-Hankel integrals of the half-space against plain quadrature
// of their definitions at depths where the integrands die out quickly.
TEST(ChevronHalfSpace, ClosedFormsMatchDirectQuadrature) {
    const double a = kA;
    const double cases[][2] = {{0.0, 6.0}, {3.0, 6.0}, {a, 7.0}, {9.0, 8.0}, {20.0, 6.5}, {2.0, 12.0}};
    for (const auto& c : cases) {
        const double r = c[0], z = c[1];
        double I[6] = {0, 0, 0, 0, 0, 0};  // F0 F1 G0 G1 Fm Gm
        const double gx[5] = {-0.906179845938664, -0.538469310105683, 0.0, 0.538469310105683, 0.906179845938664};
        const double gw[5] = {0.236926885056189, 0.478628670499366, 0.568888888888889, 0.478628670499366,
                              0.236926885056189};
        const double w = 0.02;
        for (double k0 = 0.0; k0 < 45.0 / z; k0 += w)
            for (int g = 0; g < 5; ++g) {
                const double k = k0 + 0.5 * w * (1.0 + gx[g]), wt = 0.5 * w * gw[g];
                const double e = std::exp(-k * z), ja = std::cyl_bessel_j(1.0, k * a);
                const double j0 = std::cyl_bessel_j(0.0, k * r), j1 = std::cyl_bessel_j(1.0, k * r);
                I[0] += wt * e * j0 * ja;
                I[1] += wt * k * e * j0 * ja;
                I[2] += wt * e * j1 * ja;
                I[3] += wt * k * e * j1 * ja;
                I[4] += wt * e * j0 * ja / k;
                I[5] += wt * e * j1 * ja / k;
            }
        const HalfSpaceIntegrals h = EvaluateHalfSpace(a, r, z);
        SCOPED_TRACE(testing::Message() << "r=" << r << " z=" << z);
        EXPECT_NEAR(h.F0, I[0], 1e-10);
        EXPECT_NEAR(h.F1, I[1], 1e-10);
        EXPECT_NEAR(h.G1, I[3], 1e-10);
        EXPECT_NEAR(h.Fm, I[4], 1e-10);
        if (r > 0) {
            EXPECT_NEAR(h.G0_r * r, I[2], 1e-10);
            EXPECT_NEAR(h.Gm_r * r, I[5], 1e-10);
        }
    }
}

// Close to the surface and the load edge plain quadrature fails, but the
// six integrals are tied to each other: F1 = -dF0/dz, G1 = -dF0/dr =
// -dG0/dz, dFm/dz = -F0, d(r Gm)/dr = r F0. Each is computed by its own
// formula (solid angle, loop field, one-dimensional integrals), so central
// differences check them against each other where it is hardest.
TEST(ChevronHalfSpace, IntegralsAgreeWithEachOthersDerivativesNearTheEdge) {
    const double a = 6.0;
    const double cases[][2] = {{5.99, 0.01}, {6.01, 0.01}, {6.0, 0.003}, {5.5, 0.05},
                               {6.6, 0.05},  {0.5, 0.02},  {30.0, 0.01}};
    for (const auto& c : cases) {
        const double r = c[0], z = c[1], hz = 1e-4 * z, hr = 1e-4 * z;
        SCOPED_TRACE(testing::Message() << "r=" << r << " z=" << z);
        const HalfSpaceIntegrals h = EvaluateHalfSpace(a, r, z);
        const HalfSpaceIntegrals zp = EvaluateHalfSpace(a, r, z + hz), zm = EvaluateHalfSpace(a, r, z - hz);
        const HalfSpaceIntegrals rp = EvaluateHalfSpace(a, r + hr, z), rm = EvaluateHalfSpace(a, r - hr, z);
        const double scale1 = std::fabs(h.F1) + std::fabs(h.G1) + 1.0 / a;
        EXPECT_NEAR(h.F1, -(zp.F0 - zm.F0) / (2 * hz), 1e-6 * scale1);
        EXPECT_NEAR(h.G1, -(rp.F0 - rm.F0) / (2 * hr), 1e-6 * scale1);
        EXPECT_NEAR(h.G1, -(zp.G0_r - zm.G0_r) * r / (2 * hz), 1e-6 * scale1);
        EXPECT_NEAR(h.F0, -(zp.Fm - zm.Fm) / (2 * hz), 1e-6 / a);
        EXPECT_NEAR(r * h.F0, ((r + hr) * (r + hr) * rp.Gm_r - (r - hr) * (r - hr) * rm.Gm_r) / (2 * hr), 1e-6 * r / a);
    }
}

// Under the edge the solid-angle term is continuous for z > 0 however close
// r comes to a (the callers write 6 significant digits, so r = a (1 +- 1e-6)
// is an ordinary request).
TEST(ChevronHalfSpace, ContinuousAcrossTheLoadEdge) {
    for (double z : {1e-3, 0.05, 1.0}) {
        const double at = HalfSpaceF0(kA, kA, z);
        for (double rel : {1e-9, 1e-7, 1e-6, 1e-5}) {
            EXPECT_NEAR(HalfSpaceF0(kA, kA * (1 - rel), z), at, rel / z) << z << " " << rel;
            EXPECT_NEAR(HalfSpaceF0(kA, kA * (1 + rel), z), at, rel / z) << z << " " << rel;
        }
    }
}

struct AxisCase {
    double z;
};

// Homogeneous half-space (Boussinesq, uniform circular load) on the axis.
TEST(ChevronHalfSpace, AxisClosedForms) {
    const double E = 30000.0;
    for (double nu : {0.0, 0.25, 0.35, 0.49}) {
        const std::vector<LayerProps> one = {{0.0, E, nu}};
        std::vector<EvalPoint> pts;
        const double zs[] = {0.0, 0.01, 1.0, kA, 3.0 * kA, 40.0, 720.0};
        for (double z : zs) pts.push_back({0.0, z, 0});
        const std::vector<Response> out = Solve(one, pts);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const double z = zs[i], R = std::hypot(kA, z), c = z * z * z / (R * R * R);
            const double sz = -kP * (1.0 - c);
            const double sr = -0.5 * kP * ((1.0 + 2.0 * nu) - 2.0 * (1.0 + nu) * z / R + c);
            const double w = (1.0 + nu) * kP * kA / E * (kA / R + (1.0 - 2.0 * nu) * (R - z) / kA);
            SCOPED_TRACE(testing::Message() << "nu=" << nu << " z=" << z);
            EXPECT_NEAR(out[i].sigmaZ, sz, 1e-6 * std::fabs(sz) + 1e-12 * kP);
            EXPECT_NEAR(out[i].sigmaR, sr, 1e-6 * std::fabs(sr) + 1e-12 * kP);
            EXPECT_NEAR(out[i].sigmaT, sr, 1e-6 * std::fabs(sr) + 1e-12 * kP);
            EXPECT_NEAR(out[i].dispZ, w, 1e-6 * w);
            EXPECT_EQ(out[i].tauRZ, 0.0);
        }
    }
}

// At the surface: deflection inside and outside the loaded circle by the
// complete elliptic integrals; sigma_r = sigma_t = -(1 + 2 nu) p / 2 inside,
// sigma_r = -sigma_t = (1 - 2 nu) p a^2 / (2 r^2) outside; sigma_z = -p
// inside, -p/2 on the edge, 0 outside.
TEST(ChevronHalfSpace, SurfaceClosedForms) {
    const double E = 45000.0, nu = 0.3;
    const std::vector<LayerProps> one = {{0.0, E, nu}};
    const double rs[] = {0.0, 1.0, 3.0, 5.0, kA, 7.0, 12.0, 30.0, 240.0};
    std::vector<EvalPoint> pts;
    for (double r : rs) pts.push_back({r, 0.0, 0});
    const std::vector<Response> out = Solve(one, pts);
    const double f = 4.0 * (1.0 - nu * nu) * kP * kA / (kPi * E);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const double r = rs[i];
        double w, sz, sr, st;
        if (r <= kA) {
            w = f * std::comp_ellint_2(r / kA);
            sz = r < kA ? -kP : -0.5 * kP;
            sr = st = -(1.0 + 2.0 * nu) * kP / 2.0;
            if (r == kA) {  // the mean of the two sides
                sr = -nu * kP;
                st = -0.5 * kP;
            }
        } else {
            const double k = kA / r;
            w = f * (r / kA) * (std::comp_ellint_2(k) - (1.0 - k * k) * std::comp_ellint_1(k));
            sz = 0.0;
            sr = (1.0 - 2.0 * nu) * kP * kA * kA / (2.0 * r * r);
            st = -sr;
        }
        SCOPED_TRACE(testing::Message() << "r=" << r);
        EXPECT_NEAR(out[i].dispZ, w, 1e-7 * w);
        EXPECT_NEAR(out[i].sigmaZ, sz, 1e-9 * kP);
        EXPECT_NEAR(out[i].sigmaR, sr, 1e-7 * kP);
        EXPECT_NEAR(out[i].sigmaT, st, 1e-7 * kP);
        EXPECT_EQ(out[i].tauRZ, 0.0);
    }
}

// A half-space cut into 2 to 7 equal layers of the same material is the
// same half-space: every response at every point, interfaces included, from
// the Hankel integrals of the layered solution.
TEST(ChevronLayered, SplitHalfSpaceGivesTheSameAnswers) {
    const double E = 60000.0, nu = 0.4, h = 4.0;
    const std::vector<LayerProps> one = {{0.0, E, nu}};
    std::vector<EvalPoint> pts1;
    const double rs[] = {0.0, 2.0, kA, 9.0, 24.0, 120.0};
    const double zs[] = {0.0, 1.0, 4.0, 6.0, 8.0, 13.0, 28.0, 60.0};
    for (double z : zs)
        for (double r : rs) pts1.push_back({r, z, 0});
    const std::vector<Response> ref = Solve(one, pts1);
    const double w0 = ref[0].dispZ, eps = kP / E;
    for (int n = 2; n <= 7; ++n) {
        std::vector<LayerProps> layers(n, LayerProps{h, E, nu});
        std::vector<EvalPoint> pts;
        for (const EvalPoint& p : pts1) {
            const int l = LayerOf(layers, p.z);
            pts.push_back({p.r, p.z, l});
            // On an interface also the layer above.
            if (l > 0 && std::fabs(p.z - h * l) < 1e-12) pts.push_back({p.r, p.z, l - 1});
        }
        const std::vector<Response> out = Solve(layers, pts);
        std::size_t k = 0;
        for (std::size_t i = 0; i < pts1.size(); ++i) {
            const int rows = (k + 1 < pts.size() && pts[k + 1].z == pts[k].z && pts[k + 1].r == pts[k].r) ? 2 : 1;
            for (int j = 0; j < rows; ++j, ++k) {
                SCOPED_TRACE(testing::Message()
                             << "n=" << n << " r=" << pts[k].r << " z=" << pts[k].z << " layer=" << pts[k].layer);
                const Response& a = out[k];
                const Response& b = ref[i];
                EXPECT_NEAR(a.sigmaZ, b.sigmaZ, 1e-8 * kP);
                EXPECT_NEAR(a.sigmaR, b.sigmaR, 1e-8 * kP);
                EXPECT_NEAR(a.sigmaT, b.sigmaT, 1e-8 * kP);
                EXPECT_NEAR(a.tauRZ, b.tauRZ, 1e-8 * kP);
                EXPECT_NEAR(a.dispZ, b.dispZ, 1e-8 * w0);
                EXPECT_NEAR(a.strainR, b.strainR, 1e-8 * eps);
                EXPECT_NEAR(a.strainZ, b.strainZ, 1e-8 * eps);
            }
        }
    }
}

const std::vector<LayerProps> kPavement = {
    {3.5, 390000.0, 0.30}, {6.0, 40000.0, 0.35}, {10.0, 20000.0, 0.35}, {0.0, 8000.0, 0.45}};

// Across a bonded interface sigma_z, tau_rz and the displacements are
// continuous, so are the horizontal strains (derivatives along r of a
// continuous u_r); sigma_r and the vertical strain jump with the moduli.
TEST(ChevronLayered, InterfaceContinuity) {
    LayeredSystem sys(kPavement, kP, kA);
    std::vector<EvalPoint> pts;
    for (double r : {0.0, 3.0, kA, 11.0, 40.0})
        for (int i = 1; i < sys.LayerCount(); ++i) {
            pts.push_back({r, sys.TopDepth(i), i - 1});
            pts.push_back({r, sys.TopDepth(i), i});
        }
    std::vector<Response> out;
    ASSERT_TRUE(sys.Evaluate(pts, &out));
    for (std::size_t k = 0; k < pts.size(); k += 2) {
        const Response& up = out[k];
        const Response& dn = out[k + 1];
        SCOPED_TRACE(testing::Message() << "r=" << pts[k].r << " z=" << pts[k].z);
        EXPECT_NEAR(up.sigmaZ, dn.sigmaZ, 1e-9 * kP);
        EXPECT_NEAR(up.tauRZ, dn.tauRZ, 1e-9 * kP);
        EXPECT_NEAR(up.dispZ, dn.dispZ, 1e-10 * out[0].dispZ);
        EXPECT_NEAR(up.strainR, dn.strainR, 1e-9 * std::fabs(up.strainR) + 1e-13);
        EXPECT_NEAR(up.strainT, dn.strainT, 1e-9 * std::fabs(up.strainT) + 1e-13);
    }
    // The stiff top layer bends: tension at its bottom on the axis.
    EXPECT_GT(out[0].strainR, 0.0);
    EXPECT_GT(std::fabs(out[0].sigmaR - out[1].sigmaR), 10.0);
}

TEST(ChevronLayered, SurfaceConditionsBulkAndHooke) {
    LayeredSystem sys(kPavement, kP, kA);
    std::vector<EvalPoint> pts;
    const double rs[] = {0.0, 2.5, kA - 1e-3, kA, kA + 1e-3, 8.0, 50.0};
    for (double r : rs) pts.push_back({r, 0.0, 0});
    for (double r : rs) pts.push_back({r, 7.0, 1});
    std::vector<Response> out;
    ASSERT_TRUE(sys.Evaluate(pts, &out));
    for (std::size_t i = 0; i < 7; ++i) {
        const double r = rs[i];
        EXPECT_DOUBLE_EQ(out[i].sigmaZ, r < kA ? -kP : (r == kA ? -0.5 * kP : 0.0)) << r;
        EXPECT_EQ(out[i].tauRZ, 0.0) << r;
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Response& v = out[i];
        const LayerProps& L = kPavement[pts[i].layer];
        EXPECT_DOUBLE_EQ(v.bulk, v.sigmaZ + v.sigmaR + v.sigmaT);
        EXPECT_NEAR(v.strainZ * L.modulus, v.sigmaZ - L.poisson * (v.sigmaR + v.sigmaT), 1e-9 * kP);
        EXPECT_NEAR(v.strainR * L.modulus, v.sigmaR - L.poisson * (v.sigmaZ + v.sigmaT), 1e-9 * kP);
    }
}

// Equilibrium: the vertical stress on any horizontal plane carries the
// whole wheel load, sum of sigma_z 2 pi r dr = -P, in every layer and over a
// rigid bottom alike.
double LoadOnPlane(const std::vector<LayerProps>& layers, double z, double rMax) {
    const double gx[4] = {-0.861136311594053, -0.339981043584856, 0.339981043584856, 0.861136311594053};
    const double gw[4] = {0.347854845137454, 0.652145154862546, 0.652145154862546, 0.347854845137454};
    std::vector<EvalPoint> pts;
    std::vector<double> wts;
    const double w0 = std::min(z, kA) / 3.0;
    for (double r0 = 0.0; r0 < rMax;) {
        const double w = std::max(w0, 0.1 * r0);
        for (int g = 0; g < 4; ++g) {
            const double r = r0 + 0.5 * w * (1.0 + gx[g]);
            pts.push_back({r, z, LayerOf(layers, z)});
            wts.push_back(0.5 * w * gw[g] * 2.0 * kPi * r);
        }
        r0 += w;
    }
    const std::vector<Response> out = Solve(layers, pts);
    double force = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) force += wts[i] * out[i].sigmaZ;
    return -force;
}

TEST(ChevronLayered, VerticalStressCarriesTheLoad) {
    // The stiff top spreads the load, so the plane reaches 80 times the
    // depth plus the radius out; what lies beyond is below 1e-4 P.
    for (double z : {3.5, 9.5, 14.0})
        EXPECT_NEAR(LoadOnPlane(kPavement, z, 80.0 * (z + kA)), kLoad, 1e-4 * kLoad) << "z=" << z;
    std::vector<LayerProps> rigid = kPavement;
    rigid.back().thickness = 40.0;
    rigid.push_back({0.0, 2.0e6, 0.45});
    EXPECT_NEAR(LoadOnPlane(rigid, 9.5, 80.0 * (9.5 + kA)), kLoad, 1e-4 * kLoad);
}

// A stiff layer on a soft half-space against an independent solution: the
// same Love stress function written with growing and decaying exponentials
// unscaled, the 6 x 6 system solved and the Hankel integrals taken by
// tanh-sinh quadrature in 80-digit arithmetic (mpmath). h = 6 in, E1 =
// 300000 psi, nu1 = 0.35 over E2 = 10000 psi, nu2 = 0.45; a = 6 in, p = 80
// psi, on the axis.
TEST(ChevronLayered, TwoLayersAgainstAnIndependentHighPrecisionSolution) {
    LayeredSystem sys({{6.0, 300000.0, 0.35}, {0.0, 10000.0, 0.45}}, 80.0, 6.0);
    std::vector<Response> out;
    ASSERT_TRUE(sys.Evaluate({{0.0, 0.0, 0}, {0.0, 6.0, 1}, {0.0, 6.0, 0}}, &out));
    EXPECT_NEAR(out[0].dispZ, 0.026772317633181211, 1e-9 * 0.0268);
    EXPECT_NEAR(out[1].sigmaZ, -14.090509309865321, 1e-9 * 80.0);
    EXPECT_NEAR(out[2].sigmaR, 171.68514019132498, 1e-9 * 171.7);
    EXPECT_NEAR(out[2].strainR, 3.8842339794271367e-4, 1e-9 * 3.9e-4);
}

TEST(ChevronLayered, RefusesPointsOutsideTheirLayer) {
    LayeredSystem sys(kPavement, kP, kA);
    std::vector<Response> out;
    EXPECT_FALSE(sys.Evaluate({{0.0, 5.0, 0}}, &out));   // below layer 1
    EXPECT_FALSE(sys.Evaluate({{0.0, 1.0, 2}}, &out));   // above layer 3
    EXPECT_FALSE(sys.Evaluate({{-1.0, 1.0, 0}}, &out));  // negative radius
    EXPECT_FALSE(sys.Evaluate({{0.0, 1.0, 4}}, &out));   // no such layer
    EXPECT_TRUE(sys.Evaluate({{0.0, 3.5, 0}, {0.0, 3.5, 1}, {0.0, 500.0, 3}}, &out));
}

// Thick, deep, thin and many layers: finite numbers and sound signs.
TEST(ChevronLayered, StableForThinThickAndDeepLayers) {
    const std::vector<std::vector<LayerProps>> systems = {
        {{720.0, 30000.0, 0.35}, {0.0, 10000.0, 0.4}},
        {{0.05, 500000.0, 0.35}, {720.0, 12000.0, 0.4}, {0.0, 2.0e6, 0.45}},
        {{1.0, 400000, 0.3},
         {1.0, 300000, 0.3},
         {2.0, 100000, 0.35},
         {4.0, 50000, 0.35},
         {8.0, 30000, 0.4},
         {16.0, 20000, 0.4},
         {32.0, 15000, 0.45},
         {64.0, 10000, 0.45},
         {128.0, 9000, 0.45},
         {0.0, 2.0e6, 0.45}},
    };
    for (const auto& layers : systems) {
        LayeredSystem sys(layers, kP, kA);
        std::vector<EvalPoint> pts;
        for (double r : {0.0, kA, 30.0})
            for (int i = 0; i < sys.LayerCount(); ++i) {
                pts.push_back({r, sys.TopDepth(i), i});
                if (i + 1 < sys.LayerCount()) pts.push_back({r, sys.TopDepth(i + 1), i});
            }
        pts.push_back({0.0, 1000.0, sys.LayerCount() - 1});
        std::vector<Response> out;
        ASSERT_TRUE(sys.Evaluate(pts, &out)) << layers.size();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (pts[i].r == 0.0) {
                EXPECT_GE(out[i].dispZ, 0.0) << i;
            }
            EXPECT_LE(out[i].sigmaZ, 1e-9 * kP) << i;
        }
    }
}

// The work of an evaluation is counted before it starts and bounded: a
// first layer too thin, or a load too wide, for the wavenumber grid is
// refused at once with the value to blame, and whatever is accepted
// integrates exactly the panels that were counted.
TEST(ChevronLayered, WorkIsBoundedAndARefusalNamesTheValue) {
    struct Case {
        const char* what;
        double h1, radius, rFar;
        IntegrationPlan::Cause cause;  // None: accepted
        const char* why;
    };
    const Case cases[] = {
        {"usual pavement", 4.5, kA, 60.0, IntegrationPlan::Cause::None, ""},
        {"thin surface course", 0.25, kA, 60.0, IntegrationPlan::Cause::None, ""},
        {"layer 1e-6 in", 1e-6, kA, 60.0, IntegrationPlan::Cause::Thickness,
         "Layer 1 is 1e-06 in thick under a load of radius"},
        {"layer 0.001 in", 0.001, kA, 60.0, IntegrationPlan::Cause::Thickness, "Layer 1 is 0.001 in thick"},
        // A 1e14-lb wheel at 85 psi: a contact radius of about 6e5 in.
        {"1e14-lb wheel", 4.5, std::sqrt(1e14 / (kPi * 85.0)), 60.0, IntegrationPlan::Cause::ContactRadius,
         "The contact radius of 611950 in (from the wheel load and tire pressure)"},
        {"offset 1e6 in", 4.5, kA, 1e6, IntegrationPlan::Cause::Offset, "A radial offset of 1e+06 in"},
    };
    for (const Case& c : cases) {
        LayeredSystem sys({{c.h1, 400000.0, 0.35}, {8.0, 40000.0, 0.4}, {0.0, 10000.0, 0.45}}, kP, c.radius);
        std::vector<EvalPoint> pts;
        for (double r : {0.0, c.radius, c.rFar}) {
            pts.push_back({r, 0.0, 0});
            pts.push_back({r, c.h1, 0});
            pts.push_back({r, c.h1, 1});
            pts.push_back({r, c.h1 + 8.0, 2});
        }
        const IntegrationPlan plan = sys.Plan(pts);
        std::vector<Response> out;
        long long panels = -1;
        if (c.cause == IntegrationPlan::Cause::None) {
            EXPECT_TRUE(plan.withinBound) << c.what << ": " << plan.why;
            EXPECT_LE(plan.work, kMaxIntegrationWork) << c.what;
            ASSERT_TRUE(sys.Evaluate(pts, &out, &panels)) << c.what;
            EXPECT_EQ(panels, plan.panels) << c.what;
        } else {
            EXPECT_FALSE(plan.withinBound) << c.what;
            EXPECT_GT(plan.work, kMaxIntegrationWork) << c.what;
            EXPECT_EQ(plan.cause, c.cause) << c.what;
            EXPECT_NE(plan.why.find(c.why), std::string::npos) << c.what << ": " << plan.why;
            // Refused before a single panel is integrated.
            EXPECT_FALSE(sys.Evaluate(pts, &out, &panels)) << c.what;
            EXPECT_EQ(panels, 0) << c.what;
        }
    }
}

// The panels grow as the first layer thins: the plan counts them as the
// grid makes them, so a thickness just above the refusal is what the
// bound allows and no more.
TEST(ChevronLayered, PlannedPanelsAreThoseIntegrated) {
    for (double h1 : {2.0, 0.5, 0.1}) {
        LayeredSystem sys({{h1, 400000.0, 0.35}, {0.0, 10000.0, 0.45}}, kP, kA);
        const std::vector<EvalPoint> pts = {{0.0, h1, 0}, {30.0, h1, 1}};
        const IntegrationPlan plan = sys.Plan(pts);
        std::vector<Response> out;
        long long panels = 0;
        ASSERT_TRUE(sys.Evaluate(pts, &out, &panels)) << h1;
        EXPECT_EQ(panels, plan.panels) << h1;
        // Decay cut 36 / h1 over panels of pi / (a + 30): at least that many.
        EXPECT_GE(static_cast<double>(panels), 36.0 / h1 / (kPi / (kA + 30.0)) - 1.0) << h1;
    }
}

}  // namespace
}  // namespace zk::chevron
