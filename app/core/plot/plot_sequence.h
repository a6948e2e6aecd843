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

// How a printer's drawing context takes the page's units to the sheet of
// paper it prints on: x' = a x + c y + tx, y' = b x + d y + ty.
struct SheetTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    PointD Apply(PointD p) const { return PointD{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

// A page of `page` units drawn through `toSheet` should cover the sheet
// from its corner, the sheet's origin: upright, turned or scaled down, its
// corners' least x and y are 0. GTK's print context moves a landscape page
// into its margins by the bottom and left margins and wxWidgets moves it
// back by the left and top ones, which leaves the page shifted sideways by
// their difference (a third of an inch on A4 or Letter) and its right edge
// off the paper. Returns the shift, in the page's units, that puts the page
// back on the corner: none when it lies there, and none when it is off by
// an inch or more (several pages to a sheet, not a margin).
PointD PageBackOnSheet(const SheetTransform& toSheet, SizeI page, double sheetUnitsPerInch);

}  // namespace zk::plot
