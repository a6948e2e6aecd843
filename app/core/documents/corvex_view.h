#pragma once
// The Mechanistic Analysis view: shows the document's header until the kind's own
// pages and commands are added here.
#include "app/core/ui/zelk_view.h"

class CCorvexDoc;
class wxCommandEvent;

class CCorvexView : public CZelkView {
public:
    CCorvexDoc* GetDocument() const;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool HandlesCommand(int id) const override;

    // Analysis > Run Chevron: the layered-elastic run of the document.
    void OnRunChevron(wxCommandEvent& event);

protected:
    wxMenuBar* CreateMenuBar() override;
};
