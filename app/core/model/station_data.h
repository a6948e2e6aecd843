#pragma once
// The FWD test data of a backcalculation: the sensor set, the test locations
// with their loads, temperatures, distances, test times and deflections, the
// readings the user deleted, and the air-temperature data.
//
// A location (station) is one test point, numbered from 0; n locations, m
// sensors; d[i][j] is the deflection of location i at sensor j, P[i] its
// load and Pn the normalising load. A normalised deflection is
// d[i][j] x Pn / P[i]; a location with a load of 0 or less cannot be
// normalised and the statistics leave it out.
//
// A reading the FWD file did not give (a load, deflection or temperature no
// drop of the location could be read for) is missing: a NaN in its place,
// never 0 and never a deletion. The statistics leave it out; the deletion
// list holds only what the user deleted, and an entry for a missing
// reading (documents saved before missing readings were kept apart) counts
// for nothing.
#include "app/core/model/sensor_data.h"
#include "app/core/model/temperature_data.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

struct FwdImportRecord;

// One entry of the deletion list: bit j of the mask set = the reading of
// sensor j deleted; all m low bits set = the whole location deleted.
struct DELETION {
    int location = 0;  // 0-based
    int mask = 0;
};

class CStationData : public CSensorData {
public:
    // The import delivers at most this many locations.
    static constexpr int kMaxStations = 500;

    CStationData() { SetDefaults(); }
    CStationData(const CStationData&) = default;
    CStationData& operator=(const CStationData&) = default;

    // The sensor part, the strings FWD type, FWD file path, Station,
    // Starting Mile Post, Ending Mile Post, float normalising load, then the
    // temperature data. Readings and deletions are not part of it: a load
    // empties them. A failed load changes nothing.
    void Serialize(zk::Archive& ar) override;

    // Empties the five per-location arrays and the deletion list; resets
    // the cache.
    void ClearStations();
    // FWD file path empty, no readings, sensor defaults (1 sensor, radius
    // 1.0, offsets 0, weights 1.0), temperature defaults, texts empty,
    // Pn 9000, then one location of zeros at "00:00:00". The FWD type stays.
    void SetDefaults();
    // The sensor part, Pn, cache and last basin, loads, temperatures,
    // deflections, then the temperature data.
    void ConvertUnits(int toSI);

    // Reshapes the deflection rows (values cut from, or zeros added to, the
    // end of each row), then sets the count and resets the cache. A count
    // outside 1..10 is refused: returns false and changes nothing.
    bool SetSensorCount(int count);
    int GetSensorCount() const { return m_sensorCount; }
    // SetSensorCount with its count, then its radius and all ten offsets and
    // weights. Returns false (nothing changed) for a count outside 1..10.
    bool SetSensorData(const CSensorData& sensors);
    void GetSensorData(CSensorData& sensors) const;

    // Replaces all readings and the sensor set by an import record's,
    // converted into the document's units (docSI 1 = SI). A record whose
    // sensor count is outside 1..10 or whose location count is outside
    // 0..500 is refused: returns false with `error` set, and nothing changes.
    // A load, deflection or temperature the record holds as NaN (not read
    // from the file) stays missing; the deletion list starts empty.
    bool MapImportRecord(const FwdImportRecord& record, int docSI, std::string* error = nullptr);

    int GetStationCount() const { return static_cast<int>(m_temperatures.size()); }
    // The raw d[i][j] (NaN when missing); 0 outside the readings.
    float GetDeflection(int location, int sensor) const;
    // A value that is no reading: NaN, or anything else not a number.
    static bool IsMissing(float value) { return !std::isfinite(value); }
    // Whether d[i][j] is a reading the file did not give.
    bool IsMissingDeflection(int location, int sensor) const { return IsMissing(GetDeflection(location, sensor)); }
    // The day fraction of a location's test time, the index clamped into
    // 0..n-1; 0 without locations.
    float GetTestTime(int location) const;
    // Appends a location with m deflections (missing ones 0).
    void AppendLocation(const CTimeString& time, float temperature, float distance, float load,
                        const std::vector<float>& deflections);
    // Forgets the cached extremes (call after editing readings).
    void ResetCache();

    // ---- statistics. Every range is clamped first: a first location
    // outside 0..n-1 becomes 0, a last one n-1, and the clamped values are
    // written back. A range with first > last holds no location.

    // Normalised deflections of sensor j for the usable locations of the
    // range that have a reading there, in order, with their location numbers
    // when asked. Minimum and maximum run over the normalised readings of all
    // sensors of those locations (both 0 when there is none). Returns the
    // number of values.
    int GetSensorProfile(int sensor, std::vector<float>& values, std::vector<int>* locations, int& first, int& last,
                         float& minimum, float& maximum) const;
    // Offsets and raw deflections of location k (clamped into 0..n-1; NaN
    // where missing); the last basin := the raw deflections of location
    // `first`; mask := that of the first deletion entry for k, else 0;
    // minimum (never above 0) and maximum of the readings over the range,
    // cached. Here first > last means the whole data. Returns false without
    // locations.
    bool GetStationBasin(std::vector<float>& locations, std::vector<float>& deflections, int k, int& first, int& last,
                         int& mask, float& minimum, float& maximum);
    // Mean normalised deflection of each sensor over the usable locations of
    // the range that have a reading there, deleted readings included; NaN
    // for a sensor that none has. The last basin := the means. Minimum (never
    // above 0) and maximum over the means. Returns false, and changes
    // nothing, when no location of the range is usable.
    bool GetAverageBasin(std::vector<float>& locations, std::vector<float>& average, int& first, int& last,
                         float& minimum, float& maximum);
    // The location whose basin is closest to the range's mean basin (area,
    // normalised deflections and load scores); on equal scores the earlier
    // one. Locations whose load is 0 or less, or whose first deflection is
    // 0 or missing, take no part. Area and deflection scores run over the
    // sensors that every location taking part has a reading of, so a
    // missing reading weighs for no location. Returns -1 when none can be
    // scored. With `takesPart`, only the locations it accepts are scored
    // (the ones a run gave results for).
    int FindRepresentativeStation(int& first, int& last) const;
    int FindRepresentativeStation(int& first, int& last, const std::function<bool(int)>& takesPart) const;
    // GetStationBasin for the representative location k over k..k. Returns
    // k, or -1 (outputs untouched) when there is none.
    int GetRepresentativeBasin(std::vector<float>& locations, std::vector<float>& deflections, int& first, int& last,
                               float& minimum, float& maximum);
    // Plain mean of the temperatures over the range, missing ones left out;
    // 0 for an empty range, NaN (missing) when none of the range has one.
    float GetAverageTemperature(int& first, int& last) const;
    // Mean of the test times (day fractions) over the range; 0 when empty.
    float GetAverageTestTime(int& first, int& last) const;
    // A whole-location entry counts 1, any other the set bits among the low m
    // whose readings are not missing.
    int CountDeletedReadings() const;
    // What one entry of the list counts for.
    int DeletedReadings(const DELETION& entry) const;

    // ---- data
    int m_cacheFirst = -1, m_cacheLast = -1;  // range of the cached extremes
    float m_cacheMax = 0.0f, m_cacheMin = 0.0f;
    float m_normalLoad = 9000.0f;         // Pn, lb or N
    float m_lastBasin[kMaxSensors] = {};  // read by the stiff-layer estimate
    std::string m_station;
    std::string m_startMilePost;
    std::string m_endMilePost;
    std::string m_fwdType;                 // display name of the FWD type
    std::string m_fwdFilePath;             // empty: typed by hand or import failed
    std::vector<float> m_deflections;      // n x m, row-major; mils or microns
    std::vector<float> m_temperatures;     // F or C
    std::vector<float> m_loads;            // lb or N
    std::vector<float> m_distances;        // as the plug-in delivers them
    std::vector<CTimeString> m_testTimes;  // "hh:mm:ss"
    std::vector<DELETION> m_deletions;     // in the order the dialogs keep
    CTemperatureData m_temperatureData;

private:
    void ClampRange(int& first, int& last) const;
    bool Usable(int i) const { return m_loads[i] > 0.0f; }
    float Normalised(int i, int j) const;
    // Per-location values and Pn, as ConvertUnits does them.
    void ConvertReadings(int toSI);
};
