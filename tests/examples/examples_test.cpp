// The sample documents a new user is pointed to: each is what the writer
// in examples/make produces now (so they follow the file formats), each
// opens with its kind's reader, and the survey reads through the FWD
// plug-in as the program loads it.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "libs/fwdimport/fwd_import_record.h"
#include "platform/archive.h"
#include "platform/dynlib.h"
#include "platform/process.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

const std::string kExamples = std::string(ZELKOR_SOURCE_DIR) + "/examples";
const char* const kFiles[] = {"route9_survey.fwd", "route9_backcalc.bkd", "route9_analysis.med", "route9_aashto.asd",
                              "route9_overlay.mdd"};

TEST(Examples, AreWhatTheirWriterMakesNow) {
    zk::test::ScratchDir dir;
    zk::ChildProcess writer;
    std::string error;
    ASSERT_TRUE(writer.Start(ZELKOR_MAKE_EXAMPLES, {dir.Path()}, "", &error)) << error;
    ASSERT_EQ(writer.Wait(), 0);
    for (const char* f : kFiles) {
        SCOPED_TRACE(f);
        const std::string made = zk::test::ReadFile(dir.File(f));
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(made == zk::test::ReadFile(kExamples + "/" + f))
            << "examples/" << f << " differs from what examples/make writes now: run zelkor_make_examples examples";
    }
}

template <class Data>
std::unique_ptr<Data> Load(const std::string& name) {
    auto d = std::make_unique<Data>();
    zk::Archive ar = zk::Archive::ForLoadingFile(kExamples + "/" + name);
    d->Serialize(ar);
    return d;
}

TEST(Examples, EachDocumentOpensAsItsKindWithItsJobTitles) {
    std::vector<std::unique_ptr<CZelkDocData>> docs;
    ASSERT_NO_THROW(docs.push_back(Load<CRendalDocData>("route9_backcalc.bkd")));
    ASSERT_NO_THROW(docs.push_back(Load<CCorvexDocData>("route9_analysis.med")));
    ASSERT_NO_THROW(docs.push_back(Load<CAashtoDocData>("route9_aashto.asd")));
    ASSERT_NO_THROW(docs.push_back(Load<CDorivizDocData>("route9_overlay.mdd")));
    for (const auto& d : docs) {
        EXPECT_EQ(d->m_route, "Route 9");
        EXPECT_FALSE(d->m_description.empty());
        // The data sheet was confirmed: the commands that need it are open.
        EXPECT_TRUE(d->m_flags & kFlagAccepted);
        // No results are claimed without their files.
        EXPECT_FALSE(d->m_flags & kFlagResults);
    }
    const auto& analysis = static_cast<const CCorvexDocData&>(*docs[1]);
    EXPECT_TRUE(analysis.m_flags & kCorvexFlagChevronAllowed);
    EXPECT_GT(analysis.m_radialElements, 0);
}

TEST(Examples, TheSurveyReadsThroughThePlugInAsTwentyLocations) {
    std::string error;
    auto lib = zk::DynamicLibrary::Load("TORV.DLL", {ZELKOR_BIN_DIR}, &error);
    ASSERT_TRUE(lib) << error;
    auto import = lib->Function<ImportDeflectionFunc>("Import_Deflection", &error);
    ASSERT_TRUE(import) << error;
    zk::test::ScratchDir dir;
    auto r = std::make_unique<FwdImportRecord>();
    std::memset(r.get(), 0, sizeof *r);
    std::snprintf(r->dataFile, sizeof r->dataFile, "%s", (kExamples + "/route9_survey.fwd").c_str());
    std::snprintf(r->errorLog, sizeof r->errorLog, "%s", dir.File("error.log").c_str());
    r->sensorOffset[0] = -1;
    r->plateRadius = -1;
    ASSERT_EQ(import(r.get()), FWD_IMPORT_OK) << r->message;
    EXPECT_EQ(r->stations, 20);
    EXPECT_EQ(r->sensors, 7);
    EXPECT_NEAR(r->plateRadius, 5.91, 1e-4);
    // A basin falls away from the load, and a plausible one: 10 to 40 mils
    // under a 9000 lb plate on an asphalt pavement.
    for (int s = 0; s < r->stations; ++s) {
        EXPECT_GT(r->deflection[s][0], 10.0f);
        EXPECT_LT(r->deflection[s][0], 40.0f);
        for (int j = 1; j < r->sensors; ++j) EXPECT_LT(r->deflection[s][j], r->deflection[s][j - 1]);
    }
}

}  // namespace
