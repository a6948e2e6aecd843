#pragma once
// Run data of a backcalculation built in the test: a pavement of known
// moduli whose surface deflections are computed with the forward model, so
// the backcalculation has an exact answer to find.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/backcalc/bkrun.h"
#include "engines/backcalc/bkunits.h"
#include "engines/backcalc/chevronx.h"

namespace zk::rendal::test {

struct Pavement {
    std::vector<double> thickness;  // pavement layers (the last one's unused without a stiff layer)
    std::vector<double> poisson;
    std::vector<double> moduli;  // the truth
    bool stiff = false;
    double stiffModulus = 1.0e6;
    double stiffPoisson = 0.35;
    double stiffDepth = 0;  // to the top of the stiff layer
};

inline const double kOffsets[kMaxSensors] = {0, 8, 12, 18, 24, 36, 48, 60, 72, 84};

// Surface deflections (inches) of a pavement for `sensors` sensors.
inline std::vector<double> SurfaceBasin(const Pavement& pv, double load, double radius, int sensors) {
    LayeredSystem sys;
    const int np = static_cast<int>(pv.moduli.size());
    sys.n = np + (pv.stiff ? 1 : 0);
    sys.load = load;
    sys.pressure = load / (4.0 * std::atan(1.0) * radius * radius);
    double E[kMaxLayers] = {};
    double above = 0;
    for (int i = 0; i < np; ++i) {
        sys.poisson[i] = pv.poisson[i];
        E[i] = pv.moduli[i];
        if (i + 1 < sys.n) {
            sys.thickness[i] = pv.thickness[i];
            if (i + 1 < np) above += pv.thickness[i];
        }
    }
    if (pv.stiff) {
        sys.thickness[np - 1] = pv.stiffDepth - above;
        sys.poisson[np] = pv.stiffPoisson;
        E[np] = pv.stiffModulus;
    }
    double z[kMaxLayers] = {0};
    double c[kMaxLayers][kChevronxRowSlots] = {};
    int negative = 0;
    const int status = Chevronx(sys, sensors, 1, kOffsets, z, c, E, negative);
    EXPECT_EQ(status, kChevronxOk);
    return std::vector<double>(c[0], c[0] + sensors);
}

// A run of one location (basin code 2, position 1) in English units whose
// basin is that of `pv`; seeds, bounds and tolerances as given.
inline void MakeRun(BkRunData& run, const Pavement& pv, const std::vector<double>& seeds, int sensors = 7,
                    double load = 9000, double radius = 5.9) {
    run = BkRunData{};
    setunits(run.units);
    BkRun& in = run.in;
    in.units = kUnitsEnglish;
    in.layers = static_cast<int>(pv.moduli.size());
    const char* names[kMaxLayers] = {"AC", "Base", "Subbase", "Subgrade", "Layer 5"};
    for (int i = 0; i < kMaxLayers; ++i) {
        in.layerName[i] = names[i];
        in.layerName[i].resize(kLayerNameWidth, ' ');
    }
    in.plateRadius = radius;
    in.gradientInterval = 1;
    in.maxIterations = 25;
    in.modulusTolerance = 0.1;
    in.rmsTolerance = 0.01;
    in.pavementType = 1;
    in.sensors = sensors;
    in.varyThickness = 'N';
    in.varyLayer = 0;
    for (int i = 0; i < in.layers; ++i) {
        in.thickness[i] = pv.thickness[i];
        in.poisson[i] = pv.poisson[i];
        in.seedModulus[i] = seeds[i];
        in.minModulus[i] = 1000;
        in.maxModulus[i] = 5.0e6;
    }
    for (int j = 0; j < kMaxSensors; ++j) {
        in.offset[j] = kOffsets[j];
        in.weight[j] = j < sensors ? 1.0 : 0.0;
    }
    in.stiffModulus = pv.stiffModulus;
    in.stiffPoisson = pv.stiffPoisson;
    in.includeStiff = pv.stiff ? 'Y' : 'N';
    in.varyDepth = 'N';
    in.stiffDepth = pv.stiffDepth;
    in.basinCode = kBasinIndividual;
    in.first = 1;
    in.last = 1;
    in.dataSets = 1;
    in.tempCorrection = 'N';

    const std::vector<double> basin = SurfaceBasin(pv, load, radius, sensors);
    in.data[0].load = load;
    in.data[0].temperature = 77;
    in.data[0].time = 0.5;
    for (int j = 0; j < sensors; ++j) in.data[0].deflection[j] = basin[j] * 1000.0;

    run.locations = 1;
    BkWorking& w = run.work;
    w.location = 1;
    for (int j = 0; j < sensors; ++j) {
        w.basin[j] = basin[j];
        w.weight[j] = 1.0;
    }
    w.load = load;
    w.temperature = 77;
    for (int i = 0; i < kMaxLayers; ++i) w.moduli[i] = in.seedModulus[i];
    if (pv.stiff) {
        // The layer above the stiff layer reaches down to it.
        double above = 0;
        for (int i = 0; i + 1 < in.layers; ++i) above += in.thickness[i];
        in.thickness[in.layers - 1] = pv.stiffDepth - above;
    }
}

}  // namespace zk::rendal::test
