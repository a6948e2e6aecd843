// The device drawing into real wx canvases: a memory DC over a bitmap, a
// graphics context, and the clipboard picture of a window.
#include "app/core/plot/draw.h"
#include "app/core/plot/plot_sequence.h"
#include "app/core/plot/wx/wx_canvas.h"
#include "plot_test_util.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/dataobj.h>
#include <wx/dcgraph.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using plot_test::FrameFor;
using plot_test::GraphFrame;
using zk::plot::SizeI;

void DrawSmallGraph() {
    zk::plot::Draw(plot_test::XYGraph(0, 4, 0, 20, 1, 5, {0, 1, 2, 3, 4}, {0, 10, 20, 15, 5},
                                      plot_test::GraphMarks::Both, "X", "Y", "TITLE"));
}

bool Inked(const wxImage& img, int x, int y) {
    return img.GetRed(x, y) != 255 || img.GetGreen(x, y) != 255 || img.GetBlue(x, y) != 255;
}

// Share of the pixels along an edge (within one pixel of it) that carry ink.
double InkAlong(const wxImage& img, bool horizontal, double at, double from, double to) {
    int inked = 0, total = 0;
    for (int t = static_cast<int>(from) + 2; t <= static_cast<int>(to) - 2; ++t) {
        ++total;
        bool hit = false;
        for (int d = -1; d <= 1 && !hit; ++d) {
            const int a = static_cast<int>(std::lround(at)) + d;
            hit = horizontal ? Inked(img, t, a) : Inked(img, a, t);
        }
        if (hit) ++inked;
    }
    return total ? static_cast<double>(inked) / total : 0;
}

// Blank well inside the box, away from the data and the ticks.
int InkInside(const wxImage& img, const GraphFrame& f) {
    int n = 0;
    for (int yy = static_cast<int>(f.top) + 12; yy < static_cast<int>(f.Y(17)); ++yy)
        for (int xx = static_cast<int>(f.left) + 12; xx < static_cast<int>(f.X(0.8)); ++xx)
            if (Inked(img, xx, yy)) ++n;
    return n;
}

class SizedWindow : public zk::plot::PlotWindow {
public:
    explicit SizedWindow(SizeI s) : s_(s) {}
    SizeI ClientSize() const override { return s_; }

private:
    SizeI s_;
};

class PlotGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        plot_test::UseBuiltDrivers();
        ASSERT_TRUE(zk::plot::Win3DeviceAvailable());
    }

    void CheckBox(const wxImage& img) {
        const GraphFrame f = FrameFor({img.GetWidth(), img.GetHeight()}, 0, 4, 0, 20);
        EXPECT_GT(InkAlong(img, true, f.bottom, f.left, f.right), 0.95);
        EXPECT_GT(InkAlong(img, true, f.top, f.left, f.right), 0.95);
        EXPECT_GT(InkAlong(img, false, f.left, f.top, f.bottom), 0.95);
        EXPECT_GT(InkAlong(img, false, f.right, f.top, f.bottom), 0.95);
        EXPECT_EQ(InkInside(img, f), 0);
        // A data point in pen 2 (green).
        const int px = static_cast<int>(std::lround(f.X(2))), py = static_cast<int>(std::lround(f.Y(20)));
        bool green = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (img.GetGreen(px + dx, py + dy) > 150 && img.GetRed(px + dx, py + dy) < 100) green = true;
        EXPECT_TRUE(green);
    }
};

TEST_F(PlotGuiTest, MemoryDcShowsTheAxisBox) {
    const SizeI size{400, 300};
    wxBitmap bmp(size.width, size.height, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        zk::plot::WxDcCanvas canvas(dc);
        SizedWindow window(size);
        ASSERT_TRUE(zk::plot::DrawPlot(&window, &canvas, zk::plot::PlotOutput::View, nullptr, DrawSmallGraph));
    }
    CheckBox(bmp.ConvertToImage());
}

TEST_F(PlotGuiTest, GraphicsContextShowsTheAxisBox) {
    const SizeI size{500, 400};
    wxBitmap bmp(size.width, size.height, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        ASSERT_TRUE(gc);
        zk::plot::WxGraphicsCanvas canvas(*gc, size);
        SizedWindow window(size);
        ASSERT_TRUE(zk::plot::DrawPlot(&window, &canvas, zk::plot::PlotOutput::View, nullptr, DrawSmallGraph));
    }
    CheckBox(bmp.ConvertToImage());
}

TEST_F(PlotGuiTest, CopyPutsTheWindowSizedPictureOnTheClipboard) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "plot", wxDefaultPosition, wxSize(460, 380));
    frame->Show();
    zk::test::PumpWxEvents();
    {
        zk::plot::WxPlotWindow window(frame);
        const SizeI client = window.ClientSize();
        ASSERT_GT(client.width, 100);
        wxBitmap viewBmp(10, 10, 24);
        wxMemoryDC viewDc(viewBmp);
        zk::plot::WxDcCanvas view(viewDc);
        const bool copied =
            zk::plot::DrawPlot(&window, &view, zk::plot::PlotOutput::Clipboard, nullptr, DrawSmallGraph);
        ASSERT_TRUE(window.Picture().IsOk());
        EXPECT_EQ(window.Picture().GetWidth(), client.width);
        EXPECT_EQ(window.Picture().GetHeight(), client.height);
        CheckBox(window.Picture().ConvertToImage());
        EXPECT_TRUE(copied) << "the clipboard refused the picture";
        // What the clipboard is offered: the bitmap as PNG.
        wxBitmapDataObject offered(window.Picture());
        EXPECT_EQ(offered.GetPreferredFormat().GetId(), "image/png");
    }
    frame->Destroy();
    zk::test::PumpWxEvents();
}

// The print path: wxPrinter hands the printout a printer DC; here a memory
// DC stands in for the page.
TEST_F(PlotGuiTest, PrintoutDrawsThePageThroughTheDevice) {
    const SizeI page{600, 800};
    wxBitmap bmp(page.width, page.height, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    SizedWindow window({100, 80});
    bool drawn = false;
    zk::plot::PlotPrintout printout([&](zk::plot::PlotCanvas& printer) {
        drawn = zk::plot::DrawPlot(&window, nullptr, zk::plot::PlotOutput::Printer, &printer, DrawSmallGraph);
    });
    EXPECT_EQ(printout.GetTitle(), "Plplot - Print");
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_TRUE(printout.OnPrintPage(1));
    EXPECT_TRUE(drawn);
    dc.SelectObject(wxNullBitmap);
    CheckBox(bmp.ConvertToImage());  // scaled to the page, not the 100 x 80 window
}

// Print Preview draws the printer's page small: a DC whose units are the
// printer's pixels, scaled down to the screen. The plot's strokes keep at
// least one pixel of the screen, so they show dark rather than as faint
// grey hairlines.
TEST_F(PlotGuiTest, APreviewsSmallPageShowsThePlotDark) {
    class Page : public zk::plot::WxDcCanvas {
    public:
        Page(wxDC& dc, SizeI size) : WxDcCanvas(dc), size_(size) { ScalePenToPage(size.width); }
        SizeI PixelSize() const override { return size_; }

    private:
        SizeI size_;
    };
    const SizeI printer{6600, 5100};  // Letter, landscape, 600 dpi
    const double scale = 0.1;         // the preview's page: 660 x 510 pixels
    wxBitmap bmp(660, 510, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(scale, scale);
        Page page(dc, printer);
        EXPECT_GE(page.PenWidth(), 10);
        SizedWindow window({900, 600});
        ASSERT_TRUE(zk::plot::DrawPlot(&window, nullptr, zk::plot::PlotOutput::Printer, &page, DrawSmallGraph));
    }
    const wxImage img = bmp.ConvertToImage();
    int darkest = 255, dark = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const int v = std::max({img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)});
            darkest = std::min(darkest, v);
            if (v <= 100) ++dark;
        }
    EXPECT_LE(darkest, 60);
    // The axis box alone is over 1000 pixels round.
    EXPECT_GT(dark, 1000);
}

}  // namespace
