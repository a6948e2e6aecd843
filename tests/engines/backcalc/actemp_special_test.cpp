// Error function and incomplete gamma function of the temperature model,
// against the C++ library's functions and closed forms.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engines/backcalc/actemp.h"

namespace zk::rendal {
namespace {

using ::testing::ElementsAre;

// The routines stop at a relative change of 3e-7.
constexpr double kAccuracy = 3e-7;

struct Recorder {
    std::vector<std::string> lines;
    TemperatureLog sink() {
        return [this](const std::string& s) { lines.push_back(s); };
    }
};

TEST(ErrorFunction, MatchesLibraryOverTheWholeRange) {
    Recorder log;
    double worstErf = 0, worstErfc = 0;
    for (double x = -7.0; x <= 7.0; x += 0.0037) {
        worstErf = std::max(worstErf, std::fabs(errf(x, log.sink()) - std::erf(x)));
        worstErfc = std::max(worstErfc, std::fabs(errfc(x, log.sink()) - std::erfc(x)));
    }
    EXPECT_LE(worstErf, kAccuracy);
    EXPECT_LE(worstErfc, kAccuracy);
    EXPECT_TRUE(log.lines.empty());
}

TEST(ErrorFunction, ComplementIsRelativelyAccurateInTheTail) {
    // The conduction solution lives on erfc of large arguments at shallow
    // times; the continued fraction keeps its relative accuracy there.
    for (double x : {1.5, 2.0, 3.0, 5.0, 8.0, 12.0, 20.0, 26.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(errfc(x) / std::erfc(x), 1.0, 1e-6);
    }
}

TEST(ErrorFunction, SpecialValuesAndSymmetry) {
    EXPECT_EQ(errf(0.0), 0.0);
    EXPECT_EQ(errfc(0.0), 1.0);
    for (double x : {1e-8, 0.001, 0.3, 0.7, 1.0, 1.2247, 2.5, 4.0, 9.0}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(errf(-x), -errf(x));
        EXPECT_NEAR(errfc(-x), 2.0 - errfc(x), kAccuracy);
        EXPECT_NEAR(errf(x) + errfc(x), 1.0, kAccuracy);
    }
    // Small argument: erf(x) ~ 2x/sqrt(pi).
    EXPECT_NEAR(errf(1e-8) / (2e-8 / std::sqrt(std::acos(-1.0))), 1.0, kAccuracy);
}

TEST(ErrorFunction, LargeArgumentsSaturateWithoutWarnings) {
    Recorder log;
    for (double x : {6.0, 10.0, 50.0, 1e3, 1e9}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(errf(x, log.sink()), 1.0);
        EXPECT_EQ(errf(-x, log.sink()), -1.0);
        EXPECT_GE(errfc(x, log.sink()), 0.0);
        EXPECT_LE(errfc(x, log.sink()), 2.2e-17);
        EXPECT_NEAR(errfc(-x, log.sink()), 2.0, 1e-15);
    }
    EXPECT_EQ(errfc(1e9), 0.0);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(errf(inf), 1.0);
    EXPECT_EQ(errf(-inf), -1.0);
    EXPECT_EQ(errfc(inf), 0.0);
    EXPECT_EQ(errfc(-inf), 2.0);
    EXPECT_TRUE(log.lines.empty());
}

TEST(IncompleteGamma, AgreesWithClosedForms) {
    // P(n, x) = 1 - e^-x sum_{k<n} x^k/k! for whole n; P(1/2, x) = erf(sqrt x).
    auto closedP = [](int n, double x) {
        double term = 1, sum = 0;
        for (int k = 0; k < n; ++k) {
            sum += term;
            term *= x / (k + 1);
        }
        return 1.0 - std::exp(-x) * sum;
    };
    for (int n : {1, 2, 3, 5, 8}) {
        for (double x : {0.01, 0.5, 1.0, 2.0, n + 0.999, n + 1.0, 4.0, 9.0, 15.0, 30.0}) {
            SCOPED_TRACE(std::to_string(n) + " " + std::to_string(x));
            EXPECT_NEAR(gammp(n, x), closedP(n, x), kAccuracy);
            EXPECT_NEAR(gammq(n, x), 1.0 - closedP(n, x), kAccuracy);
        }
    }
    for (double x : {0.0, 0.2, 1.4999, 1.5, 3.0, 10.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(gammp(0.5, x), std::erf(std::sqrt(x)), kAccuracy);
    }
    EXPECT_EQ(gammp(2.0, 0.0), 0.0);
    EXPECT_EQ(gammq(2.0, 0.0), 1.0);
}

TEST(IncompleteGamma, SeriesAndFractionAgreeWhereBothConverge) {
    for (double a : {0.5, 1.7, 4.0}) {
        for (double x : {0.3, 1.0, 2.5, 4.0}) {
            SCOPED_TRACE(std::to_string(a) + " " + std::to_string(x));
            double g1 = 0, g2 = 0;
            const double p = gser(a, x, g1);
            const double q = gcf(a, x, g2);
            EXPECT_EQ(g1, g2);
            EXPECT_NEAR(p + q, 1.0, 2e-6);
        }
    }
}

TEST(LogGamma, MatchesLibrary) {
    for (double x : {0.1, 0.5, 1.0, 1.5, 2.0, 3.7, 10.0, 55.5, 170.0, 1e4}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(lngamma(x), std::lgamma(x), 1e-9 * std::max(1.0, std::fabs(std::lgamma(x))));
    }
    // Gamma(1/2) = sqrt(pi).
    EXPECT_NEAR(lngamma(0.5), 0.5 * std::log(std::acos(-1.0)), 1e-10);
}

// The complement with its Gaussian, as the conduction solution takes them:
// the same numbers as errfc and exp, on both sides of the switch from the
// series to the continued fraction (u^2 = 1.5) and at the ends.
TEST(ErrorFunction, ComplementWithGaussIsErrfcAndExp) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double u : {0.0, 1e-9, 0.3, 1.0, 1.2247, 1.22475, 1.2248, 2.0, 4.5, 9.0, 30.0, inf, -0.4, -2.0}) {
        SCOPED_TRACE(u);
        double gauss = -1.0;
        const double e = errfcWithGauss(u, gauss);
        EXPECT_NEAR(e, errfc(u), 1e-14 * errfc(u) + 2e-16);  // rounding only
        EXPECT_NEAR(gauss, std::exp(-u * u), 1e-16);
        EXPECT_NEAR(e, std::erfc(u), 3e-7 * std::max(1.0, std::erfc(u)));
    }
}

// Where the published routines pause, these report through the log and go on.
TEST(IncompleteGamma, ErrorPathsBecomeWarnings) {
    {
        Recorder log;
        EXPECT_EQ(gammp(1.0, -1.0, log.sink()), 0.0);
        EXPECT_THAT(log.lines, ElementsAre("bad arguments in gammp", "x < 0 in gser"));
    }
    {
        Recorder log;
        EXPECT_EQ(gammq(1.0, -1.0, log.sink()), 1.0);
        EXPECT_THAT(log.lines, ElementsAre("bad arguments in gammq", "x < 0 in gser"));
    }
    {
        Recorder log;
        EXPECT_TRUE(std::isnan(gammp(0.0, 1.0, log.sink())));
        EXPECT_TRUE(std::isnan(gammq(-2.0, 1.0, log.sink())));
        EXPECT_THAT(log.lines, ElementsAre("bad arguments in gammp", "bad arguments in gammq"));
    }
    {
        // Terms of the series fall by x/(a+n) ~ 0.99: 100 terms are too few.
        Recorder log;
        double gln = 0;
        const double p = gser(1000.0, 990.0, gln, log.sink());
        EXPECT_THAT(log.lines, ElementsAre("a too large, ITMAX too small in gser"));
        EXPECT_TRUE(std::isfinite(p));
        log.lines.clear();
        gammp(1000.0, 990.0, log.sink());
        EXPECT_THAT(log.lines, ElementsAre("a too large, ITMAX too small in gser"));
    }
    {
        Recorder log;
        double gln = 0;
        // x close to a large a: the fraction needs more than 100 steps.
        const double q = gcf(1e4, 1e4 + 1, gln, log.sink());
        EXPECT_THAT(log.lines, ElementsAre("a too large, ITMAX too small in gcf"));
        EXPECT_TRUE(std::isfinite(q));
    }
    // No log given: the warnings go nowhere and nothing fails.
    EXPECT_EQ(gammp(1.0, -1.0), 0.0);
}

}  // namespace
}  // namespace zk::rendal
