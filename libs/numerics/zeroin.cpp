// Brent's root finder with an absolute and a relative tolerance, in single
// precision.
#include "libs/numerics/radixa.h"
#include "libs/numerics/radixa_internal.h"

#include <algorithm>
#include <cmath>

namespace {
// A bound far beyond what any bracket needs (each step at least halves it
// or moves by the tolerance); it only stops a function that keeps
// returning values no step can settle, such as NaN after a sign change
// has been lost.
constexpr int kMaxEvaluations = 10000;
}  // namespace

extern "C" RADIXA_EXPORT float ZeroIn(RadixaFunction f, float a, float b, float aerr, float rerr) {
    const float eps = zk::radixa::FltMachConst(1);
    float fa = f(a);
    float fb = f(b);
    const float atol = 0.5f * aerr;
    const float rtol = std::max(0.5f * rerr, 2.0f * eps);

    float c = 0, fc = 0, d = 0, e = 0;
    bool newBracket = true;
    for (int evaluations = 2; evaluations < kMaxEvaluations; ++evaluations) {
        if (newBracket) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const float tol = rtol * std::max(std::fabs(b), std::fabs(c)) + atol;
        const float m = 0.5f * (c - b);
        if (std::fabs(m) <= tol || fb == 0.0f) return b;

        bool bisect = true;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            const float s = fb / fa;
            float p, q;
            if (a == c) {  // secant
                p = 2.0f * m * s;
                q = 1.0f - s;
            } else {  // inverse quadratic interpolation
                q = fa / fc;
                const float r = fb / fc;
                p = s * (2.0f * m * q * (q - r) - (b - a) * (r - 1.0f));
                q = (q - 1.0f) * (r - 1.0f) * (s - 1.0f);
            }
            if (p > 0.0f)
                q = -q;
            else
                p = -p;
            if (2.0f * p < 3.0f * m * q - std::fabs(tol * q) && p < std::fabs(0.5f * e * q)) {
                e = d;
                d = p / q;
                bisect = false;
            }
        }
        if (bisect) {
            d = m;
            e = m;
        }

        a = b;
        fa = fb;
        if (std::fabs(d) > tol)
            b += d;
        else
            b += std::copysign(tol, m);
        fb = f(b);
        newBracket = fb * (fc / std::fabs(fc)) > 0.0f;
    }
    return b;
}
