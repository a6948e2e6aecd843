#include "app/core/listctrl/sort_list_rules.h"

#include <algorithm>
#include <numeric>

namespace zk::list {

namespace {

int Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF7) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

// Byte offsets where each character starts, plus the end.
std::vector<std::size_t> CharStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size();) {
        starts.push_back(i);
        i = std::min(s.size(), i + SequenceLength(static_cast<unsigned char>(s[i])));
    }
    starts.push_back(s.size());
    return starts;
}

}  // namespace

int CompareCellTexts(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int d = Lower(static_cast<unsigned char>(a[i])) - Lower(static_cast<unsigned char>(b[i]));
        if (d != 0) return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::vector<int> SortedRowOrder(const std::vector<std::string>& columnTexts, bool ascending) {
    std::vector<int> order(columnTexts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int c = CompareCellTexts(columnTexts[x], columnTexts[y]);
        return ascending ? c < 0 : c > 0;
    });
    return order;
}

std::vector<Rect> CellRects(const Rect& item, const std::vector<int>& columnWidths, bool hasSmallImages) {
    std::vector<Rect> cells;
    int left = item.left + (hasSmallImages ? kImageWidth : 0);
    int right = item.left;
    for (std::size_t c = 0; c < columnWidths.size(); ++c) {
        right = (c == 0 ? item.left : right) + columnWidths[c];
        cells.push_back({left, item.top, right, item.bottom});
        left = right;
    }
    return cells;
}

std::string FitCellText(const std::string& text, int cellWidth,
                        const std::function<int(const std::string&)>& textWidth) {
    std::vector<std::size_t> starts = CharStarts(text);
    std::string s = text;
    if (starts.size() - 1 > static_cast<std::size_t>(kMaxCellChars)) {
        s.resize(starts[kMaxCellChars]);
        starts.resize(kMaxCellChars + 1);
    }
    const int w = cellWidth - 4;
    if (s.empty() || textWidth(s) < w) return s;
    std::size_t chars = starts.size() - 1;
    while (chars > 1 && textWidth(s.substr(0, starts[chars]) + "...") > w) --chars;
    return s.substr(0, starts[chars]) + "...";
}

}  // namespace zk::list
