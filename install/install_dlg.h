#pragma once
// The installer's one window: the folder to install into, a status line,
// a progress bar, and OK / Cancel / Help. OK runs the installation rules
// (install_core.h); on success the dialog ends with wxID_OK, on any
// failure it stays open so the folder can be changed and OK pressed again.
#include <wx/dialog.h>

#include <memory>
#include <string>

class wxGauge;
class wxHtmlHelpController;
class wxStaticText;
class wxTextCtrl;

class CInstallDlg : public wxDialog {
public:
    // `deliveryDir` holds files.dat, the files it lists and install.htb.
    CInstallDlg(wxWindow* parent, std::string deliveryDir);
    ~CInstallDlg() override;

    wxTextCtrl* FolderCtrl() const { return m_folderCtrl; }
    wxStaticText* StatusCtrl() const { return m_status; }
    wxGauge* ProgressCtrl() const { return m_progress; }

    // The pop-up text for a control (empty when it has none or the book
    // cannot be read).
    std::string PopupText(int controlId) const;

private:
    void OnInitDialog(wxInitDialogEvent& e);
    void OnOK(wxCommandEvent& e);
    void OnHelp(wxCommandEvent& e);
    void OnHelpEvent(wxHelpEvent& e);
    void OnContextMenu(wxContextMenuEvent& e);
    void OnAbout(wxCommandEvent& e);
    void ShowPopup(wxWindow* control);

    std::string m_deliveryDir;
    wxTextCtrl* m_folderCtrl = nullptr;
    wxStaticText* m_status = nullptr;
    wxGauge* m_progress = nullptr;
    std::unique_ptr<wxHtmlHelpController> m_help;
    bool m_running = false;
};

// The About box: the icon, "Install Version 1.0" and OK.
void ShowInstallAbout(wxWindow* parent);
