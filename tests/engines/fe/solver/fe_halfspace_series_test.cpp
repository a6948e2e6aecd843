// The hypergeometric series and the disc solutions of the half-space,
// checked against closed forms (complete elliptic integrals, elementary
// functions, Boussinesq's point and disc solutions) and against the
// Hankel-transform solution of the half-space integrated numerically.
#include "engines/fe/solver/fe_halfspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>

namespace zs = zk::fe::solver;

namespace {

const double kPi = 3.14159265358979323846;

// ---- the series --------------------------------------------------------

struct SeriesCase {
    const char* what;
    double alpha, beta, gamma, x;
    std::function<double(double)> exact;
};

TEST(HalfSpaceSeries, MatchesClosedForms) {
    const auto ellipticE = [](double x) { return 2.0 / kPi * std::comp_ellint_2(std::sqrt(x)); };
    const auto ellipticK = [](double x) { return 2.0 / kPi * std::comp_ellint_1(std::sqrt(x)); };
    // F(1/2, 1/2; 2; x) = 4 / (pi x) (E(k) - (1 - x) K(k)), k^2 = x.
    const auto outerDisc = [](double x) {
        const double k = std::sqrt(x);
        return 4.0 / (kPi * x) * (std::comp_ellint_2(k) - (1.0 - x) * std::comp_ellint_1(k));
    };
    const SeriesCase cases[] = {
        {"F(1/2,-1/2;1;x) = 2E/pi", 0.5, -0.5, 1.0, 0.3, ellipticE},
        {"F(1/2,-1/2;1;x) = 2E/pi near 1", 0.5, -0.5, 1.0, 0.95, ellipticE},
        {"F(1/2,1/2;1;x) = 2K/pi", 0.5, 0.5, 1.0, 0.6, ellipticK},
        {"F(1/2,1/2;2;x)", 0.5, 0.5, 2.0, 0.25, outerDisc},
        {"F(1/2,1/2;2;x) near 1", 0.5, 0.5, 2.0, 0.97, outerDisc},
        {"F(1,1;2;x) = -ln(1-x)/x", 1.0, 1.0, 2.0, 0.5, [](double x) { return -std::log(1.0 - x) / x; }},
        {"F(1,1;2;-x)", 1.0, 1.0, 2.0, -0.5, [](double x) { return -std::log(1.0 - x) / x; }},
        {"F(a,b;b;x) = (1-x)^-a", 0.7, 2.5, 2.5, 0.4, [](double x) { return std::pow(1.0 - x, -0.7); }},
        {"x = 0", 0.5, 0.5, 2.0, 0.0, [](double) { return 1.0; }},
        {"terminating F(1,-1;1;x) = 1-x", 1.0, -1.0, 1.0, 0.8, [](double x) { return 1.0 - x; }},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.what);
        const zs::SeriesValue s = zs::Hypgeo(c.alpha, c.beta, c.gamma, c.x);
        EXPECT_EQ(s.status, zs::SeriesValue::kConverged);
        // The series stops at a term below 1e-10; what follows it sums to
        // about that term over 1 - |x|.
        EXPECT_NEAR(s.value, c.exact(c.x), 2e-10 / (1.0 - std::fabs(c.x)) + 1e-14);
        EXPECT_TRUE(s.message.empty());
    }
}

TEST(HalfSpaceSeries, HandValueToFourDecimals) {
    // 1 + 1/8 x + 3/64 x^2 + ... at x = 0.25: 1.0346 to four decimals.
    EXPECT_NEAR(zs::Hypgeo(0.5, 0.5, 2.0, 0.25).value, 1.0346, 0.00005);
}

TEST(HalfSpaceSeries, EdgeOfConvergenceWarnsAndKeepsThePartialSum) {
    // At x = 1 the terms of F(1/2, -1/2; 1; x) fall only like u^-2: the
    // limit of 1000 terms comes first, with a partial sum close to 2/pi.
    const zs::SeriesValue s = zs::Hypgeo(0.5, -0.5, 1.0, 1.0);
    EXPECT_EQ(s.status, zs::SeriesValue::kTermLimit);
    EXPECT_NEAR(s.value, 2.0 / kPi, 1e-3);
    EXPECT_GT(s.value, 2.0 / kPi);  // the missing terms are all negative
    EXPECT_LT(s.relativeLastTerm, 0.0);
    EXPECT_TRUE(std::regex_match(s.message,
                                 std::regex("\n \\*\\*\\* warning in hypergeometric function \\*\\*\\*\n"
                                            " No convergence after 1000 terms Relative error > *-0\\.\\d{6}E-\\d\\d")))
        << s.message;
    // The E15.6 field is 15 columns wide.
    const std::string tail = "Relative error >";
    EXPECT_EQ(s.message.size() - (s.message.find(tail) + tail.size()), 15u);
}

TEST(HalfSpaceSeries, DivergentArgumentsAreRefusedNotSummed) {
    struct Bad {
        double alpha, beta, gamma, x;
        const char* text;
    };
    const Bad bad[] = {
        {0.5, 0.5, 2.0, 1.5, " |X| must be .le. 1 for convergence"},
        {0.5, 0.5, 2.0, -1.0001, " |X| must be .le. 1 for convergence"},
        {0.5, 0.5, 2.0, std::nan(""), " |X| must be .le. 1 for convergence"},
        {1.0, 1.0, 2.0, 1.0, " When X = 1, (gamma-alfa-beta) > 0 is required for convergence"},
        {1.0, 1.0, 1.0, -1.0, " When X = -1, (gamma-alfa-beta+1) > 0 is required for convergence"},
        {1.0, 1.0, 0.0, 0.5, " gamma must not be zero or a negative integer"},
        {1.0, 1.0, -2.0, 0.5, " gamma must not be zero or a negative integer"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        const zs::SeriesValue s = zs::Hypgeo(b.alpha, b.beta, b.gamma, b.x);
        EXPECT_EQ(s.status, zs::SeriesValue::kDiverges);
        EXPECT_EQ(s.message, std::string("\n *** error in hypergeometric function ***\n\n") + b.text);
        EXPECT_TRUE(std::isfinite(s.value));
    }
    // The boundary cases that do converge are summed.
    EXPECT_NE(zs::Hypgeo(0.5, 0.5, 2.0, 1.0).status, zs::SeriesValue::kDiverges);
    EXPECT_NE(zs::Hypgeo(1.0, 1.0, 2.0, -1.0).status, zs::SeriesValue::kDiverges);
    EXPECT_EQ(zs::Hypgeo(1.0, 1.0, -2.5, 0.5).status, zs::SeriesValue::kConverged);
}

// ---- the disc solutions ------------------------------------------------

// Boussinesq: deflection of the surface under a uniform pressure p on a
// circle of radius a. Centre 2(1-v^2)pa/E; inside 4(1-v^2)pa E(r/a)/(pi E);
// outside 4(1-v^2)pr/(pi E) (E(a/r) - (1 - a^2/r^2) K(a/r)).
double BoussinesqDisc(double e, double v, double p, double a, double r) {
    if (r == 0.0) return 2.0 * (1.0 - v * v) * p * a / e;
    if (r <= a) return 4.0 * (1.0 - v * v) * p * a * std::comp_ellint_2(r / a) / (kPi * e);
    const double k = a / r;
    return 4.0 * (1.0 - v * v) * p * r / (kPi * e) * (std::comp_ellint_2(k) - (1.0 - k * k) * std::comp_ellint_1(k));
}

// The Hankel-transform solution: a surface pressure P or radial traction T
// gives w and u as integrals of J_m(t c) J_n(t r) / t over t; Simpson's
// rule from 0 to 300/min(c, r, |c - r|) (the tail oscillates and falls
// like 1/t^2).
double BesselProductIntegral(int m, int n, double c, double r) {
    double span = std::fmin(c, r);
    if (std::fabs(c - r) > 0.0) span = std::fmin(span, std::fabs(c - r));
    const double upper = 300.0 / span;
    const double step = 0.04 / std::fmax(c, r);
    const int steps = 2 * static_cast<int>(upper / step / 2.0);
    const auto f = [&](double t) {
        if (t == 0.0) return (m == 1 && n == 0) ? c / 2.0 : 0.0;  // limits of the integrand
        return std::cyl_bessel_j(m, t * c) * std::cyl_bessel_j(n, t * r) / t;
    };
    double sum = f(0.0) + f(steps * step);
    for (int i = 1; i < steps; ++i) sum += (i % 2 ? 4.0 : 2.0) * f(i * step);
    return sum * step / 3.0;
}

TEST(HalfSpaceDisc, VerticalUnderPressureIsBoussinesq) {
    const double e = 12000.0, v = 0.4, p = 80.0, a = 6.0;
    for (double ratio : {0.0, 0.2, 0.5, 0.8, 0.95, 1.0, 1.05, 1.5, 2.0, 4.0, 20.0}) {
        SCOPED_TRACE(ratio);
        const double r = ratio * a;
        const double w = zs::RingF1(e, v, p, a, r);
        EXPECT_NEAR(w, BoussinesqDisc(e, v, p, a, r), 1e-8 * BoussinesqDisc(e, v, p, a, r));
    }
    EXPECT_DOUBLE_EQ(zs::RingF1(e, v, p, a, 0.0), 2.0 * (1.0 - v * v) * p * a / e);
}

TEST(HalfSpaceDisc, RadialAndCouplingMatchTheHankelSolution) {
    // u under radial traction q rho / c: 2(1-v^2) q c / E  int J2(tc) J1(tr)/t
    // w under that traction:             (1+v)(1-2v) q c / E int J2(tc) J0(tr)/t
    // u under pressure q:                (1+v)(1-2v) q c / E int J1(tc) J1(tr)/t
    const double e = 30000.0, v = 0.3, q = 10.0, c = 2.0;
    const double a2 = 2.0 * (1.0 - v * v) * q * c / e, k = (1.0 + v) * (1.0 - 2.0 * v) * q * c / e;
    for (double r : {0.4, 1.0, 1.7, 2.6, 5.0}) {
        SCOPED_TRACE(r);
        const double u2 = a2 * BesselProductIntegral(2, 1, c, r);
        EXPECT_NEAR(zs::RingF2(e, v, q, c, r), u2, 2e-4 * std::fabs(u2) + 1e-12);
        EXPECT_NEAR(zs::RingF4(e, v, q, c, r), k * BesselProductIntegral(2, 0, c, r), 2e-4 * k);
        EXPECT_NEAR(zs::RingF3(e, v, q, c, r), k * BesselProductIntegral(1, 1, c, r), 2e-4 * k);
    }
}

TEST(HalfSpaceDisc, BranchesMeetAtTheRim) {
    // The rim values 2/pi and 2/(3 pi) are the limits of both series.
    // Next to the rim both series stop at their term limit (the terms fall
    // like u^-2 there): the partial sums miss a few parts in 10^4.
    const double e = 1000.0, v = 0.25, q = 1.0, c = 3.0, d = 1e-7;
    const double w = zs::RingF1(e, v, q, c, c);
    EXPECT_DOUBLE_EQ(w, 2.0 * (1.0 - v * v) * q * c * 2.0 / kPi / e);
    const double u = zs::RingF2(e, v, q, c, c);
    EXPECT_DOUBLE_EQ(u, 2.0 * (1.0 - v * v) * q * c * 2.0 / (3.0 * kPi) / e);
    zs::HalfSpaceResult slow;
    EXPECT_NEAR(zs::RingF1(e, v, q, c, c * (1 - d), &slow), w, 5e-4 * w);
    EXPECT_NEAR(zs::RingF1(e, v, q, c, c * (1 + d), &slow), w, 5e-4 * w);
    EXPECT_NEAR(zs::RingF2(e, v, q, c, c * (1 - d), &slow), u, 1e-3 * u);
    EXPECT_NEAR(zs::RingF2(e, v, q, c, c * (1 + d), &slow), u, 1e-3 * u);
    EXPECT_EQ(slow.slowSeries, 4);
    ASSERT_EQ(slow.warnings.size(), 4u);
    EXPECT_NE(slow.warnings[0].find("No convergence after 1000 terms"), std::string::npos);
    EXPECT_DOUBLE_EQ(zs::RingF3(e, v, q, c, c), (1 + v) * (1 - 2 * v) * q * c * 0.5 / e);
    EXPECT_EQ(zs::RingF4(e, v, q, c, c), 0.0);
}

TEST(HalfSpaceDisc, DiscOfNoRadiusCarriesNothing) {
    // The inner disc of a ring that starts on the axis, evaluated on the
    // axis too: 0, not 0/0.
    for (double r : {0.0, 1.0}) {
        EXPECT_EQ(zs::RingF1(1000.0, 0.3, 5.0, 0.0, r), 0.0);
        EXPECT_EQ(zs::RingF2(1000.0, 0.3, 5.0, 0.0, r), 0.0);
        EXPECT_EQ(zs::RingF3(1000.0, 0.3, 5.0, 0.0, r), 0.0);
        EXPECT_EQ(zs::RingF4(1000.0, 0.3, 5.0, 0.0, r), 0.0);
    }
    EXPECT_EQ(zs::RingF2(1000.0, 0.3, 5.0, 2.0, 0.0), 0.0);
    EXPECT_EQ(zs::RingF3(1000.0, 0.3, 5.0, 2.0, 0.0), 0.0);
}

TEST(HalfSpaceDisc, IncompressibleHalfSpaceDecouples) {
    for (double r : {0.0, 0.5, 1.0, 3.0}) {
        EXPECT_EQ(zs::RingF3(1000.0, 0.5, 5.0, 1.0, r), 0.0);
        EXPECT_EQ(zs::RingF4(1000.0, 0.5, 5.0, 1.0, r), 0.0);
    }
}

}  // namespace
