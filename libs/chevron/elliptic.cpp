/*
 * Evaluates Carlson's symmetric elliptic integrals by repeated duplication and builds the complete
 * integrals K and E from them. RF, RD and RJ share one scheme: each step pulls the arguments
 * closer together, and a short series about their mean finishes the job. RD and RJ also collect a
 * term per step, weighted by a factor that falls fourfold. The functions keep no state, so they
 * can be called in any order.
 */
#include "libs/chevron/elliptic.h"

#include <algorithm>
#include <cmath>

namespace zk::chevron {

// Duplication until the arguments agree to 1e-3 relative; the truncated
// series then errs by about (1e-3)^6.
double CarlsonRF(double x, double y, double z) {
    // The cap only bounds the loop; differences shrink about fourfold per step, so few are needed.
    // For (0, 1, 1) the largest deviation goes from 1 to 0.4 in the first step.
    for (int i = 0; i < 100; ++i) {
        const double A = (x + y + z) / 3.0;
        const double dx = 1.0 - x / A, dy = 1.0 - y / A, dz = 1.0 - z / A;
        if (std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)}) < 1e-3) {
            // The deviations sum to zero, which lets dx dy - dz^2 stand for the sum of the three
            // pairwise products.
            const double e2 = dx * dy - dz * dz, e3 = dx * dy * dz;
            return (1.0 - e2 / 10.0 + e3 / 14.0 + e2 * e2 / 24.0 - 3.0 * e2 * e3 / 44.0) / std::sqrt(A);
        }
        const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
        const double lam = sx * sy + sy * sz + sz * sx;
        x = 0.25 * (x + lam);
        y = 0.25 * (y + lam);
        z = 0.25 * (z + lam);
    }
    return 1.0 / std::sqrt((x + y + z) / 3.0);
}

// The case of RJ with p = z, which is why z counts three times in the mean. It needs z > 0 and at
// most one of x and y zero.
double CarlsonRD(double x, double y, double z) {
    double sum = 0.0, fac = 1.0;
    for (int i = 0; i < 100; ++i) {
        const double A = (x + y + 3.0 * z) / 5.0;
        const double dx = 1.0 - x / A, dy = 1.0 - y / A, dz = 1.0 - z / A;
        if (std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)}) < 1e-3) {
            const double ea = dx * dy, eb = dz * dz, ec = ea - eb, ed = ea - 6.0 * eb, ee = ed + ec + ec;
            const double s = 1.0 + ed * (-3.0 / 14.0 + 9.0 / 88.0 * ed - 9.0 / 52.0 * dz * ee) +
                             dz * (ee / 6.0 + dz * (-9.0 / 22.0 * ec + 3.0 / 26.0 * dz * ea));
            return 3.0 * sum + fac * s / (A * std::sqrt(A));
        }
        const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
        const double lam = sx * sy + sy * sz + sz * sx;
        // Must use z and fac from before this step's update.
        sum += fac / (sz * (z + lam));
        fac *= 0.25;
        x = 0.25 * (x + lam);
        y = 0.25 * (y + lam);
        z = 0.25 * (z + lam);
    }
    return 3.0 * sum;
}

namespace {

// R_C(x, y) by elementary functions.
double CarlsonRC(double x, double y) {
    if (y == x) return 1.0 / std::sqrt(x);
    const double d = y / x - 1.0;  // R_C(x, y) = R_C(1, 1 + d) / sqrt(x)
    double v;
    // Near y = x the closed forms approach 0/0, so the series is used; the first dropped term,
    // d^4/9, is about 1e-17 at the limit.
    if (std::fabs(d) < 1e-4) {
        v = 1.0 - d / 3.0 + d * d / 5.0 - d * d * d / 7.0;
    } else if (d > 0.0) {
        const double s = std::sqrt(d);
        v = std::atan(s) / s;
    } else {
        const double s = std::sqrt(-d);
        v = std::atanh(s) / s;
    }
    return v / std::sqrt(x);
}

}  // namespace

// Needs p > 0, because p = 0 would make beta zero, and at most one of x, y and z zero.
double CarlsonRJ(double x, double y, double z, double p) {
    double sum = 0.0, fac = 1.0;
    for (int i = 0; i < 100; ++i) {
        const double A = (x + y + z + 2.0 * p) / 5.0;
        const double dx = 1.0 - x / A, dy = 1.0 - y / A, dz = 1.0 - z / A, dp = 1.0 - p / A;
        if (std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz), std::fabs(dp)}) < 1e-3) {
            // Carlson's series with X, Y, Z = dx, dy, dz and P = dp.
            const double P = dp;
            // These combinations rely on dx + dy + dz + 2 dp = 0, which the double weight of p in
            // the mean ensures.
            const double e2 = dx * dy + dx * dz + dy * dz - 3.0 * P * P;
            const double e3 = dx * dy * dz + 2.0 * e2 * P + 4.0 * P * P * P;
            const double e4 = (2.0 * dx * dy * dz + e2 * P + 3.0 * P * P * P) * P;
            const double e5 = dx * dy * dz * P * P;
            const double s = 1.0 - 3.0 * e2 / 14.0 + e3 / 6.0 + 9.0 * e2 * e2 / 88.0 - 3.0 * e4 / 22.0 -
                             9.0 * e2 * e3 / 52.0 + 3.0 * e5 / 26.0;
            return 3.0 * sum + fac * s / (A * std::sqrt(A));
        }
        const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z), sp = std::sqrt(p);
        const double lam = sx * sy + sy * sz + sz * sx;
        const double alpha = p * (sx + sy + sz) + sx * sy * sz;
        const double beta = sp * (p + lam);
        sum += fac * CarlsonRC(alpha * alpha, beta * beta);
        fac *= 0.25;
        x = 0.25 * (x + lam);
        y = 0.25 * (y + lam);
        z = 0.25 * (z + lam);
        p = 0.25 * (p + lam);
    }
    return 3.0 * sum;
}

// At mc = 1 this is pi/2; it grows without bound as mc nears 0.
double EllipticK(double mc) { return CarlsonRF(0.0, mc, 1.0); }

double EllipticE(double mc) {
    // Forming m^2 by subtraction does no harm here: a tiny mc still reaches RF and RD at full
    // precision.
    const double m2 = 1.0 - mc;
    return CarlsonRF(0.0, mc, 1.0) - m2 / 3.0 * CarlsonRD(0.0, mc, 1.0);
}

}  // namespace zk::chevron
