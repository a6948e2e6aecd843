#pragma once
// The main window: main toolbar (with the view buttons of the active kind
// of document), status bar and the menus with no document open.
#include <wx/docmdi.h>

#include <functional>
#include <vector>

class wxToolBarToolBase;

class CMainFrame : public wxDocMDIParentFrame {
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    ~CMainFrame() override;

    // Shows the view buttons of a kind of document view (0 none, 1 AASHTO
    // Design, 2 Mechanistic Analysis, 3 Backcalculation, 4 Mechanistic
    // Design); any other kind changes nothing.
    void ShowToolbarButtons(int kind);
    // The same, less the kind's buttons that `wired` says no command
    // handles yet (those stay hidden rather than grey for good).
    void ShowToolbarButtons(int kind, const std::function<bool(int id)>& wired);
    int ToolbarKind() const { return m_kind; }
    bool IsToolShown(int id) const;
    // Caps-lock, num-lock and scroll-lock panes (after each key).
    void UpdateLockIndicators();

private:
    void CreateMainToolBar();
    void OnPreference(wxCommandEvent&);
    void OnAbout(wxCommandEvent&);
    void OnCredits(wxCommandEvent&);
    void OnHelpTopics(wxCommandEvent&);
    void OnHelpF1(wxCommandEvent&);
    void OnContextHelp(wxCommandEvent&);
    void OnViewToolbar(wxCommandEvent&);
    void OnViewStatusBar(wxCommandEvent&);
    void OnUpdateViewToolbar(wxUpdateUIEvent&);
    void OnUpdateViewStatusBar(wxUpdateUIEvent&);
    void OnUpdateViewCommand(wxUpdateUIEvent&);
    void OnIdle(wxIdleEvent&);
    // Asks about every modified document before any closes; a Cancel
    // keeps them all open and the program running.
    void OnCloseWindow(wxCloseEvent&);

    struct Slot {
        wxToolBarToolBase* tool;
        bool shown;
        bool isViewButton;
    };
    std::vector<Slot> m_slots;  // every tool in toolbar order
    int m_kind = -1;
    bool m_locksShown = false;
};
