#include "app/analysis/run/chevron_run.h"

#include "platform/file_stamp.h"
#include "platform/file_state.h"
#include "platform/message.h"
#include "platform/tempfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace T = zk::analysis::chevron_text;

ChevronLibrary& ChevronLibrary::Process() {
    static ChevronLibrary library;
    return library;
}

bool ChevronLibrary::Load(const std::vector<std::string>& searchDirs, std::string* error) {
    if (lib_) return true;
    lib_ = zk::DynamicLibrary::Load(T::kLibraryName, searchDirs, error);
    return lib_ != nullptr;
}

ChevronSimFunction ChevronLibrary::Entry(std::string* error) const {
    if (!lib_) return nullptr;
    return lib_->Function<ChevronSimFunction>(T::kEntryName, error);
}

std::string ChevronLibrary::LastMessage() const {
    if (!lib_) return std::string();
    const auto last = lib_->Function<ChevronLastMessageFunction>("Chevron_LastMessage");
    if (!last) return std::string();
    char buf[1024];
    buf[0] = '\0';
    last(buf, static_cast<std::int32_t>(sizeof buf));
    buf[sizeof buf - 1] = '\0';
    return buf;
}

namespace {

void RunTimeError(const std::string& text) {
    zk::MessageBox(text, T::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

std::vector<std::string> Paths(const ChevronResultFiles& files) { return {files.output, files.summary, files.plot}; }

bool AllThere(const ChevronResultFiles& files) {
    for (const std::string& p : Paths(files))
        if (!zk::IsRegularFile(p)) return false;
    return true;
}

}  // namespace

int RunChevron(const CCorvexDocData& doc, ChevronLibrary& library, const std::vector<std::string>& searchDirs,
               std::string* reason) {
    const ChevronResultFiles files = ChevronResultFiles::For(doc);
    if (files.Empty()) {
        // Nowhere to put the result files.
        zk::MessageBox(T::kMustSaveFirst, T::kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return -1;
    }
    if (!library.Load(searchDirs)) {
        RunTimeError(T::kUnableToLoad);
        return -1;
    }
    const ChevronSimFunction sim = library.Entry();
    if (!sim) {
        // Not the library we need: never called, and looked for again next time.
        library.Unload();
        RunTimeError(T::kUnableToLoad);
        return -1;
    }

    // What the engineer typed, and its limit, rather than a line of a
    // temporary file the library would name.
    const std::string reach = ChevronReachProblem(doc);
    if (!reach.empty()) {
        if (reason) *reason = reach;
        return -1;
    }
    std::string text, why;
    if (!BuildChevronInput(doc, files, &text, &why)) {
        RunTimeError(why);
        return -1;
    }
    zk::TempFile input;
    if (!input.Create("")) {
        RunTimeError(T::kNoTempFile);
        return -1;
    }
    if (!zk::WriteScratchFile(input.Path(), text)) {
        RunTimeError(T::kCannotWriteInput);
        return -1;  // the temporary file goes with `input`
    }
    // The library puts its three files in place together and only when it
    // succeeds: the last good run's stay until then. What it wrote is told
    // by the files' stamps.
    std::vector<zk::FileStamp> before;
    for (const std::string& p : Paths(files)) before.push_back(zk::StampOf(p));

    int result = sim(static_cast<std::int32_t>(input.Path().size()), input.Path().c_str());
    input.Remove();

    if (result < 0 && reason) *reason = library.LastMessage();
    bool allWritten = true;
    for (std::size_t i = 0; i < before.size(); ++i)
        allWritten = allWritten && zk::WrittenSince(before[i], Paths(files)[i]);
    if (result >= 0 && !allWritten) {
        result = -1;
        if (reason) *reason = "Not all of its result files were written.";
    }
    // A file this call left of an incomplete set is no result; the last
    // good run's files were not touched.
    if (result < 0)
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!zk::SameStamp(before[i], zk::StampOf(Paths(files)[i])) && zk::IsRegularFile(Paths(files)[i]))
                ::unlink(Paths(files)[i].c_str());
    return result;
}

namespace {

struct BusyGuard {
    explicit BusyGuard(ChevronCommandHost& h) : host(h) { host.BeginBusy(); }
    ~BusyGuard() { host.EndBusy(); }
    ChevronCommandHost& host;
};

}  // namespace

std::string ChevronFailureText(const std::string& reason) {
    if (reason.empty()) return T::kFailed;
    std::string line = reason;
    if (line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
    std::string text = std::string(T::kFailed) + "\n" + line;
    // The library's reasons are sentences or clauses; the box shows a sentence.
    if (text.back() != '.') text += '.';
    return text;
}

ChevronCommandOutcome RunChevronCommand(ChevronCommandHost& host, ChevronLibrary& library,
                                        const std::vector<std::string>& searchDirs) {
    if (!RemindToSave(host, T::kMustSaveFirst)) return ChevronCommandOutcome::NotRun;

    int result;
    std::string reason;
    {
        BusyGuard busy(host);
        result = RunChevron(host.Data(), library, searchDirs, &reason);
    }

    CCorvexDocData& doc = host.Data();
    if (result < 0) {
        zk::MessageBox(ChevronFailureText(reason), T::kFinishedTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        // A run that failed or was refused leaves the last good run's files
        // whole: the flag goes only when they are no longer there.
        const ChevronResultFiles files = ChevronResultFiles::For(doc);
        if ((doc.m_flags & kCorvexFlagChevronResults) && (files.Empty() || !AllThere(files))) {
            doc.m_flags &= ~static_cast<std::uint32_t>(kCorvexFlagChevronResults);
            host.SetModified();
        }
        return ChevronCommandOutcome::Failed;
    }
    zk::MessageBox(T::kCompleted, T::kFinishedTitle, zk::MsgButtons::OK, zk::MsgIcon::Information);
    if (!(doc.m_flags & kCorvexFlagChevronResults)) {
        doc.m_flags |= kCorvexFlagChevronResults;
        host.SetModified();
    }
    return ChevronCommandOutcome::Completed;
}
