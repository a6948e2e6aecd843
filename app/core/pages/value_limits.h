#pragma once
// Limits of the material values the engines can use, shared by the pages
// that edit them, with the messages the pages show when an entry is outside.
#include <cmath>

namespace zk::pages {

// Poisson's ratio of an elastic layer. The layered-elastic library and the
// finite-element solver divide by 1 - 2 nu, and the overlay design refuses
// a layer at 0.5 or above; so does every page that feeds them.
constexpr float kPoissonLimit = 0.5f;
constexpr const char* kPoissonBelowLimit = "Poisson's ratio must be less than 0.5.";
inline bool PoissonBelowLimit(float v) { return v < kPoissonLimit; }

// The radius of a load on the pavement: a tire's contact area or an FWD
// plate. The analysis evaluates the pavement out to its lateral boundary,
// up to 50 load radii, and the layered-elastic library takes radial
// distances up to 10000 in; every analysis of the layered pavement
// (finite elements, layered elastic, the overlay design, the
// backcalculation's forward model) is well inside this for a real load.
constexpr double kMaxLoadRadiusInches = 200.0;
constexpr double kMaxLoadRadiusMm = 5080.0;
inline double MaxLoadRadius(bool si) { return si ? kMaxLoadRadiusMm : kMaxLoadRadiusInches; }
// The contact radius of a wheel load on a tire pressure, in inches (lb,
// psi) or millimetres (N, kPa).
inline double ContactRadius(double load, double pressure, bool si) {
    const double pi = 3.14159265358979323846;
    return si ? std::sqrt(load / (pi * pressure * 0.001)) : std::sqrt(load / (pi * pressure));
}

}  // namespace zk::pages
