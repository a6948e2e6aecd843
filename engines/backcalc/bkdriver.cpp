/*
 * Runs a backcalculation over its locations and turns the results into four text files. bkdriver
 * checks the file names, lets RunLocations do the work in memory, and only then stages the files
 * and commits them together. RunLocations checks the run data, writes the two headers, then for
 * each location sets up load, basin and weights in run.work, decides whether to skip it, and
 * otherwise calls bkloc between unit conversions. The moduli and depths in run.work are what
 * wrtplot and lyrstat read after the loop, with a first-layer modulus of 0 marking a position
 * without a result.
 */
#include "engines/backcalc/bkdriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engines/backcalc/bkunits.h"
#include "platform/ftnio.h"
#include "platform/record_text.h"
#include "platform/result_files.h"

namespace zk::rendal {
namespace {

using zk::ftn::RecordWriter;

// The resize both fills and cuts, so a label takes exactly kUnitLabelWidth columns whatever its
// length.
std::string Label7(const BkRunData& run, BkQuantity q) {
    std::string s = run.units.Label(q, run.in.units);
    s.resize(kUnitLabelWidth, ' ');
    return s;
}

// Only blanks are dropped, not tabs, and a text of nothing but blanks comes back empty. That is
// how the callers recognise a missing file name or FWD path.
std::string TrimRight(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Gives a text of exactly n characters: "ab" with n = 5 gets three blanks, and a text longer than
// n loses its tail.
std::string Padded(const std::string& s, std::size_t n) {
    std::string t = s;
    t.resize(n, ' ');
    return t;
}

// The letter must be in the first column with blanks up to kDeletionTextWidth: "a" matches, " a"
// and "all" do not. Characters past the field width are cut before the comparison.
bool IsWholeLocation(const std::string& sensor) {
    const std::string s = Padded(sensor, kDeletionTextWidth);
    return s == Padded("a", kDeletionTextWidth) || s == Padded("A", kDeletionTextWidth);
}

// A deletion text read as an integer in a 7-column field.
bool ReadDeletionNumber(const std::string& text, long long& value) {
    try {
        value = zk::ftn::ParseFixedInt(Padded(text, kDeletionTextWidth).substr(0, kDeletionTextWidth));
        // On failure `value` is not to be relied on. CheckRunData acts on the returned flag;
        // RunLocations ignores it, because by then the same texts have been read once with
        // success.
        return true;
    } catch (const zk::ftn::ReadError&) {
        return false;
    }
}

// A working basin value of a reading the FWD file did not give: missing as
// read, or 9999 (the missing-reading number divided by 1000) in run data
// that did not come through the reader.
bool IsMissingBasinValue(double b) { return IsMissingReading(b) || b == kMissingReading / 1000.0; }

// A sentence of the solver's ("The load, 0, is not above 0.") as it reads
// after "Test location 2: ".
std::string AfterColon(std::string sentence) {
    // The second letter decides: "The load" becomes "the load", but a word beginning with two
    // capitals, such as "RMS", keeps its form. An empty or one-letter sentence is returned as it
    // came.
    if (sentence.size() > 1 && sentence[0] >= 'A' && sentence[0] <= 'Z' && !(sentence[1] >= 'A' && sentence[1] <= 'Z'))
        sentence[0] = static_cast<char>(sentence[0] - 'A' + 'a');
    return sentence;
}

// Under the other basin codes the deletion list is neither checked nor applied, though wrthead
// still lists it.
bool DeletionsApply(int basinCode) { return basinCode == kBasinRepresentative || basinCode == kBasinIndividual; }

// Gives the 1-based data-set position of the k-th location, k counting from 1. With first = 3, k =
// 2 gives 4; for the representative basin it is run.u whatever k is.
int LocationOf(const BkRunData& run, int k) {
    return run.in.basinCode == kBasinRepresentative ? run.u : run.in.first + k - 1;
}

// The single-basin codes keep their result in slot 0, the others in slot location - 1. wrtplot
// reads the slots by the same rule, so the two must be changed together.
int ResultPositionOf(const BkRunData& run, int location) {
    return (run.in.basinCode == kBasinRepresentative || run.in.basinCode == kBasinAverage) ? 0 : location - 1;
}

// Checks what the driver indexes with before anything runs.
void CheckRunData(const BkRunData& run) {
    const BkRun& in = run.in;
    // The limits here are the sizes of the arrays the driver indexes without further checks, so
    // this has to pass before RunLocations touches them.
    if (run.locations < 0 || run.locations > kMaxDataSets)
        throw BkOutputError("The run has " + std::to_string(run.locations) +
                            " locations; at most 500 can be analysed.");
    // Each location, less one, later becomes an index into in.data and the result arrays, so every
    // one is tested, not just the count.
    for (int k = 1; k <= run.locations; ++k) {
        const int loc = LocationOf(run, k);
        if (loc < 1 || loc > kMaxDataSets)
            throw BkOutputError("Location " + std::to_string(loc) + " is not a data-set position.");
    }
    if (in.sensors < 1 || in.sensors > kMaxSensors)
        throw BkOutputError("The run has " + std::to_string(in.sensors) + " sensors; 1 to 10 can be analysed.");
    if (in.layers < 1 || in.layers > kMaxLayers)
        throw BkOutputError("The run has " + std::to_string(in.layers) +
                            " pavement layers; at most 5 can be analysed.");
    if (in.deletions < 0 || in.deletions > kMaxDeletions)
        throw BkOutputError("The run has " + std::to_string(in.deletions) + " deleted readings; at most 50 are kept.");
    // Deletion texts are checked only for the codes that use them, so an unreadable text does not
    // stop a run that would never look at it.
    if (DeletionsApply(in.basinCode)) {
        for (int i = 0; i < in.deletions; ++i) {
            const BkDeletion& d = in.deletion[i];
            long long v = 0;
            // Only readability is tested for the location. A number that belongs to no location of
            // the run is harmless, since it never matches in RunLocations.
            if (!ReadDeletionNumber(d.location, v))
                throw BkOutputError("Deleted reading " + std::to_string(i + 1) + " names the location \"" +
                                    TrimRight(d.location) + "\", which is not a location number.");
            // The mark for a whole location is no number, so it has to be let through before the
            // sensor is read as one.
            if (IsWholeLocation(d.sensor)) continue;
            // The bound is kMaxSensors, the span of work.weight, rather than in.sensors. A sensor
            // number past the ones in use is accepted, and its zero weight is not counted when
            // zero weights are totalled.
            if (!ReadDeletionNumber(d.sensor, v) || v < 0 || v >= kMaxSensors)
                throw BkOutputError("Deleted reading " + std::to_string(i + 1) + " names the sensor \"" +
                                    TrimRight(d.sensor) + "\", which is not a sensor number.");
        }
    }
}

// Clears what an earlier run may have left in the slot. The 0 in the first layer is also the mark
// by which lyrstat leaves the position out, so a skipped location must pass through here.
void ZeroResults(BkRunData& run, int location) {
    const int pos = ResultPositionOf(run, location);
    run.work.resultModuli[pos].fill(0.0);
    run.work.resultDepth[pos] = 0.0;
}

// Every record ends with a newline, the last one too; a sink without records gives an empty text.
std::string JoinRecords(const BkStringSink& sink) {
    std::string text;
    for (const std::string& l : sink.lines) {
        text += l;
        text += '\n';
    }
    return text;
}

// A name starting with '/' ignores the folder, and an empty folder leaves the name relative to the
// current one. Otherwise exactly one slash is put between when the folder lacks it: "out" and
// "a.bko" give "out/a.bko", as do "out/" and "a.bko".
std::string PathIn(const std::string& folder, const std::string& name) {
    const std::string file = TrimRight(name);
    if (folder.empty() || (!file.empty() && file[0] == '/')) return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

// Staging does not yet replace the file at `path`; that waits for Commit in bkdriver. Throwing
// here therefore leaves the earlier results in place.
void Stage(zk::ResultFileSet& files, const std::string& path, const BkStringSink& sink) {
    if (!files.Stage(path, JoinRecords(sink)))
        throw BkOutputError(files.Error().empty() ? "The file " + path + " could not be written." : files.Error());
}

}  // namespace

// Since this type derives from BkOutputError, a caller that wants Reasons() must catch it before
// the base type.
BkNothingBackcalculated::BkNothingBackcalculated(std::vector<std::string> reasons)
    : BkOutputError("No location could be backcalculated."), reasons_(std::move(reasons)) {}

// The labels follow in.units, so this has to run while that field holds the run's own code.
// RunLocations calls it before the loop, which switches the field for a moment during conversion.
void wrthead(BkLineSink& out, const BkRunData& run) {
    const BkRun& in = run.in;
    RecordWriter w;
    out.Write(w.X(10).Lit("BACKCALCULATION RESULTS                            RENDAL 1.0"));
    out.Write(w.X(10).Lit(std::string(63, '=')));
    out.Write(w.X(10).Lit("ECHO OF INPUT DATA"));
    const std::pair<const char*, const std::string*> titles[] = {
        {"Route                  : ", &in.route},          {"Region                 : ", &in.region},
        {"Control Section        : ", &in.controlSection}, {"Lane                   : ", &in.lane},
        {"Job No.                : ", &in.jobNo},          {"Trial No.              : ", &in.trialNo},
    };
    for (const auto& t : titles) out.Write(w.X(10).Lit(t.first).A(kTitleWidth, Padded(*t.second, kTitleWidth)));
    out.Write(w.X(10).Lit("Description            : ").A(kDescriptionWidth, Padded(in.description, kDescriptionWidth)));
    out.Write(w.X(10).Lit("Mile Post"));
    out.Write(w.X(10).Lit("    Starting Mile Post : ").F(5, 1, in.startMilePost));
    out.Write(w.X(10).Lit("      Ending Mile Post : ").F(5, 1, in.endMilePost));
    // An unknown pavement type writes no line at all, and the same goes for an unknown units code
    // below.
    switch (in.pavementType) {
        case 1:
            out.Write(w.X(10).Lit("         Pavement Type : Flexible"));
            break;
        case 2:
            out.Write(w.X(10).Lit("         Pavement Type : Composite"));
            break;
        case 3:
            out.Write(w.X(10).Lit("         Pavement Type : AC on Rubblized Concrete"));
            break;
        default:
            break;
    }
    if (in.units == kUnitsEnglish) out.Write(w.X(10).Lit("                 Units : English"));
    if (in.units == kUnitsSI) out.Write(w.X(10).Lit("                 Units : SI"));
    const std::pair<const char*, BkQuantity> labels[] = {
        {"Force : ", BkQuantity::Load},
        {"Length : ", BkQuantity::Length},
        {"Pressure : ", BkQuantity::Modulus},
        {"Temperature : ", BkQuantity::Temperature},
        {"Sensor Deflection : ", BkQuantity::Deflection},
    };
    for (const auto& l : labels) out.Write(w.X(10).A(25, l.first).A(Label7(run, l.second)));
    out.Empty();
    if (TrimRight(in.fwdPath).empty())
        out.Write(w.X(10).Lit("Deflection Data File : None Used. Deflections Entered Manually."));
    else
        out.Write(w.X(10).Lit("Deflection Data File : ").A(kFwdPathWidth, Padded(in.fwdPath, kFwdPathWidth)));
    out.Empty();
    out.Write(w.X(10).Lit("Convergence Criteria"));
    out.Write(w.X(10).Lit("--------------------"));
    out.Write(w.X(10).Lit("Gradient Matrix Calculated After ").I(1, in.gradientInterval).Lit(" Iterations"));
    out.Write(w.X(10).Lit("               Max. Iterations : ").I(3, in.maxIterations));
    out.Write(w.X(10).Lit("             Modulus Tolerance : ").F(5, 2, in.modulusTolerance));
    out.Write(w.X(10).Lit("                 RMS Tolerance : ").F(5, 2, in.rmsTolerance));
    out.Empty();
    // The texts are echoed as given, and in them locations count from 0: "4" here is the location
    // the report elsewhere calls 5.
    if (in.deletions > 0) {
        out.Write(w.X(10).Lit(std::string(63, '-')));
        out.Write(w.X(10).Lit("The following deflections were deleted:"));
        out.Empty();
        out.Write(w.X(10).Lit("Station         Sensor"));
        out.Write(w.X(10).Lit("Location No.    Number"));
        out.Write(w.X(10).Lit(std::string(22, '-')));
        // The second bound matters to callers that come here without CheckRunData, which
        // RunLocations runs first.
        for (int i = 0; i < in.deletions && i < kMaxDeletions; ++i)
            out.Write(w.X(10)
                          .A(kDeletionTextWidth, Padded(in.deletion[i].location, kDeletionTextWidth))
                          .X(9)
                          .A(kDeletionTextWidth, Padded(in.deletion[i].sensor, kDeletionTextWidth)));
        out.Empty(2);
    }
}

// Fields are separated by tabs, but the values keep their trailing blanks from Padded. Any units
// code other than SI gets the English line, unlike wrthead, which tests for both.
void wrttab(BkLineSink& out, const BkRunData& run) {
    const BkRun& in = run.in;
    out.Write("Rendal Filename:\t" + Padded(in.docName, kDocNameWidth));
    out.Write("Control Section:\t" + Padded(in.controlSection, kTitleWidth));
    out.Write("Job Number:\t" + Padded(in.jobNo, kTitleWidth));
    out.Write("Route:\t" + Padded(in.route, kTitleWidth));
    out.Write("Lane:\t" + Padded(in.lane, kTitleWidth));
    out.Write("Region:\t" + Padded(in.region, kTitleWidth));
    out.Write("Trial Number:\t" + Padded(in.trialNo, kTitleWidth));
    if (in.units == kUnitsSI)
        out.Write("Units:\tLoad: N\tDeflection: mm\tTemperature: C\tModulus: kPa");
    else
        out.Write("Units:\tLoad: lb\tDeflection: in.\tTemperature: F\tModulus: psi");
    out.Empty();
    // The first seven deflection columns are there even when the run has fewer sensors. Columns
    // are added from the eighth sensor on: in.sensors = 9 runs j = 7 and 8 and adds D9 and D10.
    std::string heads = "Sta./Mp\tLoad\tD0\tD3\tD4\tD5\tD6\tD7\tD8\t";
    const char* more[] = {"D9\t", "D10\t", "D11\t"};
    for (int j = 7; j < in.sensors && j < kMaxSensors; ++j) heads += more[j - 7];
    heads += "Air Temp.\t";
    // The heading has a column for each of the kMaxLayers layers, however many the run uses, so
    // the columns after them stay in place.
    for (int i = 1; i <= kMaxLayers; ++i) heads += "Layer Moduli(" + std::to_string(i) + ")\t";
    heads += "Depth Stiff Layer\tRMS(%)\tConverge y/n";
    out.Write(heads);
}

// Makes two passes over first..last: one to count the positions without a result, one to gather
// sums and extremes from the rest. Both skip on the same test, a first-layer modulus of 0.
BkLayerStats lyrstat(const BkRunData& run) {
    const BkRun& in = run.in;
    const BkWorking& w = run.work;
    BkLayerStats s;
    const int first = std::max(in.first, 1);
    const int last = std::min(in.last, kMaxDataSets);
    int without = 0;
    for (int p = first; p <= last; ++p)
        if (w.resultModuli[p - 1][0] == 0.0) ++without;
    // The count starts from run.locations, so it agrees with the positions summed below only if
    // run.locations is the length of first..last. With 20 locations and 2 of them at 0 it is 18.
    s.count = run.locations - without;
    // Returning here keeps the divisions by the count away from 0; all figures stay 0, and wrtstat
    // prints a sentence instead of them.
    if (s.count <= 0) {
        s.count = 0;
        return s;
    }
    const int np = std::min(std::max(in.layers, 0), kMaxLayers);
    bool started = false;
    double sum[kMaxLayers] = {}, sumSq[kMaxLayers] = {};
    double dSum = 0, dSumSq = 0;
    for (int p = first; p <= last; ++p) {
        const auto& R = w.resultModuli[p - 1];
        if (R[0] == 0.0) continue;
        const double d = w.resultDepth[p - 1];
        for (int i = 0; i < np; ++i) {
            sum[i] += R[i];
            sumSq[i] += R[i] * R[i];
            // The first position used sets both extremes. Without `started` the initial 0 would
            // stay as the minimum of positive moduli.
            if (!started || R[i] > s.maximum[i]) s.maximum[i] = R[i];
            if (!started || R[i] < s.minimum[i]) s.minimum[i] = R[i];
        }
        dSum += d;
        dSumSq += d * d;
        if (!started || d > s.depthMaximum) s.depthMaximum = d;
        if (!started || d < s.depthMinimum) s.depthMinimum = d;
        started = true;
    }
    const double nv = s.count;
    for (int i = 0; i < np; ++i) {
        s.average[i] = sum[i] / nv;
        // Mean of the squares less the square of the mean, divided by n and not n - 1. For 2 and 4
        // the sums are 6 and 20, the average 3, and 20 / 2 - 9 = 1 gives a deviation of 1. Equal
        // values can round to slightly below 0, and fabs keeps the root from becoming NaN.
        s.deviation[i] = std::sqrt(std::fabs(sumSq[i] / nv - s.average[i] * s.average[i]));
    }
    // Average and deviation of the depth are worked out only when it varied; its maximum and
    // minimum above are filled in either way.
    if (IsYes(in.varyThickness) || IsYes(in.varyDepth)) {
        s.depthAverage = dSum / nv;
        s.depthDeviation = std::sqrt(std::fabs(dSumSq / nv - s.depthAverage * s.depthAverage));
    }
    return s;
}

// Writes the same block to the report and the statistics file. The figures come from lyrstat, and
// the units from the run as it stands, so the data must be back in its own units by now.
void wrtstat(BkLineSink& report, BkLineSink& stats, const BkRunData& run, const BkLayerStats& s) {
    const BkRun& in = run.in;
    RecordWriter w;
    auto both = [&](RecordWriter& rec) {
        // The record is taken once and the text written twice, so both files receive identical
        // lines.
        const std::string line = rec.Take();
        report.Write(line);
        stats.Write(line);
    };
    auto bothEmpty = [&] {
        report.Empty();
        stats.Empty();
    };
    const std::string mod3 = "(" + Label7(run, BkQuantity::Modulus).substr(0, 3) + ")";
    both(w.X(10).Lit(std::string(63, '*')));
    both(w.X(10).Lit("STATISTICAL INFORMATION"));
    bothEmpty();
    both(w.X(10).Lit("Layer        Average     Standard      Maximum     Minimum"));
    both(w.X(10).Lit("Name         Modulus     Deviation     Modulus     Modulus"));
    // The spacing puts the unit under each of the four headings: 14 blanks to the first, 9 to the
    // second, then 7 between the others.
    w.X(10).X(14).Lit(mod3).X(9);
    for (int i = 0; i < 3; ++i) w.Lit(mod3).X(7);
    both(w);
    both(w.X(10).Lit(std::string(55, '-') + "- --"));
    if (s.count == 0) {
        // No location has a result: there is nothing to average.
        both(w.X(10).Lit("No location was backcalculated; there are no statistics."));
    } else {
        for (int i = 0; i < in.layers && i < kMaxLayers; ++i)
            both(w.X(10)
                     .A(kLayerNameWidth, Padded(in.layerName[i], kLayerNameWidth))
                     .X(1)
                     .F(10, 0, s.average[i])
                     .X(5)
                     .F(8, 0, s.deviation[i])
                     .X(3)
                     .F(10, 0, s.maximum[i])
                     .X(2)
                     .F(10, 0, s.minimum[i]));
        // One set of depth figures serves both cases, titled by what was varied. Layer thickness
        // wins if both are set and is shown with one decimal, stiff layer depth with none. The
        // blank line before the title goes to the report alone.
        if (IsYes(in.varyThickness) || IsYes(in.varyDepth)) {
            report.Empty();
            std::string title;
            int decimals = 0;
            if (IsYes(in.varyThickness)) {
                title = "Thickness of Layer " + zk::ftn::FormatI(in.varyLayer, 1) + " (" +
                        TrimRight(Label7(run, BkQuantity::Length)) + "):";
                decimals = 1;
            } else {
                title = "Stiff Layer Depth (" + Label7(run, BkQuantity::Length) + "):";
            }
            both(w.X(10).A(79, Padded(title, 79)));
            both(w.X(10).Lit("              Average     Std. Dev.     Maximum     Minimum"));
            both(w.X(26)
                     .F(5, decimals, s.depthAverage)
                     .X(9)
                     .F(5, decimals, s.depthDeviation)
                     .X(7)
                     .F(5, decimals, s.depthMaximum)
                     .X(7)
                     .F(5, decimals, s.depthMinimum));
        }
    }
    // Needs an explicit N; a blank varyDepth prints nothing. RunLocations may have lowered
    // in.stiffDepth by now, so this shows the depth used rather than the one entered.
    if (IsYes(in.includeStiff) && (in.varyDepth == 'N' || in.varyDepth == 'n')) {
        bothEmpty();
        both(w.X(10).Lit("Stiff layer depth = ").F(5, 0, in.stiffDepth).X(1).A(Label7(run, BkQuantity::Length)));
    }
    bothEmpty();
    bothEmpty();
}

// The units code comes first, then one record for each position, with every layer column present
// even where the run has fewer layers.
void wrtplot(BkLineSink& out, const BkRunData& run) {
    const BkRun& in = run.in;
    RecordWriter w;
    out.Write(w.I(5, in.units));
    auto record = [&](int pos) {
        const auto& R = run.work.resultModuli[pos];
        w.X(1);
        for (int i = 0; i < kMaxLayers; ++i) w.F(10, 0, R[i]);
        out.Write(w.X(1).F(10, 0, run.work.resultDepth[pos]));
    };
    switch (in.basinCode) {
        case kBasinRepresentative:
        case kBasinAverage:
            record(0);
            break;
        case kBasinIndividual:
        case 4:
        case 5:
            // Skipped positions are written too, as the zeros ZeroResults left, so the n-th record
            // stays that of position first + n - 1.
            for (int p = std::max(in.first, 1); p <= in.last && p <= kMaxDataSets; ++p) record(p - 1);
            break;
        default:
            break;
    }
}

// Changes `run` as it goes: the working values, the results, and in the input the stiff layer
// depth and last thickness. A caller that needs the input as read must keep a copy.
void RunLocations(BkRunData& run, BkRunOutput& out, const BkDriverOptions& options) {
    CheckRunData(run);
    BkRun& in = run.in;
    BkWorking& work = run.work;
    wrthead(out.report, run);
    wrttab(out.table, run);
    bool firstLocation = true;
    const int nloc = run.locations;
    for (int k = 1; k <= nloc; ++k) {
        const int loc = LocationOf(run, k);
        work.location = loc;
        const int code = in.basinCode;
        // For the representative and average basins nothing is loaded here: work.basin, load and
        // temperature must already be filled in before the call.
        if (code == kBasinIndividual || code == 4 || code == 5) {
            const BkDataSet& d = in.data[loc - 1];
            work.negatives = 0;
            for (int j = 0; j < in.sensors; ++j) {
                // A deflection of 12.5 becomes 0.0125. One equal to kMissingReading becomes
                // kMissingReading / 1000, which IsMissingBasinValue still recognises further down.
                work.basin[j] = d.deflection[j] / 1000.0;
                if (work.basin[j] < 0.0) ++work.negatives;
            }
            work.load = d.load;
            work.temperature = d.temperature;
        }

        // The location the deletions and the messages go by: in a run of the
        // representative basin the location that basin is of, wherever it is
        // stored, and none other.
        const int named = ReportedLocation(run, loc);
        // The log and the outcome box number a location as the main
        // program's location bar does, from 0; the report keeps its
        // positions from 1.
        const std::string where = "Test location " + std::to_string(named - 1) + ": ";
        bool skipped = false;
        RecordWriter w;
        if (DeletionsApply(code)) {
            // Copied anew for each location, because deletions and missing readings set weights to
            // 0 and would otherwise carry over to the next one.
            for (int j = 0; j < in.sensors; ++j) work.weight[j] = in.weight[j];
            for (int i = 0; i < in.deletions; ++i) {
                const BkDeletion& del = in.deletion[i];
                long long at = 0;
                ReadDeletionNumber(del.location, at);
                // Deletions count locations from 0 and `named` from 1, so the text "4" applies
                // when named is 5, the location logged as "Test location 4".
                if (at + 1 != named) continue;
                if (IsWholeLocation(del.sensor)) {
                    // The list may name the same whole location twice; the report block and the
                    // reason are given only once.
                    if (!skipped) {
                        out.report.Write(w.X(10).Lit(std::string(63, '*')));
                        out.report.Write(
                            w.X(10).Lit("All sensor readings were deleted at location ").I(3, named).Lit("."));
                        out.report.Write(w.X(10).Lit("Backcalculation skipped."));
                        out.report.Empty();
                        ZeroResults(run, loc);
                        out.notBackcalculated.push_back(where + "all sensor readings were deleted.");
                    }
                    skipped = true;
                } else {
                    long long sensor = 0;
                    ReadDeletionNumber(del.sensor, sensor);
                    work.weight[sensor] = 0.0;  // checked to be 0..9 before the run
                }
            }
        } else if (code != kBasinAverage) {
            // The average basin keeps the weights the reader copied.
            for (int j = 0; j < in.sensors; ++j) work.weight[j] = in.weight[j];
        }
        // A reading the FWD file did not give weighs nothing, and its basin
        // value is 0 so that no error or step is computed from it.
        int missing = 0;
        // Has to follow the copying of the weights, which would undo the zeros set here.
        for (int j = 0; j < in.sensors; ++j) {
            work.missing[j] = IsMissingBasinValue(work.basin[j]);
            if (!work.missing[j]) continue;
            work.basin[j] = 0.0;
            work.weight[j] = 0.0;
            ++missing;
        }
        // Clears the flags of sensors not in use, so none is left standing from earlier working
        // data.
        for (int j = in.sensors; j < kMaxSensors; ++j) work.missing[j] = false;

        // The number of unknowns: one modulus a layer, and one more when a depth or thickness
        // varies. It serves below as the largest number of zero weights let through: with 3 layers
        // and a varied depth, 4 pass and 5 skip the location.
        const int required = in.layers + ((IsYes(in.varyDepth) || IsYes(in.varyThickness)) ? 1 : 0);
        int deleted = 0;
        // Counts weights rather than deletions, so a sensor given weight 0 in the input counts
        // too, and one both deleted and missing counts once.
        for (int j = 0; j < in.sensors; ++j)
            if (work.weight[j] == 0.0) ++deleted;
        if (deleted > required) {
            const char* what = missing > 0 ? " sensors were deleted or missing at location "
                                           : " sensors were deleted at location ";
            out.report.Write(w.X(10).Lit(std::string(63, '*')));
            out.report.Write(w.X(10).I(2, deleted).Lit(what).I(3, named).Lit("."));
            out.report.Write(w.X(10).Lit("Backcalculation not possible."));
            out.report.Empty();
            ZeroResults(run, loc);
            // A location already skipped for its deletions has its reason, so this adds to the
            // report but not a second time to the list.
            if (!skipped)
                out.notBackcalculated.push_back(where + std::to_string(deleted) +
                                                (missing > 0 ? " sensors were deleted or missing" : " sensors were deleted") +
                                                "; at most " + std::to_string(required) + " may be.");
            skipped = true;
        }

        if (!skipped) {
            const int units = in.units;
            if (units != kUnitsEnglish) {
                // convunits converts to the system in.units names, so the code is switched just
                // for the call and then put back. bkloc thus gets English figures together with
                // the run's own units code.
                in.units = kUnitsEnglish;
                convunits(run);
                in.units = units;
            }
            // Comes after the conversion, so the limits are compared with a depth in English
            // units. It is done once, at the first location that is not skipped, and the changed
            // input then serves the later ones.
            if (firstLocation && IsYes(in.includeStiff)) {
                if ((in.varyDepth == 'N' || in.varyDepth == 'n') && in.stiffDepth > kMaxStiffDepth)
                    in.stiffDepth = kMaxStiffDepth;
                if (IsYes(in.varyDepth) && in.stiffDepth > 620.0 && k == 1) in.stiffDepth = 620.0;
                double above = 0;
                for (int i = 0; i + 1 < in.layers; ++i) above += in.thickness[i];
                // The last layer takes what the stiff depth leaves below the others: with layers
                // of 6 and 12 above and a depth of 300 it becomes 282.
                if (in.layers >= 1) in.thickness[in.layers - 1] = in.stiffDepth - above;
            }
            firstLocation = false;
            const BkLocationResult result = bkloc(run, k, out.report, out.table, options.location);
            // Converts back, now that in.units again says SI. It stands in the same branch as the
            // first conversion, so a skipped location goes through neither.
            if (in.units == kUnitsSI) convunits(run);
            switch (result.outcome) {
                // A location that did not converge still has moduli and counts as backcalculated,
                // so it alone is enough for bkdriver to write the files.
                case BkOutcome::NotConverged:
                case BkOutcome::RmsConverged:
                case BkOutcome::ModuliConverged:
                    ++out.backcalculated;
                    // D0 weighs most in the fit: moduli found without it are
                    // worth a word, as an uncorrected modulus is.
                    if (work.missing[0])
                        out.notes.push_back(where +
                                            "D0 is missing: no drop of the FWD file gave one; the moduli are "
                                            "backcalculated from the other sensors.");
                    if (IsYes(in.tempCorrection) && IsMissingReading(work.temperature))
                        out.notes.push_back(where + "the temperature is missing; its AC modulus is not corrected.");
                    break;
                case BkOutcome::DimensionError:
                    out.notBackcalculated.push_back(
                        where +
                        "the least-squares system has fewer than two unknowns or more unknowns "
                        "than sensors.");
                    break;
                case BkOutcome::Failed:
                case BkOutcome::Refused:
                    out.notBackcalculated.push_back(where + AfterColon(result.reason));
                    break;
            }
        }
        if (options.setProgressPos) options.setProgressPos(k);
    }

    wrtplot(out.plot, run);
    BkLayerStats stats;
    // A single location has no statistics, and without statsWritten bkdriver removes an older
    // statistics file. With no locations the figures are computed as zeros but not written.
    if (nloc != 1) stats = lyrstat(run);
    if (nloc > 1) {
        wrtstat(out.report, out.stats, run, stats);
        out.statsWritten = true;
    }
}

// Failures are reported by exception only; the return value is 0 whenever it returns.
int bkdriver(BkRunData& run, const BkDriverOptions& options) {
    const BkRun& in = run.in;
    const std::string* names[] = {&in.reportFile, &in.tableFile, &in.plotFile, &in.statsFile};
    for (const std::string* n : names) {
        // Checked before any location is run, so a bad name does not cost a whole calculation.
        if (TrimRight(*n).empty()) throw BkOutputError("A result file of the run has no name.");
        // Only names that the input file could mean: never one with a
        // control character in it.
        if (zk::HasControlCharacter(TrimRight(*n)))
            throw BkOutputError("The name of a result file of the run holds a control character.");
    }
    BkRunOutput out;
    RunLocations(run, out, options);
    // Files of a run that backcalculated nothing would be taken for results.
    if (out.backcalculated == 0) throw BkNothingBackcalculated(std::move(out.notBackcalculated));
    // All four are written before any is put in place: a run that fails
    // (a full disk) or is killed leaves the last good run's files whole.
    zk::ResultFileSet files;
    Stage(files, PathIn(options.folder, in.plotFile), out.plot);
    const std::string statsPath = PathIn(options.folder, in.statsFile);
    if (out.statsWritten)
        Stage(files, statsPath, out.stats);
    else
        files.RemoveOnCommit(statsPath);
    Stage(files, PathIn(options.folder, in.reportFile), out.report);
    Stage(files, PathIn(options.folder, in.tableFile), out.table);
    if (!files.Commit()) throw BkOutputError(files.Error());
    // Comes after the commit, so the summary is never given for files that were not put in place.
    // The lists can be moved out because `out` is not used again.
    if (options.summary) {
        BkRunSummary summary;
        summary.locations = run.locations;
        summary.backcalculated = out.backcalculated;
        summary.notBackcalculated = std::move(out.notBackcalculated);
        summary.notes = std::move(out.notes);
        options.summary(summary);
    }
    return 0;
}

// Empty when no location has a reason or a note. Otherwise the count comes first, with the noun
// following the total: one location with a note gives "1 of 1 location backcalculated."
std::vector<std::string> SummaryLines(const BkRunSummary& summary) {
    if (summary.AllPlain()) return {};
    std::vector<std::string> lines;
    lines.push_back(std::to_string(summary.backcalculated) + " of " + std::to_string(summary.locations) +
                    (summary.locations == 1 ? " location" : " locations") + " backcalculated.");
    lines.insert(lines.end(), summary.notBackcalculated.begin(), summary.notBackcalculated.end());
    lines.insert(lines.end(), summary.notes.begin(), summary.notes.end());
    return lines;
}

}  // namespace zk::rendal
