#pragma once
// Driving a built program on the (virtual) display from outside, as a user
// would: find its windows by title with xdotool, type keys into them, and
// wait for the program to end. Tests only: the commands are fixed strings
// of the test's own, run through popen.
#include <gtest/gtest.h>

#include "platform/process.h"

#include <dirent.h>
#include <unistd.h>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zk {
namespace test {

// Runs a command of the test's own and gives its output without the final
// line break.
inline std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen((cmd + " 2>/dev/null").c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// The first visible window of the process titled exactly `title`, waiting
// up to `ms`; empty when none showed.
inline std::string WaitForWindow(int pid, const std::string& title, int ms) {
    // Looked for at least once, also with no time to wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const std::string ids =
            Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '^" + title + "$'");
        if (!ids.empty()) return ids.substr(0, ids.find('\n'));
        if (std::chrono::steady_clock::now() >= end) return std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The first visible window of any process whose title matches `pattern`
// (as xdotool matches names), waiting up to `ms`; empty when none showed.
// For the windows of a program another one started.
inline std::string AnyWindow(const std::string& pattern, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const std::string ids = Shell("xdotool search --all --onlyvisible --name '" + pattern + "'");
        if (!ids.empty()) return ids.substr(0, ids.find('\n'));
        if (std::chrono::steady_clock::now() >= end) return std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Focuses the window and types the keys (xdotool key names).
inline void Keys(const std::string& window, const std::string& keys) {
    Shell("xdotool windowfocus --sync " + window + " key --delay 100 " + keys);
}

// The processes `parent` started that it has not collected yet (running,
// or ended and not yet waited for) and whose name is `name` (all of them
// for an empty name).
inline std::vector<int> ChildrenOf(int parent, const std::string& name = std::string()) {
    std::vector<int> found;
    DIR* proc = ::opendir("/proc");
    if (!proc) return found;
    while (const dirent* e = ::readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        // "pid (name) state ppid ...": the name may hold spaces and
        // parentheses of its own, so it ends at the last ')'.
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        int ppid = 0;
        if (!(rest >> state >> ppid) || ppid != parent) continue;
        if (name.empty() || stat.compare(open + 1, close - open - 1, name) == 0) found.push_back(std::atoi(e->d_name));
    }
    ::closedir(proc);
    return found;
}

// Waits up to `ms` until `parent` has collected every program named
// `engine` it started. A main program that ran an engine has then
// recorded the run (looked at the result files, set or cleared its
// results flag, saved the document) before it handles anything more, and
// its windows take input again. That the engine's window has gone says
// none of this: the engine may still be ending (under the sanitizers its
// leak check takes a while) and the main program still waiting for it.
inline bool EngineCollected(int parent, const std::string& engine, int ms = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (ChildrenOf(parent, engine).empty()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Closes an engine's window (its File > Exit) and waits as EngineCollected
// does. False when the main program still has the engine after `ms`.
inline bool CloseEngine(const std::string& window, int parent, const std::string& engine, int ms = 30000) {
    if (!window.empty()) Keys(window, "alt+f x");
    return EngineCollected(parent, engine, ms);
}

// Waits up to `seconds` for the program to end, stops it otherwise (and
// fails the test), and gives its exit status.
inline int EndOf(zk::ChildProcess& child, int seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool stopped = false;
    const int status = child.Wait([&] {
        if (!stopped && std::chrono::steady_clock::now() > end) {
            stopped = true;
            child.Terminate();
        }
    });
    EXPECT_FALSE(stopped) << "the program did not end";
    return status;
}

// True when there is a display, xdotool is installed and `program` exists.
inline bool CanDrive(const std::string& program) {
    const char* display = std::getenv("DISPLAY");
    return display && *display && !Shell("command -v xdotool").empty() && ::access(program.c_str(), X_OK) == 0;
}

// A window manager (openbox) on the test's display for as long as it lives,
// for journeys where the desktop's part matters: focus, placement, the
// close box. Running() is false when there is none to start.
class WindowManager {
public:
    WindowManager() {
        static const char* const kOpenbox = "/usr/bin/openbox";
        if (::access(kOpenbox, X_OK) != 0 || !wm_.Start(kOpenbox, {"--sm-disable"}, std::string())) return;
        // It runs once it answers for the desktops.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (!Shell("xdotool get_num_desktops").empty()) {
                running_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~WindowManager() {
        if (wm_.Running()) {
            wm_.Terminate();
            wm_.Wait();
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Running() const { return running_; }

private:
    zk::ChildProcess wm_;
    bool running_ = false;
};

}  // namespace test
}  // namespace zk
