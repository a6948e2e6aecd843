#pragma once
// e^(-m h) at many points at once, to the bit of the C library's exp: the
// library's own steps and constants, four points to a vector, where the
// processor and the library allow it.

namespace zk::rendal {

// True where the processor has AVX2 and fused multiply-adds (and the system
// keeps their registers), so that code built for them can run.
bool FusedMultiplyAddsAvailable();

// True where library_exps gives the library's exp to the bit: the
// processor has AVX2 and FMA, and the library's exp has been found to
// take the same steps (checked once, at the first call).
bool LibraryExpsAvailable();

// e[k] = exp(-m[k] h), and mh[k] = m[k] h where mh is given, for k < count
// and -m[k] h within -68..0 (where the library's exp is not special-cased).
// Only where LibraryExpsAvailable().
void library_exps(const double* m, int count, double h, double* e, double* mh);

}  // namespace zk::rendal
