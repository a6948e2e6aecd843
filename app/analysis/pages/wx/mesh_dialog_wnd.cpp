#include "app/analysis/pages/wx/mesh_dialog_wnd.h"

#include "app/core/listctrl/wx/sort_list_ctrl.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zk {
namespace pages {

namespace {
constexpr int kListWidth = 300;
}

MeshDialogWindow::MeshDialogWindow(wxWindow* parent, CMeshDlg& model)
    : PageWindow(parent, model), mesh_(model), lists_(this) {
    // The mesh lists never sort: their rows are the zones and layers in order.
    ranges_ = new zk_list::CSortListCtrl(this, CMeshDlg::IDC_RANGE_LIST, false, wxDefaultPosition,
                                         wxSize(kListWidth, 120));
    ranges_->SetGridLines(true, true);
    ranges_->InsertColumn(0, "Range (a = contact radius)", wxLIST_FORMAT_LEFT, kListWidth / 2);
    ranges_->InsertColumn(1, "No. of Elements", wxLIST_FORMAT_LEFT, kListWidth / 2);

    layers_ = new zk_list::CSortListCtrl(this, CMeshDlg::IDC_LAYER_LIST, false, wxDefaultPosition,
                                         wxSize(kListWidth, 150));
    layers_->SetGridLines(true, true);
    layers_->InsertColumn(0, "Layer", wxLIST_FORMAT_LEFT, kListWidth / 2);
    layers_->InsertColumn(1, "Thickness", wxLIST_FORMAT_LEFT, kListWidth / 4);
    layers_->InsertColumn(2, "# Elements", wxLIST_FORMAT_LEFT, kListWidth / 4);

    auto group = [this](const char* title, zk_list::CSortListCtrl* list, int editId) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        box->Add(list, 1, wxEXPAND | wxALL, 6);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "Modify No. of Elements"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
        // Controls are the page's children so the page finds them by id.
        row->Add(new wxTextCtrl(this, editId, wxEmptyString, wxDefaultPosition, wxSize(60, -1)), 0);
        box->Add(row, 0, wxALL, 6);
        return box;
    };
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group("Horizontal", ranges_, CMeshDlg::IDC_RANGE_COUNT), 1, wxEXPAND | wxALL, 8);
    top->Add(group("Vertical", layers_, CMeshDlg::IDC_LAYER_COUNT), 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, CMeshDlg::IDC_DEFAULT, "Default"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, CMeshDlg::IDC_HELP, "Help"), 0);
    top->Add(buttons, 0, wxLEFT | wxBOTTOM, 8);
    SetSizer(top);

    BindList(ranges_);
    BindList(layers_);
    mesh_.SetLists(&lists_);
    BindControls();
}

MeshDialogWindow::~MeshDialogWindow() { mesh_.SetLists(nullptr); }

void MeshDialogWindow::BindList(zk_list::CSortListCtrl* list) {
    const int id = list->GetId();
    // A count typed and left is checked before the edit shows another row.
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this, id](wxListEvent&) {
        if (RunFieldChecks()) mesh_.OnListSelection(id);
    });
    list->Bind(wxEVT_CHILD_FOCUS, [this, id](wxChildFocusEvent& e) {
        e.Skip();
        CallAfter([this, id] {
            if (IsShownInSheet() && RunFieldChecks()) mesh_.OnListSelection(id);
        });
    });
}

}  // namespace pages
}  // namespace zk
