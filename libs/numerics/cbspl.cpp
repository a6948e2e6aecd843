// Cubic spline interpolation after de Boor's CUBSPL: a tridiagonal system
// for the slopes at the points, solved without pivoting (it is diagonally
// dominant for these end conditions), then turned into power form on each
// interval.
#include "libs/numerics/radixa.h"

extern "C" RADIXA_EXPORT void cbspl(const float* x, const float* y, float* b, float* c, float* d, int n, int ibeg,
                                    int iend, float vbeg, float vend) {
    if (n < 3) return;
    // Check the abscissae before anything is written, so that bad input
    // leaves the caller's arrays as they were.
    for (int i = 1; i < n; ++i)
        if (!(x[i] - x[i - 1] > 0.0f)) return;

    // c holds the interval lengths, d the divided differences, b the
    // right-hand sides; after elimination d holds the diagonal and c the
    // upper diagonal.
    for (int i = 1; i < n; ++i) {
        c[i] = x[i] - x[i - 1];
        d[i] = (y[i] - y[i - 1]) / c[i];
    }

    // First equation: d[0] b_0 + c[0] b_1 = b[0].
    if (ibeg < 1) {  // not-a-knot: third derivative continuous at x_1
        d[0] = c[2];
        c[0] = c[1] + c[2];
        b[0] = ((c[1] + 2.0f * c[0]) * d[1] * c[2] + c[1] * c[1] * d[2]) / c[0];
    } else if (ibeg == 1) {  // slope given
        d[0] = 1.0f;
        c[0] = 0.0f;
        b[0] = vbeg;
    } else {  // second derivative given
        d[0] = 2.0f;
        c[0] = 1.0f;
        b[0] = 3.0f * d[1] - c[1] / 2.0f * vbeg;
    }

    // Interior equations with forward elimination; afterwards row i reads
    // d[i] b_i + c[i] b_(i+1) = b[i].
    for (int i = 1; i < n - 1; ++i) {
        const float g = -c[i + 1] / d[i - 1];
        b[i] = g * b[i - 1] + 3.0f * (c[i] * d[i + 1] + c[i + 1] * d[i]);
        d[i] = g * c[i - 1] + 2.0f * (c[i] + c[i + 1]);
    }

    // Last equation, then the end of the elimination.
    const int l = n - 1;
    bool eliminate = true;
    float g = 0.0f;
    if (iend < 1) {
        if (n == 3 && ibeg < 1) {
            // Not-a-knot at both ends of two intervals: the one parabola
            // through the three points.
            b[l] = 2.0f * d[l];
            d[l] = 1.0f;
            g = -1.0f / d[l - 1];
        } else {
            const float s = c[l - 1] + c[l];
            b[l] = ((c[l] + 2.0f * s) * d[l] * c[l - 1] + c[l] * c[l] * (y[l - 1] - y[l - 2]) / c[l - 1]) / s;
            g = -s / d[l - 1];
            d[l] = c[l - 1];
        }
    } else if (iend == 1) {  // slope given: the system is already triangular
        b[l] = vend;
        eliminate = false;
    } else {  // second derivative given
        b[l] = 3.0f * d[l] + c[l] / 2.0f * vend;
        d[l] = 2.0f;
        g = -1.0f / d[l - 1];
    }
    if (eliminate) {
        d[l] = g * c[l - 1] + d[l];
        b[l] = (g * b[l - 1] + b[l]) / d[l];
    }

    // Back substitution for the slopes.
    for (int j = l - 1; j >= 0; --j) b[j] = (b[j] - c[j] * b[j + 1]) / d[j];

    // Power form on each interval.
    for (int i = 0; i < n - 1; ++i) {
        const float dx = c[i + 1];
        const float u = (y[i + 1] - y[i]) / dx;
        const float v = b[i] + b[i + 1] - 2.0f * u;
        c[i] = (u - b[i] - v) / dx;
        d[i] = v / (dx * dx);
    }
}
