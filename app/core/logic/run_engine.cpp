#include "app/core/logic/run_engine.h"

#include "app/core/logic/engine_end.h"
#include "platform/dynlib.h"
#include "platform/message.h"

std::string EnginePath(const std::string& programDirectory, const std::string& program) {
    std::string path = programDirectory.empty() ? zk::ProgramDirectory() : programDirectory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + program;
}

std::vector<zk::FileStamp> StampsOf(const std::vector<std::string>& files) {
    std::vector<zk::FileStamp> stamps;
    stamps.reserve(files.size());
    for (const std::string& path : files) stamps.push_back(zk::StampOf(path));
    return stamps;
}

bool AllWrittenSince(const std::vector<zk::FileStamp>& before, const std::vector<std::string>& files) {
    if (before.size() != files.size()) return false;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!zk::WrittenSince(before[i], files[i])) return false;
    return true;
}

bool AnyWrittenSince(const std::vector<zk::FileStamp>& before, const std::vector<std::string>& files) {
    if (before.size() != files.size()) return false;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (zk::WrittenSince(before[i], files[i])) return true;
    return false;
}

std::string EngineUnableToLaunchText(const std::string& head, const std::string& program) {
    return head + "\nPlease ensure that the " + program + " program exists.";
}

EngineRunEnd RunEngine(const EngineRun& run, EngineRunHost& host) {
    EngineRunEnd end;
    const std::vector<zk::FileStamp> before = StampsOf(run.resultFiles);
    zk::ChildProcess child;
    if (!child.Start(EnginePath(run.programDirectory, run.program), run.arguments, run.workingDirectory)) {
        zk::MessageBox(run.unableToLaunch, zk::engine_text::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return end;
    }
    end.started = true;
    end.status = host.WaitForProgram(child);
    end.resultsWritten = AllWrittenSince(before, run.resultFiles);
    end.someWritten = AnyWrittenSince(before, run.resultFiles);
    return end;
}

void ShowEngineNoResults(const std::string& head, const std::string& program, const EngineRunEnd& end,
                         bool resultsKept) {
    std::string text = EngineNoResultsText(head, program, end.status, end.someWritten);
    if (resultsKept) text += std::string("\n") + zk::engine_text::kResultsKept;
    zk::MessageBox(text, zk::engine_text::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Warning);
}

bool AllPresent(const std::vector<std::string>& files) {
    for (const std::string& f : files)
        if (!zk::StampOf(f).exists) return false;
    return true;
}
