// Asphalt temperature model: model 1 (statistical), model 2 (surface energy
// balance plus conduction into a semi-infinite body) and the modulus
// correction factor.

#include "engines/backcalc/actemp.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace zk::rendal {

namespace {

const double kPi = std::acos(-1.0);
const double kSqrtPi = std::sqrt(kPi);
constexpr double kRankineOffset = 459.67;
constexpr double kSigma = 1.714e-9;       // Stefan-Boltzmann, BTU/(h ft2 R^4)
constexpr double kSolarConstant = 442.0;  // BTU/(h ft2)
constexpr double kFeetPerMetre = 3.281;
constexpr double kNearRow = 15.0;  // C: how far a history row may be from an extreme
// Brackets of the night and day balances, Rankine.
constexpr double kNightLo = 450.0, kNightHi = 550.0;
constexpr double kDayLo = 500.0, kDayHi = 650.0;

bool finite(double v) { return std::isfinite(v); }

double toRankine(double c) { return c * 9.0 / 5.0 + 32.0 + kRankineOffset; }
double fromRankine(double r) { return (r - kRankineOffset - 32.0) * 5.0 / 9.0; }

// 1-based row (last point excluded) whose temperature is nearest `target`
// and within kNearRow; the later row on equal distance; 0 when none.
int nearestRow(const std::vector<SurfacePoint>& history, double target) {
    int row = 0;
    double best = kNearRow;
    for (std::size_t i = 0; i + 1 < history.size(); ++i) {
        const double d = std::fabs(history[i].temp - target);
        if (d <= best) {
            best = d;
            row = static_cast<int>(i) + 1;
        }
    }
    return row;
}

}  // namespace

HeatTransferInputs HeatTransferInputs::fromValues(const std::array<double, 16>& v) {
    HeatTransferInputs in;
    in.airMax = v[0];
    in.airMin = v[1];
    in.timeMax = v[2];
    in.timeMin = v[3];
    in.crossingTime = v[4];
    in.diffusivity = v[5];
    in.zenith = v[6];
    in.transmission = v[7];
    in.absorptivity = v[8];
    in.emissivity = v[9];
    in.conductivity = v[10];
    in.surfaceCoeff = v[11];
    in.atmosphericRad = v[12];
    in.depth = v[13];
    in.diffAtMax = v[14];
    in.diffAtMin = v[15];
    return in;
}

double correctionFactor(double temperature, double referenceTemp) {
    return std::pow(10.0, 0.0224 * (temperature - referenceTemp));
}

double statisticalTemperature(double surfaceTempC, double thicknessIn, double testTime) {
    const double z = 0.5 * thicknessIn;
    return surfaceTempC + z * (-0.3451 - 0.0432 * z + 0.00196 * z * z) * std::sin(5.0967 - 6.3252 * testTime);
}

double balanceRoot(const std::function<double(double)>& f, double lo, double hi) {
    double m = 0.5 * (lo + hi);
    double fm = f(m);
    double flo = f(lo);
    double fhi = f(hi);
    if (!finite(fm) || !finite(flo) || !finite(fhi) || (flo > 0 && fhi > 0) || (flo < 0 && fhi < 0)) {
        std::ostringstream os;
        os << "no root between " << lo << " and " << hi;
        throw TemperatureModelError(os.str());
    }
    // The rule covers a rising and a falling balance alike; each step halves
    // the bracket, so the 0.01 stop is reached after a few dozen steps at most.
    while (std::fabs(fm) > 1e-5) {
        if ((fm > 0 && flo <= fhi) || (fm < 0 && fhi < flo)) {
            hi = m;
        } else if ((fm < 0 && flo <= fhi) || (fm > 0 && fhi < flo)) {
            lo = m;
        }
        const double next = 0.5 * (lo + hi);
        if (std::fabs(next - m) < 0.01) {
            m = next;
            break;
        }
        m = next;
        fm = f(m);
        flo = f(lo);
        fhi = f(hi);
    }
    return m;
}

SurfaceDay surftemp(const HeatTransferInputs& in, double surfaceTempC, double testHours, double diffMax,
                    double diffMin) {
    const double inputs[] = {in.airMax,       in.airMin,       in.timeMax,        in.timeMin,      in.crossingTime,
                             in.diffusivity,  in.zenith,       in.transmission,   in.absorptivity, in.emissivity,
                             in.conductivity, in.surfaceCoeff, in.atmosphericRad, in.depth,        diffMax,
                             diffMin,         surfaceTempC,    testHours};
    for (double v : inputs) {
        if (!finite(v)) throw TemperatureModelError("a value of the heat-transfer model is not a number");
    }
    const double tMax = in.timeMax * 24.0;
    const double tMin = in.timeMin * 24.0;
    if (tMax == tMin) throw TemperatureModelError("the times of the maximum and the minimum air temperature are equal");
    if (tMax < tMin)
        throw TemperatureModelError("the time of the maximum air temperature comes before the time of the minimum");
    if (!(testHours > tMin))
        throw TemperatureModelError("the test time is at or before the time of the minimum air temperature");
    if (testHours >= 24.0) throw TemperatureModelError("the test time is not within the day");
    if (!(in.depth > 0)) throw TemperatureModelError("the depth of the measured temperature is not positive");
    const double zen = in.zenith * kPi / 180.0;
    const double cosZen = std::cos(zen);
    if (!(cosZen > 0)) throw TemperatureModelError("the zenith angle is not below 90 degrees");

    SurfaceDay day;

    // Surface energy balances, in feet, F and Rankine.
    const double xFt = in.depth * kFeetPerMetre;
    const double dMaxF = diffMax * 9.0 / 5.0;
    const double dMinF = diffMin * 9.0 / 5.0;
    const double airMaxR = toRankine(in.airMax);
    const double airMinR = toRankine(in.airMin);
    const double eps = in.emissivity, hc = in.surfaceCoeff, ea = in.atmosphericRad, kc = in.conductivity;
    auto night = [&](double t) {
        return -eps * kSigma * std::pow(t, 4) - 0.4 * hc * (t - airMinR) + 1.15 * ea * kSigma * std::pow(airMinR, 4) +
               kc * dMinF / xFt;
    };
    const double solar = kSolarConstant * in.absorptivity * std::pow(in.transmission, 1.0 / cosZen) * cosZen;
    auto dayBalance = [&](double t) {
        return solar - eps * kSigma * std::pow(t, 4) - hc * (t - airMaxR) + ea * kSigma * std::pow(airMaxR, 4) -
               kc * dMaxF / xFt;
    };
    try {
        day.rootMin = balanceRoot(night, kNightLo, kNightHi);
    } catch (const TemperatureModelError& e) {
        throw TemperatureModelError(std::string("the night energy balance has ") + e.what() + " R");
    }
    try {
        day.rootMax = balanceRoot(dayBalance, kDayLo, kDayHi);
    } catch (const TemperatureModelError& e) {
        throw TemperatureModelError(std::string("the day energy balance has ") + e.what() + " R");
    }
    day.surfaceMin = fromRankine(day.rootMin);
    day.surfaceMax = fromRankine(day.rootMax);
    const double tsMax = day.surfaceMax, tsMin = day.surfaceMin;

    // The day before, half-hourly from the time of the minimum: a rising
    // half-sine up to the maximum, then a damped falling one.
    const double mean = 0.5 * (tsMax + tsMin);
    const double amp = 0.5 * (tsMax - tsMin);
    const double rise = tMax - tMin;
    const double fall = 24.0 - rise;
    day.grid.reserve(kMaxGridPoints);
    for (int i = 0; i <= 48; ++i) {
        const double h = tMin + 0.5 * i;
        double t;
        if (i == 0) {
            t = tsMin;
        } else if (h <= tMax) {
            t = mean + amp * std::sin((h - tMin) * kPi / rise - kPi / 2);
        } else {
            const double s = h - tMax;
            t = (mean + amp * std::sin((s / (2 * fall) + 0.5) * 2 * kPi - kPi / 2)) *
                (0.925 + 0.075 * std::cos(2 * kPi * s / fall));
        }
        day.grid.push_back({h, t});
    }

    // The test day: a rising half-sine from the minimum through the measured
    // surface temperature at the test time.
    const double dt = testHours - tMin;
    const int k = static_cast<int>(2.0 * dt);
    const double step = dt / (k + 1);
    const double sTest = std::sin(dt * kPi / rise - kPi / 2);
    if (k >= 1) {
        // S = -1 (a test time twice the rise after the minimum) leaves the
        // test-day curve undefined.
        if (1.0 + sTest < 1e-9)
            throw TemperatureModelError("the test time falls on the minimum of the test-day surface temperature curve");
        day.testDayMax = (2 * surfaceTempC - tsMin * (1 - sTest)) / (1 + sTest);
        // Up to the time of the maximum the points lie between Tsmin and Ts.
        // A later test puts the curve's peak among them, and as S nears -1
        // (evening tests) that peak runs away: keep it within the range the
        // day balance admits for a surface maximum.
        const double lo = fromRankine(kDayLo), hi = fromRankine(kDayHi);
        if (testHours > tMax && !(day.testDayMax >= lo && day.testDayMax <= hi)) {
            std::ostringstream os;
            os.setf(std::ios::fixed);
            os.precision(1);
            os << "the test-day surface temperature curve through the measured temperature would"
                  " peak at "
               << day.testDayMax << " C, outside " << lo << " to " << hi << " C";
            throw TemperatureModelError(os.str());
        }
    } else {
        day.testDayMax = surfaceTempC;
    }
    for (int i = 1; i <= k; ++i) {
        const double t =
            0.5 * (day.testDayMax + tsMin) + 0.5 * (day.testDayMax - tsMin) * std::sin(i * step * kPi / rise - kPi / 2);
        day.grid.push_back({tMin + 24.0 + i * step, t});
    }
    day.grid.push_back({testHours + 24.0, surfaceTempC});
    if (static_cast<int>(day.grid.size()) > kMaxGridPoints)
        throw TemperatureModelError("the surface temperature grid is too long");

    // History from the crossing time, when the pavement is taken to be at
    // one temperature.
    const double c = in.crossingTime * 24.0;
    int at = 0;
    for (int i = 1; i <= 48; ++i) {
        if (day.grid[i - 1].time < c && c <= day.grid[i].time) {
            at = i;
            break;
        }
    }
    if (at == 0)
        throw TemperatureModelError(
            "the crossing time does not lie after the time of the minimum within the day before");
    const SurfacePoint& p0 = day.grid[at - 1];
    const SurfacePoint& p1 = day.grid[at];
    const double t0 = p0.temp + (c - p0.time) * (p1.temp - p0.temp) / (p1.time - p0.time);
    day.history.push_back({0.0, t0});
    for (std::size_t i = at + 1; i < day.grid.size(); ++i)
        day.history.push_back({day.grid[i].time - c, day.grid[i].temp});

    day.rowMax = nearestRow(day.history, tsMax);
    day.rowMin = nearestRow(day.history, tsMin);
    if (day.rowMax == 0)
        throw TemperatureModelError("no surface temperature of the history lies within 15 C of the surface maximum");
    if (day.rowMin == 0)
        throw TemperatureModelError("no surface temperature of the history lies within 15 C of the surface minimum");
    return day;
}

namespace {

void checkConduction(const std::vector<SurfacePoint>& history, double depth, double alpha) {
    if (history.empty() || history.front().time != 0.0)
        throw TemperatureModelError("the surface temperature history does not start at time 0");
    for (std::size_t i = 1; i < history.size(); ++i) {
        if (!(history[i].time > history[i - 1].time))
            throw TemperatureModelError("the surface temperature history goes back in time");
    }
    if (!(depth > 0) || !(alpha > 0)) throw TemperatureModelError("the depth and the diffusivity must be positive");
}

// Temperature at history row i (i >= 1) of a checked history. Each segment
// j contributes the response to its line switched on at its start minus
// the same line switched on at its end: Carslaw and Jaeger's step and ramp
// solutions, erfc(u) (value at t) + 2 slope (t - s) [u^2 erfc(u) -
// u e^(-u^2)/sqrt(pi)] with u = depth / (2 sqrt(alpha (t - s))). The
// kernels erfc(u) and 2 (t - s) [...] depend only on the switching time s,
// and each point's time starts one segment and ends the one before: they
// are computed once per point. A change at the surface at time t itself has
// not yet reached any depth.
double temperatureAtRow(const std::vector<SurfacePoint>& history, double initialTemp, double depth, double alpha,
                        std::size_t i, const TemperatureLog& log, std::vector<double>& step,
                        std::vector<double>& ramp) {
    const double t = history[i].time;
    step.assign(i + 1, 0.0);
    ramp.assign(i + 1, 0.0);
    for (std::size_t k = 0; k < i; ++k) {
        const double tau = t - history[k].time;
        const double u = depth / (2.0 * std::sqrt(alpha * tau));
        double gauss = 0.0;
        const double e = errfcWithGauss(u, gauss, log);
        step[k] = e;
        ramp[k] = 2.0 * tau * (u * u * e - u * gauss / kSqrtPi);
    }
    double sum = initialTemp * errf(depth / (2.0 * std::sqrt(alpha * t)), log);
    for (std::size_t j = 0; j < i; ++j) {
        const SurfacePoint& a = history[j];
        const SurfacePoint& b = history[j + 1];
        const double slope = (b.temp - a.temp) / (b.time - a.time);
        const double value = a.temp + slope * (t - a.time);
        sum += (step[j] * value + slope * ramp[j]) - (step[j + 1] * value + slope * ramp[j + 1]);
    }
    return sum;
}

}  // namespace

std::vector<double> conductionTemperatures(const std::vector<SurfacePoint>& history, double initialTemp, double depth,
                                           double alpha, const TemperatureLog& log) {
    checkConduction(history, depth, alpha);
    std::vector<double> temps(history.size());
    std::vector<double> step, ramp;
    temps[0] = initialTemp;
    for (std::size_t i = 1; i < history.size(); ++i)
        temps[i] = temperatureAtRow(history, initialTemp, depth, alpha, i, log, step, ramp);
    return temps;
}

double conductionTemperatureAt(const std::vector<SurfacePoint>& history, double initialTemp, double depth, double alpha,
                               std::size_t row, const TemperatureLog& log) {
    checkConduction(history, depth, alpha);
    if (row >= history.size()) throw TemperatureModelError("the surface temperature history has no such row");
    if (row == 0) return initialTemp;
    std::vector<double> step, ramp;
    return temperatureAtRow(history, initialTemp, depth, alpha, row, log, step, ramp);
}

AsphaltTemperatureModel::AsphaltTemperatureModel(TemperatureCorrection record, TemperatureLog log)
    : record_(std::move(record)), log_(std::move(log)) {}

void AsphaltTemperatureModel::warn(int location, const std::string& what) const {
    if (!log_) return;
    std::ostringstream os;
    os << "Temperature correction";
    if (location >= 0) os << " at location " << location;
    os << ": " << what << "; correction factor 1 used.";
    log_(os.str());
}

bool AsphaltTemperatureModel::heatcond(double surfaceTempC, double thicknessIn, double testTime, double& midDepthTemp,
                                       int location) {
    const HeatTransferInputs& in = record_.heat;
    state_ = HeatState{};
    state_.diffMax = in.diffAtMax;
    state_.diffMin = in.diffAtMin;
    state_.midDepth = thicknessIn * 0.0254 * 0.5;
    try {
        if (!finite(thicknessIn) || !(thicknessIn > 0))
            throw TemperatureModelError("the asphalt thickness is not positive");
        if (!finite(testTime) || testTime < 0 || testTime >= 1)
            throw TemperatureModelError("the test time is not a fraction of a day");
        if (!finite(in.diffusivity) || !(in.diffusivity > 0))
            throw TemperatureModelError("the thermal diffusivity is not positive");
        const double testHours = testTime * 24.0;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            state_.day = surftemp(in, surfaceTempC, testHours, state_.diffMax, state_.diffMin);
            // Of the table of temperatures only three are ever read: mid-depth at
            // the test time and the measurement depth at the rows of the surface
            // maximum and minimum.
            const std::vector<SurfacePoint>& h = state_.day.history;
            const double initial = h.front().temp;
            state_.midTemp = conductionTemperatureAt(h, initial, state_.midDepth, in.diffusivity, h.size() - 1, log_);
            state_.depthAtMax =
                conductionTemperatureAt(h, initial, in.depth, in.diffusivity, state_.day.rowMax - 1, log_);
            state_.depthAtMin =
                conductionTemperatureAt(h, initial, in.depth, in.diffusivity, state_.day.rowMin - 1, log_);
            state_.passes = pass + 1;
            const double dMax = state_.day.surfaceMax - state_.depthAtMax;
            const double dMin = state_.day.surfaceMin - state_.depthAtMin;
            bool moved = false;
            if (std::fabs(dMax - state_.diffMax) >= 4.0) {
                state_.diffMax = dMax;
                moved = true;
            }
            if (std::fabs(-dMin - state_.diffMin) >= 2.0) {
                state_.diffMin = -dMin;
                moved = true;
            }
            if (!moved) break;
        }
        midDepthTemp = state_.midTemp;
        if (!finite(midDepthTemp)) throw TemperatureModelError("the mid-depth temperature is not a number");
        return true;
    } catch (const TemperatureModelError& e) {
        warn(location, e.what());
        return false;
    }
}

ActempResult AsphaltTemperatureModel::actemp(const ActempLocation& loc) {
    ActempResult r;
    r.temperature = record_.referenceTemp;
    const double surfaceC = (loc.surfaceTempF - 32.0) / 1.8;
    if (!finite(surfaceC) || !finite(loc.thicknessIn) || !finite(loc.testTime) || !finite(record_.referenceTemp)) {
        r.ok = false;
        warn(loc.location, "a temperature, thickness or time is not a number");
        return r;
    }
    double t = 0;
    if (record_.model == 1) {
        t = statisticalTemperature(surfaceC, loc.thicknessIn, loc.testTime);
    } else {
        if (!heatcond(surfaceC, loc.thicknessIn, loc.testTime, t, loc.location)) {
            r.ok = false;
            r.passes = state_.passes;
            return r;
        }
        r.passes = state_.passes;
    }
    const double f = correctionFactor(t, record_.referenceTemp);
    if (!finite(f)) {
        r.ok = false;
        warn(loc.location, "the correction factor is out of range");
        return r;
    }
    r.temperature = t;
    r.factor = f;
    return r;
}

}  // namespace zk::rendal
