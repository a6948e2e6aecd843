#include "install/install_dlg.h"

#include "platform/wx/help_book.h"

#include "app/core/logic/help_ids.h"
#include "install/install_core.h"
#include "platform/profile.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/gauge.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tipwin.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

constexpr int kAboutCommand = 16;

std::string Home() {
    const char* h = std::getenv("HOME");
    return h ? h : "";
}

std::string CurrentDir() {
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? buf : "/";
}

// Keeps the window's controls up to date while the files are copied.
class DialogObserver : public zk::install::Observer {
public:
    DialogObserver(wxStaticText* status, wxGauge* progress) : status_(status), progress_(progress) {}
    void Begin(std::size_t count) override {
        progress_->SetRange(count > 0 ? static_cast<int>(count) : 1);
        progress_->SetValue(0);
    }
    void Copying(const std::string& name) override {
        status_->SetLabel(wxString::FromUTF8(zk::install::CopyingStatus(name)));
        Repaint();
    }
    void Copied(std::size_t n) override {
        progress_->SetValue(static_cast<int>(n));
        Repaint();
    }

private:
    void Repaint() {
        status_->GetParent()->Update();
        // Input is locked out by the caller; this only lets painting through.
        if (wxTheApp) wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI);
    }
    wxStaticText* status_;
    wxGauge* progress_;
};

}  // namespace

CInstallDlg::CInstallDlg(wxWindow* parent, std::string deliveryDir)
    : wxDialog(parent, wxID_ANY, zk::install::kDialogTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_deliveryDir(std::move(deliveryDir)) {
    SetIcon(wxArtProvider::GetIcon(wxART_HARDDISK, wxART_FRAME_ICON));

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, zk::install::kFolderLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_folderCtrl = new wxTextCtrl(this, zk::install::kFolderEditId, wxString(), wxDefaultPosition, wxSize(360, -1));
    row->Add(m_folderCtrl, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 10);
    m_status = new wxStaticText(this, zk::install::kStatusId, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    top->Add(m_status, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    m_progress = new wxGauge(this, zk::install::kProgressId, 1);
    top->Add(m_progress, 0, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_HELP, "&Help"), 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);

    Bind(wxEVT_INIT_DIALOG, &CInstallDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CInstallDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CInstallDlg::OnHelp, this, wxID_HELP);
    Bind(wxEVT_HELP, &CInstallDlg::OnHelpEvent, this);
    Bind(wxEVT_CONTEXT_MENU, &CInstallDlg::OnContextMenu, this);
    Bind(wxEVT_MENU, &CInstallDlg::OnAbout, this, kAboutCommand);
    // GTK sends no help event for F1; make one for the focused control.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& e) {
        wxWindow* focus = wxWindow::FindFocus();
        if (e.GetKeyCode() != WXK_F1 || e.HasAnyModifiers() || !focus) {
            e.Skip();
            return;
        }
        wxHelpEvent help(wxEVT_HELP, focus->GetId(), wxDefaultPosition, wxHelpEvent::Origin_Keyboard);
        help.SetEventObject(focus);
        focus->GetEventHandler()->ProcessEvent(help);
    });
}

CInstallDlg::~CInstallDlg() {
    if (m_help) m_help->Quit();
}

void CInstallDlg::OnInitDialog(wxInitDialogEvent& e) {
    e.Skip();
    m_status->SetLabel(wxString());
    m_folderCtrl->SetValue(wxString::FromUTF8(zk::install::DefaultFolder(Home())));
}

void CInstallDlg::OnOK(wxCommandEvent&) {
    if (m_running) return;
    m_running = true;
    zk::install::Request req;
    req.deliveryDir = m_deliveryDir;
    req.typedFolder = m_folderCtrl->GetValue().utf8_string();
    req.currentDir = CurrentDir();
    req.home = Home();
    req.profilePath = zk::DefaultProfilePath();
    // Disabling the dialog takes the keyboard focus from it; without a
    // focused control GTK hands the dialog no keys, and Escape would no
    // longer cancel. The focus goes back where it was.
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || wxGetTopLevelParent(focus) != this) focus = m_folderCtrl;
    zk::install::Outcome outcome;
    {
        wxWindowDisabler noInput;
        DialogObserver observer(m_status, m_progress);
        outcome = zk::install::Install(req, &observer);
    }
    zk::install::ShowOutcome(outcome);
    m_running = false;
    if (outcome.finished) {
        EndModal(wxID_OK);
        return;
    }
    focus->SetFocus();
}

void CInstallDlg::OnHelp(wxCommandEvent&) {
    const wxString book = wxString::FromUTF8(m_deliveryDir + "/" + zk::install::kHelpBook);
    if (!wxFileExists(book)) return;  // no help book, nothing to show
    wxLogNull quiet;
    if (!m_help) {
        m_help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
        m_help->SetParentWindow(this);
        if (!m_help->AddBook(wxFileName(book), false)) {
            m_help.reset();
            return;
        }
    }
    m_help->DisplayContents();
}

std::string CInstallDlg::PopupText(int controlId) const {
    const int original = controlId == wxID_HELP ? zk::install::kHelpCommandId : controlId;
    const unsigned helpId = zk::install::HelpIdForControl(original);
    if (helpId == 0) return std::string();
    const std::string text =
        zk::ReadHelpBookFile(m_deliveryDir + "/" + zk::install::kHelpBook, zk::install::kPopupTopic);
    const auto topics = zk::help::ParseTopicFile(text);
    const auto it = topics.find(helpId);
    return it == topics.end() ? std::string() : it->second;
}

void CInstallDlg::ShowPopup(wxWindow* control) {
    if (!control) return;
    const std::string text = PopupText(control->GetId());
    if (!text.empty()) new wxTipWindow(control, wxString::FromUTF8(text), 320);
}

void CInstallDlg::OnHelpEvent(wxHelpEvent& e) { ShowPopup(dynamic_cast<wxWindow*>(e.GetEventObject())); }

void CInstallDlg::OnContextMenu(wxContextMenuEvent& e) {
    auto* control = dynamic_cast<wxWindow*>(e.GetEventObject());
    if (control && control != this) {
        ShowPopup(control);
        return;
    }
    // The window has no system menu here; its background offers the About entry.
    wxMenu menu;
    menu.Append(kAboutCommand, zk::install::kAboutMenuText);
    PopupMenu(&menu);
}

void CInstallDlg::OnAbout(wxCommandEvent&) { ShowInstallAbout(this); }

void ShowInstallAbout(wxWindow* parent) {
    wxDialog about(parent, wxID_ANY, zk::install::kAboutTitle);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(&about, wxID_ANY, wxArtProvider::GetBitmap(wxART_HARDDISK, wxART_MESSAGE_BOX)), 0,
             wxRIGHT, 12);
    row->Add(new wxStaticText(&about, wxID_STATIC, zk::install::kAboutText), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxALL, 12);
    top->Add(new wxButton(&about, wxID_OK, "OK"), 0, wxALIGN_CENTER | wxBOTTOM, 12);
    about.SetSizerAndFit(top);
    about.ShowModal();
}
