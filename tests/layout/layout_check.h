#pragma once
// What a user sees of a window's layout, read from the window tree as it
// stands on the display: every control shown lies inside its parent's
// client area at a positive size, no two sibling controls cover each other,
// and every control a static box's sizer lays out is a child of that box
// (otherwise the toolkit places it relative to the wrong window).
#include <wx/window.h>

#include <string>
#include <vector>

namespace zk {
namespace test {

// One line per fault, naming the window path and the controls; empty when
// the layout is sound. `where` prefixes every line.
std::vector<std::string> LayoutFaults(wxWindow* top, const std::string& where);

// "wxTextCtrl #1073", "wxStaticText \"Modify No. of Elements\"".
std::string Describe(wxWindow* w);

}  // namespace test
}  // namespace zk
