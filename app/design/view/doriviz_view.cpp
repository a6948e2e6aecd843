#include "app/design/view/doriviz_view.h"

#include "app/core/documents/doriviz_doc.h"
#include "app/design/wx/design_view_commands.h"

using namespace zk::design;

CDorivizDoc* CDorivizView::GetDocument() const { return dynamic_cast<CDorivizDoc*>(wxView::GetDocument()); }

std::vector<zk::view::BoundCommand> CDorivizView::MakeCommands() {
    return zk::view::Bind<DorivizViewState, CDorivizView>(
        CommandTable(), this, [this] { return DocFlags(); }, [this]() -> const DorivizViewState& { return m_state; });
}

void CDorivizView::OnData() { OnDorivizData(*GetDocument(), GetFrame()); }
void CDorivizView::OnPerformDesign() { zk::design::OnPerformDesign(*GetDocument(), GetFrame()); }
void CDorivizView::OnViewResults() { OnDorivizResults(*GetDocument()); }
void CDorivizView::OnUnitsEnglish() { OnUnits(*GetDocument(), 0); }
void CDorivizView::OnUnitsSI() { OnUnits(*GetDocument(), 1); }
void CDorivizView::OnBoundary() { OnToggleFlag(*GetDocument(), kDorivizFlagBoundaryPage); }
void CDorivizView::OnDebugMode() { OnToggleFlag(*GetDocument(), kDorivizFlagDebug); }
void CDorivizView::OnImportBackcalculation() {
    OnImportIntoDoriviz(*GetDocument(), GetFrame(), zk::DocKind::Backcalculation);
}
void CDorivizView::OnImportAnalysis() {
    OnImportIntoDoriviz(*GetDocument(), GetFrame(), zk::DocKind::MechanisticAnalysis);
}
void CDorivizView::OnImportAashto() { OnImportIntoDoriviz(*GetDocument(), GetFrame(), zk::DocKind::AashtoDesign); }
