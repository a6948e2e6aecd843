#pragma once
// The report list of the layer and mesh tables: it draws its rows itself
// (texts too wide for their cell end in "...", optional grid lines) and,
// unless made with fixed headers, sorts its rows by a column's text when
// that column's header is clicked (again: the other way round).
//
// The calls follow the list controls the pages were written against:
// InsertColumn, InsertItem, SetItemText, SetItemData, GetSelectedItem ...
// It sends wxEVT_LIST_ITEM_SELECTED and wxEVT_LIST_ITEM_ACTIVATED (with
// the row index) and, after a sort, wxEVT_LIST_COL_CLICK.
#include "app/core/listctrl/sort_list_rules.h"

#include <wx/containr.h>
#include <wx/listbase.h>
#include <wx/window.h>

#include <vector>

class wxHeaderCtrlEvent;
class wxImageList;

namespace zk::list {

class CSortListBody;
class CSortListHeader;

// The keyboard reaches the rows, not the frame around them: Tab gives the
// focus to the body, whose arrow keys choose a row.
class CSortListCtrl : public wxNavigationEnabled<wxWindow> {
public:
    // `sortable` false: the headers are no buttons and the rows never sort.
    CSortListCtrl(wxWindow* parent, wxWindowID id, bool sortable = true, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

    // Grid lines along the bottom and the right edge of each cell; the
    // owners set both before they insert the columns.
    void SetGridLines(bool horizontal, bool vertical);
    bool HasHorizontalGrid() const { return horzGrid_; }
    bool HasVerticalGrid() const { return vertGrid_; }

    int InsertColumn(int col, const wxString& heading, int format = wxLIST_FORMAT_LEFT, int width = 80);
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    int GetColumnWidth(int col) const;
    bool SetColumnWidth(int col, int width);

    long InsertItem(long index, const wxString& text);
    bool SetItemText(long item, int col, const wxString& text);
    wxString GetItemText(long item, int col = 0) const;
    bool SetItemData(long item, wxUIntPtr data);
    wxUIntPtr GetItemData(long item) const;
    bool SetItemImage(long item, int image);
    bool DeleteItem(long item);
    bool DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(rows_.size()); }

    // The one selected row, -1 when none.
    long GetSelectedItem() const { return selected_; }
    void SelectItem(long item);  // -1: none; no event
    long GetFocusedItem() const { return focused_; }

    // Small images in front of the first column (not owned).
    void SetSmallImageList(wxImageList* images);

    // What a header click does (also callable by the owner).
    void OnColumnClick(int column);
    const SortState& GetSortState() const { return sort_; }
    bool IsSortable() const { return sortable_; }

    // Room for the header and a few rows.
    wxSize DoGetBestSize() const override;

    // The drawing of one row, as the body paints it.
    void DrawItem(wxDC& dc, long item, const wxRect& itemRect);
    int RowHeight() const;
    int TotalColumnWidth() const;
    // Keeps the header over the columns when the rows scroll sideways.
    void SyncHeader();
    // The text a cell shows with the dc's font.
    wxString FittedText(wxDC& dc, long item, int col) const;

private:
    friend class CSortListBody;
    friend class CSortListHeader;
    struct Column {
        wxString heading;
        int format;
        int width;
    };
    struct Row {
        std::vector<wxString> texts;
        wxUIntPtr data = 0;
        int image = -1;
    };

    bool Valid(long item) const { return item >= 0 && item < GetItemCount(); }
    void OnHeaderClick(wxHeaderCtrlEvent& event);
    void OnHeaderResizing(wxHeaderCtrlEvent& event);
    void OnSize(wxSizeEvent& event);
    void LayoutParts();
    void ClickRow(long item, bool activate);
    void SendListEvent(wxEventType type, long item, int col = -1);
    void Changed();
    void UpdateHeader();

    bool sortable_;
    bool horzGrid_ = false;
    bool vertGrid_ = false;
    SortState sort_;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int headerOffset_ = 0;
    long selected_ = -1;
    long focused_ = -1;
    wxImageList* images_ = nullptr;
    CSortListHeader* header_ = nullptr;
    CSortListBody* body_ = nullptr;
};

}  // namespace zk::list
