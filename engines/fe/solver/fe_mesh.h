#pragma once
// The axisymmetric model of the pavement: a structured grid of 4-node
// elements in the r-z plane (r outward from the load's axis, z up with 0 at
// the surface), its degree-of-freedom numbering, the starting state of each
// element, the nodal load of the tire contact and the half-bandwidth.
// Lengths in inches, stresses in psi, densities in lb/cu.in.
#include "engines/fe/solver/fe_run_data.h"

namespace zk::fe::solver {

// Mesh dimensions from the zone and layer element counts (checked by
// CheckRunInput beforehand).
void MeshDimensions(RunData& run);
// Node coordinates, element nodes, boundary list, fixities and equations.
void GenerateMesh(RunData& run);
// Each element takes its layer's Poisson ratio.
void SetPoissonRatios(RunData& run);
// Overburden stress at each element's mid-depth and its starting modulus.
void InitialModuli(RunData& run);
// Overburden of one element of layer `layer` (0-based): minus the weight of
// the material above the element's mid-depth.
float OverburdenStress(const RunData& run, int element, int layer);
// The granular power law: K1 x (Ko s or (1 + 2 Ko) s) ^ K2 with s = -sv.
float GranularModulus(const Layer& layer, float overburden);
// Nodal loads of the tire pressure on the top faces of zone 1's elements.
void LoadVector(RunData& run, int gaussPoints = 3);
// Largest spread of one element's non-zero equation numbers, plus 1.
void HalfBandwidth(RunData& run);

// The whole model of a run read and converted for the analysis: mesh
// dimensions, nodes and equations, Poisson ratios, starting moduli, the
// tire load (3 Gauss points) and the half-bandwidth.
void BuildModel(RunData& run);

// Elements of a 1-based row and column.
inline int ElementAt(const Mesh& m, int row, int column) { return (row - 1) * m.nx + column; }

}  // namespace zk::fe::solver
