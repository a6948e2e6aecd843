// The solver input file written from .med files made by hand: the exact
// lines, English and SI documents giving the same values, the optional
// items, and the documents that must not be written at all.
#include "engines/fe/cvx_input_file.h"
#include "engines/fe/cvx_sim_doc.h"
#include "med_files.h"

#include "platform/archive.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>
#include <clocale>
#include <cstring>

using cvx_test::Med;
using zk::test::ReadFile;
using zk::test::ScratchDir;

namespace {

// The result files of a run are named relative to the current folder.
using zk::test::ScopedCwd;

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

class InputFile : public ::testing::Test {
protected:
    InputFile() : tmp(dir.MakeDir("tmp")), tmpEnv("TMP", tmp), cwd(dir.Path()) {}

    // Opens `med` saved as `name` and runs it with a solver that keeps a copy
    // of its input file; returns the run's result.
    int Run(const Med& med, const std::string& name = "Trial One.med") {
        medPath = dir.Write(name, med.ByteString());
        EXPECT_TRUE(doc.OnOpenDocument(medPath));
        doc.SetSolver([this](std::int32_t length, const char* path) {
            ++solverCalls;
            EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(path));
            inputPath = path;
            input = ReadFile(path);
            zk::fe::SolverOutcome done;
            done.ran = true;
            return done;
        });
        return doc.RunSimulation();
    }

    ScratchDir dir;
    std::string tmp;
    zk::test::ScopedEnv tmpEnv;
    ScopedCwd cwd;
    zk::test::MessageRecorder messages;
    CCvxSimDoc doc;
    std::string medPath, inputPath, input;
    int solverCalls = 0;
};

// Every line of the three-layer file, worked out by hand: 9000 lb at
// 100 psi give a = sqrt(9000 / (100 pi)) = 5.35237 in, the lateral extent
// 40 a = 214.095 in, the thickness 4 + 12 + 100 = 116 in, 2 + 3 + 2 + 4 = 11
// radial elements and 2 + 3 + 4 + 2 x 3 = 15 rows.
std::string ExpectedThreeLayers(const std::string& medPath, const char* units) {
    return std::string("9000\n100\n") + medPath + "\n" + "Trial One\nTrial One.cxo\nTrial One.cxs\n" + units + "\n" +
           "Route 66\nRegion 5\nCS-12\nLane 2\nJ-7\nT1\n"
           "First line...\n"
           "0\n0.7\n0.4\n45\n270\n"
           "3\n"
           "0\nAC\n4\n500000\n0.35\n145\n0.5\n"
           "1\nBase\n12\n0\n0.4\n40\n130\n0.6\n5000\n0.5\n1\n"
           "2\nSubgrade\n100\n1000\n0.45\n0\n120\n0.8\n5000\n1000\n2\n3\n"
           "2\n1\n4\n16\n0\n"
           "40\n1\n2e+06\n0.45\n"
           "2\n3\n2\n4\n"
           "2\n3\n4\n"
           "5.35237\n116\n214.095\n11\n15\n";
}

}  // namespace

TEST_F(InputFile, ThreeLayersOfEachModelGiveEveryLineInOrder) {
    EXPECT_EQ(Run(Med::ThreeLayers()), 0);
    EXPECT_EQ(solverCalls, 1);
    EXPECT_EQ(input, ExpectedThreeLayers(medPath, "1"));
    // Made in the temporary folder and gone after the run.
    EXPECT_EQ(inputPath.rfind(tmp + "/", 0), 0u) << inputPath;
    EXPECT_FALSE(zk::test::FileExists(inputPath));
    EXPECT_TRUE(FilesIn(tmp).empty());
    // The .med is read, never written.
    EXPECT_EQ(ReadFile(medPath), Med::ThreeLayers().ByteString());
}

TEST_F(InputFile, AnSIDocumentWritesTheSameEnglishValuesAndKeepsItsOwn) {
    // The same pavement held in SI: the values converted by hand with the
    // factors 4.448222 N/lb, 6.894757 kPa/psi, 25.4 mm/in, 27698.69 for
    // density, 0.04788026 kPa per lb/sq.ft and (F - 32) x 5/9.
    Med si = Med::ThreeLayers();
    si.flags |= 4;
    si.wheelLoad = 9000 * 4.448222f;
    si.tirePressure = 100 * 6.894757f;
    si.rutDepth = 0.4f * 25.4f;
    si.airTemperature = (45.0f - 32.0f) * 5.0f / 9.0f;
    si.depths = {4 * 25.4f, 16 * 25.4f};
    si.rigidModulus = 2000000 * 6.894757f;
    for (auto& l : si.layers) {
        l.thickness *= 25.4f;
        l.modulus *= 6.894757f;
        l.density *= 27698.69f;
        l.cohesion *= 0.04788026f;
    }
    for (auto& sub : si.sublayers) {
        sub[0] *= 25.4f;
        sub[1] *= 6.894757f;
        sub[2] *= 27698.69f;
    }
    // K1 to K4 of the models: converted as the material record does.
    CCorvexMaterialData probe;
    probe.m_k1[1] = 5000;
    probe.m_k2[1] = 0.5f;
    probe.m_k1[2] = 5000;
    probe.m_k2[2] = 1000;
    probe.m_k3[2] = 2;
    probe.m_k4[2] = 3;
    probe.ConvertUnits(1);
    si.layers[1].k1 = probe.m_k1[1];
    si.layers[1].k2 = probe.m_k2[1];
    si.layers[2].k1 = probe.m_k1[2];
    si.layers[2].k2 = probe.m_k2[2];
    si.layers[2].k3 = probe.m_k3[2];
    si.layers[2].k4 = probe.m_k4[2];

    EXPECT_EQ(Run(si), 0);
    EXPECT_EQ(input, ExpectedThreeLayers(medPath, "2"));
    // The document still holds its SI values, exactly.
    EXPECT_TRUE(doc.Data().IsSI());
    EXPECT_EQ(doc.Data().m_wheelLoad, si.wheelLoad);
    EXPECT_EQ(doc.Data().m_tirePressure, si.tirePressure);
    EXPECT_EQ(doc.Data().m_sectionDepth[1], si.depths[1]);
    EXPECT_EQ(doc.Data().m_material.m_thickness[2], si.layers[2].thickness);
    EXPECT_EQ(doc.Data().m_material.m_density[0], si.layers[0].density);
    EXPECT_EQ(doc.Data().m_rigidModulus, si.rigidModulus);
}

TEST_F(InputFile, WithoutPerformanceFlagOrRigidLayerTheirLinesAreAbsent) {
    Med m = Med::ThreeLayers();
    m.performanceFlag = 1;
    m.bottom = 0;
    m.layers.resize(1);
    m.layerElements = {5};
    m.depths = {0};
    m.radii = {0, 10};
    ASSERT_EQ(Run(m), 0);
    EXPECT_EQ(input, std::string("9000\n100\n") + medPath +
                         "\nTrial One\nTrial One.cxo\nTrial One.cxs\n1\n"
                         "Route 66\nRegion 5\nCS-12\nLane 2\nJ-7\nT1\nFirst line...\n"
                         "1\n"  // the flag, then the layer count at once
                         "1\n0\nAC\n4\n500000\n0.35\n145\n0.5\n"
                         "1\n2\n0\n0\n10\n"
                         "40\n0\n"  // flexible bottom: no rigid-layer values
                         "2\n3\n2\n4\n5\n"
                         "5.35237\n4\n214.095\n11\n7\n");
}

TEST_F(InputFile, TenSectionsEachWayAreAllWritten) {
    Med m = Med::ThreeLayers();
    m.depths.clear();
    m.radii.clear();
    for (int i = 0; i < 10; ++i) {
        m.depths.push_back(1.5f * i);
        m.radii.push_back(100.0f + i);
    }
    ASSERT_EQ(Run(m), 0);
    const std::string sections =
        "10\n10\n0\n1.5\n3\n4.5\n6\n7.5\n9\n10.5\n12\n13.5\n"
        "100\n101\n102\n103\n104\n105\n106\n107\n108\n109\n40\n";
    EXPECT_NE(input.find("\n" + sections), std::string::npos) << input;
}

TEST_F(InputFile, AnUnknownModelWritesOnlyItsType) {
    Med m = Med::ThreeLayers();
    m.layers[1].type = 7;
    ASSERT_EQ(Run(m), 0);
    EXPECT_NE(input.find("\n0.5\n7\n2\nSubgrade\n"), std::string::npos) << input;
}

TEST_F(InputFile, NumbersIgnoreTheUserLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale";
    const int result = Run(Med::ThreeLayers());
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(input, ExpectedThreeLayers(medPath, "1"));
}

// A string that would end its record (a line break or another control
// character): refused, named, before anything is written; the results of
// the last run stay as they were.
TEST_F(InputFile, AStringThatWouldBreakItsLineIsRefusedNamedBeforeAnythingRuns) {
    const struct {
        const char* field;
        void (*edit)(Med&);
        const char* fileName;
    } cases[] = {
        {"The Route", [](Med& m) { m.titles[4] = "Route\r\n66"; }, "Trial One.med"},
        {"The name of layer 2", [](Med& m) { m.layers[1].name = "Base\ncourse"; }, "Trial One.med"},
        {"The Trial No.", [](Med& m) { m.titles[5] = "T\r1"; }, "Trial One.med"},
        {"The Control Section", [](Med& m) { m.titles[0] = "CS\t12"; }, "Trial One.med"},
        {"The Lane", [](Med& m) { m.titles[3] = "L\x01"; }, "Trial One.med"},
        {"The Description", [](Med& m) { m.titles[6] = "one\x1b two\r\nthree"; }, "Trial One.med"},
        {"The document's path", [](Med&) {}, "Trial\nOne.med"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Med m = Med::ThreeLayers();
        c.edit(m);
        for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) dir.Write(std::string("Trial One") + ext, "last run");
        messages.Expect(std::string(c.field) +
                            " holds a line break or another control character, which no input file of a run can "
                            "take.\nChange it, then run again.",
                        CCvxSimDoc::kRunTimeErrorTitle);
        EXPECT_EQ(Run(m, c.fileName), -1);
        messages.Verify();
        EXPECT_EQ(solverCalls, 0);
        EXPECT_TRUE(FilesIn(tmp).empty());
        EXPECT_EQ(doc.Log().GetLineCount(), 0u);
        for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"})
            EXPECT_EQ(ReadFile(dir.File(std::string("Trial One") + ext)), "last run") << ext;
    }
}

TEST_F(InputFile, AValueThatIsNotANumberIsRefused) {
    Med m = Med::ThreeLayers();
    m.layers[0].modulus = std::numeric_limits<float>::quiet_NaN();
    messages.Expect(zk::fe::kNotANumberText, CCvxSimDoc::kRunTimeErrorTitle);
    EXPECT_EQ(Run(m), -1);
    EXPECT_EQ(solverCalls, 0);
    EXPECT_TRUE(FilesIn(tmp).empty());
}

TEST(InputFileParts, DescriptionIsCutAtItsFirstLineBreak) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"First\r\nSecond", "First..."},  // the CR goes with the cut
        {"No break at all", "No break at all"}, {"\nStarts with a break", "..."},
        {"\r\nStarts with CR LF", "..."},       {"Bare\nLF", "Bare..."},  // no CR: nothing more is cut
        {"One\r\nTwo\r\nThree", "One..."},      {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(zk::fe::DescriptionLine(c.in), c.out) << c.in;
}

TEST(InputFileParts, RealsInTheShortestSixDigitForm) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{9000, "9000"},         {0.45, "0.45"},           {2e6, "2e+06"},
                 {5.3523723, "5.35237"}, {1234567, "1.23457e+06"}, {0.0001, "0.0001"},
                 {0.00001, "1e-05"},     {-12.5, "-12.5"},         {0, "0"},
                 {100000, "100000"}};
    for (const auto& c : cases) EXPECT_EQ(zk::fe::FormatReal(c.v), c.text);
}
