/*
 * Carries one document's settings into a set of page models and back. The constructor fills the
 * pages and gives the layer and sections pages one shared state and one layer stack, so
 * thicknesses edited on the one are what depths are tested against on the other. Apply stores the
 * pages first and only then derives values, mesh and flags from the document.
 */
#include "app/analysis/pages/corvex_data_sheet.h"

#include "app/analysis/pages/mesh_dialog.h"

#include <algorithm>

namespace zk::analysis {

CorvexDataSheet::CorvexDataSheet(const CCorvexDocData& doc)
    : m_flags(doc.m_flags),
      m_oldLayerCount(doc.m_material.m_layerCount),
      m_hasBoundary((doc.m_flags & kCorvexFlagBoundaryPage) != 0) {
    m_title.SetMode(CTitlePage::kStringsOnly);
    m_title.LoadJobTitles(doc);

    m_performance.SetMode(CPerformancePage::kAnalysis);
    m_performance.m_fatigue = doc.m_performanceFlag;
    m_performance.m_airTemperature = doc.m_airTemperature;
    m_performance.m_tirePressure = doc.m_tirePressure;
    m_performance.m_wheelLoad = doc.m_wheelLoad;
    m_performance.m_fatigueDamage = doc.m_fatigueDamage;
    m_performance.m_viscosity = doc.m_viscosity;
    m_performance.m_rutDepth = doc.m_rutDepth;
    m_performance.m_si = doc.IsSI() ? 1 : 0;

    m_layer.m_material = doc.m_material;
    m_layer.m_flags = doc.m_flags;
    m_layer.SetSheetState(&m_state);
    m_state.FillLayerBottoms(doc.m_material);
    m_state.m_resetFlags = 0;

    m_sections.LoadFrom(doc);
    m_sections.SetSheetState(&m_state);
    // Points at the layer page's working copy, not at the document's stack, so the interface test
    // sees edits made before OK. Both pages are members of this non-copyable sheet, which keeps
    // the pointer valid.
    m_sections.SetLayerStack(&m_layer.m_material);

    if (m_hasBoundary) m_boundary.LoadFrom(doc, &m_layer.m_material);
}

std::vector<zk::pages::PageModel*> CorvexDataSheet::Pages() {
    std::vector<zk::pages::PageModel*> pages{&m_title, &m_performance, &m_layer, &m_sections};
    if (m_hasBoundary) pages.push_back(&m_boundary);
    return pages;
}

bool ChevronCanRun(const CCorvexDocData& doc) {
    const int n = doc.m_material.m_layerCount;
    if (n < 1 || n > 5) return false;
    for (int i = 0; i < n; ++i)
        if (doc.m_material.m_materialType[i] != CCorvexMaterialData::kLinear) return false;
    return true;
}

void CorvexDataSheet::Apply(CCorvexDocData& doc) {
    m_title.StoreJobTitles(doc);
    doc.m_performanceFlag = m_performance.m_fatigue;
    doc.m_airTemperature = m_performance.m_airTemperature;
    doc.m_tirePressure = m_performance.m_tirePressure;
    doc.m_wheelLoad = m_performance.m_wheelLoad;
    doc.m_fatigueDamage = m_performance.m_fatigueDamage;
    doc.m_viscosity = m_performance.m_viscosity;
    doc.m_rutDepth = m_performance.m_rutDepth;
    doc.m_material = m_layer.m_material;
    m_sections.StoreTo(doc);
    if (m_hasBoundary) m_boundary.StoreTo(doc);

    // Has to follow the stores above, because this call, the mesh and the Chevron test work on the
    // document as it stands now.
    doc.UpdateDerived(doc.IsSI() ? 1 : 0);
    // The old count is the one the sheet opened with. On an accepted document, going from 3 to 4
    // layers regenerates the mesh, while going from 4 to 3 does not.
    if (m_oldLayerCount < doc.m_material.m_layerCount || (doc.m_flags & kFlagAccepted) == 0) {
        RegenerateMesh(doc, std::max(m_oldLayerCount, 0));
        doc.m_flags |= kFlagAccepted;
    }
    if (ChevronCanRun(doc))
        doc.m_flags |= kCorvexFlagChevronAllowed;
    else
        doc.m_flags &= ~static_cast<std::uint32_t>(kCorvexFlagChevronAllowed);
}

}  // namespace zk::analysis
