#pragma once
// The log side of an engine program's document: the lines of the run, in
// the order they were added, kept in memory only, shown by the log views
// and written out by Save Log. The run adds lines from its own thread
// while the window reads them: the lines are kept under a lock, and the
// views, which live on the window's thread, are told through the view
// route (SetViewRoute) while one is set.
#include "engines/shell/log_line.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zk::shell {

class EngineLog {
public:
    // A view's update: the new line, or null when a line could not be
    // added and the view should simply repaint.
    using Listener = std::function<void(const CLogLine* line)>;

    EngineLog() = default;
    EngineLog(const EngineLog&) = delete;
    EngineLog& operator=(const EngineLog&) = delete;

    // Appends a line made from `text` and tells every view. Out of memory:
    // "Out of memory" is shown, the line is dropped, the views are told to
    // repaint and null is returned; the run goes on.
    const CLogLine* AddLine(const std::string& text);
    // The same for a line made by `make` (the other line sources of the
    // programs: iteration records, timing lines).
    const CLogLine* AddMade(const std::function<std::unique_ptr<CLogLine>()>& make);
    // Appends without telling the views (the caller notifies, as the
    // backcalculation's iteration lines are); out of memory as AddLine.
    const CLogLine* AppendQuietly(const std::function<std::unique_ptr<CLogLine>()>& make);
    // Tells every view about a line (null: repaint); through the view
    // route when one is set and takes the notice.
    void UpdateAllViews(const CLogLine* line) const;

    // The way to the views' thread: given the notice of a line, it either
    // carries it there (in the order of the calls) and returns true, or
    // returns false and the views are told at once (a call on the views'
    // own thread). Empty: always at once.
    using ViewRoute = std::function<bool(std::function<void()> notice)>;
    void SetViewRoute(ViewRoute route);

    // Deletes every line.
    void DeleteContents();

    // A line stays where it is until DeleteContents.
    const CLogLine* GetLine(std::size_t index) const;  // null when out of range
    std::size_t GetLineCount() const;

    // Title of the log's own messages: the program's title.
    void SetMessageTitle(const std::string& title) { messageTitle_ = title; }

    // Views register while they live, on the views' thread; the id removes
    // them again.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    void NotifyViews(const CLogLine* line) const;

    mutable std::mutex mutex_;  // lines_ and route_
    std::vector<std::unique_ptr<CLogLine>> lines_;
    ViewRoute route_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    std::string messageTitle_;
};

// The bytes of a *.log file: each line's text as the file's text mode
// writes it, every LF preceded by a CR, so a line "a" CR LF becomes
// "a" CR CR LF. No header.
std::string LogFileBytes(const EngineLog& log);

// Writes the *.log file in one piece (never half a file). Returns false
// with a sentence for the user in `error` when it cannot be written.
bool SaveLogFile(const EngineLog& log, const std::string& path, std::string* error);

}  // namespace zk::shell
