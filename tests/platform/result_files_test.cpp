// A run's result files put in place together: none replaced before all are
// written, every earlier file whole after a failure or a kill, and the
// temporary files of a killed run tidied by the next run that succeeds.
#include "platform/result_files.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace zk {
namespace {

using test::ReadFile;
using test::ScratchDir;

void WriteEarlierRun(const ScratchDir& dir) {
    dir.Write("run.bko", "earlier report\n");
    dir.Write("run.plt", "earlier plot\n");
    dir.Write("run.bks", "earlier statistics\n");
}

void ExpectEarlierRunWhole(const ScratchDir& dir) {
    EXPECT_EQ(ReadFile(dir.File("run.bko")), "earlier report\n");
    EXPECT_EQ(ReadFile(dir.File("run.plt")), "earlier plot\n");
    EXPECT_EQ(ReadFile(dir.File("run.bks")), "earlier statistics\n");
}

TEST(ResultFileSet, NothingIsReplacedBeforeCommitAndAllIsAfter) {
    ScratchDir dir;
    WriteEarlierRun(dir);
    ResultFileSet files;
    ASSERT_TRUE(files.Stage(dir.File("run.bko"), "new report\n")) << files.Error();
    ASSERT_TRUE(files.Stage(dir.File("run.plt"), "")) << files.Error();  // an empty file is a file
    files.RemoveOnCommit(dir.File("run.bks"));
    files.RemoveOnCommit(dir.File("run.none"));  // nothing there: nothing to do
    ExpectEarlierRunWhole(dir);
    EXPECT_EQ(dir.Names().size(), 5u);  // the two temporaries beside the targets
    ASSERT_TRUE(files.Commit()) << files.Error();
    EXPECT_EQ(ReadFile(dir.File("run.bko")), "new report\n");
    EXPECT_EQ(ReadFile(dir.File("run.plt")), "");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"run.bko", "run.plt"}));
}

TEST(ResultFileSet, AFileThatCannotBeWrittenLeavesEveryEarlierOneWhole) {
    ScratchDir dir;
    WriteEarlierRun(dir);
    dir.MakeDir("run.txt");  // a folder where the table would go
    {
        ResultFileSet files;
        EXPECT_TRUE(files.Stage(dir.File("run.bko"), "new report\n"));
        EXPECT_FALSE(files.Stage(dir.File("run.txt"), "new table\n"));
        EXPECT_NE(files.Error().find("run.txt"), std::string::npos) << files.Error();
        EXPECT_FALSE(files.Stage(dir.File("run.plt"), "new plot\n"));  // the set is no result any more
        files.RemoveOnCommit(dir.File("run.bks"));
        EXPECT_FALSE(files.Commit());
    }
    ExpectEarlierRunWhole(dir);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"run.bko", "run.bks", "run.plt", "run.txt"}));
}

TEST(ResultFileSet, ASetNeverCommittedLeavesNoTrace) {
    ScratchDir dir;
    WriteEarlierRun(dir);
    {
        ResultFileSet files;
        EXPECT_TRUE(files.Stage(dir.File("run.bko"), "new report\n"));
        files.RemoveOnCommit(dir.File("run.bks"));
    }
    ExpectEarlierRunWhole(dir);
    EXPECT_EQ(dir.Names().size(), 3u);
}

// Killed after staging, before the commit: the earlier files are whole;
// its temporaries stay until a later run puts its own files in place and
// finds them old enough to be nobody's.
TEST(ResultFileSet, AKilledWriterLeavesTheEarlierFilesAndItsTemporariesGoLater) {
    ScratchDir dir;
    WriteEarlierRun(dir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ResultFileSet files;
        files.Stage(dir.File("run.bko"), "new report\n");
        files.Stage(dir.File("run.plt"), "new plot\n");
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ExpectEarlierRunWhole(dir);
    std::vector<std::string> left;
    for (const std::string& n : dir.Names())
        if (n[0] == '.') left.push_back(n);
    ASSERT_EQ(left.size(), 2u);
    for (const std::string& n : left) {
        const struct timespec old[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(n).c_str(), old, 0), 0);
    }
    ResultFileSet next;
    ASSERT_TRUE(next.Stage(dir.File("run.bko"), "next report\n"));
    ASSERT_TRUE(next.Stage(dir.File("run.plt"), "next plot\n"));
    ASSERT_TRUE(next.Commit()) << next.Error();
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"run.bko", "run.bks", "run.plt"}));
}

}  // namespace
}  // namespace zk
