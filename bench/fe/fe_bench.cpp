// The finite-element analysis as an engineer reruns it: the whole run on
// the typical pavement's default mesh and on the largest mesh a run may
// have, then each phase of one iteration on its converged state, and the
// band solution beside LAPACK's banded Cholesky on the same system.
#include <benchmark/benchmark.h>

#include "engines/fe/solver/fe_assembly.h"
#include "engines/fe/solver/fe_band_solver.h"
#include "engines/fe/solver/fe_driver.h"
#include "engines/fe/solver/fe_halfspace.h"
#include "engines/fe/solver/fe_mesh.h"
#include "engines/fe/solver/fe_nonlinear.h"
#include "engines/fe/solver/fe_sections.h"
#include "engines/fe/solver/fe_summary.h"
#include "platform/ftnio.h"
#include "tests/engines/fe/solver/pavement_input.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" {
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab, const int* ldab,
             double* b, const int* ldb, int* info);
}

namespace zs = zk_fe::solver;
using zk_fe_test::PavementCase;

namespace {

// Results go to a folder of their own.
void EnterTempFolder() {
    static const std::string dir = [] {
        const char* t = std::getenv("TMPDIR");
        std::string tmpl = std::string(t && *t ? t : "/tmp") + "/fe_bench_XXXXXX";
        const char* p = ::mkdtemp(&tmpl[0]);
        return p ? std::string(p) : std::string("/tmp");
    }();
    if (::chdir(dir.c_str()) != 0) std::abort();
}

double PeakMegabytes() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

const PavementCase& CaseOf(int which) {
    static const PavementCase typical = zk_fe_test::TypicalPavement();
    static const PavementCase largest = zk_fe_test::LargestPavement();
    return which == 0 ? typical : largest;
}

void BM_WholeRun(benchmark::State& state) {
    EnterTempFolder();
    const PavementCase& c = CaseOf(static_cast<int>(state.range(0)));
    zs::RunFigures f;
    int equations = 0, band = 0;
    for (auto _ : state) {
        auto run = std::make_unique<zs::RunData>();
        run->in = zk_fe_test::PavementInput(c);
        const zs::RunResult r = zs::Drive(*run, {}, &f);
        if (!r.ran) state.SkipWithError(r.failure.c_str());
        equations = run->mesh.equations;
        band = run->mesh.halfBandwidth;
    }
    state.counters["iterations"] = f.iterations;
    state.counters["equations"] = equations;
    state.counters["half_band"] = band;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->ArgName("largest")->Unit(benchmark::kMillisecond);

// A run converged once, with its system as the last solution left it.
struct Converged {
    std::unique_ptr<zs::RunData> run = std::make_unique<zs::RunData>();
    std::unique_ptr<zs::BandSystem> system = std::make_unique<zs::BandSystem>();
    zs::NonlinearState state;
    std::unique_ptr<zs::HalfSpaceMatrix> flexibility = std::make_unique<zs::HalfSpaceMatrix>();
    std::unique_ptr<zs::HalfSpaceMatrix> stiffness = std::make_unique<zs::HalfSpaceMatrix>();
    int iterations = 0;

    explicit Converged(const PavementCase& c) {
        run->in = zk_fe_test::PavementInput(c);
        zs::ConvertForAnalysis(run->in);
        zs::BuildModel(*run);
        iterations = zs::IterateModuli(*run, *system, state, true).iterations;
    }
    zs::HalfSpaceTerms Terms() const {
        return {stiffness->order, zs::HalfSpaceMatrix::kStride, &(*stiffness)(1, 1)};
    }
    // The system of the next iteration, assembled and ready to solve.
    void Assemble() {
        zs::Assemble(*run, *system, 2);
        run->mesh.springModulus = static_cast<float>(zs::SpringModulus(run->mesh));
        zs::HsBound(zs::HalfSpaceOf(*run), *flexibility, *stiffness);
        zs::AddHalfSpace(*system, Terms());
    }
};

Converged& ConvergedOf(int which) {
    static Converged typical(CaseOf(0)), largest(CaseOf(1));
    return which == 0 ? typical : largest;
}

// The first iteration works out every element matrix; the later ones scale
// them by the new moduli.
void BM_AssemblyFirst(benchmark::State& state) {
    Converged& c = ConvergedOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zs::ElementMatrixCache cache;
        zs::Assemble(*c.run, *c.system, 2, 3, &cache);
    }
}
BENCHMARK(BM_AssemblyFirst)->Arg(0)->Arg(1)->ArgName("largest")->Unit(benchmark::kMillisecond);

void BM_AssemblyLater(benchmark::State& state) {
    Converged& c = ConvergedOf(static_cast<int>(state.range(0)));
    zs::ElementMatrixCache cache;
    zs::Assemble(*c.run, *c.system, 2, 3, &cache);
    for (auto _ : state) zs::Assemble(*c.run, *c.system, 2, 3, &cache);
}
BENCHMARK(BM_AssemblyLater)->Arg(0)->Arg(1)->ArgName("largest")->Unit(benchmark::kMillisecond);

// The half-space matrix of the first iteration (later ones scale it).
void BM_HalfSpace(benchmark::State& state) {
    Converged& c = ConvergedOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        c.run->mesh.springModulus = static_cast<float>(zs::SpringModulus(c.run->mesh));
        const zs::HalfSpaceResult h = zs::HsBound(zs::HalfSpaceOf(*c.run), *c.flexibility, *c.stiffness);
        if (!h.ok) state.SkipWithError(h.failure.c_str());
        zs::AddHalfSpace(*c.system, c.Terms());
    }
}
BENCHMARK(BM_HalfSpace)->Arg(0)->Arg(1)->ArgName("largest")->Unit(benchmark::kMillisecond);

// The band solver and LAPACK on copies of one assembled system. The lower
// band in LAPACK's column-major storage (leading dimension = half-bandwidth)
// is exactly the band solver's row-major upper band.
struct SolverPair {
    zs::BandSystem band;
    std::vector<double> ab, b;
    int n = 0, kd = 0, ldab = 0;
    double maxRelative = 0.0;

    explicit SolverPair(Converged& c) {
        c.Assemble();
        band = *c.system;
        n = band.Equations();
        kd = band.HalfBandwidth() - 1;
        ldab = kd + 1;
        ab.resize(static_cast<std::size_t>(n) * ldab);
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= ldab; ++k) ab[static_cast<std::size_t>(i - 1) * ldab + (k - 1)] = band.S(i, k);
        b.assign(band.savedLoad.begin() + 1, band.savedLoad.end());
    }
    std::vector<double> Band() {
        zs::BandSystem s = band;
        zs::SolveBand(s);
        return std::vector<double>(s.load.begin() + 1, s.load.end());
    }
    std::vector<double> Lapack(bool& ok) {
        std::vector<double> factors = ab, x = b;
        int info = 0, nrhs = 1;
        dpbtrf_("L", &n, &kd, factors.data(), &ldab, &info);
        if (info == 0) dpbtrs_("L", &n, &kd, &nrhs, factors.data(), &ldab, x.data(), &n, &info);
        ok = info == 0;
        return x;
    }
};

SolverPair& PairOf(int which) {
    static SolverPair typical(ConvergedOf(0)), largest(ConvergedOf(1));
    return which == 0 ? typical : largest;
}

// Largest difference of the two solutions relative to the largest
// displacement.
double Agreement(SolverPair& p) {
    bool ok = false;
    const std::vector<double> x = p.Band(), y = p.Lapack(ok);
    if (!ok) return INFINITY;
    double diff = 0.0, size = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        diff = std::max(diff, std::fabs(x[i] - y[i]));
        size = std::max(size, std::fabs(y[i]));
    }
    return diff / size;
}

void BM_FactorAndSolveBand(benchmark::State& state) {
    SolverPair& p = PairOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        zs::BandSystem s = p.band;
        state.ResumeTiming();
        zs::SolveBand(s);
        benchmark::DoNotOptimize(s.load.data());
    }
    state.counters["rel_diff_to_lapack"] = Agreement(p);
}
BENCHMARK(BM_FactorAndSolveBand)->Arg(0)->Arg(1)->ArgName("largest")->Unit(benchmark::kMillisecond);

void BM_FactorAndSolveLapack(benchmark::State& state) {
    SolverPair& p = PairOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> factors = p.ab, x = p.b;
        state.ResumeTiming();
        int info = 0, nrhs = 1;
        dpbtrf_("L", &p.n, &p.kd, factors.data(), &p.ldab, &info);
        dpbtrs_("L", &p.n, &p.kd, &nrhs, factors.data(), &p.ldab, x.data(), &p.n, &info);
        if (info != 0) state.SkipWithError("LAPACK refused the system");
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_FactorAndSolveLapack)->Arg(0)->Arg(1)->ArgName("largest")->Unit(benchmark::kMillisecond);

void BM_Update(benchmark::State& state) {
    Converged& c = ConvergedOf(static_cast<int>(state.range(0)));
    const std::vector<double> displacement = c.system->load;
    for (auto _ : state) {
        const zs::UpdateResult u = zs::UpdateModuli(*c.run, displacement.data(), c.state);
        if (!u.ok) state.SkipWithError(u.failure.c_str());
    }
}
BENCHMARK(BM_Update)->Arg(0)->Arg(1)->ArgName("largest")->Unit(benchmark::kMillisecond);

// Section tables and plot files, equivalent moduli, lives and the summary
// file; the report goes to its file as in a run.
void BM_SectionsAndFiles(benchmark::State& state) {
    EnterTempFolder();
    Converged& c = ConvergedOf(static_cast<int>(state.range(0)));
    const std::vector<double> displacement = c.system->load;
    for (auto _ : state) {
        zk::ftn::RecordFile out("bench.cxo");
        const zs::SectionOutcome h = zs::HorizontalSections(*c.run, displacement.data(), c.state.totalVertical, &out,
                                                            "bench");
        const zs::SectionOutcome v = zs::VerticalSections(*c.run, displacement.data(), c.state.totalVertical, &out,
                                                          "bench");
        if (!h.ok || !v.ok) state.SkipWithError("sections failed");
        const zs::ModelModuli moduli = zs::EquivalentModuli(*c.run);
        const zs::Performance p = zs::PerformanceLives(c.run->in, moduli, c.state.surfaceDeflection, v.critical);
        std::string failure;
        if (!zs::WriteSummary(&out, c.run->in, v.critical, p, "bench.cxs", failure)) state.SkipWithError("summary");
        out.Close();
    }
}
BENCHMARK(BM_SectionsAndFiles)->Arg(0)->Arg(1)->ArgName("largest")->Unit(benchmark::kMillisecond);

}  // namespace
