#pragma once
// The rules of the sortable report list, without windows: which column
// sorts and which way, how two cell texts compare, the order of the rows
// after a sort, and how a row is laid out and drawn (cell rectangles, the
// "..." shortening, grid lines, the focus rectangle).
#include <functional>
#include <string>
#include <vector>

namespace zk::list {

// Sort column and direction, as a header click changes them.
struct SortState {
    int column = -1;  // the column the rows were last sorted by
    bool ascending = true;

    // A click on column k: ascending when k is another column than the
    // last, otherwise the other way round.
    void OnColumnClick(int k) {
        ascending = (k != column) ? true : !ascending;
        column = k;
    }
};

// Case-insensitive comparison of two cell texts (letters compared as lower
// case, byte by byte, as the C library's case-blind compare). Digits are
// text too: "10" sorts before "9". Negative, zero or positive.
int CompareCellTexts(const std::string& a, const std::string& b);

// The new order of the rows when sorted by `column`: result[i] is the old
// index of the row that goes to place i. Rows whose texts compare equal
// keep their present order, in either direction.
std::vector<int> SortedRowOrder(const std::vector<std::string>& columnTexts, bool ascending);

// --- drawing ---------------------------------------------------------------

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
};
struct Point {
    int x = 0, y = 0;
};
struct Line {
    Point from, to;
};

// Width of the small images in front of the first column's text.
constexpr int kImageWidth = 16;
// Most characters of a cell text that are drawn.
constexpr int kMaxCellChars = 255;

// The cells of one row: column 0 from the item's left (moved right by the
// image width when the list has small images) to the item's left plus its
// width, each further column from the previous cell's right over its width.
std::vector<Rect> CellRects(const Rect& item, const std::vector<int>& columnWidths, bool hasSmallImages);

// The text as drawn in a cell `cellWidth` wide. With w = cellWidth - 4: a
// text w wide or wider loses characters from its end while what is left
// plus "..." is wider than w and more than one character is left, then
// gets "...". `textWidth` measures a text. Cut at whole characters (UTF-8)
// and at most kMaxCellChars characters are considered.
std::string FitCellText(const std::string& text, int cellWidth,
                        const std::function<int(const std::string&)>& textWidth);

// Where a cell's text starts.
inline Point CellTextOrigin(const Rect& cell) { return {cell.left + 2, cell.top + 1}; }
// The grid lines of a cell: along its bottom and along its right edge.
inline Line HorizontalGridLine(const Rect& cell) {
    return {{cell.left + 1, cell.bottom - 1}, {cell.right - 1, cell.bottom - 1}};
}
inline Line VerticalGridLine(const Rect& cell) {
    return {{cell.right - 1, cell.bottom - 1}, {cell.right - 1, cell.top}};
}
// The focus rectangle of a row.
inline Rect FocusRect(const Rect& item, bool hasSmallImages) {
    Rect r = item;
    if (hasSmallImages) r.left += kImageWidth;
    return r;
}

}  // namespace zk::list
