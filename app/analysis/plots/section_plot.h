#pragma once
// One result plot of the analysis view as a plot model: the values of one
// quantity along one output section, read from the plot file beside the
// document, in the document's units, with the frame's title, labels, axis
// limits and, for a vertical section, the layer names (marks written along
// the depth axis at the layers' middles) and the interfaces (rules across
// the window at the layers' bottoms). Building the model reads files but
// shows nothing, so a paint or print pass never stops on a message.
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/plot/model.h"

#include <string>
#include <vector>

namespace zk::analysis {

enum class PlotBuild { Ok, Missing, Mismatch, NotAResultPlot };

// The model of result plot `kind` (2..35) at section `section` (from 1)
// of the document's files. Missing or Mismatch when the file is absent or
// does not fit the document (then `out` is left empty).
PlotBuild BuildSectionPlot(const CCorvexDocData& doc, int kind, int section, zk::plot::Model* out);
// The same on numbers already read from the kind's file.
PlotBuild BuildSectionPlot(const CCorvexDocData& doc, int kind, int section, const PlotNumbers& numbers,
                           zk::plot::Model* out);

// The sections a plot kind steps through: nH for horizontal kinds, nV for
// vertical ones, 1 for the mesh and for nothing.
int SectionCount(const CCorvexDocData& doc, int kind);

// A result plot's frame with its one line still empty: the frame's edge
// and the value axis's title placed for wide numbers, the line's pen.
zk::plot::Model EmptySectionPlot();

// The pens of a result plot: its line of values, the layer names, the
// interfaces.
constexpr int kSectionLineColour = 10;    // green
constexpr int kLayerNameColour = 0;       // black
constexpr int kInterfaceColour = 12;      // red
constexpr double kLayerNameScale = 0.75;  // of the default character height

}  // namespace zk::analysis
