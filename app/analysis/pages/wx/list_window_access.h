#pragma once
// The page models' view of their report lists, over the sortable list
// controls of a window (found by control id).
#include "app/core/pages/list_access.h"

class wxWindow;

namespace zk::list {
class CSortListCtrl;
}

namespace zk {
namespace pages {

class ListWindowAccess : public ListAccess {
public:
    // The lists are looked up under `owner` by their ids.
    explicit ListWindowAccess(wxWindow* owner) : owner_(owner) {}

    void SetRows(int listId, const std::vector<std::vector<std::string>>& rows) override;
    void SetCell(int listId, int index, int column, const std::string& text) override;
    void SelectRow(int listId, int index) override;
    int SelectedRow(int listId) const override;

    zk::list::CSortListCtrl* List(int listId) const;

private:
    // Where the row filled with `index` stands now (-1 when none).
    long PlaceOf(zk::list::CSortListCtrl* list, int index) const;

    wxWindow* owner_;
};

}  // namespace pages
}  // namespace zk
