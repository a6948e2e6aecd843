#include "app/core/documents/aashto_doc_data.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

std::string CAashtoDocData::TypeName() const { return zk::doctypes::DocTypeOf(zk::DocKind::AashtoDesign).typeName; }
std::string CAashtoDocData::VersionKey() const { return zk::doctypes::DocTypeOf(zk::DocKind::AashtoDesign).versionKey; }

namespace {

// With six layers the roadbed would be row 7, one past the record.
constexpr int kLayersBeyondRows = CGenericMaterialData::kMaxLayers - 1;

}  // namespace

void CAashtoDocData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        CZelkDocData::Serialize(ar);
        m_data.Serialize(ar);
        for (float v : m_seasonalModulus) ar << v;
        ar << m_adt << m_commercial << m_laneDistribution << m_directionalSplit << m_growthFactor << m_esalFactor
           << m_years << m_roundingUnit;
        if (m_data.m_layerCount == kLayersBeyondRows) ar << m_roadbedModulusBeyondRows;
        return;
    }
    // Everything into a copy first: a file that is refused or ends early
    // leaves the document as it was.
    CAashtoDocData loaded(*this);
    loaded.CZelkDocData::Serialize(ar);
    loaded.m_data.Serialize(ar);  // the layer count is checked before any row is named
    for (float& v : loaded.m_seasonalModulus) ar >> v;
    ar >> loaded.m_adt >> loaded.m_commercial >> loaded.m_laneDistribution >> loaded.m_directionalSplit >>
        loaded.m_growthFactor >> loaded.m_esalFactor >> loaded.m_years >> loaded.m_roundingUnit;
    loaded.m_roadbedModulusBeyondRows = 0.0f;
    if (loaded.m_data.m_layerCount == kLayersBeyondRows && ar.Remaining() >= 4) ar >> loaded.m_roadbedModulusBeyondRows;
    *this = loaded;
}

void CAashtoDocData::ConvertUnits(int toSI) {
    CZelkDocData::ConvertUnits(toSI);
    m_data.ConvertUnits(toSI);
    for (float& v : m_seasonalModulus) zk::units::Scale(v, zk::units::kModulus, toSI);
    zk::units::Scale(m_roadbedModulusBeyondRows, zk::units::kModulus, toSI);
    zk::units::Scale(m_roundingUnit, zk::units::kLength, toSI);
}

void CAashtoDocData::SetDefaults() {
    CZelkDocData::SetDefaults();
    SetKindDefaults();
}

void CAashtoDocData::SetKindDefaults() {
    m_data.m_layerCount = 4;
    m_data.SetDefaults(0);
    for (float& v : m_seasonalModulus) v = 0.0f;
    m_adt = 7000.0f;
    m_commercial = 0.10f;
    m_laneDistribution = 0.87f;
    m_directionalSplit = 0.5f;
    m_growthFactor = 0.04f;
    m_esalFactor = 0.58f;
    m_years = 20.0f;
    m_roundingUnit = 1.0f;
    m_roadbedModulusBeyondRows = 0.0f;
}

float CAashtoDocData::RoadbedModulus() const {
    const int row = m_data.m_layerCount + 1;
    if (row >= 0 && row < CGenericMaterialData::kMaxLayers) return m_data.m_modulus[row];
    return m_roadbedModulusBeyondRows;
}

void CAashtoDocData::SetRoadbedModulus(float modulus) {
    const int row = m_data.m_layerCount + 1;
    if (row >= 0 && row < CGenericMaterialData::kMaxLayers)
        m_data.m_modulus[row] = modulus;
    else
        m_roadbedModulusBeyondRows = modulus;
}
