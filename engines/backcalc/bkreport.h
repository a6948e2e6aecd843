#pragma once
// The location's part of the backcalculation report (.bko) and its row of
// the table (.txt). The values come from the per-location solver in English
// units; every printed value passes through the run's output conversions
// (cvlen, cvmod, ...) and is labelled with the run's unit labels.
//
// Fixed-width fields follow the Fortran rules of platform/ftnio.h: a number
// that does not fit is written as asterisks. Nothing here is ever handed a
// NaN: a location that failed writes its failure lines instead of results.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engines/backcalc/bkrun.h"

namespace zk::ftn {
class RecordFile;
class RecordWriter;
}  // namespace zk::ftn

namespace zk::rendal {

// Where the records of a report or table go.
class BkLineSink {
public:
    virtual ~BkLineSink() = default;
    virtual void Write(std::string_view record) = 0;
    void Write(zk::ftn::RecordWriter& record);
    void Empty(int count = 1) {
        for (int i = 0; i < count; ++i) Write(std::string_view());
    }
};

// Records to a file; a write failure throws zk::ftn::WriteError.
class BkFileSink : public BkLineSink {
public:
    explicit BkFileSink(zk::ftn::RecordFile& file) : file_(file) {}
    using BkLineSink::Write;
    void Write(std::string_view record) override;

private:
    zk::ftn::RecordFile& file_;
};

// Records kept in memory.
class BkStringSink : public BkLineSink {
public:
    using BkLineSink::Write;
    void Write(std::string_view record) override { lines.emplace_back(record); }
    std::vector<std::string> lines;
};

enum class BkOutcome {
    NotConverged,
    RmsConverged,
    ModuliConverged,
    DimensionError,  // the least-squares system has too few or too many columns
    Failed,          // a forward run or a step could not be computed
    Refused,         // the location's inputs cannot be backcalculated
};

constexpr int kBkMaxLayerSlots = kMaxLayers + 1;  // the stiff layer after 5 pavement layers

// What the report and the table show of one location (English units).
struct BkLocationValues {
    int location = 0;  // data-set position, 1-based
    int n = 0;         // layers of the layered system, the stiff layer included
    int np = 0;        // pavement layers
    int ns = 0;        // sensors
    double load = 0;
    double pressure = 0;
    double temperature = 0;  // NaN: the FWD file gave none
    std::array<std::string, kBkMaxLayerSlots> name{};
    std::array<double, kBkMaxLayerSlots> thickness{};
    std::array<double, kBkMaxLayerSlots> poisson{};
    std::array<double, kBkMaxLayerSlots> start{};  // start moduli of this location
    std::array<double, kMaxLayers> minModulus{};
    std::array<double, kMaxLayers> maxModulus{};

    BkOutcome outcome = BkOutcome::NotConverged;
    int iterations = 0;
    long calls = 0;
    bool restored = false;  // not converged: the best iteration was brought back
    int bestIteration = 0;
    std::array<double, kMaxLayers> R{};  // reported moduli
    double factor = 1.0;                 // temperature correction of the first layer

    std::array<double, kMaxSensors> offset{};
    std::array<double, kMaxSensors> weight{};
    std::array<double, kMaxSensors> measured{};  // inches
    std::array<bool, kMaxSensors> missing{};     // the FWD file gave no reading (measured 0, weight 0)
    std::array<double, kMaxSensors> computed{};  // inches, at the surface
    std::array<bool, kMaxSensors> hasError{};    // false: a measured deflection of 0
    std::array<double, kMaxSensors> error{};     // (m - c) / m
    double ars = 0, abs = 0, rms = 0;
    char converged = 'Y';
};

// The name printed for the stiff layer (the input gives it none).
inline const char* kStiffLayerName = "Stiff     ";

// Header of the location: its title, load, pressure and temperature, the
// layer table and the stiff-layer lines, ending with two empty lines.
void WriteLocationHeader(BkLineSink& out, const BkRunData& run, const BkLocationValues& v);

// Status of convergence, reported moduli, AC modulus lines, the estimated
// depth or thickness (read from the run, which the solver has updated) and
// the counters.
void WriteLocationResults(BkLineSink& out, const BkRunData& run, const BkLocationValues& v);

// Deflection table and the three error lines.
void WriteDeflectionTable(BkLineSink& out, const BkRunData& run, const BkLocationValues& v);

// A location that ends without results: a heading, the reason and what
// happens to the run.
void WriteLocationFailure(BkLineSink& out, const BkLocationValues& v, const std::string& reason);

// The location's row of the table (items separated by a TAB).
void WriteTableRow(BkLineSink& out, const BkRunData& run, const BkLocationValues& v);

// The first line of the location's header (after the row of asterisks).
void WriteLocationTitle(BkLineSink& out, const BkRunData& run, int location);

}  // namespace zk::rendal
