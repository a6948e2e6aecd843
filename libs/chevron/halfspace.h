#pragma once
// Closed forms of the Lipschitz-Hankel integrals of a uniform circular load
// of radius a on a homogeneous half-space, at radius r >= 0 and depth z >= 0:
//   F0 = int e^-kz J0(kr) J1(ka) dk        F1 = int k e^-kz J0(kr) J1(ka) dk
//   G0 = int e^-kz J1(kr) J1(ka) dk        G1 = int k e^-kz J1(kr) J1(ka) dk
//   Fm = int e^-kz J0(kr) J1(ka) / k dk    Gm = int e^-kz J1(kr) J1(ka) / k dk
// (all from 0 to infinity). F0 is the solid angle of the loaded disc over
// 2 pi a, F1 and G1 its derivatives (the field of a current loop), G0 the
// loop's vector potential; Fm and Gm come from one-dimensional integrals of
// F0. At z = 0 they are the classical surface values, steps at r = a.
// The layered solution subtracts these from its first-layer kernel, so its
// Hankel integrals converge at the surface and under the edge of the load.
namespace zk::chevron {

struct HalfSpaceIntegrals {
    double F0, F1, Fm;
    double G0_r;  // G0 / r (finite on the axis)
    double G1;
    double Gm_r;  // Gm / r (finite on the axis)
};

HalfSpaceIntegrals EvaluateHalfSpace(double a, double r, double z);

// The solid-angle integral alone (exposed for tests).
double HalfSpaceF0(double a, double r, double z);

}  // namespace zk::chevron
