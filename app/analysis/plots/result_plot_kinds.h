#pragma once
// The 34 result plots of the analysis view as one table: which plot file
// and section direction each reads, the column of its quantity, its axis
// label, unit and title, and its menu command. One drawing routine serves
// them all (section_plot.h).
#include <array>
#include <string>

namespace zk::analysis {

// Plot kinds of the view besides the result plots.
constexpr int kPlotNothing = 0;
constexpr int kPlotMesh = 1;
constexpr int kFirstResultPlot = 2;
constexpr int kLastResultPlot = 35;

enum class PlotSource {
    FeHorizontal,  // <base>.rplt, the finite-element horizontal sections
    FeVertical,    // <base>.vplt, the finite-element vertical sections
    Chevron,       // <base>.cplt, horizontal sections, "####", vertical sections
};

enum class Quantity { Stress, Displacement, Strain };

struct ResultPlotKind {
    int kind;     // 2..35
    int command;  // its menu command's id (app/core/commands/command_ids.h)
    PlotSource source;
    bool horizontal;  // a horizontal section (values along the radius)
    int column;       // of the quantity in a row of 11 numbers, from 1
    Quantity quantity;
    const char* label;     // value-axis label before its unit
    const char* title;     // "%5.1f" takes the section's depth or radius
    const char* menuItem;  // the item under its section direction, "&" before its mnemonic
};

// Every result plot, kinds 2 to 35 in order.
const std::array<ResultPlotKind, 34>& ResultPlotKinds();
// The row of a kind, or null when `kind` is not a result plot.
const ResultPlotKind* FindResultPlot(int kind);
// The row of a command number, or null.
const ResultPlotKind* FindResultPlotCommand(int command);

bool IsChevronKind(int kind);
bool IsFeKind(int kind);

// The extension of a plot file: ".rplt", ".vplt" or ".cplt".
const char* PlotFileExtension(PlotSource source);

// English value x factor = SI value; 1 for strains.
double SiFactor(Quantity q);
// " (psi)" / " (kPa)", " (in.)" / " (mm)"; strains have none.
std::string UnitSuffix(Quantity q, bool si);

// The label of the kind's value axis with its unit.
std::string ValueAxisLabel(const ResultPlotKind& k, bool si);
// Strains are kept in in/in in the files; the plots whose label says per
// cent show them times 100 so that the label and the numbers agree. Both
// engines' displacements are shown with z up (negative downward), as the
// finite-element files hold them: Chevron's vertical one changes sign.
double DisplayFactor(const ResultPlotKind& k, bool si);

}  // namespace zk::analysis
