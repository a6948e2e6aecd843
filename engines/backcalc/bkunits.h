#pragma once
// Units of the backcalculation core. The solver computes in English units
// (inches, lb, psi, degrees F, deflections in inches); an SI run is
// converted to English before each location and back after it, and values
// are converted one by one for the reports.

#include "engines/backcalc/bkrun.h"

namespace zk::rendal {

// Factors from English to SI.
constexpr double kInchToMm = 25.4;
constexpr double kPsiToKPa = 6.894757;
constexpr double kMilToMicron = 25.4;
constexpr double kLbToNewton = 4.448222;

// Fills the label table and the factors. The temperature labels start with
// byte 0xF8, the degree sign of code page 437, written to reports as is.
void setunits(BkUnits& units);

// Converts the run data in place: English to SI when run.in.units is 2,
// SI to English when it is 1 (the driver sets the code to 1 for the way in
// and restores it). Every storage slot is converted, used or not. Any other
// code converts nothing.
void convunits(BkRunData& run);

// One value in a run's output units: unchanged when the units code is not
// 2 (English), else converted to SI.
double cvlen(int units, double v);   // inches to mm
double cvmod(int units, double v);   // psi to kPa
double cvdefl(int units, double v);  // mils to microns (or inches to mm)
double cvload(int units, double v);  // lb to N
double cvtemp(int units, double v);  // degrees F to C

}  // namespace zk::rendal
