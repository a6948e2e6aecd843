/*
 * Holds the test locations of a deflectometer run and works out basins, averages and the most
 * typical location from them. Data comes in through MapImportRecord or SetDefaults, both of which
 * add rows by AppendLocation. The per-location lists run in parallel, and deflections lie in one
 * flat array whose row width is the sensor count, so that count must change together with the
 * array. Missing readings are NaN and are passed over by the statistics. GetStationBasin caches
 * the extremes of its last range, which has to be reset when the readings change.
 */
#include "app/core/model/station_data.h"

#include "libs/fwdimport/fwd_import_record.h"
#include "platform/archive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr double kLength = 25.4;     // in -> mm, mils -> microns
constexpr double kForce = 4.448222;  // lb -> N

// 9000 lb times 4.448222 gives about 40034 N; any toSI other than 1 divides.
void ScaleBy(float& v, double factor, int toSI) { v = static_cast<float>(toSI == 1 ? v * factor : v / factor); }

// NaN stays NaN through ScaleBy, so unit switches need no test for missing readings. It compares
// unequal even to itself, so look for it with IsMissing, not with ==.
constexpr float kNoReading = std::numeric_limits<float>::quiet_NaN();

// A value of an import record as a reading: anything not a number is missing.
float Reading(float v) { return std::isfinite(v) ? v : kNoReading; }

// The smallest and the largest of the values it is given; a missing reading
// has no size and is passed over.
struct ReadingRange {
    // Until a first value arrives, lo and hi are placeholders. Without this flag the readings 5
    // and 3 would give a minimum of 0 instead of 3. With no value at all, both stay 0.
    bool any = false;
    float lo = 0.0f, hi = 0.0f;
    void Take(float v) {
        // A NaN taken first would stick, since std::min and std::max keep their first argument
        // when a comparison with NaN is false.
        if (CStationData::IsMissing(v)) return;
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    }
};
}  // namespace

// ------------------------------------------------------------ lifecycle

void CStationData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        SerializeSensors(ar);
        ar << m_fwdType << m_fwdFilePath << m_station << m_startMilePost << m_endMilePost << m_normalLoad;
        m_temperatureData.Serialize(ar);
        return;
    }
    CStationData loaded(*this);
    // The record holds no test locations, so those copied from this object must go; they would not
    // match the loaded sensor count.
    loaded.ClearStations();
    loaded.SerializeSensors(ar);
    ar >> loaded.m_fwdType >> loaded.m_fwdFilePath >> loaded.m_station >> loaded.m_startMilePost >>
        loaded.m_endMilePost >> loaded.m_normalLoad;
    loaded.m_temperatureData.Serialize(ar);
    *this = loaded;
}

// -1 cannot equal a range that ClampRange has resolved for a non-empty list, so the next
// GetStationBasin scans the readings again.
void CStationData::ResetCache() {
    m_cacheFirst = -1;
    m_cacheLast = -1;
    m_cacheMax = 0.0f;
    m_cacheMin = 0.0f;
}

// The lists share one location index, and deletions refer to it as well, so they are emptied
// together.
void CStationData::ClearStations() {
    m_deflections.clear();
    m_temperatures.clear();
    m_loads.clear();
    m_distances.clear();
    m_testTimes.clear();
    m_deletions.clear();
    ResetCache();
}

void CStationData::SetDefaults() {
    m_fwdFilePath.clear();
    ClearStations();
    m_sensorCount = 1;
    m_plateRadius = 1.0f;
    for (int j = 0; j < kMaxSensors; ++j) {
        m_location[j] = 0.0f;
        m_weight[j] = 1.0f;
    }
    m_temperatureData.SetDefaults();
    m_station.clear();
    m_startMilePost.clear();
    m_endMilePost.clear();
    m_normalLoad = 9000.0f;
    // The sensor count was set to 1 above because AppendLocation takes its row width from it.
    AppendLocation(CTimeString("00:00:00"), 0.0f, 0.0f, 0.0f, {0.0f});
    ResetCache();
}

// Adds exactly UsedSensors() deflections, filling a short row with 0 and cutting a long one, so
// that row i always starts at i * m: with 7 sensors, location 2 takes entries 14 to 20. Set the
// sensor count first. The extremes cache is not reset here.
void CStationData::AppendLocation(const CTimeString& time, float temperature, float distance, float load,
                                  const std::vector<float>& deflections) {
    m_testTimes.push_back(time);
    m_temperatures.push_back(temperature);
    m_distances.push_back(distance);
    m_loads.push_back(load);
    const int m = UsedSensors();
    for (int j = 0; j < m; ++j)
        m_deflections.push_back(j < static_cast<int>(deflections.size()) ? deflections[j] : 0.0f);
}

// ------------------------------------------------------------ units

void CStationData::ConvertReadings(int toSI) {
    ScaleBy(m_normalLoad, kForce, toSI);
    // The cached extremes are deflections too; scaling them with the readings keeps the cache
    // valid without a new scan.
    ScaleBy(m_cacheMax, kLength, toSI);
    ScaleBy(m_cacheMin, kLength, toSI);
    for (float& p : m_loads) ScaleBy(p, kForce, toSI);
    for (float& t : m_temperatures) zk::units::ConvertFwdTemperature(t, toSI);
    for (float& d : m_deflections) ScaleBy(d, kLength, toSI);
}

// Nothing here records the current unit, so call this once per switch: a second call with the same
// toSI scales everything again. The base call covers the plate radius and the sensor offsets.
void CStationData::ConvertUnits(int toSI) {
    CSensorData::ConvertUnits(toSI);
    ConvertReadings(toSI);
    for (float& d : m_lastBasin) ScaleBy(d, kLength, toSI);
    m_temperatureData.ConvertUnits(toSI);
}

// ------------------------------------------------------------ sensors

bool CStationData::SetSensorCount(int count) {
    if (count < 1 || count > kMaxSensors) return false;
    const int m = UsedSensors();
    const int n = GetStationCount();
    // A new count changes the row width, so the flat array must be laid out again: going from 2 to
    // 3 sensors turns {a, b, c, d} into {a, b, 0, c, d, 0}. Going down drops the end of each row.
    if (count != m) {
        std::vector<float> rows;
        rows.reserve(static_cast<std::size_t>(n) * count);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < count; ++j)
                rows.push_back(j < m ? m_deflections[static_cast<std::size_t>(i) * m + j] : 0.0f);
        m_deflections.swap(rows);
    }
    m_sensorCount = count;
    // The cached range could still match although its extremes came from another set of sensors.
    ResetCache();
    return true;
}

bool CStationData::SetSensorData(const CSensorData& s) {
    // Comes first because it can refuse the count; nothing has been changed by then.
    if (!SetSensorCount(s.m_sensorCount)) return false;
    m_plateRadius = s.m_plateRadius;
    for (int j = 0; j < kMaxSensors; ++j) {
        m_location[j] = s.m_location[j];
        m_weight[j] = s.m_weight[j];
    }
    return true;
}

void CStationData::GetSensorData(CSensorData& s) const {
    s.m_sensorCount = m_sensorCount;
    s.m_plateRadius = m_plateRadius;
    for (int j = 0; j < kMaxSensors; ++j) {
        s.m_location[j] = m_location[j];
        s.m_weight[j] = m_weight[j];
    }
}

// ------------------------------------------------------------ import

bool CStationData::MapImportRecord(const FwdImportRecord& rec, int docSI, std::string* error) {
    // The record comes from a plug-in: its counts are checked before they
    // index its arrays or ours.
    if (rec.sensors < 1 || rec.sensors > kMaxSensors) {
        if (error)
            *error = "The FWD file holds " + std::to_string(rec.sensors) + " sensors; between 1 and " +
                     std::to_string(kMaxSensors) + " can be used.";
        return false;
    }
    if (rec.stations < 0 || rec.stations > kMaxStations) {
        if (error)
            *error = "The FWD file holds " + std::to_string(rec.stations) + " test locations; at most " +
                     std::to_string(kMaxStations) + " can be used.";
        return false;
    }

    // The old locations go only after both counts have passed, so a refused record leaves the data
    // as it was.
    ClearStations();
    const int m = rec.sensors;
    // Must precede the loop below, where AppendLocation takes its row width from this count.
    m_sensorCount = m;
    m_normalLoad = rec.targetLoad;
    // A negative radius or first offset means the record gives none. The document's own value then
    // stays, and is left out of the conversion below because it is already in the document's
    // units.
    const bool hasRadius = rec.plateRadius >= 0.0f;
    const bool hasOffsets = rec.sensorOffset[0] >= 0.0f;
    if (hasRadius) m_plateRadius = rec.plateRadius;
    if (hasOffsets)
        for (int j = 0; j < m; ++j) m_location[j] = rec.sensorOffset[j];

    for (int i = 0; i < rec.stations; ++i) {
        char label[FWD_IMPORT_LABEL_CHARS];
        std::memcpy(label, rec.label[i], sizeof label);
        label[FWD_IMPORT_LABEL_CHARS - 1] = '\0';  // never read past the slot
        // A reading the plug-in could not read (NaN, or anything else not a
        // number) is missing and stays so: not a measured 0, and not a
        // deletion the user made.
        std::vector<float> row(rec.deflection[i], rec.deflection[i] + m);
        for (float& d : row) d = Reading(d);
        // The distance only labels the location; nothing is computed from it.
        const float distance = std::isfinite(rec.distance[i]) ? rec.distance[i] : 0.0f;
        AppendLocation(CTimeString(label), Reading(rec.temperature[i]), distance, Reading(rec.load[i]), row);
    }

    // Only units code 1 counts as SI. A file in SI with a target load of 40034 N read into a
    // document in US units ends with a normal load of about 9000 lb.
    const int fileSI = rec.units == 1 ? 1 : 0;
    if ((docSI ? 1 : 0) != fileSI) {
        const int toSI = docSI ? 1 : 0;
        // The last basin was not taken from the record: it is already in the
        // document's units and stays as it is.
        ConvertReadings(toSI);
        if (hasRadius) ScaleBy(m_plateRadius, kLength, toSI);
        if (hasOffsets)
            for (int j = 0; j < m; ++j) ScaleBy(m_location[j], kLength, toSI);
    }
    return true;
}

// ------------------------------------------------------------ readings

float CStationData::GetDeflection(int i, int j) const {
    // An index out of range gives 0, while a missing reading comes back as NaN, so callers test
    // for the latter separately.
    if (i < 0 || i >= GetStationCount() || j < 0 || j >= UsedSensors()) return 0.0f;
    return m_deflections[static_cast<std::size_t>(i) * UsedSensors() + j];
}

// Unlike GetDeflection, this moves an index out of range to the nearest location: of 5 locations,
// -1 gives the first and 9 the last.
float CStationData::GetTestTime(int i) const {
    const int n = GetStationCount();
    if (n == 0) return 0.0f;
    return m_testTimes[std::clamp(i, 0, n - 1)].GetDayFraction();
}

// Scales the deflection in proportion to the load: 10 mils under 12000 lb become 7.5 at a normal
// load of 9000 lb. The load is neither bounds-checked nor tested here, so callers pass only
// locations that Usable accepts.
float CStationData::Normalised(int i, int j) const { return GetDeflection(i, j) * m_normalLoad / m_loads[i]; }

// Writes the resolved range back to the caller. An end out of range opens up to the whole list
// rather than to the nearest location: with 5 locations, 7..9 becomes 0..4. An empty list gives
// 0..-1, over which loops do not run. A reversed range within bounds stays reversed.
void CStationData::ClampRange(int& first, int& last) const {
    const int n = GetStationCount();
    if (first < 0 || first > n - 1) first = 0;
    if (last < 0 || last > n - 1) last = n - 1;
}

// ------------------------------------------------------------ statistics

int CStationData::GetSensorProfile(int sensor, std::vector<float>& values, std::vector<int>* locations, int& first,
                                   int& last, float& minimum, float& maximum) const {
    ClampRange(first, last);
    values.clear();
    if (locations) locations->clear();
    const int m = UsedSensors();
    ReadingRange range;
    for (int i = first; i <= last; ++i) {
        if (!Usable(i)) continue;
        // The extremes cover all sensors, not just the one asked for, so profiles of different
        // sensors over one range share the same scale.
        for (int j = 0; j < m; ++j) range.Take(Normalised(i, j));
        // A sensor out of range leaves the values empty but still yields the extremes. Locations
        // and values grow together, so entry p of one belongs to entry p of the other.
        if (sensor >= 0 && sensor < m && !IsMissingDeflection(i, sensor)) {
            values.push_back(Normalised(i, sensor));
            if (locations) locations->push_back(i);
        }
    }
    minimum = range.lo;
    maximum = range.hi;
    return static_cast<int>(values.size());
}

bool CStationData::GetStationBasin(std::vector<float>& locations, std::vector<float>& deflections, int k, int& first,
                                   int& last, int& mask, float& minimum, float& maximum) {
    const int n = GetStationCount();
    if (n == 0) return false;
    const int m = UsedSensors();
    k = std::clamp(k, 0, n - 1);
    ClampRange(first, last);
    // ClampRange lets a reversed range through; here it is widened to all locations, so the scan
    // below has at least one row.
    if (first > last) {
        first = 0;
        last = n - 1;
    }
    locations.assign(m_location, m_location + m);
    deflections.resize(m);
    for (int j = 0; j < m; ++j) deflections[j] = GetDeflection(k, j);
    for (int j = 0; j < m; ++j) m_lastBasin[j] = GetDeflection(first, j);

    mask = 0;
    // The first deletion found for the location supplies the mask; 0 means none. The deflections
    // themselves are handed out with deleted readings still in them.
    for (const DELETION& d : m_deletions) {
        if (d.location == k) {
            mask = d.mask;
            break;
        }
    }

    // The range is the whole key of the cache, so code that changes deflections must call
    // ResetCache. The basin and the mask are filled in above because they depend on k, not on the
    // range.
    if (first == m_cacheFirst && last == m_cacheLast) {
        minimum = m_cacheMin;
        maximum = m_cacheMax;
        return true;
    }
    ReadingRange range;
    for (int i = first; i <= last; ++i)
        for (int j = 0; j < m; ++j) range.Take(GetDeflection(i, j));
    // The lower end is never above 0: readings from 3 to 12 give 0 to 12.
    const float lo = std::min(range.lo, 0.0f), hi = range.hi;
    m_cacheFirst = first;
    m_cacheLast = last;
    m_cacheMin = minimum = lo;
    m_cacheMax = maximum = hi;
    return true;
}

bool CStationData::GetAverageBasin(std::vector<float>& locations, std::vector<float>& average, int& first, int& last,
                                   float& minimum, float& maximum) {
    ClampRange(first, last);
    const int m = UsedSensors();
    std::vector<float> sum(m, 0.0f);
    // Counted per sensor, as gaps differ: a sensor read at 3 of 4 usable locations is divided by
    // 3, not 4.
    std::vector<int> readings(m, 0);
    int used = 0;
    for (int i = first; i <= last; ++i) {
        if (!Usable(i)) continue;  // cannot be normalised
        for (int j = 0; j < m; ++j) {
            if (IsMissingDeflection(i, j)) continue;  // each sensor's mean is of its own readings
            sum[j] += Normalised(i, j);
            ++readings[j];
        }
        ++used;
    }
    // With no usable location the basin, the extremes and m_lastBasin stay as they were; only
    // first and last may have been resolved.
    if (used == 0 || m == 0) return false;
    locations.assign(m_location, m_location + m);
    average.resize(m);
    for (int j = 0; j < m; ++j) {
        average[j] = readings[j] > 0 ? sum[j] / static_cast<float>(readings[j]) : kNoReading;
        m_lastBasin[j] = average[j];
    }
    ReadingRange range;
    for (float a : average) range.Take(a);
    minimum = std::min(range.lo, 0.0f);
    maximum = range.hi;
    return true;
}

int CStationData::FindRepresentativeStation(int& first, int& last) const {
    return FindRepresentativeStation(first, last, [](int) { return true; });
}

// Picks the location closest to the average of its range. Each candidate is scored by the sum of
// squared relative deviations from the mean, for its basin area, each common sensor's deflection
// and its load score; the lowest sum wins. Returns -1 when no location can take part.
int CStationData::FindRepresentativeStation(int& first, int& last, const std::function<bool(int)>& takesPart) const {
    ClampRange(first, last);
    const int m = UsedSensors();
    // A location takes part when its deflections can be normalised and its
    // load score (P^2 / d0) exists.
    std::vector<int> part;
    // Deflection 0 is a divisor in the load score, so it must be present and not 0. takesPart is
    // asked last, only about locations that pass the other tests.
    for (int i = first; i <= last; ++i)
        if (Usable(i) && !IsMissingDeflection(i, 0) && GetDeflection(i, 0) != 0.0f && takesPart(i)) part.push_back(i);
    if (part.empty() || m == 0) return -1;
    const float count = static_cast<float>(part.size());
    // The basins are compared over the sensors every one of them has read:
    // a sensor missing anywhere is left out for all alike (sensor 0 is
    // always among them).
    std::vector<int> common;
    for (int j = 0; j < m; ++j) {
        bool everywhere = true;
        for (int i : part) everywhere = everywhere && !IsMissingDeflection(i, j);
        if (everywhere) common.push_back(j);
    }

    // A relative deviation from a mean of 0 cannot be scored: it adds nothing.
    auto rel2 = [](float x, float mean) {
        if (mean == 0.0f) return 0.0f;
        const float r = (x - mean) / mean;
        return r * r;
    };

    std::vector<float> area(part.size()), loadRatio(part.size());
    std::vector<float> meanDefl(m, 0.0f);
    float meanArea = 0.0f, meanLoad = 0.0f;
    for (std::size_t p = 0; p < part.size(); ++p) {
        const int i = part[p];
        float a = 0.0f;
        // Trapezoids between neighbouring common sensors: 10 at offset 0 and 6 at offset 12 add (6
        // + 10) * 12 / 2 = 96. Where a sensor was left out, one trapezoid spans the gap.
        for (std::size_t c = 0; c + 1 < common.size(); ++c) {
            const int j = common[c], k = common[c + 1];
            a += (GetDeflection(i, k) + GetDeflection(i, j)) * (m_location[k] - m_location[j]) / 2.0f;
        }
        // The area is linear in the deflections, so one factor normalises it as Normalised does a
        // single reading.
        area[p] = a * m_normalLoad / m_loads[i];
        // Equals the load over the normalised d0: 9000 lb with d0 = 10 and a normal load of 9000
        // gives 81000000 / 10 / 9000 = 900.
        loadRatio[p] = m_loads[i] * m_loads[i] / GetDeflection(i, 0) / m_normalLoad;
        meanArea += area[p];
        meanLoad += loadRatio[p];
        for (int j : common) meanDefl[j] += Normalised(i, j);
    }
    meanArea /= count;
    meanLoad /= count;
    for (float& d : meanDefl) d /= count;

    int best = -1;
    float bestScore = 0.0f;
    for (std::size_t p = 0; p < part.size(); ++p) {
        const int i = part[p];
        float b = 0.0f;
        // Deviations are relative, so small outer deflections weigh as much as large inner ones:
        // 12 against a mean of 10 adds 0.2 squared, or 0.04.
        for (int j : common) b += rel2(Normalised(i, j), meanDefl[j]);
        const float score = rel2(area[p], meanArea) + b + rel2(loadRatio[p], meanLoad);
        if (best < 0 || score < bestScore) {  // ties keep the earlier location
            best = i;
            bestScore = score;
        }
    }
    return best;
}

int CStationData::GetRepresentativeBasin(std::vector<float>& locations, std::vector<float>& deflections, int& first,
                                         int& last, float& minimum, float& maximum) {
    const int k = FindRepresentativeStation(first, last);
    if (k < 0) return -1;
    // Passing k as both ends makes the extremes and m_lastBasin those of this one basin. Local
    // copies are used so that the caller's first and last keep the range that was searched. The
    // basin is as measured, not normalised.
    int kFirst = k, kLast = k, mask = 0;
    GetStationBasin(locations, deflections, k, kFirst, kLast, mask, minimum, maximum);
    return k;
}

float CStationData::GetAverageTemperature(int& first, int& last) const {
    ClampRange(first, last);
    if (first > last) return 0.0f;
    float sum = 0.0f;
    int count = 0;
    for (int i = first; i <= last; ++i) {
        if (IsMissing(m_temperatures[i])) continue;
        sum += m_temperatures[i];
        ++count;
    }
    // Missing temperatures count neither in the sum nor in the divisor: 60, missing and 70 average
    // 65. A range with none read gives NaN, whereas an empty or reversed range gives 0 above.
    return count > 0 ? sum / static_cast<float>(count) : kNoReading;
}

float CStationData::GetAverageTestTime(int& first, int& last) const {
    ClampRange(first, last);
    if (first > last) return 0.0f;
    float sum = 0.0f;
    for (int i = first; i <= last; ++i) sum += GetTestTime(i);
    return sum / static_cast<float>(last - first + 1);
}

// Bit j of the mask stands for sensor j, and bits beyond the sensors in use are dropped. A
// location deleted as a whole counts once, not once per sensor: with 7 sensors, mask 127 counts 1,
// while mask 5 counts 2 if sensors 0 and 2 were both read.
int CStationData::DeletedReadings(const DELETION& d) const {
    const int m = UsedSensors();
    const unsigned all = (1u << m) - 1u;
    const unsigned bits = static_cast<unsigned>(d.mask) & all;
    if (bits == all) return 1;
    // Deleting a reading the file did not give deletes nothing.
    int count = 0;
    for (int j = 0; j < m; ++j)
        if ((bits & (1u << j)) && !IsMissingDeflection(d.location, j)) ++count;
    return count;
}

int CStationData::CountDeletedReadings() const {
    int count = 0;
    // Each entry is counted on its own, so the total mixes whole locations and single readings.
    for (const DELETION& d : m_deletions) count += DeletedReadings(d);
    return count;
}
