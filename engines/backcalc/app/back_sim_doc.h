#pragma once
// The backcalculation program's document: the command line it was started
// with, the one run of the core on the input file, the run's log and the
// core's progress reports. Plain C++; the window binds to it through
// RunWindow.
#include "engines/backcalc/app/back_command_line.h"
#include "engines/shell/engine_log.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk::rendal {
struct BkRun;
}

class CBackSimDoc {
public:
    static constexpr const char* kFinishedTitle = "Finished";
    static constexpr const char* kCompletedText = "Backcalculation completed.";
    static constexpr const char* kFailedText = "Backcalculation failed.";
    // The input file name is handed to the core in a buffer of this many
    // characters (terminating NUL included); a longer name is refused.
    static constexpr std::size_t kNameBuffer = 260;
    // The outcome box names at most this many locations (why each has no
    // result, or a note on it); the log names them all.
    static constexpr std::size_t kReasonLines = 20;

    // What the run shows on the window; each may be empty.
    struct RunWindow {
        std::function<void(int locations)> setLocationCount;  // bar range and total
        std::function<void(int done)> setLocationsDone;       // bar position
        // The core is done: the dialog says so, runs `onFinished` (the
        // statistics are appended there) and goes.
        std::function<void(const std::function<void()>& onFinished)> finishProgress;
        // Handles the window's pending events; false once the user has
        // closed the window (the run then stops).
        std::function<bool()> pumpEvents;
        // Whether the user has closed the window, without handling events:
        // asked at every progress report, so the run stops at the next one.
        std::function<bool()> closeRequested;
    };

    // The window's events are let through at a progress report when this
    // long has passed since they last were (always at the first report of
    // a run), so a location taking longer gets at least one pump and fast
    // locations share one.
    static constexpr std::chrono::milliseconds kPumpInterval{50};
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The time the pump goes by; the steady clock unless a test sets one.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    enum class Outcome { NotRun, Completed, Failed, Stopped };

    CBackSimDoc();
    ~CBackSimDoc();
    CBackSimDoc(const CBackSimDoc&) = delete;
    CBackSimDoc& operator=(const CBackSimDoc&) = delete;

    void SetCommandLine(const zk::rendal_app::CommandLine& cl) { commandLine_ = cl; }
    const zk::rendal_app::CommandLine& GetCommandLine() const { return commandLine_; }
    // Where the result files are written and the statistics read: empty
    // for the current folder, which is the document's folder.
    void SetFolder(const std::string& folder) { folder_ = folder; }
    void SetRunWindow(RunWindow window) { window_ = std::move(window); }

    // The whole backcalculation: the core reads the input file, runs every
    // location and writes the result files, reporting through the progress
    // callbacks. 0 when the run completed. -1 when it failed (the reason is
    // in the last log lines: a run that backcalculated no location fails,
    // each location's reason after the failure line) or the window was
    // closed during it; the result files of the last good run are then as
    // they were, and no file of this run is left.
    int Run();
    Outcome GetOutcome() const { return outcome_; }
    // What the outcome box says of the run: completed, or failed and why;
    // then, as in the log, how many locations were backcalculated and why
    // each other one was not. Empty before the run.
    const std::string& OutcomeText() const { return outcomeText_; }
    // The run completed, but not every location went plainly: the box
    // warns.
    bool OutcomeHasRemarks() const { return outcomeRemarks_; }

    // A text line, shown at once.
    const zk::shell::CLogLine* AddLine(const std::string& text);
    // An iteration record's line ("Iteration %d %f"), appended without
    // telling the views.
    const zk::shell::CLogLine* AddIteration(std::int32_t iteration, float rmsPercent);
    // The run's statistics file, line by line, when the run had two or more
    // locations; nothing (and no message) when there is no such file.
    void LoadStatistics();

    // The -f name up to its last "." (all of it without one): the base of
    // the statistics file and of the proposed *.log file.
    std::string LogBaseName() const;
    std::string StatisticsPath() const;  // LogBaseName() + ".bks" in the folder

    int LocationCount() const { return locationCount_; }
    zk::shell::EngineLog& Log() { return *log_; }
    std::shared_ptr<zk::shell::EngineLog> SharedLog() const { return log_; }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // The progress reports of the core, on this document (the C callbacks
    // below find it). They return 0, or -1 once the window was closed.
    int OnSetProgressRange(int locations);
    int OnSetProgressPos(int done);
    void OnProgressDone();
    int OnLogIteration(int iteration, float rmsPercent);

private:
    bool Pump(bool always = false);
    std::string InFolder(const std::string& name) const;

    zk::rendal_app::CommandLine commandLine_;
    std::string folder_;
    RunWindow window_;
    std::shared_ptr<zk::shell::EngineLog> log_;
    int locationCount_ = 0;
    bool modified_ = false;
    bool stopRequested_ = false;
    Clock clock_;
    bool pumped_ = false;  // since the run started
    std::chrono::steady_clock::time_point lastPump_{};
    Outcome outcome_ = Outcome::NotRun;
    std::string outcomeText_;
    bool outcomeRemarks_ = false;
};

// The document of the run (set when the run starts; it stays set after
// the run and goes with the document).
CBackSimDoc* CurrentBackSimDoc();

// The core's progress reports: plain C functions with their arguments by
// value. Without a current document they do nothing and return 0.
extern "C" std::int32_t SetProgressRange(std::int32_t locations);
extern "C" std::int32_t SetProgressPos(std::int32_t done);
extern "C" void ProgressDone();
extern "C" std::int32_t LogIteration(std::int32_t iteration, float rmsPercent);
