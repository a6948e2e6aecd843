#include "libs/chevron/bessel.h"

#include <cmath>

namespace chevron {

namespace {

// Power series in extended precision: the alternating terms cancel by up to
// seven digits at x = 20, which the 64-bit mantissa absorbs.
void Series(double x, double* j0, double* j1) {
    const long double q = -(static_cast<long double>(x) * x) / 4.0L;
    long double t0 = 1.0L, s0 = 1.0L;                 // (x/2)^(2k) (-1)^k / (k!)^2
    long double t1 = x / 2.0L, s1 = x / 2.0L;         // (x/2)^(2k+1) (-1)^k / (k!(k+1)!)
    for (int k = 1; k < 80; ++k) {
        t0 *= q / (static_cast<long double>(k) * k);
        t1 *= q / (static_cast<long double>(k) * (k + 1));
        s0 += t0;
        s1 += t1;
        if (std::fabs(static_cast<double>(t0)) < 1e-22 && std::fabs(static_cast<double>(t1)) < 1e-22) break;
    }
    *j0 = static_cast<double>(s0);
    *j1 = static_cast<double>(s1);
}

// Hankel's asymptotic expansion, summed until the terms stop shrinking or
// fall below the rounding level; at x >= 20 the smallest term is near e^-2x.
void Asymptotic(double x, double* j0, double* j1) {
    const double z8 = 8.0 * x;
    double p0 = 1.0, q0 = 0.0, p1 = 1.0, q1 = 0.0;
    double a0 = 1.0, a1 = 1.0;  // running a_k(nu) / (8x)^k
    double last0 = 1.0, last1 = 1.0;
    for (int k = 1; k < 60; ++k) {
        const double odd = 2.0 * k - 1.0;
        const double n0 = (0.0 - odd * odd) / (k * z8);
        const double n1 = (4.0 - odd * odd) / (k * z8);
        const double b0 = a0 * n0, b1 = a1 * n1;
        if (std::fabs(b0) > last0 && std::fabs(b1) > last1) break;
        a0 = b0;
        a1 = b1;
        last0 = std::fabs(a0);
        last1 = std::fabs(a1);
        // a_k carries i^k: even k go to P with sign (-1)^(k/2), odd k to Q.
        const int m = k % 4;
        const double s = (m == 0 || m == 1) ? 1.0 : -1.0;
        if (k % 2 == 0) {
            p0 += s * a0;
            p1 += s * a1;
        } else {
            q0 += s * a0;
            q1 += s * a1;
        }
        if (last0 < 1e-17 && last1 < 1e-17) break;
    }
    const double c = std::sqrt(2.0 / (M_PI * x));
    const double s = std::sin(x), co = std::cos(x);
    // chi0 = x - pi/4, chi1 = x - 3pi/4
    const double r2 = std::sqrt(0.5);
    const double cos0 = (co + s) * r2, sin0 = (s - co) * r2;
    const double cos1 = (s - co) * r2, sin1 = -(co + s) * r2;
    *j0 = c * (p0 * cos0 - q0 * sin0);
    *j1 = c * (p1 * cos1 - q1 * sin1);
}

}  // namespace

void BesselJ01(double x, double* j0, double* j1) {
    if (x < 0.0) x = -x;  // callers pass k r >= 0; J1 odd is not needed
    if (x < 20.0)
        Series(x, j0, j1);
    else
        Asymptotic(x, j0, j1);
}

}  // namespace chevron
