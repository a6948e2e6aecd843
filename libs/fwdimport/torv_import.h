#pragma once
// The reader behind the Torv import plug-in. The plug-in's export calls it
// with the real clock; tests call it with a fixed one so the logs' bytes can
// be pinned.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "libs/fwdimport/fwd_import_record.h"

namespace zk::torv {

// Local date and time as a broken-down time; only year, month, day, hour,
// minute and second are used (the weekday is worked out from the date).
using LocalClock = std::function<std::tm()>;

std::tm SystemLocalTime();

// "Thursday, December 17, 2026 04:05:06": the long form, in English whatever
// the user's locale, as the log's "Time: " line shows it.
std::string FormatLogTime(const std::tm& t);

// Fills the record from the Torv FWD data file it names; returns one of the
// FWD_IMPORT_* result codes. Never throws.
int32_t ImportDeflection(FwdImportRecord* record, const LocalClock& clock);
// As above, reading no more than `readLimit` bytes of the file. The file is
// opened only at FWD_IMPORT_MAX_FILE_BYTES or less, and that is the limit
// above: more to read means the file grew while it was read, and it is
// refused (FWD_IMPORT_CANNOT_OPEN, the message saying so). Tests give a
// smaller limit.
int32_t ImportDeflection(FwdImportRecord* record, const LocalClock& clock, long long readLimit);

// Field conversions of the data file, independent of the user's locale:
// leading white space, then the longest valid decimal number (an integer
// for ReadInteger). Hexadecimal, "inf" and "nan" are not numbers here.
// ParseNumber gives nothing for a field without such a number or with one
// beyond the range of a float (blanks, "ERR", "-----", the "*****" FWD
// software writes on overflow); ReadNumber reads such a field as 0 and
// serves the location's distance. A reading or temperature without a
// number is missing (a quiet NaN), never 0.
std::optional<double> ParseNumber(std::string_view field);
double ReadNumber(std::string_view field);
// The field as one number with nothing but white space around it: what a
// header value the import relies on (the plate radius, a sensor's distance)
// must be; "18.0xy" is none.
std::optional<double> ParseWholeNumber(std::string_view field);
int ReadInteger(std::string_view field);

}  // namespace zk::torv
