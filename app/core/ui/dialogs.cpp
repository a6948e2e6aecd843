#include "app/core/ui/dialogs.h"

#include "app/core/commands/command_ids.h"
#include "app/core/ui/art.h"
#include "app/core/ui/help.h"
#include "app/core/ui/zelk_app.h"
#include "platform/wx/open_file_wx.h"
#include "platform/wx/window_place_wx.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, 100, "About Zelkor") {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, zk::art::ProgramBitmap(32)), 0, wxALL, 10);
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(this, wxID_ANY, "Zelkor (Version 1.0)"), 0, wxBOTTOM, 6);
    text->Add(new wxStaticText(this, wxID_ANY,
                               "Flexible pavement analysis and design:\n"
                               "FWD backcalculation, mechanistic analysis,\n"
                               "AASHTO 1993 design and overlay design."),
              0);
    top->Add(text, 1, wxALL, 10);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 1, wxEXPAND);
    all->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(all);
    CentreOnParent();
}

CCreditsDlg::CCreditsDlg(wxWindow* parent) : wxDialog(parent, 206, "Credits") {
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(new wxStaticText(this, wxID_ANY,
                              "Zelkor brings together a layered-elastic forward model,\n"
                              "a finite-element solver with nonlinear granular and\n"
                              "cohesive materials, an iterative backcalculation of layer\n"
                              "moduli from deflection basins, the AASHTO 1993 flexible\n"
                              "pavement design method and a mechanistic overlay design.\n\n"
                              "Plots are drawn with PLplot; the windows use wxWidgets."),
             1, wxALL, 12);
    all->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(all);
    CentreOnParent();
}

namespace {
const zk::help::IdPair kPreferenceHelp[] = {
    {zk::ids::IDC_BROWSER, zk::help::MakeHelpId(zk::ids::IDD_PREFERENCE, zk::ids::IDC_BROWSER)},
    {zk::ids::IDC_BROWSE, zk::help::MakeHelpId(zk::ids::IDD_PREFERENCE, zk::ids::IDC_BROWSE)},
    {0, 0},
};
}  // namespace

CPreferenceDlg::CPreferenceDlg(wxWindow* parent)
    : wxDialog(parent, zk::ids::IDD_PREFERENCE, "Preference", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(new wxStaticText(this, wxID_ANY, "Text Browser used to view results:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_edit = new wxTextCtrl(this, zk::ids::IDC_BROWSER, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
    row->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxButton(this, zk::ids::IDC_BROWSE, "Browse..."), 0);
    all->Add(row, 0, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    // Enter in the field presses OK.
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, zk::ids::IDC_DEFAULT, "Default"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);
    CentreOnParent();

    SetPath(ZelkApp().GetTextBrowser());
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, zk::ids::IDC_BROWSE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefault(); }, zk::ids::IDC_DEFAULT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    BindContextHelp(m_edit, "option.txt", kPreferenceHelp);
    BindContextHelp(FindWindow(zk::ids::IDC_BROWSE), "option.txt", kPreferenceHelp);
    EnableF1Help(this);
}

std::string CPreferenceDlg::Path() const { return m_edit->GetValue().utf8_string(); }

void CPreferenceDlg::SetPath(const std::string& path) { m_edit->ChangeValue(wxString::FromUTF8(path)); }

void CPreferenceDlg::OnDefault() { SetPath(CZelkApp::GetDefaultTextBrowser()); }

void CPreferenceDlg::OnOK() {
    ZelkApp().SetTextBrowser(Path());
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void CPreferenceDlg::OnBrowse() {
    // Programs on Linux carry no extension: all files first.
    const wxString path =
        zk::ChooseFileToOpen(this, "Browse", wxEmptyString, wxEmptyString, "All files (*)|*|Exe files (*.exe)|*.exe");
    if (!path.empty()) SetPath(path.utf8_string());
}

void KeepOnScreen(wxWindow* window) {
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window)) zk::KeepInWorkArea(top);
}
