/*
 * Draws x-y graphs on PLplot's current stream and remembers the window of the latest one for
 * whatever is laid over it. PlotXYGraph stores its limits and colour mode in g_graph;
 * PlotHorizontalLine, PlotLabelText and SetPlotPen read them back, so the graph has to be drawn
 * first. The data pass through an optional logarithm, then the scaling, then the line and the
 * symbols, which leave out points that are not finite.
 */
#include "app/core/plot/graph.h"

#include <cmath>
#include <limits>
#include <vector>

namespace zk::plot {
namespace {

const std::array<int, 15> kPens = {15, 9, 10, 1, 11, 13, 14, 12, 2, 3, 4, 5, 6, 7, 0};
const std::array<int, 15> kSymbols = {17, 16, 18, 21, 13, 3, 5, 11, 14, 15, 10, 20, 28, 29, 30};

GraphWindow g_graph;
PLFLT g_frameLeft = 0.15;

// A tick step that cuts the axis into more pieces than this is dropped in
// favour of PLplot's own: drawing millions of ticks would hang the view.
constexpr double kMaxTickIntervals = 1000;

bool Finite(PLFLT v) { return std::isfinite(v); }

// Draws the finite runs of a line separately: PLplot has no use for NaN.
void LineThroughFinite(int n, const PLFLT* x, const PLFLT* y) {
    // A point that is not finite ends the run. With y = 1, 2, NaN, 4, 5 two lines are drawn and
    // the gap stays open; a run of one point draws no line.
    std::vector<PLFLT> rx, ry;
    auto flush = [&] {
        if (rx.size() >= 2) plline(static_cast<PLINT>(rx.size()), rx.data(), ry.data());
        rx.clear();
        ry.clear();
    };
    for (int i = 0; i < n; ++i) {
        if (Finite(x[i]) && Finite(y[i])) {
            rx.push_back(x[i]);
            ry.push_back(y[i]);
        } else {
            flush();
        }
    }
    flush();
}

void ToLog10(PLFLT* v, int n) {
    // The caller's array is overwritten: 100 becomes 2, while 0 and -5 become NaN. Passing the
    // same array to a second logarithmic graph would take logarithms of logarithms.
    for (int i = 0; i < n; ++i) v[i] = v[i] > 0 ? std::log10(v[i]) : std::numeric_limits<PLFLT>::quiet_NaN();
}

PLFLT TickForBox(PLFLT step, PLFLT lo, PLFLT hi) {
    if (!Finite(step)) return 0;
    // Step 1 on an axis from 0 to 1000000 would make a million pieces, so 0 is returned and plbox
    // picks its own step.
    if (step != 0 && std::fabs(hi - lo) / std::fabs(step) > kMaxTickIntervals) return 0;
    return step;
}

}  // namespace

const std::array<int, 15>& PenTable() { return kPens; }
const std::array<int, 15>& SymbolTable() { return kSymbols; }
GraphWindow CurrentGraphWindow() { return g_graph; }

PLFLT SetGraphFrameLeft(PLFLT left) {
    const PLFLT old = g_frameLeft;
    // PlotXYGraph fixes the right edge at 0.9, so a left edge of 0.95 is ignored, as NaN is, and
    // the old one stays.
    if (Finite(left) && left > 0 && left < 0.9) g_frameLeft = left;
    return old;
}

}  // namespace zk::plot

using namespace zk::plot;

void PlotXYGraph(PLFLT xMin, PLFLT xMax, PLFLT yMin, PLFLT yMax, PLFLT xStep, PLFLT yStep, const char* xLabel,
                 const char* yLabel, const char* title, PLFLT* x, PLFLT* y, int count, int lineMode, char colourMode) {
    // Without usable data the frame and titles are still drawn.
    if (count < 0 || !x || !y) count = 0;
    pladv(0);
    plvpor(g_frameLeft, 0.9, 0.15, 0.85);
    g_graph.colourMode = colourMode;

    const char* xOpt = "bcnst";
    if (xStep < 0) {
        xOpt = "bcnstl";
        ToLog10(x, count);
    }
    const char* yOpt = "bcnstv";
    if (yStep < 0) {
        yOpt = "bcnstvl";
        ToLog10(y, count);
    }

    PLFLT ax0 = xMin, ax1 = xMax, ay0 = yMin, ay1 = yMax;
    // A limit that is not a number cannot frame a graph: scale that axis.
    const bool autoX = xMin == kAutoLimit || xMax == kAutoLimit || !Finite(xMin) || !Finite(xMax);
    const bool autoY = yMin == kAutoLimit || yMax == kAutoLimit || !Finite(yMin) || !Finite(yMax);
    // Both ends are handed to the scaling even if only one is automatic, and the lines below put a
    // given limit back: with xMin 0 and xMax 999, the 0 is kept. On a logarithmic axis the given
    // limits are exponents, so 0 to 3 spans 1 to 1000.
    if (autoX) AutoScaleAxis(x, count, &xStep, &ax0, &ax1);
    if (autoY) AutoScaleAxis(y, count, &yStep, &ay0, &ay1);
    if (xMin != kAutoLimit && Finite(xMin)) ax0 = xMin;
    if (xMax != kAutoLimit && Finite(xMax)) ax1 = xMax;
    if (yMin != kAutoLimit && Finite(yMin)) ay0 = yMin;
    if (yMax != kAutoLimit && Finite(yMax)) ay1 = yMax;
    g_graph.xMin = ax0;
    g_graph.xMax = ax1;
    g_graph.yMin = ay0;
    g_graph.yMax = ay1;

    plcol0(0);
    plwind(ax0, ax1, ay0, ay1);
    plbox(xOpt, TickForBox(xStep, ax0, ax1), 0, yOpt, TickForBox(yStep, ay0, ay1), 0);
    pllab(xLabel ? xLabel : "", yLabel ? yLabel : "", title ? title : "");

    SetPlotPen(2);
    if (lineMode != -1) LineThroughFinite(count, x, y);
    // Symbols come after the line because PlotSymbols switches to a continuous style, which would
    // undo the line style of pen 2.
    if (lineMode != 0) PlotSymbols(count, x, y, 0);
    SetPlotPen(0);
}

void PlotHorizontalLine(PLFLT y, int pen) {
    SetPlotPen(pen);
    pljoin(g_graph.xMin, y, g_graph.xMax, y);
    SetPlotPen(0);
}

void PlotLabelText(PLFLT x, PLFLT y, PLFLT dx, PLFLT dy, PLFLT justification, const char* text, int xInFractions,
                   int yInFractions, int pen) {
    plschr(0, 0.75);
    const PLFLT xr = g_graph.xMax - g_graph.xMin;
    const PLFLT yr = g_graph.yMax - g_graph.yMin;
    if (xInFractions == 1) {
        // In a window from 10 to 30, x = 0.25 becomes 15.
        x = g_graph.xMin + x * xr;
        dx = std::fabs(dx * xr + g_graph.xMin);
    }
    if (yInFractions == 1) {
        y = g_graph.yMin + y * yr;
        dy = std::fabs(dy * yr + g_graph.yMin);
    }
    SetPlotPen(pen);
    plptex(x, y, dx, dy, justification, text ? text : "");
    SetPlotPen(0);
}

void SetPlotPen(int n) {
    if (n < 0 || n >= static_cast<int>(kPens.size())) return;
    // Pen 2 is colour index 10 in colour mode and line style 3 otherwise. The styles repeat after
    // eight, so pen 8 is style 1 again.
    if (g_graph.colourMode == 'c' || g_graph.colourMode == 'C')
        plcol0(kPens[static_cast<size_t>(n)]);
    else
        pllsty(1 + n % 8);
}

void PlotSymbols(int count, const PLFLT* x, const PLFLT* y, int index) {
    plstyl(0, nullptr, nullptr);
    if (count <= 0 || !x || !y) return;
    if (index < 0 || index >= static_cast<int>(kSymbols.size())) index = 0;
    std::vector<PLFLT> fx, fy;
    for (int i = 0; i < count; ++i) {
        if (Finite(x[i]) && Finite(y[i])) {
            fx.push_back(x[i]);
            fy.push_back(y[i]);
        }
    }
    if (!fx.empty()) plpoin(static_cast<PLINT>(fx.size()), fx.data(), fy.data(), kSymbols[static_cast<size_t>(index)]);
}
