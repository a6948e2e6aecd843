#pragma once
// The Backcalculation view: shows the document's header until the kind's own
// pages and commands are added here.
#include "app/core/ui/zelk_view.h"

class CRendalDoc;

class CRendalView : public CZelkView {
public:
    CRendalDoc* GetDocument() const;

protected:
    wxMenuBar* CreateMenuBar() override;
};
