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

}  // namespace zk
