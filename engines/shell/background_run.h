#pragma once
// An engine's one computation on a thread of its own, started as soon as
// its input has been read and checked, while the window is still being
// built and shown. The two threads meet only here:
//  - the worker posts what the window should show (log lines, progress,
//    the end of the run) as actions; the window's thread carries them out
//    in the order they were posted, when it gets to its events;
//  - a message box the worker shows is carried out on the window's thread
//    as well, the worker waiting for its answer (RouteMessagesOfWorker);
//  - the window asks the worker to stop through one flag, which the
//    worker's progress reports answer, and joins it.
// Plain C++: the window only gives the way to wake its thread (SetWaker)
// and calls Drain when woken.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/message.h"

namespace zk::shell {

class EngineLog;
class RouteMessagesOfWorker;

class BackgroundRun {
public:
    using Action = std::function<void()>;

    // The thread that makes the run is the window's thread.
    BackgroundRun();
    // Shutdown(): a run that is still working is stopped and joined.
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    // --- the window's thread ---

    // Starts `work` on a new thread (once). From now until it has been
    // joined, its message boxes are shown on this thread
    // (RouteMessagesOfWorker). When it has returned, one last action is
    // posted that calls the handler given to SetOnReturned.
    void Start(std::function<void()> work);
    // The window is there: `wake` asks the window's thread to call Drain
    // soon. It is called from any thread, at most once until the next
    // Drain (and once more when the work has returned), never again after
    // Shutdown; at once when actions are already waiting. Until then
    // Drain carries out nothing, so an action never meets a window that is
    // not built yet.
    void SetWaker(std::function<void()> wake);
    // The log the work fills: until the worker has been joined, its views
    // are told of each line through this run, in order with the actions,
    // whichever thread adds it. Call before Start.
    void RouteViewsOf(std::shared_ptr<EngineLog> log);
    // Makes `handler` the one messages are shown by (the toolkit's, once
    // it is up): behind the worker's route while the worker may show any,
    // so they still come to this thread, and in its own right after that.
    void InstallMessageHandler(zk::MessageHandler handler);
    // Puts the worker's message route back on top of the handler that is
    // current now (one installed since Start, as the toolkit's own once it
    // is up, which would otherwise see the worker's messages on the
    // worker's thread).
    void RouteMessagesAgain();
    // Runs on the window's thread after every action the work posted.
    void SetOnReturned(Action onReturned) { onReturned_ = std::move(onReturned); }
    // Carries out the waiting actions in the order they were posted, also
    // those posted meanwhile, and returns how many. A call from inside an
    // action (whose message box lets events through) does nothing: the
    // outer call goes on once that action is done, so the order holds.
    std::size_t Drain();
    // Tells the worker to stop at its next progress report.
    void RequestStop() { stop_ = true; }
    // Waits for the worker once its work has returned (at once after the
    // last action has run); then its messages and its log's views are
    // told directly again.
    void Join();
    // Ends the exchange: nothing more is carried out, the waiting actions
    // are dropped, a worker waiting for an answer is let go, the worker is
    // told to stop and joined. Safe to call more than once.
    void Shutdown();

    bool Started() const { return started_; }
    // The work has returned (its last actions may still wait): the window
    // has no reason left to put off carrying them out.
    bool WorkDone() const { return workDone_; }
    // The work has returned and its last action has run.
    bool Returned() const { return returned_; }

    // --- any thread ---

    bool OnWindowThread() const { return std::this_thread::get_id() == windowThread_; }
    // Whether the window has asked the worker to stop: the answer of the
    // worker's progress reports.
    bool StopRequested() const { return stop_; }

    // --- the worker ---

    // Posts an action for the window's thread; false (and dropped) once
    // the run has been shut down. On the window's thread itself it is
    // carried out at once, after the actions waiting (inside an action:
    // those before it have been carried out), unless the window is not
    // there yet.
    bool Post(Action action);
    // Posts an action and waits until the window's thread has carried it
    // out; false when the run was shut down before (it never ran then).
    bool Ask(Action action);

private:
    void Wake();  // under the lock

    const std::thread::id windowThread_;
    std::mutex mutex_;
    std::condition_variable answered_;
    std::deque<Action> queue_;
    std::function<void()> wake_;
    bool wakeAsked_ = false;
    bool ready_ = false;
    bool closed_ = false;
    std::uint64_t posted_ = 0;  // actions posted so far
    std::uint64_t done_ = 0;    // actions carried out so far

    std::atomic<bool> stop_{false};
    std::atomic<bool> workDone_{false};
    bool draining_ = false;  // window's thread only
    bool started_ = false;
    bool returned_ = false;
    Action onReturned_;
    std::unique_ptr<RouteMessagesOfWorker> messages_;
    std::shared_ptr<EngineLog> routedLog_;
    std::thread worker_;
};

// While it lives, a message box shown on any thread but the run's window
// thread is shown on the window's thread through the run (the worker
// waits for the answer); one shown on the window's thread goes straight to
// the handler that was installed before. When the run has been shut down
// the message is answered with its first button, as without a handler.
class RouteMessagesOfWorker {
public:
    explicit RouteMessagesOfWorker(BackgroundRun& run);
    // Puts the earlier handler back, unless another one has been installed
    // meanwhile (it is then left alone).
    ~RouteMessagesOfWorker();
    RouteMessagesOfWorker(const RouteMessagesOfWorker&) = delete;
    RouteMessagesOfWorker& operator=(const RouteMessagesOfWorker&) = delete;

    // Goes back on top of the handler that is current now, which then
    // shows the messages on the window's thread (also those the worker is
    // waiting with). Call on the window's thread.
    void Reinstall();
    // The handler behind the route is `handler` from now on (it shows also
    // those the worker is waiting with). Call on the window's thread.
    void SetBehind(zk::MessageHandler handler) { *previous_ = std::move(handler); }

private:
    BackgroundRun& run_;
    // The handler the messages are shown by; read and changed on the
    // window's thread only.
    std::shared_ptr<zk::MessageHandler> previous_;
};

}  // namespace zk::shell
