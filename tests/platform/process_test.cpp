/*
 * Starts a helper program through ChildProcess and StartDetached and checks what reaches it and
 * what comes back. The helper's first argument selects its behaviour, such as writing its folder
 * and arguments to a file, sleeping, or ending with a given status. ChildProcess tests start a
 * child and collect its status with Wait. A detached start returns no status to wait on, so those
 * tests poll the output file and look in /proc for uncollected children.
 */
#include "platform/process.h"

#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace zk {
namespace {

using test::ReadFile;

// Must be a full path: Start refuses other forms, and a later test splits it at its last slash.
const std::string kChild = ZELKOR_TEST_CHILD;

std::string Cwd() {
    char buf[4096];
    // The buffer is copied into the returned string before it goes out of scope; a failed getcwd
    // gives an empty string.
    return getcwd(buf, sizeof buf) ? buf : "";
}

TEST(ChildProcess, ArgumentsArriveIntactInTheChildsFolder) {
    test::ScratchDir dir;
    const std::string work = dir.MakeDir("work folder");
    const std::string out = dir.File("out.txt");
    const std::string before = Cwd();
    // A shell or a joined command line would split, expand or drop some of these; the empty string
    // checks that an empty argument survives.
    const std::vector<std::string> tricky = {"two words", "\"quoted\"", "it's",        "$HOME", "*",
                                             "",          "a;b|c&d",    "back\\slash", "é"};
    std::vector<std::string> args = {"args", out};
    args.insert(args.end(), tricky.begin(), tricky.end());
    ChildProcess p;
    std::string err;
    ASSERT_TRUE(p.Start(kChild, args, work, &err)) << err;
    EXPECT_TRUE(p.Running());
    EXPECT_EQ(Cwd(), before);  // the parent stays where it was
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_FALSE(p.Running());
    // The helper writes its folder, then one argument per line, without its own first two. The
    // empty argument therefore shows up as a bare newline.
    std::string want = work + "\n";
    for (const auto& a : tricky) want += a + "\n";
    EXPECT_EQ(ReadFile(out), want);
}

TEST(ChildProcess, EmptyWorkingFolderMeansParents) {
    test::ScratchDir dir;
    const std::string out = dir.File("out.txt");
    ChildProcess p;
    ASSERT_TRUE(p.Start(kChild, {"args", out}, ""));
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_EQ(ReadFile(out), Cwd() + "\n");
}

TEST(ChildProcess, ExitStatusAndSignal) {
    struct Case {
        std::vector<std::string> args;
        // A child ended by a signal reports 128 plus the signal number, here 143 for SIGTERM. 255
        // is the largest status an ordinary exit can deliver.
        int want;
    } cases[] = {{{"exit", "0"}, 0}, {{"exit", "3"}, 3}, {{"exit", "255"}, 255}, {{"signal"}, 128 + 15}};
    for (const auto& c : cases) {
        ChildProcess p;
        ASSERT_TRUE(p.Start(kChild, c.args, ""));
        EXPECT_EQ(p.Wait(), c.want) << c.args[0];
    }
}

TEST(ChildProcess, StartFailuresAreReported) {
    test::ScratchDir dir;
    // Serves twice: as a program that cannot be executed and as a working folder that is not a
    // folder.
    const std::string plain = dir.Write("plain.txt", "not a program");
    struct Case {
        std::string program, folder, errorPart;
    } cases[] = {
        {dir.File("missing"), "", "No such file"},
        {"zk_test_child", "", "full path"},    // never a PATH search
        {"./zk_test_child", "", "full path"},  // nor the current folder
        {plain, "", "not an executable"},
        {dir.Path(), "", "not an executable"},  // a folder
        {kChild, dir.File("no such folder"), "does not exist"},
        {kChild, plain, "does not exist"},
        {"", "", "full path"},
    };
    // After a refused start the object holds no child, so Wait returns -1 at once; that value
    // cannot be mistaken for an exit status of 0 to 255.
    for (const auto& c : cases) {
        ChildProcess p;
        std::string err;
        EXPECT_FALSE(p.Start(c.program, {"exit", "0"}, c.folder, &err)) << c.program;
        EXPECT_NE(err.find(c.errorPart), std::string::npos) << c.program << ": " << err;
        EXPECT_FALSE(p.Running());
        EXPECT_EQ(p.Wait(), -1);
    }
}

TEST(ChildProcess, WhileWaitingIsCalledRepeatedly) {
    ChildProcess p;
    ASSERT_TRUE(p.Start(kChild, {"sleep", "300", "5"}, ""));
    int calls = 0;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(p.Wait([&] { ++calls; }), 5);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    // Every 25 ms or so: at least a few calls in 300 ms, not a busy loop.
    EXPECT_GE(calls, 3);
    // The upper bound grows with the measured time, so a slow machine does not fail it: 300 ms
    // allows 32 calls, where a 25 ms interval makes about 12.
    EXPECT_LE(calls, ms / 10 + 2);
}

TEST(ChildProcess, NoDescriptorOfTheParentLeaks) {
    test::ScratchDir dir;
    // Without the close-on-exec flag an exec would hand this descriptor on, so Start has to keep
    // it from the child. It stays open until the child has ended, and an empty report means
    // nothing was inherited.
    const int leaky = open("/dev/null", O_RDONLY);  // no close-on-exec
    ASSERT_GE(leaky, 0);
    const std::string out = dir.File("fds.txt");
    ChildProcess p;
    ASSERT_TRUE(p.Start(kChild, {"fds", out}, ""));
    EXPECT_EQ(p.Wait(), 0);
    close(leaky);
    EXPECT_EQ(ReadFile(out), "");
}

TEST(ChildProcess, TerminateAndDestructorWait) {
    ChildProcess p;
    ASSERT_TRUE(p.Start(kChild, {"sleep", "10000"}, ""));
    std::string err;
    // The refused second start must leave the first child attached, since Terminate and Wait still
    // have to reach it. The long sleep makes sure the signal ends it, not the timer.
    EXPECT_FALSE(p.Start(kChild, {"exit", "0"}, "", &err));  // one at a time
    p.Terminate();
    EXPECT_EQ(p.Wait(), 128 + 15);
    {
        ChildProcess q;
        ASSERT_TRUE(q.Start(kChild, {"sleep", "50"}, ""));
        // The move hands the child over, leaving q with nothing running and r responsible for it.
        ChildProcess r(std::move(q));
        EXPECT_FALSE(q.Running());
        EXPECT_TRUE(r.Running());
    }  // r waits here; nothing is left behind
}

// Children of this process that have ended but not been collected.
int Zombies() {
    int n = 0;
    const std::string self = std::to_string(getpid());
    DIR* d = opendir("/proc");
    // Callers compare with 0, so an unreadable /proc counts as not finished and makes their wait
    // time out.
    if (!d) return -1;
    while (dirent* e = readdir(d)) {
        // Only entries with numeric names are processes.
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string line;
        // A process can vanish between the listing and the open, so an unreadable entry is
        // skipped.
        if (!std::getline(in, line)) continue;
        // The command name stands in parentheses and may itself contain spaces or ')', so fields
        // are read after the last one: "42 (a) b) Z 7" gives state Z and parent 7.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state;
        long ppid;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && std::to_string(ppid) == self &&
            state == 'Z')
            ++n;
    }
    closedir(d);
    return n;
}

bool WaitFor(const std::function<bool()>& cond) {
    // Polls for about two seconds at most, returning as soon as the condition holds; the check
    // after the loop covers the final sleep.
    for (int i = 0; i < 200; ++i) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return cond();
}

TEST(StartDetached, RunsAndIsReaped) {
    test::ScratchDir dir;
    const std::string out = dir.File("detached.txt");
    std::string err;
    ASSERT_TRUE(StartDetached(kChild, {"args", out, "x y"}, &err)) << err;
    // Compares the whole content, so a file that is missing or half written just means another
    // try. The child is expected to run in the parent's folder.
    EXPECT_TRUE(WaitFor([&] { return ReadFile(out) == Cwd() + "\nx y\n"; })) << ReadFile(out);
    EXPECT_TRUE(WaitFor([] { return Zombies() == 0; }));
}

TEST(StartDetached, LooksUpPathOnlyForBareNames) {
    const std::string childDir = kChild.substr(0, kChild.rfind('/'));
    const std::string childName = kChild.substr(kChild.rfind('/') + 1);
    test::ScratchDir dir;
    const std::string out = dir.File("p.txt");
    std::string err;
    bool bare, missing;
    {
        // The inner block limits the changed PATH to the two starts; their results are kept
        // outside it and checked afterwards.
        test::ScopedEnv path("PATH", childDir);
        bare = StartDetached(childName, {"args", out}, &err);
        missing = StartDetached("zk-no-such-program", {}, &err);
    }
    EXPECT_TRUE(bare) << err;
    EXPECT_FALSE(missing);
    EXPECT_NE(err.find("zk-no-such-program"), std::string::npos) << err;
    EXPECT_TRUE(WaitFor([&] { return !ReadFile(out).empty(); }));
    EXPECT_FALSE(StartDetached("/nonexistent/prog", {}, &err));
    EXPECT_FALSE(StartDetached("", {}, &err));
}

TEST(StartDetached, DoesNotDisturbAWaitedChild) {
    // Detached children ending while another child is waited for must not
    // take its status.
    ChildProcess p;
    // The 150 ms sleep gives the five detached children time to end with status 1 during the wait;
    // collecting just any child could return 1 or lose the 7.
    ASSERT_TRUE(p.Start(kChild, {"sleep", "150", "7"}, ""));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(StartDetached(kChild, {"exit", "1"}));
    EXPECT_EQ(p.Wait([] {}), 7);
    EXPECT_TRUE(WaitFor([] { return Zombies() == 0; }));
}

}  // namespace
}  // namespace zk
