// What a new geometry computes at many points at once, against the
// one-point functions it must agree with: the layer exponentials with
// std::exp to the bit, the Bessel factors with besj (to the bit in the
// power series, within a unit in the last place of the sines and cosines
// in Hankel's expansion).

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engines/backcalc/chevronx.h"

namespace zk::rendal {
namespace {

using namespace chevronx_detail;

// The integration points of a scale length, as Chevronx uses them.
std::vector<double> Points(double rho) {
    IntegrationPoints pts;
    intpts(rho, rho, pts);  // r = a: the scale length is rho
    return std::vector<double>(pts.m, pts.m + kPoints);
}

TEST(ChevronxPoints, LayerExponentialsAreThoseOfStdExpToTheBit) {
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> log_rho(std::log(0.5), std::log(200.0));
    std::uniform_real_distribution<double> log_h(std::log(0.01), std::log(720.0));
    long compared = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const std::vector<double> m = Points(std::exp(log_rho(random)));
        const double h = trial == 0 ? 0.0 : std::exp(log_h(random));
        const int count = trial % 7 == 0 ? kPoints - trial % 5 : kPoints;  // ragged ends too
        std::vector<double> e(kPoints, -1.0), mh(kPoints, -1.0);
        const int live = thickness_exps_at(m.data(), count, h, e.data(), mh.data());
        int expected_live = 0;
        while (expected_live < count && !(-(m[expected_live] * h) < kUnderflowExponent)) ++expected_live;
        ASSERT_EQ(live, expected_live) << "h " << h;
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(mh[k], m[k] * h) << k;
            const double want = k < live ? std::exp(-(m[k] * h)) : 0.0;
            ASSERT_EQ(e[k], want) << "m " << m[k] << ", h " << h;
            ++compared;
        }
        for (int k = count; k < kPoints; ++k) ASSERT_EQ(e[k], -1.0) << "written past the end";
    }
    EXPECT_GT(compared, 500000);
}

// The factors of offsets beyond the load radius (J1 of m a at points of
// scale length r) and within it (J0 of m r at points of scale length a).
TEST(ChevronxPoints, BesselFactorsAreThoseOfBesj) {
    struct Case {
        int order;
        double rho, scale;
    };
    const Case cases[] = {{1, 8.0, 5.91}, {1, 72.0, 5.91}, {1, 5.95, 5.91}, {1, 120.0, 3.0},
                          {0, 5.91, 3.0}, {0, 5.91, 0.5},  {0, 5.91, 5.9},  {1, 30.0, 5.91}};
    for (const Case& c : cases) {
        const std::vector<double> m = Points(c.rho);
        for (const int count : {kPoints, kPoints - 3, 13, 1}) {
            std::vector<double> out(kPoints, 99.0);
            bessel_at(c.order, count, m.data(), c.scale, out.data());
            for (int k = 0; k < count; ++k) {
                const double x = m[k] * c.scale;
                const double want = besj(c.order, x);
                if (x <= 7.0)
                    ASSERT_EQ(out[k], want) << "order " << c.order << ", x " << x;
                else
                    ASSERT_NEAR(out[k], want, 4e-16) << "order " << c.order << ", x " << x;
            }
            for (int k = count; k < kPoints; ++k) ASSERT_EQ(out[k], 99.0) << "written past the end";
        }
    }
}

}  // namespace
}  // namespace zk::rendal
