#pragma once
// What the data dialogs see of their list boxes, combo boxes and scroll
// bars, by control id. The wx windows implement it over real controls;
// tests implement it over a table.
#include <string>
#include <vector>

namespace zk {
namespace pages {

class ListBoxAccess {
public:
    virtual ~ListBoxAccess() = default;
    // Replaces the items of a list box or drop-down list; nothing selected.
    virtual void SetItems(int id, const std::vector<std::string>& items) = 0;
    // Positions of the selected items, ascending.
    virtual std::vector<int> GetSelections(int id) const = 0;
    // Selects (or clears) one item of a list box; -1: every item.
    virtual void SetSelected(int id, int index, bool selected) = 0;
    // The one selected item of a drop-down list, -1 when none is.
    virtual int GetCurSel(int id) const = 0;
    virtual void SetCurSel(int id, int index) = 0;
};

class ScrollBarAccess {
public:
    virtual ~ScrollBarAccess() = default;
    // Range minimum..maximum, one position per page, thumb at `position`.
    virtual void SetScrollBar(int id, int position, int minimum, int maximum) = 0;
};

// Scroll requests as the framework reports them.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

}  // namespace pages
}  // namespace zk
