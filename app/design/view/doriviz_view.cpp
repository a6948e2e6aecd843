#include "app/design/view/doriviz_view.h"

#include "app/core/documents/doriviz_doc.h"

CDorivizDoc* CDorivizView::GetDocument() const { return dynamic_cast<CDorivizDoc*>(wxView::GetDocument()); }

std::vector<zk_view::BoundCommand> CDorivizView::MakeCommands() {
    return zk_view::Bind<DorivizViewState, CDorivizView>(
        CommandTable(), this, [this] { return DocFlags(); }, [this]() -> const DorivizViewState& { return m_state; });
}
