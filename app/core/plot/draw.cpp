#include "app/core/plot/draw.h"

#include "app/core/plot/plot_sequence.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zk::plot {

namespace {

bool Finite(double v) { return std::isfinite(v); }

// The dashes of line styles 2 to 8, in pixels of a window kPenReferenceWidth
// pixels wide (the width a printed stroke is scaled from): marks, then the
// gaps after them. PLplot's own dashes are a millimetre or two of a device
// page it takes to be over three metres wide, a fraction of a pixel on any
// window or paper, where the pen draws them as one solid line.
struct Dashes {
    std::vector<PLINT> marks, gaps;
};
const Dashes& DashesOf(int style) {
    static const Dashes table[] = {
        {{4}, {4}},               // 2 short dashes
        {{8}, {6}},               // 3 long dashes
        {{8}, {3}},               // 4 long dashes, short gaps
        {{10, 2}, {4, 4}},        // 5 dash and dot
        {{10, 2, 2}, {4, 4, 4}},  // 6 dash and two dots
        {{4, 8}, {4, 4}},         // 7 short and long dashes
        {{2}, {4}},               // 8 dots
    };
    return table[std::clamp(style, 2, 8) - 2];
}

void SetDashes(int style) {
    if (style < 2 || style > 8) {
        pllsty(1);
        return;
    }
    // PLplot measures dashes in micrometres of its page.
    PLFLT left = 0, right = 0, bottom = 0, top = 0;
    plgspa(&left, &right, &bottom, &top);
    const double micronsPerPixel = (right > left ? right - left : 3276.8) * 1000.0 / kPenReferenceWidth;
    const Dashes& d = DashesOf(style);
    std::vector<PLINT> marks, gaps;
    for (PLINT m : d.marks) marks.push_back(static_cast<PLINT>(m * micronsPerPixel));
    for (PLINT g : d.gaps) gaps.push_back(static_cast<PLINT>(g * micronsPerPixel));
    plstyl(static_cast<PLINT>(marks.size()), marks.data(), gaps.data());
}

void SetPen(const Pen& pen) {
    if (pen.colour >= 0 && pen.colour < 16) plcol0(pen.colour);
    SetDashes(pen.style);
    if (pen.width > 0) plwidth(pen.width);
}

// The points where both coordinates are numbers, in runs between the others.
std::vector<std::pair<std::vector<PLFLT>, std::vector<PLFLT>>> FiniteRuns(const Polyline& p, const Axis& xAxis,
                                                                          const Axis& yAxis) {
    std::vector<std::pair<std::vector<PLFLT>, std::vector<PLFLT>>> runs(1);
    const std::size_t n = std::min(p.x.size(), p.y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double x = Plotted(xAxis, p.x[i]), y = Plotted(yAxis, p.y[i]);
        if (Finite(x) && Finite(y)) {
            runs.back().first.push_back(x);
            runs.back().second.push_back(y);
        } else if (!runs.back().first.empty()) {
            runs.emplace_back();
        }
    }
    return runs;
}

void DrawSeries(const Polyline& p, const Axis& xAxis, const Axis& yAxis) {
    const auto runs = FiniteRuns(p, xAxis, yAxis);
    SetPen(p.pen);
    if (p.line)
        for (const auto& r : runs)
            if (r.first.size() >= 2) plline(static_cast<PLINT>(r.first.size()), r.first.data(), r.second.data());
    if (p.symbol) {
        plstyl(0, nullptr, nullptr);  // symbols in a continuous line
        std::vector<PLFLT> x, y;
        for (const auto& r : runs) {
            x.insert(x.end(), r.first.begin(), r.first.end());
            y.insert(y.end(), r.second.begin(), r.second.end());
        }
        if (!x.empty()) plpoin(static_cast<PLINT>(x.size()), x.data(), y.data(), p.symbol);
    }
}

std::string BoxOptions(const Axis& axis) {
    if (axis.logarithmic && axis.options.find('l') == std::string::npos) return axis.options + "l";
    return axis.options;
}

// The frame's left edge: as given, or moved right as far as the widest
// text beside the left side needs (one character height each side of it).
double FrameLeft(const Model& m) {
    double left = m.frame.left;
    if (!m.frame.roomForLeftTexts) return left;
    PLFLT pageLeft = 0, pageRight = 0, pageBottom = 0, pageTop = 0;
    plgspa(&pageLeft, &pageRight, &pageBottom, &pageTop);
    if (!(pageRight > pageLeft)) return left;
    // A letter of the plot font is at most about one height wide.
    PLFLT defaultHeight = 0, height = 0;
    plgchr(&defaultHeight, &height);
    double need = 0;
    for (const Mark& mark : m.marks)
        if (mark.kind == Mark::Kind::SideText && mark.side.find('l') != std::string::npos)
            need = std::max(need, (static_cast<double>(mark.text.size()) + 2) * mark.scale * defaultHeight);
    return std::min(std::max(left, need / (pageRight - pageLeft)), m.frame.maxLeft);
}

// The letter height, the frame's left and right edges (fractions of the
// page) and the page's width, in PLplot's millimetres.
struct PageMeasures {
    PLFLT defaultHeight = 0, height = 0;
    PLFLT vpLeft = 0, vpRight = 0, vpBottom = 0, vpTop = 0;
    PLFLT pageLeft = 0, pageRight = 0, pageBottom = 0, pageTop = 0;
    PageMeasures() {
        plgchr(&defaultHeight, &height);
        plgvpd(&vpLeft, &vpRight, &vpBottom, &vpTop);
        plgspa(&pageLeft, &pageRight, &pageBottom, &pageTop);
    }
    PLFLT PageWidth() const { return pageRight - pageLeft; }
};

// The x tick step at which the numbers under the frame stand apart
// ("1000 1500", never "10001500"): the step scaled in the world window,
// coarsened while the numbers would touch.
double ReadableXTick(const DrawnWindow& w, double step) {
    const PageMeasures p;
    // A digit of the plot font takes about 0.9 of a letter height, its
    // spacing included.
    return ReadableTick(w.xMin, w.xMax, step, (p.vpRight - p.vpLeft) * p.PageWidth(), 0.9 * p.height);
}

// The y axis's title along the axis near the page's left edge: the frame
// would put it a fixed five character heights out, where wide numbers
// reach into it.
void DrawTitleAtPageEdge(const std::string& label) {
    if (label.empty()) return;
    const PageMeasures p;
    PLFLT disp = 5.0;
    if (p.height > 0 && p.PageWidth() > 0) {
        // The letters reach about 0.9 heights out from the line the title
        // is placed on; half a height of paper is left beyond them.
        const PLFLT room = p.vpLeft * p.PageWidth() / p.height;  // frame to page edge
        disp = std::max<PLFLT>(room - 1.4, 1.0);
    }
    plcol0(0);
    plmtex("l", disp, 0.5, 0.5, label.c_str());
}

void DrawMark(const Mark& k, const DrawnWindow& w, double left, double right) {
    SetPen(k.pen);
    switch (k.kind) {
        case Mark::Kind::Text:
            plschr(0, k.scale);
            plptex(k.x0, k.y0, k.dx, k.dy, k.justification, k.text.c_str());
            break;
        case Mark::Kind::SideText: {
            plschr(0, k.scale);
            const double pos = k.posOnPage && right > left ? (k.pos - left) / (right - left) : k.pos;
            plmtex(k.side.c_str(), k.disp, pos, k.justification, k.text.c_str());
            break;
        }
        case Mark::Kind::Segment:
            pljoin(k.x0, k.y0, k.x1, k.y1);
            break;
        case Mark::Kind::Rule:
            pljoin(w.xMin, k.y0, w.xMax, k.y0);
            break;
    }
}

}  // namespace

DrawnWindow Draw(const Model& m) {
    pladv(0);
    const double left = FrameLeft(m);
    plvpor(left, m.frame.right, m.frame.bottom, m.frame.top);
    plcol0(0);
    DrawnWindow w;
    if (m.hasAxes) {
        double xTick = 0, yTick = 0;
        w = WindowOf(m, &xTick, &yTick);
        plwind(w.xMin, w.xMax, w.yMin, w.yMax);
        if (!m.x.logarithmic) xTick = ReadableXTick(w, xTick);
        w.xTick = xTick;
        const std::string xOptions = BoxOptions(m.x), yOptions = BoxOptions(m.y);
        plbox(xOptions.c_str(), xTick, 0, yOptions.c_str(), yTick, 0);
        const std::string yLabel = m.y.titleAtPageEdge ? std::string() : m.y.label;
        if (!m.x.label.empty() || !yLabel.empty() || !m.title.empty())
            pllab(m.x.label.c_str(), yLabel.c_str(), m.title.c_str());
        for (const Polyline& p : m.series) DrawSeries(p, m.x, m.y);
        if (m.y.titleAtPageEdge) DrawTitleAtPageEdge(m.y.label);
        const double gap = (w.xMax - w.xMin) / 100;
        for (const LegendEntry& l : m.legend) {
            SetPen(l.pen);
            if (l.line) pljoin(l.x0, l.y, l.x1, l.y);
            if (l.symbol) {
                PLFLT x = (l.x0 + l.x1) / 2, y = l.y;
                plpoin(1, &x, &y, l.symbol);
            }
            plptex(l.x1 + gap, l.y, 1, 0, 0, l.text.c_str());
        }
    }
    for (const Mark& k : m.marks) DrawMark(k, w, left, m.frame.right);
    if (!m.note.empty()) {
        plcol0(0);
        plschr(0, 1.0);
        pllsty(1);
        plmtex("b", 4, 0.5, 0.5, m.note.c_str());
    }
    plschr(0, 1.0);
    pllsty(1);
    plcol0(0);
    return w;
}

}  // namespace zk::plot
