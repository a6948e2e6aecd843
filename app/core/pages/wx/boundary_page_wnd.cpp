#include "app/core/pages/wx/boundary_page_wnd.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zk {
namespace pages {

// --- Boundary --------------------------------------------------------------------

using B = CBoundaryPage;

BoundaryPageWindow::BoundaryPageWindow(wxWindow* parent, CBoundaryPage& model) : PageWindow(parent, model) {
    // The lateral-boundary row is shown by the page unless it runs in
    // overlay mode.
    auto* lateral = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new wxStaticText(this, B::IDC_LATERAL_LABEL, "Location of Lateral Boundary:");
    auto* edit = new wxTextCtrl(this, B::IDC_LATERAL, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    wxWindow* lateralRow[] = {label, edit, BuddySpin(this, B::IDC_LATERAL_SPIN, edit, B::kMinLateral, B::kMaxLateral)};
    lateral->Add(lateralRow[0], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    lateral->Add(lateralRow[1], 0, wxALIGN_CENTER_VERTICAL);
    lateral->Add(lateralRow[2], 0, wxALIGN_CENTER_VERTICAL);
    for (wxWindow* w : lateralRow) w->Hide();

    auto* bottom = new wxStaticBoxSizer(wxVERTICAL, this, "Bottom Boundary");
    bottom->Add(
        new wxRadioButton(this, B::IDC_FLEXIBLE, "Flexible (default)", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
        wxALL, 6);
    bottom->Add(new wxRadioButton(this, B::IDC_RIGID, "Rigid"), 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

    auto* rigid = new wxStaticBoxSizer(new wxStaticBox(this, B::IDC_RIGID_GROUP, "Data for Rigid Layer"), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 6));
    grid->Add(new wxStaticText(this, B::IDC_MODULUS_LABEL, "Modulus:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(
        FitToText(new wxTextCtrl(this, B::IDC_MODULUS, wxEmptyString, wxDefaultPosition, wxSize(100, -1)), "99999999"),
        0);
    grid->Add(new wxStaticText(this, B::IDC_MODULUS_UNIT, "(psi)"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, B::IDC_POISSON_LABEL, "Poisson's Ratio:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, B::IDC_POISSON, wxEmptyString, wxDefaultPosition, wxSize(100, -1)), 0);
    grid->AddSpacer(1);
    rigid->Add(grid, 0, wxALL, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lateral, 0, wxALL, 10);
    top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(rigid, 0, wxEXPAND | wxALL, 10);
    top->Add(new wxButton(this, B::IDC_DEFAULT, "Default"), 0, wxLEFT | wxBOTTOM, 10);
    SetSizer(top);
    BindControls();
}

}  // namespace pages
}  // namespace zk
