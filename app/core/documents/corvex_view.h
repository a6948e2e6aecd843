#pragma once
// The Mechanistic Analysis view: the commands of its table (menus,
// toolbar buttons, accelerators) forwarded to the view model, and the
// window that draws the mesh, a result plot or, with nothing plotted, the
// program's picture.
#include "app/analysis/logic/corvex_view_model.h"
#include "app/core/ui/zelk_view.h"

#include <memory>

class CCorvexDoc;
class wxCommandEvent;
class wxUpdateUIEvent;
class wxPrintout;

namespace zk_analysis {
class CorvexViewWxHost;
}

class CCorvexView : public CZelkView {
public:
    CCorvexView();
    ~CCorvexView() override;

    CCorvexDoc* GetDocument() const;

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnInitialUpdate() override;
    bool HandlesCommand(int id) const override;
    wxPrintout* OnCreatePrintout() override;

    // The command of the table behind a wx id; 0 when there is none.
    static int CommandOfId(int wxId);
    // The wx id of a command of the table.
    static int IdOfCommand(int command);

    // The view's plot and its commands.
    zk_analysis::CorvexViewModel& Model() { return m_model; }
    // Draws the view's picture on `dc` (the window's paint pass).
    void Paint(wxDC& dc);

protected:
    wxWindow* CreateContent(CChildFrame* frame) override;
    wxMenuBar* CreateMenuBar() override;
    void RefreshContent() override;

private:
    zk_analysis::CorvexViewWxHost& Host() const;
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void CopyPicture();

    zk_analysis::CorvexViewModel m_model;
    mutable std::unique_ptr<zk_analysis::CorvexViewWxHost> m_host;
    bool m_drawing = false;  // a nested paint while drawing is ignored
};
