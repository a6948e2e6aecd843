/*
 * Binds the solver's stage callback to ReportProgress, whose result tells it whether to stop.
 */
#include "engines/fe/fe_solver.h"

#include "engines/fe/cvx_sim_doc.h"
#include "engines/fe/solver/fe_solver_entry.h"

namespace zk::fe {

SolverEntry DefaultSolver() {
    return solver::SolverEntryFor([](std::int32_t stage) { return ReportProgress(stage); });
}

}  // namespace zk::fe
