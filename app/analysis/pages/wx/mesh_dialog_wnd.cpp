#include "app/analysis/pages/wx/mesh_dialog_wnd.h"

#include "app/core/listctrl/wx/sort_list_ctrl.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

namespace zk {
namespace pages {

namespace {
constexpr int kListWidth = 380;  // the range column shows its whole caption
}

MeshDialogWindow::MeshDialogWindow(wxWindow* parent, CMeshDlg& model)
    : PageWindow(parent, model), mesh_(model), lists_(this) {
    // Each group's list, label and edit are children of the group's box:
    // the toolkit places what a box's sizer lays out relative to the box,
    // so a control of the page in it would land elsewhere. The page finds
    // them by id all the same.
    auto group = [this](const char* title, int listId, int listHeight, int editId) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxStaticBox* frame = box->GetStaticBox();
        // The mesh lists never sort: their rows are the zones and layers in order.
        auto* list =
            new zk::list::CSortListCtrl(frame, listId, false, wxDefaultPosition, wxSize(kListWidth, listHeight));
        list->SetGridLines(true, true);
        box->Add(list, 1, wxEXPAND | wxALL, 6);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(frame, wxID_ANY, "Modify No. of Elements"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
        row->Add(new wxTextCtrl(frame, editId, wxEmptyString, wxDefaultPosition, wxSize(60, -1)), 0,
                 wxALIGN_CENTER_VERTICAL);
        box->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
        return std::make_pair(box, list);
    };
    auto [horizontal, ranges] = group("Horizontal", CMeshDlg::IDC_RANGE_LIST, 120, CMeshDlg::IDC_RANGE_COUNT);
    auto [vertical, layers] = group("Vertical", CMeshDlg::IDC_LAYER_LIST, 150, CMeshDlg::IDC_LAYER_COUNT);
    ranges_ = ranges;
    layers_ = layers;
    ranges_->InsertColumn(0, "Range (a = contact radius)", wxLIST_FORMAT_LEFT, kListWidth / 2);
    ranges_->InsertColumn(1, "No. of Elements", wxLIST_FORMAT_LEFT, kListWidth / 2);
    layers_->InsertColumn(0, "Layer", wxLIST_FORMAT_LEFT, kListWidth / 2);
    layers_->InsertColumn(1, "Thickness", wxLIST_FORMAT_LEFT, kListWidth / 4);
    layers_->InsertColumn(2, "# Elements", wxLIST_FORMAT_LEFT, kListWidth / 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(horizontal, 1, wxEXPAND | wxALL, 8);
    top->Add(vertical, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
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

void MeshDialogWindow::BindList(zk::list::CSortListCtrl* list) {
    const int id = list->GetId();
    // A count typed is checked before the edit shows another row, whether
    // the edit has lost the focus yet or not (GTK tells of the click first).
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this, id](wxListEvent&) {
        if (RunFieldChecks()) Checking([this, id] { return mesh_.OnListSelection(id); });
    });
    list->Bind(wxEVT_CHILD_FOCUS, [this, id](wxChildFocusEvent& e) {
        e.Skip();
        CallAfter([this, id] {
            if (IsShownInSheet() && RunFieldChecks()) Checking([this, id] { return mesh_.OnListSelection(id); });
        });
    });
}

}  // namespace pages
}  // namespace zk
