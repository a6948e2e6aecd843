#include "app/backcalc/pages/wx/bk_page_windows.h"

#include "app/core/pages/wx/data_sheet.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const wxSize kNumber(80, -1);

wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY) {
    return new wxStaticText(parent, id, wxString::FromUTF8(text));
}

wxTextCtrl* Edit(wxWindow* parent, int id, wxSize size = kNumber, long style = 0) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, style);
}

// A label, an edit and an optional unit label in a row of a three-column grid.
void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const char* label, int editId, int unitId = 0,
            const std::string& unit = std::string(), int maxChars = 0) {
    grid->Add(Label(parent, label), 0, wxALIGN_CENTER_VERTICAL);
    wxTextCtrl* edit = Edit(parent, editId);
    if (maxChars > 0) edit->SetMaxLength(static_cast<unsigned long>(maxChars));
    grid->Add(edit, 0);
    if (unitId != 0)
        grid->Add(new wxStaticText(parent, unitId, wxString::FromUTF8(unit)), 0, wxALIGN_CENTER_VERTICAL);
    else
        grid->AddSpacer(0);
}

}  // namespace

// --- Material Properties ---

CRdlLayerDataPgWindow::CRdlLayerDataPgWindow(wxWindow* parent, CRdlLayerDataPg& model) : PageWindow(parent, model) {
    using P = CRdlLayerDataPg;
    auto* count = new wxBoxSizer(wxHORIZONTAL);
    count->Add(Label(this, "Number of Layers:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    count->Add(Edit(this, P::IDC_LAYER_COUNT, wxSize(50, -1)), 0, wxALIGN_CENTER_VERTICAL);

    auto* grid = new wxFlexGridSizer(4, wxSize(6, 4));
    grid->AddGrowableCol(1);
    grid->Add(Label(this, "Layer"), 0, wxALIGN_BOTTOM);
    grid->Add(Label(this, "Name"), 0, wxALIGN_BOTTOM);
    grid->Add(new wxStaticText(this, P::IDC_THICKNESS_LABEL, P::UnitLabel(P::IDC_THICKNESS_LABEL, false)), 0,
              wxALIGN_BOTTOM);
    grid->Add(Label(this, "Poisson's\nRatio"), 0, wxALIGN_BOTTOM);
    for (int r = 0; r < P::kRows; ++r) {
        grid->Add(new wxStaticText(this, wxID_ANY, std::to_string(r + 1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL);
        grid->Add(Edit(this, P::kNameIds[r], wxSize(150, -1)), 1, wxEXPAND);
        grid->Add(Edit(this, P::kThicknessIds[r]));
        grid->Add(Edit(this, P::kPoissonIds[r]));
    }

    auto* improve = new wxBoxSizer(wxHORIZONTAL);
    improve->Add(Label(this, "Allow Program to Improve AC Thickness?"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    improve->Add(new wxRadioButton(this, P::IDC_IMPROVE_YES, "Yes", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    improve->Add(new wxRadioButton(this, P::IDC_IMPROVE_NO, "No"), 0, wxALIGN_CENTER_VERTICAL);
    auto* variation = new wxBoxSizer(wxHORIZONTAL);
    variation->Add(Label(this, "Max. Expected Thickness Variation +/-"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    variation->Add(Edit(this, P::IDC_VARIATION), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    variation->Add(new wxStaticText(this, P::IDC_VARIATION_UNIT, P::UnitLabel(P::IDC_VARIATION_UNIT, false)), 0,
                   wxALIGN_CENTER_VERTICAL);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(count, 0, wxALL, 10);
    top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(improve, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(variation, 0, wxALL, 10);
    SetSizer(top);
    BindControls();
}

// --- Sensor Info. ---

CRdlSensorPgWindow::CRdlSensorPgWindow(wxWindow* parent, CRdlSensorPg& model)
    : PageWindow(parent, model), m_page(model) {
    using P = CRdlSensorPg;
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    grid->Add(Label(this, "Sensor\nNo."), 0, wxALIGN_BOTTOM);
    grid->Add(new wxStaticText(this, P::IDC_LOCATION_LABEL, P::UnitLabel(false)), 0, wxALIGN_BOTTOM);
    grid->Add(Label(this, "Weight"), 0, wxALIGN_BOTTOM);
    for (int r = 0; r < P::kVisibleRows; ++r) {
        grid->Add(new wxStaticText(this, P::kNumberIds[r], wxEmptyString, wxDefaultPosition, wxSize(40, -1)), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(Edit(this, P::kLocationIds[r]));
        grid->Add(Edit(this, P::kWeightIds[r]));
    }
    m_scroll = new wxScrollBar(this, P::IDC_SCROLL, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_scroll->SetScrollbar(0, 1, 1, 1);
    m_scroll->Hide();
    auto* table = new wxBoxSizer(wxHORIZONTAL);
    table->Add(grid, 0);
    table->Add(m_scroll, 0, wxEXPAND | wxLEFT, 4);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, P::IDC_DEFAULT_LAYOUT1, "Default Layout 1"), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, P::IDC_DEFAULT_LAYOUT2, "Default Layout 2"), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, P::IDC_DEFAULT_WEIGHTS, "Default Weights"), 0, wxEXPAND);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(table, 0, wxALL, 10);
    top->Add(buttons, 0, wxALL, 10);
    SetSizer(top);

    // One position per sensor row; the page decides the range.
    m_page.m_setScrollBar = [this](bool shown, int highest, int pos) {
        if (shown) m_scroll->SetScrollbar(pos, 1, highest + 1, 1);
        if (m_scroll->IsShown() != shown) {
            m_scroll->Show(shown);
            Layout();
        }
    };
    m_scroll->Bind(wxEVT_SCROLL_LINEUP, &CRdlSensorPgWindow::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_LINEDOWN, &CRdlSensorPgWindow::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_PAGEUP, &CRdlSensorPgWindow::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_PAGEDOWN, &CRdlSensorPgWindow::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_THUMBTRACK, &CRdlSensorPgWindow::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_THUMBRELEASE, &CRdlSensorPgWindow::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_CHANGED, &CRdlSensorPgWindow::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_TOP, &CRdlSensorPgWindow::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_BOTTOM, &CRdlSensorPgWindow::OnScroll, this);
    BindControls();
}

CRdlSensorPgWindow::~CRdlSensorPgWindow() { m_page.m_setScrollBar = nullptr; }

void CRdlSensorPgWindow::OnScroll(wxScrollEvent& e) {
    // A field left for the scroll bar is checked before the rows move.
    RunFieldChecks();
    const wxEventType t = e.GetEventType();
    using P = CRdlSensorPg;
    if (t == wxEVT_SCROLL_LINEUP)
        m_page.OnScroll(P::kLineUp);
    else if (t == wxEVT_SCROLL_LINEDOWN)
        m_page.OnScroll(P::kLineDown);
    else if (t == wxEVT_SCROLL_PAGEUP || t == wxEVT_SCROLL_TOP)
        m_page.OnScroll(P::kPageUp);
    else if (t == wxEVT_SCROLL_PAGEDOWN || t == wxEVT_SCROLL_BOTTOM)
        m_page.OnScroll(P::kPageDown);
    else if (t == wxEVT_SCROLL_THUMBTRACK)
        m_page.OnScroll(P::kThumbTrack, e.GetPosition());
    else
        m_page.OnScroll(P::kThumbPosition, e.GetPosition());
}

// --- More temperature correction parameters ---

CMoreTempDlgWindow::CMoreTempDlgWindow(wxWindow* parent, CMoreTempDlg& model) : PageWindow(parent, model) {
    using D = CMoreTempDlg;
    static const char* const kLabels[D::kParameters] = {"Thermal Diffusivity:",
                                                        "Zenith Angle:",
                                                        "Transmission Coeff.:",
                                                        "Solar Absorptivity:",
                                                        "Emissivity:",
                                                        "Thermal Conductivity:",
                                                        "Surface Heat Transfer Coeff.:",
                                                        "Atmospheric Radiation Coeff.:",
                                                        "Depth x at which Tx is measured:",
                                                        "Temp. difference at max. air temperature:",
                                                        "Temp. difference at min. air temperature:"};
    static const int kUnits[D::kParameters] = {
        D::IDC_DIFFUSIVITY_UNIT, 0, 0, 0, 0, D::IDC_CONDUCTIVITY_UNIT, 0, 0, D::IDC_DEPTH_UNIT, D::IDC_DIFF_UNIT_MAX,
        D::IDC_DIFF_UNIT_MIN};
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    AddRow(grid, this, "Crossing Time:", D::IDC_CROSSING_TIME, 0, std::string(), D::kMaxTimeChars);
    for (int i = 0; i < D::kParameters; ++i)
        AddRow(grid, this, kLabels[i], D::kParameterIds[i], kUnits[i], D::UnitLabel(kUnits[i], false));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    SetSizer(top);
    BindControls();
}

// --- Temperature Correction ---

CTempCorrectionPgWindow::CTempCorrectionPgWindow(wxWindow* parent, CTempCorrectionPg& model)
    : PageWindow(parent, model), m_page(model) {
    using P = CTempCorrectionPg;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxRadioButton(this, P::IDC_STATISTICAL, "Statistical Prediction", wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP),
             0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(new wxRadioButton(this, P::IDC_THERMODYNAMIC, "Thermodynamic Prediction"), 0, wxLEFT | wxRIGHT | wxTOP,
             10);
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    AddRow(grid, this, "Yesterday's Maximum Air Temperature:", P::IDC_MAX_TEMPERATURE, P::IDC_MAX_UNIT, "(F)");
    AddRow(grid, this, "Time at Yesterday's Max. Temperature:", P::IDC_TIME_OF_MAX, 0, std::string(), P::kMaxTimeChars);
    AddRow(grid, this, "Today's Minimum Air Temperature:", P::IDC_MIN_TEMPERATURE, P::IDC_MIN_UNIT, "(F)");
    AddRow(grid, this, "Time at Today's Min. Temperature:", P::IDC_TIME_OF_MIN, 0, std::string(), P::kMaxTimeChars);
    top->Add(grid, 0, wxALL, 10);
    top->Add(new wxButton(this, P::IDC_MORE, "More..."), 0, wxLEFT | wxBOTTOM, 10);
    SetSizer(top);

    m_page.m_runMoreDialog = [this](CMoreTempDlg& dlg) {
        zk::pages::DataSheet sheet(this, CMoreTempDlg::kCaption, zk::pages::DataSheet::Style::Dialog);
        sheet.AddPage(new CMoreTempDlgWindow(sheet.PageParent(), dlg));
        sheet.ShowModal();
    };
    BindControls();
}

CTempCorrectionPgWindow::~CTempCorrectionPgWindow() { m_page.m_runMoreDialog = nullptr; }

// --- Convergence Control ---

CConvCtrlPgWindow::CConvCtrlPgWindow(wxWindow* parent, CConvCtrlPg& model) : PageWindow(parent, model) {
    using P = CConvCtrlPg;
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    AddRow(grid, this, "Gradient Matrix Interval:", P::IDC_GRADIENT_INTERVAL);
    AddRow(grid, this, "Maximum Iterations:", P::IDC_MAX_ITERATIONS);
    AddRow(grid, this, "Modulus Tolerance (%):", P::IDC_MODULUS_TOLERANCE);
    AddRow(grid, this, "RMS Tolerance (%):", P::IDC_RMS_TOLERANCE);
    AddRow(grid, this, "Deflection Decimals:", P::IDC_DEFLECTION_DECIMALS);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    SetSizer(top);
    BindControls();
}

// --- Seed Moduli ---

CSeedPageWindow::CSeedPageWindow(wxWindow* parent, CSeedPage& model) : PageWindow(parent, model) {
    using P = CSeedPage;
    auto* grid = new wxFlexGridSizer(4, wxSize(6, 4));
    grid->AddGrowableCol(0);
    grid->Add(Label(this, "Layer"), 0, wxALIGN_BOTTOM);
    for (int id : {P::IDC_SEED_LABEL, P::IDC_MINIMUM_LABEL, P::IDC_MAXIMUM_LABEL})
        grid->Add(new wxStaticText(this, id, P::UnitLabel(id, false)), 0, wxALIGN_BOTTOM);
    for (int r = 0; r < P::kRows; ++r) {
        grid->Add(Edit(this, P::kNameIds[r], wxSize(150, -1), wxTE_READONLY), 1, wxEXPAND);
        // A modulus in kPa runs to eight digits and a decimal.
        grid->Add(zk::pages::FitToText(Edit(this, P::kSeedIds[r]), "99999999.9"));
        grid->Add(zk::pages::FitToText(Edit(this, P::kMinimumIds[r]), "99999999.9"));
        grid->Add(zk::pages::FitToText(Edit(this, P::kMaximumIds[r]), "99999999.9"));
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);
    BindControls();
}
