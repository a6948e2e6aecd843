#include "app/core/documents/corvex_doc_data.h"

#include "app/core/model/archive_io.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

std::string CCorvexDocData::TypeName() const {
    return zk::doctypes::DocTypeOf(zk::DocKind::MechanisticAnalysis).typeName;
}
std::string CCorvexDocData::VersionKey() const {
    return zk::doctypes::DocTypeOf(zk::DocKind::MechanisticAnalysis).versionKey;
}

namespace {

using zk::serial::Put;
using zk::serial::PutInt;

// A section count in the archive's direction. Loading refuses a count the
// ten-entry arrays cannot hold; storing never writes one, so every saved
// file loads again.
void PutSectionCount(zk::Archive& ar, int& n, const char* what) {
    if (ar.IsStoring()) {
        n = std::clamp(n, 1, CCorvexDocData::kMaxSections);
        ar << static_cast<std::int32_t>(n);
    } else {
        n = ar.ReadCount(1, CCorvexDocData::kMaxSections, what);
    }
}

// Sum of element counts without overflowing on absurd counts from a file;
// the run's mesh-size test then refuses the result.
int SaturatedSum(const int* v, int n, long long extra = 0) {
    long long s = extra;
    for (int i = 0; i < n; ++i) s += v[i];
    return static_cast<int>(std::clamp<long long>(s, INT_MIN, INT_MAX));
}

}  // namespace

void CCorvexDocData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        CZelkDocData::Serialize(ar);
        Exchange(ar);
        UpdateDerived(IsSI() ? 1 : 0);
        return;
    }
    // A damaged file leaves nothing half-read behind: load over a copy and
    // take it only when the whole file was read.
    CCorvexDocData loaded(*this);
    loaded.CZelkDocData::Serialize(ar);
    loaded.Exchange(ar);
    loaded.UpdateDerived(loaded.IsSI() ? 1 : 0);
    *this = loaded;
}

void CCorvexDocData::Exchange(zk::Archive& ar) {
    m_material.Serialize(ar);  // refuses a layer count outside 1..6
    if (ar.IsLoading()) {
        // What the file may leave out.
        m_fatigueDamage = 10.0f;
        m_rutDepth = 0.5f;
        m_airTemperature = 0.0f;
        m_viscosity = 0.0f;
        std::fill(std::begin(m_zoneElements), std::end(m_zoneElements), 1);
        std::fill(std::begin(m_layerElements), std::end(m_layerElements), 1);
        m_rigidModulus = 2000000.0f;
        m_rigidPoisson = 0.45f;
    }
    Put(ar, m_wheelLoad);
    Put(ar, m_tirePressure);
    PutInt(ar, m_performanceFlag);
    if (m_performanceFlag == 0) {
        Put(ar, m_fatigueDamage);
        Put(ar, m_rutDepth);
        Put(ar, m_airTemperature);
        Put(ar, m_viscosity);
    }
    // Both counts come before either list.
    PutSectionCount(ar, m_nHorizontal, "horizontal output sections");
    PutSectionCount(ar, m_nVertical, "vertical output sections");
    for (int i = 0; i < m_nHorizontal; ++i) Put(ar, m_sectionDepth[i]);
    for (int i = 0; i < m_nVertical; ++i) Put(ar, m_sectionRadius[i]);
    PutInt(ar, m_lateralBoundary);
    PutInt(ar, m_bottomType);
    if (m_bottomType == kBottomRigid) {
        Put(ar, m_rigidModulus);
        Put(ar, m_rigidPoisson);
    }
    for (int k = 0; k < kZones; ++k) PutInt(ar, m_zoneElements[k]);
    const int layers = std::clamp(m_material.m_layerCount, 0, static_cast<int>(kMaxLayers));
    for (int i = 0; i < layers; ++i) PutInt(ar, m_layerElements[i]);
}

void CCorvexDocData::UpdateDerived(int si) {
    const double load = si ? static_cast<double>(m_wheelLoad) * 1000.0 : m_wheelLoad;
    const double a = std::sqrt(load / (static_cast<double>(m_tirePressure) * 3.141592654));
    // No pressure (or a negative load) gives no contact area, not an
    // infinite or undefined radius that would run into the mesh rules.
    m_contactRadius = std::isfinite(a) ? static_cast<float>(a) : 0.0f;

    const int layers = std::clamp(m_material.m_layerCount, 0, static_cast<int>(kMaxLayers));
    float total = 0.0f;
    for (int i = 0; i < layers; ++i) total += m_material.m_thickness[i];
    m_totalThickness = total;
    m_lateralExtent = static_cast<float>(m_lateralBoundary) * m_contactRadius;
    m_radialElements = SaturatedSum(m_zoneElements, kZones);
    m_verticalRows = SaturatedSum(m_layerElements, layers, 2LL * layers);
}

void CCorvexDocData::ConvertUnits(int toSI) {
    using namespace zk::units;
    CZelkDocData::ConvertUnits(toSI);
    Scale(m_tirePressure, kModulus, toSI);
    Scale(m_rigidModulus, kModulus, toSI);
    Scale(m_wheelLoad, kForce, toSI);
    ConvertTemperature(m_airTemperature, toSI);
    Scale(m_rutDepth, kLength, toSI);
    const int nH = std::clamp(m_nHorizontal, 0, static_cast<int>(kMaxSections));
    const int nV = std::clamp(m_nVertical, 0, static_cast<int>(kMaxSections));
    for (int i = 0; i < nH; ++i) Scale(m_sectionDepth[i], kLength, toSI);
    for (int i = 0; i < nV; ++i) Scale(m_sectionRadius[i], kLength, toSI);
    m_material.ConvertUnits(toSI);
    UpdateDerived(toSI == 1 ? 1 : 0);
}

void CCorvexDocData::SetDefaults() {
    CZelkDocData::SetDefaults();
    m_performanceFlag = 0;
    m_tirePressure = 85.0f;
    m_wheelLoad = 9000.0f;
    m_fatigueDamage = 70.0f;
    m_rutDepth = 0.4f;
    m_airTemperature = 45.0f;
    m_viscosity = 270.0f;
    m_material.m_layerCount = 4;
    m_material.SetDefaults(0);
    m_nHorizontal = 1;
    m_nVertical = 1;
    std::fill(std::begin(m_sectionDepth), std::end(m_sectionDepth), 0.0f);
    std::fill(std::begin(m_sectionRadius), std::end(m_sectionRadius), 0.0f);
    m_rigidModulus = 2000000.0f;
    m_rigidPoisson = 0.45f;
    m_bottomType = kBottomFlexible;
    m_lateralBoundary = 40;
    std::fill(std::begin(m_zoneElements), std::end(m_zoneElements), 1);
    std::fill(std::begin(m_layerElements), std::end(m_layerElements), 1);
    UpdateDerived(IsSI() ? 1 : 0);
}
