#pragma once
// Complete elliptic integrals from Carlson's symmetric forms, taking the
// complementary parameter 1 - m^2 as the caller computed it: near the edge
// of the load that difference is tiny and must not be formed from m.
namespace zk::chevron {

double CarlsonRF(double x, double y, double z);
double CarlsonRD(double x, double y, double z);
double CarlsonRJ(double x, double y, double z, double p);

// K and E of complementary parameter mc = 1 - m^2 (0 < mc <= 1).
double EllipticK(double mc);
double EllipticE(double mc);

}  // namespace zk::chevron
