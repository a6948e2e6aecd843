#pragma once
// The sensor set of a falling-weight deflectometer: offsets of up to ten
// sensors from the load centre, their weights and the load plate radius.
// All ten entries always exist; entries at or beyond the sensor count keep
// their values.

namespace zk {
class Archive;
}

class CSensorData {
public:
    static constexpr int kMaxSensors = 10;

    CSensorData();
    CSensorData(const CSensorData&) = default;
    CSensorData& operator=(const CSensorData&) = default;
    virtual ~CSensorData() = default;

    // int32 sensor count, float plate radius, then per sensor below the
    // count: float location, float weight. A loaded count outside 1..10 is
    // refused with zk::ArchiveError; a failed load changes nothing.
    virtual void Serialize(zk::Archive& ar);
    // Plate radius and the offsets of the sensors in use, in <-> mm.
    void ConvertUnits(int toSI);
    // Only with 7 sensors: layout 1 is 0, 8, 12, 18, 24, 36, 60 in, layout
    // 2 is 0, 12, ... 72 in; locations 7 to 9 become 1.0. The offsets come
    // out in millimetres when docSI is non-zero. Returns 0, or -1 (nothing
    // changed) for another sensor count or layout.
    int SetDefaultLayout(int layout, int docSI = 0);
    // Weights of the sensors in use := 1.0.
    void SetDefaultWeights();
    void SetSensorCount(int count) { m_sensorCount = count; }
    int GetSensorCount() const { return m_sensorCount; }

    int m_sensorCount = 1;
    float m_plateRadius = 1.0f;     // in or mm
    float m_location[kMaxSensors];  // offsets from the load centre, in or mm
    float m_weight[kMaxSensors];    // weighting factors

protected:
    void SerializeSensors(zk::Archive& ar);
    // Sensors in use, kept inside the ten entries.
    int UsedSensors() const;
};
