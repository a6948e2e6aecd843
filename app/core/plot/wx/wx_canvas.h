#pragma once
// The plot device's canvases on wxWidgets. A view paints through
// WxDcCanvas (or WxGraphicsCanvas) over its paint DC; printing passes a
// WxDcCanvas over the printer's DC from inside PlotPrintout; Copy draws
// into a bitmap that WxPlotWindow puts on the clipboard as PNG.
#include "app/core/plot/canvas.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/window.h>

#include <functional>
#include <memory>

namespace zk::plot {

wxColour ToWx(Rgb c);
// A wx image as the device's picture, and back.
Image FromWx(const wxImage& image);
wxImage ToWx(const Image& image);

class WxDcCanvas : public PlotCanvas {
public:
    explicit WxDcCanvas(wxDC& dc) : dc_(dc) {}
    SizeI PixelSize() const override;
    void SetColour(Rgb colour) override;
    void Line(PointD from, PointD to) override;
    void Polyline(const std::vector<PointD>& points) override;
    void FillPolygon(const std::vector<PointD>& points) override;
    void DrawImage(const Image& image, PointD topLeft) override;

    // Strokes `width` of the DC's units wide (1, a hairline, at first).
    void SetPenWidth(int width);
    int PenWidth() const { return penWidth_; }
    // A printer page of the DC's units: the pen scaled to the page and to
    // the device's pixels (see PenWidthFor), the same for the printer and
    // for the print preview's small page.
    void ScalePenToPage(int pageWidth);

private:
    wxDC& dc_;
    int penWidth_ = 1;
    bool haveColour_ = false;
    Rgb colour_;
};

// Anti-aliased drawing for the views.
class WxGraphicsCanvas : public PlotCanvas {
public:
    WxGraphicsCanvas(wxGraphicsContext& gc, SizeI size) : gc_(gc), size_(size) {}
    SizeI PixelSize() const override { return size_; }
    void SetColour(Rgb colour) override;
    void Line(PointD from, PointD to) override;
    void Polyline(const std::vector<PointD>& points) override;
    void FillPolygon(const std::vector<PointD>& points) override;

private:
    wxGraphicsContext& gc_;
    SizeI size_;
};

// A view window as the device's target. The clipboard picture is a white
// bitmap of the window's client size (at least 64 by 64 pixels).
class WxPlotWindow : public PlotWindow {
public:
    explicit WxPlotWindow(wxWindow* window) : window_(window) {}
    ~WxPlotWindow() override;
    SizeI ClientSize() const override;
    void SetCursor(PlotCursor cursor) override;
    PlotCursor Cursor() const override { return cursor_; }
    PlotCanvas* BeginPicture() override;
    bool EndPicture() override;

    // The last picture put on the clipboard (for checks).
    const wxBitmap& Picture() const { return bitmap_; }

private:
    wxWindow* window_;
    PlotCursor cursor_ = PlotCursor::Arrow;
    wxBitmap bitmap_;
    std::unique_ptr<wxMemoryDC> memDc_;
    std::unique_ptr<WxDcCanvas> picture_;
};

// Prints one page: the job is run by wxPrinter around OnPrintPage, which
// hands `draw` a canvas over the printer's DC.
class PlotPrintout : public wxPrintout {
public:
    explicit PlotPrintout(std::function<void(PlotCanvas& printer)> draw)
        : wxPrintout("Plplot - Print"), draw_(std::move(draw)) {}
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;

private:
    std::function<void(PlotCanvas&)> draw_;
};

}  // namespace zk::plot
