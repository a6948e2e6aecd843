#include "engines/backcalc/bkloc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

#include "engines/backcalc/chevronx.h"
#include "engines/backcalc/gradsteps.h"

namespace zk::rendal {
namespace {

constexpr double kPerturbModulus = 0.01;
constexpr double kPerturbThickness = 0.01;

std::string Num(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

bool Finite(double v) { return std::isfinite(v); }

// Refusal of a location before any forward run.
struct Refusal {
    std::string reason;
};

// A forward run or a step that cannot be computed.
struct Failure {
    std::string reason;
};

enum class StepKind { None, Moduli, Depth };

class LocationSolver {
public:
    LocationSolver(BkRunData& run, BkLineSink& report, BkLineSink& table, const BkLocationHooks& hooks)
        : run_(run), in_(run.in), work_(run.work), report_(report), table_(table), hooks_(hooks) {}

    BkLocationResult Run();

private:
    void Setup();
    void TakeInputs();
    void WriteHeader();
    double TemperatureFactor() const;
    void Forward();
    void SyncSystem();
    double ErrorRms() const;
    bool Iterate();  // false: a least-squares dimension error ended the iteration

    // What the end tests leave the iteration to do.
    enum class Verdict {
        Ended,  // an outcome was reached and written
        Again,  // one more round before the location may end
        Step,   // not at an end: take a step
    };
    void TrackBest();
    int SelectMode();
    Verdict TestEnd();
    Verdict Converged(BkOutcome outcome);
    bool IncrementsSmall();
    StepContext Context();
    void FirstStep();
    void DepthStep(int interval);
    bool GradientStep(int interval);
    double NewModulus(int i, bool logMode);
    double NewVariedThickness();
    void Outcome(BkOutcome outcome);
    void Tail();
    int ResultPosition() const;
    double SumThickness(int count) const {
        double s = 0;
        for (int i = 0; i < count; ++i) s += th_[i];
        return s;
    }

    BkRunData& run_;
    BkRun& in_;
    BkWorking& work_;
    BkLineSink& report_;
    BkLineSink& table_;
    const BkLocationHooks& hooks_;
    BkLocationValues v_;

    LayeredSystem sys_;
    int np_ = 0, n_ = 0, ns_ = 0;
    bool stiff_ = false;
    std::array<double, kBkMaxLayerSlots> E_{}, th_{}, nu_{};
    std::array<double, kMaxLayers> Emin_{}, Emax_{}, Eprev_{}, H_{};
    std::array<double, kMaxLayers + 1> s_{};
    double r_[kMaxSensors] = {}, m_[kMaxSensors] = {}, w_[kMaxSensors] = {};
    double z_[kChevronxMaxLayers] = {};
    double c_[kChevronxMaxLayers][kChevronxRowSlots] = {};
    int negative_ = 0;
    long computations_ = 0;
    GradientMemory memory_;

    double tolE_ = 0;
    int interval_ = 1;
    int nv_ = 0, Lv_ = 0;
    int depthMode_ = 0;
    long long cmax_ = 0;

    int it_ = 0, G_ = 0, T_ = 0, D_ = 0;
    int movesModuli_ = 0, movesThickness_ = 0, movesDepth_ = 0;  // phase counters
    double rms_ = 100, bestRms_ = 0;
    int worse_ = 0, bestIt_ = 0;
    std::array<double, kMaxLayers> savedE_{}, bestE_{};
    double savedH_ = 0, bestH_ = 0;
    // The last pavement layer's thickness (the stiff layer's depth) of the
    // same iterations, restored with the varied thickness.
    double savedDepthH_ = 0, bestDepthH_ = 0;
    double savedC_[kChevronxMaxLayers][kChevronxRowSlots] = {};
    double bestC_[kChevronxMaxLayers][kChevronxRowSlots] = {};
    bool logFlag_ = true;
    int mode_ = 0;
    bool stepped_ = false;  // S
    StepKind lastStep_ = StepKind::None;
    bool lastLogMode_ = true;
    double lastDz_ = 0;
    bool moduliExamined_ = false;  // since the last depth-step examination
    bool extra_ = false, extraUsed_ = false;
    double factor_ = 1.0;
};

int LocationSolver::ResultPosition() const {
    return (in_.basinCode == kBasinRepresentative || in_.basinCode == kBasinAverage) ? 0 : work_.location - 1;
}

void LocationSolver::SyncSystem() {
    for (int i = 0; i + 1 < n_; ++i) sys_.thickness[i] = th_[i];
    for (int i = 0; i < n_; ++i) sys_.poisson[i] = nu_[i];
    z_[0] = 0.0;
    for (int k = 1; k < n_; ++k) z_[k] = z_[k - 1] + th_[k - 1];
}

void LocationSolver::Forward() {
    SyncSystem();
    const int status = Chevronx(sys_, ns_, n_, r_, z_, c_, E_.data(), negative_);
    if (status != kChevronxOk)
        throw Failure{std::string("The forward model refused a run: ") + ChevronxMessage(status)};
}

// RMS error in per cent over the sensors whose measured deflection is not 0
// (a measured 0 has no relative error).
double LocationSolver::ErrorRms() const {
    double sum = 0;
    int count = 0;
    for (int j = 0; j < ns_; ++j) {
        if (m_[j] == 0.0) continue;
        const double e = (m_[j] - c_[0][j]) / m_[j];
        sum += e * e;
        ++count;
    }
    return count > 0 ? 100.0 * std::sqrt(sum / count) : 0.0;
}

void LocationSolver::Setup() {
    TakeInputs();
    WriteHeader();
    factor_ = TemperatureFactor();
    v_.factor = factor_;

    for (int i = 0; i < kMaxLayers; ++i) H_[i] = th_[i];
    // In 64 bits: the iteration limit comes from the input file as it stands.
    cmax_ = static_cast<long long>(n_ + 1) * (static_cast<long long>(in_.maxIterations) + 1);
    for (int i = 0; i < kMaxLayers; ++i) Eprev_[i] = E_[i];

    Forward();
}

// The location's layers, sensors and load from the run's input and the
// location's own data, and the forward model's record for them.
void LocationSolver::TakeInputs() {
    v_.converged = 'Y';
    np_ = in_.layers;
    ns_ = in_.sensors;
    stiff_ = IsYes(in_.includeStiff);
    n_ = np_ + (stiff_ ? 1 : 0);
    for (int i = 0; i < kMaxLayers; ++i) {
        E_[i] = work_.moduli[i];
        Emin_[i] = in_.minModulus[i];
        Emax_[i] = in_.maxModulus[i];
        nu_[i] = in_.poisson[i];
        th_[i] = in_.thickness[i];
    }
    E_[np_] = in_.stiffModulus;
    nu_[np_] = in_.stiffPoisson;
    for (int j = 0; j < ns_; ++j) {
        m_[j] = work_.basin[j];
        w_[j] = work_.weight[j];
        r_[j] = in_.offset[j];
    }
    tolE_ = in_.modulusTolerance / 100.0;
    interval_ = in_.gradientInterval;
    nv_ = in_.varyLayer != 0 ? 1 : 0;
    Lv_ = in_.varyLayer;

    sys_ = LayeredSystem{};
    sys_.workspace = std::move(work_.forward);  // given back when the location ends (Run)
    sys_.n = n_;
    sys_.load = work_.load;
    sys_.pressure = work_.load / (4.0 * std::atan(1.0) * in_.plateRadius * in_.plateRadius);

    depthMode_ = 0;
    if (stiff_) {
        th_[n_ - 1] = 0.0;
        if (IsYes(in_.varyDepth))
            depthMode_ = 2;
        else if (in_.varyDepth == 'N' || in_.varyDepth == 'n')
            depthMode_ = 1;
    }
    // A varied layer without a thickness (the semi-infinite last layer) is
    // only refused when a thickness step would use it; otherwise it is idle.
    if (nv_ == 1 && Lv_ > n_ - 1) nv_ = 0;
}

// The values the location's header shows, and the header itself.
void LocationSolver::WriteHeader() {
    v_.location = work_.location;
    v_.n = n_;
    v_.np = np_;
    v_.ns = ns_;
    v_.load = work_.load;
    v_.pressure = sys_.pressure;
    v_.temperature = work_.temperature;
    for (int i = 0; i < kBkMaxLayerSlots; ++i) {
        v_.name[i] = i < np_ ? in_.layerName[i] : std::string(kStiffLayerName);
        v_.thickness[i] = th_[i];
        v_.poisson[i] = nu_[i];
        v_.start[i] = E_[i];
    }
    for (int i = 0; i < kMaxLayers; ++i) {
        v_.minModulus[i] = Emin_[i];
        v_.maxModulus[i] = Emax_[i];
    }
    for (int j = 0; j < ns_; ++j) {
        v_.offset[j] = r_[j];
        v_.weight[j] = w_[j];
        v_.measured[j] = m_[j];
        v_.missing[j] = work_.missing[j];
    }
    WriteLocationHeader(report_, run_, v_);
}

// The asphalt's temperature correction factor of the location: 1 without
// a correction, without a temperature (the report says the modulus is not
// corrected), or where the temperature model gives no number.
double LocationSolver::TemperatureFactor() const {
    if (!IsYes(in_.tempCorrection)) return 1.0;
    if (IsMissingReading(work_.temperature)) return 1.0;
    TemperatureCorrection record;
    record.model = in_.tempModel;
    record.referenceTemp = in_.refTemperature;
    std::array<double, 16> values{};
    std::copy(in_.tempValues.begin(), in_.tempValues.end(), values.begin());
    record.heat = HeatTransferInputs::fromValues(values);
    AsphaltTemperatureModel model(record, hooks_.temperatureLog);
    const bool timeAtFirst = in_.basinCode == kBasinRepresentative || in_.basinCode == kBasinAverage;
    const int position = timeAtFirst ? 0 : work_.location - 1;
    ActempLocation loc;
    loc.surfaceTempF = work_.temperature;
    loc.thicknessIn = th_[0];
    loc.testTime = in_.data[position].time;
    // Its warnings go to the log, which numbers locations from 0.
    loc.location = ReportedLocation(run_, work_.location) - 1;
    const ActempResult t = model.actemp(loc);
    return std::isfinite(t.factor) ? t.factor : 1.0;
}

BkLocationResult LocationSolver::Run() {
    BkLocationResult result;
    const std::string refusal = CheckLocationInputs(run_);
    if (!refusal.empty()) {
        v_.location = work_.location;
        v_.outcome = BkOutcome::Refused;
        WriteLocationTitle(report_, run_, work_.location);
        WriteLocationFailure(report_, v_, refusal);
        if (work_.location >= 1 && work_.location <= kMaxDataSets) {
            const int pos = ResultPosition();
            work_.resultModuli[pos].fill(0.0);
            work_.resultDepth[pos] = 0.0;
        }
        result.outcome = BkOutcome::Refused;
        result.reason = refusal;
        result.values = v_;
        return result;
    }

    // The forward model's storage goes back to the run for the next
    // location however this one ends.
    struct GiveBack {
        BkWorking& work;
        LayeredSystem& sys;
        ~GiveBack() { work.forward = std::move(sys.workspace); }
    } giveBack{work_, sys_};
    try {
        Setup();
        if (Iterate()) {
            // An outcome was reached and its results block written.
        } else {
            v_.outcome = BkOutcome::DimensionError;
            v_.converged = 'N';
            for (int i = 0; i < kMaxLayers; ++i) v_.R[i] = E_[i];
            WriteLocationFailure(report_, v_,
                                 "The least-squares system has fewer than two unknowns or more unknowns than sensors.");
        }
        Tail();
    } catch (const Failure& f) {
        result.reason = f.reason;
    } catch (const StepError& e) {
        result.reason = e.what();
    }
    if (!result.reason.empty()) {
        v_.outcome = BkOutcome::Failed;
        WriteLocationFailure(report_, v_, result.reason);
        const int pos = ResultPosition();
        work_.resultModuli[pos].fill(0.0);
        work_.resultDepth[pos] = 0.0;
        result.rms = 0;
    } else {
        result.rms = v_.rms;
    }
    v_.iterations = it_;
    v_.calls = sys_.calls;
    result.outcome = v_.outcome;
    result.iterations = it_;
    result.calls = sys_.calls;
    result.values = v_;
    return result;
}

// One round a pass: the error of the current moduli, the best so far, what
// the next step varies, the end tests, then a step and its forward run.
bool LocationSolver::Iterate() {
    for (;;) {
        rms_ = ErrorRms();
        if (logFlag_) {
            if (hooks_.logIteration) hooks_.logIteration(it_, static_cast<float>(rms_));
            logFlag_ = false;
        }
        if (lastStep_ != StepKind::Depth) TrackBest();
        const int interval = SelectMode();
        switch (TestEnd()) {
            case Verdict::Ended:
                return true;
            case Verdict::Again:
                continue;
            case Verdict::Step:
                break;
        }
        if (!stepped_) FirstStep();
        SyncSystem();
        if (mode_ == 2) {
            DepthStep(interval);
            continue;
        }
        if (!GradientStep(interval)) return false;
        Forward();
        extra_ = false;
        ++it_;
        logFlag_ = true;
    }
}

// Keeps the moduli, basin and thicknesses of the best evaluation so far; on
// the first worse one they become those a location that does not converge
// ends with.
void LocationSolver::TrackBest() {
    if (it_ == 0 || rms_ <= bestRms_) {
        bestRms_ = rms_;
        worse_ = 0;
        for (int i = 0; i < kMaxLayers; ++i) savedE_[i] = E_[i];
        std::copy(&c_[0][0], &c_[0][0] + kChevronxMaxLayers * kChevronxRowSlots, &savedC_[0][0]);
        if ((IsYes(in_.varyDepth) || IsYes(in_.varyThickness)) && Lv_ >= 1) savedH_ = th_[Lv_ - 1];
        savedDepthH_ = th_[np_ - 1];
        return;
    }
    ++worse_;
    if (worse_ == 1) {
        bestIt_ = it_ - 1;
        bestE_ = savedE_;
        std::copy(&savedC_[0][0], &savedC_[0][0] + kChevronxMaxLayers * kChevronxRowSlots, &bestC_[0][0]);
        bestH_ = savedH_;
        bestDepthH_ = savedDepthH_;
    }
}

// Chooses what the next step varies (mode_: 0 the moduli, 1 the moduli and
// the varied thickness, 2 the stiff-layer depth) and returns the number of
// steps that reuse one gradient matrix.
int LocationSolver::SelectMode() {
    int interval = interval_;
    if (!stiff_ || depthMode_ == 1) {
        if (!IsYes(in_.varyThickness)) {
            mode_ = 0;
        } else if (rms_ < 10.0 || G_ == 2 * interval) {
            mode_ = 1;
            if (G_ == 0) G_ = 1;
        } else {
            mode_ = 0;
        }
    } else if (depthMode_ == 2) {
        interval = th_[np_ - 1] < 15.0 ? 1 : interval_;
        if (G_ == 0) {
            G_ = 1;
            mode_ = 1;
        }
        if (mode_ == 2) {
            interval = rms_ > 10.0 ? 1 : 2;
            if (D_ >= interval) {
                D_ = 0;
                mode_ = 1;
            }
        }
        if (mode_ == 1 && T_ == interval) {
            T_ = 0;
            mode_ = th_[np_ - 1] > 10.0 ? 2 : 1;
        }
    }
    return interval;
}

// The forward-run limit, then the RMS error, then the increments of the last
// step. A converged location whose stiff-layer depth varies gets one more
// round first.
LocationSolver::Verdict LocationSolver::TestEnd() {
    if (static_cast<long long>(sys_.calls) > cmax_) {
        Outcome(BkOutcome::NotConverged);
        return Verdict::Ended;
    }
    if (!extra_ && G_ > 0 && rms_ <= in_.rmsTolerance) return Converged(BkOutcome::RmsConverged);
    if (stepped_ && IncrementsSmall()) return Converged(BkOutcome::ModuliConverged);
    return Verdict::Step;
}

LocationSolver::Verdict LocationSolver::Converged(BkOutcome outcome) {
    if (depthMode_ == 2 && !extraUsed_) {
        extra_ = extraUsed_ = true;
        return Verdict::Again;
    }
    Outcome(outcome);
    return Verdict::Ended;
}

// Whether the last step moved no modulus beyond the modulus tolerance and no
// thickness or depth by more than 1 %, with the error still above its
// tolerance. A depth step counts as large until the moduli are examined again.
bool LocationSolver::IncrementsSmall() {
    int moduliCount = 0, thicknessCount = 0;
    if (lastStep_ == StepKind::Moduli) {
        for (int i = 0; i < np_; ++i) {
            const double rel = lastLogMode_ ? s_[i] - 1.0 : s_[i] / E_[i];
            if (std::fabs(rel) > tolE_) ++moduliCount;
        }
        moduliExamined_ = true;
    }
    if (nv_ == 1 && std::fabs(s_[np_] / th_[Lv_ - 1]) > 0.01) {
        ++moduliCount;
        ++thicknessCount;
    }
    if (lastStep_ == StepKind::Depth) {
        if (std::fabs(lastDz_ / th_[np_ - 1]) > 0.01) ++thicknessCount;
        if (!moduliExamined_) moduliCount = 99;
        moduliExamined_ = false;
    }
    return !extra_ && rms_ > in_.rmsTolerance && moduliCount == 0 && thicknessCount == 0;
}

StepContext LocationSolver::Context() {
    return StepContext{sys_, ns_, r_, z_, m_, w_, negative_, work_.negatives, computations_};
}

// Before the first step without a stiff layer, the last layer's modulus is
// refined from the seed's basin.
void LocationSolver::FirstStep() {
    stepped_ = true;
    if (stiff_) return;
    SyncSystem();
    StepContext ctx = Context();
    gradupd(ctx, E_.data(), c_, in_.includeStiff);
    Forward();
}

// Moves the stiff layer: never to a depth of 0 or less, never below the
// deepest depth a location may have.
void LocationSolver::DepthStep(int interval) {
    StepContext ctx = Context();
    const double dz = dpthstep(ctx, memory_, E_.data(), c_, movesDepth_ % interval);
    ++movesDepth_;
    ++D_;
    const double old = th_[np_ - 1];
    th_[np_ - 1] = old + dz;
    if (th_[np_ - 1] <= 0.0) th_[np_ - 1] = old * 0.5;
    if (SumThickness(np_) > kMaxStiffDepth) th_[np_ - 1] = kMaxStiffDepth - SumThickness(np_ - 1);
    H_[np_ - 1] = th_[np_ - 1];
    Forward();
    movesModuli_ = movesThickness_ = 0;
    lastStep_ = StepKind::Depth;
    lastDz_ = dz;
    extra_ = false;
}

// A least-squares step of the moduli (and in mode 1 of the varied
// thickness), applied to E_ and th_; false: the system's dimensions leave
// no step.
bool LocationSolver::GradientStep(int interval) {
    static constexpr double kModulusPerturbations[kStepColumns] = {kPerturbModulus, kPerturbModulus, kPerturbModulus,
                                                                   kPerturbModulus, kPerturbModulus, kPerturbModulus};
    static constexpr double kThicknessPerturbations[1] = {kPerturbThickness};
    StepContext ctx = Context();
    StepResult step;
    s_[np_] = 0.0;
    if (mode_ == 1) {
        const int lv[1] = {Lv_};
        step = gradthk(ctx, memory_, E_.data(), s_.data(), c_, nv_, lv, in_.includeStiff, movesThickness_ % interval,
                       kModulusPerturbations, kThicknessPerturbations);
        ++movesThickness_;
        ++T_;
    } else {
        step = gradmat(ctx, memory_, E_.data(), s_.data(), c_, in_.includeStiff, movesModuli_ % interval,
                       kModulusPerturbations);
        ++movesModuli_;
        ++G_;
        s_[np_] = 0.0;
    }
    lastStep_ = StepKind::Moduli;
    if (step.done) return false;
    lastLogMode_ = step.logMode;
    const bool thicknessStep = nv_ == 1;
    const double thickness = NewVariedThickness();
    for (int i = 0; i < np_; ++i) E_[i] = NewModulus(i, step.logMode);
    if (thicknessStep) th_[Lv_ - 1] = thickness;
    return true;
}

// The stepped modulus of layer i within its bounds; a negative one becomes
// half the last.
double LocationSolver::NewModulus(int i, bool logMode) {
    double e = logMode ? E_[i] * s_[i] : E_[i] + s_[i];
    if (e < 0.0) e = 0.5 * Eprev_[i];
    if (e < Emin_[i]) e = Emin_[i];
    if (e > Emax_[i]) e = Emax_[i];
    Eprev_[i] = e;
    return e;
}

// The stepped varied thickness: a step of half the thickness or more is cut
// to a quarter of it. With a varied stiff-layer depth, a thickness that would
// put the stiff layer too deep is held there and ends both variations.
double LocationSolver::NewVariedThickness() {
    if (nv_ != 1) return 0.0;
    const int L = Lv_ - 1;
    const double dh = s_[np_];
    double h = std::fabs(dh) / H_[L] < 0.5 ? th_[L] + dh : H_[L] * (dh >= 0.0 ? 1.25 : 0.75);
    if (h <= 0.0) h = 0.5 * th_[L];
    if (depthMode_ == 2) {
        // The stiff layer lies below every pavement layer, so its depth is
        // the new thickness plus all the others, whichever layer is varied.
        const double others = SumThickness(np_) - th_[L];
        if (h + others > kMaxStiffDepth) {
            depthMode_ = 1;
            nv_ = 0;
            return kMaxStiffDepth - others;
        }
    }
    H_[L] = h;
    return h;
}

void LocationSolver::Outcome(BkOutcome outcome) {
    const bool varyT = IsYes(in_.varyThickness);
    const bool varyD = IsYes(in_.varyDepth);
    v_.outcome = outcome;
    v_.restored = false;
    if (outcome == BkOutcome::NotConverged) {
        v_.converged = 'N';
        if (worse_ > 0) {
            v_.restored = true;
            rms_ = bestRms_;
            if ((varyD || varyT) && Lv_ >= 1) th_[Lv_ - 1] = bestH_;
            // The best basin was computed over the depth of its own iteration.
            if (varyD && stiff_ && np_ >= 1) th_[np_ - 1] = bestDepthH_;
            for (int i = 0; i < kMaxLayers; ++i) v_.R[i] = bestE_[i];
            std::copy(&bestC_[0][0], &bestC_[0][0] + kChevronxMaxLayers * kChevronxRowSlots, &c_[0][0]);
        } else {
            for (int i = 0; i < kMaxLayers; ++i) v_.R[i] = E_[i];
        }
    } else {
        for (int i = 0; i < kMaxLayers; ++i) v_.R[i] = E_[i];
    }
    v_.bestIteration = bestIt_;
    v_.iterations = it_;
    v_.calls = sys_.calls;

    // The next location starts from this one's depth and varied thickness.
    if (varyD) in_.stiffDepth = SumThickness(np_);
    if (varyT && Lv_ >= 1 && Lv_ <= kMaxLayers) in_.thickness[Lv_ - 1] = th_[Lv_ - 1];
    WriteLocationResults(report_, run_, v_);

    const int pos = ResultPosition();
    for (int i = 0; i < kMaxLayers; ++i) {
        work_.moduli[i] = v_.R[i];
        work_.resultModuli[pos][i] = v_.R[i];
    }
    if (varyD)
        work_.resultDepth[pos] = in_.stiffDepth;
    else if (varyT && Lv_ >= 1)
        work_.resultDepth[pos] = th_[Lv_ - 1];
}

void LocationSolver::Tail() {
    double sumAbs = 0, sumSq = 0;
    int count = 0;
    for (int j = 0; j < ns_; ++j) {
        v_.computed[j] = c_[0][j];
        if (m_[j] == 0.0) {
            v_.hasError[j] = false;
            v_.error[j] = 0;
            continue;
        }
        const double e = (m_[j] - c_[0][j]) / m_[j];
        v_.hasError[j] = true;
        v_.error[j] = e;
        sumAbs += std::fabs(e);
        sumSq += e * e;
        ++count;
    }
    v_.ars = 100.0 * sumAbs;
    v_.abs = count > 0 ? v_.ars / count : 0.0;
    v_.rms = count > 0 ? 100.0 * std::sqrt(sumSq / count) : 0.0;
    v_.iterations = it_;
    v_.calls = sys_.calls;
    WriteDeflectionTable(report_, run_, v_);
    WriteTableRow(table_, run_, v_);
}

}  // namespace

std::string CheckLocationInputs(const BkRunData& run) {
    const BkRun& in = run.in;
    const BkWorking& work = run.work;
    const int np = in.layers;
    const bool stiff = IsYes(in.includeStiff);
    if (np < kMinLayers || np > kMaxLayers)
        return "The number of pavement layers, " + std::to_string(np) + ", is not 3 to 5.";
    const int n = np + (stiff ? 1 : 0);
    if (n > kMaxLayers)
        return "With the stiff layer the pavement has " + std::to_string(n) + " layers; at most 5 can be analysed.";
    if (in.sensors < 1 || in.sensors > kMaxSensors)
        return "The number of sensors, " + std::to_string(in.sensors) + ", is not 1 to 10.";
    if (work.location < 1 || work.location > kMaxDataSets)
        return "The location " + std::to_string(work.location) + " is not a data-set position.";
    if (in.gradientInterval < 1)
        return "The gradient matrix interval, " + std::to_string(in.gradientInterval) + ", is below 1.";
    if (!Finite(in.rmsTolerance) || !Finite(in.modulusTolerance)) return "A convergence tolerance is not a number.";
    if (IsMissingReading(work.load)) return "The load is missing: no drop of the FWD file gave one.";
    if (!Finite(work.load) || !(work.load > 0.0)) return "The load, " + Num(work.load) + ", is not above 0.";
    if (!Finite(in.plateRadius) || !(in.plateRadius > 0.0))
        return "The load radius, " + Num(in.plateRadius) + ", is not above 0.";
    const double p = work.load / (4.0 * std::atan(1.0) * in.plateRadius * in.plateRadius);
    if (!Finite(p) || !(p > 0.0)) return "The contact pressure is not above 0.";
    // A missing temperature only leaves the modulus uncorrected.
    if (std::isinf(work.temperature)) return "The temperature is not a number.";
    for (int i = 0; i < n; ++i) {
        const bool isStiff = stiff && i == np;
        const double nu = isStiff ? in.stiffPoisson : in.poisson[i];
        const double E = isStiff ? in.stiffModulus : work.moduli[i];
        const std::string what = isStiff ? "the stiff layer" : "layer " + std::to_string(i + 1);
        if (!Finite(nu) || nu <= -1.0 || nu > 0.5)
            return "The Poisson's ratio of " + what + ", " + Num(nu) + ", is not above -1 and at most 0.5.";
        if (!Finite(E) || !(E > 0.0)) return "The start modulus of " + what + ", " + Num(E) + ", is not above 0.";
        if (!isStiff && (!Finite(in.minModulus[i]) || !Finite(in.maxModulus[i])))
            return "The modulus bounds of " + what + " are not numbers.";
    }
    for (int i = 0; i + 1 < n; ++i) {
        double h = in.thickness[i];
        if (!Finite(h) || !(h > 0.0)) {
            if (stiff && i == np - 1)
                return "The stiff layer depth leaves layer " + std::to_string(i + 1) + " a thickness of " + Num(h) +
                       "; it must be below the layers above it.";
            return "The thickness of layer " + std::to_string(i + 1) + ", " + Num(h) + ", is not above 0.";
        }
    }
    const bool depthVaried = stiff && IsYes(in.varyDepth);
    if (in.varyLayer < 0 || in.varyLayer > np)
        return "The layer to be varied, " + std::to_string(in.varyLayer) + ", is not a layer.";
    if (in.varyLayer > n - 1 && (IsYes(in.varyThickness) || depthVaried))
        return "Layer " + std::to_string(in.varyLayer) + " is semi-infinite; its thickness cannot be varied.";
    int measured = 0;
    for (int j = 0; j < in.sensors; ++j) {
        if (!Finite(in.offset[j]) || !Finite(work.weight[j]) || !Finite(work.basin[j]))
            return "Sensor " + std::to_string(j + 1) + " has a value that is not a number.";
        if (work.basin[j] != 0.0) ++measured;
    }
    if (measured == 0) return "Every measured deflection is 0.";
    return {};
}

BkLocationResult bkloc(BkRunData& run, int /*k*/, BkLineSink& report, BkLineSink& table, const BkLocationHooks& hooks) {
    LocationSolver solver(run, report, table, hooks);
    return solver.Run();
}

}  // namespace zk::rendal
