#include "app/core/pages/wx/title_page_wnd.h"

#include "platform/wx/gtk_widgets_wx.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zk {
namespace pages {

TitlePageWindow::TitlePageWindow(wxWindow* parent, CTitlePage& model) : PageWindow(parent, model) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    auto row = [&](const char* label, wxWindow* field, int flags = wxALIGN_CENTER_VERTICAL) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, flags);
        grid->Add(field, 1, wxEXPAND);
    };
    row("Control Section:", new wxTextCtrl(this, CTitlePage::IDC_CONTROL_SECTION));
    row("Job No.:", new wxTextCtrl(this, CTitlePage::IDC_JOB_NO));
    row("Lane:", new wxTextCtrl(this, CTitlePage::IDC_LANE));
    row("Route:", new wxTextCtrl(this, CTitlePage::IDC_ROUTE));
    row("Trial No.:", new wxTextCtrl(this, CTitlePage::IDC_TRIAL_NO));

    wxArrayString regions;
    for (const std::string& r : CTitlePage::SortedRegionEntries()) regions.Add(wxString::FromUTF8(r));
    auto* region =
        new wxComboBox(this, CTitlePage::IDC_REGION, wxEmptyString, wxDefaultPosition, wxDefaultSize, regions, wxCB_DROPDOWN);
    zk::gtk::OneTabStop(region);  // Tab goes on from its text; Alt+Down opens its list
    row("Region:", region);
    row("Description:",
        new wxTextCtrl(this, CTitlePage::IDC_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(320, 90),
                       wxTE_MULTILINE),
        wxALIGN_TOP);

    // Shown by the page only in the modes that use them.
    auto* layers = new wxBoxSizer(wxHORIZONTAL);
    auto* layersLabel = new wxStaticText(this, CTitlePage::IDC_LAYERS_LABEL, CTitlePage::kLayersLabel);
    auto* layersEdit = new wxTextCtrl(this, CTitlePage::IDC_LAYERS, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    auto* maxLabel = new wxStaticText(this, CTitlePage::IDC_MAX_LAYERS, "(Max. 7)");
    layers->Add(layersLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    layers->Add(layersEdit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    layers->Add(maxLabel, 0, wxALIGN_CENTER_VERTICAL);

    auto* design = new wxBoxSizer(wxVERTICAL);
    auto* newDesign = new wxRadioButton(this, CTitlePage::IDC_NEW_DESIGN, CTitlePage::kNewDesignLabel,
                                        wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* doriviz = new wxRadioButton(this, CTitlePage::IDC_DORIVIZ_DESIGN, CTitlePage::kDorivizDesignLabel);
    design->Add(newDesign, 0, wxBOTTOM, 4);
    design->Add(doriviz, 0);
    for (wxWindow* w :
         {static_cast<wxWindow*>(layersLabel), static_cast<wxWindow*>(layersEdit), static_cast<wxWindow*>(maxLabel),
          static_cast<wxWindow*>(newDesign), static_cast<wxWindow*>(doriviz)})
        w->Hide();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(layers, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    top->Add(design, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    BindControls();
}

}  // namespace pages
}  // namespace zk
