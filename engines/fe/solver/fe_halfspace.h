#pragma once
// The elastic half-space below the mesh. The mesh ends at the bottom of the
// last layer; the ground below is taken as a homogeneous elastic half-space
// and replaced by a stiffness matrix on the freedoms of the bottom row of
// nodes. The matrix is the inverse of the half-space's surface flexibility:
// the displacements at every bottom node under unit ring loads (vertical
// and radial) spread over each node's ring, from the closed-form solutions
// for a uniformly loaded disc and a disc with a radial traction growing
// linearly with the radius (written with Gauss hypergeometric series).
//
// Lengths in inches, stresses in psi, all arithmetic in double precision.
// Node and equation numbers are 1-based like the mesh's. The bottom
// equations are ordered like the mesh's bottom row: 1 = vertical of node 1
// (on the axis, no radial freedom); for nodes j = 2 .. n-1, 2j-2 = radial
// and 2j-1 = vertical; 2(n-1) = vertical of node n (outer corner, radial
// freedom fixed).
#include "engines/fe/solver/fe_run_data.h"

#include <array>
#include <string>
#include <vector>

namespace zk::fe::solver {

// The bottom row may have up to half the bottom equations in elements.
constexpr int kMaxHalfSpaceElements = kMaxBottomEquations / 2;
constexpr int kMaxHalfSpaceNodes = kMaxHalfSpaceElements + 1;
// Half width of the narrow ring that carries a node's load when the
// displacement is wanted at another node.
constexpr double kNarrowRingHalfWidth = 0.0025;

// A square matrix of the bottom equations, 1-based, with room for the
// largest bottom row (about half a megabyte: create it on the heap).
struct HalfSpaceMatrix {
    static constexpr int kStride = kMaxBottomEquations + 1;
    int order = 0;
    std::array<double, kStride * kStride> a{};

    double& operator()(int row, int column) { return a[row * kStride + column]; }
    double operator()(int row, int column) const { return a[row * kStride + column]; }
};

// What the half-space is built from.
struct HalfSpaceInput {
    int nodes = 0;                                        // n = NX + 1
    std::array<double, kMaxHalfSpaceNodes + 1> radius{};  // r_1 .. r_n, r_1 = 0 on the axis
    double modulus = 0.0;                                 // E, psi
    double poisson = 0.0;                                 // v
};

// Series that did not settle within their term limit are not fatal: the
// partial sum is used and the warning lines are kept for whoever shows them.
struct HalfSpaceResult {
    bool ok = false;
    std::string failure;                // why not, a sentence for the log
    int slowSeries = 0;                 // series cut at the term limit
    int negativePivots = 0;             // in the inversion of the flexibility
    std::vector<std::string> warnings;  // their warning lines (first few only)
};

// Equation numbers of a bottom node's freedoms; 0 where it has none.
int HalfSpaceVertical(int node, int nodes);
int HalfSpaceRadial(int node, int nodes);

// The radii of the mesh's bottom row (the same in every row) with the
// half-space's modulus and Poisson ratio.
HalfSpaceInput HalfSpaceOf(const Mesh& mesh, double modulus, double poisson);
// The same for a run: the given bottom modulus when the input's bottom flag
// is 1, else the spring modulus of the bottom elements; always the last
// layer's Poisson ratio (the input's bottom Poisson ratio is not used).
HalfSpaceInput HalfSpaceOf(const RunData& run);

// The Gauss hypergeometric series F(alpha, beta; gamma; x), summed until a
// term falls below 1e-10 both absolutely and relative to the sum, for at
// most 1000 terms.
struct SeriesValue {
    enum Status { kConverged, kTermLimit, kDiverges };
    double value = 0.0;
    Status status = kConverged;
    double relativeLastTerm = 0.0;  // at the term limit
    std::string message;            // the warning or error lines, '\n'-separated
};
SeriesValue Hypgeo(double alpha, double beta, double gamma, double x);

// Surface displacements of the half-space (E, v) at radius r from loads on
// a disc of radius c. A disc of radius 0 carries nothing and gives 0.
// `series` (may be null) gathers the series that hit their term limit.
//  RingF1: vertical, from the uniform pressure q.
//  RingF2: radial, from a radial traction growing linearly from 0 on the
//          axis to q at the rim.
//  RingF3: radial, from the uniform pressure q.
//  RingF4: vertical, from the linearly growing radial traction.
double RingF1(double e, double v, double q, double c, double r, HalfSpaceResult* series = nullptr);
double RingF2(double e, double v, double q, double c, double r, HalfSpaceResult* series = nullptr);
double RingF3(double e, double v, double q, double c, double r);
double RingF4(double e, double v, double q, double c, double r);

// Inverse of the symmetric matrix `c` of order c.order by bordering,
// without pivoting. The ring-load flexibility of a strongly graded bottom
// row is often not positive definite, so a negative pivot is carried on
// (and counted in `negativePivots`, which may be null); a pivot that is
// zero to round-off, or not a number, stops it and says so.
bool MatInv(const HalfSpaceMatrix& c, HalfSpaceMatrix& inverse, std::string* failure, int* negativePivots = nullptr);

// The flexibility matrix C of the bottom freedoms and the stiffness H, its
// inverse. On failure H is not to be used.
HalfSpaceResult HsBound(const HalfSpaceInput& in, HalfSpaceMatrix& flexibility, HalfSpaceMatrix& stiffness);

}  // namespace zk::fe::solver
