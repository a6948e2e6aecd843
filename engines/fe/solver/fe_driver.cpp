#include "engines/fe/solver/fe_driver.h"

#include "engines/fe/solver/fe_input_reader.h"
#include "engines/fe/solver/fe_mesh.h"
#include "engines/fe/solver/fe_report.h"
#include "platform/ftnio.h"

#include <exception>
#include <memory>

namespace zk_fe::solver {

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

RunResult Drive(RunData& run, const Progress& progress) {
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
    zk::ftn::RecordFile out(reportName);
    if (!goOn(0)) return result;
    WriteReportHead(out, run.in);
    {
        AnalysisUnits units(run.in);
        WriteSectionsAndMesh(out, run.in);
        MeshDimensions(run);
        GenerateMesh(run);
        SetPoissonRatios(run);
        InitialModuli(run);
        // The bottom spring and the half-space boundary belong here, before
        // the load; neither feeds the load or the band.
        LoadVector(run, 3);
        HalfBandwidth(run);
        // The element stiffness, the solution and the modulus update come
        // next; until they are built the run ends here, honestly, without
        // results.
        out.Close();
    }
    result.failure = kStagesMissingText;
    return result;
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

}  // namespace zk_fe::solver
