// The solver's entry and driver as far as this build carries them: the
// input file's name taken from its length, the report written, the run
// ending as a failure that says which stages are missing, a stop request
// honoured, and the layer table back in the input's units.
#include "engines/fe/solver/fe_driver.h"
#include "engines/fe/solver/fe_input_reader.h"
#include "engines/fe/solver/fe_solver_entry.h"
#include "engines/fe/solver/fe_report.h"
#include "solver_test_files.h"

#include "platform/ftnio.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>
#include <vector>

namespace zs = zk_fe::solver;
using namespace fe_solver_test;
using zk::test::FileExists;
using zk::test::ReadFile;

namespace {

class SolverDriver : public ::testing::Test {
protected:
    SolverDriver() {
        char buf[4096];
        if (::getcwd(buf, sizeof buf)) old_ = buf;
        if (::chdir(dir.Path().c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir.Path();
        inputPath = dir.Write("run.inp", InputText(ThreeLayerDocument(), dir.File("Trial One.med")));
    }
    ~SolverDriver() override {
        if (!old_.empty() && ::chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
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
    std::string inputPath;
    std::vector<int> stages;

private:
    std::string old_;
};

}  // namespace

TEST_F(SolverDriver, ARunWritesTheReportHeadAndEndsAsAFailureNamingTheMissingStages) {
    const zs::RunResult r = Run(inputPath, Recorder());
    EXPECT_FALSE(r.ran);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.failure, zs::kStagesMissingText);
    EXPECT_EQ(stages, std::vector<int>{0});
    const std::string report = ReadFile(dir.File("Trial One.cxo"));
    EXPECT_EQ(report.rfind(" TITLE\n\n\n FILENAMES\n", 0), 0u) << report.substr(0, 100);
    EXPECT_NE(report.find(" Data file used for this run: " + dir.File("Trial One.med")), std::string::npos);
    EXPECT_NE(report.find("Crushed ston"), std::string::npos);
    EXPECT_NE(report.find(" DIVISION OF FINITE ELEMENT MESH\n"), std::string::npos);
    // No result of a stage not carried out.
    EXPECT_EQ(report.find("TECHNICAL INFORMATION"), std::string::npos);
    EXPECT_FALSE(FileExists(dir.File("Trial One.cxs")));
    EXPECT_FALSE(FileExists(dir.File("Trial One.rplt")));
    EXPECT_FALSE(FileExists(dir.File("Trial One.vplt")));
}

TEST_F(SolverDriver, OnlyTheGivenLengthOfThePathNamesTheFile) {
    const std::string padded = inputPath + "-and-more";
    const zs::RunResult r =
        zs::Readin(static_cast<std::int32_t>(inputPath.size()), padded.c_str(), Recorder());
    EXPECT_EQ(r.failure, zs::kStagesMissingText);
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

TEST_F(SolverDriver, AStopAnswerEndsTheRunAtOnce) {
    const zs::RunResult r = Run(inputPath, Recorder(0));
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.failure, zs::kStoppedText);
    EXPECT_EQ(stages, std::vector<int>{0});
    EXPECT_EQ(ReadFile(dir.File("Trial One.cxo")), "");  // opened, nothing written after the stop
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
        "\n Total number of elements =    16" + std::string(6, ' ') + "Total number of nodes =    25\n\n"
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

TEST_F(SolverDriver, TheProgramsEntryReportsTheRunAsNotCarriedOut) {
    const zk_fe::SolverEntry entry = zs::SolverEntryFor(Recorder());
    const zk_fe::SolverOutcome out = entry(static_cast<std::int32_t>(inputPath.size()), inputPath.c_str());
    EXPECT_FALSE(out.ran);
    EXPECT_EQ(out.failure, zs::kStagesMissingText);
    EXPECT_EQ(stages, std::vector<int>{0});
}
