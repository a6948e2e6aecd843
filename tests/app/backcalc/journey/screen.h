#pragma once
// Screenshots of a window on the (virtual) display for the journey tests:
// its pixels through Xlib, kept as a PNG among the test artefacts and
// handed back for pixel checks.
#include <wx/image.h>

#include <string>

namespace bk_journey {

// The window `id` (as xdotool prints it) as an image; an empty image when
// it cannot be read.
wxImage GrabWindow(const std::string& id);
void SaveShot(const wxImage& image, const std::string& dir, const std::string& name);
// Pixels near a pure colour (each channel within the smoothing of a
// sloping line: full from 200, empty to 110).
int CountColour(const wxImage& image, int r, int g, int b);

}  // namespace bk_journey
