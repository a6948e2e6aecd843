// The forward model on a homogeneous half-space, where the answer is known
// in closed form (Boussinesq's uniform circular load), and the properties
// that follow from elasticity alone: scaling and equal-layer splitting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engines/backcalc/chevronx.h"

namespace {

using zk::rendal::Chevronx;
using zk::rendal::kChevronxOk;
using zk::rendal::kChevronxRowSlots;
using zk::rendal::LayeredSystem;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 5.9;  // in, a 12-inch FWD plate
constexpr double kLoad = 9000.0;
const double kPressure = kLoad / (kPi * kRadius * kRadius);

LayeredSystem half_space(double nu) {
    LayeredSystem s;
    s.n = 1;
    s.load = kLoad;
    s.pressure = kPressure;
    s.poisson[0] = nu;
    return s;
}

// Surface deflection of a uniform circular load p on a half-space,
// w(r) = 4 (1 - nu^2) p / (pi E) x { a E(r/a)                      r <= a
//                                   { r [E(a/r) - (1 - a^2/r^2) K(a/r)] r > a
// (std::comp_ellint_* take the modulus k).
double boussinesq_surface(double r, double a, double p, double E, double nu) {
    const double f = 4.0 * (1.0 - nu * nu) * p / (kPi * E);
    if (r <= a) return f * a * std::comp_ellint_2(r / a);
    const double k = a / r;
    return f * r * (std::comp_ellint_2(k) - (1.0 - k * k) * std::comp_ellint_1(k));
}

// Deflection under the centre at depth z:
// w = (1 + nu) p a / E [a / sqrt(a^2 + z^2) + (1 - 2 nu) / a (sqrt(a^2 + z^2) - z)].
double boussinesq_axis(double z, double a, double p, double E, double nu) {
    const double s = std::sqrt(a * a + z * z);
    return (1.0 + nu) * p * a / E * (a / s + (1.0 - 2.0 * nu) / a * (s - z));
}

// The fixed rule ends the surface integral at m rho = t46, the 23rd zero of
// J0 by McMahon's expansion; rho is a for offsets up to a, else r.
double last_breakpoint() {
    const double q = 4.0 * 23 - 1.0;
    return kPi * (22.75 + 0.050661 / q - 0.053041 / (q * q * q) + 0.262051 / std::pow(q, 5));
}

// Surface deflection of the half-space by the Hankel integral
// w = 2 (1 - nu^2) p a / E x integral_0^M J1(m a) J0(m r) / m dm, evaluated
// by composite Simpson with the standard library's Bessel functions.
double truncated_surface(double r, double a, double p, double E, double nu, double M) {
    const int steps = 8000;
    const double h = M / steps;
    double sum = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double m = i * h;
        const double f = i == 0 ? 0.5 * a : std::cyl_bessel_j(1.0, m * a) * std::cyl_bessel_j(0.0, m * r) / m;
        sum += f * (i == 0 || i == steps ? 1.0 : (i % 2 ? 4.0 : 2.0));
    }
    return 2.0 * (1.0 - nu * nu) * p * a / E * sum * h / 3.0;
}

struct SurfaceCase {
    double r;
    double boussinesq_tol;  // relative; the truncation of the fixed rule
};

// The relative error against the exact solution is the truncation of the
// integral at m = t46 / rho; it grows with the offset and is largest just
// outside the plate edge, where J1(m a) J0(m r) has a slowly varying part
// that the cut-off ends abruptly. These bounds are about 1.5 times the
// errors measured.
const SurfaceCase kSurfaceCases[] = {
    {0.0, 3e-5},    {3.0, 2e-4},  {5.9, 5e-5},  {6.0, 5e-3},  {8.0, 1.2e-3},  {12.0, 2.5e-4},
    {18.0, 1.5e-3}, {24.0, 3e-3}, {36.0, 6e-3}, {48.0, 9e-3}, {60.0, 1.2e-2}, {72.0, 1.5e-2},
};

TEST(ChevronxHalfSpace, SurfaceDeflectionsMatchBoussinesqWithinTheTruncationOfTheRule) {
    const double E = 30000.0;
    for (double nu : {0.35, 0.5, 0.0}) {
        LayeredSystem s = half_space(nu);
        const double moduli[1] = {E};
        std::vector<double> r;
        for (const auto& c : kSurfaceCases) r.push_back(c.r);
        // Up to 10 offsets per call.
        for (size_t start = 0; start < r.size(); start += 10) {
            const int nr = static_cast<int>(std::min<size_t>(10, r.size() - start));
            double z[1] = {0.0};
            double w[1][kChevronxRowSlots] = {};
            int negative = 0;
            ASSERT_EQ(Chevronx(s, nr, 1, &r[start], z, w, moduli, negative), kChevronxOk);
            EXPECT_EQ(negative, 0);
            for (int j = 0; j < nr; ++j) {
                const SurfaceCase& c = kSurfaceCases[start + j];
                const double exact = boussinesq_surface(c.r, kRadius, kPressure, E, nu);
                const double rel = w[0][j] / exact - 1.0;
                if (nu == 0.35)
                    std::printf("surface r = %5.1f in: %.6e in, Boussinesq %.6e in, rel. error %+.2e\n", c.r, w[0][j],
                                exact, rel);
                EXPECT_NEAR(rel, 0.0, c.boussinesq_tol) << "nu " << nu << " r " << c.r;
            }
        }
    }
}

TEST(ChevronxHalfSpace, CentreDeflectionIsTwoOneMinusNuSquaredPaOverE) {
    // The closed form the backcalculation seeds itself with, 2 (1 - nu^2) p a / E.
    for (double nu : {0.2, 0.35, 0.45, 0.5}) {
        LayeredSystem s = half_space(nu);
        const double moduli[1] = {12000.0};
        double r[1] = {0.0}, z[1] = {0.0};
        double w[1][kChevronxRowSlots] = {};
        int negative = 0;
        ASSERT_EQ(Chevronx(s, 1, 1, r, z, w, moduli, negative), kChevronxOk);
        const double exact = 2.0 * (1.0 - nu * nu) * kPressure * kRadius / moduli[0];
        EXPECT_NEAR(w[0][0] / exact, 1.0, 3e-5) << nu;
    }
}

TEST(ChevronxHalfSpace, SurfaceIntegralIsExactUpToTheFixedCutOff) {
    // All the error above is truncation: against the same integral taken to
    // the same end point by an independent quadrature, the rule is exact to
    // the accuracy of its Bessel approximations.
    const double E = 30000.0, nu = 0.35;
    LayeredSystem s = half_space(nu);
    const double moduli[1] = {E};
    double r[10] = {0.0, 3.0, 5.9, 6.0, 8.0, 12.0, 24.0, 36.0, 48.0, 72.0};
    double z[1] = {0.0};
    double w[1][kChevronxRowSlots] = {};
    int negative = 0;
    ASSERT_EQ(Chevronx(s, 10, 1, r, z, w, moduli, negative), kChevronxOk);
    for (int j = 0; j < 10; ++j) {
        const double rho = r[j] <= kRadius ? kRadius : r[j];
        const double ref = truncated_surface(r[j], kRadius, kPressure, E, nu, last_breakpoint() / rho);
        EXPECT_NEAR(w[0][j] / ref, 1.0, 1e-6) << "r " << r[j];
    }
}

TEST(ChevronxHalfSpace, DeflectionUnderTheCentreAtDepthMatchesBoussinesq) {
    // Below the surface the integrand decays as e^(-m z) and the stopping rule
    // ends the integration early; the result stays close to the exact value.
    struct DepthCase {
        double z, tol;
    };
    const DepthCase cases[] = {{1.0, 1e-4},  {3.0, 1e-4},  {6.0, 1e-4},  {12.0, 1e-4},
                               {24.0, 1e-4}, {48.0, 1e-4}, {96.0, 1e-4}, {300.0, 1e-4}};
    const double E = 20000.0;
    for (double nu : {0.35, 0.5}) {
        LayeredSystem s = half_space(nu);
        const double moduli[1] = {E};
        for (const auto& c : cases) {
            double r[1] = {0.0}, z[1] = {c.z};
            double w[1][kChevronxRowSlots] = {};
            int negative = 0;
            ASSERT_EQ(Chevronx(s, 1, 1, r, z, w, moduli, negative), kChevronxOk);
            const double exact = boussinesq_axis(c.z, kRadius, kPressure, E, nu);
            const double rel = w[0][0] / exact - 1.0;
            if (nu == 0.35)
                std::printf("axis z = %5.1f in: %.6e in, Boussinesq %.6e in, rel. error %+.2e\n", c.z, w[0][0], exact,
                            rel);
            EXPECT_NEAR(rel, 0.0, c.tol) << "nu " << nu << " z " << c.z;
        }
    }
}

// The stopping rule, followed by hand: on a half-space the kernels are
// known in closed form (deflection (2 - 2 nu + m z) e^(-m z) / m, normal
// stress -(1 + m z) e^(-m z)), so the interval where the window of N + 1
// criteria first falls to 0 or below, and the sum up to it, can be worked out
// with the standard library's Bessel functions on the same points.
TEST(ChevronxHalfSpace, IntegrationStopsWhereTheWindowHasConverged) {
    namespace detail = zk::rendal::chevronx_detail;
    const double E = 15000.0, nu = 0.4;
    LayeredSystem s = half_space(nu);
    const double moduli[1] = {E};
    struct StopCase {
        double r, z;
    };
    const StopCase cases[] = {{0.0, 3.0}, {0.0, 10.0}, {12.0, 6.0}, {24.0, 20.0}, {60.0, 40.0}};
    for (const auto& c : cases) {
        detail::IntegrationPoints p;
        detail::intpts(c.r, kRadius, p);
        double crit[detail::kIntervals];
        double total = 0.0;
        int stop = -1;
        for (int i = 0; i < detail::kIntervals; ++i) {
            double sw = 0.0, ss = 0.0;
            for (int k = p.first[i]; k < p.first[i + 1]; ++k) {
                const double m = p.m[k];
                const double f =
                    p.w[k] * std::cyl_bessel_j(1.0, m * kRadius) * (c.r > 0.0 ? std::cyl_bessel_j(0.0, m * c.r) : 1.0);
                sw += f * (2.0 - 2.0 * nu + m * c.z) * std::exp(-m * c.z) / m;
                ss += f * -(1.0 + m * c.z) * std::exp(-m * c.z);
            }
            total += p.h[i] * sw;
            crit[i] = std::fabs(2.0 * kRadius * p.h[i] * ss) - 1e-4;
            if (i >= p.window) {
                double worst = crit[i];
                for (int j = i - p.window; j < i; ++j) worst = std::max(worst, crit[j]);
                if (worst <= 0.0) {
                    stop = i;
                    break;
                }
            }
        }
        ASSERT_GT(stop, p.window) << "r " << c.r << " z " << c.z;
        ASSERT_LT(stop, detail::kIntervals - 1) << "r " << c.r << " z " << c.z;
        const double expected = kRadius * kPressure * (1.0 + nu) / E * total;
        detail::PointResult point;
        ASSERT_EQ(detail::deflection_at(s, moduli, c.r, c.z, point), kChevronxOk);
        std::printf("r %4.1f z %4.1f: stops after interval %d of 46 (window %d)\n", c.r, c.z, stop + 1, p.window);
        EXPECT_EQ(point.intervals, stop + 1) << "r " << c.r << " z " << c.z;
        EXPECT_NEAR(point.deflection / expected, 1.0, 1e-7) << "r " << c.r << " z " << c.z;
        double r[1] = {c.r}, z[1] = {c.z};
        double w[1][kChevronxRowSlots] = {};
        int negative = 0;
        ASSERT_EQ(Chevronx(s, 1, 1, r, z, w, moduli, negative), kChevronxOk);
        EXPECT_NEAR(w[0][0] / expected, 1.0, 1e-7) << "r " << c.r << " z " << c.z;
    }
    // At the surface the normal stress is the load itself and never dies out:
    // every interval is used.
    for (double r : {0.0, 12.0, 72.0}) {
        detail::PointResult point;
        ASSERT_EQ(detail::deflection_at(s, moduli, r, 0.0, point), kChevronxOk);
        EXPECT_EQ(point.intervals, detail::kIntervals) << r;
    }
}

// A half-space cut into equal layers is the same half-space: every
// interface of the chain must pass the solution through unchanged.
TEST(ChevronxHalfSpace, CuttingIntoEqualLayersChangesNothing) {
    const double E = 25000.0, nu = 0.4;
    const double thickness[4] = {3.0, 7.5, 12.0, 30.0};
    double r[10] = {0.0, 2.0, 5.9, 8.0, 12.0, 18.0, 24.0, 36.0, 48.0, 72.0};
    // Surface, an interior point of each layer and every interface used below.
    const double depths[8] = {0.0, 1.5, 3.0, 7.0, 10.5, 16.0, 22.5, 60.0};

    LayeredSystem one = half_space(nu);
    const double e1[1] = {E};
    double z1[8];
    std::copy(depths, depths + 8, z1);
    double w1[8][kChevronxRowSlots] = {};
    int negative = 0;
    ASSERT_EQ(Chevronx(one, 10, 8, r, z1, w1, e1, negative), kChevronxOk);

    for (int n = 2; n <= 5; ++n) {
        LayeredSystem s = half_space(nu);
        s.n = n;
        double moduli[5];
        for (int l = 0; l < n; ++l) {
            s.poisson[l] = nu;
            moduli[l] = E;
            if (l < n - 1) s.thickness[l] = thickness[l];
        }
        double z[8];
        std::copy(depths, depths + 8, z);
        double w[8][kChevronxRowSlots] = {};
        ASSERT_EQ(Chevronx(s, 10, 8, r, z, w, moduli, negative), kChevronxOk);
        double worst = 0.0;
        for (int k = 0; k < 8; ++k)
            for (int j = 0; j < 10; ++j) worst = std::max(worst, std::fabs(w[k][j] / w1[k][j] - 1.0));
        EXPECT_LT(worst, 1e-12) << n << " layers";
    }
}

// Elasticity is linear and has no length scale of its own.
TEST(ChevronxHalfSpace, ScalesWithPressureModulusAndLength) {
    LayeredSystem base;
    base.n = 4;
    base.load = kLoad;
    base.pressure = kPressure;
    const double nu[4] = {0.35, 0.4, 0.45, 0.3};
    const double h[3] = {5.0, 10.0, 24.0};
    const double moduli[4] = {450000.0, 35000.0, 12000.0, 80000.0};
    for (int l = 0; l < 4; ++l) base.poisson[l] = nu[l];
    for (int l = 0; l < 3; ++l) base.thickness[l] = h[l];
    const double r0[9] = {0.0, 8.0, 12.0, 18.0, 24.0, 36.0, 48.0, 60.0, 72.0};
    const double z0[5] = {0.0, 2.0, 5.0, 15.0, 50.0};

    auto run = [&](LayeredSystem s, const double* E, double lscale, double out[5][10]) {
        double r[9], z[5];
        for (int j = 0; j < 9; ++j) r[j] = r0[j] * lscale;
        for (int k = 0; k < 5; ++k) z[k] = z0[k] * lscale;
        int negative = 0;
        ASSERT_EQ(Chevronx(s, 9, 5, r, z, out, E, negative), kChevronxOk);
    };
    double ref[5][10];
    run(base, moduli, 1.0, ref);

    struct Variant {
        const char* name;
        double pressure, modulus, length, expected;  // factors
    };
    const Variant variants[] = {
        {"pressure x 3", 3.0, 1.0, 1.0, 3.0},
        {"moduli x 7", 1.0, 7.0, 1.0, 1.0 / 7.0},
        {"lengths x 2.5", 1.0, 1.0, 2.5, 2.5},
        {"all together", 0.4, 3.0, 1.7, 0.4 / 3.0 * 1.7},
    };
    for (const auto& v : variants) {
        LayeredSystem s = base;
        s.pressure = base.pressure * v.pressure;
        s.load = base.load * v.pressure * v.length * v.length;  // keeps a = sqrt(P / pi p) x s
        for (int l = 0; l < 3; ++l) s.thickness[l] = h[l] * v.length;
        double E[4];
        for (int l = 0; l < 4; ++l) E[l] = moduli[l] * v.modulus;
        double out[5][10];
        run(s, E, v.length, out);
        for (int k = 0; k < 5; ++k)
            for (int j = 0; j < 9; ++j)
                EXPECT_NEAR(out[k][j] / (ref[k][j] * v.expected), 1.0, 1e-11)
                    << v.name << " depth " << k << " offset " << j;
    }
}

}  // namespace
