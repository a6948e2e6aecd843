#pragma once
// The pictures of the Backcalculation view as plot models, without
// windows or PLplot: titles, labels, window, box options, the series and
// the legend. DrawBkPlot (bk_plot_draw.h) hands one to PLplot.
//
// Units: deflections in mils or microns, offsets in in. or mm, moduli in
// ksi or MPa (the plot-data file's psi or kPa divided by 1000).
#include "app/backcalc/commands/view_state.h"
#include "libs/numerics/radixa.h"

#include <string>
#include <vector>

class CRendalDocData;

struct PlotSeries {
    std::vector<double> x, y;
    int colour = 9;  // colour-map-0 index
    bool line = true;
    int symbol = 0;  // PLplot symbol code at every point; 0: none
};

// One legend entry: a line (or a symbol in its middle) from x0 to x1 at y
// in the entry's colour, its text right of x1.
struct PlotLegendEntry {
    double x0 = 0, x1 = 0, y = 0;
    int colour = 0;
    int symbol = 0;
    bool line = true;
    std::string text;
};

struct BkPlotModel {
    // Nothing to draw: the picture of the kind, or only `note`.
    bool hasAxes = false;
    std::string title, xLabel, yLabel;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    std::string xOptions = "bcnst", yOptions = "bcnstv";
    double xStep = 0;
    std::vector<PlotSeries> series;
    std::vector<PlotLegendEntry> legend;
    // Text under the plot area in place of a plot ("Location 3 has been
    // deleted").
    std::string note;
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

BkPlotModel BuildProfilePlot(const CRendalDocData& doc, const RendalViewState& view);
// Modes 2 to 4. `spline` is Radixa's cbspl; null when the library could
// not be loaded (the caller has said so): the curve is then a polyline.
BkPlotModel BuildBasinPlot(CRendalDocData& doc, const RendalViewState& view, cbsplProc spline);
// Modes 5 to 8, from the document's plot-data file.
BkPlotModel BuildResultPlot(const CRendalDocData& doc, const RendalViewState& view);
// Whichever the mode asks for; an empty model for the picture.
BkPlotModel BuildBkPlot(CRendalDocData& doc, const RendalViewState& view, cbsplProc spline);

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
constexpr const char* kNoReference =
    "The moduli variation needs results at the representative location %d:\n"
    "its moduli and its peak deflection must be above 0.";
constexpr const char* kNoRepresentative =
    "The moduli variation needs a representative location, and the segment has none:\n"
    "no location of it has a load and a first deflection above 0.";
}  // namespace zk::bk::plot_text
