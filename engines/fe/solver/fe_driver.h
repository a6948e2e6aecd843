#pragma once
// The solver's entry and driver: reads the input file, writes the report
// head, converts the material units for the analysis, builds the mesh and
// its starting state, and converts back. Stages this build does not carry
// yet end the run as a failure with a sentence for the log; they never
// produce results.
#include "engines/fe/solver/fe_run_data.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zk_fe::solver {

// Progress stages: 0 report open, 1 set-up done, k before iteration k, 99
// converged. A non-zero answer stops the run at once.
using Progress = std::function<std::int32_t(std::int32_t stage)>;

struct RunResult {
    bool ran = false;     // the analysis went to its end
    bool stopped = false;  // stopped on request through the progress answer
    std::string failure;  // why not, for the log
};

constexpr const char* kStagesMissingText =
    "The finite-element solver stopped after building the mesh: the stiffness, solution and result "
    "stages are not available in this build.";
constexpr const char* kStoppedText = "The finite-element run was stopped.";

// Material units for the analysis and back: friction angle degrees to
// radians, cohesion psf to psi, density lb/cu.ft to lb/cu.in.
void ConvertForAnalysis(RunInput& in);
void ConvertBack(RunInput& in);

// The driver over a run read already. The report is written to the
// report name (trailing blanks dropped) relative to the current folder.
RunResult Drive(RunData& run, const Progress& progress);

// The entry: the first `length` characters of `path` name the input file
// (at most 256). Never throws; every failure comes back in the result.
RunResult Readin(std::int32_t length, const char* path, const Progress& progress);

}  // namespace zk_fe::solver
