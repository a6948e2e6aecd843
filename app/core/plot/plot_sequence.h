#pragma once
// How a plotting view draws one picture on the "win3" device.
#include "app/core/plot/canvas.h"

#include <functional>
#include <string>

namespace zk::plot {

enum class PlotOutput { View, Clipboard, Printer };

// True when PLplot knows the "win3" device and its module is in PLplot's
// driver folder. PLplot ends the program when asked for a device it does
// not know or cannot load, so this is checked before plsdev.
bool Win3DeviceAvailable();

// The message shown (once) when the device is missing.
std::string MissingDeviceMessage();

// plsdev("win3"), WinPlotSetWindow, plinit, the Copy or Print switch, draw(),
// the matching end, plend. The printer canvas is used for Printer only.
// Returns false when the device is missing (nothing drawn) or, for
// Clipboard, when the picture did not reach the clipboard.
bool DrawPlot(PlotWindow* window, PlotCanvas* viewCanvas, PlotOutput output, PlotCanvas* printerCanvas,
              const std::function<void()>& draw);

// Where a picture of `natural` pixels goes on a target of `target` pixels
// that shows a window's client area of `client` pixels: centred, at its own
// size when the target is the window (or a copy of it); on a printer page
// scaled as the client area is to the page, so the page shows what the
// window shows.
struct PicturePlace {
    PointD topLeft;
    SizeI size;
};
PicturePlace PlacePicture(SizeI natural, SizeI target, SizeI client);

// A page for a window of `client` pixels: landscape when the window is
// wider than it is tall, so a plot fills the paper as it fills the window.
bool LandscapePage(SizeI client);

// The width, in the page's units, of the pen that strokes a plot (its lines
// and its stroked text) on a page `pageWidth` units wide where one pixel of
// the device is `unitsPerDevicePixel` units (a printer: 1; a print
// preview's small page: many). As thick on the paper as one pixel is on a
// window of kPenReferenceWidth pixels, and never thinner than one pixel of
// the device, which would draw it as a faint grey hairline.
constexpr int kPenReferenceWidth = 800;
int PenWidthFor(int pageWidth, double unitsPerDevicePixel);

}  // namespace zk::plot
