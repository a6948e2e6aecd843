#pragma once
// Backcalculation of the layer moduli of one test location.
//
// Starting from the current moduli of the run, the solver repeats forward
// runs of the layered-elastic model and least-squares steps on the moduli
// (and, as the input asks, on one layer's thickness and on the depth to a
// stiff layer) until the deflection error or the increments fall below
// their tolerances or the forward-run limit is passed. It writes the
// location's block of the report and its table row, stores the results for
// the plot and statistics files and leaves the moduli, the stiff-layer
// depth and the varied thickness as start values of the next location.
//
// The run data must be in English units (the driver converts an SI run).
// A location whose inputs the forward model cannot take is refused before
// any forward run; a step or a forward run that cannot be computed ends the
// location as failed. Either way the report says so, the location's
// results are 0 (no result), the start values of the next location are
// unchanged and the run goes on. Nothing here exits or prints a NaN.

#include <functional>
#include <string>

#include "engines/backcalc/actemp.h"
#include "engines/backcalc/bkreport.h"
#include "engines/backcalc/bkrun.h"

namespace zk::rendal {

constexpr double kMaxStiffDepth = 720.0;  // inches

struct BkLocationHooks {
    // After each accepted iteration (and the first evaluation): the iteration
    // number and the RMS error in per cent. Its result is not examined.
    std::function<int(int iteration, float rms)> logIteration;
    // Warnings of the temperature model.
    TemperatureLog temperatureLog;
};

struct BkLocationResult {
    BkOutcome outcome = BkOutcome::NotConverged;
    int iterations = 0;
    long calls = 0;
    double rms = 0;      // from the location's final deflections (0 when it failed)
    std::string reason;  // refused or failed: why
    BkLocationValues values;
};

// Backcalculates the location in run.work (k: its number within the run,
// 1 for the first analysed location). Writes to `report` and `table`.
BkLocationResult bkloc(BkRunData& run, int k, BkLineSink& report, BkLineSink& table, const BkLocationHooks& hooks = {});

// Why the location's inputs cannot be backcalculated; empty when they can.
std::string CheckLocationInputs(const BkRunData& run);

}  // namespace zk::rendal
