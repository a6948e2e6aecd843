#include "app/backcalc/run/wx/stiff_layer_wnd.h"

#include "app/backcalc/run/rendal_run.h"
#include "app/core/pages/wx/data_sheet.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zk {
namespace pages {

StiffDepthPageWindow::StiffDepthPageWindow(wxWindow* parent, CStiffDepthPage& model) : PageWindow(parent, model) {
    using P = CStiffDepthPage;
    auto* type = new wxStaticBoxSizer(wxHORIZONTAL, this, "Pavement Type");
    type->Add(new wxRadioButton(type->GetStaticBox(), P::IDC_FLEXIBLE, "Flexible", wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP),
              0, wxALL, 6);
    type->Add(new wxRadioButton(type->GetStaticBox(), P::IDC_COMPOSITE, "Composite"), 0, wxALL, 6);

    auto* question = new wxBoxSizer(wxHORIZONTAL);
    question->Add(new wxStaticText(this, wxID_ANY, "Incorporate Stiff Layer?"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                  12);
    question->Add(new wxRadioButton(this, P::IDC_INCORPORATE_YES, "Yes", wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
                  0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    question->Add(new wxRadioButton(this, P::IDC_INCORPORATE_NO, "No"), 0, wxALIGN_CENTER_VERTICAL);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(question, 0, wxALL, 10);
    top->Add(type, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    BindControls();
}

StiffPropertyPageWindow::StiffPropertyPageWindow(wxWindow* parent, CStiffPropertyPage& model)
    : PageWindow(parent, model) {
    using P = CStiffPropertyPage;
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 6));
    grid->AddGrowableCol(1);
    auto row = [&](const char* label, int editId, int unitId, const char* unit, long style) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, editId, wxEmptyString, wxDefaultPosition, wxSize(110, -1), style), 1, wxEXPAND);
        grid->Add(new wxStaticText(this, unitId, unit), 0, wxALIGN_CENTER_VERTICAL);
    };
    row("Program estimates the stiff layer depth to be", P::IDC_ESTIMATED_DEPTH, P::IDC_ESTIMATED_UNIT, "inches",
        wxTE_READONLY);
    row("Estimated Depth to Stiff Layer from Top Surface:", P::IDC_DEPTH, P::IDC_DEPTH_UNIT, "inches", 0);
    row("Modulus:", P::IDC_MODULUS, P::IDC_MODULUS_UNIT, "psi", 0);
    row("Poisson's Ratio", P::IDC_POISSON, wxID_ANY, "", 0);

    auto* question = new wxBoxSizer(wxHORIZONTAL);
    question->Add(new wxStaticText(this, wxID_ANY, "Allow Program to Vary Above Depth?"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    question->Add(new wxRadioButton(this, P::IDC_VARY_YES, "Yes", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    question->Add(new wxRadioButton(this, P::IDC_VARY_NO, "No"), 0, wxALIGN_CENTER_VERTICAL);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    // Why no estimate could be made; empty after one.
    top->Add(new wxStaticText(this, P::IDC_ESTIMATE_NOTE, wxEmptyString), 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    top->Add(question, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    BindControls();
}

}  // namespace pages
}  // namespace zk

bool RunStiffLayerWizard(wxWindow* parent, CStiffDepthPage& depth, CStiffPropertyPage& properties) {
    zk::pages::DataSheet sheet(parent, zk::bk::rendal_text::kWizardTitle, zk::pages::DataSheet::Style::Wizard);
    sheet.AddPage(new zk::pages::StiffDepthPageWindow(sheet.PageParent(), depth));
    sheet.AddPage(new zk::pages::StiffPropertyPageWindow(sheet.PageParent(), properties));
    return sheet.ShowModal() != wxID_CANCEL;
}
