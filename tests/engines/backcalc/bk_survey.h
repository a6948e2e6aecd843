#pragma once
// A falling-weight survey as a backcalculation input file: one drop per
// location, nine sensors, four pavement layers, the heat-transfer
// temperature correction and a few deleted readings; optionally a stiff
// layer, at a fixed or a varied depth. Deterministic: the moduli of each location
// come from a fixed pseudo-random spread and its basin from the forward
// model, rounded to 0.01 mil, so the same file is written every time (the
// report echoes every deflection, so a reference run pins the file too).
// Shared by the reference-run test and the engine benchmark.

#include <cmath>
#include <cstdint>
#include <string>

#include "engines/backcalc/chevronx.h"
#include "tests/engines/backcalc/bkinput_files.h"

namespace zk::rendal {
namespace testfiles {

struct SurveyOptions {
    int locations = 50;
    bool stiffLayer = false;
    bool varyDepth = false;  // of the stiff layer, from the 240-in start
};

// A pseudo-random factor in [lo, hi] from a 32-bit linear congruential
// sequence.
class Spread {
public:
    explicit Spread(std::uint32_t seed) : state_(seed) {}
    double Next(double lo, double hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<double>(state_ >> 8) / 16777216.0;
    }

private:
    std::uint32_t state_;
};

inline double Hundredths(double v) { return std::floor(v * 100.0 + 0.5) / 100.0; }

inline InputValues Survey(const SurveyOptions& o) {
    InputValues s;
    s.docName = "survey.bkd";
    s.fwdPath = "/data/fwd/survey.fwd";
    s.base = "survey";
    s.description = "Survey of the westbound lane";
    s.layers = 4;
    s.radius = 5.91;
    s.gradientInterval = 3;
    s.maxIterations = 10;
    s.modulusTolerance = 1.0;
    s.rmsTolerance = 1.5;
    s.sensors = 9;
    s.varyThickness = "n";
    s.varyLayer = 2;
    s.layerNames = {"AC", "Base", "Subbase", "Subgrade", "Layer 5"};
    s.thickness = {5, 12, 18, 0, 0};
    s.poisson = {0.35, 0.40, 0.45, 0.45, 0.35};
    s.seed = {450000, 40000, 18000, 9000, 0};
    s.minimum = {100000, 5000, 3000, 2000, 0};
    s.maximum = {3000000, 300000, 100000, 60000, 0};
    s.offsets = {0, 8, 12, 18, 24, 36, 48, 60, 72, 0};
    s.weights = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    s.stiffModulus = 1000000;
    s.stiffPoisson = 0.35;
    s.includeStiff = o.stiffLayer ? "y" : "n";
    s.varyDepth = o.stiffLayer && o.varyDepth ? "y" : "n";
    s.stiffDepth = 240;
    s.basinCode = 2;
    s.first = 0;
    s.last = o.locations - 1;

    // Deflections in mils: the layered-elastic response of moduli spread
    // around the seeds (and of a stiff layer at a spread depth), with a
    // measurement scatter of 1 per cent, rounded to 0.01 mil.
    Spread spread(20261217u);
    s.records.clear();
    for (int i = 0; i < o.locations; ++i) {
        Record r;
        r.location = i;
        r.load = Hundredths(spread.Next(8700, 9300));
        r.temperature = Hundredths(spread.Next(72, 104));
        r.time = 0.36 + 0.0001 * std::floor(2400.0 * i / o.locations);  // through the day
        LayeredSystem sys;
        sys.n = o.stiffLayer ? 5 : 4;
        sys.load = r.load;
        sys.pressure = r.load / (3.14159265358979323846 * s.radius * s.radius);
        double E[5] = {spread.Next(300000, 700000), spread.Next(25000, 60000), spread.Next(12000, 25000),
                       spread.Next(6000, 14000), s.stiffModulus};
        const double bedrock = spread.Next(180, 320);
        for (int l = 0; l < sys.n; ++l) sys.poisson[l] = l < 4 ? s.poisson[l] : s.stiffPoisson;
        for (int l = 0; l < 3; ++l) sys.thickness[l] = s.thickness[l];
        sys.thickness[3] = bedrock - 35.0;
        double z[1] = {0.0};
        double w[1][kChevronxRowSlots] = {};
        int negative = 0;
        Chevronx(sys, s.sensors, 1, s.offsets.data(), z, w, E, negative);
        for (int j = 0; j < s.sensors; ++j)
            r.deflections.push_back(Hundredths(1000.0 * w[0][j] * spread.Next(0.99, 1.01)));
        s.records.push_back(r);
    }
    s.tempAnswer = "y";
    s.tempModel = 2;
    s.refTemp = 20;
    // The first sensor of location 4 and the last of location 21 were bad;
    // location 11 was not measured properly at all.
    s.deletions = {{"3", "0"}, {"10", "a"}, {"20", "8"}};
    return s;
}

}  // namespace testfiles
}  // namespace zk::rendal
