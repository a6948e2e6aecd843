#pragma once
// Mechanistic Design documents for the overlay program's tests, written
// through the shared document record: the pavement of the solver's own
// tests (existing AC 3 in, base 8 in, subbase 10 in, roadbed) under the
// new overlay row.
#include "app/core/documents/doriviz_doc_data.h"
#include "platform/archive.h"

#include <string>

namespace dvz_test {

inline CDorivizDocData Pavement(bool overlay, bool si = false, bool debug = false) {
    CDorivizDocData d;
    d.SetDefaults();  // four layers: Doriviz AC, AC, Base, Subbase, Roadbed
    d.m_version = "Doriviz 1.00";
    d.m_flags = kFlagAccepted | (overlay ? kDorivizFlagOverlay : 0u) | (debug ? kDorivizFlagDebug : 0u);
    d.m_baseName = "Trial One";
    d.m_controlSection = "CS 12";
    d.m_region = "North";
    d.m_jobNo = "J-7";
    d.m_lane = "2";
    d.m_route = "US 75";
    d.m_trialNo = "1";
    d.m_description = "First line\r\nSecond line";
    CDorivizMaterialData& m = d.m_material;
    const float t[5] = {0.5f, 3.0f, 8.0f, 10.0f, 0.0f};
    const float e[5] = {390000.0f, 250000.0f, 40000.0f, 20000.0f, 10000.0f};
    const float nu[5] = {0.35f, 0.35f, 0.4f, 0.4f, 0.45f};
    for (int i = 0; i < 5; ++i) {
        m.m_thickness[i] = t[i];
        m.m_modulus[i] = e[i];
        m.m_poisson[i] = nu[i];
    }
    m.m_designEsal = 1.0e6f;
    if (si) {
        d.ConvertUnits(1);
        d.m_flags |= kFlagSI;
    }
    return d;
}

inline std::string Bytes(CDorivizDocData d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return std::string(ar.Buffer().begin(), ar.Buffer().end());
}

}  // namespace dvz_test
