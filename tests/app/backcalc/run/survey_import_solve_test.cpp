// The example survey imported through the Torv plug-in and backcalculated by
// the core, clean and with one centre reading that cannot be read: the bad
// field is named, left out of its location's mean, and the other locations'
// moduli stay those of the clean file.
#include "app/backcalc/imports/fwd_import.h"
#include "app/backcalc/run/bk_input_file.h"
#include "app/core/documents/rendal_doc_data.h"
#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "platform/archive.h"
#include "tests/app/backcalc/imports/fwd_test_env.h"
#include "tests/app/backcalc/run/bk_solve.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const std::string kExamples = std::string(ZELKOR_SOURCE_DIR) + "/examples";

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class SurveyImportSolve : public zk_fwd_test::FwdScratch {
protected:
    // The example document with its readings imported from `fwdPath`.
    CRendalDocData Imported(const std::string& fwdPath, zk::MessageRecorder& messages) {
        CRendalDocData doc;
        zk::Archive ar = zk::Archive::ForLoadingFile(kExamples + "/route9_backcalc.bkd");
        doc.Serialize(ar);
        doc.m_stationData.m_fwdFilePath = fwdPath;
        messages.AllowUnexpected();
        EXPECT_TRUE(zk::bk::fwd::ImportDeflectionFile(doc.m_stationData, doc.DocSI(), env));
        return doc;
    }

    zk::rendal::BkRunData Solve(const CRendalDocData& doc, zk::rendal::BkRunOutput& out) {
        return bk_test::Solve(doc, out, scratch);
    }
};

TEST_F(SurveyImportSolve, UnreadableCentreReadingIsNamedAndLeftOut) {
    // Location 0's first drop: D0 "17.93" becomes "ERR".
    std::string text = ReadAll(kExamples + "/route9_survey.fwd");
    const std::string good = "9030.0   18.01";
    const std::size_t at = text.find(good);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + good.size() - 5, 5, "  ERR");
    const std::string damaged = scratch.Write("route9_damaged.fwd", text);

    zk::MessageRecorder cleanMessages;
    const CRendalDocData clean = Imported(kExamples + "/route9_survey.fwd", cleanMessages);
    zk::MessageRecorder messages;
    const CRendalDocData doc = Imported(damaged, messages);

    // Named in the message (and the log), the location's mean is that of
    // the three readable drops: (17.93 + 18.09 + 18.17) / 3, not
    // (17.93 + 0 + 18.09 + 18.17) / 4 = 13.55.
    ASSERT_GE(messages.Count(), 1u);
    const std::string note = messages.Last().text;
    EXPECT_NE(note.find("Location 0, drop 2: sensor 0 deflection \"ERR\" cannot be read"), std::string::npos) << note;
    EXPECT_NE(ReadAll(install + "/error.log").find("sensor 0 deflection \"ERR\""), std::string::npos);
    EXPECT_NEAR(doc.m_stationData.GetDeflection(0, 0), (17.93 + 18.09 + 18.17) / 3, 1e-4);
    EXPECT_TRUE(doc.m_stationData.m_deletions.empty());

    zk::rendal::BkRunOutput cleanOut, out;
    const zk::rendal::BkRunData cleanRun = Solve(clean, cleanOut);
    const zk::rendal::BkRunData run = Solve(doc, out);
    const int layers = doc.m_material.m_layerCount;
    ASSERT_GT(layers, 1);
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < layers; ++i) {
            const double e = cleanRun.work.resultModuli[k][i];
            const double d = run.work.resultModuli[k][i];
            ASSERT_GT(e, 0) << k << " " << i;
            EXPECT_NEAR(d, e, 0.05 * e) << "location " << k << " layer " << i;
        }
    }
}

TEST_F(SurveyImportSolve, ReadingWithoutAnyReadableDropIsDeletedNotZero) {
    // Every drop of location 1 has an unreadable sensor 6 (the outermost).
    std::string text = ReadAll(kExamples + "/route9_survey.fwd");
    for (const char* d6 : {"3.17   61.2", "3.19   61.2", "3.20   61.2", "3.21   61.2"}) {
        const std::size_t at = text.find(d6);
        ASSERT_NE(at, std::string::npos) << d6;
        text.replace(at, 4, "****");
    }
    zk::MessageRecorder messages;
    const CRendalDocData doc = Imported(scratch.Write("route9_d6.fwd", text), messages);
    ASSERT_EQ(doc.m_stationData.m_deletions.size(), 1u);
    EXPECT_EQ(doc.m_stationData.m_deletions[0].location, 1);
    EXPECT_EQ(doc.m_stationData.m_deletions[0].mask, 1 << 6);
    EXPECT_EQ(doc.m_stationData.GetDeflection(1, 6), 0.0f);
    EXPECT_NE(messages.Last().text.find("Location 1: sensor 6 deflection missing"), std::string::npos)
        << messages.Last().text;
}

}  // namespace
