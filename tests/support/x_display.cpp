/*
 * Reads the X screen and the clipboard straight from the server, and packs or unpacks PNG bytes
 * with zlib alone. Captures and decoded PNGs both end as tight RGB rows in Pixels, so a screenshot
 * and a copied picture can be examined in the same way. Clipboard reads go through one routine,
 * which acts as a requesting X client with a window of its own. Connections live only as long as
 * the call that opened them, while the Xlib error handler is global to the process and is put back
 * before returning. Failures come back as empty results.
 */
#include "tests/support/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace zk {
namespace test {

int Pixels::Count(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    int n = 0;
    // The bound i + 2 keeps the last read inside the buffer even when its size is no multiple of
    // three.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b) ++n;
    return n;
}

// Averages the coordinates of the matching pixels: matches at x 10 and 11 in row 4 give {10.5, 4}.
// The loop goes by width and height, so rgb must hold width * height * 3 bytes.
std::pair<double, double> Pixels::Centre(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    double sx = 0, sy = 0;
    long n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 3;
            if (rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    if (n == 0) return {-1, -1};
    return {sx / n, sy / n};
}

Pixels Pixels::Crop(int x, int y, int w, int h) const {
    Pixels out;
    // A negative origin shortens the size by what is cut off: x = -5, w = 20 becomes x = 0, w =
    // 15. This comes before the right and bottom checks, which need the corrected origin.
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    if (x + w > width) w = width - x;
    if (y + h > height) h = height - y;
    // A rectangle wholly outside the picture ends here with a size of zero or less, and the result
    // stays empty.
    if (w <= 0 || h <= 0) return out;
    out.width = w;
    out.height = h;
    out.rgb.reserve(static_cast<size_t>(w) * h * 3);
    for (int row = y; row < y + h; ++row) {
        const auto* start = rgb.data() + (static_cast<size_t>(row) * width + x) * 3;
        out.rgb.insert(out.rgb.end(), start, start + static_cast<size_t>(w) * 3);
    }
    return out;
}

namespace {

// Owns one connection to the server named by DISPLAY. The pointer is null when that cannot be
// opened, so test it before use. Do not copy a handle: both copies would close the same
// connection.
struct DisplayHandle {
    Display* d = XOpenDisplay(nullptr);
    ~DisplayHandle() {
        if (d) XCloseDisplay(d);
    }
};

// Xlib's default handler ends the whole process on an error. With this one, a window that vanishes
// between two calls only makes the call fail.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Most significant byte first, the order PNG uses: 800 (0x320) is stored as 0, 0, 3, 32.
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

// The length counts the data alone, while the checksum covers the type and the data.
void Chunk(std::FILE* f, const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> len;
    Put32(len, static_cast<std::uint32_t>(data.size()));
    std::fwrite(len.data(), 1, 4, f);
    std::fwrite(type, 1, 4, f);
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // Skipped for empty data: given a null pointer, crc32 returns its start value, which would
    // throw away the checksum of the type.
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    std::vector<std::uint8_t> c;
    Put32(c, static_cast<std::uint32_t>(crc));
    std::fwrite(c.data(), 1, 4, f);
}

// Asks the clipboard's owner for `target` and waits for the answer.
std::vector<std::uint8_t> Convert(const std::string& target, int ms, Atom* type) {
    std::vector<std::uint8_t> out;
    DisplayHandle h;
    if (!h.d) return out;
    Display* d = h.d;
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom want = XInternAtom(d, target.c_str(), False);
    const Atom property = XInternAtom(d, "ZELKOR_TEST_CLIP", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    // The owner may still be on its way (the copy runs in the program's
    // own time).
    const auto ownerBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (XGetSelectionOwner(d, clipboard) == None) {
        if (std::chrono::steady_clock::now() > ownerBy) return out;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The window is never mapped; it exists only to receive the property that carries the answer.
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // Selected before the request, because the pieces of a large transfer are announced by
    // PropertyNotify alone. SelectionNotify needs no mask.
    XSelectInput(d, w, PropertyChangeMask);
    XConvertSelection(d, clipboard, want, property, w, CurrentTime);
    XFlush(d);
    // The time starts afresh here, so with a late owner a call with ms = 3000 can last about 6
    // seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    bool incremental = false, done = false;
    while (!done && std::chrono::steady_clock::now() < end) {
        // XNextEvent blocks while the queue is empty, which would outlast the deadline, so the
        // queue is polled first.
        if (!XPending(d)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        auto readProperty = [&](bool append) -> bool {
            Atom actual;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            // The length is in units of 4 bytes, so 1L << 26 allows 256 MB. True deletes the
            // property once read, and in an incremental transfer that deletion asks the owner for
            // the next piece.
            if (XGetWindowProperty(d, w, property, 0, 1L << 26, True, AnyPropertyType, &actual, &format, &items, &after,
                                   &data) != Success)
                return false;
            if (type) *type = actual;
            // An INCR property holds only a size hint, not content, so nothing is added to the
            // output.
            if (actual == incr) {
                incremental = true;
                if (data) XFree(data);
                return true;
            }
            // Xlib hands over 32-bit items as longs, so on a 64-bit system three atoms take 24
            // bytes, not 12. ClipboardTargets divides by the same size.
            const size_t bytes = items * static_cast<size_t>(format == 32 ? sizeof(long) : format / 8);
            if (append && data) out.insert(out.end(), data, data + bytes);
            if (data) XFree(data);
            return bytes > 0;
        };
        // The owner's first write to the property raises a PropertyNotify too. It is passed over
        // while incremental is still false, since this event is what announces the answer.
        if (e.type == SelectionNotify) {
            // No property means the owner refuses this target, and the result stays empty.
            if (e.xselection.property == None) break;
            readProperty(true);
            if (!incremental) done = true;
        } else if (e.type == PropertyNotify && incremental && e.xproperty.state == PropertyNewValue &&
                   e.xproperty.atom == property) {
            if (!readProperty(true)) done = true;  // a zero-length chunk ends it
        }
    }
    XDestroyWindow(d, w);
    return out;
}

}  // namespace

Pixels Capture(const std::string& windowId) {
    Pixels p;
    DisplayHandle h;
    if (!h.d) return p;
    // The handler applies to the whole process, so each return from here on must put the old one
    // back.
    XErrorHandler old = XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(h.d);
    XWindowAttributes rootAttributes;
    XGetWindowAttributes(h.d, root, &rootAttributes);
    // What of the window shows on the screen, read from the screen itself:
    // a window partly off the screen cannot be read directly.
    int x = 0, y = 0, w = rootAttributes.width, ht = rootAttributes.height;
    if (!windowId.empty()) {
        // Base 0 accepts decimal as well as 0x ids.
        const Window win = static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 0));
        XWindowAttributes a;
        Window child;
        if (!XGetWindowAttributes(h.d, win, &a) || a.map_state != IsViewable ||
            !XTranslateCoordinates(h.d, win, root, 0, 0, &x, &y, &child)) {
            XSetErrorHandler(old);
            return p;
        }
        w = a.width;
        ht = a.height;
    }
    // Clipped to the root window, because XGetImage fails for a rectangle that leaves it. A window
    // 300 wide at x = -20 gives x0 = 0, x1 = 280 and a picture 280 wide.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, rootAttributes.width), y1 = std::min(y + ht, rootAttributes.height);
    if (x1 <= x0 || y1 <= y0) {
        XSetErrorHandler(old);
        return p;
    }
    XImage* im = XGetImage(h.d, root, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0), AllPlanes,
                           ZPixmap);
    // Makes late errors arrive while IgnoreErrors is still in place.
    XSync(h.d, False);
    XSetErrorHandler(old);
    if (!im) return p;
    p.width = x1 - x0;
    p.height = y1 - y0;
    p.rgb.reserve(static_cast<size_t>(p.width) * p.height * 3);
    for (int row = 0; row < p.height; ++row)
        for (int col = 0; col < p.width; ++col) {
            // The shifts require a visual with red in bits 16 to 23, green in 8 to 15 and blue in
            // 0 to 7: 0x3366CC gives 51, 102, 204.
            const unsigned long px = XGetPixel(im, col, row);
            p.rgb.push_back(static_cast<std::uint8_t>((px & im->red_mask) >> 16));
            p.rgb.push_back(static_cast<std::uint8_t>((px & im->green_mask) >> 8));
            p.rgb.push_back(static_cast<std::uint8_t>(px & im->blue_mask));
        }
    XDestroyImage(im);
    return p;
}

bool SavePng(const Pixels& pixels, const std::string& path) {
    if (pixels.Empty()) return false;
    std::vector<std::uint8_t> raw;
    raw.reserve((static_cast<size_t>(pixels.width) * 3 + 1) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        // PNG puts a filter byte before each row; 0 means the bytes are stored as they are.
        raw.push_back(0);
        const auto* row = pixels.rgb.data() + static_cast<size_t>(y) * pixels.width * 3;
        raw.insert(raw.end(), row, row + static_cast<size_t>(pixels.width) * 3);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(size);
    if (compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) return false;
    z.resize(size);
    // Opened only after the compression succeeded, so a failure there leaves an existing file
    // alone.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::fwrite(signature, 1, 8, f);
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(pixels.width));
    Put32(header, static_cast<std::uint32_t>(pixels.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(f, "IHDR", header);
    Chunk(f, "IDAT", z);
    Chunk(f, "IEND", {});
    // Buffered bytes may reach the disk only now, so a full disk can show up in this result.
    return std::fclose(f) == 0;
}

std::vector<std::string> ClipboardTargets(int ms) {
    std::vector<std::string> names;
    Atom type = None;
    const std::vector<std::uint8_t> data = Convert("TARGETS", ms, &type);
    DisplayHandle h;
    if (!h.d) return names;
    const size_t n = data.size() / sizeof(long);
    const long* atoms = reinterpret_cast<const long*>(data.data());
    XErrorHandler old = XSetErrorHandler(IgnoreErrors);
    for (size_t i = 0; i < n; ++i) {
        // Atoms belong to the server, not to a connection, so numbers received on Convert's
        // connection can be named on this one. An unknown atom gives null and is left out.
        if (char* name = XGetAtomName(h.d, static_cast<Atom>(atoms[i]))) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    XSetErrorHandler(old);
    return names;
}

std::vector<std::uint8_t> ClipboardData(const std::string& target, int ms) { return Convert(target, ms, nullptr); }

std::pair<int, int> PngSize(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    // The header chunk comes first: 8 bytes of signature, 4 of length and 4 of type put the width
    // at 16 and the height at 20, hence at least 24 bytes.
    if (png.size() < 24 || !std::equal(signature, signature + 8, png.begin())) return {0, 0};
    auto be32 = [&](size_t at) {
        return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    };
    return {be32(16), be32(20)};
}

Pixels DecodePng(const std::vector<std::uint8_t>& png) {
    Pixels out;
    const auto [w, h] = PngSize(png);
    // 33 bytes are the signature and the complete header chunk (8 + 25), which makes the reads at
    // 24, 25 and 28 valid.
    if (w <= 0 || h <= 0 || png.size() < 33) return out;
    const int depth = png[24], colour = png[25], interlace = png[28];
    if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) return out;
    const int channels = colour == 6 ? 4 : 3;
    std::vector<std::uint8_t> z;
    // Each chunk takes 12 bytes besides its data: length, type and checksum. The checksum is not
    // compared. The data of several IDAT chunks forms one zlib stream, so it is joined before
    // unpacking.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t len =
            (static_cast<size_t>(png[at]) << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        if (at + 12 + len > png.size()) return out;
        if (type == "IEND") break;  // what may follow is no part of the picture
        if (type == "IDAT")
            z.insert(z.end(), png.begin() + static_cast<long>(at + 8), png.begin() + static_cast<long>(at + 8 + len));
        at += 12 + len;
    }
    const size_t stride = static_cast<size_t>(w) * channels;
    std::vector<std::uint8_t> raw((stride + 1) * h);
    uLongf size = static_cast<uLongf>(raw.size());
    // The unpacked size follows from the header, so a stream that gives more or fewer bytes is
    // refused.
    if (uncompress(raw.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK || size != raw.size()) return out;
    // The row above the first one counts as zeros.
    std::vector<std::uint8_t> prev(stride, 0), row(stride);
    out.width = w;
    out.height = h;
    out.rgb.reserve(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours are the same channel of the pixel to the left (a), above (b) and above
            // left (c), taken from rows already restored, not from the filtered input.
            const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
            int v = in[i];
            switch (filter) {
                case 1:
                    v += a;
                    break;
                case 2:
                    v += b;
                    break;
                case 3:
                    v += (a + b) / 2;
                    break;
                case 4: {
                    // Takes the neighbour closest to a + b - c, with ties going to a, then b. For
                    // a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and
                    // b is added.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    v += (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default:
                    break;
            }
            // Sums wrap at 256, as PNG filters require: 250 + 10 is stored as 4.
            row[i] = static_cast<std::uint8_t>(v);
        }
        // Copies three channels a pixel, so alpha is dropped without blending.
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) out.rgb.push_back(row[static_cast<size_t>(x) * channels + k]);
        prev.swap(row);
    }
    return out;
}

}  // namespace test
}  // namespace zk
