#pragma once
// The symmetric band system of the run: the upper half of the band stored
// row by row (S(i, 1) the diagonal of equation i, S(i, k + 1) its coupling
// with equation i + k), the load vector that the solution overwrites with
// the displacements, and the saved load it is restored from. Sized to the
// run, never beyond the fixed limits of the band storage.
#include "engines/fe/solver/fe_run_data.h"

#include <stdexcept>
#include <vector>

namespace zk_fe::solver {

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

private:
    int n_ = 0, m_ = 0;
    std::vector<double> s_;
};

// Solves S x = F in place: F then holds x and S its factors. From the second
// solution on F is first restored from the saved load. Zero band terms are
// skipped. Throws BandSolveError at a pivot it cannot use.
void SolveBand(BandSystem& system);

}  // namespace zk_fe::solver
