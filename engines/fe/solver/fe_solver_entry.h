#pragma once
// The solver in the form the program's run document calls it: one call
// with the input file's path, its outcome as a sentence for the log.
#include "engines/fe/fe_solver.h"
#include "engines/fe/solver/fe_driver.h"

namespace zk::fe::solver {

// An entry that runs Readin with `progress` (the program passes its
// ReportProgress). The run counts as carried out only when the driver
// went to its end.
SolverEntry SolverEntryFor(Progress progress);

}  // namespace zk::fe::solver
