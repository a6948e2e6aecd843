// The finite-element program on the (virtual) display: its window driven in
// this process, and the built program started the way the main program
// starts it and answered from outside with xdotool.
#include "engines/fe/fe_solver.h"
#include "engines/fe/wx/cvx_sim_app.h"
#include "engines/shell/wx/log_view.h"
#include "med_files.h"

#include "platform/process.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

using cvx_test::Med;
using zk::test::ScratchDir;

namespace {

using zk::test::ScopedCwd;

class CorvexWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        tmpEnv = std::make_unique<zk::test::ScopedEnv>("TMP", dir.MakeDir("tmp"));
        cwd = std::make_unique<ScopedCwd>(dir.MakeDir("Pave ment"));
        medPath = dir.Write("Pave ment/Trial One.med", Med::ThreeLayers().ByteString());
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        zk::test::PumpWxEvents();
    }
    // Lets the window's events through until the run is over (at most 10 s).
    void WaitForRun() {
        for (int i = 0; i < 200 && runs == 0; ++i) zk::test::PumpWxEvents(50);
    }

    ScratchDir dir;
    std::unique_ptr<zk::test::ScopedEnv> tmpEnv;
    std::unique_ptr<ScopedCwd> cwd;
    std::string medPath;
    zk::shell::CMainFrame* frame = nullptr;
    int runs = 0;
    int result = -2;
};

}  // namespace

TEST_F(CorvexWindow, RunsOnceWhenIdleAndShowsTheProgressThenTheSummary) {
    auto doc = std::make_shared<CCvxSimDoc>();
    std::time_t now = 500;
    doc->SetClock([&] { return now; });
    doc->SetSolver([&](std::int32_t, const char*) {
        ReportProgress(0);
        now += 3;
        ReportProgress(1);
        now += 4;
        ReportProgress(99);
        dir.Write("Pave ment/Trial One.cxs", "Equivalent moduli\r\n");
        return zk::fe::SolverOutcome{true, ""};
    });
    zk::test::MessageRecorder messages;
    messages.Expect(zk::fe::kAnalysisCompletedText, zk::fe::kFinishedTitle);
    frame = zk::fe::OpenCorvexWindow(medPath, doc, [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Trial One.med - Corvex");
    WaitForRun();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Information);
    EXPECT_EQ(frame->GetView()->GetValue(),
              "Corvex start:\n\nInitialization:   00 mins, 03 secs\n"
              "Total time    :   00 mins, 07 secs\n\n" +
                  std::string(62, '=') + "\n\nEquivalent moduli\n");
    zk::test::PumpWxEvents(200);
    EXPECT_EQ(runs, 1);  // once only
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(zk::test::ReadFile(medPath), Med::ThreeLayers().ByteString());

    // Save Log proposes the document's name with ".log".
    std::string proposed;
    frame->SetPathChooser([&](const std::string& p) -> std::optional<std::string> {
        proposed = p;
        return std::nullopt;
    });
    frame->SaveLog();
    EXPECT_EQ(proposed, "Trial One.log");
}

TEST_F(CorvexWindow, TheProgramsSolverRunsAndTheLogEndsWithTheSummary) {
    auto doc = std::make_shared<CCvxSimDoc>();
    zk::test::MessageRecorder messages;
    messages.Expect(zk::fe::kAnalysisCompletedText, zk::fe::kFinishedTitle);
    frame = zk::fe::OpenCorvexWindow(medPath, doc, [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    WaitForRun();
    EXPECT_EQ(result, 0);
    const std::string log = frame->GetView()->GetValue().utf8_string();
    EXPECT_EQ(log.rfind("Corvex start:\n\nInitialization:", 0), 0u) << log;
    EXPECT_NE(log.find("Allowable ESAL applications based on rut depth = "), std::string::npos) << log;
}

TEST_F(CorvexWindow, ClosingDuringTheRunStopsTheSolverAndTheWindowGoesAfterIt) {
    auto doc = std::make_shared<CCvxSimDoc>();
    std::vector<int> answers;
    // The solver works on its own thread: it waits until the user, who
    // sees its first progress line, has closed the window.
    std::mutex m;
    std::condition_variable cv;
    bool closed = false;
    doc->SetSolver([&](std::int32_t, const char* path) {
        answers.push_back(ReportProgress(0));
        {
            std::unique_lock<std::mutex> lock(m);
            EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return closed; }));
        }
        answers.push_back(ReportProgress(1));
        EXPECT_TRUE(zk::test::FileExists(path));
        return zk::fe::SolverOutcome{false, "Stopped."};
    });
    doc->Log().AddListener([&](const zk::shell::CLogLine* line) {
        if (!line || line->GetText() != "Corvex start:\r\n\r\n") return;
        frame->Close();  // the user closes the window while the solver works
        EXPECT_FALSE(frame->IsShown());
        {
            std::lock_guard<std::mutex> lock(m);
            closed = true;
        }
        cv.notify_all();
    });
    zk::test::MessageRecorder messages;  // no "Finished" box for a closed window
    frame = zk::fe::OpenCorvexWindow(medPath, doc, [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    wxWeakRef<wxFrame> alive(frame);
    WaitForRun();
    zk::test::PumpWxEvents(100);
    EXPECT_EQ(answers, (std::vector<int>{0, 1}));
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(alive);
    if (!alive) frame = nullptr;
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(zk::test::ReadFile(medPath), Med::ThreeLayers().ByteString());
}

// The window goes at once while the solver still works (its owner destroys
// it): the solver is told to stop, the window waits for it, and nothing of
// the run is carried out on the window after that.
TEST_F(CorvexWindow, DestroyingTheWindowMidRunStopsAndJoinsTheSolver) {
    auto doc = std::make_shared<CCvxSimDoc>();
    std::vector<int> answers;
    std::atomic<bool> solverDone{false};
    // A solver that works on (a millisecond a pass) until it is told to
    // stop, at most 20 s.
    doc->SetSolver([&](std::int32_t, const char*) {
        int answer = ReportProgress(0);
        answers.push_back(answer);
        for (int pass = 2; answer == 0 && pass < 20000; ++pass) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            answers.push_back(answer = ReportProgress(pass % 50 + 2));
        }
        solverDone = true;
        return zk::fe::SolverOutcome{false, "Stopped."};
    });
    zk::test::MessageRecorder messages;
    frame = zk::fe::OpenCorvexWindow(medPath, doc, [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    for (int i = 0; i < 200 && frame->GetView()->GetValue().empty(); ++i) zk::test::PumpWxEvents(20);
    EXPECT_FALSE(frame->GetView()->GetValue().empty());  // the run is under way
    wxWeakRef<wxFrame> alive(frame);
    frame->Destroy();
    for (int i = 0; i < 100 && alive; ++i) zk::test::PumpWxEvents(20);
    EXPECT_FALSE(alive);
    frame = nullptr;
    // The window waited for the solver, which stopped at its next report.
    EXPECT_TRUE(solverDone);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), 1);
    EXPECT_LT(answers.size(), 20000u);
    zk::test::PumpWxEvents(100);
    EXPECT_EQ(runs, 0);  // the end of the run never reached the gone window
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(CorvexWindow, AFileThatCannotBeReadOpensNoWindow) {
    zk::test::MessageRecorder messages;
    messages.ExpectContaining("Nothing.med", "Error");
    const std::size_t before = wxTopLevelWindows.GetCount();
    EXPECT_EQ(zk::fe::OpenCorvexWindow(dir.File("Nothing.med"), std::make_shared<CCvxSimDoc>()), nullptr);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before);
}

namespace {

using zk::test::Keys;
using zk::test::Shell;
using zk::test::WaitForWindow;

bool CanDrive() { return zk::test::CanDrive(std::string(ZELKOR_BIN_DIR) + "/corvex"); }

int EndOf(zk::ChildProcess& child) { return zk::test::EndOf(child, 15); }

// Starts the program on `med` as the main program does (the path in double
// quotes, the document's folder as the current one), waits for the run's
// outcome message ("Finished", or "Error" for a failed run) and answers
// it. The window titled `title`, or empty.
std::string RunUntilFinished(zk::ChildProcess& child, const std::string& med, const std::string& folder,
                             const std::string& title) {
    std::string error;
    if (!child.Start(std::string(ZELKOR_BIN_DIR) + "/corvex", {"\"" + med + "\""}, folder, &error)) {
        ADD_FAILURE() << error;
        return {};
    }
    const std::string finished = WaitForWindow(child.Pid(), "(Finished|Error)", 15000);
    const std::string window = WaitForWindow(child.Pid(), title, 5000);
    EXPECT_FALSE(finished.empty()) << "no outcome message";
    if (!finished.empty()) Keys(finished, "Return");
    return window;
}

}  // namespace

TEST(CorvexProgram, OpensAQuotedPathWithBlanksRunsAtOnceAndStaysOpen) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    const std::string folder = dir.MakeDir("Pave ment");
    const std::string med = dir.Write("Pave ment/Trial One.med", Med::ThreeLayers().ByteString());
    const std::string tmp = dir.MakeDir("tmp");
    zk::test::ScopedEnv tmpEnv("TMP", tmp);
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));

    zk::ChildProcess child;
    const std::string window = RunUntilFinished(child, med, folder, "Trial One.med - Corvex");
    ASSERT_TRUE(child.Running());
    EXPECT_FALSE(window.empty()) << "no window";
    // The window stays until the user closes it: File, Exit.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(child.Running());
    if (!window.empty()) Keys(window, "alt+f x");
    // The run went through: a zero status and every result file.
    EXPECT_EQ(EndOf(child), 0);
    for (const char* ext : {".cxo", ".rplt", ".vplt", ".cxs"})
        EXPECT_TRUE(zk::test::FileExists(folder + "/Trial One" + ext)) << ext;
    EXPECT_EQ(zk::test::ReadFile(med), Med::ThreeLayers().ByteString());
    // No input file is left in the temporary folder.
    EXPECT_EQ(Shell("ls -A '" + tmp + "'"), "");
}

TEST(CorvexProgram, ADocumentThatCannotBeAnalysedEndsWithANonZeroStatusAndLeavesTheEarlierResultsWhole) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    const std::string folder = dir.MakeDir("Pave ment");
    Med bad = Med::ThreeLayers();
    bad.depths = {4, 500};  // below the mesh, which ends at 116 in
    const std::string med = dir.Write("Pave ment/Deep.med", bad.ByteString());
    for (const char* ext : {".cxo", ".rplt", ".vplt", ".cxs"}) dir.Write(std::string("Pave ment/Deep") + ext, "last run");
    zk::test::ScopedEnv tmpEnv("TMP", dir.MakeDir("tmp"));
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));

    zk::ChildProcess child;
    const std::string window = RunUntilFinished(child, med, folder, "Deep.med - Corvex");
    ASSERT_TRUE(child.Running());
    if (!window.empty()) Keys(window, "alt+f x");
    EXPECT_EQ(EndOf(child), 1);
    for (const char* ext : {".cxo", ".rplt", ".vplt", ".cxs"})
        EXPECT_EQ(zk::test::ReadFile(folder + "/Deep" + ext), "last run") << ext;
    EXPECT_EQ(dir.Names("Pave ment").size(), 5u);  // no temporary file left
}

TEST(CorvexProgram, WithoutAFileItSaysSoAndEndsWithoutAWindow) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
    zk::ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start(std::string(ZELKOR_BIN_DIR) + "/corvex", {}, dir.Path(), &error)) << error;
    const std::string box = WaitForWindow(child.Pid(), "Error", 15000);
    EXPECT_FALSE(box.empty()) << "no \"Error\" message";
    EXPECT_TRUE(WaitForWindow(child.Pid(), ".* - Corvex", 200).empty());
    if (!box.empty()) Keys(box, "Return");
    EXPECT_NE(EndOf(child), 0);
}
