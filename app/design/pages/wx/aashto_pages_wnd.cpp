/*
 * Lays out the traffic page and the seasonal roadbed page of the AASHTO data sheet. Both
 * constructors fill a grid sizer cell by cell, with fields made under the ids of their model, and
 * call BindControls once all the controls exist. Calculated values go into read-only fields, so
 * the user types only the inputs.
 */
#include "app/design/pages/wx/aashto_pages_wnd.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

namespace zk {
namespace pages {

namespace {

wxTextCtrl* Edit(wxWindow* parent, int id, int width, bool readOnly = false) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          readOnly ? wxTE_READONLY : 0);
}

}  // namespace

EsalPageWindow::EsalPageWindow(wxWindow* parent, CESALPg& model) : PageWindow(parent, model) {
    using E = CESALPg;
    // Label, field, and for the three shares what kind of number they take.
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 6));
    // Adds label, field and hint as one grid row. An empty hint still takes its cell, since the
    // grid has three columns and fills by position. Every field is fitted to nine digits, so all
    // of them line up at one width.
    auto row = [&](const char* label, int id, bool readOnly, const char* hint = "") {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(FitToText(Edit(this, id, 110, readOnly), "999999999"));
        grid->Add(new wxStaticText(this, wxID_ANY, hint), 0, wxALIGN_CENTER_VERTICAL);
    };
    row("Average Daily Traffic:", E::IDC_ADT, false);
    row("% Commercial:", E::IDC_COMMERCIAL, false, E::kFractionHint);
    row("Lane Distribution Factor:", E::IDC_LANE, false, E::kFractionHint);
    row("Directional Split:", E::IDC_DIRECTIONAL, false, E::kFractionHint);
    row("Growth Factor:", E::IDC_GROWTH, false);
    row("ESAL Factor:", E::IDC_ESAL_FACTOR, false);
    row("Years:", E::IDC_YEARS, false);
    row("ESAL", E::IDC_ESAL, true);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    SetSizer(top);
    BindControls();
}

SeasonPageWindow::SeasonPageWindow(wxWindow* parent, CSeasonPg& model) : PageWindow(parent, model) {
    using S = CSeasonPg;
    // Periods 1..12 on the left, 13..24 on the right: period, modulus, damage.
    auto* grid = new wxFlexGridSizer(7, wxSize(6, 3));
    // The empty fourth heading stands over the gap between the two halves.
    for (const char* h : {"Period", "Modulus", "Damage", "", "Period", "Modulus", "Damage"})
        grid->Add(new wxStaticText(this, wxID_ANY, h));
    for (int i = 0; i < S::kPeriods / 2; ++i) {
        // Each grid row holds two periods half the table apart. With 24 periods, i = 0 gives
        // indexes 0 and 12, labelled 1 and 13, and i = 11 gives 11 and 23, labelled 12 and 24. As
        // the fields are created in this order, Tab goes across a row before it goes down.
        for (int k : {i, i + S::kPeriods / 2}) {
            grid->Add(new wxStaticText(this, wxID_ANY, std::to_string(k + 1)), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(Edit(this, S::kModulusIds[k], 80));
            grid->Add(Edit(this, S::kDamageIds[k], 70, true));
            // Only the left half is followed by a spacer, which makes 3 + 1 + 3 = 7 cells, exactly
            // one grid row.
            if (k == i) grid->AddSpacer(16);
        }
    }
    auto* results = new wxFlexGridSizer(2, wxSize(8, 4));
    results->Add(new wxStaticText(this, wxID_ANY, "Average Damage:"), 0, wxALIGN_CENTER_VERTICAL);
    results->Add(Edit(this, S::IDC_AVERAGE_DAMAGE, 80, true));
    results->Add(new wxStaticText(this, wxID_ANY, "Effective Roadbed Modulus:"), 0, wxALIGN_CENTER_VERTICAL);
    results->Add(Edit(this, S::IDC_EFFECTIVE_MODULUS, 80, true));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(results, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    BindControls();
}

}  // namespace pages
}  // namespace zk
