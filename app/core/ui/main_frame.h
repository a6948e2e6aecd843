#pragma once
// The main window: main toolbar (with the view buttons of the active kind
// of document), status bar and the menus with no document open.
#include "app/core/logic/doc_kind.h"

#include <wx/docmdi.h>

#include <functional>
#include <optional>
#include <vector>

class wxToolBarToolBase;

class CMainFrame : public wxDocMDIParentFrame {
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    ~CMainFrame() override;

    // Shows the view buttons of a kind of document view (None: no view
    // buttons); a value outside the kinds changes nothing.
    void ShowToolbarButtons(zk::DocKind kind);
    // The same, less the kind's buttons that `wired` says no command
    // handles yet (those stay hidden rather than grey for good).
    void ShowToolbarButtons(zk::DocKind kind, const std::function<bool(int id)>& wired);
    std::optional<zk::DocKind> ToolbarKind() const { return m_kind; }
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
    std::vector<Slot> m_slots;          // every tool in toolbar order
    std::optional<zk::DocKind> m_kind;  // none before the first call
    bool m_locksShown = false;
};
