#pragma once
// Limits of the material values the engines can use, shared by the pages
// that edit them, with the messages the pages show when an entry is outside.
#include <cmath>
#include <cstdio>
#include <string>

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
// An FWD's load plate, typed on the FWD Config. page or read from an FWD
// file: from an inch (a light deflectometer's plate is three) up to the
// load radius above. A radius of next to nothing leaves the backcalculation
// without a converged location.
constexpr double kMinPlateRadiusInches = 1.0;
constexpr double kMinPlateRadiusMm = 25.4;
inline double MinPlateRadius(bool si) { return si ? kMinPlateRadiusMm : kMinPlateRadiusInches; }
// What is wrong with a plate radius, in inches or mm; empty when nothing.
inline std::string PlateRadiusProblem(double radius, bool si) {
    if (!(radius > 0)) return "Load plate radius must be greater than 0.";
    char buf[80];
    if (!(radius >= MinPlateRadius(si))) {
        std::snprintf(buf, sizeof buf, "Load plate radius must be at least %s.", si ? "25.4 mm" : "1 inch");
        return buf;
    }
    if (!(radius <= MaxLoadRadius(si))) {
        std::snprintf(buf, sizeof buf, "Load plate radius must not be greater than %.0f %s.", MaxLoadRadius(si),
                      si ? "mm" : "inches");
        return buf;
    }
    return {};
}

// The contact radius of a wheel load on a tire pressure, in inches (lb,
// psi) or millimetres (N, kPa).
inline double ContactRadius(double load, double pressure, bool si) {
    const double pi = 3.14159265358979323846;
    return si ? std::sqrt(load / (pi * pressure * 0.001)) : std::sqrt(load / (pi * pressure));
}

}  // namespace zk::pages
