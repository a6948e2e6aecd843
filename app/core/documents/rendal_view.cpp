#include "app/core/documents/rendal_view.h"

#include "app/core/documents/rendal_doc.h"

CRendalDoc* CRendalView::GetDocument() const { return dynamic_cast<CRendalDoc*>(wxView::GetDocument()); }

wxMenuBar* CRendalView::CreateMenuBar() {
    // The kind's own menu goes in with zk_menus::InsertKindMenu.
    return CZelkView::CreateMenuBar();
}
