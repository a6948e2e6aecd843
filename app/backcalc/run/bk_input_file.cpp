/*
 * Turns a backcalculation request and the document into the line-by-line text the backcalculation
 * program reads, and words the refusals for requests or texts that cannot go into it. WriteBkInput
 * does its checking and averaging first, then writes names, settings, layers, sensors and segment,
 * the data block, the temperature block and finally the deletions. The refusal functions can also
 * be called alone, as RunRendalCommand does before it saves the document. The temperature
 * operators read their units through a flags pointer, so the flags it points to must stay alive
 * until the output is done.
 */
#include "app/backcalc/run/bk_input_file.h"

#include "app/core/logic/doc_record_fields.h"
#include "app/core/pages/number_format.h"
#include "platform/message.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFileLayers = 5;    // thickness .. maximum modulus: always five lines
constexpr int kFileSensors = 10;  // offsets and weights: always ten lines

// A null pointer counts as no flag set, so temperature data without owner flags is written with
// the simple model and US units.
bool FlagSet(const int* flags, int bit) { return flags != nullptr && (*flags & bit) != 0; }

// The pattern must take exactly one int; text beyond 255 characters is cut off.
std::string Format(const char* pattern, int value) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A reading of the data block; a missing one as the program knows it.
std::string Reading(float value) { return BkNumber(CStationData::IsMissing(value) ? kBkMissingReading : value); }

// One data record: location, load, temperature, day fraction and the
// deflections, each followed by a blank.
void WriteRecord(std::ostream& out, int location, float load, float temperature, double time,
                 const float* deflections, int count) {
    // The time goes through BkNumber directly, so unlike the load, temperature and deflections it
    // is never replaced by the missing-reading number.
    out << location << ' ' << Reading(load) << ' ' << Reading(temperature) << ' ' << BkNumber(time) << ' ';
    for (int j = 0; j < count; ++j) out << Reading(deflections[j]) << ' ';
    out << '\n';
}

bool CarriesDeletions(int basinCode) { return basinCode == kBasinIndividual || basinCode == kBasinRepresentative; }

// "3, 5 and 7"
std::string ListOf(const std::vector<int>& numbers) {
    // For 3, 5, 7 the separators are ", " before 5 and " and " before 7, the last element; a
    // single number gets none, and an empty list gives an empty string.
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        if (k > 0) text += k + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[k]);
    }
    return text;
}

}  // namespace

// Six significant digits: 1234567 comes out as 1.23457e+06, while kBkMissingReading keeps its full
// value as 9.999e+06.
std::string BkNumber(double value) { return zk::pages::FormatG(value, 6); }

std::string BkRunRefusal(const CRendalDocData& doc, const BkInputRequest& request) {
    if (!CarriesDeletions(request.basinCode)) return {};
    const CStationData& st = doc.m_stationData;
    const int deleted = st.CountDeletedReadings();
    // The limit is inclusive: 50 deleted readings pass, 51 are refused.
    if (deleted <= kBkMaxDeletions) return {};
    std::vector<int> locations;
    for (const DELETION& entry : st.m_deletions)
        if (st.DeletedReadings(entry) > 0 &&
            std::find(locations.begin(), locations.end(), entry.location) == locations.end())
            locations.push_back(entry.location);
    // Entries are collected in the order they are stored; sorting gives the user an ascending
    // list.
    std::sort(locations.begin(), locations.end());
    return "A backcalculation can leave out at most " + std::to_string(kBkMaxDeletions) +
           " deleted readings; this document has " + std::to_string(deleted) + ", at locations " + ListOf(locations) +
           ".\n\nTake some of them back with Discard Deletion (on the location bar), or run the average basin, "
           "which needs none, then run again.";
}

std::string BkDescriptionLine(const std::string& description) { return DescriptionRecordLine(description); }

std::string BkInputTextProblem(const CRendalDocData& doc) {
    const CStationData& st = doc.m_stationData;
    // Only the description line that is really written gets checked, so a description of several
    // lines is no reason to refuse.
    std::vector<zk::RecordField> fields = DocumentRecordFields(doc, BkDescriptionLine(doc.m_description));
    fields.push_back({"the FWD data file path", st.m_fwdFilePath});
    // Keeps the index inside the name array when the layer count is larger; the loop that writes
    // the names stops at the same bound.
    const int layers = std::min(doc.m_material.m_layerCount, static_cast<int>(CRendalMaterialData::kMaxRendalLayers));
    for (int i = 0; i < layers; ++i)
        fields.push_back({"the name of layer " + std::to_string(i + 1), doc.m_material.m_name[i]});
    fields.push_back({"the Station", st.m_station});
    fields.push_back({"the Starting Mile Post", st.m_startMilePost});
    fields.push_back({"the Ending Mile Post", st.m_endMilePost});
    return zk::RecordTextProblem(fields);
}

std::ostream& operator<<(std::ostream& out, const CMoreTemperatureData& d) {
    const bool si = FlagSet(d.m_pFlags, kFlagSI);
    // The program reads these in fixed units whatever the document's are.
    const double diffusivity = si ? d.m_diffusivity : d.m_diffusivity * CMoreTemperatureData::kDiffusivityFactor;
    // Conductivity converts the other way round from its neighbours: the SI value is divided and
    // the US value passes unchanged.
    const double conductivity = si ? d.m_conductivity / CMoreTemperatureData::kConductivityFactor : d.m_conductivity;
    const double depth = si ? d.m_depthX : d.m_depthX * CMoreTemperatureData::kDepthFactor;
    // These are temperature differences, so they take a scale factor only, without the offset of
    // 32.
    const double k = si ? 1.0 : CMoreTemperatureData::kDifferenceFactor;
    const double values[] = {d.m_crossingTime.GetDayFraction(),
                             diffusivity,
                             d.m_zenithAngle,
                             d.m_transmission,
                             d.m_absorptivity,
                             d.m_emissivity,
                             conductivity,
                             d.m_surfaceHeatTransfer,
                             d.m_atmosphericRadiation,
                             depth,
                             d.m_diffAtMax * k,
                             d.m_diffAtMin * k};
    // The order of the array is the order of the records; moving an element changes what the
    // program reads.
    for (double v : values) out << BkNumber(v) << '\n';
    return out;
}

std::ostream& operator<<(std::ostream& out, const CTemperatureData& d) {
    if (!FlagSet(d.m_pFlags, kFlagThermodynamic)) {
        out << "1\n20\n";
        return out;
    }
    const bool si = FlagSet(d.m_pFlags, kFlagSI);
    // 77 degrees F gives 45 * 0.5555556 = 25.000002, which BkNumber writes as 25.
    auto celsius = [si](double t) { return si ? t : (t - 32.0) * 0.5555556; };
    out << "2\n20\n";
    out << BkNumber(celsius(d.m_maxAirTemperature)) << '\n';
    out << BkNumber(celsius(d.m_minAirTemperature)) << '\n';
    out << BkNumber(d.m_timeOfMax.GetDayFraction()) << '\n';
    out << BkNumber(d.m_timeOfMin.GetDayFraction()) << '\n';
    // The data is const, so a copy receives the flags pointer; without it the second operator
    // could convert by other units than this one.
    CMoreTemperatureData more(d.m_more);
    more.m_pFlags = d.m_pFlags;
    return out << more;
}

// Every refusal comes before the first output, so a refused request leaves the stream untouched. A
// stream that fails while writing also returns false, but leaves `error` as it was.
bool WriteBkInput(std::ostream& out, const CRendalDocData& doc, const BkInputRequest& request, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The statistics below keep caches and the last basin: work on a copy.
    CStationData st = doc.m_stationData;
    const int n = st.GetStationCount();
    const int m = st.GetSensorCount();
    if (n <= 0) return fail("The document holds no test location.");
    if (m < 1 || m > CSensorData::kMaxSensors) return fail("The sensor count is outside 1 to 10.");
    if (request.first < 0 || request.last < request.first || request.last >= n)
        return fail("The segment is not a range of the test locations.");
    // The representative location is held against the whole document, not the segment, so it may
    // lie outside first to last.
    if (request.basinCode == kBasinRepresentative && (request.representative < 0 || request.representative >= n))
        return fail("The representative location is not a test location.");
    if (request.basinCode < kBasinRepresentative || request.basinCode > kBasinAverage)
        return fail("Unknown basin code.");
    if (const std::string refusal = BkRunRefusal(doc, request); !refusal.empty()) return fail(refusal);
    if (const std::string refusal = BkInputTextProblem(doc); !refusal.empty()) return fail(refusal);

    std::vector<float> locations, average;
    float avgTemperature = 0.0f, avgTime = 0.0f;
    if (request.basinCode == kBasinAverage) {
        int first = request.first, last = request.last;
        float minimum = 0.0f, maximum = 0.0f;
        if (!st.GetAverageBasin(locations, average, first, last, minimum, maximum))
            return fail("No location of the segment has a load above 0.");
        // The range is set again from the request before each call, so a change one call makes to
        // its arguments cannot reach the next.
        first = request.first, last = request.last;
        avgTemperature = st.GetAverageTemperature(first, last);
        first = request.first, last = request.last;
        avgTime = st.GetAverageTestTime(first, last);
    }

    const std::uint32_t flags = doc.m_flags;
    const CRendalMaterialData& mat = doc.m_material;
    const int layers = mat.m_layerCount;

    out << doc.GetFileName() << '\n';
    out << st.m_fwdFilePath << '\n';
    // These four extensions are the ones RendalResultFiles looks for after the run; change both
    // together.
    out << doc.m_baseName << ".bko\n";
    out << doc.m_baseName << ".bks\n";
    out << doc.m_baseName << ".txt\n";
    out << doc.m_baseName << ".plt\n";
    out << ((flags & kFlagSI) ? "2" : "1") << '\n';
    for (const std::string* title :
         {&doc.m_route, &doc.m_region, &doc.m_controlSection, &doc.m_lane, &doc.m_jobNo, &doc.m_trialNo})
        out << *title << '\n';
    out << BkDescriptionLine(doc.m_description) << '\n';
    out << layers << '\n';
    out << BkNumber(st.m_plateRadius) << '\n';
    out << ((flags & kFlagConvergence) ? "y" : "n") << '\n';
    out << doc.m_gradientInterval << '\n';
    out << doc.m_maxIterations << '\n';
    out << BkNumber(doc.m_modulusTolerance) << '\n';
    out << BkNumber(doc.m_rmsTolerance) << '\n';
    // The stored type counts from 0 and the file from 1: type 0 is written as 1.
    out << doc.m_pavementType + 1 << '\n';
    out << m << '\n';
    // The sense is inverted: a stored 0 means "y".
    out << (mat.m_improveAC == 0 ? "y" : "n") << '\n';
    out << ((flags & kFlagVaryStiffDepth) ? layers : 1) << '\n';
    for (int i = 0; i < layers && i < CRendalMaterialData::kMaxRendalLayers; ++i) out << mat.m_name[i] << '\n';
    // One property at a time, five lines each, 25 in all, whatever the layer count; the names
    // above are not padded like this.
    for (const float* column : {mat.m_thickness, mat.m_poisson, mat.m_seedModulus, mat.m_minModulus, mat.m_maxModulus})
        for (int i = 0; i < kFileLayers; ++i) out << BkNumber(column[i]) << '\n';
    for (int j = 0; j < kFileSensors; ++j) out << BkNumber(st.m_location[j]) << '\n';
    for (int j = 0; j < kFileSensors; ++j) out << BkNumber(st.m_weight[j]) << '\n';
    out << st.m_station << '\n';
    out << st.m_startMilePost << '\n';
    out << st.m_endMilePost << '\n';
    out << BkNumber(st.m_normalLoad) << '\n';
    out << BkNumber(doc.m_stiffModulus) << '\n';
    out << BkNumber(doc.m_stiffPoisson) << '\n';
    out << ((flags & kFlagStiffLayer) ? "y" : "n") << '\n';
    out << ((flags & kFlagVaryStiffDepth) ? "y" : "n") << '\n';
    out << BkNumber(doc.m_stiffDepth) << '\n';
    out << request.basinCode << '\n';
    out << request.first << '\n';
    out << request.last << '\n';

    // Data block.
    std::vector<float> row(static_cast<std::size_t>(m));
    // Every call refills the same buffer, so a row must be written before the next one is fetched.
    auto rawRow = [&](int i) {
        for (int j = 0; j < m; ++j) row[j] = st.GetDeflection(i, j);
        return row.data();
    };
    if (request.basinCode == kBasinIndividual) {
        // All locations are written, not just the segment; the segment is given by the first and
        // last lines above.
        out << n << '\n';
        for (int i = 0; i < n; ++i)
            WriteRecord(out, i, st.m_loads[i], st.m_temperatures[i], st.GetTestTime(i), rawRow(i), m);
    } else if (request.basinCode == kBasinAverage) {
        out << "1\n";
        // The mean basin belongs to no single location: it goes out as number 1 with the
        // document's normal load.
        WriteRecord(out, 1, st.m_normalLoad, avgTemperature, avgTime, average.data(), m);
    } else {
        const int L = request.representative;
        out << "1\n";
        WriteRecord(out, L, st.m_loads[L], st.m_temperatures[L], st.GetTestTime(L), rawRow(L), m);
    }

    out << "y\n";
    CTemperatureData temperature(st.m_temperatureData);
    // The copy is given the address of this local, which therefore has to outlive the output
    // below.
    const int flagsWord = static_cast<int>(flags);
    temperature.SetOwnerFlags(&flagsWord);
    out << temperature;

    // A mean-basin file ends here, without even a deletion count.
    if (request.basinCode == kBasinAverage) return static_cast<bool>(out);

    // Missing readings travel in the data block; these are what the user deleted.
    const int deleted = st.CountDeletedReadings();
    out << deleted << '\n';
    if (deleted > 0) {
        // One bit per sensor: 7 sensors give 127. Bits above the sensor count are masked off
        // before the comparison, so they cannot hide a fully deleted location.
        const int all = (1 << m) - 1;
        for (const DELETION& entry : st.m_deletions) {
            if ((entry.mask & all) == all) {
                // Only a run of the representative basin needs its location,
                // deleted or not; the program drops the "x".
                if (request.basinCode == kBasinRepresentative && entry.location == request.representative) {
                    zk::MessageBox(Format(zk::bk::input_text::kRepresentativeNotDeleted, entry.location),
                                   zk::bk::input_text::kWarningTitle, zk::MsgButtons::OK, zk::MsgIcon::Warning);
                    out << entry.location << "\nx\n";
                } else {
                    // A single "a" stands for the whole location in place of one pair per sensor.
                    out << entry.location << "\na\n";
                }
                continue;
            }
            for (int j = 0; j < m; ++j)
                if ((entry.mask & (1 << j)) && !st.IsMissingDeflection(entry.location, j))
                    out << entry.location << '\n' << j << '\n';
        }
    }
    // Reports a write that failed anywhere above, since a failed stream stays failed.
    return static_cast<bool>(out);
}
