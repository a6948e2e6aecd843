#pragma once
// The Mechanistic Analysis view: shows the document's header until the kind's own
// pages and commands are added here.
#include "app/core/ui/zelk_view.h"

class CCorvexDoc;

class CCorvexView : public CZelkView {
public:
    CCorvexDoc* GetDocument() const;

protected:
    wxMenuBar* CreateMenuBar() override;
};
