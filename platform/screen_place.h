#pragma once
// Where a window goes on the screen, in screen pixels: kept inside the
// work area of the screen it opens on (the screen less its panels), centred
// on the window it belongs to, or set beside a control. Plain rules, so the
// windows only ask for the rectangles and apply the answer.
#include <functional>
#include <string>

namespace zk {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }    // one past the last column
    int Bottom() const { return y + height; }  // one past the last row
    bool operator==(const ScreenRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const ScreenRect& o) const { return !(*this == o); }
};

// True when `inner` lies wholly inside `outer`.
bool Contains(const ScreenRect& outer, const ScreenRect& inner);

// The window moved the least it takes to lie inside the work area, and
// shrunk to the area where it is larger. An empty area leaves it as it is.
ScreenRect FitInArea(const ScreenRect& window, const ScreenRect& area);

// A window of `width` by `height` centred on `owner`, then fitted into the
// work area (the middle of the area when there is no owner, width 0).
ScreenRect CentreOn(int width, int height, const ScreenRect& owner, const ScreenRect& area);

// A pop-up of `width` by `height` beside a control: under it, its left
// edges aligned, or above it when there is no room below; then fitted into
// the work area. It never covers the control when the area has room for
// both.
ScreenRect PlaceBeside(int width, int height, const ScreenRect& control, const ScreenRect& area);

// The zoom (percent) at which Print Preview shows a whole page: the
// largest of the preview's own zoom steps (10, 15 ... 75, 85, 100, 120,
// 150, 200) at which a page of `pageWidth` by `pageHeight` pixels at 100 %
// fits an area of `areaWidth` by `areaHeight` with `margin` pixels round
// it, but no more than `largest`; the smallest step when none fits, and
// `largest` when there is no page to fit.
int ZoomToFit(int pageWidth, int pageHeight, int areaWidth, int areaHeight, int margin, int largest);

// `text` broken into lines no wider than `width` pixels, as `measure`
// gives the width of a line: at blanks where a line has them (the blank
// at a break dropped), within a word only where one word alone is wider
// (a long path), never inside a UTF-8 character. Line breaks already in
// the text stay; a line that fits is left as it is.
std::string WrapToWidth(const std::string& text, int width, const std::function<int(const std::string&)>& measure);

}  // namespace zk
