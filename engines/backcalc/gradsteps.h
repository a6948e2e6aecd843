#pragma once
// Steps of the per-location backcalculation: the misfit between measured
// and computed surface deflections becomes a weighted linear least-squares
// problem whose matrix is built from forward runs with one modulus (or one
// thickness) perturbed at a time.
//
// - gradmat: a step of the pavement-layer moduli.
// - gradthk: a step of the moduli and of one layer thickness.
// - dpthstep: a step of the depth to the stiff layer.
// - gradupd: a one-off refinement of the last layer's modulus from a
//   linearised compliance model, before the first step.
//
// English units throughout (inches, lb, psi). Moduli are stepped on log10
// of the modulus ("log mode") unless a deflection is negative or zero,
// when increments are taken in psi ("linear mode").
//
// A condition the location cannot recover from (a dependent least-squares
// system, a forward run that fails, a zero perturbation) throws StepError;
// the driver reports the run as failed. Nothing here exits.

#include <stdexcept>

#include "engines/backcalc/chevronx.h"
#include "engines/backcalc/lsq.h"

namespace zk::rendal {

constexpr int kStepRows = kChevronxMaxOffsets;        // sensors; the leading dimension
constexpr int kStepColumns = kChevronxMaxLayers + 1;  // moduli and one thickness
constexpr double kPerturbation = 0.01;                // of each modulus and thickness
constexpr double kStepRatioMin = 0.25;                // log-mode step of a modulus
constexpr double kStepRatioMax = 4.0;
constexpr double kFallbackLastModulus = 5000.0;  // gradupd, psi

class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Log mode when no measured deflection is negative and the forward model
// has not produced a negative one.
inline bool LogMode(int measuredNegatives, int negativeFlag) { return measuredNegatives == 0 && negativeFlag <= 0; }

// The location's forward-model setup that every step reads.
struct StepContext {
    LayeredSystem& sys;     // n (stiff layer included), load, pressure, Poisson, thicknesses
    int ns;                 // sensors, 1..10
    const double* r;        // sensor offsets [ns]
    double* z;              // evaluation depths [sys.n]: surface, then interfaces
    const double* m;        // measured deflections [ns]
    const double* w;        // weights [ns]; 0 for a deleted reading
    int& negative;          // the forward model's negative-deflection flag
    int measuredNegatives;  // measured deflections below 0
    long& computations;     // raised each time a gradient matrix is recomputed
};

// A gradient matrix kept for reuse, with what it was computed for.
struct SavedGradient {
    double a[kStepRows * kStepColumns] = {};  // column-major, leading dimension 10
    int columns = 0;
    bool logMode = false;
    bool valid = false;
};

// The gradients a location keeps between its steps; reset at its start.
struct GradientMemory {
    SavedGradient moduli;          // gradmat
    SavedGradient thickness;       // gradthk
    double depth[kStepRows] = {};  // dpthstep's single column
    bool depthValid = false;
    void reset() { *this = GradientMemory{}; }
};

struct StepResult {
    bool done = false;        // least-squares dimension error: the location's iteration ends
    bool logMode = false;     // how s is to be read (ratios or increments)
    bool recomputed = false;  // the gradient matrix was computed afresh
};

// Moduli step. k = sys.n, less 1 when the stiff answer is 'Y'/'y' (the stiff
// layer's modulus is never solved for). phase 0 recomputes the gradient
// (k forward runs, E[j] perturbed by the fraction p[j]); any other phase
// reuses the saved one, unless it was computed for another mode or column
// count. c[k][j] is the last forward run (depth k, sensor j). On return
// s[0..k-1] holds the step: ratios clamped to 0.25..4 in log mode,
// increments in psi in linear mode. E is unchanged.
//
// The mode is decided from the context at the call; when log mode meets a
// deflection of 0 or below (in a row that has weight) it falls back to
// linear mode for this step. Use result.logMode to apply s.
StepResult gradmat(StepContext& ctx, GradientMemory& memory, double E[], double s[],
                   const double c[][kChevronxRowSlots], char stiff, int phase, const double p[]);

// Moduli and thickness step: as gradmat, plus one column for each of the
// nv (0 or 1) varied layers Lv[] (1-based, 1..sys.n - 1), perturbed by
// the fraction pt[]. s[k] receives the thickness increment in inches. The
// thicknesses and depths are as they were on return.
StepResult gradthk(StepContext& ctx, GradientMemory& memory, double E[], double s[],
                   const double c[][kChevronxRowSlots], int nv, const int Lv[], char stiff, int phase, const double p[],
                   const double pt[]);

// Depth step: the increment (inches) of the thickness of layer sys.n - 1,
// the layer above the stiff layer, by single-column least squares in the
// linear sense. phase 0 recomputes the column (one forward run with that
// thickness 1 % larger). 0 when the depth has no effect on the weighted
// deflections.
double dpthstep(StepContext& ctx, GradientMemory& memory, const double E[], const double c[][kChevronxRowSlots],
                int phase);

// Refines E[k-1], the last solved layer's modulus, from the compliance
// model deflection(i) = sum over layers of (compression of layer j at
// sensor i) x E[j] / E'[j]; c[j][i] is the deflection at the top of layer
// j. E[k-1] := the solved value when positive, 5000 psi when negative,
// unchanged when the model leaves it unbounded. The other moduli are not
// changed. Readings of weight 0 or a measured deflection of 0 take no part.
void gradupd(StepContext& ctx, double E[], const double c[][kChevronxRowSlots], char stiff);

namespace steps_detail {
// The trial modulus of a perturbed column: 10^(log10(E0) (1 + p)) clamped
// by tenpow in log mode, (1 + p) E0 in linear mode.
double perturbedModulus(double E0, double p, bool logMode);
}  // namespace steps_detail

}  // namespace zk::rendal
