#include "app/core/documents/corvex_view.h"

#include "app/core/documents/corvex_doc.h"

CCorvexDoc* CCorvexView::GetDocument() const { return dynamic_cast<CCorvexDoc*>(wxView::GetDocument()); }

wxMenuBar* CCorvexView::CreateMenuBar() {
    // The kind's own menu goes in with zk_menus::InsertKindMenu.
    return CZelkView::CreateMenuBar();
}
