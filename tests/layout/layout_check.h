#pragma once
// What a user sees of a window's layout, read from the window tree as it
// stands on the display: every control shown lies inside its parent's
// client area at a positive size, no two sibling controls cover each other,
// and every control a static box's sizer lays out is a child of that box
// (otherwise the toolkit places it relative to the wrong window).
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace zk {
namespace test {

// One line per fault, naming the window path and the controls; empty when
// the layout is sound. `where` prefixes every line.
std::vector<std::string> LayoutFaults(wxWindow* top, const std::string& where);

// What a user can reach of a top-level window on a screen whose work area
// is `workArea`: the window, with the frame the window manager draws round
// it, inside the work area, and every button shown wholly inside the part
// of the window that shows (not past its edge, not scrolled out of sight).
std::vector<std::string> ScreenFaults(wxWindow* top, const wxRect& workArea, const std::string& where);

// "wxTextCtrl #1073", "wxStaticText \"Modify No. of Elements\"".
std::string Describe(wxWindow* w);

}  // namespace test
}  // namespace zk
