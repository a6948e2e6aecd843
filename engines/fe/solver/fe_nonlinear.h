#pragma once
// The stress-dependent moduli of granular and cohesive layers. After each
// linear solution every element's stress at its centre is recovered, the
// geostatic stress added, granular and cohesive elements limited by the
// Mohr-Coulomb criterion, and new moduli taken from the material laws; the
// relative change of the moduli decides whether another solution is needed.
// Also the spring modulus of the bottom boundary and the principal-stress
// services used for section results.
//
// Stresses negative in compression; principal values sorted algebraically
// (largest = least compressive). Lengths in inches, stresses in psi, the
// layer table in analysis units (cohesion psi, friction angle radians,
// density lb/cu.in). Double precision throughout; the mesh keeps its moduli
// as stored (single precision).
#include "engines/fe/solver/fe_band_solver.h"
#include "engines/fe/solver/fe_run_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zk::ftn {
class RecordFile;
}

namespace zk::fe::solver {

// The iterations stop once the relative change of the moduli is below this.
constexpr double kConvergenceTolerance = 0.001;
// Solutions allowed before a run that does not settle is given up; the
// report prints the count in two digits.
constexpr int kMaxIterations = 99;

// Radial, hoop, vertical, shear (r-z).
using Stress4 = std::array<double, 4>;

// Mean modulus of the bottom element row without its 3 outermost elements.
// A row of fewer than 4 elements uses all of them. Never 0 divided.
double SpringModulus(const Mesh& m);

// Stress at the element's centre (xi = eta = 0) from the nodal
// displacements (1-based, index = equation): D B u with the element's
// current modulus. Throws JacobianError, MaterialError, std::out_of_range.
Stress4 CentreStress(const Mesh& m, const double* displacement, int element);

// Principal values of a stress: the hoop stress is principal; the r-z part
// is diagonalised by the angle a = atan2(2 shear, radial - vertical) / 2.
struct Principal {
    std::array<double, 3> value{};  // largest, middle, smallest
    // The axis each value came from: 0 the rotated radial axis, 1 hoop,
    // 2 the rotated vertical axis.
    std::array<int, 3> axis{};
    double cosine = 1.0, sine = 0.0;  // of a
};
Principal PrincipalStresses(const Stress4& s);

// Mohr-Coulomb limit of the principal values (compression positive inside)
// given the element's total vertical stress. Changes the largest and the
// smallest in place, never the middle one; true when the element fails.
bool MohrCoulomb(Principal& p, double totalVertical, const Layer& layer);

// Principal values of a total stress limited by the Mohr-Coulomb criterion;
// a middle value above 0 that is not below the limited largest one is set
// equal to it. `failed` tells whether the criterion changed anything.
Principal LimitedPrincipal(const Stress4& total, const Layer& layer, bool& failed);

// New modulus of a granular element from its corrected principal values:
// K1 (-x)^K2, x the most compressive value (model 1) or their sum (model 0).
// A stress that is not compressive (x >= 0) has no modulus under the law:
// `ok` is then false and the caller keeps the element's modulus.
struct LawModulus {
    double modulus = 0.0;
    bool ok = false;             // positive, finite and within single precision
    bool noCompression = false;  // granular: the law has nothing to act on
};
LawModulus GranularLaw(const Principal& p, const Layer& layer);
// The bilinear law of a cohesive element: deviator d = largest - smallest;
// K2 + K3 (K1 - d) up to the breakpoint K1, K2 + K4 (d - K1) beyond it.
LawModulus CohesiveLaw(const Principal& p, const Layer& layer);

// The components rebuilt from the corrected principal values; `original`
// unchanged when the element did not fail.
Stress4 RotateBack(const Principal& p, bool failed, const Stress4& original);

// Adds the geostatic stress at depth h (inches below the surface, positive)
// to (radial, hoop, vertical): the weight W of the material above, radial
// and hoop by Ko of the layer holding h. Depths below the last layer take
// the last layer's density and Ko.
std::array<double, 3> AddGeostatic(const RunInput& in, double depth, const std::array<double, 3>& triple);

// State carried between the updates of one run.
struct NonlinearState {
    std::vector<double> totalVertical;  // per element, 1-based
    double surfaceDeflection = 0.0;     // on the axis, positive
    double measure = 0.0;
    int failedElements = 0;   // Mohr-Coulomb corrections of the last update
    int tensileElements = 0;  // granular elements that kept their modulus
};

struct UpdateResult {
    bool ok = false;
    std::string failure;  // why not, a sentence for the log
};

// One update after a solution: new moduli of the granular and cohesive
// elements, the convergence measure (also kept in the mesh) and the surface
// deflection. A modulus that would not be positive and finite stops the run
// with a sentence naming the element; nothing throws.
UpdateResult UpdateModuli(RunData& run, const double* displacement, NonlinearState& state);

// The solution-and-update loop of a run whose mesh, moduli, load and band
// are ready. With `halfSpace` the bottom row rests on the elastic
// half-space (rebuilt before every later solution from the spring modulus
// or the given bottom modulus); without it the system is solved as the
// mesh's fixities leave it. `progress` (may be empty) is told k before
// iteration k >= 2 and 99 on convergence; a non-zero answer stops the loop.
struct IterationResult {
    bool converged = false;
    bool stopped = false;
    int iterations = 0;
    std::string failure;
};
// A collapsed element's line goes to `report` when one is given.
IterationResult IterateModuli(RunData& run, BandSystem& system, NonlinearState& state, bool halfSpace,
                              const std::function<std::int32_t(std::int32_t)>& progress = {},
                              int maxIterations = kMaxIterations, zk::ftn::RecordFile* report = nullptr);

}  // namespace zk::fe::solver
