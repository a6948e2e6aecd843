#include "app/core/model/aashto_data.h"

#include "platform/archive.h"

#include <cstdint>

void CAASHTOData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        Exchange(ar);
        return;
    }
    CAASHTOData loaded(*this);
    loaded.Exchange(ar);
    *this = loaded;
}

void CAASHTOData::Exchange(zk::Archive& ar) {
    if (ar.IsStoring())
        ar << static_cast<std::int32_t>(m_layerCount);
    else
        m_layerCount = ar.ReadCount(0, kMaxNamedLayers, "layers");
    for (int i = 0; i < kMaxLayers; ++i) {
        if (ar.IsStoring())
            ar << m_modulus[i] << m_drainage[i] << m_layerCoefficient[i] << m_thickness[i] << m_calcThickness[i];
        else
            ar >> m_modulus[i] >> m_drainage[i] >> m_layerCoefficient[i] >> m_thickness[i] >> m_calcThickness[i];
    }
    if (ar.IsStoring())
        ar << m_esal << m_pi << m_pt << m_reliability << m_so;
    else
        ar >> m_esal >> m_pi >> m_pt >> m_reliability >> m_so;
    for (int i = 0; i < m_layerCount; ++i) {
        if (ar.IsStoring())
            ar << m_name[i];
        else
            ar >> m_name[i];
    }
}

void CAASHTOData::Reset() {
    m_layerCount = 1;
    for (int i = 0; i < kMaxLayers; ++i) {
        m_thickness[i] = 0.0f;
        m_modulus[i] = 0.0f;
        m_drainage[i] = 0.0f;
        m_layerCoefficient[i] = 0.0f;
        m_calcThickness[i] = 0.0f;
    }
    m_esal = m_pi = m_pt = m_reliability = m_so = 0.0f;
    for (int i = 0; i < kMaxNamedLayers; ++i) m_name[i].clear();
}

CAASHTOData& CAASHTOData::operator=(const CAASHTOData& other) {
    if (this == &other) return *this;
    m_layerCount = other.m_layerCount;
    for (int i = 0; i < kMaxLayers; ++i) {
        m_thickness[i] = other.m_thickness[i];
        m_modulus[i] = other.m_modulus[i];
        m_drainage[i] = other.m_drainage[i];
        m_layerCoefficient[i] = other.m_layerCoefficient[i];
        m_calcThickness[i] = other.m_calcThickness[i];
    }
    m_esal = other.m_esal;
    m_pi = other.m_pi;
    m_pt = other.m_pt;
    m_reliability = other.m_reliability;
    m_so = other.m_so;
    for (int i = 0; i < kMaxNamedLayers; ++i) m_name[i] = other.m_name[i];
    return *this;
}

void CAASHTOData::ConvertUnits(int toSI) {
    for (int i = 0; i < kMaxLayers; ++i) {
        zk::units::Scale(m_thickness[i], zk::units::kLength, toSI);
        zk::units::Scale(m_calcThickness[i], zk::units::kLength, toSI);
        zk::units::Scale(m_modulus[i], zk::units::kModulus, toSI);
    }
}

void CAASHTOData::SetDefaults(int toSI) {
    const int count = m_layerCount;
    Reset();
    m_layerCount = count;
    m_pi = 4.5f;
    m_pt = 2.5f;
    m_reliability = 95.0f;
    m_so = 0.49f;
    m_esal = 0.0f;
    for (int i = 0; i < 6; ++i) m_drainage[i] = 1.0f;
    if (count == 4) {
        static const float kModuli[6] = {390000, 390000, 275000, 30000, 13500, 5000};
        static const float kThick[6] = {1.5f, 2.0f, 0.0f, 6.0f, 18.0f, 41.5f};
        static const char* const kNames[4] = {"AC", "Agg. Base", "Sand Sub.", "Roadbed Soil"};
        for (int i = 0; i < 6; ++i) {
            m_modulus[i] = kModuli[i];
            m_thickness[i] = kThick[i];
        }
        for (int i = 0; i < 4; ++i) m_name[i] = kNames[i];
    }
    if (toSI) ConvertUnits(1);
}
