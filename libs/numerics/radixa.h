#pragma once
// Radixa: single-precision numerical routines loaded by name ("Radixa.DLL"
// maps to radixa.so). Every export has C linkage and takes its arguments
// as below; callers that load the library look the functions up by these
// names and call them through the pointer types given here.

#if defined(RADIXA_BUILDING)
#define RADIXA_EXPORT __attribute__((visibility("default")))
#else
#define RADIXA_EXPORT
#endif

extern "C" {

// The function whose root ZeroIn looks for.
typedef float (*RadixaFunction)(float x);

// Root of f in [a, b] by Brent's method, to within an absolute error aerr
// and a relative error rerr. f(a) and f(b) should differ in sign; that is
// not checked, and without a sign change the result is not a root.
RADIXA_EXPORT float ZeroIn(RadixaFunction f, float a, float b, float aerr, float rerr);

// Inverse of the standard normal distribution: w with Phi(w) = p, given
// p, q = 1 - p and d = p - 0.5 (the caller supplies q and d for precision
// in the tails and near the middle). ierr: 0 success; 1 min(p, q) not above
// 0 or p + q not 1; 2 the inverse error function failed (d inconsistent
// with p and q). w is 0 whenever ierr is not 0.
RADIXA_EXPORT void PNI(float p, float q, float d, float* w, int* ierr);

// Cubic spline through (x[i], y[i]), i = 0..n-1, x strictly increasing.
// On [x[i], x[i+1]] the spline is y[i] + b[i] h + c[i] h^2 + d[i] h^3 with
// h = x - x[i]; b[n-1] is the slope at the last point, c[n-1] and d[n-1]
// hold work values. End conditions: ibeg (iend) below 1 not-a-knot, 1 the
// slope vbeg (vend), above 1 the second derivative vbeg (vend). With fewer
// than 3 points or abscissae not strictly increasing, b, c and d are left
// as they were.
RADIXA_EXPORT void cbspl(const float* x, const float* y, float* b, float* c, float* d, int n, int ibeg, int iend,
                         float vbeg, float vend);

typedef float (*ZeroInProc)(RadixaFunction, float, float, float, float);
typedef void (*PNIProc)(float, float, float, float*, int*);
typedef void (*cbsplProc)(const float*, const float*, float*, float*, float*, int, int, int, float, float);
}

namespace zk {
// The name the library is loaded by, and what a caller says when it cannot
// be loaded or lacks a routine the caller needs.
inline constexpr const char* kRadixaLibrary = "Radixa.DLL";
inline constexpr const char* kRadixaUnavailable = "Unable to load Radixa.DLL";
}  // namespace zk
