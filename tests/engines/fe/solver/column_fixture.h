#pragma once
// The test column of the finite-element solver's tests: linear layers in a
// column under uniform pressure, meshed as the pavement mesh is.
#include "engines/fe/solver/fe_mesh.h"

#include <memory>
#include <vector>

namespace zk_fe_test {

namespace zs = zk::fe::solver;

inline const double kPi = 3.14159265358979323846;

struct ColumnLayer {
    double thickness;
    int elements;
    double modulus, poisson;
};

// A column r0..r0 + sum(widths) under pressure p on its top: radial
// freedoms fixed on both sides (rollers), the bottom row fixed, elements
// and nodes numbered row by row from the surface as the pavement mesh is.
inline std::unique_ptr<zs::RunData> Column(double r0, const std::vector<double>& widths,
                                           const std::vector<ColumnLayer>& layers, double p) {
    auto run = std::make_unique<zs::RunData>();
    zs::Mesh& m = run->mesh;
    const int nx = static_cast<int>(widths.size());
    int nz = 0;
    for (const auto& l : layers) nz += l.elements;
    m.nx = nx;
    m.nz = nz;
    m.elements = nx * nz;
    m.nodes = (nx + 1) * (nz + 1);
    std::vector<double> rs{r0}, zs{0.0};
    for (double w : widths) rs.push_back(rs.back() + w);
    for (const auto& l : layers)
        for (int i = 0; i < l.elements; ++i) zs.push_back(zs.back() - l.thickness / l.elements);
    int eq = 0;
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            const int n = j * (nx + 1) + i + 1;
            m.r[n] = static_cast<float>(rs[i]);
            m.z[n] = static_cast<float>(zs[j]);
            const bool side = i == 0 || i == nx, bottom = j == nz;
            m.dof[n][0] = side || bottom ? 0 : ++eq;
            m.dof[n][1] = bottom ? 0 : ++eq;
        }
    m.equations = eq;
    int e = 0, row = 0;
    for (const auto& l : layers)
        for (int k = 0; k < l.elements; ++k, ++row)
            for (int i = 0; i < nx; ++i) {
                ++e;
                const int tl = row * (nx + 1) + i + 1;
                m.elementNodes[e] = {tl + nx + 1, tl + nx + 2, tl + 1, tl};
                m.modulus[e] = static_cast<float>(l.modulus);
                m.poisson[e] = static_cast<float>(l.poisson);
            }
    // Consistent nodal loads of p on the annulus ra..rb of each top element:
    // 2 pi p L (2 ra + rb) / 6 at ra and 2 pi p L (ra + 2 rb) / 6 at rb, down.
    for (int i = 0; i < nx; ++i) {
        const double ra = rs[i], rb = rs[i + 1], L = rb - ra;
        m.load[i + 1][7] = static_cast<float>(-2.0 * kPi * p * L * (2.0 * ra + rb) / 6.0);  // top-left
        m.load[i + 1][5] = static_cast<float>(-2.0 * kPi * p * L * (ra + 2.0 * rb) / 6.0);  // top-right
    }
    zs::HalfBandwidth(*run);
    return run;
}

}  // namespace zk_fe_test
