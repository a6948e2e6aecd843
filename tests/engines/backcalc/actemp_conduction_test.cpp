// Conduction of a piecewise-linear surface temperature into a semi-infinite
// body, against Carslaw and Jaeger's closed forms and an independent
// Crank-Nicolson solution.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engines/backcalc/actemp.h"

namespace zk::rendal {
namespace {

const double kPi = std::acos(-1.0);

double uOf(double depth, double alpha, double t) { return depth / (2.0 * std::sqrt(alpha * t)); }

// 4 i^2erfc(u) = (1 + 2u^2) erfc(u) - (2/sqrt(pi)) u e^(-u^2).
double fourI2erfc(double u) { return (1 + 2 * u * u) * std::erfc(u) - 2.0 / std::sqrt(kPi) * u * std::exp(-u * u); }

// Body at t0 throughout; the surface jumps to ts at time 0 and stays there:
// T = t0 erf(u) + ts erfc(u).
TEST(Conduction, StepChangeOfSurfaceTemperature) {
    const double alpha = 0.0025;  // m2/h, about that of asphalt
    const double t0 = 12.0, ts = 41.0;
    const std::vector<SurfacePoint> history = {{0, ts}, {0.25, ts}, {1, ts}, {3, ts}, {7.5, ts}, {16, ts}, {30, ts}};
    for (double depth : {0.005, 0.025, 0.0762, 0.2, 0.6}) {
        const std::vector<double> got = conductionTemperatures(history, t0, depth, alpha);
        ASSERT_EQ(got.size(), history.size());
        EXPECT_EQ(got[0], t0);
        for (std::size_t i = 1; i < history.size(); ++i) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " row " + std::to_string(i));
            const double u = uOf(depth, alpha, history[i].time);
            EXPECT_NEAR(got[i], t0 * std::erf(u) + ts * std::erfc(u), 3e-6);
        }
    }
}

// Body at 0; surface T = k t: T(x, t) = k t 4 i^2erfc(u). Cut into uneven
// segments of the same slope, the sum of the segments must add up to the
// single ramp.
TEST(Conduction, LinearRampOfSurfaceTemperature) {
    const double alpha = 0.004;
    for (double k : {2.5, -1.2}) {
        std::vector<SurfacePoint> history;
        for (double t : {0.0, 0.1, 0.6, 1.0, 2.2, 2.5, 4.0, 7.3, 11.0, 18.0, 24.0}) history.push_back({t, k * t});
        for (double depth : {0.01, 0.05, 0.1, 0.3}) {
            const std::vector<double> got = conductionTemperatures(history, 0.0, depth, alpha);
            for (std::size_t i = 1; i < history.size(); ++i) {
                SCOPED_TRACE("k " + std::to_string(k) + " depth " + std::to_string(depth) + " row " +
                             std::to_string(i));
                const double t = history[i].time;
                EXPECT_NEAR(got[i], k * t * fourI2erfc(uOf(depth, alpha, t)), 3e-6);
            }
        }
    }
}

// Independent reference: Crank-Nicolson on a deep uniform grid, surface
// value prescribed, bottom held at the initial temperature.
std::vector<double> crankNicolson(const std::vector<SurfacePoint>& history, double initialTemp, double alpha,
                                  const std::vector<double>& depths, double gridDepth, double dz, double dt,
                                  std::vector<std::vector<double>>& atRows) {
    const int n = static_cast<int>(gridDepth / dz);  // nodes 0..n, node 0 the surface
    std::vector<double> temp(n + 1, initialTemp);
    auto surface = [&](double t) {
        for (std::size_t j = 1; j < history.size(); ++j) {
            if (t <= history[j].time + 1e-12) {
                const SurfacePoint& a = history[j - 1];
                const SurfacePoint& b = history[j];
                return a.temp + (b.temp - a.temp) * (t - a.time) / (b.time - a.time);
            }
        }
        return history.back().temp;
    };
    auto sample = [&]() {
        std::vector<double> out;
        for (double z : depths) {
            const double pos = z / dz;
            const int i = static_cast<int>(pos);
            const double w = pos - i;
            out.push_back(temp[i] * (1 - w) + temp[i + 1] * w);
        }
        return out;
    };
    const double r = alpha * dt / (dz * dz);
    atRows.assign(1, sample());
    std::size_t nextRow = 1;
    const int steps = static_cast<int>(std::lround(history.back().time / dt));
    std::vector<double> a(n + 1), b(n + 1), c(n + 1), d(n + 1);
    for (int s = 1; s <= steps; ++s) {
        const double t = s * dt;
        // Interior nodes 1..n-1: -r/2 T[i-1] + (1+r) T[i] - r/2 T[i+1] = rhs.
        for (int i = 1; i < n; ++i) {
            a[i] = -0.5 * r;
            b[i] = 1 + r;
            c[i] = -0.5 * r;
            d[i] = 0.5 * r * temp[i - 1] + (1 - r) * temp[i] + 0.5 * r * temp[i + 1];
        }
        const double top = surface(t);
        d[1] -= a[1] * top;
        d[n - 1] -= c[n - 1] * initialTemp;
        // Thomas algorithm.
        for (int i = 2; i < n; ++i) {
            const double m = a[i] / b[i - 1];
            b[i] -= m * c[i - 1];
            d[i] -= m * d[i - 1];
        }
        temp[n - 1] = d[n - 1] / b[n - 1];
        for (int i = n - 2; i >= 1; --i) temp[i] = (d[i] - c[i] * temp[i + 1]) / b[i];
        temp[0] = top;
        temp[n] = initialTemp;
        if (nextRow < history.size() && std::fabs(t - history[nextRow].time) < 0.5 * dt) {
            atRows.push_back(sample());
            ++nextRow;
        }
    }
    return temp;
}

TEST(Conduction, PiecewiseLinearHistoryAgreesWithFiniteDifferences) {
    // A day-like surface history: warming, a peak, a night, a second morning.
    const double alpha = 0.0028;
    const double initial = 22.0;
    const std::vector<SurfacePoint> history = {{0, 22.0},    {2.5, 34.0},  {5.0, 47.5},  {6.0, 49.0},  {9.5, 36.0},
                                               {14.0, 24.0}, {20.0, 16.5}, {22.0, 15.0}, {25.0, 27.0}, {26.5, 33.0}};
    const std::vector<double> depths = {0.019, 0.0635, 0.15};
    std::vector<std::vector<double>> reference;
    crankNicolson(history, initial, alpha, depths, 1.5, 0.001, 0.0025, reference);
    ASSERT_EQ(reference.size(), history.size());
    for (std::size_t d = 0; d < depths.size(); ++d) {
        const std::vector<double> got = conductionTemperatures(history, initial, depths[d], alpha);
        for (std::size_t i = 0; i < history.size(); ++i) {
            SCOPED_TRACE("depth " + std::to_string(depths[d]) + " row " + std::to_string(i));
            EXPECT_NEAR(got[i], reference[i][d], 1e-3);
        }
    }
}

TEST(Conduction, RefusesHistoriesItCannotUse) {
    const std::vector<SurfacePoint> good = {{0, 20}, {1, 25}};
    EXPECT_THROW(conductionTemperatures({}, 20, 0.05, 0.003), TemperatureModelError);
    EXPECT_THROW(conductionTemperatures({{0.5, 20}, {1, 25}}, 20, 0.05, 0.003), TemperatureModelError);
    EXPECT_THROW(conductionTemperatures({{0, 20}, {1, 25}, {1, 26}}, 20, 0.05, 0.003), TemperatureModelError);
    EXPECT_THROW(conductionTemperatures(good, 20, 0.0, 0.003), TemperatureModelError);
    EXPECT_THROW(conductionTemperatures(good, 20, 0.05, 0.0), TemperatureModelError);
    EXPECT_NO_THROW(conductionTemperatures(good, 20, 0.05, 0.003));
    EXPECT_THROW(conductionTemperatureAt({{0, 20}, {1, 25}, {1, 26}}, 20, 0.05, 0.003, 1), TemperatureModelError);
    EXPECT_THROW(conductionTemperatureAt(good, 20, 0.05, 0.003, 2), TemperatureModelError);
}

// A single row costs one row, and it is the table's number exactly.
TEST(Conduction, OneRowIsTheTablesRow) {
    const std::vector<SurfacePoint> history = {{0, 22.0},   {0.5, 24.0},  {2.5, 34.0},  {5.0, 47.5},
                                               {9.5, 36.0}, {22.0, 15.0}, {25.0, 27.0}, {26.5, 33.0}};
    for (double depth : {0.02, 0.0762, 0.3}) {
        const std::vector<double> table = conductionTemperatures(history, 21.0, depth, 0.003);
        for (std::size_t i = 0; i < history.size(); ++i) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " row " + std::to_string(i));
            EXPECT_EQ(conductionTemperatureAt(history, 21.0, depth, 0.003, i), table[i]);
        }
    }
}

}  // namespace
}  // namespace zk::rendal
