// The band solution against a dense Gaussian elimination in long double on
// random symmetric positive definite band systems, the restore of the load
// before a later solution, the fixed limits, and pivots it must not use.
#include "engines/fe/solver/fe_band_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace zs = zk::fe::solver;

namespace {

const double kA = 0.6348606582851885, kB = 0.8680453071432968;

using Dense = std::vector<std::vector<long double>>;

// Gaussian elimination with partial pivoting on the full matrix.
std::vector<long double> DenseSolve(Dense a, std::vector<long double> b) {
    const int n = static_cast<int>(b.size());
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < n; ++r) {
            const long double q = a[r][c] / a[c][c];
            if (q == 0) continue;
            for (int j = c; j < n; ++j) a[r][j] -= q * a[c][j];
            b[r] -= q * b[c];
        }
    }
    std::vector<long double> x(n);
    for (int c = n - 1; c >= 0; --c) {
        long double s = b[c];
        for (int j = c + 1; j < n; ++j) s -= a[c][j] * x[j];
        x[c] = s / a[c][c];
    }
    return x;
}

// A random symmetric band matrix of half-bandwidth m (diagonal included),
// about a third of its band terms zero, made positive definite by a
// dominant diagonal; the matrix goes into `system` and `dense`.
void RandomSystem(std::mt19937& rng, int n, int m, zs::BandSystem& system, Dense& dense,
                  std::vector<long double>& load) {
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    system.Reset(n, m);
    dense.assign(n, std::vector<long double>(n, 0.0L));
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= std::min(n, i + m - 1); ++j) {
            if (unit(rng) < 0.33) continue;
            const double v = value(rng) * 1000.0;
            system.Add(i, j, v);
            dense[i - 1][j - 1] = dense[j - 1][i - 1] = v;
        }
    for (int i = 1; i <= n; ++i) {
        long double off = 0;
        for (int j = 1; j <= n; ++j)
            if (j != i) off += std::fabs(dense[i - 1][j - 1]);
        const double d = static_cast<double>(off) + 1.0 + 500.0 * unit(rng);
        system.Add(i, i, d);
        dense[i - 1][i - 1] = d;
    }
    load.assign(n, 0.0L);
    for (int i = 1; i <= n; ++i) {
        const double f = value(rng) * 50.0;
        system.load[i] = system.savedLoad[i] = f;
        load[i - 1] = f;
    }
}

// Both ways of solving; the second is the first where the program has no
// LAPACK.
const zs::BandMethod kMethods[] = {zs::BandMethod::Reduction, zs::BandMethod::Cholesky};

const char* Name(zs::BandMethod m) { return m == zs::BandMethod::Reduction ? "reduction" : "Cholesky"; }

}  // namespace

TEST(SolverBand, RandomBandSystemsAgreeWithADenseSolve) {
    struct Case {
        int n, m;
    };
    // Also sizes around the solver's blocks of pivot rows: fewer rows than
    // a block, bands narrower and wider than one, a last block cut short.
    const Case cases[] = {{1, 1},     {12, 1}, {2, 2}, {30, 3}, {100, 12}, {250, 40}, {60, 60}, {20, 35},
                          {400, 244}, {5, 3},  {7, 2}, {9, 8},  {17, 9},   {33, 5},   {41, 16}, {8, 8}};
    for (const zs::BandMethod method : kMethods) {
        SCOPED_TRACE(Name(method));
        std::mt19937 rng(20261217);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "n " << c.n << " m " << c.m);
            zs::BandSystem system;
            Dense dense;
            std::vector<long double> load;
            RandomSystem(rng, c.n, c.m, system, dense, load);
            zs::SolveBand(system, method);
            const std::vector<long double> x = DenseSolve(dense, load);
            long double largest = 0;
            for (long double v : x) largest = std::max(largest, std::fabs(v));
            for (int i = 1; i <= c.n; ++i)
                ASSERT_NEAR(system.load[i], static_cast<double>(x[i - 1]), 1e-12 * static_cast<double>(largest)) << i;
        }
    }
}

TEST(SolverBand, TheFactorsAreThoseOfTheRowByRowReductionBitForBit) {
    // The reduction as the elimination states it, one pivot row at a time:
    // q = S(c, k) / S(c, 1) for each non-zero term, S(c + k - 1, j - k + 1)
    // -= q S(c, j) for j = k .. m, then q in place of S(c, k). However the
    // solver orders its work, every factor must come out the same.
    struct Case {
        int n, m;
    };
    const Case cases[] = {{3, 2}, {9, 8}, {17, 9}, {50, 12}, {130, 30}, {300, 61}};
    std::mt19937 rng(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " m " << c.m);
        zs::BandSystem system;
        Dense dense;
        std::vector<long double> load;
        RandomSystem(rng, c.n, c.m, system, dense, load);
        zs::BandSystem reference = system;
        for (int row = 1; row <= c.n; ++row) {
            const int width = std::min(c.m, c.n - row + 1);
            for (int k = 2; k <= width; ++k) {
                const double term = reference.S(row, k);
                if (term == 0.0) continue;
                const double q = term / reference.S(row, 1);
                for (int j = k; j <= width; ++j) reference.S(row + k - 1, j - k + 1) -= q * reference.S(row, j);
                reference.S(row, k) = q;
            }
        }
        zs::SolveBand(system, zs::BandMethod::Reduction);
        for (int i = 1; i <= c.n; ++i)
            for (int k = 1; k <= std::min(c.m, c.n - i + 1); ++k)
                ASSERT_EQ(system.S(i, k), reference.S(i, k)) << "row " << i << " term " << k;
    }
}

TEST(SolverBand, ALaterSolutionStartsFromTheSavedLoadNotTheLastDisplacements) {
    for (const zs::BandMethod method : kMethods) {
        SCOPED_TRACE(Name(method));
        std::mt19937 rng(7);
        zs::BandSystem system;
        Dense dense;
        std::vector<long double> load;
        RandomSystem(rng, 40, 6, system, dense, load);
        const zs::BandSystem fresh = system;
        zs::SolveBand(system, method);
        const std::vector<double> first = system.load;
        EXPECT_EQ(system.solutions, 1);

        // The matrix as a new iteration rebuilds it; the load vector still
        // holds the displacements.
        std::vector<double> displacements = system.load;
        zs::BandSystem again = fresh;
        again.load = displacements;
        again.solutions = system.solutions;
        zs::SolveBand(again, method);
        EXPECT_EQ(again.solutions, 2);
        for (int i = 1; i <= 40; ++i) EXPECT_EQ(again.load[i], first[i]) << i;

        // Twice the stiffness: half the displacements, from the same load.
        zs::BandSystem stiffer = fresh;
        for (int i = 1; i <= 40; ++i)
            for (int k = 1; k <= 6; ++k) stiffer.S(i, k) *= 2.0;
        stiffer.load = first;
        stiffer.solutions = 3;
        zs::SolveBand(stiffer, method);
        for (int i = 1; i <= 40; ++i)
            EXPECT_NEAR(stiffer.load[i], first[i] / 2.0, 1e-14 * std::fabs(first[i]) + 1e-300);
    }
}

TEST(SolverBand, ADiagonalSystemIsSolvedByDivision) {
    zs::BandSystem system;
    system.Reset(4, 1);
    const double d[4] = {2.0, 4.0, 0.5, 8.0}, f[4] = {1.0, -3.0, 2.0, 0.0};
    for (int i = 0; i < 4; ++i) {
        system.S(i + 1, 1) = d[i];
        system.load[i + 1] = f[i];
    }
    zs::SolveBand(system);
    const double x[4] = {0.5, -0.75, 4.0, 0.0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(system.load[i + 1], x[i]) << i;
}

TEST(SolverBand, UnusablePivotsAreReportedWithTheirEquation) {
    struct Case {
        const char* what;
        int n, m;
        double upper[3][3];  // S(i, k)
        int equation;
    };
    const Case cases[] = {
        {"zero diagonal first", 2, 2, {{0.0, 1.0}, {1.0}}, 1},
        {"indefinite", 2, 2, {{1.0, 2.0}, {1.0}}, 2},
        {"singular: a free rigid motion", 2, 2, {{1.0, -1.0}, {1.0}}, 2},
        {"singular: a chain of springs", 3, 2, {{1e8, -1e8}, {2e8, -1e8}, {1e8}}, 3},
        // The same chain whose last pivot comes out as rounding, 1.1e-16, positive.
        {"singular to rounding", 3, 2, {{kA, -kA}, {kA + kB, -kB}, {kB}}, 3},
        {"diagonal system with a zero", 3, 1, {{1.0}, {0.0}, {3.0}}, 2},
        {"negative diagonal", 3, 1, {{1.0}, {2.0}, {-3.0}}, 3},
        {"not a number", 2, 2, {{NAN, 0.0}, {1.0}}, 1},
    };
    for (const zs::BandMethod method : kMethods)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << Name(method));
            zs::BandSystem system;
            system.Reset(c.n, c.m);
            for (int i = 1; i <= c.n; ++i) {
                for (int k = 1; k <= c.m; ++k) system.S(i, k) = c.upper[i - 1][k - 1];
                system.load[i] = 1.0;
            }
            try {
                zs::SolveBand(system, method);
                ADD_FAILURE() << "no error";
            } catch (const zs::BandSolveError& e) {
                EXPECT_EQ(e.Equation(), c.equation);
                EXPECT_NE(std::string(e.what()).find("equation " + std::to_string(c.equation)), std::string::npos)
                    << e.what();
            }
            for (int i = 1; i <= c.n; ++i) EXPECT_FALSE(std::isinf(system.load[i])) << i;
        }
}

TEST(SolverBand, SizesAreHeldToTheBandStorage) {
    zs::BandSystem system;
    EXPECT_THROW(system.Reset(0, 1), std::length_error);
    EXPECT_THROW(system.Reset(zs::kMaxEquations + 1, 10), std::length_error);
    EXPECT_THROW(system.Reset(10, 0), std::length_error);
    EXPECT_THROW(system.Reset(10, zs::kBandColumns + 1), std::length_error);
    EXPECT_THROW(zs::SolveBand(system), std::logic_error);  // never sized

    system.Reset(zs::kMaxEquations, zs::kBandColumns);
    EXPECT_EQ(system.load.size(), static_cast<std::size_t>(zs::kMaxEquations) + 1);

    system.Reset(10, 3);
    system.Add(4, 6, 1.5);
    EXPECT_EQ(system.S(4, 3), 1.5);
    EXPECT_EQ(system.At(6, 4), 1.5);
    EXPECT_EQ(system.At(1, 9), 0.0);
    EXPECT_THROW(system.Add(4, 7, 1.0), std::out_of_range);   // beyond the band
    EXPECT_THROW(system.Add(5, 4, 1.0), std::out_of_range);   // lower half
    EXPECT_THROW(system.Add(9, 11, 1.0), std::out_of_range);  // beyond the system
    EXPECT_THROW(system.Add(0, 1, 1.0), std::out_of_range);
}
