#include "engines/fe/solver/fe_band_solver.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zk_fe::solver {

namespace {

// A pivot this small beside its equation's diagonal term leaves no
// significant digit in double precision.
constexpr double kNegligiblePivot = 1e-13;

void CheckPivot(double pivot, double diagonal, int equation) {
    if (std::isfinite(pivot) && pivot > 0.0 && pivot > kNegligiblePivot * std::fabs(diagonal)) return;
    throw BandSolveError("The stiffness matrix is singular or not positive definite at equation " +
                             std::to_string(equation) + "; the displacements cannot be solved.",
                         equation);
}

}  // namespace

void BandSystem::Reset(int equations, int halfBandwidth) {
    if (equations < 1 || equations > kMaxEquations)
        throw std::length_error("the system has " + std::to_string(equations) + " equations; the band holds 1 to " +
                                std::to_string(kMaxEquations));
    if (halfBandwidth < 1 || halfBandwidth > kBandColumns)
        throw std::length_error("the half-bandwidth " + std::to_string(halfBandwidth) +
                                " is outside the band storage's 1 to " + std::to_string(kBandColumns));
    n_ = equations;
    m_ = halfBandwidth;
    s_.assign(static_cast<std::size_t>(n_) * m_, 0.0);
    load.assign(static_cast<std::size_t>(n_) + 1, 0.0);
    savedLoad.assign(static_cast<std::size_t>(n_) + 1, 0.0);
    solutions = 0;
}

void BandSystem::ZeroMatrix() { std::fill(s_.begin(), s_.end(), 0.0); }

double BandSystem::At(int i, int j) const {
    if (i > j) std::swap(i, j);
    if (i < 1 || j > n_) throw std::out_of_range("equation outside the system");
    return j - i < m_ ? S(i, j - i + 1) : 0.0;
}

void BandSystem::Add(int i, int j, double value) {
    if (i < 1 || j < i || j > n_)
        throw std::out_of_range("equations " + std::to_string(i) + ", " + std::to_string(j) +
                                " are not an upper term of the system of " + std::to_string(n_));
    if (j - i >= m_)
        throw std::out_of_range("equations " + std::to_string(i) + " and " + std::to_string(j) +
                                " couple beyond the half-bandwidth " + std::to_string(m_));
    S(i, j - i + 1) += value;
}

void SolveBand(BandSystem& system) {
    const int n = system.Equations(), m = system.HalfBandwidth();
    if (n < 1) throw std::logic_error("the band system has not been sized");
    std::vector<double>& f = system.load;
    ++system.solutions;
    if (system.solutions > 1) f = system.savedLoad;

    if (m <= 1) {
        for (int i = 1; i <= n; ++i) CheckPivot(system.S(i, 1), system.S(i, 1), i);
        for (int i = 1; i <= n; ++i) f[i] /= system.S(i, 1);
        return;
    }

    std::vector<double> diagonal(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) diagonal[i] = system.S(i, 1);

    // Reduction to the factors: S(c, k) becomes the multiplier of row c
    // in row c + k - 1, S(c, 1) the pivot.
    for (int c = 1; c <= n; ++c) {
        const double pivot = system.S(c, 1);
        CheckPivot(pivot, diagonal[c], c);
        const int width = std::min(m, n - c + 1);
        double* row = &system.S(c, 1);
        for (int k = 2; k <= width; ++k) {
            const double term = row[k - 1];
            if (term == 0.0) continue;
            const double q = term / pivot;
            double* target = &system.S(c + k - 1, 1);
            for (int j = k; j <= width; ++j) target[j - k] -= q * row[j - 1];
            row[k - 1] = q;
        }
    }

    // Forward pass over the load, then the back substitution.
    for (int c = 1; c <= n; ++c) {
        const int width = std::min(m, n - c + 1);
        const double* row = &system.S(c, 1);
        const double fc = f[c];
        if (fc != 0.0)
            for (int k = 2; k <= width; ++k)
                if (row[k - 1] != 0.0) f[c + k - 1] -= row[k - 1] * fc;
        f[c] = fc / row[0];
    }
    for (int c = n - 1; c >= 1; --c) {
        const int width = std::min(m, n - c + 1);
        const double* row = &system.S(c, 1);
        double sum = f[c];
        for (int k = 2; k <= width; ++k)
            if (row[k - 1] != 0.0) sum -= row[k - 1] * f[c + k - 1];
        f[c] = sum;
    }
}

}  // namespace zk_fe::solver
