#include "platform/wx/window_place_wx.h"

#include <wx/display.h>
#include <wx/toplevel.h>

namespace zk {

ScreenRect FromWxRect(const wxRect& r) { return ScreenRect{r.x, r.y, r.width, r.height}; }

wxRect ToWxRect(const ScreenRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

wxRect WorkAreaOf(const wxWindow* window) {
    int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    if (index == wxNOT_FOUND && window) index = wxDisplay::GetFromPoint(window->GetScreenRect().GetPosition());
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

namespace {
// A new size given before the first show lets the toolkit defer the show
// again until the window manager has told it its frame sizes: the window
// would then be mapped late, at its smallest size, after (and over) the
// dialogs shown meanwhile. The size is settled again at once.
void SetRectBeforeShow(wxTopLevelWindow* window, const wxRect& rect) {
    window->SetSize(rect);
    SettleSizeBeforeShow(window);
}
}  // namespace

void KeepInWorkArea(wxTopLevelWindow* window) {
    if (!window) return;
    const ScreenRect now = FromWxRect(window->GetRect());
    const ScreenRect fitted = FitInArea(now, FromWxRect(WorkAreaOf(window)));
    if (fitted == now) return;
    SetRectBeforeShow(window, ToWxRect(fitted));
}

void SettleSizeBeforeShow(wxTopLevelWindow* window) {
    if (!window || window->IsShown()) return;
    window->SetClientSize(window->GetClientSize());
}

void CentreInWorkArea(wxTopLevelWindow* window, const wxWindow* owner) {
    if (!window) return;
    const wxWindow* top = owner ? wxGetTopLevelParent(const_cast<wxWindow*>(owner)) : nullptr;
    const ScreenRect over = top && top->IsShown() ? FromWxRect(top->GetScreenRect()) : ScreenRect{};
    const wxSize size = window->GetSize();
    const ScreenRect at = CentreOn(size.x, size.y, over, FromWxRect(WorkAreaOf(top ? top : window)));
    SetRectBeforeShow(window, ToWxRect(at));
}

}  // namespace zk
