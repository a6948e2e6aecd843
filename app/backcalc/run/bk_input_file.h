#pragma once
// The backcalculation input file: written from a Backcalculation document
// for the backcalculation program, one item a line, in the document's units
// with a units code. Numbers are written in the "C" locale whatever the
// user's locale is.
#include "app/core/documents/rendal_doc_data.h"

#include <ostream>
#include <string>

// Which basins the run backcalculates (the view the run was started from).
enum BkBasinCode : int {
    kBasinRepresentative = 1,  // the location the representative-basin view shows
    kBasinIndividual = 2,      // every location of the segment
    kBasinAverage = 3,         // the segment's mean basin
};

// What the view adds to the document's data.
struct BkInputRequest {
    int basinCode = kBasinIndividual;
    int first = 0;  // segment, 0-based locations
    int last = 0;
    int representative = 0;  // location shown by the representative-basin view
};

namespace zk::bk::input_text {
constexpr const char* kWarningTitle = "Warning";
constexpr const char* kRepresentativeNotDeleted = "The representative location %d can't be deleted.\n";
constexpr const char* kTooManyDeletionsTitle = "Too many deletions";
}  // namespace zk::bk::input_text

// What the data block writes for a reading the FWD file did not give (a
// load, deflection or temperature): a number no instrument reads, which
// the backcalculation program takes for "missing" (a deflection of 9999000
// mils or microns is 9999 in the program's inches or millimetres). Missing
// readings are not deletions and do not count against the deletions a run
// may carry.
constexpr double kBkMissingReading = 9999000.0;

// The deletions a run of the individual or the representative basin can carry.
constexpr int kBkMaxDeletions = 50;

// The temperature block: the prediction model, "20", and for the
// thermodynamic prediction its 16 values in the fixed units.
std::ostream& operator<<(std::ostream& out, const CTemperatureData& data);
std::ostream& operator<<(std::ostream& out, const CMoreTemperatureData& data);

// "%g" of the value, 6 significant digits, "C" locale.
std::string BkNumber(double value);

// Why the program could not run the request, said before anything is
// saved or started: the deleted readings beyond what a run can carry, with
// the locations that hold them and what to do. Empty when it can run.
std::string BkRunRefusal(const CRendalDocData& doc, const BkInputRequest& request);
// The description's first line, followed by "..." when there are more.
std::string BkDescriptionLine(const std::string& description);
// Why a string of the document cannot go into the input file (empty when
// all can): a name, path, title or text that would end its record, named.
std::string BkInputTextProblem(const CRendalDocData& doc);

// Writes the whole file to `out`. The warning about a deleted
// representative location (a run of the representative basin needs it)
// goes through zk::MessageBox; a run of the individual basins leaves a
// deleted location out like any other. Returns false, with `error` set and
// nothing meant to be used, when the request cannot be written (no
// location, a location outside the readings, no usable location for the
// mean basin, BkRunRefusal, BkInputTextProblem); nothing is written then.
bool WriteBkInput(std::ostream& out, const CRendalDocData& doc, const BkInputRequest& request,
                  std::string* error = nullptr);
