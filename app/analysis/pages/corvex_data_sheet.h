#pragma once
// The "Corvex Data Setting" sheet of an analysis without its windows: the
// pages in their order, filled from the document, and what OK does with
// them. The window host shows the same page models as a wizard until the
// document's flag 1 is set, then as tabs.
#include "app/analysis/pages/cross_section_page.h"
#include "app/analysis/pages/layer_data_page.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/pages/boundary_page.h"
#include "app/core/pages/performance_page.h"
#include "app/core/pages/title_page.h"

#include <vector>

namespace zk::analysis {

constexpr const char* kDataSheetCaption = "Corvex Data Setting";
constexpr const char* kBoundaryTabTitle = "Boundaries";

class CorvexDataSheet {
public:
    // Fills every page from the document; the Boundary page is part of the
    // sheet only while the document's flag 0x20 is set.
    explicit CorvexDataSheet(const CCorvexDocData& doc);
    CorvexDataSheet(const CorvexDataSheet&) = delete;
    CorvexDataSheet& operator=(const CorvexDataSheet&) = delete;

    // The pages in sheet order.
    std::vector<zk::pages::PageModel*> Pages();
    bool HasBoundaryPage() const { return m_hasBoundary; }
    // Wizard while the data sheet was never confirmed.
    bool RunsAsWizard() const { return (m_flags & kFlagAccepted) == 0; }

    // OK (or Finish): the pages' values into the document, the derived
    // values, the mesh regenerated when the layer count grew or the sheet
    // was never confirmed before (then flag 1), and flag 8 for a stack
    // Chevron can take (at most 5 layers, all linear). The caller marks the
    // document modified. Cancel is simply not calling this.
    void Apply(CCorvexDocData& doc);

    CTitlePage m_title;
    CPerformancePage m_performance;
    CLayerDataPage m_layer;
    CCrossSectionPage m_sections;
    CBoundaryPage m_boundary;
    CLayerSheetState m_state;

private:
    std::uint32_t m_flags = 0;
    int m_oldLayerCount = 0;
    bool m_hasBoundary = false;
};

// Flag 8 of a document: Chevron can run its stack.
bool ChevronCanRun(const CCorvexDocData& doc);

}  // namespace zk::analysis
