// The backcalculation program on the (virtual) display: its window driven
// in this process, and the built program started the way the main program
// starts it and answered from outside with xdotool.
#include "engines/backcalc/app/wx/back_sim_app.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "engines/shell/wx/progress_dlg.h"
#include "tests/engines/backcalc/bkinput_files.h"

#include "platform/process.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using zk::rendal::testfiles::Build;
using zk::rendal::testfiles::InputValues;
using zk::test::FileExists;
using zk::test::ReadFile;
using zk::test::ScratchDir;

namespace {

const char* const kResultFiles[] = {"road.bko", "road.txt", "road.plt", "road.bks"};

bool AnyProgressDialog() {
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<zk::shell::CProgressDlg*>(w) && !w->IsBeingDeleted()) return true;
    return false;
}

class RendalWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        input = dir.Write("tmp/2", Build(InputValues()).Text());
        doc = std::make_shared<CBackSimDoc>();
        doc->SetCommandLine({input, 1, "road.bkd"});
        doc->SetFolder(dir.Path());
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        zk::test::PumpWxEvents();
    }
    // Lets the window's events through until the run is over (at most 30 s).
    void WaitForRun() {
        for (int i = 0; i < 600 && runs == 0; ++i) zk::test::PumpWxEvents(50);
    }

    ScratchDir dir;
    std::string input;
    std::shared_ptr<CBackSimDoc> doc;
    zk::shell::CMainFrame* frame = nullptr;
    int runs = 0;
    int result = -2;
};

}  // namespace

TEST_F(RendalWindow, RunsOnceWhenIdleThenShowsTheStatisticsAndSaysFinished) {
    bool dialogDuringRun = false;
    const int id = doc->Log().AddListener([&](const zk::shell::CLogLine*) { dialogDuringRun |= AnyProgressDialog(); });
    zk::test::MessageRecorder messages;
    // The input's deletion (2, a) skips its third location: the box says
    // so, with the warning icon.
    messages.Expect(std::string(CBackSimDoc::kCompletedText) +
                        "\n2 of 3 locations backcalculated.\nTest location 2: all sensor readings were deleted.",
                    CBackSimDoc::kFinishedTitle);
    frame = zk::rendal_app::OpenRendalWindow(doc, [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "road.bkd - Rendal");
    EXPECT_TRUE(frame->GetView()->GetValue().empty());
    WaitForRun();
    doc->Log().RemoveListener(id);
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(dialogDuringRun);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);
    zk::test::PumpWxEvents(200);
    EXPECT_FALSE(AnyProgressDialog());
    EXPECT_EQ(runs, 1);  // once only
    EXPECT_FALSE(doc->IsModified());
    for (const char* f : kResultFiles) EXPECT_TRUE(FileExists(dir.File(f))) << f;

    // The view shows the iteration lines, what became of the locations,
    // then the statistics file.
    std::string stats = ReadFile(dir.File("road.bks"));
    for (std::size_t p; (p = stats.find('\r')) != std::string::npos;) stats.erase(p, 1);
    const wxString shown = frame->GetView()->GetValue();
    EXPECT_TRUE(shown.StartsWith("Iteration "));
    EXPECT_TRUE(shown.EndsWith(
        "\n2 of 3 locations backcalculated.\nTest location 2: all sensor readings were deleted.\n" +
        wxString::FromUTF8(stats)))
        << shown;

    // Save Log proposes the document's name with ".log".
    std::string proposed;
    frame->SetPathChooser([&](const std::string& p) -> std::optional<std::string> {
        proposed = p;
        return std::nullopt;
    });
    frame->SaveLog();
    EXPECT_EQ(proposed, "road.log");
}

TEST_F(RendalWindow, AFailedRunSaysFailedAndTheLogSaysWhy) {
    doc->SetCommandLine({dir.File("tmp/none"), 0, "road.bkd"});
    zk::test::MessageRecorder messages;
    // A failed run is not "Finished"; the box says why.
    messages.Expect(std::string(CBackSimDoc::kFailedText) + " Cannot open the backcalculation input file " +
                        dir.File("tmp/none") + ".",
                    "Error");
    frame = zk::rendal_app::OpenRendalWindow(doc, [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    WaitForRun();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    zk::test::PumpWxEvents(100);
    EXPECT_FALSE(AnyProgressDialog());
    EXPECT_TRUE(frame->GetView()->GetValue().StartsWith("Backcalculation failed. "));
}

TEST_F(RendalWindow, ClosingDuringTheRunStopsItAndTheWindowGoesAfterIt) {
    dir.Write("road.bko", "an earlier run\n");
    // The core works on its own thread: at its third report (the one after
    // the second iteration line) it waits until the user, who sees that
    // line, has closed the window. The doc's clock is read at every report.
    std::mutex m;
    std::condition_variable cv;
    bool closed = false;
    int reports = 0;
    doc->SetClock([&] {
        if (++reports == 3) {
            std::unique_lock<std::mutex> lock(m);
            EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return closed; }));
        }
        return std::chrono::steady_clock::now();
    });
    std::vector<std::string> lines;
    doc->Log().AddListener([&](const zk::shell::CLogLine* line) {
        if (!line) return;
        lines.push_back(line->GetText());
        if (lines.size() == 2 && frame) {
            frame->Close();  // the user closes the window mid-run
            std::lock_guard<std::mutex> lock(m);
            closed = true;
            cv.notify_all();
        }
    });
    zk::test::MessageRecorder messages;  // no "Finished" box for a closed window
    frame = zk::rendal_app::OpenRendalWindow(doc, [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    wxWeakRef<wxFrame> alive(frame);
    WaitForRun();
    zk::test::PumpWxEvents(100);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Stopped);
    // The report that let the close through goes on; the next one stops:
    // two or three iterations (as the first location ends), then the line
    // saying it stopped.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LE(lines.size(), 4u);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("Iteration ", 0), 0u) << lines[i];
    EXPECT_EQ(lines.back(), "Backcalculation stopped: the window was closed.\r\n");
    EXPECT_FALSE(alive);
    if (!alive) frame = nullptr;
    EXPECT_FALSE(AnyProgressDialog());
    EXPECT_EQ(messages.Count(), 0u);
    // Nothing of the stopped run is put in place; the earlier report stays.
    EXPECT_EQ(ReadFile(dir.File("road.bko")), "an earlier run\n");
    for (const char* f : kResultFiles)
        if (std::string(f) != "road.bko") EXPECT_FALSE(FileExists(dir.File(f))) << f;
}

namespace {

using zk::test::EndOf;
using zk::test::Keys;
using zk::test::Shell;
using zk::test::WaitForWindow;

bool CanDrive() { return zk::test::CanDrive(std::string(ZELKOR_BIN_DIR) + "/rendal"); }

// Starts the program as the main program does: the input path in double
// quotes, the options, the document's folder as the current one; answers
// the outcome box ("Finished", or "Error" for a failed run), closes the
// window and returns the exit status.
int RunProgram(const std::string& folder, const std::string& inputPath, bool* sawFinished) {
    zk::ChildProcess child;
    std::string error;
    const bool started = child.Start(std::string(ZELKOR_BIN_DIR) + "/rendal",
                                     {"\"" + inputPath + "\"", "-o", "1", "-f", "road.bkd"}, folder, &error);
    EXPECT_TRUE(started) << error;
    if (!started) return -1;
    const std::string finished = WaitForWindow(child.Pid(), "(Finished|Error)", 30000);
    const std::string window = WaitForWindow(child.Pid(), "road.bkd - Rendal", 5000);
    *sawFinished = !finished.empty();
    EXPECT_FALSE(window.empty()) << "no window";
    if (!finished.empty()) Keys(finished, "Return");
    // The window stays until the user closes it: File, Exit.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(child.Running());
    if (!window.empty()) Keys(window, "alt+f x");
    return EndOf(child);
}

}  // namespace

TEST(RendalProgram, RunsAQuotedPathWithBlanksWritesTheResultsAndStaysOpen) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
    const std::string folder = dir.MakeDir("Pave ment");
    const std::string input = dir.Write("my-files tmp/2", Build(InputValues()).Text());
    bool finished = false;
    EXPECT_EQ(RunProgram(folder, input, &finished), 0);
    EXPECT_TRUE(finished) << "no \"Finished\" message";
    for (const char* f : kResultFiles) EXPECT_TRUE(FileExists(folder + "/" + f)) << f;
    EXPECT_EQ(ReadFile(input), Build(InputValues()).Text());  // the input is never written
}

TEST(RendalProgram, AFailedRunEndsWithANonZeroStatusAndLeavesTheEarlierResultsWhole) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
    const std::string folder = dir.MakeDir("Pave ment");
    dir.Write("Pave ment/road.bko", "an earlier run\n");
    bool finished = false;
    EXPECT_EQ(RunProgram(folder, dir.File("tmp/none"), &finished), 1);
    EXPECT_TRUE(finished) << "no \"Finished\" message";
    EXPECT_EQ(ReadFile(folder + "/road.bko"), "an earlier run\n");
}

TEST(RendalProgram, ARunThatBackcalculatesNoLocationEndsFailedWithANonZeroStatus) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
    const std::string folder = dir.MakeDir("Pave ment");
    InputValues values;  // loads 0, Poisson's ratio 0.6, plate radius 0, seeds 0
    for (auto& r : values.records) r.load = 0;
    values.radius = 0;
    values.poisson = {0.6, 0.6, 0.6, 0.3, 0.3};
    values.seed = {0, 0, 0, 0, 0};
    const std::string input = dir.Write("tmp/2", Build(values).Text());
    zk::ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start(std::string(ZELKOR_BIN_DIR) + "/rendal", {"\"" + input + "\"", "-o", "0", "-f", "road.bkd"},
                            folder, &error))
        << error;
    // The failure box, never "Finished".
    const std::string box = WaitForWindow(child.Pid(), "(Finished|Error)", 30000);
    ASSERT_FALSE(box.empty()) << "no outcome box";
    EXPECT_EQ(Shell("xdotool getwindowname " + box), zk::shell::FailedTitle());
    Keys(box, "Return");
    const std::string window = WaitForWindow(child.Pid(), "road.bkd - Rendal", 5000);
    ASSERT_FALSE(window.empty()) << "no window";
    Keys(window, "alt+f x");
    EXPECT_EQ(EndOf(child), 1);
    for (const char* f : kResultFiles) EXPECT_FALSE(FileExists(folder + "/" + f)) << f;
}

TEST(RendalProgram, WithoutAFileItSaysSoAndEndsWithoutAWindow) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
    zk::ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start(std::string(ZELKOR_BIN_DIR) + "/rendal", {}, dir.Path(), &error)) << error;
    const std::string box = WaitForWindow(child.Pid(), "Error", 15000);
    EXPECT_FALSE(box.empty()) << "no \"Error\" message";
    EXPECT_TRUE(WaitForWindow(child.Pid(), ".* - Rendal", 200).empty());
    if (!box.empty()) Keys(box, "Return");
    EXPECT_NE(EndOf(child), 0);
}
