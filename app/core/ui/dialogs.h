#pragma once
// About, Credits and Preference dialogs.
#include <wx/dialog.h>

#include <string>

class wxTextCtrl;

class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
};

class CCreditsDlg : public wxDialog {
public:
    explicit CCreditsDlg(wxWindow* parent);
};

// Names the text browser that shows text results.
class CPreferenceDlg : public wxDialog {
public:
    explicit CPreferenceDlg(wxWindow* parent);

    std::string Path() const;
    void SetPath(const std::string& path);
    // The buttons' actions (the tests press them directly).
    void OnDefault();
    void OnOK();
    void OnBrowse();

private:
    wxTextCtrl* m_edit = nullptr;
};

// Brings a top-level window whole into its screen's work area when it is
// not: moved the least it takes, and no larger than the area.
void KeepOnScreen(wxWindow* window);
