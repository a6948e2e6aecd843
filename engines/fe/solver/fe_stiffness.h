#pragma once
// The axisymmetric 4-node element: its elasticity matrix, shape functions
// at a point, stiffness matrix and nodal displacements. Strains in the
// order radial, hoop, vertical, shear (r-z); element freedoms radial then
// vertical at the bottom-left, bottom-right, top-right and top-left node.
// All arithmetic in double precision over the mesh's stored values.
#include "engines/fe/solver/fe_run_data.h"

#include <array>
#include <stdexcept>

namespace zk::fe::solver {

// The report line of a collapsed or inverted element; the run ends after it.
constexpr const char* kJacobianText = "Error, zero or negative jacobian determinant.";
// A determinant at or below this ends the run.
constexpr double kSmallestJacobian = 0.000001;

// A Jacobian determinant at or below kSmallestJacobian at a point of an
// element. what() is kJacobianText.
class JacobianError : public std::runtime_error {
public:
    JacobianError(int element, double determinant)
        : std::runtime_error(kJacobianText), element_(element), determinant_(determinant) {}
    int Element() const { return element_; }  // 0 when not known
    double Determinant() const { return determinant_; }

private:
    int element_;
    double determinant_;
};

// An element whose modulus or Poisson ratio gives no elasticity matrix
// (not finite, a negative modulus, a ratio outside -1 < v < 0.5).
class MaterialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Matrix4 = std::array<std::array<double, 4>, 4>;
using Matrix8 = std::array<std::array<double, 8>, 8>;

// D of an isotropic material. Throws MaterialError naming `element`.
Matrix4 ElasticityMatrix(double modulus, double poisson, int element = 0);

// One element as gathered from the mesh.
struct ElementGeometry {
    int element = 0;
    std::array<int, 4> nodes{};
    std::array<double, 4> r{}, z{};
    std::array<int, 8> equations{};  // 0 = fixed
};
ElementGeometry GatherElement(const Mesh& m, int element);

// Shape functions and strain-displacement matrix at one point.
struct ShapePoint {
    std::array<double, 4> n{}, dndxi{}, dndeta{}, dndr{}, dndz{};
    double jacobian[2][2] = {};
    double inverse[2][2] = {};
    double determinant = 0.0;
    double radius = 0.0;
    std::array<std::array<double, 8>, 4> b{};
};
// Throws JacobianError when det J is not above kSmallestJacobian. On the
// axis (r not above 0.000001) the hoop term N/r is taken as dN/dr.
ShapePoint ShapeFunctions(const ElementGeometry& g, double xi, double eta);

// Gauss-Legendre points and weights of 1, 2 or 3 points per direction.
struct GaussRule {
    int count = 0;
    double point[3] = {};
    double weight[3] = {};
};
GaussRule GaussLegendre(int points);  // throws std::invalid_argument otherwise

// Element stiffness: sum of w_a w_b 2 pi det J r (B^T D B), exactly symmetric.
Matrix8 ElementStiffness(const ElementGeometry& g, double modulus, double poisson, int gaussPoints);
// Of element `element` of the run's mesh with its current modulus.
Matrix8 ElementStiffness(const Mesh& m, int element, int gaussPoints);

// The element's 8 nodal displacements from a 1-based displacement vector
// (index = equation number); 0 for a fixed freedom.
std::array<double, 8> ElementDisplacements(const Mesh& m, const double* displacement, int element);

}  // namespace zk::fe::solver
