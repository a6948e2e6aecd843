#pragma once
// An FWD data file of a test road for the journey tests: `locations` test
// points 100 ft apart on the three-layer pavement of a new Backcalculation (13.5 in of asphalt
// on 11 in of base) whose asphalt and subgrade
// moduli wander along the road, each basin computed with the layered-elastic
// forward model at a 9000 lb load on a 5.91 in plate and written in the
// Torv format (four drops per location, deflections in mils).
#include "engines/backcalc/chevronx.h"
#include "tests/libs/fwdimport/torv_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bk_journey {

inline std::vector<double> Basin(double acKsi, double baseKsi, double subgradeKsi, double load) {
    using namespace zk::rendal;
    LayeredSystem sys;
    sys.n = 3;
    sys.load = load;
    sys.pressure = load / (3.14159265358979 * 5.91 * 5.91);
    sys.poisson[0] = 0.35;
    sys.poisson[1] = 0.40;
    sys.poisson[2] = 0.45;
    sys.thickness[0] = 13.5;
    sys.thickness[1] = 11.0;
    const double r[7] = {0, 8, 12, 18, 24, 36, 60};
    double z[1] = {0};
    double out[1][kChevronxRowSlots] = {};
    const double E[3] = {acKsi * 1000, baseKsi * 1000, subgradeKsi * 1000};
    int negative = 0;
    Chevronx(sys, 7, 1, r, z, out, E, negative);
    std::vector<double> mils;
    for (int j = 0; j < 7; ++j) mils.push_back(std::fabs(out[0][j]) * 1000.0);
    return mils;
}

// What a survey of the road may lack.
struct RoadOptions {
    int locations = 12;
    bool withoutOuterSensor = false;  // the 60-in sensor is not in the file at all
    const char* deadOuterSensor = nullptr;  // else: its field at every drop reads this
    int unreadableTemperatureAt = -1;       // this location's first drop reads "ERR" for its temperature
};

// The temperature every drop of location k reads (F).
inline double RoadTemperature(int k) { return 70 + 0.2 * k; }

inline std::string RoadFile(const RoadOptions& o) {
    torv_test::TorvFixture f;
    if (o.withoutOuterSensor) {
        f.positions.pop_back();
        f.offsets.pop_back();
    }
    for (int k = 0; k < o.locations; ++k) {
        const double ac = 450 + 150 * std::sin(0.7 * k);
        const double subgrade = 12 + 3 * std::cos(0.45 * k);
        const double load = 9000 + 60 * ((k % 3) - 1);
        const std::vector<double> basin = Basin(ac, 30, subgrade, load);
        for (int drop = 1; drop <= 4; ++drop) {
            torv_test::DropRow row;
            row.station = 100.0 * k;
            row.drop = drop;
            row.load = load;
            row.deflections = basin;
            row.temperature = RoadTemperature(k);
            char minute[16];
            std::snprintf(minute, sizeof minute, "%02d:%02d:00", 10 + k / 60, k % 60);
            row.time = drop == 4 ? minute : "09:59:5" + std::to_string(drop);
            std::string line = f.Row(row);
            if (o.deadOuterSensor && !o.withoutOuterSensor)
                line = f.WithText(line, f.DeflectionColumn(6), f.kDeflW, o.deadOuterSensor);
            if (k == o.unreadableTemperatureAt && drop == 1)
                line = f.WithText(line, f.TemperatureColumn(), f.kTempW, "ERR");
            f.data.push_back(line);
        }
    }
    return f.Text();
}

inline std::string RoadFile(int locations) {
    RoadOptions o;
    o.locations = locations;
    return RoadFile(o);
}

}  // namespace bk_journey
