// What a new geometry computes at many points at once, against the
// one-point functions it must agree with: the layer exponentials with
// std::exp to the bit (both ways of making them), the Bessel factors with
// besj (to the bit in the power series, within 4e-16 in Hankel's
// expansion, whose sines, cosines and sums take steps of their own).

#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <random>
#include <vector>

#include "engines/backcalc/chevronx.h"
#include "engines/backcalc/library_exp.h"

namespace zk::rendal {
namespace {

using namespace chevronx_detail;

// The integration points of a scale length, as Chevronx uses them.
std::vector<double> Points(double rho) {
    IntegrationPoints pts;
    intpts(rho, rho, pts);  // r = a: the scale length is rho
    return std::vector<double>(pts.m, pts.m + kPoints);
}

// Both ways of making them: the library's own steps (where this machine
// allows them) and the careful way that any library's exp allows.
class LayerExponentials : public ::testing::TestWithParam<bool> {};

// The C library of version 2.28 or later, on a processor with AVX2 and
// FMA: its exp takes the steps library_exps takes, which must then be used.
bool LibraryStepsExpected() {
    int major = 0, minor = 0;
    if (std::sscanf(gnu_get_libc_version(), "%d.%d", &major, &minor) != 2) return false;
    __builtin_cpu_init();
    return (major > 2 || (major == 2 && minor >= 28)) && __builtin_cpu_supports("avx2") &&
           __builtin_cpu_supports("fma");
}

TEST(ChevronxPoints, TheLibrarysStepsAreTakenWhereTheLibraryTakesThem) {
    if (!LibraryStepsExpected()) GTEST_SKIP() << "another library or processor";
    EXPECT_TRUE(LibraryExpsAvailable());
}

TEST_P(LayerExponentials, AreThoseOfStdExpToTheBit) {
    const bool careful = GetParam();
    if (!careful && !LibraryExpsAvailable()) GTEST_SKIP() << "the library's steps cannot be taken here";
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> log_rho(std::log(0.5), std::log(200.0));
    std::uniform_real_distribution<double> log_h(std::log(0.01), std::log(720.0));
    long compared = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const std::vector<double> m = Points(std::exp(log_rho(random)));
        const double h = trial == 0 ? 0.0 : std::exp(log_h(random));
        const int count = trial % 7 == 0 ? kPoints - trial % 5 : kPoints;  // ragged ends too
        std::vector<double> e(kPoints, -1.0), mh(kPoints, -1.0);
        const int live = thickness_exps_at(m.data(), count, h, e.data(), mh.data(), careful);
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
        // Without the products, as a new geometry asks: the same exponentials.
        std::vector<double> alone(kPoints, -1.0);
        ASSERT_EQ(thickness_exps_at(m.data(), count, h, alone.data(), nullptr, careful), live);
        ASSERT_EQ(alone, e) << "h " << h;
    }
    EXPECT_GT(compared, 500000);
}

// Arguments the integration points do not reach: every step of the table
// (k ln2 / 128 and the points half a step either side), the smallest
// arguments, where the library adds x to 1, and the few points of an
// array shorter than a vector.
TEST_P(LayerExponentials, TableStepsAndTinyArgumentsToo) {
    const bool careful = GetParam();
    if (!careful && !LibraryExpsAvailable()) GTEST_SKIP() << "the library's steps cannot be taken here";
    std::vector<double> m;
    for (int k = 0; k <= 68 * 128 / 0.6931471805599453; ++k)
        for (const double d : {-0.5, 0.0, 0.5})
            if (k + d >= 0) m.push_back((k + d) * 0.6931471805599453 / 128);
    for (const double tiny : {0x1p-70, 0x1p-55, 0x1p-54, 0x1.0000000000001p-54, 0x1p-53, 1e-12})
        m.push_back(tiny);
    std::sort(m.begin(), m.end());
    for (std::size_t begin = 0; begin < m.size(); begin += kPoints) {
        const int count = static_cast<int>(std::min<std::size_t>(kPoints, m.size() - begin));
        std::vector<double> e(kPoints), mh(kPoints);
        const int live = thickness_exps_at(m.data() + begin, count, 1.0, e.data(), mh.data(), careful);
        for (int k = 0; k < live; ++k)
            ASSERT_EQ(e[k], std::exp(-m[begin + k])) << "x " << -m[begin + k];
    }
    for (const int count : {1, 2, 3, 5}) {
        std::vector<double> e(kPoints, -1.0), mh(kPoints);
        const std::vector<double> few = {0.1, 0.7, 3.3, 9.0, 40.0};
        ASSERT_EQ(thickness_exps_at(few.data(), count, 1.3, e.data(), mh.data(), careful), count);
        for (int k = 0; k < count; ++k) EXPECT_EQ(e[k], std::exp(-(few[k] * 1.3))) << count;
        EXPECT_EQ(e[count], -1.0) << "written past the end";
    }
}

INSTANTIATE_TEST_SUITE_P(ChevronxPoints, LayerExponentials, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? std::string("Careful") : std::string("LibrarySteps");
                         });

// The factors of offsets beyond the load radius (J1 of m a at points of
// scale length r) and within it (J0 of m r at points of scale length a).
TEST(ChevronxPoints, BesselFactorsAreThoseOfBesj) {
    struct Case {
        int order;
        double rho, scale;
    };
    // The last case reaches beyond 1e5, where the sines and cosines are the
    // library's own.
    const Case cases[] = {{1, 8.0, 5.91}, {1, 72.0, 5.91}, {1, 5.95, 5.91}, {1, 120.0, 3.0}, {0, 5.91, 3.0},
                          {0, 5.91, 0.5}, {0, 5.91, 5.9},  {1, 30.0, 5.91}, {1, 1.0, 2e4}};
    for (const Case& c : cases) {
        const std::vector<double> m = Points(c.rho);
        std::vector<double> inv_m(kPoints);
        for (int k = 0; k < kPoints; ++k) inv_m[k] = 1.0 / m[k];
        for (const int count : {kPoints, kPoints - 3, 13, 1}) {
            // Without 1 / m and with it, as a new geometry has it at hand.
            const double* const both[] = {nullptr, inv_m.data()};
            for (const double* inv : both) {
                std::vector<double> out(kPoints, 99.0), plain(kPoints, 99.0);
                bessel_at(c.order, count, m.data(), c.scale, out.data(), inv);
                bessel_at(c.order, count, m.data(), c.scale, plain.data(), inv, true);
                for (int k = 0; k < count; ++k) {
                    const double x = m[k] * c.scale;
                    const double want = besj(c.order, x);
                    if (x <= 7.0)
                        ASSERT_EQ(out[k], want) << "order " << c.order << ", x " << x;
                    else
                        ASSERT_NEAR(out[k], want, 4e-16) << "order " << c.order << ", x " << x;
                    // Fused multiply-adds of the processor or of the library: one result.
                    ASSERT_EQ(plain[k], out[k]) << "order " << c.order << ", x " << x;
                }
                for (int k = count; k < kPoints; ++k) ASSERT_EQ(out[k], 99.0) << "written past the end";
                for (int k = count; k < kPoints; ++k) ASSERT_EQ(plain[k], 99.0) << "written past the end";
            }
        }
    }
}

// Where the processor fuses multiply-adds, Hankel's expansion takes them from
// its own build; elsewhere, from the library's fma. The two must give the
// same numbers, or results would depend on the machine: random scale
// lengths and radii, with and without 1 / m, both orders.
TEST(ChevronxPoints, FusedAndPlainBuildsAgreeToTheBit) {
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> log_length(std::log(0.5), std::log(200.0));
    for (int trial = 0; trial < 200; ++trial) {
        const double rho = std::exp(log_length(random)), scale = std::exp(log_length(random));
        const std::vector<double> m = Points(rho);
        std::vector<double> inv_m(kPoints);
        for (int k = 0; k < kPoints; ++k) inv_m[k] = 1.0 / m[k];
        for (const int order : {0, 1})
            for (const double* inv : {static_cast<const double*>(nullptr), static_cast<const double*>(inv_m.data())}) {
                std::vector<double> fused(kPoints), plain(kPoints);
                bessel_at(order, kPoints, m.data(), scale, fused.data(), inv);
                bessel_at(order, kPoints, m.data(), scale, plain.data(), inv, true);
                for (int k = 0; k < kPoints; ++k)
                    ASSERT_EQ(plain[k], fused[k]) << "order " << order << ", x " << m[k] * scale;
            }
    }
}

// How many terms after the first the power series of besj adds at x: those
// above 1e-8 (the series' own rule, written out again here).
int SeriesTerms(int order, double x) {
    const double q = 0.25 * x * x;
    double term = order == 0 ? 1.0 : 0.5 * x;
    int n = 0;
    for (int k = 1; k <= 34; ++k) {
        term *= -q * (order == 0 ? 1.0 / (double(k) * k) : 1.0 / (double(k) * (k + 1)));
        if (std::fabs(term) <= 1e-8) break;
        ++n;
    }
    return n;
}

// The vector series knows how many terms each block of points adds before
// it starts. Where a point crosses to one more term, the values must still
// be besj's to the bit: the doubles on either side of each such x, alone in
// a block, as its first and last lanes, and in a block that straddles it.
TEST(ChevronxPoints, SeriesValuesAreBesjsWhereTheyGainATerm) {
    for (const int order : {0, 1}) {
        int crossings = 0;
        for (int n = 1; n <= SeriesTerms(order, 7.0); ++n) {
            double lo = 0.0, hi = 7.0;  // SeriesTerms(lo) < n <= SeriesTerms(hi)
            for (;;) {
                const double mid = lo + (hi - lo) / 2;
                if (mid <= lo || mid >= hi) break;
                (SeriesTerms(order, mid) >= n ? hi : lo) = mid;
            }
            ASSERT_LT(SeriesTerms(order, std::nextafter(hi, 0.0)), n);
            ++crossings;
            const double below = std::nextafter(hi, 0.0), above = std::nextafter(hi, 8.0);
            std::vector<std::vector<double>> blocks;
            for (const double x : {below, hi, above}) blocks.push_back(std::vector<double>(16, x));
            blocks.push_back({below, hi, hi, hi, hi, hi, hi, hi, hi, hi, hi, hi, hi, hi, hi, above});
            std::vector<double> straddle(16);
            for (int i = 0; i < 16; ++i) straddle[i] = i < 8 ? below : above;
            blocks.push_back(straddle);
            blocks.push_back({0.25 * hi, 0.5 * hi, below});  // a short last block, padded
            for (const std::vector<double>& m : blocks) {
                std::vector<double> out(m.size());
                bessel_at(order, static_cast<int>(m.size()), m.data(), 1.0, out.data());
                for (size_t k = 0; k < m.size(); ++k)
                    ASSERT_EQ(out[k], besj(order, m[k])) << "order " << order << ", x " << m[k] << ", terms " << n;
            }
        }
        EXPECT_GE(crossings, 13) << "order " << order;
    }
}

}  // namespace
}  // namespace zk::rendal
