#include "app/core/pages/wx/performance_page_wnd.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zk {
namespace pages {

PerformancePageWindow::PerformancePageWindow(wxWindow* parent, CPerformancePage& model) : PageWindow(parent, model) {
    using P = CPerformancePage;
    auto* question = new wxBoxSizer(wxHORIZONTAL);
    question->Add(new wxStaticText(this, P::IDC_QUESTION_LABEL, "Compute fatigue life and rut depth?"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    question->Add(new wxRadioButton(this, P::IDC_FATIGUE_YES, "Yes", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    question->Add(new wxRadioButton(this, P::IDC_FATIGUE_NO, "No"), 0, wxALIGN_CENTER_VERTICAL);

    auto* grid = new wxFlexGridSizer(3, wxSize(8, 6));
    grid->AddGrowableCol(1);
    // One row: label, edit field, unit label (any may carry an id).
    auto row = [&](int labelId, const char* label, int editId, int unitId, const char* unit) {
        grid->Add(new wxStaticText(this, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(
            FitToText(new wxTextCtrl(this, editId, wxEmptyString, wxDefaultPosition, wxSize(110, -1)), "999999999"), 1,
            wxEXPAND);
        auto* unitLabel = new wxStaticText(this, unitId, unit);
        grid->Add(unitLabel, 0, wxALIGN_CENTER_VERTICAL);
        return unitLabel;
    };
    row(wxID_ANY, "Wheel Load:", P::IDC_WHEEL_LOAD, P::IDC_LOAD_UNIT, "(lb.)");
    row(wxID_ANY, "Tire Pressure:", P::IDC_TIRE_PRESSURE, P::IDC_PRESSURE_UNIT, "(psi)");
    // The ESAL has no unit; its empty cell stays hidden so that the row
    // takes no room while the page hides the field.
    row(P::IDC_ESAL_LABEL, P::kEsalLabel, P::IDC_DESIGN_ESAL, wxID_ANY, "")->Hide();
    row(wxID_ANY, "Average Annual Air Temperature:", P::IDC_AIR_TEMPERATURE, P::IDC_TEMPERATURE_UNIT, "(F)");
    row(wxID_ANY, "Allowable Fatigue Damage:", P::IDC_FATIGUE_DAMAGE, wxID_ANY, "(%)");
    row(wxID_ANY, "Allowable Rut Depth:", P::IDC_RUT_DEPTH, P::IDC_RUT_UNIT, "(inches)");
    row(P::IDC_VISCOSITY_LABEL, P::kViscosityLabel, P::IDC_VISCOSITY, P::IDC_VISCOSITY_UNIT, "(centistoke)");
    // The design ESAL is shown by the page in overlay design only.
    FindWindow(P::IDC_ESAL_LABEL)->Hide();
    FindWindow(P::IDC_DESIGN_ESAL)->Hide();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(question, 0, wxALL, 10);
    top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    BindControls();
}

}  // namespace pages
}  // namespace zk
