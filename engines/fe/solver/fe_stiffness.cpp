/*
 * Builds the 8 by 8 stiffness matrix of one ring-shaped element and picks that element's
 * displacements out of a system-wide vector. GatherElement checks the numbering and copies the
 * coordinates, modulus and Poisson ratio give the elasticity matrix, and a loop over Gauss points
 * adds up B^T D B from what ShapeFunctions returns at each point. Nothing is kept between calls,
 * and bad input leaves as an exception, so a caller gets a complete result or none.
 */
#include "engines/fe/solver/fe_stiffness.h"

#include <cmath>
#include <string>

namespace zk::fe::solver {

namespace {

const double kPi = 3.14159265358979323846;
// Natural coordinates of the bottom-left, bottom-right, top-right, top-left node.
const double kXi[4] = {-1.0, 1.0, 1.0, -1.0};
const double kEta[4] = {-1.0, -1.0, 1.0, 1.0};
// Radius up to which a point counts as lying on the axis, where N/r can no longer be divided out.
constexpr double kAxis = 0.000001;

// Callers of ElasticityMatrix may leave the element at 0, so the message then avoids naming a
// number.
std::string Named(int element) { return element > 0 ? "element " + std::to_string(element) : "an element"; }

}  // namespace

Matrix4 ElasticityMatrix(double modulus, double poisson, int element) {
    // A modulus of exactly 0 passes and gives an all-zero matrix, so the element adds no
    // stiffness.
    if (!std::isfinite(modulus) || modulus < 0.0)
        throw MaterialError("The modulus of " + Named(element) + " (" + std::to_string(modulus) +
                            ") cannot be analysed.");
    // Both ends are excluded because the divisors below vanish there: 1 + v at -1 and 1 - 2v at
    // 0.5.
    if (!std::isfinite(poisson) || poisson <= -1.0 || poisson >= 0.5)
        throw MaterialError("The Poisson ratio of " + Named(element) + " (" + std::to_string(poisson) +
                            ") is outside -1 to 0.5 (both excluded).");
    Matrix4 d{};
    // With modulus 1000 and ratio 0.25, f is 800, the diagonal 1200, the coupling 400 and the
    // shear term 400.
    const double f = modulus / (1.0 + poisson);
    const double diagonal = f * (1.0 - poisson) / (1.0 - 2.0 * poisson);
    const double coupling = f * poisson / (1.0 - 2.0 * poisson);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) d[i][j] = i == j ? diagonal : coupling;
    // Half of f is the shear modulus, which fits the full shear strain (du/dz + dw/dr) that row 3
    // of B produces.
    d[3][3] = f * 0.5;
    return d;
}

ElementGeometry GatherElement(const Mesh& m, int element) {
    // Elements count from 1. The mesh's own count is held against kMaxElements too, since a count
    // beyond the tables would let a bad index through.
    if (element < 1 || element > m.elements || m.elements > kMaxElements)
        throw std::out_of_range("element " + std::to_string(element) + " is not in the mesh");
    ElementGeometry g;
    g.element = element;
    g.nodes = m.elementNodes[element];
    for (int i = 0; i < 4; ++i) {
        const int n = g.nodes[i];
        if (n < 1 || n > m.nodes || m.nodes > kMaxNodes)
            throw std::out_of_range("element " + std::to_string(element) + " names node " + std::to_string(n) +
                                    ", which is not in the mesh");
        g.r[i] = m.r[n];
        g.z[i] = m.z[n];
        // Radial then vertical for each node, the same order as the columns of B, so entry i here
        // belongs to row and column i of the stiffness matrix.
        g.equations[2 * i] = m.dof[n][0];
        g.equations[2 * i + 1] = m.dof[n][1];
    }
    return g;
}

ShapePoint ShapeFunctions(const ElementGeometry& g, double xi, double eta) {
    ShapePoint p;
    for (int i = 0; i < 4; ++i) {
        // Each function is 1 at its own node and 0 at the other three, and the four add up to 1.
        // At the centre (0, 0) each is 0.25.
        p.n[i] = (1.0 + xi * kXi[i]) * (1.0 + eta * kEta[i]) / 4.0;
        p.dndxi[i] = kXi[i] * (1.0 + eta * kEta[i]) / 4.0;
        p.dndeta[i] = kEta[i] * (1.0 + xi * kXi[i]) / 4.0;
    }
    // Rows are the xi and eta directions, columns r and z. The sums rely on the zeros ShapePoint
    // starts with. A rectangle 2 wide and 4 high gives a diagonal of 1 and 2, hence a determinant
    // of 2, a quarter of its area. Nodes listed clockwise would make it negative.
    double(&j)[2][2] = p.jacobian;
    for (int i = 0; i < 4; ++i) {
        p.radius += p.n[i] * g.r[i];
        j[0][0] += p.dndxi[i] * g.r[i];
        j[0][1] += p.dndxi[i] * g.z[i];
        j[1][0] += p.dndeta[i] * g.r[i];
        j[1][1] += p.dndeta[i] * g.z[i];
    }
    p.determinant = j[0][0] * j[1][1] - j[0][1] * j[1][0];
    // The negated test also catches a NaN coordinate.
    if (!(p.determinant > kSmallestJacobian)) throw JacobianError(g.element, p.determinant);
    // Must stay behind the determinant test, which keeps these divisions away from zero.
    p.inverse[0][0] = j[1][1] / p.determinant;
    p.inverse[0][1] = -j[0][1] / p.determinant;
    p.inverse[1][0] = -j[1][0] / p.determinant;
    p.inverse[1][1] = j[0][0] / p.determinant;
    const bool onAxis = p.radius <= kAxis;
    for (int i = 0; i < 4; ++i) {
        p.dndr[i] = p.inverse[0][0] * p.dndxi[i] + p.inverse[0][1] * p.dndeta[i];
        p.dndz[i] = p.inverse[1][0] * p.dndxi[i] + p.inverse[1][1] * p.dndeta[i];
        const int cr = 2 * i, cz = 2 * i + 1;
        p.b[0][cr] = p.dndr[i];
        // The radial displacement is zero on the axis, so u/r tends to du/dr as r goes to 0. Using
        // that limit avoids a division by zero.
        p.b[1][cr] = onAxis ? p.dndr[i] : p.n[i] / p.radius;
        p.b[3][cr] = p.dndz[i];
        p.b[2][cz] = p.dndz[i];
        p.b[3][cz] = p.dndr[i];
    }
    return p;
}

// The weights of each rule add up to 2, the length of the interval -1 to 1. Slots beyond count
// stay 0.
GaussRule GaussLegendre(int points) {
    GaussRule rule;
    rule.count = points;
    switch (points) {
        case 1:
            rule.point[0] = 0.0;
            rule.weight[0] = 2.0;
            break;
        case 2: {
            const double x = 1.0 / std::sqrt(3.0);
            rule.point[0] = -x;
            rule.point[1] = x;
            rule.weight[0] = rule.weight[1] = 1.0;
            break;
        }
        case 3: {
            const double x = std::sqrt(0.6);
            rule.point[0] = -x;
            rule.point[1] = 0.0;
            rule.point[2] = x;
            rule.weight[0] = rule.weight[2] = 5.0 / 9.0;
            rule.weight[1] = 8.0 / 9.0;
            break;
        }
        default:
            throw std::invalid_argument("Gauss-Legendre rules of 1 to 3 points only, not " + std::to_string(points));
    }
    return rule;
}

Matrix8 ElementStiffness(const ElementGeometry& g, double modulus, double poisson, int gaussPoints) {
    const GaussRule rule = GaussLegendre(gaussPoints);
    const Matrix4 d = ElasticityMatrix(modulus, poisson, g.element);
    Matrix8 k{};
    for (int a = 0; a < rule.count; ++a)
        for (int b = 0; b < rule.count; ++b) {
            const ShapePoint p = ShapeFunctions(g, rule.point[a], rule.point[b]);
            // The factor 2 pi r turns the cross-section area into the volume of the full ring. For
            // a square from r = 0 to 2 and 2 high, the one-point rule gives 2 * 2 * 2 pi * 1 * 1 =
            // 8 pi, the volume of that cylinder.
            const double w = rule.weight[a] * rule.weight[b] * 2.0 * kPi * p.determinant * p.radius;
            // D B, then the upper triangle of B^T (D B).
            double db[4][8] = {};
            for (int s = 0; s < 4; ++s)
                for (int c = 0; c < 8; ++c)
                    for (int t = 0; t < 4; ++t) db[s][c] += d[s][t] * p.b[t][c];
            // Starting j at i leaves the lower half at zero until the mirror step after the
            // integration.
            for (int i = 0; i < 8; ++i)
                for (int j = i; j < 8; ++j) {
                    double sum = 0.0;
                    for (int s = 0; s < 4; ++s) sum += p.b[s][i] * db[s][j];
                    k[i][j] += w * sum;
                }
        }
    // Copying instead of computing the lower half keeps rounding from making the two halves
    // differ.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < i; ++j) k[i][j] = k[j][i];
    return k;
}

Matrix8 ElementStiffness(const Mesh& m, int element, int gaussPoints) {
    // Comes first because it rejects a bad element number before the modulus and ratio tables are
    // indexed with it.
    const ElementGeometry g = GatherElement(m, element);
    return ElementStiffness(g, m.modulus[element], m.poisson[element], gaussPoints);
}

std::array<double, 8> ElementDisplacements(const Mesh& m, const double* displacement, int element) {
    const ElementGeometry g = GatherElement(m, element);
    std::array<double, 8> u{};
    for (int i = 0; i < 8; ++i) {
        const int eq = g.equations[i];
        // Equation 0 is allowed here because it marks a fixed freedom. Anything above the system's
        // count would read past the solved values.
        if (eq < 0 || eq > m.equations)
            throw std::out_of_range("element " + std::to_string(element) + " names equation " + std::to_string(eq) +
                                    ", which is not in the system");
        // A fixed freedom yields 0 without touching slot 0 of the vector, which belongs to no
        // equation.
        u[i] = eq == 0 ? 0.0 : displacement[eq];
    }
    return u;
}

}  // namespace zk::fe::solver
