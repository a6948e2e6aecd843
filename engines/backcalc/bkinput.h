#pragma once
// Reader of the backcalculation input file and the entry of the core.
//
// The file is written by the main program, one item a line (layout with the
// run command of the backcalculation view). Items are read as the engine
// always read them: a text item takes the first n characters of its line
// (a shorter line is padded with blanks); an integer or real item takes
// columns 1 to 20 with blanks ignored (an empty line is 0, "5" reads 5.0,
// "2e+006" two million); the data records, the temperature values and the
// deletions are free-form, values separated by blanks or commas over as
// many lines as needed. Lines may end in LF or CRLF. A load, temperature or
// deflection of a data record written as kMissingReading is read as missing
// (a NaN, bkrun.h).
//
// A file that cannot be read as that layout, or whose counts or positions
// do not fit the fixed storage, is refused with a BkInputError naming the
// file, the line and the item; the run data handed in are then unchanged.

#include <functional>
#include <stdexcept>
#include <string>

#include "engines/backcalc/bkrun.h"

namespace zk::ftn {
class RecordReader;
}

namespace zk::rendal {

class BkInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole input file into `run` (which is replaced, only on success)
// and sets the locations to analyse, the working values of the first one
// and the unit table. Checked before use: units code 1 or 2; 3 to 5 pavement layers, and
// at most 5 with the stiff layer; 1 to 10 sensors; a varied layer 0 to the
// layer count; a gradient interval of at least 1; basin code 1, 2 or 3;
// data-set positions and first/last location within 1..500 (for basin code
// 2, first <= last <= the number of data sets); 1 to 500 data sets; 0 to 50
// deletions.
void ReadBkInput(const std::string& path, BkRunData& run);
void ReadBkInput(zk::ftn::RecordReader& in, BkRunData& run);

// What backcal calls once the input is read. Each may be empty.
struct BackcalHooks {
    std::function<void(int locations)> setProgressRange;
    std::function<void(BkRunData& run)> driver;  // backcalculates every location
    std::function<void()> progressDone;
};

// The entry of a run: `name` holds the input file path in its first
// `length` characters (at most 256; the path ends at a NUL, trailing
// blanks are dropped). Reads the file, sets the unit table, then calls
// setProgressRange(locations), driver(run) and progressDone(), in that
// order. Returns 0. Throws BkInputError, before any hook is called, when
// the name or the file is refused; what the driver throws passes through.
int backcal(int length, const char* name, BkRunData& run, const BackcalHooks& hooks = {});

}  // namespace zk::rendal
