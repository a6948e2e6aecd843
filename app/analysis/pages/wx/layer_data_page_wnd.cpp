#include "app/analysis/pages/wx/layer_data_page_wnd.h"

#include "app/analysis/pages/wx/material_page_wnd.h"
#include "app/core/listctrl/wx/sort_list_ctrl.h"
#include "app/core/pages/wx/data_sheet.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zk {
namespace pages {

using L = CLayerDataPage;

LayerDataPageWindow::LayerDataPageWindow(wxWindow* parent, CLayerDataPage& model)
    : PageWindow(parent, model), page_(model), lists_(this) {
    // Made in the order the keyboard visits them: the count, the list,
    // the type of the layer chosen in it, its material properties.
    auto* count = new wxBoxSizer(wxHORIZONTAL);
    count->Add(new wxStaticText(this, wxID_ANY, "Number of Layers:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* edit = new wxTextCtrl(this, L::IDC_LAYERS, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    count->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    count->Add(BuddySpin(this, L::IDC_SPIN, edit, L::kMinLayers, L::kMaxLayers), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
               8);
    count->Add(new wxButton(this, L::IDC_CHANGE, "Change"), 0, wxALIGN_CENTER_VERTICAL);

    list_ = new zk::list::CSortListCtrl(this, L::IDC_LAYER_LIST, true, wxDefaultPosition, wxSize(330, 160));
    list_->SetGridLines(true, true);
    const int width = list_->GetClientSize().x > 0 ? list_->GetClientSize().x : 330;
    list_->InsertColumn(0, "Layers (from top)", wxLIST_FORMAT_LEFT, width * 2 / 3);
    list_->InsertColumn(1, "Thickness", wxLIST_FORMAT_CENTRE, width / 3);

    auto* types = new wxBoxSizer(wxHORIZONTAL);
    types->Add(new wxRadioButton(this, L::IDC_LINEAR, "Linear", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
               wxRIGHT, 12);
    types->Add(new wxRadioButton(this, L::IDC_GRANULAR, "Granular"), 0, wxRIGHT, 12);
    types->Add(new wxRadioButton(this, L::IDC_COHESIVE, "Cohesive"), 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(count, 0, wxALL, 10);
    top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(types, 0, wxALL, 10);
    top->Add(new wxButton(this, L::IDC_MATERIAL_PROPERTIES, "Material Properties"), 0, wxLEFT | wxBOTTOM, 10);
    SetSizer(top);

    // Typing a count or turning the spin offers "Change".
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();  // the spin follows the text too
        page_.OnCountEdited();
    });
    // The list's rows are known by their layer, so a sorted list still
    // selects the right one. The list keeps the focus it gains: its arrow
    // keys choose the layer whose type the radios show and set, and Tab
    // goes on to them.
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { page_.OnListSelection(); });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        page_.OnListSelection();
        if (RunFieldChecks())
            Checking([this] {
                page_.OnMaterialProperties();
                return true;
            });
    });
    list_->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
        e.Skip();
        CallAfter([this] {
            if (IsShownInSheet()) page_.OnListSelection();
        });
    });

    page_.SetLists(&lists_);
    page_.m_runMaterialSheet = [this](std::vector<std::unique_ptr<CMaterialPage>>& pages, int firstTab) {
        return RunMaterialSheet(pages, firstTab);
    };
    BindControls();
}

LayerDataPageWindow::~LayerDataPageWindow() {
    page_.SetLists(nullptr);
    page_.m_runMaterialSheet = nullptr;
}

bool LayerDataPageWindow::RunMaterialSheet(std::vector<std::unique_ptr<CMaterialPage>>& pages, int firstTab) {
    DataSheet sheet(this, L::kMaterialSheetCaption, DataSheet::Style::Tabs);
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (PageWindow* w = MakeMaterialPageWindow(sheet.PageParent(), *pages[i]))
            sheet.AddPage(w, L::LayerLabel(static_cast<int>(i) + 1));
    sheet.Start();
    sheet.SelectTab(firstTab);
    return sheet.ShowModal() == wxID_OK;
}

}  // namespace pages
}  // namespace zk
