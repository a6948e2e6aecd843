#pragma once
// One Chevron run: read the input file, solve, and write the report
// (.cvo), the summary (.cvs) and the plot file (.cplt) that it names.
#include <string>
#include <vector>

#include "libs/chevron/chevron_input.h"
#include "libs/chevron/layered_elastic.h"

namespace zk::chevron {

// Where a listed depth falls: on the surface, inside a layer, or on the
// interface between layers i-1 and i (within max(1e-4 in, 1e-5 z)).
struct DepthPlace {
    int interfaceBelowLayer = -1;  // i >= 1 when on the top of layer i (0-based)
    int layer = 0;                 // containing layer (the lower one on an interface)
    double zEval = 0.0;            // the depth used by the solution
};
DepthPlace LocateDepth(const std::vector<InputLayer>& layers, double z);

// One row of the plot file.
struct PlotRow {
    double r = 0, z = 0;  // as listed in the input
    int layer = 0;
    Response v;
};

struct CriticalResponses {
    double surfaceDeflection = 0;
    bool hasLayer1Bottom = false;
    double radialStrainLayer1Bottom = 0;
    std::vector<double> verticalStrainTop;  // top of layers 2..n (index 0 = layer 2)
    int roadbed = 0;                        // 0-based layer taken as the roadbed
};

struct Lives {
    bool fatigueAvailable = false, rutAvailable = false;
    double fatigue = 0, rut = 0;
    std::string fatigueWhy, rutWhy;
};

struct ChevronResults {
    std::vector<PlotRow> horizontal, vertical;
    CriticalResponses critical;
    Lives lives;
};

// Solves for every row the input asks for. Returns 0 or a negative code.
int Solve(const ChevronInput& in, ChevronResults* res, std::string* why);

// The fatigue and rut models of the finite-element summary.
Lives ComputeLives(const ChevronInput& in, const CriticalResponses& c);

std::string FormatPlotFile(const ChevronResults& res);
std::string FormatReport(const ChevronInput& in, const ChevronResults& res);
std::string FormatSummary(const ChevronInput& in, const ChevronResults& res);

// The whole run on a file; returns 0 or a negative code of chevron.h.
int RunChevron(const std::string& inputPath, std::string* why = nullptr);

}  // namespace zk::chevron
