#pragma once
// The asphalt fatigue model and the rut-depth model that turn a pavement's
// critical responses into allowable ESAL applications. Shared by the
// layered-elastic library and the finite-element solver so both summaries
// give the same lives for the same responses. Header only: the solver
// uses it without linking the layered-elastic code.
//
// Lengths in inches, moduli in psi, strains as magnitudes, viscosity in
// centistokes, temperature in degrees F. The allowable damage enters the
// fatigue model as the percentage the engineer types (10 to 90), as in the
// overlay design: as a fraction, 0.008 x D would move the life by at most
// 1.5 % over the whole range and the input would do next to nothing.
#include <cmath>
#include <string>

namespace zk::pavement {

struct LifeInputs {
    double surfaceDeflection = 0;  // d0
    double damagePercent = 0;      // allowable damage, percent
    double tensileStrain = 0;      // et, bottom of layer 1
    double asphaltThickness = 0;   // h1
    double viscosity = 0;
    double airTemperature = 0;
    double rutDepth = 0;  // allowable
    double asphaltModulus = 0, baseModulus = 0, subgradeModulus = 0;
    double baseStrain = 0;      // eb, vertical at the top of layer 2
    double subgradeStrain = 0;  // es, vertical at the top of the roadbed
};

// A life, or why there is none (a sentence starting "not available: ").
struct LifeValues {
    bool fatigueAvailable = false, rutAvailable = false;
    double fatigue = 0, rut = 0;
    std::string fatigueWhy, rutWhy;
};

inline LifeValues PavementLives(const LifeInputs& x) {
    LifeValues L;
    const double d0 = x.surfaceDeflection, et = x.tensileStrain, h1 = x.asphaltThickness, v = x.viscosity;
    const double eAC = x.asphaltModulus, eBase = x.baseModulus, eSg = x.subgradeModulus;
    auto need = [](double value, const char* what, std::string* why) {
        if (value > 0.0) return true;
        if (why->empty()) *why = std::string("not available: ") + what + " is not above 0";
        return false;
    };
    bool ok = need(d0, "the surface deflection", &L.fatigueWhy);
    ok = need(et, "the tensile strain at the bottom of layer 1", &L.fatigueWhy) && ok;
    ok = need(v, "the kinematic viscosity", &L.fatigueWhy) && ok;
    ok = need(eBase, "the base modulus (layer 2 is the roadbed)", &L.fatigueWhy) && ok;
    if (ok) {
        const double S = 13.965 - 1.5 * std::log(d0) + 0.008 * x.damagePercent - 0.097 * std::log(et) +
                         1.51 * std::log(h1) - 1.529 * std::log(v) + 0.023 * std::log(eAC) - 0.446 * std::log(eBase) -
                         0.658 * std::log(eSg);
        L.fatigue = std::pow(10.0, S);
        L.fatigueAvailable = std::isfinite(L.fatigue);
        if (!L.fatigueAvailable) L.fatigueWhy = "not available: beyond the range of numbers";
    }
    ok = need(d0, "the surface deflection", &L.rutWhy);
    ok = need(v, "the kinematic viscosity", &L.rutWhy) && ok;
    if (ok) {
        const double den = -0.016 * h1 + 0.033 * std::log(d0) + 0.011 * x.airTemperature - 0.01 * std::log(v);
        if (den == 0.0) {
            L.rutWhy = "not available: the rut model divides by 0 for these data";
        } else {
            const double Q = x.rutDepth / den;
            const double R = 0.657 * std::pow(1000.0 * x.baseStrain, 0.097) - 2.703 +
                             0.271 * std::pow(1000.0 * x.subgradeStrain, 0.883);
            L.rut = std::exp((Q - R + 0.034 * std::log(eAC / eSg)) / 0.258);
            L.rutAvailable = std::isfinite(L.rut);
            if (!L.rutAvailable) L.rutWhy = "not available: beyond the range of numbers";
        }
    }
    return L;
}

}  // namespace zk::pavement
