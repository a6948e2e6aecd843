/*
 * Runs one drawing from the device check to plend, and holds the arithmetic that places a picture,
 * a page and a pen. DrawPlot lets plinit open the device before output is redirected to a
 * clipboard picture or a printer; the caller's draw function then issues the PLplot calls, and the
 * redirection ends before plend. The sizing functions keep no state and work from their arguments
 * alone.
 */
#include "app/core/plot/plot_sequence.h"

#include "app/core/plot/win3_device.h"
#include "platform/message.h"

#include <plplotP.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zk::plot {

bool Win3DeviceAvailable() {
    // A description without its module is listed too, and loading it
    // would end the program as well.
    const char* dir = plGetDrvDir();
    if (!dir || ::access((std::string(dir) + "/win3.so").c_str(), R_OK) != 0) return false;
    // plgDevs fills at most as many entries as it is given.
    int n = 256;
    std::vector<const char*> menu(static_cast<size_t>(n), nullptr), names(static_cast<size_t>(n), nullptr);
    const char** pm = menu.data();
    const char** pn = names.data();
    plgDevs(&pm, &pn, &n);
    for (int i = 0; i < n && i < static_cast<int>(names.size()); ++i)
        if (names[static_cast<size_t>(i)] && std::strcmp(names[static_cast<size_t>(i)], "win3") == 0) return true;
    return false;
}

std::string MissingDeviceMessage() {
    const char* dir = std::getenv("PLPLOT_DRV_DIR");
    std::string text = "The plot device \"win3\" was not found";
    if (dir && *dir) text += std::string(" in ") + dir;
    return text + ".\nPlots cannot be drawn.";
}

bool DrawPlot(PlotWindow* window, PlotCanvas* viewCanvas, PlotOutput output, PlotCanvas* printerCanvas,
              const std::function<void()>& draw) {
    if (!Win3DeviceAvailable()) {
        // The message appears once per program run; later calls just return false, so a view that
        // redraws often does not raise a box each time.
        static bool told = false;
        if (!told) {
            told = true;
            zk::MessageBox(MissingDeviceMessage(), "Plot", zk::MsgButtons::OK, zk::MsgIcon::Error);
        }
        return false;
    }
    plsdev("win3");
    // This has to precede plinit, since the device's Init copies the window set here.
    WinPlotSetWindow(window, viewCanvas);
    plinit();
    // The redirection needs the device state that Init creates during plinit; without it both
    // Begin functions return at once.
    if (output == PlotOutput::Clipboard)
        WinPlotBeginMetafile();
    else if (output == PlotOutput::Printer)
        WinPlotBeginPrint(printerCanvas);
    if (draw) draw();
    bool ok = true;
    if (output == PlotOutput::Clipboard)
        ok = WinPlotEndMetafile();
    else if (output == PlotOutput::Printer)
        WinPlotEndPrint(printerCanvas);
    plend();
    return ok;
}

PicturePlace PlacePicture(SizeI natural, SizeI target, SizeI client) {
    PicturePlace place;
    double scale = 1.0;
    // The smaller ratio keeps the whole client area on the page. A picture and client of 800 by
    // 600 on a page of 2400 by 3000 give ratios 3 and 5, so the picture becomes 2400 by 1800 at
    // (0, 600).
    if (client.width > 0 && client.height > 0 && target.width > 0 && target.height > 0)
        scale = std::min(static_cast<double>(target.width) / client.width,
                         static_cast<double>(target.height) / client.height);
    place.size.width = std::max(1, static_cast<int>(natural.width * scale + 0.5));
    place.size.height = std::max(1, static_cast<int>(natural.height * scale + 0.5));
    // Integer halves, as a bitmap is centred in a window.
    place.topLeft.x = target.width / 2 - place.size.width / 2;
    place.topLeft.y = target.height / 2 - place.size.height / 2;
    return place;
}

bool LandscapePage(SizeI client) { return client.width > client.height; }

int PenWidthFor(int pageWidth, double unitsPerDevicePixel) {
    const double device = unitsPerDevicePixel > 0 ? unitsPerDevicePixel : 1.0;
    const double page = pageWidth > 0 ? static_cast<double>(pageWidth) / kPenReferenceWidth : 1.0;
    // A page 4800 units wide asks for 4800 / 800 = 6 units; a device pixel of 10 units raises that
    // to 10. The small subtraction keeps rounding noise above a whole number from adding a unit.
    return std::max(1, static_cast<int>(std::ceil(std::max(device, page) - 1e-9)));
}

PointD PageBackOnSheet(const SheetTransform& toSheet, SizeI page, double sheetUnitsPerInch) {
    // The determinant serves to turn an offset on the sheet back into page units. At scale 0.5
    // with tx = 10 it is 0.25, and the shift is 0.5 * -10 / 0.25 = -20 page units, or -10 on the
    // sheet. Near 0 there is no inverse, so no shift is given.
    const double det = toSheet.a * toSheet.d - toSheet.b * toSheet.c;
    if (page.width <= 0 || page.height <= 0 || std::fabs(det) < 1e-12) return PointD{};
    double minX = 0, minY = 0;
    bool first = true;
    for (const PointD corner :
         {PointD{0, 0}, PointD{static_cast<double>(page.width), 0}, PointD{0, static_cast<double>(page.height)},
          PointD{static_cast<double>(page.width), static_cast<double>(page.height)}}) {
        // All four corners are tried, since on a turned page the least x or y may lie at another
        // corner than the first.
        const PointD s = toSheet.Apply(corner);
        minX = first ? s.x : std::min(minX, s.x);
        minY = first ? s.y : std::min(minY, s.y);
        first = false;
    }
    if (std::hypot(minX, minY) >= sheetUnitsPerInch) return PointD{};
    // The page's shift v that moves its image on the sheet by (-minX, -minY).
    return PointD{(toSheet.d * -minX - toSheet.c * -minY) / det, (-toSheet.b * -minX + toSheet.a * -minY) / det};
}

}  // namespace zk::plot
