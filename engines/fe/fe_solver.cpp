#include "engines/fe/fe_solver.h"

namespace zk_fe {

SolverEntry UnavailableSolver() {
    return [](std::int32_t, const char*) {
        SolverOutcome out;
        out.ran = false;
        out.failure = kSolverUnavailableText;
        return out;
    };
}

SolverEntry DefaultSolver() { return UnavailableSolver(); }

}  // namespace zk_fe
