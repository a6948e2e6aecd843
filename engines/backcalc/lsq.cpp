/*
 * Solves dense linear least-squares problems by Householder reflections with row exchanges, on
 * column-major matrices. lsqsol checks the sizes and the numbers, has qrfac factor the matrix in
 * place, and lets qrsol apply the stored exchanges and reflections to each right-hand side before
 * back substitution. The factorisation overwrites the matrix, and qrsol needs it together with the
 * qraux and pivots of the same qrfac call. tenpow stands apart as a bounded power of ten.
 */
#include "engines/backcalc/lsq.h"

#include <cmath>
#include <utility>

namespace zk::rendal {
namespace {

inline double& at(double* a, int lda, int i, int j) { return a[i + j * lda]; }
inline double at(const double* a, int lda, int i, int j) { return a[i + j * lda]; }

// Rows 0..m-1 of column j: the squared length from row `from` on, and of
// the whole column (unchanged by the reflections, which are orthogonal).
void column_lengths(const double* a, int lda, int m, int j, int from, double& rest, double& whole) {
    rest = 0.0;
    whole = 0.0;
    for (int k = 0; k < m; ++k) {
        const double v = at(a, lda, k, j);
        whole += v * v;
        if (k >= from) rest += v * v;
    }
}

// Tells whether too little of column j is left once the earlier columns are accounted for. It must
// run before qrfac stores a reflection in that column, while the entries still have the column's
// original length.
bool dependent(const double* a, int lda, int m, int j, int from) {
    double rest, whole;
    column_lengths(a, lda, m, j, from, rest, whole);
    return whole == 0.0 || std::sqrt(rest) <= kLsqRankTolerance * std::sqrt(whole);
}

}  // namespace

bool qrfac(int m, int n, double* a, int lda, double* qraux, int* pivots) {
    const int columns = m > n ? n : n - 1;
    for (int i = 0; i < columns; ++i) {
        int r = i;
        double big = std::fabs(at(a, lda, i, i));
        for (int k = i + 1; k < m; ++k) {
            const double v = std::fabs(at(a, lda, k, i));
            if (v > big) {
                big = v;
                r = k;
            }
        }
        pivots[i] = r;
        if (big == 0.0 || dependent(a, lda, m, i, i)) return false;
        // Only columns i onward are exchanged; the reflections stored to the left keep their row
        // order, which is why qrsol alternates exchanges and reflections.
        if (r != i)
            for (int j = i; j < n; ++j) std::swap(at(a, lda, i, j), at(a, lda, r, j));

        // The column is q (1, v(i+1..m-1)); it is reflected onto u q e_i with
        // u = -|(1, v)|.
        const double q = at(a, lda, i, i);
        // The pivot is the largest entry, so each v is at most 1 in size, and u <= -1 keeps 1 - u
        // at 2 or more. Column (3, 4) becomes (4, 3): q = 4, v = 0.75, u = -1.25 and the diagonal
        // is -5.
        double t = 1.0;
        for (int k = i + 1; k < m; ++k) {
            at(a, lda, k, i) /= q;
            t += at(a, lda, k, i) * at(a, lda, k, i);
        }
        const double u = -std::sqrt(t);
        qraux[i] = u;
        at(a, lda, i, i) = q * u;

        for (int j = i + 1; j < n; ++j) {
            // Applies the same reflection to a later column. Continuing the example, (1, 2) gives
            // f = 2.5, a top entry of -2, c = 4/3 and a lower entry of 1; its length is unchanged.
            double f = at(a, lda, i, j);
            for (int k = i + 1; k < m; ++k) f += at(a, lda, k, i) * at(a, lda, k, j);
            const double old = at(a, lda, i, j);
            at(a, lda, i, j) = f / u;
            const double c = (old - f / u) / (1.0 - u);
            for (int k = i + 1; k < m; ++k) at(a, lda, k, j) -= c * at(a, lda, k, i);
        }
    }
    // With as many rows as columns the last diagonal element got no pivot
    // test; back substitution would divide by it.
    if (m == n && n > 0 && dependent(a, lda, m, n - 1, n - 1)) return false;
    return true;
}

void qrsol(int m, int n, const double* a, int lda, const double* qraux, const int* pivots, double* b) {
    const int columns = m > n ? n : n - 1;
    for (int i = 0; i < columns; ++i) {
        // Exchange and reflection alternate exactly as in qrfac; doing all the exchanges first
        // would mismatch the stored vectors.
        std::swap(b[i], b[pivots[i]]);
        double f = b[i];
        for (int k = i + 1; k < m; ++k) f += at(a, lda, k, i) * b[k];
        const double old = b[i];
        b[i] = f / qraux[i];
        const double c = (old - f / qraux[i]) / (1.0 - qraux[i]);
        for (int k = i + 1; k < m; ++k) b[k] -= c * at(a, lda, k, i);
    }
    // Leaves the solution in b[0..n-1]; the entries from n on keep the reflected residual.
    for (int i = n - 1; i >= 0; --i) {
        double v = b[i];
        for (int j = i + 1; j < n; ++j) v -= at(a, lda, i, j) * b[j];
        b[i] = v / at(a, lda, i, i);
    }
}

int lsqsol(int m, int n, double* a, int lda, double* b, int ldb, int nb, double* qraux, int* pivots) {
    if (n < 2 || m < n) return kLsqDimension;
    // Must precede qrfac, whose comparisons are false for a NaN and would let it through as a
    // usable column.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i)
            if (!std::isfinite(at(a, lda, i, j))) return kLsqNotFinite;
    for (int c = 0; c < nb; ++c)
        for (int i = 0; i < m; ++i)
            if (!std::isfinite(b[i + c * ldb])) return kLsqNotFinite;
    if (!qrfac(m, n, a, lda, qraux, pivots)) return kLsqRankDeficient;
    for (int c = 0; c < nb; ++c) {
        double* col = b + c * ldb;
        qrsol(m, n, a, lda, qraux, pivots, col);
        if (m > n) {
            double s = 0.0;
            for (int i = n; i < m; ++i) s += col[i] * col[i];
            // The residual's length goes just after the solution; with m = n there is no such row
            // and nothing is written.
            col[n] = std::sqrt(s);
        }
    }
    return kLsqSolved;
}

double tenpow(double x) {
    // Exponents of -38 or less give 1, not a tiny number; those above 38 give 1e38.
    if (x <= -38.0) return 1.0;
    if (x > 38.0) x = 38.0;
    return std::pow(10.0, x);
}

}  // namespace zk::rendal
