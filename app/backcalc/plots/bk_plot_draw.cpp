/*
 * Renders a finished plot model with PLplot calls in a fixed order: page and viewport, window, box
 * and labels, series, then legend. A model without axes shows just its note, if it has one. The
 * pen colour is left at 0.
 */
#include "app/backcalc/plots/bk_plot_draw.h"

#include <plplot.h>

#include <vector>

void DrawBkPlot(const BkPlotModel& m) {
    pladv(0);
    plvpor(0.15, 0.9, 0.15, 0.85);
    plcol0(0);
    if (!m.hasAxes) {
        if (!m.note.empty()) plmtex("b", 4, 0.5, 0.5, m.note.c_str());
        return;
    }
    plwind(m.xMin, m.xMax, m.yMin, m.yMax);
    plbox(m.xOptions.c_str(), m.xStep, 0, m.yOptions.c_str(), 0, 0);
    pllab(m.xLabel.c_str(), m.yLabel.c_str(), m.title.c_str());
    for (const PlotSeries& s : m.series) {
        // Series whose x and y differ in length are cut to the shorter, so neither copy reads past
        // its end.
        const int n = static_cast<int>(std::min(s.x.size(), s.y.size()));
        if (n == 0) continue;
        plcol0(s.colour);
        std::vector<PLFLT> x(s.x.begin(), s.x.begin() + n), y(s.y.begin(), s.y.begin() + n);
        if (s.line && n >= 2) plline(n, x.data(), y.data());
        if (s.symbol) plpoin(n, x.data(), y.data(), s.symbol);
    }
    for (const PlotLegendEntry& l : m.legend) {
        plcol0(l.colour);
        if (l.line) pljoin(l.x0, l.y, l.x1, l.y);
        if (l.symbol) {
            PLFLT x = (l.x0 + l.x1) / 2, y = l.y;
            plpoin(1, &x, &y, l.symbol);
        }
        const PLFLT gap = (m.xMax - m.xMin) / 100;
        plptex(l.x1 + gap, l.y, 1, 0, 0, l.text.c_str());
    }
    plcol0(0);
}
