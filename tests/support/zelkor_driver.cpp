/*
 * Runs the real program as a child process and works it as a user would, by window titles, keys
 * and clicks, then looks at the screen, its standard error and the files it saved. Starting a
 * session waits for the main window, whose id then serves menus and default shots. The dialog
 * helpers follow one pattern: find the window by title, send keys to it, wait until it is gone.
 * Most actions return nothing, so a test learns the outcome from a later window, shot or file. A
 * failed test leaves a screenshot and the program's messages behind before the child is stopped.
 */
#include "tests/support/zelkor_driver.h"

#include "app/core/commands/view_commands.h"
#include "app/core/logic/zelk_doc_data.h"
#include "platform/archive.h"
#include "tests/support/desktop_driver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace zk {
namespace test {
namespace {

std::string DefaultProgram() {
    // The tests' programs live in build/tests, the delivered ones in build/bin.
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. When it
    // fails, the path ends up as "/bin/zelkor".
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    std::string dir = self.substr(0, self.rfind('/'));
    // The second cut drops the folder of the tests: /w/build/tests/t becomes /w/build/tests, then
    // /w/build.
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/bin/zelkor";
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Makes one shell word of any text. A quote inside closes the word, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// Gives the first obstacle found, or an empty reason when there is none. It looks at the default
// program, not at one passed to the constructor.
bool ZelkorSession::CanRun(std::string* why) {
    const char* display = std::getenv("DISPLAY");
    std::string reason;
    if (!display || !*display)
        reason = "no display";
    else if (Shell("command -v xdotool").empty())
        reason = "no xdotool";
    else if (::access(DefaultProgram().c_str(), X_OK) != 0)
        reason = "no program " + DefaultProgram();
    if (why) *why = reason;
    return reason.empty();
}

ZelkorSession::ZelkorSession(const std::vector<std::string>& args, const std::string& profile,
                             const std::string& program) {
    // The profile must be written and named in the environment before the start, since the child
    // takes over the environment as it is then.
    const std::string ini = scratch_.Write("zelkor.ini", profile);
    ::setenv("ZELKOR_PROFILE", ini.c_str(), 1);
    std::string error;
    // The program's own complaints (GTK's criticals among them) go to a
    // file the test can read: the child takes our standard error as it is
    // at the start.
    const int log = ::open(scratch_.File("stderr.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Keeps the test's own standard error, which is put back right after the start so that the
    // test's messages stay out of the log.
    const int saved = ::dup(2);
    if (log >= 0) ::dup2(log, 2);
    const bool started = child_.Start(program.empty() ? DefaultProgram() : program, args, scratch_.Path(), &error);
    if (saved >= 0) {
        ::dup2(saved, 2);
        ::close(saved);
    }
    if (log >= 0) ::close(log);
    // ASSERT macros cannot be used in a constructor, so the failure is recorded and the session is
    // left without a main window; Menu then does nothing.
    if (!started) {
        ADD_FAILURE() << "the program did not start: " << error;
        return;
    }
    main_ = Window("Zelkor", 15000);
    // WaitForSplash measures from this moment.
    mainShown_ = std::chrono::steady_clock::now();
}

ZelkorSession::~ZelkorSession() {
    // Must come before Stop(), while the program's windows are still on the screen.
    if (::testing::Test::HasFailure()) {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "journey";
        // Names of parameterised tests contain slashes, which would be taken for folders:
        // Sizes/Print.Page/0 becomes Sizes-Print.Page-0.
        std::replace(name.begin(), name.end(), '/', '-');
        std::cerr << "screenshot: " << Keep(name) << "\n";
        std::cerr << "the program's standard error:\n" << Stderr() << "\n";
    }
    Stop();
}

std::string ZelkorSession::Stderr() const { return ReadFile(scratch_.File("stderr.log")); }

std::vector<std::string> ZelkorSession::Complaints() const {
    std::vector<std::string> out;
    const std::string text = Stderr();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // Warnings of every GTK domain (Gtk, Gdk, GLib-GObject), and the
        // drawing library's own reports of a bad rectangle.
        if (line.find("CRITICAL") != std::string::npos || line.find("unexpectedly destroyed") != std::string::npos ||
            line.find("-WARNING") != std::string::npos || line.find("assert") != std::string::npos ||
            line.find("pixman") != std::string::npos || line.find("*** BUG ***") != std::string::npos)
            out.push_back(line);
        start = end + 1;
    }
    return out;
}

std::string ZelkorSession::Window(const std::string& title, int ms) const {
    // A program that has ended shows no more windows, so the caller gets an empty id at once
    // instead of waiting.
    if (!child_.Running()) return std::string();
    return WaitForWindow(child_.Pid(), title, ms);
}

int ZelkorSession::WindowCount(const std::string& title) const {
    if (!child_.Running()) return 0;
    // The name is a regular expression: ^ and $ ask for the whole title, and characters such as .
    // or ( in a title act as pattern signs. With --all, both the process and the name must match.
    const std::string ids =
        Shell("xdotool search --all --onlyvisible --pid " + std::to_string(child_.Pid()) + " --name '^" + title + "$'");
    if (ids.empty()) return 0;
    // Ids come one a line, and the count relies on there being no newline after the last: two ids
    // hold one newline and give 2.
    return 1 + static_cast<int>(std::count(ids.begin(), ids.end(), '\n'));
}

bool ZelkorSession::Gone(const std::string& title, int ms) const {
    // Looked for at least once, so Gone(title, 0) asks the screen now.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (WaitForWindow(child_.Pid(), title, 0).empty()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        Sleep(100);
    }
}

// False has two meanings: the box never came, or it was still there 3 seconds after Return.
bool ZelkorSession::AnswerBox(const std::string& title, const std::string& shot, int ms) const {
    const std::string box = Window(title, ms);
    if (box.empty()) return false;
    Sleep(300);  // painted for the screenshot
    Keep(shot);
    Keys(box, "Return");
    return Gone(title, 3000);
}

void ZelkorSession::Keys(const std::string& window, const std::string& keys) const {
    if (window.empty()) return;
    // The qualified name is needed: a plain Keys would find this method again and recurse without
    // end.
    zk::test::Keys(window, keys);
}

void ZelkorSession::Type(const std::string& window, const std::string& text) const {
    if (window.empty()) return;
    // Focus comes first because the typed text goes to whichever window has it.
    Shell("xdotool windowfocus --sync " + window + " type --delay 30 " + Quote(text));
}

void ZelkorSession::Click(const std::string& window, int x, int y) const {
    if (window.empty()) return;
    // Coordinates count from the window's top left corner. The pause lets the program notice the
    // pointer before the press.
    Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
          " sleep 0.2 click 1");
    Sleep(300);
}

void ZelkorSession::Menu(const std::vector<std::string>& labels) const {
    if (labels.empty() || main_.empty()) return;
    // Alt with the menu's mnemonic opens it; each further letter picks an
    // item or opens a submenu.
    std::string keys = std::string("alt+") + zk::view::Mnemonic(labels[0]);
    for (size_t i = 1; i < labels.size(); ++i) keys += std::string(" ") + zk::view::Mnemonic(labels[i]);
    // The delay between keys gives each menu time to open before the next letter arrives.
    Shell("xdotool windowfocus --sync " + main_ + " sleep 0.2 key --delay 250 " + keys);
    Sleep(300);
}

bool ZelkorSession::SaveAs(const std::string& path) const {
    Menu({"&File", "Save &As..."});
    const std::string save = Window("Save As");
    if (save.empty()) return false;
    // Selects the name already in the field, so that typing replaces it.
    Keys(save, "ctrl+a");
    Type(save, path);
    Sleep(500);
    Keys(save, "Return");
    if (!Gone("Save As")) return false;
    // True means the dialog closed, not that the file is complete; this second only gives the
    // writing some time. SavedWithResults can wait for the file itself.
    Sleep(1000);
    return true;
}

bool ZelkorSession::ChooseNew(int index) const {
    const std::string list = Window("New");
    if (list.empty()) return false;
    std::string keys;
    // Moves down from the entry selected when the list opens: index 2 sends "Down Down Return",
    // index 0 just "Return".
    for (int i = 0; i < index; ++i) keys += "Down ";
    Keys(list, keys + "Return");
    return Gone("New");
}

void ZelkorSession::ChooseFile(const std::string& title, const std::string& path, int settleMs) const {
    const std::string dlg = Window(title);
    ASSERT_FALSE(dlg.empty()) << "no \"" << title << "\" dialog";
    // Up to three tries, as keys can get lost while the dialog is still loading. A try is skipped
    // once the dialog is gone.
    for (int attempt = 0; attempt < 3 && !Gone(title, 0); ++attempt) {
        Sleep(600);
        // Opens the location field of GTK's file chooser, where a path can be typed.
        Keys(dlg, "ctrl+l");
        Sleep(400);
        Keys(dlg, "ctrl+a");
        Type(dlg, path);
        Sleep(500);
        Keys(dlg, "Return");
        Gone(title, 4000);
    }
    ASSERT_TRUE(Gone(title, 1000)) << "the \"" << title << "\" dialog stayed";
    Sleep(settleMs);
}

void ZelkorSession::WaitForSplash() const {
    // The splash is the program's one window without a title. A loaded
    // desktop may show it late and take it away late: looked for, not
    // timed.
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto giveUp = now() + std::chrono::seconds(30);
    bool seen = false;
    while (now() < giveUp) {
        // Returns once the splash was seen and has gone, or when none is up and more than 5
        // seconds have passed since the main window was found. After 30 seconds it gives up
        // without a failure.
        if (!WaitForWindow(child_.Pid(), "", 0).empty())
            seen = true;
        else if (seen || now() - mainShown_ > std::chrono::seconds(5))
            return;
        Sleep(100);
    }
}

Pixels ZelkorSession::Shot(const std::string& window, int settleMs) const {
    Sleep(settleMs);
    // With no main window either, the id is empty and the whole screen is captured.
    return Capture(window.empty() ? main_ : window);
}

Pixels ZelkorSession::ShotWhen(const std::string& window, const std::function<bool(const Pixels&)>& shows,
                               int timeoutMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Pixels p = Shot(window);
    while (!shows(p) && std::chrono::steady_clock::now() < end) p = Shot(window, 250);
    // After the timeout this is the last shot, whether or not it satisfies the condition, so the
    // caller must check it again.
    return p;
}

std::string ZelkorSession::Keep(const std::string& name) const {
    ::mkdir("screenshots", 0755);
    char cwd[4096];
    const std::string dir = (::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string(".")) + "/screenshots";
    const std::string path = dir + "/" + name + ".png";
    SavePng(Capture(), path);
    return path;
}

bool ZelkorSession::CloseEngine(const std::string& window, const std::string& engine, int ms) const {
    return zk::test::CloseEngine(window, child_.Pid(), engine, ms);
}

int ZelkorSession::EndOf(int seconds) { return zk::test::EndOf(child_, seconds); }

int ZelkorSession::Stop() {
    // Lets the destructor call Stop() after a test has already ended the program.
    if (!child_.Running()) return -1;
    child_.Terminate();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    return child_.Wait([&] {
        // After 5 seconds the polite request is followed by SIGKILL, which a process cannot
        // ignore.
        if (std::chrono::steady_clock::now() > end) ::kill(child_.Pid(), SIGKILL);
    });
}

long long SavedFlags(const std::string& path) {
    try {
        zk::Archive ar = zk::Archive::ForLoadingFile(path);
        CZelkDocData header;  // no version to compare
        header.Serialize(ar);
        return header.m_flags;
    } catch (const std::exception&) {
        // A missing or unreadable file gives -1, which a waiting caller can take as not ready yet.
        return -1;
    }
}

bool SavedWithResults(const std::string& path, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const long long flags = SavedFlags(path);
        // The sign is tested first because -1 has every bit set and would pass the flag test.
        if (flags >= 0 && (flags & kFlagResults)) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        Sleep(100);
    }
}

}  // namespace test
}  // namespace zk
