#pragma once
// The finite-element mesh of an analysis as a picture: node columns over
// the four radial zones out to N contact radii, node rows down the layers,
// the zone bounds and layer interfaces in their own pen, the layer names
// and depths beside the box and the load over the loaded radius.
#include "app/core/documents/corvex_doc_data.h"

#include <string>
#include <vector>

namespace zk::analysis {

struct MeshLine {
    double at = 0;       // x of a column, y of a row (negative down)
    bool bound = false;  // a zone bound or a layer interface (or the box)
};

struct MeshLayerLabel {
    std::string name;     // first 15 characters
    double middle = 0;    // y of the layer's middle (negative)
    double top = 0;       // y of its top (negative)
    std::string topText;  // "%5.1f" of the top's depth
};

struct MeshPlotModel {
    double width = 0;                                        // N x a
    double depth = 0;                                        // total thickness T
    std::vector<MeshLine> columns;                           // x_0 = 0 .. x_R
    std::vector<MeshLine> rows;                              // y_0 = 0 .. y_V
    std::vector<std::pair<double, std::string>> zoneLabels;  // under the box
    std::vector<double> loadColumns;                         // x of the arrows
    std::vector<MeshLayerLabel> layers;
    std::string bottomText;  // "%5.1f" of T
    std::string title = "Finite Element Mesh";
    std::string radiusLine;  // "Radial Distance in Radii (Radius of loaded area, a = ... in)"
    std::string depthLabel;  // "Depth(in)" / "Depth(mm)"
};

// The mesh of the document as it is now; zones or layers without an
// element add no lines.
MeshPlotModel BuildMeshPlot(const CCorvexDocData& doc);

// Draws it with PLplot. On a printer every line is black and interior
// lines dashed; on screen interior lines are green and bounds red.
void DrawMeshPlot(const MeshPlotModel& model, bool printer);

}  // namespace zk::analysis
