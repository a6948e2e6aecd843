#pragma once
// The AASHTO Design view: shows the document's header until the kind's own
// pages and commands are added here.
#include "app/core/ui/zelk_view.h"

class CAashtoDoc;

class CAashtoView : public CZelkView {
public:
    CAashtoDoc* GetDocument() const;

protected:
    wxMenuBar* CreateMenuBar() override;
};
