#pragma once
// One linear solution of the run: the global band matrix assembled from the
// element matrices (the tire load added to the load vector in the first
// iteration only), the half-space stiffness added to the bottom row's
// equations, and the band solved for the nodal displacements.
#include "engines/fe/solver/fe_band_solver.h"
#include "engines/fe/solver/fe_run_data.h"
#include "engines/fe/solver/fe_stiffness.h"

#include <string>
#include <vector>

namespace zk::ftn {
class RecordFile;
}

namespace zk::fe::solver {

// The element matrices of one run at a modulus of 1: the geometry and the
// Poisson ratios stay while the moduli change, and an element's matrix is
// proportional to its modulus, so each later assembly only scales them.
struct ElementMatrixCache {
    std::vector<Matrix8> unit;  // 1-based per element; empty until the first assembly
};

// Zeroes the matrix and adds every element matrix with the elements'
// current moduli. In iteration 1 the system is sized from the mesh, the
// elements' load values go into the load vector and the load is saved;
// later iterations keep the load and must find the system of that size.
// With `cache` the element matrices are worked out once and scaled after.
// Throws JacobianError, MaterialError, std::length_error, std::logic_error.
void Assemble(const RunData& run, BandSystem& system, int iteration, int gaussPoints = 3,
              ElementMatrixCache* cache = nullptr);

// The half-space stiffness of the bottom row: `equations` (2 NX) terms a
// side, the term of bottom equations i <= j (1-based) at
// terms[(i - 1) * leadingDimension + (j - 1)]; only the upper half is read.
struct HalfSpaceTerms {
    int equations = 0;
    int leadingDimension = 0;
    const double* terms = nullptr;
};
// Adds them to the last `equations` equations of the system. Throws
// std::length_error when they do not fit the system or the band.
void AddHalfSpace(BandSystem& system, const HalfSpaceTerms& h);

struct LinearStageResult {
    bool solved = false;
    std::string failure;  // why not, for the log
};

// Assembly, the half-space when one is given, and the solution: the load
// vector of `system` then holds the displacements. A numerical failure
// comes back as a sentence for the log and never ends the process; a
// collapsed or inverted element also leaves its line in the report when
// one is given.
LinearStageResult SolveLinearStage(const RunData& run, BandSystem& system, int iteration,
                                   const HalfSpaceTerms* halfSpace = nullptr, zk::ftn::RecordFile* report = nullptr,
                                   ElementMatrixCache* cache = nullptr);

}  // namespace zk::fe::solver
