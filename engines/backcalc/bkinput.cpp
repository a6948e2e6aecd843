/*
 * Turns the backcalculation input file into a filled run record and starts a run on it. Data flow
 * one way: ItemReader takes items from the RecordReader in file order, Read stores and checks
 * them, and the result replaces the caller's run data only once the whole file has been accepted.
 * The order of reads is the file layout, so moving, adding or skipping one shifts every later
 * item. Counts are checked before they bound a loop or an index. Reader errors leave as
 * BkInputError, and backcal calls its hooks only after a successful read.
 */
#include "engines/backcalc/bkinput.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engines/backcalc/bkunits.h"
#include "platform/ftnio.h"

namespace zk::rendal {
namespace {

using zk::ftn::ListReader;
using zk::ftn::ReadError;
using zk::ftn::RecordReader;

constexpr int kNumericWidth = 20;  // columns of an integer or real item

// A value read from the file, for a message ("%g").
std::string FormatNumber(double v) {
    // The longest finite "%g" text is 13 characters, as in "-1.79769e+308", so 32 bytes leave
    // room.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Reads the items of the file, naming the item in every error.
class ItemReader {
public:
    explicit ItemReader(RecordReader& in) : in_(in) {}

    // The first `width` bytes of the record, blank-padded. Texts are UTF-8:
    // a character that the cut would split is left out (and blank-filled)
    // rather than written half to the reports.
    std::string Text(int width, const char* item) {
        std::string record;
        try {
            record = in_.Record();
        } catch (const ReadError& e) {
            Rethrow(e, item);
        }
        // The byte at cut is the first one dropped. While it is a UTF-8 continuation byte
        // (10xxxxxx) the cut moves back to the start of that character. With width 1 and a line
        // starting with the two bytes C3 A9, cut goes from 1 to 0 and the item becomes one blank.
        std::size_t cut = static_cast<std::size_t>(width);
        if (record.size() > cut) {
            while (cut > 0 && (static_cast<unsigned char>(record[cut]) & 0xC0) == 0x80) --cut;
            record.resize(cut);
        }
        // Pads short lines and refills what a moved cut left out, so the result is exactly width
        // bytes long.
        record.resize(static_cast<std::size_t>(width), ' ');
        return record;
    }

    // Text pads to the width, so index 0 exists even for an empty line, which gives a blank
    // answer.
    char Answer(const char* item) { return Text(1, item)[0]; }

    int Int(const char* item) {
        // Read in 64 bits so that a value beyond int, such as 3000000000, reaches the range test
        // below instead of being narrowed first.
        long long v = 0;
        try {
            Fields().I(kNumericWidth, v);
        } catch (const ReadError& e) {
            Rethrow(e, item);
        }
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail(std::string(item) + " " + std::to_string(v) + " is too large");
        return static_cast<int>(v);
    }

    // The 0 is the number of implied decimals: digits without a point are taken as a whole number
    // and not scaled down.
    double Real(const char* item) {
        double v = 0;
        try {
            Fields().F(kNumericWidth, 0, v);
        } catch (const ReadError& e) {
            Rethrow(e, item);
        }
        return v;
    }

    // One free-form statement; `body` reads its items from the ListReader.
    template <class Body>
    void Statement(const char* item, Body body) {
        // One ListReader serves the whole statement, so its items may run over several lines. Only
        // ReadError is translated here; a BkInputError thrown by the body passes through.
        try {
            ListReader list = in_.List();
            body(list);
        } catch (const ReadError& e) {
            Rethrow(e, item);
        }
    }

    // A count or position read just now must lie in lo..hi.
    void Range(const char* item, long long v, long long lo, long long hi) {
        // Both bounds are allowed values.
        if (v < lo || v > hi)
            Fail(std::string(item) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
                 std::to_string(hi));
    }

    // Where() gives the reader's present position, so a check has to follow the read of its item
    // before another record is taken, or the message names the wrong line.
    [[noreturn]] void Fail(const std::string& what) { throw BkInputError(in_.Where() + ": " + what + "."); }

private:
    // The next record as fixed fields, named by its own record number.
    zk::ftn::FieldReader Fields() {
        // The record is taken in its own statement because Where() must be asked after the read;
        // as two arguments of one call their order would be unspecified.
        std::string record = in_.Record();
        return zk::ftn::FieldReader(std::move(record), in_.Where());
    }

    [[noreturn]] void Rethrow(const ReadError& e, const char* item) {
        throw BkInputError(std::string(e.what()) + " (reading the " + item + ").");
    }

    // Not owned; the reader must outlive this object.
    RecordReader& in_;
};

// A reading written as the missing-reading number is kept as missing.
void KeepMissing(double& v) {
    // An exact comparison: a value counts as missing only if it reads as the very same double as
    // the constant.
    if (v == kMissingReading) v = std::numeric_limits<double>::quiet_NaN();
}

// One data record: station, load, temperature, time and one deflection per
// sensor, free-form. The time goes to `time`, the rest to `d`.
void ReadDataRecord(ItemReader& r, int sensors, BkDataSet& d, double& time) {
    r.Statement("data record", [&](ListReader& list) {
        list.Read(d.station, d.load, d.temperature, time);
        for (int j = 0; j < sensors; ++j) list.Read(d.deflection[j]);
    });
    KeepMissing(d.load);
    KeepMissing(d.temperature);
    for (int j = 0; j < sensors; ++j) KeepMissing(d.deflection[j]);
}

void Read(RecordReader& file, BkRunData& run) {
    ItemReader r(file);
    BkRun& in = run.in;

    in.deletions = 0;  // and all deletion texts blank (the record's defaults)

    in.docName = r.Text(kDocNameWidth, "document name");
    in.fwdPath = r.Text(kFwdPathWidth, "FWD data file path");
    in.reportFile = r.Text(kResultNameWidth, "report file name");
    in.statsFile = r.Text(kResultNameWidth, "statistics file name");
    in.tableFile = r.Text(kResultNameWidth, "table file name");
    in.plotFile = r.Text(kResultNameWidth, "plot file name");
    in.units = r.Int("units code");
    r.Range("units code", in.units, kUnitsEnglish, kUnitsSI);

    in.route = r.Text(kTitleWidth, "Route");
    in.region = r.Text(kTitleWidth, "Region");
    in.controlSection = r.Text(kTitleWidth, "Control Section");
    in.lane = r.Text(kTitleWidth, "Lane");
    in.jobNo = r.Text(kTitleWidth, "Job No.");
    in.trialNo = r.Text(kTitleWidth, "Trial No.");
    in.description = r.Text(kDescriptionWidth, "Description");

    in.layers = r.Int("number of layers");
    r.Range("number of layers", in.layers, kMinLayers, kMaxLayers);
    in.plateRadius = r.Real("load plate radius");
    in.changeConvergence = r.Answer("change-convergence answer");
    in.gradientInterval = r.Int("gradient matrix interval");
    // The solver recomputes the gradient every interval steps (a remainder by it).
    r.Range("gradient matrix interval", in.gradientInterval, 1, std::numeric_limits<int>::max());
    in.maxIterations = r.Int("maximum iterations");
    in.modulusTolerance = r.Real("modulus tolerance");
    in.rmsTolerance = r.Real("RMS tolerance");
    in.pavementType = r.Int("pavement type");
    in.sensors = r.Int("number of sensors");
    r.Range("number of sensors", in.sensors, 1, kMaxSensors);
    in.varyThickness = r.Answer("vary-thickness answer");
    // 0 means that no layer is varied; otherwise the layer is counted from 1.
    in.varyLayer = r.Int("layer to vary");
    r.Range("layer to vary", in.varyLayer, 0, in.layers);
    // One line for each layer in use, unlike the numeric tables that follow.
    for (int i = 0; i < in.layers; ++i) in.layerName[i] = r.Text(kLayerNameWidth, "layer name");

    // These loops run over whole arrays, whatever the layer and sensor counts, so the file must
    // hold a line for the unused slots too.
    for (double& v : in.thickness) v = r.Real("thickness");
    for (double& v : in.poisson) v = r.Real("Poisson's ratio");
    for (double& v : in.seedModulus) v = r.Real("seed modulus");
    for (double& v : in.minModulus) v = r.Real("minimum modulus");
    for (double& v : in.maxModulus) v = r.Real("maximum modulus");
    for (double& v : in.offset) v = r.Real("sensor offset");
    for (double& v : in.weight) v = r.Real("sensor weight");

    in.station = r.Int("Station");
    in.startMilePost = r.Real("Starting Mile Post");
    in.endMilePost = r.Real("Ending Mile Post");
    in.targetLoad = r.Real("normalising load");
    in.stiffModulus = r.Real("stiff-layer modulus");
    in.stiffPoisson = r.Real("stiff-layer Poisson's ratio");
    in.includeStiff = r.Answer("include-stiff-layer answer");
    // The stiff layer takes a layer slot of its own: with a limit of 5, four pavement layers plus
    // the stiff one pass and five are refused.
    if (IsYes(in.includeStiff) && in.layers + 1 > kMaxLayers)
        r.Fail("a stiff layer below " + std::to_string(in.layers) + " pavement layers makes more than " +
               std::to_string(kMaxLayers) + " layers");
    in.varyDepth = r.Answer("vary-depth answer");
    in.stiffDepth = r.Real("stiff-layer depth");

    in.basinCode = r.Int("basin code");
    r.Range("basin code", in.basinCode, kBasinRepresentative, kBasinAverage);
    in.first = r.Int("first location");
    r.Range("first location", in.first, 0, kMaxDataSets - 1);
    in.last = r.Int("last location");
    r.Range("last location", in.last, 0, kMaxDataSets - 1);
    // The file counts locations from 0, the run data from 1. The ranges were checked before this
    // shift, so file positions 0 to 499 become 1 to 500.
    in.first += 1;
    in.last += 1;

    // Data block.
    if (in.basinCode == kBasinRepresentative) {
        in.dataSets = 1;
        run.u = r.Int("representative location");
        r.Range("representative location", run.u, 1, kMaxDataSets);
        BkDataSet& d = in.data[run.u - 1];
        ReadDataRecord(r, in.sensors, d, in.data[0].time);
        // The line before the record is a record count that the main program
        // always writes as 1, so u is always 1; the record itself begins with
        // the number of the location it is of, 0-based like the deletions. The
        // deletions are matched against that location and the report names it.
        const double number = d.station;
        // Written as a negated range so that a NaN, which fails every comparison, is refused too.
        // After this the cast below is exact: 12 gives location 13, while 12.5 is refused.
        if (!(number >= 0.0 && number <= kMaxDataSets - 1) || number != std::floor(number))
            r.Fail("the representative record's location number " + FormatNumber(number) +
                   " is not a whole number from 0 to " + std::to_string(kMaxDataSets - 1));
        run.representative = static_cast<int>(number) + 1;
    } else {
        in.dataSets = r.Int("number of data sets");
        r.Range("number of data sets", in.dataSets, 1, kMaxDataSets);
        // Compared after the shift to 1-based positions: 2 and 4 in the file mean locations 3 to 5
        // and need at least 5 data sets.
        if (in.basinCode == kBasinIndividual && (in.first > in.last || in.last > in.dataSets))
            r.Fail("locations " + std::to_string(in.first) + " to " + std::to_string(in.last) +
                   " are not a range of the " + std::to_string(in.dataSets) + " data sets");
        for (int i = 0; i < in.dataSets; ++i) ReadDataRecord(r, in.sensors, in.data[i], in.data[i].time);
    }

    in.tempCorrection = r.Answer("temperature-correction answer");
    // The following items are read only after a yes, and the value table only for a model other
    // than 1; the file must leave them out in the other cases.
    if (IsYes(in.tempCorrection)) {
        in.tempModel = r.Int("temperature model");
        r.Statement("reference temperature", [&](ListReader& l) { l.Read(in.refTemperature); });
        if (in.tempModel != 1)
            for (double& v : in.tempValues) r.Statement("temperature model value", [&](ListReader& l) { l.Read(v); });
    }

    // An average basin has no deletion block in the file, so its deletion count stays 0.
    if (in.basinCode == kBasinRepresentative || in.basinCode == kBasinIndividual) {
        int count = 0;
        r.Statement("number of deletions", [&](ListReader& l) { l.Read(count); });
        r.Range("number of deletions", count, 0, kMaxDeletions);
        // The entry "x" (a representative location whose every sensor was
        // deleted) is dropped, the first one only.
        const std::string dropped = "x" + std::string(kDeletionTextWidth - 1, ' ');
        bool droppedOne = false;
        for (int i = 0; i < count; ++i) {
            BkDeletion entry;
            r.Statement("deletion", [&](ListReader& l) {
                l.Text(kDeletionTextWidth, entry.location).Text(kDeletionTextWidth, entry.sensor);
            });
            if (!droppedOne && entry.sensor == dropped) {
                droppedOne = true;
                continue;
            }
            // Counts the entries kept, not those read: three entries with one "x" sensor leave 2.
            // It cannot pass count, which was checked against the storage.
            in.deletion[in.deletions++] = entry;
        }
    }

    // Locations to analyse and the working values of the first.
    int current = 1;
    // Here current is the 1-based position of the data set to load first. For individual basins 3
    // to 5 it is 3, with 3 locations to analyse.
    switch (in.basinCode) {
        case kBasinRepresentative:
            run.locations = 1;
            current = run.u;
            break;
        case kBasinIndividual:
            run.locations = in.last - in.first + 1;
            current = in.first;
            break;
        default:  // average basin
            run.locations = 1;
            current = 1;
            // The location solver takes its sensor weights from the working values, not from the
            // input.
            for (int j = 0; j < in.sensors; ++j) run.work.weight[j] = in.weight[j];
            break;
    }
    BkWorking& w = run.work;
    const BkDataSet& d = in.data[current - 1];
    w.location = current;
    w.negatives = 0;
    for (int j = 0; j < in.sensors; ++j) {
        // Scales the file's deflection by a thousandth, so 12.5 becomes 0.0125. A missing reading
        // stays NaN, and as NaN < 0 is false it is not counted as negative.
        w.basin[j] = d.deflection[j] / 1000.0;
        if (w.basin[j] < 0) ++w.negatives;
    }
    w.load = d.load;
    w.temperature = d.temperature;
    // Seeds the first location only; the solver overwrites these moduli with its results, so a
    // location run after it starts from those.
    w.moduli = in.seedModulus;
}

}  // namespace

void ReadBkInput(RecordReader& in, BkRunData& run) {
    // Filled apart from the caller's data, so an exception from the read or the unit setup leaves
    // run as it was.
    auto fresh = std::make_unique<BkRunData>();
    Read(in, *fresh);
    setunits(fresh->units);
    run = std::move(*fresh);
}

void ReadBkInput(const std::string& path, BkRunData& run) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the path cannot be examined,
    // so a missing file and a directory both end in this message.
    if (!std::filesystem::is_regular_file(path, ec))
        throw BkInputError("Cannot open the backcalculation input file " + path + ".");
    std::unique_ptr<RecordReader> in;
    try {
        in = RecordReader::Open(path);
    } catch (const ReadError& e) {
        throw BkInputError(e.what());
    }
    ReadBkInput(*in, run);
}

int backcal(int length, const char* name, BkRunData& run, const BackcalHooks& hooks) {
    if (name == nullptr || length <= 0) throw BkInputError("No backcalculation input file was given.");
    // Tests the length as given, before the NUL and blanks are cut: a short path in an overlong
    // buffer is refused too.
    if (length > kMaxPathLength)
        throw BkInputError("The name of the backcalculation input file is longer than " +
                           std::to_string(kMaxPathLength) + " characters.");
    // Copies all length characters, so name must be readable that far even when a NUL comes
    // earlier.
    std::string path(name, static_cast<std::size_t>(length));
    // The NUL cut comes before the blank trimming, so blanks just ahead of the NUL go as well; a
    // name of blanks alone ends up empty and is refused.
    const std::size_t nul = path.find('\0');
    if (nul != std::string::npos) path.resize(nul);
    while (!path.empty() && path.back() == ' ') path.pop_back();
    if (path.empty()) throw BkInputError("No backcalculation input file was given.");

    ReadBkInput(path, run);
    setunits(run.units);
    // An empty std::function throws when called, hence the tests. If the driver throws,
    // progressDone is not called.
    if (hooks.setProgressRange) hooks.setProgressRange(run.locations);
    if (hooks.driver) hooks.driver(run);
    if (hooks.progressDone) hooks.progressDone();
    return 0;
}

}  // namespace zk::rendal
