// Whole finite-element runs against what they must reproduce: a homogeneous
// half-space against the Boussinesq closed forms with a mesh-refinement
// study, three linear layers against the layered-elastic solver of
// chevron.so, the vertical equilibrium of the wheel load, and a nonlinear
// pavement whose final moduli, critical strains and lives are checked
// against the material laws and the fatigue and rut models worked out here
// from the run's own files, and SI units that change only what is printed.
#include "engines/fe/solver/fe_driver.h"
#include "libs/chevron/layered_elastic.h"
#include "tests/engines/fe/solver/pavement_input.h"

#include "tests/support/refinement_rate.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zs = zk::fe::solver;
using zk_fe_test::PavementCase;

namespace {

const double kPi = 3.14159265358979323846;

// Row of a plot file: position, ur, uz, sr, st, sz, trz, er, et, ez, grz.
enum Column { kPos, kUr, kUz, kSr, kSt, kSz, kTrz, kEr, kEt, kEz, kGrz };
using Row = std::array<double, 11>;

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The plot file as the result plots read it: one value a record, 11 a point.
std::vector<Row> PlotRows(const std::string& path) {
    std::istringstream in(ReadAll(path));
    std::vector<Row> rows;
    Row row{};
    int i = 0;
    double v;
    while (in >> v) {
        row[i++] = v;
        if (i == 11) {
            rows.push_back(row);
            i = 0;
        }
    }
    EXPECT_EQ(i, 0) << path << " ends inside a point";
    return rows;
}

struct Outcome {
    zs::RunResult result;
    zs::RunFigures figures;
    std::unique_ptr<zs::RunData> run = std::make_unique<zs::RunData>();
    std::vector<Row> horizontal, vertical;
    std::string report, summary;
    bool resultFiles = false;  // any plot or summary file on disk
};

// Runs the case in a scratch folder and reads back its files.
Outcome RunCase(const PavementCase& c) {
    zk::test::ScratchDir dir;
    zk::test::ScopedCwd cwd(dir.Path());
    Outcome o;
    o.run->in = zk_fe_test::PavementInput(c);
    o.result = zs::Drive(*o.run, {}, &o.figures);
    for (const char* ext : {".rplt", ".vplt", ".cxs"}) o.resultFiles |= zk::test::FileExists(c.base + ext);
    o.report = ReadAll(c.base + ".cxo");
    if (o.result.ran) {
        o.horizontal = PlotRows(c.base + ".rplt");
        o.vertical = PlotRows(c.base + ".vplt");
        o.summary = ReadAll(c.base + ".cxs");
    }
    return o;
}

double ContactRadius(const PavementCase& c) { return std::sqrt(c.wheelLoad / (c.tirePressure * kPi)); }

// --------------------------------------------------------------- Boussinesq

// Uniform pressure p on a disc of radius a over a homogeneous half-space
// (E, v), on the axis at depth z: settlement (downward positive) and the
// vertical stress (negative in compression).
double BoussinesqSettlement(double p, double a, double e, double v, double z) {
    const double R = std::sqrt(a * a + z * z);
    return p * (1 + v) / e * (a * a / R + (1 - 2 * v) * (R - z));
}
double BoussinesqVerticalStress(double p, double a, double z) {
    const double R = std::sqrt(a * a + z * z);
    return -p * (1 - z * z * z / (R * R * R));
}

PavementCase HalfSpaceCase(int refinement) {
    PavementCase c;
    c.base = "halfspace";
    // No weight: only the load's stresses.
    c.layers = {zk_fe_test::LinearLayer("Soil", 36.0f, 30000.0f, 0.35f, 0.0f, 0.5f)};
    c.layerElements = {9 * refinement};
    const int zones[4] = {3, 3, 3, 6};
    for (int k = 0; k < 4; ++k) c.zones[k] = zones[k] * refinement;
    c.lateralFactor = 40;
    c.bottomFlag = 1;
    c.bottomModulus = 30000.0f;
    c.bottomPoisson = 0.35f;
    c.depths = {12.0f};
    c.radii = {0.0f};
    c.summary = false;
    return c;
}

struct HalfSpaceErrors {
    double surface = 0, deflection = 0, stress = 0;  // relative; stress relative to p
};

HalfSpaceErrors HalfSpaceRun(int refinement) {
    const PavementCase c = HalfSpaceCase(refinement);
    const Outcome o = RunCase(c);
    EXPECT_TRUE(o.result.ran) << o.result.failure;
    HalfSpaceErrors err;
    if (!o.result.ran) return err;
    const double a = ContactRadius(c), p = c.tirePressure, e = 30000.0, v = 0.35f;
    EXPECT_EQ(o.figures.iterations, 1);  // linear: one solution
    for (const Row& row : o.vertical) {
        const double z = -row[kPos];
        const double w = BoussinesqSettlement(p, a, e, v, z);
        const double du = std::fabs(-row[kUz] - w) / w;
        if (z == 0.0)
            err.surface = du;
        else
            err.deflection = std::max(err.deflection, du);
        // The stress below the first few inches (the surface point carries
        // the contact pressure by construction).
        if (z >= 3.0) err.stress = std::max(err.stress, std::fabs(row[kSz] - BoussinesqVerticalStress(p, a, z)) / p);
    }
    return err;
}

}  // namespace

TEST(WholeRun, AHomogeneousHalfSpaceSettlesAndCarriesItsStressAsBoussinesqSays) {
    // One layer over a bottom of the same material: the whole is the
    // homogeneous half-space. Four meshes, each twice as fine as the last
    // in both directions; the tolerances follow the refinement study
    // (errors measured: surface 3.7%, 0.98%, 0.24%, 0.08%; deflection at
    // depth 4.8%, 1.6%, 0.43%, 0.36%; vertical stress 1.2%, 1.4%, 0.58%,
    // 0.57% of p), with room for rounding. What remains on the finest mesh
    // comes from the lateral boundary at 40 contact radii.
    struct Level {
        int refinement;
        HalfSpaceErrors tolerance;
    } levels[] = {
        {1, {0.045, 0.055, 0.02}},
        {2, {0.012, 0.02, 0.02}},
        {4, {0.004, 0.006, 0.008}},
        {8, {0.0015, 0.005, 0.008}},
    };
    std::vector<double> surface;
    for (const Level& l : levels) {
        SCOPED_TRACE(l.refinement);
        const HalfSpaceErrors e = HalfSpaceRun(l.refinement);
        std::printf("refinement %d: surface %.4f, deflection at depth %.4f, vertical stress %.4f of p\n", l.refinement,
                    e.surface, e.deflection, e.stress);
        EXPECT_LT(e.surface, l.tolerance.surface);
        EXPECT_LT(e.deflection, l.tolerance.deflection);
        EXPECT_LT(e.stress, l.tolerance.stress);
        surface.push_back(e.surface);
    }
    // The surface error falls at least by half with each refinement: an
    // observed order above 1 (measured 1.9, 2.0, 1.6).
    const std::vector<double> rates = zk_test::RefinementRates(surface, 2.0);
    ASSERT_EQ(rates.size(), surface.size() - 1);
    for (std::size_t k = 0; k < rates.size(); ++k) {
        std::printf("refinement %d to %d: observed order %.2f\n", levels[k].refinement, levels[k + 1].refinement,
                    rates[k]);
        EXPECT_GT(rates[k], 1.0) << "from refinement " << levels[k].refinement;
    }
}

namespace {

// ------------------------------------------------------- three linear layers

PavementCase ThreeLinearLayers() {
    PavementCase c;
    c.base = "linear";
    c.layers = {zk_fe_test::LinearLayer("Asphalt", 4.0f, 500000.0f, 0.35f, 0.0f),
                zk_fe_test::LinearLayer("Base", 8.0f, 30000.0f, 0.4f, 0.0f),
                zk_fe_test::LinearLayer("Subgrade", 50.5f, 7500.0f, 0.45f, 0.0f)};
    c.layerElements = {8, 12, 30};
    const int zones[4] = {12, 12, 12, 60};
    for (int k = 0; k < 4; ++k) c.zones[k] = zones[k];
    c.lateralFactor = 40;
    c.bottomFlag = 1;  // the subgrade goes on below the mesh
    c.bottomModulus = 7500.0f;
    c.bottomPoisson = 0.45f;
    c.depths = {2.0f, 20.0f, 45.0f};
    c.radii = {0.0f};
    return c;
}

}  // namespace

TEST(WholeRun, ThreeLinearLayersAgreeWithTheLayeredElasticSolution) {
    const PavementCase c = ThreeLinearLayers();
    const Outcome o = RunCase(c);
    ASSERT_TRUE(o.result.ran) << o.result.failure;
    const double a = ContactRadius(c);
    const zk::chevron::LayeredSystem layered({{4.0, 500000.0, 0.35f}, {8.0, 30000.0, 0.4f}, {0.0, 7500.0, 0.45f}},
                                             c.tirePressure, a);
    std::vector<zk::chevron::Response> r;
    ASSERT_TRUE(layered.Evaluate({{0, 0, 0}, {0, 4, 0}, {0, 4, 1}, {0, 12, 2}, {0, 62.5, 2}}, &r));

    // The axis section: the bottom of layer 1 and the top of the layers
    // below are the points the critical strains come from.
    const std::vector<Row>& v = o.vertical;
    const int topBase = 8 + 2, topSubgrade = topBase + 12 + 2;
    ASSERT_EQ(v.size(), static_cast<std::size_t>(8 + 12 + 30 + 6));
    struct Line {
        const char* what;
        double fe, layered, tolerance;
    } lines[] = {
        {"surface deflection (in)", -v[0][kUz], r[0].dispZ, 0.02},
        {"deflection at the mesh bottom, 62.5 in (in)", -v.back()[kUz], r[4].dispZ, 0.03},
        {"radial strain, bottom of asphalt", v[topBase - 1][kEr], r[1].strainR, 0.03},
        {"vertical strain, top of base", v[topBase][kEz], r[2].strainZ, 0.03},
        {"vertical strain, top of subgrade", v[topSubgrade][kEz], r[3].strainZ, 0.03},
        {"vertical stress, top of subgrade (psi)", v[topSubgrade][kSz], r[3].sigmaZ, 0.03},
    };
    std::printf("%-45s %14s %14s %9s\n", "", "finite element", "layered", "diff");
    for (const Line& l : lines) {
        const double diff = (l.fe - l.layered) / l.layered;
        std::printf("%-45s %14.6g %14.6g %8.2f%%\n", l.what, l.fe, l.layered, 100.0 * diff);
        EXPECT_NEAR(diff, 0.0, l.tolerance) << l.what;
    }
    // The critical strains the summary uses are these points' magnitudes.
    // (The plot file holds nine digits.)
    EXPECT_NEAR(o.figures.critical.asphaltBottom, std::fabs(v[topBase - 1][kEr]),
                2e-8 * std::fabs(v[topBase - 1][kEr]));
    EXPECT_NEAR(o.figures.critical.subgradeTop, std::fabs(v[topSubgrade][kEz]), 2e-8 * std::fabs(v[topSubgrade][kEz]));
}

TEST(WholeRun, HorizontalSectionsWellBelowTheLoadCarryTheWheelLoad) {
    // The sides are rollers (no vertical traction), so the vertical stress
    // on a horizontal section, integrated over the mesh's width, carries
    // the wheel load. Each element's mid-width value stands for its ring;
    // the sections lie well below the load, where no stress is cut at the
    // contact pressure or at zero tension.
    struct Case {
        const char* what;
        PavementCase c;
        std::vector<float> depths;
    } cases[] = {
        {"homogeneous half-space", HalfSpaceCase(4), {12.0f, 24.0f, 35.0f}},
        {"three linear layers", ThreeLinearLayers(), {20.0f, 45.0f}},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.c.depths = k.depths;
        const Outcome o = RunCase(k.c);
        ASSERT_TRUE(o.result.ran) << o.result.failure;
        const zs::Mesh& m = o.run->mesh;
        ASSERT_EQ(o.horizontal.size(), k.depths.size() * m.nx);
        for (std::size_t s = 0; s < k.depths.size(); ++s) {
            SCOPED_TRACE(k.depths[s]);
            double force = 0.0;
            for (int e = 0; e < m.nx; ++e) {
                const Row& row = o.horizontal[s * m.nx + e];
                const double r1 = m.r[e + 1], r2 = m.r[e + 2];
                EXPECT_NEAR(row[kPos], 0.5 * (r1 + r2), 1e-5 * r2);
                force += row[kSz] * kPi * (r2 * r2 - r1 * r1);
            }
            std::printf("%s, section at %4.1f in: %.1f lb of %.1f lb\n", k.what, k.depths[s], -force, k.c.wheelLoad);
            EXPECT_NEAR(-force, k.c.wheelLoad, 0.02 * k.c.wheelLoad);
        }
    }
}

namespace {

// ------------------------------------------------------ a nonlinear pavement

// The value after `label` on its line of `text`.
double ValueAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    if (at == std::string::npos) return NAN;
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// The moduli of the report's equivalent-moduli block, by layer.
std::vector<double> EquivalentModuli(const std::string& report, int layers) {
    std::vector<double> moduli;
    std::size_t at = report.find(" Layer     Name     Modulus (Psi.)");
    EXPECT_NE(at, std::string::npos);
    std::istringstream lines(report.substr(at));
    std::string line;
    std::getline(lines, line);
    while (static_cast<int>(moduli.size()) < layers && std::getline(lines, line))
        if (line.size() > 20) moduli.push_back(std::strtod(line.c_str() + 20, nullptr));
    return moduli;
}

// Principal values (largest first) of radial, hoop, vertical and r-z shear.
std::array<double, 3> Principal(const Row& row) {
    const double c = 0.5 * (row[kSr] + row[kSz]);
    const double h = std::hypot(0.5 * (row[kSr] - row[kSz]), row[kTrz]);
    std::array<double, 3> p = {c + h, row[kSt], c - h};
    std::sort(p.begin(), p.end(), [](double x, double y) { return x > y; });
    return p;
}

}  // namespace

TEST(WholeRun, ANonlinearPavementConvergesToModuliItsLawsGiveAtItsStresses) {
    PavementCase c = zk_fe_test::TypicalPavement();
    const zs::Layer base = c.layers[1], subgrade = c.layers[2];
    // A vertical section through the centres of the third column of
    // elements (zone 1: eleven elements across the contact radius).
    const double a = ContactRadius(c);
    c.radii = {0.0f, static_cast<float>(2.5 * a / 11.0)};
    const Outcome o = RunCase(c);
    ASSERT_TRUE(o.result.ran) << o.result.failure;

    // Settled within the limit, after more than one solution; the report
    // says so.
    EXPECT_GE(o.figures.iterations, 2);
    EXPECT_LT(o.figures.iterations, zs::kMaxIterations);
    EXPECT_LT(o.figures.convergence, 0.001);
    EXPECT_EQ(ValueAfter(o.report, "Number of iterations to reach convergence = "), o.figures.iterations);
    EXPECT_NEAR(ValueAfter(o.report, "Relative error of convergence = "), o.figures.convergence,
                1e-4 * o.figures.convergence + 1e-12);

    // Each element the section passes through at its centre: its final
    // modulus is what its law gives at the stresses reported there. The
    // laws are worked out here from the principal values; the stresses
    // come from the last solution, worked out with the moduli of the update
    // that followed it, so they differ by that update's change: up to about
    // 5% element by element while the moduli as a whole changed by less
    // than 0.1% in squared measure (measured: base 5.1%, subgrade 3.2%).
    const zs::Mesh& m = o.run->mesh;
    const int points = c.layerElements[0] + c.layerElements[1] + c.layerElements[2] + 6;
    ASSERT_EQ(o.vertical.size(), static_cast<std::size_t>(2 * points));
    const int column = 3;
    ASSERT_NEAR(0.5 * (m.r[column] + m.r[column + 1]), c.radii[1], 1e-5);
    double worst[2] = {0.0, 0.0};
    int row = 0, first = points;  // the second section's rows
    for (int k = 0; k < 3; ++k) {
        for (int i = 1; i <= c.layerElements[k]; ++i) {
            const Row& v = o.vertical[first + i];
            const int e = (row + i - 1) * m.nx + column;
            const std::array<double, 3> p = Principal(v);
            double law = m.modulus[e];
            if (k == 1) {
                law = base.k1 * std::pow(-(p[0] + p[1] + p[2]), base.k2);  // bulk stress
            } else if (k == 2) {
                const double d = p[0] - p[2];
                law = d <= subgrade.k1 ? subgrade.k2 + subgrade.k3 * (subgrade.k1 - d)
                                       : subgrade.k2 + subgrade.k4 * (d - subgrade.k1);
            }
            if (k > 0) worst[k - 1] = std::max(worst[k - 1], std::fabs(law - m.modulus[e]) / m.modulus[e]);
        }
        first += c.layerElements[k] + 2;
        row += c.layerElements[k];
    }
    std::printf("largest difference of the law and the final modulus: base %.4f, subgrade %.4f\n", worst[0], worst[1]);
    EXPECT_LT(worst[0], 0.08);
    EXPECT_LT(worst[1], 0.08);
    // The asphalt kept its modulus.
    EXPECT_EQ(m.modulus[1], 500000.0f);

    // Critical strains: the axis section's points, as the summary prints them.
    const std::vector<Row>& axis = o.vertical;
    const int topBase = c.layerElements[0] + 2, topSubgrade = topBase + c.layerElements[1] + 2;
    const double et = std::fabs(axis[topBase - 1][kEr]), eb = std::fabs(axis[topBase][kEz]),
                 es = std::fabs(axis[topSubgrade][kEz]), d0 = std::fabs(axis[0][kUz]);
    const std::string& s = o.summary;
    EXPECT_NEAR(ValueAfter(s, "Maximum tensile (radial) strain in the asphalt layer = "), et, 6e-4 * et);
    EXPECT_NEAR(ValueAfter(s, "Compressive (vertical) strain at the top of base = "), eb, 6e-4 * eb);
    EXPECT_NEAR(ValueAfter(s, "Compressive (vertical) strain at top of roadbed = "), es, 6e-4 * es);

    // Lives by the fatigue and rut models, from the report's equivalent
    // moduli and the axis section.
    const std::vector<double> moduli = EquivalentModuli(o.report, 3);
    ASSERT_EQ(moduli.size(), 3u);
    const double eac = moduli[0], ebase = moduli[1], esg = moduli[2];
    EXPECT_EQ(eac, 500000.0);
    const double D = 70.0, h1 = 4.0, visc = 270.0, T = 59.0, RD = 0.5;  // the input's 0.7 as a percentage
    const double S = 13.965 - 1.5 * std::log(d0) + 0.008 * D - 0.097 * std::log(et) + 1.51 * std::log(h1) -
                     1.529 * std::log(visc) + 0.023 * std::log(eac) - 0.446 * std::log(ebase) - 0.658 * std::log(esg);
    const double fatigue = std::pow(10.0, S);
    const double Q = RD / (-0.016 * h1 + 0.033 * std::log(d0) + 0.011 * T - 0.01 * std::log(visc));
    const double R = 0.657 * std::pow(1000.0 * eb, 0.097) - 2.703 + 0.271 * std::pow(1000.0 * es, 0.883);
    const double rut = std::exp((Q - R + 0.034 * std::log(eac / esg)) / 0.258);
    std::printf("d0 %.5g in, strains %.4g %.4g %.4g, moduli %.0f %.0f %.0f: fatigue %.4g, rut %.4g\n", d0, et, eb, es,
                eac, ebase, esg, fatigue, rut);
    EXPECT_NEAR(ValueAfter(s, "Allowable ESAL applications based on fatigue life = "), fatigue, 2e-3 * fatigue);
    EXPECT_NEAR(ValueAfter(s, "Allowable ESAL applications based on rut depth = "), rut, 2e-3 * rut);
}

namespace {

// The typical pavement on a coarse mesh, quick to run.
zk_fe_test::PavementCase SmallPavement() {
    zk_fe_test::PavementCase small = zk_fe_test::TypicalPavement();
    small.layerElements = {4, 4, 10};
    const int zones[4] = {4, 4, 4, 8};
    for (int k = 0; k < 4; ++k) small.zones[k] = zones[k];
    return small;
}

}  // namespace

// Values the analysis cannot take are refused before anything is written:
// no report holding only the echo of the input, no plot or summary file,
// and an earlier run's files as they were.
TEST(WholeRun, ARunRefusedForItsValuesSaysWhichAndWritesNoFile) {
    const zk_fe_test::PavementCase small = SmallPavement();
    struct Case {
        const char* what;
        void (*change)(PavementCase&);
        const char* failure;
    } cases[] = {
        {"an asphalt without stiffness", [](PavementCase& c) { c.layers[0].modulus = 0.0f; },
         "The modulus of layer 1 (Asphalt), 0 psi, is not above 0."},
        {"a modulus that is not a number", [](PavementCase& c) { c.layers[0].modulus = NAN; },
         "The modulus of layer 1 (Asphalt), nan psi, is not above 0."},
        {"an infinite modulus", [](PavementCase& c) { c.layers[0].modulus = INFINITY; },
         "The modulus of layer 1 (Asphalt), inf psi, is not above 0."},
        {"a Poisson ratio of 0.5", [](PavementCase& c) { c.layers[1].poisson = 0.5f; },
         "The Poisson ratio of layer 2 (Base), 0.5, is outside -1 to 0.5 (both excluded)."},
        {"a cohesive roadbed without a starting modulus", [](PavementCase& c) { c.layers[2].k2 = 0.0f; },
         "The starting modulus of layer 3 (Subgrade) (K2) is 0 psi at element"},
        {"a granular base without K1", [](PavementCase& c) { c.layers[1].k1 = 0.0f; },
         "The starting modulus of layer 2 (Base) (from K1, K2 and the weight above it) is 0 psi at element"},
        {"a section below the mesh",
         [](PavementCase& c) {
             c.depths = {3.0f, 70.0f};
         },
         "The horizontal section at 70.00 in does not lie within the mesh: it reaches below the total depth."},
        {"a section beyond the lateral boundary",
         [](PavementCase& c) {
             c.radii = {0.0f, 500.0f};
         },
         "The vertical section at 500.00 in does not lie within the mesh: it reaches beyond its outer edge."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PavementCase c = small;
        k.change(c);
        zk::test::ScratchDir dir;
        zk::test::ScopedCwd cwd(dir.Path());
        for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) dir.Write(c.base + ext, "an earlier run");
        auto run = std::make_unique<zs::RunData>();
        run->in = zk_fe_test::PavementInput(c);
        int stages = 0;
        const zs::RunResult r = zs::Drive(*run, [&](std::int32_t) {
            ++stages;
            return 0;
        });
        EXPECT_FALSE(r.ran);
        EXPECT_FALSE(r.stopped);
        EXPECT_EQ(r.failure.find(k.failure), 0u) << r.failure;
        EXPECT_EQ(stages, 0);  // not even started
        for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"})
            EXPECT_EQ(zk::test::ReadFile(c.base + ext), "an earlier run") << ext;
        EXPECT_EQ(dir.Names().size(), 4u);
    }
}

// A run that fails while it solves says why (for the log) and puts none of
// its files in place: the last good run's report, plot and summary files
// stay byte for byte, and no temporary file of the run is left.
TEST(WholeRun, ARunThatFailsWhileSolvingLeavesTheEarlierResultsWhole) {
    PavementCase c = SmallPavement();
    // A subgrade whose modulus swings with its deviator stress more than
    // the stress can follow: the moduli oscillate for good.
    c.layers[2].k3 = 10000.0f;
    zk::test::ScratchDir dir;
    zk::test::ScopedCwd cwd(dir.Path());
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) dir.Write(c.base + ext, std::string("last run ") + ext);
    auto run = std::make_unique<zs::RunData>();
    run->in = zk_fe_test::PavementInput(c);
    const zs::RunResult r = zs::Drive(*run, {});
    EXPECT_FALSE(r.ran);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.failure.find("The moduli did not settle within 99 iterations"), 0u) << r.failure;
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"})
        EXPECT_EQ(zk::test::ReadFile(c.base + ext), std::string("last run ") + ext) << ext;
    EXPECT_EQ(dir.Names().size(), 4u);
}

// A layer a millionth of an inch thick and a wheel load of 1e14 lb: the
// finite-element run has a fixed number of elements and iterations, so it
// ends (with results or a sentence that says why), as the layered-elastic
// library does by refusing them.
TEST(WholeRun, ThinLayersAndHugeLoadsEnd) {
    const zk_fe_test::PavementCase small = SmallPavement();
    struct Case {
        const char* what;
        void (*change)(PavementCase&);
    } cases[] = {
        {"layer 1e-6 in", [](PavementCase& c) { c.layers[0].thickness = 1e-6f; }},
        {"wheel load 1e14 lb", [](PavementCase& c) { c.wheelLoad = 1e14f; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PavementCase c = small;
        k.change(c);
        const Outcome o = RunCase(c);
        EXPECT_LE(o.figures.iterations, zs::kMaxIterations);
        if (o.result.ran) {
            EXPECT_TRUE(std::isfinite(o.figures.surfaceDeflection));
        } else {
            EXPECT_FALSE(o.result.failure.empty());
            EXPECT_FALSE(o.resultFiles);
        }
        std::printf("%s: %s\n", k.what, o.result.ran ? "ran" : o.result.failure.c_str());
    }
}

TEST(WholeRun, SIUnitsChangeOnlyWhatTheReportPrints) {
    PavementCase c = zk_fe_test::TypicalPavement();
    c.layerElements = {4, 4, 10};
    const int zones[4] = {4, 4, 4, 8};
    for (int k = 0; k < 4; ++k) c.zones[k] = zones[k];
    const Outcome english = RunCase(c);
    ASSERT_TRUE(english.result.ran) << english.result.failure;
    zk::test::ScratchDir dir;
    zk::test::ScopedCwd cwd(dir.Path());
    auto run = std::make_unique<zs::RunData>();
    run->in = zk_fe_test::PavementInput(c);
    run->in.units = zs::kSI;
    ASSERT_TRUE(zs::Drive(*run, {}).ran);
    // The same plot files, value for value.
    EXPECT_EQ(PlotRows(c.base + ".rplt"), english.horizontal);
    EXPECT_EQ(PlotRows(c.base + ".vplt"), english.vertical);
    const std::string report = ReadAll(c.base + ".cxo"), summary = ReadAll(c.base + ".cxs");
    EXPECT_NE(report.find(" Unit                       : SI"), std::string::npos);
    EXPECT_NE(report.find(" Horizontal Section 2 at Depth of  101.60 mm"), std::string::npos);  // 4 in
    EXPECT_NE(report.find(" Layer     Name     Modulus (kPa)"), std::string::npos);
    EXPECT_NE(summary.find(" Average annual temperature =  15.00 (C)"), std::string::npos);  // 59 F
    // The strains and lives are the English run's.
    const std::size_t si = summary.find("SUMMARY"), en = english.summary.find("SUMMARY");
    ASSERT_NE(si, std::string::npos);
    ASSERT_NE(en, std::string::npos);
    EXPECT_EQ(summary.substr(si), english.summary.substr(en));
}
