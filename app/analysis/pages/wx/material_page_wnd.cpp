#include "app/analysis/pages/wx/material_page_wnd.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zk {
namespace pages {

namespace {

using M = CMaterialPage;

// Wide enough for a modulus or K1 in kPa (eight digits).
wxTextCtrl* Edit(wxWindow* parent, int id, bool readOnly = false) {
    return FitToText(
        new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1), readOnly ? wxTE_READONLY : 0),
        "99999999");
}

// Label and edit rows in two columns.
class Rows {
public:
    explicit Rows(wxWindow* parent) : parent_(parent), grid_(new wxFlexGridSizer(2, wxSize(10, 6))) {
        grid_->AddGrowableCol(1);
    }
    void Add(int labelId, const wxString& label, int editId) {
        grid_->Add(new wxStaticText(parent_, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
        grid_->Add(Edit(parent_, editId), 1, wxEXPAND);
    }
    wxFlexGridSizer* Sizer() { return grid_; }

private:
    wxWindow* parent_;
    wxFlexGridSizer* grid_;
};

void Finish(PageWindow* page, wxSizer* body) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    page->SetSizer(top);
}

}  // namespace

AsphaltPageWindow::AsphaltPageWindow(wxWindow* parent, CAsphaltPage& model) : PageWindow(parent, model) {
    Rows rows(this);
    rows.Add(wxID_ANY, "Name:", M::IDC_NAME);
    rows.Add(M::IDC_THICKNESS_UNIT, "Thickness (inches)", M::IDC_THICKNESS);
    rows.Add(M::IDC_MODULUS_UNIT, "Modulus (psi)", M::IDC_MODULUS);
    rows.Add(wxID_ANY, "Poisson's Ratio", M::IDC_POISSON);
    rows.Add(M::IDC_DENSITY_UNIT, "Density (lb/cu.ft)", M::IDC_DENSITY);
    rows.Add(wxID_ANY, "Ko", M::IDC_KO);
    Finish(this, rows.Sizer());
    BindControls();
}

Asphalt1PageWindow::Asphalt1PageWindow(wxWindow* parent, CAsphalt1Page& model) : PageWindow(parent, model) {
    using A = CAsphalt1Page;
    auto* name = new wxBoxSizer(wxHORIZONTAL);
    name->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    name->Add(new wxTextCtrl(this, M::IDC_NAME), 1, wxEXPAND);

    auto* grid = new wxFlexGridSizer(A::kColumns + 1, wxSize(6, 6));
    const int heads[A::kColumns] = {A::IDC_THICK_HEAD, A::IDC_MOD_HEAD, A::IDC_DENS_HEAD, wxID_ANY, wxID_ANY};
    const char* headTexts[A::kColumns] = {"Thickness\n(inches)", "Modulus\n(psi)", "Density\n(lb/cu.ft)",
                                          "Poisson's\nRatio", "Ko"};
    grid->AddSpacer(1);
    for (int c = 0; c < A::kColumns; ++c)
        grid->Add(
            new wxStaticText(this, heads[c], headTexts[c], wxDefaultPosition, wxDefaultSize, wxALIGN_CENTER_HORIZONTAL),
            0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
    const char* rowNames[A::kRows] = {"Surface", "Leveling", "Base", "Combined"};
    for (int r = 0; r < A::kRows; ++r) {
        grid->Add(new wxStaticText(this, wxID_ANY, rowNames[r]), 0, wxALIGN_CENTER_VERTICAL);
        for (int c = 0; c < A::kColumns; ++c) grid->Add(Edit(this, A::kIds[r][c], r == A::kCombined), 0);
    }
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(name, 0, wxEXPAND | wxBOTTOM, 10);
    body->Add(grid, 1, wxEXPAND);
    Finish(this, body);
    BindControls();
}

GranularPageWindow::GranularPageWindow(wxWindow* parent, CGranularPage& model) : PageWindow(parent, model) {
    using G = CGranularPage;
    Rows rows(this);
    rows.Add(wxID_ANY, "Name:", M::IDC_NAME);
    rows.Add(M::IDC_THICKNESS_UNIT, "Thickness (inches)", M::IDC_THICKNESS);
    rows.Add(wxID_ANY, "Poisson's Ratio", M::IDC_POISSON);
    rows.Add(M::IDC_COHESION_UNIT, "Cohesion (lb/sq.ft)", M::IDC_COHESION);
    // The Greek labels: phi for the friction angle, theta and sigma 3 for
    // the two models.
    rows.Add(wxID_ANY, wxString::FromUTF8("\xCF\x86"), M::IDC_FRICTION);
    rows.Add(M::IDC_DENSITY_UNIT, "Density (lb/cu.ft)", M::IDC_DENSITY);
    rows.Add(wxID_ANY, "Ko", M::IDC_KO);
    rows.Add(M::IDC_K1_UNIT, "K1 (psi)", M::IDC_K1);
    rows.Add(wxID_ANY, "K2", M::IDC_K2);
    auto* models = new wxBoxSizer(wxHORIZONTAL);
    models->Add(new wxRadioButton(this, G::IDC_MODEL_THETA, wxString::FromUTF8("1: K-\xCE\xB8"), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP),
                0, wxRIGHT, 16);
    models->Add(new wxRadioButton(this, G::IDC_MODEL_SIGMA3,
                                  wxString::FromUTF8("2: K-\xCF\x83"
                                                     "3")),
                0);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(rows.Sizer(), 1, wxEXPAND);
    body->Add(models, 0, wxTOP, 10);
    Finish(this, body);
    BindControls();
}

CohesivePageWindow::CohesivePageWindow(wxWindow* parent, CCohesivePage& model) : PageWindow(parent, model) {
    Rows rows(this);
    rows.Add(wxID_ANY, "Name:", M::IDC_NAME);
    rows.Add(M::IDC_THICKNESS_UNIT, "Thickness (inches)", M::IDC_THICKNESS);
    rows.Add(wxID_ANY, "Poisson's Ratio", M::IDC_POISSON);
    rows.Add(M::IDC_COHESION_UNIT, "Cohesion (lb/sq.ft)", M::IDC_COHESION);
    rows.Add(wxID_ANY, wxString::FromUTF8("\xCF\x86"), M::IDC_FRICTION);
    rows.Add(M::IDC_DENSITY_UNIT, "Density (lb/cu.ft)", M::IDC_DENSITY);
    rows.Add(wxID_ANY, "Ko", M::IDC_KO);
    rows.Add(M::IDC_K1_UNIT, "K1 (psi)", M::IDC_K1);
    rows.Add(M::IDC_K2_UNIT, "K2 (psi)", M::IDC_K2);
    rows.Add(wxID_ANY, "K3", M::IDC_K3);
    rows.Add(wxID_ANY, "K4", M::IDC_K4);
    Finish(this, rows.Sizer());
    BindControls();
}

PageWindow* MakeMaterialPageWindow(wxWindow* parent, CMaterialPage& model) {
    if (auto* p = dynamic_cast<CAsphalt1Page*>(&model)) return new Asphalt1PageWindow(parent, *p);
    if (auto* p = dynamic_cast<CAsphaltPage*>(&model)) return new AsphaltPageWindow(parent, *p);
    if (auto* p = dynamic_cast<CGranularPage*>(&model)) return new GranularPageWindow(parent, *p);
    if (auto* p = dynamic_cast<CCohesivePage*>(&model)) return new CohesivePageWindow(parent, *p);
    return nullptr;
}

}  // namespace pages
}  // namespace zk
