#include "tests/app/backcalc/journey/screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <wx/image.h>

#include <string>

namespace bk_journey {

// The window `id` (as xdotool prints it) as an image; an empty image when
// it cannot be read.
wxImage GrabWindow(const std::string& id) {
    wxImage image;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return image;
    const Window w = static_cast<Window>(std::stoul(id));
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) && a.width > 0 && a.height > 0) {
        if (XImage* x = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap)) {
            image.Create(a.width, a.height);
            for (int y = 0; y < a.height; ++y)
                for (int xx = 0; xx < a.width; ++xx) {
                    const unsigned long p = XGetPixel(x, xx, y);
                    image.SetRGB(xx, y, (p & x->red_mask) >> 16, (p & x->green_mask) >> 8, p & x->blue_mask);
                }
            XDestroyImage(x);
        }
    }
    XCloseDisplay(d);
    return image;
}

void SaveShot(const wxImage& image, const std::string& dir, const std::string& name) {
    if (!image.IsOk()) return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString::FromUTF8(dir + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

// Pixels near a pure colour (each channel within the smoothing of a
// sloping line: full from 200, empty to 110).
int CountColour(const wxImage& image, int r, int g, int b) {
    if (!image.IsOk()) return 0;
    auto near = [](int value, int target) { return target ? value >= 200 : value <= 110; };
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (near(image.GetRed(x, y), r) && near(image.GetGreen(x, y), g) && near(image.GetBlue(x, y), b)) ++n;
    return n;
}

}  // namespace bk_journey
