#pragma once
// The solver's entry and driver: reads the input file, writes the report
// head, converts the material units for the analysis, builds the mesh and
// its starting state, solves and updates the moduli until they settle,
// writes the section results, the plot files, the technical information
// and the performance summary, and converts back. Every failure ends the
// run with a sentence for the log and leaves the result files as they were
// before the run.
#include "engines/fe/solver/fe_run_data.h"
#include "engines/fe/solver/fe_sections.h"
#include "engines/fe/solver/fe_summary.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zk::fe::solver {

// Progress stages: 0 report open, 1 set-up done, k before iteration k, 99
// converged. A non-zero answer stops the run at once.
using Progress = std::function<std::int32_t(std::int32_t stage)>;

struct RunResult {
    bool ran = false;      // the analysis went to its end
    bool stopped = false;  // stopped on request through the progress answer
    std::string failure;   // why not, for the log
};

constexpr const char* kStoppedText = "The finite-element run was stopped.";

// Material units for the analysis and back: friction angle degrees to
// radians, cohesion psf to psi, density lb/cu.ft to lb/cu.in.
void ConvertForAnalysis(RunInput& in);
void ConvertBack(RunInput& in);

// What a completed run leaves for a caller besides its files.
struct RunFigures {
    int iterations = 0;
    double convergence = 0.0;
    double surfaceDeflection = 0.0;  // in, on the axis
    CriticalStrains critical;
    ModelModuli moduli;
    Performance performance;
};

// Why the run's values cannot be analysed, a sentence naming the value
// (empty when they can): a load or pressure not above 0, a Poisson ratio
// outside -1 to 0.5, a rigid bottom or starting element modulus not above 0,
// an output section outside the mesh. Builds the mesh and starting state.
std::string RefusedValue(RunData& run);

// The driver over a run read already. Refused values (RefusedValue), and
// result names holding a control character, end it before any file is
// written. The report, plot files and summary are written to their names
// (trailing blanks dropped) relative to the current folder, all put in
// place together when the run went through; any other ending leaves the
// files of the last good run as they were. `figures` (may be null)
// receives the run's figures.
RunResult Drive(RunData& run, const Progress& progress, RunFigures* figures = nullptr);

// The entry: the first `length` characters of `path` name the input file
// (at most 256). Never throws; every failure comes back in the result.
RunResult Readin(std::int32_t length, const char* path, const Progress& progress);

}  // namespace zk::fe::solver
