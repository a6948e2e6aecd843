// Cost of one forward run, the unit of work of the backcalculation (one per
// iteration and one per perturbed modulus, for every location). The moduli
// change from call to call, as they do in the backcalculation; the sensors
// and the load do not. Also built into bench_backcalc, where it runs
// against an older engine too (../backcalc/CMakeLists.txt).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engines/backcalc/chevronx.h"

#ifndef ZELKOR_BENCH_VARIANT
#define ZELKOR_BENCH_VARIANT "after"
#endif

namespace {

using namespace zk::rendal;

// A flexible pavement under a 9000-lb FWD drop on a 5.91-in plate; with 5
// layers the last one is a stiff layer at 240 in.
void setup(int n, LayeredSystem& s, double E[5]) {
    const double nu[5] = {0.35, 0.40, 0.45, 0.45, 0.35};
    const double h[4] = {5.0, 12.0, 18.0, 205.0};
    const double moduli[5] = {450000.0, 40000.0, 18000.0, 9000.0, 1.0e6};
    s = LayeredSystem{};
    s.n = n;
    s.load = 9000.0;
    s.pressure = 9000.0 / (3.14159265358979323846 * 5.91 * 5.91);
    for (int l = 0; l < n; ++l) {
        s.poisson[l] = nu[l];
        E[l] = moduli[l];
    }
    for (int l = 0; l < n - 1; ++l) s.thickness[l] = h[l];
}

void offsets(int sensors, double r[10]) {
    static const double seven[7] = {0, 8, 12, 18, 24, 36, 60};
    static const double nine[9] = {0, 8, 12, 18, 24, 36, 48, 60, 72};
    static const double ten[10] = {0, 8, 12, 18, 24, 30, 36, 48, 60, 72};
    const double* src = sensors == 7 ? seven : (sensors == 9 ? nine : ten);
    for (int j = 0; j < sensors; ++j) r[j] = src[j];
}

// args: layers, sensors, depths (1 = the surface only, else the surface and
// every interface, as the backcalculation asks for).
void BM_Chevronx(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int sensors = static_cast<int>(state.range(1));
    const bool interfaces = state.range(2) != 0;
    LayeredSystem s;
    double E[5];
    setup(n, s, E);
    double r[10];
    offsets(sensors, r);
    double z[5] = {0.0};
    for (int l = 1; l < n; ++l) z[l] = z[l - 1] + s.thickness[l - 1];
    const int nz = interfaces ? n : 1;
    double w[5][kChevronxRowSlots];
    int negative = 0;
    const double base[5] = {E[0], E[1], E[2], E[3], E[4]};
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 7;
        for (int l = 0; l < n; ++l) E[l] = base[l] * (1.0 + 0.01 * ((step + l) % 7));
        const int status = Chevronx(s, sensors, nz, r, z, w, E, negative);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(w);
    }
    state.SetLabel(interfaces ? "surface and interfaces" : "surface");
}

const std::string kPrefix = std::string("chevronx/") + ZELKOR_BENCH_VARIANT + "/";

// The calls of a backcalculation: surface and interfaces.
benchmark::internal::Benchmark* const kChevronx = benchmark::RegisterBenchmark((kPrefix + "basin").c_str(), BM_Chevronx)
                                                      ->ArgNames({"layers", "sensors", "interfaces"})
                                                      ->ArgsProduct({{3, 4, 5}, {7, 9, 10}, {1}})
                                                      ->Args({4, 9, 0})
                                                      ->Unit(benchmark::kMicrosecond);

// The same calls with the geometry either kept, as over the calls of one
// location, or new on every call, as at the first call of each location
// or in a lone forward run. args: layers, sensors, geometry (0 kept; 1 a
// new load radius and new thicknesses on every call, the offsets kept as
// the sensors are; 2 new offsets too; 3 a record of its own for every
// call, as a lone forward run has, its working storage included).
void BM_ChevronxGeometry(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int sensors = static_cast<int>(state.range(1));
    const int geometry = static_cast<int>(state.range(2));
    LayeredSystem s;
    double E[5];
    setup(n, s, E);
    double r[10];
    offsets(sensors, r);
    const double base[5] = {E[0], E[1], E[2], E[3], E[4]};
    const double load = s.load, pressure = s.pressure;
    double h[4];
    for (int l = 0; l < 4; ++l) h[l] = s.thickness[l];
    double r0[10];
    for (int j = 0; j < sensors; ++j) r0[j] = r[j];
    double z[5];
    double w[5][kChevronxRowSlots];
    int negative = 0;
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 7;
        for (int l = 0; l < n; ++l) E[l] = base[l] * (1.0 + 0.01 * ((step + l) % 7));
        if (geometry >= 1) {
            // A drop load of its own (the plate and so the pressure's radius move
            // with it) and layer thicknesses of their own.
            const double f = 1.0 + 0.001 * step;
            s.load = load * f;
            s.pressure = pressure / f;
            for (int l = 0; l < n - 1; ++l) s.thickness[l] = h[l] * (1.0 + 0.002 * ((step + l) % 5));
        }
        if (geometry >= 2)
            for (int j = 0; j < sensors; ++j) r[j] = r0[j] * (1.0 + 0.0005 * step);
        z[0] = 0.0;
        for (int l = 1; l < n; ++l) z[l] = z[l - 1] + s.thickness[l - 1];
        int status;
        if (geometry == 3) {
            LayeredSystem lone = s;  // a copy starts without the working storage
            status = Chevronx(lone, sensors, n, r, z, w, E, negative);
        } else {
            status = Chevronx(s, sensors, n, r, z, w, E, negative);
        }
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(w);
    }
    static const char* const kLabels[] = {"geometry kept", "new radius and thicknesses",
                                          "new radius, thicknesses and offsets", "lone run"};
    state.SetLabel(kLabels[geometry]);
}

benchmark::internal::Benchmark* const kChevronxGeometry =
    benchmark::RegisterBenchmark((kPrefix + "geometry").c_str(), BM_ChevronxGeometry)
        ->ArgNames({"layers", "sensors", "geometry"})
        ->ArgsProduct({{3, 4, 5}, {7, 9, 10}, {0, 1, 2, 3}})
        ->Unit(benchmark::kMicrosecond);

// The ratio itself, from one record whose geometry is kept and one whose
// geometry is new on every call, timed in turns (eight calls each) so that
// both see the same machine: counters kept_us and new_us per call and
// their ratio. args: layers, sensors, geometry as above (1 to 3), or 4 new
// thicknesses alone, 5 a new load radius alone (what each of them leaves
// to be reused).
void BM_ChevronxGeometryRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int n = static_cast<int>(state.range(0));
    const int sensors = static_cast<int>(state.range(1));
    const int geometry = static_cast<int>(state.range(2));
    LayeredSystem kept, moving;
    double E[5];
    setup(n, kept, E);
    setup(n, moving, E);
    double r[10], rm[10];
    offsets(sensors, r);
    offsets(sensors, rm);
    const double base[5] = {E[0], E[1], E[2], E[3], E[4]};
    const double load = kept.load, pressure = kept.pressure;
    double h[4];
    for (int l = 0; l < 4; ++l) h[l] = kept.thickness[l];
    double z[5], zm[5];
    z[0] = 0.0;
    for (int l = 1; l < n; ++l) z[l] = z[l - 1] + kept.thickness[l - 1];
    double w[5][kChevronxRowSlots];
    int negative = 0;
    int step = 0;
    Clock::duration t_kept{}, t_new{};
    long calls = 0;
    constexpr int kTurn = 8;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kTurn; ++i) {
            step = (step + 1) % 7;
            for (int l = 0; l < n; ++l) E[l] = base[l] * (1.0 + 0.01 * ((step + l) % 7));
            benchmark::DoNotOptimize(Chevronx(kept, sensors, n, r, z, w, E, negative));
        }
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kTurn; ++i) {
            step = (step + 1) % 7;
            for (int l = 0; l < n; ++l) E[l] = base[l] * (1.0 + 0.01 * ((step + l) % 7));
            const double f = 1.0 + 0.001 * step;
            if (geometry != 4) {
                moving.load = load * f;
                moving.pressure = pressure / f;
            }
            if (geometry != 5)
                for (int l = 0; l < n - 1; ++l) moving.thickness[l] = h[l] * (1.0 + 0.002 * ((step + l) % 5));
            if (geometry == 2 || geometry == 3)
                for (int j = 0; j < sensors; ++j) rm[j] = r[j] * (1.0 + 0.0005 * step);
            zm[0] = 0.0;
            for (int l = 1; l < n; ++l) zm[l] = zm[l - 1] + moving.thickness[l - 1];
            if (geometry == 3) {
                LayeredSystem lone = moving;  // a copy starts without the working storage
                benchmark::DoNotOptimize(Chevronx(lone, sensors, n, rm, zm, w, E, negative));
            } else {
                benchmark::DoNotOptimize(Chevronx(moving, sensors, n, rm, zm, w, E, negative));
            }
        }
        t_kept += t1 - t0;
        t_new += Clock::now() - t1;
        calls += kTurn;
        benchmark::DoNotOptimize(w);
    }
    const double kept_us = std::chrono::duration<double, std::micro>(t_kept).count() / calls;
    const double new_us = std::chrono::duration<double, std::micro>(t_new).count() / calls;
    state.counters["kept_us"] = kept_us;
    state.counters["new_us"] = new_us;
    state.counters["ratio"] = new_us / kept_us;
    static const char* const kLabels[] = {
        "",          "new radius and thicknesses", "new radius, thicknesses and offsets", "lone run", "new thicknesses",
        "new radius"};
    state.SetLabel(kLabels[geometry]);
}

benchmark::internal::Benchmark* const kChevronxGeometryRatio =
    benchmark::RegisterBenchmark((kPrefix + "geometry_ratio").c_str(), BM_ChevronxGeometryRatio)
        ->ArgNames({"layers", "sensors", "geometry"})
        ->ArgsProduct({{3, 4, 5}, {7, 9, 10}, {1, 2, 3, 4, 5}})
        ->Unit(benchmark::kMicrosecond);

void BM_Besj(benchmark::State& state) {
    const int order = static_cast<int>(state.range(0));
    double x = 0.05;
    double sum = 0.0;
    for (auto _ : state) {
        sum += besj(order, x);
        x += 0.37;
        if (x > 80.0) x = 0.05;
    }
    benchmark::DoNotOptimize(sum);
}

benchmark::internal::Benchmark* const kBesj =
    benchmark::RegisterBenchmark((kPrefix + "besj").c_str(), BM_Besj)->Arg(0)->Arg(1);

}  // namespace
