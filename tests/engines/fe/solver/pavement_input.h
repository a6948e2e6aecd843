#pragma once
// Solver inputs of whole pavements, filled as the input reader leaves them
// (densities lb/cu.ft, cohesions psf, friction angles in degrees), for the
// whole-run tests and the benchmark.
#include "engines/fe/solver/fe_run_data.h"

#include <cmath>
#include <string>
#include <vector>

namespace zk_fe_test {

namespace zsolver = zk::fe::solver;

inline zsolver::Layer LinearLayer(const char* name, float thickness, float modulus, float poisson,
                                  float density = 145.0f, float ko = 0.5f) {
    zsolver::Layer l;
    l.name = name;
    l.name.resize(zsolver::kLayerNameLength, ' ');
    l.type = zsolver::kAsphalt;
    l.thickness = thickness;
    l.modulus = modulus;
    l.poisson = poisson;
    l.density = density;
    l.ko = ko;
    return l;
}

// Power law of the bulk stress (model 0) or of the major stress (model 1).
inline zsolver::Layer GranularLayer(const char* name, float thickness, float k1, float k2, int model = 0) {
    zsolver::Layer l = LinearLayer(name, thickness, 0.0f, 0.4f, 125.0f, 0.6f);
    l.type = zsolver::kGranular;
    l.cohesion = 0.0f;
    l.frictionAngle = 45.0f;
    l.k1 = k1;
    l.k2 = k2;
    l.granularModel = model;
    return l;
}

// Bilinear law: breakpoint deviator K1 (psi), modulus K2 there (psi),
// slopes K3 before and K4 after it.
inline zsolver::Layer CohesiveLayer(const char* name, float thickness, float k1, float k2, float k3, float k4) {
    zsolver::Layer l = LinearLayer(name, thickness, 0.0f, 0.45f, 120.0f, 0.6f);
    l.type = zsolver::kCohesive;
    l.cohesion = 1000.0f;  // psf
    l.frictionAngle = 10.0f;
    l.k1 = k1;
    l.k2 = k2;
    l.k3 = k3;
    l.k4 = k4;
    return l;
}

struct PavementCase {
    std::string base = "run";  // result files <base>.cxo, .rplt, .vplt, .cxs
    float wheelLoad = 9000.0f, tirePressure = 80.0f;
    std::vector<zsolver::Layer> layers;
    std::vector<int> layerElements;
    int zones[zsolver::kZones] = {1, 1, 1, 1};
    int lateralFactor = 40;
    int bottomFlag = 0;
    float bottomModulus = 0.0f, bottomPoisson = 0.0f;
    std::vector<float> depths{0.0f}, radii{0.0f};
    bool summary = true;  // fatigue life and rut depth wanted
};

inline zsolver::RunInput PavementInput(const PavementCase& c) {
    zsolver::RunInput in;
    auto field = [](std::string s, int n) {
        s.resize(static_cast<std::size_t>(n), ' ');
        return s;
    };
    in.wheelLoad = c.wheelLoad;
    in.tirePressure = c.tirePressure;
    in.medPath = field("/data/" + c.base + ".med", zsolver::kPathLength);
    in.baseName = field(c.base, zsolver::kPathLength);
    in.reportName = field(c.base + ".cxo", zsolver::kPathLength);
    in.summaryName = field(c.base + ".cxs", zsolver::kPathLength);
    in.units = zsolver::kEnglish;
    for (std::string* t : {&in.route, &in.region, &in.controlSection, &in.lane, &in.jobNo, &in.trialNo})
        *t = field("", zsolver::kTitleLength);
    in.description = field("", zsolver::kDescriptionLength);
    in.summaryFlag = c.summary ? "y  " : "n  ";
    if (c.summary) {
        in.allowableDamage = 0.7f;
        in.allowableRut = 0.5f;
        in.airTemperature = 59.0f;
        in.viscosity = 270.0f;
    }
    in.layerCount = static_cast<int>(c.layers.size());
    float total = 0.0f;
    for (int k = 0; k < in.layerCount; ++k) {
        in.layers[k] = c.layers[k];
        in.layerElements[k] = c.layerElements[k];
        total += c.layers[k].thickness;
    }
    in.nHorizontal = static_cast<int>(c.depths.size());
    in.nVertical = static_cast<int>(c.radii.size());
    for (int i = 0; i < in.nHorizontal; ++i) in.sectionDepth[i] = c.depths[i];
    for (int i = 0; i < in.nVertical; ++i) in.sectionRadius[i] = c.radii[i];
    in.lateralFactor = c.lateralFactor;
    in.bottomFlag = c.bottomFlag;
    in.bottomModulus = c.bottomModulus;
    in.bottomPoisson = c.bottomPoisson;
    for (int k = 0; k < zsolver::kZones; ++k) in.zoneElements[k] = c.zones[k];
    // As the run document works them out, in single precision.
    in.contactRadius = std::sqrt(c.wheelLoad / (c.tirePressure * 3.141592654f));
    in.totalThickness = total;
    in.lateralExtent = static_cast<float>(c.lateralFactor) * in.contactRadius;
    return in;
}

// The typical pavement: asphalt 4 in, granular base 8 in, cohesive
// subgrade 50.5 in on the flexible bottom; 9000 lb at 80 psi. Its default
// mesh (the mesh rules at a lateral boundary of 27 contact radii) is 88
// elements across and 40 down.
inline PavementCase TypicalPavement() {
    PavementCase c;
    c.layers = {LinearLayer("Asphalt", 4.0f, 500000.0f, 0.35f), GranularLayer("Base", 8.0f, 3000.0f, 0.5f),
                CohesiveLayer("Subgrade", 50.5f, 6.2f, 7680.0f, 1100.0f, 178.0f)};
    c.layerElements = {7, 8, 25};
    const int zones[4] = {11, 11, 11, 55};
    for (int k = 0; k < 4; ++k) c.zones[k] = zones[k];
    c.lateralFactor = 27;
    c.depths = {0.0f, 4.0f, 12.0f};
    c.radii = {0.0f, 12.0f};
    return c;
}

// The same pavement on the largest mesh a run may have: 120 across, 80 down.
inline PavementCase LargestPavement() {
    PavementCase c = TypicalPavement();
    c.layerElements = {10, 16, 54};
    const int zones[4] = {15, 20, 25, 60};
    for (int k = 0; k < 4; ++k) c.zones[k] = zones[k];
    c.lateralFactor = 40;
    return c;
}

}  // namespace zk_fe_test
