#pragma once
// The Mechanistic Design view: shows the document's header until the kind's own
// pages and commands are added here.
#include "app/core/ui/zelk_view.h"

class CDorivizDoc;

class CDorivizView : public CZelkView {
public:
    CDorivizDoc* GetDocument() const;

protected:
    wxMenuBar* CreateMenuBar() override;
};
