// The refinement-rate helper of the convergence tests against errors made
// to follow C h^p exactly.
#include "tests/support/refinement_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using zk_test::RefinementRates;

// C h^p on meshes h0, h0 / ratio, h0 / ratio^2, ...
std::vector<double> PowerLawErrors(double c, double p, double ratio, int levels) {
    std::vector<double> e;
    double h = 0.5;
    for (int k = 0; k < levels; ++k, h /= ratio) e.push_back(c * std::pow(h, p));
    return e;
}

TEST(RefinementRates, ReadTheOrderOfAPowerLaw) {
    struct Case {
        double c, p, ratio;
        int levels;
    } cases[] = {
        {3.0, 2.0, 2.0, 4},  // second order, meshes halved
        {0.2, 1.0, 2.0, 3},  // first order
        {7.0, 4.0, 3.0, 3},  // fourth order, meshes a third as fine
        {1.0, 0.5, 1.5, 5},  // a fractional order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p=" << c.p << " ratio=" << c.ratio);
        const std::vector<double> rates = RefinementRates(PowerLawErrors(c.c, c.p, c.ratio, c.levels), c.ratio);
        ASSERT_EQ(rates.size(), static_cast<std::size_t>(c.levels - 1));
        for (double r : rates) EXPECT_NEAR(r, c.p, 1e-12);
    }
}

TEST(RefinementRates, HandWorkedErrors) {
    // 0.04 -> 0.01 is a quarter: order 2; 0.01 -> 0.005 is a half: order 1;
    // an error that grows gives a negative order.
    const std::vector<double> rates = RefinementRates({0.04, 0.01, 0.005, 0.01});
    ASSERT_EQ(rates.size(), 3u);
    EXPECT_NEAR(rates[0], 2.0, 1e-12);
    EXPECT_NEAR(rates[1], 1.0, 1e-12);
    EXPECT_NEAR(rates[2], -1.0, 1e-12);
}

TEST(RefinementRates, NoOrderWhereNoneCanBeRead) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(RefinementRates({}).empty());
    EXPECT_TRUE(RefinementRates({0.1}).empty());
    const std::vector<double> rates = RefinementRates({0.1, 0.0, 0.05, -0.01, nan, inf, 0.02});
    ASSERT_EQ(rates.size(), 6u);
    for (double r : rates) EXPECT_TRUE(std::isnan(r)) << r;
    for (double ratio : {1.0, 0.5, 0.0, -2.0, nan}) {
        const std::vector<double> bad = RefinementRates({0.04, 0.01}, ratio);
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_TRUE(std::isnan(bad[0])) << ratio;
    }
}

}  // namespace
