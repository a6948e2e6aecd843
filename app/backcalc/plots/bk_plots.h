#pragma once
// The pictures of the Backcalculation view as plot models, without
// windows or PLplot: titles, labels, window, box options, the series and
// the legend. zk::plot::Draw hands one to PLplot.
//
// Units: deflections in mils or microns, offsets in in. or mm, moduli in
// ksi or MPa (the plot-data file's psi or kPa divided by 1000).
#include "app/backcalc/commands/view_state.h"
#include "app/core/plot/model.h"
#include "libs/numerics/radixa.h"

#include <string>
#include <vector>

class CRendalDocData;

// A picture of the view: the plot model, and what the view does besides
// drawing it.
struct BkPlot {
    zk::plot::Model plot;
    // The range the location bar records and shows (-1: none).
    int rangeFirst = -1, rangeLast = -1;
    // The location the picture is about (basins, the variation's reference).
    int currentLocation = -1;
    // A message to show once; with `resetView` the view goes back to its
    // picture afterwards, so the message does not come back at every paint.
    ViewMessage message;
    bool resetView = false;
};

// Colour of the n-th line (0-based): 9, then 10, 11, 12, 13, 1, 2 ... 7.
int LineColour(int n);

BkPlot BuildProfilePlot(const CRendalDocData& doc, const RendalViewState& view);
// Modes 2 to 4. `spline` is Radixa's cbspl; null when the library could
// not be loaded (the caller has said so): the curve is then a polyline.
BkPlot BuildBasinPlot(CRendalDocData& doc, const RendalViewState& view, cbsplProc spline);
// Modes 5 to 8, from the document's plot-data file; a note that there are
// none while the document has no results.
BkPlot BuildResultPlot(const CRendalDocData& doc, const RendalViewState& view);
// Whichever the mode asks for; an empty model for the picture.
BkPlot BuildBkPlot(CRendalDocData& doc, const RendalViewState& view, cbsplProc spline);

// The smooth basin through (x, y): Radixa's cubic spline with zero slope
// at both ends, each interval sampled 50 times; the first interval reaches
// back to `startX` when that lies before x[0] (a deleted first sensor).
// Fewer than 3 points, abscissae not strictly increasing, or no spline
// routine: the points joined by straight lines.
void BasinCurve(const std::vector<double>& x, const std::vector<double>& y, double startX, cbsplProc spline,
                std::vector<double>& cx, std::vector<double>& cy);

namespace zk::bk::plot_text {
constexpr const char* kInvalidSelection = "Invalid selection";
constexpr const char* kTooFewForCdf = "Backcalculation must be performed at 10 or more stations to compute CDF.";
constexpr const char* kNoResults = "The document has no backcalculation results: Run RENDAL for them";
constexpr const char* kNoReference =
    "The moduli variation needs a reference location, and the segment has none:\n"
    "no location of it has results with moduli, a load and a first deflection above 0.";
}  // namespace zk::bk::plot_text
