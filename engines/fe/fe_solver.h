#pragma once
// Where the program hands its input file to the finite-element solver:
// one call with the length and the characters of the file's path, which
// runs the whole analysis and returns when it is over. The solver reports
// its stages through ReportProgress (cvx_sim_doc.h) while it runs.
#include <cstdint>
#include <functional>
#include <string>

namespace zk::fe {

struct SolverOutcome {
    bool ran = false;     // the analysis was carried out to its end
    std::string failure;  // otherwise why not, a sentence for the log
};

// `length` is the number of characters of `path` before its terminating NUL.
using SolverEntry = std::function<SolverOutcome(std::int32_t length, const char* path)>;

// The finite-element solver, reporting its stages through ReportProgress.
SolverEntry DefaultSolver();

}  // namespace zk::fe
