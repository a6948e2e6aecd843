// Radixa's routines against independent references: a double-precision
// normal quantile written here, published quantiles, closed-form roots and
// splines worked by hand.
#include "libs/numerics/radixa.h"
#include "libs/numerics/radixa_internal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// ------------------------------------------------- independent references

// Standard normal quantile in double: Acklam's rational approximation as a
// start, then Halley steps on Phi(x) = 0.5 erfc(-x / sqrt 2), which bring
// it to full double precision.
double NormalQuantile(double p) {
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                               1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                               6.680131188771972e+01, -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                               -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    const double plow = 0.02425;
    double x;
    if (p < plow) {
        const double q = std::sqrt(-2 * std::log(p));
        x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= 1 - plow) {
        const double q = p - 0.5, r = q * q;
        x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
            (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        const double q = std::sqrt(-2 * std::log1p(-p));
        x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    const double sqrt2pi = std::sqrt(2 * M_PI);
    for (int i = 0; i < 3; ++i) {
        // Work on the smaller tail so that the residual keeps its digits.
        const double e = x < 0 ? 0.5 * std::erfc(-x / M_SQRT2) - p : (1 - p) - 0.5 * std::erfc(x / M_SQRT2);
        const double u = e * sqrt2pi * std::exp(x * x / 2);
        x = x - u / (1 + x * u / 2);
    }
    return x;
}

// Upper-tail form, for p close to 1 given through q = 1 - p.
double NormalQuantileUpper(double q) { return -NormalQuantile(q); }

TEST(RadixaReference, QuantileMatchesPublishedValues) {
    // Values from standard tables of the normal distribution.
    EXPECT_NEAR(NormalQuantile(0.975), 1.959963984540054, 1e-13);
    EXPECT_NEAR(NormalQuantile(0.99), 2.326347874040841, 1e-13);
    EXPECT_NEAR(NormalQuantile(0.999), 3.090232306167814, 1e-13);
    EXPECT_NEAR(NormalQuantile(0.75), 0.6744897501960817, 1e-13);
    EXPECT_NEAR(NormalQuantile(1e-10), -6.361340902404056, 1e-12);
    EXPECT_NEAR(NormalQuantile(1e-20), -9.262340089798408, 1e-12);
}

// ------------------------------------------------------ machine constants

TEST(RadixaMachConst, IntegerAndFloatConstants) {
    const int expected[] = {2, 31, INT_MAX, 2, 24, -125, 128, 53, -1021, 1024};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(zk::radixa::IntMachConst(i), expected[i - 1]) << i;
    EXPECT_EQ(zk::radixa::FltMachConst(1), FLT_EPSILON);  // 2^-23
    EXPECT_EQ(zk::radixa::FltMachConst(2), FLT_MIN);      // 2^-126
    EXPECT_EQ(zk::radixa::FltMachConst(3), FLT_MAX);
    EXPECT_EQ(zk::radixa::IntMachConst(0), 0);
    EXPECT_EQ(zk::radixa::FltMachConst(4), 0.0f);
}

// ---------------------------------------------------- inverse error function

// erf^-1(x) = Phi^-1((1 + x) / 2) / sqrt 2; in the tail through y = 1 - x,
// as Phi^-1(1 - y / 2) = -Phi^-1(y / 2).
double InvErfReference(double x) { return NormalQuantile((1 + x) / 2) / M_SQRT2; }
double InvErfTailReference(double y) { return -NormalQuantile(y / 2) / M_SQRT2; }

TEST(RadixaInvErf, AllRangesAgainstReference) {
    // x in each range of the approximation, y = 1 - x given exactly.
    const float xs[] = {0.0f, 1e-6f, 0.1f, 0.5f, 0.7f, 0.75f, 0.76f, 0.85f, 0.9375f, 0.94f, 0.99f, 0.999999f};
    for (float x : xs) {
        const float y = 1.0f - x;
        const double ref =
            x > 0.9375f ? InvErfTailReference(static_cast<double>(y)) : InvErfReference(static_cast<double>(x));
        const float v = zk::radixa::InvErf(x, y);
        if (x == 0.0f) {
            EXPECT_EQ(v, 0.0f);
            continue;
        }
        EXPECT_NEAR(v / ref, 1.0, 1e-6) << "x = " << x;
    }
    // Far tail: x rounds to 1 in float, y carries the information.
    for (float y : {1e-10f, 1e-20f, 2e-37f, 1e-44f}) {
        const double ref = InvErfTailReference(static_cast<double>(y));
        EXPECT_NEAR(zk::radixa::InvErf(1.0f, y) / ref, 1.0, 1e-6) << "y = " << y;
    }
}

TEST(RadixaInvErf, ArgumentChecks) {
    EXPECT_EQ(zk::radixa::InvErf(-0.1f, 1.1f), -1.0f);
    EXPECT_EQ(zk::radixa::InvErf(1.0f, 0.0f), -1.0f);
    EXPECT_EQ(zk::radixa::InvErf(0.5f, -0.5f), -1.0f);
    EXPECT_EQ(zk::radixa::InvErf(std::nanf(""), 0.5f), -1.0f);
    EXPECT_EQ(zk::radixa::InvErf(0.5f, 0.6f), -2.0f);
    // Within three epsilons of 1 is accepted.
    EXPECT_GT(zk::radixa::InvErf(0.5f, 0.5f + 2 * FLT_EPSILON), 0.0f);
}

// ---------------------------------------------------------------- PNI

TEST(RadixaPNI, AgainstDoublePrecisionQuantile) {
    const double ps[] = {0.5, 0.6, 0.75, 0.9, 0.975, 0.99, 0.999, 0.025, 1e-10, 1e-20, 1e-37};
    for (double pd : ps) {
        const float p = static_cast<float>(pd);
        const float q = static_cast<float>(1.0 - pd);
        const float d = static_cast<float>(pd - 0.5);
        float w = -99.0f;
        int ierr = -1;
        PNI(p, q, d, &w, &ierr);
        ASSERT_EQ(ierr, 0) << "p = " << pd;
        // The reference at the float arguments actually passed, from the
        // smaller tail.
        const double ref =
            p < 0.5f ? NormalQuantile(static_cast<double>(p)) : NormalQuantileUpper(static_cast<double>(q));
        if (pd == 0.5) {
            EXPECT_EQ(w, 0.0f);
            continue;
        }
        EXPECT_NEAR(w / ref, 1.0, 2e-6) << "p = " << pd << " w = " << w << " ref = " << ref;
    }
}

TEST(RadixaPNI, KnownValues) {
    float w = 0;
    int ierr = -1;
    PNI(0.975f, 0.025f, 0.475f, &w, &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(w, 1.959964f, 5e-6f);
    PNI(0.025f, 0.975f, -0.475f, &w, &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(w, -1.959964f, 5e-6f);
}

TEST(RadixaPNI, ErrorCasesLeaveWAtZero) {
    struct Case {
        float p, q, d;
        int ierr;
    };
    const Case cases[] = {
        {0.0f, 1.0f, -0.5f, 1},  // p not above 0
        {1.0f, 0.0f, 0.5f, 1},   // q not above 0
        {-0.1f, 1.1f, -0.6f, 1},
        {0.6f, 0.5f, 0.1f, 1},  // p + q is not 1
        {0.6f, 0.4f + 3 * FLT_EPSILON, 0.1f, 1},
        {std::nanf(""), 0.5f, 0.0f, 1},
        {0.5f, std::nanf(""), 0.0f, 1},
        {0.6f, 0.4f, 0.3f, 2},  // d inconsistent with p and q
        {0.6f, 0.4f, std::nanf(""), 2},
    };
    for (const auto& c : cases) {
        float w = 123.0f;
        int ierr = -1;
        PNI(c.p, c.q, c.d, &w, &ierr);
        EXPECT_EQ(ierr, c.ierr) << c.p << " " << c.q << " " << c.d;
        EXPECT_EQ(w, 0.0f) << c.p << " " << c.q << " " << c.d;
    }
    // Rounding of p + q within two epsilons is accepted.
    float w = 0;
    int ierr = -1;
    PNI(0.6f, 0.4f + FLT_EPSILON, 0.1f, &w, &ierr);
    EXPECT_EQ(ierr, 0);
}

// ---------------------------------------------------------------- ZeroIn

int g_calls = 0;
float Sqrt2Fn(float x) {
    ++g_calls;
    return x * x - 2.0f;
}
float CubicFn(float x) {
    ++g_calls;
    return x * x * x - 2.0f * x - 5.0f;
}
float CosFn(float x) {
    ++g_calls;
    return std::cos(x) - x;
}
float NoRootFn(float x) {
    ++g_calls;
    return x * x + 1.0f;
}
float RootAtThreeFn(float x) {
    ++g_calls;
    return x - 3.0f;
}
float NanFn(float x) {
    ++g_calls;
    return x > 1.0f ? std::nanf("") : x - 2.0f;
}

TEST(RadixaZeroIn, ClassicRoots) {
    struct Case {
        RadixaFunction f;
        float a, b;
        double root;
    };
    const Case cases[] = {
        {Sqrt2Fn, 0.0f, 10.0f, 1.4142135623730951},
        {CubicFn, 2.0f, 3.0f, 2.0945514815423265},  // Wallis's cubic
        {CosFn, 0.0f, 1.0f, 0.7390851332151607},    // the Dottie number
        {CosFn, 1.0f, 0.0f, 0.7390851332151607},    // ends given the other way round
    };
    const float aerr = 1e-5f, rerr = 1e-6f;
    for (const auto& c : cases) {
        g_calls = 0;
        const float r = ZeroIn(c.f, c.a, c.b, aerr, rerr);
        // Brent's bracket [b, c] holding the root is at most 2 tol wide.
        const double tol = std::max(0.5 * rerr, 2.0 * FLT_EPSILON) * std::fabs(c.root) + 0.5 * aerr;
        EXPECT_NEAR(r, c.root, 2 * tol) << "from [" << c.a << ", " << c.b << "]";
        EXPECT_LT(g_calls, 60);
    }
    // A tight request reaches single precision.
    EXPECT_NEAR(ZeroIn(Sqrt2Fn, 0.0f, 10.0f, 0.0f, 0.0f), 1.41421356, 4e-7);
}

TEST(RadixaZeroIn, ReturnsAtOnceWhenFbIsZero) {
    g_calls = 0;
    EXPECT_EQ(ZeroIn(RootAtThreeFn, 0.0f, 3.0f, 1e-5f, 1e-6f), 3.0f);
    EXPECT_EQ(g_calls, 2);  // f(a) and f(b) only
    g_calls = 0;
    EXPECT_EQ(ZeroIn(RootAtThreeFn, 3.0f, 7.0f, 1e-5f, 1e-6f), 3.0f);  // root at a
    EXPECT_EQ(g_calls, 2);
}

TEST(RadixaZeroIn, NoSignChangeStillEnds) {
    g_calls = 0;
    const float r = ZeroIn(NoRootFn, 0.0f, 10.0f, 1e-5f, 1e-6f);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_LT(g_calls, 10000);
    g_calls = 0;
    ZeroIn(NanFn, 0.0f, 4.0f, 1e-5f, 1e-6f);
    EXPECT_LE(g_calls, 10000);
}

// ---------------------------------------------------------------- cbspl

struct Spline {
    std::vector<float> b, c, d;
};

Spline Fit(const std::vector<float>& x, const std::vector<float>& y, int ibeg, int iend, float vbeg, float vend) {
    const std::size_t n = x.size();
    Spline s{std::vector<float>(n, -7.0f), std::vector<float>(n, -7.0f), std::vector<float>(n, -7.0f)};
    cbspl(x.data(), y.data(), s.b.data(), s.c.data(), s.d.data(), static_cast<int>(n), ibeg, iend, vbeg, vend);
    return s;
}

void ExpectCoefficients(const Spline& s, const std::vector<double>& b, const std::vector<double>& c,
                        const std::vector<double>& d, const char* what) {
    for (std::size_t i = 0; i < b.size(); ++i) EXPECT_NEAR(s.b[i], b[i], 2e-6) << what << " b" << i;
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_NEAR(s.c[i], c[i], 2e-6) << what << " c" << i;
    for (std::size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(s.d[i], d[i], 2e-6) << what << " d" << i;
}

// Three points (0, 1), (1, 3), (3, 2): intervals h0 = 1, h1 = 2, divided
// differences s1 = 2, s2 = -1/2.
const std::vector<float> kX3 = {0.0f, 1.0f, 3.0f};
const std::vector<float> kY3 = {1.0f, 3.0f, 2.0f};

TEST(RadixaCbspl, ThreePointsNotAKnotIsTheParabola) {
    // y = 1 + a h + q h^2 through the points: a + q = 2, 3a + 9q = 1, so
    // q = -5/6, a = 17/6. Slopes a + 2 q x: 17/6, 7/6, -13/6.
    ExpectCoefficients(Fit(kX3, kY3, 0, 0, 0, 0), {17.0 / 6, 7.0 / 6, -13.0 / 6}, {-5.0 / 6, -5.0 / 6}, {0.0, 0.0},
                       "not-a-knot");
}

TEST(RadixaCbspl, ThreePointsNaturalEnds) {
    // Second derivatives M0 = M2 = 0; 2 (h0 + h1) M1 = 6 (s2 - s1) gives
    // M1 = -5/2. b0 = s1 - h0 (2 M0 + M1) / 6 = 29/12, d0 = M1 / (6 h0) = -5/12;
    // b1 = s2 - h1 (2 M1 + M2) / 6 = 7/6, c1 = M1 / 2 = -5/4,
    // d1 = -M1 / (6 h1) = 5/24; b2 = b1 + 2 c1 h1 + 3 d1 h1^2 = -4/3.
    ExpectCoefficients(Fit(kX3, kY3, 2, 2, 0, 0), {29.0 / 12, 7.0 / 6, -4.0 / 3}, {0.0, -1.25}, {-5.0 / 12, 5.0 / 24},
                       "natural");
}

TEST(RadixaCbspl, ThreePointsZeroSlopeEnds) {
    // b0 = b2 = 0; h1 b0 + 2 (h0 + h1) b1 + h0 b2 = 3 (h0 s2 + h1 s1) gives
    // 6 b1 = 10.5, b1 = 7/4. Interval 0: u = 2, v = b0 + b1 - 2u = -9/4,
    // c0 = u - b0 - v = 17/4, d0 = -9/4. Interval 1: u = -1/2,
    // v = 7/4 + 1 = 11/4, c1 = (u - b1 - v) / 2 = -5/2, d1 = v / 4 = 11/16.
    ExpectCoefficients(Fit(kX3, kY3, 1, 1, 0, 0), {0.0, 1.75, 0.0}, {4.25, -2.5}, {-2.25, 0.6875}, "zero slope");
}

TEST(RadixaCbspl, ThreePointsMixedEnds) {
    // Not-a-knot start, slope 0 at the end: one cubic 1 + a h + q h^2 + r h^3
    // with a + q + r = 2, 3a + 9q + 27r = 1, a + 6q + 27r = 0:
    // r = 13/36, q = -41/18, a = 47/12; at x = 1 the slope is 4/9, the
    // half second derivative q + 3r = -43/36.
    ExpectCoefficients(Fit(kX3, kY3, 0, 1, 0, 0), {47.0 / 12, 4.0 / 9, 0.0}, {-41.0 / 18, -43.0 / 36},
                       {13.0 / 36, 13.0 / 36}, "not-a-knot / slope");
    // Zero second derivative at the start, not-a-knot at the end: q = 0,
    // a + r = 2, 3a + 27r = 1: r = -5/24, a = 53/24.
    ExpectCoefficients(Fit(kX3, kY3, 2, 0, 0, 0), {53.0 / 24, 19.0 / 12, -41.0 / 12}, {0.0, -5.0 / 8},
                       {-5.0 / 24, -5.0 / 24}, "second derivative / not-a-knot");
}

TEST(RadixaCbspl, CubicReproducedWithExactEndData) {
    // p(x) = 2 - x + x^2/2 + x^3/4 at uneven abscissae.
    auto p = [](double x) { return 2 - x + 0.5 * x * x + 0.25 * x * x * x; };
    auto dp = [](double x) { return -1 + x + 0.75 * x * x; };
    auto d2p = [](double x) { return 1 + 1.5 * x; };
    const std::vector<float> x = {-1.0f, -0.25f, 0.5f, 1.0f, 2.0f, 2.5f};
    std::vector<float> y;
    for (float xi : x) y.push_back(static_cast<float>(p(xi)));
    const float x0 = x.front(), xn = x.back();
    struct Ends {
        int ibeg, iend;
        float vbeg, vend;
        const char* what;
    };
    const Ends ends[] = {
        {0, 0, 0, 0, "not-a-knot"},
        {1, 1, static_cast<float>(dp(x0)), static_cast<float>(dp(xn)), "slopes"},
        {2, 2, static_cast<float>(d2p(x0)), static_cast<float>(d2p(xn)), "second derivatives"},
        {1, 2, static_cast<float>(dp(x0)), static_cast<float>(d2p(xn)), "slope / second derivative"},
    };
    for (const auto& e : ends) {
        const Spline s = Fit(x, y, e.ibeg, e.iend, e.vbeg, e.vend);
        for (std::size_t i = 0; i + 1 < x.size(); ++i) {
            EXPECT_NEAR(s.b[i], dp(x[i]), 2e-5) << e.what << " b" << i;
            EXPECT_NEAR(s.c[i], d2p(x[i]) / 2, 2e-5) << e.what << " c" << i;
            EXPECT_NEAR(s.d[i], 0.25, 2e-5) << e.what << " d" << i;
        }
        EXPECT_NEAR(s.b.back(), dp(xn), 2e-5) << e.what << " end slope";
    }
}

TEST(RadixaCbspl, BadInputLeavesOutputsUntouched) {
    const std::vector<std::vector<float>> xs = {
        {0.0f, 1.0f},                 // n = 2
        {0.0f, 1.0f, 1.0f, 2.0f},     // repeated abscissa
        {0.0f, 1.0f, 2.0f, 1.5f},     // decreasing at the end
        {0.0f, std::nanf(""), 2.0f},  // not a number
    };
    for (const auto& x : xs) {
        const std::vector<float> y(x.size(), 1.0f);
        const Spline s = Fit(x, y, 0, 0, 0, 0);
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(s.b[i], -7.0f);
            EXPECT_EQ(s.c[i], -7.0f);
            EXPECT_EQ(s.d[i], -7.0f);
        }
    }
    // n below 3 is refused before any array is looked at.
    cbspl(nullptr, nullptr, nullptr, nullptr, nullptr, 1, 0, 0, 0, 0);
}

}  // namespace
