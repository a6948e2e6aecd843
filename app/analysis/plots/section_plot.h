#pragma once
// One result plot of the analysis view: the values of one quantity along
// one output section, read from the plot file beside the document, in the
// document's units, with the frame's title, labels, axis limits and, for
// a vertical section, the layer names and interfaces. Building the model
// reads files but shows nothing; drawing it only calls the plot layer, so
// a paint or print pass never stops on a message.
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/core/documents/corvex_doc_data.h"

#include <string>
#include <vector>

namespace zk::analysis {

// An axis limit that the plot layer works out from the data.
constexpr double kAutoLimit = 999;

struct LayerMark {
    std::string name;
    double middle = 0;  // depth of the layer's middle, document units
    double bottom = 0;  // depth of its bottom
    bool last = false;  // no interface line under the last layer
};

struct SectionPlotModel {
    std::string title;
    std::string xLabel, yLabel;
    // The points, non-finite ones left out. A vertical section has the
    // values along x and the depths (positive down) along y; a horizontal
    // one the radial distances along x and the values along y.
    std::vector<double> x, y;
    double xMin = kAutoLimit, xMax = kAutoLimit, yMin = kAutoLimit, yMax = kAutoLimit;
    std::vector<LayerMark> layers;  // vertical sections only
};

enum class PlotBuild { Ok, Missing, Mismatch, NotAResultPlot };

// The model of result plot `kind` (2..35) at section `section` (from 1)
// of the document's files. Missing or Mismatch when the file is absent or
// does not fit the document (then `out` is left empty).
PlotBuild BuildSectionPlot(const CCorvexDocData& doc, int kind, int section, SectionPlotModel* out);
// The same on numbers already read from the kind's file.
PlotBuild BuildSectionPlot(const CCorvexDocData& doc, int kind, int section, const PlotNumbers& numbers,
                           SectionPlotModel* out);

// The sections a plot kind steps through: nH for horizontal kinds, nV for
// vertical ones, 1 for the mesh and for nothing.
int SectionCount(const CCorvexDocData& doc, int kind);

// Draws the model with the plot layer (between plinit and plend).
void DrawSectionPlot(const SectionPlotModel& model);

}  // namespace zk::analysis
