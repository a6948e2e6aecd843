#include "engines/fe/solver/fe_band_solver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#ifndef ZK_FE_WITH_LAPACK
#define ZK_FE_WITH_LAPACK 0
#endif

#if ZK_FE_WITH_LAPACK
extern "C" {
// LAPACK, Fortran calling convention: the length of each character
// argument follows the others.
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info,
             std::size_t uplo_length);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab, const int* ldab,
             double* b, const int* ldb, int* info, std::size_t uplo_length);
}
#endif

namespace zk::fe::solver {

namespace {

// A pivot this small beside its equation's diagonal term leaves no
// significant digit in double precision.
constexpr double kNegligiblePivot = 1e-13;

bool PivotUsable(double pivot, double diagonal) {
    return std::isfinite(pivot) && pivot > 0.0 && pivot > kNegligiblePivot * std::fabs(diagonal);
}

void CheckPivot(double pivot, double diagonal, int equation) {
    if (PivotUsable(pivot, diagonal)) return;
    throw BandSolveError("The stiffness matrix is singular or not positive definite at equation " +
                             std::to_string(equation) + "; the displacements cannot be solved.",
                         equation);
}

// The reduction works on a block of kBlock pivot rows at a time: the
// block's rows are first reduced among themselves, then every later row
// they couple to takes the updates of all of them in one pass. Each term
// still takes the same updates in the same order (pivot rows ascending),
// so the factors are those of the row-by-row reduction, bit for bit; only
// the memory traffic shrinks. The inner loops are independent updates, so
// the wider vectors of the processor's clone change no result either.
constexpr int kBlock = 8;

// The narrowest band that LAPACK's banded Cholesky solves faster than the
// reduction (BandMethodFor).
constexpr int kCholeskyFrom = 64;

// The kernels below are inlined into the reduction, so that each of its
// clones gets them compiled for its own vectors.
#define ZK_INLINE inline __attribute__((always_inline))
#if defined(__x86_64__) && defined(__GNUC__)
#define ZK_WIDE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZK_WIDE_VECTOR_CLONES
#endif

// Row r of the upper band (0-based, m terms a row) as a pointer to its
// diagonal term: U(r, J) is at Row(r)[J - r].
struct Band {
    double* s;
    int n, m;
    double* Row(int r) const { return s + static_cast<std::size_t>(r) * m; }
    int End(int p) const { return std::min(p + m - 1, n - 1); }  // last column of row p
};

// target[j] -= q[0] src[0][j], then q[1] src[1][j], ... for j < count.
template <int S>
ZK_INLINE void Fused(double* __restrict target, int count, const double* const* src, const double* q) {
    const double* s[S];
    double f[S];
    for (int i = 0; i < S; ++i) {
        s[i] = src[i];
        f[i] = q[i];
    }
    for (int j = 0; j < count; ++j) {
        double v = target[j];
        for (int i = 0; i < S; ++i) v -= f[i] * s[i][j];
        target[j] = v;
    }
}

ZK_INLINE void Update(double* target, int count, int sources, const double* const* src, const double* q) {
    switch (sources) {
        case 8:
            Fused<8>(target, count, src, q);
            break;
        case 7:
            Fused<7>(target, count, src, q);
            break;
        case 6:
            Fused<6>(target, count, src, q);
            break;
        case 5:
            Fused<5>(target, count, src, q);
            break;
        case 4:
            Fused<4>(target, count, src, q);
            break;
        case 3:
            Fused<3>(target, count, src, q);
            break;
        case 2:
            Fused<2>(target, count, src, q);
            break;
        default:
            Fused<1>(target, count, src, q);
            break;
    }
}

// The multipliers of a block's pivot rows: q[p - p0][k] = U(p, p + k) /
// U(p, p), worked out once a row is final.
struct Multipliers {
    std::vector<double> q;
    int m = 0;
    double* Of(int i) { return q.data() + static_cast<std::size_t>(i) * m; }
};

// Row r takes the updates of the pivot rows p0 .. p0 + count - 1 that
// couple to it, ascending, over the columns each of them reaches.
ZK_INLINE void UpdateRow(const Band& band, Multipliers& mult, int r, int p0, int count) {
    const double* src[kBlock];
    double q[kBlock];
    int end[kBlock], active = 0;
    for (int p = p0; p < p0 + count; ++p) {
        if (r - p >= band.m) continue;  // no coupling
        const double f = mult.Of(p - p0)[r - p];
        if (f == 0.0) continue;               // nothing to subtract
        src[active] = band.Row(p) + (r - p);  // U(p, r) onwards
        q[active] = f;
        end[active] = band.End(p);
        ++active;
    }
    // The pivot rows reach fewer columns the earlier they are: up to the
    // first one's last column every active row takes part; the few columns
    // beyond it take the rows that still reach them, one term at a time.
    if (active == 0) return;
    double* target = band.Row(r);
    Update(target, end[0] - r + 1, active, src, q);
    int first = 0;  // the first active row that still reaches the column
    for (int column = end[0] + 1; column <= end[active - 1]; ++column) {
        while (end[first] < column) ++first;
        const int j = column - r;
        double v = target[j];
        for (int a = first; a < active; ++a) v -= q[a] * src[a][j];
        target[j] = v;
    }
}

// The whole reduction, compiled once more for wider vectors: the
// processor's clone is chosen when the program starts, and everything it
// calls is inlined into it. It throws nothing: with GCC 12 an exception
// leaving a function with target clones ends the program instead of
// reaching the caller's handler. It returns the equation of an unusable
// pivot, else 0.
ZK_WIDE_VECTOR_CLONES int Reduce(const Band& band, const double* diagonal) {
    const int n = band.n, m = band.m;
    Multipliers mult;
    mult.m = m;
    mult.q.assign(static_cast<std::size_t>(kBlock) * m, 0.0);
    for (int p0 = 0; p0 < n; p0 += kBlock) {
        const int count = std::min(kBlock, n - p0);
        // The block's rows among themselves: each is final once the rows
        // above it in the block have been subtracted.
        for (int r = p0; r < p0 + count; ++r) {
            UpdateRow(band, mult, r, p0, r - p0);
            const double* row = band.Row(r);
            if (!PivotUsable(row[0], diagonal[r + 1])) return r + 1;
            double* q = mult.Of(r - p0);
            const int width = band.End(r) - r + 1;
            for (int k = 1; k < width; ++k) q[k] = row[k] / row[0];
        }
        for (int r = p0 + count; r <= std::min(p0 + count - 1 + m - 1, n - 1); ++r) UpdateRow(band, mult, r, p0, count);
        // The multipliers take the place of the terms they came from.
        for (int p = p0; p < p0 + count; ++p) {
            const int width = band.End(p) - p + 1;
            std::copy(mult.Of(p - p0) + 1, mult.Of(p - p0) + width, band.Row(p) + 1);
        }
    }
    return 0;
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

bool CholeskyAvailable() { return ZK_FE_WITH_LAPACK != 0; }

BandMethod BandMethodFor(int equations, int halfBandwidth) {
    // Measured with bench/fe (BM_BandSolvers) on meshes from 4 to 120
    // elements across, 3 to 80 down: OpenBLAS wins from a half-bandwidth of
    // about 64 on (30 elements across; the default mesh's 180 in 0.45 of
    // the time, the largest mesh's 244 in 0.55), whatever the depth; on
    // narrower bands the two are alike or the reduction, which skips the
    // zero terms, is ahead.
    (void)equations;
    return CholeskyAvailable() && halfBandwidth >= kCholeskyFrom ? BandMethod::Cholesky : BandMethod::Reduction;
}

void SolveBand(BandSystem& system) {
    SolveBand(system, system.method ? *system.method : BandMethodFor(system.Equations(), system.HalfBandwidth()));
}

void SolveBand(BandSystem& system, BandMethod method) {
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

#if ZK_FE_WITH_LAPACK
    if (method == BandMethod::Cholesky) {
        const int kd = m - 1, ldab = m, nrhs = 1;
        int info = 0;
        dpbtrf_("L", &n, &kd, &system.S(1, 1), &ldab, &info, 1);
        // The pivots are the squares of the factor's diagonal; the first
        // one that is unusable names the equation, as the reduction does.
        // LAPACK stops at a pivot that is not positive (info), and leaves
        // the later ones unfactored.
        const int factored = info > 0 ? info - 1 : n;
        for (int i = 1; i <= factored; ++i) {
            const double root = system.S(i, 1);
            CheckPivot(root * root, diagonal[i], i);
        }
        if (info > 0) CheckPivot(0.0, diagonal[info], info);  // not positive
        if (info < 0) throw std::logic_error("LAPACK refused argument " + std::to_string(-info) + " of dpbtrf");
        dpbtrs_("L", &n, &kd, &nrhs, &system.S(1, 1), &ldab, &f[1], &n, &info, 1);
        return;
    }
#else
    (void)method;
#endif

    // Reduction to the factors: S(c, k) becomes the multiplier of row c
    // in row c + k - 1, S(c, 1) the pivot.
    if (const int equation = Reduce(Band{&system.S(1, 1), n, m}, diagonal.data()))
        CheckPivot(system.S(equation, 1), diagonal[equation], equation);

    // Forward pass over the load, then the back substitution.
    for (int c = 1; c <= n; ++c) {
        const int width = std::min(m, n - c + 1);
        const double* __restrict row = &system.S(c, 1);
        double* __restrict below = &f[c];
        const double fc = f[c];
        if (fc != 0.0)
            for (int k = 1; k < width; ++k) below[k] -= row[k] * fc;
        f[c] = fc / row[0];
    }
    // Four running sums take turns, so the products need not wait for one
    // another; they are added in a fixed order, so every run gives the same
    // digits.
    for (int c = n - 1; c >= 1; --c) {
        const int width = std::min(m, n - c + 1);
        const double* row = &system.S(c, 1);
        const double* x = &f[c];
        double s[4] = {0.0, 0.0, 0.0, 0.0};
        int k = 1;
        for (; k + 3 < width; k += 4)
            for (int i = 0; i < 4; ++i) s[i] += row[k + i] * x[k + i];
        for (; k < width; ++k) s[0] += row[k] * x[k];
        f[c] -= (s[0] + s[1]) + (s[2] + s[3]);
    }
}

}  // namespace zk::fe::solver
