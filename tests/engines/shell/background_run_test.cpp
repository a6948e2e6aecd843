// The run on a thread of its own, without a window: this test's thread
// plays the window's thread, woken as the window would be and draining
// the run's actions itself.
#include "engines/shell/background_run.h"
#include "engines/shell/engine_document.h"
#include "engines/shell/engine_log.h"

#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using zk::shell::BackgroundRun;
using zk::shell::CLogLine;
using zk::shell::EngineLog;

namespace {

// The window's side: a wake call is remembered until the test's thread
// has seen it.
class Window {
public:
    explicit Window(BackgroundRun& run) : run_(run) {
        run_.SetWaker([this] {
            {
                std::lock_guard<std::mutex> lock(m_);
                ++wakes_;
            }
            cv_.notify_all();
        });
        run_.SetOnReturned([this] { returned = true; });
    }
    // Drains on every wake until the work has returned (at most 30 s, so a
    // fault fails the test instead of hanging it).
    void UntilReturned() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!returned && std::chrono::steady_clock::now() < end) {
            WaitForWake(end);
            run_.Drain();
        }
        ASSERT_TRUE(returned) << "the work never returned";
    }
    // Drains on every wake until `done` holds.
    template <class Pred>
    void Until(Pred done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            WaitForWake(end);
            run_.Drain();
        }
        ASSERT_TRUE(done());
    }
    int Wakes() {
        std::lock_guard<std::mutex> lock(m_);
        return wakes_;
    }
    bool returned = false;

private:
    void WaitForWake(std::chrono::steady_clock::time_point end) {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait_until(lock, end, [&] { return wakes_ > seen_; });
        seen_ = wakes_;
    }
    BackgroundRun& run_;
    std::mutex m_;
    std::condition_variable cv_;
    int wakes_ = 0;
    int seen_ = 0;
};

// A gate the worker waits at until the test opens it.
class Gate {
public:
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_);
            open_ = true;
        }
        cv_.notify_all();
    }
    bool WaitOpen() {
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(30), [&] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

}  // namespace

TEST(BackgroundRun, ActionsRunOnTheWindowsThreadInTheOrderPostedAndTheReturnComesLast) {
    BackgroundRun run;
    const std::thread::id window = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnWindow = true;
    run.Start([&] {
        for (int i = 0; i < 1000; ++i)
            run.Post([&, i] {
                allOnWindow &= std::this_thread::get_id() == window;
                order.push_back(i);
            });
    });
    Window w(run);
    int atReturn = -1;
    run.SetOnReturned([&] {
        atReturn = static_cast<int>(order.size());
        w.returned = true;
    });
    w.UntilReturned();
    ASSERT_EQ(order.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(order[i], i);
    EXPECT_TRUE(allOnWindow);
    EXPECT_EQ(atReturn, 1000);
    EXPECT_TRUE(run.Returned());
    // One wake covers every action waiting when the window gets to them.
    EXPECT_LT(w.Wakes(), 1000);
}

TEST(BackgroundRun, NothingIsCarriedOutBeforeTheWindowIsThere) {
    BackgroundRun run;
    Gate posted;
    int ran = 0;
    run.Start([&] {
        run.Post([&] { ++ran; });
        posted.Open();
    });
    ASSERT_TRUE(posted.WaitOpen());
    EXPECT_EQ(run.Drain(), 0u);             // the window is still being built
    EXPECT_TRUE(run.Post([&] { ++ran; }));  // from the window's thread too: queued behind
    EXPECT_EQ(ran, 0);
    Window w(run);
    w.UntilReturned();
    EXPECT_EQ(ran, 2);
}

TEST(BackgroundRun, AnActionThatLetsEventsThroughDoesNotLetLaterOnesOvertakeIt) {
    BackgroundRun run;
    std::vector<std::string> seen;
    Gate second;
    run.Start([&] {
        run.Post([&] {
            // As a modal box does: the window's events run meanwhile, the
            // run's next action among them.
            seen.push_back("box shown");
            EXPECT_TRUE(second.WaitOpen());
            EXPECT_EQ(run.Drain(), 0u);
            seen.push_back("box answered");
        });
        run.Post([&] { seen.push_back("next"); });
        second.Open();
    });
    Window w(run);
    w.UntilReturned();
    EXPECT_EQ(seen, (std::vector<std::string>{"box shown", "box answered", "next"}));
}

TEST(BackgroundRun, AskWaitsForTheWindowsAnswer) {
    BackgroundRun run;
    std::vector<std::string> seen;
    run.Start([&] {
        int answer = 0;
        EXPECT_TRUE(run.Ask([&] { answer = 42; }));
        seen.push_back("worker got " + std::to_string(answer));
        run.Post([&] { seen.push_back("after"); });
    });
    Window w(run);
    w.UntilReturned();
    EXPECT_EQ(seen, (std::vector<std::string>{"worker got 42", "after"}));
}

// The window is closed while the worker works: the worker sees the stop
// request at its next report and returns; the window then goes.
TEST(BackgroundRun, AStopRequestEndsTheWorkAtItsNextReport) {
    BackgroundRun run;
    std::atomic<int> reports{0};
    int shown = 0;
    run.Start([&] {
        for (int i = 0; i < 100000000 && !run.StopRequested(); ++i) {
            ++reports;
            run.Post([&] { ++shown; });
            std::this_thread::yield();
        }
    });
    Window w(run);
    w.Until([&] { return shown >= 3; });
    run.RequestStop();
    w.UntilReturned();
    run.Join();
    EXPECT_LT(reports.load(), 100000000);
    EXPECT_EQ(shown, reports.load());  // every report before the stop shown
}

// The window goes at once (its owner destroys it): what the worker posts
// is dropped, a worker waiting for an answer is let go, and the run waits
// for the worker before it is gone.
TEST(BackgroundRun, ShuttingDownMidRunReleasesAWaitingWorkerAndJoinsIt) {
    std::atomic<bool> askAnswered{false}, laterPostTaken{true}, workerEnded{false};
    int ran = 0;
    Gate asking;
    {
        BackgroundRun run;
        run.Start([&] {
            run.Post([&] { ++ran; });
            asking.Open();
            askAnswered = run.Ask([&] { ++ran; });
            laterPostTaken = run.Post([&] { ++ran; });
            workerEnded = true;
        });
        ASSERT_TRUE(asking.WaitOpen());
        run.Shutdown();  // also what the destructor does
        EXPECT_TRUE(workerEnded);
        EXPECT_EQ(run.Drain(), 0u);
    }
    EXPECT_FALSE(askAnswered);
    EXPECT_FALSE(laterPostTaken);
    EXPECT_EQ(ran, 0);
}

TEST(BackgroundRun, AWorkThatThrowsStillReturnsToTheWindow) {
    BackgroundRun run;
    run.Start([] { throw std::runtime_error("core failure"); });
    Window w(run);
    w.UntilReturned();
}

TEST(BackgroundRun, TheWorkersMessagesAreShownOnTheWindowsThreadAndItWaitsForTheAnswer) {
    zk::test::MessageRecorder messages;
    messages.Expect("Save changes?", "Doriviz", zk::MsgResult::No);
    messages.Expect("Out of memory", "Rendal");
    zk::MsgResult answer = zk::MsgResult::Cancel;
    {
        BackgroundRun run;
        run.Start([&] { answer = zk::MessageBox("Save changes?", "Doriviz", zk::MsgButtons::YesNo); });
        Window w(run);
        w.UntilReturned();
        run.Join();
        // Once the worker is joined, the recorder is the handler again.
        zk::MessageBox("Out of memory", "Rendal");
    }
    EXPECT_EQ(answer, zk::MsgResult::No);
    EXPECT_EQ(messages.Count(), 2u);
}

TEST(BackgroundRun, MessagesOfAWorkerAreShownOnlyOnTheWindowsThread) {
    const std::thread::id window = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    zk::MessageHandler before =
        zk::SetMessageHandler([&](const std::string&, const std::string&, zk::MsgButtons, zk::MsgIcon) {
            threads.push_back(std::this_thread::get_id());
            return zk::MsgResult::OK;
        });
    {
        BackgroundRun run;
        run.Start([] {
            zk::MessageBox("one", "t");
            zk::MessageBox("two", "t");
        });
        Window w(run);
        w.UntilReturned();
        zk::MessageBox("from the window", "t");
    }
    zk::SetMessageHandler(before);
    ASSERT_EQ(threads.size(), 3u);
    for (const auto& id : threads) EXPECT_EQ(id, window);
}

// A run started before the toolkit is up: the toolkit's handler comes
// later, over the run's route. Routed again, the worker's messages are
// shown by that handler on the window's thread, not on the worker's.
TEST(BackgroundRun, MessagesRoutedAgainGoToTheHandlerInstalledSinceTheStart) {
    zk::MessageHandler before = zk::SetMessageHandler(nullptr);
    const std::thread::id window = std::this_thread::get_id();
    std::vector<std::string> shown;
    bool allOnWindow = true;
    {
        BackgroundRun run;
        Gate toolkitUp;
        run.Start([&] {
            EXPECT_TRUE(toolkitUp.WaitOpen());
            zk::MessageBox("one", "t");
            zk::MessageBox("two", "t");
        });
        zk::SetMessageHandler([&](const std::string& text, const std::string&, zk::MsgButtons, zk::MsgIcon) {
            allOnWindow &= std::this_thread::get_id() == window;
            shown.push_back(text);
            return zk::MsgResult::OK;
        });
        run.RouteMessagesAgain();
        toolkitUp.Open();
        Window w(run);
        w.UntilReturned();
        run.Join();
        zk::MessageBox("three", "t");  // the toolkit's handler is current again
    }
    zk::SetMessageHandler(before);
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(allOnWindow);
}

// The toolkit's handler given to the run while the worker already waits
// with a message (the worker started before the toolkit): the message is
// shown by it on the window's thread, never on the worker's, and it is the
// handler once the run is over.
TEST(BackgroundRun, AHandlerInstalledThroughTheRunShowsWhatTheWorkerWaitsWith) {
    zk::MessageHandler before = zk::SetMessageHandler(nullptr);
    const std::thread::id window = std::this_thread::get_id();
    std::vector<std::string> shown;
    bool allOnWindow = true;
    {
        BackgroundRun run;
        Gate sent;
        run.Start([&] {
            run.Post([] {});
            sent.Open();
            zk::MessageBox("read-only", "Error");  // waits for the window
        });
        ASSERT_TRUE(sent.WaitOpen());
        run.InstallMessageHandler([&](const std::string& text, const std::string&, zk::MsgButtons, zk::MsgIcon) {
            allOnWindow &= std::this_thread::get_id() == window;
            shown.push_back(text);
            return zk::MsgResult::OK;
        });
        Window w(run);
        w.UntilReturned();
        run.Join();
        zk::MessageBox("after", "t");
    }
    zk::SetMessageHandler(before);
    EXPECT_EQ(shown, (std::vector<std::string>{"read-only", "after"}));
    EXPECT_TRUE(allOnWindow);
}

TEST(BackgroundRun, AHandlerInstalledDuringTheRunIsLeftInPlace) {
    zk::MessageHandler before = zk::SetMessageHandler(nullptr);
    int mine = 0;
    {
        BackgroundRun run;
        run.Start([] {});
        zk::SetMessageHandler([&](const std::string&, const std::string&, zk::MsgButtons, zk::MsgIcon) {
            ++mine;
            return zk::MsgResult::OK;
        });
        Window w(run);
        w.UntilReturned();
    }
    zk::MessageBox("still mine", "t");
    EXPECT_EQ(mine, 1);
    zk::SetMessageHandler(before);
}

// The log filled from the worker: the lines are kept at once, the views
// are told on the window's thread, in order, through the run.
TEST(BackgroundRun, LogLinesOfTheWorkerReachTheViewsInOrderOnTheWindowsThread) {
    auto shared = std::make_shared<EngineLog>();
    EngineLog& log = *shared;
    BackgroundRun run;
    run.RouteViewsOf(shared);
    const std::thread::id window = std::this_thread::get_id();
    std::vector<std::string> shown;
    bool allOnWindow = true;
    log.AddListener([&](const CLogLine* line) {
        allOnWindow &= std::this_thread::get_id() == window;
        shown.push_back(line ? line->GetText() : "(repaint)");
    });
    std::vector<std::size_t> countsSeenByWorker;
    run.Start([&] {
        for (int i = 0; i < 200; ++i) {
            log.AddLine("Location " + std::to_string(i));
            if (i % 50 == 0) {
                const zk::shell::CLogLine* l = log.AppendQuietly([i] { return std::make_unique<CLogLine>(i, 1.5f); });
                log.UpdateAllViews(l);
            }
            countsSeenByWorker.push_back(log.GetLineCount());
        }
        run.Post([&] { log.AddLine("on the window"); });  // told at once there
    });
    Window w(run);
    w.UntilReturned();
    run.Join();
    ASSERT_EQ(shown.size(), 205u);
    EXPECT_TRUE(allOnWindow);
    std::size_t k = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(shown[k++], "Location " + std::to_string(i) + "\r\n");
        if (i % 50 == 0) {
            EXPECT_EQ(shown[k++], "Iteration " + std::to_string(i) + " 1.500000\r\n");
        }
    }
    EXPECT_EQ(shown[k], "on the window\r\n");
    // Kept at once: the worker counted its own lines as it added them.
    EXPECT_EQ(countsSeenByWorker.front(), 2u);
    EXPECT_EQ(countsSeenByWorker.back(), 204u);
    EXPECT_EQ(log.GetLineCount(), 205u);
    for (std::size_t i = 0; i < log.GetLineCount(); ++i) EXPECT_EQ(log.GetLine(i)->GetText(), shown[i]);
    // Joined: the views are told directly again.
    log.AddLine("after the run");
    EXPECT_EQ(shown.back(), "after the run\r\n");
}

// An action that adds lines itself (the statistics read at the end of a
// run) shows them in its own place, before the actions the worker posted
// after it (the outcome box), even when those are already waiting.
TEST(BackgroundRun, LinesAddedByAnActionComeBeforeTheActionsPostedAfterIt) {
    auto log = std::make_shared<EngineLog>();
    BackgroundRun run;
    run.RouteViewsOf(log);
    std::vector<std::string> seen;
    log->AddListener([&](const CLogLine* line) { seen.push_back(line->GetText()); });
    Gate posted;
    run.Start([&] {
        log->AddLine("iteration");
        run.Post([&] {
            log->AddLine("statistics 1");
            log->AddLine("statistics 2");
        });
        run.Post([&] { seen.push_back("outcome box"); });
        posted.Open();
    });
    ASSERT_TRUE(posted.WaitOpen());  // all of it waits before the window is there
    Window w(run);
    w.UntilReturned();
    EXPECT_EQ(seen, (std::vector<std::string>{"iteration\r\n", "statistics 1\r\n", "statistics 2\r\n", "outcome box"}));
}

// Lines added on the window's thread before the window is there wait
// behind the worker's, as everything else the run shows.
TEST(BackgroundRun, ALineOfTheWindowsThreadBeforeTheWindowIsThereKeepsItsPlace) {
    auto log = std::make_shared<EngineLog>();
    BackgroundRun run;
    run.RouteViewsOf(log);
    std::vector<std::string> shown;
    log->AddListener([&](const CLogLine* line) { shown.push_back(line->GetText()); });
    Gate added;
    run.Start([&] {
        log->AddLine("worker");
        added.Open();
    });
    ASSERT_TRUE(added.WaitOpen());
    log->AddLine("window");
    EXPECT_TRUE(shown.empty());
    Window w(run);
    w.UntilReturned();
    EXPECT_EQ(shown, (std::vector<std::string>{"worker\r\n", "window\r\n"}));
}

// main() reads the document before the toolkit is up: a file that cannot
// be read is not opened and nothing is shown yet (the application reads
// it again once it can show why); the handler in place stays.
TEST(OpenWithoutMessages, AFailedOpenShowsNothingAndTheHandlerStays) {
    zk::test::MessageRecorder messages;  // any message shown fails the test
    bool called = false;
    EXPECT_FALSE(zk::shell::OpenWithoutMessages([&] {
        called = true;
        return zk::shell::LoadEngineDocument("/nonexistent/zelkor/none.med", [](zk::Archive&) {});
    }));
    EXPECT_TRUE(called);
    EXPECT_TRUE(zk::shell::OpenWithoutMessages(
        [] { return zk::MessageBox("asked?", "t", zk::MsgButtons::YesNo) == zk::MsgResult::Yes; }));
    EXPECT_EQ(messages.Count(), 0u);
    messages.Expect("shown now", "t");
    zk::MessageBox("shown now", "t");
    EXPECT_EQ(messages.Count(), 1u);
}
