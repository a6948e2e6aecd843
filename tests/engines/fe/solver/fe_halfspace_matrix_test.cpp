// The half-space flexibility and stiffness of the bottom row of nodes:
// their layout, symmetry and inverse, their scaling with the modulus and
// with the lengths, the deflection of a uniformly loaded circle against
// Boussinesq, and the inputs that cannot make a half-space.
#include "engines/fe/solver/fe_halfspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zs = zk::fe::solver;

namespace {

const double kPi = 3.14159265358979323846;

struct Matrices {
    std::unique_ptr<zs::HalfSpaceMatrix> c = std::make_unique<zs::HalfSpaceMatrix>();
    std::unique_ptr<zs::HalfSpaceMatrix> h = std::make_unique<zs::HalfSpaceMatrix>();
    zs::HalfSpaceResult result;
};

zs::HalfSpaceInput Input(const std::vector<double>& radii, double e, double v) {
    zs::HalfSpaceInput in;
    in.nodes = static_cast<int>(radii.size());
    for (std::size_t i = 0; i < radii.size(); ++i) in.radius[i + 1] = radii[i];
    in.modulus = e;
    in.poisson = v;
    return in;
}

Matrices Build(const zs::HalfSpaceInput& in) {
    Matrices m;
    m.result = zs::HsBound(in, *m.c, *m.h);
    return m;
}

// Radii of a bottom row like the mesh's: zones 0-a, a-3a, 3a-6a, 6a-Na.
std::vector<double> GradedRow(double a, int lateralFactor, const int (&elements)[4]) {
    const double span[4] = {a, 2 * a, 3 * a, (lateralFactor - 6) * a};
    std::vector<double> r{0.0};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < elements[k]; ++i) r.push_back(r.back() + span[k] / elements[k]);
    return r;
}

double MaxAbs(const zs::HalfSpaceMatrix& m) {
    double big = 0.0;
    for (int i = 1; i <= m.order; ++i)
        for (int j = 1; j <= m.order; ++j) big = std::fmax(big, std::fabs(m(i, j)));
    return big;
}

void ExpectInverse(const zs::HalfSpaceMatrix& c, const zs::HalfSpaceMatrix& h, double tolerance) {
    ASSERT_EQ(c.order, h.order);
    for (int i = 1; i <= c.order; ++i)
        for (int j = 1; j <= c.order; ++j) {
            double s = 0.0;
            for (int k = 1; k <= c.order; ++k) s += h(i, k) * c(k, j);
            ASSERT_NEAR(s, i == j ? 1.0 : 0.0, tolerance) << i << "," << j;
        }
}

TEST(HalfSpaceMatrix, FourElementsLayoutAgainstHandValues) {
    const double e = 15000.0, v = 0.35;
    const std::vector<double> r = {0.0, 2.0, 4.0, 8.0, 14.0};
    const Matrices m = Build(Input(r, e, v));
    ASSERT_TRUE(m.result.ok) << m.result.failure;
    const zs::HalfSpaceMatrix& c = *m.c;
    ASSERT_EQ(c.order, 8);

    // Vertical of node 1, radial/vertical of nodes 2..4, vertical of node 5.
    const int vertical[] = {0, 1, 3, 5, 7, 8};
    const int radial[] = {0, 0, 2, 4, 6, 0};
    for (int node = 1; node <= 5; ++node) {
        EXPECT_EQ(zs::HalfSpaceVertical(node, 5), vertical[node]);
        EXPECT_EQ(zs::HalfSpaceRadial(node, 5), radial[node]);
    }

    const double k = (1 + v) * (1 - 2 * v);
    // Node 1's own disc of radius 1 under a unit load: Boussinesq's centre
    // deflection 2(1-v^2) p a / E with p = 1 / (pi a^2).
    EXPECT_NEAR(c(1, 1), 2 * (1 - v * v) / (kPi * 1.0 * e), 1e-12 * c(1, 1));
    // Far from the narrow ring of node 1 the unit load acts as a point
    // load: w = (1-v^2) / (pi E r), u = (1+v)(1-2v) / (2 pi E r).
    EXPECT_NEAR(c(5, 1), (1 - v * v) / (kPi * e * 4.0), 1e-6 * c(5, 1));
    EXPECT_NEAR(c(8, 1), (1 - v * v) / (kPi * e * 14.0), 1e-6 * c(8, 1));
    EXPECT_NEAR(c(4, 1), k / (2 * kPi * e * 4.0), 1e-9 * c(4, 1));
    EXPECT_NEAR(c(6, 3), k / (2 * kPi * e * 8.0), 1e-9 * c(6, 3));  // narrow ring around r = 2

    // Node 5's own ring, 11 to 14, seen from its outer rim: the rim value
    // 2/pi of the outer disc less the inner disc's far value.
    {
        const double q = 1 / (kPi * (14.0 * 14.0 - 11.0 * 11.0)), x = 11.0 / 14.0;
        const double inner =
            4 * (1 - v * v) * q * 14.0 / (kPi * e) * (std::comp_ellint_2(x) - (1 - x * x) * std::comp_ellint_1(x));
        const double outer = 2 * (1 - v * v) * q * 14.0 * (2 / kPi) / e;
        EXPECT_NEAR(c(8, 8), outer - inner, 1e-9 * c(8, 8));
    }
    // Node 2's own radial/vertical coupling: its narrow ring 1.9975 to
    // 2.0025 under the unit radial traction k rho; only the outer disc
    // reaches past r = 2.
    {
        const double ro = 2.0025, ri = 1.9975, slope = 1.5 / (kPi * (ro * ro * ro - ri * ri * ri));
        const double w = k * (slope * ro) * ro * (1 - (2.0 / ro) * (2.0 / ro)) / (2 * e);
        EXPECT_NEAR(c(3, 2), w, 1e-9 * w);
        EXPECT_EQ(c(2, 3), c(3, 2));
    }
    // A radial ring load lifts nothing outside its ring, and a vertical
    // ring load moves nothing radially inside it: those terms are 0 and
    // every other term is positive in this sign convention.
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) {
            if (radial[i] == 0) continue;
            const double coupling = c(radial[i], vertical[j]);
            if (j > i) {
                EXPECT_EQ(coupling, 0.0) << i << "," << j;
            } else {
                EXPECT_GT(coupling, 0.0) << i << "," << j;
            }
            if (radial[j]) {
                EXPECT_GT(c(radial[i], radial[j]), 0.0);
            }
        }
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) EXPECT_GT(c(vertical[i], vertical[j]), 0.0);
}

TEST(HalfSpaceMatrix, SymmetricAndInverted) {
    const int elements[4] = {6, 5, 4, 5};
    const Matrices m = Build(Input(GradedRow(5.9, 12, elements), 8000.0, 0.4));
    ASSERT_TRUE(m.result.ok) << m.result.failure;
    EXPECT_EQ(m.c->order, 40);
    for (int i = 1; i <= 40; ++i)
        for (int j = 1; j <= 40; ++j) {
            ASSERT_EQ((*m.c)(i, j), (*m.c)(j, i));
            ASSERT_NEAR((*m.h)(i, j), (*m.h)(j, i), 1e-10 * MaxAbs(*m.h));
        }
    ExpectInverse(*m.c, *m.h, 1e-9);
    EXPECT_EQ(m.result.slowSeries, 0);
}

TEST(HalfSpaceMatrix, ScalesWithTheModulus) {
    const int elements[4] = {4, 4, 3, 3};
    const auto r = GradedRow(6.0, 10, elements);
    const Matrices one = Build(Input(r, 10000.0, 0.45));
    const Matrices two = Build(Input(r, 20000.0, 0.45));
    ASSERT_TRUE(one.result.ok && two.result.ok);
    const double hBig = MaxAbs(*one.h);
    for (int i = 1; i <= one.c->order; ++i)
        for (int j = 1; j <= one.c->order; ++j) {
            EXPECT_NEAR((*two.c)(i, j), 0.5 * (*one.c)(i, j), 1e-14 * std::fabs((*one.c)(i, j)));
            EXPECT_NEAR((*two.h)(i, j), 2.0 * (*one.h)(i, j), 1e-10 * hBig);
        }
}

TEST(HalfSpaceMatrix, ScalesWithLength) {
    // Displacements under unit loads fall like 1/length, stiffness grows
    // like length. Own rings scale exactly; the narrow rings keep their
    // fixed width, so the other terms follow to the order of
    // (width / spacing)^2.
    const std::vector<double> r = {0.0, 3.0, 6.0, 10.0, 15.0, 22.0, 30.0};
    const double s = 2.5;
    std::vector<double> scaled;
    for (double x : r) scaled.push_back(s * x);
    const Matrices one = Build(Input(r, 5000.0, 0.3));
    const Matrices big = Build(Input(scaled, 5000.0, 0.3));
    ASSERT_TRUE(one.result.ok && big.result.ok);
    const int n = static_cast<int>(r.size());
    for (int node = 1; node <= n; ++node) {
        const int vi = zs::HalfSpaceVertical(node, n), ui = zs::HalfSpaceRadial(node, n);
        EXPECT_NEAR((*big.c)(vi, vi), (*one.c)(vi, vi) / s, 1e-12 * (*one.c)(vi, vi));
        if (ui) {
            EXPECT_NEAR((*big.c)(ui, ui), (*one.c)(ui, ui) / s, 1e-12 * (*one.c)(ui, ui));
        }
    }
    const double cBig = MaxAbs(*one.c), hBig = MaxAbs(*one.h);
    for (int i = 1; i <= one.c->order; ++i)
        for (int j = 1; j <= one.c->order; ++j) {
            EXPECT_NEAR((*big.c)(i, j), (*one.c)(i, j) / s, 1e-5 * cBig) << i << "," << j;
            EXPECT_NEAR((*big.h)(i, j), (*one.h)(i, j) * s, 1e-4 * hBig * s) << i << "," << j;
        }
}

TEST(HalfSpaceMatrix, UniformCircleDeflectsLikeBoussinesq) {
    // A pressure p on a circle of radius a = 20.5 h, put on the nodes as
    // the load of each node's own ring; the circle's rim is the rim of the
    // ring of node 21.
    const double h = 0.25, p = 80.0, e = 10000.0, v = 0.4, a = 20.5 * h;
    std::vector<double> r;
    for (int i = 0; i <= 60; ++i) r.push_back(i * h);
    const int n = static_cast<int>(r.size());
    const Matrices m = Build(Input(r, e, v));
    ASSERT_TRUE(m.result.ok) << m.result.failure;
    std::vector<double> f(m.c->order + 1, 0.0);
    for (int node = 1; node <= 21; ++node) {
        const double ri = node == 1 ? 0.0 : r[node - 1] - h / 2, ro = r[node - 1] + h / 2;
        f[zs::HalfSpaceVertical(node, n)] = p * kPi * (ro * ro - ri * ri);
    }
    const double k = (1 + v) * (1 - 2 * v);
    for (int node = 1; node <= n; ++node) {
        const double rj = r[node - 1];
        SCOPED_TRACE(rj);
        double w = 0.0, u = 0.0;
        const int vj = zs::HalfSpaceVertical(node, n), uj = zs::HalfSpaceRadial(node, n);
        for (int i = 1; i <= m.c->order; ++i) w += (*m.c)(vj, i) * f[i];
        // Boussinesq, written out with the elliptic integrals.
        double exact;
        if (rj == 0.0)
            exact = 2 * (1 - v * v) * p * a / e;
        else if (rj < a)
            exact = 4 * (1 - v * v) * p * a * std::comp_ellint_2(rj / a) / (kPi * e);
        else
            exact = 4 * (1 - v * v) * p * rj / (kPi * e) *
                    (std::comp_ellint_2(a / rj) - (1 - (a / rj) * (a / rj)) * std::comp_ellint_1(a / rj));
        EXPECT_NEAR(w, exact, 0.01 * exact);
        if (uj) {
            for (int i = 1; i <= m.c->order; ++i) u += (*m.c)(uj, i) * f[i];
            // The rings next to the axis are coarse against their radius:
            // there the error is absolute, a small part of the rim value.
            const double uExact = rj <= a ? k * p * rj / (2 * e) : k * p * a * a / (2 * e * rj);
            EXPECT_NEAR(u, uExact, 0.015 * k * p * a / (2 * e));
            if (rj >= 8 * h) {
                EXPECT_NEAR(u, uExact, 0.01 * uExact);
            }
        }
    }
}

TEST(HalfSpaceMatrix, IncompressibleHalfSpaceHasNoCoupling) {
    const std::vector<double> r = {0.0, 1.0, 2.5, 4.0, 7.0};
    const Matrices m = Build(Input(r, 9000.0, 0.5));
    ASSERT_TRUE(m.result.ok);
    const int n = 5;
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) {
            const int va = zs::HalfSpaceVertical(a, n), ub = zs::HalfSpaceRadial(b, n);
            if (ub == 0) continue;
            EXPECT_EQ((*m.c)(va, ub), 0.0);
            EXPECT_EQ((*m.c)(ub, va), 0.0);
            EXPECT_NEAR((*m.h)(va, ub), 0.0, 1e-12 * MaxAbs(*m.h));
        }
}

TEST(HalfSpaceMatrix, LargestBottomRowAndTypicalMeshes) {
    struct Row {
        double a;
        int lateral;
        int elements[4];
    };
    const Row rows[] = {
        {5.9, 20, {10, 10, 10, 10}}, {6.0, 12, {4, 4, 4, 4}},
        {4.0, 30, {30, 30, 30, 31}},                           // 121 elements: the 242 bottom equations
        {10.0, 8, {1, 1, 1, 1}},     {6.0, 7, {1, 1, 1, 30}},  // coarse inside, fine outside: negative pivots
        {6.0, 30, {30, 3, 2, 1}},                              // the other way round
    };
    for (const Row& row : rows) {
        const auto r = GradedRow(row.a, row.lateral, row.elements);
        SCOPED_TRACE(r.size());
        const Matrices m = Build(Input(r, 7500.0, 0.45));
        ASSERT_TRUE(m.result.ok) << m.result.failure;
        EXPECT_EQ(m.c->order, 2 * (static_cast<int>(r.size()) - 1));
        ExpectInverse(*m.c, *m.h, 1e-8);
    }
}

TEST(HalfSpaceMatrix, NodeInsideTheNarrowRingWidthOfTheAxis) {
    // Node 2 lies closer to the axis than the narrow ring's half width: its
    // ring is cut at the axis instead of reaching to negative radii. The
    // flexibility of so uneven a row is not positive definite; it is
    // inverted all the same.
    const Matrices m = Build(Input({0.0, 0.001, 1.0, 2.0}, 5000.0, 0.3));
    ASSERT_TRUE(m.result.ok) << m.result.failure;
    EXPECT_GT(m.result.negativePivots, 0);
    ExpectInverse(*m.c, *m.h, 1e-8);
    for (int i = 1; i <= m.c->order; ++i)
        for (int j = 1; j <= m.c->order; ++j) {
            EXPECT_TRUE(std::isfinite((*m.c)(i, j)));
            EXPECT_TRUE(std::isfinite((*m.h)(i, j)));
        }
    // Node 3 sees node 2's vertical load as a point load near the axis.
    const double v = 0.3;
    EXPECT_NEAR((*m.c)(5, 3), (1 - v * v) / (kPi * 5000.0 * 1.0), 1e-4 * (*m.c)(5, 3));
}

TEST(HalfSpaceMatrix, UnusableInputIsAnErrorNotAMatrix) {
    struct Bad {
        const char* what;
        std::vector<double> radii;
        double e, v;
    };
    std::vector<double> tooMany(zs::kMaxHalfSpaceNodes + 1);
    for (std::size_t i = 0; i < tooMany.size(); ++i) tooMany[i] = static_cast<double>(i);
    const double nan = std::nan("");
    const Bad bad[] = {
        {"one node", {0.0}, 1000.0, 0.3},
        {"too many nodes", tooMany, 1000.0, 0.3},
        {"zero modulus", {0.0, 1.0, 2.0}, 0.0, 0.3},
        {"negative modulus", {0.0, 1.0, 2.0}, -5.0, 0.3},
        {"modulus not a number", {0.0, 1.0, 2.0}, nan, 0.3},
        {"Poisson ratio 1", {0.0, 1.0, 2.0}, 1000.0, 1.0},
        {"Poisson ratio not a number", {0.0, 1.0, 2.0}, 1000.0, nan},
        {"first node off the axis", {0.5, 1.0, 2.0}, 1000.0, 0.3},
        {"two nodes at one radius", {0.0, 1.0, 1.0, 2.0}, 1000.0, 0.3},
        {"radii inward", {0.0, 2.0, 1.0}, 1000.0, 0.3},
        {"radius not a number", {0.0, 1.0, nan}, 1000.0, 0.3},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        zs::HalfSpaceInput in;
        in.nodes = static_cast<int>(b.radii.size());
        for (std::size_t i = 0; i < b.radii.size() && i < zs::kMaxHalfSpaceNodes; ++i) in.radius[i + 1] = b.radii[i];
        in.modulus = b.e;
        in.poisson = b.v;
        const Matrices m = Build(in);
        EXPECT_FALSE(m.result.ok);
        EXPECT_EQ(m.result.failure.rfind("The half-space below the finite-element mesh cannot be built: ", 0), 0u)
            << m.result.failure;
    }
}

TEST(HalfSpaceMatrix, InversionStopsAtABadPivot) {
    auto c = std::make_unique<zs::HalfSpaceMatrix>();
    auto inv = std::make_unique<zs::HalfSpaceMatrix>();
    std::string why;
    int negative = -1;
    // Indefinite: the second pivot is 1 - 4 = -3; the inverse is
    // [[-1, 2], [2, -1]] / 3.
    c->order = 2;
    (*c)(1, 1) = 1;
    (*c)(1, 2) = (*c)(2, 1) = 2;
    (*c)(2, 2) = 1;
    ASSERT_TRUE(zs::MatInv(*c, *inv, &why, &negative));
    EXPECT_EQ(negative, 1);
    EXPECT_DOUBLE_EQ((*inv)(1, 1), -1.0 / 3);
    EXPECT_DOUBLE_EQ((*inv)(1, 2), 2.0 / 3);
    EXPECT_DOUBLE_EQ((*inv)(2, 2), -1.0 / 3);
    // Singular: the second pivot is 4 - 2 x 2 = 0.
    (*c)(2, 2) = 4;
    EXPECT_FALSE(zs::MatInv(*c, *inv, &why));
    EXPECT_NE(why.find("pivot 2 is zero"), std::string::npos) << why;
    // A zero first pivot, and a term that is not a number.
    (*c)(1, 1) = 0;
    EXPECT_FALSE(zs::MatInv(*c, *inv, &why));
    EXPECT_NE(why.find("pivot 1 is zero"), std::string::npos) << why;
    (*c)(1, 1) = std::nan("");
    EXPECT_FALSE(zs::MatInv(*c, *inv, &why));
    c->order = zs::kMaxBottomEquations + 1;
    EXPECT_FALSE(zs::MatInv(*c, *inv, &why));
    // A small positive definite case by hand: [[4, 2], [2, 3]]^-1 = [[3, -2], [-2, 4]] / 8.
    c->order = 2;
    (*c)(1, 1) = 4;
    (*c)(1, 2) = (*c)(2, 1) = 2;
    (*c)(2, 2) = 3;
    ASSERT_TRUE(zs::MatInv(*c, *inv, &why, &negative));
    EXPECT_EQ(negative, 0);
    EXPECT_DOUBLE_EQ((*inv)(1, 1), 3.0 / 8);
    EXPECT_DOUBLE_EQ((*inv)(1, 2), -2.0 / 8);
    EXPECT_DOUBLE_EQ((*inv)(2, 1), -2.0 / 8);
    EXPECT_DOUBLE_EQ((*inv)(2, 2), 4.0 / 8);
}

TEST(HalfSpaceMatrix, TakesTheMeshBottomRow) {
    auto mesh = std::make_unique<zs::Mesh>();
    mesh->nx = 3;
    const float radii[] = {0.0f, 1.5f, 4.0f, 9.0f};
    for (int i = 0; i < 4; ++i) mesh->r[i + 1] = radii[i];
    const zs::HalfSpaceInput in = zs::HalfSpaceOf(*mesh, 12000.0, 0.4);
    EXPECT_EQ(in.nodes, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(in.radius[i + 1], radii[i]);
    EXPECT_EQ(in.modulus, 12000.0);
    EXPECT_EQ(in.poisson, 0.4);
}

TEST(HalfSpaceMatrix, RunChoosesItsModulusAndPoissonRatio) {
    auto run = std::make_unique<zs::RunData>();
    run->in.layerCount = 3;
    run->in.layers[1].poisson = 0.3f;
    run->in.layers[2].poisson = 0.45f;
    run->in.bottomPoisson = 0.2f;  // read, never used
    run->in.bottomModulus = 25000.0f;
    run->mesh.springModulus = 9000.0f;
    run->mesh.nx = 2;
    run->mesh.r[2] = 3.0f;
    run->mesh.r[3] = 7.0f;
    run->in.bottomFlag = 0;
    zs::HalfSpaceInput in = zs::HalfSpaceOf(*run);
    EXPECT_EQ(in.modulus, 9000.0);
    EXPECT_EQ(in.poisson, 0.45f);
    EXPECT_EQ(in.nodes, 3);
    EXPECT_EQ(in.radius[3], 7.0);
    run->in.bottomFlag = 1;
    in = zs::HalfSpaceOf(*run);
    EXPECT_EQ(in.modulus, 25000.0);
    EXPECT_EQ(in.poisson, 0.45f);
}

TEST(HalfSpaceMatrix, BoussinesqDeflectionNeedsTheCircleLoad) {
    // The stiffness the other way round: the surface displacements of a
    // circle of radius a = 20.5 h under a pressure p (Boussinesq, and the
    // radial closed form) put on the nodes give back the ring loads of
    // the nodes inside the circle and next to nothing outside.
    const double h = 0.25, p = 80.0, e = 10000.0, v = 0.4, a = 20.5 * h;
    const int n = 81;
    std::vector<double> r;
    for (int i = 0; i < n; ++i) r.push_back(i * h);
    const Matrices m = Build(Input(r, e, v));
    ASSERT_TRUE(m.result.ok) << m.result.failure;
    const double k = (1 + v) * (1 - 2 * v);
    std::vector<double> d(m.c->order + 1, 0.0);
    for (int node = 1; node <= n; ++node) {
        const double rj = r[node - 1];
        double w;
        if (rj == 0.0)
            w = 2 * (1 - v * v) * p * a / e;
        else if (rj < a)
            w = 4 * (1 - v * v) * p * a * std::comp_ellint_2(rj / a) / (kPi * e);
        else
            w = 4 * (1 - v * v) * p * rj / (kPi * e) *
                (std::comp_ellint_2(a / rj) - (1 - (a / rj) * (a / rj)) * std::comp_ellint_1(a / rj));
        d[zs::HalfSpaceVertical(node, n)] = w;
        if (const int uj = zs::HalfSpaceRadial(node, n))
            d[uj] = rj <= a ? k * p * rj / (2 * e) : k * p * a * a / (2 * e * rj);
    }
    const double rimLoad = p * kPi * (a * a - 19.5 * h * 19.5 * h);  // the ring load of the rim node
    double total = 0.0;
    for (int node = 1; node <= n; ++node) {
        SCOPED_TRACE(node);
        const int vj = zs::HalfSpaceVertical(node, n), uj = zs::HalfSpaceRadial(node, n);
        double fv = 0.0, fu = 0.0;
        for (int i = 1; i <= m.c->order; ++i) fv += (*m.h)(vj, i) * d[i];
        total += fv;
        const double rj = r[node - 1], ri = node == 1 ? 0.0 : rj - h / 2, ro = rj + h / 2;
        if (node == 1) {
            EXPECT_NEAR(fv, p * kPi * ro * ro, 0.05 * p * kPi * ro * ro);
        } else if (node <= 21) {
            EXPECT_NEAR(fv, p * kPi * (ro * ro - ri * ri), 0.015 * p * kPi * (ro * ro - ri * ri));
        } else {
            EXPECT_NEAR(fv, 0.0, 0.015 * rimLoad);
        }
        if (uj) {
            for (int i = 1; i <= m.c->order; ++i) fu += (*m.h)(uj, i) * d[i];
            EXPECT_NEAR(fu, 0.0, 0.015 * rimLoad);
        }
    }
    EXPECT_NEAR(total, p * kPi * a * a, 0.002 * p * kPi * a * a);
}

}  // namespace
