// The axisymmetric element: its elasticity matrix against the Lame form,
// its stiffness against an integration written here in physical
// coordinates, its rigid-body and constant-strain behaviour on general
// quadrilaterals, the axis and the collapsed-element failures.
#include "engines/fe/solver/fe_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace zs = zk::fe::solver;

namespace {

// The reference integration runs in long double, so its own rounding stays below the 1e-12
// tolerance wherever that type is wider than double.
const long double kPiL = 3.141592653589793238462643383279502884L;

// Copies the corners in the order given and checks nothing, so the failure tests can pass flat and
// clockwise shapes through it. The element number 7 is what those tests expect back from the
// error.
zs::ElementGeometry Quad(const double r[4], const double z[4]) {
    zs::ElementGeometry g;
    g.element = 7;
    for (int i = 0; i < 4; ++i) {
        g.r[i] = r[i];
        g.z[i] = z[i];
    }
    return g;
}

// Nodes bottom-left, bottom-right, top-right, top-left of r0..r1 x z0..z1.
zs::ElementGeometry Rectangle(double r0, double r1, double z0, double z1) {
    // This order is counter-clockwise in r-z, which makes det J positive: a quarter of the
    // rectangle's area at every point.
    const double r[4] = {r0, r1, r1, r0}, z[4] = {z0, z0, z1, z1};
    return Quad(r, z);
}

// Gives the scale for the relative tolerances below. std::max keeps m when v is not a number, so a
// matrix of NaN comes out as 0 and not as NaN.
double MaxAbs(const zs::Matrix8& k) {
    double m = 0.0;
    for (const auto& row : k)
        for (double v : row) m = std::max(m, std::fabs(v));
    return m;
}

// The stiffness of a rectangle integrated directly in r and z: bilinear
// shape functions written in physical coordinates, D from the Lame
// constants, the 3 x 3 Gauss rule mapped onto the rectangle, long double.
// Hoop strain N/r; no point of the rule lies on the axis.
using Dense8 = long double[8][8];
void RectangleReference(long double r0, long double r1, long double z0, long double z1, long double E, long double v,
                        Dense8& k) {
    const long double lambda = E * v / ((1 + v) * (1 - 2 * v));
    const long double mu = E / (2 * (1 + v));
    long double D[4][4] = {};
    // The strain order is radial, hoop, vertical, shear. The three normal strains share lambda,
    // while shear stands alone with mu, because row 3 of B holds the full shear strain (the sum of
    // both cross derivatives).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) D[i][j] = lambda + (i == j ? 2 * mu : 0);
    D[3][3] = mu;
    const long double x = std::sqrt(0.6L);
    const long double pts[3] = {-x, 0, x}, wts[3] = {5.0L / 9, 8.0L / 9, 5.0L / 9};
    const long double A = (r1 - r0) * (z1 - z0);
    // The caller passes an uninitialised array and the loop below adds into it, so it has to be
    // cleared first.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) k[i][j] = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            // The outermost points sit at 0.7746 of the half width, so r stays above 0 even for a
            // rectangle touching the axis: for 0 to 1.5 the smallest r is 0.75 x 0.2254 = 0.169.
            // The division by r below depends on that.
            const long double r = (r0 + r1) / 2 + pts[a] * (r1 - r0) / 2;
            const long double z = (z0 + z1) / 2 + pts[b] * (z1 - z0) / 2;
            const long double N[4] = {(r1 - r) * (z1 - z) / A, (r - r0) * (z1 - z) / A, (r - r0) * (z - z0) / A,
                                      (r1 - r) * (z - z0) / A};
            const long double Nr[4] = {-(z1 - z) / A, (z1 - z) / A, (z - z0) / A, -(z - z0) / A};
            const long double Nz[4] = {-(r1 - r) / A, -(r - r0) / A, (r - r0) / A, (r1 - r) / A};
            long double B[4][8] = {};
            for (int n = 0; n < 4; ++n) {
                B[0][2 * n] = Nr[n];
                B[1][2 * n] = N[n] / r;
                B[3][2 * n] = Nz[n];
                B[2][2 * n + 1] = Nz[n];
                B[3][2 * n + 1] = Nr[n];
            }
            // The half widths are the Jacobian of the map from the unit square, and 2 pi r turns
            // the area into the volume of the whole ring, not of one radian. The hoop products N N
            // / r are in general no polynomials, so the rule is not exact for them; a comparison
            // has to use the same 3 x 3 points.
            const long double w = wts[a] * wts[b] * (r1 - r0) / 2 * (z1 - z0) / 2 * 2 * kPiL * r;
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j) {
                    long double s = 0;
                    for (int p = 0; p < 4; ++p)
                        for (int q = 0; q < 4; ++q) s += B[p][i] * D[p][q] * B[q][j];
                    k[i][j] += w * s;
                }
        }
}

// Nodal forces k u, with displacements and forces interleaved by node: radial at 2n, vertical at
// 2n + 1.
std::array<double, 8> Times(const zs::Matrix8& k, const std::array<double, 8>& u) {
    std::array<double, 8> f{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) f[i] += k[i][j] * u[j];
    return f;
}

}  // namespace

TEST(SolverElement, ElasticityMatrixIsTheLameFormAndRefusesUnusableMaterials) {
    const double cases[][2] = {{30000.0, 0.25}, {500000.0, 0.35}, {7500.0, 0.45}, {1.0, 0.0}, {2.0e6, -0.2}};
    for (const auto& c : cases) {
        const double E = c[0], v = c[1];
        SCOPED_TRACE(v);
        // For E = 30000 and v = 0.25, lambda = 7500 / (1.25 x 0.5) = 12000 and mu = 30000 / 2.5 =
        // 12000, so the normal diagonal is 36000 and the terms beside it 12000. The case v = -0.2
        // makes lambda negative, which is still a usable material.
        const double lambda = E * v / ((1 + v) * (1 - 2 * v)), mu = E / (2 * (1 + v));
        const zs::Matrix4 d = zs::ElasticityMatrix(E, v);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double expected = 0.0;
                if (i < 3 && j < 3) expected = lambda + (i == j ? 2 * mu : 0.0);
                if (i == 3 && j == 3) expected = mu;
                EXPECT_NEAR(d[i][j], expected, 1e-12 * E) << i << "," << j;
            }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // At v = 0.5 the factor 1 - 2v is zero and at v = -1 the factor 1 + v is, so lambda has no
    // finite value; v = 0.6 makes 1 - 2v negative.
    const double bad[][2] = {{1000.0, 0.5},
                             {1000.0, 0.6},
                             {1000.0, -1.0},
                             {-5.0, 0.3},
                             {nan, 0.3},
                             {1000.0, nan},
                             {std::numeric_limits<double>::infinity(), 0.3}};
    for (const auto& c : bad)
        EXPECT_THROW(zs::ElasticityMatrix(c[0], c[1], 12), zs::MaterialError) << c[0] << " " << c[1];
    try {
        // The loop above already requires this pair to throw, so this block has just the message
        // to check: it must name the element passed as third argument.
        zs::ElasticityMatrix(1000.0, 0.5, 12);
    } catch (const zs::MaterialError& e) {
        EXPECT_NE(std::string(e.what()).find("element 12"), std::string::npos) << e.what();
    }
}

TEST(SolverElement, GaussRulesIntegratePolynomialsOfDegreeTwoNMinusOneExactly) {
    for (int n = 1; n <= 3; ++n) {
        const zs::GaussRule rule = zs::GaussLegendre(n);
        for (int p = 0; p <= 2 * n - 1; ++p) {
            double sum = 0.0;
            // With p = 0 the point x = 0 relies on pow(0, 0) being 1; the sum is then that of the
            // weights, 2.
            for (int i = 0; i < n; ++i) sum += rule.weight[i] * std::pow(rule.point[i], p);
            // The integral of x^p over -1..1: odd powers cancel, even ones give 2 / (p + 1), for
            // example 2/3 for x^2.
            const double exact = p % 2 ? 0.0 : 2.0 / (p + 1);
            EXPECT_NEAR(sum, exact, 1e-15) << n << " points, x^" << p;
        }
    }
    for (int bad : {0, 4, -1}) EXPECT_THROW(zs::GaussLegendre(bad), std::invalid_argument);
}

TEST(SolverElement, RectangleStiffnessAgreesWithAnIndependentIntegration) {
    struct Case {
        double r0, r1, z0, z1, E, v;
    };
    const Case cases[] = {
        {2.0, 5.0, -3.0, 0.0, 500000.0, 0.35},    // off the axis
        {0.0, 1.5, -2.0, 0.0, 30000.0, 0.45},     // against the axis
        {10.0, 10.01, -7.02, -7.0, 7500.0, 0.4},  // small: det J = 0.00005
        {0.0, 0.004, -0.003, 0.0, 2.0e5, 0.25},   // small, on the axis: det J = 0.000003
        {48.0, 120.0, -150.0, -90.0, 12000.0, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r0);
        // Order 3 is required here, since the reference uses the 3 x 3 rule and the hoop terms
        // change with the number of points.
        const zs::Matrix8 k = zs::ElementStiffness(Rectangle(c.r0, c.r1, c.z0, c.z1), c.E, c.v, 3);
        Dense8 ref;
        RectangleReference(c.r0, c.r1, c.z0, c.z1, c.E, c.v, ref);
        const double scale = MaxAbs(k);
        ASSERT_GT(scale, 0.0);
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                // The tolerance is relative to the largest term, because small terms may be left
                // over from cancelling larger ones.
                EXPECT_NEAR(k[i][j], static_cast<double>(ref[i][j]), 1e-12 * scale) << i << "," << j;
                // Symmetry is compared exactly: a difference in the last bit between the two
                // halves fails.
                EXPECT_EQ(k[i][j], k[j][i]) << i << "," << j;
            }
    }
}

TEST(SolverElement, VerticalTranslationIsFreeAndConstantStrainGivesTheHoopResultant) {
    // Rectangles, a trapezoid and a skewed quadrilateral, counter-clockwise
    // in r-z; every Gauss order.
    const double shapes[][8] = {
        {1.0, 4.0, 4.0, 1.0, -2.0, -2.0, 0.0, 0.0},
        {0.0, 2.0, 2.0, 0.0, -1.0, -1.0, 0.0, 0.0},
        {3.0, 7.0, 6.0, 3.5, -4.0, -4.0, -1.0, -1.0},
        {2.0, 6.5, 7.0, 1.5, -5.0, -4.2, -0.5, -1.0},
    };
    const double E = 45000.0, v = 0.3;
    for (const auto& s : shapes) {
        // Each row of shapes holds four radii followed by four heights, hence s and s + 4.
        const zs::ElementGeometry g = Quad(s, s + 4);
        // Shoelace area of the quadrilateral.
        double area = 0.0;
        // For the trapezoid the sum is 16 + 17 - 2.5 - 11 = 19.5 and the area 9.75. A positive
        // result also confirms that the nodes run counter-clockwise.
        for (int i = 0; i < 4; ++i) area += g.r[i] * g.z[(i + 1) % 4] - g.r[(i + 1) % 4] * g.z[i];
        area /= 2.0;
        ASSERT_GT(area, 0.0);
        for (int order = 1; order <= 3; ++order) {
            SCOPED_TRACE(testing::Message() << "shape r0=" << s[0] << " order " << order);
            const zs::Matrix8 k = zs::ElementStiffness(g, E, v, order);
            const double scale = MaxAbs(k);
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j) ASSERT_EQ(k[i][j], k[j][i]);

            // Ones at the odd places move every node up by the same amount. The derivatives of the
            // shape functions sum to 0, so no strain and no force may arise.
            const auto rigid = Times(k, {0, 1, 0, 1, 0, 1, 0, 1});
            for (double f : rigid) EXPECT_NEAR(f, 0.0, 1e-12 * scale);

            // A uniform radial shift strains the hoop direction: it is no
            // rigid motion of a ring.
            const auto shift = Times(k, {1, 0, 1, 0, 1, 0, 1, 0});
            double largest = 0.0;
            for (double f : shift) largest = std::max(largest, std::fabs(f));
            EXPECT_GT(largest, 1e-3 * scale);

            // u_r = a r, u_z = b z strains uniformly (a, a, b, 0); the nodal
            // forces then sum to 2 pi sigma_hoop x area radially and to 0
            // vertically, since the shape functions sum to 1.
            const double a = 0.002, b = -0.003;
            std::array<double, 8> u{};
            for (int i = 0; i < 4; ++i) {
                u[2 * i] = a * g.r[i];
                u[2 * i + 1] = b * g.z[i];
            }
            const auto f = Times(k, u);
            const double lambda = E * v / ((1 + v) * (1 - 2 * v)), mu = E / (2 * (1 + v));
            // Hoop stress is lambda times the volume strain a + a + b plus 2 mu a. Here the volume
            // strain is 0.001, giving 25.96 + 69.23 = 95.19.
            const double hoop = lambda * (2 * a + b) + 2 * mu * a;
            double radial = 0.0, vertical = 0.0;
            for (int i = 0; i < 4; ++i) {
                radial += f[2 * i];
                vertical += f[2 * i + 1];
            }
            // The 1/r of the hoop strain cancels the r of the ring's volume, leaving a constant
            // times det J. That is linear over a quadrilateral, so even the one-point rule is
            // exact and one expected value serves all three orders.
            EXPECT_NEAR(radial, 2.0 * M_PI * hoop * area, 1e-10 * std::fabs(2.0 * M_PI * hoop * area));
            EXPECT_NEAR(vertical, 0.0, 1e-12 * scale);
        }
    }
}

TEST(SolverElement, OnTheAxisTheHoopTermTakesTheRadialDerivative) {
    const zs::ElementGeometry g = Rectangle(0.0, 2.0, -1.0, 0.0);
    // The element's axis edge: r = 0 at xi = -1.
    const zs::ShapePoint p = zs::ShapeFunctions(g, -1.0, 0.3);
    // The radius must be exactly 0 here, where N/r cannot be evaluated. With no radial
    // displacement on the axis, u/r tends to du/dr, so the hoop row has to equal dN/dr.
    EXPECT_EQ(p.radius, 0.0);
    EXPECT_DOUBLE_EQ(p.determinant, 0.5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(p.b[1][2 * i]));
        EXPECT_EQ(p.b[1][2 * i], p.dndr[i]) << i;
        EXPECT_EQ(p.b[1][2 * i + 1], 0.0);
    }
    // Off the axis the hoop term is N/r, by hand at the element's centre:
    // r = 1, N = 1/4, dN/dr = -+1/4 over the width 2.
    const zs::ShapePoint c = zs::ShapeFunctions(g, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(c.radius, 1.0);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(c.b[1][2 * i], 0.25);
    EXPECT_DOUBLE_EQ(c.b[0][0], -0.25);
    EXPECT_DOUBLE_EQ(c.b[0][2], 0.25);
    EXPECT_DOUBLE_EQ(c.b[2][1], -0.5);  // dN1/dz over the height 1
    EXPECT_DOUBLE_EQ(c.b[3][1], -0.25);
}

TEST(SolverElement, ACollapsedOrInvertedElementIsReportedNotIntegrated) {
    struct Case {
        const char* what;
        double r[4], z[4];
        double determinant;  // at the first Gauss point of the 3-point rule
    };
    const Case cases[] = {
        {"0.001 in square", {5.0, 5.001, 5.001, 5.0}, {-1.001, -1.001, -1.0, -1.0}, 0.00000025},
        {"flat", {1.0, 2.0, 2.0, 1.0}, {-1.0, -1.0, -1.0, -1.0}, 0.0},
        {"clockwise", {1.0, 1.0, 2.0, 2.0}, {-1.0, 0.0, 0.0, -1.0}, -0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zs::ElementGeometry g = Quad(c.r, c.z);
        try {
            zs::ElementStiffness(g, 1000.0, 0.3, 3);
            ADD_FAILURE() << "no error";
        } catch (const zs::JacobianError& e) {
            EXPECT_STREQ(e.what(), "Error, zero or negative jacobian determinant.");
            // The number set by Quad must travel with the error, so that a failure in a mesh can
            // be traced to its element.
            EXPECT_EQ(e.Element(), 7);
            EXPECT_NEAR(e.Determinant(), c.determinant, 1e-12);
        }
    }
    // Just above the limit the element is integrated.
    const zs::ElementGeometry fine = Rectangle(5.0, 5.0021, -1.0021, -1.0);
    // Here det J is 0.0021 x 0.0021 / 4 = 0.0000011, while the square above with 0.00000025 must
    // throw, so the limit lies between the two and is not zero.
    EXPECT_NO_THROW(zs::ElementStiffness(fine, 1000.0, 0.3, 3));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a plain test for a determinant below the limit would let
    // this one pass; the error is demanded all the same.
    EXPECT_THROW(zs::ShapeFunctions(Rectangle(0.0, nan, -1.0, 0.0), 0.0, 0.0), zs::JacobianError);
}

TEST(SolverElement, ElementDisplacementsTakeTheEquationsAndZeroForFixedFreedoms) {
    auto run = std::make_unique<zs::RunData>();
    zs::Mesh& m = run->mesh;
    m.elements = 1;
    m.nodes = 4;
    m.equations = 5;
    // The corners run bottom-left, bottom-right, top-right, top-left, with nodes 1 and 2 on top.
    // The result follows this order, not the node numbers.
    m.elementNodes[1] = {3, 4, 2, 1};
    m.dof[1] = {0, 1};
    m.dof[2] = {2, 3};
    m.dof[3] = {0, 0};
    m.dof[4] = {4, 5};
    const double x[6] = {0.0, 10.0, 20.0, 30.0, 40.0, 50.0};
    const auto u = zs::ElementDisplacements(m, x, 1);
    // Node 3 is fixed and gives 0, 0; node 4 takes equations 4 and 5; node 2 takes 2 and 3; node 1
    // is fixed radially and takes equation 1 vertically. Equations count from 1, so x[0] belongs
    // to none.
    const std::array<double, 8> expected = {0.0, 0.0, 40.0, 50.0, 20.0, 30.0, 0.0, 10.0};
    EXPECT_EQ(u, expected);
    // The mesh has one element, so number 2 must be refused.
    EXPECT_THROW(zs::ElementDisplacements(m, x, 2), std::out_of_range);
    // The system has 5 equations and x ends at index 5, so equation 6 would read past the array if
    // it were not refused.
    m.dof[4] = {4, 6};  // beyond the system
    EXPECT_THROW(zs::ElementDisplacements(m, x, 1), std::out_of_range);
}
