#pragma once
// A data page's window: a panel whose controls carry the page's control
// ids, bound to its page model. It holds no rule of its own: it reads and
// writes control texts for the model, forwards clicks, runs the model's
// field checks after the focus has moved (never inside the focus change),
// and turns help requests into context-help requests by help id.
#include "app/core/pages/page_model.h"

#include <wx/panel.h>

class wxSpinButton;
class wxTextCtrl;

#include <deque>
#include <functional>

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
    using wxPanel::Enable;
    using wxPanel::Show;

    // The control with this id on the page (nullptr when there is none).
    wxWindow* Control(int id) const;

protected:
    // Binds every control under the page: edit fields and combo boxes to
    // the field checks, buttons to OnCommand, all to context help.
    void BindControls();

private:
    void BindTree(wxWindow* parent);
    void OnCommandFrom(int id, bool isButton);
    // The page's field (edit or combo box) that holds `w`, or nullptr.
    wxWindow* FieldOf(wxWindow* w) const;

    PageModel& model_;
    std::deque<int> pending_;
    bool callQueued_ = false;
    bool inCheck_ = false;
    bool shownInSheet_ = false;
};

// Widens `edit` (never narrows it) so that `widest`, the longest text its
// field shows for the values it takes, fits whole in the control's font: a
// seven-digit modulus or an ESAL must not fill or overrun its box.
wxTextCtrl* FitToText(wxTextCtrl* edit, const char* widest);

// A spin beside its edit that steps the edit's number itself through
// `step(+1)` / `step(-1)` (the event is vetoed so the spin keeps no value
// of its own).
wxSpinButton* StepSpin(wxWindow* parent, int id, int lower, int upper, std::function<void(int)> step);

}  // namespace pages
}  // namespace zk
