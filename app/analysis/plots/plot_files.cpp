/*
 * Reads a plot file into plain numbers and decides whether their count is the one the document
 * calls for. The text is split at whitespace into the numbers before and after the "####" word.
 * The expected sections and rows come from the document's mesh and, for Chevron's vertical part,
 * from the same depth list its input file is written with. CheckPlotFit compares the two by count
 * alone and must succeed before SectionColumn's row arithmetic picks out meaningful values.
 */
#include "app/analysis/plots/plot_files.h"

#include "app/analysis/run/chevron_input_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zk::analysis {

namespace {

// Takes the word only when from_chars consumes all of it: "1.5" and "+1.5" give 1.5, while "1.5x",
// a Fortran-style "1.5D+01", a lone "+" and an overflowing "1e999" fail.
bool ParseNumber(const std::string& word, double* v) {
    const char* b = word.data();
    const char* e = b + word.size();
    if (b != e && *b == '+') ++b;  // from_chars takes no plus sign
    const auto r = std::from_chars(b, e, *v);
    return r.ec == std::errc() && r.ptr == e;
}

}  // namespace

PlotNumbers ParsePlotNumbers(const std::string& text) {
    PlotNumbers out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < n && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (start == i) break;
        const std::string word = text.substr(start, i - start);
        // Only the first marker splits the numbers; a second one falls through to ParseNumber,
        // fails there and marks the text as damaged.
        if (word == "####" && !out.hasMarker) {
            out.hasMarker = true;
            continue;
        }
        double v = 0;
        if (!ParseNumber(word, &v)) {
            // The bad word leaves no placeholder, so later values stand one place early;
            // CheckPlotFit refuses damaged numbers before it looks at counts.
            out.damaged = true;
            continue;
        }
        (out.hasMarker ? out.tail : out.head).push_back(v);
    }
    return out;
}

bool ReadPlotNumbers(const std::string& path, PlotNumbers* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    // An empty file still returns true with no numbers, so CheckPlotFit reports a mismatch and not
    // a missing file.
    text << in.rdbuf();
    if (in.bad()) return false;
    *out = ParsePlotNumbers(text.str());
    return true;
}

// Layers of 4 and 8 in. with 2 elements each list 7 depths: 0, 1, 3, 4, 6, 10 and 12. The
// interface at 4 makes 8 rows over a flexible bottom; a rigid one adds the interface at 12 and a
// ninth row.
int ChevronVerticalRows(const CCorvexDocData& doc) {
    CCorvexDocData english = doc;
    if (english.IsSI()) english.ConvertUnits(0);
    const int layers = std::clamp(english.m_material.m_layerCount, 1, static_cast<int>(CCorvexDocData::kMaxLayers));
    const std::vector<float> points =
        ChevronVerticalPoints(english.m_material.m_thickness, english.m_layerElements, layers);
    // The library's interfaces: every finite layer's bottom. The last layer
    // is the half-space over a flexible bottom, a finite one over a rigid.
    std::vector<double> interfaces;
    const int finite = english.m_bottomType == CCorvexDocData::kBottomRigid ? layers : layers - 1;
    double top = 0;
    for (int i = 0; i < finite; ++i) {
        top += english.m_material.m_thickness[i];
        interfaces.push_back(top);
    }
    int rows = 0;
    for (float p : points) {
        // The depths were summed in float and the interfaces in double, so they are matched within
        // a tolerance: 1e-4 in. down to a depth of 10 in., then 1e-5 of the depth.
        const double z = std::fabs(static_cast<double>(p));
        ++rows;
        if (z <= 1e-4) continue;  // the surface
        for (double d : interfaces)
            if (std::fabs(z - d) <= std::max(1e-4, 1e-5 * z)) {
                ++rows;
                break;
            }
    }
    return rows;
}

PlotPart HorizontalPart(const CCorvexDocData& doc, PlotSource) {
    PlotPart p;
    p.sections = doc.m_nHorizontal;
    int rh = 0;
    for (int k = 0; k < CCorvexDocData::kZones; ++k) rh += doc.m_zoneElements[k];
    p.rowsPerSection = rh;
    return p;
}

PlotPart VerticalPart(const CCorvexDocData& doc, PlotSource source) {
    PlotPart p;
    p.sections = doc.m_nVertical;
    if (source == PlotSource::Chevron) {
        p.rowsPerSection = ChevronVerticalRows(doc);
    } else {
        const int layers = std::clamp(doc.m_material.m_layerCount, 1, static_cast<int>(CCorvexDocData::kMaxLayers));
        int rv = 0;
        // Two layers of 2 elements each give (2 + 2) + (2 + 2) = 8 rows.
        for (int i = 0; i < layers; ++i) rv += doc.m_layerElements[i] + 2;
        p.rowsPerSection = rv;
    }
    return p;
}

PlotFit CheckPlotFit(const CCorvexDocData& doc, PlotSource source, const PlotNumbers& numbers) {
    if (numbers.damaged) return PlotFit::Mismatch;
    // Sections and rows are tested first, since Values() casts them to an unsigned type and a
    // negative count would turn huge. Two sections of 10 rows need exactly 2 x 10 x 11 = 220
    // numbers.
    const auto fits = [](const PlotPart& part, const std::vector<double>& values) {
        return part.sections >= 1 && part.rowsPerSection >= 1 && values.size() == part.Values();
    };
    switch (source) {
        case PlotSource::FeHorizontal:
            return !numbers.hasMarker && fits(HorizontalPart(doc, source), numbers.head) ? PlotFit::Fits
                                                                                         : PlotFit::Mismatch;
        case PlotSource::FeVertical:
            return !numbers.hasMarker && fits(VerticalPart(doc, source), numbers.head) ? PlotFit::Fits
                                                                                       : PlotFit::Mismatch;
        case PlotSource::Chevron:
            return numbers.hasMarker && fits(HorizontalPart(doc, source), numbers.head) &&
                           fits(VerticalPart(doc, source), numbers.tail)
                       ? PlotFit::Fits
                       : PlotFit::Mismatch;
    }
    return PlotFit::Mismatch;
}

PlotFit CheckPlotFit(const CCorvexDocData& doc, PlotSource source) {
    const std::string path = doc.ResultPath(PlotFileExtension(source));
    PlotNumbers numbers;
    if (path.empty() || !ReadPlotNumbers(path, &numbers)) return PlotFit::Missing;
    return CheckPlotFit(doc, source, numbers);
}

std::string PlotFitMessage(PlotSource source, PlotFit fit) {
    const bool chevron = source == PlotSource::Chevron;
    switch (fit) {
        case PlotFit::Fits:
            return std::string();
        case PlotFit::Missing:
            return chevron ? kNoChevronPlotFile : kNoCorvexPlotFile;
        case PlotFit::Mismatch:
            return chevron ? kChevronPlotMismatch : kCorvexPlotMismatch;
    }
    return std::string();
}

// For 3 rows a section, section 2 covers rows 3 to 5 counted from 0, so column 4 is read at
// indices 36, 47 and 58. The numbers must reach the section's last row in full, here 66 of them,
// or nothing is returned.
std::vector<double> SectionColumn(const std::vector<double>& numbers, int rowsPerSection, int section, int column) {
    std::vector<double> out;
    if (rowsPerSection < 1 || section < 1 || column < 1 || column > kValuesPerRow) return out;
    const std::size_t first = static_cast<std::size_t>(section - 1) * static_cast<std::size_t>(rowsPerSection);
    const std::size_t end = first + static_cast<std::size_t>(rowsPerSection);
    if (end * kValuesPerRow > numbers.size()) return out;
    out.reserve(static_cast<std::size_t>(rowsPerSection));
    for (std::size_t row = first; row < end; ++row)
        out.push_back(numbers[row * kValuesPerRow + static_cast<std::size_t>(column - 1)]);
    return out;
}

}  // namespace zk::analysis
