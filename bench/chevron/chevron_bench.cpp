// One Chevron call as the two callers make it: the analysis view's typical
// grid (4 layers, about 100 radial points on 2 horizontal sections, 51
// depths on 2 vertical sections) and the overlay program's 3-point call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "libs/chevron/chevron_run.h"
#include "libs/chevron/layered_elastic.h"

namespace {

// An empty TMPDIR counts as unset. mkdtemp writes the final name over the X's, so it needs the
// string's own writable buffer.
std::string TempFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string tmpl = std::string(t && *t ? t : "/tmp") + "/chevron_bench_XXXXXX";
    char* p = ::mkdtemp(&tmpl[0]);
    return p ? std::string(p) : std::string("/tmp");
}

std::string Fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Builds the input text for the analysis grid. Radii are laid out in multiples of the load radius
// a: 9000 over 80 gives an area of 112.5, so a is about 5.98.
std::string AnalysisInput(const std::string& dir) {
    const double a = std::sqrt(9000.0 / (3.14159265358979 * 80.0)), N = 40.0;
    const double bounds[5] = {0, 1, 3, 6, N};
    // Points per zone between the bounds. They must add up to the 100 that opens the radial list.
    const int zones[4] = {10, 20, 20, 50};
    std::string radial = "100, ";
    for (int k = 0; k < 4; ++k) {
        // Points sit at the middle of equal steps. In the first zone the step is a / 10, about
        // 0.598, so the radii start near 0.299; in the last it is 34a / 50, about 4.07.
        const float w = static_cast<float>((bounds[k + 1] - bounds[k]) / zones[k] * a);
        float r = static_cast<float>(bounds[k] * a) + w / 2;
        for (int i = 0; i < zones[k]; ++i, r += w) radial += Fmt(r) + ", ";
    }
    // The first three thicknesses must agree with the layer lines written below. The fourth layer
    // is written there with thickness 0, and 60 is just how deep it is sampled.
    const double th[4] = {3.5, 8.0, 12.0, 60.0};
    const int n[4] = {6, 10, 12, 18};
    std::string depths;
    // Starts at 1 for the surface depth 0.0, which is written separately ahead of the list.
    int m = 1;
    double top = 0.0;
    for (int i = 0; i < 4; ++i) {
        for (int e = 0; e < n[i]; ++e, ++m) depths += Fmt(top + th[i] / n[i] * (e + 0.5)) + ", ";
        top += th[i];
        // Adds the three layer boundaries, at 3.5, 11.5 and 23.5, between the mid-step depths.
        if (i < 3) {
            depths += Fmt(top) + ", ";
            ++m;
        }
    }
    // Counts the closing depth, 83.5. In all 1 + 46 + 3 + 1 = 51, which must equal the number of
    // depths written.
    ++m;
    std::string s = dir + "/b.cvo\n" + dir + "/b.cvs\n" + dir +
                    "/b.cplt\n0\n1\nR\nRg\nCS\nL\nJ\nT\nD\n9000, 80\n0\n0.7\n0.4\n45\n270\n";
    s += "4, 1, 1, 1, 1\n3.5, 390000, 0.35, 150, 1.5\n8, 40000, 0.35, 130, 1\n12, 20000, 0.4, 130, 0.75\n"
         "0, 9000, 0.45, 120, 0.6\n";
    s += "2, \n" + radial + "\n1, 0\n" + radial + "\n1, 10\n\n2, 0, " + Fmt(a) + ", \n";
    s += std::to_string(m) + ", 0.0, " + depths + Fmt(top + th[3]) + "\n-1\n";
    return s;
}

// The three depths are the surface, the bottom of the first layer (4.5) and the top of the last
// one (4.5 + 8 + 10 = 22.5).
std::string OverlayInput(const std::string& dir) {
    return dir + "/o\n" + dir + "/o.cvs\n" + dir +
           "/o.cplt\n0\n1\n\n\n\n\n\n\n\n9000, 85\n4, 1, 1, 1, 1\n"
           "4.5, 390000, 0.35, 150, 1.5\n8, 40000, 0.4, 130, 1\n10, 20000, 0.4, 130, 0.75\n0, 9000, 0.45, 0, 0\n"
           "1\n1, 0\n1, 0\n1, 0\n3, 0, 4.5, 22.5\n-1\n";
}

// The input is written once, outside the timed loop; reading it is part of each timed call.
void RunFile(benchmark::State& state, std::string (*make)(const std::string&)) {
    const std::string dir = TempFolder();
    const std::string text = make(dir);
    const std::string in = dir + "/in.txt";
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    for (auto _ : state) {
        const int rc = zk::chevron::RunChevron(in);
        if (rc != 0) state.SkipWithError("Chevron run failed");
        benchmark::DoNotOptimize(rc);
    }
    // One list covers the names of both inputs, and unlinking an absent file does nothing. rmdir
    // removes only an empty folder, so a new output name must be added here.
    for (const char* n : {"in.txt", "b.cvo", "b.cvs", "b.cplt", "o", "o.cvs", "o.cplt"})
        ::unlink((dir + "/" + n).c_str());
    ::rmdir(dir.c_str());
}

void BM_AnalysisGrid(benchmark::State& state) { RunFile(state, AnalysisInput); }

void BM_OverlayCall(benchmark::State& state) { RunFile(state, OverlayInput); }

// The worst the solution is allowed to take: the analysis grid's points over
// a first layer just thick enough for the integration bound (found by
// bisection on the plan), so the longest any accepted input can run.
void BM_AtTheWorkBound(benchmark::State& state) {
    const double a = std::sqrt(9000.0 / (3.14159265358979 * 80.0));
    auto system = [a](double h1) {
        return zk::chevron::LayeredSystem({{h1, 390000, 0.35}, {8, 40000, 0.35}, {12, 20000, 0.4}, {0, 9000, 0.45}},
                                          80.0, a);
    };
    // Depths follow h1, so the points must be rebuilt with the system for each thickness. Depth h1
    // + 18 lies in the third layer (index 2), which spans h1 + 8 to h1 + 20.
    auto points = [a](double h1) {
        std::vector<zk::chevron::EvalPoint> pts;
        for (int i = 0; i < 100; ++i) {
            const double r = 40.0 * a * i / 99.0;
            pts.push_back({r, 0.0, 0});
            pts.push_back({r, h1 + 18.0, 2});
        }
        for (int i = 0; i <= 50; ++i) pts.push_back({0.0, h1 * i / 50.0, 0});
        return pts;
    };
    // The loop keeps thin on the refused side and thick on the accepted side.
    double thin = 1e-6, thick = 4.0;  // refused, accepted
    for (int i = 0; i < 60; ++i) {
        // The geometric mean halves the ratio on a log scale, which suits a range from 1e-6 to 4:
        // the first trial is 0.002.
        const double mid = std::sqrt(thin * thick);
        (system(mid).Plan(points(mid)).withinBound ? thick : thin) = mid;
    }
    // Uses thick, the accepted end, so Evaluate should not refuse it.
    const zk::chevron::LayeredSystem sys = system(thick);
    const std::vector<zk::chevron::EvalPoint> pts = points(thick);
    std::vector<zk::chevron::Response> out;
    long long panels = 0;
    for (auto _ : state) {
        if (!sys.Evaluate(pts, &out, &panels)) state.SkipWithError("refused at the bound");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["first_layer_in"] = thick;
    state.counters["panels"] = static_cast<double>(panels);
}

BENCHMARK(BM_AnalysisGrid)->Unit(benchmark::kMillisecond);
// A fixed count of 3 keeps this slowest case from being repeated for as long as the library would
// choose.
BENCHMARK(BM_AtTheWorkBound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OverlayCall)->Unit(benchmark::kMicrosecond);

}  // namespace
