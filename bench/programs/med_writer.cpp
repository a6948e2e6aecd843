// Writes the finite-element program's input for the program benchmark: a
// Mechanistic Analysis file (.med) of the typical pavement (asphalt 4 in,
// granular base 8 in, cohesive subgrade 50.5 in on the flexible bottom,
// 9000 lb at 80 psi) on one of two meshes:
//
//   med_writer default FILE   the mesh rules' default: lateral boundary at
//                             27 contact radii, 88 elements across, 40 down
//   med_writer smallest FILE  the smallest mesh a run can have: lateral
//                             boundary at 10 contact radii (the data
//                             sheet's least), one element in each of the
//                             four zones and in each layer
//
// The result files are named after the base "bench" (bench.cxo, .cxs,
// .rplt, .vplt) in the program's current folder.
#include "tests/engines/fe/med_files.h"

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "default") && std::strcmp(argv[1], "smallest"))) {
        std::fprintf(stderr, "usage: med_writer default|smallest FILE\n");
        return 2;
    }
    cvx_test::Med m;
    m.baseName = "bench";
    cvx_test::MedLayer ac;
    ac.name = "Asphalt";
    ac.type = 0;
    ac.thickness = 4;
    ac.modulus = 500000;
    ac.poisson = 0.35f;
    ac.density = 145;
    ac.ko = 0.5f;
    cvx_test::MedLayer base;
    base.name = "Base";
    base.type = 1;
    base.thickness = 8;
    base.poisson = 0.4f;
    base.friction = 45;
    base.density = 125;
    base.ko = 0.6f;
    base.k1 = 3000;
    base.k2 = 0.5f;
    cvx_test::MedLayer sub;
    sub.name = "Subgrade";
    sub.type = 2;
    sub.thickness = 50.5f;
    sub.poisson = 0.45f;
    sub.cohesion = 1000;
    sub.friction = 10;
    sub.density = 120;
    sub.ko = 0.6f;
    sub.k1 = 6.2f;
    sub.k2 = 7680;
    sub.k3 = 1100;
    sub.k4 = 178;
    m.layers = {ac, base, sub};
    for (auto& s : m.sublayers) {
        s[1] = 500000;
        s[2] = 145;
        s[3] = 0.35f;
        s[4] = 0.5f;
    }
    m.sublayers[0][0] = 1.5f;
    m.sublayers[1][0] = 1.5f;
    m.sublayers[2][0] = 1.0f;
    m.wheelLoad = 9000;
    m.tirePressure = 80;
    m.performanceFlag = 0;
    m.fatigue = 70;
    m.rutDepth = 0.5f;
    m.airTemperature = 59;
    m.viscosity = 270;
    m.depths = {0, 4, 12};
    m.radii = {0, 12};
    m.bottom = 0;
    if (!std::strcmp(argv[1], "default")) {
        m.lateral = 27;
        const std::int32_t zones[4] = {11, 11, 11, 55};
        for (int k = 0; k < 4; ++k) m.zones[k] = zones[k];
        m.layerElements = {7, 8, 25};
    } else {
        m.lateral = 10;
        for (int k = 0; k < 4; ++k) m.zones[k] = 1;
        m.layerElements = {1, 1, 1};
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << m.ByteString();
    return out.good() ? 0 : 1;
}
