// Speed of Radixa's routines at the sizes the programs use them.
#include "libs/numerics/radixa.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

float Cubic(float x) { return x * x * x - 2.0f * x - 5.0f; }

void BM_PNI(benchmark::State& state) {
    const float ps[] = {0.5f, 0.6f, 0.9f, 0.975f, 0.999f, 1e-10f};
    for (auto _ : state) {
        for (float p : ps) {
            float w;
            int ierr;
            PNI(p, 1.0f - p, p - 0.5f, &w, &ierr);
            benchmark::DoNotOptimize(w);
        }
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_PNI);

void BM_ZeroIn(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ZeroIn(Cubic, 2.0f, 3.0f, 1e-5f, 1e-6f));
}
BENCHMARK(BM_ZeroIn);

void BM_cbspl(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> x(n), y(n), b(n), c(n), d(n);
    for (int i = 0; i < n; ++i) {
        x[i] = static_cast<float>(i) * 1.5f;
        y[i] = std::sin(x[i]);
    }
    for (auto _ : state) {
        cbspl(x.data(), y.data(), b.data(), c.data(), d.data(), n, 0, 0, 0.0f, 0.0f);
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_cbspl)->Arg(10)->Arg(500);

}  // namespace
