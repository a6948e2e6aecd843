// Section results: a column of linear layers in one-dimensional
// constrained compression against Hooke's law on both section kinds, the
// plot-file bytes of small cases written out by hand, the layer-boundary
// re-evaluation against polynomials, and the sections the mesh cannot hold.
#include "engines/fe/solver/fe_sections.h"

#include "engines/fe/solver/fe_assembly.h"
#include "engines/fe/solver/fe_mesh.h"

#include "platform/ftnio.h"
#include "tests/engines/fe/solver/column_fixture.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zs = zk::fe::solver;

namespace {

using zk_fe_test::ColumnLayer;
using zk_fe_test::kPi;

// A column 0..sum(widths) on the axis under pressure p on its whole top:
// rollers on both sides, the bottom fixed; the run input filled as the
// sections read it (linear layers, no weight).
std::unique_ptr<zs::RunData> Column(const std::vector<double>& widths, const std::vector<ColumnLayer>& layers, double p,
                                    double contactRadius) {
    auto run = zk_fe_test::Column(0.0, widths, layers, p);
    zs::RunInput& in = run->in;
    zs::Mesh& m = run->mesh;
    in.tirePressure = static_cast<float>(p);
    in.contactRadius = static_cast<float>(contactRadius);
    in.layerCount = static_cast<int>(layers.size());
    for (std::size_t k = 0; k < layers.size(); ++k) {
        in.layers[k].type = zs::kAsphalt;
        in.layers[k].thickness = static_cast<float>(layers[k].thickness);
        in.layers[k].modulus = static_cast<float>(layers[k].modulus);
        in.layers[k].poisson = static_cast<float>(layers[k].poisson);
        in.layerElements[k] = layers[k].elements;
        in.totalThickness += in.layers[k].thickness;
    }
    for (int j = 0; j <= m.nz; ++j) m.depthLevel[j + 1] = m.z[j * (m.nx + 1) + 1];
    double width = 0.0;
    for (double w : widths) width += w;
    in.lateralExtent = static_cast<float>(width);
    return run;
}

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Hooke's law in one-dimensional constrained compression under p: the
// vertical stress -p, the lateral stresses -p v / (1 - v), the vertical
// strain -p / M with M = E (1 - v) / ((1 + v)(1 - 2 v)), no lateral strain.
struct Constrained {
    double lateralStress, verticalStrain;
};
Constrained Hooke(const ColumnLayer& l, double p) {
    const double E = static_cast<float>(l.modulus), v = static_cast<float>(l.poisson);
    const double M = E * (1 - v) / ((1 + v) * (1 - 2 * v));
    return {-p * v / (1 - v), -p / M};
}

}  // namespace

TEST(SolverSections, AColumnUnderPressureFollowsHookesLawOnBothSectionKinds) {
    const double p = 80.0;
    const std::vector<ColumnLayer> layers = {{4.0, 2, 400000.0, 0.35}, {3.0, 1, 60000.0, 0.4}, {12.0, 4, 9000.0, 0.45}};
    auto run = Column({2.0, 3.0, 5.0}, layers, p, 6.0);
    zs::BandSystem system;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    const double* u = system.load.data();
    zs::RunInput& in = run->in;
    // Settlement below a depth z: the layers' strains integrated upward
    // from the fixed bottom.
    auto settlement = [&](double depth) {
        double s = 0.0, top = 0.0;
        for (const auto& l : layers) {
            const double bottom = top + l.thickness;
            const double inside = std::max(0.0, bottom - std::max(depth, top));
            s += Hooke(l, p).verticalStrain * inside;
            top = bottom;
        }
        return s;  // negative: down
    };
    auto layerAt = [&](double depth) {  // the lower layer at a boundary
        double top = 0.0;
        for (std::size_t k = 0; k < layers.size(); ++k) {
            top += layers[k].thickness;
            if (depth < top) return k;
        }
        return layers.size() - 1;
    };

    zk::test::ScratchDir dir;
    const std::string base = dir.File("run");
    in.nHorizontal = 3;
    in.sectionDepth[0] = 0.0f;
    in.sectionDepth[1] = 4.0f;  // the top of layer 2
    in.sectionDepth[2] = 10.5f;
    const zs::SectionOutcome h = zs::HorizontalSections(*run, u, {}, nullptr, base);
    ASSERT_TRUE(h.ok) << h.failure;
    ASSERT_EQ(h.rows.size(), 9u);
    const double mid[3] = {1.0, 3.5, 7.5};
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "section " << s << " element " << c);
            const zs::SectionRow& r = h.rows[s * 3 + c];
            const double depth = in.sectionDepth[s];
            const ColumnLayer& l = layers[layerAt(depth)];
            const Constrained k = Hooke(l, p);
            EXPECT_NEAR(r[0], mid[c], 1e-6);
            EXPECT_NEAR(r[1], 0.0, 1e-9);
            EXPECT_NEAR(r[2], settlement(depth), 1e-5 * std::fabs(settlement(0.0)));
            EXPECT_NEAR(r[3], k.lateralStress, 1e-4 * p);
            EXPECT_NEAR(r[4], k.lateralStress, 1e-4 * p);
            EXPECT_NEAR(r[5], -p, 1e-4 * p);
            EXPECT_NEAR(r[6], 0.0, 1e-4 * p);
            EXPECT_NEAR(r[7], 0.0, 1e-6 * std::fabs(k.verticalStrain));
            EXPECT_NEAR(r[8], 0.0, 1e-6 * std::fabs(k.verticalStrain));
            EXPECT_NEAR(r[9], k.verticalStrain, 1e-5 * std::fabs(k.verticalStrain));
            EXPECT_NEAR(r[10], 0.0, 1e-6 * std::fabs(k.verticalStrain));
        }
    EXPECT_EQ(ReadAll(base + ".rplt"), zs::PlotFileText(h.rows));

    // On the axis and off it: 2 + 2, 1 + 2 and 4 + 2 points, z from the top.
    in.nVertical = 2;
    in.sectionRadius[0] = 0.0f;
    in.sectionRadius[1] = 7.0f;  // beyond the loaded radius
    const zs::SectionOutcome v = zs::VerticalSections(*run, u, {}, nullptr, base);
    ASSERT_TRUE(v.ok) << v.failure;
    ASSERT_EQ(v.rows.size(), 2u * 13u);
    const double z[13] = {0, -1, -3, -4, -4, -5.5, -7, -7, -8.5, -11.5, -14.5, -17.5, -19};
    const int layerOf[13] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 13; ++i) {
            SCOPED_TRACE(testing::Message() << "vertical section " << s << " point " << i);
            const zs::SectionRow& r = v.rows[s * 13 + i];
            const Constrained k = Hooke(layers[layerOf[i]], p);
            EXPECT_NEAR(r[0], z[i], 1e-5);
            EXPECT_NEAR(r[2], settlement(-z[i]), 1e-5 * std::fabs(settlement(0.0)));
            // Each side of a boundary keeps its own layer's lateral stress.
            EXPECT_NEAR(r[3], k.lateralStress, 1e-4 * p);
            EXPECT_NEAR(r[4], k.lateralStress, 1e-4 * p);
            // The surface point outside the loaded radius carries nothing.
            EXPECT_NEAR(r[5], s == 1 && i == 0 ? 0.0 : -p, 1e-4 * p);
            EXPECT_NEAR(r[9], k.verticalStrain, 1e-5 * std::fabs(k.verticalStrain));
            if (s == 0) {
                EXPECT_EQ(r[6], 0.0);
                EXPECT_EQ(r[10], 0.0);
            }
        }
    EXPECT_EQ(v.rows[0][5], -p);  // exactly the contact pressure
    ASSERT_TRUE(v.critical.found);
    EXPECT_NEAR(v.critical.asphaltBottom, 0.0, 1e-9);
    EXPECT_NEAR(v.critical.secondLayerTop, -Hooke(layers[1], p).verticalStrain,
                1e-5 * -Hooke(layers[1], p).verticalStrain);
    EXPECT_NEAR(v.critical.subgradeTop, -Hooke(layers[2], p).verticalStrain,
                1e-5 * -Hooke(layers[2], p).verticalStrain);
    EXPECT_EQ(ReadAll(base + ".vplt"), zs::PlotFileText(v.rows));
}

TEST(SolverSections, PlotRecordsAreABlankAndE16Point8) {
    const std::vector<zs::SectionRow> rows = {
        {12.345678, -12.345678, 0.0, 1.0, -0.5, 1e-7, 123456789.0, -1e-12, 0.1, -0.000125, 99.999999999}};
    const std::string expected =
        "   0.12345678E+02\n"
        "  -0.12345678E+02\n"
        "   0.00000000E+00\n"
        "   0.10000000E+01\n"
        "  -0.50000000E+00\n"
        "   0.10000000E-06\n"
        "   0.12345679E+09\n"
        "  -0.10000000E-11\n"
        "   0.10000000E+00\n"
        "  -0.12500000E-03\n"
        "   0.10000000E+03\n";
    EXPECT_EQ(zs::PlotFileText(rows), expected);
}

TEST(SolverSections, AnUnloadedElementWritesItsPositionAndZeros) {
    // One element 2 in wide, nothing on it: the section row is r = 1 (its
    // mid-width) and ten zeros, on the horizontal and on the vertical file.
    auto run = Column({2.0}, {{5.0, 1, 30000.0, 0.3}}, 0.0, 1.0);
    zs::BandSystem system;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    zk::test::ScratchDir dir;
    const std::string base = dir.File("tiny");
    run->in.nHorizontal = 1;
    run->in.sectionDepth[0] = 2.5f;
    ASSERT_TRUE(zs::HorizontalSections(*run, system.load.data(), {}, nullptr, base).ok);
    std::string zeros;
    for (int i = 0; i < 10; ++i) zeros += "   0.00000000E+00\n";
    EXPECT_EQ(ReadAll(base + ".rplt"), "   0.10000000E+01\n" + zeros);

    run->in.nVertical = 1;
    run->in.sectionRadius[0] = 0.5f;
    ASSERT_TRUE(zs::VerticalSections(*run, system.load.data(), {}, nullptr, base).ok);
    std::string lines;
    for (const char* z : {"   0.00000000E+00\n", "  -0.25000000E+01\n", "  -0.50000000E+01\n"}) lines += z + zeros;
    EXPECT_EQ(ReadAll(base + ".vplt"), lines);
}

TEST(SolverSections, SectionsOutsideTheMeshAreRefusedAndLeaveThePlotFiles) {
    auto run = Column({2.0, 2.0}, {{6.0, 3, 30000.0, 0.3}}, 50.0, 2.0);
    zs::BandSystem system;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    zk::test::ScratchDir dir;
    const std::string base = dir.File("run");
    dir.Write("run.rplt", "earlier\n");
    dir.Write("run.vplt", "earlier\n");
    struct Case {
        double depth;
        const char* what;
    };
    for (const Case c : {Case{6.0, "at the mesh bottom"}, Case{6.5, "below it"}}) {
        SCOPED_TRACE(c.what);
        run->in.nHorizontal = 2;
        run->in.sectionDepth[0] = 1.0f;
        run->in.sectionDepth[1] = static_cast<float>(c.depth);
        const std::string reportPath = dir.File("run.cxo");
        zs::SectionOutcome h;
        {
            zk::ftn::RecordFile report(reportPath);
            h = zs::HorizontalSections(*run, system.load.data(), {}, &report, base);
            report.Close();
        }
        EXPECT_FALSE(h.ok);
        EXPECT_NE(h.failure.find("horizontal section"), std::string::npos) << h.failure;
        EXPECT_TRUE(h.rows.empty());
        const std::string text = ReadAll(reportPath);
        EXPECT_NE(text.find("Horizontal Section 1 at Depth of    1.00 inches"), std::string::npos);
        EXPECT_NE(text.find("\n Error! The required horizontal line is greater than the total depth\n"),
                  std::string::npos);
        EXPECT_EQ(text.find("Horizontal Section 2"), std::string::npos);
        EXPECT_EQ(ReadAll(base + ".rplt"), "earlier\n");
    }
    for (double radius : {4.0, 9.0}) {
        run->in.nVertical = 1;
        run->in.sectionRadius[0] = static_cast<float>(radius);
        const zs::SectionOutcome v = zs::VerticalSections(*run, system.load.data(), {}, nullptr, base);
        EXPECT_FALSE(v.ok) << radius;
        EXPECT_FALSE(v.critical.found);
        EXPECT_EQ(ReadAll(base + ".vplt"), "earlier\n");
    }
}

TEST(SolverSections, ReportTablesAndSiHeaders) {
    auto run = Column({2.0}, {{4.0, 2, 30000.0, 0.3}}, 50.0, 2.0);
    zs::BandSystem system;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    zk::test::ScratchDir dir;
    run->in.nHorizontal = 1;
    run->in.sectionDepth[0] = 0.0f;
    run->in.nVertical = 1;
    run->in.sectionRadius[0] = 0.0f;
    std::string english, si;
    for (int units : {zs::kEnglish, zs::kSI}) {
        run->in.units = units;
        const std::string path = dir.File(units == zs::kSI ? "si.cxo" : "en.cxo");
        {
            zk::ftn::RecordFile report(path);
            ASSERT_TRUE(zs::HorizontalSections(*run, system.load.data(), {}, &report, dir.File("p")).ok);
            ASSERT_TRUE(zs::VerticalSections(*run, system.load.data(), {}, &report, dir.File("p")).ok);
            report.Close();
        }
        (units == zs::kSI ? si : english) = ReadAll(path);
    }
    EXPECT_NE(english.find(" FINAL DISPLACEMENTS, STRESSES AND STRAINS\n\n\n\n"), std::string::npos);
    EXPECT_NE(english.find("\n Horizontal Section 1 at Depth of    0.00 inches\n"), std::string::npos);
    EXPECT_NE(english.find("\n Vertical Section 1 at Radial Distance of   0.00 inches\n"), std::string::npos);
    EXPECT_NE(si.find("\n Horizontal Section 1 at Depth of    0.00 mm\n"), std::string::npos);
    EXPECT_NE(english.find("\n R. Dist.  R. Disp.  Vert. Disp.  R. Strs.  Tang. Strs. Vert. Strs."), std::string::npos);
    // The surface line at depth 0: the axis node's displacements first.
    const double u0 = system.load[run->mesh.dof[1][1]];
    const std::string surface =
        "\n   0.0    " + zk::ftn::FormatE(0.0, 10, 4) + " " + zk::ftn::FormatE(u0, 10, 4) + "\n";
    EXPECT_NE(english.find(surface), std::string::npos) << surface;
    // Only the titles differ between the unit systems.
    std::string a = english, b = si;
    for (std::string* t : {&a, &b})
        for (const char* unit : {" inches\n", " mm\n"}) {
            std::size_t at;
            while ((at = t->find(unit)) != std::string::npos) t->replace(at, std::string(unit).size(), "\n");
        }
    EXPECT_EQ(a, b);
}

TEST(SolverSections, NevilleReproducesPolynomialsAndRefusesEqualAbscissae) {
    const double x[4] = {-1.0, 0.5, 2.0, 3.0};
    double y[4];
    auto cubic = [](double t) { return 2.0 - t + 0.5 * t * t - 0.25 * t * t * t; };
    for (int i = 0; i < 4; ++i) y[i] = cubic(x[i]);
    for (double at : {-2.0, 0.0, 1.0, 2.5, 4.0}) EXPECT_NEAR(zs::Neville(x, y, 4, at).value, cubic(at), 1e-12) << at;
    // Through two points: the straight line; its last correction is the step
    // from the nearer ordinate.
    const zs::NevilleValue line = zs::Neville(x, y, 2, 0.0);
    const double expected = y[0] + (y[1] - y[0]) * (0.0 - x[0]) / (x[1] - x[0]);
    EXPECT_NEAR(line.value, expected, 1e-12);
    EXPECT_NEAR(line.correction, expected - y[1], 1e-12);
    const double same[2] = {1.0, 1.0};
    EXPECT_THROW(zs::Neville(same, y, 2, 0.0), std::domain_error);
    EXPECT_THROW(zs::Neville(x, y, 0, 0.0), std::domain_error);
}

TEST(SolverSections, BoundaryPointsAreExtrapolatedFromEachSideOrJoined) {
    // Two layers of 3 and 2 elements: 5 + 4 points; values linear in z in
    // each layer with a jump at z = -6, boundary and end points spoiled.
    zs::RunInput in;
    in.layerCount = 2;
    in.layerElements[0] = 3;
    in.layerElements[1] = 2;
    const std::vector<double> z = {0, -1, -3, -5, -6, -6, -7, -9, -10};
    auto upper = [](double t) { return 10.0 + 2.0 * t; };
    auto lower = [](double t) { return -3.0 - 0.5 * t; };
    std::vector<double> v;
    for (std::size_t i = 0; i < z.size(); ++i) v.push_back(i < 5 ? upper(z[i]) : lower(z[i]));
    for (int spoilt : {0, 4, 5, 8}) v[spoilt] = 1e6;
    zs::ReevaluateJumping(in, z, v);
    EXPECT_NEAR(v[0], upper(0), 1e-12);
    EXPECT_NEAR(v[4], upper(-6), 1e-12);
    EXPECT_NEAR(v[5], lower(-6), 1e-12);
    EXPECT_NEAR(v[8], lower(-10), 1e-12);

    // Continuous: both boundary points from -3, -5, -7, -9 (a cubic through
    // them reproduces one), the surface kept.
    auto cubic = [](double t) { return 1.0 + 0.1 * t * t * t; };
    std::vector<double> c;
    for (double t : z) c.push_back(cubic(t));
    c[0] = 42.0;
    c[4] = c[5] = c[8] = -1e6;
    zs::ReevaluateContinuous(in, z, c);
    EXPECT_EQ(c[0], 42.0);
    EXPECT_NEAR(c[4], cubic(-6), 1e-9);
    EXPECT_EQ(c[4], c[5]);
    // The end from the straight line through -7 and -9.
    EXPECT_NEAR(c[8], cubic(-9) + (cubic(-9) - cubic(-7)) / 2.0, 1e-9);
}

TEST(SolverSections, TheAxisSectionThroughFourLayersHasOnePointPerElementAndTwoPerLayer) {
    const double p = 70.0;
    const std::vector<ColumnLayer> layers = {
        {3.0, 3, 450000.0, 0.35}, {8.0, 4, 40000.0, 0.4}, {12.0, 6, 20000.0, 0.4}, {40.0, 10, 8000.0, 0.45}};
    auto run = Column({3.0, 6.0}, layers, p, 6.0);
    zs::BandSystem system;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    zk::test::ScratchDir dir;
    run->in.nVertical = 1;
    run->in.sectionRadius[0] = 0.0f;
    const zs::SectionOutcome v = zs::VerticalSections(*run, system.load.data(), {}, nullptr, dir.File("run"));
    ASSERT_TRUE(v.ok) << v.failure;
    ASSERT_EQ(v.rows.size(), 31u);
    for (const zs::SectionRow& r : v.rows) {
        EXPECT_EQ(r[6], 0.0);
        EXPECT_EQ(r[10], 0.0);
    }
    // Points 5 and 6 (1-based) are the bottom of layer 1 and the top of
    // layer 2; the last layer begins at point 20.
    EXPECT_NEAR(v.rows[4][0], -3.0, 1e-5);
    EXPECT_NEAR(v.rows[5][0], -3.0, 1e-5);
    EXPECT_NEAR(v.rows[19][0], -23.0, 1e-5);
    EXPECT_NEAR(v.rows[30][0], -63.0, 1e-5);
    ASSERT_TRUE(v.critical.found);
    EXPECT_EQ(v.critical.asphaltBottom, std::fabs(v.rows[4][7]));
    EXPECT_EQ(v.critical.secondLayerTop, std::fabs(v.rows[5][9]));
    EXPECT_EQ(v.critical.subgradeTop, std::fabs(v.rows[19][9]));
    EXPECT_NEAR(v.critical.subgradeTop, -Hooke(layers[3], p).verticalStrain,
                1e-5 * -Hooke(layers[3], p).verticalStrain);
    // 17 characters and a line feed per value.
    EXPECT_EQ(ReadAll(dir.File("run.vplt")).size(), 31u * 11u * 18u);
}

TEST(SolverSections, AGranularPointIsLimitedByMohrCoulomb) {
    // One-dimensional compression with v = 0.1 leaves the lateral stress at
    // p v / (1 - v) = p / 9; a cohesionless layer with a 30 degree friction
    // angle holds at least p tan^2(45 - 15) = p / 3 beside a major stress p.
    const double p = 60.0;
    auto run = Column({4.0}, {{6.0, 3, 20000.0, 0.1}}, p, 4.0);
    zs::BandSystem system;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    zs::Layer& layer = run->in.layers[0];
    const std::vector<double> totalVertical(run->mesh.elements + 1, -p);
    const zs::PointValues linear = zs::EvaluatePoint(*run, system.load.data(), totalVertical, 2, 0, 0.0, 0.0);
    EXPECT_NEAR(linear.row[3], -p / 9.0, 1e-4 * p);
    layer.type = zs::kGranular;
    layer.frictionAngle = static_cast<float>(kPi / 6.0);
    layer.cohesion = 0.0f;
    const zs::PointValues limited = zs::EvaluatePoint(*run, system.load.data(), totalVertical, 2, 0, 0.0, 0.0);
    EXPECT_NEAR(limited.row[5], -p, 1e-4 * p);
    // The smaller lateral value is raised to the limit; the other stays.
    EXPECT_NEAR(std::max(limited.row[3], limited.row[4]), -p / 9.0, 1e-4 * p);
    EXPECT_NEAR(std::min(limited.row[3], limited.row[4]), -p / 3.0, 1e-4 * p);
    // The strains are those of the displacements, not of the limit.
    for (int i = 7; i <= 10; ++i) EXPECT_EQ(limited.row[i], linear.row[i]) << i;
}

TEST(SolverSections, ANonFiniteResultIsAFailureAndWritesNoPlotFile) {
    auto run = Column({2.0, 2.0}, {{6.0, 3, 30000.0, 0.3}}, 50.0, 2.0);
    zs::BandSystem system;
    ASSERT_TRUE(zs::SolveLinearStage(*run, system, 1).solved);
    system.load[run->mesh.dof[run->mesh.nx + 3][1]] = std::nan("");  // a node of the second row
    zk::test::ScratchDir dir;
    const std::string base = dir.File("run");
    run->in.nHorizontal = 1;
    run->in.sectionDepth[0] = 2.5f;
    run->in.nVertical = 1;
    run->in.sectionRadius[0] = 1.0f;
    const std::string reportPath = dir.File("run.cxo");
    zs::SectionOutcome h, v;
    {
        zk::ftn::RecordFile report(reportPath);
        h = zs::HorizontalSections(*run, system.load.data(), {}, &report, base);
        v = zs::VerticalSections(*run, system.load.data(), {}, &report, base);
        report.Close();
    }
    EXPECT_FALSE(h.ok);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(h.failure.empty());
    EXPECT_FALSE(std::ifstream(base + ".rplt").good());
    EXPECT_FALSE(std::ifstream(base + ".vplt").good());
    const std::string text = ReadAll(reportPath);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("NaN"), std::string::npos);
}
