#include "libs/chevron/halfspace.h"

#include "libs/chevron/elliptic.h"

#include <cmath>

namespace zk::chevron {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBudget = 60000;  // integrand calls per integral, a safeguard only

// (2 - m^2) K(m) - 2 E(m) for modulus m: a difference of nearly equal terms
// for small m, so the power series is used there.
double LoopCombination(double m, double mc) {
    const double m2 = m * m;
    if (m < 0.3) {
        // K = pi/2 sum kap_n m^2n, E = pi/2 sum kap_n m^2n / (1 - 2n),
        // kap_n = ((1/2)_n / n!)^2.
        double sum = 0.0, kap_prev = 1.0, kap = 1.0, pw = 1.0;
        for (int n = 1; n < 60; ++n) {
            kap_prev = kap;
            const double f = (n - 0.5) / n;
            kap = kap_prev * f * f;
            pw *= m2;
            const double c = 2.0 * kap - kap_prev - 2.0 * kap / (1.0 - 2.0 * n);
            const double term = c * pw;
            sum += term;
            if (n > 2 && std::fabs(term) < 1e-18 * std::fabs(sum)) break;
        }
        return 0.5 * kPi * sum;
    }
    return (2.0 - m2) * EllipticK(mc) - 2.0 * EllipticE(mc);
}

// Adaptive Gauss-Kronrod (7, 15) on [lo, hi].
template <class F>
double Integrate(const F& f, double lo, double hi, double tolPerLength, int* budget, int depth = 0) {
    static const double xk[8] = {0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
                                 0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
                                 0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
                                 0.207784955007898467600689403773245, 0.0};
    static const double wk[8] = {0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
                                 0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
                                 0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
                                 0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
    static const double wg[4] = {0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                                 0.381830050505118944950369775488975, 0.417959183673469387755102040816327};
    const double c = 0.5 * (lo + hi), h = 0.5 * (hi - lo);
    *budget -= 15;
    double fc = f(c);
    double kron = wk[7] * fc, gauss = wg[3] * fc;
    for (int j = 0; j < 7; ++j) {
        const double v = f(c - h * xk[j]) + f(c + h * xk[j]);
        kron += wk[j] * v;
        if (j % 2 == 1) gauss += wg[j / 2] * v;
    }
    kron *= h;
    gauss *= h;
    // The allowance grows with the interval's length, so the rounding noise
    // of a smooth integrand never forces endless halving.
    const double err = std::fabs(kron - gauss);
    if (err <= tolPerLength * (hi - lo) + 1e-15 * std::fabs(kron) || depth >= 48 || *budget <= 0) return kron;
    return Integrate(f, lo, c, tolPerLength, budget, depth + 1) + Integrate(f, c, hi, tolPerLength, budget, depth + 1);
}

struct Elliptic {
    double m, mc, K, E, S, D;  // modulus, 1 - m^2, K, E, sqrt((a+r)^2+z^2), (a-r)^2+z^2
};

Elliptic Prepare(double a, double r, double z) {
    Elliptic e;
    e.S = std::sqrt((a + r) * (a + r) + z * z);
    e.D = (a - r) * (a - r) + z * z;
    e.m = std::sqrt(4.0 * a * r) / e.S;
    e.mc = e.D / (e.S * e.S);
    e.K = EllipticK(e.mc);
    e.E = EllipticE(e.mc);
    return e;
}

// Surface value of Fm: (2/pi) E(r/a) inside, (2/pi)(r/a)[E(a/r) - (1 - a^2/r^2) K(a/r)] outside.
double SurfaceFm(double a, double r) {
    if (r == a) return 2.0 / kPi;
    if (r < a) return 2.0 / kPi * EllipticE((a - r) * (a + r) / (a * a));
    const double mc = (r - a) * (r + a) / (r * r);
    return 2.0 / kPi * (r / a) * (EllipticE(mc) - mc * EllipticK(mc));
}

}  // namespace

double HalfSpaceF0(double a, double r, double z) {
    if (z <= 0.0) {
        if (r < a) return 1.0 / a;
        if (r == a) return 0.5 / a;
        return 0.0;
    }
    if (r == 0.0) return (1.0 - z / std::hypot(a, z)) / a;
    const double S2 = (a + r) * (a + r) + z * z, S = std::sqrt(S2);
    const double mc = ((a - r) * (a - r) + z * z) / S2;
    const double K = EllipticK(mc);
    double omega;
    if (r == a) {
        omega = kPi - 2.0 * z / S * K;
    } else {
        // Pi(n, m) = K + n/3 R_J(0, 1 - m^2, 1, 1 - n), n = 4ar/(a+r)^2.
        const double t = (a - r) / (a + r);
        const double n = 1.0 - t * t;
        const double P = K + n / 3.0 * CarlsonRJ(0.0, mc, 1.0, t * t);
        omega = (r < a ? 2.0 * kPi : 0.0) - 2.0 * z / S * (K + t * P);
    }
    return omega / (2.0 * kPi * a);
}

HalfSpaceIntegrals EvaluateHalfSpace(double a, double r, double z) {
    HalfSpaceIntegrals h{};
    h.F0 = HalfSpaceF0(a, r, z);
    if (z <= 0.0) {
        // Surface: the z-weighted terms vanish and F1, G1 are multiplied by z.
        h.F1 = 0.0;
        h.G1 = 0.0;
        h.Fm = r == 0.0 ? 1.0 : SurfaceFm(a, r);
        h.Gm_r = r <= a ? 0.5 / a : 0.5 * a / (r * r);
        // G0 / r only ever appears multiplied by z.
        h.G0_r = 0.0;
        return h;
    }
    if (r == 0.0) {
        const double R2 = a * a + z * z, R = std::sqrt(R2);
        h.F1 = a / (R2 * R);
        h.G1 = 0.0;
        h.G0_r = 0.5 * h.F1;
        h.Gm_r = 0.5 * h.F0;
        h.Fm = (R - z) / a;
        return h;
    }
    const Elliptic e = Prepare(a, r, z);
    h.F1 = (e.K + (a * a - r * r - z * z) / e.D * e.E) / (kPi * a * e.S);
    h.G1 = z / (kPi * a * r * e.S) * (-e.K + (a * a + r * r + z * z) / e.D * e.E);
    h.G0_r = LoopCombination(e.m, e.mc) / (kPi * e.m * std::sqrt(a * r)) / r;

    const double tol = 1e-14 / a;  // per unit length; F0 is at most 1 / a
    // Gm = (1/r) int_0^r rho F0(rho, z) drho, since d(r J1(kr))/dr = k r J0(kr).
    auto rhoF0 = [&](double rho) { return rho * HalfSpaceF0(a, rho, z); };
    double gm;
    int budget = kBudget;
    if (r > a)
        gm = Integrate(rhoF0, 0.0, a, tol * a, &budget) + Integrate(rhoF0, a, r, tol * r, &budget);
    else
        gm = Integrate(rhoF0, 0.0, r, tol * r, &budget);
    h.Gm_r = gm / (r * r);

    // Fm = Fm(r, 0) - int_0^z F0 dz'. The difference loses relative digits
    // only far below the load, where the absolute accuracy still holds.
    auto F0z = [&](double zz) { return HalfSpaceF0(a, r, zz); };
    int budget2 = kBudget;
    h.Fm = SurfaceFm(a, r) - Integrate(F0z, 0.0, z, tol, &budget2);
    return h;
}

}  // namespace zk::chevron
