// Deflections of the layered-elastic library against the backcalculation's
// forward model, where both apply (up to 5 layers, deflections only). The
// forward model keeps a fixed quadrature of its own; on the half-space its
// centre deflection is 2e-5 below the closed form, and over these pavements
// the two agree to about 4e-4 of the centre deflection.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engines/backcalc/chevronx.h"
#include "libs/chevron/layered_elastic.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pavement {
    std::vector<double> thickness, modulus, poisson;  // last layer semi-infinite
};

TEST(ChevronAgainstChevronx, DeflectionsAgree) {
    const Pavement cases[] = {
        {{0.0}, {30000}, {0.35}},
        {{5.0, 0.0}, {400000, 12000}, {0.35, 0.45}},
        {{3.5, 10.0, 0.0}, {450000, 45000, 9000}, {0.35, 0.35, 0.45}},
        {{2.0, 6.0, 12.0, 0.0}, {300000, 150000, 30000, 15000}, {0.3, 0.35, 0.4, 0.45}},
        {{6.0, 8.0, 200.0, 0.0}, {600000, 60000, 12000, 1.0e6}, {0.35, 0.35, 0.45, 0.3}},
    };
    const double load = 9000.0, pressure = 80.0, a = std::sqrt(load / (kPi * pressure));
    const double offsets[] = {0.0, 8.0, 12.0, 18.0, 24.0, 36.0, 48.0, 60.0};
    for (const Pavement& pv : cases) {
        const int n = static_cast<int>(pv.modulus.size());
        zk::rendal::LayeredSystem rs;
        rs.n = n;
        rs.load = load;
        rs.pressure = pressure;
        std::vector<zk::chevron::LayerProps> layers;
        for (int i = 0; i < n; ++i) {
            rs.poisson[i] = pv.poisson[i];
            if (i + 1 < n) rs.thickness[i] = pv.thickness[i];
            layers.push_back({pv.thickness[i], pv.modulus[i], pv.poisson[i]});
        }
        // The surface, inside the first layer, on its bottom and deeper down.
        const double h1 = n > 1 ? pv.thickness[0] : 5.0;
        double z[4] = {0.0, 0.5 * h1, h1, h1 + 12.0};
        const double zs[4] = {z[0], z[1], z[2], z[3]};
        double result[4][zk::rendal::kChevronxRowSlots] = {};
        int negative = 0;
        ASSERT_EQ(zk::rendal::Chevronx(rs, 8, 4, offsets, z, result, pv.modulus.data(), negative),
                  zk::rendal::kChevronxOk);

        zk::chevron::LayeredSystem sys(layers, pressure, a);
        std::vector<zk::chevron::EvalPoint> pts;
        for (double zz : zs) {
            int layer = 0;
            for (int i = 1; i < n; ++i)
                if (zz > sys.TopDepth(i)) layer = i;
            for (double r : offsets) pts.push_back({r, zz, layer});
        }
        std::vector<zk::chevron::Response> out;
        ASSERT_TRUE(sys.Evaluate(pts, &out));
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 8; ++j)
                EXPECT_NEAR(out[8 * k + j].dispZ, result[k][j], 1e-3 * out[0].dispZ)
                    << "layers=" << n << " z=" << zs[k] << " r=" << offsets[j];
    }
}

}  // namespace
