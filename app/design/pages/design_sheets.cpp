#include "app/design/pages/design_sheets.h"

#include "platform/message.h"

#include <cmath>

namespace zk::design {

namespace {
bool SI(const CZelkDocData& d) { return (d.m_flags & kFlagSI) != 0; }
}  // namespace

AashtoDataSheet::AashtoDataSheet(const CAashtoDocData& doc) {
    m_withSeason = (doc.m_flags & CAashtoDocData::kFlagRoadbedPage) != 0;
    m_withEsal = (doc.m_flags & CAashtoDocData::kFlagEsalPage) != 0;
    m_wizard = !(doc.m_flags & kFlagAccepted) && (m_withSeason || m_withEsal);
    m_title.SetMode(CTitlePage::kLayerCount);
    m_title.LoadJobTitles(doc);
    m_title.m_layers = doc.m_data.m_layerCount;
    m_title.m_maxLayers = kMaxLayers;
    m_season.LoadFromDocument(doc);
    m_esal.LoadFromDocument(doc);
}

void AashtoDataSheet::Store(CAashtoDocData& doc) const {
    m_title.StoreJobTitles(doc);
    if (m_title.m_layers != doc.m_data.m_layerCount) {
        doc.m_data.m_layerCount = m_title.m_layers;
        doc.m_data.SetDefaults(SI(doc) ? 1 : 0);
        // The roadbed modulus of six layers lies beyond the record's rows:
        // it is part of the record that was reset.
        doc.m_roadbedModulusBeyondRows = 0.0f;
    }
    // After the reset, so an effective modulus lands in the new roadbed row.
    if (m_withSeason) m_season.StoreToDocument(doc);
    if (m_withEsal) m_esal.StoreToDocument(doc);
    doc.m_flags |= kFlagAccepted;
}

DorivizDataSheet::DorivizDataSheet(const CDorivizDocData& doc) {
    m_wizard = !(doc.m_flags & kFlagAccepted);
    m_withBoundary = (doc.m_flags & kDorivizFlagBoundaryPage) != 0;

    m_title.SetMode(CTitlePage::kDesignType);
    m_title.LoadJobTitles(doc);
    m_title.m_designType = (doc.m_flags & kDorivizFlagOverlay) ? 1 : 0;

    const CDorivizMaterialData& m = doc.m_material;
    m_performance.SetMode(CPerformancePage::kOverlayDesign);
    m_performance.m_designEsal = m.m_designEsal;
    m_performance.m_airTemperature = m.m_airTemperature;
    m_performance.m_tirePressure = m.m_tirePressure;
    m_performance.m_wheelLoad = m.m_wheelLoad;
    m_performance.m_fatigueDamage = m.m_fatigueDamage;
    m_performance.m_rutDepth = m.m_rutDepth;
    m_performance.m_viscosity = m.m_viscosity;
    m_performance.m_si = SI(doc) ? 1 : 0;

    m_material.SetDesignChoice(&m_title.m_designType);
    // The bottom the design runs on, whether or not its page is shown.
    m_material.SetBottomType(&m_boundary.m_bottomType);
    m_material.m_docFlags = static_cast<int>(doc.m_flags);
    m_material.m_material = m;
    // A rigid document's roadbed thickness is the engineer's; a flexible
    // one's was never used and is no thickness to design on.
    const int n = m.m_layerCount;
    m_material.m_roadbedThicknessGiven = doc.m_bottomType == 1 && n >= 0 &&
                                         n < CGenericMaterialData::kMaxLayers && m.m_thickness[n] > 0.0f &&
                                         std::isfinite(m.m_thickness[n]);
    // The page takes these when it is first shown; a sheet closed with OK
    // before that must still give them back as they were.
    m_material.m_viscosity = m.m_viscosity;
    m_material.m_layerCount = m.m_layerCount;

    m_boundary.LoadFrom(doc);
}

int DorivizDataSheet::CheckBeforeClosing() const {
    if (!m_material.RoadbedThicknessMissing()) return -1;
    zk::MessageBox(m_material.RoadbedThicknessMessage(), CDorivizMaterialPage::kInputErrorTitle, zk::MsgButtons::OK,
                   zk::MsgIcon::Error);
    return kMaterialPage;
}

void DorivizDataSheet::Store(CDorivizDocData& doc) const {
    m_title.StoreJobTitles(doc);
    if (m_title.m_designType == 1)
        doc.m_flags |= kDorivizFlagOverlay;
    else
        doc.m_flags &= ~static_cast<std::uint32_t>(kDorivizFlagOverlay);
    CDorivizMaterialData m = m_material.m_material;
    m.m_designEsal = m_performance.m_designEsal;
    m.m_airTemperature = m_performance.m_airTemperature;
    m.m_tirePressure = m_performance.m_tirePressure;
    m.m_wheelLoad = m_performance.m_wheelLoad;
    m.m_fatigueDamage = m_performance.m_fatigueDamage;
    m.m_rutDepth = m_performance.m_rutDepth;
    m.m_viscosity = m_material.m_viscosity;
    doc.m_material = m;
    if (m_withBoundary) m_boundary.StoreTo(doc);
    doc.m_flags |= kFlagAccepted;
}

}  // namespace zk::design
