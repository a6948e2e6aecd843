#pragma once
// Analysis documents for the view's logic tests: a small linear stack with
// a mesh whose row counts are easy to count by hand.
#include "app/core/documents/corvex_doc_data.h"
#include "platform/archive.h"

#include <string>

namespace analysis_test {

// Three linear layers of 4, 8 and 40 in with 2, 3 and 4 element rows;
// zones of 2, 2, 2 and 3 elements (Rh = 9, Rv = 9 + 6 = 15); three
// horizontal sections at 0, 5 and 20 in and two vertical ones at 0 and
// 12.5 in; 9000 lb on 85 psi; the data sheet confirmed. Lives in `path`.
inline CCorvexDocData ThreeLayerDoc(const std::string& path = std::string()) {
    CCorvexDocData d;
    d.SetDefaults();
    d.m_material.m_layerCount = 3;
    d.m_material.SetDefaults(0);
    const float t[3] = {4, 8, 40};
    const char* names[3] = {"Asphalt", "Base", "Subgrade"};
    for (int i = 0; i < 3; ++i) {
        d.m_material.m_thickness[i] = t[i];
        d.m_material.m_name[i] = names[i];
        d.m_material.m_materialType[i] = CCorvexMaterialData::kLinear;
    }
    d.m_material.m_subThickness[0] = 4;
    d.m_material.m_subThickness[1] = 0;
    d.m_material.m_subThickness[2] = 0;
    const int layerElements[3] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) d.m_layerElements[i] = layerElements[i];
    const int zones[4] = {2, 2, 2, 3};
    for (int k = 0; k < 4; ++k) d.m_zoneElements[k] = zones[k];
    d.m_nHorizontal = 3;
    d.m_sectionDepth[0] = 0;
    d.m_sectionDepth[1] = 5;
    d.m_sectionDepth[2] = 20;
    d.m_nVertical = 2;
    d.m_sectionRadius[0] = 0;
    d.m_sectionRadius[1] = 12.5f;
    d.m_flags |= kFlagAccepted | kCorvexFlagChevronAllowed;
    if (!path.empty()) d.SetPathName(path);
    d.UpdateDerived(0);
    return d;
}

// A document as its file holds it.
inline CCorvexDocData ReadDoc(const std::string& path) {
    CCorvexDocData d;
    zk::Archive ar = zk::Archive::ForLoadingFile(path);
    d.Serialize(ar);
    return d;
}

}  // namespace analysis_test
