#pragma once
// What a page model sees of its report lists (the sortable list control),
// by control id. Rows are known by the index the page gave them when it
// filled the list, not by where they stand: a list sorted by a header
// click still answers for the right layer.
#include <string>
#include <vector>

namespace zk {
namespace pages {

class ListAccess {
public:
    virtual ~ListAccess() = default;
    // Replaces every row; row i gets the texts rows[i] (one per column)
    // and the index i.
    virtual void SetRows(int listId, const std::vector<std::vector<std::string>>& rows) = 0;
    // One cell of the row filled with `index`.
    virtual void SetCell(int listId, int index, int column, const std::string& text) = 0;
    // Selects the row filled with `index` (-1: none), without telling the page.
    virtual void SelectRow(int listId, int index) = 0;
    // The index of the selected row, -1 when none is selected.
    virtual int SelectedRow(int listId) const = 0;
};

}  // namespace pages
}  // namespace zk
