/*
 * Drives the real shell window: a log feeds the view inside a frame while a run adds lines. A run
 * may work on the window's own thread, where it must call PumpEvents and stop when that returns
 * false, or on a BackgroundRun thread, whose lines and posted actions wait until AttachRun hands
 * the run to the frame. In both cases a close during the run is held back until the run has ended.
 * The last group starts the demo program as a child process and judges it by its exit status and
 * the log file it saves.
 */
#include "engines/shell/wx/about_dlg.h"
#include "engines/shell/wx/log_view.h"
#include "engines/shell/wx/main_frame.h"
#include "engines/shell/wx/progress_dlg.h"

#include "platform/process.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace zk::shell;

namespace {

// Gives each test a shown Rendal window and shares its log, so the log can be looked at after the
// window has gone. A test that lets the window close must set frame to null before it ends, or
// TearDown would call Destroy on a deleted window.
class ShellWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        log = std::make_shared<EngineLog>();
        frame = CMainFrame::Create(Program(EngineKind::Rendal), log);
        ASSERT_NE(frame, nullptr);
        frame->Show();
        zk::test::PumpWxEvents();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        // wxWidgets deletes a destroyed top-level window later, from the event loop, so events are
        // pumped to let that happen before the next test.
        zk::test::PumpWxEvents();
    }
    bool FrameAlive() const {
        // Compares addresses only and never looks into frame, so it may be asked even after the
        // window has been deleted.
        for (wxWindow* w : wxTopLevelWindows)
            if (w == frame) return true;
        return false;
    }

    std::shared_ptr<EngineLog> log;
    CMainFrame* frame = nullptr;
};

}  // namespace

TEST_F(ShellWindow, LinesAddedDuringARunShowInOrderWhileEventsArePumped) {
    EXPECT_EQ(frame->GetView()->GetValue(), "");
    int pumps = 0;
    frame->Run([&] {
        for (int i = 1; i <= 5; ++i) {
            log->AddLine("line " + std::to_string(i));
            if (i == 3) frame->GetView()->SetSelection(0, 4);  // the user selects meanwhile
            if (frame->PumpEvents()) ++pumps;
        }
        // The quiet append and the notice are two separate steps here; both are needed before the
        // line shows in the view.
        log->AppendQuietly([] { return std::make_unique<CLogLine>(3, 4.5f); });
        log->UpdateAllViews(log->GetLine(log->GetLineCount() - 1));
    });
    EXPECT_EQ(pumps, 5);
    EXPECT_TRUE(FrameAlive());
    // The view shows a single "\n" where the stored lines end in CR LF.
    EXPECT_EQ(frame->GetView()->GetValue(), "line 1\nline 2\nline 3\nline 4\nline 5\nIteration 3 4.500000\n");
    EXPECT_EQ(log->GetLineCount(), 6u);
}

TEST_F(ShellWindow, ClosingMidRunStopsTheRunAndClosesAfterIt) {
    // The weak reference turns null by itself when the frame is deleted, so it can be tested
    // safely where the plain pointer would dangle.
    wxWeakRef<wxFrame> alive(frame);
    int added = 0;
    frame->Run([&] {
        for (int i = 0; i < 100; ++i) {
            log->AddLine("step");
            ++added;
            if (i == 2) frame->Close();  // as the window's close button does
            // The close asked for in this same pass makes PumpEvents return false at once, so the
            // loop ends after the passes 0, 1 and 2 and added is 3.
            if (!frame->PumpEvents()) break;
        }
        // The run may still report after the close: the view is still there.
        log->AddLine("last words");
        EXPECT_TRUE(frame->IsRunning());
    });
    EXPECT_EQ(added, 3);
    zk::test::PumpWxEvents();
    EXPECT_FALSE(alive);
    // The window is already deleted, so TearDown must not touch it.
    frame = nullptr;
    EXPECT_EQ(log->GetLineCount(), 4u);  // the log outlives the window
}

TEST_F(ShellWindow, ExitDuringTheRunIsHeldBackToo) {
    wxWeakRef<wxFrame> alive(frame);
    frame->Run([&] {
        wxCommandEvent exitCmd(wxEVT_MENU, wxID_EXIT);
        // Queued rather than processed, so the exit command is delivered by PumpEvents in the
        // middle of the run, as a real menu choice would be.
        frame->GetEventHandler()->QueueEvent(exitCmd.Clone());
        EXPECT_FALSE(frame->PumpEvents());
        EXPECT_TRUE(alive);
        log->AddLine("still here");
        EXPECT_EQ(frame->GetView()->GetValue(), "still here\n");
    });
    zk::test::PumpWxEvents();
    EXPECT_FALSE(alive);
    frame = nullptr;
}

namespace {

// A gate a worker waits at until the window's thread opens it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Open() {
        std::lock_guard<std::mutex> lock(m);
        // Set under the mutex, so a worker that is between testing the flag and going to sleep
        // cannot miss the signal.
        open = true;
        cv.notify_all();
    }
    bool Wait() {
        std::unique_lock<std::mutex> lock(m);
        // Testing the flag covers both an Open() that came before the wait and a wakeup without
        // cause. After 20 seconds the result is false, so a broken test fails instead of hanging.
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
    }
};

}  // namespace

// A run started before the window: its lines and its actions come to the
// window's thread in the order the worker made them, and only once the
// window has taken the run over.
TEST_F(ShellWindow, ARunOnItsOwnThreadShowsLinesAndActionsInOrderOnceAttached) {
    const std::thread::id window = std::this_thread::get_id();
    std::vector<std::string> seen;
    bool allOnWindow = true;
    // Notes the thread as well as the order of the calls. The vector needs no lock as long as
    // lines and actions both arrive on the window's thread, which is what allOnWindow checks.
    log->AddListener([&](const CLogLine* line) {
        allOnWindow &= std::this_thread::get_id() == window;
        seen.push_back(line->GetText());
    });
    auto run = std::make_unique<BackgroundRun>();
    // Ownership moves to the frame at AttachRun, so the worker uses this plain pointer instead of
    // the unique_ptr.
    BackgroundRun* r = run.get();
    // Done before Start, so that even the worker's first line goes by way of the run and not
    // straight to the views.
    r->RouteViewsOf(log);
    Gate worked;
    r->Start([&, r] {
        for (int i = 1; i <= 300; ++i) {
            log->AddLine("line " + std::to_string(i));
            if (i % 100 == 0)
                r->Post([&, i] {
                    allOnWindow &= std::this_thread::get_id() == window;
                    seen.push_back("action " + std::to_string(i));
                });
        }
        worked.Open();
    });
    // From here on the worker has made all its lines and actions, so an empty list below means
    // they are being held, not that they are late.
    ASSERT_TRUE(worked.Wait());
    zk::test::PumpWxEvents();
    EXPECT_TRUE(seen.empty());  // not taken over yet
    frame->AttachRun(std::move(run));
    EXPECT_TRUE(frame->IsRunning());
    // The pass limit keeps a run that never ends from blocking the test; the check after the loop
    // then fails.
    for (int i = 0; i < 200 && frame->IsRunning(); ++i) zk::test::PumpWxEvents(20);
    EXPECT_FALSE(frame->IsRunning());
    EXPECT_TRUE(allOnWindow);
    std::vector<std::string> expected;
    wxString text;
    for (int i = 1; i <= 300; ++i) {
        expected.push_back("line " + std::to_string(i) + "\r\n");
        text += wxString::Format("line %d\n", i);
        if (i % 100 == 0) expected.push_back("action " + std::to_string(i));
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(frame->GetView()->GetValue(), text);
    // Once the run is over the view is told directly again.
    log->AddLine("after");
    // No events are pumped in between, so the notice must have come during AddLine itself.
    EXPECT_EQ(seen.back(), "after\r\n");
}

// The user closes the window while the worker still works: the window
// hides at once, the worker is told to stop through its progress answer,
// and the window goes only once the worker has returned.
TEST_F(ShellWindow, ClosingDuringARunOnItsOwnThreadStopsItAndTheWindowWaitsForIt) {
    wxWeakRef<wxFrame> alive(frame);
    auto run = std::make_unique<BackgroundRun>();
    BackgroundRun* r = run.get();
    r->RouteViewsOf(log);
    Gate letGo;
    std::atomic<int> reports{0};
    std::atomic<bool> sawStop{false}, returned{false};
    r->Start([&, r] {
        log->AddLine("working");
        // The cap on reports ends the loop even if no stop request ever arrives; sawStop then
        // stays false and the test fails.
        while (!r->StopRequested() && reports < 1000000) {
            ++reports;
            std::this_thread::yield();
        }
        sawStop = r->StopRequested();
        // Keeps the worker inside its run after it has seen the stop, so that the window's thread
        // can check that the frame is still there.
        letGo.Wait();  // the end of the run takes its time
        log->AddLine("last words");
        returned = true;
    });
    frame->AttachRun(std::move(run));
    // Waits for the worker's first line, so that the close below surely falls within the run.
    for (int i = 0; i < 200 && log->GetLineCount() == 0; ++i) zk::test::PumpWxEvents(10);
    frame->Close();
    // Checked before any events are pumped: hiding is part of the close itself, while the deletion
    // waits for the worker.
    EXPECT_FALSE(frame->IsShown());
    for (int i = 0; i < 200 && !sawStop; ++i) zk::test::PumpWxEvents(10);
    EXPECT_TRUE(sawStop);
    // Gives the frame time to go too early if it were not waiting for the worker.
    zk::test::PumpWxEvents(100);
    EXPECT_TRUE(alive);  // the worker has not returned yet
    EXPECT_TRUE(frame->IsRunning());
    letGo.Open();
    for (int i = 0; i < 200 && alive; ++i) zk::test::PumpWxEvents(10);
    EXPECT_FALSE(alive);
    frame = nullptr;
    // The window is gone by now, so the worker must have reached its last statement first.
    EXPECT_TRUE(returned);
    EXPECT_EQ(log->GetLineCount(), 2u);  // the log outlives the window
}

TEST_F(ShellWindow, CloseWhenIdleClosesAtOnce) {
    wxWeakRef<wxFrame> alive(frame);
    frame->Close();
    zk::test::PumpWxEvents();
    EXPECT_FALSE(alive);
    frame = nullptr;
}

TEST_F(ShellWindow, RunsOnceFromTheFirstIdleEvent) {
    int runs = 0;
    frame->RunWhenIdle([&] {
        ++runs;
        log->AddLine("ran");
        // Pumping inside the run could bring further idle events, which must not start the action
        // a second time.
        frame->PumpEvents();  // idle events inside the run start nothing
    });
    // Three idle events are sent straight to the frame, and only the first may start the run.
    for (int i = 0; i < 3; ++i) {
        wxIdleEvent idle;
        frame->GetEventHandler()->ProcessEvent(idle);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(frame->GetView()->GetValue(), "ran\n");
}

TEST_F(ShellWindow, SaveLogWritesTheFileCancelWritesNothing) {
    zk::ScratchDir dir;
    log->AddLine("a");
    log->AddLine("b");
    std::string proposed;
    frame->SetLogBaseName("road");
    // Takes the place of the file dialog: it receives the proposed name and returns the chosen
    // path, or an empty optional for a cancel.
    frame->SetPathChooser([&](const std::string& p) -> std::optional<std::string> {
        proposed = p;
        return dir.File("saved.log");
    });
    wxCommandEvent saveLog(wxEVT_MENU, WxId(cmd::kSaveLog));
    frame->GetEventHandler()->ProcessEvent(saveLog);
    EXPECT_EQ(proposed, "road.log");
    EXPECT_EQ(zk::test::ReadFile(dir.File("saved.log")), std::string("a\r\r\nb\r\r\n"));

    frame->SetPathChooser([](const std::string&) { return std::optional<std::string>(); });
    log->AddLine("c");
    frame->GetEventHandler()->ProcessEvent(saveLog);
    // The log holds three lines by now, but the file still has the two from the first save.
    EXPECT_EQ(zk::test::ReadFile(dir.File("saved.log")), std::string("a\r\r\nb\r\r\n"));
}

TEST_F(ShellWindow, SaveLogThroughTheFileDialog) {
    zk::ScratchDir dir;
    log->AddLine("a");
    frame->SetLogBaseName("road");
    wxString shownName;
    {
        // Answers the modal dialog from code, since SaveLog would otherwise wait for a user. The
        // name is read while the dialog is still open.
        zk::test::ModalDialogAnswerer answer([&](wxDialog* d) {
            if (auto* f = dynamic_cast<wxFileDialog*>(d)) shownName = f->GetFilename();
            return wxID_CANCEL;
        });
        frame->SaveLog();
        EXPECT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(shownName, "road.log");
    EXPECT_FALSE(zk::test::FileExists(dir.File("road.log")));
}

TEST_F(ShellWindow, UnwritableLogFileIsReportedAndNothingWritten) {
    zk::ScratchDir dir;
    log->AddLine("a");
    zk::test::MessageRecorder messages;
    messages.ExpectContaining("The log could not be saved.", "Rendal");
    // The folder does not exist, so the file can't be created. The failure shows both as a false
    // result and as a message under the program's title.
    EXPECT_FALSE(frame->SaveLogTo(dir.File("missing/x.log")));
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    EXPECT_FALSE(zk::test::FileExists(dir.File("missing/x.log")));
}

TEST_F(ShellWindow, MenusFromTheProgramTable) {
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);
    EXPECT_EQ(bar->GetLabel(WxId(cmd::kSaveLog)), "&Save Log\tCtrl+S");
    EXPECT_EQ(bar->GetLabel(wxID_ABOUT), "&About Rendal...");
    ASSERT_NE(frame->GetToolBar(), nullptr);
    // Rendal has the standard toolbar with New, and offers Save Log in its File menu only.
    EXPECT_NE(frame->GetToolBar()->FindById(wxID_NEW), nullptr);
    EXPECT_EQ(frame->GetToolBar()->FindById(WxId(cmd::kSaveLog)), nullptr);
    // New, Open and Save do nothing unless the program takes them over.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(frame->GetToolBar()->GetToolEnabled(wxID_SAVE));
    bool saved = false;
    frame->SetCommandHandler(cmd::kSave, [&] { saved = true; });
    // Whether a tool is enabled is worked out during a UI update, so a newly set handler shows on
    // the toolbar only after another one.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame->GetToolBar()->GetToolEnabled(wxID_SAVE));
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    frame->GetEventHandler()->ProcessEvent(save);
    EXPECT_TRUE(saved);
}

// The File menu shows Ctrl+S beside Save Log, yet the key must reach the handler for kSave. Both
// outcomes set a flag, so the test can tell a wrong target from a key press that never arrived.
TEST_F(ShellWindow, CtrlSIsTheFrameworksSaveNotSaveLog) {
    bool saved = false, askedForLog = false;
    frame->SetCommandHandler(cmd::kSave, [&] { saved = true; });
    frame->SetPathChooser([&](const std::string&) {
        askedForLog = true;
        return std::optional<std::string>();
    });
    frame->Raise();
    frame->GetView()->SetFocus();
    zk::test::PumpWxEvents(200);
    wxUIActionSimulator sim;
    sim.Char('s', wxMOD_CONTROL);
    for (int i = 0; i < 20 && !saved && !askedForLog; ++i) zk::test::PumpWxEvents(50);
    // Neither flag set means that the simulated key did not reach the window, which says nothing
    // about the shortcut.
    if (!saved && !askedForLog) GTEST_SKIP() << "no keyboard input on this display";
    EXPECT_TRUE(saved);
    EXPECT_FALSE(askedForLog);
}

// Does without the fixture because that one makes a Rendal window, so this test has to check for a
// display and destroy its frame itself.
TEST(ShellWindowCorvex, SaveLogFromTheToolbar) {
    ZK_REQUIRE_WX();
    auto log = std::make_shared<EngineLog>();
    CMainFrame* frame = CMainFrame::Create(Program(EngineKind::Corvex), log);
    ASSERT_NE(frame, nullptr);
    frame->Show();
    log->AddLine("x");
    std::string proposed;
    frame->SetLogBaseName("pave");
    frame->SetPathChooser([&](const std::string& p) {
        proposed = p;
        return std::optional<std::string>();
    });
    ASSERT_NE(frame->GetToolBar()->FindById(WxId(cmd::kSaveLog)), nullptr);
    EXPECT_EQ(frame->GetToolBar()->FindById(wxID_NEW), nullptr);
    wxCommandEvent tool(wxEVT_TOOL, WxId(cmd::kSaveLog));
    tool.SetEventObject(frame->GetToolBar());
    // The event starts at the toolbar and, being a command event, travels up to the frame, where
    // the command is handled.
    frame->GetToolBar()->GetEventHandler()->ProcessEvent(tool);
    EXPECT_EQ(proposed, "pave.log");
    // Corvex's Edit menu has Copy alone.
    EXPECT_EQ(frame->GetMenuBar()->FindItem(wxID_PASTE), nullptr);
    EXPECT_NE(frame->GetMenuBar()->FindItem(wxID_COPY), nullptr);
    frame->Destroy();
    zk::test::PumpWxEvents();
}

TEST_F(ShellWindow, AboutBoxTexts) {
    wxString caption, texts;
    zk::test::ModalDialogAnswerer answer([&](wxDialog* d) {
        caption = d->GetTitle();
        for (wxWindow* c : d->GetChildren())
            if (auto* t = dynamic_cast<wxStaticText*>(c)) texts += t->GetLabel() + "|";
        return wxID_OK;
    });
    wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
    frame->GetEventHandler()->ProcessEvent(about);
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_EQ(caption, "About Rendal");
    // Only the start is compared: the version must be the first text in the dialog, whatever
    // follows it.
    EXPECT_TRUE(texts.StartsWith("Rendal Version 1.0|")) << texts;
}

TEST_F(ShellWindow, ProgressDialogCountsAndGoesAwayWhenFinished) {
    // The dialog is on the heap and is gone once Finish has been called and events pumped, so the
    // test must not delete it.
    auto* dlg = new CProgressDlg(frame, *ProgressTextsOf(EngineKind::Rendal));
    wxWeakRef<wxDialog> alive(dlg);
    dlg->Show();
    EXPECT_EQ(dlg->GetTitle(), "Backcalculation in progress...");
    dlg->SetRange(7);
    EXPECT_EQ(dlg->GetRange(), 7);
    EXPECT_EQ(dlg->GetTotalText(), "7");
    dlg->SetPos(3);
    EXPECT_EQ(dlg->GetPos(), 3);
    dlg->SetPos(99);  // never beyond the bar
    EXPECT_EQ(dlg->GetPos(), 7);
    wxString captionAtFinish;
    // The callback runs when the caption has already changed but the dialog still exists, the one
    // moment at which the finished caption can be read.
    dlg->Finish([&] { captionAtFinish = dlg->GetTitle(); });
    EXPECT_EQ(captionAtFinish, "Backcalculation finished");
    zk::test::PumpWxEvents();
    EXPECT_FALSE(alive);
}

#ifdef ZK_SHELL_DEMO
namespace {

// Runs the stand-in engine program on the display and returns its exit
// status; a program that has not ended after 30 s is stopped (and fails).
int RunDemo(const std::vector<std::string>& args) {
    zk::ChildProcess child;
    std::string error;
    if (!child.Start(ZK_SHELL_DEMO, args, "", &error)) {
        ADD_FAILURE() << error;
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    bool stopped = false;
    const int status = child.Wait([&] {
        // The flag makes sure that Terminate is called once, although this check is repeated while
        // waiting. A monotonic clock keeps changes of the system time out of the limit.
        if (!stopped && std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            stopped = true;
            child.Terminate();
        }
    });
    EXPECT_FALSE(stopped) << "the program did not end";
    return status;
}

// Builds the file content expected for the given range, with the CR CR LF that a saved log has
// after each line.
std::string Lines(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += "Location " + std::to_string(i) + "\r\r\n";
    return s;
}

}  // namespace

TEST(ShellProgram, RunsFromItsEventLoopSavesAndEnds) {
    ZK_REQUIRE_WX();  // only to know there is a display
    zk::ScratchDir dir;
    const std::string out = dir.File("demo.log");
    // The demo uses the input name only as the window's title and does not open it, so no such
    // file is needed.
    EXPECT_EQ(RunDemo({"input.tmp", "-lines", "40", "-save", out, "-exit"}), 0);
    EXPECT_EQ(zk::test::ReadFile(out), Lines(1, 40));
}

TEST(ShellProgram, ClosingDuringTheRunEndsItSafely) {
    ZK_REQUIRE_WX();
    zk::ScratchDir dir;
    const std::string out = dir.File("demo.log");
    // Closed after line 7 of 100000: the run stops at its next report, the
    // end of the run still happens, then the window and the program go.
    EXPECT_EQ(RunDemo({"input.tmp", "-lines", "100000", "-close-at", "7", "-save", out}), 0);
    // The save comes after the loop in the demo, so breaking off the run still writes the seven
    // lines made so far.
    EXPECT_EQ(zk::test::ReadFile(out), Lines(1, 7));
}

TEST(ShellProgram, ARunOnItsOwnThreadShowsEveryLineInOrderSavesAndEnds) {
    ZK_REQUIRE_WX();
    zk::ScratchDir dir;
    const std::string out = dir.File("demo.log");
    EXPECT_EQ(RunDemo({"input.tmp", "-thread", "-lines", "5000", "-save", out, "-exit"}), 0);
    // The demo posts its save behind the last line, so the file must hold all 5000.
    EXPECT_EQ(zk::test::ReadFile(out), Lines(1, 5000));
}

TEST(ShellProgram, ClosingDuringARunOnItsOwnThreadStopsItAndEndsSafely) {
    ZK_REQUIRE_WX();
    zk::ScratchDir dir;
    const std::string out = dir.File("demo.log");
    // Closed after line 7 of 10000000: the worker stops at its next look
    // at the stop request (it may have gone on a little meanwhile), the end
    // of the run still happens, then the window and the program go.
    EXPECT_EQ(RunDemo({"input.tmp", "-thread", "-lines", "10000000", "-close-at", "7", "-save", out}), 0);
    const std::string saved = zk::test::ReadFile(out);
    // A search from the end limited to position 0 is a test for a prefix. The close is posted to
    // the window's thread, so the worker has made at least seven lines and often a few more.
    ASSERT_EQ(saved.rfind(Lines(1, 7), 0), 0u);
    int count = 0;
    // Counts lines by their three-byte endings; the step of 3 moves past the one just found.
    for (std::size_t p = 0; (p = saved.find("\r\r\n", p)) != std::string::npos; p += 3) ++count;
    EXPECT_LT(count, 10000000);
    EXPECT_EQ(saved, Lines(1, count));  // in order, none lost between
}

TEST(ShellProgram, WithoutAnInputFileItEndsWithoutAWindow) {
    ZK_REQUIRE_WX();
    // Without an input name the demo's OnInit returns false, and wxEntry then gives a status other
    // than zero.
    EXPECT_NE(RunDemo({}), 0);
}
#endif
