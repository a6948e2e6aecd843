/*
 * Keeps a deflectometer's sensor set: stores and loads it, converts its lengths and fills in
 * standard offsets and weights, with loops over the sensors in use bounded to the ten array
 * entries.
 */
#include "app/core/model/sensor_data.h"

#include "platform/archive.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr double kLength = 25.4;  // in -> mm
}

CSensorData::CSensorData() {
    for (int j = 0; j < kMaxSensors; ++j) {
        m_location[j] = 0.0f;
        m_weight[j] = 1.0f;
    }
}

int CSensorData::UsedSensors() const { return std::clamp(m_sensorCount, 0, kMaxSensors); }

void CSensorData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        SerializeSensors(ar);
        return;
    }
    CSensorData loaded(*this);
    loaded.SerializeSensors(ar);
    *this = loaded;
}

// Kept apart from the virtual Serialize so that a derived class can put the sensor block inside
// its own record. On loading, ReadCount checks the count before the loop uses it as an index
// bound.
void CSensorData::SerializeSensors(zk::Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_sensorCount) << m_plateRadius;
        for (int j = 0; j < UsedSensors(); ++j) ar << m_location[j] << m_weight[j];
        return;
    }
    m_sensorCount = ar.ReadCount(1, kMaxSensors, "sensors");
    ar >> m_plateRadius;
    for (int j = 0; j < m_sensorCount; ++j) ar >> m_location[j] >> m_weight[j];
}

void CSensorData::ConvertUnits(int toSI) {
    // Only toSI == 1 multiplies, any other value divides: 12 in becomes 304.8 mm. Weights have no
    // unit and are left out.
    auto scale = [toSI](float& v) { v = static_cast<float>(toSI == 1 ? v * kLength : v / kLength); };
    scale(m_plateRadius);
    for (int j = 0; j < UsedSensors(); ++j) scale(m_location[j]);
}

int CSensorData::SetDefaultLayout(int layout, int docSI) {
    static const float kLayout1[7] = {0, 8, 12, 18, 24, 36, 60};
    if (m_sensorCount != 7 || (layout != 1 && layout != 2)) return -1;
    for (int j = 0; j < 7; ++j) {
        // Layout 2 is evenly spaced: sensor 6 lies at 12 * 6 = 72 in, or 1828.8 mm.
        const float inches = layout == 1 ? kLayout1[j] : 12.0f * j;
        m_location[j] = docSI ? static_cast<float>(inches * kLength) : inches;
    }
    // Entries beyond the sensor count are not in use; unit switches leave
    // them alone too.
    for (int j = 7; j < kMaxSensors; ++j) m_location[j] = 1.0f;
    return 0;
}

void CSensorData::SetDefaultWeights() {
    for (int j = 0; j < UsedSensors(); ++j) m_weight[j] = 1.0f;
}
