// A file written from a document goes through the backcalculation core as
// the program would run it: read, every location solved, result records
// made. English and SI documents of the same pavement must give the same
// moduli (the core solves an SI run in English units).
#include "app/backcalc/run/bk_input_file.h"
#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "tests/app/backcalc/run/bk_solve.h"
#include "tests/app/backcalc/run/bk_test_docs.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

CRendalDocData Pavement() {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    doc.m_flags &= ~static_cast<std::uint32_t>(kFlagStiffLayer);
    doc.m_material.m_thickness[2] = 0;
    bk_test::SetSevenSensors(doc, {{"9:00:00", 70, 9000, {12.0f, 9.0f, 7.5f, 5.8f, 4.5f, 3.0f, 1.8f}},
                                   {"9:10:00", 72, 9100, {13.0f, 9.6f, 7.9f, 6.1f, 4.6f, 3.1f, 1.9f}}});
    doc.m_stationData.m_deletions = {{1, 0x40}};  // the outer sensor of location 1
    return doc;
}

zk::rendal::BkRunData Solve(const CRendalDocData& doc, zk::rendal::BkRunOutput& out) {
    zk::test::ScratchDir dir;
    return bk_test::Solve(doc, out, dir);
}

TEST(BkInputSolve, EnglishAndSIDocumentsGiveTheSameModuli) {
    zk::test::MessageRecorder messages;
    const CRendalDocData english = Pavement();
    CRendalDocData si = english;
    si.ConvertUnits(1);
    si.m_flags |= kFlagSI;

    zk::rendal::BkRunOutput outE, outS;
    const zk::rendal::BkRunData runE = Solve(english, outE);
    const zk::rendal::BkRunData runS = Solve(si, outS);
    EXPECT_FALSE(outE.report.lines.empty());
    EXPECT_FALSE(outE.plot.lines.empty());
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 3; ++i) {
            const double e = runE.work.resultModuli[k][i];
            const double s = runS.work.resultModuli[k][i] / 6.894757;  // kPa -> psi
            EXPECT_GE(e, english.m_material.m_minModulus[i] * 0.999) << k << " " << i;
            EXPECT_LE(e, english.m_material.m_maxModulus[i] * 1.001) << k << " " << i;
            EXPECT_NEAR(s, e, e * 2e-3) << k << " " << i;
        }
    }
}

}  // namespace

// ---- the representative basin, from the main program's file to the report

namespace {

// Six locations whose basins differ in size, so the representative one is
// not the first; the segment is all six.
CRendalDocData Survey() {
    CRendalDocData doc = Pavement();
    const float size[] = {1.4f, 0.7f, 1.0f, 1.03f, 0.97f, 1.3f};
    std::vector<bk_test::Location> locations;
    for (float f : size)
        locations.push_back(
            {"9:00:00", 70, 9000, {12.0f * f, 9.0f * f, 7.5f * f, 5.8f * f, 4.5f * f, 3.0f * f, 1.8f * f}});
    bk_test::SetSevenSensors(doc, locations);
    doc.m_segmentFirst = 0;
    doc.m_segmentLast = 5;
    return doc;
}

int RepresentativeOf(const CRendalDocData& doc) {
    int first = 0, last = 5;
    return doc.m_stationData.FindRepresentativeStation(first, last);
}

// Writes the run file as the view does and runs the core to its files in
// `dir`, as the backcalculation program does.
void RunToFiles(const CRendalDocData& doc, const BkInputRequest& request, const zk::test::ScratchDir& dir) {
    std::ostringstream text;
    ASSERT_TRUE(WriteBkInput(text, doc, request));
    zk::rendal::BkRunData run;
    zk::rendal::ReadBkInput(dir.Write("run.inp", text.str()), run);
    zk::rendal::BkDriverOptions options;
    options.folder = dir.Path();
    zk::rendal::bkdriver(run, options);
}

// The weights of the report's deflection table, sensor by sensor: each row
// is 12 blanks, the sensor number (2), 6 blanks, the offset (7), 2 blanks
// and the weight (5 columns).
std::vector<double> ReportWeights(const std::string& report) {
    std::vector<double> weights;
    std::istringstream in(report);
    std::string line;
    bool table = false;
    while (std::getline(in, line)) {
        if (line.find("Sensor No.  Offset  Weight") != std::string::npos) {
            table = true;
            continue;
        }
        if (!table || line.find("----") != std::string::npos) continue;
        if (line.size() < 34 || line.compare(0, 12, std::string(12, ' ')) != 0) break;
        weights.push_back(std::stod(line.substr(29, 5)));
    }
    return weights;
}

std::string Num3(int v) {
    char text[8];
    std::snprintf(text, sizeof text, "%3d", v);
    return text;
}

}  // namespace

TEST(BkInputSolve, ARepresentativeRunAppliesTheDeletionsOfItsLocationOnlyAndNamesIt) {
    const CRendalDocData survey = Survey();
    const int L = RepresentativeOf(survey);
    ASSERT_GT(L, 0) << "the test needs a representative location other than the first";
    const int all = 0x7F;
    const struct Case {
        const char* name;
        bool atRepresentative;  // else at location 0
        int mask;
        std::vector<double> weights;
        bool warning;  // "The representative location %d can't be deleted."
    } cases[] = {
        {"a reading of another location", false, 1 << 3, {1, 1, 1, 1, 1, 1, 1}, false},
        {"every reading of another location", false, all, {1, 1, 1, 1, 1, 1, 1}, false},
        {"two readings of the representative", true, (1 << 3) | (1 << 5), {1, 1, 1, 0, 1, 0, 1}, false},
        {"every reading of the representative", true, all, {1, 1, 1, 1, 1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRendalDocData doc = survey;
        doc.m_stationData.m_deletions = {{c.atRepresentative ? L : 0, c.mask}};
        zk::test::MessageRecorder messages;
        if (c.warning)
            messages.Expect("The representative location " + std::to_string(L) + " can't be deleted.\n", "Warning");
        BkInputRequest request;
        request.basinCode = kBasinRepresentative;
        request.first = 0;
        request.last = 5;
        request.representative = L;
        zk::test::ScratchDir dir;
        ASSERT_NO_FATAL_FAILURE(RunToFiles(doc, request, dir));
        messages.Verify();

        const std::string report = zk::test::ReadFile(dir.File("road.bko"));
        // The report numbers locations from 1, as its segment line does.
        EXPECT_NE(report.find("Backcalculated at test location " + Num3(L + 1) + "."), std::string::npos);
        EXPECT_NE(report.find("(Representative of test locations   1 to   6.)"), std::string::npos);
        EXPECT_EQ(report.find("Backcalculation skipped."), std::string::npos);
        EXPECT_EQ(ReportWeights(report), c.weights);
        // The table row names the same location.
        const std::string table = zk::test::ReadFile(dir.File("road.txt"));
        EXPECT_NE(table.find("\n" + Num3(L + 1) + "\t"), std::string::npos) << table;
    }
}

TEST(BkInputSolve, ARunThatBackcalculatesNoLocationWritesNoResultFiles) {
    const struct Case {
        const char* name;
        std::function<void(CRendalDocData&)> make;
        const char* reason;  // in every location's reason
    } cases[] = {
        {"nothing a run can use",
         [](CRendalDocData& d) {
             for (float& p : d.m_stationData.m_loads) p = 0.0f;
             d.m_stationData.m_plateRadius = 0.0f;
             for (int i = 0; i < 3; ++i) {
                 d.m_material.m_poisson[i] = 0.6f;
                 d.m_material.m_seedModulus[i] = 0.0f;
             }
         },
         "is not above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRendalDocData doc = Survey();
        c.make(doc);
        zk::test::ScratchDir dir;
        std::ostringstream text;
        BkInputRequest request;
        request.basinCode = kBasinIndividual;
        request.first = 0;
        request.last = 5;
        ASSERT_TRUE(WriteBkInput(text, doc, request));
        zk::rendal::BkRunData run;
        zk::rendal::ReadBkInput(dir.Write("run.inp", text.str()), run);
        zk::rendal::BkDriverOptions options;
        options.folder = dir.Path();
        try {
            zk::rendal::bkdriver(run, options);
            ADD_FAILURE() << "the run said nothing";
        } catch (const zk::rendal::BkNothingBackcalculated& e) {
            EXPECT_STREQ(e.what(), "No location could be backcalculated.");
            ASSERT_EQ(e.Reasons().size(), 6u);
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(e.Reasons()[k].rfind("Test location " + std::to_string(k) + ": ", 0), 0u)
                    << e.Reasons()[k];
                EXPECT_NE(e.Reasons()[k].find(c.reason), std::string::npos) << e.Reasons()[k];
            }
        }
        for (const char* f : {"road.bko", "road.txt", "road.plt", "road.bks"})
            EXPECT_FALSE(zk::test::FileExists(dir.File(f))) << f;
    }
}
