// The launcher of the engine programs: where it looks for the program, the
// folder the program runs in, and what it makes of the status and the result
// files' stamps.
#include "app/core/logic/run_engine.h"

#include "platform/dynlib.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <csignal>

#include <string>
#include <vector>

namespace {

struct CountingHost : EngineRunHost {
    int WaitForProgram(zk::ChildProcess& child) override {
        ++waits;
        return child.Wait();
    }
    int waits = 0;
};

// Sets a file's times back so that a write in this second is seen as one.
void MakeOld(const std::string& path) {
    const struct timespec old[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
}

}  // namespace

TEST(EnginePath, BesideTheRunningProgramUnlessAFolderIsGiven) {
    struct Case {
        const char* directory;
        std::string expected;
    };
    const Case cases[] = {
        {"/opt/zelkor", "/opt/zelkor/rendal"},
        {"/opt/zelkor/", "/opt/zelkor/rendal"},
        {"", zk::ProgramDirectory() + "/rendal"},
    };
    for (const Case& c : cases) EXPECT_EQ(EnginePath(c.directory, "rendal"), c.expected) << c.directory;
    // Never a bare name the search path would resolve.
    EXPECT_EQ(EnginePath("", "rendal").front(), '/');
}

TEST(EngineRunEnd, ResultsOnlyForAProgramThatEndedWellAndWroteItsFiles) {
    struct Case {
        bool started;
        int status;
        bool written;
        bool fresh;
    };
    const Case cases[] = {
        {true, 0, true, true},    {true, 0, false, false}, {true, 3, true, false},
        {true, 137, true, false}, {true, -1, true, false}, {false, 0, true, false},
    };
    for (const Case& c : cases) {
        EngineRunEnd end;
        end.started = c.started;
        end.status = c.status;
        end.resultsWritten = c.written;
        EXPECT_EQ(end.Fresh(), c.fresh) << c.started << ' ' << c.status << ' ' << c.written;
    }
}

TEST(AllWrittenSince, EveryFileMustBeNewSinceItsStamp) {
    // AnyWrittenSince beside it: one new file is enough there.
    zk::test::ScratchDir dir;
    const std::vector<std::string> files = {dir.File("a.out"), dir.File("b.out")};
    dir.Write("a.out", "old");
    MakeOld(files[0]);
    const std::vector<zk::FileStamp> before = StampsOf(files);
    EXPECT_FALSE(AllWrittenSince(before, files));  // one stale, one missing
    EXPECT_FALSE(AnyWrittenSince(before, files));
    dir.Write("b.out", "new");
    EXPECT_FALSE(AllWrittenSince(before, files));  // the stale one is still stale
    EXPECT_TRUE(AnyWrittenSince(before, files));
    dir.Write("a.out", "new");
    EXPECT_TRUE(AllWrittenSince(before, files));
    EXPECT_TRUE(AnyWrittenSince(before, files));
    // Stamps that do not belong to the files prove nothing.
    EXPECT_FALSE(AllWrittenSince({}, files));
    EXPECT_FALSE(AnyWrittenSince({}, files));
    EXPECT_TRUE(AllWrittenSince({}, {}));
    EXPECT_FALSE(AnyWrittenSince({}, {}));
}

struct RunEngineTest : ::testing::Test {
    EngineRun Run(const std::vector<std::string>& args) {
        EngineRun run;
        run.program = "fake_engine";
        run.programDirectory = FAKE_ENGINE_DIR;
        run.arguments = args;
        run.workingDirectory = dir.Path();
        run.resultFiles = {dir.File("r.out"), dir.File("s.out")};
        run.unableToLaunch = "Unable to launch the engine.";
        return run;
    }
    zk::test::ScratchDir dir;
    zk::test::MessageRecorder messages;
    CountingHost host;
};

TEST_F(RunEngineTest, RunsInTheDocumentsFolderAndSeesFreshFiles) {
    // Relative names: the files land in the working folder given.
    const EngineRunEnd end = RunEngine(Run({"0", "r.out", "s.out"}), host);
    EXPECT_TRUE(end.started);
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(end.resultsWritten);
    EXPECT_TRUE(end.someWritten);
    EXPECT_TRUE(end.Fresh());
    EXPECT_EQ(host.waits, 1);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(RunEngineTest, StatusAndMissingOrStaleFilesAreReported) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool staleFirst;  // r.out is there from an earlier run
        int status;
        bool written;
        bool some;  // at least one file written
    };
    const Case cases[] = {
        {"failed", {"3", "r.out", "s.out"}, false, 3, true, true},
        {"one file", {"0", "s.out"}, false, 0, false, true},
        {"stale file", {"0", "s.out"}, true, 0, false, true},
        {"none", {"0"}, true, 0, false, false},
        {"killed", {"kill", "r.out", "s.out"}, false, 128 + SIGKILL, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zk::test::ScratchDir each;
        EngineRun run = Run(c.args);
        run.workingDirectory = each.Path();
        run.resultFiles = {each.File("r.out"), each.File("s.out")};
        if (c.staleFirst) {
            each.Write("r.out", "earlier");
            MakeOld(run.resultFiles[0]);
        }
        const EngineRunEnd end = RunEngine(run, host);
        EXPECT_TRUE(end.started);
        EXPECT_EQ(end.status, c.status);
        EXPECT_EQ(end.resultsWritten, c.written);
        EXPECT_EQ(end.someWritten, c.some);
        EXPECT_FALSE(end.Fresh());
    }
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(RunEngineTest, AMissingProgramIsARunTimeErrorAndNoWait) {
    EngineRun run = Run({"0", "r.out", "s.out"});
    run.program = "no_such_engine";
    messages.Expect("Unable to launch the engine.", "Run time error");
    const EngineRunEnd end = RunEngine(run, host);
    EXPECT_FALSE(end.started);
    EXPECT_FALSE(end.Fresh());
    EXPECT_EQ(host.waits, 0);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
}

TEST(ShowEngineNoResults, SaysHowTheProgramEndedUnderRunTimeError) {
    struct Case {
        int status;
        bool some;
        const char* text;
    };
    const Case cases[] = {
        {2, true, "Run did not complete.\nThe fake program ended with exit status 2, so no results are recorded."},
        {0, false, "Run did not complete.\nNo new result files were written, so no results are recorded."},
        {0, true, "Run did not complete.\nNot all result files were written, so no results are recorded."},
    };
    for (const Case& c : cases) {
        zk::test::MessageRecorder messages;
        messages.Expect(c.text, "Run time error");
        EngineRunEnd end;
        end.started = true;
        end.status = c.status;
        end.someWritten = c.some;
        ShowEngineNoResults("Run did not complete.", "fake", end);
        ASSERT_EQ(messages.Count(), 1u) << c.text;
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);
    }
}

TEST(EngineUnableToLaunchText, NamesTheProgramAfterTheHead) {
    EXPECT_EQ(EngineUnableToLaunchText("Unable to launch Backcalculation.", "rendal"),
              "Unable to launch Backcalculation.\nPlease ensure that the rendal program exists.");
}
