// The least-squares solver: hand-solved systems, agreement with the normal
// equations solved here by Gauss-Jordan elimination in long double,
// pivoting, dimension and rank errors, and the clamped power of ten.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engines/backcalc/lsq.h"

namespace zk::rendal {
namespace {

// Column-major m x n with leading dimension ld.
struct Matrix {
    int m, n, ld;
    std::vector<double> v;
    Matrix(int rows, int cols, int lead) : m(rows), n(cols), ld(lead), v(lead * cols, 0.0) {}
    double& operator()(int i, int j) { return v[i + j * ld]; }
    double operator()(int i, int j) const { return v[i + j * ld]; }
};

// x minimising ||A x - b|| from A^T A x = A^T b, by Gauss-Jordan with
// partial pivoting in long double: a different method from the solver's.
std::vector<long double> NormalEquations(const Matrix& a, const std::vector<double>& b) {
    const int n = a.n;
    std::vector<std::vector<long double>> g(n, std::vector<long double>(n + 1, 0.0L));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            for (int i = 0; i < a.m; ++i) g[r][c] += static_cast<long double>(a(i, r)) * a(i, c);
        for (int i = 0; i < a.m; ++i) g[r][n] += static_cast<long double>(a(i, r)) * b[i];
    }
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(g[r][c]) > std::fabs(g[p][c])) p = r;
        std::swap(g[p], g[c]);
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            const long double f = g[r][c] / g[c][c];
            for (int k = c; k <= n; ++k) g[r][k] -= f * g[c][k];
        }
    }
    std::vector<long double> x(n);
    for (int r = 0; r < n; ++r) x[r] = g[r][n] / g[r][r];
    return x;
}

struct Lcg {
    unsigned long long s;
    double Next() {  // in [-1, 1)
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(s >> 11) / 4503599627370496.0 - 1.0;
    }
};

TEST(LsqSolver, HandSolvedOverdeterminedSystem) {
    // x1 = 1, x2 = 2, x1 + x2 = 4: normal equations [2 1; 1 2] x = [5 6]
    // give x = (4/3, 7/3); residual (-1/3, -1/3, 1/3), norm 1/sqrt(3).
    double a[] = {1, 0, 1, 0, 1, 1};
    double b[] = {1, 2, 4};
    double qraux[2];
    int piv[2];
    ASSERT_EQ(lsqsol(3, 2, a, 3, b, 3, 1, qraux, piv), kLsqSolved);
    EXPECT_NEAR(b[0], 4.0 / 3.0, 1e-15);
    EXPECT_NEAR(b[1], 7.0 / 3.0, 1e-15);
    EXPECT_NEAR(b[2], 1.0 / std::sqrt(3.0), 1e-15);
}

TEST(LsqSolver, HandSolvedSquareSystemHasNoResidualEntry) {
    // [2 1 0; 1 3 1; 0 1 4] x = (3, 5, 5) has x = (1, 1, 1).
    double a[] = {2, 1, 0, 1, 3, 1, 0, 1, 4};
    double b[] = {3, 5, 5, -77};  // ldb 4: entry 3 must stay as it was
    double qraux[3] = {0, 0, -55};
    int piv[3] = {0, 0, -9};
    ASSERT_EQ(lsqsol(3, 3, a, 3, b, 4, 1, qraux, piv), kLsqSolved);
    EXPECT_NEAR(b[0], 1.0, 1e-15);
    EXPECT_NEAR(b[1], 1.0, 1e-15);
    EXPECT_NEAR(b[2], 1.0, 1e-15);
    EXPECT_EQ(b[3], -77.0);
    // Only the first two columns were reflected.
    EXPECT_EQ(piv[2], -9);
    EXPECT_EQ(qraux[2], -55.0);
}

TEST(LsqSolver, AgreesWithTheNormalEquations) {
    struct Size {
        int m, n;
    };
    const Size sizes[] = {{2, 2}, {3, 2}, {5, 3}, {7, 4}, {10, 5}, {10, 6}, {6, 6}, {10, 10}};
    Lcg rng{2024};
    for (const Size& sz : sizes) {
        SCOPED_TRACE(std::to_string(sz.m) + " x " + std::to_string(sz.n));
        const int ld = 12, ldb = 11, nb = 3;
        Matrix a(sz.m, sz.n, ld);
        for (int j = 0; j < sz.n; ++j)
            for (int i = 0; i < sz.m; ++i) a(i, j) = rng.Next() * std::pow(10.0, j % 3);  // mixed scales
        std::vector<double> B(ldb * nb);
        for (double& v : B) v = rng.Next() * 5.0;
        Matrix work = a;
        std::vector<double> X = B;
        std::vector<double> qraux(sz.n);
        std::vector<int> piv(sz.n);
        ASSERT_EQ(lsqsol(sz.m, sz.n, work.v.data(), ld, X.data(), ldb, nb, qraux.data(), piv.data()), kLsqSolved);
        for (int c = 0; c < nb; ++c) {
            std::vector<double> b(B.begin() + c * ldb, B.begin() + c * ldb + sz.m);
            const auto ref = NormalEquations(a, b);
            double scale = 0;
            for (long double v : ref) scale = std::fmax(scale, std::fabs(static_cast<double>(v)));
            for (int j = 0; j < sz.n; ++j)
                EXPECT_NEAR(X[c * ldb + j], static_cast<double>(ref[j]), 1e-11 * scale) << "column " << c;
            if (sz.m > sz.n) {
                long double rr = 0;
                for (int i = 0; i < sz.m; ++i) {
                    long double r = b[i];
                    for (int j = 0; j < sz.n; ++j) r -= static_cast<long double>(a(i, j)) * ref[j];
                    rr += r * r;
                }
                EXPECT_NEAR(X[c * ldb + sz.n], static_cast<double>(std::sqrt(rr)), 1e-11);
            }
        }
    }
}

TEST(LsqSolver, PivotIsTheLargestMagnitudeFirstOnTies) {
    struct Case {
        double col[3];
        int pivot;
    };
    const Case cases[] = {
        {{-3, 3, 1}, 0},  // equal magnitudes: the first row
        {{1, -3, 3}, 1},
        {{1, 2, -5}, 2},
        {{4, 4, 4}, 0},
    };
    for (const Case& c : cases) {
        double a[] = {c.col[0], c.col[1], c.col[2], 1, 7, 2};
        double qraux[2];
        int piv[2] = {-1, -1};
        ASSERT_TRUE(qrfac(3, 2, a, 3, qraux, piv));
        EXPECT_EQ(piv[0], c.pivot) << c.col[0] << " " << c.col[1] << " " << c.col[2];
        // The diagonal holds minus the pivot's sign times the column length.
        const double len = std::sqrt(c.col[0] * c.col[0] + c.col[1] * c.col[1] + c.col[2] * c.col[2]);
        EXPECT_NEAR(a[0], -std::copysign(len, c.col[c.pivot]), 1e-14);
    }
}

TEST(LsqSolver, DimensionErrorsLeaveEverythingAlone) {
    struct Case {
        int m, n;
    };
    for (const Case& c : {Case{5, 1}, Case{3, 4}, Case{0, 2}, Case{1, 0}}) {
        double a[20];
        double b[10];
        for (double& v : a) v = 1.5;
        for (double& v : b) v = 2.5;
        double qraux[5];
        int piv[5];
        EXPECT_EQ(lsqsol(c.m, c.n, a, 4, b, 5, 1, qraux, piv), kLsqDimension) << c.m << "x" << c.n;
        for (double v : a) EXPECT_EQ(v, 1.5);
        for (double v : b) EXPECT_EQ(v, 2.5);
    }
}

TEST(LsqSolver, DependentColumnsAreReportedNotSolved) {
    struct Case {
        const char* what;
        int m, n;
        std::vector<double> a;
    };
    const double third = 1.0 / 3.0;
    const Case cases[] = {
        {"a zero column", 4, 3, {1, 2, 3, 4, 0, 0, 0, 0, 5, 1, 2, 7}},
        {"two equal columns", 4, 3, {1, 2, 3, 4, 2, 1, 0, 5, 1, 2, 3, 4}},
        {"a multiple of the first", 3, 2, {0.1, 0.7, 0.3, third, 7 * third, 1.0}},
        {"a sum of two others", 5, 3, {1, 2, 3, 4, 5, 0.3, -1, 2, 0.7, 1.1, 1.3, 1, 5, 4.7, 6.1}},
        // Square: the last column gets no reflection; its diagonal is tested.
        {"a square matrix of rank 1", 2, 2, {1, 2, 2, 4}},
        {"a square matrix with a dependent last column", 3, 3, {1, 0, 0, 0, 1, 0, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> a = c.a;
        std::vector<double> b(c.m, 1.0);
        double qraux[3];
        int piv[3];
        EXPECT_EQ(lsqsol(c.m, c.n, a.data(), c.m, b.data(), c.m, 1, qraux, piv), kLsqRankDeficient);
        for (double v : b) EXPECT_EQ(v, 1.0);  // nothing solved
    }
    // Columns of very different lengths but independent are solved.
    Matrix a(3, 2, 3);
    a(0, 0) = 1e-9;
    a(2, 0) = 1e-9;
    a(1, 1) = 1e9;
    a(2, 1) = 2e9;
    const std::vector<double> b = {3e-9, 2e9, 1e9};
    Matrix work = a;
    std::vector<double> x = b;
    double qraux[2];
    int piv[2];
    ASSERT_EQ(lsqsol(3, 2, work.v.data(), 3, x.data(), 3, 1, qraux, piv), kLsqSolved);
    const auto ref = NormalEquations(a, b);
    EXPECT_NEAR(x[0], static_cast<double>(ref[0]), 1e-9 * std::fabs(static_cast<double>(ref[0])));
    EXPECT_NEAR(x[1], static_cast<double>(ref[1]), 1e-9 * std::fabs(static_cast<double>(ref[1])));
}

TEST(LsqSolver, ValuesThatAreNotNumbersAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int where = 0; where < 3; ++where) {
        double a[] = {1, 2, 3, 4, 5, 7};
        double b[] = {1, 1, 1};
        if (where == 0) a[4] = nan;
        if (where == 1) a[0] = -inf;
        if (where == 2) b[2] = nan;
        double qraux[2];
        int piv[2];
        EXPECT_EQ(lsqsol(3, 2, a, 3, b, 3, 1, qraux, piv), kLsqNotFinite) << where;
    }
}

TEST(TenPow, ExponentIsClamped) {
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {-1000, 1.0},           {-38.5, 1.0}, {-38, 1.0}, {-37, 1e-37},    {-2, 0.01},    {0, 1.0},
        {0.5, std::sqrt(10.0)}, {2, 100.0},   {38, 1e38}, {38.0001, 1e38}, {1e300, 1e38},
    };
    for (const Case& c : cases) EXPECT_NEAR(tenpow(c.x), c.expected, 1e-14 * c.expected) << c.x;
}

}  // namespace
}  // namespace zk::rendal
