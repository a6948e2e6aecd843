#pragma once
// Linear least squares by Householder QR with row interchanges, as the
// backcalculation's steps use it: min ||A x - b|| for a few columns (the
// moduli and a thickness) over at most 10 rows (the sensors).
//
// Matrices are column-major: A(i, j) is a[i + j * lda], 0-based. Nothing
// is allocated; the caller owns every array.

namespace zk::rendal {

enum LsqStatus : int {
    kLsqSolved = 0,
    kLsqDimension = 1,      // fewer than two columns, or more columns than rows
    kLsqRankDeficient = 2,  // a column depends on the ones before it
    kLsqNotFinite = 3,      // A or B holds an infinity or a NaN
};

// A column counts as dependent when what is left of it after the earlier
// columns are taken out is at most this fraction of its own length: exact
// dependence up to rounding, not mere poor conditioning.
constexpr double kLsqRankTolerance = 1e-10;

// Triangularises the m x n matrix A (m >= n) in place, column by column:
// all n columns when m > n, the first n - 1 when m = n (the last row needs
// no reflection). For column i the pivot row is the one among i..m-1 with
// the largest |A(r, i)| (the first on ties); pivots[i] := r; rows i and r
// are swapped in columns i..n-1; the reflection's vector is stored below
// the diagonal (its first entry 1 implied) and qraux[i] receives its
// scale. Returns false, leaving the factorisation unfinished, at the first
// dependent column; with m = n the last diagonal element is tested too.
bool qrfac(int m, int n, double* a, int lda, double* qraux, int* pivots);

// Applies the interchanges and reflections of qrfac to one right-hand side
// b (m entries), then solves the upper triangle: b[0..n-1] becomes x.
void qrsol(int m, int n, const double* a, int lda, const double* qraux, const int* pivots, double* b);

// Solves min ||A x - b|| for each of the nb columns of B (leading
// dimension ldb >= m). On return the first n entries of each column hold
// x and, when m > n, entry n holds the residual norm. A is overwritten by
// its factors; qraux and pivots need n entries. Returns a LsqStatus; on
// anything but kLsqSolved the right-hand sides are not solved.
int lsqsol(int m, int n, double* a, int lda, double* b, int ldb, int nb, double* qraux, int* pivots);

// 10^x with the exponent clamped: 1 for x <= -38, 10^38 for x > 38.
double tenpow(double x);

}  // namespace zk::rendal
