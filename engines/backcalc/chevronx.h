#pragma once

// Layered-elastic forward model of the backcalculation: vertical deflections
// under a uniform circular load on N fully bonded horizontal layers, the last
// one infinitely deep (Burmister's solution in Hankel-transform form).
//
// English units throughout: lengths in inches, loads in lb, moduli and
// pressures in psi; deflections come out in inches, positive downward.
//
// The response integral over the transform parameter m is evaluated with a
// fixed set of breakpoints, Gauss orders and a fixed stopping rule. The
// numbers the backcalculation converges to are defined by that scheme, so it
// must not be "improved" (no adaptive quadrature, no extra intervals).

#include <memory>

namespace zk::rendal {

namespace chevronx_detail {
struct Cache;
}

// What Chevronx keeps from one call to the next on the same record: the
// integration points, Bessel factors and layer exponentials, which depend
// only on the sensor offsets, the load radius and the thicknesses (checked
// on every call), and its working storage. The backcalculation hands it
// from one location to the next. Made on the first call; a copy
// of the record starts without it, so copies can be used apart (one record
// per thread).
class ChevronxWorkspace {
public:
    ChevronxWorkspace() = default;
    ChevronxWorkspace(const ChevronxWorkspace&) {}
    ChevronxWorkspace& operator=(const ChevronxWorkspace&) { return *this; }
    ChevronxWorkspace(ChevronxWorkspace&&) noexcept = default;
    ChevronxWorkspace& operator=(ChevronxWorkspace&&) noexcept = default;

    chevronx_detail::Cache& Get();
    // Whether the storage has been made (by a call with the record).
    bool Held() const { return cache_ != nullptr; }

private:
    struct Deleter {
        void operator()(chevronx_detail::Cache* c) const;
    };
    std::unique_ptr<chevronx_detail::Cache, Deleter> cache_;
};

constexpr int kChevronxMaxLayers = 5;    // the semi-infinite last layer included
constexpr int kChevronxMaxOffsets = 10;  // radial offsets (sensors) per call
constexpr int kChevronxRowSlots = 10;    // every result row holds 10 slots

// The layered system, filled by the per-location solver before each call.
struct LayeredSystem {
    int n = 0;              // layers, 1 to 5 (1 = homogeneous half-space)
    double load = 0.0;      // plate load P, lb
    double pressure = 0.0;  // contact pressure p, psi
    double poisson[kChevronxMaxLayers] = {};
    double thickness[kChevronxMaxLayers - 1] = {};  // layers 1 to n - 1
    long calls = 0;                                 // raised by 1 on every Chevronx call; the caller resets it
    ChevronxWorkspace workspace;
};

enum ChevronxStatus : int {
    kChevronxOk = 0,
    kChevronxBadLayerCount,
    kChevronxBadOffsetCount,
    kChevronxBadDepthCount,
    kChevronxBadLoad,
    kChevronxBadPoisson,
    kChevronxBadThickness,
    kChevronxBadModulus,
    kChevronxBadOffset,
    kChevronxBadDepth,
    kChevronxNotFinite,
};

// A short English sentence for a status code, for logs and reports.
const char* ChevronxMessage(int status);

// Deflections at nr radial offsets r[0..nr-1] and nz depths z[0..nz-1]:
// result[k][j] is the deflection at depth z[k] and offset r[j]; only the
// first nr slots of each of the nz rows are written. E[0..n-1] are the layer
// moduli, the last one the semi-infinite layer's.
//
// - A negative offset or depth is taken as its absolute value.
// - A depth within 0.0001 in of an interface is moved onto that interface in
//   the caller's array and evaluated in the layer above it.
// - negative: when 0 on entry and any computed deflection is negative, it
//   becomes 1; it is never cleared here.
// - sys.calls grows by exactly 1 per call.
//
// Returns kChevronxOk, or a status naming the input that was refused (then
// nothing but the call counter is changed) or kChevronxNotFinite when a
// result could not be computed as a finite number (the results must not be
// used). The caller refuses a load or pressure of 0 or less before it gets
// here; the check here only keeps a bad record from producing numbers.
//
// Offsets up to the load radius (and equal offsets) share one set of
// integration points, layer constants and J1 values. The integration
// points, the Bessel factors and the layer exponentials are kept in
// sys.workspace, each while what it depends on stays the same: the points
// of an offset beyond the load radius and their exponentials outlive a new
// load radius, the exponentials of a layer a new thickness of another, and
// the last two thicknesses of each layer are held (a gradient step tries
// one and goes back). The layer constants are computed anew on every call.
// The working storage, about 0.3 MB, is allocated on the first call with a
// record; separate records may be used from separate threads.
int Chevronx(LayeredSystem& sys, int nr, int nz, const double r[], double z[], double result[][kChevronxRowSlots],
             const double E[], int& negative);

// Bessel function of the first kind of order 0 or 1: ascending series up to
// x = 7, Hankel's asymptotic expansion (six terms of P and of Q) beyond.
// Any other order gives NaN.
double besj(int order, double x);

// The steps of the model, open for the tests.
namespace chevronx_detail {

constexpr int kIntervals = 46;
constexpr int kPoints = 212;  // 16 + 4 x 8 + 41 x 4
constexpr double kSnapDistance = 1e-4;
constexpr double kUnderflowExponent = -68.0;
constexpr double kStopTolerance = 1e-4;

// Breakpoints t0..t46 of the integration in the dimensionless variable m rho.
const double* breakpoints();

// Gauss-Legendre rule of order 16, 8 or 4 on [-1, 1], nodes ascending.
void gauss_rule(int order, const double** nodes, const double** weights);

struct Window {
    double rho = 0.0;  // scale length: the integration runs over m rho
    int n = 0;         // the stopping rule's window
};
Window scale_window(double r, double a);

struct IntegrationPoints {
    double rho = 0.0;
    int window = 0;
    double m[kPoints] = {};          // ascending
    double w[kPoints] = {};          // Gauss weight of the point's rule
    double h[kIntervals] = {};       // half-width of each interval in m
    int first[kIntervals + 1] = {};  // first point of each interval; last = kPoints
};
void intpts(double r, double a, IntegrationPoints& pts);

// Per-call data of the layered system that do not depend on m.
struct PreparedLayers {
    int n = 0;
    double top[kChevronxMaxLayers] = {};
    double bottom[kChevronxMaxLayers] = {};  // unused for the last layer
    double h[kChevronxMaxLayers] = {};       // thickness; unused for the last layer
    double nu[kChevronxMaxLayers] = {};
    double compliance[kChevronxMaxLayers] = {};  // (1 + nu) / E
    // Interface below layer l: maps the lower layer's (m-scaled) constants
    // to the upper layer's bottom values.
    double link[kChevronxMaxLayers - 1][4][4] = {};
    double surface[2][4] = {};  // normal- and shear-stress rows of layer 1
};
// Returns kChevronxOk or the status of the refused input.
int prepare_layers(const LayeredSystem& sys, const double E[], PreparedLayers& out);

// Constants of every layer at one m. Layer l's stress function is
// [(a + c s) e^s + (b + d t) e^-t] J0(m r) / m^3 with s = m (z - bottom),
// t = m (z - top): each exponential is referred to the layer's own bottom or
// top, so none can overflow at any depth. e[l] = e^(-m h_l) (0 below e^-68).
struct LayerConstants {
    double a[kChevronxMaxLayers] = {};
    double b[kChevronxMaxLayers] = {};
    double c[kChevronxMaxLayers] = {};
    double d[kChevronxMaxLayers] = {};
    double e[kChevronxMaxLayers] = {};
};
void laycof(const PreparedLayers& layers, double m, LayerConstants& out);

// The four continuity quantities of layer l at depth z, scaled so that the
// surface normal-stress quantity of the loaded system is -1: vertical and
// radial displacement (without the factor (1 + nu) / E) and vertical
// normal and shear stress.
struct Quantities {
    double w = 0.0, u = 0.0, sigma = 0.0, tau = 0.0;
};
Quantities layer_quantities(const PreparedLayers& layers, const LayerConstants& k, double m, int layer, double z);

// Layer of depth |z| (0-based): a depth within the snap distance of an
// interface is moved onto it and belongs to the layer above it. snapped
// receives the depth to evaluate; on_interface, when given, whether it moved
// onto an interface.
int locate_depth(const PreparedLayers& layers, double z, double& snapped, bool* on_interface = nullptr);

// What a new geometry computes, at count (up to kPoints) points at once:
// bessel_at gives besj(order, m[k] * scale), order 0 or 1, for ascending
// m[k] >= 0 (to the bit up to x = 7; beyond, Hankel's expansion by steps
// of its own, within 4e-16; inv_m, when given, holds 1 / m[k], as a new
// geometry has them; with fused multiply-adds where the processor has them,
// else, or when plain, with the library's fma: the same numbers either
// way); thickness_exps_at gives mh[k] = m[k] h (where mh is
// given) and e[k] = e^(-m[k] h), the same numbers as std::exp, 0 below
// e^-68, for ascending m[k] >= 0 and h >= 0, and returns how many are not
// 0: by the library's own steps where they can be taken, else (or when
// careful) by the way that needs no more of the library than its exp.
void bessel_at(int order, int count, const double* m, double scale, double* out, const double* inv_m = nullptr,
               bool plain = false);
int thickness_exps_at(const double* m, int count, double h, double* e, double* mh, bool careful = false);

// One deflection by the same steps as Chevronx, with the number of
// intervals the stopping rule let through (1 to 46).
struct PointResult {
    double deflection = 0.0;
    int intervals = 0;
};
int deflection_at(const LayeredSystem& sys, const double E[], double r, double z, PointResult& out);

}  // namespace chevronx_detail
}  // namespace zk::rendal
