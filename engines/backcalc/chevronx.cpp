#include "engines/backcalc/chevronx.h"

#include "engines/backcalc/chevronx_bessel.h"

#include "engines/backcalc/library_exp.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace zk::rendal {

using namespace chevronx_detail;

namespace {

// e^x, taken as 0 far below the precision of any result; this also keeps
// denormal arithmetic out of the inner loops.
inline double guarded_exp(double x) { return x < kUnderflowExponent ? 0.0 : std::exp(x); }

// bessel_points_in's fused build where the processor has AVX2 and fused
// multiply-adds (unless plain), else its own: the same numbers either way.
template <int kOrder, bool kWeighted = false>
void bessel_points(int count, const double* m, const double* inv_m, double scale, double* out,
                   const double* weight = nullptr, bool plain = false) {
    if (!plain && FusedMultiplyAddsAvailable())
        bessel_points_fused(kOrder, count, m, inv_m, scale, out, kWeighted ? weight : nullptr);
    else
        bessel_points_in<kOrder, kWeighted>(count, m, inv_m, scale, out, weight);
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
    const double rows[4][4] = {
        {-1.0, 2.0 * k, -1.0, -2.0 * k}, {1.0, 1.0, -1.0, 1.0}, {-1.0, k, 1.0, k}, {1.0, 2.0 * nu, 1.0, -2.0 * nu}};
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

// What the chain needs of the points: m, and for each layer l its
// thickness h_l (0 for the last layer) and e^(-m h_l), 0 from index live[l]
// on (the points ascend in m, so once the exponential underflows it stays
// 0). The kernels form m h_l themselves, the same product the
// exponentials were made from.
struct PointExps {
    const double* m;
    double h[kChevronxMaxLayers];
    const double* e[kChevronxMaxLayers];
    int live[kChevronxMaxLayers];
};

// The loops over the points below are branch-free and take every array as
// their own (restrict), so that they vectorise; each is built for two
// instruction sets, the wider chosen where the processor has it. The
// arithmetic is the same in both, lane by lane and without contraction, so
// the numbers do not depend on the processor. (Templates: GCC 12
// vectorises the clones of a template only.) Clang cannot yet clone a
// template; there each loop is built once, for the baseline set, with the
// same arithmetic and so the same numbers.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZK_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZK_VECTOR_CLONES
#endif

// One interface of the chain over the points below `count`: from the lower
// layer's reflection matrices p (none under the last interface) to the
// upper layer's reflection matrices r and transmission matrices t.
template <bool kLastBelow>
ZK_VECTOR_CLONES void chain_kernel(int count, const double (&lk)[4][4], const double* __restrict m,
                                   const double* __restrict el, double hl, const double* __restrict e1, double h1,
                                   const double* __restrict p00, const double* __restrict p01,
                                   const double* __restrict p10, const double* __restrict p11, double* __restrict r00,
                                   double* __restrict r01, double* __restrict r10, double* __restrict r11,
                                   double* __restrict t00, double* __restrict t01, double* __restrict t10,
                                   double* __restrict t11) {
    const double l00 = lk[0][0], l01 = lk[0][1], l02 = lk[0][2], l03 = lk[0][3];
    const double l10 = lk[1][0], l11 = lk[1][1], l12 = lk[1][2], l13 = lk[1][3];
    const double l20 = lk[2][0], l21 = lk[2][1], l22 = lk[2][2], l23 = lk[2][3];
    const double l30 = lk[3][0], l31 = lk[3][1], l32 = lk[3][2], l33 = lk[3][3];
    for (int k = 0; k < count; ++k) {
        // Upper layer's bottom values in terms of the lower layer's (b, d):
        // z = link [S; I], S = e' [1 -m h'; 0 1] Rf' the lower layer's growing
        // terms at its top.
        double z00, z01, z10, z11, z20, z21, z30, z31;
        if (kLastBelow) {
            z00 = l02, z01 = l03, z10 = l12, z11 = l13;
            z20 = l22, z21 = l23, z30 = l32, z31 = l33;
        } else {
            const double ek = e1[k];
            const double mh1 = m[k] * h1;
            const double s00 = ek * (p00[k] - mh1 * p10[k]);
            const double s01 = ek * (p01[k] - mh1 * p11[k]);
            const double s10 = ek * p10[k];
            const double s11 = ek * p11[k];
            z00 = l00 * s00 + l01 * s10 + l02;
            z01 = l00 * s01 + l01 * s11 + l03;
            z10 = l10 * s00 + l11 * s10 + l12;
            z11 = l10 * s01 + l11 * s11 + l13;
            z20 = l20 * s00 + l21 * s10 + l22;
            z21 = l20 * s01 + l21 * s11 + l23;
            z30 = l30 * s00 + l31 * s10 + l32;
            z31 = l30 * s01 + l31 * s11 + l33;
        }
        // Rows 2-3 equal the upper layer's decaying terms at its bottom,
        // e [1 m h; 0 1] times its (b, d): solve for the lower layer's (b, d).
        const double mh = m[k] * hl;
        const double det = z20 * z31 - z21 * z30;
        const double f = el[k] / det;
        const double g00 = f * z31, g01 = -f * z21;
        const double g10 = -f * z30, g11 = f * z20;
        const double q00 = g00, q01 = g00 * mh + g01;
        const double q10 = g10, q11 = g10 * mh + g11;
        t00[k] = q00;
        t01[k] = q01;
        t10[k] = q10;
        t11[k] = q11;
        // Rows 0-1 are the upper layer's growing terms.
        r00[k] = z00 * q00 + z01 * q10;
        r01[k] = z00 * q01 + z01 * q11;
        r10[k] = z10 * q00 + z11 * q10;
        r11[k] = z10 * q01 + z11 * q11;
    }
}

template <bool kLastBelow>
void chain_step(const PreparedLayers& L, int l, int count, const PointExps& x, ChainScratch& w) {
    chain_kernel<kLastBelow>(count, L.link[l], x.m, x.e[l], x.h[l], x.e[l + 1], x.h[l + 1], w.rf[l + 1][0],
                             w.rf[l + 1][1], w.rf[l + 1][2], w.rf[l + 1][3], w.rf[l][0], w.rf[l][1], w.rf[l][2],
                             w.rf[l][3], w.tr[l][0], w.tr[l][1], w.tr[l][2], w.tr[l][3]);
}

// Surface: shear 0 and normal-stress quantity -1 in layer 1 fix its (b, d).
template <int kUnused = 0>
ZK_VECTOR_CLONES void surface_kernel(int count, const double (&sf)[2][4], const double* __restrict m,
                                     const double* __restrict e0, double h0, const double* __restrict f00,
                                     const double* __restrict f01, const double* __restrict f10,
                                     const double* __restrict f11, double* __restrict a, double* __restrict b,
                                     double* __restrict c, double* __restrict d) {
    const double u00 = sf[0][0], u01 = sf[0][1], u02 = sf[0][2], u03 = sf[0][3];
    const double v00 = sf[1][0], v01 = sf[1][1], v02 = sf[1][2], v03 = sf[1][3];
    for (int k = 0; k < count; ++k) {
        const double mh0 = m[k] * h0;
        const double s00 = e0[k] * (f00[k] - mh0 * f10[k]);
        const double s01 = e0[k] * (f01[k] - mh0 * f11[k]);
        const double s10 = e0[k] * f10[k];
        const double s11 = e0[k] * f11[k];
        const double q00 = u00 * s00 + u01 * s10 + u02;
        const double q01 = u00 * s01 + u01 * s11 + u03;
        const double q10 = v00 * s00 + v01 * s10 + v02;
        const double q11 = v00 * s01 + v01 * s11 + v03;
        const double qdet = q00 * q11 - q01 * q10;
        const double yb = -q11 / qdet;
        const double yd = q10 / qdet;
        b[k] = yb;
        d[k] = yd;
        a[k] = f00[k] * yb + f01[k] * yd;
        c[k] = f10[k] * yb + f11[k] * yd;
    }
}

// One transmission matrix t carries a layer's (b, d) to the layer below,
// whose reflection matrix f gives its (a, c).
template <int kUnused = 0>
ZK_VECTOR_CLONES void carry_kernel(int count, const double* __restrict t00, const double* __restrict t01,
                                   const double* __restrict t10, const double* __restrict t11,
                                   const double* __restrict f00, const double* __restrict f01,
                                   const double* __restrict f10, const double* __restrict f11,
                                   const double* __restrict bu, const double* __restrict du, double* __restrict al,
                                   double* __restrict bl, double* __restrict cl, double* __restrict dl) {
    for (int k = 0; k < count; ++k) {
        const double yb = t00[k] * bu[k] + t01[k] * du[k];
        const double yd = t10[k] * bu[k] + t11[k] * du[k];
        bl[k] = yb;
        dl[k] = yd;
        al[k] = f00[k] * yb + f01[k] * yd;
        cl[k] = f10[k] * yb + f11[k] * yd;
    }
}

// The layer constants at count values of m; layer l of point k goes to
// index l * stride + k of a, b, c and d.
//
// Going up from the bottom, each layer's growing terms (a, c) are tied to
// its decaying terms (b, d) by a 2 x 2 reflection matrix, and the lower
// layer's decaying terms follow from the upper one's by a transmission
// matrix. Both carry the factor e^(-m h) of the layer, so every number stays
// bounded however thick the layers are. The surface conditions then fix
// layer 1's (b, d), and the matrices carry them down.
//
// Where a layer's e^(-m h) is 0 both its matrices are 0, and nothing below
// it reaches the surface: the chain under that layer is not computed there.
//
// laycof_points does it all; the model itself runs the chain and the
// surface for every point (chain_points) and carries the constants down to
// a layer only as far as a depth in that layer asks for (carry_points):
// the deeper depths stop after a few intervals, and the last layer, whose
// depths are rare, mostly needs none.
void chain_points(const PreparedLayers& L, int count, const PointExps& x, double* a, double* b, double* c, double* d,
                  ChainScratch& w) {
    const int n = L.n;
    for (int l = n - 2; l >= 0; --l) {
        const int live = x.live[l] < count ? x.live[l] : count;
        if (l + 1 == n - 1)
            chain_step<true>(L, l, live, x, w);
        else
            chain_step<false>(L, l, live, x, w);
        for (int i = 0; i < 4; ++i)
            for (int k = live; k < count; ++k) w.rf[l][i][k] = w.tr[l][i][k] = 0.0;
    }
    surface_kernel(count, L.surface, x.m, x.e[0], x.h[0], w.rf[0][0], w.rf[0][1], w.rf[0][2], w.rf[0][3], a, b, c, d);
}

// Layer l + 1's constants at points [begin, end) from layer l's there.
void carry_points(const PreparedLayers& L, int l, int begin, int end, double* a, double* b, double* c, double* d,
                  int stride, ChainScratch& w) {
    if (l + 2 == L.n)  // the last layer has nothing below it to reflect
        for (int i = 0; i < 4; ++i)
            for (int k = begin; k < end; ++k) w.rf[l + 1][i][k] = 0.0;
    const int u = l * stride + begin, v = (l + 1) * stride + begin, o = begin;
    carry_kernel(end - begin, w.tr[l][0] + o, w.tr[l][1] + o, w.tr[l][2] + o, w.tr[l][3] + o, w.rf[l + 1][0] + o,
                 w.rf[l + 1][1] + o, w.rf[l + 1][2] + o, w.rf[l + 1][3] + o, b + u, d + u, a + v, b + v, c + v, d + v);
}

void laycof_points(const PreparedLayers& L, int count, const PointExps& x, double* a, double* b, double* c, double* d,
                   int stride, ChainScratch& w) {
    chain_points(L, count, x, a, b, c, d, w);
    for (int l = 0; l + 1 < L.n; ++l) carry_points(L, l, 0, count, a, b, c, d, stride, w);
}

// e^x for -68 <= x <= 0 at many points at once, the same numbers as the
// library's exp. x = k ln2 / 256 + r with |r| <= ln2 / 512, so e^x =
// 2^(k / 256) e^r: 2^(j / 256), j = k mod 256, from a table that holds it as
// a double and the relative remainder, e^r - 1 by its Taylor series up to
// r^5 (the next term is below 1e-20 of the result). That places the exact
// value within 0.01 of a unit in the last place (ulp) of the sum, and the
// sum's own rounding error tells how far it lies from the rounded value.
// The library's exp is off the exact value by less than 0.51 ulp, so where
// the exact value lies within 0.485 ulp of the rounded one, no other double
// is near enough for the library to return it: both give the rounded
// value. The few points nearer to the middle between two doubles (about
// one in 30) take the library's exp itself. The table comes from long
// double, whose extra bits carry the remainder.
struct ExpTable {
    double hi[256];  // 2^(j / 256) = hi (1 + tail)
    double tail[256];
};

const ExpTable& exp_table() {
    static const ExpTable table = [] {
        ExpTable t{};
        for (int j = 0; j < 256; ++j) {
            const long double v = std::exp2(static_cast<long double>(j) / 256.0L);
            const double hi = static_cast<double>(v);
            t.hi[j] = hi;
            t.tail[j] = static_cast<double>((v - static_cast<long double>(hi)) / hi);
        }
        return t;
    }();
    return table;
}

constexpr double kExpInvStep = 369.32993046757463;  // 256 / ln2, for the rounding only
// ln2 / 256 in two parts: the first has 32 significant bits, so k times it
// is exact for every k here (|k| < 2^14).
constexpr double kExpStepHi = 0x1.62e42feep-1 / 256.0;
constexpr double kExpStepLo = 0x1.a39ef35793c76p-33 / 256.0;
constexpr double kExpRound = 0x1.8p52;  // adding it rounds to an integer, kept in the low bits
constexpr double kExpUnsureScale = 0.5 / 0.485;

// How many of count ascending values of m have e^(-m h) above e^-68 (the
// rest are taken as 0). m h grows with m, so the first point past e^-68 is
// found by halving.
int live_points(const double* m, int count, double h) {
    int live = 0, past = count;  // -m h < -68 from past on, not below live
    while (live < past) {
        const int mid = live + (past - live) / 2;
        if (-(m[mid] * h) < kUnderflowExponent)
            past = mid;
        else
            live = mid + 1;
    }
    return live;
}

// m h and e^(-m h) at the first `live` points, where the library's own steps
// cannot be taken (library_exp.h): the value is made with a few bits to
// spare and, where those cannot settle the rounding, taken from the library.
template <int kUnused = 0>
ZK_VECTOR_CLONES void careful_exps(const double* __restrict m, int live, double h, double* __restrict e,
                                   double* __restrict mh) {
    const ExpTable& t = exp_table();
    // Two passes over the points, each with a short chain of dependent
    // steps, so that the processor overlaps many points at once: the
    // reduction x = n ln2 / 256 + r, then the table and the series. The
    // unsure points are marked as they come and given the library's value
    // at the end, so that the loop has no branch to mispredict. Whole
    // vectors go straight from and to the arrays (a vector read of values
    // just written one by one would wait for them); the last few through a
    // padded copy.
    double rest[kPoints + kLanes];
    std::int64_t step[kPoints + kLanes];
    std::uint64_t power[kPoints + kLanes];
    std::int64_t unsure_mark[kPoints + kLanes];
    auto reduce = [&](int at, Vd mv) {
        const Vd y = mv * h;
        const Vd x = -y;
        const Vd shifted = x * kExpInvStep + kExpRound;
        const Vi n = (Vi)shifted - (Vi)splat(kExpRound);
        const Vd kd = shifted - kExpRound;
        const Vd r = (x - kd * kExpStepHi) - kd * kExpStepLo;
        store(rest + at, r);
        std::memcpy(step + at, &n, sizeof n);
        // n = 256 i + j with 0 <= j < 256: 2^i, moved into the exponent
        // field, scales the table's value of j exactly.
        const Vu scaling = (Vu)(n - (n & 255)) << 44;
        std::memcpy(power + at, &scaling, sizeof scaling);
        return y;
    };
    int k = 0;
    for (; k + kLanes <= live; k += kLanes) store(mh + k, reduce(k, load(m + k)));
    if (k < live) {
        double pad[kLanes] = {}, y_out[kLanes];
        for (int i = 0; k + i < live; ++i) pad[i] = m[k + i];
        store(y_out, reduce(k, load(pad)));
        for (int i = 0; k + i < live; ++i) mh[k + i] = y_out[i];
    }
    // The second pass in two steps, the table and the inner terms of the
    // series, then the rest, each vector's first step beside the one
    // before it's second: each chain of dependent steps is then shorter.
    struct Lanes {
        Vd r, rr, inner, scale, tail;
    };
    auto expand_begin = [&](int at) {
        Lanes v;
        v.r = load(rest + at);
        Vu scaling;
        std::memcpy(&scaling, power + at, sizeof scaling);
        const int j0 = step[at] & 255, j1 = step[at + 1] & 255, j2 = step[at + 2] & 255, j3 = step[at + 3] & 255;
        const Vd hi = {t.hi[j0], t.hi[j1], t.hi[j2], t.hi[j3]};
        v.tail = Vd{t.tail[j0], t.tail[j1], t.tail[j2], t.tail[j3]};
        v.scale = (Vd)((Vu)hi + scaling);
        v.rr = v.r * v.r;
        v.inner = 1.0 / 6.0 + v.r * (1.0 / 24.0 + v.r * (1.0 / 120.0));
        return v;
    };
    auto expand_end = [&](const Lanes& v, int at) {
        // e^r - 1 = r + r^2 (1/2 + r (1/6 + r (1/24 + r / 120))).
        const Vd p = v.r + v.rr * (0.5 + v.r * v.inner);
        const Vd a = v.scale * (v.tail + p);
        const Vd ev = v.scale + a;
        // The rounding error of that sum, exactly (|a| < scale). It is within
        // 0.485 of the last place of ev (of the one below ev, where ev is a
        // power of 2 and the error negative) when ev plus the error over
        // 0.97 still rounds to ev.
        const Vd error = a - (ev - v.scale);
        const Vi unsure = ev + error * kExpUnsureScale != ev;
        std::memcpy(unsure_mark + at, &unsure, sizeof unsure);
        return ev;
    };
    if (live > 0) {
        Lanes pending = expand_begin(0);
        for (k = 0; k + kLanes < live; k += kLanes) {
            const Lanes next = expand_begin(k + kLanes);
            store(e + k, expand_end(pending, k));
            pending = next;
        }
        const Vd ev = expand_end(pending, k);  // the last vector, perhaps a padded one
        if (k + kLanes <= live) {
            store(e + k, ev);
        } else {
            double e_out[kLanes];
            store(e_out, ev);
            for (int i = 0; k + i < live; ++i) e[k + i] = e_out[i];
        }
    }
    // The unsure lanes of each vector as four bits, the vectors that have
    // any listed without a branch, then each such lane in turn: which
    // points are unsure cannot be foreseen, and a branch per vector or per
    // lane would be mispredicted about as often as it is taken.
    int flagged[kPoints / kLanes + 1];
    unsigned lanes_of[kPoints / kLanes + 1];
    int listed = 0;
    for (int at = 0; at < live; at += kLanes) {
        const std::int64_t* mark = unsure_mark + at;
        const unsigned bits = static_cast<unsigned>((mark[0] & 1) | (mark[1] & 2) | (mark[2] & 4) | (mark[3] & 8));
        flagged[listed] = at;
        lanes_of[listed] = bits;
        listed += bits != 0;
    }
    for (int v = 0; v < listed; ++v) {
        const int at = flagged[v];
        for (unsigned bits = lanes_of[v]; bits != 0; bits &= bits - 1) {
            const int i = at + __builtin_ctz(bits);
            if (i < live) e[i] = std::exp(-mh[i]);
        }
    }
}

// m h (where mh is given) and e^(-m h) at count ascending values of m for
// one thickness h; returns the number of points whose exponential is above
// e^-68 (the rest are 0).
int thickness_exps(const double* m, int count, double h, double* e, double* mh, bool careful = false) {
    const int live = live_points(m, count, h);
    if (!careful && LibraryExpsAvailable()) {
        library_exps(m, live, h, e, mh);
    } else {
        double scratch[kPoints];
        careful_exps(m, live, h, e, mh ? mh : scratch);
    }
    for (int k = live; k < count; ++k) e[k] = 0.0;
    if (mh)
        for (int k = live; k < count; ++k) mh[k] = m[k] * h;
    return live;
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

// Values of the four stress-function terms of a layer at one point; mh is
// m times the layer's thickness, e its e^(-m h).
struct Terms {
    double alpha, gamma, beta, delta;
};

inline Terms layer_terms(const PreparedLayers& L, const DepthPlace& p, double m, double mh, double a, double b,
                         double c, double d, double e) {
    Terms t{0.0, 0.0, 0.0, 0.0};
    const int l = p.layer;
    if (l < L.n - 1) {
        double s, es;
        if (p.kind == 0) {
            s = -mh;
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
        u = mh;
        eu = e;
    } else {
        u = m * p.from_top;
        eu = guarded_exp(-u);
    }
    t.beta = (b + d * u) * eu;
    t.delta = d * eu;
    return t;
}

// ---------------------------------------------------------------------------
// What the calls of one location share, and what a new geometry can keep.
// The integration points depend only on the scale length rho (an offset
// beyond the load radius is its own), J1(m a) on rho and the load radius,
// J0(m r) on rho and the offset, and the exponentials of a layer on rho and
// the layer's thickness. Each is kept while what it depends on stays the
// same (compared exactly on every call): a new load radius leaves the points
// and the exponentials of every offset beyond it as they were, a new
// thickness the exponentials of the other layers, and the thickness a
// gradient step tries and takes back finds its own exponentials and then
// the old ones again. Only the layer constants, which depend on the moduli,
// are computed on every call.

// The large arrays below have no initial values: a new record's storage is
// only written where it is used, so that a lone run does not pay for all
// of it.

// The exponentials of one thickness at the points of one scale length.
struct ThicknessExps {
    double e[kPoints];
};
struct ThicknessKey {
    bool valid = false;
    double h = 0.0;
    unsigned long used = 0;  // the call that last asked for them
    int live = 0;
};

constexpr int kThicknessSlots = 2;  // a thickness and the one tried beside it

// IntegrationPoints without initial values, and without the Gauss weights,
// which are the scheme's own.
struct Points {
    double rho;
    double m[kPoints];
    double h[kIntervals];
    int first[kIntervals + 1];
};

// The points of one scale length, with what depends on them.
struct PointGroup {
    bool valid = false;
    bool wj1_valid = false;
    double wj1_radius = 0.0;  // the load radius of wj1
    ThicknessKey key[kChevronxMaxLayers - 1][kThicknessSlots];
    Points pts;
    double inv_m[kPoints];
    double wj1[kPoints];  // Gauss weight times J1(m a)
    ThicknessExps exps[kChevronxMaxLayers - 1][kThicknessSlots];
};

struct Geometry {
    bool valid = false;
    double radius = 0.0;
    int nr = 0;
    double r[kChevronxMaxOffsets] = {};  // |offset|
    int groups = 0;
    int slot_of[kChevronxMaxOffsets] = {};   // each group's place in `slot`
    int group_of[kChevronxMaxOffsets] = {};  // each offset's group
    int window[kChevronxMaxOffsets] = {};
    double fac[kChevronxMaxOffsets][kPoints];  // w J1(m a) J0(m r) of each offset off the centre
    const double* factor[kChevronxMaxOffsets] = {};  // each offset's: its fac, or its group's wj1 at r = 0
    PointGroup slot[kChevronxMaxOffsets];
};

// The layer constants of one group of points: layer l's are there for the
// points below ready[l] (layer 1's for all of them).
struct GroupConstants {
    double a[kChevronxMaxLayers][kPoints];
    double b[kChevronxMaxLayers][kPoints];
    double c[kChevronxMaxLayers][kPoints];
    double d[kChevronxMaxLayers][kPoints];
    int ready[kChevronxMaxLayers];
    ChainScratch chain;
};

const double kZeros[kPoints] = {};  // the exponentials of the last layer

}  // namespace

namespace chevronx_detail {
struct Cache {
    Geometry geometry;
    unsigned long calls = 0;
    PointExps exps[kChevronxMaxOffsets];  // of each group, for this call
    GroupConstants constants;             // scratch of one call
};
}  // namespace chevronx_detail

namespace {

// m and 1 / m at the points of scale length rho, and the intervals' half
// widths.
template <int kUnused = 0>
ZK_VECTOR_CLONES void scale_points(double rho, const Scheme& s, double* __restrict m, double* __restrict inv_m,
                                   double* __restrict h) {
    for (int k = 0; k < kPoints; ++k) m[k] = s.tau[k] / rho;
    for (int k = 0; k < kPoints; ++k) inv_m[k] = 1.0 / m[k];
    for (int i = 0; i < kIntervals; ++i) h[i] = s.half[i] / rho;
}

// out = a b at every point.
template <int kUnused = 0>
ZK_VECTOR_CLONES void product_points(const double* __restrict a, const double* __restrict b, double* __restrict out) {
    for (int k = 0; k < kPoints; ++k) out[k] = a[k] * b[k];
}

// The points of scale length rho, as intpts makes them.
void build_points(double rho, PointGroup& pg) {
    const Scheme& s = scheme();
    Points& pts = pg.pts;
    pts.rho = rho;
    scale_points(rho, s, pts.m, pg.inv_m, pts.h);
    for (int i = 0; i <= kIntervals; ++i) pts.first[i] = s.first[i];
    pg.valid = true;
    pg.wj1_valid = false;
    for (auto& layer : pg.key)
        for (ThicknessKey& x : layer) x.valid = false;
}

// The points and Bessel factors of the offsets r[0..nr-1] (taken as
// absolute values). Offsets sharing a scale length share the points and
// J1(m a).
const Geometry& use_geometry(Cache& cache, double radius, int nr, const double r[]) {
    Geometry& g = cache.geometry;
    bool same = g.valid && g.radius == radius && g.nr == nr;
    for (int j = 0; same && j < nr; ++j) same = g.r[j] == std::fabs(r[j]);
    if (same) return g;

    const Scheme& sc = scheme();
    g.valid = true;
    g.radius = radius;
    g.nr = nr;
    g.groups = 0;
    double rho[kChevronxMaxOffsets];
    for (int j = 0; j < nr; ++j) {
        g.r[j] = std::fabs(r[j]);
        const Window win = scale_window(g.r[j], radius);
        g.window[j] = win.n;
        rho[j] = win.rho;
    }
    // The groups in the order of their first offset; a slot that holds the
    // points of a group's scale length keeps them.
    double group_rho[kChevronxMaxOffsets];
    bool taken[kChevronxMaxOffsets] = {};
    for (int j = 0; j < nr; ++j) {
        int gi = 0;
        while (gi < g.groups && group_rho[gi] != rho[j]) ++gi;
        if (gi == g.groups) {
            group_rho[gi] = rho[j];
            g.slot_of[gi] = -1;
            for (int s = 0; s < kChevronxMaxOffsets; ++s)
                if (!taken[s] && g.slot[s].valid && g.slot[s].pts.rho == rho[j]) {
                    g.slot_of[gi] = s;
                    taken[s] = true;
                    break;
                }
            ++g.groups;
        }
        g.group_of[j] = gi;
    }
    for (int gi = 0; gi < g.groups; ++gi) {
        if (g.slot_of[gi] >= 0) continue;
        int s = -1;  // a free slot, an empty one first
        for (int t = 0; t < kChevronxMaxOffsets && s < 0; ++t)
            if (!taken[t] && !g.slot[t].valid) s = t;
        for (int t = 0; t < kChevronxMaxOffsets && s < 0; ++t)
            if (!taken[t]) s = t;
        taken[s] = true;
        g.slot_of[gi] = s;
        build_points(group_rho[gi], g.slot[s]);
    }
    for (int gi = 0; gi < g.groups; ++gi) {
        PointGroup& pg = g.slot[g.slot_of[gi]];
        if (pg.wj1_valid && pg.wj1_radius == radius) continue;
        if (pg.pts.rho == radius) {
            product_points(sc.weight, sc.j1, pg.wj1);
        } else {
            bessel_points<1, true>(kPoints, pg.pts.m, pg.inv_m, radius, pg.wj1, sc.weight);
        }
        pg.wj1_valid = true;
        pg.wj1_radius = radius;
    }
    for (int j = 0; j < nr; ++j) {
        const PointGroup& pg = g.slot[g.slot_of[g.group_of[j]]];
        double* fac = g.fac[j];
        const double r2 = g.r[j];
        if (r2 == 0.0) {
            g.factor[j] = pg.wj1;  // J0(0) = 1
            continue;
        }
        g.factor[j] = fac;
        if (pg.pts.rho == r2)
            product_points(pg.wj1, sc.j0, fac);
        else
            bessel_points<0, true>(kPoints, pg.pts.m, pg.inv_m, r2, fac, pg.wj1);
    }
    return g;
}

// The exponentials of every group for the thicknesses of this call, from
// the slots that hold them or made in the one used least lately.
void use_exps(Cache& cache, const Geometry& g, const PreparedLayers& L) {
    const unsigned long call = ++cache.calls;
    for (int gi = 0; gi < g.groups; ++gi) {
        PointGroup& pg = cache.geometry.slot[g.slot_of[gi]];
        PointExps& x = cache.exps[gi];
        x.m = pg.pts.m;
        for (int l = 0; l < L.n; ++l) {
            if (l + 1 == L.n) {  // the last layer has no bottom
                x.e[l] = kZeros;
                x.h[l] = 0.0;
                x.live[l] = 0;
                continue;
            }
            ThicknessKey* keys = pg.key[l];
            int hit = -1;
            for (int s = 0; s < kThicknessSlots && hit < 0; ++s)
                if (keys[s].valid && keys[s].h == L.h[l]) hit = s;
            if (hit < 0) {
                hit = 0;
                for (int s = 1; s < kThicknessSlots; ++s)
                    if (!keys[s].valid || (keys[hit].valid && keys[s].used < keys[hit].used)) hit = s;
                ThicknessExps& data = pg.exps[l][hit];
                keys[hit].live = thickness_exps(pg.pts.m, kPoints, L.h[l], data.e, nullptr);
                keys[hit].h = L.h[l];
                keys[hit].valid = true;
            }
            keys[hit].used = call;
            x.e[l] = pg.exps[l][hit].e;
            x.h[l] = L.h[l];
            x.live[l] = keys[hit].live;
        }
    }
}

void group_constants(const PreparedLayers& L, const PointExps& x, GroupConstants& k) {
    chain_points(L, kPoints, x, k.a[0], k.b[0], k.c[0], k.d[0], k.chain);
    k.ready[0] = kPoints;
    for (int l = 1; l < L.n; ++l) k.ready[l] = 0;
}

// Layer l's constants up to point `end`, carried down as far as needed.
void constants_up_to(const PreparedLayers& L, int l, int end, GroupConstants& k) {
    if (k.ready[l] >= end) return;
    constants_up_to(L, l - 1, end, k);
    carry_points(L, l - 1, k.ready[l], end, k.a[0], k.b[0], k.c[0], k.d[0], kPoints, k.chain);
    k.ready[l] = end;
}

// The integrands at points [begin, end) of one depth in layer l (kind as in
// DepthPlace, upper: l is not the last layer), as layer_terms gives them:
// iw of the deflection (w J1 J0 times the vertical displacement quantity,
// over m), is of the vertical stress. Without an exponential (the depth on
// the layer's top or bottom) the loop vectorises.
template <int kKind, bool kUpper>
ZK_VECTOR_CLONES void integrand_kernel(int begin, int end, double kappa, double from_top, double from_bottom,
                                       const double* __restrict m, double h, const double* __restrict a,
                                       const double* __restrict b, const double* __restrict c,
                                       const double* __restrict d, const double* __restrict e,
                                       const double* __restrict fac, const double* __restrict inv_m,
                                       double* __restrict iw, double* __restrict is) {
    for (int k = begin; k < end; ++k) {
        double alpha = 0.0, gamma = 0.0;
        if (kUpper) {
            double s, es;
            if (kKind == 0) {
                s = -(m[k] * h);
                es = e[k];
            } else if (kKind == 1) {
                s = 0.0;
                es = 1.0;
            } else {
                s = m[k] * from_bottom;
                es = guarded_exp(s);
            }
            alpha = (a[k] + c[k] * s) * es;
            gamma = c[k] * es;
        }
        double u, eu;
        if (kKind == 0) {
            u = 0.0;
            eu = 1.0;
        } else if (kKind == 1) {
            u = m[k] * h;
            eu = e[k];
        } else {
            u = m[k] * from_top;
            eu = guarded_exp(-u);
        }
        const double beta = (b[k] + d[k] * u) * eu;
        const double delta = d[k] * eu;
        const double wq = -alpha + 2.0 * kappa * (gamma - delta) - beta;
        const double sq = -alpha + kappa * (gamma + delta) + beta;
        iw[k] = fac[k] * wq * inv_m[k];
        is[k] = fac[k] * sq;
    }
}

// The sums of iw and of is over each interval [begin, end), each from 0 in
// the points' order. Four intervals of four points lie in four vectors of
// their points; turned so that a vector holds the k-th point of each, they
// are summed as four intervals side by side, lane by lane the same sums.
// Four intervals of eight points go the same way, their first halves and
// then their second halves.
template <int kUnused = 0>
ZK_VECTOR_CLONES void interval_sums(const int* first, int begin, int end, const double* iw, const double* is,
                                    double* sum_w, double* sum_s) {
    // Adds to sum the k-th values of four runs of four that start `step`
    // apart at v, in k's order.
    auto add_across = [](const double* v, int step, Vd sum) {
        const Vd v0 = load(v), v1 = load(v + step), v2 = load(v + 2 * step), v3 = load(v + 3 * step);
        const Vd t0 = __builtin_shufflevector(v0, v1, 0, 4, 2, 6);
        const Vd t1 = __builtin_shufflevector(v0, v1, 1, 5, 3, 7);
        const Vd t2 = __builtin_shufflevector(v2, v3, 0, 4, 2, 6);
        const Vd t3 = __builtin_shufflevector(v2, v3, 1, 5, 3, 7);
        sum += __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
        sum += __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
        sum += __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
        sum += __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
        return sum;
    };
    auto across = [&](const double* v, int size, double* out) {
        Vd sum = splat(0.0);
        for (int h = 0; h < size; h += 4) sum = add_across(v + h, size, sum);
        store(out, sum);
    };
    int i = begin;
    while (i < end) {
        const int k0 = first[i];
        const int size = first[i + 1] - k0;
        if ((size == 4 || size == 8) && i + 4 <= end && first[i + 4] - k0 == 4 * size) {  // four of one size
            across(iw + k0, size, sum_w + i);
            across(is + k0, size, sum_s + i);
            i += 4;
            continue;
        }
        double w = 0.0, s = 0.0;
        for (int k = k0; k < first[i + 1]; ++k) {
            w += iw[k];
            s += is[k];
        }
        sum_w[i] = w;
        sum_s[i] = s;
        ++i;
    }
}

double dispz(const PreparedLayers& L, const PointGroup& pg, GroupConstants& gc, const PointExps& x, const double* fac,
             const DepthPlace& p, int window, double radius, double pressure, int* used = nullptr) {
    const Points& pts = pg.pts;
    const int l = p.layer;
    const double kappa = 1.0 - 2.0 * L.nu[l];
    const bool upper = l < L.n - 1;
    const double* E = x.e[l];
    const double H = x.h[l];
    auto integrands = [&](int begin, int end, double* iw, double* is) {
        constants_up_to(L, l, end, gc);
        const double *a = gc.a[l], *b = gc.b[l], *c = gc.c[l], *d = gc.d[l];
        const double ft = p.from_top, fb = p.from_bottom;
        const double *m = pts.m, *im = pg.inv_m;
#define ZK_INTEGRANDS(kind, up) \
    integrand_kernel<kind, up>(begin, end, kappa, ft, fb, m, H, a, b, c, d, E, fac, im, iw, is)
        switch (p.kind * 2 + (upper ? 1 : 0)) {
            case 0:
                ZK_INTEGRANDS(0, false);
                break;
            case 1:
                ZK_INTEGRANDS(0, true);
                break;
            case 2:
                ZK_INTEGRANDS(1, false);
                break;
            case 3:
                ZK_INTEGRANDS(1, true);
                break;
            case 4:
                ZK_INTEGRANDS(2, false);
                break;
            default:
                ZK_INTEGRANDS(2, true);
                break;
        }
#undef ZK_INTEGRANDS
    };
    // Integrands and their sums over each interval a few intervals ahead of
    // the stopping rule, which takes them in the scheme's order. Each
    // interval's sums start from 0 on their own, so several run side by side.
    constexpr int kAhead = 8;
    double iw[kPoints], is[kPoints];
    double sum_w[kIntervals], sum_s[kIntervals];
    int ready = 0;     // intervals whose sums are there
    int last_up = -1;  // the last interval whose criterion is above 0
    double total = 0.0;
    int i = 0;
    for (; i < kIntervals; ++i) {
        if (i == ready) {
            // The first batch ends where the intervals of four points
            // fill whole vectors from their first one on.
            const int ahead = i == 0 ? kAhead + 1 : kAhead;
            const int upto = i + ahead < kIntervals ? i + ahead : kIntervals;
            integrands(pts.first[i], pts.first[upto], iw, is);
            interval_sums(pts.first, i, upto, iw, is, sum_w, sum_s);
            ready = upto;
        }
        total += pts.h[i] * sum_w[i];
        const double crit = std::fabs(2.0 * radius * pts.h[i] * sum_s[i]) - kStopTolerance;
        // The rule: this interval's criterion and those of the `window`
        // before it all at most 0 (one that is not a number passes, unless
        // it is this interval's).
        if (crit > 0.0) last_up = i;
        if (i >= window && crit <= 0.0 && last_up < i - window) break;
    }
    if (used) *used = i < kIntervals ? i + 1 : kIntervals;
    return radius * pressure * L.compliance[l] * total;
}

bool finite_positive(double x) { return std::isfinite(x) && x > 0.0; }

}  // namespace

// ---------------------------------------------------------------------------

void ChevronxWorkspace::Deleter::operator()(chevronx_detail::Cache* c) const { delete c; }

chevronx_detail::Cache& ChevronxWorkspace::Get() {
    if (!cache_) cache_.reset(new chevronx_detail::Cache);
    return *cache_;
}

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
    auto scratch = std::make_unique<ChainScratch>();
    double mh = 0.0;
    PointExps x{};
    x.m = &m;
    for (int l = 0; l < layers.n; ++l) {
        if (l + 1 < layers.n) {
            x.live[l] = thickness_exps(&m, 1, layers.h[l], &out.e[l], &mh);
            x.h[l] = layers.h[l];
        }
        x.e[l] = &out.e[l];
    }
    laycof_points(layers, 1, x, out.a, out.b, out.c, out.d, 1, *scratch);
}

Quantities layer_quantities(const PreparedLayers& layers, const LayerConstants& k, double m, int layer, double z) {
    const DepthPlace p = place_depth(layers, layer, z);
    const double h = layer + 1 < layers.n ? layers.h[layer] : 0.0;
    const Terms t = layer_terms(layers, p, m, m * h, k.a[layer], k.b[layer], k.c[layer], k.d[layer], k.e[layer]);
    double phi[4][4];
    mode_matrix(layers.nu[layer], phi);
    const double v[4] = {t.alpha, t.gamma, t.beta, t.delta};
    double q[4];
    for (int i = 0; i < 4; ++i) q[i] = phi[i][0] * v[0] + phi[i][1] * v[1] + phi[i][2] * v[2] + phi[i][3] * v[3];
    return Quantities{q[0], q[1], q[2], q[3]};
}

int deflection_at(const LayeredSystem& sys, const double E[], double r, double z, PointResult& out) {
    PreparedLayers layers;
    const int status = prepare_layers(sys, E, layers);
    if (status != kChevronxOk) return status;
    const double radius = std::sqrt(sys.load / (kPi * sys.pressure));
    ChevronxWorkspace workspace;
    Cache& cache = workspace.Get();
    const Geometry& g = use_geometry(cache, radius, 1, &r);
    use_exps(cache, g, layers);
    GroupConstants& k = cache.constants;
    group_constants(layers, cache.exps[0], k);
    double at;
    const int layer = locate_depth(layers, z, at);
    out.deflection = dispz(layers, g.slot[g.slot_of[0]], k, cache.exps[0], g.factor[0], place_depth(layers, layer, at),
                           g.window[0], radius, sys.pressure, &out.intervals);
    return kChevronxOk;
}

void bessel_at(int order, int count, const double* m, double scale, double* out, const double* inv_m, bool plain) {
    if (order == 0)
        bessel_points<0>(count, m, inv_m, scale, out, nullptr, plain);
    else
        bessel_points<1>(count, m, inv_m, scale, out, nullptr, plain);
}

int thickness_exps_at(const double* m, int count, double h, double* e, double* mh, bool careful) {
    return thickness_exps(m, count, h, e, mh, careful);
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

int Chevronx(LayeredSystem& sys, int nr, int nz, const double r[], double z[], double result[][kChevronxRowSlots],
             const double E[], int& negative) {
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
    DepthPlace place[kChevronxMaxLayers * 4];
    std::unique_ptr<DepthPlace[]> more;
    DepthPlace* places = place;
    if (nz > kChevronxMaxLayers * 4) {
        more.reset(new DepthPlace[nz]);
        places = more.get();
    }
    for (int k = 0; k < nz; ++k) {
        double at;
        bool on_interface = false;
        const int layer = locate_depth(layers, z[k], at, &on_interface);
        if (on_interface) z[k] = at;
        places[k] = place_depth(layers, layer, at);
    }

    Cache& cache = sys.workspace.Get();
    const Geometry& g = use_geometry(cache, radius, nr, r);
    use_exps(cache, g, layers);
    GroupConstants& constants = cache.constants;
    bool any_negative = false;
    bool all_finite = true;
    for (int gi = 0; gi < g.groups; ++gi) {
        const PointExps& x = cache.exps[gi];
        group_constants(layers, x, constants);
        for (int j = 0; j < nr; ++j) {
            if (g.group_of[j] != gi) continue;
            for (int k = 0; k < nz; ++k) {
                const double v = dispz(layers, g.slot[g.slot_of[gi]], constants, x, g.factor[j], places[k], g.window[j],
                                       radius, sys.pressure);
                result[k][j] = v;
                if (!std::isfinite(v)) all_finite = false;
                if (v < 0.0) any_negative = true;
            }
        }
    }
    if (any_negative && negative == 0) negative = 1;
    return all_finite ? kChevronxOk : kChevronxNotFinite;
}

}  // namespace zk::rendal
