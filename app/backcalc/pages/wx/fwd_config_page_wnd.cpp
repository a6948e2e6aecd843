/*
 * Builds a three-column form of wx controls whose ids come from CFWDConfgPg, and installs two
 * callbacks in that page: one refills the type list, the other asks for a definition file. The
 * constructor makes the controls first, then the callbacks, then calls BindControls. The
 * destructor clears both callbacks, since they capture this window.
 */
#include "app/backcalc/pages/wx/fwd_config_page_wnd.h"
#include "platform/wx/open_file_wx.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CFWDConfgPgWindow::CFWDConfgPgWindow(wxWindow* parent, CFWDConfgPg& model) : PageWindow(parent, model), m_page(model) {
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 8));
    m_types = new wxComboBox(this, CFWDConfgPg::IDC_TYPE, wxEmptyString, wxDefaultPosition, wxSize(220, -1),
                             wxArrayString(), wxCB_READONLY);
    grid->Add(new wxStaticText(this, wxID_ANY, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_types, 0, wxEXPAND);
    grid->Add(new wxButton(this, CFWDConfgPg::IDC_NEW_TYPE, "New Type..."), 0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Number of Sensors:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, CFWDConfgPg::IDC_SENSOR_COUNT, wxEmptyString, wxDefaultPosition, wxSize(60, -1)), 0);
    // This row has no third control, so an empty cell is needed to keep the next label in the
    // first column.
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Load Plate Radius:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, CFWDConfgPg::IDC_PLATE_RADIUS, wxEmptyString, wxDefaultPosition, wxSize(60, -1)), 0);
    grid->Add(new wxStaticText(this, CFWDConfgPg::IDC_RADIUS_UNIT, "inches"), 0, wxALIGN_CENTER_VERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    SetSizer(top);

    m_page.m_showTypeList = [this](const std::vector<std::string>& names) {
        // Clearing first makes each call replace the whole list, so names from an earlier call do
        // not pile up.
        m_types->Clear();
        for (const std::string& n : names) m_types->Append(wxString::FromUTF8(n));
    };
    m_page.m_chooseDefinitionFile = [this]() {
        return zk::ChooseFileToOpen(this, "Open", wxEmptyString, "*.dfn", "Defintion files (*.dfn)|*.dfn")
            .utf8_string();
    };
    BindControls();
}

CFWDConfgPgWindow::~CFWDConfgPgWindow() {
    // The page outlives its window.
    m_page.m_showTypeList = nullptr;
    m_page.m_chooseDefinitionFile = nullptr;
}
