#include "engines/backcalc/chevronx.h"

#include <cmath>
#include <limits>

namespace rendal {

using namespace chevronx_detail;

namespace {

constexpr double kPi = 3.14159265358979323846;

// e^x, taken as 0 far below the precision of any result; this also keeps
// denormal arithmetic out of the inner loops.
inline double guarded_exp(double x) { return x < kUnderflowExponent ? 0.0 : std::exp(x); }

// ---------------------------------------------------------------------------
// Bessel functions

struct HankelCoefficients {
  double p[6];  // P = sum p[i] / x^(2i)
  double q[6];  // Q = sum q[i] / x^(2i+1)
};

// a_k(nu) = prod_{j=1..k} (4 nu^2 - (2j - 1)^2) / (k! 8^k); P and Q take the
// even and odd ones with alternating signs.
constexpr HankelCoefficients hankel_coefficients(int order) {
  HankelCoefficients h{};
  const double mu = 4.0 * order * order;
  double ak = 1.0;
  for (int k = 0; k < 12; ++k) {
    if (k > 0) ak = ak * (mu - double(2 * k - 1) * double(2 * k - 1)) / (8.0 * k);
    const int i = k / 2;
    const double sign = (i % 2 == 0) ? 1.0 : -1.0;
    if (k % 2 == 0)
      h.p[i] = sign * ak;
    else
      h.q[i] = sign * ak;
  }
  return h;
}

constexpr HankelCoefficients kHankel0 = hankel_coefficients(0);
constexpr HankelCoefficients kHankel1 = hankel_coefficients(1);

struct SeriesFactors {
  double j0[35];  // 1 / k^2
  double j1[35];  // 1 / (k (k + 1))
};

constexpr SeriesFactors series_factors() {
  SeriesFactors f{};
  for (int k = 1; k < 35; ++k) {
    f.j0[k] = 1.0 / (double(k) * k);
    f.j1[k] = 1.0 / (double(k) * (k + 1));
  }
  return f;
}

constexpr SeriesFactors kSeries = series_factors();

inline double bessel_series(int order, double x) {
  const double q = 0.25 * x * x;
  const double* factor = order == 0 ? kSeries.j0 : kSeries.j1;
  double term = order == 0 ? 1.0 : 0.5 * x;
  double sum = term;
  for (int k = 1; k <= 34; ++k) {
    term *= -q * factor[k];  // one multiply on the dependency chain
    if (std::fabs(term) <= 1e-8) break;
    sum += term;
  }
  return sum;
}

inline double bessel_asymptotic(int order, double x) {
  const HankelCoefficients& h = order == 0 ? kHankel0 : kHankel1;
  const double u = 1.0 / (x * x);
  const double p = h.p[0] + u * (h.p[1] + u * (h.p[2] + u * (h.p[3] + u * (h.p[4] + u * h.p[5]))));
  const double q =
      (h.q[0] + u * (h.q[1] + u * (h.q[2] + u * (h.q[3] + u * (h.q[4] + u * h.q[5]))))) / x;
  const double s = std::sin(x);
  const double c = std::cos(x);
  const double scale = 1.0 / std::sqrt(kPi * x);
  if (order == 0) return ((p + q) * c + (p - q) * s) * scale;
  return ((p + q) * s - (p - q) * c) * scale;
}

inline double bessel(int order, double x) {
  return x <= 7.0 ? bessel_series(order, x) : bessel_asymptotic(order, x);
}

// ---------------------------------------------------------------------------
// The fixed integration scheme in the dimensionless variable m rho.

struct Scheme {
  double t[kIntervals + 1];
  double nodes16[16], weights16[16];
  double nodes8[8], weights8[8];
  double nodes4[4], weights4[4];
  double tau[kPoints];  // abscissas in m rho
  double weight[kPoints];
  double half[kIntervals];
  int first[kIntervals + 1];
  double j0[kPoints];  // J0(tau), J1(tau): the Bessel values whenever
  double j1[kPoints];  // the point's argument is m rho itself
};

void legendre_rule(int n, double* nodes, double* weights) {
  for (int i = 0; i < (n + 1) / 2; ++i) {
    double x = std::cos(kPi * (i + 0.75) / (n + 0.5));
    double dp = 1.0;
    for (int it = 0; it < 100; ++it) {
      double p1 = 1.0, p2 = 0.0;
      for (int j = 1; j <= n; ++j) {
        const double p3 = p2;
        p2 = p1;
        p1 = ((2.0 * j - 1.0) * x * p2 - (j - 1.0) * p3) / j;
      }
      dp = n * (x * p1 - p2) / (x * x - 1.0);
      const double dx = p1 / dp;
      x -= dx;
      if (std::fabs(dx) < 1e-16) break;
    }
    nodes[i] = -x;
    nodes[n - 1 - i] = x;
    weights[i] = weights[n - 1 - i] = 2.0 / ((1.0 - x * x) * dp * dp);
  }
}

// McMahon's expansion of the s-th zero of J0 and of J1.
double zero_j0(int s) {
  const double q = 4.0 * s - 1.0;
  return kPi * ((s - 0.25) + 0.050661 / q - 0.053041 / (q * q * q) + 0.262051 / std::pow(q, 5));
}
double zero_j1(int s) {
  const double q = 4.0 * s + 1.0;
  return kPi * ((s + 0.25) - 0.151982 / q + 0.015399 / (q * q * q) - 0.24527 / std::pow(q, 5));
}

Scheme build_scheme() {
  Scheme s{};
  s.t[0] = 0.0;
  s.t[1] = 1.0;
  s.t[2] = 2.4048;
  s.t[3] = 3.8317;
  s.t[4] = 5.5201;
  s.t[5] = 7.0156;
  for (int i = 6; i <= kIntervals; ++i) s.t[i] = (i % 2 == 0) ? zero_j0(i / 2) : zero_j1(i / 2);
  legendre_rule(16, s.nodes16, s.weights16);
  legendre_rule(8, s.nodes8, s.weights8);
  legendre_rule(4, s.nodes4, s.weights4);
  int k = 0;
  for (int i = 0; i < kIntervals; ++i) {
    const int order = i == 0 ? 16 : (i < 5 ? 8 : 4);
    const double* nodes = order == 16 ? s.nodes16 : (order == 8 ? s.nodes8 : s.nodes4);
    const double* weights = order == 16 ? s.weights16 : (order == 8 ? s.weights8 : s.weights4);
    const double mid = 0.5 * (s.t[i] + s.t[i + 1]);
    const double half = 0.5 * (s.t[i + 1] - s.t[i]);
    s.first[i] = k;
    s.half[i] = half;
    for (int g = 0; g < order; ++g, ++k) {
      s.tau[k] = mid + half * nodes[g];
      s.weight[k] = weights[g];
      s.j0[k] = bessel(0, s.tau[k]);
      s.j1[k] = bessel(1, s.tau[k]);
    }
  }
  s.first[kIntervals] = k;
  return s;
}

const Scheme& scheme() {
  static const Scheme s = build_scheme();
  return s;
}

// ---------------------------------------------------------------------------
// Layer system

// Continuity quantities (w, u, sigma, tau) of a layer as a linear map of the
// values (alpha, gamma, beta, delta) of its stress function's four terms.
void mode_matrix(double nu, double phi[4][4]) {
  const double k = 1.0 - 2.0 * nu;
  const double rows[4][4] = {{-1.0, 2.0 * k, -1.0, -2.0 * k},
                             {1.0, 1.0, -1.0, 1.0},
                             {-1.0, k, 1.0, k},
                             {1.0, 2.0 * nu, 1.0, -2.0 * nu}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) phi[i][j] = rows[i][j];
}

// Gauss-Jordan with partial pivoting; the mode matrix has determinant
// 16 (1 - nu)^2, far from singular for every admissible nu.
bool invert4(const double in[4][4], double out[4][4]) {
  double m[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      m[i][j] = in[i][j];
      m[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int i = c + 1; i < 4; ++i)
      if (std::fabs(m[i][c]) > std::fabs(m[p][c])) p = i;
    if (m[p][c] == 0.0) return false;
    if (p != c)
      for (int j = 0; j < 8; ++j) std::swap(m[p][j], m[c][j]);
    const double inv = 1.0 / m[c][c];
    for (int j = 0; j < 8; ++j) m[c][j] *= inv;
    for (int i = 0; i < 4; ++i) {
      if (i == c) continue;
      const double f = m[i][c];
      if (f != 0.0)
        for (int j = 0; j < 8; ++j) m[i][j] -= f * m[c][j];
    }
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i][j] = m[i][j + 4];
  return true;
}

// Scratch of the chain, point index innermost: each step of the chain runs
// over all points at once, which keeps the processor busy with independent
// work instead of waiting on one point's divisions.
struct ChainScratch {
  double rf[kChevronxMaxLayers][4][kPoints];  // reflection matrices, 2 x 2 row-major
  double tr[kChevronxMaxLayers][4][kPoints];  // transmission matrices
};

// One interface of the chain over all points: from the lower layer's
// reflection matrices (none under the last interface) to the upper layer's
// reflection and transmission matrices. Branch-free inside, so that it
// vectorises.
template <bool kLastBelow>
void chain_step(const PreparedLayers& L, int l, const double* m, int count, const double* e,
                int stride, ChainScratch& w) {
  const double hl = L.h[l];
  const double* el = e + l * stride;
  const double(*lk)[4] = L.link[l];
  double* r00 = w.rf[l][0];
  double* r01 = w.rf[l][1];
  double* r10 = w.rf[l][2];
  double* r11 = w.rf[l][3];
  double* t00 = w.tr[l][0];
  double* t01 = w.tr[l][1];
  double* t10 = w.tr[l][2];
  double* t11 = w.tr[l][3];
  const double h1 = kLastBelow ? 0.0 : L.h[l + 1];
  const double* e1 = e + (l + 1) * stride;
  const double* p00 = w.rf[l + 1][0];
  const double* p01 = w.rf[l + 1][1];
  const double* p10 = w.rf[l + 1][2];
  const double* p11 = w.rf[l + 1][3];
  for (int k = 0; k < count; ++k) {
    // Upper layer's bottom values in terms of the lower layer's (b, d):
    // z = link [S; I], S = e' [1 -m h'; 0 1] Rf' the lower layer's growing
    // terms at its top.
    double z[4][2];
    if (kLastBelow) {
      for (int i = 0; i < 4; ++i) {
        z[i][0] = lk[i][2];
        z[i][1] = lk[i][3];
      }
    } else {
      const double mh1 = m[k] * h1;
      const double ek = e1[k];
      const double s00 = ek * (p00[k] - mh1 * p10[k]);
      const double s01 = ek * (p01[k] - mh1 * p11[k]);
      const double s10 = ek * p10[k];
      const double s11 = ek * p11[k];
      for (int i = 0; i < 4; ++i) {
        z[i][0] = lk[i][0] * s00 + lk[i][1] * s10 + lk[i][2];
        z[i][1] = lk[i][0] * s01 + lk[i][1] * s11 + lk[i][3];
      }
    }
    // Rows 2-3 equal the upper layer's decaying terms at its bottom,
    // e [1 m h; 0 1] times its (b, d): solve for the lower layer's (b, d).
    const double mh = m[k] * hl;
    const double det = z[2][0] * z[3][1] - z[2][1] * z[3][0];
    const double f = el[k] / det;
    const double g00 = f * z[3][1], g01 = -f * z[2][1];
    const double g10 = -f * z[3][0], g11 = f * z[2][0];
    const double q00 = g00, q01 = g00 * mh + g01;
    const double q10 = g10, q11 = g10 * mh + g11;
    t00[k] = q00;
    t01[k] = q01;
    t10[k] = q10;
    t11[k] = q11;
    // Rows 0-1 are the upper layer's growing terms.
    r00[k] = z[0][0] * q00 + z[0][1] * q10;
    r01[k] = z[0][0] * q01 + z[0][1] * q11;
    r10[k] = z[1][0] * q00 + z[1][1] * q10;
    r11[k] = z[1][0] * q01 + z[1][1] * q11;
  }
}

// The layer constants at count values of m; layer l of point k goes to
// index l * stride + k of a, b, c, d and e.
//
// Going up from the bottom, each layer's growing terms (a, c) are tied to
// its decaying terms (b, d) by a 2 x 2 reflection matrix, and the lower
// layer's decaying terms follow from the upper one's by a transmission
// matrix. Both carry the factor e^(-m h) of the layer, so every number stays
// bounded however thick the layers are. The surface conditions then fix
// layer 1's (b, d), and the matrices carry them down.
void laycof_points(const PreparedLayers& L, const double* m, int count, double* a, double* b,
                   double* c, double* d, double* e, int stride, ChainScratch& w) {
  const int n = L.n;
  // The last layer has no bottom and nothing below it to reflect.
  for (int k = 0; k < count; ++k) e[(n - 1) * stride + k] = 0.0;
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < count; ++k) w.rf[n - 1][i][k] = 0.0;
  for (int l = n - 2; l >= 0; --l) {
    const double hl = L.h[l];
    double* el = e + l * stride;
    for (int k = 0; k < count; ++k) el[k] = guarded_exp(-(m[k] * hl));
    if (l + 1 == n - 1)
      chain_step<true>(L, l, m, count, e, stride, w);
    else
      chain_step<false>(L, l, m, count, e, stride, w);
  }
  // Surface: shear 0 and normal-stress quantity -1 in layer 1.
  const double(*sf)[4] = L.surface;
  const double h0 = L.h[0];
  for (int k = 0; k < count; ++k) {
    const double e0 = e[k];
    const double mh0 = m[k] * h0;
    const double f00 = w.rf[0][0][k];
    const double f01 = w.rf[0][1][k];
    const double f10 = w.rf[0][2][k];
    const double f11 = w.rf[0][3][k];
    const double s00 = e0 * (f00 - mh0 * f10);
    const double s01 = e0 * (f01 - mh0 * f11);
    const double s10 = e0 * f10;
    const double s11 = e0 * f11;
    const double q00 = sf[0][0] * s00 + sf[0][1] * s10 + sf[0][2];
    const double q01 = sf[0][0] * s01 + sf[0][1] * s11 + sf[0][3];
    const double q10 = sf[1][0] * s00 + sf[1][1] * s10 + sf[1][2];
    const double q11 = sf[1][0] * s01 + sf[1][1] * s11 + sf[1][3];
    const double qdet = q00 * q11 - q01 * q10;
    const double yb = -q11 / qdet;
    const double yd = q10 / qdet;
    b[k] = yb;
    d[k] = yd;
    a[k] = f00 * yb + f01 * yd;
    c[k] = f10 * yb + f11 * yd;
  }
  for (int l = 0; l + 1 < n; ++l) {
    const double* t00 = w.tr[l][0];
    const double* t01 = w.tr[l][1];
    const double* t10 = w.tr[l][2];
    const double* t11 = w.tr[l][3];
    const double* f00 = w.rf[l + 1][0];
    const double* f01 = w.rf[l + 1][1];
    const double* f10 = w.rf[l + 1][2];
    const double* f11 = w.rf[l + 1][3];
    const double* bu = b + l * stride;
    const double* du = d + l * stride;
    double* bl = b + (l + 1) * stride;
    double* dl = d + (l + 1) * stride;
    double* al = a + (l + 1) * stride;
    double* cl = c + (l + 1) * stride;
    for (int k = 0; k < count; ++k) {
      const double yb = t00[k] * bu[k] + t01[k] * du[k];
      const double yd = t10[k] * bu[k] + t11[k] * du[k];
      bl[k] = yb;
      dl[k] = yd;
      al[k] = f00[k] * yb + f01[k] * yd;
      cl[k] = f10[k] * yb + f11[k] * yd;
    }
  }
}

// Where one depth is evaluated within its layer.
struct DepthPlace {
  int layer = 0;
  int kind = 0;              // 0 the layer's top, 1 its bottom, 2 inside
  double from_bottom = 0.0;  // z - bottom (<= 0)
  double from_top = 0.0;     // z - top (>= 0)
};

DepthPlace place_depth(const PreparedLayers& L, int layer, double z) {
  DepthPlace p;
  p.layer = layer;
  p.from_top = z - L.top[layer];
  p.from_bottom = layer < L.n - 1 ? z - L.bottom[layer] : 0.0;
  if (z == L.top[layer])
    p.kind = 0;
  else if (layer < L.n - 1 && z == L.bottom[layer])
    p.kind = 1;
  else
    p.kind = 2;
  return p;
}

// Values of the four stress-function terms of a layer at one point.
struct Terms {
  double alpha, gamma, beta, delta;
};

inline Terms layer_terms(const PreparedLayers& L, const DepthPlace& p, double m, double a, double b,
                         double c, double d, double e) {
  Terms t{0.0, 0.0, 0.0, 0.0};
  const int l = p.layer;
  if (l < L.n - 1) {
    double s, es;
    if (p.kind == 0) {
      s = -m * L.h[l];
      es = e;
    } else if (p.kind == 1) {
      s = 0.0;
      es = 1.0;
    } else {
      s = m * p.from_bottom;
      es = guarded_exp(s);
    }
    t.alpha = (a + c * s) * es;
    t.gamma = c * es;
  }
  double u, eu;
  if (p.kind == 0) {
    u = 0.0;
    eu = 1.0;
  } else if (p.kind == 1) {
    u = m * L.h[l];
    eu = e;
  } else {
    u = m * p.from_top;
    eu = guarded_exp(-u);
  }
  t.beta = (b + d * u) * eu;
  t.delta = d * eu;
  return t;
}

// Constants of one set of integration points, kept layer by layer.
struct PointSet {
  IntegrationPoints pts;
  double a[kChevronxMaxLayers][kPoints];
  double b[kChevronxMaxLayers][kPoints];
  double c[kChevronxMaxLayers][kPoints];
  double d[kChevronxMaxLayers][kPoints];
  double e[kChevronxMaxLayers][kPoints];
  double inv_m[kPoints];
  double wj1[kPoints];  // Gauss weight times J1(m a)
  ChainScratch chain;
};

double dispz(const PreparedLayers& L, const PointSet& ps, const double* fac, const DepthPlace& p,
             int window, double radius, double pressure, int* used = nullptr) {
  const Scheme& sc = scheme();
  const IntegrationPoints& pts = ps.pts;
  const int l = p.layer;
  const double kappa = 1.0 - 2.0 * L.nu[l];
  const double* A = ps.a[l];
  const double* B = ps.b[l];
  const double* C = ps.c[l];
  const double* D = ps.d[l];
  const double* E = ps.e[l];
  double crit[kIntervals];
  double total = 0.0;
  int i = 0;
  for (; i < kIntervals; ++i) {
    double sum_w = 0.0, sum_s = 0.0;
    for (int k = sc.first[i]; k < sc.first[i + 1]; ++k) {
      const Terms t = layer_terms(L, p, pts.m[k], A[k], B[k], C[k], D[k], E[k]);
      const double wq = -t.alpha + 2.0 * kappa * (t.gamma - t.delta) - t.beta;
      const double sq = -t.alpha + kappa * (t.gamma + t.delta) + t.beta;
      sum_w += fac[k] * wq * ps.inv_m[k];
      sum_s += fac[k] * sq;
    }
    total += pts.h[i] * sum_w;
    crit[i] = std::fabs(2.0 * radius * pts.h[i] * sum_s) - kStopTolerance;
    if (i >= window) {
      double worst = crit[i];
      for (int j = i - window; j < i; ++j) worst = crit[j] > worst ? crit[j] : worst;
      if (worst <= 0.0) break;
    }
  }
  if (used) *used = i < kIntervals ? i + 1 : kIntervals;
  return radius * pressure * L.compliance[l] * total;
}

bool finite_positive(double x) { return std::isfinite(x) && x > 0.0; }

}  // namespace

// ---------------------------------------------------------------------------

double besj(int order, double x) {
  if (order != 0 && order != 1) return std::numeric_limits<double>::quiet_NaN();
  double sign = 1.0;
  if (x < 0.0) {
    x = -x;
    if (order == 1) sign = -1.0;
  }
  return sign * bessel(order, x);
}

const char* ChevronxMessage(int status) {
  switch (status) {
    case kChevronxOk:
      return "Deflections computed.";
    case kChevronxBadLayerCount:
      return "The layered system must have 1 to 5 layers.";
    case kChevronxBadOffsetCount:
      return "The number of sensor offsets must be 1 to 10.";
    case kChevronxBadDepthCount:
      return "The number of evaluation depths cannot be negative.";
    case kChevronxBadLoad:
      return "The load and the contact pressure must be greater than 0.";
    case kChevronxBadPoisson:
      return "A Poisson's ratio must be above -1 and not above 0.5.";
    case kChevronxBadThickness:
      return "A layer thickness must be 0 or more.";
    case kChevronxBadModulus:
      return "A layer modulus must be greater than 0.";
    case kChevronxBadOffset:
      return "A sensor offset is not a number.";
    case kChevronxBadDepth:
      return "An evaluation depth is not a number.";
    case kChevronxNotFinite:
      return "The layered-elastic solution gave no finite deflection.";
    default:
      return "Unknown layered-elastic status.";
  }
}

namespace chevronx_detail {

const double* breakpoints() { return scheme().t; }

void gauss_rule(int order, const double** nodes, const double** weights) {
  const Scheme& s = scheme();
  switch (order) {
    case 16:
      *nodes = s.nodes16;
      *weights = s.weights16;
      break;
    case 8:
      *nodes = s.nodes8;
      *weights = s.weights8;
      break;
    case 4:
      *nodes = s.nodes4;
      *weights = s.weights4;
      break;
    default:
      *nodes = nullptr;
      *weights = nullptr;
      break;
  }
}

Window scale_window(double r, double a) {
  Window w;
  if (r == 0.0) {
    w.rho = a;
    w.n = 2;
    return w;
  }
  // Truncation as INT(); capped first so that a tiny or huge ratio cannot
  // overflow the conversion (any k of 9 or more gives the same window).
  int k;
  const double inner = a / r + 0.0001;
  if (inner >= 1.0) {
    k = inner >= 10.0 ? 10 : static_cast<int>(inner);
    w.rho = a;
  } else {
    const double outer = r / a + 0.0001;
    k = outer >= 10.0 ? 10 : static_cast<int>(outer);
    w.rho = r;
  }
  w.n = k + 1 < 10 ? k + 1 : 10;
  return w;
}

void intpts(double r, double a, IntegrationPoints& pts) {
  const Scheme& s = scheme();
  const Window w = scale_window(r, a);
  pts.rho = w.rho;
  pts.window = w.n;
  for (int k = 0; k < kPoints; ++k) {
    pts.m[k] = s.tau[k] / w.rho;
    pts.w[k] = s.weight[k];
  }
  for (int i = 0; i < kIntervals; ++i) pts.h[i] = s.half[i] / w.rho;
  for (int i = 0; i <= kIntervals; ++i) pts.first[i] = s.first[i];
}

int prepare_layers(const LayeredSystem& sys, const double E[], PreparedLayers& out) {
  const int n = sys.n;
  if (n < 1 || n > kChevronxMaxLayers) return kChevronxBadLayerCount;
  if (!finite_positive(sys.load) || !finite_positive(sys.pressure)) return kChevronxBadLoad;
  for (int l = 0; l < n; ++l) {
    const double nu = sys.poisson[l];
    if (!std::isfinite(nu) || nu <= -1.0 || nu > 0.5) return kChevronxBadPoisson;
    if (!finite_positive(E[l])) return kChevronxBadModulus;
  }
  for (int l = 0; l < n - 1; ++l) {
    const double h = sys.thickness[l];
    if (!std::isfinite(h) || h < 0.0) return kChevronxBadThickness;
  }
  out = PreparedLayers{};
  out.n = n;
  double depth = 0.0;
  for (int l = 0; l < n; ++l) {
    out.top[l] = depth;
    out.nu[l] = sys.poisson[l];
    out.compliance[l] = (1.0 + sys.poisson[l]) / E[l];
    if (l < n - 1) {
      out.h[l] = sys.thickness[l];
      depth += sys.thickness[l];
      out.bottom[l] = depth;
    }
  }
  if (!std::isfinite(depth)) return kChevronxBadThickness;
  double phi[kChevronxMaxLayers][4][4];
  for (int l = 0; l < n; ++l) mode_matrix(out.nu[l], phi[l]);
  for (int l = 0; l < n - 1; ++l) {
    // Displacements match with the compliance ratio, stresses directly.
    double inv[4][4];
    if (!invert4(phi[l], inv)) return kChevronxBadPoisson;
    const double ratio = out.compliance[l + 1] / out.compliance[l];
    if (!std::isfinite(ratio)) return kChevronxBadModulus;
    const double scale[4] = {ratio, ratio, 1.0, 1.0};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        double s = 0.0;
        for (int k = 0; k < 4; ++k) s += inv[i][k] * scale[k] * phi[l + 1][k][j];
        out.link[l][i][j] = s;
      }
  }
  for (int j = 0; j < 4; ++j) {
    out.surface[0][j] = phi[0][2][j];
    out.surface[1][j] = phi[0][3][j];
  }
  return kChevronxOk;
}

void laycof(const PreparedLayers& layers, double m, LayerConstants& out) {
  out = LayerConstants{};
  ChainScratch scratch;
  laycof_points(layers, &m, 1, out.a, out.b, out.c, out.d, out.e, 1, scratch);
}

Quantities layer_quantities(const PreparedLayers& layers, const LayerConstants& k, double m,
                            int layer, double z) {
  const DepthPlace p = place_depth(layers, layer, z);
  const Terms t =
      layer_terms(layers, p, m, k.a[layer], k.b[layer], k.c[layer], k.d[layer], k.e[layer]);
  double phi[4][4];
  mode_matrix(layers.nu[layer], phi);
  const double v[4] = {t.alpha, t.gamma, t.beta, t.delta};
  double q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = phi[i][0] * v[0] + phi[i][1] * v[1] + phi[i][2] * v[2] + phi[i][3] * v[3];
  return Quantities{q[0], q[1], q[2], q[3]};
}

int deflection_at(const LayeredSystem& sys, const double E[], double r, double z,
                  PointResult& out) {
  PreparedLayers layers;
  const int status = prepare_layers(sys, E, layers);
  if (status != kChevronxOk) return status;
  const double radius = std::sqrt(sys.load / (kPi * sys.pressure));
  const double rr = std::fabs(r);
  PointSet ps;
  intpts(rr, radius, ps.pts);
  double fac[kPoints];
  laycof_points(layers, ps.pts.m, kPoints, ps.a[0], ps.b[0], ps.c[0], ps.d[0], ps.e[0], kPoints,
                ps.chain);
  for (int k = 0; k < kPoints; ++k) {
    const double m = ps.pts.m[k];
    ps.inv_m[k] = 1.0 / m;
    fac[k] = ps.pts.w[k] * bessel(1, m * radius) * (rr > 0.0 ? bessel(0, m * rr) : 1.0);
  }
  double at;
  const int layer = locate_depth(layers, z, at);
  out.deflection = dispz(layers, ps, fac, place_depth(layers, layer, at), ps.pts.window, radius,
                         sys.pressure, &out.intervals);
  return kChevronxOk;
}

int locate_depth(const PreparedLayers& layers, double z, double& snapped, bool* on_interface) {
  const double depth = std::fabs(z);
  for (int l = 0; l < layers.n - 1; ++l) {
    if (std::fabs(layers.bottom[l] - depth) <= kSnapDistance) {
      snapped = layers.bottom[l];
      if (on_interface) *on_interface = true;
      return l;
    }
  }
  if (on_interface) *on_interface = false;
  snapped = depth;
  int layer = 0;
  for (int l = 1; l < layers.n; ++l)
    if (layers.top[l] <= depth) layer = l;
  return layer;
}

}  // namespace chevronx_detail

int Chevronx(LayeredSystem& sys, int nr, int nz, const double r[], double z[],
             double result[][kChevronxRowSlots], const double E[], int& negative) {
  ++sys.calls;
  if (nr < 1 || nr > kChevronxMaxOffsets) return kChevronxBadOffsetCount;
  if (nz < 0) return kChevronxBadDepthCount;
  PreparedLayers layers;
  const int status = prepare_layers(sys, E, layers);
  if (status != kChevronxOk) return status;
  for (int j = 0; j < nr; ++j)
    if (!std::isfinite(r[j])) return kChevronxBadOffset;
  for (int k = 0; k < nz; ++k)
    if (!std::isfinite(z[k])) return kChevronxBadDepth;
  if (nz == 0) return kChevronxOk;

  const double radius = std::sqrt(sys.load / (kPi * sys.pressure));
  if (!finite_positive(radius)) return kChevronxBadLoad;

  // Depths close to an interface are moved onto it in the caller's array.
  for (int k = 0; k < nz; ++k) {
    double at;
    bool on_interface = false;
    locate_depth(layers, z[k], at, &on_interface);
    if (on_interface) z[k] = at;
  }

  const Scheme& sc = scheme();
  PointSet ps;
  bool done[kChevronxMaxOffsets] = {};
  bool any_negative = false;
  bool all_finite = true;
  double fac[kPoints];

  // Offsets sharing a scale length share the integration points, the layer
  // constants and J1(m a): they are computed once for all of them.
  for (int j = 0; j < nr; ++j) {
    if (done[j]) continue;
    const double rj = std::fabs(r[j]);
    intpts(rj, radius, ps.pts);
    const double rho = ps.pts.rho;
    const bool rho_is_radius = rho == radius;
    laycof_points(layers, ps.pts.m, kPoints, ps.a[0], ps.b[0], ps.c[0], ps.d[0], ps.e[0], kPoints,
                  ps.chain);
    for (int k = 0; k < kPoints; ++k) {
      const double m = ps.pts.m[k];
      ps.inv_m[k] = 1.0 / m;
      const double j1 = rho_is_radius ? sc.j1[k] : bessel(1, m * radius);
      ps.wj1[k] = ps.pts.w[k] * j1;
    }
    for (int jj = j; jj < nr; ++jj) {
      if (done[jj]) continue;
      const double r2 = std::fabs(r[jj]);
      const Window win = scale_window(r2, radius);
      if (win.rho != rho) continue;
      done[jj] = true;
      if (r2 == 0.0) {
        for (int k = 0; k < kPoints; ++k) fac[k] = ps.wj1[k];
      } else if (rho == r2) {
        for (int k = 0; k < kPoints; ++k) fac[k] = ps.wj1[k] * sc.j0[k];
      } else {
        for (int k = 0; k < kPoints; ++k) fac[k] = ps.wj1[k] * bessel(0, ps.pts.m[k] * r2);
      }
      for (int k = 0; k < nz; ++k) {
        double at;
        const int layer = locate_depth(layers, z[k], at);
        const DepthPlace p = place_depth(layers, layer, at);
        const double v = dispz(layers, ps, fac, p, win.n, radius, sys.pressure);
        result[k][jj] = v;
        if (!std::isfinite(v)) all_finite = false;
        if (v < 0.0) any_negative = true;
      }
    }
  }
  if (any_negative && negative == 0) negative = 1;
  return all_finite ? kChevronxOk : kChevronxNotFinite;
}

}  // namespace rendal
