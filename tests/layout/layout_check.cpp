#include "tests/layout/layout_check.h"

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace zk {
namespace test {

namespace {

std::string Str(const wxRect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

// Controls made of windows of their own (a list's header and body) are
// judged as one; panels, static boxes and books hold controls to judge.
bool HoldsControls(wxWindow* w) {
    return dynamic_cast<wxControl*>(w) == nullptr || dynamic_cast<wxStaticBox*>(w) != nullptr ||
           dynamic_cast<wxBookCtrlBase*>(w) != nullptr;
}

// The frame's bars sit outside its client area by design.
bool IsFrameBar(wxWindow* parent, wxWindow* w) {
    if (dynamic_cast<wxMenuBar*>(w)) return true;
    auto* frame = dynamic_cast<wxFrame*>(parent);
    return frame && (w == frame->GetToolBar() || w == frame->GetStatusBar());
}

// Where a child lies in its parent's client area, and the area it may use
// (a scrolled window's whole virtual area).
void Placement(wxWindow* parent, wxWindow* child, wxRect& rect, wxRect& area) {
    rect = child->GetRect();
    area = wxRect(wxPoint(0, 0), parent->GetClientSize());
    if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent)) {
        rect.SetPosition(scrolled->CalcUnscrolledPosition(rect.GetPosition()));
        const wxSize virt = parent->GetVirtualSize();
        area.SetSize(wxSize(std::max(virt.x, area.width), std::max(virt.y, area.height)));
    }
}

class Checker {
public:
    explicit Checker(std::vector<std::string>& out) : out_(out) {}

    void Tree(wxWindow* parent, const std::string& where) {
        std::vector<wxWindow*> shown;
        for (wxWindow* c : parent->GetChildren())
            if (!c->IsTopLevel() && c->IsShown()) shown.push_back(c);

        for (wxWindow* c : shown) {
            if (IsFrameBar(parent, c)) {
                if (c->GetSize().x <= 0 || c->GetSize().y <= 0)
                    Fault(where, Describe(c) + " has no size " + Str(c->GetRect()));
                continue;
            }
            wxRect rect, area;
            Placement(parent, c, rect, area);
            // The toolkit reports a notebook's page where it lies beside the
            // tabs, not in the book's client coordinates: its size is what
            // can be judged.
            const bool page = dynamic_cast<wxBookCtrlBase*>(parent) != nullptr;
            if (rect.width <= 0 || rect.height <= 0)
                Fault(where, Describe(c) + " has no size " + Str(rect));
            else if (page && (rect.width > parent->GetSize().x || rect.height > parent->GetSize().y))
                Fault(where, Describe(c) + " " + Str(rect) + " is larger than its book " + Str(parent->GetRect()));
            else if (!page && !area.Contains(rect))
                Fault(where, Describe(c) + " " + Str(rect) + " lies outside its parent's client area " + Str(area));
            if (!c->IsShownOnScreen()) Fault(where, Describe(c) + " is not on the screen");
        }

        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (IsFrameBar(parent, shown[i])) continue;
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (IsFrameBar(parent, shown[j])) continue;
                const wxRect a = shown[i]->GetRect(), b = shown[j]->GetRect();
                if (a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.Intersects(b))
                    Fault(where, Describe(shown[i]) + " " + Str(a) + " overlaps " + Describe(shown[j]) + " " + Str(b));
            }
        }

        if (wxSizer* s = parent->GetSizer()) Sizer(s, nullptr, where);

        for (wxWindow* c : shown)
            if (HoldsControls(c) && !c->GetChildren().empty()) Tree(c, where + " > " + Describe(c));
    }

private:
    // Every window a static box's sizer places, however deep in nested
    // sizers, must be the box's child.
    void Sizer(wxSizer* sizer, wxStaticBox* box, const std::string& where) {
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (wxWindow* w = item->GetWindow()) {
                if (box && w->GetParent() != box)
                    Fault(where,
                          Describe(w) + " is laid out in the group " + Describe(box) + " but is not the box's child");
            } else if (wxSizer* sub = item->GetSizer()) {
                auto* group = dynamic_cast<wxStaticBoxSizer*>(sub);
                Sizer(sub, group ? group->GetStaticBox() : box, where);
            }
        }
    }

    void Fault(const std::string& where, const std::string& what) { out_.push_back(where + ": " + what); }

    std::vector<std::string>& out_;
};

}  // namespace

std::string Describe(wxWindow* w) {
    std::string s = w->GetClassInfo() ? wxString(w->GetClassInfo()->GetClassName()).utf8_string() : "window";
    if (w->GetId() > 0) s += " #" + std::to_string(w->GetId());
    const std::string label = w->GetLabel().utf8_string();
    if (!label.empty() && dynamic_cast<wxControl*>(w)) s += " \"" + label.substr(0, 40) + "\"";
    return s;
}

namespace {

// The part of `w` the screen shows: its client area, cut by the client
// areas of the windows that hold it and by the work area.
wxRect ShownPart(wxWindow* w, const wxRect& workArea) {
    wxRect shown = workArea;
    for (wxWindow* p = w->GetParent(); p; p = p->GetParent()) {
        shown.Intersect(wxRect(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize()));
        if (p->IsTopLevel()) break;
    }
    return shown;
}

void Buttons(wxWindow* parent, const wxRect& workArea, const std::string& where, std::vector<std::string>& out) {
    for (wxWindow* c : parent->GetChildren()) {
        if (c->IsTopLevel() || !c->IsShownOnScreen()) continue;
        if (dynamic_cast<wxAnyButton*>(c)) {
            const wxRect r = c->GetScreenRect();
            const wxRect shown = ShownPart(c, workArea);
            if (!shown.Contains(r))
                out.push_back(where + ": " + Describe(c) + " at " + Str(r) + " is not wholly in sight " + Str(shown));
            continue;
        }
        Buttons(c, workArea, where, out);
    }
}

}  // namespace

std::vector<std::string> ScreenFaults(wxWindow* top, const wxRect& workArea, const std::string& where) {
    std::vector<std::string> out;
    // The frame's size as the window manager reported it (the client area
    // alone where there is none).
    const wxRect frame = top->GetScreenRect();
    if (!workArea.Contains(frame))
        out.push_back(where + ": the window " + Str(frame) + " is not inside the screen's work area " + Str(workArea));
    Buttons(top, workArea, where, out);
    return out;
}

std::vector<std::string> LayoutFaults(wxWindow* top, const std::string& where) {
    std::vector<std::string> out;
    Checker(out).Tree(top, where);
    return out;
}

}  // namespace test
}  // namespace zk
