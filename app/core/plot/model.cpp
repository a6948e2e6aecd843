#include "app/core/plot/model.h"

#include "app/core/plot/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zk::plot {

Mark Mark::TextAt(double x, double y, std::string text, Pen pen, double scale) {
    Mark m;
    m.kind = Kind::Text;
    m.x0 = x;
    m.y0 = y;
    m.text = std::move(text);
    m.pen = pen;
    m.scale = scale;
    return m;
}

Mark Mark::Side(std::string side, double disp, double pos, double justification, std::string text, double scale,
                Pen pen) {
    Mark m;
    m.kind = Kind::SideText;
    m.side = std::move(side);
    m.disp = disp;
    m.pos = pos;
    m.justification = justification;
    m.text = std::move(text);
    m.scale = scale;
    m.pen = pen;
    return m;
}

Mark Mark::Line(double x0, double y0, double x1, double y1, Pen pen) {
    Mark m;
    m.kind = Kind::Segment;
    m.x0 = x0;
    m.y0 = y0;
    m.x1 = x1;
    m.y1 = y1;
    m.pen = pen;
    return m;
}

Mark Mark::RuleAt(double y, Pen pen) {
    Mark m;
    m.kind = Kind::Rule;
    m.y0 = y;
    m.pen = pen;
    return m;
}

namespace {

// A tick step that cuts the axis into more pieces than this is dropped in
// favour of PLplot's own: drawing millions of ticks would hang the view.
constexpr double kMaxTickIntervals = 1000;

bool Finite(double v) { return std::isfinite(v); }

bool IsAuto(double limit) { return limit == kAutoLimit || !Finite(limit); }

double TickForBox(double step, double lo, double hi) {
    if (!Finite(step)) return 0;
    if (step != 0 && std::fabs(hi - lo) / std::fabs(step) > kMaxTickIntervals) return 0;
    return step;
}

void ScaleAxis(const Axis& axis, const std::vector<double>& values, double* lo, double* hi, double* tick) {
    // PLplot ticks a logarithmic axis at whole decades whatever the step.
    double step = axis.logarithmic ? -1 : axis.tick;
    *lo = axis.min;
    *hi = axis.max;
    if (IsAuto(axis.min) || IsAuto(axis.max)) {
        double a = 0, b = 1;
        AutoScaleAxis(values.data(), static_cast<int>(values.size()), &step, &a, &b);
        if (IsAuto(axis.min)) *lo = a;
        if (IsAuto(axis.max)) *hi = b;
    }
    *tick = axis.logarithmic ? 0 : step;
}

// How many characters the box writes for a number of [lo, hi] ticked at
// `step`: sign, whole digits, and the point and decimals a step below 1 needs.
double LabelChars(double lo, double hi, double step) {
    auto chars = [&](double v) {
        double n = v < 0 ? 1 : 0;
        const double whole = std::fabs(v);
        n += whole >= 1 ? std::floor(std::log10(whole)) + 1 : 1;
        if (step < 1) n += 1 + std::ceil(-std::log10(step) - 1e-9);
        return n;
    };
    return std::max(chars(lo), chars(hi));
}

// The next coarser of the steps 1, 2, 5 times a power of ten.
double CoarserStep(double step) {
    const double p = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / p;
    if (m < 2 - 1e-9) return 2 * p;
    if (m < 5 - 1e-9) return 5 * p;
    return 10 * p;
}

}  // namespace

double ReadableTick(double lo, double hi, double step, double axisLength, double digitWidth) {
    const double span = std::fabs(hi - lo);
    if (!(step > 0) || !Finite(step) || !(axisLength > 0) || !(digitWidth > 0) || !Finite(span) || !(span > 0))
        return step;
    // Neighbouring numbers are centred one step apart.
    for (int i = 0; i < 64 && axisLength * step / span < (LabelChars(lo, hi, step) + 1) * digitWidth; ++i)
        step = CoarserStep(step);
    return step;
}

double Plotted(const Axis& axis, double value) {
    if (!axis.logarithmic) return value;
    return value > 0 ? std::log10(value) : std::numeric_limits<double>::quiet_NaN();
}

DrawnWindow WindowOf(const Model& m, double* xTick, double* yTick) {
    std::vector<double> xs, ys;
    for (const Polyline& p : m.series) {
        for (double v : p.x) xs.push_back(Plotted(m.x, v));
        for (double v : p.y) ys.push_back(Plotted(m.y, v));
    }
    DrawnWindow w;
    double xt = 0, yt = 0;
    ScaleAxis(m.x, xs, &w.xMin, &w.xMax, &xt);
    ScaleAxis(m.y, ys, &w.yMin, &w.yMax, &yt);
    if (xTick) *xTick = TickForBox(xt, w.xMin, w.xMax);
    if (yTick) *yTick = TickForBox(yt, w.yMin, w.yMax);
    return w;
}

}  // namespace zk::plot
