// Where windows go on the screen: inside the work area of a 1280x1024
// screen with a 30-pixel panel at the top, centred on their owner, and
// pop-ups beside the control they tell about. Expected rectangles are
// worked out by hand in each row.
#include "platform/screen_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zk {
void PrintTo(const ScreenRect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
}  // namespace zk

namespace {

using zk::ScreenRect;

const ScreenRect kArea{0, 30, 1280, 994};  // 1280x1024 less a top panel

struct FitCase {
    const char* what;
    ScreenRect window, expected;
};

TEST(FitInArea, MovesTheLeastAndShrinksOnlyWhatIsTooLarge) {
    const FitCase cases[] = {
        {"inside: untouched", {100, 100, 640, 480}, {100, 100, 640, 480}},
        // A log window whose bottom edge was at 600 + 480 = 1080 > 1024.
        {"below the bottom: lifted", {320, 600, 640, 480}, {320, 544, 640, 480}},
        {"under the panel: lowered", {10, 0, 640, 480}, {10, 30, 640, 480}},
        {"off the right: moved left", {1000, 100, 640, 480}, {640, 100, 640, 480}},
        {"off the left: moved right", {-50, 100, 640, 480}, {0, 100, 640, 480}},
        // 1100 high: shrunk to 994 and put at the area's top.
        {"taller than the area", {100, 200, 700, 1100}, {100, 30, 700, 994}},
        {"wider than the area", {-10, 100, 1400, 300}, {0, 100, 1280, 300}},
        {"exactly the area", {0, 30, 1280, 994}, {0, 30, 1280, 994}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenRect got = zk::FitInArea(c.window, kArea);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(zk::Contains(kArea, got));
    }
}

TEST(FitInArea, AScreenOnTheRightOfAnotherHasItsOwnOrigin) {
    const ScreenRect second{1280, 0, 1024, 768};
    EXPECT_EQ(zk::FitInArea({2000, 500, 640, 480}, second), (ScreenRect{1664, 288, 640, 480}));
    EXPECT_EQ(zk::FitInArea({100, 100, 640, 480}, second), (ScreenRect{1280, 100, 640, 480}));
}

TEST(FitInArea, NoWorkAreaLeavesTheWindowAsItIs) {
    EXPECT_EQ(zk::FitInArea({5, 6, 7, 8}, ScreenRect{}), (ScreenRect{5, 6, 7, 8}));
}

TEST(CentreOn, TheOwnersMiddleUnlessThatLeavesTheArea) {
    // Owner 640x480 at (320, 200): middle (640, 440); a 300x120 box at
    // (640 - 150, 440 - 60).
    EXPECT_EQ(zk::CentreOn(300, 120, {320, 200, 640, 480}, kArea), (ScreenRect{490, 380, 300, 120}));
    // An owner half off the bottom: the box stays on the screen.
    EXPECT_EQ(zk::CentreOn(300, 120, {320, 960, 640, 480}, kArea), (ScreenRect{490, 904, 300, 120}));
    // No owner: the middle of the area, (1280 - 300) / 2 and 30 + (994 - 120) / 2.
    EXPECT_EQ(zk::CentreOn(300, 120, ScreenRect{}, kArea), (ScreenRect{490, 467, 300, 120}));
}

TEST(PlaceBeside, UnderTheControlOrAboveItWhenThereIsNoRoom) {
    const struct {
        const char* what;
        ScreenRect control, expected;
    } cases[] = {
        // Under it, 2 pixels apart, left edges aligned.
        {"room below", {200, 300, 120, 24}, {200, 326, 320, 80}},
        // A field near the bottom (a tip under it would end at
        // 950 + 24 + 2 + 80 = 1056 > 1024): above it, at 950 - 2 - 80.
        {"no room below", {200, 950, 120, 24}, {200, 868, 320, 80}},
        // A field near the right edge: the tip moved left, still below.
        {"near the right edge", {1200, 300, 60, 24}, {960, 326, 320, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenRect got = zk::PlaceBeside(320, 80, c.control, kArea);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(zk::Contains(kArea, got));
        const bool overlaps = got.x < c.control.Right() && c.control.x < got.Right() && got.y < c.control.Bottom() &&
                              c.control.y < got.Bottom();
        EXPECT_FALSE(overlaps) << "the tip covers its control";
    }
}

// Print Preview's zoom: a Letter page seen at 96 pixels to the inch is
// 1056 x 816 pixels at 100 % landscape, 816 x 1056 portrait.
TEST(ZoomToFit, TheLargestStepAtWhichTheWholePageShows) {
    const struct {
        const char* what;
        int pageW, pageH, areaW, areaH, margin, largest, expected;
    } cases[] = {
        // An 800x600 screen's preview: 696 x 440 of canvas, 14 pixels of
        // margin. 50 %: 528 x 408 + 28 fits (436 <= 440); 55 %: 448.8 -> 448
        // high + 28 does not.
        {"small screen, landscape", 1056, 816, 696, 440, 14, 70, 50},
        // Portrait: 35 %: 369 + 28 = 397 fits; 40 %: 422 + 28 = 450 does not.
        {"small screen, portrait", 816, 1056, 696, 440, 14, 70, 35},
        // A large screen has room for more than the preview's 70 %: kept.
        {"large screen", 1056, 816, 980, 820, 14, 70, 70},
        {"large screen, up to 100 %", 1056, 816, 1200, 900, 14, 100, 100},
        // Exactly fitting at 75 %: 792 x 612 + 2 x 10.
        {"exact fit", 1056, 816, 812, 632, 10, 200, 75},
        {"one pixel short of 75 %", 1056, 816, 811, 632, 10, 200, 70},
        {"nothing fits", 1056, 816, 50, 50, 14, 70, 10},
        {"no page", 0, 0, 696, 440, 14, 70, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zk::ZoomToFit(c.pageW, c.pageH, c.areaW, c.areaH, c.margin, c.largest), c.expected);
    }
}

// A message is broken into lines that fit its box's width: at blanks, or
// inside a word (a path) only where the word alone is wider, never inside a
// UTF-8 character. Each character is 10 pixels wide here, 100 to a line.
TEST(WrapToWidth, LinesFitTheWidth) {
    const auto measure = [](const std::string& s) {
        int chars = 0;
        for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
        return chars * 10;
    };
    struct Case {
        const char* text;
        const char* wrapped;
    };
    const Case cases[] = {
        {"Short line", "Short line"},
        {"", ""},
        {"exactly ten", "exactly\nten"},
        {"0123456789", "0123456789"},
        {"Invalid Wheel Load or Tire Pressure: beyond the limit.",
         "Invalid\nWheel Load\nor Tire\nPressure:\nbeyond the\nlimit."},
        // Line breaks already there stay, blank lines too.
        {"one two three\n\nfour", "one two\nthree\n\nfour"},
        // A word wider than a line is cut where it must be.
        {"at /home/engineer/road.bkd now", "at\n/home/engi\nneer/road.\nbkd now"},
        // Two-byte characters are never split.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9"},
        // Blanks at a break are dropped.
        {"abcdefghij   klm", "abcdefghij\nklm"},
    };
    for (const Case& c : cases) {
        const std::string wrapped = zk::WrapToWidth(c.text, 100, measure);
        EXPECT_EQ(wrapped, c.wrapped) << c.text;
        std::size_t start = 0;
        while (start <= wrapped.size()) {
            const std::size_t nl = wrapped.find('\n', start);
            const std::string line = wrapped.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            EXPECT_LE(measure(line), 100) << line;
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    // No width to wrap to: as it stands.
    EXPECT_EQ(zk::WrapToWidth("one two three", 0, measure), "one two three");
}

}  // namespace
