#include "app/core/pages/wx/data_sheet.h"

#include "app/core/pages/flag_scope.h"
#include "app/core/pages/wx/page_window.h"
#include "platform/wx/window_place_wx.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include <functional>

namespace zk {
namespace pages {

namespace {
// Where the keys go on a page just come to: its first field (an edit or
// combo box the user can type in) in tab order, inside groups and panels;
// on a page without one, the first control the keyboard reaches. A group's
// box is never the one, but the controls made inside it are looked at.
bool Reachable(wxWindow* w) { return !w->IsTopLevel() && w->IsShown() && w->IsEnabled(); }

wxWindow* FirstOf(wxWindow* parent, const std::function<bool(wxWindow*)>& wanted) {
    for (wxWindow* c : parent->GetChildren()) {
        if (!Reachable(c)) continue;
        if (!dynamic_cast<wxStaticBox*>(c) && wanted(c)) return c;
        if (wxWindow* inner = FirstOf(c, wanted)) return inner;
    }
    return nullptr;
}

wxWindow* FirstField(wxWindow* page) {
    wxWindow* field = FirstOf(page, [](wxWindow* w) {
        if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return t->IsEditable();
        return dynamic_cast<wxComboBox*>(w) != nullptr;
    });
    if (field) return field;
    return FirstOf(page, [](wxWindow* w) { return w->GetChildren().empty() && w->AcceptsFocusFromKeyboard(); });
}
}  // namespace

DataSheet::DataSheet(wxWindow* parent, const std::string& caption, Style style)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      style_(style) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    if (style_ != Style::Tabs) {
        book_ = new wxSimplebook(this, wxID_ANY);
    } else {
        book_ = new wxNotebook(this, wxID_ANY);
        book_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &DataSheet::OnPageChanging, this);
    }
    top->Add(book_, 1, wxEXPAND | wxALL, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    if (IsWizard()) {
        top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
        back_ = new wxButton(this, wxID_BACKWARD, "< &Back");
        next_ = new wxButton(this, wxID_FORWARD, "&Next >");
        finish_ = new wxButton(this, kFinishId, "&Finish");
        buttons->Add(back_, 0, wxRIGHT, 0);
        buttons->Add(next_, 0, wxRIGHT, 4);
        buttons->Add(finish_, 0, wxRIGHT, 4);
        next_->SetDefault();
    } else {
        ok_ = new wxButton(this, wxID_OK, "OK");
        buttons->Add(ok_, 0, wxRIGHT, 4);
        ok_->SetDefault();
    }
    cancel_ = new wxButton(this, wxID_CANCEL, "Cancel");
    buttons->Add(cancel_, 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    SetEscapeId(wxID_CANCEL);

    // Bound on the dialog itself, so these run before the dialog's own OK
    // and Cancel handling, and for Escape and the close box too.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PressBack(); }, wxID_BACKWARD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PressNext(); }, wxID_FORWARD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PressFinish(); }, kFinishId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PressOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, &DataSheet::OnCharHook, this);
    SetWizardButtons(wizardButtons_);
}

wxWindow* DataSheet::PageParent() const { return book_; }

PageWindow* DataSheet::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void DataSheet::AddPage(PageWindow* page, const std::string& tabTitle) {
    page->Model().Attach(page, this);
    pages_.push_back(page);
    const std::string title = tabTitle.empty() ? page->Model().Caption() : tabTitle;
    FlagScope s(switching_);
    book_->AddPage(page, wxString::FromUTF8(title), false);
}

void DataSheet::Start() {
    if (active_ >= 0 || pages_.empty()) return;
    ActivatePage(0);
    GetSizer()->SetSizeHints(this);
    Layout();
    // Shown at once at this size (not first at its smallest, where the tabs
    // are drawn at negative sizes), over its window inside the work area.
    zk::SettleSizeBeforeShow(this);
    zk::CentreInWorkArea(this, GetParent());
}

int DataSheet::ShowModal() {
    Start();
    return wxDialog::ShowModal();
}

void DataSheet::ActivatePage(int index) {
    // Where the keys were: in the page left (Ctrl+PgDn from a field), or
    // on nothing, the page come to takes them; on the tabs they stay.
    wxWindow* focus = wxWindow::FindFocus();
    const bool keysInPage = !focus || (Page(active_) && Page(active_)->IsDescendant(focus));
    if (PageWindow* old = Page(active_)) old->SetShownInSheet(false);
    active_ = index;
    PageWindow* page = Page(index);
    {
        FlagScope s(switching_);
        book_->ChangeSelection(static_cast<std::size_t>(index));
    }
    page->SetShownInSheet(true);
    page->Model().Activate();
    page->Layout();
    // A page may show controls its first layout did not count.
    const wxSize best = page->GetBestSize(), now = page->GetSize();
    if (IsShown() && (best.x > now.x || best.y > now.y)) {
        page->InvalidateBestSize();
        book_->InvalidateBestSize();
        GetSizer()->SetSizeHints(this);
        Layout();
    }
    // After Back or Next the user types on into the page come to (the first
    // page gets the focus as the dialog shows; tabs keep it on the tab).
    // Never left on a button the page hides (Next on the last page): the
    // keys would go nowhere.
    if (IsShown() && (IsWizard() || keysInPage))
        if (wxWindow* field = FirstField(page)) {
            field->SetFocus();
            if (auto* t = dynamic_cast<wxTextCtrl*>(field)) t->SelectAll();
        }
}

bool DataSheet::LeaveActivePage() {
    PageWindow* page = Page(active_);
    if (!page) return true;
    if (!page->FlushFieldChecks()) return false;
    return page->Checking([page] { return page->Model().OnKillActive(); });
}

bool DataSheet::Usable(wxButton* b) const { return b && b->IsShown() && b->IsEnabled(); }

bool DataSheet::PressBack() {
    if (busy_ || !IsWizard() || !Usable(back_) || active_ <= 0) return false;
    FlagScope s(busy_);
    PageWindow* page = Page(active_);
    if (!page->FlushFieldChecks()) return false;
    if (!page->Checking([page] { return page->Model().OnWizardBack() && page->Model().OnKillActive(); })) return false;
    ActivatePage(active_ - 1);
    return true;
}

bool DataSheet::PressNext() {
    if (busy_ || !IsWizard() || !Usable(next_) || active_ + 1 >= PageCount()) return false;
    FlagScope s(busy_);
    PageWindow* page = Page(active_);
    if (!page->FlushFieldChecks()) return false;
    if (!page->Checking([page] { return page->Model().OnWizardNext() && page->Model().OnKillActive(); })) return false;
    ActivatePage(active_ + 1);
    return true;
}

bool DataSheet::PressFinish() {
    if (busy_ || !IsWizard() || !Usable(finish_)) return false;
    FlagScope s(busy_);
    PageWindow* page = Page(active_);
    if (page && !page->FlushFieldChecks()) return false;
    if (page && !page->Checking([page] { return page->Model().OnWizardFinish(); })) return false;
    if (!MayClose()) return false;
    EndSheet(wxID_OK);
    return true;
}

bool DataSheet::PressOK() {
    if (busy_ || IsWizard() || !Usable(ok_)) return false;
    FlagScope s(busy_);
    if (!LeaveActivePage()) return false;
    if (!MayClose()) return false;
    for (PageWindow* p : pages_)
        if (p->Model().IsInitialised()) p->Model().OnOK();
    EndSheet(wxID_OK);
    return true;
}

bool DataSheet::MayClose() {
    const int show = closingCheck_ ? closingCheck_() : -1;
    if (show < 0) return true;
    if (show != active_ && Page(show)) ActivatePage(show);
    return false;
}

void DataSheet::PressCancel() {
    if (busy_) return;
    FlagScope s(busy_);
    for (PageWindow* p : pages_) {
        p->DiscardFieldChecks();
        if (p->Model().IsInitialised()) p->Model().OnCancel();
    }
    EndSheet(wxID_CANCEL);
}

bool DataSheet::SelectTab(int index) {
    if (busy_ || IsWizard() || index < 0 || index >= PageCount()) return false;
    if (index == active_) return true;
    FlagScope s(busy_);
    if (!LeaveActivePage()) {
        // The toolkit may have shown the clicked tab already; the page kept
        // goes back on top.
        FlagScope quiet(switching_);
        book_->ChangeSelection(static_cast<std::size_t>(active_));
        return false;
    }
    ActivatePage(index);
    return true;
}

void DataSheet::OnPageChanging(wxBookCtrlEvent& e) {
    if (switching_) {
        e.Skip();
        return;
    }
    // The page shown decides whether it may be left; its messages are
    // shown after the tab click has been dealt with, not inside it.
    e.Veto();
    const int target = e.GetSelection();
    CallAfter([this, target] { SelectTab(target); });
}

void DataSheet::SetWizardButtons(int buttons) {
    wizardButtons_ = buttons;
    if (!IsWizard()) return;
    const bool finish = (buttons & (kWizFinish | kWizDisabledFinish)) != 0;
    back_->Enable((buttons & kWizBack) != 0);
    next_->Show(!finish);
    next_->Enable((buttons & kWizNext) != 0);
    finish_->Show(finish);
    finish_->Enable((buttons & kWizFinish) != 0);
    if (finish)
        finish_->SetDefault();
    else
        next_->SetDefault();
    Layout();
}

void DataSheet::EndSheet(int code) {
    for (PageWindow* p : pages_) p->SetShownInSheet(false);
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void DataSheet::OnCharHook(wxKeyEvent& e) {
    if (e.GetKeyCode() != WXK_F1) {
        e.Skip();
        return;
    }
    wxWindow* focus = wxWindow::FindFocus();
    for (PageWindow* p : pages_)
        if (focus && p->IsDescendant(focus)) {
            p->RequestHelp(focus);
            return;
        }
}

}  // namespace pages
}  // namespace zk
