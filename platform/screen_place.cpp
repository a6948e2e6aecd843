#include "platform/screen_place.h"

#include <algorithm>

namespace zk {

bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

namespace {
// One axis: a span of `size` from `start` moved into [lo, lo + room).
void FitSpan(int& start, int& size, int lo, int room) {
    size = std::min(size, room);
    start = std::max(lo, std::min(start, lo + room - size));
}
}  // namespace

ScreenRect FitInArea(const ScreenRect& window, const ScreenRect& area) {
    if (area.width <= 0 || area.height <= 0) return window;
    ScreenRect r = window;
    FitSpan(r.x, r.width, area.x, area.width);
    FitSpan(r.y, r.height, area.y, area.height);
    return r;
}

ScreenRect CentreOn(int width, int height, const ScreenRect& owner, const ScreenRect& area) {
    const ScreenRect& over = owner.width > 0 && owner.height > 0 ? owner : area;
    ScreenRect r;
    r.width = width;
    r.height = height;
    r.x = over.x + (over.width - width) / 2;
    r.y = over.y + (over.height - height) / 2;
    return FitInArea(r, area);
}

ScreenRect PlaceBeside(int width, int height, const ScreenRect& control, const ScreenRect& area) {
    ScreenRect r;
    r.width = width;
    r.height = height;
    r.x = control.x;
    r.y = control.Bottom() + 2;
    const bool roomBelow = area.height <= 0 || r.Bottom() <= area.Bottom();
    const bool roomAbove = area.height <= 0 || control.y - 2 - height >= area.y;
    if (!roomBelow && roomAbove) r.y = control.y - 2 - height;
    return FitInArea(r, area);
}

int ZoomToFit(int pageWidth, int pageHeight, int areaWidth, int areaHeight, int margin, int largest) {
    static const int steps[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 85, 100, 120, 150, 200};
    int best = steps[0];
    if (pageWidth <= 0 || pageHeight <= 0) return largest;
    for (int z : steps) {
        if (z > largest) break;
        // Whole pixels, as the preview draws the page.
        const long long w = static_cast<long long>(pageWidth) * z / 100,
                        h = static_cast<long long>(pageHeight) * z / 100;
        if (w + 2 * margin <= areaWidth && h + 2 * margin <= areaHeight) best = z;
    }
    return best;
}

namespace {

// Where the UTF-8 character after the one starting at `i` starts.
std::size_t NextChar(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// One line (no line break in it) broken to `width`.
void WrapLine(const std::string& line, int width, const std::function<int(const std::string&)>& measure,
              std::string& out) {
    std::size_t start = 0;
    while (start < line.size()) {
        const std::string rest = line.substr(start);
        if (measure(rest) <= width) {
            out += rest;
            return;
        }
        // The longest part from `start` that fits: to a blank when one
        // does, else as many characters as fit (at least one).
        std::size_t lastBlank = std::string::npos, fitEnd = NextChar(line, start);
        for (std::size_t i = start; i < line.size(); i = NextChar(line, i)) {
            const std::size_t end = NextChar(line, i);
            if (measure(line.substr(start, end - start)) > width) break;
            fitEnd = end;
            if (line[i] == ' ' && i > start) lastBlank = i;
        }
        std::size_t cut = fitEnd, next = fitEnd;
        if (fitEnd < line.size() && line[fitEnd] == ' ') {
            cut = fitEnd;  // the break falls on a blank
        } else if (lastBlank != std::string::npos) {
            cut = lastBlank;
            next = lastBlank;
        }
        std::string piece = line.substr(start, cut - start);
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        out += piece;
        out += '\n';
        start = next;
        while (start < line.size() && line[start] == ' ') ++start;
    }
}

}  // namespace

std::string WrapToWidth(const std::string& text, int width, const std::function<int(const std::string&)>& measure) {
    if (width <= 0 || !measure) return text;
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        WrapLine(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), width, measure, out);
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

}  // namespace zk
