#include "libs/chevron/bessel.h"

#include <cmath>

namespace zk::chevron {

namespace {

// Power series in extended precision: the alternating terms cancel by up to
// seven digits at x = 20, which the 64-bit mantissa absorbs.
void Series(double x, double* j0, double* j1) {
    const long double q = -(static_cast<long double>(x) * x) / 4.0L;
    long double t0 = 1.0L, s0 = 1.0L;          // (x/2)^(2k) (-1)^k / (k!)^2
    long double t1 = x / 2.0L, s1 = x / 2.0L;  // (x/2)^(2k+1) (-1)^k / (k!(k+1)!)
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

// Hankel's asymptotic expansion P - i Q with the coefficients
// a_k(nu) = prod_{j<=k} (4 nu^2 - (2j - 1)^2) / (k! 8^k), signs folded in.
// The number of terms for 1e-17 is fixed per range of x (at x >= 20 the
// smallest term is near e^-2x).
struct HankelCoefficients {
    double p0[14], q0[14], p1[14], q1[14];  // in powers of 1 / x^2, times 1 / x for Q
    HankelCoefficients() {
        double a0 = 1.0, a1 = 1.0;
        p0[0] = p1[0] = 1.0;
        for (int k = 1; k < 28; ++k) {
            const double odd = 2.0 * k - 1.0;
            a0 *= (0.0 - odd * odd) / (8.0 * k);
            a1 *= (4.0 - odd * odd) / (8.0 * k);
            const double s = (k % 4 == 0 || k % 4 == 1) ? 1.0 : -1.0;
            if (k % 2 == 0) {
                p0[k / 2] = s * a0;
                p1[k / 2] = s * a1;
            } else {
                q0[k / 2] = s * a0;
                q1[k / 2] = s * a1;
            }
        }
    }
};

void Asymptotic(double x, double* j0, double* j1) {
    static const HankelCoefficients C;
    // Highest power k needed: 27 terms at x = 20, 7 beyond x = 600.
    const int terms = x >= 600 ? 7 : x >= 250 ? 8 : x >= 120 ? 9 : x >= 70 ? 11 : x >= 45 ? 13 : x >= 30 ? 17 : 27;
    const int np = (terms + 1) / 2, nq = terms / 2;  // even powers 0..terms-1, odd ones
    const double y = 1.0 / x, y2 = y * y;
    double p0 = 0.0, p1 = 0.0, q0 = 0.0, q1 = 0.0;
    for (int i = np - 1; i >= 0; --i) {
        p0 = p0 * y2 + C.p0[i];
        p1 = p1 * y2 + C.p1[i];
    }
    for (int i = nq - 1; i >= 0; --i) {
        q0 = q0 * y2 + C.q0[i];
        q1 = q1 * y2 + C.q1[i];
    }
    q0 *= y;
    q1 *= y;
    const double c = std::sqrt(2.0 / (M_PI * x));
    double s, co;
    ::sincos(x, &s, &co);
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

}  // namespace zk::chevron
