// The mesh, its numbering, the starting state of the elements and the tire
// load, checked on a tiny mesh worked out by hand and on closed forms.
#include "engines/fe/solver/fe_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zs = zk::fe::solver;

namespace {

const double kPi = 3.14159265358979;

// a = 2 in, N = 10: zones 0-2, 2-6, 6-12, 12-20 with one element each.
// Layers 4 in (1 element) and 10 in (2 elements): depth levels 0, -4, -9, -14.
std::unique_ptr<zs::RunData> TinyMesh() {
    auto run = std::make_unique<zs::RunData>();
    zs::RunInput& in = run->in;
    in.layerCount = 2;
    in.layers[0].type = zs::kAsphalt;
    in.layers[0].thickness = 4.0f;
    in.layers[0].poisson = 0.35f;
    in.layers[1].type = zs::kCohesive;
    in.layers[1].thickness = 10.0f;
    in.layers[1].poisson = 0.45f;
    in.zoneElements = {1, 1, 1, 1};
    in.layerElements[0] = 1;
    in.layerElements[1] = 2;
    in.contactRadius = 2.0f;
    in.lateralFactor = 10;
    in.tirePressure = 80.0f;
    zs::MeshDimensions(*run);
    zs::GenerateMesh(*run);
    return run;
}

}  // namespace

TEST(SolverMesh, TinyMeshDimensionsCoordinatesAndConnectivityByHand) {
    const auto run = TinyMesh();
    const zs::Mesh& m = run->mesh;
    EXPECT_EQ(m.nx, 4);
    EXPECT_EQ(m.nz, 3);
    EXPECT_EQ(m.elements, 12);
    EXPECT_EQ(m.nodes, 20);
    EXPECT_EQ(m.nodesPerRow, 5);
    EXPECT_EQ(m.nodesPerColumn, 4);
    EXPECT_EQ(m.bottomEquations, 8);
    EXPECT_EQ(m.boundaryNodes, 11);

    const float r[5] = {0, 2, 6, 12, 20};
    const float z[4] = {0, -4, -9, -14};
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FLOAT_EQ(m.r[n], r[(n - 1) % 5]);
        EXPECT_FLOAT_EQ(m.z[n], z[(n - 1) / 5]);
    }
    // Bottom-left, bottom-right, top-right, top-left.
    EXPECT_EQ(m.elementNodes[1], (std::array<int, 4>{6, 7, 2, 1}));
    EXPECT_EQ(m.elementNodes[4], (std::array<int, 4>{9, 10, 5, 4}));
    EXPECT_EQ(m.elementNodes[6], (std::array<int, 4>{12, 13, 8, 7}));
    EXPECT_EQ(m.elementNodes[12], (std::array<int, 4>{19, 20, 15, 14}));
    EXPECT_FLOAT_EQ(m.layerHeight[1], -4.0f);
    EXPECT_FLOAT_EQ(m.layerHeight[2], -5.0f);

    const int boundary[11] = {1, 6, 11, 16, 17, 18, 19, 20, 15, 10, 5};
    for (int k = 0; k < 11; ++k) EXPECT_EQ(m.boundaryNode[k + 1], boundary[k]) << k;
}

TEST(SolverMesh, EquationsSkipTheFixedRadialFreedomsAndEndWithTheBottomRow) {
    const auto run = TinyMesh();
    const zs::Mesh& m = run->mesh;
    // Each row: axis node vertical only, three inner nodes both, outer node
    // vertical only: 8 equations a row, 32 in all.
    const int expected[20][2] = {{0, 1},   {2, 3},   {4, 5},   {6, 7},   {0, 8},   {0, 9},   {10, 11},
                                 {12, 13}, {14, 15}, {0, 16},  {0, 17},  {18, 19}, {20, 21}, {22, 23},
                                 {0, 24},  {0, 25},  {26, 27}, {28, 29}, {30, 31}, {0, 32}};
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(m.dof[n][0], expected[n - 1][0]) << n;
        EXPECT_EQ(m.dof[n][1], expected[n - 1][1]) << n;
    }
    EXPECT_EQ(m.equations, 32);
    zs::HalfBandwidth(*run);
    // Element 2 spans equations 2 (node 2) to 13 (node 8).
    EXPECT_EQ(run->mesh.halfBandwidth, 12);
    EXPECT_EQ(run->mesh.halfBandwidth, 2 * (4 + 1) + 2);
}

TEST(SolverMesh, LargestAndTwentyWideMeshesFitTheBand) {
    struct Case {
        int zones[4];
        int down;
        int equations, band;
    };
    const Case cases[] = {{{30, 30, 30, 30}, 80, 19440, 244}, {{5, 5, 5, 5}, 10, 2 * 21 * 11 - 2 * 11, 44}};
    for (const Case& c : cases) {
        auto run = std::make_unique<zs::RunData>();
        run->in.layerCount = 1;
        run->in.layers[0].thickness = 100.0f;
        run->in.zoneElements = {c.zones[0], c.zones[1], c.zones[2], c.zones[3]};
        run->in.layerElements[0] = c.down;
        run->in.contactRadius = 6.0f;
        run->in.lateralFactor = 40;
        zs::MeshDimensions(*run);
        zs::GenerateMesh(*run);
        zs::HalfBandwidth(*run);
        EXPECT_EQ(run->mesh.equations, c.equations);
        EXPECT_EQ(run->mesh.halfBandwidth, c.band);
        // The last node sits at the outer bottom corner, N x a out.
        EXPECT_NEAR(run->mesh.r[run->mesh.nodes], 240.0, 1e-3);
        EXPECT_NEAR(run->mesh.z[run->mesh.nodes], -100.0, 1e-3);
    }
}

TEST(SolverMesh, TheLoadOfOneContactElementByHand) {
    auto run = TinyMesh();
    zs::LoadVector(*run);
    const auto& f = run->mesh.load[1];
    // Uniform p on r = 0..a, linear shape functions: 2 pi p a^2 / 6 at the
    // axis node and 2 pi p a^2 / 3 at r = a, downward.
    const double pa2 = 80.0 * kPi * 4.0;
    EXPECT_NEAR(f[5], -pa2 * 2.0 / 3.0, 1e-3);  // top-right: node 2, r = a
    EXPECT_NEAR(f[7], -pa2 / 3.0, 1e-3);        // top-left: node 1, the axis
    for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_FLOAT_EQ(f[i], 0.0f) << i;
    for (int e = 2; e <= zs::kMaxLoadedElements; ++e)
        for (float v : run->mesh.load[e]) ASSERT_EQ(v, 0.0f) << e;
}

TEST(SolverMesh, TheNodalLoadsAddUpToTheWheelLoad) {
    // a from P and p as the document computes it; 5 contact elements.
    const float P = 9000.0f, p = 80.0f;
    auto run = std::make_unique<zs::RunData>();
    run->in.layerCount = 1;
    run->in.layers[0].thickness = 50.0f;
    run->in.zoneElements = {5, 3, 3, 4};
    run->in.layerElements[0] = 4;
    run->in.contactRadius = static_cast<float>(std::sqrt(P / (p * kPi)));
    run->in.lateralFactor = 40;
    run->in.tirePressure = p;
    zs::MeshDimensions(*run);
    zs::GenerateMesh(*run);
    zs::LoadVector(*run);
    double vertical = 0.0, radial = 0.0;
    for (const auto& row : run->mesh.load)
        for (int i = 0; i < zs::kLoadValues; ++i) (i % 2 ? vertical : radial) += row[i];
    EXPECT_NEAR(vertical, -P, P * 1e-5);
    EXPECT_EQ(radial, 0.0);
}

TEST(SolverMesh, StartingModuliAndOverburdenPerMaterialType) {
    // Three layers, densities in lb/cu.in as during the analysis:
    // asphalt 4 in (1 element), granular 10 in (2), cohesive 20 in (1).
    auto run = std::make_unique<zs::RunData>();
    zs::RunInput& in = run->in;
    in.layerCount = 3;
    zs::Layer& ac = in.layers[0];
    ac = {};
    ac.type = zs::kAsphalt;
    ac.thickness = 4.0f;
    ac.density = 0.1f;
    ac.modulus = 500000.0f;
    ac.poisson = 0.35f;
    zs::Layer& base = in.layers[1];
    base.type = zs::kGranular;
    base.thickness = 10.0f;
    base.density = 0.08f;
    base.ko = 0.5f;
    base.k1 = 3000.0f;
    base.k2 = 0.5f;
    base.poisson = 0.4f;
    base.granularModel = 0;
    zs::Layer& sg = in.layers[2];
    sg.type = zs::kCohesive;
    sg.thickness = 20.0f;
    sg.density = 0.07f;
    sg.k2 = 7680.0f;
    sg.poisson = 0.45f;
    in.zoneElements = {1, 1, 1, 1};
    in.layerElements[0] = 1;
    in.layerElements[1] = 2;
    in.layerElements[2] = 1;
    in.contactRadius = 2.0f;
    in.lateralFactor = 10;
    zs::MeshDimensions(*run);
    zs::GenerateMesh(*run);
    zs::SetPoissonRatios(*run);
    zs::InitialModuli(*run);
    const zs::Mesh& m = run->mesh;
    ASSERT_EQ(m.elements, 16);
    // Mid-depths -2, -6.5, -11.5, -24:
    //   asphalt   sv = -2 x 0.1                      = -0.2
    //   granular  sv = -0.4 + (-6.5 + 4) x 0.08      = -0.6
    //             sv = -0.4 + (-11.5 + 4) x 0.08     = -1.0
    //   cohesive  sv = -(0.4 + 0.8) + (-24 + 14) x 0.07 = -1.9
    const float sv[4] = {-0.2f, -0.6f, -1.0f, -1.9f};
    // Granular model 0: E = K1 ((1 + 2 Ko) s)^K2 = 3000 sqrt(2 s).
    const double E[4] = {500000.0, 3000.0 * std::sqrt(1.2), 3000.0 * std::sqrt(2.0), 7680.0};
    const float nu[4] = {0.35f, 0.4f, 0.4f, 0.45f};
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 4; ++col) {
            const int e = zs::ElementAt(m, row, col);
            SCOPED_TRACE(e);
            EXPECT_NEAR(m.overburden[e], sv[row - 1], 1e-5);
            EXPECT_NEAR(m.modulus[e], E[row - 1], E[row - 1] * 1e-5);
            EXPECT_FLOAT_EQ(m.poisson[e], nu[row - 1]);
        }

    // Model 1 takes the lateral stress at rest alone: 3000 sqrt(0.5 x 1).
    base.granularModel = 1;
    EXPECT_NEAR(zs::GranularModulus(base, -1.0f), 3000.0 * std::sqrt(0.5), 1e-2);
}
