#pragma once
// The plot files the two analyses leave beside a Mechanistic Analysis
// document, as the view reads them: rows of 11 whitespace-separated
// numbers, section after section, with no count or header. The rows of a
// section are worked out from the document, so a file is taken only when
// it fits the document's mesh and sections exactly: a file of another
// mesh would otherwise be drawn with the wrong rows.
//
//   .rplt  nH horizontal sections of Rh rows (Rh: radial element count)
//   .vplt  nV vertical sections of Rv rows (layer element counts + 2 a layer)
//   .cplt  nH sections of Rh rows, the word "####", then nV vertical
//          sections of the Chevron library's row count (one row per depth
//          and a second one at each interface, the rigid bottom included)
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/core/documents/corvex_doc_data.h"

#include <string>
#include <vector>

namespace zk::analysis {

constexpr int kValuesPerRow = 11;

// The numbers of a plot file: those before "####" (all of them when there
// is no such word) and those after it. A value written as nan or inf is
// kept in its place as a non-finite number.
struct PlotNumbers {
    std::vector<double> head;
    std::vector<double> tail;
    bool hasMarker = false;
    bool damaged = false;  // a word that is neither a number nor "####"
};

// Reads the whole file; false when it cannot be opened.
bool ReadPlotNumbers(const std::string& path, PlotNumbers* out);
// The same from text already in memory.
PlotNumbers ParsePlotNumbers(const std::string& text);

// Sections and rows of one part of a plot file for the document as it is.
struct PlotPart {
    int sections = 0;
    int rowsPerSection = 0;
    std::size_t Values() const {
        return static_cast<std::size_t>(sections) * static_cast<std::size_t>(rowsPerSection) * kValuesPerRow;
    }
};

// The rows of one vertical section in the Chevron plot file of `doc`: the
// depths the input file lists, with a second row for each depth the
// library takes as an interface (its tolerance, the rigid bottom
// included). Worked out in English units like the input file.
int ChevronVerticalRows(const CCorvexDocData& doc);

// What the document expects of the horizontal and the vertical part.
PlotPart HorizontalPart(const CCorvexDocData& doc, PlotSource source);
PlotPart VerticalPart(const CCorvexDocData& doc, PlotSource source);

enum class PlotFit { Fits, Missing, Mismatch };

// Whether the file of `source` beside the document exists and fits it.
PlotFit CheckPlotFit(const CCorvexDocData& doc, PlotSource source);
// The same on numbers already read.
PlotFit CheckPlotFit(const CCorvexDocData& doc, PlotSource source, const PlotNumbers& numbers);

// Messages of a plot file that is missing or does not fit, shown when a
// plot is chosen (never while drawing), under "Error".
constexpr const char* kPlotErrorTitle = "Error";
constexpr const char* kNoCorvexPlotFile = "Plot data file does not exist.\nPlease run Corvex again.";
constexpr const char* kNoChevronPlotFile = "Plot data file does not exist.\nPlease run Chevron again.";
constexpr const char* kCorvexPlotMismatch =
    "Plot data file does not match the current mesh and output sections.\nPlease run Corvex again.";
constexpr const char* kChevronPlotMismatch =
    "Plot data file does not match the current mesh and output sections.\nPlease run Chevron again.";
// The message for a file that failed the check (empty for Fits).
std::string PlotFitMessage(PlotSource source, PlotFit fit);

// Column `column` (from 1) of the rows of section `section` (from 1) in a
// part of `rowsPerSection` rows; empty when the numbers do not reach it.
std::vector<double> SectionColumn(const std::vector<double>& numbers, int rowsPerSection, int section, int column);

}  // namespace zk::analysis
