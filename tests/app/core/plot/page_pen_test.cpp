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
