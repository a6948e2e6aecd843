#include "app/core/pages/wx/page_window.h"

#include "app/core/pages/field_messages.h"
#include "app/core/pages/flag_scope.h"
#include "app/core/pages/wx/context_help.h"
#include "platform/wx/window_place_wx.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>

#include <algorithm>
#include <cstdlib>

namespace zk {
namespace pages {

namespace {

wxString ToWx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }
std::string FromWx(const wxString& s) { return s.utf8_string(); }

bool IsField(wxWindow* w) { return dynamic_cast<wxTextCtrl*>(w) != nullptr || dynamic_cast<wxComboBox*>(w) != nullptr; }

// Documents keep multi-line text with CR LF; the text control shows LF.
std::string ToDocumentLines(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (s[i] == '\n') {
            out += "\r\n";
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string ToControlLines(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += s[i];
        }
    }
    return out;
}

// The text of a label in a sizer's slot ("" for anything else).
std::string LabelIn(const wxSizerItemList& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return std::string();
    wxSizerItem* item = items[static_cast<std::size_t>(index)];
    auto* label = item && item->IsWindow() ? dynamic_cast<wxStaticText*>(item->GetWindow()) : nullptr;
    return label ? FromWx(label->GetLabel()) : std::string();
}

// The labels about a field where its sizer puts them: in a table, the
// heading over its column and the nearest label on its left in its row;
// in a row, the labels before and after it.
FieldLabels LabelsAround(wxWindow* w) {
    FieldLabels labels;
    if (wxSizer* sizer = w->GetContainingSizer()) {
        const wxSizerItemList& items = sizer->GetChildren();
        int i = 0;
        for (wxSizerItem* item : items) {
            if (item->GetWindow() == w) break;
            ++i;
        }
        auto* grid = dynamic_cast<wxGridSizer*>(sizer);
        const int cols = grid ? grid->GetEffectiveColsCount() : 0;
        if (cols > 1) {
            const int r = i / cols, c = i % cols;
            if (r > 0) labels.heading = LabelIn(items, c);
            labels.corner = LabelIn(items, 0);
            for (int k = c - 1; k >= 0 && labels.before.empty(); --k) labels.before = LabelIn(items, r * cols + k);
            if (c + 1 < cols) labels.after = LabelIn(items, r * cols + c + 1);
        } else {
            for (int j = i - 1; j >= 0 && labels.before.empty(); --j) labels.before = LabelIn(items, j);
            labels.after = LabelIn(items, i + 1);
        }
    }
    if (labels.before.empty() && labels.heading.empty()) {
        // No sizer tells: the label made just before the field.
        for (wxWindow* p = w->GetPrevSibling(); p && labels.before.empty(); p = p->GetPrevSibling())
            if (auto* label = dynamic_cast<wxStaticText*>(p)) labels.before = FromWx(label->GetLabel());
    }
    if (auto* box = dynamic_cast<wxStaticBox*>(w->GetParent())) labels.group = FromWx(box->GetLabel());
    return labels;
}

// While a page's check runs, a refusal it shows comes beside the field it
// is about (under it, or above it where there is no room below) rather than
// over it, where it would hide what was typed.
class BoxBesideField : public wxEventFilter {
public:
    explicit BoxBesideField(std::function<wxWindow*()> field) : field_(std::move(field)) {
        wxEvtHandler::AddFilter(this);
    }
    ~BoxBesideField() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_INIT_DIALOG) return Event_Skip;
        auto* box = dynamic_cast<wxGenericMessageDialog*>(event.GetEventObject());
        // A refusal (OK alone); a question stays where questions are asked.
        if (!box || (box->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL)) != 0) return Event_Skip;
        wxWindow* field = field_();
        if (!field || !field->IsShownOnScreen()) return Event_Skip;
        // After the box's own placement, which runs once this returns.
        const wxRect around = field->GetScreenRect();
        box->CallAfter([box, around] {
            const wxRect at = zk::ToWxRect(zk::PlaceBeside(box->GetSize().x, box->GetSize().y, zk::FromWxRect(around),
                                                           zk::FromWxRect(zk::WorkAreaOf(box))));
            box->Move(at.GetPosition());
        });
        return Event_Skip;
    }

private:
    std::function<wxWindow*()> field_;
};

}  // namespace

PageWindow::PageWindow(wxWindow* parent, PageModel& model) : wxPanel(parent, wxID_ANY), model_(model) {
    model_.Attach(this, nullptr);
}

PageWindow::~PageWindow() {
    if (model_.HasControls()) model_.Detach();
}

wxWindow* PageWindow::Control(int id) const {
    if (id <= 0) return nullptr;
    return const_cast<PageWindow*>(this)->FindWindow(id);
}

void PageWindow::BindControls() { BindTree(this); }

void PageWindow::BindTree(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
        const int id = child->GetId();
        if (IsField(child)) {
            child->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& e) {
                e.Skip();
                // Coming back to the field after its own refusal is no new
                // entering: what it held before stays what comes back.
                if (!inCheck_) entered_[id] = GetText(id);
            });
            child->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& e) {
                e.Skip();
                QueueFieldCheck(id);
            });
        } else if (dynamic_cast<wxRadioButton*>(child)) {
            child->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { OnCommandFrom(id, false); });
        } else if (dynamic_cast<wxCheckBox*>(child)) {
            child->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnCommandFrom(id, false); });
        } else if (dynamic_cast<wxButton*>(child)) {
            child->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnCommandFrom(id, true); });
        }
        child->Bind(wxEVT_HELP, [this, child](wxHelpEvent&) { RequestHelp(child); });
        child->Bind(wxEVT_CONTEXT_MENU, [this, child](wxContextMenuEvent&) { RequestHelp(child); });
        if (!IsField(child)) BindTree(child);
    }
}

void PageWindow::OnCommandFrom(int id, bool isButton) {
    // A click moves the focus first: a field left on the way is checked
    // before the click is acted on, and a refused entry swallows a button's
    // click. A button with a mnemonic may be pressed by it, which leaves the
    // focus where it was: the field being typed in counts as left. A radio
    // button or check box has changed already, so the page still hears of
    // it.
    wxWindow* control = isButton ? Control(id) : nullptr;
    const bool byKey = control && wxControl::FindAccelIndex(control->GetLabel()) != wxNOT_FOUND;
    const bool fieldsOk = byKey ? FlushFieldChecks() : RunFieldChecks();
    if (isButton && !fieldsOk) return;
    Checking([&] {
        model_.OnCommand(id);
        return true;
    });
}

bool PageWindow::Checking(const std::function<bool()>& check) {
    if (inCheck_) return check();
    const FlagScope checking(inCheck_);
    BoxBesideField beside([this]() -> wxWindow* {
        if (boxField_ != 0) return Control(boxField_);
        wxWindow* f = FieldOf(wxWindow::FindFocus());
        return f && IsDescendant(f) ? f : nullptr;
    });
    return check();
}

void PageWindow::SetShownInSheet(bool shown) {
    shownInSheet_ = shown;
    if (!shown) pending_.clear();
}

void PageWindow::QueueFieldCheck(int controlId) {
    // A message shown by a check moves the focus too; that is no leaving.
    if (inCheck_ || !shownInSheet_) return;
    if (std::find(pending_.begin(), pending_.end(), controlId) == pending_.end()) pending_.push_back(controlId);
    if (!callQueued_) {
        callQueued_ = true;
        CallAfter([this] {
            callQueued_ = false;
            RunFieldChecks();
        });
    }
}

bool PageWindow::RunFieldChecks() {
    if (inCheck_) return true;
    bool ok = true;
    while (ok && !pending_.empty() && shownInSheet_) {
        const int id = pending_.front();
        pending_.pop_front();
        const auto entered = entered_.find(id);
        const std::string before = entered != entered_.end() ? entered->second : GetText(id);
        boxField_ = id;
        ok = Checking([&] { return model_.HasControls() && model_.CheckField(id, before); });
        boxField_ = 0;
        // After a refusal the user is back in that field: the fields
        // passed on the way are checked when they are left again.
        if (!ok) entered_[id] = before;
    }
    pending_.clear();
    return ok;
}

wxWindow* PageWindow::FieldOf(wxWindow* w) const {
    for (; w && w != this; w = w->GetParent())
        if (IsField(w) && w->GetId() > 0) return w;
    return nullptr;
}

bool PageWindow::FlushFieldChecks() {
    if (wxWindow* field = FieldOf(wxWindow::FindFocus()); field && IsDescendant(field))
        if (std::find(pending_.begin(), pending_.end(), field->GetId()) == pending_.end())
            pending_.push_back(field->GetId());
    return RunFieldChecks();
}

void PageWindow::RequestHelp(wxWindow* control) {
    for (wxWindow* w = control; w && w != this; w = w->GetParent()) {
        const std::uint32_t helpId = model_.HelpIdOf(w->GetId());
        if (helpId == 0) continue;
        ContextHelpRequest r;
        r.control = w;
        r.topicFile = model_.TopicFile();
        r.table = model_.HelpTable();
        r.controlId = static_cast<std::uint32_t>(w->GetId());
        r.helpId = helpId;
        RequestContextHelp(r);
        return;
    }
}

std::string PageWindow::GetText(int id) const {
    wxWindow* w = Control(id);
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {
        const std::string s = FromWx(t->GetValue());
        return t->IsMultiLine() ? ToDocumentLines(s) : s;
    }
    if (auto* c = dynamic_cast<wxComboBox*>(w)) return FromWx(c->GetValue());
    if (w) return FromWx(w->GetLabel());
    return std::string();
}

void PageWindow::SetText(int id, const std::string& text) {
    wxWindow* w = Control(id);
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {
        t->ChangeValue(ToWx(t->IsMultiLine() ? ToControlLines(text) : text));
        FollowText(id);
        // What the page shows is what a refused entry gives way to.
        entered_[id] = text;
    } else if (auto* c = dynamic_cast<wxComboBox*>(w)) {
        c->ChangeValue(ToWx(text));
    } else if (auto* s = dynamic_cast<wxStaticText*>(w)) {
        s->SetLabelText(ToWx(text));
        Layout();
    } else if (w) {
        w->SetLabel(ToWx(text));
    }
}

bool PageWindow::GetCheck(int id) const {
    wxWindow* w = Control(id);
    if (auto* r = dynamic_cast<wxRadioButton*>(w)) return r->GetValue();
    if (auto* c = dynamic_cast<wxCheckBox*>(w)) return c->GetValue();
    return false;
}

void PageWindow::SetCheck(int id, bool on) {
    wxWindow* w = Control(id);
    if (auto* r = dynamic_cast<wxRadioButton*>(w)) {
        // A radio button is cleared by checking another of its group.
        if (on) r->SetValue(true);
    } else if (auto* c = dynamic_cast<wxCheckBox*>(w)) {
        c->SetValue(on);
    }
}

void PageWindow::Show(int id, bool show) {
    if (wxWindow* w = Control(id); w && w->IsShown() != show) {
        w->Show(show);
        Layout();
    }
}

void PageWindow::Enable(int id, bool enable) {
    wxWindow* w = Control(id);
    if (!w) return;
    // A control greyed while it has the keys ("Change" once it has done its
    // work) hands them on to the next one, not to nowhere.
    if (!enable && w->IsEnabled() && w->HasFocus()) w->Navigate(wxNavigationKeyEvent::IsForward);
    w->Enable(enable);
}

void PageWindow::Focus(int id) {
    if (wxWindow* w = Control(id)) FocusField(w);
}

void PageWindow::FocusField(wxWindow* w) {
    auto now = [](wxWindow* f) {
        f->SetFocus();
        if (auto* t = dynamic_cast<wxTextCtrl*>(f)) t->SelectAll();
        if (auto* c = dynamic_cast<wxComboBox*>(f)) c->SelectAll();
    };
    now(w);
    wxWeakRef<wxWindow> field(w);
    CallAfter([field, now] {
        if (!field || !field->IsShownOnScreen()) return;
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == field) return;
        // A box that came up since has the keys; it gives them back itself.
        if (focus && wxGetTopLevelParent(focus) != wxGetTopLevelParent(field)) return;
        now(field);
    });
}

std::string PageWindow::FieldName(int id) const {
    wxWindow* w = Control(id);
    return w ? FieldNameFrom(LabelsAround(w)) : std::string();
}

wxSpinButton* PageWindow::BuddySpin(wxWindow* parent, int spinId, wxTextCtrl* edit, int lower, int upper) {
    auto* spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    spin->SetRange(lower, upper);
    const int editId = edit->GetId();
    spins_[editId] = Spin{spin, lower, upper, spin->GetValue()};
    // The toolkit's spin takes typed text too, unseen (it has no room to
    // show it), and reads it as a number when left: a Space, then Tab, would
    // set the count to the least. Only its arrows and keys step it.
    spin->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
        const wxChar c = e.GetUnicodeKey();
        if (c != WXK_NONE && c >= ' ' && !e.ControlDown() && !e.AltDown()) return;
        e.Skip();
    });
    // The spin has moved by one (its own arrows or keys): the edit shows it,
    // and the page takes it as an entry in the edit. A jump is no step of
    // the spin's own: the spin goes back to what the edit holds.
    spin->Bind(wxEVT_SPIN, [this, edit, editId](wxSpinEvent& e) {
        Spin& s = spins_[editId];
        if (std::abs(e.GetPosition() - s.held) != 1) {
            s.spin->SetValue(s.held);
            return;
        }
        s.held = e.GetPosition();
        edit->SetValue(ToWx(std::to_string(e.GetPosition())));
        QueueFieldCheck(editId);
    });
    edit->Bind(wxEVT_TEXT, [this, editId](wxCommandEvent& e) {
        e.Skip();
        FollowText(editId);
    });
    edit->Bind(wxEVT_KEY_DOWN, [this, editId](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_UP || e.GetKeyCode() == WXK_NUMPAD_UP)
            StepSpin(editId, +1);
        else if (e.GetKeyCode() == WXK_DOWN || e.GetKeyCode() == WXK_NUMPAD_DOWN)
            StepSpin(editId, -1);
        else
            e.Skip();
    });
    FollowText(editId);
    return spin;
}

void PageWindow::FollowText(int editId) {
    const auto it = spins_.find(editId);
    if (it == spins_.end()) return;
    Spin& s = it->second;
    s.held = SpinValueFor(GetText(editId), s.lower, s.upper, s.held);
    s.spin->SetValue(s.held);
}

void PageWindow::StepSpin(int editId, int delta) {
    const auto it = spins_.find(editId);
    if (it == spins_.end()) return;
    const Spin& s = it->second;
    FollowText(editId);
    const int next = std::clamp(s.held + delta, s.lower, s.upper);
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(editId));
    if (!edit || ToWx(std::to_string(next)) == edit->GetValue()) return;
    edit->SetValue(ToWx(std::to_string(next)));
    edit->SelectAll();
    QueueFieldCheck(editId);
}

wxTextCtrl* FitToText(wxTextCtrl* edit, const char* widest) {
    if (!edit) return edit;
    // The text's extent plus the control's own borders and margins, and one
    // digit more for the caret.
    const wxString sample = wxString::FromUTF8(widest) + "0";
    const int width = edit->GetSizeFromTextSize(edit->GetTextExtent(sample).x).x;
    const wxSize now = edit->GetMinSize();
    if (width > now.x) edit->SetMinSize(wxSize(width, now.y));
    return edit;
}

}  // namespace pages
}  // namespace zk
