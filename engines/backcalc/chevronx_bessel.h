// The Bessel functions of the forward model, at one point and at many at
// once: for chevronx.cpp and chevronx_fused.cpp only. The two files build
// this code for different processors (chevronx_fused.cpp for those with AVX2
// and fused multiply-adds), so it lives in an unnamed namespace: each file
// keeps its own copy, and the linker cannot hand one file's to the other.
#pragma once

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zk::rendal {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInvPi = 0.31830988618379067154;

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

// The power series up to its last term above 1e-8; terms, when given,
// receives how many terms it added after the first.
inline double bessel_series(int order, double x, int* terms = nullptr) {
    const double q = 0.25 * x * x;
    const double* factor = order == 0 ? kSeries.j0 : kSeries.j1;
    double term = order == 0 ? 1.0 : 0.5 * x;
    double sum = term;
    int k = 1;
    for (; k <= 34; ++k) {
        term *= -q * factor[k];  // one multiply on the dependency chain
        if (std::fabs(term) <= 1e-8) break;
        sum += term;
    }
    if (terms) *terms = k - 1;
    return sum;
}

inline double bessel_asymptotic(int order, double x) {
    const HankelCoefficients& h = order == 0 ? kHankel0 : kHankel1;
    const double u = 1.0 / (x * x);
    const double p = h.p[0] + u * (h.p[1] + u * (h.p[2] + u * (h.p[3] + u * (h.p[4] + u * h.p[5]))));
    const double q = (h.q[0] + u * (h.q[1] + u * (h.q[2] + u * (h.q[3] + u * (h.q[4] + u * h.q[5]))))) / x;
    const double s = std::sin(x);
    const double c = std::cos(x);
    const double scale = 1.0 / std::sqrt(kPi * x);
    if (order == 0) return ((p + q) * c + (p - q) * s) * scale;
    return ((p + q) * s - (p - q) * c) * scale;
}

inline double bessel(int order, double x) { return x <= 7.0 ? bessel_series(order, x) : bessel_asymptotic(order, x); }

// ---------------------------------------------------------------------------
// The same functions at many points at once, four lanes to a vector (two
// halves where the processor has no 32-byte vectors).

typedef double Vd __attribute__((vector_size(32)));
typedef std::int64_t Vi __attribute__((vector_size(32)));
typedef std::uint64_t Vu __attribute__((vector_size(32)));
constexpr int kLanes = 4;

inline Vd load(const double* p) {
    Vd v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store(double* p, Vd v) { std::memcpy(p, &v, sizeof v); }
inline Vd splat(double x) { return Vd{x, x, x, x}; }
inline Vd abs(Vd x) {
    constexpr std::int64_t kMagnitude = 0x7fffffffffffffffLL;
    return (Vd)((Vi)x & (Vi){kMagnitude, kMagnitude, kMagnitude, kMagnitude});
}

// How many terms after the first bessel_series() adds at x.
inline int series_terms(int order, double x) {
    int terms = 0;
    bessel_series(order, x, &terms);
    return terms;
}

// Up to x = 7 the terms first grow and then shrink (their ratio (x/2)^2 /
// k^2 or / k (k + 1) falls with k), and a series whose first term is below
// 1e-8 only shrinks: once a term is that small, every later one is too, so
// the series adds exactly its terms above 1e-8. A term's size grows with x,
// and rounding keeps that order: each term is the rounded product of the
// last one and a factor that grows with x. So the number of terms grows
// with x, and from[n] is the least x at which the series adds n terms or
// more (found by halving over the doubles up to 7; infinite when none there
// does).
struct SeriesReach {
    double from[2][36];
};

inline SeriesReach series_reach() {
    SeriesReach r{};
    for (int order = 0; order < 2; ++order) {
        r.from[order][0] = 0.0;
        for (int n = 1; n < 36; ++n) {
            if (n > 34 || series_terms(order, 7.0) < n) {
                r.from[order][n] = std::numeric_limits<double>::infinity();
                continue;
            }
            std::uint64_t lo = 0, hi;  // the bits of positive doubles ascend with them
            const double seven = 7.0;
            std::memcpy(&hi, &seven, sizeof hi);
            while (hi - lo > 1) {  // n(lo) < n <= n(hi)
                const std::uint64_t mid = lo + (hi - lo) / 2;
                double x;
                std::memcpy(&x, &mid, sizeof x);
                (series_terms(order, x) >= n ? hi : lo) = mid;
            }
            std::memcpy(&r.from[order][n], &hi, sizeof hi);
        }
    }
    return r;
}

inline const SeriesReach& reach() {
    static const SeriesReach r = series_reach();
    return r;
}

// The series of bessel_series() in four vectors: the same operations in
// the same order, lane by lane. The points ascend, so the first lane adds
// the fewest terms (first) and the last lane the most (last): while the
// first lane still adds its terms, every lane does, and they are added
// without a mask; from then on each lane adds only its own terms above 1e-8
// (+ 0 once it has ended), up to the last lane's. Both counts are known
// before the sums start, so that the loops end on counts rather than on
// the terms' sizes, which come only at the end of the chain of products.
constexpr int kSeriesBlock = 4 * kLanes;

// At x = m scale, first and last the terms its first and last lanes add;
// out = the sums, times weight when it is given.
template <int kOrder>
__attribute__((always_inline)) inline void bessel_series_block(const double* m, double scale, double* out, int first,
                                                               int last, const double* weight = nullptr) {
    const double* factor = kOrder == 0 ? kSeries.j0 : kSeries.j1;
    Vd q[4], t[4], s[4];
    for (int v = 0; v < 4; ++v) {
        const Vd xv = load(m + v * kLanes) * scale;
        q[v] = 0.25 * xv * xv;
        t[v] = kOrder == 0 ? splat(1.0) : 0.5 * xv;
        s[v] = t[v];
    }
    int k = 1;
    for (; k <= first; ++k) {
        const double f = factor[k];
        for (int v = 0; v < 4; ++v) {
            t[v] *= -q[v] * f;
            s[v] += t[v];
        }
    }
    for (; k <= last; ++k) {
        const double f = factor[k];
        for (int v = 0; v < 4; ++v) {
            t[v] *= -q[v] * f;
            const Vi add = abs(t[v]) > 1e-8;
            s[v] += (Vd)((Vi)t[v] & add);
        }
    }
    for (int v = 0; v < 4; ++v) store(out + v * kLanes, weight ? load(weight + v * kLanes) * s[v] : s[v]);
}

// a b + c rounded once, lane by lane: one instruction where the code is
// built for fused multiply-adds (chevronx_fused.cpp), the library's fma
// elsewhere; the same numbers either way.
#if defined(__FMA__)
inline Vd fmadd(Vd a, Vd b, Vd c) { return (Vd)_mm256_fmadd_pd((__m256d)a, (__m256d)b, (__m256d)c); }
#else
inline Vd fmadd(Vd a, Vd b, Vd c) {
    Vd r;
    for (int i = 0; i < kLanes; ++i) r[i] = __builtin_fma(a[i], b[i], c[i]);
    return r;
}
#endif

// sin x and cos x for 0 <= x < 1e5 (here x < 72): x = k pi/2 + r with
// |r| <= pi/4 (pi/2 in two parts, the first short enough that k times it is
// exact, the second the nearest double to the rest), then sin r and cos r by
// the minimax polynomials of the freely distributed fdlibm kernels (each
// within 2^-58 of the function on that range), summed with fused
// multiply-adds. Measured against long double, cos r is within 0.9 units in
// the last place of the true value.
constexpr double kSinCosLimit = 1e5;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34 + 0x1.3198a2e037073p-69;
constexpr double kRoundToInteger = 0x1.8p52;  // adding it rounds to an integer, kept in the low bits

// (sin r - r) / r^3 and (cos r - 1 + r^2 / 2) / r^4 in powers of r^2.
constexpr double kSin[6] = {-1.66666666666666324348e-01, 8.33333333332248946124e-03,  -1.98412698298579493134e-04,
                            2.75573137070700676789e-06,  -2.50507602534068634195e-08, 1.58969099521155010221e-10};
constexpr double kCos[6] = {4.16666666666666019037e-02,  -1.38888888888741095749e-03, 2.48015872894767294178e-05,
                            -2.75573143513906633035e-07, 2.08757232129817482790e-09,  -1.13596475577881948265e-11};

// c[0] + c[1] v + ... + c[5] v^5, with v2 = v^2 at hand, in pairs of terms
// (Estrin's scheme), so that the chain of dependent steps is short.
inline Vd sum6(const double* c, Vd v, Vd v2) {
    return fmadd(v2, fmadd(v2, fmadd(v, splat(c[5]), splat(c[4])), fmadd(v, splat(c[3]), splat(c[2]))),
                 fmadd(v, splat(c[1]), splat(c[0])));
}

// a where bit 0 of q is set, else b.
inline Vd pick_odd(Vi q, Vd a, Vd b) {
#if defined(__AVX2__)
    return (Vd)_mm256_blendv_pd((__m256d)b, (__m256d)a, (__m256d)(q << 63));  // looks at the sign bit only
#else
    return (q & 1) != 0 ? a : b;
#endif
}

// Hankel's expansion at four arguments x, with y = 1 / x at hand:
// J0 = (A cos x + B sin x) scale and J1 = (A sin x - B cos x) scale, with
// A = P + Q, B = P - Q. A lane beyond the range of the sines and cosines
// above (only looked for when near_all is false) takes the library's.
template <int kOrder>
inline Vd hankel(Vd x, Vd y, bool near_all) {
    const HankelCoefficients& h = kOrder == 0 ? kHankel0 : kHankel1;
    const Vd shifted = fmadd(x, splat(kTwoOverPi), splat(kRoundToInteger));
    const Vi quadrant = (Vi)shifted - (Vi)splat(kRoundToInteger);
    const Vd k = shifted - kRoundToInteger;
    const Vd r = fmadd(-k, splat(kHalfPi2), fmadd(-k, splat(kHalfPi1), x));
    const Vd z = r * r;
    const Vd z2 = z * z;
    const Vd s = fmadd(r * z, sum6(kSin, z, z2), r);                              // sin r
    const Vd c = fmadd(z, fmadd(z, sum6(kCos, z, z2), splat(-0.5)), splat(1.0));  // cos r
    // P's terms are even in y and Q's odd.
    const Vd u = y * y;
    const Vd u2 = u * u;
    const Vd p = sum6(h.p, u, u2);
    const Vd q = sum6(h.q, u, u2);
    const Vd a = fmadd(q, y, p);
    const Vd b = fmadd(-q, y, p);
    double sq[kLanes];  // through an array, so that the roots are taken in one vector
    store(sq, y * kInvPi);
    for (int i = 0; i < kLanes; ++i) sq[i] = std::sqrt(sq[i]);
    const Vd scale = load(sq);
    // In quadrant k mod 4, sin x = s, c, -s, -c and cos x = c, -s, -c, s: with
    // v the one of s and c that sin x is made of and w the other, J1 = (A v -
    // B w) and J0 = (A w + B v) in even quadrants, J1 = (A v + B w) and J0 =
    // (-A w + B v) in odd ones, and the sign turns in the last two.
    const Vd v = pick_odd(quadrant, c, s);
    const Vd w = pick_odd(quadrant, s, c);
    const Vu odd_sign = (Vu)quadrant << 63;
    const Vu turn = (Vu)(quadrant & 2) << 62;
    Vd value = kOrder == 0 ? fmadd((Vd)((Vu)a ^ odd_sign), w, b * v) : fmadd(a, v, -(Vd)((Vu)b ^ odd_sign) * w);
    value = (Vd)((Vu)(value * scale) ^ turn);
    if (!near_all)
        for (int i = 0; i < kLanes; ++i)
            if (!(x[i] < kSinCosLimit)) {
                const double sn = std::sin(x[i]), cs = std::cos(x[i]);
                value[i] = (kOrder == 0 ? std::fma(a[i], cs, b[i] * sn) : std::fma(a[i], sn, -(b[i] * cs))) * scale[i];
            }
    return value;
}

// bessel(kOrder, m[k] * scale) for k < count, m ascending and at least 0,
// times weight[k] when kWeighted (the product the caller would form, made
// while the value is at hand): the series in the lanes of bessel_series()
// (the same numbers), Hankel's expansion with the sines and cosines above.
// inv_m, when given, holds 1 / m[k]: 1 / x is then a product rather than a
// quotient.
template <int kOrder, bool kWeighted>
void bessel_points_in(int count, const double* __restrict m, const double* __restrict inv_m, double scale,
                      double* __restrict out, const double* __restrict weight) {
    constexpr int kBlock = kSeriesBlock;
    int split = 0, above = count;  // the points up to x = 7 come first
    while (split < above) {
        const int mid = split + (above - split) / 2;
        if (m[mid] * scale <= 7.0)
            split = mid + 1;
        else
            above = mid;
    }
    // The terms each block adds: the counts only grow along the points, so
    // each search goes on from where the last one ended.
    const double* from = reach().from[kOrder];
    int terms = 0;
    const auto terms_at = [&](double x) {
        while (x >= from[terms + 1]) ++terms;
        return terms;
    };
    int k = 0;
    for (; k + kBlock <= split; k += kBlock) {
        const int first = terms_at(m[k] * scale);
        const int last = terms_at(m[k + kBlock - 1] * scale);
        bessel_series_block<kOrder>(m + k, scale, out + k, first, last, kWeighted ? weight + k : nullptr);
    }
    if (k < split) {  // the last few, padded with the last one
        double pad[kBlock], value[kBlock];
        for (int i = 0; i < kBlock; ++i) pad[i] = m[k + i < split ? k + i : split - 1];
        const int first = terms_at(pad[0] * scale);
        const int last = terms_at(pad[kBlock - 1] * scale);
        bessel_series_block<kOrder>(pad, scale, value, first, last);
        for (int i = 0; k + i < split; ++i) out[k + i] = kWeighted ? weight[k + i] * value[i] : value[i];
    }
    if (split == count) return;
    // The arguments ascend: when the last one is in the range of the sines
    // and cosines, so are all the others.
    const bool all_near = m[count - 1] * scale < kSinCosLimit;
    const double inv_scale = 1.0 / scale;
    int j = split;
    if (all_near && inv_m) {  // as in a new geometry: without the general loop's checks, which slow it
        for (; j + kLanes <= count; j += kLanes) {
            const Vd v = hankel<kOrder>(load(m + j) * scale, load(inv_m + j) * inv_scale, true);
            store(out + j, kWeighted ? load(weight + j) * v : v);
        }
    }
    for (; j + kLanes <= count; j += kLanes) {
        const Vd x = load(m + j) * scale;
        const Vd y = inv_m ? load(inv_m + j) * inv_scale : 1.0 / x;
        const Vd v = hankel<kOrder>(x, y, all_near);
        store(out + j, kWeighted ? load(weight + j) * v : v);
    }
    if (j < count) {  // the last few, padded past the last point
        double x[kLanes], y[kLanes], value[kLanes];
        for (int i = 0; i < kLanes; ++i) {
            x[i] = j + i < count ? m[j + i] * scale : 8.0;
            y[i] = j + i < count ? (inv_m ? inv_m[j + i] * inv_scale : 1.0 / x[i]) : 0.125;
        }
        store(value, hankel<kOrder>(load(x), load(y), all_near));
        for (int i = 0; j + i < count; ++i) out[j + i] = kWeighted ? weight[j + i] * value[i] : value[i];
    }
}

}  // namespace

namespace chevronx_detail {

// bessel_points_in built for processors with AVX2 and fused multiply-adds
// (chevronx_fused.cpp); weight as there, or null.
void bessel_points_fused(int order, int count, const double* m, const double* inv_m, double scale, double* out,
                         const double* weight);

}  // namespace chevronx_detail
}  // namespace zk::rendal
