#include "app/core/model/generic_material.h"

#include "platform/archive.h"

#include <cstdint>

CGenericMaterialData::CGenericMaterialData() { Reset(); }

void CGenericMaterialData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        SerializeStack(ar, 1, kMaxLayers);
        return;
    }
    CGenericMaterialData loaded(*this);
    loaded.SerializeStack(ar, 1, kMaxLayers);
    *this = loaded;
}

void CGenericMaterialData::SerializeStack(zk::Archive& ar, int lo, int hi) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_layerCount);
        for (int i = 0; i < kMaxLayers; ++i) ar << m_name[i] << m_thickness[i] << m_modulus[i] << m_poisson[i];
    } else {
        m_layerCount = ar.ReadCount(lo, hi, "layers");
        for (int i = 0; i < kMaxLayers; ++i) ar >> m_name[i] >> m_thickness[i] >> m_modulus[i] >> m_poisson[i];
    }
}

void CGenericMaterialData::Reset() {
    m_layerCount = 1;
    for (int i = 0; i < kMaxLayers; ++i) {
        m_name[i].clear();
        m_thickness[i] = 0.0f;
        m_modulus[i] = 0.0f;
        m_poisson[i] = 0.0f;
    }
}

CGenericMaterialData& CGenericMaterialData::operator=(const CGenericMaterialData& other) {
    if (this == &other) return *this;
    m_layerCount = other.m_layerCount;
    for (int i = 0; i < kMaxLayers; ++i) {
        m_name[i] = other.m_name[i];
        m_thickness[i] = other.m_thickness[i];
        m_modulus[i] = other.m_modulus[i];
        m_poisson[i] = other.m_poisson[i];
    }
    return *this;
}

void CGenericMaterialData::ConvertUnits(int toSI) {
    for (int i = 0; i < kMaxLayers; ++i) {
        zk::units::Scale(m_thickness[i], zk::units::kLength, toSI);
        zk::units::Scale(m_modulus[i], zk::units::kModulus, toSI);
    }
}

namespace {

// Rows 1 up of the default stacks; a row beyond the count is not touched.
struct DefaultStack {
    const char* names[6];
    float thickness[6];  // rows 1 up; the last layer's is computed
    float modulus[6];    // rows 1 up
    float poisson[6];    // rows 1 up
};

const DefaultStack kStacks[6] = {
    {{"Roadbed Soil"}, {}, {}, {}},
    {{"AC", "Roadbed Soil"}, {}, {23000}, {0.4f}},
    {{"AC", "Aggregate Base", "Roadbed Soil"}, {6}, {23000, 13000}, {0.4f, 0.4f}},
    {{"AC", "Aggregate Base", "Sand Subbase", "Roadbed Soil"}, {6, 18}, {23000, 13000, 5000}, {0.4f, 0.4f, 0.45f}},
    {{"AC", "Rubblized Concrete", "Aggregate Base", "Sand Subbase", "Roadbed Soil"},
     {6, 9, 6},
     {23000, 13000, 23000, 5000},
     {0.4f, 0.4f, 0.4f, 0.45f}},
    // The third name is empty in the stored defaults; pages and files
    // written by earlier versions show it so.
    {{"AC", "Rubblized Concrete", "", "Aggregate Base", "Sand Subbase", "Roadbed Soil"},
     {6, 9, 6, 6},
     {23000, 13000, 23000, 23000, 5000},
     {0.4f, 0.4f, 0.45f, 0.4f, 0.45f}},
};

}  // namespace

void CGenericMaterialData::SetDefaults(int toSI) {
    m_modulus[0] = 390000.0f;
    m_thickness[0] = 13.5f;
    m_poisson[0] = 0.3f;

    const int n = m_layerCount;
    if (n >= 1 && n <= 6) {
        const DefaultStack& s = kStacks[n - 1];
        for (int i = 0; i < n; ++i) m_name[i] = s.names[i];
        // Thickness rows 1 .. n-2 (the last layer's comes from the total).
        for (int i = 1; i < n - 1; ++i) m_thickness[i] = s.thickness[i - 1];
        for (int i = 1; i < n; ++i) {
            m_modulus[i] = s.modulus[i - 1];
            m_poisson[i] = s.poisson[i - 1];
        }
    }
    // The last layer fills the stack up to 60 in (never row -1).
    if (n >= 1 && n <= kMaxLayers) {
        float above = 0.0f;
        for (int i = 0; i < n - 1; ++i) above += m_thickness[i];
        m_thickness[n - 1] = 60.0f - above;
    }
    if (toSI) ConvertUnits(1);
}
