// The run document: opening the .med, the timing lines of the solver's
// progress reports, the summary appended to the log, and every way a run
// can fail without leaving its input file behind.
#include "engines/fe/cvx_sim_doc.h"
#include "engines/fe/cvx_input_file.h"
#include "med_files.h"

#include "platform/archive.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <stdexcept>

using cvx_test::Med;
using zk::test::ScratchDir;

namespace {

using zk::test::ScopedCwd;

// Subfolders count too. A folder that cannot be opened gives 0, so a zero here does not prove that
// the folder exists.
std::size_t CountFiles(const std::string& dir) {
    std::size_t n = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) ++n;
        ::closedir(d);
    }
    return n;
}

// Joined without a separator, because the text of a log line carries its own CR LF, and the start
// line carries two.
std::string LogText(const zk::shell::EngineLog& log) {
    std::string s;
    for (std::size_t i = 0; i < log.GetLineCount(); ++i) s += log.GetLine(i)->GetText();
    return s;
}

// Opens a three-layer document in a scratch folder that is also the current folder, with TMP
// pointing to a subfolder. Results land beside the .med under relative names, while the input file
// of a run goes to tmp, so the two can be checked apart. Members are built in the order they are
// declared: tmp needs dir, and tmpEnv needs tmp.
class RunDoc : public ::testing::Test {
protected:
    RunDoc() : tmp(dir.MakeDir("tmp")), tmpEnv("TMP", tmp), cwd(dir.Path()) {
        medPath = dir.Write("Trial One.med", Med::ThreeLayers().ByteString());
        EXPECT_TRUE(doc.OnOpenDocument(medPath));
        // The document reads its time from now, so the spans in the log are exact and move when a
        // test changes that field.
        doc.SetClock([this] { return now; });
    }

    // A solver that reports the given stages, `seconds` apart, and writes
    // the summary file when `summary` is set.
    void ScriptSolver(std::vector<std::pair<int, long>> stages, const char* summary) {
        // The solver runs later, inside RunSimulation, so stages is captured by value. For summary
        // that copies just the pointer: the text must outlive the run, as a string literal does.
        doc.SetSolver([this, stages, summary](std::int32_t, const char* path) {
            // Taken while the solver runs; together with an empty tmp afterwards it shows that the
            // input file lives exactly as long as it is needed.
            inputSeen = zk::test::FileExists(path);
            for (const auto& [stage, after] : stages) {
                // The clock moves before the report, so the second number of a pair is the time
                // since the previous report: {2, 10} means that pass 1 took 10 s.
                now += after;
                EXPECT_EQ(ReportProgress(stage), 0);
            }
            // Written after the last report, so the document can find it only once the solver has
            // returned.
            if (summary) dir.Write("Trial One.cxs", summary);
            zk::fe::SolverOutcome out;
            out.ran = true;
            return out;
        });
    }

    ScratchDir dir;
    std::string tmp;
    zk::test::ScopedEnv tmpEnv;
    ScopedCwd cwd;
    zk::test::MessageRecorder messages;
    CCvxSimDoc doc;
    std::string medPath;
    std::time_t now = 1000000;
    bool inputSeen = false;
};

// The line before it has already ended, so the leading CR LF makes a blank line above the 62
// equals signs.
const std::string kSeparator = "\r\n" + std::string(62, '=') + "\r\n\r\n";

}  // namespace

TEST_F(RunDoc, ThreePassesGiveStartSetUpTwoIterationsTotalAndTheSummary) {
    // 3 s of set-up, passes of 10 s, 70 s and 5 s: the line of stage s shows
    // pass s - 1, the last pass has no line, the total counts from the start.
    ScriptSolver({{0, 0}, {1, 3}, {2, 10}, {3, 70}, {99, 5}}, "Summary one\r\nSummary two\r\n");
    EXPECT_EQ(doc.RunSimulation(), 0);
    EXPECT_TRUE(inputSeen);
    // The total is 3 + 10 + 70 + 5 = 88 s, or 1 min 28 s. The last 5 s appear nowhere else, as
    // stage 99 gives the total instead of an iteration line.
    EXPECT_EQ(LogText(doc.Log()),
              "Corvex start:\r\n\r\n"
              "Initialization:   00 mins, 03 secs\r\n"
              "Iteration 01  :   00 mins, 10 secs\r\n"
              "Iteration 02  :   01 mins, 10 secs\r\n"
              "Total time    :   01 mins, 28 secs\r\n" +
                  kSeparator + "Summary one\r\nSummary two\r\n");
    // Log lines are not part of the document's data, so a run must not leave it marked as changed.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(CurrentCvxSimDoc(), nullptr);  // only while the run lasts
    EXPECT_EQ(CountFiles(tmp), 0u);
}

// Stage 99 follows stage 1 directly, so the 4 s of the single pass show up only in the total, 2 +
// 4 = 6 s.
TEST_F(RunDoc, ConvergingAfterTheFirstPassHasNoIterationLine) {
    ScriptSolver({{0, 0}, {1, 2}, {99, 4}}, "only\n");  // an LF-only summary reads the same
    EXPECT_EQ(doc.RunSimulation(), 0);
    EXPECT_EQ(LogText(doc.Log()),
              "Corvex start:\r\n\r\nInitialization:   00 mins, 02 secs\r\n"
              "Total time    :   00 mins, 06 secs\r\n" +
                  kSeparator + "only\r\n");
}

// Whole hours are dropped, not carried into the minutes: 3725 s is 1 h 2 min 5 s and reads 02
// mins, 05 secs, and 7200 s reads as zero. A negative span, as from a clock set back, also gives
// zero.
TEST_F(RunDoc, SpansShowMinutesAndSecondsOfTheHourOnly) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {{0, "00 mins, 00 secs"},    {59, "00 mins, 59 secs"},   {60, "01 mins, 00 secs"},
                 {3725, "02 mins, 05 secs"},  // 1 h 2 min 5 s
                 {3599, "59 mins, 59 secs"}, {7200, "00 mins, 00 secs"}, {-5, "00 mins, 00 secs"}};
    for (const auto& c : cases) EXPECT_EQ(zk::fe::FormatSpan(c.seconds), c.text) << c.seconds;
}

TEST_F(RunDoc, StagesAboveFiftyGiveTheTimeSinceTheStart) {
    // Lines are added directly here, without a run. Stage 0 must come first, since it fixes the
    // start that the total is measured from.
    now = 0;
    ASSERT_NE(doc.AddTimingLine(0), nullptr);
    for (int s = 1; s <= 50; ++s) {
        now += 2;
        doc.AddTimingLine(s);
    }
    // One line per stage from 0 on makes the index equal to the stage; stage 50 reports the pass
    // before it, number 49, and is the last to get an iteration line.
    EXPECT_EQ(doc.Log().GetLine(50)->GetText(), "Iteration 49  :   00 mins, 02 secs\r\n");
    now += 7;
    const zk::shell::CLogLine* line = doc.AddTimingLine(51);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), "Total time    :   01 mins, 47 secs\r\n");  // 100 + 7 s
    // A negative stage is no stage at all and yields no line.
    EXPECT_EQ(doc.AddTimingLine(-1), nullptr);
}

TEST_F(RunDoc, ProgressLinesReachTheViewsAtOnceAndTheHookMayStopTheSolver) {
    std::vector<std::string> shown;
    // A notification without a line is kept as "-", so it would show up in the count below instead
    // of being lost.
    doc.Log().AddListener([&](const zk::shell::CLogLine* l) { shown.push_back(l ? l->GetText() : "-"); });
    int hooks = 0;
    bool open = true;
    doc.SetProgressHook([&] {
        ++hooks;
        return open;
    });
    std::vector<int> answers;
    // The report returns 0 while the hook answers true and 1 once it answers false. It is up to
    // the solver to act on the 1; this one ignores it and says it ran, so the run still returns 0.
    doc.SetSolver([&](std::int32_t, const char*) {
        answers.push_back(ReportProgress(0));
        open = false;  // the user closes the window
        answers.push_back(ReportProgress(1));
        zk::fe::SolverOutcome out;
        out.ran = true;
        return out;
    });
    EXPECT_EQ(doc.RunSimulation(), 0);
    EXPECT_EQ(answers, (std::vector<int>{0, 1}));
    EXPECT_EQ(hooks, 2);
    // The report that was answered with 1 still got its log line: the hook decides about going on,
    // not about logging.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Corvex start:\r\n\r\n");
    // Outside a run a report finds no document and does nothing.
    EXPECT_EQ(ReportProgress(1), 0);
    EXPECT_EQ(doc.Log().GetLineCount(), 2u);
}

TEST_F(RunDoc, AMissingSummaryAddsNoLinesAndTheRunStillCounts) {
    // Three lines remain: start, set-up and total. The separator is left out along with the
    // summary.
    ScriptSolver({{0, 0}, {1, 1}, {99, 1}}, nullptr);
    EXPECT_EQ(doc.RunSimulation(), 0);
    EXPECT_EQ(doc.Log().GetLineCount(), 3u);
}

TEST_F(RunDoc, TheProgramsSolverRunsTheDocumentToFreshResultFilesAndTheSummaryInTheLog) {
    doc.SetSolver(zk::fe::DefaultSolver());
    // An earlier run's results: each must be replaced by this run's.
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) dir.Write(std::string("Trial One") + ext, "old");
    // This extension differs from the .cxs of this run by one letter; the file belongs to another
    // program's results and must come through unchanged.
    dir.Write("Trial One.cvs", "the layered-elastic run's summary");
    ASSERT_EQ(doc.RunSimulation(), 0) << LogText(doc.Log());
    const std::string log = LogText(doc.Log());
    // Searching with rfind from position 0 tests that the log starts with this text. The fixture's
    // clock stands still during a real solver's run, hence the zero times.
    EXPECT_EQ(log.rfind("Corvex start:\r\n\r\nInitialization:   00 mins, 00 secs\r\n", 0), 0u) << log;
    EXPECT_NE(log.find("Total time    :   00 mins, 00 secs\r\n\r\n" + std::string(62, '=') +
                       "\r\n\r\n"
                       " FATIGUE LIFE & RUT DEPTH DATA\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" Allowable ESAL applications based on fatigue life = "), std::string::npos);
    EXPECT_EQ(CountFiles(tmp), 0u);
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) {
        const std::string file = dir.File(std::string("Trial One") + ext);
        ASSERT_TRUE(zk::test::FileExists(file)) << ext;
        // The old content was 3 bytes long, so a size above 100 shows that the file was replaced.
        EXPECT_GT(zk::test::ReadFile(file).size(), 100u) << ext;
    }
    EXPECT_EQ(zk::test::ReadFile(dir.File("Trial One.cvs")), "the layered-elastic run's summary");
    EXPECT_EQ(zk::test::ReadFile(medPath), Med::ThreeLayers().ByteString());
}

TEST_F(RunDoc, ARunOfTheProgramsSolverRefusedForItsValuesSaysWhyAndLeavesTheEarlierResultsWhole) {
    // The depth is changed in the open document alone, not in the .med. The layers are 4 + 12 +
    // 100 = 116 in thick, so a section at 500 in lies far below them.
    doc.SetSolver(zk::fe::DefaultSolver());
    // A horizontal section below the mesh cannot be evaluated.
    doc.Data().m_sectionDepth[1] = 500.0f;
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) dir.Write(std::string("Trial One") + ext, "old");
    EXPECT_EQ(doc.RunSimulation(), -1);
    const std::string log = LogText(doc.Log());
    EXPECT_NE(log.find("The horizontal section at 500.00 in does not lie within the mesh"), std::string::npos) << log;
    EXPECT_EQ(log.find(std::string(62, '=')), std::string::npos);  // no summary
    // Not even a report: one holding only the echo of the input would pass
    // for a result. The last good run's files stay.
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"})
        EXPECT_EQ(zk::test::ReadFile(dir.File(std::string("Trial One") + ext)), "old") << ext;
    // Comparing the whole folder also catches a partly written result left under some other name;
    // tmp is the fixture's own subfolder.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Trial One.cxo", "Trial One.cxs", "Trial One.med",
                                                      "Trial One.rplt", "Trial One.vplt", "tmp"}));
    EXPECT_EQ(CountFiles(tmp), 0u);
}

TEST_F(RunDoc, ClosingTheWindowDuringARunOfTheProgramsSolverStopsItAtTheNextStage) {
    doc.SetSolver(zk::fe::DefaultSolver());
    int hooks = 0;
    // True for the first report (start) and false for the second (set-up), so the solver is told
    // to stop before a first pass is reported.
    doc.SetProgressHook([&] { return ++hooks < 2; });  // closed after the set-up
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) dir.Write(std::string("Trial One") + ext, "old");
    // Unlike the scripted solver that ignored the answer, this one gives up, and the run fails
    // with its reason as the last log line.
    EXPECT_EQ(doc.RunSimulation(), -1);
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(LogText(doc.Log()),
              "Corvex start:\r\n\r\nInitialization:   00 mins, 00 secs\r\nThe finite-element run was stopped.\r\n");
    // A stopped run puts nothing in place: the last good run's files stay.
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"})
        EXPECT_EQ(zk::test::ReadFile(dir.File(std::string("Trial One") + ext)), "old") << ext;
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Trial One.cxo", "Trial One.cxs", "Trial One.med",
                                                      "Trial One.rplt", "Trial One.vplt", "tmp"}));
    EXPECT_EQ(CountFiles(tmp), 0u);
}

// The program killed (SIGKILL) while its solver iterates: the last good
// run's files stay byte for byte, and none of the killed run's is in place.
TEST_F(RunDoc, AProgramKilledDuringARunLeavesTheEarlierResultsWhole) {
    doc.SetSolver(zk::fe::DefaultSolver());
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) dir.Write(std::string("Trial One") + ext, "old");
    // The child works on its own copy of the document but on the same files, so the parent can
    // look at what the kill left on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int hooks = 0;
        doc.SetProgressHook([&] {
            if (++hooks == 3) ::raise(SIGKILL);  // after the set-up, in the iterations
            return true;
        });
        // If the kill did not come, _exit ends the child normally and the parent's WIFSIGNALED
        // check fails. Because _exit runs no destructors, the child cannot remove the scratch
        // folder the parent still uses.
        doc.RunSimulation();
        ::_exit(0);  // never reached when the kill came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // tmp is not checked here: SIGKILL cannot be caught, so the child had no chance to remove its
    // input file.
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"})
        EXPECT_EQ(zk::test::ReadFile(dir.File(std::string("Trial One") + ext)), "old") << ext;
}

TEST_F(RunDoc, ASolverThatThrowsFailsTheRunAndTheInputFileStillGoes) {
    std::string input;
    // The return type must be spelled out: with no return statement in the body it would be
    // deduced as void, which does not fit the solver's signature.
    doc.SetSolver([&](std::int32_t, const char* path) -> zk::fe::SolverOutcome {
        input = path;
        ReportProgress(0);
        throw std::runtime_error("Singular stiffness matrix.");
    });
    // The exception stops at RunSimulation, which turns it into -1 and puts its text in the log
    // after the lines already there.
    EXPECT_EQ(doc.RunSimulation(), -1);
    EXPECT_FALSE(zk::test::FileExists(input));
    EXPECT_EQ(LogText(doc.Log()), "Corvex start:\r\n\r\nSingular stiffness matrix.\r\n");
}

TEST_F(RunDoc, NoTemporaryFileMeansAMessageNoSolverAndNoLogLines) {
    const struct {
        const char* what;
        std::string tmpDir;
    } cases[] = {
        {"missing folder", dir.File("no such folder")},
        // A name the solver's 260-character buffer cannot hold.
        {"path too long", dir.MakeDir(std::string(120, 'a') + "/" + std::string(130, 'b'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overrides the fixture's TMP for one pass of the loop. The long folder adds 120 + 1 + 130
        // = 251 characters, which leaves 9 of the 260 for the scratch folder's path, the
        // separators and the file name.
        zk::test::ScopedEnv env("TMP", c.tmpDir);
        bool called = false;
        doc.SetSolver([&](std::int32_t, const char*) {
            called = true;
            return zk::fe::SolverOutcome{true, ""};
        });
        messages.Expect(CCvxSimDoc::kNoTempFileText, CCvxSimDoc::kRunTimeErrorTitle);
        EXPECT_EQ(doc.RunSimulation(), -1);
        messages.Verify();
        EXPECT_FALSE(called);
        EXPECT_EQ(doc.Log().GetLineCount(), 0u);
        // Trivially true for the missing folder; for the long one it shows that no file was left
        // behind.
        EXPECT_EQ(CountFiles(c.tmpDir), 0u);
    }
}

TEST(CvxOpen, ResultFilesAreNamedAfterTheFileNotTheStoredBaseName) {
    ScratchDir dir;
    Med m = Med::ThreeLayers();
    m.baseName = "an old name";
    m.version = "Something else 9.9";  // never checked
    CCvxSimDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(dir.Write("Pave ment.v2.med", m.ByteString())));
    // Only the last extension is cut, so a dot inside the name survives.
    EXPECT_EQ(doc.ResultBase(), "Pave ment.v2");
    EXPECT_EQ(doc.Data().GetFileName(), "Pave ment.v2.med");
    EXPECT_EQ(doc.Data().m_material.m_layerCount, 3);
    EXPECT_EQ(doc.Data().m_material.m_name[2], "Subgrade");
    EXPECT_EQ(doc.Data().m_layerElements[2], 4);
}

TEST(CvxOpen, AFileThatCannotBeReadIsNamedInAMessageAndChangesNothing) {
    ScratchDir dir;
    const std::string whole = Med::ThreeLayers().ByteString();
    Med tooManyLayers = Med::ThreeLayers();
    // Adds four copies of the first layer to the three already there. The bytes are well formed,
    // so it is the count that gets the file refused.
    tooManyLayers.layers.resize(7, tooManyLayers.layers[0]);
    Med tooManySections = Med::ThreeLayers();
    // One more than the ten sections that a document may hold in each direction.
    tooManySections.depths.assign(11, 1.0f);
    const struct {
        const char* what;
        std::string name;
        bool write;
        std::string bytes;
    } cases[] = {
        {"missing", "missing.med", false, ""},
        {"empty", "empty.med", true, ""},
        {"cut short", "short.med", true, whole.substr(0, whole.size() - 3)},
        {"seven layers", "seven.med", true, tooManyLayers.ByteString()},
        {"eleven sections", "eleven.med", true, tooManySections.ByteString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The missing case only forms the path and creates nothing there.
        const std::string path = c.write ? dir.Write(c.name, c.bytes) : dir.File(c.name);
        // A new document for each case, so the empty fields checked below show that the failed
        // open kept nothing of what it had read.
        CCvxSimDoc doc;
        zk::test::MessageRecorder messages;
        messages.ExpectContaining(path, "Error");
        EXPECT_FALSE(doc.OnOpenDocument(path));
        messages.Verify();
        EXPECT_TRUE(doc.Data().m_baseName.empty());
        EXPECT_TRUE(doc.Data().PathName().empty());
    }
}

// The document is only a reader of .med files: serializing it to a storing archive must leave the
// buffer empty.
TEST(CvxOpen, StoringWritesNothing) {
    CCvxSimDoc doc;
    zk::Archive ar = zk::Archive::ForStoring();
    doc.Serialize(ar);
    EXPECT_TRUE(ar.Buffer().empty());
}
