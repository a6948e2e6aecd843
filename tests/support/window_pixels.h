#pragma once
// Rectangles on the screen and the page a Print Preview shows, read from
// the pixels of its window. Journey tests only.
#include "tests/support/x_display.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace zk {
namespace test {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    double CentreX() const { return x + width / 2.0; }
    double CentreY() const { return y + height / 2.0; }
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

// The page in a preview: the rows that have a long run of pure white (the
// toolbar's white fields are short), less `margin` pixels all round (which
// keeps the page's outline and shadow out); empty when there is no page.
inline Rect PageArea(const Pixels& p, int margin = 0) {
    int left = p.width, top = -1, right = -1, bottom = -1;
    for (int y = 0; y < p.height; ++y) {
        int best = 0, bestStart = 0;
        for (int x = 0; x < p.width;) {
            int run = 0;
            while (x + run < p.width) {
                const std::uint8_t* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x + run) * 3];
                if (c[0] != 255 || c[1] != 255 || c[2] != 255) break;
                ++run;
            }
            if (run > best) {
                best = run;
                bestStart = x;
            }
            x += run + 1;
        }
        if (best < 200) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, bestStart);
        right = std::max(right, bestStart + best - 1);
    }
    if (top < 0) return Rect{};
    return Rect{left + margin, top + margin, right - left + 1 - 2 * margin, bottom - top + 1 - 2 * margin};
}

// The rows of a capture where a list's selection is drawn, between columns
// `from` and `to`: pixels of the theme's selection blue.
inline bool SelectionBlue(const std::uint8_t* c) { return c[2] >= 180 && c[0] <= 120 && c[1] >= 100 && c[1] <= 170; }

struct Band {
    int top = -1, bottom = -1, left = -1, right = -1;
    bool Found() const { return top >= 0; }
    int Height() const { return bottom - top + 1; }
};

inline Band SelectedRow(const Pixels& p, int from = 0, int to = -1) {
    if (to < 0) to = p.width;
    Band b;
    for (int y = 0; y < p.height; ++y)
        for (int x = std::max(0, from); x < std::min(p.width, to); ++x)
            if (SelectionBlue(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3])) {
                if (b.top < 0) b.top = y, b.left = x, b.right = x;
                b.bottom = y;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
            }
    return b;
}

}  // namespace test
}  // namespace zk
