#include "app/core/documents/doriviz_view.h"

#include "app/core/documents/doriviz_doc.h"

CDorivizDoc* CDorivizView::GetDocument() const { return dynamic_cast<CDorivizDoc*>(wxView::GetDocument()); }

wxMenuBar* CDorivizView::CreateMenuBar() {
    // The kind's own menu goes in with zk_menus::InsertKindMenu.
    return CZelkView::CreateMenuBar();
}
