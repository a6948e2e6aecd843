#include "engines/fe/solver/fe_driver.h"

#include "engines/fe/solver/fe_band_solver.h"
#include "engines/fe/solver/fe_input_reader.h"
#include "engines/fe/solver/fe_mesh.h"
#include "engines/fe/solver/fe_nonlinear.h"
#include "engines/fe/solver/fe_report.h"
#include "platform/ftnio.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace zk::fe::solver {

namespace {

constexpr float kPi = 3.1415927f;

std::string TrimRight(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Converts back on every way out, so the layer table always ends in the
// input's units.
class AnalysisUnits {
public:
    explicit AnalysisUnits(RunInput& in) : in_(in) { ConvertForAnalysis(in_); }
    ~AnalysisUnits() { ConvertBack(in_); }
    AnalysisUnits(const AnalysisUnits&) = delete;
    AnalysisUnits& operator=(const AnalysisUnits&) = delete;

private:
    RunInput& in_;
};

// Removes the plot and summary files on every way out unless the run has
// gone through: a failed or stopped run leaves none that could pass for
// its results, nor any of an earlier run.
class ResultFiles {
public:
    explicit ResultFiles(std::vector<std::string> names) : names_(std::move(names)) {}
    ~ResultFiles() {
        if (keep_) return;
        for (const std::string& name : names_)
            if (!name.empty()) std::remove(name.c_str());
    }
    ResultFiles(const ResultFiles&) = delete;
    ResultFiles& operator=(const ResultFiles&) = delete;
    void Keep() { keep_ = true; }

private:
    std::vector<std::string> names_;
    bool keep_ = false;
};

RunResult& Failed(RunResult& result, const std::string& why, zk::ftn::RecordFile& out) {
    result.failure = why;
    out.Close();
    return result;
}

}  // namespace

void ConvertForAnalysis(RunInput& in) {
    for (int i = 0; i < in.layerCount; ++i) {
        Layer& l = in.layers[i];
        l.frictionAngle = l.frictionAngle / 180.0f * kPi;
        l.cohesion = l.cohesion / 144.0f;
        l.density = l.density / 1728.0f;
    }
}

void ConvertBack(RunInput& in) {
    for (int i = 0; i < in.layerCount; ++i) {
        Layer& l = in.layers[i];
        l.frictionAngle = l.frictionAngle * 180.0f / kPi;
        l.cohesion = l.cohesion * 144.0f;
        l.density = l.density * 1728.0f;
    }
}

namespace {

template <class GoOn>
RunResult DriveInto(RunData& run, const Progress& progress, RunFigures* figures, zk::ftn::RecordFile& out,
                    ResultFiles& results, const std::string& plotBase, RunResult& result, GoOn& goOn) {
    if (!goOn(0)) {
        out.Close();
        return result;
    }
    WriteReportHead(out, run.in);
    AnalysisUnits units(run.in);
    WriteSectionsAndMesh(out, run.in);
    BuildModel(run);
    if (!goOn(1)) {
        out.Close();
        return result;
    }

    // Solutions and modulus updates until the moduli settle; the bottom row
    // always rests on the elastic half-space.
    auto system = std::make_unique<BandSystem>();
    NonlinearState state;
    const IterationResult it = IterateModuli(run, *system, state, true, progress, kMaxIterations, &out);
    if (!it.converged || it.stopped) {
        result.stopped = it.stopped;
        result.failure = it.failure;
        out.Close();
        return result;
    }
    const double* displacement = system->load.data();

    const SectionOutcome horizontal = HorizontalSections(run, displacement, state.totalVertical, &out, plotBase);
    if (!horizontal.ok) return Failed(result, horizontal.failure, out);
    const SectionOutcome vertical = VerticalSections(run, displacement, state.totalVertical, &out, plotBase);
    if (!vertical.ok) return Failed(result, vertical.failure, out);

    const ModelModuli moduli = EquivalentModuli(run);
    const Performance performance = PerformanceLives(run.in, moduli, state.surfaceDeflection, vertical.critical);
    WriteSeparator(out);
    TechnicalFigures tech;
    tech.iterations = it.iterations;
    tech.springModulus = run.mesh.springModulus;
    tech.convergence = static_cast<float>(state.measure);
    for (int k = 0; k < run.in.layerCount; ++k) tech.equivalentModulus[k] = run.in.layers[k].modulus;
    WriteTechnicalInformation(out, run, tech);
    std::string failure;
    if (!WriteSummary(&out, run.in, vertical.critical, performance, TrimRight(run.in.summaryName), failure))
        return Failed(result, failure, out);
    out.Close();
    results.Keep();

    if (figures) {
        figures->iterations = it.iterations;
        figures->convergence = state.measure;
        figures->surfaceDeflection = state.surfaceDeflection;
        figures->critical = vertical.critical;
        figures->moduli = moduli;
        figures->performance = performance;
    }
    result.ran = true;
    return result;
}

}  // namespace

RunResult Drive(RunData& run, const Progress& progress, RunFigures* figures) {
    RunResult result;
    auto goOn = [&](int stage) {
        if (progress && progress(stage) != 0) {
            result.stopped = true;
            result.failure = kStoppedText;
            return false;
        }
        return true;
    };
    CheckRunInput(run.in);  // the tables below are indexed by these counts

    const std::string reportName = TrimRight(run.in.reportName);
    const std::string plotBase = PlotBase(run.in);
    // Plot and summary files count only when the whole run went through.
    ResultFiles results({plotBase + ".rplt", plotBase + ".vplt", TrimRight(run.in.summaryName)});
    // The report is written under a temporary name and put in place when it
    // is closed: a run stopped or failed keeps what it wrote, a write that
    // fails (a full disk) leaves no short report under the final name.
    zk::ftn::RecordFile out(reportName);
    try {
        return DriveInto(run, progress, figures, out, results, plotBase, result, goOn);
    } catch (const zk::ftn::WriteError&) {
        throw;
    } catch (...) {
        // Anything else: the report keeps what was written up to here.
        try {
            out.Close();
        } catch (...) {
        }
        throw;
    }
}

RunResult Readin(std::int32_t length, const char* path, const Progress& progress) {
    RunResult result;
    try {
        if (length < 0 || path == nullptr) throw SolverInputError("The finite-element input file has no name.");
        if (length > kPathLength)
            throw SolverInputError("The finite-element input file's path is longer than " +
                                   std::to_string(kPathLength) + " characters.");
        const std::string name(path, static_cast<std::size_t>(length));
        auto run = std::make_unique<RunData>();
        ReadRunInputFile(name, run->in);
        return Drive(*run, progress);
    } catch (const SolverInputError& e) {
        result.failure = e.what();
    } catch (const zk::ftn::WriteError& e) {
        result.failure = std::string("The finite-element report cannot be written: ") + e.what();
    } catch (const std::exception& e) {
        result.failure = std::string("The finite-element solver failed: ") + e.what();
    } catch (...) {
        result.failure = "The finite-element solver failed.";
    }
    return result;
}

}  // namespace zk::fe::solver
