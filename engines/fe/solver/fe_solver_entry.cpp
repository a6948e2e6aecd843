/*
 * Wraps Readin in a callable that keeps its own progress callback and passes on just the ran flag
 * and failure.
 */
#include "engines/fe/solver/fe_solver_entry.h"

#include <utility>

namespace zk::fe::solver {

SolverEntry SolverEntryFor(Progress progress) {
    return [progress = std::move(progress)](std::int32_t length, const char* path) {
        const RunResult r = Readin(length, path, progress);
        SolverOutcome out;
        out.ran = r.ran;
        out.failure = r.failure;
        return out;
    };
}

}  // namespace zk::fe::solver
