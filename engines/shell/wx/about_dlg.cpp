/*
 * Lays out the About box in its constructor: an icon, two lines of text from the program's table
 * and an OK button, side by side. The dialog owns the controls and sizers, so nothing is deleted
 * here.
 */
#include "engines/shell/wx/about_dlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace zk::shell {

CAboutDlg::CAboutDlg(wxWindow* parent, const EngineProgram& program)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(program.aboutCaption)) {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
             wxALL, 10);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    lines->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(program.aboutVersion)), 0, wxBOTTOM, 6);
    lines->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(program.aboutSecondLine)));
    top->Add(lines, 1, wxTOP | wxRIGHT, 10);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, 0, wxALL, 10);
    // Fits the window to its contents, so it comes after the controls are added and before
    // centring, which needs the final size.
    SetSizerAndFit(top);
    CentreOnParent();
}

}  // namespace zk::shell
