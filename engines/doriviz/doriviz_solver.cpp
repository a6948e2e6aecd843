#include "engines/doriviz/doriviz_solver.h"

#include <locale.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <locale>
#include <sstream>

#include "platform/dynlib.h"
#include "platform/message.h"
#include "platform/tempfile.h"

namespace {

constexpr const char* kInputError = "Input error";
constexpr const char* kNoTempName = "Cannot create a unique temporary file.\n";
constexpr const char* kNoChevron = "Unable to load Chevron.DLL";
constexpr const char* kTooLarge = "Design ESAL is too large. AC thickness exceeds max thick.";

// Search steps and the tolerances of the refinement.
constexpr float kStep = 1.0f;
constexpr float kRootAbsError = 0.01f;
constexpr float kRootRelError = 0.001f;

// Picks after "####" (1-based): row 1 column 8, row 2 column 9, row 3
// column 11, row 5 column 11 of the vertical section at r = 0.
constexpr int kPickA = 8, kPickB = 20, kPickC = 33, kPickD = 55;

// printf in the C locale whatever the host program set.
std::string Format(const char* fmt, ...) {
    static locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    locale_t old = cLocale ? ::uselocale(cLocale) : static_cast<locale_t>(nullptr);
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (cLocale) ::uselocale(old);
    return buf;
}

void RunTimeError(const char* text) { zk::MessageBox(text, zk::kRunTimeError, zk::MsgButtons::OK, zk::MsgIcon::Error); }

// Everything of the design in progress.
struct DesignRun {
    const DorivizDesignInput* input = nullptr;
    DorivizLibraries libs;
    std::string baseName;   // Chevron's report; ".cvs" and ".cplt" appended for the others
    std::string inputName;  // the Chevron input file
    int trial = 1;
    bool failed = false;   // a trial failed: every later criterion call is refused
    bool stopped = false;  // the proceed callback said stop (failed is set too)
    float lastT = NAN, lastF = 0.0f, lastRut = 0.0f, lastFatigue = 0.0f;
    // The thinnest trial so far whose smaller life carries the design ESAL.
    float adequateT = INFINITY, adequateRut = 0.0f, adequateFatigue = 0.0f;

    void Log(const std::string& line) const {
        if (input->output) input->output(line.c_str());
    }
    std::string PlotName() const { return baseName + ".cplt"; }
    std::string SummaryName() const { return baseName + ".cvs"; }
};

std::atomic<DesignRun*> g_current{nullptr};
DorivizDesignResult g_result;

// Clears the design's hold on the criterion and removes the files Chevron
// wrote, on every way out.
struct RunGuard {
    explicit RunGuard(DesignRun* run) : run_(run) {}
    ~RunGuard() {
        ::unlink(run_->SummaryName().c_str());
        ::unlink(run_->PlotName().c_str());
        g_current.store(nullptr);
    }
    DesignRun* run_;
};

bool Finite(float x) { return std::isfinite(x); }

float ToFloat(long double v) {
    if (std::isnan(v)) return NAN;
    if (std::fabs(v) > static_cast<long double>(FLT_MAX)) return v > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(v);
}

// One Chevron analysis with the combined asphalt layer; false with `why`
// when it did not give a fresh plot file.
bool RunChevronTrial(DesignRun& run, float h, float E, float nu, std::string* why) {
    // A failed run must not leave the plot file of an earlier trial to be read.
    ::unlink(run.PlotName().c_str());
    if (!zk::WriteScratchFile(run.inputName, FormatChevronInput(*run.input, run.baseName, h, E, nu))) {
        *why = "the Chevron input file cannot be written";
        return false;
    }
    const std::int32_t rc = run.libs.chevronSim(static_cast<std::int32_t>(run.inputName.size()), run.inputName.c_str());
    if (rc < 0) {
        *why = Format("Chevron analysis failed (code %d)", static_cast<int>(rc));
        // The library's own words, when it has them (a refused value, a full disk).
        if (run.libs.chevronLastMessage) {
            char reason[512] = "";
            run.libs.chevronLastMessage(reason, static_cast<std::int32_t>(sizeof reason));
            reason[sizeof reason - 1] = '\0';
            if (reason[0]) *why += std::string(": ") + reason;
        }
        return false;
    }
    return true;
}

// Fatigue and rut lives at trial thickness t; false with `why`.
bool EvaluateTrial(DesignRun& run, float t, float* fatigue, float* rut, std::string* why) {
    const DorivizDesignInput& in = *run.input;
    const float h = t + in.thickness[0];
    float E = in.designModulus, nu = in.designPoisson;
    if (in.thickness[0] != 0.0f) {
        E = (t * in.designModulus + in.modulus[0] * in.thickness[0]) / h;
        nu = (t * in.designPoisson + in.poisson[0] * in.thickness[0]) / h;
    }
    if (!RunChevronTrial(run, h, E, nu, why)) return false;
    DorivizResponses r;
    if (!ReadPlotResponses(run.PlotName(), &r, why)) return false;
    if (!(r.A > 0.0f) || !(r.B > 0.0f)) {
        // Both go into logarithms.
        *why = !(r.A > 0.0f) ? "the surface deflection is 0" : "the radial strain under the asphalt is 0";
        return false;
    }
    const int n = in.layerCount;
    *rut = RutLife(r.A, r.C, r.D, h, E, in.modulus[n - 1], in.rutDepth, in.airTemperature, in.viscosity);
    *fatigue = FatigueLife(r.A, h, r.B, E, in.modulus[1], in.modulus[n - 1], in.fatigueDamage, in.viscosity);
    if (std::isnan(*fatigue) || std::isnan(*rut)) {
        *why = std::isnan(*fatigue) ? "the fatigue life is not a number" : "the rut life is not a number";
        return false;
    }
    // A life beyond the float range is capped there: the smaller life still
    // decides, and no infinity reaches the table or the result.
    if (*fatigue > FLT_MAX) *fatigue = FLT_MAX;
    if (*rut > FLT_MAX) *rut = FLT_MAX;
    return true;
}

float Criterion(DesignRun& run, float t) {
    // Once a trial has failed nothing is computed; 0 ends ZeroIn at once.
    if (run.failed) return 0.0f;
    // Between trials the caller may stop the design (its window closed).
    if (run.input->proceed && run.input->proceed() == 0) {
        run.stopped = true;
        run.failed = true;
        return 0.0f;
    }
    float fatigue = 0.0f, rut = 0.0f;
    std::string why;
    if (!Finite(t) || !EvaluateTrial(run, t, &fatigue, &rut, &why)) {
        if (why.empty()) why = "the trial thickness is not a number";
        run.failed = true;
        run.Log(Format("Trial %d at %.2f in. failed: %s.", run.trial, Finite(t) ? t : 0.0f, why.c_str()));
        return 0.0f;
    }
    if (run.input->tableFlag == 1) run.Log(FormatTableLine(run.trial, t, fatigue, rut));
    ++run.trial;
    const float f = run.input->designEsal - (fatigue < rut ? fatigue : rut);
    run.lastT = t;
    run.lastF = f;
    run.lastRut = rut;
    run.lastFatigue = fatigue;
    if (f <= 0.0f && t < run.adequateT) {
        run.adequateT = t;
        run.adequateRut = rut;
        run.adequateFatigue = fatigue;
    }
    return f;
}

// The thickness a refinement designs and the lives at that very thickness.
// ZeroIn's last call is not always at the root it returns, so the root is
// evaluated once more; a root on the thin side of its tolerance, whose
// lives fall short of the design ESAL, gives way to the thinnest trial that
// carries it (within the same tolerance).
float SettleRoot(DesignRun& run, float root) {
    const float f = root == run.lastT ? run.lastF : Criterion(run, root);
    if (run.failed || f <= 0.0f || !(run.adequateT < INFINITY)) return root;
    run.lastRut = run.adequateRut;
    run.lastFatigue = run.adequateFatigue;
    return run.adequateT;
}

// The design once the libraries are known to be there.
const DorivizDesignResult* Search(DesignRun& run) {
    const DorivizDesignInput& in = *run.input;
    float previous = 0.0f;
    float t = in.startThickness - kStep;
    if (in.tableFlag == 1) {
        run.Log("Iter.   Thickness   ESAL at Design FL   ESAL at Design Rut");
        run.Log("=====   =========   =================   ==================");
    }
    run.trial = 1;
    DorivizDesignResult result;
    float lastTrial = t;
    for (bool first = true;; first = false) {
        t += kStep;
        if (t > in.maxThickness) {
            // Whole steps from a half-inch start end half an inch short of
            // the maximum: a design in that last stretch is still a design,
            // so the maximum itself is the last trial.
            if (first || !(lastTrial < in.maxThickness)) {
                run.Log(kTooLarge);
                result.outcome = DorivizOutcome::ExceedsMaximum;
                result.thickness = in.maxThickness;
                break;
            }
            t = in.maxThickness;
        }
        const float f = Criterion(run, t);
        if (run.failed) break;
        // A start thickness whose life just equals the design ESAL is adequate too.
        if (first && f <= 0.0f) {
            // The thickness as it is (0.5, not rounded to 0).
            run.Log(Format("Minimum overlay thickness of %g inch is adequate.", static_cast<double>(t)));
            result.outcome = DorivizOutcome::MinimumAdequate;
            result.thickness = t;
            break;
        }
        if (f == 0.0f) {
            // The trial is the root itself. Passing on would make the next
            // product 0 as well and the search would miss the root entirely.
            result.outcome = DorivizOutcome::Designed;
            result.thickness = t;
            break;
        }
        if (previous * f < 0.0f) {
            const float a = lastTrial;
            const float root = run.libs.zeroIn(ThicknessCriterion, a, t, kRootAbsError, kRootRelError);
            if (run.failed) break;
            if (!Finite(root) || root < a || root > t) {
                run.Log(Format("The root finder gave no thickness between %.2f and %.2f in.", a, t));
                run.failed = true;
                break;
            }
            result.outcome = DorivizOutcome::Designed;
            result.thickness = SettleRoot(run, root);
            break;
        }
        previous = f;
        lastTrial = t;
    }
    if (run.stopped) {
        run.Log("The design was stopped before a thickness was found.");
        return nullptr;
    }
    if (run.failed) {
        run.Log("No AC thickness was computed.");
        return nullptr;
    }
    result.rutEsal = run.lastRut;
    result.fatigueEsal = run.lastFatigue;
    g_result = result;
    return &g_result;
}

using LibrarySource = std::function<bool(DorivizLibraries*)>;

const DorivizDesignResult* Design(const DorivizDesignInput& input, const LibrarySource& source) {
    std::string why;
    if (!CheckDorivizInput(input, &why)) {
        // In the log too: it stays after the message has been answered.
        if (input.output) input.output(why.c_str());
        zk::MessageBox(why, kInputError, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return nullptr;
    }
    DesignRun run;
    run.input = &input;
    DesignRun* expected = nullptr;
    if (!g_current.compare_exchange_strong(expected, &run)) {
        // The state of the design in progress is shared; it is not entered twice.
        RunTimeError("A thickness design is already running.");
        return nullptr;
    }
    g_result = DorivizDesignResult{};
    // The temporaries go when they go out of scope, the files Chevron
    // writes beside them with the guard.
    zk::TempFile base, chevronInput;
    if (!base.Create("") || !chevronInput.Create("")) {
        g_current.store(nullptr);
        RunTimeError(kNoTempName);
        return nullptr;
    }
    run.baseName = base.Path();
    run.inputName = chevronInput.Path();
    RunGuard guard(&run);
    if (!source(&run.libs)) return nullptr;
    return Search(run);
}

bool Positive(float x) { return std::isfinite(x) && x > 0.0f; }

// A life column of the table: the number, or the word when it overflowed.
std::string LifeColumn(int width, float life) {
    if (DorivizLifeOverflows(life)) return Format("%*s", width, "overflow");
    return Format("%*.3e", width, static_cast<double>(life));
}
bool PoissonOk(float x) { return std::isfinite(x) && x >= 0.0f && x < 0.5f; }

// A row as the refusals name it.
std::string RowLabel(const DorivizDesignInput& in, int i) {
    const char* name = in.rowNames[i];
    if (!name) return Format("layer row %d", i);
    const int number = i + in.rowNumberBase;
    return name[0] ? Format("layer %d (%.60s)", number, name) : Format("layer %d", number);
}

}  // namespace

// ---------------------------------------------------------------------------

bool DorivizLifeOverflows(float life) { return !(life < FLT_MAX); }

std::string FormatTableLine(int trial, float t, float fatigue, float rut) {
    return Format("%4d    %9.2f   ", trial, static_cast<double>(t)) + LifeColumn(17, fatigue) + "   " +
           LifeColumn(18, rut);
}

DorivizLibraryCache::DorivizLibraryCache() = default;
DorivizLibraryCache::~DorivizLibraryCache() = default;

DorivizLibraryCache& DorivizLibraryCache::Process() {
    // Never destroyed: the libraries stay for the life of the process.
    static DorivizLibraryCache* cache = new DorivizLibraryCache;
    return *cache;
}

bool DorivizLibraryCache::Obtain(const std::vector<std::string>& searchDirs, DorivizLibraries* out) {
    if (!radixa_) {
        std::unique_ptr<zk::DynamicLibrary> lib = zk::DynamicLibrary::Load(zk::kRadixaLibrary, searchDirs);
        ZeroInProc z = lib ? lib->Function<ZeroInProc>("ZeroIn") : nullptr;
        if (!z) {
            RunTimeError(zk::kRadixaUnavailable);
            return false;
        }
        radixa_ = std::move(lib);
        zeroIn_ = z;
    }
    if (!chevron_) {
        chevron_ = zk::DynamicLibrary::Load("Chevron.DLL", searchDirs);
        if (!chevron_) {
            RunTimeError(kNoChevron);
            return false;
        }
    }
    ChevronSimProc sim = chevron_->Function<ChevronSimProc>("Chevron_Sim");
    if (!sim) {
        // Not the library we need; looked for again at the next design.
        chevron_.reset();
        RunTimeError(kNoChevron);
        return false;
    }
    out->zeroIn = zeroIn_;
    out->chevronSim = sim;
    out->chevronLastMessage = chevron_->Function<ChevronLastMessageProc>("Chevron_LastMessage");
    return true;
}

const DorivizDesignResult* DesignDoriviz(const DorivizDesignInput& input, const std::vector<std::string>& searchDirs) {
    return DesignDoriviz(input, searchDirs, DorivizLibraryCache::Process());
}

const DorivizDesignResult* DesignDoriviz(const DorivizDesignInput& input, const std::vector<std::string>& searchDirs,
                                         DorivizLibraryCache& cache) {
    return Design(input, [&](DorivizLibraries* libs) { return cache.Obtain(searchDirs, libs); });
}

const DorivizDesignResult* DesignDoriviz(const DorivizDesignInput& input, const DorivizLibraries& given) {
    return Design(input, [&](DorivizLibraries* libs) {
        if (!given.zeroIn) {
            RunTimeError(zk::kRadixaUnavailable);
            return false;
        }
        if (!given.chevronSim) {
            RunTimeError(kNoChevron);
            return false;
        }
        *libs = given;
        return true;
    });
}

bool EvaluateLives(float t, float* fatigue, float* rut) {
    DesignRun* run = g_current.load();
    if (!run || !run->libs.chevronSim || run->failed) return false;
    std::string why;
    return EvaluateTrial(*run, t, fatigue, rut, &why);
}

int WriteChevronInput(float h, float E, float nu) {
    DesignRun* run = g_current.load();
    if (!run || !run->libs.chevronSim) return -1;
    std::string why;
    return RunChevronTrial(*run, h, E, nu, &why) ? 0 : -1;
}

float ThicknessCriterion(float t) {
    DesignRun* run = g_current.load();
    if (!run || !run->libs.chevronSim) return 0.0f;
    return Criterion(*run, t);
}

float FatigueLife(float A, float h, float B, float E, float E1, float Esg, float F, float V) {
    using std::log;
    const long double X = static_cast<long double>(13.965f) + 0.008L * F - 1.5L * log(static_cast<long double>(A)) +
                          1.51L * log(static_cast<long double>(h)) - 0.097L * log(static_cast<long double>(B)) -
                          1.529L * log(static_cast<long double>(V)) + 0.023L * log(static_cast<long double>(E)) -
                          0.446L * log(static_cast<long double>(E1)) - 0.658L * log(static_cast<long double>(Esg));
    return ToFloat(std::pow(10.0L, X));
}

float RutLife(float A, float C, float D, float h, float E, float Esg, float RD, float T, float V) {
    using std::log;
    using std::pow;
    const long double den =
        0.033L * log(static_cast<long double>(A)) + 0.011L * T - 0.016L * h - 0.01L * log(static_cast<long double>(V));
    const long double Y = RD / den - 0.657L * pow(1000.0L * C, 0.097L) - 0.271L * pow(1000.0L * D, 0.883L) +
                          0.034L * log(static_cast<long double>(E) / Esg) + 2.703L;
    return ToFloat(std::exp(Y * 3.875968992248062L));
}

void InitLayerConstants(int n, float* unitWeight, float* ko) {
    static const float kUnitWeight[5][5] = {
        {130}, {130, 130}, {130, 130, 120}, {130, 130, 130, 120}, {130, 130, 130, 130, 120}};
    static const float kKo[5][5] = {
        {1.0f}, {1.0f, 0.75f}, {1.0f, 0.75f, 0.6f}, {1.0f, 0.75f, 1.0f, 0.6f}, {1.0f, 0.75f, 0.4f, 1.0f, 0.6f}};
    if (n <= 0 || n > kDorivizMaxRows) return;
    unitWeight[0] = 150.0f;
    ko[0] = 1.5f;
    for (int i = 1; i < n; ++i) {
        unitWeight[i] = kUnitWeight[n - 2][i - 1];
        ko[i] = kKo[n - 2][i - 1];
    }
}

std::string FormatChevronInput(const DorivizDesignInput& in, const std::string& baseName, float h, float E, float nu) {
    const int n = in.layerCount;
    const bool rigid = in.rigidBottom != 0;
    float unitWeight[kDorivizMaxRows] = {}, ko[kDorivizMaxRows] = {};
    InitLayerConstants(n, unitWeight, ko);

    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << baseName << '\n' << baseName << ".cvs\n" << baseName << ".cplt\n";
    s << "0\n1\n";
    for (int i = 0; i < 7; ++i) s << '\n';
    s << in.wheelLoad << ", " << in.tirePressure << '\n';
    const int count = rigid ? n + 1 : n;
    s << count;
    for (int i = 0; i < count; ++i) s << ", 1";
    s << '\n';
    s << h << ", " << E << ", " << nu << ", " << unitWeight[0] << ", " << ko[0] << '\n';
    float d = h;
    for (int i = 1; i <= n - 2; ++i) {
        s << in.thickness[i] << ", " << in.modulus[i] << ", " << in.poisson[i] << ", " << unitWeight[i] << ", " << ko[i]
          << '\n';
        d += in.thickness[i];
    }
    const int last = n - 1;
    if (!rigid) {
        s << "0, " << in.modulus[last] << ", " << in.poisson[last] << ", 0, 0\n";
    } else {
        s << in.thickness[last] << ", " << in.modulus[last] << ", " << in.poisson[last] << ", " << unitWeight[last]
          << ", " << ko[last] << '\n';
        s << "0, " << in.rigidModulus << ", " << in.rigidPoisson << ", 0, 0\n";
    }
    s << "1\n1, 0\n1, 0\n1, 0\n";
    s << "3, 0, " << h << ", " << d << '\n';
    s << "-1\n";
    return s.str();
}

bool ReadPlotResponses(const std::string& plotPath, DorivizResponses* out, std::string* why) {
    std::ifstream f(plotPath, std::ios::binary);
    if (!f) {
        *why = "the Chevron plot file is missing";
        return false;
    }
    std::string word;
    bool marker = false;
    while (f >> word) {
        if (word == "####") {
            marker = true;
            break;
        }
    }
    if (!marker) {
        *why = "the Chevron plot file holds no \"####\"";
        return false;
    }
    static locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    float picked[4] = {};
    int count = 0, k = 0;
    while (k < 4 && f >> word) {
        ++count;
        const char* p = word.c_str();
        char* end = nullptr;
        errno = 0;
        // The C locale keeps "." the decimal point whatever the host set.
        const double v = cLocale ? ::strtod_l(p, &end, cLocale) : std::strtod(p, &end);
        if (end == p || *end != '\0') {
            *why = Format("the Chevron plot file has \"%.40s\" where number %d should be", p, count);
            return false;
        }
        const int want[4] = {kPickA, kPickB, kPickC, kPickD};
        if (count == want[k]) {
            const float x = static_cast<float>(std::fabs(v));
            if (!std::isfinite(v) || !std::isfinite(x)) {
                *why = Format("number %d of the Chevron plot file is not finite", count);
                return false;
            }
            picked[k++] = x;
        }
    }
    if (k < 4) {
        *why = Format("the Chevron plot file holds %d numbers after \"####\", fewer than %d", count, kPickD);
        return false;
    }
    out->A = picked[0];
    out->B = picked[1];
    out->C = picked[2];
    out->D = picked[3];
    return true;
}

bool CheckDorivizInput(const DorivizDesignInput& in, std::string* why) {
    const int n = in.layerCount;
    if (n < kDorivizMinRows || n > kDorivizMaxRows) {
        *why = Format("The layer count %d is outside %d to %d.", n, kDorivizMinRows, kDorivizMaxRows);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        // Row 0 counts only when it has a thickness (an overlay design).
        if (i == 0 && in.thickness[0] == 0.0f) continue;
        // A roadbed on a half-space has no thickness; whatever is stored there is not used.
        const bool halfSpace = i == n - 1 && in.rigidBottom == 0;
        const bool needsThickness = i > 0 && !halfSpace;
        const std::string row = RowLabel(in, i);
        if (needsThickness && !Positive(in.thickness[i])) {
            // The roadbed over a rigid layer is as thick as the engineer says.
            *why = "The thickness of " + row + " must be greater than 0." +
                   (i == n - 1 ? " A rigid layer lies under it." : "");
            return false;
        }
        if (!halfSpace && (!std::isfinite(in.thickness[i]) || in.thickness[i] < 0.0f)) {
            *why = "The thickness of " + row + " is not valid.";
            return false;
        }
        if (!Positive(in.modulus[i])) {
            *why = "The modulus of " + row + " must be above 0.";
            return false;
        }
        if (!PoissonOk(in.poisson[i])) {
            *why = "The Poisson's ratio of " + row + " must be at least 0 and below 0.5.";
            return false;
        }
    }
    if (!Positive(in.designModulus) || !PoissonOk(in.designPoisson)) {
        *why = "The modulus or Poisson's ratio of the designed layer is not valid.";
        return false;
    }
    if (in.rigidBottom != 0 && (!Positive(in.rigidModulus) || !PoissonOk(in.rigidPoisson))) {
        *why = "The modulus or Poisson's ratio of the rigid layer is not valid.";
        return false;
    }
    if (!Positive(in.wheelLoad) || !Positive(in.tirePressure)) {
        *why = "The wheel load and the tire pressure must be above 0.";
        return false;
    }
    if (!Positive(in.viscosity)) {
        *why = "The kinematic viscosity must be above 0.";
        return false;
    }
    if (!std::isfinite(in.airTemperature) || !std::isfinite(in.designEsal) || !std::isfinite(in.fatigueDamage) ||
        !std::isfinite(in.rutDepth)) {
        *why = "A load or performance value is not a number.";
        return false;
    }
    // Every thickness carries a design ESAL of 0 or less: no design would
    // be a design of anything.
    if (!(in.designEsal > 0.0f)) {
        *why = "The design ESAL must be greater than 0.";
        return false;
    }
    // The rut life is the traffic to this depth: a depth of 0 or less
    // gives no life the design could be measured against.
    if (!(in.rutDepth > 0.0f)) {
        *why = "The allowable rut depth must be above 0.";
        return false;
    }
    if (!Positive(in.startThickness) || !std::isfinite(in.maxThickness) ||
        (in.maxThickness - in.startThickness) / kStep + 1.0f > static_cast<float>(kDorivizMaxTrials)) {
        *why = Format("The trial thicknesses must be above 0 and at most %d.", kDorivizMaxTrials);
        return false;
    }
    return true;
}
