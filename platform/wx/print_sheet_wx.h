#pragma once
// Where a printer's drawing lands on the sheet of paper. wxWidgets prints
// on GTK through a cairo context whose transform takes the DC's device
// units to the sheet (points from its top left corner), the page turned
// and moved into the margins by GTK and back out again by wxWidgets.
class wxDC;

namespace zk {

// x' = xx x + xy y + x0, y' = yx x + yy y + y0.
struct SheetMatrix {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
};

// The transform of `dc`'s device units to the sheet; false when `dc` draws
// through no cairo context (a memory DC, a print preview) or cairo cannot
// be asked.
bool SheetMatrixOf(const wxDC& dc, SheetMatrix* out);

}  // namespace zk
