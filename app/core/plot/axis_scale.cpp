#include "app/core/plot/axis_scale.h"

#include <cmath>
#include <limits>

namespace {

// FloorToInt's rule without the int range, for the scaling arithmetic.
double FloorWhole(double x) {
    const double t = std::trunc(x);
    return x < 0 ? t - 1 : t;
}

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

int FloorToInt(double x) {
    if (std::isnan(x)) return 0;
    const double f = FloorWhole(x);
    if (f <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (f >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

void AutoScaleAxis(const double* values, int n, double* step, double* minimum, double* maximum) {
    double lo = 0, hi = 0;
    bool any = false;
    for (int i = 0; values && i < n; ++i) {
        if (!Finite(values[i])) continue;
        if (!any || values[i] < lo) lo = values[i];
        if (!any || values[i] > hi) hi = values[i];
        any = true;
    }
    if (!any) {
        lo = 0;
        hi = 1;
    }

    if (*step < 0 || !Finite(*step)) {
        if (lo == hi) {  // one decade either side on a log axis
            lo -= 1;
            hi += 1;
        }
        *minimum = lo;
        *maximum = hi;
        return;
    }

    if (*step == 0) {
        // A single value is scaled by its own size (or by 1 for zero).
        const double range = hi > lo ? hi - lo : (lo != 0 ? std::fabs(lo) : 1.0);
        const double r = std::log10(range);
        const double k = FloorWhole(r);
        const double f = std::pow(10.0, r - k);
        const double g = f < 2 ? 2 : (f <= 5 ? 5 : 10);
        double s = g * std::pow(10.0, k - 1);
        // Strip the noise of the arithmetic: keep the leading digit only.
        const double t = s * 1.00001;
        const double lt = std::log10(t);
        const double e = lt < 0 ? std::trunc(lt) - 1 : std::trunc(lt);
        s = std::pow(10.0, e) * std::trunc(t / std::pow(10.0, e));
        *step = s;
    }

    *minimum = FloorWhole(lo / *step) * *step;
    *maximum = (FloorWhole(hi / *step) + 1) * *step;
    if (!Finite(*minimum) || !Finite(*maximum) || *minimum >= *maximum) {
        // A step too small for the data's size: frame the data itself.
        *minimum = lo;
        *maximum = hi > lo ? hi : lo + 1;
    }
}
