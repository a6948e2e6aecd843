// Inverse of the standard normal distribution through the inverse error
// function, in single precision.
#include "libs/numerics/radixa.h"
#include "libs/numerics/radixa_internal.h"

#include <algorithm>
#include <cmath>

namespace zk::radixa {

namespace {

// Rational Chebyshev approximations of Blair, Edwards and Johnson (Math.
// Comp. 30, 1976), coefficients from the highest power down; each
// denominator is monic (its leading 1 is not listed).
constexpr float kA[] = {-20.129402f, 276.2427f, -969.7933f, 1296.7086f, -720.42755f, 140.0217f};
constexpr float kB[] = {-62.202057f, 503.37473f, -1337.7938f, 1494.9705f, -731.23083f, 129.10463f};
constexpr float kA1[] = {-13.490186f, 88.05852f, -145.53644f, 93.40783f, -26.981434f, 3.5243742f, -0.1690478f};
constexpr float kB1[] = {-31.848618f, 125.9118f, -160.43524f, 87.23495f, -22.424852f, 2.6848123f, -0.120322116f};
constexpr float kA2[] = {0.003551096f, 0.8545922f,  2.0479722f,   2.881692f,    3.22838f,
                         1.1091677f,   0.12149027f, 0.004097488f, 3.1008087e-5f};
constexpr float kB2[] = {2.162962f,  4.119797f,   4.1402845f,    3.432364f,
                         1.1186272f, 0.12159078f, 0.0040975288f, 3.1008094e-5f};
constexpr float kA3[] = {0.34219512f,  -0.8343342f,  0.67911434f,   1.0984219f,   0.22681436f,
                         0.013705049f, 2.814223e-4f, 1.8994793e-6f, 3.2054055e-9f};
constexpr float kB3[] = {1.1253486f, 0.22751728f, 0.013710923f, 2.8143497e-4f, 1.8994806e-6f, 3.205405e-9f};

// Horner's rule: N coefficients give a polynomial of degree N - 1, with the last one as the
// constant term.
template <int N>
float Poly(const float (&c)[N], float t) {
    float r = c[0];
    for (int i = 1; i < N; ++i) r = r * t + c[i];
    return r;
}

// Starting from the unlisted leading 1 makes the degree N, so the six entries of kB form a
// sixth-degree denominator.
template <int N>
float MonicPoly(const float (&c)[N], float t) {
    float r = 1.0f;
    for (int i = 0; i < N; ++i) r = r * t + c[i];
    return r;
}

constexpr float kLn2 = 0.6931472f;
constexpr float kTailSplit = -230.25851f;  // ln(1e-100)

}  // namespace

float InvErf(float x, float y) {
    if (!(x >= 0.0f) || !(y > 0.0f)) return -1.0f;
    const float eps = std::max(FltMachConst(1), 1.0e-15f);
    // This is 1 - (x + y), with 1 split into two halves around the subtraction.
    const float t = 0.5f - (x + y) + 0.5f;
    if (!(std::fabs(t) <= 3.0f * eps)) return -2.0f;

    if (x <= 0.75f) {
        // 0.5625 is 0.75 squared, so v runs from -0.5625 to 0; x = 0.5 gives -0.3125.
        const float v = x * x - 0.5625f;
        return x * Poly(kA, v) / MonicPoly(kB, v);
    }
    if (x <= 0.9375f) {
        const float v = x * x - 0.87890625f;
        return x * Poly(kA1, v) / MonicPoly(kB1, v);
    }
    // From here on only y is used, because x may already have rounded to 1. The sum check keeps y
    // near or below 0.0625, so the logarithm is negative and the square root is valid.
    const float lny = std::log2(y) * kLn2;
    const float u = 1.0f / std::sqrt(-lny);
    if (lny >= kTailSplit) return Poly(kA2, u) / (u * MonicPoly(kB2, u));
    return Poly(kA3, u) / (u * MonicPoly(kB3, u));
}

}  // namespace zk::radixa

// Sets *w to 0 first, so each early return leaves it that way.
extern "C" RADIXA_EXPORT void PNI(float p, float q, float d, float* w, int* ierr) {
    *w = 0.0f;
    const float eps = std::max(zk::radixa::FltMachConst(1), 1.0e-15f);
    // Written so that NaN arguments fail the tests as well.
    if (!(std::min(p, q) > 0.0f)) {
        *ierr = 1;
        return;
    }
    const float t = 0.5f - (p + q) + 0.5f;
    if (!(std::fabs(t) <= 2.0f * eps)) {
        *ierr = 1;
        return;
    }
    // Doubling maps the smaller tail and the distance from the middle to a pair that sums to 1: p
    // = 0.975, q = 0.025, d = 0.475 give 0.95 and 0.05.
    const float v = zk::radixa::InvErf(std::fabs(2.0f * d), 2.0f * std::min(p, q));
    // A valid result is never negative, so the sign alone marks InvErf's error codes.
    if (v < 0.0f) {
        *ierr = 2;
        return;
    }
    // Phi(w) = (1 + erf(w / sqrt 2)) / 2, hence the factor sqrt 2; 1.3859 becomes 1.96. InvErf saw
    // only |2d|, so d supplies the sign.
    const float r = v * 1.4142135f;
    *w = d < 0.0f ? -r : r;
    *ierr = 0;
}
