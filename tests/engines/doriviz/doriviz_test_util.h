#pragma once
// Helpers of the thickness solver's tests: sample designs, the lines the
// solver writes, and the lives computed straight from the layered-elastic
// solution with the formulas written out again in double precision.
#include <dirent.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/doriviz/doriviz_solver.h"
#include "libs/chevron/chevron_run.h"
#include "libs/chevron/layered_elastic.h"

namespace doriviz_test {

// Lines the solver sent to its output callback.
inline std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
inline int Collect(const char* line) {
    Lines().push_back(line);
    return 0;
}

// Chevron_Sim over the library's core, as chevron.so exports it.
inline std::int32_t CoreSim(std::int32_t length, const char* path) {
    return zk::chevron::RunChevron(std::string(path, static_cast<std::size_t>(length)));
}

// An overlay design on a pavement of existing AC (3 in), base, subbase and
// roadbed, in the units the solver takes.
inline DorivizDesignInput OverlayInput() {
    DorivizDesignInput in;
    in.layerCount = 4;
    const float t[4] = {3.0f, 8.0f, 10.0f, 0.0f};
    const float e[4] = {250000.0f, 40000.0f, 20000.0f, 10000.0f};
    const float nu[4] = {0.35f, 0.4f, 0.4f, 0.45f};
    for (int i = 0; i < 4; ++i) {
        in.thickness[i] = t[i];
        in.modulus[i] = e[i];
        in.poisson[i] = nu[i];
    }
    in.startThickness = 0.5f;
    in.designModulus = 390000.0f;
    in.designPoisson = 0.35f;
    in.wheelLoad = 9000.0f;
    in.tirePressure = 85.0f;
    in.viscosity = 120.0f;
    in.airTemperature = 45.0f;
    in.designEsal = 1.0e6f;
    in.fatigueDamage = 70.0f;
    in.rutDepth = 0.4f;
    in.rigidModulus = 2.0e6f;
    in.rigidPoisson = 0.45f;
    in.maxThickness = 30.0f;
    in.tableFlag = 1;
    in.output = Collect;
    return in;
}

// The same pavement as a new design: row 0 has no thickness.
inline DorivizDesignInput NewDesignInput() {
    DorivizDesignInput in = OverlayInput();
    in.thickness[0] = 0.0f;
    in.startThickness = 1.0f;
    return in;
}

struct Lives {
    double fatigue = 0, rut = 0;
    double A = 0, B = 0, C = 0, D = 0;
    double Min() const { return fatigue < rut ? fatigue : rut; }
};

// The lives at trial thickness t, from the layered solution at the four
// points (no files), with the formulas in double precision.
inline Lives IndependentLives(const DorivizDesignInput& in, double t) {
    const int n = in.layerCount;
    const double h = t + in.thickness[0];
    const double E = (t * in.designModulus + double(in.modulus[0]) * in.thickness[0]) / h;
    const double nu = (t * in.designPoisson + double(in.poisson[0]) * in.thickness[0]) / h;
    std::vector<zk::chevron::LayerProps> layers{{h, E, nu}};
    double d = h;
    for (int i = 1; i < n; ++i) {
        const bool last = i == n - 1;
        layers.push_back(
            {last && !in.rigidBottom ? 0.0 : double(in.thickness[i]), double(in.modulus[i]), double(in.poisson[i])});
        if (!last) d += in.thickness[i];
    }
    if (in.rigidBottom) layers.push_back({0.0, double(in.rigidModulus), double(in.rigidPoisson)});
    const double a = std::sqrt(double(in.wheelLoad) / (3.14159265358979323846 * in.tirePressure));
    zk::chevron::LayeredSystem sys(layers, in.tirePressure, a);
    std::vector<zk::chevron::Response> out;
    sys.Evaluate({{0, 0, 0}, {0, h, 0}, {0, h, 1}, {0, d, n - 1}}, &out);
    Lives L;
    L.A = std::fabs(out[0].dispZ);
    L.B = std::fabs(out[1].strainR);
    L.C = std::fabs(out[2].strainZ);
    L.D = std::fabs(out[3].strainZ);
    const double E1 = in.modulus[1], Esg = in.modulus[n - 1], V = in.viscosity;
    const double X = 13.965 + 0.008 * in.fatigueDamage - 1.5 * std::log(L.A) + 1.51 * std::log(h) -
                     0.097 * std::log(L.B) - 1.529 * std::log(V) + 0.023 * std::log(E) - 0.446 * std::log(E1) -
                     0.658 * std::log(Esg);
    L.fatigue = std::pow(10.0, X);
    const double den = 0.033 * std::log(L.A) + 0.011 * in.airTemperature - 0.016 * h - 0.01 * std::log(V);
    const double Y = in.rutDepth / den - 0.657 * std::pow(1000 * L.C, 0.097) - 0.271 * std::pow(1000 * L.D, 0.883) +
                     0.034 * std::log(E / Esg) + 2.703;
    L.rut = std::exp(Y / 0.258);
    return L;
}

// Every entry of a folder but . and ..
inline std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") out.push_back(name);
        }
        ::closedir(d);
    }
    return out;
}

}  // namespace doriviz_test
