/*
 * Builds the finite-element model in run.mesh from the input counts, thicknesses and loads. Nodes
 * and elements are numbered from 1, row by row from the surface down and outward from the axis
 * within a row, and the loops over layers, the equation numbering and the bandwidth all depend on
 * that order. BuildModel runs the steps in the sequence they need, each one reading what earlier
 * ones left in the mesh.
 */
#include "engines/fe/solver/fe_mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zk::fe::solver {

void MeshDimensions(RunData& run) {
    const RunInput& in = run.in;
    Mesh& m = run.mesh;
    m.nx = 0;
    for (int k = 0; k < kZones; ++k) m.nx += in.zoneElements[k];
    m.nz = 0;
    for (int i = 0; i < in.layerCount; ++i) m.nz += in.layerElements[i];
    m.elements = m.nx * m.nz;
    m.nodes = (m.nx + 1) * (m.nz + 1);
    m.nodesPerRow = m.nx + 1;
    m.nodesPerColumn = m.nz + 1;
    // The bottom row has nx + 1 nodes with two freedoms each, less the radial ones fixed at the
    // axis and the outer corner: 2(nx + 1) - 2 = 2nx.
    m.bottomEquations = 2 * m.nx;
    m.boundaryNodes = m.nx + 2 * m.nz + 1;
    if (m.nx < 1 || m.nx > kMaxElementsAcross || m.nz < 1 || m.elements > kMaxElements || m.nodes > kMaxNodes)
        throw std::logic_error("mesh dimensions outside the tables");
}

void GenerateMesh(RunData& run) {
    const RunInput& in = run.in;
    Mesh& m = run.mesh;
    const int nx = m.nx, nz = m.nz, row = nx + 1;

    for (int e = 1; e <= m.elements; ++e) {
        const int j = (e - 1) / nx;
        // Corners run counter-clockwise from the lower left: lower left, lower right, upper right,
        // upper left. Here j is the number of full element rows above, and each adds one extra
        // node to the offset. With nx = 20, element 21 has j = 1 and nodes 42, 43, 23, 22.
        // OverburdenStress, LoadVector and UpdateModuli depend on this order.
        m.elementNodes[e] = {e + j + nx + 1, e + j + nx + 2, e + j + 1, e + j};
    }

    std::fill(m.r.begin(), m.r.end(), 0.0f);
    std::fill(m.z.begin(), m.z.end(), 0.0f);
    std::fill(m.depthLevel.begin(), m.depthLevel.end(), 0.0f);
    std::fill(m.layerHeight.begin(), m.layerHeight.end(), 0.0f);

    // Depth levels, surface first, each layer's elements of equal height.
    int level = 1;
    m.depthLevel[1] = 0.0f;
    for (int k = 0; k < in.layerCount; ++k) {
        // Negative, because z points up and the levels go down. A 6 inch layer of 3 elements gives
        // steps of -2.
        m.layerHeight[k + 1] = -(in.layers[k].thickness / static_cast<float>(in.layerElements[k]));
        for (int i = 0; i < in.layerElements[k]; ++i, ++level)
            m.depthLevel[level + 1] = m.depthLevel[level] + m.layerHeight[k + 1];
    }

    // Radial levels of the first row: zones 0-a, a-3a, 3a-6a and 6a-Na.
    const float a = in.contactRadius;
    // The spans add up to lateralFactor x a. With a = 6 and a factor of 20 they are 6, 12, 18 and
    // 84, together 120.
    const float zoneSpan[kZones] = {1.0f * a, 2.0f * a, 3.0f * a, static_cast<float>(in.lateralFactor - 6) * a};
    int node = 1;
    m.r[1] = 0.0f;
    for (int k = 0; k < kZones; ++k) {
        m.zoneWidth[k + 1] = zoneSpan[k] / static_cast<float>(in.zoneElements[k]);
        for (int i = 0; i < in.zoneElements[k]; ++i, ++node) m.r[node + 1] = m.r[node] + m.zoneWidth[k + 1];
    }
    for (int j = 1; j <= nz + 1; ++j) {
        const int first = (j - 1) * row;
        for (int i = 2; i <= row; ++i) m.r[first + i] = m.r[i];
        for (int i = 1; i <= row; ++i) m.z[first + i] = m.depthLevel[j];
    }

    // Boundary: down the axis, along the bottom outward, up the outer side.
    int b = 0;
    for (int j = 1; j <= nz + 1; ++j) m.boundaryNode[++b] = (j - 1) * row + 1;
    for (int i = 2; i <= row; ++i) m.boundaryNode[++b] = nz * row + i;
    // Starts one row above the bottom, as the corner is already listed. The parts hold nz + 1, nx
    // and nz nodes, which makes the nx + 2nz + 1 of MeshDimensions.
    for (int j = nz; j >= 1; --j) m.boundaryNode[++b] = j * row;

    // Radial freedom fixed on the axis and on the outer side (bottom corner
    // included); the bottom rests on the half-space, so it stays free.
    for (int n = 1; n <= m.nodes; ++n) m.dof[n] = {1, 1};
    for (int k = 1; k <= nz + 1; ++k) m.dof[m.boundaryNode[k]][0] = 0;
    // The last nz + 1 entries begin with the bottom corner, which closed the bottom part of the
    // list.
    for (int k = m.boundaryNodes - nz; k <= m.boundaryNodes; ++k) m.dof[m.boundaryNode[k]][0] = 0;

    int eq = 0;
    // Replaces the free flags by equation numbers in place, leaving 0 for a fixed freedom. Every
    // row gets 2nx equations, radial before vertical at a node, so the bottom row's are the last
    // 2nx and stand in the order the half-space matrix uses.
    for (int n = 1; n <= m.nodes; ++n)
        for (int d = 0; d < 2; ++d) m.dof[n][d] = m.dof[n][d] ? ++eq : 0;
    m.equations = eq;
}

void SetPoissonRatios(RunData& run) {
    Mesh& m = run.mesh;
    int e = 0;
    for (int k = 0; k < run.in.layerCount; ++k)
        for (int i = 0; i < run.in.layerElements[k] * m.nx; ++i) m.poisson[++e] = run.in.layers[k].poisson;
}

// The result is negative, as compression is. With 4 inches at 0.08 above and a mid-depth of 6
// inches in a layer of 0.07, s is 0.32, zc + h is -2 and the stress is -0.32 - 0.14 = -0.46 psi.
float OverburdenStress(const RunData& run, int element, int layer) {
    const Mesh& m = run.mesh;
    const auto& nodes = m.elementNodes[element];
    const float zc = (m.z[nodes[0]] + m.z[nodes[3]]) / 2.0f;
    float s = 0.0f, h = 0.0f;
    for (int k = 0; k < layer; ++k) {
        s += run.in.layers[k].thickness * run.in.layers[k].density;
        h += run.in.layers[k].thickness;
    }
    return -s + (zc + h) * run.in.layers[layer].density;
}

// With Ko = 0.5, an overburden of -2, K1 = 5000 and K2 = 0.5, the sum form gives x = 4 and 10000
// psi, the lateral form x = 1 and 5000 psi.
float GranularModulus(const Layer& layer, float overburden) {
    const float s = -overburden;
    const float x = layer.granularModel == 1 ? layer.ko * s : (1.0f + 2.0f * layer.ko) * s;
    return layer.k1 * std::pow(x, layer.k2);
}

void InitialModuli(RunData& run) {
    Mesh& m = run.mesh;
    int e = 0;
    for (int k = 0; k < run.in.layerCount; ++k) {
        const Layer& layer = run.in.layers[k];
        for (int i = 0; i < run.in.layerElements[k] * m.nx; ++i) {
            ++e;
            switch (layer.type) {
                case kAsphalt:
                    m.overburden[e] = OverburdenStress(run, e, k);
                    m.modulus[e] = layer.modulus;
                    break;
                case kGranular:
                    m.overburden[e] = OverburdenStress(run, e, k);
                    m.modulus[e] = GranularModulus(layer, m.overburden[e]);
                    break;
                case kCohesive:
                    m.overburden[e] = OverburdenStress(run, e, k);
                    // The starting value is the cohesive law's modulus at its break point, where
                    // the stress difference equals k1.
                    m.modulus[e] = layer.k2;
                    break;
                default:
                    break;
            }
        }
    }
}

// Integrates pressure x 2 pi r over each loaded top edge into per-element loads, two slots per
// corner, radial then vertical. Three Gauss points are exact here, as r times a shape function is
// quadratic. For one element from 0 to 6 inches at 100 psi the inner node gets about -3770 lb and
// the outer -7540, together the full -11310.
void LoadVector(RunData& run, int gaussPoints) {
    Mesh& m = run.mesh;
    for (auto& row : m.load) row.fill(0.0f);
    static const float kPoints[3] = {-0.7745967f, 0.0f, 0.7745967f};
    static const float kWeights[3] = {0.5555556f, 0.8888889f, 0.5555556f};
    if (gaussPoints != 3) throw std::logic_error("the load is integrated with 3 points");
    const double pi = 4.0 * std::atan(1.0);
    const float p = run.in.tirePressure;
    const int loaded = run.in.zoneElements[0];
    for (int l = 1; l <= loaded; ++l) {
        // Going from the outer end to the inner makes drdxi negative, which turns a positive
        // pressure into a downward load.
        const int n1 = l + 1, n2 = l;  // the top edge, outer end first
        const float r1 = m.r[n1], r2 = m.r[n2], z1 = m.z[n1], z2 = m.z[n2];
        int first = 0;
        for (int c = 0; c < 4; ++c)
            if (m.elementNodes[l][c] == n1) first = c;
        const int second = (first + 1) % 4;
        for (int g = 0; g < gaussPoints; ++g) {
            const float xi = kPoints[g], w = kWeights[g];
            const float N1 = (1.0f - xi) / 2.0f, N2 = (1.0f + xi) / 2.0f;
            const float r = N1 * r1 + N2 * r2;
            const float q = N1 * p + N2 * p;
            const float t = 0.0f;
            const float drdxi = (r2 - r1) / 2.0f, dzdxi = (z2 - z1) / 2.0f;
            const float tr = t * drdxi - q * dzdxi;
            const float tz = q * drdxi + t * dzdxi;
            const float Ni[2] = {N1, N2};
            const int slot[2] = {first, second};
            for (int i = 0; i < 2; ++i) {
                const float f = static_cast<float>(2.0 * pi) * r * Ni[i] * w;
                m.load[l][2 * slot[i]] += f * tr;
                m.load[l][2 * slot[i] + 1] += f * tz;
            }
        }
    }
}

// For an element away from both sides the spread runs from the upper left radial to the lower
// right vertical equation, 2nx + 3, so the half-bandwidth is 2nx + 4: 44 for nx = 20.
void HalfBandwidth(RunData& run) {
    Mesh& m = run.mesh;
    int widest = 0;
    for (int e = 1; e <= m.elements; ++e) {
        int lo = 0, hi = 0;
        for (int n : m.elementNodes[e])
            for (int eq : m.dof[n]) {
                if (eq == 0) continue;
                if (lo == 0 || eq < lo) lo = eq;
                if (eq > hi) hi = eq;
            }
        widest = std::max(widest, hi - lo);
    }
    m.halfBandwidth = widest + 1;
    if (m.halfBandwidth > kBandColumns) throw std::logic_error("half-bandwidth beyond the band storage");
}

// GenerateMesh needs the dimensions; the starting moduli need its depths, the load its radii and
// corner lists, the bandwidth its equation numbers.
void BuildModel(RunData& run) {
    MeshDimensions(run);
    GenerateMesh(run);
    SetPoissonRatios(run);
    InitialModuli(run);
    LoadVector(run, 3);
    HalfBandwidth(run);
}

}  // namespace zk::fe::solver
