/*
 * Run data is converted in place and in both directions by one routine, so the units code must
 * name the target system when it is called. The report helpers go only from English to SI and
 * return a new value. Both share the header's factors; temperature has its own formulas because it
 * needs an offset.
 */
#include "engines/backcalc/bkunits.h"

#include <string>

namespace zk::rendal {
namespace {

// Degrees F to C and back. Exact 5/9 in double precision, so an SI run
// comes back from a location with its temperatures unchanged.
double FahrenheitToCelsius(double t) { return (t - 32.0) * 5.0 / 9.0; }
double CelsiusToFahrenheit(double t) { return t * 9.0 / 5.0 + 32.0; }

}  // namespace

// Labels are padded to seven characters so columns line up. The degree byte is a separate literal
// because a hex escape would swallow the following F or C as further digits. Temperature's factor
// is 0 since no single multiplier converts it.
void setunits(BkUnits& units) {
    auto set = [&units](BkQuantity q, const char* en, const char* si, double factor) {
        const int i = static_cast<int>(q);
        units.label[i][0] = std::string(en);
        units.label[i][1] = std::string(si);
        units.factor[i] = factor;
    };
    set(BkQuantity::Length, "inches ", "mm     ", kInchToMm);
    set(BkQuantity::Modulus, "psi    ", "kPa    ", kPsiToKPa);
    set(BkQuantity::Deflection, "mils   ", "microns", kMilToMicron);
    set(BkQuantity::Load, "lbs    ", "Newtons", kLbToNewton);
    set(BkQuantity::Temperature,
        "\xF8"
        "F     ",
        "\xF8"
        "C     ",
        0.0);
    set(BkQuantity::LargeModulus, "ksi    ", "MPa    ", kPsiToKPa);
}

// Nothing records which system the data is in, so a second call with the same code scales
// everything again.
void convunits(BkRunData& run) {
    BkRun& in = run.in;
    BkWorking& w = run.work;
    bool toSI;
    if (in.units == kUnitsSI)
        toSI = true;
    else if (in.units == kUnitsEnglish)
        toSI = false;
    else
        return;
    // A length of 10 becomes 254 towards SI, and 254 / 25.4 gives 10 again.
    auto scale = [toSI](double& v, double f) { v = toSI ? v * f : v / f; };
    auto temp = [toSI](double& v) { v = toSI ? FahrenheitToCelsius(v) : CelsiusToFahrenheit(v); };

    scale(in.plateRadius, kInchToMm);
    scale(in.stiffDepth, kInchToMm);
    for (double& v : in.thickness) scale(v, kInchToMm);
    for (double& v : in.offset) scale(v, kInchToMm);
    for (double& v : w.resultDepth) scale(v, kInchToMm);

    scale(in.stiffModulus, kPsiToKPa);
    for (int i = 0; i < kMaxLayers; ++i) {
        scale(in.seedModulus[i], kPsiToKPa);
        scale(in.minModulus[i], kPsiToKPa);
        scale(in.maxModulus[i], kPsiToKPa);
        scale(w.moduli[i], kPsiToKPa);
    }
    for (auto& row : w.resultModuli)
        for (double& v : row) scale(v, kPsiToKPa);

    for (double& v : w.basin) scale(v, kMilToMicron);
    scale(w.load, kLbToNewton);
    scale(in.targetLoad, kLbToNewton);
    temp(w.temperature);
    // An unused temperature slot holding 0 does not stay 0: towards SI it becomes about -17.8.
    for (BkDataSet& d : in.data) {
        for (double& v : d.deflection) scale(v, kMilToMicron);
        scale(d.load, kLbToNewton);
        temp(d.temperature);
    }
}

// The argument must still be in English units.
double cvlen(int units, double v) { return units == kUnitsSI ? v * kInchToMm : v; }
double cvmod(int units, double v) { return units == kUnitsSI ? v * kPsiToKPa : v; }
double cvdefl(int units, double v) { return units == kUnitsSI ? v * kMilToMicron : v; }
double cvload(int units, double v) { return units == kUnitsSI ? v * kLbToNewton : v; }
double cvtemp(int units, double v) { return units == kUnitsSI ? (v - 32.0) * 5.0 / 9.0 : v; }

}  // namespace zk::rendal
