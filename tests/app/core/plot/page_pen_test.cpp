// The pen and the paper of a printed plot: the stroke as thick on the page
// as a pixel is on a window 800 pixels wide and never thinner than a pixel
// of the device, and a landscape page for a window wider than it is tall.
#include "app/core/plot/plot_sequence.h"

#include <gtest/gtest.h>

namespace {

TEST(PenWidthFor, ScaledToThePageAndNeverBelowOneDevicePixel) {
    const struct {
        const char* what;
        int pageWidth;
        double unitsPerDevicePixel;
        int expected;
    } cases[] = {
        // A window-sized page: the hairline it always was.
        {"800 pixels", 800, 1.0, 1},
        {"smaller page", 400, 1.0, 1},
        // Letter landscape at 600 dpi: 11 in x 600 = 6600; 6600 / 800 = 8.25 -> 9.
        {"printer, 600 dpi", 6600, 1.0, 9},
        // A4 portrait at 300 dpi: 2480 / 800 = 3.1 -> 4.
        {"printer, 300 dpi", 2480, 1.0, 4},
        // The preview draws the 6600-unit page 660 pixels wide: one device
        // pixel is 10 units, more than the page asks for.
        {"preview at 10 units a pixel", 6600, 10.0, 10},
        // A zoomed-in preview: the page's own width wins again.
        {"preview at 2.5 units a pixel", 6600, 2.5, 9},
        {"exactly 8 units", 6400, 1.0, 8},
        {"no page width", 0, 1.0, 1},
        {"no device scale", 6600, 0.0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zk::plot::PenWidthFor(c.pageWidth, c.unitsPerDevicePixel), c.expected);
    }
}

TEST(LandscapePage, WhenTheWindowIsWiderThanTall) {
    EXPECT_TRUE(zk::plot::LandscapePage({900, 500}));
    EXPECT_FALSE(zk::plot::LandscapePage({500, 900}));
    EXPECT_FALSE(zk::plot::LandscapePage({600, 600}));
    EXPECT_FALSE(zk::plot::LandscapePage({0, 0}));
}

}  // namespace

// A printed page put back on the sheet's corner. The sheet is in points; the
// page is A4 in printer pixels at 300 dpi (3508 x 2480 landscape), so one
// pixel is 72 / 300 = 0.24 points. GTK's default A4 margins are 0.25 in
// (18 pt) left, right and top and 0.56 in (40.32 pt) at the bottom: a
// landscape page moved in by the bottom margin and back out by the left one
// is 40.32 - 18 = 22.32 pt, or 22.32 / 0.24 = 93 pixels, too far right.
TEST(PageBackOnSheet, TheShiftThatPutsThePageOnTheSheetsCorner) {
    using zk::plot::SheetTransform;
    const zk::plot::SizeI landscape{3508, 2480}, portrait{2480, 3508};
    const double s = 0.24, sheetHeight = 3508 * 0.24;  // 841.92 pt
    const struct {
        const char* what;
        SheetTransform toSheet;
        zk::plot::SizeI page;
        double x, y;  // expected shift, pixels
    } cases[] = {
        {"upright, on the corner", {s, 0, 0, s, 0, 0}, portrait, 0, 0},
        // Turned a quarter: page x runs up the sheet from its bottom left.
        {"landscape, on the corner", {0, -s, s, 0, 0, sheetHeight}, landscape, 0, 0},
        {"landscape, 22.32 pt right", {0, -s, s, 0, 0, sheetHeight - 22.32}, landscape, -93, 0},
        {"landscape, 7.2 pt low", {0, -s, s, 0, 7.2, sheetHeight}, landscape, 0, -30},
        {"upright, 12 pt right and 2.4 pt down", {s, 0, 0, s, 12, 2.4}, portrait, -50, -10},
        // Turned half round: page x runs right to left from the far corner.
        {"upside down, 4.8 pt off", {-s, 0, 0, -s, 2480 * s + 4.8, 3508 * s}, portrait, 20, 0},
        // Half the size, as the dialog's scale does: a pixel is 0.12 pt.
        {"scaled to half, 6 pt right", {s / 2, 0, 0, s / 2, 6, 0}, portrait, -50, 0},
        // An inch or more is a layout, not a margin: left alone.
        {"two pages to a sheet", {s / 2, 0, 0, s / 2, 0, 421}, portrait, 0, 0},
        {"no page", {s, 0, 0, s, 5, 5}, zk::plot::SizeI{0, 0}, 0, 0},
        {"a degenerate transform", {0, 0, 0, 0, 5, 5}, portrait, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const zk::plot::PointD shift = zk::plot::PageBackOnSheet(c.toSheet, c.page, 72.0);
        EXPECT_NEAR(shift.x, c.x, 1e-6);
        EXPECT_NEAR(shift.y, c.y, 1e-6);
    }
}
