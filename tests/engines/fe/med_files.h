#pragma once
// Small Mechanistic Analysis files written field by field, in file order,
// for the finite-element program's tests. The layout is spelled out here
// on its own, so the program's reader is checked against it rather than
// against the main program's writer.
#include "platform/archive.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cvx_test {

struct MedLayer {
    std::string name;
    std::int32_t type = 0;  // 0 linear, 1 granular, 2 cohesive
    float thickness = 0, modulus = 0, poisson = 0;
    float density = 0, ko = 0;
    float cohesion = 0, friction = 0, k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    std::int32_t granularModel = 0;
};

struct Med {
    std::string version = "Corvex 1.0";
    std::uint32_t flags = 1;
    std::string baseName = "stored";
    // Control Section, Region, Job No., Lane, Route, Trial No., Description
    std::string titles[7] = {"CS-12", "Region 5", "J-7", "Lane 2", "Route 66", "T1", "First line\r\nSecond line"};
    std::vector<MedLayer> layers;
    float wheelLoad = 9000, tirePressure = 100;
    std::int32_t performanceFlag = 0;
    float fatigue = 70, rutDepth = 0.4f, airTemperature = 45, viscosity = 270;
    std::vector<float> depths{4, 16};
    std::vector<float> radii{0};
    std::int32_t lateral = 40;
    std::int32_t bottom = 1;
    float rigidModulus = 2000000, rigidPoisson = 0.45f;
    std::int32_t zones[4] = {2, 3, 2, 4};
    std::vector<std::int32_t> layerElements{2, 3, 4};
    // The asphalt sublayers: thickness, modulus, density, Poisson's ratio,
    // Ko. They make up layer 1 (4 in, 500000 psi, 145, 0.35, 0.5), which is
    // computed from them again whenever the units change.
    float sublayers[3][5] = {
        {1.5f, 500000, 145, 0.35f, 0.5f}, {1.5f, 500000, 145, 0.35f, 0.5f}, {1.0f, 500000, 145, 0.35f, 0.5f}};

    // Three layers, one of each model.
    static Med ThreeLayers() {
        Med m;
        MedLayer ac;
        ac.name = "AC";
        ac.type = 0;
        ac.thickness = 4;
        ac.modulus = 500000;
        ac.poisson = 0.35f;
        ac.density = 145;
        ac.ko = 0.5f;
        MedLayer base;
        base.name = "Base";
        base.type = 1;
        base.thickness = 12;
        base.poisson = 0.4f;
        base.cohesion = 0;
        base.friction = 40;
        base.density = 130;
        base.ko = 0.6f;
        base.k1 = 5000;
        base.k2 = 0.5f;
        base.granularModel = 1;
        MedLayer sub;
        sub.name = "Subgrade";
        sub.type = 2;
        sub.thickness = 100;
        sub.poisson = 0.45f;
        sub.cohesion = 1000;
        sub.friction = 0;
        sub.density = 120;
        sub.ko = 0.8f;
        sub.k1 = 5000;
        sub.k2 = 1000;
        sub.k3 = 2;
        sub.k4 = 3;
        m.layers = {ac, base, sub};
        return m;
    }

    std::vector<std::uint8_t> Bytes() const {
        zk::Archive ar = zk::Archive::ForStoring();
        ar << version << flags << baseName;
        for (const std::string& t : titles) ar << t;
        // The generic stack: the count, then seven rows of name, thickness,
        // modulus, Poisson's ratio.
        ar << static_cast<std::int32_t>(layers.size());
        for (std::size_t i = 0; i < 7; ++i) {
            const MedLayer l = i < layers.size() ? layers[i] : MedLayer();
            ar << l.name << l.thickness << l.modulus << l.poisson;
        }
        for (const MedLayer& l : layers) {
            ar << l.type;
            if (l.type == 0) ar << l.density << l.ko;
            if (l.type == 1) ar << l.cohesion << l.friction << l.density << l.ko << l.k1 << l.k2 << l.granularModel;
            if (l.type == 2) ar << l.cohesion << l.friction << l.density << l.ko << l.k1 << l.k2 << l.k3 << l.k4;
        }
        for (const auto& sub : sublayers)
            for (float v : sub) ar << v;
        ar << wheelLoad << tirePressure << performanceFlag;
        if (performanceFlag == 0) ar << fatigue << rutDepth << airTemperature << viscosity;
        ar << static_cast<std::int32_t>(depths.size()) << static_cast<std::int32_t>(radii.size());
        for (float d : depths) ar << d;
        for (float r : radii) ar << r;
        ar << lateral << bottom;
        if (bottom == 1) ar << rigidModulus << rigidPoisson;
        for (std::int32_t z : zones) ar << z;
        for (std::int32_t e : layerElements) ar << e;
        return ar.Buffer();
    }

    std::string ByteString() const {
        const std::vector<std::uint8_t> b = Bytes();
        return std::string(b.begin(), b.end());
    }
};

}  // namespace cvx_test
