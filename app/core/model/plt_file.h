#pragma once
// The plot-data file (.plt) of a backcalculation run, as the backcalculation
// program writes it: the units code in columns 1-5 (1 English, 2 SI), then
// one record per backcalculated basin, a blank, the moduli of layers 1 to 5
// in five 10-column fields, a blank and the stiff-layer depth in 10 more.
// The fields are read by column, so values that fill their field and touch
// their neighbour still read right.
#include "platform/message.h"

#include <array>
#include <string>
#include <vector>

struct PlotDataRecord {
    std::array<float, 5> moduli{};  // psi or kPa, as the units code says
    float depth = 0.0f;
    // The layer-1 modulus is not 0. A modulus too large for its field
    // (written as asterisks) leaves the location unknown: not analysed.
    bool analysed = false;
};

struct PlotData {
    int unitsCode = 0;
    std::vector<PlotDataRecord> records;
    int AnalysedCount() const;
};

namespace zk::plt_text {
constexpr const char* kTitle = zk::kRunTimeError;
constexpr const char* kMissing = "Unable to open the plot data file\n%s\n\nRun the backcalculation again.";
constexpr const char* kShort =
    "The plot data file\n%s\nholds results for %d of the %d locations of the analysed segment.\n\n"
    "Run the backcalculation again over the individual basins.";
constexpr const char* kDamaged = "The plot data file\n%s\nis damaged (%s).";
constexpr const char* kNoneAnalysed = "The plot data file\n%s\nholds no analysed location.";
}  // namespace zk::plt_text

// Reads the units code and the first `expected` records, stopping at the
// end of the file. False, with `error` set to the message for the user,
// when the file cannot be opened, holds fewer than `expected` records, a
// record is shorter than its five moduli, a field is not a number, or the
// units code is neither 1 nor 2; `out` is then unchanged.
bool ReadPlotDataFile(const std::string& path, int expected, PlotData& out, std::string* error);

// A result file of the document at `documentPath`: beside it, named from
// its own file name (the stem; the whole name when it has no dot), never
// from a stored base name that may be stale. Empty for an untitled one.
std::string ResultFileOf(const std::string& documentPath, const std::string& ext);

// printf-style formatting of the texts above.
std::string FormatText(const char* format, ...);
