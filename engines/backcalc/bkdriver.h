#pragma once
// The location driver of a backcalculation run: applies the deleted
// readings, leaves out the readings the FWD file did not give (weight 0),
// skips the locations that cannot be backcalculated, converts an
// SI run to English units around each location, runs the per-location
// solver and writes the four result files: the report (.bko), the table
// (.txt), the plot data (.plt) and, for more than one location, the
// statistics (.bks).
//
// The files are built in memory and written whole in the end, all four to
// temporary files before any is renamed over the old one, so a run that
// stops early, fails or is killed leaves the last good run's files whole
// and never a half-written file that looks like a result.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engines/backcalc/bkloc.h"
#include "engines/backcalc/bkreport.h"
#include "engines/backcalc/bkrun.h"

namespace zk::rendal {

// A result file that could not be written, or run data the driver cannot
// use (a deletion that names no location or sensor, a missing file name).
// Nothing has been written when it is thrown for the run data.
class BkOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A run in which no location could be backcalculated: every location was
// skipped (its readings deleted), refused or failed. what() says so; the
// reasons name each location. Nothing has been written when it is thrown.
class BkNothingBackcalculated : public BkOutputError {
public:
    explicit BkNothingBackcalculated(std::vector<std::string> reasons);
    const std::vector<std::string>& Reasons() const { return reasons_; }

private:
    std::vector<std::string> reasons_;
};

// How a run went, location by location, for the user: how many of its
// locations have results, why each of the others has none, and what is
// worth knowing of some that have (a value left out, a correction not
// made). The engine program shows it in its log and its outcome box.
struct BkRunSummary {
    int locations = 0;
    int backcalculated = 0;
    std::vector<std::string> notBackcalculated;  // "Test location 5: ..."
    std::vector<std::string> notes;              // "Test location 7: ..."
    // Nothing to tell beyond "completed".
    bool AllPlain() const { return notBackcalculated.empty() && notes.empty(); }
};

// The summary as lines: "18 of 20 locations backcalculated.", then each
// location's reason, then each note; none when there is nothing to tell.
std::vector<std::string> SummaryLines(const BkRunSummary& summary);

struct BkDriverOptions {
    std::string folder;                         // where the result files go; empty: the current folder
    std::function<void(int k)> setProgressPos;  // after every location, skipped or not
    BkLocationHooks location;
    // Once the result files are written: how the run went.
    std::function<void(const BkRunSummary&)> summary;
};

// Statistics of the results over the positions first..last.
struct BkLayerStats {
    int count = 0;  // Nv: positions with a result
    double average[kMaxLayers] = {};
    double deviation[kMaxLayers] = {};
    double maximum[kMaxLayers] = {};
    double minimum[kMaxLayers] = {};
    double depthAverage = 0, depthDeviation = 0, depthMaximum = 0, depthMinimum = 0;
};
BkLayerStats lyrstat(const BkRunData& run);

// The records of each result file, as the driver writes them.
struct BkRunOutput {
    BkStringSink report, table, stats, plot;
    bool statsWritten = false;
    int backcalculated = 0;  // locations that ended with results
    // Why each of the other locations has none ("Test location 5: ...").
    std::vector<std::string> notBackcalculated;
    // What the user should know of a location that has results, in the
    // same form; shown with the reasons above.
    std::vector<std::string> notes;
};

// Runs every location; fills `out`. Throws BkOutputError for run data the
// driver cannot use, before any location is run.
void RunLocations(BkRunData& run, BkRunOutput& out, const BkDriverOptions& options = {});

// RunLocations, then writes the files under the names of the input file
// (trailing blanks dropped) in options.folder and hands the run's summary
// to options.summary. A run of one location removes an older statistics
// file of that name, which would otherwise be taken for this run's.
// Returns 0; throws BkOutputError (a name holding a control character is
// refused before any location is run), and BkNothingBackcalculated when
// no location has results; a run that throws leaves every file as it was.
int bkdriver(BkRunData& run, const BkDriverOptions& options = {});

// The report's header and the table's header.
void wrthead(BkLineSink& out, const BkRunData& run);
void wrttab(BkLineSink& out, const BkRunData& run);
// Statistics to the report and the statistics file.
void wrtstat(BkLineSink& report, BkLineSink& stats, const BkRunData& run, const BkLayerStats& s);
void wrtplot(BkLineSink& out, const BkRunData& run);

}  // namespace zk::rendal
