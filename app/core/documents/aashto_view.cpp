#include "app/core/documents/aashto_view.h"

#include "app/core/documents/aashto_doc.h"

CAashtoDoc* CAashtoView::GetDocument() const { return dynamic_cast<CAashtoDoc*>(wxView::GetDocument()); }

wxMenuBar* CAashtoView::CreateMenuBar() {
    // The kind's own menu goes in with zk_menus::InsertKindMenu.
    return CZelkView::CreateMenuBar();
}
