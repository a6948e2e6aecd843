#pragma once
// A data page's window: a panel whose controls carry the page's control
// ids, bound to its page model. It holds no rule of its own: it reads and
// writes control texts for the model, forwards clicks, runs the model's
// field checks after the focus has moved (never inside the focus change),
// names its fields for the messages about them, and turns help requests
// into context-help requests by help id.
#include "app/core/pages/page_model.h"

#include <wx/panel.h>

class wxSpinButton;
class wxTextCtrl;

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace zk {
namespace pages {

class PageWindow : public wxPanel, public ControlAccess {
public:
    // The derived page builds its controls in its constructor and then
    // calls BindControls().
    PageWindow(wxWindow* parent, PageModel& model);
    ~PageWindow() override;

    PageModel& Model() { return model_; }

    // The sheet shows (true) or leaves (false) the page. Field checks run
    // only for the page shown.
    void SetShownInSheet(bool shown);
    bool IsShownInSheet() const { return shownInSheet_; }

    // A field has lost the focus: its check runs once the focus change is
    // over.
    void QueueFieldCheck(int controlId);
    // Runs the checks waiting now; false when one refused its entry.
    bool RunFieldChecks();
    // As RunFieldChecks, counting the field that has the focus as left
    // (Enter on the default button leaves no field). The sheet calls it
    // before it leaves the page.
    bool FlushFieldChecks();
    void DiscardFieldChecks() { pending_.clear(); }

    // Runs `check` (a page's leaving or a command, which may show
    // messages) as the field checks run: the boxes it shows come beside the
    // field they are about, and the focus they take is no leaving of it.
    bool Checking(const std::function<bool()>& check);

    // Context help for one of the page's controls.
    void RequestHelp(wxWindow* control);

    // ControlAccess
    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    bool GetCheck(int id) const override;
    void SetCheck(int id, bool on) override;
    void Show(int id, bool show) override;
    void Enable(int id, bool enable) override;
    void Focus(int id) override;
    // The field's label as the page shows it: the text before it in its
    // row, or its row's and column's headings in a table, with the unit
    // after it and the title of the group it is in.
    std::string FieldName(int id) const override;
    using wxPanel::Enable;
    using wxPanel::Show;

    // The control with this id on the page (nullptr when there is none).
    wxWindow* Control(int id) const;

    // A spin button beside `edit` that steps its whole number between
    // `lower` and `upper`. The spin holds the number the edit shows (typed,
    // or written by the page), so each arrow greys only at its end of the
    // range; the Up and Down keys in the edit step it too. A step writes the
    // edit as typing does (its text event follows).
    wxSpinButton* BuddySpin(wxWindow* parent, int spinId, wxTextCtrl* edit, int lower, int upper);

protected:
    // Binds every control under the page: edit fields and combo boxes to
    // the field checks, buttons to OnCommand, all to context help.
    void BindControls();

private:
    struct Spin {
        wxSpinButton* spin;
        int lower, upper;
        int held;  // the number the spin was last set to
    };
    void BindTree(wxWindow* parent);
    void OnCommandFrom(int id, bool isButton);
    // The page's field (edit or combo box) that holds `w`, or nullptr.
    wxWindow* FieldOf(wxWindow* w) const;
    // The spin of an edit follows its text.
    void FollowText(int editId);
    void StepSpin(int editId, int delta);
    // Focus and selection now, and again once the toolkit has finished
    // what it was doing (a click on a list ends by giving the list the
    // focus; a closing box gives it back where it was).
    void FocusField(wxWindow* w);

    PageModel& model_;
    std::deque<int> pending_;
    // What each field held when the user entered it: what comes back when
    // the entry is refused.
    std::map<int, std::string> entered_;
    std::map<int, Spin> spins_;
    // The field the boxes shown now are about (0: the one with the focus).
    int boxField_ = 0;
    bool callQueued_ = false;
    bool inCheck_ = false;
    bool shownInSheet_ = false;
};

// Widens `edit` (never narrows it) so that `widest`, the longest text its
// field shows for the values it takes, fits whole in the control's font: a
// seven-digit modulus or an ESAL must not fill or overrun its box.
wxTextCtrl* FitToText(wxTextCtrl* edit, const char* widest);

}  // namespace pages
}  // namespace zk
