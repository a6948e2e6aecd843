#include "app/backcalc/view/rendal_view.h"

#include "app/core/documents/rendal_doc.h"

CRendalDoc* CRendalView::GetDocument() const { return dynamic_cast<CRendalDoc*>(wxView::GetDocument()); }

std::vector<zk_view::BoundCommand> CRendalView::MakeCommands() {
    return zk_view::Bind<RendalViewState, CRendalView>(
        CommandTable(), this, [this] { return DocFlags(); }, [this]() -> const RendalViewState& { return m_state; });
}
