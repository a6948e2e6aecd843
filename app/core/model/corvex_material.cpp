#include "app/core/model/corvex_material.h"

#include "app/core/model/archive_io.h"

#include "platform/archive.h"

#include <algorithm>
#include <cstdint>

void CCorvexMaterialData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        Exchange(ar);
        return;
    }
    CCorvexMaterialData loaded(*this);
    loaded.Exchange(ar);
    *this = loaded;
}

namespace {

using zk::serial::Put;
using zk::serial::PutInt;

}  // namespace

void CCorvexMaterialData::Exchange(zk::Archive& ar) {
    // The count is checked against the six per-layer entries before the loop.
    SerializeStack(ar, 1, kMaxCorvexLayers);
    const int n = std::clamp(m_layerCount, 0, static_cast<int>(kMaxCorvexLayers));
    for (int i = 0; i < n; ++i) {
        PutInt(ar, m_materialType[i]);
        switch (m_materialType[i]) {
            case kLinear:
                Put(ar, m_density[i]);
                Put(ar, m_ko[i]);
                break;
            case kGranular:
                Put(ar, m_cohesion[i]);
                Put(ar, m_frictionAngle[i]);
                Put(ar, m_density[i]);
                Put(ar, m_ko[i]);
                Put(ar, m_k1[i]);
                Put(ar, m_k2[i]);
                PutInt(ar, m_granularModel[i]);
                break;
            case kCohesive:
                Put(ar, m_cohesion[i]);
                Put(ar, m_frictionAngle[i]);
                Put(ar, m_density[i]);
                Put(ar, m_ko[i]);
                Put(ar, m_k1[i]);
                Put(ar, m_k2[i]);
                Put(ar, m_k3[i]);
                Put(ar, m_k4[i]);
                break;
            default:  // an unknown type carries nothing more
                break;
        }
    }
    // The sublayers follow the layers once, not per layer.
    for (int j = 0; j < kSublayers; ++j) {
        Put(ar, m_subThickness[j]);
        Put(ar, m_subModulus[j]);
        Put(ar, m_subDensity[j]);
        Put(ar, m_subPoisson[j]);
        Put(ar, m_subKo[j]);
    }
}

void CCorvexMaterialData::Reset() {
    CGenericMaterialData::Reset();
    for (int i = 0; i < kMaxCorvexLayers; ++i) {
        m_materialType[i] = kLinear;
        m_density[i] = m_ko[i] = 0.0f;
        m_k1[i] = m_k2[i] = m_k3[i] = m_k4[i] = 0.0f;
        m_frictionAngle[i] = m_cohesion[i] = 0.0f;
        m_granularModel[i] = 0;
    }
    for (int j = 0; j < kSublayers; ++j)
        m_subThickness[j] = m_subModulus[j] = m_subDensity[j] = m_subPoisson[j] = m_subKo[j] = 0.0f;
}

CCorvexMaterialData& CCorvexMaterialData::operator=(const CCorvexMaterialData& other) {
    if (this == &other) return *this;
    CGenericMaterialData::operator=(other);
    for (int i = 0; i < kMaxCorvexLayers; ++i) {
        m_materialType[i] = other.m_materialType[i];
        m_density[i] = other.m_density[i];
        m_ko[i] = other.m_ko[i];
        m_k1[i] = other.m_k1[i];
        m_k2[i] = other.m_k2[i];
        m_k3[i] = other.m_k3[i];
        m_k4[i] = other.m_k4[i];
        m_frictionAngle[i] = other.m_frictionAngle[i];
        m_cohesion[i] = other.m_cohesion[i];
        m_granularModel[i] = other.m_granularModel[i];
    }
    for (int j = 0; j < kSublayers; ++j) {
        m_subThickness[j] = other.m_subThickness[j];
        m_subModulus[j] = other.m_subModulus[j];
        m_subDensity[j] = other.m_subDensity[j];
        m_subPoisson[j] = other.m_subPoisson[j];
        m_subKo[j] = other.m_subKo[j];
    }
    return *this;
}

void CCorvexMaterialData::ConvertUnits(int toSI) {
    using namespace zk::units;
    CGenericMaterialData::ConvertUnits(toSI);
    for (int i = 0; i < kMaxCorvexLayers; ++i) {
        Scale(m_density[i], kDensity, toSI);
        Scale(m_k1[i], kModulus, toSI);
        Scale(m_k2[i], kModulus, toSI);
        Scale(m_k3[i], kModulus, toSI);
        Scale(m_k4[i], kModulus, toSI);
        Scale(m_cohesion[i], kCohesion, toSI);
    }
    for (int j = 0; j < kSublayers; ++j) {
        Scale(m_subThickness[j], kLength, toSI);
        Scale(m_subModulus[j], kModulus, toSI);
        Scale(m_subDensity[j], kDensity, toSI);
    }
    CombineModulus();
    CombineDensity();
    CombinePoisson();
}

void CCorvexMaterialData::CombineThickness() {
    if (m_materialType[0] != kLinear) return;
    m_thickness[0] = m_subThickness[0] + m_subThickness[1] + m_subThickness[2];
}

void CCorvexMaterialData::CombineInto(float& target, const float (&values)[kSublayers]) const {
    const float total = m_thickness[0];
    if (!(total > 0.0f)) return;  // no sublayer thickness: nothing to weight by
    float sum = 0.0f;
    for (int j = 0; j < kSublayers; ++j) sum += values[j] * m_subThickness[j];
    target = sum / total;
}

void CCorvexMaterialData::CombineModulus() {
    if (m_materialType[0] != kLinear) return;
    CombineThickness();
    CombineInto(m_modulus[0], m_subModulus);
}

void CCorvexMaterialData::CombineDensity() {
    if (m_materialType[0] != kLinear) return;
    CombineThickness();
    CombineInto(m_density[0], m_subDensity);
}

void CCorvexMaterialData::CombinePoisson() {
    if (m_materialType[0] != kLinear) return;
    CombineThickness();
    CombineInto(m_poisson[0], m_subPoisson);
}

void CCorvexMaterialData::CombineKo() {
    if (m_materialType[0] != kLinear) return;
    CombineThickness();
    CombineInto(m_ko[0], m_subKo);
}

void CCorvexMaterialData::SetDefaults(int toSI) {
    const int count = m_layerCount;
    Reset();
    m_layerCount = count;
    CGenericMaterialData::SetDefaults(0);

    static const float kThick[3] = {1.5f, 2.0f, 0.0f};
    static const float kMod[3] = {390000, 390000, 270000};
    static const float kDens[3] = {150, 150, 0};
    for (int j = 0; j < kSublayers; ++j) {
        m_subThickness[j] = kThick[j];
        m_subModulus[j] = kMod[j];
        m_subDensity[j] = kDens[j];
        m_subPoisson[j] = 0.3f;
        m_subKo[j] = 1.5f;
    }
    CombineThickness();
    CombinePoisson();
    CombineModulus();
    CombineDensity();
    CombineKo();

    // Density and Ko of layers 2 up (rows 1 up), by layer count.
    struct DensityKo {
        float density, ko;
    };
    static const DensityKo kRows[5][5] = {
        {{130, 1.0f}},
        {{130, 1.0f}, {130, 0.75f}},
        {{130, 1.0f}, {130, 0.75f}, {120, 0.6f}},
        {{130, 1.0f}, {130, 0.75f}, {130, 1.0f}, {120, 0.6f}},
        {{130, 1.0f}, {130, 0.75f}, {130, 0.4f}, {130, 1.0f}, {120, 0.6f}},
    };
    if (count >= 2 && count <= kMaxCorvexLayers) {
        for (int i = 1; i < count; ++i) {
            m_density[i] = kRows[count - 2][i - 1].density;
            m_ko[i] = kRows[count - 2][i - 1].ko;
        }
    }
    // The last layer closes the stack at 60 in; without a layer (a count
    // below 1) there is no last layer to set.
    if (count >= 1 && count <= kMaxCorvexLayers) {
        float above = 0.0f;
        for (int i = 0; i < count - 1; ++i) above += m_thickness[i];
        m_thickness[count - 1] = 60.0f - above;
    }
    if (toSI) ConvertUnits(1);
}
