#pragma once
// What the analysis view shows for its plot kind: the mesh, one result
// plot, or nothing. The plot file of a result plot is checked when the
// plot is chosen (with a message), and read again at every drawing
// (without one: a file that stopped fitting draws nothing).
#include "app/analysis/plots/plot_state.h"
#include "app/core/documents/corvex_doc_data.h"

#include <cstdint>
#include <string>

namespace zk::analysis {

struct PlotChoice {
    bool ok = true;
    std::string message;          // shown under kPlotErrorTitle when not ok
    std::uint32_t clearFlag = 0;  // the results flag the missing file disowns
};

// Whether plot kind `kind` can go on screen now.
PlotChoice CheckPlotChoice(const CCorvexDocData& doc, int kind);

// Draws the view's plot with the plot layer (between plinit and plend);
// false when there is nothing to draw (kind 0, or a file that no longer
// fits), so the caller shows its picture instead.
bool DrawCorvexPlot(const CCorvexDocData& doc, const CorvexPlotState& view, bool printer);

// True when the view's plot is drawn with the plot layer.
bool IsPlotKind(int kind);

}  // namespace zk::analysis
