// Error function and incomplete gamma function for the conduction solution:
// the Numerical Recipes routines (gammln, gser, gcf, gammp, gammq, erff,
// erffc), computed in double precision with the published tolerances. A
// condition on which the published routines pause is written to the log and
// the computation goes on with the value at hand; nothing waits for a user.

#include <cmath>
#include <limits>

#include "engines/backcalc/actemp.h"

namespace zk::rendal {

namespace {

constexpr int kItMax = 100;
constexpr double kEps = 3.0e-7;
constexpr double kFpMin = 1.0e-30;

void report(const TemperatureLog& log, const char* text) {
    if (log) log(text);
}

}  // namespace

double lngamma(double xx) {
    static const double cof[6] = {76.18009172947146,  -86.50532032941677,    24.01409824083091,
                                  -1.231739572450155, 0.1208650973866179e-2, -0.5395239384953e-5};
    const double stp = 2.5066282746310005;
    const double x = xx;
    double y = x;
    double tmp = x + 5.5;
    tmp = (x + 0.5) * std::log(tmp) - tmp;
    double ser = 1.000000000190015;
    for (double c : cof) {
        y += 1.0;
        ser += c / y;
    }
    return tmp + std::log(stp * ser / x);
}

namespace {

constexpr double kLnSqrtPi = 0.57236494292470008707;   // ln Gamma(1/2) = ln sqrt(pi)
constexpr double kInvSqrtPi = 0.56418958354775628695;  // 1 / sqrt(pi)

// The error functions always ask for a = 1/2, whose ln Gamma is a constant.
double lnGammaOf(double a) { return a == 0.5 ? kLnSqrtPi : lngamma(a); }

// The series of gser without its factor e^(-x) x^a / Gamma(a); x > 0.
double seriesSum(double a, double x, const TemperatureLog& log) {
    double ap = a;
    double sum = 1.0 / a;
    double del = sum;
    for (int n = 1; n <= kItMax; ++n) {
        ap += 1.0;
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * kEps) return sum;
    }
    report(log, "a too large, ITMAX too small in gser");
    return sum;
}

// The continued fraction of gcf without its factor e^(-x) x^a / Gamma(a).
double continuedFraction(double a, double x, const TemperatureLog& log) {
    double b = x + 1.0 - a;
    double c = 1.0 / kFpMin;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i <= kItMax; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < kFpMin) d = kFpMin;
        c = b + an / c;
        if (std::fabs(c) < kFpMin) c = kFpMin;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) < kEps) return h;
    }
    report(log, "a too large, ITMAX too small in gcf");
    return h;
}

}  // namespace

double gser(double a, double x, double& gln, const TemperatureLog& log) {
    gln = lnGammaOf(a);
    if (x <= 0.0) {
        if (x < 0.0) report(log, "x < 0 in gser");
        return 0.0;
    }
    return seriesSum(a, x, log) * std::exp(-x + a * std::log(x) - gln);
}

double gcf(double a, double x, double& gln, const TemperatureLog& log) {
    gln = lnGammaOf(a);
    return std::exp(-x + a * std::log(x) - gln) * continuedFraction(a, x, log);
}

double gammp(double a, double x, const TemperatureLog& log) {
    if (x < 0.0 || a <= 0.0) report(log, "bad arguments in gammp");
    // ln Gamma of a non-positive a is undefined: say so rather than return
    // whatever the series makes of it.
    if (!(a > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    double gln = 0.0;
    if (x < a + 1.0) return gser(a, x, gln, log);
    return 1.0 - gcf(a, x, gln, log);
}

double gammq(double a, double x, const TemperatureLog& log) {
    if (x < 0.0 || a <= 0.0) report(log, "bad arguments in gammq");
    if (!(a > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    double gln = 0.0;
    if (x < a + 1.0) return 1.0 - gser(a, x, gln, log);
    return gcf(a, x, gln, log);
}

// The continued fraction cannot take an infinite argument (0 times
// infinity); the limits are known.
double errf(double x, const TemperatureLog& log) {
    if (std::isinf(x)) return x > 0 ? 1.0 : -1.0;
    return x < 0.0 ? -gammp(0.5, x * x, log) : gammp(0.5, x * x, log);
}

double errfc(double x, const TemperatureLog& log) {
    if (std::isinf(x)) return x > 0 ? 0.0 : 2.0;
    return x < 0.0 ? 1.0 + gammp(0.5, x * x, log) : gammq(0.5, x * x, log);
}

double errfcWithGauss(double u, double& gauss, const TemperatureLog& log) {
    if (!(u > 0.0) || std::isinf(u)) {
        gauss = std::exp(-u * u);
        return errfc(u, log);
    }
    // gammq(1/2, u^2) with its factor e^(-x) x^(1/2) / Gamma(1/2) taken as
    // e^(-u^2) u / sqrt(pi), which the caller needs as well.
    const double x = u * u;
    gauss = std::exp(-x);
    const double factor = gauss * u * kInvSqrtPi;
    if (x < 1.5) return 1.0 - seriesSum(0.5, x, log) * factor;
    return continuedFraction(0.5, x, log) * factor;
}

}  // namespace zk::rendal
