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
#include "tests/app/backcalc/journey/fwd_road.h"
#include "tests/app/backcalc/run/bk_solve.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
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

TEST_F(SurveyImportSolve, ReadingWithoutAnyReadableDropIsMissingNotZero) {
    // Every drop of location 1 has an unreadable sensor 6 (the outermost).
    std::string text = ReadAll(kExamples + "/route9_survey.fwd");
    for (const char* d6 : {"3.17   61.2", "3.19   61.2", "3.20   61.2", "3.21   61.2"}) {
        const std::size_t at = text.find(d6);
        ASSERT_NE(at, std::string::npos) << d6;
        text.replace(at, 4, "****");
    }
    zk::MessageRecorder messages;
    const CRendalDocData doc = Imported(scratch.Write("route9_d6.fwd", text), messages);
    EXPECT_TRUE(doc.m_stationData.m_deletions.empty());
    EXPECT_TRUE(std::isnan(doc.m_stationData.GetDeflection(1, 6)));
    EXPECT_NE(messages.Last().text.find("sensor 6 deflection missing at location 1"), std::string::npos)
        << messages.Last().text;

    // The run leaves the reading out (weight 0, no error of its own) and
    // says it is missing; the other sensors carry the location.
    zk::rendal::BkRunOutput out;
    const zk::rendal::BkRunData run = Solve(doc, out);
    EXPECT_EQ(out.backcalculated, 2);
    EXPECT_GT(run.work.resultModuli[1][0], 0.0);
    std::string report;
    for (const std::string& line : out.report.lines) report += line + "\n";
    EXPECT_NE(report.find("             7         60.0    0.0     missing      "), std::string::npos) << report;
    EXPECT_EQ(report.find("deleted"), std::string::npos) << report;
}

// ------------------------------------------------------------ a dead sensor

// A survey of the test road imported into a new document, run as the view
// runs it over the whole road; the result file's contents and the run data.
struct RoadRun {
    zk::rendal::BkRunData run;
    zk::rendal::BkRunOutput out;
};

class DeadSensorSurvey : public zk_fwd_test::FwdScratch {
protected:
    CRendalDocData Imported(const std::string& fwd, const char* name) {
        CRendalDocData doc;
        doc.SetDefaults();
        doc.SetPathName(scratch.File("road.bkd"));
        doc.m_stationData.m_fwdFilePath = scratch.Write(name, fwd);
        zk::MessageRecorder messages;
        messages.AllowUnexpected();
        EXPECT_TRUE(zk::bk::fwd::ImportDeflectionFile(doc.m_stationData, doc.DocSI(), env));
        doc.m_flags |= kFlagDeflectionData;
        return doc;
    }

    std::unique_ptr<RoadRun> Run(const CRendalDocData& doc, int basinCode) {
        BkInputRequest request;
        request.basinCode = basinCode;
        request.first = 0;
        request.last = doc.m_stationData.GetStationCount() - 1;
        int first = request.first, last = request.last;
        request.representative = doc.m_stationData.FindRepresentativeStation(first, last);
        std::ostringstream text;
        std::string why;
        EXPECT_TRUE(WriteBkInput(text, doc, request, &why)) << why;
        auto r = std::make_unique<RoadRun>();
        EXPECT_NO_THROW(zk::rendal::ReadBkInput(scratch.Write("run.inp", text.str()), r->run));
        EXPECT_NO_THROW(zk::rendal::RunLocations(r->run, r->out));
        return r;
    }
};

// Sixty locations with a dead 60-in sensor and one temperature that cannot
// be read in the first drop: every run (individual, average and
// representative basins) goes through, the sensor is left out of each, the
// temperature is the readable drops', and the moduli are those of the same
// survey written without that sensor and with the temperature readable.
// Before, the 60 missing readings were 60 deletions, which no run carries.
TEST_F(DeadSensorSurvey, RunsLikeTheSurveyWithoutThatSensor) {
    constexpr int kLocations = 60;
    constexpr int kErrAt = 37;
    struct Dead {
        const char* text;
    } deads[] = {{"ERR"}, {""}, {"-----"}};
    bk_journey::RoadOptions without;
    without.locations = kLocations;
    without.withoutOuterSensor = true;
    const CRendalDocData reference = Imported(bk_journey::RoadFile(without), "without.fwd");
    ASSERT_EQ(reference.m_stationData.GetSensorCount(), 6);

    for (const Dead& dead : deads) {
        SCOPED_TRACE(std::string("dead sensor reads \"") + dead.text + "\"");
        bk_journey::RoadOptions options;
        options.locations = kLocations;
        options.deadOuterSensor = dead.text;
        options.unreadableTemperatureAt = kErrAt;
        const CRendalDocData doc = Imported(bk_journey::RoadFile(options), "dead.fwd");
        const CStationData& st = doc.m_stationData;
        ASSERT_EQ(st.GetStationCount(), kLocations);
        ASSERT_EQ(st.GetSensorCount(), 7);
        EXPECT_TRUE(st.m_deletions.empty());
        EXPECT_EQ(st.CountDeletedReadings(), 0);
        EXPECT_FLOAT_EQ(st.m_temperatures[kErrAt], static_cast<float>(bk_journey::RoadTemperature(kErrAt)));
        int a = 0, b = kLocations - 1, c = 0, d = kLocations - 1;
        EXPECT_EQ(st.FindRepresentativeStation(a, b), reference.m_stationData.FindRepresentativeStation(c, d));

        for (int code : {kBasinIndividual, kBasinAverage, kBasinRepresentative}) {
            SCOPED_TRACE("basin code " + std::to_string(code));
            const auto got = Run(doc, code);
            const auto want = Run(reference, code);
            const int results = code == kBasinIndividual ? kLocations : 1;
            EXPECT_EQ(got->out.backcalculated, results);
            EXPECT_TRUE(got->out.notBackcalculated.empty());
            // The temperature the run holds is the readable one.
            if (code == kBasinIndividual) {
                EXPECT_NEAR(got->run.in.data[kErrAt].temperature, bk_journey::RoadTemperature(kErrAt), 1e-4);
            }
            for (int k = 0; k < results; ++k) {
                for (int i = 0; i < 3; ++i) {
                    const double e = want->run.work.resultModuli[k][i];
                    ASSERT_GT(e, 0) << k;
                    EXPECT_NEAR(got->run.work.resultModuli[k][i], e, 0.01 * e) << "location " << k << " layer " << i;
                }
            }
            // Each location's table in the report: sensor 7 weighs 0 and reads "missing".
            int missingRows = 0;
            for (const std::string& line : got->out.report.lines)
                if (line.rfind("             7         60.0    0.0     missing      ", 0) == 0) ++missingRows;
            EXPECT_EQ(missingRows, results);
        }
    }
}
// The most locations an input file holds, every one with the dead sensor:
// no deletion is written and every location is backcalculated.
TEST_F(DeadSensorSurvey, FiveHundredLocationsRun) {
    bk_journey::RoadOptions options;
    options.locations = 500;
    options.deadOuterSensor = "-----";
    const CRendalDocData doc = Imported(bk_journey::RoadFile(options), "dead.fwd");
    ASSERT_EQ(doc.m_stationData.GetStationCount(), 500);
    EXPECT_EQ(BkRunRefusal(doc, BkInputRequest{kBasinIndividual, 0, 499, 0}), "");
    const auto got = Run(doc, kBasinIndividual);
    EXPECT_EQ(got->run.in.deletions, 0);
    EXPECT_EQ(got->out.backcalculated, 500);
    for (int k = 0; k < 500; ++k) EXPECT_GT(got->run.work.resultModuli[k][0], 0.0) << k;
}

}  // namespace
