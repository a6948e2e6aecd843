#pragma once
// What the analysis view shows for its plot kind: the mesh, one result
// plot, or nothing. The plot file of a result plot is checked when the
// plot is chosen (with a message), and read again at every drawing
// (without one: a file that stopped fitting draws nothing).
#include "app/analysis/plots/plot_state.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/plot/model.h"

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

// The view's plot as a plot model, for the screen or a printer; false when
// there is nothing to draw (kind 0, or a file that no longer fits), so the
// caller shows its picture instead. A result plot without its results is
// the note that says so.
bool BuildCorvexPlot(const CCorvexDocData& doc, const CorvexPlotState& view, bool printer, zk::plot::Model* out);

// True when the view's plot is drawn with the plot layer.
bool IsPlotKind(int kind);

// The result plots read the files of the last run of their analysis; they
// are the document's only while its results flag for that analysis is set
// (a Save As, or a change of the data the run read, clears it).
bool HasResultsFor(const CCorvexDocData& doc, int kind);
// What the view hands the plot layer for `kind`: the mesh, a result plot
// whose file fits, or the note that the document has no such results.
// False: the picture instead.
bool DrawsPlotModel(const CCorvexDocData& doc, int kind);

constexpr const char* kNoFeResults = "The document has no finite-element results: Run Corvex for them";
constexpr const char* kNoChevronResults = "The document has no Chevron results: Run Chevron for them";

}  // namespace zk::analysis
