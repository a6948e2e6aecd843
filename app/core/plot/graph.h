#pragma once
// The x-y graph routines the plotting views call between plinit and plend.
// Axis limits equal to 999 ask for automatic scaling; a negative tick step
// asks for a logarithmic axis.
#include "app/core/plot/axis_scale.h"
#include "app/core/plot/model.h"

#include <plplot.h>

#include <array>

namespace zk::plot {

// Pen number to colour-map-0 index, and symbol index to PLplot symbol code.
const std::array<int, 15>& PenTable();
const std::array<int, 15>& SymbolTable();

// The window of the last PlotXYGraph and its colour mode.
struct GraphWindow {
    PLFLT xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    char colourMode = 'c';
};
GraphWindow CurrentGraphWindow();

// The left edge of the frame of the graphs drawn from now on, as a fraction
// of the page's width (0.15 until set), for a plot whose value axis needs
// more room for its numbers and title; returns the edge it replaces.
PLFLT SetGraphFrameLeft(PLFLT left);

}  // namespace zk::plot

// Draws a framed x-y graph. A negative step turns that axis logarithmic and
// replaces the values in place by their base-10 logarithms (values that
// have none become NaN and are left out of the line and symbols). Line mode
// 0: line only; -1: symbols only; otherwise both.
void PlotXYGraph(PLFLT xMin, PLFLT xMax, PLFLT yMin, PLFLT yMax, PLFLT xStep, PLFLT yStep, const char* xLabel,
                 const char* yLabel, const char* title, PLFLT* x, PLFLT* y, int count, int lineMode, char colourMode);

// A line across the current graph window at y in the given pen.
void PlotHorizontalLine(PLFLT y, int pen);

// Text at (x, y) along (dx, dy); with a fractions flag of 1 that coordinate
// is a fraction of the current graph window.
void PlotLabelText(PLFLT x, PLFLT y, PLFLT dx, PLFLT dy, PLFLT justification, const char* text, int xInFractions,
                   int yInFractions, int pen);

// Pen 0..14: a colour in colour mode 'c' or 'C', else a line style.
// Other numbers leave the pen as it is.
void SetPlotPen(int n);

// Symbols at the finite points, continuous line style; index 0..14 of the
// symbol table (others take entry 0).
void PlotSymbols(int count, const PLFLT* x, const PLFLT* y, int index);
