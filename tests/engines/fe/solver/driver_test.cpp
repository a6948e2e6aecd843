// The solver's entry and driver: the input file's name taken from its
// length, one run through every stage to its report, plot files and
// summary, a stop request honoured at every stage, failures that leave no
// plot or summary file, and the layer table back in the input's units.
#include "engines/fe/solver/fe_driver.h"
#include "engines/fe/solver/fe_input_reader.h"
#include "engines/fe/solver/fe_report.h"
#include "engines/fe/solver/fe_solver_entry.h"
#include "solver_test_files.h"

#include "platform/ftnio.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zs = zk::fe::solver;
using namespace fe_solver_test;
using zk::test::FileExists;
using zk::test::ReadFile;

namespace {

class SolverDriver : public ::testing::Test {
protected:
    SolverDriver() : cwd(dir.Path()) {
        inputPath = dir.Write("run.inp", InputText(ThreeLayerDocument(), dir.File("Trial One.med")));
    }

    zs::Progress Recorder(int stopAt = -1) {
        return [this, stopAt](std::int32_t stage) -> std::int32_t {
            stages.push_back(stage);
            return stage == stopAt ? 1 : 0;
        };
    }

    zs::RunResult Run(const std::string& path, const zs::Progress& progress) {
        return zs::Readin(static_cast<std::int32_t>(path.size()), path.c_str(), progress);
    }

    zk::test::ScratchDir dir;
    zk::test::ScopedCwd cwd;
    std::string inputPath;
    std::vector<int> stages;
};

}  // namespace

TEST_F(SolverDriver, ARunGoesThroughEveryStageToItsReportPlotFilesAndSummary) {
    zs::RunFigures figures;
    auto run = std::make_unique<zs::RunData>();
    zs::ReadRunInputFile(inputPath, run->in);
    const zs::RunResult r = zs::Drive(*run, Recorder(), &figures);
    ASSERT_TRUE(r.ran) << r.failure;
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.failure, "");

    // 0, 1, then 2 .. k before each later solution, 99 on convergence.
    ASSERT_GE(figures.iterations, 2);  // a granular and a cohesive layer
    std::vector<int> expected{0, 1};
    for (int k = 2; k <= figures.iterations; ++k) expected.push_back(k);
    expected.push_back(99);
    EXPECT_EQ(stages, expected);
    EXPECT_LT(figures.convergence, 0.001);

    const std::string report = ReadFile(dir.File("Trial One.cxo"));
    auto at = [&](const std::string& text) { return report.find(text); };
    // The blocks in their order, each once.
    const std::vector<std::string> blocks = {" DIVISION OF FINITE ELEMENT MESH\n",
                                             " FINAL DISPLACEMENTS, STRESSES AND STRAINS\n",
                                             " Horizontal Section 1 at Depth of    2.00 inches\n",
                                             " Horizontal Section 2 at Depth of   14.00 inches\n",
                                             " Vertical Section 1 at Radial Distance of   0.00 inches\n",
                                             " TECHNICAL INFORMATION\n",
                                             " EQUIVALENT RESILIENT MODULUS FOR EACH LAYER\n",
                                             " FATIGUE LIFE & RUT DEPTH DATA\n",
                                             "SUMMARY\n"};
    std::size_t last = 0;
    for (const std::string& b : blocks) {
        SCOPED_TRACE(b);
        const std::size_t where = report.find(b, last);
        ASSERT_NE(where, std::string::npos);
        last = where;
    }
    EXPECT_NE(at(" Number of iterations to reach convergence = " + std::string(figures.iterations < 10 ? " " : "") +
                 std::to_string(figures.iterations) + "\n"),
              std::string::npos);
    EXPECT_NE(at(" Number of equations =   " + std::to_string(run->mesh.equations) + "\n"), std::string::npos);

    // Plot files: 11 records a point; 14 points a horizontal section, the
    // layers' element counts plus two each on a vertical one.
    auto records = [&](const std::string& name) {
        const std::string text = ReadFile(dir.File(name));
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };
    EXPECT_EQ(records("Trial One.rplt"), 2 * 14 * 11);
    EXPECT_EQ(records("Trial One.vplt"), (2 + 3 + 8 + 2 * 3) * 11);

    // The summary file is the report's last two blocks.
    const std::string summary = ReadFile(dir.File("Trial One.cxs"));
    ASSERT_GT(summary.size(), 200u);
    EXPECT_EQ(report.substr(report.size() - summary.size()), summary);
    EXPECT_NE(summary.find("Allowable ESAL applications based on rut depth = "), std::string::npos);
    // Every value of the run is finite: no NaN or asterisks in the report.
    EXPECT_EQ(at("NaN"), std::string::npos);
    EXPECT_EQ(at("nan"), std::string::npos);
}

TEST_F(SolverDriver, AStopAnswerAtAnyStageEndsTheRunAtOnceAndPutsNoFileInPlace) {
    for (int stop : {0, 1, 2, 99}) {
        SCOPED_TRACE(stop);
        stages.clear();
        // The last good run's files stay as they were, byte for byte.
        for (const char* ext : {".cxo", ".rplt", ".vplt", ".cxs"}) dir.Write(std::string("Trial One") + ext, "old");
        const std::vector<std::string> before = dir.Names();
        const zs::RunResult r = Run(inputPath, Recorder(stop));
        EXPECT_FALSE(r.ran);
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(r.failure, zs::kStoppedText);
        ASSERT_FALSE(stages.empty());
        EXPECT_EQ(stages.back(), stop);
        for (const char* ext : {".cxo", ".rplt", ".vplt", ".cxs"})
            EXPECT_EQ(ReadFile(dir.File(std::string("Trial One") + ext)), "old") << ext;
        EXPECT_EQ(dir.Names(), before);  // no temporary file left
    }
}

TEST_F(SolverDriver, OnlyTheGivenLengthOfThePathNamesTheFile) {
    const std::string padded = inputPath + "-and-more";
    const zs::RunResult r = zs::Readin(static_cast<std::int32_t>(inputPath.size()), padded.c_str(), Recorder());
    EXPECT_TRUE(r.ran) << r.failure;
}

TEST_F(SolverDriver, UnusableNamesAndFilesComeBackAsFailures) {
    const std::string longName = dir.File(std::string(250, 'n') + ".inp");
    zs::RunResult r = Run(longName, Recorder());
    EXPECT_FALSE(r.ran);
    EXPECT_NE(r.failure.find("longer than 256 characters"), std::string::npos) << r.failure;

    r = Run(dir.File("missing.inp"), Recorder());
    EXPECT_NE(r.failure.find("missing.inp cannot be opened"), std::string::npos) << r.failure;

    auto lines = HandLines();
    lines[15] = "9";  // layers
    const std::string bad = dir.Write("bad.inp", Join(lines));
    r = Run(bad, Recorder());
    EXPECT_NE(r.failure.find("layer count 9 is outside 1 to 6"), std::string::npos) << r.failure;
    EXPECT_TRUE(stages.empty());  // refused before anything ran
    EXPECT_FALSE(FileExists(dir.File("x.cxo")));

    r = zs::Readin(-1, "x", Recorder());
    EXPECT_FALSE(r.failure.empty());
}

TEST_F(SolverDriver, TheLayerTableEndsInTheInputsUnits) {
    auto run = std::make_unique<zs::RunData>();
    zs::ReadRunInputFile(inputPath, run->in);
    const auto before = run->in.layers;
    zs::Drive(*run, {});
    for (int i = 0; i < run->in.layerCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(run->in.layers[i].frictionAngle, before[i].frictionAngle, 1e-4);
        EXPECT_NEAR(run->in.layers[i].cohesion, before[i].cohesion, 1e-3);
        EXPECT_NEAR(run->in.layers[i].density, before[i].density, 1e-4);
    }
    // The mesh was built with the analysis units: the granular layer's
    // elements start from the overburden in psi (densities / 1728).
    EXPECT_EQ(run->mesh.nx, 14);
    EXPECT_EQ(run->mesh.nz, 13);
    const float asphaltWeight = 4.0f * 145.0f / 1728.0f;  // psi at the asphalt's bottom
    const int firstBase = 2 * 14 + 1;                     // first element of layer 2
    EXPECT_LT(run->mesh.overburden[firstBase], -asphaltWeight);
    EXPECT_GT(run->mesh.overburden[firstBase], -asphaltWeight - 10.0f / 3.0f * 125.0f / 1728.0f);
    // The load and the band follow the mesh: p pi a^2 = 9000 lb downward
    // on the four contact elements; 2 (NX + 1) + 2 band columns.
    double vertical = 0.0;
    for (const auto& row : run->mesh.load)
        for (int i = 1; i < zs::kLoadValues; i += 2) vertical += row[i];
    EXPECT_NEAR(vertical, -9000.0, 0.1);
    EXPECT_EQ(run->mesh.halfBandwidth, 2 * 15 + 2);
}

TEST(SolverTechnicalInformation, BlockByHand) {
    auto run = std::make_unique<zs::RunData>();
    run->in.layerCount = 1;
    run->in.layers[0].name = Pad("Subgrade", 12);
    run->in.layers[0].poisson = 0.45f;
    run->mesh.elements = 16;
    run->mesh.nodes = 25;
    run->mesh.equations = 40;
    run->mesh.halfBandwidth = 12;
    zs::TechnicalFigures f;
    f.iterations = 1;
    f.springModulus = 12345.6f;
    f.convergence = 12.345f;
    f.equivalentModulus[0] = 7680.0f;
    zk::test::ScratchDir dir;
    {
        zk::ftn::RecordFile out(dir.File("t.cxo"));
        zs::WriteTechnicalInformation(out, *run, f);
        out.Close();
    }
    const std::string expected =
        " TECHNICAL INFORMATION\n\n\n\n"
        "\n Total number of elements =    16" +
        std::string(6, ' ') +
        "Total number of nodes =    25\n\n"
        " Number of equations =    40\n\n"
        " Bandwidth =    12\n\n"
        " Number of iterations to reach convergence =  1\n"
        "\n Elastic modulus of spring along bottom boundary =   12345.6 psi  Poisson's ratio of spring = 0.45\n"
        "\n Relative error of convergence = 0.12345E+02\n\n"
        "\n\n EQUIVALENT RESILIENT MODULUS FOR EACH LAYER\n\n\n"
        " Layer     Name     Modulus (Psi.)\n\n"
        "\n   1    Subgrade        7680.\n";
    EXPECT_EQ(ReadFile(dir.File("t.cxo")), expected);
}

TEST_F(SolverDriver, TheProgramsEntryReportsTheRunAsCarriedOut) {
    const zk::fe::SolverEntry entry = zs::SolverEntryFor(Recorder());
    const zk::fe::SolverOutcome out = entry(static_cast<std::int32_t>(inputPath.size()), inputPath.c_str());
    EXPECT_TRUE(out.ran) << out.failure;
    EXPECT_EQ(out.failure, "");
    EXPECT_EQ(stages.back(), 99);
}
