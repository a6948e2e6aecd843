#pragma once
// The one way a view runs an engine program: the program installed beside
// the running program (never one found on the search path), started by
// absolute path with an argument vector in the document's folder, the
// result files' stamps taken before it starts, the wait (the host keeps the
// windows painted), then the exit status and whether every result file was
// written during this run. What the kind makes of that (its results flag,
// its messages) stays with the kind.
#include "platform/file_stamp.h"
#include "platform/message.h"
#include "platform/process.h"

#include <string>
#include <vector>

namespace zk::engine_text {
constexpr const char* kRunTimeErrorTitle = zk::kRunTimeError;
// After a run that left the files of the last good run in place.
constexpr const char* kResultsKept = "The results of the last run are kept.";
}  // namespace zk::engine_text

// How the run waits for the program. The windows' hosts use
// zk::WaitKeepingWindowsPainted so the frozen windows still repaint; tests
// and the default simply wait (no time limit).
class EngineRunHost {
public:
    virtual ~EngineRunHost() = default;
    virtual int WaitForProgram(zk::ChildProcess& child) { return child.Wait(); }
};

struct EngineRun {
    std::string program;                   // its name, e.g. "rendal"
    std::string programDirectory;          // where it is; empty: beside the running program
    std::vector<std::string> arguments;    // after its name
    std::string workingDirectory;          // the document's folder
    std::vector<std::string> resultFiles;  // what a run that ended well writes
    std::string unableToLaunch;            // shown (as a run time error) when it cannot be started
};

struct EngineRunEnd {
    bool started = false;
    int status = -1;              // as zk::ChildProcess::Wait gives it
    bool resultsWritten = false;  // every result file written during this run
    bool someWritten = false;     // at least one of them written during this run
    // Results only for a program that ended well and wrote its files now.
    bool Fresh() const { return started && status == 0 && resultsWritten; }
};

// The absolute path of `program` in `programDirectory` (empty: the running
// program's folder).
std::string EnginePath(const std::string& programDirectory, const std::string& program);

// The stamps of `files` before a run.
std::vector<zk::FileStamp> StampsOf(const std::vector<std::string>& files);
// True when every one of `files` was written since its stamp in `before`.
bool AllWrittenSince(const std::vector<zk::FileStamp>& before, const std::vector<std::string>& files);
// True when at least one of `files` was.
bool AnyWrittenSince(const std::vector<zk::FileStamp>& before, const std::vector<std::string>& files);

// The message when `program` cannot be started: `head` (e.g. "Unable to
// launch Backcalculation."), then "Please ensure that the <program>
// program exists.".
std::string EngineUnableToLaunchText(const std::string& head, const std::string& program);

// Starts the program and waits for it. When it cannot be started the
// message `run.unableToLaunch` has been shown and `started` is false.
EngineRunEnd RunEngine(const EngineRun& run, EngineRunHost& host);

// After a run that recorded no results: `head`, then how the program ended
// and, when it ended well, whether none or only some of the result files
// were written (EngineNoResultsText), as a warning; with `resultsKept`,
// that the results of the last run are kept.
void ShowEngineNoResults(const std::string& head, const std::string& program, const EngineRunEnd& end,
                         bool resultsKept = false);

// True when every one of `files` is there: the results of the last run,
// which a run that failed or was killed leaves in place.
bool AllPresent(const std::vector<std::string>& files);
