/*
 * Parses the plot-data text by column into a PlotData, and builds result-file names and user
 * messages. ReadPlotDataFile fills a local PlotData and moves it to the caller only once the units
 * code, the records and their count have passed. Its own checks and a ReadError thrown while
 * reading end alike in the fail lambda, which formats a text of zk::plt_text through FormatText.
 */
#include "app/core/model/plt_file.h"

#include "platform/ftnio.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>

namespace {
constexpr int kFieldWidth = 10;
// 1 + 5 * 10 = 51; the depth field then starts at 53, after the blank in column 52.
constexpr int kModuliEnd = 1 + 5 * kFieldWidth;  // last column of the fifth modulus

// Columns count from 1, so column 2 is index 1. The size test keeps substr from throwing on a
// start past the end of a short record.
bool HasAsterisk(const std::string& record, int column, int width) {
    if (static_cast<int>(record.size()) < column) return false;
    return record.substr(column - 1, width).find('*') != std::string::npos;
}
}  // namespace

int PlotData::AnalysedCount() const {
    int c = 0;
    for (const PlotDataRecord& r : records) c += r.analysed ? 1 : 0;
    return c;
}

// The dot is sought after the last slash, so one in a folder name is left alone: "a.b/site.dat"
// with ".plt" gives "a.b/site.plt". A dot in first place belongs to the name and stays.
std::string ResultFileOf(const std::string& documentPath, const std::string& ext) {
    if (documentPath.empty()) return std::string();
    const auto slash = documentPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : documentPath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return folder + name + ext;
}

std::string FormatText(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

bool ReadPlotDataFile(const std::string& path, int expected, PlotData& out, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    {
        // Tells a file that cannot be opened from a damaged one; the block closes the probe before
        // the reader opens the file.
        std::ifstream probe(path, std::ios::binary);
        if (!probe) return fail(FormatText(zk::plt_text::kMissing, path.c_str()));
    }
    PlotData data;
    try {
        auto in = zk::ftn::RecordReader::Open(path);
        std::string record;
        if (!in->Next(record)) return fail(FormatText(zk::plt_text::kDamaged, path.c_str(), "no units code"));
        long long units = 0;
        zk::ftn::FieldReader(record, in->Where()).I(5, units);
        if (units != 1 && units != 2)
            return fail(FormatText(zk::plt_text::kDamaged, path.c_str(), "unknown units code"));
        data.unitsCode = static_cast<int>(units);
        // The count is tested before Next, so records past the expected number are not read.
        while (static_cast<int>(data.records.size()) < expected && in->Next(record)) {
            if (record.find_first_not_of(" \t") == std::string::npos) break;  // blank tail
            if (static_cast<int>(record.size()) < kModuliEnd)
                return fail(FormatText(zk::plt_text::kDamaged, path.c_str(), "a record is cut short"));
            PlotDataRecord r;
            bool unknown = false;
            zk::ftn::FieldReader fields(record, in->Where());
            fields.X(1);
            for (int l = 0; l < 5; ++l) {
                const int column = 2 + l * kFieldWidth;
                if (HasAsterisk(record, column, kFieldWidth)) {
                    unknown = true;
                    // Skipping the whole field keeps the reader in step with the columns of the
                    // next one.
                    fields.X(kFieldWidth);
                    continue;
                }
                fields.F(kFieldWidth, 0, r.moduli[l]);
            }
            const int depthColumn = kModuliEnd + 2;
            if (!HasAsterisk(record, depthColumn, kFieldWidth)) fields.X(1).F(kFieldWidth, 0, r.depth);
            // One modulus in asterisks voids all five, those already read included.
            if (unknown) r.moduli.fill(0.0f);
            r.analysed = !unknown && r.moduli[0] != 0.0f;
            data.records.push_back(r);
        }
    } catch (const zk::ftn::ReadError& e) {
        return fail(FormatText(zk::plt_text::kDamaged, path.c_str(), e.what()));
    }
    if (static_cast<int>(data.records.size()) < expected)
        return fail(
            FormatText(zk::plt_text::kShort, path.c_str(), static_cast<int>(data.records.size()), expected));
    out = std::move(data);
    return true;
}
