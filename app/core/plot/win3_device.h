#pragma once
// The "win3" plot device: PLplot's 0..8192 physical square mapped onto the
// target's pixels (y grows upwards), drawn through a PlotCanvas. A view
// hands over its window and canvas, PLplot loads the device module and
// calls back into the functions below.
#include "app/core/plot/canvas.h"

#include <array>

namespace zk::plot {

// Colour map 0 of the device (16 entries) and entry i of the 50-entry
// colour map 1 palette.
const std::array<Rgb, 16>& Win3ColourMap0();
Rgb Win3Palette1(int index);

// Device units per PLplot unit along each axis: pixels / 8193.
double Win3Scale(int pixels);

// The device's state while a stream is open: where it draws now and how.
struct Win3DeviceView {
    bool open = false;  // init ran
    PlotWindow* window = nullptr;
    PlotCanvas* canvas = nullptr;
    double xScale = 0, yScale = 0;
    bool output = false;  // printing or drawing the clipboard picture
    Rgb colour;
};
Win3DeviceView Win3CurrentDevice();

}  // namespace zk::plot

// Remembers the view's window and canvas for the next init and page start,
// and hands the device to the current stream. Call after plsdev("win3")
// and before plinit.
void WinPlotSetWindow(zk::plot::PlotWindow* window, zk::plot::PlotCanvas* dc);

// Switch the open device to a printer page and back. Without a printer
// canvas only the output flag changes.
void WinPlotBeginPrint(zk::plot::PlotCanvas* printerDc);
void WinPlotEndPrint(zk::plot::PlotCanvas* printerDc);

// Switch the open device to the clipboard picture (a bitmap, put on the
// clipboard as PNG by the window) and back. EndMetafile tells whether the
// picture reached the clipboard.
void WinPlotBeginMetafile();
bool WinPlotEndMetafile();
