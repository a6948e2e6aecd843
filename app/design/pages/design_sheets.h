#pragma once
// The data sheets of the AASHTO Design and Mechanistic Design views as page
// models, without windows: which pages a sheet holds, what they are given
// from the document, and what goes back when the sheet ends with anything
// but Cancel. The views put the pages' windows around these models.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/pages/boundary_page.h"
#include "app/core/pages/performance_page.h"
#include "app/core/pages/title_page.h"
#include "app/design/pages/aashto_pages.h"
#include "app/design/pages/doriviz_material_page.h"

namespace zk::design {

// "AASHTO Data Setting": the Job Title page with the layer count (at most
// 6 layers), then the Roadbed Modulus page (flag 8) and the ESAL page
// (flag 0x10).
class AashtoDataSheet {
public:
    static constexpr const char* kCaption = "AASHTO Data Setting";
    static constexpr int kMaxLayers = 6;

    explicit AashtoDataSheet(const CAashtoDocData& doc);
    AashtoDataSheet(const AashtoDataSheet&) = delete;
    AashtoDataSheet& operator=(const AashtoDataSheet&) = delete;

    // A wizard only while the sheet was never confirmed and one of the
    // optional pages follows (the Job Title page alone has no Finish).
    bool Wizard() const { return m_wizard; }
    bool WithSeason() const { return m_withSeason; }
    bool WithEsal() const { return m_withEsal; }

    // Back into the document: the job titles; a changed layer count
    // resets the record for the new count (in the document's units); the
    // seasonal moduli, and the effective modulus as the roadbed modulus
    // when above 0; the traffic inputs, and the ESAL as the design ESAL
    // when above 0; flag 1. The caller marks the document modified.
    void Store(CAashtoDocData& doc) const;

    CTitlePage m_title;
    CSeasonPg m_season;
    CESALPg m_esal;

private:
    bool m_wizard = false;
    bool m_withSeason = false;
    bool m_withEsal = false;
};

// "Doriviz Data Setting": Job Title with the design choice, Load/Perf. of
// an overlay design, Material Properties, and the Boundary page (no lateral
// boundary) when flag 0x10 is set. A wizard until flag 1 is set.
class DorivizDataSheet {
public:
    static constexpr const char* kCaption = "Doriviz Data Setting";
    static constexpr const char* kBoundaryTab = "Boundary";

    explicit DorivizDataSheet(const CDorivizDocData& doc);
    DorivizDataSheet(const DorivizDataSheet&) = delete;
    DorivizDataSheet& operator=(const DorivizDataSheet&) = delete;

    bool Wizard() const { return m_wizard; }
    bool WithBoundary() const { return m_withBoundary; }

    // The index of the Material Properties page in the sheet.
    static constexpr int kMaterialPage = 2;
    // Before OK or Finish close the sheet, whichever page is shown: a rigid
    // bottom needs the roadbed's thickness, which only the Material
    // Properties page asks for. Without it the message says where it goes
    // and the page's index comes back (the sheet shows that page); -1 when
    // the sheet may close.
    int CheckBeforeClosing() const;

    // Back into the document: the job titles; flag 8 from the design
    // choice; the material page's record with the six load and
    // performance values and the viscosity; the bottom boundary when its
    // page was in the sheet; flag 1. The caller marks the document
    // modified.
    void Store(CDorivizDocData& doc) const;

    CTitlePage m_title;
    CPerformancePage m_performance;
    CDorivizMaterialPage m_material;
    CBoundaryPage m_boundary;

private:
    bool m_wizard = false;
    bool m_withBoundary = false;
};

}  // namespace zk::design
