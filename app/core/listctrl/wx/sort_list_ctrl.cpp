#include "app/core/listctrl/wx/sort_list_ctrl.h"

#include <wx/dcbuffer.h>
#include <wx/headerctrl.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

#include <algorithm>

namespace zk::list {

namespace {

wxAlignment AlignOf(int format) {
    return format == wxLIST_FORMAT_RIGHT    ? wxALIGN_RIGHT
           : format == wxLIST_FORMAT_CENTRE ? wxALIGN_CENTRE
                                            : wxALIGN_LEFT;
}

}  // namespace

// The header shows the list's own columns, so a width changed by dragging
// or by the owner is one value for both.
class CSortListHeader : public wxHeaderCtrl {
public:
    explicit CSortListHeader(wxWindow* parent) : wxHeaderCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0) {}
    // Its clicks sort; the keyboard goes to the rows.
    bool AcceptsFocusFromKeyboard() const override { return false; }

    void Set(std::vector<wxHeaderColumnSimple> cols) {
        cols_ = std::move(cols);
        SetColumnCount(static_cast<unsigned>(cols_.size()));
        Refresh();
    }
    void SetWidth(unsigned idx, int width) {
        if (idx >= cols_.size()) return;
        cols_[idx].SetWidth(width);
        UpdateColumn(idx);
    }

protected:
    const wxHeaderColumn& GetColumn(unsigned idx) const override { return cols_[idx]; }

private:
    std::vector<wxHeaderColumnSimple> cols_;
};

// The rows under the header: painted by the list's DrawItem, one row per
// fixed-height line, scrolled vertically.
class CSortListBody : public wxScrolled<wxWindow> {
public:
    explicit CSortListBody(CSortListCtrl* list)
        : wxScrolled<wxWindow>(list, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
          list_(list) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        // Columns wider than the list scroll sideways, the header with them.
        auto sync = [this](wxScrollWinEvent& e) {
            e.Skip();
            CallAfter([this] { list_->SyncHeader(); });
        };
        Bind(wxEVT_SCROLLWIN_TOP, sync);
        Bind(wxEVT_SCROLLWIN_BOTTOM, sync);
        Bind(wxEVT_SCROLLWIN_LINEUP, sync);
        Bind(wxEVT_SCROLLWIN_LINEDOWN, sync);
        Bind(wxEVT_SCROLLWIN_PAGEUP, sync);
        Bind(wxEVT_SCROLLWIN_PAGEDOWN, sync);
        Bind(wxEVT_SCROLLWIN_THUMBTRACK, sync);
        Bind(wxEVT_SCROLLWIN_THUMBRELEASE, sync);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            e.Skip();
            CallAfter([this] { list_->SyncHeader(); });
        });
        Bind(wxEVT_PAINT, &CSortListBody::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { Click(e, false); });
        Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { Click(e, true); });
        Bind(wxEVT_KEY_DOWN, &CSortListBody::OnKey, this);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
            Refresh();
            e.Skip();
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            Refresh();
            e.Skip();
        });
    }

    void UpdateExtent() {
        const int h = list_->RowHeight();
        SetScrollRate(kScrollStepX, h);
        SetVirtualSize(list_->TotalColumnWidth(), h * list_->GetItemCount());
        Refresh();
        list_->SyncHeader();
    }

    // The first pixel column shown.
    int ScrolledX() const {
        int x, y;
        CalcUnscrolledPosition(0, 0, &x, &y);
        return x;
    }

    static constexpr int kScrollStepX = 8;

    long RowAt(int y) const {
        int x0, y0;
        CalcUnscrolledPosition(0, y, &x0, &y0);
        const long row = y0 / list_->RowHeight();
        return (y0 >= 0 && row < list_->GetItemCount()) ? row : -1;
    }

    void ShowRow(long row) {
        if (row < 0) return;
        int first, unused;
        GetViewStart(&unused, &first);
        const int visible = std::max(1, GetClientSize().y / list_->RowHeight());
        if (row < first)
            Scroll(-1, row);
        else if (row >= first + visible)
            Scroll(-1, row - visible + 1);
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        DoPrepareDC(dc);
        dc.SetFont(GetFont());
        const wxSize client = GetClientSize();
        int x0, y0;
        CalcUnscrolledPosition(0, 0, &x0, &y0);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
        dc.Clear();
        const int h = list_->RowHeight();
        const long first = std::max(0, y0 / h);
        const long last = std::min<long>(list_->GetItemCount() - 1, (y0 + client.y) / h);
        for (long row = first; row <= last; ++row)
            list_->DrawItem(dc, row, wxRect(0, row * h, std::max(client.x + x0, list_->TotalColumnWidth()), h));
    }

    void Click(wxMouseEvent& e, bool activate) {
        SetFocus();
        list_->ClickRow(RowAt(e.GetY()), activate);
    }

    void OnKey(wxKeyEvent& e) {
        const long n = list_->GetItemCount();
        long row = list_->GetSelectedItem();
        switch (e.GetKeyCode()) {
            case WXK_UP:
                row = std::max(0L, row - 1);
                break;
            case WXK_DOWN:
                row = std::min(n - 1, row + 1);
                break;
            case WXK_HOME:
                row = 0;
                break;
            case WXK_END:
                row = n - 1;
                break;
            case WXK_RETURN:
            case WXK_NUMPAD_ENTER:
                list_->ClickRow(row, true);
                return;
            default:
                e.Skip();
                return;
        }
        if (n > 0 && row != list_->GetSelectedItem()) list_->ClickRow(row, false);
    }

    CSortListCtrl* list_;
};

CSortListCtrl::CSortListCtrl(wxWindow* parent, wxWindowID id, bool sortable, const wxPoint& pos, const wxSize& size)
    : sortable_(sortable) {
    Create(parent, id, pos, size, wxBORDER_THEME);
    header_ = new CSortListHeader(this);
    body_ = new CSortListBody(this);
    body_->Hide();  // until there is room for it
    Bind(wxEVT_SIZE, &CSortListCtrl::OnSize, this);
    header_->Bind(wxEVT_HEADER_CLICK, &CSortListCtrl::OnHeaderClick, this);
    header_->Bind(wxEVT_HEADER_RESIZING, &CSortListCtrl::OnHeaderResizing, this);
    header_->Bind(wxEVT_HEADER_END_RESIZE, &CSortListCtrl::OnHeaderResizing, this);
    LayoutParts();
}

void CSortListCtrl::SetGridLines(bool horizontal, bool vertical) {
    horzGrid_ = horizontal;
    vertGrid_ = vertical;
    body_->Refresh();
}

int CSortListCtrl::InsertColumn(int col, const wxString& heading, int format, int width) {
    col = std::clamp(col, 0, GetColumnCount());
    columns_.insert(columns_.begin() + col, Column{heading, format, width});
    for (Row& r : rows_) r.texts.insert(r.texts.begin() + col, wxString());
    UpdateHeader();
    Changed();
    return col;
}

int CSortListCtrl::GetColumnWidth(int col) const {
    return (col >= 0 && col < GetColumnCount()) ? columns_[col].width : 0;
}

bool CSortListCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= GetColumnCount()) return false;
    columns_[col].width = std::max(0, width);
    header_->SetWidth(col, columns_[col].width);
    Changed();
    return true;
}

long CSortListCtrl::InsertItem(long index, const wxString& text) {
    index = std::clamp<long>(index, 0, GetItemCount());
    Row r;
    r.texts.resize(std::max(1, GetColumnCount()));
    r.texts[0] = text;
    rows_.insert(rows_.begin() + index, std::move(r));
    if (selected_ >= index) ++selected_;
    if (focused_ >= index) ++focused_;
    Changed();
    return index;
}

bool CSortListCtrl::SetItemText(long item, int col, const wxString& text) {
    if (!Valid(item) || col < 0 || col >= std::max(1, GetColumnCount())) return false;
    rows_[item].texts[col] = text;
    body_->Refresh();
    return true;
}

wxString CSortListCtrl::GetItemText(long item, int col) const {
    if (!Valid(item) || col < 0 || col >= static_cast<int>(rows_[item].texts.size())) return {};
    return rows_[item].texts[col];
}

bool CSortListCtrl::SetItemData(long item, wxUIntPtr data) {
    if (!Valid(item)) return false;
    rows_[item].data = data;
    return true;
}

wxUIntPtr CSortListCtrl::GetItemData(long item) const { return Valid(item) ? rows_[item].data : 0; }

bool CSortListCtrl::SetItemImage(long item, int image) {
    if (!Valid(item)) return false;
    rows_[item].image = image;
    body_->Refresh();
    return true;
}

bool CSortListCtrl::DeleteItem(long item) {
    if (!Valid(item)) return false;
    rows_.erase(rows_.begin() + item);
    if (selected_ == item)
        selected_ = -1;
    else if (selected_ > item)
        --selected_;
    if (focused_ == item)
        focused_ = -1;
    else if (focused_ > item)
        --focused_;
    Changed();
    return true;
}

bool CSortListCtrl::DeleteAllItems() {
    rows_.clear();
    selected_ = focused_ = -1;
    Changed();
    return true;
}

void CSortListCtrl::SelectItem(long item) {
    selected_ = Valid(item) ? item : -1;
    if (selected_ >= 0) focused_ = selected_;
    body_->ShowRow(selected_);
    body_->Refresh();
}

void CSortListCtrl::SetSmallImageList(wxImageList* images) {
    images_ = images;
    body_->Refresh();
}

void CSortListCtrl::OnColumnClick(int column) {
    if (column < 0 || column >= GetColumnCount()) return;
    sort_.OnColumnClick(column);
    std::vector<std::string> texts;
    texts.reserve(rows_.size());
    for (const Row& r : rows_) texts.push_back(r.texts[column].utf8_string());
    const std::vector<int> order = SortedRowOrder(texts, sort_.ascending);
    // The rows move with everything they carry: texts, data, image,
    // selection and focus.
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    long newSelected = -1, newFocused = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(rows_[order[i]]));
        if (order[i] == selected_) newSelected = static_cast<long>(i);
        if (order[i] == focused_) newFocused = static_cast<long>(i);
    }
    rows_ = std::move(sorted);
    selected_ = newSelected;
    focused_ = newFocused;
    body_->Refresh();
}

void CSortListCtrl::OnHeaderClick(wxHeaderCtrlEvent& event) {
    if (!sortable_) return;
    OnColumnClick(event.GetColumn());
    SendListEvent(wxEVT_LIST_COL_CLICK, -1, event.GetColumn());
}

void CSortListCtrl::OnHeaderResizing(wxHeaderCtrlEvent& event) {
    const int col = event.GetColumn();
    if (col >= 0 && col < GetColumnCount()) {
        columns_[col].width = std::max(0, event.GetWidth());
        header_->SetWidth(col, columns_[col].width);
        Changed();
    }
}

void CSortListCtrl::OnSize(wxSizeEvent& event) {
    LayoutParts();
    event.Skip();
}

void CSortListCtrl::LayoutParts() {
    const wxSize size = GetClientSize();
    const int headerHeight = header_->GetBestSize().y;
    header_->SetSize(0, 0, size.x, headerHeight);
    // Too small for any row: no body at all (a scrollbar cannot be squeezed
    // to nothing).
    const int bodyHeight = size.y - headerHeight;
    body_->Show(bodyHeight > 0);
    if (bodyHeight > 0) body_->SetSize(0, headerHeight, size.x, bodyHeight);
}

void CSortListCtrl::ClickRow(long item, bool activate) {
    if (!Valid(item)) return;
    const bool changed = item != selected_;
    SelectItem(item);
    if (changed) SendListEvent(wxEVT_LIST_ITEM_SELECTED, item);
    if (activate) SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, item);
}

void CSortListCtrl::SendListEvent(wxEventType type, long item, int col) {
    wxListEvent e(type, GetId());
    e.SetEventObject(this);
    e.m_itemIndex = item;
    e.m_col = col;
    if (Valid(item)) {
        e.m_item.SetId(item);
        e.m_item.SetText(rows_[item].texts[0]);
        e.m_item.SetData(rows_[item].data);
    }
    GetEventHandler()->ProcessEvent(e);
}

void CSortListCtrl::UpdateHeader() {
    std::vector<wxHeaderColumnSimple> cols;
    for (const Column& c : columns_) cols.emplace_back(c.heading, c.width, AlignOf(c.format), wxCOL_RESIZABLE);
    header_->Set(std::move(cols));
}

void CSortListCtrl::Changed() { body_->UpdateExtent(); }

int CSortListCtrl::TotalColumnWidth() const {
    int width = 0;
    for (const Column& c : columns_) width += c.width;
    return width;
}

void CSortListCtrl::SyncHeader() {
    const int x = body_->ScrolledX();
    if (x != headerOffset_) {
        header_->ScrollWindow(headerOffset_ - x, 0);
        headerOffset_ = x;
    }
}

wxSize CSortListCtrl::DoGetBestSize() const {
    return wxSize(std::max(TotalColumnWidth() + 4, 100), header_->GetBestSize().y + 5 * RowHeight() + 4);
}

int CSortListCtrl::RowHeight() const { return std::max(1, body_->GetCharHeight() + 4); }

wxString CSortListCtrl::FittedText(wxDC& dc, long item, int col) const {
    const std::vector<Rect> cells = CellRects(
        {0, 0, 0, 0},
        [this] {
            std::vector<int> w;
            for (const Column& c : columns_) w.push_back(c.width);
            return w;
        }(),
        images_ != nullptr);
    if (!Valid(item) || col < 0 || col >= GetColumnCount()) return {};
    const std::string fitted =
        FitCellText(rows_[item].texts[col].utf8_string(), cells[col].Width(),
                    [&dc](const std::string& s) { return dc.GetTextExtent(wxString::FromUTF8(s)).x; });
    return wxString::FromUTF8(fitted);
}

void CSortListCtrl::DrawItem(wxDC& dc, long item, const wxRect& r) {
    if (!Valid(item)) return;
    const Row& row = rows_[item];
    const bool selected = item == selected_;
    const wxColour text = wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT);
    const wxColour back = wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW);
    dc.SetTextForeground(text);
    dc.SetTextBackground(back);

    if (images_ && row.image >= 0 && row.image < images_->GetImageCount())
        images_->Draw(row.image, dc, r.GetLeft(), r.GetTop(), wxIMAGELIST_DRAW_TRANSPARENT);

    const wxPen oldPen = dc.GetPen();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1));

    std::vector<int> widths;
    for (const Column& c : columns_) widths.push_back(c.width);
    const Rect itemRect{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
    const std::vector<Rect> cells = CellRects(itemRect, widths, images_ != nullptr);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const Rect& cell = cells[c];
        if (cell.Width() <= 0) continue;
        const wxRect box(cell.left, cell.top, cell.Width(), cell.bottom - cell.top);
        const wxString shown = FittedText(dc, item, static_cast<int>(c));
        dc.SetClippingRegion(box);
        dc.SetBrush(wxBrush(back));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(box);
        const Point at = CellTextOrigin(cell);
        dc.DrawText(shown, at.x, at.y);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1));
        if (horzGrid_) {
            const Line l = HorizontalGridLine(cell);
            dc.DrawLine(l.from.x, l.from.y, l.to.x, l.to.y);
        }
        if (vertGrid_) {
            const Line l = VerticalGridLine(cell);
            dc.DrawLine(l.from.x, l.from.y, l.to.x, l.to.y);
        }
        dc.DestroyClippingRegion();
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.SetTextBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));

    if (item == focused_ && body_->HasFocus()) {
        const Rect f = FocusRect(itemRect, images_ != nullptr);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(f.left, f.top, f.right - f.left, f.bottom - f.top);
    }
    dc.SetPen(oldPen);
}

}  // namespace zk::list
