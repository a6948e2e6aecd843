#include "app/design/view/aashto_view.h"

#include "app/core/documents/aashto_doc.h"
#include "app/design/wx/design_view_commands.h"

using namespace zk::design;

CAashtoDoc* CAashtoView::GetDocument() const { return dynamic_cast<CAashtoDoc*>(wxView::GetDocument()); }

std::vector<zk::view::BoundCommand> CAashtoView::MakeCommands() {
    return zk::view::Bind<AashtoViewState, CAashtoView>(
        CommandTable(), this, [this] { return DocFlags(); }, [this]() -> const AashtoViewState& { return m_state; });
}

void CAashtoView::OnData() { OnAashtoData(*GetDocument(), GetFrame()); }
void CAashtoView::OnDesign() { OnAashtoDesign(*GetDocument(), GetFrame()); }
void CAashtoView::OnViewResults() { OnAashtoResults(*GetDocument()); }
void CAashtoView::OnUnitsEnglish() { OnUnits(*GetDocument(), 0); }
void CAashtoView::OnUnitsSI() { OnUnits(*GetDocument(), 1); }
void CAashtoView::OnSeasonalModulus() { OnToggleFlag(*GetDocument(), CAashtoDocData::kFlagRoadbedPage); }
void CAashtoView::OnComputeESAL() { OnToggleFlag(*GetDocument(), CAashtoDocData::kFlagEsalPage); }
void CAashtoView::OnImportAnalysis() {
    OnImportIntoAashto(*GetDocument(), GetFrame(), zk::DocKind::MechanisticAnalysis);
}
void CAashtoView::OnImportBackcalculation() {
    OnImportIntoAashto(*GetDocument(), GetFrame(), zk::DocKind::Backcalculation);
}
void CAashtoView::OnImportDesign() { OnImportIntoAashto(*GetDocument(), GetFrame(), zk::DocKind::MechanisticDesign); }
