// The pieces of the fixed integration scheme: Bessel functions, breakpoints,
// Gauss rules, scale length and stopping window, integration points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engines/backcalc/chevronx.h"

namespace {

using zk::rendal::besj;
namespace detail = zk::rendal::chevronx_detail;

// Ascending series summed to full double precision, as a reference for the
// series branch (which stops at terms of 1e-8).
double series_reference(int order, double x) {
    const double q = 0.25 * x * x;
    double term = order == 0 ? 1.0 : 0.5 * x;
    double sum = term;
    for (int k = 1; k < 80; ++k) {
        term *= -q / (order == 0 ? double(k) * k : double(k) * (k + 1));
        sum += term;
    }
    return sum;
}

TEST(ChevronxBesj, ValuesAtZero) {
    EXPECT_EQ(besj(0, 0.0), 1.0);
    EXPECT_EQ(besj(1, 0.0), 0.0);
}

TEST(ChevronxBesj, AgreesWithTheStandardLibraryUpTo80) {
    // Series up to 7 (terms below 1e-8 dropped), six-term Hankel expansion
    // beyond; the expansion is weakest just above 7.
    double worst_series = 0.0, worst_near = 0.0, worst_far = 0.0;
    for (int i = 0; i <= 8000; ++i) {
        const double x = i * 0.01;
        for (int order = 0; order <= 1; ++order) {
            const double err = std::fabs(besj(order, x) - std::cyl_bessel_j(double(order), x));
            if (x <= 7.0)
                worst_series = std::max(worst_series, err);
            else if (x <= 12.0)
                worst_near = std::max(worst_near, err);
            else
                worst_far = std::max(worst_far, err);
        }
    }
    std::printf("besj worst absolute error: x <= 7 %.1e, 7 < x <= 12 %.1e, 12 < x <= 80 %.1e\n", worst_series,
                worst_near, worst_far);
    EXPECT_LT(worst_series, 1e-8);
    EXPECT_LT(worst_near, 5e-8);
    EXPECT_LT(worst_far, 1e-10);
}

TEST(ChevronxBesj, SevenTakesTheSeriesAndJustAboveSevenTheExpansion) {
    const double x7 = 7.0;
    const double above = std::nextafter(7.0, 8.0);
    for (int order = 0; order <= 1; ++order) {
        // At 7 the value is the truncated series: within 1e-8 of the full sum.
        EXPECT_NEAR(besj(order, x7), series_reference(order, x7), 1e-8);
        // Just above 7 it is the asymptotic expansion, whose error there is of
        // a few 1e-8: visibly different from the series, yet still accurate.
        const double exact = std::cyl_bessel_j(double(order), above);
        EXPECT_NEAR(besj(order, above), exact, 5e-8);
        EXPECT_GT(std::fabs(besj(order, above) - besj(order, x7)), 1e-8) << order;
    }
}

TEST(ChevronxBesj, SymmetryAndOrdersOutsideZeroAndOne) {
    EXPECT_EQ(besj(0, -3.2), besj(0, 3.2));
    EXPECT_EQ(besj(1, -3.2), -besj(1, 3.2));
    EXPECT_EQ(besj(1, -30.0), -besj(1, 30.0));
    EXPECT_TRUE(std::isnan(besj(2, 1.0)));
    EXPECT_TRUE(std::isnan(besj(-1, 1.0)));
}

TEST(ChevronxScheme, BreakpointsAreTheBesselZerosInTurn) {
    const double* t = detail::breakpoints();
    EXPECT_EQ(t[0], 0.0);
    EXPECT_EQ(t[1], 1.0);
    EXPECT_EQ(t[2], 2.4048);
    EXPECT_EQ(t[3], 3.8317);
    EXPECT_EQ(t[4], 5.5201);
    EXPECT_EQ(t[5], 7.0156);
    for (int i = 2; i <= detail::kIntervals; ++i) {
        EXPECT_GT(t[i], t[i - 1]);
        // Even breakpoints are zeros of J0, odd ones zeros of J1 (McMahon's
        // expansion; the first four to the digits given).
        const double order = (i % 2 == 0) ? 0.0 : 1.0;
        double x = t[i];
        for (int it = 0; it < 20; ++it) {  // Newton on the true function
            const double f = std::cyl_bessel_j(order, x);
            const double df =
                order == 0.0 ? -std::cyl_bessel_j(1.0, x) : std::cyl_bessel_j(0.0, x) - std::cyl_bessel_j(1.0, x) / x;
            x -= f / df;
        }
        EXPECT_NEAR(t[i], x, i < 6 ? 1e-4 : 2e-6) << "t" << i;
    }
    EXPECT_NEAR(t[46], 71.4730, 1e-4);  // 23rd zero of J0
}

TEST(ChevronxScheme, GaussRulesAreExactForTheirDegree) {
    for (int order : {16, 8, 4}) {
        const double* x;
        const double* w;
        detail::gauss_rule(order, &x, &w);
        ASSERT_NE(x, nullptr);
        for (int i = 1; i < order; ++i) EXPECT_GT(x[i], x[i - 1]);
        // integral over [-1, 1] of x^k is 2/(k+1) for even k, 0 for odd k.
        for (int k = 0; k < 2 * order; ++k) {
            double s = 0.0;
            for (int i = 0; i < order; ++i) s += w[i] * std::pow(x[i], k);
            EXPECT_NEAR(s, k % 2 ? 0.0 : 2.0 / (k + 1), 1e-14) << order << " " << k;
        }
    }
    const double* x;
    const double* w;
    detail::gauss_rule(5, &x, &w);
    EXPECT_EQ(x, nullptr);
}

struct WindowCase {
    const char* name;
    double r_over_a;
    bool rho_is_r;
    int window;
};

TEST(ChevronxScheme, ScaleLengthAndWindowByOffset) {
    const double a = 5.91;
    const WindowCase cases[] = {
        {"centre", 0.0, false, 2},
        {"a / 20", 0.05, false, 10},     // k = 20, window capped at 10
        {"a / 3", 1.0 / 3.0, false, 4},  // k = INT(3.0001)
        {"a / 2", 0.5, false, 3},
        {"0.9 a", 0.9, false, 2},
        {"a", 1.0, false, 2},  // k = INT(1.0001) = 1
        {"a within slack", 1.00009, false, 2},
        {"1.5 a", 1.5, true, 2},  // k = INT(0.6668) = 0, then INT(1.5001)
        {"2 a", 2.0, true, 3},
        {"3 a", 3.0, true, 4},  // k = INT(0.3334) = 0, then INT(3.0001) = 3
        {"8.5 a", 8.5, true, 9},
        {"9 a", 9.0, true, 10},
        {"12 a", 12.0, true, 10},
        {"1000 a", 1000.0, true, 10},
    };
    for (const auto& c : cases) {
        const double r = c.r_over_a * a;
        const detail::Window w = detail::scale_window(r, a);
        EXPECT_EQ(w.n, c.window) << c.name;
        EXPECT_EQ(w.rho, c.rho_is_r ? r : a) << c.name;
    }
    // No integer overflow in the truncation for extreme ratios.
    EXPECT_EQ(detail::scale_window(1e-300, a).n, 10);
    EXPECT_EQ(detail::scale_window(1e-300, a).rho, a);
    EXPECT_EQ(detail::scale_window(1e300, a).n, 10);
    EXPECT_EQ(detail::scale_window(1e300, a).rho, 1e300);
}

TEST(ChevronxScheme, IntegrationPointsOfOneOffset) {
    const double a = 5.91;
    const double* t = detail::breakpoints();
    for (double r : {0.0, 3.0, 24.0}) {
        detail::IntegrationPoints p;
        detail::intpts(r, a, p);
        const double rho = r <= a ? a : r;
        EXPECT_EQ(p.rho, rho);
        // 16 points in interval 1, 8 in intervals 2 to 5, 4 in the other 41.
        EXPECT_EQ(p.first[0], 0);
        EXPECT_EQ(p.first[1], 16);
        EXPECT_EQ(p.first[5], 48);
        EXPECT_EQ(p.first[46], 212);
        for (int i = 0; i < detail::kIntervals; ++i) {
            const int count = p.first[i + 1] - p.first[i];
            EXPECT_EQ(count, i == 0 ? 16 : (i < 5 ? 8 : 4)) << i;
            EXPECT_NEAR(p.h[i], 0.5 * (t[i + 1] - t[i]) / rho, 1e-15);
            double wsum = 0.0;
            for (int k = p.first[i]; k < p.first[i + 1]; ++k) {
                EXPECT_GT(p.m[k], t[i] / rho);
                EXPECT_LT(p.m[k], t[i + 1] / rho);
                if (k > 0) {
                    EXPECT_GT(p.m[k], p.m[k - 1]);
                }
                wsum += p.w[k];
            }
            EXPECT_NEAR(wsum, 2.0, 1e-14);
        }
        // Mapped onto the intervals, every rule stays exact for degree 7 over
        // [0, t46 / rho]: integral of (m / M)^7 dm = M / 8.
        const double M = t[46] / rho;
        double integral = 0.0;
        for (int i = 0; i < detail::kIntervals; ++i)
            for (int k = p.first[i]; k < p.first[i + 1]; ++k) integral += p.h[i] * p.w[k] * std::pow(p.m[k] / M, 7);
        EXPECT_NEAR(integral / (M / 8.0), 1.0, 1e-13);
    }
}

}  // namespace
