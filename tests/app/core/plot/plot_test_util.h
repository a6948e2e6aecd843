#pragma once
// Shared by the plot tests: the device module folder, a window stand-in
// and the device's mapping worked out by hand.
#include "app/core/plot/canvas.h"
#include "app/core/plot/model.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plot_test {

// PLplot reads its driver folder once, at its first call.
inline void UseBuiltDrivers() { ::setenv("PLPLOT_DRV_DIR", ZELKOR_BIN_DIR "/drivers", 1); }

// A framed x-y graph of one series in green (colour-map-0 10): its line,
// its symbols (PLplot's code 17) or both. 999 asks for an automatic limit,
// a tick step of 0 for the scaling's or PLplot's own.
enum class GraphMarks { Line, Symbols, Both };
inline zk::plot::Model XYGraph(double x0, double x1, double y0, double y1, double xTick, double yTick,
                               std::vector<double> x, std::vector<double> y, GraphMarks marks = GraphMarks::Line,
                               const char* xLabel = "", const char* yLabel = "", const char* title = "") {
    zk::plot::Model m;
    m.hasAxes = true;
    m.title = title;
    m.x.label = xLabel;
    m.y.label = yLabel;
    m.x.min = x0;
    m.x.max = x1;
    m.y.min = y0;
    m.y.max = y1;
    m.x.tick = xTick;
    m.y.tick = yTick;
    zk::plot::Polyline p;
    p.x = std::move(x);
    p.y = std::move(y);
    p.pen.colour = 10;
    p.line = marks != GraphMarks::Symbols;
    p.symbol = marks != GraphMarks::Line ? 17 : 0;
    m.series.push_back(std::move(p));
    return m;
}

// A window of a fixed client size; its clipboard picture is a recording.
class FakeWindow : public zk::plot::PlotWindow {
public:
    explicit FakeWindow(zk::plot::SizeI client) : client_(client) {}
    zk::plot::SizeI ClientSize() const override { return client_; }
    void SetCursor(zk::plot::PlotCursor c) override {
        cursor_ = c;
        ++cursorChanges;
    }
    zk::plot::PlotCursor Cursor() const override { return cursor_; }
    zk::plot::PlotCanvas* BeginPicture() override {
        picture = std::make_unique<zk::plot::RecordingCanvas>(zk::plot::SizeI{1000, 1000});
        return picture.get();
    }
    bool EndPicture() override {
        ++picturesPublished;
        return true;
    }

    std::unique_ptr<zk::plot::RecordingCanvas> picture;
    int picturesPublished = 0;
    int cursorChanges = 0;

private:
    zk::plot::SizeI client_;
    zk::plot::PlotCursor cursor_ = zk::plot::PlotCursor::Arrow;
};

// PLplot's physical square is 0..8192; a normalised coordinate v lands on
// the whole unit nearest 8192 v, and the device scales by pixels / 8193
// with y counted from the top.
inline double PhysicalOf(double normalised) { return std::round(8192.0 * normalised); }
inline double PixelX(double normalised, int width) { return PhysicalOf(normalised) * width / 8193.0; }
inline double PixelY(double normalised, int height) { return (8192.0 - PhysicalOf(normalised)) * height / 8193.0; }

// The graph viewport is 0.15..0.9 across and 0.15..0.85 up the page.
struct GraphFrame {
    double left, right, top, bottom;  // pixels
    double x0, x1, y0, y1;            // world limits
    double X(double x) const { return left + (x - x0) / (x1 - x0) * (right - left); }
    double Y(double y) const { return bottom + (y - y0) / (y1 - y0) * (top - bottom); }
};
inline GraphFrame FrameFor(zk::plot::SizeI px, double x0, double x1, double y0, double y1) {
    return GraphFrame{PixelX(0.15, px.width),
                      PixelX(0.9, px.width),
                      PixelY(0.85, px.height),
                      PixelY(0.15, px.height),
                      x0,
                      x1,
                      y0,
                      y1};
}

}  // namespace plot_test
