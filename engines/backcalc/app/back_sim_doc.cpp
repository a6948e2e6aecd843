#include "engines/backcalc/app/back_sim_doc.h"

#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "engines/shell/engine_program.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <new>

namespace {

CBackSimDoc* g_current = nullptr;

// Thrown through the core from a progress report once the user has closed
// the window: the run ends there and writes nothing.
struct RunStopped {};

// The outcome box: its first line, then the lines the log has of the
// locations, the first `shown` of them and a count of the rest.
std::string OutcomeBoxText(const std::string& head, const std::vector<std::string>& lines, std::size_t shown) {
    std::string text = head;
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) text += "\n" + lines[i];
    if (lines.size() > shown)
        text += "\n... and " + std::to_string(lines.size() - shown) + " more; the log names them all.";
    return text;
}

}  // namespace

CBackSimDoc* CurrentBackSimDoc() { return g_current; }

CBackSimDoc::CBackSimDoc() : log_(std::make_shared<zk::shell::EngineLog>()) {
    log_->SetMessageTitle(zk::shell::Program(zk::shell::EngineKind::Rendal).appTitle);
}

CBackSimDoc::~CBackSimDoc() {
    if (g_current == this) g_current = nullptr;
}

const zk::shell::CLogLine* CBackSimDoc::AddLine(const std::string& text) { return log_->AddLine(text); }

const zk::shell::CLogLine* CBackSimDoc::AddIteration(std::int32_t iteration, float rmsPercent) {
    return log_->AppendQuietly([&] { return std::make_unique<zk::shell::CLogLine>(iteration, rmsPercent); });
}

std::string CBackSimDoc::LogBaseName() const { return zk::shell::NameUpToLastDot(commandLine_.logName); }

std::string CBackSimDoc::InFolder(const std::string& name) const {
    if (folder_.empty() || (!name.empty() && name[0] == '/')) return name;
    return folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
}

std::string CBackSimDoc::StatisticsPath() const { return InFolder(LogBaseName() + ".bks"); }

void CBackSimDoc::LoadStatistics() {
    if (locationCount_ < 2) return;
    std::ifstream in(StatisticsPath(), std::ios::binary);
    if (!in) return;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        AddLine(line);
    }
    modified_ = false;
}

bool CBackSimDoc::Pump(bool always) {
    if (window_.closeRequested && window_.closeRequested()) stopRequested_ = true;
    if (stopRequested_) return false;
    // Letting the events through costs about as much as a fast location:
    // not at every report, but by the clock.
    const auto now = clock_ ? clock_() : std::chrono::steady_clock::now();
    if (!always && pumped_ && now - lastPump_ < kPumpInterval) return true;
    pumped_ = true;
    lastPump_ = now;
    if (window_.pumpEvents && !window_.pumpEvents()) stopRequested_ = true;
    return !stopRequested_;
}

int CBackSimDoc::OnSetProgressRange(int locations) {
    locationCount_ = locations;
    if (window_.setLocationCount) window_.setLocationCount(locations);
    return Pump(true) ? 0 : -1;
}

int CBackSimDoc::OnSetProgressPos(int done) {
    if (window_.setLocationsDone) window_.setLocationsDone(done);
    return Pump() ? 0 : -1;
}

void CBackSimDoc::OnProgressDone() {
    const auto onFinished = [this] { LoadStatistics(); };
    if (window_.finishProgress)
        window_.finishProgress(onFinished);
    else
        onFinished();
}

int CBackSimDoc::OnLogIteration(int iteration, float rmsPercent) {
    if (zk::rendal_app::LogsIterations(commandLine_.option)) {
        if (const zk::shell::CLogLine* line = AddIteration(iteration, rmsPercent)) log_->UpdateAllViews(line);
    }
    return Pump() ? 0 : -1;
}

int CBackSimDoc::Run() {
    g_current = this;
    stopRequested_ = false;
    pumped_ = false;
    locationCount_ = 0;
    outcome_ = Outcome::NotRun;
    outcomeText_.clear();
    outcomeRemarks_ = false;
    std::vector<std::string> summary;  // of the locations, once the files are written

    const auto stopIfClosed = [](int answer) {
        if (answer < 0) throw RunStopped();
    };
    zk::rendal::BackcalHooks hooks;
    hooks.setProgressRange = [&](int n) { stopIfClosed(SetProgressRange(n)); };
    hooks.driver = [&](zk::rendal::BkRunData& run) {
        // The driver puts the result files in place only when every one is
        // written: a run that stops half-way leaves the last good run's.
        zk::rendal::BkDriverOptions options;
        options.folder = folder_;
        options.setProgressPos = [&](int k) { stopIfClosed(SetProgressPos(k)); };
        options.location.logIteration = [&](int iteration, float rms) {
            const int answer = LogIteration(iteration, rms);
            stopIfClosed(answer);
            return answer;
        };
        options.location.temperatureLog = [this](const std::string& warning) { AddLine(warning); };
        options.summary = [&summary](const zk::rendal::BkRunSummary& s) { summary = zk::rendal::SummaryLines(s); };
        zk::rendal::bkdriver(run, options);
        // In the log before the statistics, which come as the progress ends.
        for (const std::string& line : summary) AddLine(line);
    };
    hooks.progressDone = [] { ProgressDone(); };

    std::string failure;
    std::vector<std::string> reasons;  // of each location, after the failure line
    bool stopped = false;
    const std::string& name = commandLine_.inputFile;
    if (name.size() >= kNameBuffer) {
        failure = "The name of the input file is longer than " + std::to_string(kNameBuffer - 1) + " characters.";
    } else {
        char buffer[kNameBuffer] = {};
        name.copy(buffer, name.size());
        try {
            auto run = std::make_unique<zk::rendal::BkRunData>();
            zk::rendal::backcal(static_cast<std::int32_t>(name.size()), buffer, *run, hooks);
        } catch (const RunStopped&) {
            stopped = true;
        } catch (const zk::rendal::BkNothingBackcalculated& e) {
            failure = e.what();
            reasons = e.Reasons();
        } catch (const std::bad_alloc&) {
            failure = "Out of memory.";
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (stopped || !failure.empty()) {
        if (stopped) {
            outcome_ = Outcome::Stopped;
            outcomeText_ = "Backcalculation stopped: the window was closed.";
            AddLine(outcomeText_);
        } else {
            outcome_ = Outcome::Failed;
            const std::string head = std::string(kFailedText) + " " + failure;
            AddLine(head);
            for (const std::string& reason : reasons) AddLine(reason);
            outcomeText_ = OutcomeBoxText(head, reasons, kReasonLines);
        }
        // The progress dialog goes; there are no statistics to show.
        if (window_.finishProgress) window_.finishProgress([] {});
        return -1;
    }
    outcome_ = Outcome::Completed;
    // The count line, then the locations: as many as the reasons' limit.
    outcomeText_ = OutcomeBoxText(kCompletedText, summary, kReasonLines + 1);
    outcomeRemarks_ = !summary.empty();
    return 0;
}

extern "C" std::int32_t SetProgressRange(std::int32_t locations) {
    CBackSimDoc* doc = CurrentBackSimDoc();
    return doc ? doc->OnSetProgressRange(locations) : 0;
}

extern "C" std::int32_t SetProgressPos(std::int32_t done) {
    CBackSimDoc* doc = CurrentBackSimDoc();
    return doc ? doc->OnSetProgressPos(done) : 0;
}

extern "C" void ProgressDone() {
    if (CBackSimDoc* doc = CurrentBackSimDoc()) doc->OnProgressDone();
}

extern "C" std::int32_t LogIteration(std::int32_t iteration, float rmsPercent) {
    CBackSimDoc* doc = CurrentBackSimDoc();
    return doc ? doc->OnLogIteration(iteration, rmsPercent) : 0;
}
