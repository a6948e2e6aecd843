#pragma once
// Run data of the backcalculation core: the input file's contents, the
// working values of the current location and the results kept for the
// output files. One BkRunData holds a whole run; it is handed from the
// reader to the location driver and the per-location solver, so the core
// keeps no state of its own between runs.
//
// The storage has fixed sizes (500 data sets of 10 sensors, 5 layers, 50
// deletions); every count read from a file is checked against them before
// it indexes anything (see bkinput.h).
//
// Values are kept in the run's units (units code 1 English: inches, psi,
// lb, mils, degrees F; 2 SI: mm, kPa, N, microns, degrees C) except that
// the working basin is the deflections divided by 1000 (inches or mm).
// The solver works in English units: an SI run is converted around each
// location with convunits (bkunits.h).

#include <array>
#include <cmath>
#include <string>

#include "engines/backcalc/chevronx.h"

namespace zk::rendal {

constexpr int kMaxDataSets = 500;
constexpr int kMaxSensors = 10;
constexpr int kMaxLayers = 5;  // the stiff layer included
constexpr int kMinLayers = 3;  // pavement layers of a backcalculation
constexpr int kMaxDeletions = 50;
constexpr int kMaxPathLength = 256;  // input file path handed to backcal
constexpr int kTemperatureValues = 16;

// Widths of the text fields (blank-padded, exactly this long).
constexpr int kDocNameWidth = 30;
constexpr int kFwdPathWidth = 255;
constexpr int kResultNameWidth = 30;
constexpr int kTitleWidth = 10;
constexpr int kDescriptionWidth = 50;
constexpr int kLayerNameWidth = 10;
constexpr int kDeletionTextWidth = 7;

// A load, temperature or deflection of the data block that the FWD file did
// not give is written as this number, which no instrument reads (as a
// deflection it is 9999 inches or metres). The reader keeps such a reading
// as a NaN: missing, left out of the fit (weight 0) and of the temperature
// correction, and never counted as a deletion.
constexpr double kMissingReading = 9999000.0;

inline bool IsMissingReading(double v) { return std::isnan(v); }

constexpr int kUnitsEnglish = 1;
constexpr int kUnitsSI = 2;

constexpr int kBasinRepresentative = 1;
constexpr int kBasinIndividual = 2;
constexpr int kBasinAverage = 3;

// True for the answers 'Y' and 'y' of the input file's yes/no items.
inline bool IsYes(char answer) { return answer == 'Y' || answer == 'y'; }

// One FWD drop record. A load, temperature or deflection that the FWD
// file did not give is a NaN (IsMissingReading).
struct BkDataSet {
    double station = 0;                            // location number as written (not used)
    double load = 0;                               // lb or N
    double temperature = 0;                        // pavement temperature, F or C
    double time = 0;                               // time of day as a fraction of a day
    std::array<double, kMaxSensors> deflection{};  // mils or microns
};

// A deleted reading: location and sensor as texts of 7 characters. The
// sensor text "a"/"A" deletes the whole location.
struct BkDeletion {
    std::string location = std::string(kDeletionTextWidth, ' ');
    std::string sensor = std::string(kDeletionTextWidth, ' ');
};

// The input file, field by field in the order it is read.
struct BkRun {
    std::string docName = std::string(kDocNameWidth, ' ');
    std::string fwdPath = std::string(kFwdPathWidth, ' ');        // all blanks: typed by hand
    std::string reportFile = std::string(kResultNameWidth, ' ');  // .bko
    std::string statsFile = std::string(kResultNameWidth, ' ');   // .bks
    std::string tableFile = std::string(kResultNameWidth, ' ');   // .txt
    std::string plotFile = std::string(kResultNameWidth, ' ');    // .plt
    int units = kUnitsEnglish;

    std::string route = std::string(kTitleWidth, ' ');
    std::string region = std::string(kTitleWidth, ' ');
    std::string controlSection = std::string(kTitleWidth, ' ');
    std::string lane = std::string(kTitleWidth, ' ');
    std::string jobNo = std::string(kTitleWidth, ' ');
    std::string trialNo = std::string(kTitleWidth, ' ');
    std::string description = std::string(kDescriptionWidth, ' ');

    int layers = 0;  // pavement layers
    std::array<std::string, kMaxLayers> layerName{};
    double plateRadius = 0;

    char changeConvergence = ' ';  // read, not used
    int gradientInterval = 0;      // iterations between recomputed gradient matrices
    int maxIterations = 0;
    double modulusTolerance = 0;  // per cent
    double rmsTolerance = 0;      // per cent
    int pavementType = 0;         // 1 flexible, 2 composite, 3 AC on rubblized concrete
    int sensors = 0;

    char varyThickness = ' ';
    int varyLayer = 0;  // 1-based layer whose thickness may vary; 0 none

    std::array<double, kMaxLayers> thickness{};
    std::array<double, kMaxLayers> poisson{};
    std::array<double, kMaxLayers> seedModulus{};
    std::array<double, kMaxLayers> minModulus{};
    std::array<double, kMaxLayers> maxModulus{};
    std::array<double, kMaxSensors> offset{};
    std::array<double, kMaxSensors> weight{};

    int station = 0;  // read, not used
    double startMilePost = 0;
    double endMilePost = 0;
    double targetLoad = 0;  // normalising load: read and converted only

    double stiffModulus = 0;
    double stiffPoisson = 0;
    char includeStiff = ' ';
    char varyDepth = ' ';
    double stiffDepth = 0;

    int basinCode = 0;
    int first = 0;  // 1-based data-set positions
    int last = 0;

    int dataSets = 0;
    std::array<BkDataSet, kMaxDataSets> data{};

    char tempCorrection = ' ';
    int tempModel = 0;  // 1 statistical, otherwise heat transfer
    double refTemperature = 0;
    std::array<double, kTemperatureValues> tempValues{};  // heat-transfer model only

    int deletions = 0;
    std::array<BkDeletion, kMaxDeletions> deletion{};
};

// Working values of the location in hand and the results of the run.
struct BkWorking {
    int location = 0;                         // 1-based data-set position
    std::array<double, kMaxSensors> basin{};  // deflections / 1000: inches or mm
    double load = 0;
    double temperature = 0;
    std::array<double, kMaxSensors> weight{};
    // Sensors whose reading the FWD file did not give (their basin value is
    // then 0 and their weight 0); set by the location driver.
    std::array<bool, kMaxSensors> missing{};
    int negatives = 0;                        // measured deflections below 0
    std::array<double, kMaxLayers> moduli{};  // start values of the next location

    // Per data-set position, for the plot and statistics files.
    std::array<std::array<double, kMaxLayers>, kMaxDataSets> resultModuli{};
    std::array<double, kMaxDataSets> resultDepth{};  // stiff-layer depth or varied thickness

    // The forward model's working storage, handed from one location to the
    // next: what it keeps of the geometry (sensors, load radius, thicknesses)
    // serves the next location where that is the same. A copy starts empty.
    ChevronxWorkspace forward;
};

// Unit labels (7 characters, the bytes written to the reports) and the
// factors from English to SI.
enum class BkQuantity { Length, Modulus, Deflection, Load, Temperature, LargeModulus };
constexpr int kQuantities = 6;
constexpr int kUnitLabelWidth = 7;

struct BkUnits {
    // label[quantity][0] English, [1] SI.
    std::array<std::array<std::string, 2>, kQuantities> label{};
    std::array<double, kQuantities> factor{};  // temperature: unused (an affine map)

    // The label of a quantity in a units code (1 English, 2 SI).
    const std::string& Label(BkQuantity q, int unitsCode) const {
        return label[static_cast<int>(q)][unitsCode == kUnitsSI ? 1 : 0];
    }
};

struct BkRunData {
    BkRun in;
    BkWorking work;
    BkUnits units;
    int locations = 0;  // to analyse
    int u = 0;          // position of the representative basin (basin code 1)
    // Basin code 1: the test location the representative basin is of, as a
    // 1-based position (the record's location number, which the main
    // program writes 0-based like its deletions, plus 1). The deletions and
    // the report go by it; the basin itself is stored at position u. 0: not
    // known (run data built without the reader), u stands for it.
    int representative = 0;
};

// The location a report line or a table row names for the location at
// data-set position `location`: the representative location in a run of
// basin code 1, else the position itself.
inline int ReportedLocation(const BkRunData& run, int location) {
    if (run.in.basinCode != kBasinRepresentative) return location;
    return run.representative > 0 ? run.representative : run.u;
}

}  // namespace zk::rendal
