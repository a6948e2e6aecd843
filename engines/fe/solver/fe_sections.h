#pragma once
// Results along the output sections of a converged run: displacements,
// stresses and strains on horizontal lines at given depths and vertical
// lines at given radii, printed into the report and kept in the plot-data
// files <base>.rplt and <base>.vplt that the result plots read. The axis
// section also gives the critical strains of the performance summary.
//
// A result point is 11 values: position (r on a horizontal section, z on a
// vertical one, negative below the surface), radial and vertical
// displacement, radial, hoop, vertical and shear stress, radial, hoop,
// vertical and shear strain; in, psi and in/in, stresses and strains
// negative in compression.
#include "engines/fe/solver/fe_nonlinear.h"
#include "engines/fe/solver/fe_run_data.h"

#include <array>
#include <string>
#include <vector>

namespace zk::ftn {
class RecordFile;
}
namespace zk {
class ResultFileSet;
}

namespace zk::fe::solver {

constexpr const char* kDepthBelowMeshText = "Error! The required horizontal line is greater than the total depth";
constexpr const char* kRadiusBeyondMeshText =
    "Error! The required vertical line is greater than thehorizontal boundary.";

// The element row (1-based, top first) whose depths hold `depth`, the
// column whose radii hold `radius`; 0 when the section misses the mesh.
// The sentences say which section missed.
int SectionElementRow(const Mesh& m, double depth);
int SectionElementColumn(const Mesh& m, double radius);
std::string HorizontalOutsideText(double depth);
std::string VerticalOutsideText(double radius);

// Most points one vertical section can hold.
constexpr int kMaxSectionPoints = 120;

using SectionRow = std::array<double, 11>;

// Value and last correction of the polynomial through (x[i], y[i]),
// i < n <= 10, at `at`. Throws std::domain_error for two equal abscissae
// or a count outside 1..10.
struct NevilleValue {
    double value = 0.0;
    double correction = 0.0;
};
NevilleValue Neville(const double* x, const double* y, int n, double at);

// The values at (xi, eta) of an element of 0-based layer `layer`: the
// geostatic stress at the point's depth added, tension dropped from the
// vertical stress, and granular and cohesive layers limited by the
// Mohr-Coulomb criterion with the element's total vertical stress from the
// last update (`totalVertical`, 1-based per element; may be empty: the
// point's own vertical stress is used). Element 0 of the row is the
// position: r and z are both returned.
struct PointValues {
    double r = 0.0, z = 0.0;
    SectionRow row{};  // row[0] left for the caller: r or z
};
PointValues EvaluatePoint(const RunData& run, const double* displacement, const std::vector<double>& totalVertical,
                          int element, int layer, double xi, double eta);

// Layer-boundary points of one vertical section re-evaluated from their
// neighbours; `z` and `values` hold the section's points in order, each
// layer giving (its element count + 2). The first form extrapolates from
// each side (values that jump at a boundary), the second gives both
// boundary points one value through two points on either side.
void ReevaluateJumping(const RunInput& in, const std::vector<double>& z, std::vector<double>& values);
void ReevaluateContinuous(const RunInput& in, const std::vector<double>& z, std::vector<double>& values);

struct CriticalStrains {
    bool found = false;           // an axis section was evaluated
    double asphaltBottom = 0.0;   // |radial strain| at the bottom of layer 1
    double secondLayerTop = 0.0;  // |vertical strain| at the top of layer 2
    double subgradeTop = 0.0;     // |vertical strain| at the top of the last layer
};

struct SectionOutcome {
    bool ok = false;
    std::string failure;           // a sentence for the log when not ok
    std::vector<SectionRow> rows;  // what went into the plot file, in order
    CriticalStrains critical;      // vertical sections only
};

// Horizontal sections: the report tables and <plotBase>.rplt. A depth that
// finds no element row (at or below the mesh bottom) writes its message to
// the report and ends the sections with a failure; the plot file is then
// not written. The plot file is replaced atomically and only when every
// value is finite; with `staged`, it is staged there instead and put in
// place with the run's other result files. `report` may be null.
SectionOutcome HorizontalSections(const RunData& run, const double* displacement,
                                  const std::vector<double>& totalVertical, zk::ftn::RecordFile* report,
                                  const std::string& plotBase, zk::ResultFileSet* staged = nullptr);

// Vertical sections: the report tables, <plotBase>.vplt and the critical
// strains of the axis section. A radius at or beyond the outer edge is
// refused the same way as a horizontal depth below the mesh.
SectionOutcome VerticalSections(const RunData& run, const double* displacement,
                                const std::vector<double>& totalVertical, zk::ftn::RecordFile* report,
                                const std::string& plotBase, zk::ResultFileSet* staged = nullptr);

// The plot-file text of rows: one 17-character record per value (a blank
// and the value in E16.8 form), each ended by a line feed.
std::string PlotFileText(const std::vector<SectionRow>& rows);

// The plot base of the input: its output base name without trailing blanks.
std::string PlotBase(const RunInput& in);

}  // namespace zk::fe::solver
