/*
 * Least-squares updates of layer moduli and thicknesses, fitted to measured deflections. The
 * moduli steps and the depth step perturb one unknown at a time, run Chevronx again and divide the
 * change of the surface row by the perturbation, which gives a gradient column; the last-layer
 * refinement needs no extra run and works from the deflections at the interfaces. The caller
 * passes c, the deflections at the current moduli and thicknesses, since both the differences and
 * the residuals are taken against it. Gradients stay in GradientMemory, so a call with a nonzero
 * phase can reuse them with fresh residuals. Apart from gradupd, the steps hand back their result
 * and leave E and the thicknesses as they were; errors surface as StepError.
 */
#include "engines/backcalc/gradsteps.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zk::rendal {
namespace {

// The factor of each sensor's row in gradupd's compliance model.
constexpr double kSensorFactor[kStepRows] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};

bool yes(char answer) { return answer == 'Y' || answer == 'y'; }

std::string num(int v) { return std::to_string(v); }

void check_context(const StepContext& ctx) {
    if (ctx.sys.n < 1 || ctx.sys.n > kChevronxMaxLayers)
        throw StepError("A gradient step was asked for " + num(ctx.sys.n) + " layers.");
    if (ctx.ns < 1 || ctx.ns > kStepRows) throw StepError("A gradient step was asked for " + num(ctx.ns) + " sensors.");
    if (!ctx.r || !ctx.z || !ctx.m || !ctx.w) throw StepError("A gradient step lacks its inputs.");
}

// Returns normally for a status not listed here. In moduli_step a dimension failure is dealt with
// before this call, so that message can only come from gradupd.
void lsq_failure(int status, const char* step) {
    if (status == kLsqRankDeficient)
        throw StepError(std::string("The least-squares system of the ") + step +
                        " is rank deficient: a column depends on the others.");
    if (status == kLsqNotFinite)
        throw StepError(std::string("The least-squares system of the ") + step +
                        " holds a value that is not a finite number.");
    if (status == kLsqDimension)
        throw StepError(std::string("The least-squares system of the ") + step +
                        " has fewer than two columns or more columns than rows.");
}

// A forward run into cp with the context's layered system.
void forward(StepContext& ctx, const double E[], double cp[][kChevronxRowSlots]) {
    // One depth is asked for per layer, so ctx.z must hold n entries: row 0 of cp is the surface
    // and row j the top of layer index j.
    const int status = Chevronx(ctx.sys, ctx.ns, ctx.sys.n, ctx.r, ctx.z, cp, E, ctx.negative);
    if (status != kChevronxOk)
        throw StepError(std::string("A forward run of a gradient step failed: ") + ChevronxMessage(status));
}

// Evaluation depths from the current thicknesses: the surface, then each
// interface.
void set_depths(const LayeredSystem& sys, double z[]) {
    // Thicknesses 6 and 12 give depths 0, 6 and 18; the last layer has no thickness and adds none.
    z[0] = 0.0;
    for (int k = 0; k + 1 < sys.n; ++k) z[k + 1] = z[k] + sys.thickness[k];
}

// A forward run with the thickness of layer index L multiplied by `factor`;
// the thicknesses and the depths are as before on return.
void forward_thicker(StepContext& ctx, const double E[], int L, double factor, double cp[][kChevronxRowSlots]) {
    const double h = ctx.sys.thickness[L];
    double z0[kChevronxMaxLayers];
    // The depths are copied rather than summed again afterwards, because Chevronx may move a depth
    // onto an interface in this very array; the copy brings back exactly what the caller had.
    std::copy(ctx.z, ctx.z + ctx.sys.n, z0);
    ctx.sys.thickness[L] = factor * h;
    set_depths(ctx.sys, ctx.z);
    try {
        forward(ctx, E, cp);
    } catch (...) {
        ctx.sys.thickness[L] = h;
        std::copy(z0, z0 + ctx.sys.n, ctx.z);
        throw;
    }
    ctx.sys.thickness[L] = h;
    std::copy(z0, z0 + ctx.sys.n, ctx.z);
}

// Log mode needs positive measured and computed deflections in every row
// that has weight.
bool logs_defined(const StepContext& ctx, const double c0[]) {
    for (int i = 0; i < ctx.ns; ++i)
        if (ctx.w[i] != 0.0 && !(ctx.m[i] > 0.0 && c0[i] > 0.0)) return false;
    return true;
}

// One column: the weighted change of the surface deflections per unit of
// the perturbation `delta`. False when log mode meets a deflection of 0 or
// below.
bool fill_column(const StepContext& ctx, const double cp[], const double c0[], double delta, bool logMode,
                 double* col) {
    // Rows past ns are cleared too, so the saved matrix holds no leftovers from an earlier build.
    for (int i = 0; i < kStepRows; ++i) col[i] = 0.0;
    for (int i = 0; i < ctx.ns; ++i) {
        if (ctx.w[i] == 0.0) continue;  // a deleted reading carries nothing
        if (logMode) {
            // Only the perturbed run is tested here; logs_defined has already passed c0 and the
            // measured values.
            if (!(cp[i] > 0.0)) return false;
            col[i] = (std::log10(cp[i]) - std::log10(c0[i])) / delta * ctx.w[i];
        } else {
            col[i] = (cp[i] - c0[i]) / delta * ctx.w[i];
        }
    }
    return true;
}

// Builds the k modulus columns and the nv thickness columns into a.
bool build_columns(StepContext& ctx, double E[], const double c[][kChevronxRowSlots], int k, int nv, const int Lv[],
                   const double p[], const double pt[], bool logMode, double* a) {
    double cp[kChevronxMaxLayers][kChevronxRowSlots] = {};
    for (int j = 0; j < k; ++j) {
        const double e0 = E[j];
        // In log mode the unknown is log10 E. With E = 10000 and p = 0.01 the logarithm goes from
        // 4 to 4.04, so delta is 0.04; otherwise the modulus goes to 10100 and delta is 100. A
        // modulus of 1 has logarithm 0, which leaves nothing to divide by and is refused.
        const double delta = logMode ? std::log10(e0) * p[j] : p[j] * e0;
        if (!(delta != 0.0) || !std::isfinite(delta))
            throw StepError("The modulus " + std::to_string(e0) + " of layer " + num(j + 1) +
                            " cannot be perturbed for a gradient.");
        E[j] = steps_detail::perturbedModulus(e0, p[j], logMode);
        try {
            forward(ctx, E, cp);
        } catch (...) {
            E[j] = e0;
            throw;
        }
        E[j] = e0;
        if (!fill_column(ctx, cp[0], c[0], delta, logMode, a + j * kStepRows)) return false;
    }
    for (int v = 0; v < nv; ++v) {
        const int L = Lv[v] - 1;
        const double h = ctx.sys.thickness[L];
        // The thickness stays a plain length even in log mode, so its column is the change of log
        // deflection per unit of thickness.
        const double delta = pt[v] * h;
        if (!(delta != 0.0) || !std::isfinite(delta))
            throw StepError("The thickness " + std::to_string(h) + " of layer " + num(Lv[v]) +
                            " cannot be perturbed for a gradient.");
        forward_thicker(ctx, E, L, 1.0 + pt[v], cp);
        if (!fill_column(ctx, cp[0], c[0], delta, logMode, a + (k + v) * kStepRows)) return false;
    }
    return true;
}

// Shared body of gradmat and gradthk. The columns are the k moduli first, then the nv thicknesses,
// and s is filled in that order. A stiff last layer keeps its modulus, so k is then n - 1.
StepResult moduli_step(StepContext& ctx, SavedGradient& saved, double E[], double s[],
                       const double c[][kChevronxRowSlots], int nv, const int Lv[], char stiff, int phase,
                       const double p[], const double pt[], const char* name) {
    check_context(ctx);
    const int n = ctx.sys.n;
    const int k = yes(stiff) ? n - 1 : n;
    if (nv < 0 || nv > 1) throw StepError("A gradient step was asked to vary " + num(nv) + " layers.");
    for (int v = 0; v < nv; ++v)
        if (Lv[v] < 1 || Lv[v] > n - 1) throw StepError("Layer " + num(Lv[v]) + " has no thickness to vary.");
    const int cols = k + nv;

    StepResult result;
    bool logMode = LogMode(ctx.measuredNegatives, ctx.negative) && logs_defined(ctx, c[0]);
    // Saved columns are reused only if their number and mode match: logarithmic columns cannot be
    // solved against plain residuals.
    if (phase == 0 || !saved.valid || saved.columns != cols || saved.logMode != logMode) {
        // Marked invalid first, so that a throw halfway through the build cannot leave a mixed
        // matrix for a later phase.
        saved.valid = false;
        if (!build_columns(ctx, E, c, k, nv, Lv, p, pt, logMode, saved.a)) {
            // A perturbed run gave a deflection of 0 or below, so all columns are built again in
            // plain mode, which has no such refusal.
            logMode = false;
            build_columns(ctx, E, c, k, nv, Lv, p, pt, logMode, saved.a);
        }
        saved.columns = cols;
        saved.logMode = logMode;
        saved.valid = true;
        ++ctx.computations;
        result.recomputed = true;
    }
    result.logMode = logMode;

    double a[kStepRows * kStepColumns];
    // The solve gets a copy, which keeps the saved columns intact for later phases.
    std::copy(saved.a, saved.a + kStepRows * kStepColumns, a);
    double b[kStepRows] = {};
    for (int i = 0; i < ctx.ns; ++i) {
        if (ctx.w[i] == 0.0) continue;
        b[i] = logMode ? (std::log10(ctx.m[i]) - std::log10(c[0][i])) * ctx.w[i] : (ctx.m[i] - c[0][i]) * ctx.w[i];
    }
    double qraux[kStepColumns];
    int pivots[kStepColumns];
    const int status = lsqsol(ctx.ns, cols, a, kStepRows, b, kStepRows, 1, qraux, pivots);
    // Too few columns or too few sensors ends the stepping instead of raising an error; s is left
    // untouched.
    if (status == kLsqDimension) {
        result.done = true;
        return result;
    }
    lsq_failure(status, name);

    // In log mode s is a ratio of new to old modulus, clamped: a solution of 0.3 means a factor of
    // about 2. In plain mode it is the modulus change itself, so the caller must look at
    // result.logMode.
    for (int j = 0; j < k; ++j) s[j] = logMode ? std::clamp(tenpow(b[j]), kStepRatioMin, kStepRatioMax) : b[j];
    // A thickness entry is a change of thickness in both modes, and is not clamped.
    for (int v = 0; v < nv; ++v) s[k + v] = b[k + v];
    return result;
}

}  // namespace

namespace steps_detail {
double perturbedModulus(double E0, double p, bool logMode) {
    if (!logMode) return (1.0 + p) * E0;
    return tenpow(std::log10(E0) * (1.0 + p));
}
}  // namespace steps_detail

StepResult gradmat(StepContext& ctx, GradientMemory& memory, double E[], double s[],
                   const double c[][kChevronxRowSlots], char stiff, int phase, const double p[]) {
    return moduli_step(ctx, memory.moduli, E, s, c, 0, nullptr, stiff, phase, p, nullptr, "moduli step");
}

StepResult gradthk(StepContext& ctx, GradientMemory& memory, double E[], double s[],
                   const double c[][kChevronxRowSlots], int nv, const int Lv[], char stiff, int phase, const double p[],
                   const double pt[]) {
    return moduli_step(ctx, memory.thickness, E, s, c, nv, Lv, stiff, phase, p, pt, "moduli and thickness step");
}

double dpthstep(StepContext& ctx, GradientMemory& memory, const double E[], const double c[][kChevronxRowSlots],
                int phase) {
    check_context(ctx);
    const int n = ctx.sys.n;
    if (n < 2) throw StepError("A depth step needs a layer above the stiff layer.");
    const int L = n - 2;  // thickness index of the layer above the stiff layer
    const double h = ctx.sys.thickness[L];
    if (!(h > 0.0) || !std::isfinite(h))
        throw StepError("The layer above the stiff layer has the thickness " + std::to_string(h) +
                        "; its depth cannot be stepped.");
    if (phase == 0 || !memory.depthValid) {
        memory.depthValid = false;
        double cp[kChevronxMaxLayers][kChevronxRowSlots] = {};
        forward_thicker(ctx, E, L, 1.01, cp);
        for (int i = 0; i < kStepRows; ++i) memory.depth[i] = 0.0;
        for (int i = 0; i < ctx.ns; ++i) memory.depth[i] = (cp[0][i] - c[0][i]) / (0.01 * h) * ctx.w[i];
        memory.depthValid = true;
    }
    double gg = 0.0, gr = 0.0;
    for (int i = 0; i < ctx.ns; ++i) {
        const double g = memory.depth[i];
        gg += g * g;
        gr += g * (ctx.m[i] - c[0][i]) * ctx.w[i];
    }
    // No weighted sensor responds to the thickness, so the depth stays put.
    if (gg == 0.0) return 0.0;
    const double dz = gr / gg;
    if (!std::isfinite(dz)) throw StepError("The depth step is not a finite number.");
    return dz;
}

// Treats each layer's compression as proportional to 1 / E, so compression times E[j] is a
// constant and the unknowns are the new 1 / E. Each row is divided by its measured deflection,
// which makes the right side 1 and the errors relative. Only the last solved modulus is written
// back; the other solutions are dropped.
void gradupd(StepContext& ctx, double E[], const double c[][kChevronxRowSlots], char stiff) {
    check_context(ctx);
    const int n = ctx.sys.n;
    const int k = yes(stiff) ? n - 1 : n;
    double a[kStepRows * kStepColumns] = {};
    double b[kStepRows] = {};
    for (int i = 0; i < ctx.ns; ++i) {
        // A weight only switches a row on or off here; a measured 0 is left out because the row is
        // divided by it.
        if (ctx.w[i] == 0.0 || ctx.m[i] == 0.0) continue;
        for (int j = 0; j < k; ++j) {
            // Deflection at the layer's top minus that at its bottom; the infinitely deep layer
            // has no bottom, so its whole top deflection counts.
            const double compression = j < n - 1 ? c[j][i] - c[j + 1][i] : c[j][i];
            a[i + j * kStepRows] = compression * E[j] / ctx.m[i] * kSensorFactor[i];
        }
        b[i] = kSensorFactor[i];
    }
    double qraux[kStepColumns];
    int pivots[kStepColumns];
    const int status = lsqsol(ctx.ns, k, a, kStepRows, b, kStepRows, 1, qraux, pivots);
    lsq_failure(status, "last-layer refinement");
    // A negative value gives no usable modulus and takes the fallback; exactly 0 leaves E as it
    // was.
    const double x = b[k - 1];  // 1 / E of the last solved layer
    if (x > 0.0)
        E[k - 1] = 1.0 / x;
    else if (x < 0.0)
        E[k - 1] = kFallbackLastModulus;
}

}  // namespace zk::rendal
