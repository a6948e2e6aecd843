// The asphalt temperature models and the correction factor.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engines/backcalc/actemp.h"

namespace zk::rendal {
namespace {

using ::testing::HasSubstr;

const double kPi = std::acos(-1.0);

struct Recorder {
    std::vector<std::string> lines;
    TemperatureLog sink() {
        return [this](const std::string& s) { lines.push_back(s); };
    }
};

// ---------------------------------------------------------------------------
// Factor and model 1.

TEST(CorrectionFactor, HandValues) {
    EXPECT_EQ(correctionFactor(20.0, 20.0), 1.0);
    EXPECT_EQ(correctionFactor(-3.5, -3.5), 1.0);
    // 10^(0.0224 x 10) = 10^0.224 = 1.67494
    EXPECT_NEAR(correctionFactor(30.0, 20.0), 1.6749, 5e-5);
    EXPECT_NEAR(correctionFactor(35.0, 25.0), 1.6749, 5e-5);
    // 10^(0.0224 x -5) = 10^-0.112 = 0.77268
    EXPECT_NEAR(correctionFactor(15.0, 20.0), 0.77268, 5e-6);
}

TEST(StatisticalModel, HandCalculations) {
    struct Case {
        double surfaceF, thicknessIn, time, expectedC;
    };
    const Case cases[] = {
        // 95 F = 35 C; z = 3: 3 x (-0.3451 - 0.1296 + 0.01764) = -1.37118;
        // sin(5.0967 - 3.1626) = sin(1.9341) = 0.934728; T = 35 - 1.28171 = 33.71829
        {95.0, 6.0, 0.5, 33.71832},
        // 50 F = 10 C; z = 2: 2 x (-0.3451 - 0.0864 + 0.00784) = -0.84732;
        // sin(5.0967 - 4.7439) = sin(0.3528) = 0.345527; T = 10 - 0.29278 = 9.70722
        {50.0, 4.0, 0.75, 9.70723},
        // 5.0967 - 6.3252 t = pi at t = 0.309098: the sine vanishes, T = Ts.
        {77.0, 8.0, (5.0967 - kPi) / 6.3252, 25.0},
        // ... and at 2 pi, t = -0.187581, also T = Ts.
        {68.0, 3.0, (5.0967 - 2 * kPi) / 6.3252, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surfaceF);
        TemperatureCorrection rec;
        rec.model = 1;
        rec.referenceTemp = 20.0;
        AsphaltTemperatureModel model(rec);
        const ActempResult r = model.actemp({c.surfaceF, c.thicknessIn, c.time, 3});
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.passes, 0);
        EXPECT_NEAR(r.temperature, c.expectedC, 2e-5);
        EXPECT_NEAR(r.factor, std::pow(10.0, 0.0224 * (c.expectedC - 20.0)), 1e-6);
    }
}

TEST(StatisticalModel, SurfaceAtReferenceWhereSineVanishesGivesFactorOne) {
    TemperatureCorrection rec;
    rec.model = 1;
    rec.referenceTemp = 20.0;
    AsphaltTemperatureModel model(rec);
    const ActempResult r = model.actemp({68.0, 5.0, (5.0967 - kPi) / 6.3252});
    EXPECT_NEAR(r.factor, 1.0, 1e-12);
}

TEST(StatisticalModel, NotANumberGivesWarningAndFactorOne) {
    Recorder log;
    TemperatureCorrection rec;
    AsphaltTemperatureModel model(rec, log.sink());
    const ActempResult r = model.actemp({std::nan(""), 5.0, 0.5, 17});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.factor, 1.0);
    EXPECT_EQ(r.temperature, 20.0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("location 17"));
}

// ---------------------------------------------------------------------------
// Model 2.

// A summer day: air 15 to 30 C with the minimum at 06:00 and the maximum at
// 14:00, the pavement uniform at 09:00; typical asphalt properties.
HeatTransferInputs summerDay() {
    return HeatTransferInputs::fromValues(
        {30.0, 15.0, 14.0 / 24, 6.0 / 24, 9.0 / 24, 0.0025, 20.0, 0.7, 0.9, 0.9, 0.7, 3.0, 0.7, 0.05, 5.0, 2.0});
}

TemperatureCorrection heatRecord(const HeatTransferInputs& in) {
    TemperatureCorrection rec;
    rec.model = 2;
    rec.referenceTemp = 20.0;
    rec.heat = in;
    return rec;
}

TEST(HeatTransferInputs, ValuesInFileOrder) {
    std::array<double, 16> v;
    for (int i = 0; i < 16; ++i) v[i] = i + 1;
    const HeatTransferInputs in = HeatTransferInputs::fromValues(v);
    const double got[] = {in.airMax,         in.airMin,      in.timeMax,      in.timeMin,
                          in.crossingTime,   in.diffusivity, in.zenith,       in.transmission,
                          in.absorptivity,   in.emissivity,  in.conductivity, in.surfaceCoeff,
                          in.atmosphericRad, in.depth,       in.diffAtMax,    in.diffAtMin};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], i + 1);
}

TEST(Balance, BisectionFindsRisingAndFallingRoots) {
    EXPECT_NEAR(balanceRoot([](double t) { return t - 523.4567; }, 450, 550), 523.4567, 0.01);
    EXPECT_NEAR(balanceRoot([](double t) { return 1.3 * (611.2 - t); }, 500, 650), 611.2, 0.01);
    // A root exactly at the starting midpoint ends the search at once.
    EXPECT_EQ(balanceRoot([](double t) { return t - 575.0; }, 500, 650), 575.0);
    EXPECT_THROW(balanceRoot([](double t) { return t - 700.0; }, 500, 650), TemperatureModelError);
    EXPECT_THROW(balanceRoot([](double) { return 1.0; }, 450, 550), TemperatureModelError);
    EXPECT_THROW(balanceRoot([](double) { return std::nan(""); }, 450, 550), TemperatureModelError);
}

// The balances written out again here, in Rankine, feet and F.
double nightBalance(const HeatTransferInputs& in, double diffMinC, double t) {
    const double sigma = 1.714e-9;
    const double air = in.airMin * 1.8 + 32 + 459.67;
    return -in.emissivity * sigma * t * t * t * t - 0.4 * in.surfaceCoeff * (t - air) +
           1.15 * in.atmosphericRad * sigma * air * air * air * air +
           in.conductivity * (diffMinC * 1.8) / (in.depth * 3.281);
}
double dayBalance(const HeatTransferInputs& in, double diffMaxC, double t) {
    const double sigma = 1.714e-9;
    const double air = in.airMax * 1.8 + 32 + 459.67;
    const double z = in.zenith * kPi / 180;
    return 442 * in.absorptivity * std::pow(in.transmission, 1 / std::cos(z)) * std::cos(z) -
           in.emissivity * sigma * t * t * t * t - in.surfaceCoeff * (t - air) +
           in.atmosphericRad * sigma * air * air * air * air - in.conductivity * (diffMaxC * 1.8) / (in.depth * 3.281);
}

TEST(SurfaceTemperature, EnergyBalanceRootsSatisfyTheirEquations) {
    struct Case {
        HeatTransferInputs in;
        double diffMax, diffMin;
    };
    HeatTransferInputs cloudy = summerDay();
    cloudy.transmission = 0.4;
    cloudy.airMax = 18;
    cloudy.airMin = 4;
    HeatTransferInputs deep = summerDay();
    deep.depth = 0.12;
    deep.zenith = 45;
    const Case cases[] = {{summerDay(), 5, 2}, {summerDay(), 12, 6}, {cloudy, 3, 1}, {deep, -2, 0}};
    for (const Case& c : cases) {
        const SurfaceDay day = surftemp(c.in, 35.0, 11.0, c.diffMax, c.diffMin);
        // The bisection stops on a move of less than 0.01 R, so the balance
        // changes sign within that distance of the root.
        EXPECT_LE(dayBalance(c.in, c.diffMax, day.rootMax - 0.01) * dayBalance(c.in, c.diffMax, day.rootMax + 0.01),
                  0.0);
        EXPECT_LE(nightBalance(c.in, c.diffMin, day.rootMin - 0.01) * nightBalance(c.in, c.diffMin, day.rootMin + 0.01),
                  0.0);
        EXPECT_NEAR(day.surfaceMax, (day.rootMax - 491.67) / 1.8, 1e-9);
        EXPECT_NEAR(day.surfaceMin, (day.rootMin - 491.67) / 1.8, 1e-9);
        EXPECT_GT(day.surfaceMax, day.surfaceMin);
    }
}

TEST(SurfaceTemperature, GridAndHistory) {
    const HeatTransferInputs in = summerDay();
    const double ts = 35.0, testHours = 11.0;
    const SurfaceDay day = surftemp(in, ts, testHours, 5, 2);
    const double tMin = 6, tMax = 14;
    const double mean = 0.5 * (day.surfaceMax + day.surfaceMin);
    const double amp = 0.5 * (day.surfaceMax - day.surfaceMin);

    // Day before: half-hourly from 06:00, minimum at both ends, maximum at 14:00.
    for (int i = 0; i <= 48; ++i) EXPECT_DOUBLE_EQ(day.grid[i].time, tMin + 0.5 * i);
    EXPECT_EQ(day.grid[0].temp, day.surfaceMin);
    EXPECT_NEAR(day.grid[16].temp, day.surfaceMax, 1e-12);
    EXPECT_NEAR(day.grid[48].temp, day.surfaceMin, 1e-12);
    // 10:00 on the rising half-sine: mean + amp sin(-pi/2 + pi/2) = mean.
    EXPECT_NEAR(day.grid[8].temp, mean, 1e-12);
    // 20:00, s = 6 h after the maximum, L = 16 h:
    // (mean + amp sin((6/32 + 0.5) 2 pi - pi/2)) (0.925 + 0.075 cos(2 pi 6/16)).
    EXPECT_NEAR(day.grid[28].temp,
                (mean + amp * std::sin(1.375 * kPi - kPi / 2)) * (0.925 + 0.075 * std::cos(0.75 * kPi)), 1e-12);

    // Test day: D = 5 h, k = 10, step 5/11 h; the last point is the measured
    // temperature at 11:00 of the test day, and the curve through the points
    // is the rising half-sine from Tsmin that passes through it.
    ASSERT_EQ(day.grid.size(), 49u + 11u);
    const double step = 5.0 / 11;
    for (int i = 1; i <= 10; ++i) {
        EXPECT_NEAR(day.grid[48 + i].time, 30.0 + i * step, 1e-12);
        const double expected =
            0.5 * (day.testDayMax + day.surfaceMin) +
            0.5 * (day.testDayMax - day.surfaceMin) * std::sin(i * step * kPi / (tMax - tMin) - kPi / 2);
        EXPECT_NEAR(day.grid[48 + i].temp, expected, 1e-12);
    }
    EXPECT_EQ(day.grid.back().time, 35.0);
    EXPECT_EQ(day.grid.back().temp, ts);
    const double s = std::sin(5.0 * kPi / 8 - kPi / 2);
    EXPECT_NEAR(0.5 * (day.testDayMax + day.surfaceMin) + 0.5 * (day.testDayMax - day.surfaceMin) * s, ts, 1e-10);

    // History from 09:00 (grid 6 = 09:00 exactly: T0 is that point, and the
    // point itself is not repeated).
    EXPECT_EQ(day.history[0].time, 0.0);
    EXPECT_NEAR(day.history[0].temp, day.grid[6].temp, 1e-12);
    ASSERT_EQ(day.history.size(), 1 + (day.grid.size() - 7));
    EXPECT_NEAR(day.history[1].time, 0.5, 1e-12);
    EXPECT_EQ(day.history[1].temp, day.grid[7].temp);
    EXPECT_NEAR(day.history.back().time, 35.0 - 9.0, 1e-12);

    // Rows nearest the extremes: 14:00 is history row 11, 06:00 of the test
    // day row 43 (both counted from 1).
    EXPECT_EQ(day.rowMax, 11);
    EXPECT_EQ(day.rowMin, 43);
}

TEST(SurfaceTemperature, CrossingBetweenGridPointsInterpolates) {
    HeatTransferInputs in = summerDay();
    in.crossingTime = 9.2 / 24;  // between 09:00 and 09:30
    const SurfaceDay day = surftemp(in, 35.0, 11.0, 5, 2);
    const SurfacePoint a = day.grid[6], b = day.grid[7];
    EXPECT_NEAR(day.history[0].temp, a.temp + 0.4 * (b.temp - a.temp), 1e-9);
    // The next point is 09:30 (the grid point the crossing falls before is skipped).
    EXPECT_NEAR(day.history[1].time, 10.0 - 9.2, 1e-9);
    EXPECT_EQ(day.history[1].temp, day.grid[8].temp);
}

// Inputs the model cannot handle: a warning through the log, the factor 1,
// the reference temperature as the temperature, never a NaN.
TEST(HeatTransferModel, InputsItCannotHandle) {
    struct Case {
        std::string name;
        HeatTransferInputs in;
        double surfaceF, thicknessIn, testHours;
        std::string message;
    };
    std::vector<Case> cases;
    auto add = [&](std::string name, auto change, double testHours, std::string message, double surfaceF = 95.0,
                   double thicknessIn = 6.0) {
        HeatTransferInputs in = summerDay();
        change(in);
        cases.push_back({std::move(name), in, surfaceF, thicknessIn, testHours, std::move(message)});
    };
    auto same = [](HeatTransferInputs&) {};
    add("test at the minimum", same, 6.0, "at or before the time of the minimum");
    add("test before the minimum", same, 5.0, "at or before the time of the minimum");
    add(
        "equal times", [](HeatTransferInputs& in) { in.timeMax = in.timeMin; }, 11.0,
        "times of the maximum and the minimum air temperature are equal");
    add(
        "maximum before minimum", [](HeatTransferInputs& in) { in.timeMax = 4.0 / 24; }, 11.0,
        "comes before the time of the minimum");
    add(
        "crossing before the minimum", [](HeatTransferInputs& in) { in.crossingTime = 5.0 / 24; }, 11.0,
        "crossing time does not lie after the time of the minimum");
    add(
        "crossing at the minimum", [](HeatTransferInputs& in) { in.crossingTime = in.timeMin; }, 11.0,
        "crossing time does not lie after the time of the minimum");
    add(
        "crossing after the day before", [](HeatTransferInputs& in) { in.crossingTime = 1.3; }, 11.0,
        "crossing time does not lie after the time of the minimum");
    add(
        "no row near the maximum", [](HeatTransferInputs& in) { in.crossingTime = 22.8 / 24; }, 7.0,
        "within 15 C of the surface maximum", 70.0);
    add(
        "no root of the night balance", [](HeatTransferInputs& in) { in.diffAtMin = 200; }, 11.0,
        "night energy balance has no root between 450 and 550 R");
    add(
        "no root of the day balance", [](HeatTransferInputs& in) { in.absorptivity = 20; }, 11.0,
        "day energy balance has no root between 500 and 650 R");
    add("test-day curve at its minimum", same, 22.0, "minimum of the test-day surface temperature");
    // 21:00, 86 F: S = sin(15 pi/8 - pi/2) = -0.924; with the first pass's
    // Tsmin of about 16.0 C the curve through 30 C would peak at
    // (60 - 16.0 x 1.924)/0.076, about 385 C, at 14:00.
    add("evening test, runaway test-day peak", same, 21.0, "would peak at 38", 86.0);
    add("thickness zero", same, 11.0, "thickness is not positive", 95.0, 0.0);
    add(
        "no diffusivity", [](HeatTransferInputs& in) { in.diffusivity = 0; }, 11.0, "diffusivity is not positive");
    add(
        "no depth", [](HeatTransferInputs& in) { in.depth = 0; }, 11.0,
        "depth of the measured temperature is not positive");
    add(
        "sun below the horizon", [](HeatTransferInputs& in) { in.zenith = 100; }, 11.0, "zenith angle");
    add("time past the day", same, 24.5, "not a fraction of a day");
    add(
        "not a number", [](HeatTransferInputs& in) { in.transmission = std::nan(""); }, 11.0, "not a number");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder log;
        AsphaltTemperatureModel model(heatRecord(c.in), log.sink());
        const ActempResult r = model.actemp({c.surfaceF, c.thicknessIn, c.testHours / 24, 42});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.factor, 1.0);
        EXPECT_EQ(r.temperature, 20.0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], HasSubstr("location 42"));
        EXPECT_THAT(log.lines[0], HasSubstr(c.message));
        EXPECT_THAT(log.lines[0], HasSubstr("correction factor 1 used"));
    }
}

TEST(SurfaceTemperature, TestAfterTheMaximumKeepsAPlausiblePeak) {
    // 19:00, 30 C: S = sin(13 pi/8 - pi/2) = -0.383, peak (60 - 1.383 Tsmin)/0.617.
    const SurfaceDay day = surftemp(summerDay(), 30.0, 19.0, 5, 2);
    const double s = std::sin(13.0 * kPi / 8 - kPi / 2);
    EXPECT_NEAR(day.testDayMax, (60.0 - day.surfaceMin * (1 - s)) / (1 + s), 1e-9);
    double peak = -1e9;
    for (std::size_t i = 49; i < day.grid.size(); ++i) peak = std::max(peak, day.grid[i].temp);
    EXPECT_LE(peak, day.testDayMax + 1e-9);
    EXPECT_GT(peak, day.testDayMax - 0.5);
    EXPECT_LT(day.testDayMax, 87.8);
    // Before the maximum a far-off curve peak is harmless: the points stay
    // between Tsmin and the measured temperature.
    const SurfaceDay cold = surftemp(summerDay(), 12.0, 7.0, 5, 2);
    EXPECT_LT(cold.testDayMax, -50.0);
    for (std::size_t i = 49; i < cold.grid.size(); ++i) {
        EXPECT_LE(cold.grid[i].temp, cold.surfaceMin + 1e-9);
        EXPECT_GE(cold.grid[i].temp, 12.0 - 1e-9);
    }
}

TEST(HeatTransferModel, ConvergedResultIsConsistentWithItsFeedback) {
    const HeatTransferInputs in = summerDay();
    Recorder log;
    AsphaltTemperatureModel model(heatRecord(in), log.sink());
    const ActempResult r = model.actemp({95.0, 6.0, 11.0 / 24, 1});
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(log.lines.empty());
    const auto& st = model.state();
    ASSERT_LT(r.passes, kMaxPasses);
    EXPECT_NEAR(st.midDepth, 6 * 0.0254 / 2, 1e-15);

    // The result is the conduction at mid-depth at the test time.
    const std::vector<double> mid =
        conductionTemperatures(st.day.history, st.day.history[0].temp, st.midDepth, in.diffusivity);
    EXPECT_EQ(r.temperature, mid.back());
    EXPECT_NEAR(r.factor, std::pow(10.0, 0.0224 * (r.temperature - 20.0)), 1e-12);
    // Mid-depth lags the surface: cooler than the 35 C measured at 11:00 of
    // a warming morning, warmer than the surface at night.
    EXPECT_LT(r.temperature, 35.0);
    EXPECT_GT(r.temperature, st.day.surfaceMin);

    // The last pass stopped because neither difference moved: the
    // differences it used agree with Tsmax - Tx and Tx - Tsmin at the
    // measurement depth (computed there, not taken as 0).
    const std::vector<double> atX =
        conductionTemperatures(st.day.history, st.day.history[0].temp, in.depth, in.diffusivity);
    const double dMax = st.day.surfaceMax - atX[st.day.rowMax - 1];
    const double dMin = st.day.surfaceMin - atX[st.day.rowMin - 1];
    EXPECT_LT(std::fabs(dMax - st.diffMax), 4.0);
    EXPECT_LT(std::fabs(-dMin - st.diffMin), 2.0);
    EXPECT_GT(atX[st.day.rowMax - 1], 10.0);
    EXPECT_GT(atX[st.day.rowMin - 1], 10.0);
    // And the last pass's roots belong to those differences.
    EXPECT_LE(dayBalance(in, st.diffMax, st.day.rootMax - 0.01) * dayBalance(in, st.diffMax, st.day.rootMax + 0.01),
              0.0);
    EXPECT_LE(nightBalance(in, st.diffMin, st.day.rootMin - 0.01) * nightBalance(in, st.diffMin, st.day.rootMin + 0.01),
              0.0);
}

TEST(HeatTransferModel, AnyModelOtherThanOneIsHeatTransfer) {
    TemperatureCorrection two = heatRecord(summerDay());
    TemperatureCorrection seven = two;
    seven.model = 7;
    const ActempLocation loc{95.0, 6.0, 11.0 / 24};
    const ActempResult a = AsphaltTemperatureModel(two).actemp(loc);
    const ActempResult b = AsphaltTemperatureModel(seven).actemp(loc);
    ASSERT_TRUE(a.ok);
    EXPECT_GT(a.passes, 0);
    EXPECT_EQ(a.temperature, b.temperature);
    EXPECT_NE(a.temperature, statisticalTemperature(35.0, 6.0, 11.0 / 24));
}

TEST(HeatTransferModel, StopsAfterSixPasses) {
    // A strong conduction term (kc 2, x 0.2 m) keeps the differences moving.
    HeatTransferInputs in = summerDay();
    in.conductivity = 2.0;
    in.depth = 0.2;
    Recorder log;
    AsphaltTemperatureModel model(heatRecord(in), log.sink());
    const ActempResult r = model.actemp({95.0, 6.0, 11.0 / 24, 1});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.passes, 6);
    EXPECT_TRUE(log.lines.empty());
    const auto& st = model.state();
    EXPECT_TRUE(std::isfinite(r.temperature));
    // The sixth pass still moved a difference: only the limit ended it. The
    // state holds the moved differences and the sixth pass's surface day.
    const std::vector<double> atX =
        conductionTemperatures(st.day.history, st.day.history[0].temp, in.depth, in.diffusivity);
    EXPECT_EQ(st.depthAtMax, atX[st.day.rowMax - 1]);
    EXPECT_EQ(st.depthAtMin, atX[st.day.rowMin - 1]);
    const double dMax = st.day.surfaceMax - st.depthAtMax;
    const double dMin = st.day.surfaceMin - st.depthAtMin;
    EXPECT_TRUE(st.diffMax == dMax || st.diffMin == -dMin);
    const SurfaceDay seventh = surftemp(in, 35.0, 11.0, st.diffMax, st.diffMin);
    EXPECT_NE(seventh.surfaceMax, st.day.surfaceMax);
    EXPECT_EQ(r.temperature, st.midTemp);
}

TEST(HeatTransferModel, NothingCarriesFromOneLocationToTheNext) {
    const HeatTransferInputs in = summerDay();
    const ActempLocation first{95.0, 6.0, 11.0 / 24, 1};
    const ActempLocation other{80.0, 3.0, 15.5 / 24, 2};
    const ActempLocation failing{95.0, 6.0, 6.0 / 24, 3};

    AsphaltTemperatureModel fresh(heatRecord(in));
    const ActempResult alone = fresh.actemp(first);
    ASSERT_TRUE(alone.ok);

    Recorder log;
    AsphaltTemperatureModel model(heatRecord(in), log.sink());
    const ActempResult a = model.actemp(other);
    ASSERT_TRUE(a.ok);
    const ActempResult b = model.actemp(failing);
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.factor, 1.0);
    const ActempResult c = model.actemp(first);
    EXPECT_EQ(c.temperature, alone.temperature);
    EXPECT_EQ(c.factor, alone.factor);
    EXPECT_EQ(c.passes, alone.passes);
    EXPECT_EQ(log.lines.size(), 1u);
    // The same location twice gives the same answer.
    EXPECT_EQ(model.actemp(other).temperature, a.temperature);
}

TEST(HeatTransferModel, ThinnerLayerFollowsTheSurfaceCloser) {
    // Late afternoon after a hot day: the thinner the layer, the nearer its
    // mid-depth is to the surface temperature.
    AsphaltTemperatureModel model(heatRecord(summerDay()));
    const double ts = 40.0;
    double previousGap = 0.0;
    for (double thickness : {1.0, 3.0, 6.0, 10.0}) {
        SCOPED_TRACE(thickness);
        const ActempResult r = model.actemp({ts * 1.8 + 32, thickness, 13.0 / 24});
        ASSERT_TRUE(r.ok);
        const double gap = ts - r.temperature;
        EXPECT_GT(gap, previousGap);
        previousGap = gap;
    }
}

}  // namespace
}  // namespace zk::rendal
