#include "engines/fe/solver/fe_driver.h"

#include "engines/fe/solver/fe_band_solver.h"
#include "engines/fe/solver/fe_input_reader.h"
#include "engines/fe/solver/fe_mesh.h"
#include "engines/fe/solver/fe_nonlinear.h"
#include "engines/fe/solver/fe_report.h"
#include "platform/ftnio.h"
#include "platform/record_text.h"
#include "platform/result_files.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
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

// A run that fails after its report was opened: the report is not put in
// place (it goes with its writer), so the last good run's stays whole;
// the log says why.
RunResult& Failed(RunResult& result, const std::string& why) {
    result.failure = why;
    return result;
}

std::string Value(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

bool Positive(double v) { return std::isfinite(v) && v > 0.0; }

std::string LayerName(const RunInput& in, int k) {
    const std::string name = TrimRight(in.layers[k].name);
    return "layer " + std::to_string(k + 1) + (name.empty() ? std::string() : " (" + name + ")");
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

std::string RefusedValue(RunData& run) {
    const RunInput& in = run.in;
    if (!Positive(in.wheelLoad)) return "The wheel load, " + Value(in.wheelLoad) + " lb, is not above 0.";
    if (!Positive(in.tirePressure)) return "The tire pressure, " + Value(in.tirePressure) + " psi, is not above 0.";
    for (int k = 0; k < in.layerCount; ++k) {
        const float nu = in.layers[k].poisson;
        if (!std::isfinite(nu) || nu <= -1.0f || nu >= 0.5f)
            return "The Poisson ratio of " + LayerName(in, k) + ", " + Value(nu) +
                   ", is outside -1 to 0.5 (both excluded).";
    }
    if (in.bottomFlag == 1 && !Positive(in.bottomModulus))
        return "The modulus of the rigid bottom, " + Value(in.bottomModulus) + " psi, is not above 0.";

    // The starting moduli, as the first solution will take them; the layer
    // table is put back as it was, bit for bit.
    const auto layers = run.in.layers;
    ConvertForAnalysis(run.in);
    try {
        BuildModel(run);
    } catch (...) {
        run.in.layers = layers;
        throw;
    }
    run.in.layers = layers;
    const Mesh& m = run.mesh;
    int e = 0;
    for (int k = 0; k < in.layerCount; ++k) {
        const Layer& layer = in.layers[k];
        for (int i = 0; i < in.layerElements[k] * m.nx; ++i) {
            const double modulus = m.modulus[++e];
            if (Positive(modulus)) continue;
            if (layer.type == kAsphalt)
                return "The modulus of " + LayerName(in, k) + ", " + Value(modulus) + " psi, is not above 0.";
            const char* from = layer.type == kGranular   ? " (from K1, K2 and the weight above it)"
                               : layer.type == kCohesive ? " (K2)"
                                                         : "";
            return "The starting modulus of " + LayerName(in, k) + from + " is " + Value(modulus) + " psi at element " +
                   std::to_string(e) + "; it must be above 0.";
        }
    }
    for (int s = 0; s < in.nHorizontal; ++s)
        if (SectionElementRow(m, in.sectionDepth[s]) == 0) return HorizontalOutsideText(in.sectionDepth[s]);
    for (int s = 0; s < in.nVertical; ++s)
        if (SectionElementColumn(m, in.sectionRadius[s]) == 0) return VerticalOutsideText(in.sectionRadius[s]);
    return {};
}

namespace {

template <class GoOn>
RunResult DriveInto(RunData& run, const Progress& progress, RunFigures* figures, zk::ftn::RecordFile& out,
                    zk::ResultFileSet& results, const std::string& plotBase, RunResult& result, GoOn& goOn) {
    if (!goOn(0)) return result;
    WriteReportHead(out, run.in);
    AnalysisUnits units(run.in);
    WriteSectionsAndMesh(out, run.in);
    BuildModel(run);
    if (!goOn(1)) return result;

    // Solutions and modulus updates until the moduli settle; the bottom row
    // always rests on the elastic half-space.
    auto system = std::make_unique<BandSystem>();
    NonlinearState state;
    const IterationResult it = IterateModuli(run, *system, state, true, progress, kMaxIterations, &out);
    if (it.stopped) {
        result.stopped = true;
        result.failure = it.failure;
        return result;
    }
    if (!it.converged) return Failed(result, it.failure);
    const double* displacement = system->load.data();

    const SectionOutcome horizontal =
        HorizontalSections(run, displacement, state.totalVertical, &out, plotBase, &results);
    if (!horizontal.ok) return Failed(result, horizontal.failure);
    const SectionOutcome vertical = VerticalSections(run, displacement, state.totalVertical, &out, plotBase, &results);
    if (!vertical.ok) return Failed(result, vertical.failure);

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
    if (!WriteSummary(&out, run.in, vertical.critical, performance, TrimRight(run.in.summaryName), failure,
                      &results))
        return Failed(result, failure);
    // The report last written and first put in place: a full disk shows
    // when it is flushed, before any file of the last good run is replaced;
    // the others are on disk already and only renamed.
    out.Close();
    if (!results.Commit()) throw std::runtime_error(results.Error());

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
    // The input names the files this run writes: never a name holding a
    // control character.
    for (const std::string& name : {reportName, plotBase, TrimRight(run.in.summaryName)})
        if (zk::HasControlCharacter(name)) {
            result.failure = "The name of a result file of the run holds a control character.";
            return result;
        }
    // Values the analysis cannot take are refused before anything is
    // written: a report holding only the echo of the input would pass for
    // a result.
    result.failure = RefusedValue(run);
    if (!result.failure.empty()) return result;
    // Every result file is written under a temporary name and put in place
    // only when the whole run went through: a run refused, stopped, failed
    // or killed leaves the last good run's files whole.
    zk::ResultFileSet results;
    zk::ftn::RecordFile out(reportName);
    return DriveInto(run, progress, figures, out, results, plotBase, result, goOn);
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
