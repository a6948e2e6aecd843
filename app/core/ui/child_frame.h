#pragma once
// The frame of every document window. It holds the location bar (inside
// the window, above the view, normally hidden) and the view's content.
#include <wx/docmdi.h>

class CLocationBar;
class wxMenuBar;

class CChildFrame : public wxDocMDIChildFrame {
public:
    CChildFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent);
    ~CChildFrame() override;

    // Places the view's window below the location bar.
    void SetContent(wxWindow* content);
    void SetMenuBar(wxMenuBar* bar) override;

    // Shows (show != 0) or hides the location bar when id is its resource
    // id (173); other ids are ignored.
    void ShowLocationBar(int id, int show);
    CLocationBar* GetLocationBar() const { return m_locationBar; }

    // A document window has no status bar of its own: the help of its
    // menu items and location bar buttons goes to the main window's.
    void DoGiveHelp(const wxString& text, bool show) override;

private:
    CLocationBar* m_locationBar = nullptr;
    int m_settlingRounds = 3;
    wxWindow* m_content = nullptr;
};
