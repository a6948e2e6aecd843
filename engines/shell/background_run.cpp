#include "engines/shell/background_run.h"

#include "engines/shell/engine_log.h"
#include "platform/message.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace zk::shell {

BackgroundRun::BackgroundRun() : windowThread_(std::this_thread::get_id()) {}

BackgroundRun::~BackgroundRun() { Shutdown(); }

void BackgroundRun::Start(std::function<void()> work) {
    if (started_) return;
    started_ = true;
    messages_ = std::make_unique<RouteMessagesOfWorker>(*this);
    worker_ = std::thread([this, work = std::move(work)] {
        try {
            work();
        } catch (...) {
            // The programs' runs catch their own failures; anything else
            // must not take the process down from here: the run simply
            // ends and the window is told so below.
        }
        {
            // A window that puts off its drains hears of this one at once.
            std::lock_guard<std::mutex> lock(mutex_);
            workDone_ = true;
            wakeAsked_ = false;
        }
        Post([this] {
            returned_ = true;
            if (onReturned_) onReturned_();
        });
    });
}

void BackgroundRun::RouteViewsOf(std::shared_ptr<EngineLog> log) {
    routedLog_ = std::move(log);
    if (!routedLog_) return;
    routedLog_->SetViewRoute([this](std::function<void()> notice) {
        // Dropped once the run is shut down: the views are going.
        Post(std::move(notice));
        return true;
    });
}

void BackgroundRun::InstallMessageHandler(zk::MessageHandler handler) {
    if (messages_)
        messages_->SetBehind(std::move(handler));
    else
        zk::SetMessageHandler(std::move(handler));
}

void BackgroundRun::RouteMessagesAgain() {
    if (messages_) messages_->Reinstall();  // else not started, or joined
}

void BackgroundRun::Wake() {
    if (wake_ && !wakeAsked_ && !closed_) {
        wakeAsked_ = true;
        wake_();
    }
}

void BackgroundRun::SetWaker(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_ = std::move(wake);
    ready_ = true;
    wakeAsked_ = false;
    if (!queue_.empty()) Wake();
}

std::size_t BackgroundRun::Drain() {
    if (!OnWindowThread() || draining_) return 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!ready_) return 0;
    }
    draining_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{draining_};
    std::size_t count = 0;
    for (;;) {
        Action action;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            wakeAsked_ = false;
            if (closed_ || queue_.empty()) break;
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        action();
        ++count;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++done_;
        }
        answered_.notify_all();
    }
    return count;
}

bool BackgroundRun::Post(Action action) {
    if (OnWindowThread()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (closed_) return false;
            if (!ready_) {
                // Before the window is there: behind those already waiting.
                queue_.push_back(std::move(action));
                ++posted_;
                return true;
            }
        }
        // Inside an action everything posted before it has been carried
        // out already; otherwise that comes first.
        if (!draining_) Drain();
        action();
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(action));
    ++posted_;
    Wake();
    return true;
}

bool BackgroundRun::Ask(Action action) {
    if (OnWindowThread()) return Post(std::move(action));
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(action));
    const std::uint64_t ticket = ++posted_;
    Wake();
    // The queue is first in, first out: once `done_` has reached the
    // ticket, this action has run (dropped ones never count).
    answered_.wait(lock, [&] { return closed_ || done_ >= ticket; });
    return !closed_ || done_ >= ticket;
}

void BackgroundRun::Join() {
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
    messages_.reset();
    if (routedLog_) routedLog_->SetViewRoute(nullptr);
    routedLog_.reset();
}

void BackgroundRun::Shutdown() {
    std::deque<Action> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        wake_ = nullptr;
        dropped.swap(queue_);
    }
    answered_.notify_all();
    stop_ = true;
    Join();
    // Dropped here, on the window's thread, once the worker is gone.
    dropped.clear();
}

namespace {

zk::MsgResult FirstButtonOf(zk::MsgButtons buttons) {
    switch (buttons) {
        case zk::MsgButtons::YesNo:
        case zk::MsgButtons::YesNoCancel:
            return zk::MsgResult::Yes;
        case zk::MsgButtons::RetryCancel:
            return zk::MsgResult::Retry;
        default:
            return zk::MsgResult::OK;
    }
}

// The handler installed while a run works: recognised again by its type
// when it is taken out.
struct WorkerMessageRouter {
    BackgroundRun* run;
    std::shared_ptr<zk::MessageHandler> previous;

    zk::MsgResult Show(const std::string& text, const std::string& title, zk::MsgButtons buttons,
                       zk::MsgIcon icon) const {
        if (*previous) return (*previous)(text, title, buttons, icon);
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return FirstButtonOf(buttons);
    }

    zk::MsgResult operator()(const std::string& text, const std::string& title, zk::MsgButtons buttons,
                             zk::MsgIcon icon) const {
        if (run->OnWindowThread()) return Show(text, title, buttons, icon);
        zk::MsgResult answer = FirstButtonOf(buttons);
        run->Ask([&] { answer = Show(text, title, buttons, icon); });
        return answer;
    }
};

}  // namespace

RouteMessagesOfWorker::RouteMessagesOfWorker(BackgroundRun& run)
    : run_(run), previous_(std::make_shared<zk::MessageHandler>()) {
    *previous_ = zk::SetMessageHandler(WorkerMessageRouter{&run_, previous_});
}

void RouteMessagesOfWorker::Reinstall() {
    // One exchange, so no message meets an empty handler; the router reads
    // `previous_` on this thread only, so it may change after it.
    zk::MessageHandler over = zk::SetMessageHandler(WorkerMessageRouter{&run_, previous_});
    const auto* router = over.target<WorkerMessageRouter>();
    if (!(router && router->run == &run_)) *previous_ = std::move(over);
}

RouteMessagesOfWorker::~RouteMessagesOfWorker() {
    zk::MessageHandler current = zk::SetMessageHandler(nullptr);
    const auto* router = current.target<WorkerMessageRouter>();
    if (router && router->run == &run_)
        zk::SetMessageHandler(*previous_);
    else
        zk::SetMessageHandler(std::move(current));
}

}  // namespace zk::shell
