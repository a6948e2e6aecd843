/*
 * Keeps the lines of a run under a lock and tells the listeners of new ones. The line is appended
 * first; its notice goes out once the lock is released, through the route if one is set and takes
 * it, otherwise straight to the listeners on the calling thread. The listener list is outside the
 * lock, so registering, removing and notifying belong on one thread.
 */
#include "engines/shell/engine_log.h"

#include "platform/atomic_file.h"
#include "platform/message.h"

#include <algorithm>
#include <new>

namespace zk::shell {

const CLogLine* EngineLog::AppendQuietly(const std::function<std::unique_ptr<CLogLine>()>& make) {
    try {
        std::unique_ptr<CLogLine> line = make();
        if (!line) throw std::bad_alloc();
        // Taken before the move empties `line`; it stays valid as the vector grows, since growth
        // moves the unique_ptrs and not the lines.
        const CLogLine* added = line.get();
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(std::move(line));  // on failure the unique_ptr frees the line
        return added;
    } catch (const std::bad_alloc&) {
        // Unwinding has already released the lock, so another thread can read the log while the
        // box is up.
        zk::MessageBox("Out of memory", messageTitle_, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return nullptr;
    }
}

const CLogLine* EngineLog::AddMade(const std::function<std::unique_ptr<CLogLine>()>& make) {
    const CLogLine* line = AppendQuietly(make);
    UpdateAllViews(line);
    return line;
}

const CLogLine* EngineLog::AddLine(const std::string& text) {
    return AddMade([&] { return std::make_unique<CLogLine>(text); });
}

void EngineLog::UpdateAllViews(const CLogLine* line) const {
    // The route is copied and then called without the lock: a listener told from inside it may
    // call GetLine, which takes the same non-recursive mutex.
    ViewRoute route;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        route = route_;
    }
    if (route && route([this, line] { NotifyViews(line); })) return;
    NotifyViews(line);
}

void EngineLog::NotifyViews(const CLogLine* line) const {
    // A copy, so a view may unregister while it is told.
    auto listeners = listeners_;
    for (auto& l : listeners) l.second(line);
}

void EngineLog::SetViewRoute(ViewRoute route) {
    std::lock_guard<std::mutex> lock(mutex_);
    route_ = std::move(route);
}

void EngineLog::DeleteContents() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

const CLogLine* EngineLog::GetLine(std::size_t index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return index < lines_.size() ? lines_[index].get() : nullptr;
}

std::size_t EngineLog::GetLineCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
}

int EngineLog::AddListener(Listener listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void EngineLog::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
        listeners_.end());
}

std::string LogFileBytes(const EngineLog& log) {
    std::string out;
    for (std::size_t i = 0; i < log.GetLineCount(); ++i) {
        for (char c : log.GetLine(i)->GetText()) {
            if (c == '\n') out += '\r';
            out += c;
        }
    }
    return out;
}

bool SaveLogFile(const EngineLog& log, const std::string& path, std::string* error) {
    return zk::WriteFileAtomically(path, LogFileBytes(log), error);
}

}  // namespace zk::shell
