#include "app/analysis/pages/wx/list_window_access.h"

#include "app/core/listctrl/wx/sort_list_ctrl.h"

namespace zk {
namespace pages {

zk::list::CSortListCtrl* ListWindowAccess::List(int listId) const {
    return owner_ ? dynamic_cast<zk::list::CSortListCtrl*>(owner_->FindWindow(listId)) : nullptr;
}

long ListWindowAccess::PlaceOf(zk::list::CSortListCtrl* list, int index) const {
    if (index < 0) return -1;
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemData(row) == static_cast<wxUIntPtr>(index)) return row;
    return -1;
}

void ListWindowAccess::SetRows(int listId, const std::vector<std::vector<std::string>>& rows) {
    zk::list::CSortListCtrl* list = List(listId);
    if (!list) return;
    list->DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long row =
            list->InsertItem(static_cast<long>(i), rows[i].empty() ? wxString() : wxString::FromUTF8(rows[i][0]));
        for (std::size_t c = 1; c < rows[i].size(); ++c)
            list->SetItemText(row, static_cast<int>(c), wxString::FromUTF8(rows[i][c]));
        list->SetItemData(row, static_cast<wxUIntPtr>(i));
    }
}

void ListWindowAccess::SetCell(int listId, int index, int column, const std::string& text) {
    zk::list::CSortListCtrl* list = List(listId);
    if (!list) return;
    const long row = PlaceOf(list, index);
    if (row >= 0) list->SetItemText(row, column, wxString::FromUTF8(text));
}

void ListWindowAccess::SelectRow(int listId, int index) {
    if (zk::list::CSortListCtrl* list = List(listId)) list->SelectItem(PlaceOf(list, index));
}

int ListWindowAccess::SelectedRow(int listId) const {
    zk::list::CSortListCtrl* list = List(listId);
    if (!list) return -1;
    const long row = list->GetSelectedItem();
    return row < 0 ? -1 : static_cast<int>(list->GetItemData(row));
}

}  // namespace pages
}  // namespace zk
