// The end of a run: equivalent moduli of the nonlinear layers over the
// load's spread, the fatigue and rut lives against values worked out
// separately, and the summary blocks as they are printed and filed.
#include "engines/fe/solver/fe_summary.h"

#include "engines/fe/solver/fe_mesh.h"

#include "platform/ftnio.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace zs = zk::fe::solver;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// a = 4 in, one element in each zone: node radii 0, 4, 12, 24, 32. Element
// e has modulus 100 e.
std::unique_ptr<zs::RunData> Pavement(const std::vector<int>& types, const std::vector<float>& thickness,
                                      const std::vector<int>& elements) {
    auto run = std::make_unique<zs::RunData>();
    zs::RunInput& in = run->in;
    in.contactRadius = 4.0f;
    in.lateralFactor = 8;
    in.zoneElements = {1, 1, 1, 1};
    in.layerCount = static_cast<int>(types.size());
    for (std::size_t k = 0; k < types.size(); ++k) {
        in.layers[k].type = types[k];
        in.layers[k].thickness = thickness[k];
        in.layers[k].modulus = 500000.0f + 1000.0f * k;
        in.layerElements[k] = elements[k];
    }
    zs::MeshDimensions(*run);
    zs::GenerateMesh(*run);
    for (int e = 1; e <= run->mesh.elements; ++e) run->mesh.modulus[e] = 100.0f * e;
    return run;
}

}  // namespace

TEST(SolverSummary, EquivalentModuliAverageTheElementsUnderTheLoadSpread) {
    using zs::kAsphalt;
    using zs::kCohesive;
    using zs::kGranular;
    // Linear, granular, granular, cohesive; rows of 4 elements with their
    // top-left nodes at r = 0, 4, 12, 24.
    // Layer 2, top 2 in: r <= 4 + 1 -> elements 5, 6: 550.
    // Layer 3, tops 6 and 16 in: r <= 7 -> 9, 10; r <= 12 -> 13, 14, 15: 1220.
    // Layer 4, top 26 in: r <= 17 -> 17, 18, 19: 1800.
    auto run = Pavement({kAsphalt, kGranular, kGranular, kCohesive}, {2.0f, 4.0f, 20.0f, 30.0f}, {1, 1, 2, 1});
    zs::ModelModuli m = zs::EquivalentModuli(*run);
    EXPECT_FLOAT_EQ(run->in.layers[0].modulus, 500000.0f);
    EXPECT_FLOAT_EQ(run->in.layers[1].modulus, 550.0f);
    EXPECT_FLOAT_EQ(run->in.layers[2].modulus, 1220.0f);
    EXPECT_FLOAT_EQ(run->in.layers[3].modulus, 1800.0f);
    EXPECT_DOUBLE_EQ(m.asphalt, 500000.0);
    EXPECT_DOUBLE_EQ(m.base, 550.0);
    EXPECT_DOUBLE_EQ(m.subgrade, 1800.0);

    // Two linear layers over a granular one: the base is layer 2 as given,
    // the subgrade the last (granular) layer: row 3, top 6 in, r <= 7: 9, 10.
    run = Pavement({kAsphalt, kAsphalt, kGranular}, {2.0f, 4.0f, 20.0f}, {1, 1, 1});
    m = zs::EquivalentModuli(*run);
    EXPECT_DOUBLE_EQ(m.base, 501000.0);
    EXPECT_DOUBLE_EQ(m.subgrade, 950.0);

    // Asphalt on granular: no base below the asphalt that is not the roadbed.
    run = Pavement({kAsphalt, kGranular}, {2.0f, 20.0f}, {1, 1});
    m = zs::EquivalentModuli(*run);
    EXPECT_DOUBLE_EQ(m.base, 0.0);
    EXPECT_DOUBLE_EQ(m.subgrade, 550.0);
}

TEST(SolverSummary, LivesFollowTheFatigueAndRutModels) {
    zs::RunInput in;
    in.summaryFlag = "y  ";
    in.layerCount = 3;
    in.layers[0].thickness = 4.0f;
    in.allowableDamage = 0.2f;
    in.viscosity = 2.0e5f;
    in.airTemperature = 65.0f;
    in.allowableRut = 0.5f;
    zs::CriticalStrains s;
    s.found = true;
    s.asphaltBottom = 1.5e-4;
    s.secondLayerTop = 4e-4;
    s.subgradeTop = 6e-4;
    const zs::ModelModuli m{5e5, 3e4, 1e4};
    // Worked separately, the damage read as 0.2 entering as 20 %:
    // S = 13.965 - 1.5 ln 0.025 + 0.008 x 20 - 0.097 ln 1.5e-4 + 1.51 ln 4
    //     - 1.529 ln 2e5 + 0.023 ln 5e5 - 0.446 ln 3e4 - 0.658 ln 1e4
    //   = -6.413771001685877, N_f = 10^S;
    // Q = 1.227878987824505, R = -1.9292601189969398,
    // N_r = exp((Q - R + 0.034 ln 50) / 0.258).
    const zs::Performance p = zs::PerformanceLives(in, m, 0.025, s);
    ASSERT_TRUE(p.fatigueAvailable && p.rutAvailable);
    EXPECT_NEAR(p.fatigue, 3.8568166941550356e-07, 1e-7 * 3.857e-07);
    EXPECT_NEAR(p.rut, 345418.22136783594, 1e-7 * 345418.2);

    // No deflection: no logarithm, a reason instead of a number.
    const zs::Performance none = zs::PerformanceLives(in, m, 0.0, s);
    EXPECT_FALSE(none.fatigueAvailable);
    EXPECT_FALSE(none.rutAvailable);
    EXPECT_EQ(none.rutWhy, "not available: the surface deflection is not above 0");

    // No vertical section on the axis: the strains are unknown, not 0, and
    // neither model gives a life.
    zs::CriticalStrains offAxis;
    const zs::Performance unknown = zs::PerformanceLives(in, m, 0.025, offAxis);
    EXPECT_FALSE(unknown.fatigueAvailable);
    EXPECT_FALSE(unknown.rutAvailable);
    EXPECT_EQ(unknown.fatigueWhy, "not available: no vertical section lies at r = 0");
    EXPECT_EQ(unknown.rutWhy, unknown.fatigueWhy);

    in.summaryFlag = "n  ";
    const zs::Performance off = zs::PerformanceLives(in, m, 0.025, s);
    EXPECT_FALSE(off.wanted);
    EXPECT_EQ(off.fatigue, 0.0);
    EXPECT_EQ(off.rut, 0.0);
}

TEST(SolverSummary, TheBlocksGoToTheReportAndTheSummaryFile) {
    zs::RunInput in;
    in.summaryFlag = "n  ";
    in.airTemperature = 68.0f;
    in.viscosity = 1500.0f;
    in.allowableRut = 0.4f;
    in.allowableDamage = 0.25f;
    zs::CriticalStrains s;
    s.asphaltBottom = 1.234e-4;
    const zs::Performance off;  // not asked for: both lives 0
    const std::string summary =
        " FATIGUE LIFE & RUT DEPTH DATA\n\n\n"
        " Average annual temperature =  68.00 (Fahrenheit)\n\n"
        " Kinematic viscosity = 1500.00 centistoke\n\n"
        " Allowable rut depth =  0.40 inches\n\n"
        " Allowable fatigue damage =   25. %\n\n"
        "\n\n SUMMARY\n\n"
        "\n Maximum tensile (radial) strain in the asphalt layer = 1.234E-04\n\n"
        "\n Compressive (vertical) strain at the top of base = 0.000E+00\n\n"
        "\n Compressive (vertical) strain at top of roadbed = 0.000E+00\n\n"
        "\n Allowable ESAL applications based on fatigue life = 0.000E+00\n\n"
        "\n Allowable ESAL applications based on rut depth = 0.000E+00\n\n";
    zk::test::ScratchDir dir;
    std::string failure;
    {
        zk::ftn::RecordFile report(dir.File("run.cxo"));
        ASSERT_TRUE(zs::WriteSummary(&report, in, s, off, dir.File("run.cxs"), failure)) << failure;
        report.Close();
    }
    EXPECT_EQ(ReadAll(dir.File("run.cxs")), summary);
    EXPECT_EQ(ReadAll(dir.File("run.cxo")), "\n\n" + std::string(132, '_') + "\n\n\n\n" + summary);

    // SI: 20 C, the rut depth 10.16 mm as "  10."
    in.units = zs::kSI;
    const std::vector<std::string> si = zs::SummaryLines(in, s, off);
    EXPECT_EQ(si[3], " Average annual temperature =  20.00 (C)");
    EXPECT_EQ(si[5], " Kinematic viscosity = 1500.00 Pa*S");
    EXPECT_EQ(si[7], " Allowable rut depth =   10. mm");

    // A model without a value says why.
    zs::Performance p;
    p.wanted = true;
    p.rutAvailable = true;
    p.rut = 345418.2;
    p.fatigueWhy = "not available: the surface deflection is not above 0";
    const std::vector<std::string> lines = zs::SummaryLines(in, s, p);
    EXPECT_EQ(lines[lines.size() - 5],
              " Allowable ESAL applications based on fatigue life = not available: the surface deflection is not "
              "above 0");
    EXPECT_EQ(lines[lines.size() - 2], " Allowable ESAL applications based on rut depth = 3.454E+05");

    // An unwritable summary file is a failure with a sentence.
    EXPECT_FALSE(zs::WriteSummary(nullptr, in, s, off, dir.File("missing/run.cxs"), failure));
    EXPECT_FALSE(failure.empty());
}
