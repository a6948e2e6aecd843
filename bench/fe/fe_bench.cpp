// The finite-element analysis as an engineer reruns it: the whole run on
// the typical pavement's default mesh and on the largest mesh a run may
// have, then each phase of one iteration on its converged state, and the
// band solver's own reduction beside LAPACK's banded Cholesky (dpbtrf and
// dpbtrs) from the single-threaded OpenBLAS the program links and from the
// reference LAPACK, on the same systems: on those two meshes and on meshes
// from the narrowest a run may have, where the program's choice between
// the reduction and OpenBLAS is made (BandMethodFor, label "program uses").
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

#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// LAPACK as the program links it: OpenBLAS, through corvex_solver.
extern "C" {
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info,
             std::size_t uplo_length);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab, const int* ldab,
             double* b, const int* ldb, int* info, std::size_t uplo_length);
}

namespace zs = zk::fe::solver;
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
    zs::HalfSpaceTerms Terms() const { return {stiffness->order, zs::HalfSpaceMatrix::kStride, &(*stiffness)(1, 1)}; }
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

// The reference LAPACK, loaded apart from the OpenBLAS the program links:
// in a link-map namespace of its own, with the reference BLAS loaded first
// so that it binds to that and not to the system's default libblas (which
// is OpenBLAS's once that is installed). Absent when the files are not.
struct ReferenceLapack {
    using Pbtrf = void (*)(const char*, const int*, const int*, double*, const int*, int*, std::size_t);
    using Pbtrs = void (*)(const char*, const int*, const int*, const int*, const double*, const int*, double*,
                           const int*, int*, std::size_t);
    Pbtrf pbtrf = nullptr;
    Pbtrs pbtrs = nullptr;

    ReferenceLapack() {
#if defined(ZK_REFERENCE_BLAS) && defined(ZK_REFERENCE_LAPACK)
        void* blas = ::dlmopen(LM_ID_NEWLM, ZK_REFERENCE_BLAS, RTLD_NOW | RTLD_LOCAL);
        if (!blas) return;
        Lmid_t space = LM_ID_BASE;
        if (::dlinfo(blas, RTLD_DI_LMID, &space) != 0) return;
        void* lapack = ::dlmopen(space, ZK_REFERENCE_LAPACK, RTLD_NOW | RTLD_LOCAL);
        if (!lapack) return;
        pbtrf = reinterpret_cast<Pbtrf>(::dlsym(lapack, "dpbtrf_"));
        pbtrs = reinterpret_cast<Pbtrs>(::dlsym(lapack, "dpbtrs_"));
#endif
    }
    static const ReferenceLapack& Get() {
        static const ReferenceLapack lapack;
        return lapack;
    }
};

// A mesh of nx elements across (in the four radial zones) and nz down (in
// the three layers) under the typical pavement; nx = 88, nz = 40 is its
// default mesh, 120 by 80 the largest a run may have, 4 by 3 the smallest.
PavementCase MeshCase(int nx, int nz) {
    if (nx == 88 && nz == 40) return zk_fe_test::TypicalPavement();
    if (nx == 120 && nz == 80) return zk_fe_test::LargestPavement();
    PavementCase c = zk_fe_test::TypicalPavement();
    const int inner = std::max(1, nx / 8);
    const int zones[4] = {inner, inner, inner, nx - 3 * inner};
    for (int k = 0; k < 4; ++k) c.zones[k] = zones[k];
    const int top = std::max(1, nz * 7 / 40), base = std::max(1, nz / 5);
    c.layerElements = {top, base, nz - top - base};
    return c;
}

// One assembled system of a mesh (its first iteration's: the solution
// costs the same whatever the moduli), in the band solver's storage and
// in LAPACK's: the lower band in column-major storage with the
// half-bandwidth as leading dimension is exactly the band solver's
// row-major upper band.
struct SolverSet {
    zs::BandSystem band;
    std::vector<double> ab, b;
    int n = 0, kd = 0, ldab = 0;

    SolverSet(int nx, int nz) {
        auto run = std::make_unique<zs::RunData>();
        run->in = zk_fe_test::PavementInput(MeshCase(nx, nz));
        zs::ConvertForAnalysis(run->in);
        zs::BuildModel(*run);
        zs::NonlinearState state;
        auto system = std::make_unique<zs::BandSystem>();
        zs::IterateModuli(*run, *system, state, true, {}, 1);  // sizes and assembles it
        band = *system;
        // The matrix as assembled, not as the solution left it.
        zs::Assemble(*run, band, 2);
        auto flexibility = std::make_unique<zs::HalfSpaceMatrix>();
        auto stiffness = std::make_unique<zs::HalfSpaceMatrix>();
        run->mesh.springModulus = static_cast<float>(zs::SpringModulus(run->mesh));
        zs::HsBound(zs::HalfSpaceOf(*run), *flexibility, *stiffness);
        zs::AddHalfSpace(band, {stiffness->order, zs::HalfSpaceMatrix::kStride, &(*stiffness)(1, 1)});
        n = band.Equations();
        kd = band.HalfBandwidth() - 1;
        ldab = kd + 1;
        ab.assign(&band.S(1, 1), &band.S(1, 1) + static_cast<std::size_t>(n) * ldab);
        b.assign(band.savedLoad.begin() + 1, band.savedLoad.end());
    }
    std::vector<double> Solve(zs::BandMethod method) {
        zs::BandSystem s = band;
        zs::SolveBand(s, method);
        return std::vector<double>(s.load.begin() + 1, s.load.end());
    }
    std::vector<double> Reference(bool& ok) {
        const ReferenceLapack& lapack = ReferenceLapack::Get();
        std::vector<double> factors = ab, x = b;
        int info = -1, nrhs = 1;
        if (lapack.pbtrf) lapack.pbtrf("L", &n, &kd, factors.data(), &ldab, &info, 1);
        if (info == 0) lapack.pbtrs("L", &n, &kd, &nrhs, factors.data(), &ldab, x.data(), &n, &info, 1);
        ok = info == 0;
        return x;
    }
};

SolverSet& SetOf(int nx, int nz) {
    static std::map<std::pair<int, int>, std::unique_ptr<SolverSet>> sets;
    std::unique_ptr<SolverSet>& s = sets[{nx, nz}];
    if (!s) s = std::make_unique<SolverSet>(nx, nz);
    return *s;
}

// Largest difference of two solutions relative to the largest displacement.
double Difference(const std::vector<double>& x, const std::vector<double>& y) {
    double diff = 0.0, size = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        diff = std::max(diff, std::fabs(x[i] - y[i]));
        size = std::max(size, std::fabs(y[i]));
    }
    return diff / size;
}

enum Solver { kReduction, kOpenBlas, kReferenceLapack };

// args: nx, nz, solver. Counters: the system's size and the largest
// difference from the reduction's displacements; the label names the
// solver and, on its line, that the program uses it for this mesh.
void BM_BandSolvers(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), nz = static_cast<int>(state.range(1));
    const Solver solver = static_cast<Solver>(state.range(2));
    SolverSet& p = SetOf(nx, nz);
    if (solver == kReferenceLapack && !ReferenceLapack::Get().pbtrf) {
        state.SkipWithError("the reference LAPACK is not installed");
        return;
    }
    if (solver == kOpenBlas && !zs::CholeskyAvailable()) {
        state.SkipWithError("built without OpenBLAS");
        return;
    }
    const ReferenceLapack& reference = ReferenceLapack::Get();
    for (auto _ : state) {
        state.PauseTiming();
        zs::BandSystem s = p.band;
        std::vector<double> factors = p.ab, x = p.b;
        state.ResumeTiming();
        int info = 0, nrhs = 1;
        switch (solver) {
            case kReduction:
                zs::SolveBand(s, zs::BandMethod::Reduction);
                break;
            case kOpenBlas:
                dpbtrf_("L", &p.n, &p.kd, factors.data(), &p.ldab, &info, 1);
                dpbtrs_("L", &p.n, &p.kd, &nrhs, factors.data(), &p.ldab, x.data(), &p.n, &info, 1);
                break;
            case kReferenceLapack:
                reference.pbtrf("L", &p.n, &p.kd, factors.data(), &p.ldab, &info, 1);
                reference.pbtrs("L", &p.n, &p.kd, &nrhs, factors.data(), &p.ldab, x.data(), &p.n, &info, 1);
                break;
        }
        if (info != 0) state.SkipWithError("LAPACK refused the system");
        benchmark::DoNotOptimize(s.load.data());
        benchmark::DoNotOptimize(x.data());
    }
    const std::vector<double> reduced = p.Solve(zs::BandMethod::Reduction);
    if (solver == kOpenBlas) state.counters["rel_diff"] = Difference(p.Solve(zs::BandMethod::Cholesky), reduced);
    if (solver == kReferenceLapack) {
        bool ok = false;
        const std::vector<double> x = p.Reference(ok);
        state.counters["rel_diff"] = ok ? Difference(x, reduced) : INFINITY;
    }
    state.counters["equations"] = p.n;
    state.counters["half_band"] = p.kd + 1;
    static const char* const kNames[] = {"reduction", "OpenBLAS dpbtrf+dpbtrs", "reference LAPACK dpbtrf+dpbtrs"};
    const zs::BandMethod used = zs::BandMethodFor(p.n, p.kd + 1);
    const bool usedHere = (solver == kReduction && used == zs::BandMethod::Reduction) ||
                          (solver == kOpenBlas && used == zs::BandMethod::Cholesky);
    state.SetLabel(std::string(kNames[solver]) + (usedHere ? " (program uses)" : ""));
}
// The default and the largest mesh, all three solvers.
BENCHMARK(BM_BandSolvers)
    ->ArgNames({"nx", "nz", "solver"})
    ->ArgsProduct({{88}, {40}, {kReduction, kOpenBlas, kReferenceLapack}})
    ->ArgsProduct({{120}, {80}, {kReduction, kOpenBlas, kReferenceLapack}})
    ->Unit(benchmark::kMillisecond);
// Across the widths a run may have, at the default depth and the smallest,
// for the choice between the reduction and OpenBLAS.
BENCHMARK(BM_BandSolvers)
    ->ArgNames({"nx", "nz", "solver"})
    ->ArgsProduct({{4, 8, 12, 16, 20, 24, 28, 32, 40, 60}, {3, 40}, {kReduction, kOpenBlas}})
    ->Unit(benchmark::kMicrosecond);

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
        const zs::SectionOutcome h =
            zs::HorizontalSections(*c.run, displacement.data(), c.state.totalVertical, &out, "bench");
        const zs::SectionOutcome v =
            zs::VerticalSections(*c.run, displacement.data(), c.state.totalVertical, &out, "bench");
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
