#pragma once
// The finite-element mesh of an analysis as a picture: node columns over
// the four radial zones out to N contact radii, node rows down the layers,
// the zone bounds and layer interfaces in their own pen, the layer names
// and depths beside the box and the load over the loaded radius. The
// layout holds the mesh's lines and texts; MeshPicture makes the plot
// model of it.
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/plot/model.h"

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

struct MeshLayout {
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
MeshLayout BuildMeshLayout(const CCorvexDocData& doc);

// The layout as a plot model. On a printer every line is black and
// interior lines dashed; on screen interior lines are green and bounds red.
// A layout without width or depth has no window: a model with no axes.
zk::plot::Model MeshPicture(const MeshLayout& layout, bool printer);

}  // namespace zk::analysis
