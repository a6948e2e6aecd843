#pragma once
// Asphalt temperature model of the backcalculation core: the temperature at
// mid-depth of the asphalt layer at the time of the FWD test, and the factor
// that brings the backcalculated asphalt modulus to the reference temperature.
//
// Model 1 is a closed statistical formula. Model 2 builds the surface
// temperature history of the test day from the weather of the day before
// and the measured surface temperature (surface energy balance), then
// conducts it into a semi-infinite body.
//
// Everything is computed in double precision. No globals: the working
// storage of model 2 lives in an AsphaltTemperatureModel, and warnings go to
// the log sink the caller hands in. A location the model cannot handle gets
// a warning and the factor 1; nothing here blocks, throws to the caller of
// actemp, or returns a NaN from actemp.

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zk::rendal {

// Receives one warning line at a time (the engine's log).
using TemperatureLog = std::function<void(const std::string&)>;

// ---------------------------------------------------------------------------
// Error function and incomplete gamma function (the Numerical Recipes
// routines, with ITMAX 100, EPS 3e-7 and FPMIN 1e-30). Where the published
// routines pause with a message, these write it to `log` (when one is
// given) and go on with the value at hand.

// ln(Gamma(xx)) for xx > 0, six-term Lanczos series.
double lngamma(double xx);
// Series for P(a, x); sets gln = ln Gamma(a). Returns 0 for x <= 0.
double gser(double a, double x, double& gln, const TemperatureLog& log = {});
// Continued fraction for Q(a, x); sets gln = ln Gamma(a).
double gcf(double a, double x, double& gln, const TemperatureLog& log = {});
// Regularised incomplete gamma functions P(a, x) and Q(a, x) = 1 - P.
// Bad arguments (x < 0 or a <= 0) are reported; a <= 0 then gives a NaN,
// x < 0 gives P = 0 and Q = 1 as the series routine does.
double gammp(double a, double x, const TemperatureLog& log = {});
double gammq(double a, double x, const TemperatureLog& log = {});
double errf(double x, const TemperatureLog& log = {});
double errfc(double x, const TemperatureLog& log = {});
// errfc(u) together with e^(-u^2), which the conduction solution needs
// beside it: for u > 0 the incomplete gamma factor is that exponential
// times u / sqrt(pi), so one exp serves both.
double errfcWithGauss(double u, double& gauss, const TemperatureLog& log = {});

// ---------------------------------------------------------------------------
// Inputs.

// Values of the heat-transfer model, in the order the input file gives them.
struct HeatTransferInputs {
    double airMax = 0;          // Tamax: maximum air temperature of the day before, C
    double airMin = 0;          // Tamin: minimum air temperature, C
    double timeMax = 0;         // tdmax: time of the maximum, fraction of a day
    double timeMin = 0;         // tdmin: time of the minimum, fraction of a day
    double crossingTime = 0;    // tdc: time of a uniform pavement temperature, fraction of a day
    double diffusivity = 0;     // alpha: thermal diffusivity, m2/h
    double zenith = 0;          // zen: zenith angle, degrees
    double transmission = 0;    // tau: atmospheric transmission coefficient
    double absorptivity = 0;    // as: solar absorptivity
    double emissivity = 0;      // eps
    double conductivity = 0;    // kc: BTU/(h ft F)
    double surfaceCoeff = 0;    // hc: surface heat transfer coefficient, BTU/(h ft2 F)
    double atmosphericRad = 0;  // ea: atmospheric radiation coefficient
    double depth = 0;           // x: depth at which Tx was measured, m
    double diffAtMax = 0;       // dTmax0: Ts - Tx at the time of the maximum air temperature, C
    double diffAtMin = 0;       // dTmin0: the same at the time of the minimum, C

    // The 16 values in file order.
    static HeatTransferInputs fromValues(const std::array<double, 16>& v);
};

// The temperature-correction record of the run.
struct TemperatureCorrection {
    int model = 1;                // 1 statistical, any other value heat transfer
    double referenceTemp = 20.0;  // T0, C
    HeatTransferInputs heat;      // used by the heat-transfer model only
};

// What the model needs of one location.
struct ActempLocation {
    double surfaceTempF = 0;  // pavement surface temperature recorded with the deflections, F
    double thicknessIn = 0;   // thickness of the asphalt layer, in
    double testTime = 0;      // time of day of the test, fraction of a day
    int location = -1;        // as the location bar numbers it (from 0); in warnings only (-1: none)
};

struct ActempResult {
    double factor = 1.0;     // 10^(0.0224 (T - T0)); 1 when the model failed
    double temperature = 0;  // T, mid-depth temperature in C (T0 when the model failed)
    bool ok = true;          // false: the model could not handle the location
    int passes = 0;          // passes of the heat-transfer model (0 for model 1)
};

// ---------------------------------------------------------------------------
// Pieces of the models, usable on their own.

// Raised by the pieces below for inputs the model cannot handle; the model
// object turns it into a warning and the factor 1.
class TemperatureModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 10^(0.0224 (T - T0)).
double correctionFactor(double temperature, double referenceTemp);

// Model 1: mid-depth temperature (C) from the surface temperature (C), the
// asphalt thickness (in) and the test time (fraction of a day).
double statisticalTemperature(double surfaceTempC, double thicknessIn, double testTime);

// Root of a surface energy balance by the model's bisection on [lo, hi]:
// stops when |f| <= 1e-5 or when the midpoint moves by less than 0.01.
// Throws TemperatureModelError when f does not change sign over the bracket.
double balanceRoot(const std::function<double(double)>& f, double lo, double hi);

struct SurfacePoint {
    double time;  // hours
    double temp;  // C
};

// One pass of the surface part of model 2.
struct SurfaceDay {
    double surfaceMax = 0;              // Tsmax from the day balance, C
    double surfaceMin = 0;              // Tsmin from the night balance, C
    double rootMax = 0;                 // the day balance root, Rankine
    double rootMin = 0;                 // the night balance root, Rankine
    double testDayMax = 0;              // maximum of the test-day half-sine, C
    std::vector<SurfacePoint> grid;     // day before (49 points) then the test day, hours
    std::vector<SurfacePoint> history;  // from the crossing time: hours since it
    int rowMax = 0;                     // 1-based history row nearest Tsmax
    int rowMin = 0;                     // 1-based history row nearest Tsmin
};

// Limits of the working storage.
constexpr int kMaxGridPoints = 100;
constexpr int kMaxPasses = 6;

// The surface part of model 2 for one pass: `surfaceTempC` the measured
// surface temperature, `testHours` the test time in hours of the test day,
// `diffMax`/`diffMin` the current differences (C). Throws
// TemperatureModelError for inputs the model cannot handle.
SurfaceDay surftemp(const HeatTransferInputs& in, double surfaceTempC, double testHours, double diffMax,
                    double diffMin);

// Temperatures at `depth` (m, > 0) below the surface of a semi-infinite body
// of diffusivity `alpha` (m2/h) that is at `initialTemp` throughout at time
// 0 and whose surface then follows the straight lines through the history
// points (history[0].time must be 0; times increasing). One value per
// history point; the first is `initialTemp`.
std::vector<double> conductionTemperatures(const std::vector<SurfacePoint>& history, double initialTemp, double depth,
                                           double alpha, const TemperatureLog& log = {});
// The value of row `row` of conductionTemperatures alone (the same number):
// the cost of one row, not of the table.
double conductionTemperatureAt(const std::vector<SurfacePoint>& history, double initialTemp, double depth, double alpha,
                               std::size_t row, const TemperatureLog& log = {});

// ---------------------------------------------------------------------------
// The model with its working storage.

class AsphaltTemperatureModel {
public:
    // Working storage of the heat-transfer model, reset at the start of every
    // heatcond call so nothing passes from one location to the next.
    struct HeatState {
        double diffMax = 0;     // current difference at the maximum, C
        double diffMin = 0;     // current difference at the minimum, C
        double midDepth = 0;    // zm, m
        SurfaceDay day;         // the last pass's surface part
        double midTemp = 0;     // at mid-depth at the test time, C
        double depthAtMax = 0;  // at the measurement depth x, row of the maximum, C
        double depthAtMin = 0;  // the same at the row of the minimum, C
        int passes = 0;
    };

    explicit AsphaltTemperatureModel(TemperatureCorrection record, TemperatureLog log = {});

    // Correction factor for one location. Never throws; a location the model
    // cannot handle gets a warning through the log and the factor 1.
    ActempResult actemp(const ActempLocation& loc);

    // Model 2: mid-depth temperature (C) at the test time. Returns false, with
    // a warning logged, when the model cannot handle the inputs.
    bool heatcond(double surfaceTempC, double thicknessIn, double testTime, double& midDepthTemp, int location = -1);

    const TemperatureCorrection& record() const { return record_; }
    const HeatState& state() const { return state_; }

private:
    void warn(int location, const std::string& what) const;

    TemperatureCorrection record_;
    TemperatureLog log_;
    HeatState state_;
};

}  // namespace zk::rendal
