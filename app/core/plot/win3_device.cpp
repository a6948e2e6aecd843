/*
 * Turns PLplot's device calls, which arrive through kHooks, into strokes and fills on a
 * PlotCanvas. WinPlotSetWindow stores the next target, Init makes a fresh DeviceState, and Bop
 * attaches the canvas and works out the scales. The Begin functions then swap in a printer or
 * picture canvas, and the End functions return to the view. This state is shared by all the hooks
 * and stays until the next Init replaces it.
 */
#include "app/core/plot/win3_device.h"

#include "app/core/plot/win3_hooks.h"

#include <plplot.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zk::plot {
namespace {

// PLplot draws in a fixed square of 0 to 8192 both ways whatever the target; only the two scales
// depend on the target's size.
constexpr int kPhysicalMax = 8192;

struct DeviceState {
    PlotWindow* window = nullptr;
    // Null until Bop, and null again when no clipboard picture could be begun; the drawing hooks
    // then return without a stroke.
    PlotCanvas* canvas = nullptr;
    Rgb colour;
    double xScale = 0, yScale = 0;
    bool output = false;
    bool paletteSelected = false;
    PLGraphicsIn lastCursor{};
    PlotCursor savedCursor = PlotCursor::Arrow;
};

// One stream at a time: the window and canvas given for the next init,
// and the device state from init to the next init.
PlotWindow* g_window = nullptr;
PlotCanvas* g_canvas = nullptr;
std::unique_ptr<DeviceState> g_device;

const std::array<Rgb, 16> kColourMap0 = {{
    {0, 0, 0},
    {0, 0, 127},
    {0, 127, 0},
    {0, 127, 127},
    {127, 0, 0},
    {127, 0, 127},
    {127, 127, 0},
    {127, 127, 127},
    {0, 0, 0},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

// PLplot counts y upwards, the canvas downwards. On a target 600 pixels high, y = 8192 maps to 0
// and y = 0 to about 599.9.
PointD Map(const DeviceState& d, double x, double y) { return PointD{x * d.xScale, (kPhysicalMax - y) * d.yScale}; }

void ScaleToTarget(DeviceState& d) {
    SizeI size{};
    if (d.window)
        size = d.window->ClientSize();
    else if (d.canvas)
        size = d.canvas->PixelSize();
    d.xScale = Win3Scale(size.width);
    d.yScale = Win3Scale(size.height);
}

std::vector<PointD> MapPoints(const DeviceState& d, const short* xa, const short* ya, PLINT n) {
    std::vector<PointD> pts;
    if (!xa || !ya || n <= 0) return pts;
    pts.reserve(static_cast<size_t>(n));
    for (PLINT i = 0; i < n; ++i) pts.push_back(Map(d, xa[i], ya[i]));
    return pts;
}

void SetCursor(const DeviceState& d, PlotCursor c) {
    if (d.window) d.window->SetCursor(c);
}

// --- Operations PLplot calls through the device module ---

void Init(PLStream* pls) {
    pls->color = 1;
    pls->colorset = 1;
    g_device = std::make_unique<DeviceState>();
    g_device->window = g_window;
    plP_setpxl(2.5, 2.5);
    plP_setphy(0, kPhysicalMax, 0, kPhysicalMax);
    // Fifty entries match the range 0 to 49 that Win3Palette1 clamps to.
    plscmap1n(50);
    g_device->colour = kColourMap0[1];
}

void Line(PLStream*, short x1, short y1, short x2, short y2) {
    DeviceState* d = g_device.get();
    if (!d || !d->canvas) return;
    // State only records a colour, so each stroke passes it on; a colour chosen before a change of
    // canvas thus holds on the new one.
    d->canvas->SetColour(d->colour);
    d->canvas->Line(Map(*d, x1, y1), Map(*d, x2, y2));
}

// The canvas takes any number of points, so long lines are drawn whole
// rather than refused.
void Polyline(PLStream*, short* xa, short* ya, PLINT npts) {
    DeviceState* d = g_device.get();
    if (!d || !d->canvas || npts < 2) return;
    d->canvas->SetColour(d->colour);
    d->canvas->Polyline(MapPoints(*d, xa, ya, npts));
}

void Eop(PLStream*) {
    DeviceState* d = g_device.get();
    if (!d) return;
    SetCursor(*d, PlotCursor::Arrow);
}

void Bop(PLStream* pls) {
    DeviceState* d = g_device.get();
    pls->page++;
    if (!d) return;
    SetCursor(*d, PlotCursor::Wait);
    // Each new page goes back to the view's canvas, so the switch to a printer or picture has to
    // come after the page has begun.
    d->canvas = g_canvas;
    ScaleToTarget(*d);
    d->output = false;
}

void Tidy(PLStream* pls) { pls->page = 0; }

void State(PLStream* pls, PLINT op) {
    DeviceState* d = g_device.get();
    if (!d) return;
    switch (op) {
        case PLSTATE_COLOR0:
            // Indices 0 to 15 use the fixed table above, so redefining one of them in PLplot does
            // not change what is drawn here; others take the stream's current colour.
            if (pls->icol0 >= 0 && pls->icol0 < static_cast<PLINT>(kColourMap0.size()))
                d->colour = kColourMap0[static_cast<size_t>(pls->icol0)];
            else
                d->colour = Rgb{pls->curcolor.r, pls->curcolor.g, pls->curcolor.b};
            d->paletteSelected = false;
            break;
        case PLSTATE_COLOR1:
            d->paletteSelected = true;
            d->colour = Win3Palette1(pls->icol1);
            break;
        default:
            break;
    }
}

void Esc(PLStream* pls, PLINT op, void* ptr) {
    DeviceState* d = g_device.get();
    if (!d) return;
    switch (op) {
        case PLESC_FILL:
            // Fewer than three points enclose no area.
            if (d->canvas && pls->dev_npts >= 3) {
                d->canvas->SetColour(d->colour);
                d->canvas->FillPolygon(MapPoints(*d, pls->dev_x, pls->dev_y, pls->dev_npts));
            }
            break;
        case PLESC_GETC:
            if (ptr) {
                SetCursor(*d, PlotCursor::Cross);
                *static_cast<PLGraphicsIn*>(ptr) = d->lastCursor;
                SetCursor(*d, d->window ? d->window->Cursor() : PlotCursor::Arrow);
            }
            break;
        default:
            break;
    }
}

// The entries are positional and have to keep the order of the fields in ZkWin3Hooks. Being
// static, the table stays valid for as long as PLplot holds the pointer given to plsdevdata.
const ZkWin3Hooks kHooks = {
    ZK_WIN3_HOOKS_MAGIC, ZK_WIN3_HOOKS_VERSION, Init, Line, Polyline, Eop, Bop, Tidy, State, Esc,
};

// Back to the view after printing or the clipboard picture.
void BackToView(DeviceState& d) {
    // The scales still fit the page or picture, so they are worked out again along with the change
    // of canvas.
    d.canvas = g_canvas;
    ScaleToTarget(d);
    d.output = false;
}

}  // namespace

const std::array<Rgb, 16>& Win3ColourMap0() { return kColourMap0; }

Rgb Win3Palette1(int index) {
    // Runs from (255, 0, 0) at index 0 to (10, 0, 245) at 49. Without the clamp an index of 60
    // would make red -45, which wraps round in a byte.
    const int i = std::clamp(index, 0, 49);
    return Rgb{static_cast<std::uint8_t>(255 - 5 * i), 0, static_cast<std::uint8_t>(5 * i)};
}

// The divisor counts the values 0 to 8192, so the far edge stays inside: on 800 pixels, 8192 lands
// at about 799.9. An empty target gives 0, and all points fall together.
double Win3Scale(int pixels) { return pixels > 0 ? pixels / 8193.0 : 0.0; }

Win3DeviceView Win3CurrentDevice() {
    Win3DeviceView v;
    if (!g_device) return v;
    v.open = true;
    v.window = g_device->window;
    v.canvas = g_device->canvas;
    v.xScale = g_device->xScale;
    v.yScale = g_device->yScale;
    v.output = g_device->output;
    v.colour = g_device->colour;
    return v;
}

}  // namespace zk::plot

using namespace zk::plot;

void WinPlotSetWindow(PlotWindow* window, PlotCanvas* dc) {
    g_window = window;
    g_canvas = dc;
    plsdevdata(const_cast<ZkWin3Hooks*>(&kHooks));
}

void WinPlotBeginPrint(PlotCanvas* printerDc) {
    DeviceState* d = g_device.get();
    if (!d) return;
    d->output = true;
    // Without a printer canvas the drawing stays on the canvas that Bop attached.
    if (!printerDc) return;
    d->canvas = printerDc;
    // The page's own size replaces the window's, so the plot is stretched to the page's
    // proportions.
    const SizeI page = printerDc->PixelSize();
    d->xScale = Win3Scale(page.width);
    d->yScale = Win3Scale(page.height);
    printerDc->BeginDocument("Plplot - Print");
    printerDc->BeginPage();
    if (d->window) {
        d->savedCursor = d->window->Cursor();
        d->window->SetCursor(PlotCursor::Wait);
    }
}

void WinPlotEndPrint(PlotCanvas* printerDc) {
    DeviceState* d = g_device.get();
    if (!d) return;
    if (printerDc) {
        printerDc->EndPage();
        printerDc->EndDocument();
        if (d->window) d->window->SetCursor(d->savedCursor);
        BackToView(*d);
    }
    d->output = false;
}

void WinPlotBeginMetafile() {
    DeviceState* d = g_device.get();
    if (!d) return;
    d->output = true;
    PlotCanvas* picture = d->window ? d->window->BeginPicture() : nullptr;
    // Without a picture nothing is drawn: the view is not the clipboard.
    d->canvas = picture;
    const SizeI size = picture ? picture->PixelSize() : SizeI{};
    d->xScale = Win3Scale(size.width);
    d->yScale = Win3Scale(size.height);
    if (d->window) {
        d->savedCursor = d->window->Cursor();
        d->window->SetCursor(PlotCursor::Wait);
    }
}

bool WinPlotEndMetafile() {
    DeviceState* d = g_device.get();
    if (!d) return false;
    bool done = false;
    if (d->window) {
        d->window->SetCursor(d->savedCursor);
        // A canvas here means that a picture was begun, so this test has to run before BackToView
        // puts the view's canvas in its place.
        if (d->canvas) done = d->window->EndPicture();
    }
    BackToView(*d);
    return done;
}
