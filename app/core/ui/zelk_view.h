#pragma once
// The base of the four document views. A view makes its child frame in its
// initial update, shows the main toolbar's buttons for its kind whenever it
// is activated, and brings its kind's menus.
#include <wx/docview.h>

class CChildFrame;
class CZelkDoc;
class wxMenuBar;
class wxWindow;

class CZelkView : public wxView {
public:
    CZelkView() = default;

    CZelkDoc* GetZelkDoc() const;
    CChildFrame* GetChildFrame() const;

    // Called once after the document got its defaults or its file: makes
    // the window, titles the document and shows the window.
    virtual void OnInitialUpdate();

    // Which set of main-toolbar buttons this view shows (1 to 4).
    virtual int ToolbarKind() const;
    // Whether the view acts on a main-toolbar view command now (the button
    // and menu item are disabled otherwise).
    virtual bool HandlesCommand(int id) const;

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

protected:
    // The window inside the child frame, below the location bar.
    virtual wxWindow* CreateContent(CChildFrame* frame);
    // The menus shown while this view's window is active.
    virtual wxMenuBar* CreateMenuBar();
    // Fills the content window from the document.
    virtual void RefreshContent();

    wxWindow* m_content = nullptr;
};
