#pragma once
// One picture of a plotting view as plain data: the frame on the page,
// the window and its box, the titles, the data as polylines and symbols
// with their pens, the legend, labelled marks and a note. The kinds build
// these; zk::plot::Draw (draw.h) is the only code that hands one to PLplot,
// for the screen, the printer and the clipboard alike.
#include <string>
#include <vector>

namespace zk::plot {

// An axis limit worked out from the data.
constexpr double kAutoLimit = 999;

// How a line or a text is stroked.
struct Pen {
    int colour = 0;  // colour-map-0 index (0 black, 15 white, 9 blue ...)
    int style = 1;   // line style 1..8: 1 continuous, the others dashed
    // PLplot's pen width; 0 leaves it as it is. (The win3 device strokes
    // every line one device pen wide, scaled to the page.)
    double width = 0;
};

struct Axis {
    std::string label;
    // kAutoLimit or a value that is not a number: scaled to the data.
    double min = kAutoLimit, max = kAutoLimit;
    // Between ticks; 0: the step the scaling chose, or PLplot's own.
    double tick = 0;
    // The box's options for this axis, as PLplot reads them ("bcnst" ...).
    std::string options;
    // The title is written along the axis near the page's edge rather
    // than a fixed distance out from the frame, so wide tick numbers never
    // reach into it (y axis only).
    bool titleAtPageEdge = false;
    // The data are drawn by their base-10 logarithms (values without one
    // are left out) and the limits are given as logarithms; automatic
    // limits are the smallest and greatest logarithm.
    bool logarithmic = false;
};

// The frame's edges as fractions of the page.
struct Frame {
    double left = 0.15, right = 0.9, bottom = 0.15, top = 0.85;
    // The left edge moves right (to at most maxLeft) as far as the widest
    // text written beside the frame's left side needs, so none runs into
    // the page's edge.
    bool roomForLeftTexts = false;
    double maxLeft = 0.45;
};

// Points joined by a line, symbols at the points, or both. Points that are
// not numbers break the line and get no symbol.
struct Polyline {
    std::vector<double> x, y;
    Pen pen;
    bool line = true;
    int symbol = 0;  // PLplot symbol code at every point; 0: none
};

// A line (or a symbol in its middle) from x0 to x1 at y in the entry's
// pen, its text right of x1 (world units).
struct LegendEntry {
    double x0 = 0, x1 = 0, y = 0;
    Pen pen;
    int symbol = 0;
    bool line = true;
    std::string text;
};

// A text or a line drawn after the data and the legend, in the order given.
struct Mark {
    enum class Kind {
        Text,      // `text` at (x0, y0) in world units, written along (dx, dy)
        SideText,  // `text` beside the frame's `side`, `disp` character
                   // heights out, at `pos` along it (a fraction of the side)
        Segment,   // a line from (x0, y0) to (x1, y1), world units
        Rule,      // a line across the whole window at y0
    };
    Kind kind = Kind::Text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double dx = 1, dy = 0;
    std::string side;  // PLplot's side letters: "t", "b", "lv", "rv" ...
    double disp = 0, pos = 0.5;
    // `pos` is a fraction of the page's width, not of the frame's: a text
    // centred on the page stays so when the frame moves.
    bool posOnPage = false;
    double justification = 0;  // 0 left, 0.5 centre, 1 right of the point
    std::string text;
    double scale = 1;  // character height, as a factor of the default
    Pen pen;

    static Mark TextAt(double x, double y, std::string text, Pen pen = {}, double scale = 1);
    static Mark Side(std::string side, double disp, double pos, double justification, std::string text,
                     double scale = 1, Pen pen = {});
    static Mark Line(double x0, double y0, double x1, double y1, Pen pen);
    static Mark RuleAt(double y, Pen pen);
};

struct Model {
    // No window, box nor data: only the note and the marks beside the frame.
    bool hasAxes = false;
    Frame frame;
    std::string title;
    Axis x{"", kAutoLimit, kAutoLimit, 0, "bcnst", false};
    Axis y{"", kAutoLimit, kAutoLimit, 0, "bcnstv", false};
    std::vector<Polyline> series;
    std::vector<LegendEntry> legend;
    std::vector<Mark> marks;
    // A text under the frame, in place of a plot ("Location 3 has been
    // deleted").
    std::string note;
};

// The window a model was drawn in, its limits after the scaling.
struct DrawnWindow {
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    // The x axis's tick step as drawn (0: PLplot's own).
    double xTick = 0;
};

// A value as its axis draws it: its logarithm on a logarithmic axis (NaN
// for a value that has none).
double Plotted(const Axis& axis, double value);

// The window a model is drawn in: the given limits, the automatic ones
// scaled to the finite points of all series; and the tick steps the box
// is drawn with (the scaling's choice where the axis asked for none).
DrawnWindow WindowOf(const Model& model, double* xTick = nullptr, double* yTick = nullptr);

// The tick step, from `step` up the 1-2-5 steps, at which the numbers
// written along an axis of `axisLength` from lo to hi stand apart: each
// number's digits `digitWidth` wide, a blank between neighbours. Steps of
// 0 or less, and lengths or widths that are not above 0, come back as given.
double ReadableTick(double lo, double hi, double step, double axisLength, double digitWidth);

}  // namespace zk::plot
