// The built installer on the (virtual) display, driven from outside with
// xdotool the way a user would: it installs from its own folder.
#include "platform/process.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using zk::test::FileExists;
using zk::test::ReadFile;

using zk::test::Shell;
using zk::test::WaitForWindow;

void PressReturn(const std::string& window) { Shell("xdotool windowfocus --sync " + window + " key Return"); }

// Why the built installer cannot be driven here; empty when it can.
std::string CannotDrive() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display";
    if (Shell("command -v xdotool").empty()) return "no xdotool";
    if (!FileExists(std::string(ZELKOR_BIN_DIR) + "/install")) return "the installer is not built";
    return std::string();
}

// The built installer copied into a delivery folder "cdrom" of `scratch`.
std::string DeliveredInstaller(zk::ScratchDir& scratch) {
    scratch.MakeDir("cdrom");
    const std::string copy = scratch.Write("cdrom/install", ReadFile(std::string(ZELKOR_BIN_DIR) + "/install"));
    ::chmod(copy.c_str(), 0755);
    return copy;
}

// Starts the delivered installer from `dir` and waits for its window; empty
// (the test failed, the installer stopped) when it did not appear.
std::string StartInstaller(zk::ChildProcess& child, const std::string& copy, const std::string& dir) {
    std::string error;
    if (!child.Start(copy, {}, dir, &error)) {
        ADD_FAILURE() << error;
        return std::string();
    }
    const std::string dlg = WaitForWindow(child.Pid(), "Install Zelkor", 15000);
    if (dlg.empty()) {
        child.Terminate();
        child.Wait();
        ADD_FAILURE() << "the installer's window did not appear";
    }
    return dlg;
}

TEST(InstallProgram, InstallsFromItsOwnFolderWithTheOfferedDefault) {
    const std::string why = CannotDrive();
    if (!why.empty()) GTEST_SKIP() << why;
    const std::string program = std::string(ZELKOR_BIN_DIR) + "/install";

    zk::ScratchDir scratch;
    const std::string copy = DeliveredInstaller(scratch);
    const std::string delivery = scratch.File("cdrom");
    scratch.Write("cdrom/zelkor", "program");
    ::chmod((delivery + "/zelkor").c_str(), 0755);
    scratch.Write("cdrom/drivers/win3.so", "driver");
    scratch.Write("cdrom/files.dat", "install\r\nzelkor\r\ndrivers/win3.so\r\n");
    const std::string home = scratch.MakeDir("home");
    const std::string profile = scratch.File("profile/zelkor.ini");
    zk::test::ScopedEnv homeEnv("HOME", home);
    zk::test::ScopedEnv profileEnv("ZELKOR_PROFILE", profile);

    zk::ChildProcess child;
    // Started from elsewhere: the delivery is found beside the program.
    const std::string dlg = StartInstaller(child, copy, scratch.Path());
    if (dlg.empty()) return;
    PressReturn(dlg);  // OK is the default button
    const std::string done = WaitForWindow(child.Pid(), "Finished", 15000);
    EXPECT_FALSE(done.empty()) << "no \"Finished\" message";
    if (!done.empty()) PressReturn(done);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (child.Running() && std::chrono::steady_clock::now() < end &&
           !WaitForWindow(child.Pid(), "Install Zelkor", 200).empty()) {
    }
    if (!WaitForWindow(child.Pid(), "Install Zelkor", 200).empty()) child.Terminate();
    EXPECT_EQ(child.Wait(), 0);

    const std::string target = home + "/zelkor";
    EXPECT_TRUE(ReadFile(target + "/install") == ReadFile(program));  // binary: no dump
    EXPECT_EQ(ReadFile(target + "/zelkor"), "program");
    EXPECT_EQ(ReadFile(target + "/drivers/win3.so"), "driver");
    EXPECT_EQ(ReadFile(target + "/files.log"), "install\nzelkor\ndrivers/win3.so\n");
    EXPECT_EQ(ReadFile(profile), "[Program_Info]\nExe_Directory=" + target + "\n");
}

// After an error box the installer still answers its keys: Escape
// cancels it, as it did before OK was pressed.
TEST(InstallProgram, EscapeCancelsAfterAnErrorBox) {
    const std::string why = CannotDrive();
    if (!why.empty()) GTEST_SKIP() << why;

    zk::ScratchDir scratch;
    const std::string copy = DeliveredInstaller(scratch);
    scratch.Write("cdrom/files.dat", "missing\r\n");  // not in the delivery: the copy fails
    zk::test::ScopedEnv homeEnv("HOME", scratch.MakeDir("home"));
    zk::test::ScopedEnv profileEnv("ZELKOR_PROFILE", scratch.File("profile/zelkor.ini"));

    zk::ChildProcess child;
    const std::string dlg = StartInstaller(child, copy, scratch.Path());
    if (dlg.empty()) return;
    PressReturn(dlg);
    const std::string box = WaitForWindow(child.Pid(), "Error", 15000);
    ASSERT_FALSE(box.empty()) << "no error box";
    // The box is answered (again while a busy desktop leaves it up), then
    // Escape goes to the installer until its window goes or the time is up.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() < end) {
        const std::string stays = WaitForWindow(child.Pid(), "Error", 300);
        if (!stays.empty()) {
            PressReturn(stays);
            continue;
        }
        Shell("xdotool windowfocus --sync " + dlg + " key Escape");
        gone = WaitForWindow(child.Pid(), "Install Zelkor", 300).empty();
    }
    EXPECT_TRUE(gone) << "Escape did not cancel the installer after its error box";
    if (!gone) child.Terminate();
    child.Wait();
}

}  // namespace
