#pragma once
// The finite-element program's document: the Mechanistic Analysis file it
// was started on (read, never written), the one run of the solver on it
// and the log of that run. Plain C++; the window binds to it.
#include "app/core/documents/corvex_doc_data.h"
#include "engines/fe/fe_solver.h"
#include "engines/shell/engine_log.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace zk {
class Archive;
}

class CCvxSimDoc {
public:
    using Clock = std::function<std::time_t()>;

    static constexpr const char* kNoTempFileText = "Cannot create a unique temporary file.\n";
    static constexpr const char* kRunTimeErrorTitle = "Run time error";
    // The solver keeps at most this many characters of its input file's
    // path (with the terminating NUL); a longer name is refused.
    static constexpr std::size_t kPathBuffer = 260;

    CCvxSimDoc();
    ~CCvxSimDoc();
    CCvxSimDoc(const CCvxSimDoc&) = delete;
    CCvxSimDoc& operator=(const CCvxSimDoc&) = delete;

    // Reads the .med file at `path`. A file that cannot be read or is
    // damaged is named in a message ("Error") and leaves the document as it
    // was; false then, and no run may follow.
    bool OnOpenDocument(const std::string& path);
    // Loading reads the .med layout; storing writes nothing, so the .med
    // can never be overwritten from here.
    void Serialize(zk::Archive& ar);

    // Writes the solver input file from the document, hands it to the
    // solver and removes it again on every path, then appends the summary
    // file to the log. 0 when the solver has run to its end (its result
    // files written); -1 when it could not be started (no temporary file, a
    // document that cannot be written out) or failed, its reason in the
    // log, the result files of the last good run (current folder) whole.
    int RunSimulation();

    // A timing line for a solver stage (0 start, 1 set-up done, s >= 2
    // pass s - 1 done, above 50 the total time), appended to the log
    // without telling the views; null when the line could not be made.
    const zk::shell::CLogLine* AddTimingLine(int stage);
    // A text line, shown at once.
    const zk::shell::CLogLine* AddLogLine(const std::string& text);
    // The solver's summary file (result base + ".cxs", current folder)
    // after a separator; nothing when there is no such file.
    void LoadSummary();
    // Empties the log.
    void DeleteContents();

    CCorvexDocData& Data() { return data_; }
    const CCorvexDocData& Data() const { return data_; }
    zk::shell::EngineLog& Log() { return *log_; }
    std::shared_ptr<zk::shell::EngineLog> SharedLog() const { return log_; }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // The base of the result files: the .med file's name without its
    // extension.
    std::string ResultBase() const { return data_.m_baseName; }

    void SetSolver(zk::fe::SolverEntry solver) { solver_ = std::move(solver); }
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // Runs after every progress line: the window lets its pending events
    // through there. It answers false once the user has closed the window.
    void SetProgressHook(std::function<bool()> hook) { progressHook_ = std::move(hook); }
    bool ProgressHook() { return progressHook_ ? progressHook_() : true; }

private:
    CCorvexDocData data_;
    std::time_t previousTime_ = 0;
    std::time_t startTime_ = 0;
    std::time_t currentTime_ = 0;
    long long span_ = 0;
    std::shared_ptr<zk::shell::EngineLog> log_;
    bool modified_ = false;
    zk::fe::SolverEntry solver_;
    Clock clock_;
    std::function<bool()> progressHook_;
};

// The document of the running analysis, through which the solver's
// progress reports find their log (null outside a run).
CCvxSimDoc* CurrentCvxSimDoc();

// The solver's progress report: a timing line on the current document,
// shown at once, then the window's pending events. Returns 0, or 1 when
// the user has closed the window and the solver should stop.
extern "C" std::int32_t ReportProgress(std::int32_t stage);

namespace zk::fe {
// "%M mins, %S secs" of a span in seconds: minutes and seconds of the hour,
// two digits each; a negative span (the clock was set back) shows as 0.
std::string FormatSpan(long long seconds);
}  // namespace zk::fe
