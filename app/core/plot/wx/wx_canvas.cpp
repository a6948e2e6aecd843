#include "app/core/plot/wx/wx_canvas.h"

#include "app/core/plot/plot_sequence.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/imagpng.h>

#include <algorithm>

namespace zk::plot {
namespace {

std::vector<wxPoint> ToPoints(const std::vector<PointD>& pts) {
    std::vector<wxPoint> out;
    out.reserve(pts.size());
    for (const PointD& p : pts) out.emplace_back(wxRound(p.x), wxRound(p.y));
    return out;
}

}  // namespace

wxColour ToWx(Rgb c) { return wxColour(c.r, c.g, c.b); }

Image FromWx(const wxImage& image) {
    Image out;
    if (!image.IsOk()) return out;
    out.width = image.GetWidth();
    out.height = image.GetHeight();
    const unsigned char* data = image.GetData();
    out.rgb.assign(data, data + static_cast<size_t>(out.width) * out.height * 3);
    if (image.HasAlpha()) {
        // Transparent parts show the white page.
        const unsigned char* alpha = image.GetAlpha();
        for (size_t i = 0, n = static_cast<size_t>(out.width) * out.height; i < n; ++i)
            for (int c = 0; c < 3; ++c) {
                unsigned char& v = out.rgb[i * 3 + c];
                v = static_cast<unsigned char>((v * alpha[i] + 255 * (255 - alpha[i])) / 255);
            }
    }
    return out;
}

wxImage ToWx(const Image& image) {
    if (image.Empty() || image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) return wxImage();
    wxImage out(image.width, image.height, false);
    std::copy(image.rgb.begin(), image.rgb.begin() + static_cast<std::ptrdiff_t>(image.width) * image.height * 3,
              out.GetData());
    return out;
}

void WxDcCanvas::DrawImage(const Image& image, PointD topLeft) {
    const wxImage img = ToWx(image);
    if (!img.IsOk()) return;
    dc_.DrawBitmap(wxBitmap(img), wxRound(topLeft.x), wxRound(topLeft.y), false);
}

SizeI WxDcCanvas::PixelSize() const {
    const wxSize s = dc_.GetSize();
    return SizeI{s.x, s.y};
}

void WxDcCanvas::SetColour(Rgb colour) {
    if (haveColour_ && colour == colour_) return;
    haveColour_ = true;
    colour_ = colour;
    wxPen pen(ToWx(colour), penWidth_, wxPENSTYLE_SOLID);
    if (penWidth_ > 1) {
        // Thick strokes join and end round, as a pen tip draws.
        pen.SetCap(wxCAP_ROUND);
        pen.SetJoin(wxJOIN_ROUND);
    }
    dc_.SetPen(pen);
    dc_.SetBrush(wxBrush(ToWx(colour), wxBRUSHSTYLE_SOLID));
}

void WxDcCanvas::SetPenWidth(int width) {
    penWidth_ = std::max(1, width);
    haveColour_ = false;  // the pen is made again with the next colour
}

void WxDcCanvas::ScalePenToPage(int pageWidth) {
    // How many of the DC's units one pixel of the device covers, from a
    // long span so the rounding of the scaling does not count.
    const int span = 10000;
    const int device = dc_.LogicalToDeviceXRel(span);
    SetPenWidth(PenWidthFor(pageWidth, device > 0 ? static_cast<double>(span) / device : 1.0));
}

void WxDcCanvas::Line(PointD from, PointD to) {
    dc_.DrawLine(wxRound(from.x), wxRound(from.y), wxRound(to.x), wxRound(to.y));
}

void WxDcCanvas::Polyline(const std::vector<PointD>& points) {
    if (points.size() < 2) return;
    std::vector<wxPoint> p = ToPoints(points);
    dc_.DrawLines(static_cast<int>(p.size()), p.data());
}

void WxDcCanvas::FillPolygon(const std::vector<PointD>& points) {
    if (points.size() < 3) return;
    std::vector<wxPoint> p = ToPoints(points);
    dc_.DrawPolygon(static_cast<int>(p.size()), p.data(), 0, 0, wxWINDING_RULE);
}

void WxGraphicsCanvas::SetColour(Rgb colour) {
    gc_.SetPen(wxPen(ToWx(colour), 1, wxPENSTYLE_SOLID));
    gc_.SetBrush(wxBrush(ToWx(colour), wxBRUSHSTYLE_SOLID));
}

void WxGraphicsCanvas::Line(PointD from, PointD to) { gc_.StrokeLine(from.x, from.y, to.x, to.y); }

void WxGraphicsCanvas::Polyline(const std::vector<PointD>& points) {
    if (points.size() < 2) return;
    std::vector<wxPoint2DDouble> p;
    p.reserve(points.size());
    for (const PointD& q : points) p.emplace_back(q.x, q.y);
    gc_.StrokeLines(p.size(), p.data());
}

void WxGraphicsCanvas::FillPolygon(const std::vector<PointD>& points) {
    if (points.size() < 3) return;
    wxGraphicsPath path = gc_.CreatePath();
    path.MoveToPoint(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) path.AddLineToPoint(points[i].x, points[i].y);
    path.CloseSubpath();
    gc_.FillPath(path, wxWINDING_RULE);
}

WxPlotWindow::~WxPlotWindow() {
    if (memDc_) memDc_->SelectObject(wxNullBitmap);
}

SizeI WxPlotWindow::ClientSize() const {
    if (!window_) return SizeI{};
    const wxSize s = window_->GetClientSize();
    return SizeI{s.x, s.y};
}

void WxPlotWindow::SetCursor(PlotCursor cursor) {
    cursor_ = cursor;
    if (!window_) return;
    switch (cursor) {
        case PlotCursor::Wait:
            window_->SetCursor(wxCursor(wxCURSOR_WAIT));
            break;
        case PlotCursor::Cross:
            window_->SetCursor(wxCursor(wxCURSOR_CROSS));
            break;
        case PlotCursor::Arrow:
            window_->SetCursor(wxNullCursor);
            break;
    }
}

PlotCanvas* WxPlotWindow::BeginPicture() {
    const SizeI client = ClientSize();
    const int w = std::max(client.width, 64), h = std::max(client.height, 64);
    picture_.reset();
    if (memDc_) memDc_->SelectObject(wxNullBitmap);
    bitmap_ = wxBitmap(w, h, 24);
    if (!bitmap_.IsOk()) return nullptr;
    memDc_ = std::make_unique<wxMemoryDC>(bitmap_);
    memDc_->SetBackground(*wxWHITE_BRUSH);
    memDc_->Clear();
    picture_ = std::make_unique<WxDcCanvas>(*memDc_);
    return picture_.get();
}

bool WxPlotWindow::EndPicture() {
    if (!memDc_) return false;
    picture_.reset();
    memDc_->SelectObject(wxNullBitmap);
    memDc_.reset();
    // The clipboard offers bitmaps as PNG, which needs the PNG handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxTheClipboard->Open()) return false;
    wxTheClipboard->Clear();
    const bool ok = wxTheClipboard->SetData(new wxBitmapDataObject(bitmap_));
    wxTheClipboard->Close();
    return ok;
}

bool PlotPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (page != 1 || !dc || !draw_) return false;
    WxDcCanvas canvas(*dc);
    canvas.ScalePenToPage(canvas.PixelSize().width);
    draw_(canvas);
    return true;
}

void PlotPrintout::GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) {
    *minPage = *maxPage = *selFrom = *selTo = 1;
}

}  // namespace zk::plot
