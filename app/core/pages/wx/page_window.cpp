#include "app/core/pages/wx/page_window.h"

#include "app/core/pages/wx/context_help.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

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
    // click. A radio button or check box has changed already, so the page
    // still hears of it.
    const bool fieldsOk = RunFieldChecks();
    if (isButton && !fieldsOk) return;
    model_.OnCommand(id);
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
    while (!pending_.empty() && shownInSheet_) {
        const int id = pending_.front();
        pending_.pop_front();
        inCheck_ = true;
        const bool passed = model_.HasControls() && model_.OnFieldLeft(id);
        inCheck_ = false;
        if (!passed) ok = false;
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
    if (wxWindow* w = Control(id)) w->Enable(enable);
}

void PageWindow::Focus(int id) {
    wxWindow* w = Control(id);
    if (!w) return;
    w->SetFocus();
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SelectAll();
    if (auto* c = dynamic_cast<wxComboBox*>(w)) c->SelectAll();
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

wxSpinButton* StepSpin(wxWindow* parent, int id, int lower, int upper, std::function<void(int)> step) {
    auto* spin = new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(lower, upper);
    spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) {
        e.Veto();
        step(+1);
    });
    spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) {
        e.Veto();
        step(-1);
    });
    return spin;
}

}  // namespace pages
}  // namespace zk
