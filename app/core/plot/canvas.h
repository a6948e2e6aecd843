#pragma once
// What the plot device draws on. The device maps PLplot's coordinates to
// pixels itself; a canvas only strokes and fills in its own pixels, so the
// same device serves a view, a printer page, the clipboard picture and the
// recording canvas of the tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zk::plot {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

struct PointD {
    double x = 0, y = 0;
};

struct SizeI {
    int width = 0, height = 0;
};

// A picture in memory: 3 bytes (red, green, blue) per pixel, rows from the
// top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool Empty() const { return width <= 0 || height <= 0; }
};

class PlotCanvas {
public:
    virtual ~PlotCanvas() = default;

    // Drawable area in pixels (a printer's page, a bitmap's size).
    virtual SizeI PixelSize() const = 0;

    // Solid hairline pen and solid brush, both in one colour.
    virtual void SetColour(Rgb colour) = 0;
    virtual void Line(PointD from, PointD to) = 0;
    virtual void Polyline(const std::vector<PointD>& points) = 0;
    // Filled with the brush, non-zero winding rule.
    virtual void FillPolygon(const std::vector<PointD>& points) = 0;
    // A picture at its own pixel size, its top-left corner at `topLeft`.
    virtual void DrawImage(const Image& /*image*/, PointD /*topLeft*/) {}

    // A printer's job and page. Where the framework runs the job around
    // the drawing (wxPrintout), these do nothing.
    virtual void BeginDocument(const std::string& /*name*/) {}
    virtual void BeginPage() {}
    virtual void EndPage() {}
    virtual void EndDocument() {}
};

enum class PlotCursor { Arrow, Wait, Cross };

// The view a plot goes into: its client area at each page start, its
// cursor, and the picture the Copy command puts on the clipboard.
class PlotWindow {
public:
    virtual ~PlotWindow() = default;
    virtual SizeI ClientSize() const = 0;
    virtual void SetCursor(PlotCursor /*cursor*/) {}
    virtual PlotCursor Cursor() const { return PlotCursor::Arrow; }

    // A fresh canvas for the clipboard picture, or null when there is none.
    virtual PlotCanvas* BeginPicture() { return nullptr; }
    // Puts the picture drawn since BeginPicture on the clipboard.
    virtual bool EndPicture() { return false; }
};

// Keeps every primitive, in pixels, for the tests.
class RecordingCanvas : public PlotCanvas {
public:
    enum class Kind { Line, Polyline, Fill, Image, Document, Page, EndPage, EndDocument };
    struct Item {
        Kind kind;
        Rgb colour;
        std::vector<PointD> points;
        std::string text;
    };

    explicit RecordingCanvas(SizeI size) : size_(size) {}

    SizeI PixelSize() const override { return size_; }
    void SetColour(Rgb colour) override { colour_ = colour; }
    void Line(PointD from, PointD to) override { Add(Kind::Line, {from, to}); }
    void Polyline(const std::vector<PointD>& points) override { Add(Kind::Polyline, points); }
    void FillPolygon(const std::vector<PointD>& points) override { Add(Kind::Fill, points); }
    // Kept as its corners: top-left and bottom-right.
    void DrawImage(const Image& image, PointD topLeft) override {
        Add(Kind::Image, {topLeft, PointD{topLeft.x + image.width, topLeft.y + image.height}});
    }
    void BeginDocument(const std::string& name) override {
        Add(Kind::Document, {});
        items_.back().text = name;
    }
    void BeginPage() override { Add(Kind::Page, {}); }
    void EndPage() override { Add(Kind::EndPage, {}); }
    void EndDocument() override { Add(Kind::EndDocument, {}); }

    const std::vector<Item>& Items() const { return items_; }
    Rgb Colour() const { return colour_; }
    void Clear() { items_.clear(); }

    // Every stroked segment (lines and the pieces of polylines).
    std::vector<std::pair<PointD, PointD>> Segments() const;

private:
    void Add(Kind kind, std::vector<PointD> points) { items_.push_back(Item{kind, colour_, std::move(points), {}}); }

    SizeI size_;
    Rgb colour_;
    std::vector<Item> items_;
};

}  // namespace zk::plot
