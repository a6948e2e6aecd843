#pragma once
// Top-level windows on the screen (see platform/screen_place.h for the
// rules): each kept inside the work area of the screen it opens on.
#include "platform/screen_place.h"

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

namespace zk {

ScreenRect FromWxRect(const wxRect& r);
wxRect ToWxRect(const ScreenRect& r);

// The work area of the screen that holds the window (most of it), or of
// the first screen when it is on none.
wxRect WorkAreaOf(const wxWindow* window);

// Moves the window, and shrinks it where it is larger, into the work area
// of its screen. Done before the first Show, the window manager maps it
// there.
void KeepInWorkArea(wxTopLevelWindow* window);

// Before a top-level window is first shown: its client size set to what
// it is, so the toolkit maps it at that size at once. Otherwise the first
// show waits for the window manager's frame sizes and the window is mapped
// for a moment at its smallest size, which makes GTK warn of negative
// sizes for the toolbar, notebook and scroll bars squeezed into it.
void SettleSizeBeforeShow(wxTopLevelWindow* window);

// Centres the window on `owner` (a top-level window) inside the owner's
// work area, from the owner's position as the screen has it now. This and
// KeepInWorkArea settle the size again when they change it before the
// first show.
void CentreInWorkArea(wxTopLevelWindow* window, const wxWindow* owner);

}  // namespace zk
