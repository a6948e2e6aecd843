#pragma once
// What a test reads straight from the X server it runs on: the pixels of a
// window (or the whole screen), saved as PNG when asked, and what the
// clipboard offers. Tests only.
#include <cstdint>
#include <string>
#include <vector>

namespace zk {
namespace test {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows from the top

    bool Empty() const { return width <= 0 || height <= 0; }
    // How many pixels have exactly this colour.
    int Count(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
    // The centre of those pixels (x, y); {-1, -1} when there are none.
    std::pair<double, double> Centre(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
    // The part from (x, y) of w by h pixels (clipped).
    Pixels Crop(int x, int y, int w, int h) const;
};

// The pixels of a window by its id (as xdotool prints it) as the screen
// shows them (the part on the screen, windows over it included); the whole
// screen for an empty id. Empty when the window is not shown.
Pixels Capture(const std::string& windowId = std::string());

// Writes a PNG file; false on failure.
bool SavePng(const Pixels& pixels, const std::string& path);

// What the clipboard offers (target names such as "image/png"), asked of
// its owner within `ms`; empty when nobody owns it.
std::vector<std::string> ClipboardTargets(int ms = 3000);
// The clipboard's content as `target` (the bytes), empty when not offered.
std::vector<std::uint8_t> ClipboardData(const std::string& target, int ms = 3000);
// The width and height written in a PNG's header; {0, 0} when the bytes
// are no PNG.
std::pair<int, int> PngSize(const std::vector<std::uint8_t>& png);
// The pixels of an 8-bit RGB or RGBA PNG (what the clipboard carries);
// empty for any other.
Pixels DecodePng(const std::vector<std::uint8_t>& png);

}  // namespace test
}  // namespace zk
