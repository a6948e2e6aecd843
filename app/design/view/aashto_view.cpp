#include "app/design/view/aashto_view.h"

#include "app/core/documents/aashto_doc.h"

CAashtoDoc* CAashtoView::GetDocument() const { return dynamic_cast<CAashtoDoc*>(wxView::GetDocument()); }

std::vector<zk_view::BoundCommand> CAashtoView::MakeCommands() {
    return zk_view::Bind<AashtoViewState, CAashtoView>(
        CommandTable(), this, [this] { return DocFlags(); }, [this]() -> const AashtoViewState& { return m_state; });
}
