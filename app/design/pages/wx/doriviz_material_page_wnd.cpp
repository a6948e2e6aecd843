/*
 * Lays out the layer table of the mechanistic design, with the layer count above it and the
 * viscosity below. The constructor creates the controls under the model's ids, using the
 * new-pavement, non-SI texts as starting labels, and BindControls then ties the page to its model.
 * Labels that depend on the design type or the unit system have ids, so their texts can be
 * replaced later.
 */
#include "app/design/pages/wx/doriviz_material_page_wnd.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

DorivizMaterialPageWindow::DorivizMaterialPageWindow(wxWindow* parent, CDorivizMaterialPage& model)
    : PageWindow(parent, model) {
    using P = CDorivizMaterialPage;
    auto* count = new wxBoxSizer(wxHORIZONTAL);
    count->Add(new wxStaticText(this, wxID_ANY, "Number of Layers:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    count->Add(new wxTextCtrl(this, P::IDC_LAYER_COUNT, wxEmptyString, wxDefaultPosition, wxSize(50, -1)), 0,
               wxALIGN_CENTER_VERTICAL);

    // Layer number, name, thickness, modulus, Poisson's ratio.
    auto* grid = new wxFlexGridSizer(5, wxSize(6, 4));
    // Column 1, the names, takes the spare width. This works together with the wxEXPAND given to
    // the name fields and to the grid itself; the number columns keep their size.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Layer"), 0, wxALIGN_BOTTOM);
    grid->Add(new wxStaticText(this, wxID_ANY, "Name"), 0, wxALIGN_BOTTOM);
    grid->Add(new wxStaticText(this, P::IDC_THICKNESS_LABEL, P::UnitLabel(P::IDC_THICKNESS_LABEL, false)), 0,
              wxALIGN_BOTTOM);
    grid->Add(new wxStaticText(this, P::IDC_MODULUS_LABEL, P::UnitLabel(P::IDC_MODULUS_LABEL, false)), 0,
              wxALIGN_BOTTOM);
    grid->Add(new wxStaticText(this, wxID_ANY, "Poisson's\nRatio"), 0, wxALIGN_BOTTOM);
    const wxSize number(80, -1);
    // Each pass adds five cells, one for each heading. All rows are created whatever the layer
    // count is, so every id in the model's arrays has a control.
    for (int r = 0; r < P::kRows; ++r) {
        // Labels start in the numbering of a new pavement: row 0 reads "1", row 4 reads "5" and
        // row 5 is empty. An overlay design numbers the same rows from "0" to "5".
        grid->Add(new wxStaticText(this, P::kRowLabelIds[r], P::RowLabel(r, false)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL);
        grid->Add(new wxTextCtrl(this, P::kNameIds[r], wxEmptyString, wxDefaultPosition, wxSize(150, -1)), 1, wxEXPAND);
        // Row 0's thickness is the designed one: shown, never typed.
        grid->Add(new wxTextCtrl(this, P::kThicknessIds[r], wxEmptyString, wxDefaultPosition, number,
                                 r == 0 ? wxTE_READONLY : 0));
        // A modulus of millions in SI shows ten or more digits with its decimals.
        auto* modulus = new wxTextCtrl(this, P::kModulusIds[r], wxEmptyString, wxDefaultPosition, wxSize(120, -1));
        // The text passed here is a sample for the width, not a value or a limit on what can be
        // typed.
        grid->Add(zk::pages::FitToText(modulus, "99999999.99"));
        grid->Add(new wxTextCtrl(this, P::kPoissonIds[r], wxEmptyString, wxDefaultPosition, number));
    }

    auto* viscosity = new wxBoxSizer(wxHORIZONTAL);
    // The caption has an id because an overlay design uses a different wording for it.
    viscosity->Add(new wxStaticText(this, P::IDC_VISCOSITY_LABEL, P::kViscosityLabel), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    viscosity->Add(new wxTextCtrl(this, P::IDC_VISCOSITY, wxEmptyString, wxDefaultPosition, number), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    viscosity->Add(new wxStaticText(this, P::IDC_VISCOSITY_UNIT, P::UnitLabel(P::IDC_VISCOSITY_UNIT, false)), 0,
                   wxALIGN_CENTER_VERTICAL);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(count, 0, wxALL, 10);
    // Proportion 1 gives the table any spare height, while the count and viscosity rows keep
    // theirs.
    top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(viscosity, 0, wxALL, 10);
    SetSizer(top);
    BindControls();
}
