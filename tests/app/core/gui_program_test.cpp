// The built program itself on the (virtual) display, watched from outside
// with xdotool: what a user sees when starting it with and without a
// document.
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen((cmd + " 2>/dev/null").c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

// Ids of the program's visible windows whose title is exactly `title`
// (other tests may show windows of the same name on the same display).
std::string FindWindow(pid_t pid, const std::string& title) {
    return Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '^" + title + "$'");
}

bool WaitForWindow(pid_t pid, const std::string& title, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        if (!FindWindow(pid, title).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class Program {
public:
    explicit Program(const std::vector<std::string>& args) {
        std::vector<std::string> all{std::string(ZELKOR_BIN_DIR) + "/zelkor"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    bool Running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            status_ = status;
            return false;
        }
        return true;
    }
    // Waits up to `ms` for the program to end; its exit status, or -1.
    int WaitExit(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            if (!Running()) return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
};

class ZelkorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const char* x = std::getenv("DISPLAY");
        if (!x || !*x) GTEST_SKIP() << "no display";
        if (Shell("command -v xdotool").empty()) GTEST_SKIP() << "no xdotool";
        ::setenv("ZELKOR_PROFILE", scratch.File("zelkor.ini").c_str(), 1);
    }
    void Press(pid_t pid, const std::string& title, const std::string& key) {
        const std::string id = FindWindow(pid, title);
        ASSERT_FALSE(id.empty()) << title;
        Shell("xdotool windowfocus --sync " + id.substr(0, id.find('\n')) + " key " + key);
    }
    std::string WriteBackcalc(const std::string& name, const std::string& version) {
        CRendalDocData d;
        d.InitNew("x");
        d.SetDefaults();
        d.m_version = version;
        d.m_route = "Route 9";
        zk::Archive ar = zk::Archive::ForStoring();
        d.Serialize(ar);
        const std::string path = scratch.File(name);
        EXPECT_TRUE(zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size()));
        return path;
    }
    zk::test::ScratchDir scratch;
};

TEST_F(ZelkorProgram, WithoutADocumentItShowsTheMainWindowThenOffersNewOverIt) {
    Program zelkor({});
    ASSERT_TRUE(zelkor.Started());
    const pid_t pid = zelkor.Pid();
    ASSERT_TRUE(WaitForWindow(pid, "New", 10000)) << "no \"New\" list";
    // The list does not stand alone on an empty screen.
    EXPECT_FALSE(FindWindow(pid, "Zelkor").empty());
    // Tall enough for every kind, the last one whole.
    const std::string list = FindWindow(pid, "New");
    const std::string geometry = Shell("xdotool getwindowgeometry " + list.substr(0, list.find('\n')));
    const size_t x = geometry.find("Geometry: ");
    ASSERT_NE(x, std::string::npos) << geometry;
    const int height = std::stoi(geometry.substr(geometry.find('x', x + 10) + 1));
    EXPECT_GE(height, 200) << geometry;
    Press(pid, "New", "Escape");
    EXPECT_TRUE(WaitForWindow(pid, "Zelkor", 10000));
    EXPECT_TRUE(zelkor.Running());
}

TEST_F(ZelkorProgram, ADocumentOnTheCommandLineOpensWithoutTheNewList) {
    const std::string path = WriteBackcalc("road.bkd", "");
    Program zelkor({path});
    const pid_t pid = zelkor.Pid();
    ASSERT_TRUE(WaitForWindow(pid, "Zelkor", 10000));
    EXPECT_TRUE(FindWindow(pid, "New").empty());
    EXPECT_TRUE(zelkor.Running());
}

TEST_F(ZelkorProgram, AnIncompatibleDocumentOnTheCommandLineEndsTheStart) {
    scratch.Write("zelkor.ini", "[Program_Info]\nRendal_Version=B\n");
    const std::string path = WriteBackcalc("old.bkd", "A");
    Program zelkor({path});
    const pid_t pid = zelkor.Pid();
    ASSERT_TRUE(WaitForWindow(pid, "Error", 10000)) << "no message";
    Press(pid, "Error", "Return");
    EXPECT_NE(zelkor.WaitExit(10000), 0);
}

// A name the toolkit cannot take as text (Latin-1 bytes under UTF-8) is
// told, and the start ends as for any document that does not open, rather
// than the argument being passed over for an empty start; the same
// document under a UTF-8 name opens.
TEST_F(ZelkorProgram, ADocumentNamedInAnotherEncodingIsToldAndEndsTheStart) {
    const std::string latin1 = WriteBackcalc("r\xE9sum\xE9.bkd", "");
    Program refused({latin1});
    const pid_t pid = refused.Pid();
    ASSERT_TRUE(WaitForWindow(pid, "Error", 10000)) << "no message";
    EXPECT_TRUE(FindWindow(pid, "New").empty());
    Press(pid, "Error", "Return");
    EXPECT_NE(refused.WaitExit(10000), 0);

    const std::string utf8 = WriteBackcalc("r\xC3\xA9sum\xC3\xA9.bkd", "");
    Program opened({utf8});
    ASSERT_TRUE(WaitForWindow(opened.Pid(), "Zelkor", 10000));
    EXPECT_TRUE(FindWindow(opened.Pid(), "Error").empty());
    EXPECT_TRUE(FindWindow(opened.Pid(), "New").empty());
    EXPECT_TRUE(opened.Running());
}

}  // namespace
