// A file written from a document goes through the backcalculation core as
// the program would run it: read, every location solved, result records
// made. English and SI documents of the same pavement must give the same
// moduli (the core solves an SI run in English units).
#include "app/backcalc/run/bk_input_file.h"
#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "tests/app/backcalc/run/bk_test_docs.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sstream>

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

rendal::BkRunData Solve(const CRendalDocData& doc, rendal::BkRunOutput& out) {
    zk::test::ScratchDir dir;
    std::ostringstream text;
    BkInputRequest request;
    request.basinCode = kBasinIndividual;
    request.first = 0;
    request.last = 1;
    EXPECT_TRUE(WriteBkInput(text, doc, request));
    rendal::BkRunData run;
    EXPECT_NO_THROW(rendal::ReadBkInput(dir.Write("run.inp", text.str()), run));
    EXPECT_NO_THROW(rendal::RunLocations(run, out));
    return run;
}

TEST(BkInputSolve, EnglishAndSIDocumentsGiveTheSameModuli) {
    zk::test::MessageRecorder messages;
    const CRendalDocData english = Pavement();
    CRendalDocData si = english;
    si.ConvertUnits(1);
    si.m_flags |= kFlagSI;

    rendal::BkRunOutput outE, outS;
    const rendal::BkRunData runE = Solve(english, outE);
    const rendal::BkRunData runS = Solve(si, outS);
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
