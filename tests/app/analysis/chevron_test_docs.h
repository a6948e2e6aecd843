#pragma once
// Small analysis documents for the Chevron tests, in English units.
#include "app/core/documents/corvex_doc_data.h"

#include <cstddef>
#include <string>

namespace zk_chevron_test {

// Wheel load giving a contact radius of 6 in under 100 psi (36 pi x 100).
constexpr float kLoadForSixInches = 11309.7336f;

struct LayerRow {
    float thickness, modulus, poisson, density, ko;
    int elements;
};

// Linear layers `rows` (top first), 100 psi under kLoadForSixInches,
// lateral boundary N, the given zone counts, performance flag 1 and one
// horizontal and one vertical section at 0.
template <std::size_t L>
CCorvexDocData MakeDoc(const LayerRow (&rows)[L], int n, const int (&zones)[4]) {
    CCorvexDocData d;
    d.m_wheelLoad = kLoadForSixInches;
    d.m_tirePressure = 100.0f;
    d.m_performanceFlag = 1;
    d.m_material.m_layerCount = static_cast<int>(L);
    for (std::size_t i = 0; i < L; ++i) {
        d.m_material.m_name[i] = "Layer " + std::to_string(i + 1);
        d.m_material.m_materialType[i] = CCorvexMaterialData::kLinear;
        d.m_material.m_thickness[i] = rows[i].thickness;
        d.m_material.m_modulus[i] = rows[i].modulus;
        d.m_material.m_poisson[i] = rows[i].poisson;
        d.m_material.m_density[i] = rows[i].density;
        d.m_material.m_ko[i] = rows[i].ko;
        d.m_layerElements[i] = rows[i].elements;
    }
    // Layer 1 is the thickness-weighted mean of its sublayers (a unit
    // conversion recombines it): one sublayer carries it all.
    d.m_material.m_subThickness[0] = rows[0].thickness;
    d.m_material.m_subModulus[0] = rows[0].modulus;
    d.m_material.m_subPoisson[0] = rows[0].poisson;
    d.m_material.m_subDensity[0] = rows[0].density;
    d.m_material.m_subKo[0] = rows[0].ko;
    d.m_lateralBoundary = n;
    for (int k = 0; k < 4; ++k) d.m_zoneElements[k] = zones[k];
    d.m_nHorizontal = 1;
    d.m_nVertical = 1;
    d.m_flags = kFlagAccepted | kCorvexFlagChevronAllowed;
    d.UpdateDerived(0);
    return d;
}

// The same document held in SI, as the Units command leaves it.
inline CCorvexDocData InSI(const CCorvexDocData& english) {
    CCorvexDocData si(english);
    si.m_flags |= kFlagSI;
    si.ConvertUnits(1);
    return si;
}

}  // namespace zk_chevron_test
