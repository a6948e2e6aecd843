// The run command of the Backcalculation view with a stand-in program:
// the save reminder, the wizard's values, the command line, the working
// folder, the input file the program sees, the temporary file removed on
// every path, and a results flag only for fresh result files.
#include "app/backcalc/run/rendal_run.h"
#include "tests/app/backcalc/run/bk_test_docs.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace T = zk::bk::rendal_text;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

int FilesIn(const std::string& dir) {
    int n = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++n;
        ::closedir(d);
    }
    return n;
}

class FakeHost : public RendalCommandHost {
public:
    CRendalDocData& Data() override { return doc; }
    bool IsModified() const override { return modified; }
    void SetModified() override { modified = true; }
    bool SaveDocument() override {
        ++saveDocuments;
        if (doc.PathName().empty()) {
            if (saveAsPath.empty()) return false;  // Save As cancelled
            doc.SetPathName(saveAsPath);
        }
        return SaveToPath();
    }
    bool RevertDocument() override {
        ++reverts;
        modified = false;
        return true;
    }
    bool SaveToPath() override {
        savedFlags.push_back(doc.m_flags);
        if (saveFails) return false;  // the file on disk stays as it was
        modified = false;
        return true;
    }
    bool RunStiffLayerWizard(CStiffDepthPage& depth, CStiffPropertyPage& properties) override {
        ++wizards;
        givenIncorporate = depth.m_incorporate;
        givenPavementType = depth.m_pavementType;
        givenDepth = properties.m_depth;
        givenFlags = properties.m_flags;
        return wizard ? wizard(depth, properties) : true;
    }

    CRendalDocData doc;
    bool modified = false;
    std::string saveAsPath;
    bool saveFails = false;  // a full disk, a file that may not be written
    int saveDocuments = 0, reverts = 0, wizards = 0;
    std::vector<std::uint32_t> savedFlags;
    std::function<bool(CStiffDepthPage&, CStiffPropertyPage&)> wizard;
    int givenIncorporate = -2, givenPavementType = -2;
    float givenDepth = 0;
    std::uint32_t givenFlags = 0;
};

struct RendalRun : ::testing::Test {
    RendalRun() : tmpEnv("TMP", tmp.Path()), mode("FAKE_RENDAL_MODE") {
        host.doc = bk_test::SmallEnglishDoc();
        host.doc.SetPathName(docs.File("road.bkd"));
        request.input.basinCode = kBasinIndividual;
        request.input.first = 0;
        request.input.last = 1;
        request.programDirectory = FAKE_RENDAL_DIR;
    }
    std::string Record() const { return ReadAll(docs.File("fake_rendal_record.txt")); }
    std::vector<std::string> RecordLines() const {
        std::vector<std::string> lines;
        std::istringstream in(Record());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::string RecordedInput() const {
        const std::string r = Record();
        const std::size_t at = r.find("--- input\n");
        return at == std::string::npos ? std::string() : r.substr(at + 10);
    }

    zk::test::ScratchDir docs;
    zk::test::ScratchDir tmp;
    zk::test::ScopedEnv tmpEnv;
    zk::test::ScopedEnv mode;
    FakeHost host;
    RendalRunRequest request;
};

TEST_F(RendalRun, StartsTheProgramBesideUsInTheDocumentFolder) {
    zk::test::MessageRecorder messages;
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::Completed);
    const std::vector<std::string> r = RecordLines();
    ASSERT_GE(r.size(), 8u);
    EXPECT_EQ(r[0], docs.Path());  // working folder
    EXPECT_EQ(r[1], "6");          // program + five arguments
    EXPECT_EQ(r[2], std::string(FAKE_RENDAL_DIR) + "/rendal");
    EXPECT_EQ(r[3].rfind(tmp.Path() + "/", 0), 0u) << r[3];  // the input file in TMP
    EXPECT_EQ(r[4], "-o");
    EXPECT_EQ(r[5], "0");
    EXPECT_EQ(r[6], "-f");
    EXPECT_EQ(r[7], "road.bkd");

    // The program saw exactly what the writer makes of the document.
    std::ostringstream expected;
    ASSERT_TRUE(WriteBkInput(expected, host.doc, request.input));
    EXPECT_EQ(RecordedInput(), expected.str());

    EXPECT_FALSE(Exists(r[3]));  // removed after the run
    EXPECT_EQ(FilesIn(tmp.Path()), 0);
    EXPECT_NE(host.doc.m_flags & kFlagResults, 0u);
    ASSERT_EQ(host.savedFlags.size(), 2u);  // before and after the run
    EXPECT_NE(host.savedFlags[1] & kFlagResults, 0u);
    EXPECT_EQ(host.doc.m_segmentFirst, 0);
    EXPECT_EQ(host.doc.m_segmentLast, 1);
    EXPECT_EQ(host.wizards, 1);
    EXPECT_EQ(host.givenIncorporate, 0);  // bit 0x40 set in the document
}

TEST_F(RendalRun, DebugModeAndTheWizardsValues) {
    zk::test::MessageRecorder messages;
    host.doc.m_flags |= kFlagDebugMode;
    host.doc.m_flags &= ~static_cast<std::uint32_t>(kFlagStiffLayer);
    host.wizard = [](CStiffDepthPage& depth, CStiffPropertyPage& properties) {
        depth.m_incorporate = 0;
        depth.m_pavementType = 1;
        properties.m_flags |= kFlagVaryStiffDepth | kFlagSI;  // only bit 0x80 is taken
        properties.m_modulus = 1000000.0f;
        properties.m_poisson = 0.4f;
        properties.m_depth = 180.0f;
        return true;
    };
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::Completed);
    EXPECT_EQ(host.givenIncorporate, 1);
    EXPECT_EQ(host.givenDepth, 240.5f);
    EXPECT_EQ(RecordLines()[5], "1");
    const CRendalDocData& d = host.doc;
    EXPECT_EQ(d.m_pavementType, 1);
    EXPECT_NE(d.m_flags & kFlagVaryStiffDepth, 0u);
    EXPECT_NE(d.m_flags & kFlagStiffLayer, 0u);
    EXPECT_EQ(d.m_flags & kFlagSI, 0u);
    EXPECT_EQ(d.m_stiffModulus, 1000000.0f);
    EXPECT_EQ(d.m_stiffPoisson, 0.4f);
    EXPECT_EQ(d.m_stiffDepth, 180.0f);
    // The file carries them: composite, stiff layer included and varied.
    const std::string input = RecordedInput();
    EXPECT_NE(input.find("\n1e+06\n0.4\ny\ny\n180\n"), std::string::npos);
}

TEST_F(RendalRun, FiveLayersRunWithoutTheWizardAndWithoutStiffLayer) {
    zk::test::MessageRecorder messages;
    host.doc.m_material.m_layerCount = 5;
    for (int i = 3; i < 5; ++i) host.doc.m_material.m_name[i] = "L" + std::to_string(i);
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::Completed);
    EXPECT_EQ(host.wizards, 0);
    EXPECT_EQ(host.doc.m_flags & kFlagStiffLayer, 0u);
    EXPECT_NE(RecordedInput().find("\n2e+06\n0.45\nn\nn\n240.5\n"), std::string::npos);
}

TEST_F(RendalRun, CancelledWizardSavesAndStartsNothing) {
    zk::test::MessageRecorder messages;
    host.doc.m_flags |= kFlagResults;  // an earlier run's, still there
    host.wizard = [](CStiffDepthPage&, CStiffPropertyPage& p) {
        p.m_modulus = 1.0f;  // dropped with the cancel
        return false;
    };
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::NotRun);
    EXPECT_EQ(host.savedFlags.size(), 1u);
    EXPECT_EQ(host.doc.m_stiffModulus, 2000000.0f);
    EXPECT_NE(host.doc.m_flags & kFlagResults, 0u);
    EXPECT_FALSE(Exists(docs.File("fake_rendal_record.txt")));
    EXPECT_EQ(FilesIn(tmp.Path()), 0);
}

// More deleted readings than a run carries: refused with the locations and
// what to do, before the wizard, any save, the input file or the program,
// so the results of an earlier run stay as they were.
TEST_F(RendalRun, TooManyDeletionsAreRefusedBeforeTheRun) {
    std::vector<bk_test::Location> locations;
    for (int i = 0; i < 30; ++i) locations.push_back({"9:00:00", 70, 9000, {20, 16, 14, 12, 10, 8, 6}});
    bk_test::SetSevenSensors(host.doc, locations);
    host.doc.m_stationData.m_deletions.clear();
    for (int i = 0; i < 17; ++i) host.doc.m_stationData.m_deletions.push_back({i, 0b1110});  // 51 readings
    host.doc.m_flags |= kFlagResults;
    request.input.last = 29;
    const std::string refusal = BkRunRefusal(host.doc, request.input);
    ASSERT_NE(refusal.find("this document has 51, at locations 0, 1, 2,"), std::string::npos) << refusal;
    zk::test::MessageRecorder messages;
    messages.Expect(refusal, "Too many deletions", zk::MsgResult::OK);
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::NotRun);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, zk::MsgIcon::Error);
    EXPECT_EQ(host.wizards, 0);
    EXPECT_TRUE(host.savedFlags.empty());
    EXPECT_NE(host.doc.m_flags & kFlagResults, 0u);
    EXPECT_FALSE(Exists(docs.File("fake_rendal_record.txt")));
    EXPECT_EQ(FilesIn(tmp.Path()), 0);

    // The average basin carries no deletions: it runs.
    zk::test::MessageRecorder none;
    none.AllowUnexpected();
    request.input.basinCode = kBasinAverage;
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::Completed);
}

TEST_F(RendalRun, ASaveThatFailsStopsTheRunAndKeepsTheResults) {
    for (const bool hadResults : {true, false}) {
        SCOPED_TRACE(hadResults ? "with results" : "without results");
        for (const char* ext : {".bko", ".bks", ".txt", ".plt"}) docs.Write(std::string("road") + ext, "last run\n");
        host.doc.m_flags = (host.doc.m_flags & ~static_cast<std::uint32_t>(kFlagResults)) | (hadResults ? kFlagResults : 0u);
        host.saveFails = true;
        host.modified = false;
        host.savedFlags.clear();
        zk::test::MessageRecorder messages;
        messages.Expect(hadResults ? "Backcalculation was not started: the document could not be saved.\n"
                                     "The results of the last run are kept."
                                   : "Backcalculation was not started: the document could not be saved.",
                        "Run time error");
        EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::NotSaved);
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        // One save was tried, claiming what the document claimed; the
        // results are still there.
        ASSERT_EQ(host.savedFlags.size(), 1u);
        EXPECT_EQ((host.savedFlags[0] & kFlagResults) != 0, hadResults);
        EXPECT_EQ((host.doc.m_flags & kFlagResults) != 0, hadResults);
        EXPECT_TRUE(host.modified);
        for (const char* ext : {".bko", ".bks", ".txt", ".plt"})
            EXPECT_EQ(ReadAll(docs.File(std::string("road") + ext)), "last run\n") << ext;
        EXPECT_FALSE(Exists(docs.File("fake_rendal_record.txt")));  // never started
        EXPECT_EQ(FilesIn(tmp.Path()), 0);
    }
}

// A document string that would end its record of the input file: refused,
// named, before anything is saved, written, started or removed.
TEST_F(RendalRun, AStringThatWouldBreakTheInputFileIsRefusedBeforeAnything) {
    for (const char* ext : {".bko", ".bks", ".txt", ".plt"}) docs.Write(std::string("road") + ext, "last run\n");
    host.doc.m_flags |= kFlagResults;
    host.doc.m_stationData.m_fwdFilePath = "a.fwd\nroad.bko\nroad.bks";
    zk::test::MessageRecorder messages;
    messages.Expect(
        "The FWD data file path holds a line break or another control character, which no input file of a run can "
        "take.\nChange it, then run again.",
        "Run time error");
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::NotRun);
    messages.Verify();
    EXPECT_EQ(host.wizards, 0);
    EXPECT_TRUE(host.savedFlags.empty());
    EXPECT_NE(host.doc.m_flags & kFlagResults, 0u);
    EXPECT_FALSE(Exists(docs.File("fake_rendal_record.txt")));  // never started
    for (const char* ext : {".bko", ".bks", ".txt", ".plt"})
        EXPECT_EQ(ReadAll(docs.File(std::string("road") + ext)), "last run\n") << ext;
    EXPECT_EQ(FilesIn(tmp.Path()), 0);
}

TEST_F(RendalRun, MissingProgram) {
    // The document claims results of an earlier run: kept while their files
    // are there, dropped when they are gone.
    for (const bool filesThere : {true, false}) {
        SCOPED_TRACE(filesThere ? "earlier results there" : "earlier results gone");
        for (const char* ext : {".bko", ".bks", ".txt", ".plt"}) {
            const std::string path = docs.File(std::string("road") + ext);
            if (filesThere)
                docs.Write(std::string("road") + ext, "last run\n");
            else
                ::unlink(path.c_str());
        }
        zk::test::MessageRecorder messages;
        messages.Expect(T::kUnableToLaunch, "Run time error", zk::MsgResult::OK);
        host.doc.m_flags |= kFlagResults;  // from an earlier run
        host.savedFlags.clear();
        request.programDirectory = docs.File("no-such-folder");
        EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::LaunchFailed);
        EXPECT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Messages()[0].icon, zk::MsgIcon::Error);
        EXPECT_EQ((host.doc.m_flags & kFlagResults) != 0, filesThere);
        ASSERT_EQ(host.savedFlags.size(), 2u);
        EXPECT_NE(host.savedFlags[0] & kFlagResults, 0u);  // the earlier results stand while it runs
        EXPECT_EQ((host.savedFlags[1] & kFlagResults) != 0, filesThere);
        if (filesThere)
            for (const char* ext : {".bko", ".bks", ".txt", ".plt"})
                EXPECT_EQ(ReadAll(docs.File(std::string("road") + ext)), "last run\n") << ext;
        EXPECT_EQ(FilesIn(tmp.Path()), 0);
    }
}

TEST_F(RendalRun, ResultsOnlyForFreshFilesAndAGoodEnd) {
    // Result files of an earlier run stay where they are and do not count.
    // They are dated back before each case: file times tick in steps of a
    // few milliseconds, and the cases follow each other faster than that.
    auto ageResults = [this] {
        for (const char* ext : {".bko", ".bks", ".txt", ".plt"}) {
            const std::string path = docs.File(std::string("road") + ext);
            if (!Exists(path)) docs.Write(std::string("road") + ext, "old\n");
            const struct timespec old[2] = {{946684800, 0}, {946684800, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
        }
    };
    struct Case {
        const char* mode;
        RendalCommandOutcome outcome;
        const char* message;  // after a run without results
    };
    // The program puts its files in place only when it succeeds: after
    // any other end the earlier results are there and still claimed, on
    // disk too while it runs.
    const std::string kept = std::string("\n") + T::kResultsKept;
    const Case cases[] = {
        {"none", RendalCommandOutcome::NoResults, nullptr},
        // Some files but not all: said so, not "no new result files".
        {"report", RendalCommandOutcome::NoResults,
         "Backcalculation did not complete.\nNot all result files were written, so no results are recorded."},
        {"fail", RendalCommandOutcome::NoResults,
         "Backcalculation did not complete.\nThe rendal program ended with exit status 3, so no results are "
         "recorded."},
        // Killed after it wrote its files: said so, not "no new result files".
        {"killed", RendalCommandOutcome::NoResults,
         "Backcalculation did not complete.\nThe rendal program was stopped by signal 9 (Killed), so no "
         "results are recorded."},
        {"results", RendalCommandOutcome::Completed, ""},
    };
    for (const Case& c : cases) {
        zk::test::MessageRecorder messages;
        if (c.outcome != RendalCommandOutcome::Completed)
            messages.Expect((c.message ? std::string(c.message) : std::string(T::kNoResults)) + kept, "Run time error",
                            zk::MsgResult::OK);
        zk::test::ScopedEnv modeEnv("FAKE_RENDAL_MODE", c.mode);
        ageResults();
        host.doc.m_flags |= kFlagResults;
        host.savedFlags.clear();
        EXPECT_EQ(RunRendalCommand(host, request), c.outcome) << c.mode;
        messages.Verify();
        EXPECT_NE(host.doc.m_flags & kFlagResults, 0u) << c.mode;
        ASSERT_EQ(host.savedFlags.size(), 2u) << c.mode;
        EXPECT_NE(host.savedFlags[0] & kFlagResults, 0u) << c.mode;
        EXPECT_NE(host.savedFlags[1] & kFlagResults, 0u) << c.mode;
        EXPECT_EQ(FilesIn(tmp.Path()), 0) << c.mode;
    }
}

TEST_F(RendalRun, OneLocationNeedsNoStatistics) {
    zk::test::MessageRecorder messages;
    zk::test::ScopedEnv modeEnv("FAKE_RENDAL_MODE", "results");
    request.input.basinCode = kBasinAverage;
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::Completed);
    EXPECT_TRUE(Exists(docs.File("road.bko")));
}

TEST_F(RendalRun, NoTemporaryFile) {
    zk::test::MessageRecorder messages;
    messages.Expect(T::kNoTempFile, "Run time error", zk::MsgResult::OK);
    zk::test::ScopedEnv noTmp("TMP", docs.File("missing-folder"));
    EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::NotRun);
    EXPECT_FALSE(Exists(docs.File("fake_rendal_record.txt")));
}

TEST_F(RendalRun, SaveReminder) {
    {  // Cancel: nothing happens.
        zk::test::MessageRecorder messages;
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::Cancel);
        host.modified = true;
        EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::NotRun);
        EXPECT_TRUE(host.savedFlags.empty());
        EXPECT_EQ(host.wizards, 0);
    }
    {  // No on a document with a file: re-read, then the run.
        zk::test::MessageRecorder messages;
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::No);
        host.modified = true;
        EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::Completed);
        EXPECT_EQ(host.reverts, 1);
    }
    {  // Yes on an untitled document whose Save As is cancelled.
        zk::test::MessageRecorder messages;
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::Yes);
        host.doc.InitNew("Untitled1");
        host.modified = true;
        EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::NotRun);
        EXPECT_EQ(host.saveDocuments, 1);
    }
    {  // No on an untitled document.
        zk::test::MessageRecorder messages;
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::No);
        messages.Expect(T::kMustSaveFirst, "Error", zk::MsgResult::OK);
        host.modified = true;
        EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::NotRun);
    }
    {  // Yes on an untitled document saved under a name: the run uses it.
        zk::test::MessageRecorder messages;
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::Yes);
        host.saveAsPath = docs.File("lane2.bkd");
        host.modified = true;
        EXPECT_EQ(RunRendalCommand(host, request), RendalCommandOutcome::Completed);
        EXPECT_EQ(RecordLines()[7], "lane2.bkd");
        EXPECT_TRUE(Exists(docs.File("lane2.bko")));
    }
}

}  // namespace
