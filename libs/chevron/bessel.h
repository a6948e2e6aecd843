#pragma once
// Bessel functions of the first kind, orders 0 and 1, for x >= 0, to about
// 1e-15 absolute. The Hankel integrals call them hundreds of thousands of
// times per run, so they avoid the general-order library routine.
namespace zk::chevron {

void BesselJ01(double x, double* j0, double* j1);

}  // namespace zk::chevron
