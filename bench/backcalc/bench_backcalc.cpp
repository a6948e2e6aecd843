// The whole backcalculation engine, input file to result files, on a
// survey of 500 locations of nine sensors over four pavement layers, with
// the heat-transfer temperature correction: once without and once with a
// stiff layer (at a fixed depth). Built a second time against an older
// engine when ZELKOR_BACKCALC_BASELINE is set (CMakeLists.txt), so one run
// shows both, named engine/before/... and engine/after/....

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "platform/tempfile.h"
#include "tests/engines/backcalc/bk_survey.h"

#ifndef ZELKOR_BENCH_VARIANT
#define ZELKOR_BENCH_VARIANT "after"
#endif

namespace zk::rendal {
namespace {

struct Scenario {
    const char* name;
    testfiles::SurveyOptions options;
};

const Scenario kScenarios[] = {
    {"four_layers", {500, false, false}},
    {"stiff_layer", {500, true, false}},
};

void BM_Engine(benchmark::State& state, const Scenario& scenario) {
    namespace fs = std::filesystem;
    std::string folder = zk::TempDirectory() + "/zelkor-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string input = folder + "/survey.inp";
    std::ofstream(input, std::ios::binary) << testfiles::Build(testfiles::Survey(scenario.options)).Text();
    for (auto _ : state) {
        auto run = std::make_unique<BkRunData>();
        BkDriverOptions options;
        options.folder = folder;
        BackcalHooks hooks;
        hooks.driver = [&](BkRunData& r) { bkdriver(r, options); };
        backcal(static_cast<int>(input.size()), input.c_str(), *run, hooks);
    }
    state.counters["locations"] = scenario.options.locations;
    std::error_code ec;
    fs::remove_all(folder, ec);
}

const bool kRegistered = [] {
    for (const Scenario& s : kScenarios)
        benchmark::RegisterBenchmark((std::string("engine/") + ZELKOR_BENCH_VARIANT + "/" + s.name).c_str(), BM_Engine,
                                     s)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    return true;
}();

}  // namespace
}  // namespace zk::rendal
