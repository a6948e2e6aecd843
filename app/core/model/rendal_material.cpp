/*
 * Stores, loads, converts and presets the layer rows of a backcalculation. Serialize runs the same
 * Exchange in both directions, but loads into a copy that replaces the object only when the whole
 * record has been read. The layer count decides how many rows are stored and converted, and which
 * row of the defaults table SetDefaults takes. SetDefaults builds on Reset, which marks the base
 * moduli as still to be found.
 */
#include "app/core/model/rendal_material.h"

#include "platform/archive.h"

#include <algorithm>
#include <cstdint>

void CRendalMaterialData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        Exchange(ar);
        return;
    }
    // Starting from a copy of this object lets rows at or above the loaded count keep their
    // present seed, maximum and minimum moduli. An exception from Exchange leaves before the
    // assignment.
    CRendalMaterialData loaded(*this);
    loaded.Exchange(ar);
    *this = loaded;
}

void CRendalMaterialData::Exchange(zk::Archive& ar) {
    // The count is checked inside the stack record, before the per-layer
    // loop below uses it.
    SerializeStack(ar, 1, kMaxRendalLayers);
    // Stored records always hold a count in range; UsedLayers() guards a
    // count set out of range in memory.
    const int n = UsedLayers();
    // The improve-AC answer and the thickness variation are single values, yet travel with every
    // layer: a 3-layer record holds them three times, and on loading the last copy stays. Moving
    // them out of the loop would change the file format.
    for (int i = 0; i < n; ++i) {
        if (ar.IsStoring()) {
            ar << m_seedModulus[i] << m_maxModulus[i] << m_minModulus[i] << static_cast<std::int32_t>(m_improveAC)
               << m_thicknessVariation;
        } else {
            // Read through an int32 so that the stored width does not depend on the size of int.
            std::int32_t answer = 0;
            ar >> m_seedModulus[i] >> m_maxModulus[i] >> m_minModulus[i] >> answer >> m_thicknessVariation;
            m_improveAC = answer;
        }
    }
}

int CRendalMaterialData::UsedLayers() const { return std::clamp(m_layerCount, 0, kMaxRendalLayers); }

// The constructor relies on this for the first values of the three modulus arrays, which have no
// initialisers.
void CRendalMaterialData::Reset() {
    CGenericMaterialData::Reset();
    for (int i = 0; i < kMaxRendalLayers; ++i) {
        m_modulus[i] = -1.0f;
        m_seedModulus[i] = 0.0f;
        m_maxModulus[i] = 0.0f;
        m_minModulus[i] = 0.0f;
    }
    m_improveAC = 0;
    m_thicknessVariation = 0.0f;
}

// Serialize commits a load through this operator, so a member added to the class must be copied
// here too, or its loaded value is lost.
CRendalMaterialData& CRendalMaterialData::operator=(const CRendalMaterialData& other) {
    if (this == &other) return *this;
    CGenericMaterialData::operator=(other);
    for (int i = 0; i < kMaxRendalLayers; ++i) {
        m_seedModulus[i] = other.m_seedModulus[i];
        m_maxModulus[i] = other.m_maxModulus[i];
        m_minModulus[i] = other.m_minModulus[i];
    }
    m_improveAC = other.m_improveAC;
    m_thicknessVariation = other.m_thicknessVariation;
    return *this;
}

void CRendalMaterialData::ConvertUnits(int toSI) {
    using namespace zk::units;
    const int n = UsedLayers();
    for (int i = 0; i < n; ++i) {
        Scale(m_thickness[i], kLength, toSI);
        // A modulus still to be found (-1) is converted too; it stays
        // negative, which is what its readers test.
        Scale(m_modulus[i], kModulus, toSI);
        Scale(m_seedModulus[i], kModulus, toSI);
        Scale(m_maxModulus[i], kModulus, toSI);
        Scale(m_minModulus[i], kModulus, toSI);
    }
    Scale(m_thicknessVariation, kLength, toSI);
}

namespace {

// One set of defaults in inches and psi. Entries past the layers of a set are null or 0 and are
// not read.
struct RendalDefaults {
    const char* names[5];
    float thickness[4];  // all but the last layer
    float poisson[5];
    float seed[5];
    float maximum[5];
    float minimum[5];
};

// Indexed by layer count less 3, so 4 layers take row 1. Each minimum is a tenth of its seed; in
// the 5-layer row each maximum is also ten times its seed.
const RendalDefaults kRendal[3] = {
    {{"AC", "Base & Subbase", "Roadbed"},
     {13.5f, 11},
     {0.35f, 0.4f, 0.45f},
     {390000, 23000, 5000},
     {4000000, 200000, 100000},
     {39000, 2300, 500}},
    {{"AC", "Base", "Subbase", "Roadbed"},
     {13.5f, 6, 18},
     {0.35f, 0.4f, 0.4f, 0.45f},
     {390000, 23000, 13000, 5000},
     {4000000, 200000, 100000, 100000},
     {39000, 2300, 1300, 500}},
    {{"AC", "Rubblized Concrete", "Base", "Subbase", "Roadbed"},
     {13.5f, 6, 9, 6},
     {0.35f, 0.4f, 0.4f, 0.4f, 0.45f},
     {390000, 23000, 13000, 23000, 5000},
     {3900000, 230000, 130000, 230000, 50000},
     {39000, 2300, 1300, 2300, 500}},
};

}  // namespace

void CRendalMaterialData::SetDefaults(int toSI) {
    using namespace zk::units;
    // Saved across Reset so that the count does not depend on what the generic reset does to it.
    const int count = m_layerCount;
    Reset();
    m_layerCount = count;
    m_thicknessVariation = 1.0f;
    m_improveAC = 1;
    // A count with no row in the table gets only the reset values, the answer and the variation;
    // going on would index outside kRendal.
    if (count < kMinRendalLayers || count > kMaxRendalLayers) {
        if (toSI) Scale(m_thicknessVariation, kLength, 1);
        return;
    }
    const RendalDefaults& d = kRendal[count - kMinRendalLayers];
    for (int i = 0; i < count; ++i) {
        m_name[i] = d.names[i];
        m_poisson[i] = d.poisson[i];
    }
    // Stops one short because the table has no thickness for the last layer.
    for (int i = 0; i < count - 1; ++i) m_thickness[i] = d.thickness[i];
    if (toSI) {
        for (int i = 0; i < count; ++i) Scale(m_thickness[i], kLength, 1);
        Scale(m_thicknessVariation, kLength, 1);
    }
    // The base moduli stay -1 (to be found), unconverted.
    for (int i = 0; i < count; ++i) {
        m_seedModulus[i] = d.seed[i];
        m_maxModulus[i] = d.maximum[i];
        m_minModulus[i] = d.minimum[i];
        if (toSI) {
            Scale(m_seedModulus[i], kModulus, 1);
            Scale(m_maxModulus[i], kModulus, 1);
            Scale(m_minModulus[i], kModulus, 1);
        }
    }
}
