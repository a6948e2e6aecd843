/*
 * Runs one analysis on an opened document and keeps the log of it. OnOpenDocument must fill the
 * data first; RunSimulation then writes it to a temporary input file and calls the solver, which
 * returns only when the analysis is over. Meanwhile the solver reports through ReportProgress,
 * which receives nothing but a stage number and so finds its document through g_current, set for
 * the length of the run. Timing lines, failure reasons and the summary all go into the same log.
 */
#include "engines/fe/cvx_sim_doc.h"

#include "engines/shell/engine_document.h"

#include "engines/fe/cvx_input_file.h"
#include "platform/archive.h"
#include "platform/message.h"
#include "platform/tempfile.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

CCvxSimDoc* g_current = nullptr;

// Sets the current document for the length of a run.
class CurrentDocument {
public:
    // Remembers the previous pointer instead of assuming null, so a run started from within
    // another one's progress hook gives the outer document back when it ends.
    explicit CurrentDocument(CCvxSimDoc* doc) : previous_(g_current) { g_current = doc; }
    ~CurrentDocument() { g_current = previous_; }

private:
    CCvxSimDoc* previous_;
};

void RunTimeError(const std::string& text) {
    zk::MessageBox(text, CCvxSimDoc::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

}  // namespace

namespace zk::fe {

// Whole hours drop out: 3725 seconds are 62 minutes and 5 seconds, shown as "02 mins, 05 secs".
std::string FormatSpan(long long seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld mins, %02lld secs", (seconds / 60) % 60, seconds % 60);
    return buf;
}

}  // namespace zk::fe

CCvxSimDoc* CurrentCvxSimDoc() { return g_current; }

extern "C" std::int32_t ReportProgress(std::int32_t stage) {
    CCvxSimDoc* doc = g_current;
    if (!doc) return 0;
    // AddTimingLine appends without notifying, so the views are told here, before the hook lets
    // the window handle its events. A null line skips only the update; the hook still runs and can
    // ask for a stop.
    if (const zk::shell::CLogLine* line = doc->AddTimingLine(stage)) doc->Log().UpdateAllViews(line);
    return doc->ProgressHook() ? 0 : 1;
}

CCvxSimDoc::CCvxSimDoc()
    : log_(std::make_shared<zk::shell::EngineLog>()),
      solver_(zk::fe::DefaultSolver()),
      clock_([] { return std::time(nullptr); }) {
    log_->SetMessageTitle("Corvex");
}

CCvxSimDoc::~CCvxSimDoc() {
    // Keeps a later progress report from reaching a destroyed document.
    if (g_current == this) g_current = nullptr;
}

bool CCvxSimDoc::OnOpenDocument(const std::string& path) {
    const std::string full = zk::shell::AbsoluteDocumentPath(path);
    // A file larger than any document of the kind is refused before it is read.
    CCorvexDocData blank;
    if (!zk::shell::LoadEngineDocument(
            full, [this](zk::Archive& ar) { Serialize(ar); }, MaxDocumentFileBytes(blank)))
        return false;
    data_.SetPathName(full);  // result files are named after the file as it is called now
    modified_ = false;
    return true;
}

void CCvxSimDoc::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) return;
    CCorvexDocData loaded(data_);
    loaded.m_version.clear();
    loaded.Serialize(ar);  // throws on a damaged file, leaving data_ as it was
    if (loaded.m_performanceFlag != 0) {
        // What this program assumes when the file leaves them out (never
        // written to the input file then).
        loaded.m_fatigueDamage = 0.0f;
        loaded.m_airTemperature = 0.0f;
        loaded.m_viscosity = 0.0f;
    }
    data_ = loaded;
}

int CCvxSimDoc::RunSimulation() {
    CurrentDocument current(this);
    // The solver puts its result files in place only when the whole run
    // went through: until then those of the last good run stand.

    zk::TempFile input;
    // The limit counts the terminating NUL: a path of 259 characters fits, one of 260 is refused.
    if (!input.Create("cvx") || input.Path().size() >= kPathBuffer) {
        RunTimeError(kNoTempFileText);
        return -1;
    }

    std::string text, error;
    if (!zk::fe::BuildCorvexInput(data_, data_.PathName(), &text, &error)) {
        RunTimeError(error);
        return -1;
    }
    if (!zk::WriteScratchFile(input.Path(), text)) {
        RunTimeError("Cannot write the finite-element input file " + input.Path() + ".");
        return -1;
    }

    char path[kPathBuffer] = {};
    // std::string::copy adds no NUL; the zeroed buffer and the limit of one less than its size
    // provide it.
    input.Path().copy(path, kPathBuffer - 1);
    const auto length = static_cast<std::int32_t>(input.Path().size());

    zk::fe::SolverOutcome outcome;
    // An exception becomes an ordinary failed outcome, so the input file is still removed below
    // and the reason still reaches the log.
    try {
        outcome = solver_ ? solver_(length, path) : zk::fe::DefaultSolver()(length, path);
    } catch (const std::exception& e) {
        outcome.ran = false;
        outcome.failure = e.what();
    }
    input.Remove();
    if (!outcome.ran) {
        AddLogLine(outcome.failure.empty() ? std::string("The finite-element solver failed.") : outcome.failure);
        return -1;
    }
    // Reached only after a complete run; after a failed one the summary file could be that of an
    // earlier run.
    LoadSummary();
    return 0;
}

// Stages 1 to 50 show the time since the previous stage, later ones the time since the start. With
// clock readings of 100, 103, 110 and 112 at stages 0, 1, 2 and 51, the lines show 3 seconds for
// the initialization, 7 for iteration 01 and 12 in total.
const zk::shell::CLogLine* CCvxSimDoc::AddTimingLine(int stage) {
    if (stage < 0) return nullptr;
    currentTime_ = clock_ ? clock_() : std::time(nullptr);
    std::string text;
    if (stage == 0) {
        // Stage 0 sets both reference times, so it has to come before the others for their spans
        // to mean anything.
        startTime_ = previousTime_ = currentTime_;
        span_ = 0;
        text = "Corvex start:\r\n\r\n";
    } else if (stage <= 50) {
        span_ = static_cast<long long>(currentTime_ - previousTime_);
        previousTime_ = currentTime_;
        if (stage == 1) {
            text = "Initialization:   ";
        } else {
            char head[32];
            std::snprintf(head, sizeof head, "Iteration %02d  :   ", stage - 1);
            text = head;
        }
        text += zk::fe::FormatSpan(span_) + "\r\n";
    } else {
        span_ = static_cast<long long>(currentTime_ - startTime_);
        text = "Total time    :   " + zk::fe::FormatSpan(span_) + "\r\n";
    }
    return log_->AppendQuietly(
        [&] { return std::make_unique<zk::shell::CLogLine>(zk::shell::CLogLine::WithExactText(text)); });
}

const zk::shell::CLogLine* CCvxSimDoc::AddLogLine(const std::string& text) { return log_->AddLine(text); }

void CCvxSimDoc::LoadSummary() {
    // Opened in binary so that line ends arrive unchanged on every platform; the loop below
    // removes the carriage return of a CRLF pair itself.
    std::ifstream in(zk::fe::SummaryFileName(ResultBase()), std::ios::binary);
    if (!in) return;
    AddLogLine("");
    AddLogLine(std::string(62, '='));
    AddLogLine("");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        AddLogLine(line);
    }
    modified_ = false;
}

void CCvxSimDoc::DeleteContents() { log_->DeleteContents(); }
