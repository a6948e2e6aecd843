#include "app/core/model/doriviz_material.h"

#include "platform/archive.h"

void CDorivizMaterialData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        Exchange(ar);
        return;
    }
    CDorivizMaterialData loaded(*this);
    loaded.Exchange(ar);
    *this = loaded;
}

void CDorivizMaterialData::Exchange(zk::Archive& ar) {
    SerializeStack(ar, 1, kMaxDorivizLayers);
    if (ar.IsStoring())
        ar << m_designEsal << m_viscosity << m_airTemperature << m_wheelLoad << m_tirePressure << m_fatigueDamage
           << m_rutDepth;
    else
        ar >> m_designEsal >> m_viscosity >> m_airTemperature >> m_wheelLoad >> m_tirePressure >> m_fatigueDamage >>
            m_rutDepth;
}

void CDorivizMaterialData::Reset() {
    CGenericMaterialData::Reset();
    m_designEsal = m_viscosity = m_airTemperature = m_tirePressure = m_wheelLoad = 0.0f;
    m_fatigueDamage = m_rutDepth = 0.0f;
}

CDorivizMaterialData& CDorivizMaterialData::operator=(const CDorivizMaterialData& other) {
    if (this == &other) return *this;
    CGenericMaterialData::operator=(other);
    m_designEsal = other.m_designEsal;
    m_viscosity = other.m_viscosity;
    m_airTemperature = other.m_airTemperature;
    m_tirePressure = other.m_tirePressure;
    m_wheelLoad = other.m_wheelLoad;
    m_fatigueDamage = other.m_fatigueDamage;
    m_rutDepth = other.m_rutDepth;
    return *this;
}

void CDorivizMaterialData::ConvertUnits(int toSI) {
    using namespace zk::units;
    CGenericMaterialData::ConvertUnits(toSI);
    ConvertTemperature(m_airTemperature, toSI);
    Scale(m_tirePressure, kModulus, toSI);
    Scale(m_wheelLoad, kForce, toSI);
    Scale(m_rutDepth, kLength, toSI);
}

namespace {

struct DorivizRows {
    const char* names[5];
    float thickness[4];  // all but the last named row
    float modulus[5];
    float poisson[5];
};

const DorivizRows kDoriviz[3] = {
    {{"AC", "Base & Subbase", "Roadbed"}, {13.5f, 11}, {390000, 23000, 13000}, {0.35f, 0.4f, 0.45f}},
    {{"AC", "Base", "Subbase", "Roadbed"}, {13.5f, 6, 18}, {390000, 23000, 13000, 5000}, {0.35f, 0.4f, 0.4f, 0.45f}},
    {{"AC", "Rubblized Concrete", "Base", "Subbase", "Roadbed"},
     {13.5f, 6, 9, 6},
     {390000, 23000, 13000, 23000, 5000},
     {0.35f, 0.4f, 0.4f, 0.4f, 0.45f}},
};

}  // namespace

void CDorivizMaterialData::SetDefaults(int toSI) {
    m_designEsal = 0.0f;
    m_viscosity = 120.0f;
    m_airTemperature = 45.0f;
    m_tirePressure = 85.0f;
    m_wheelLoad = 9000.0f;
    m_fatigueDamage = 70.0f;
    m_rutDepth = 0.4f;

    m_name[0] = "Doriviz AC";
    m_thickness[0] = 0.5f;
    m_modulus[0] = 390000.0f;
    m_poisson[0] = 0.35f;

    const int n = m_layerCount;
    if (n >= 3 && n <= 5) {
        const DorivizRows& d = kDoriviz[n - 3];
        for (int k = 0; k < n; ++k) {
            m_name[k + 1] = d.names[k];
            m_modulus[k + 1] = d.modulus[k];
            m_poisson[k + 1] = d.poisson[k];
        }
        for (int k = 0; k < n - 1; ++k) m_thickness[k + 1] = d.thickness[k];
    }
    if (toSI) ConvertUnits(1);
}
