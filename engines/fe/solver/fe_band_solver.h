#pragma once
// The symmetric band system of the run: the upper half of the band stored
// row by row (S(i, 1) the diagonal of equation i, S(i, k + 1) its coupling
// with equation i + k), the load vector that the solution overwrites with
// the displacements, and the saved load it is restored from. Sized to the
// run, never beyond the fixed limits of the band storage.
#include "engines/fe/solver/fe_run_data.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace zk::fe::solver {

// The elimination met a pivot that is zero, negative, not finite or
// negligible beside its equation's diagonal term: the matrix is not
// positive definite (a mechanism, a negative modulus). Nothing is divided
// by it; the load vector is then not a solution.
class BandSolveError : public std::runtime_error {
public:
    BandSolveError(const std::string& what, int equation) : std::runtime_error(what), equation_(equation) {}
    int Equation() const { return equation_; }

private:
    int equation_;
};

enum class BandMethod;

class BandSystem {
public:
    // Zeroed storage for `equations` equations (1..kMaxEquations) of
    // half-bandwidth `halfBandwidth` (1..kBandColumns); the load vectors
    // and the solution count start afresh. Throws std::length_error.
    void Reset(int equations, int halfBandwidth);
    // Zeroes the matrix only.
    void ZeroMatrix();

    int Equations() const { return n_; }
    int HalfBandwidth() const { return m_; }
    // S(i, k), 1-based; unchecked.
    double& S(int i, int k) { return s_[static_cast<std::size_t>(i - 1) * m_ + (k - 1)]; }
    double S(int i, int k) const { return s_[static_cast<std::size_t>(i - 1) * m_ + (k - 1)]; }
    // The term coupling equations i <= j, or 0 outside the band; checked.
    double At(int i, int j) const;
    // Adds to the term of equations i <= j; throws std::out_of_range
    // outside the system or the band.
    void Add(int i, int j, double value);

    // 1-based load / displacement vector and the saved load (index 0 unused).
    std::vector<double> load, savedLoad;
    int solutions = 0;
    // The method SolveBand takes; unset, the faster one for the size
    // (BandMethodFor). Kept by Reset. For comparisons of the two.
    std::optional<BandMethod> method;

private:
    int n_ = 0, m_ = 0;
    std::vector<double> s_;
};

// How a band system is solved:
// - Reduction: the band solver's own root-free elimination, row by row in
//   blocks, zero band terms skipped; S then holds the multipliers and pivots.
// - Cholesky: LAPACK's banded Cholesky factorisation and solution (dpbtrf,
//   dpbtrs) from the single-threaded OpenBLAS, on the same storage, which
//   is LAPACK's lower band with the half-bandwidth as leading dimension;
//   S then holds the Cholesky factor. Faster on the wider bands.
// Both are backward stable; their displacements differ by rounding only.
enum class BandMethod { Reduction, Cholesky };

// Whether the program was built with LAPACK (else every system is reduced).
bool CholeskyAvailable();
// The method SolveBand takes for a system of this size: the faster one, as
// measured on the meshes a run may have (bench/fe).
BandMethod BandMethodFor(int equations, int halfBandwidth);

// Solves S x = F in place: F then holds x and S its factors. From the second
// solution on F is first restored from the saved load. Throws
// BandSolveError at a pivot it cannot use (the pivots of both methods are
// the same numbers: a Cholesky diagonal term is the root of a pivot).
void SolveBand(BandSystem& system);
// The same by the method given (Cholesky falls back to the reduction when
// the program has no LAPACK).
void SolveBand(BandSystem& system, BandMethod method);

}  // namespace zk::fe::solver
