#include "app/backcalc/pages/wx/data_dialogs_wnd.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>

namespace zk {
namespace pages {

namespace {
using D = CDeflectionDataDlg;
constexpr int kCellWidth = 80;
constexpr int kLabelWidth = 90;

wxTextCtrl* Edit(wxWindow* parent, int id, int width = kCellWidth) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
}

wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY) {
    return new wxStaticText(parent, id, text);
}
}  // namespace

// ------------------------------------------------------------ list access

void ListBoxWindowAccess::SetItems(int id, const std::vector<std::string>& items) {
    wxArrayString a;
    for (const std::string& s : items) a.Add(wxString::FromUTF8(s));
    wxWindow* w = owner_->FindWindow(id);
    if (auto* l = dynamic_cast<wxListBox*>(w))
        l->Set(a);
    else if (auto* c = dynamic_cast<wxChoice*>(w))
        c->Set(a);
}

std::vector<int> ListBoxWindowAccess::GetSelections(int id) const {
    std::vector<int> out;
    if (auto* l = dynamic_cast<wxListBox*>(owner_->FindWindow(id))) {
        wxArrayInt sel;
        l->GetSelections(sel);
        for (int i : sel) out.push_back(i);
        std::sort(out.begin(), out.end());
    }
    return out;
}

void ListBoxWindowAccess::SetSelected(int id, int index, bool selected) {
    auto* l = dynamic_cast<wxListBox*>(owner_->FindWindow(id));
    if (!l) return;
    if (index >= 0) {
        if (index < static_cast<int>(l->GetCount())) l->SetSelection(index, selected);
        return;
    }
    for (unsigned i = 0; i < l->GetCount(); ++i) l->SetSelection(static_cast<int>(i), selected);
}

int ListBoxWindowAccess::GetCurSel(int id) const {
    if (auto* c = dynamic_cast<wxChoice*>(owner_->FindWindow(id))) return c->GetSelection();
    return -1;
}

void ListBoxWindowAccess::SetCurSel(int id, int index) {
    if (auto* c = dynamic_cast<wxChoice*>(owner_->FindWindow(id))) c->SetSelection(index);
}

// ------------------------------------------------------------ Deflection Data

namespace {
// A scroll bar the Tab key reaches and the arrow and page keys move: the
// toolkit's own takes no focus, so the readings beyond the grid could only
// be reached with the mouse.
class KeyScrollBar : public wxScrollBar {
public:
    KeyScrollBar(wxWindow* parent, int id, long style) : wxScrollBar(parent, id, wxDefaultPosition, wxDefaultSize, style) {
        SetCanFocus(true);
    }
};
}  // namespace

DeflectionDataWindow::DeflectionDataWindow(wxWindow* parent, CDeflectionDataDlg& model)
    : PageWindow(parent, model), dlg_(model) {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* head = new wxFlexGridSizer(4, 6, 8);
    head->Add(Label(this, "Station:"), 0, wxALIGN_CENTER_VERTICAL);
    head->Add(Edit(this, D::IDC_STATION, 160), 0);
    head->Add(Label(this, "Number of Data Sets:"), 0, wxALIGN_CENTER_VERTICAL);
    head->Add(Edit(this, D::IDC_DATA_SET_COUNT, 60), 0);
    head->Add(Label(this, "Starting Mile Post:"), 0, wxALIGN_CENTER_VERTICAL);
    head->Add(Edit(this, D::IDC_START_MILE_POST, 160), 0);
    head->Add(Label(this, "Target Load:"), 0, wxALIGN_CENTER_VERTICAL);
    head->Add(Edit(this, D::IDC_TARGET_LOAD, 60), 0);
    head->Add(Label(this, "Ending Mile Post:"), 0, wxALIGN_CENTER_VERTICAL);
    head->Add(Edit(this, D::IDC_END_MILE_POST, 160), 0);
    top->Add(head, 0, wxALL, 8);

    // The row labels' column takes the longest label of either unit
    // system, so switching units never cuts one.
    int labelWidth = kLabelWidth;
    for (const char* text : {D::kLoadLabelEnglish, D::kLoadLabelSI, D::kTempLabelEnglish, D::kTempLabelSI})
        labelWidth = std::max(labelWidth, GetTextExtent(text).x + 6);

    // The sensor rows with the vertical bar beside them, then the rows of
    // the locations' own values, then the horizontal bar.
    auto* body = new wxFlexGridSizer(2, 0, 0);
    auto* grid = new wxFlexGridSizer(D::kColumns + 1, 3, 4);
    grid->Add(new wxStaticText(this, wxID_ANY, "Sensor", wxDefaultPosition, wxSize(labelWidth, -1)), 0,
              wxALIGN_CENTER_VERTICAL);
    for (int c = 0; c < D::kColumns; ++c)
        grid->Add(new wxStaticText(this, D::HeadingId(c), "Location 0", wxDefaultPosition, wxSize(kCellWidth, -1),
                                   wxST_NO_AUTORESIZE),
                  0, wxALIGN_CENTER_VERTICAL);
    for (int r = 0; r < D::kRows; ++r) {
        grid->Add(new wxStaticText(this, D::RowLabelId(r), "", wxDefaultPosition, wxSize(labelWidth, -1),
                                   wxST_NO_AUTORESIZE),
                  0, wxALIGN_CENTER_VERTICAL);
        for (int c = 0; c < D::kColumns; ++c) grid->Add(Edit(this, D::CellId(r, c)), 0);
    }
    body->Add(grid, 0);
    auto* vbar = new KeyScrollBar(this, D::IDC_VSCROLL, wxSB_VERTICAL);
    body->Add(vbar, 0, wxEXPAND | wxLEFT, 4);
    auto* values = new wxFlexGridSizer(D::kColumns + 1, 3, 4);
    values->Add(new wxStaticText(this, D::IDC_LOAD_LABEL, D::kLoadLabelEnglish, wxDefaultPosition, wxSize(labelWidth, -1),
                                 wxST_NO_AUTORESIZE),
                0, wxALIGN_CENTER_VERTICAL);
    for (int c = 0; c < D::kColumns; ++c) values->Add(Edit(this, D::LoadId(c)), 0);
    values->Add(new wxStaticText(this, D::IDC_TEMP_LABEL, D::kTempLabelEnglish, wxDefaultPosition, wxSize(labelWidth, -1),
                                 wxST_NO_AUTORESIZE),
                0, wxALIGN_CENTER_VERTICAL);
    for (int c = 0; c < D::kColumns; ++c) values->Add(Edit(this, D::TemperatureId(c)), 0);
    values->Add(new wxStaticText(this, wxID_ANY, "Time", wxDefaultPosition, wxSize(labelWidth, -1)), 0,
                wxALIGN_CENTER_VERTICAL);
    for (int c = 0; c < D::kColumns; ++c) values->Add(Edit(this, D::TimeId(c)), 0);
    body->Add(values, 0, wxTOP, 4);
    body->AddSpacer(0);
    auto* hbar = new KeyScrollBar(this, D::IDC_HSCROLL, wxSB_HORIZONTAL);
    body->Add(hbar, 0, wxEXPAND | wxTOP, 4);
    top->Add(body, 0, wxALL, 8);
    SetSizer(top);

    for (const wxEventTypeTag<wxScrollEvent>& t :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
        vbar->Bind(t, [this](wxScrollEvent& e) { OnScroll(e, true); });
        hbar->Bind(t, [this](wxScrollEvent& e) { OnScroll(e, false); });
    }
    // The scroll bars come last for Tab: after the grid's rows and the
    // time row, not between the readings and the loads.
    vbar->MoveAfterInTabOrder(Control(D::TimeId(D::kColumns - 1)));
    hbar->MoveAfterInTabOrder(vbar);
    dlg_.SetLists(this);
    BindControls();
}

DeflectionDataWindow::~DeflectionDataWindow() { dlg_.SetLists(nullptr); }

void DeflectionDataWindow::SetScrollBar(int id, int position, int minimum, int maximum) {
    if (auto* bar = dynamic_cast<wxScrollBar*>(Control(id)))
        bar->SetScrollbar(position - minimum, 1, maximum - minimum + 1, 1);
}

void DeflectionDataWindow::OnScroll(wxScrollEvent& e, bool vertical) {
    const wxEventType t = e.GetEventType();
    ScrollCode code = ScrollCode::EndScroll;
    if (t == wxEVT_SCROLL_LINEUP)
        code = ScrollCode::LineUp;
    else if (t == wxEVT_SCROLL_LINEDOWN)
        code = ScrollCode::LineDown;
    else if (t == wxEVT_SCROLL_PAGEUP)
        code = ScrollCode::PageUp;
    else if (t == wxEVT_SCROLL_PAGEDOWN)
        code = ScrollCode::PageDown;
    else if (t == wxEVT_SCROLL_THUMBTRACK)
        code = ScrollCode::ThumbTrack;
    else if (t == wxEVT_SCROLL_THUMBRELEASE)
        code = ScrollCode::ThumbPosition;
    else if (t == wxEVT_SCROLL_TOP)
        code = ScrollCode::Top;
    else if (t == wxEVT_SCROLL_BOTTOM)
        code = ScrollCode::Bottom;
    // A cell being typed in keeps its number for the data set it shows:
    // the entry is taken before the grid moves.
    if (code != ScrollCode::EndScroll && !FlushFieldChecks()) {
        SetScrollBar(e.GetId(), vertical ? dlg_.m_firstSensor : dlg_.m_firstDataSet, 0,
                     vertical ? dlg_.VScrollMax() : dlg_.HScrollMax());
        return;
    }
    if (vertical)
        dlg_.OnVScroll(code, e.GetPosition());
    else
        dlg_.OnHScroll(code, e.GetPosition());
}

// ------------------------------------------------------------ Delete Reading

DeleteReadingWindow::DeleteReadingWindow(wxWindow* parent, CDeleteReadingDlg& model)
    : PageWindow(parent, model), dlg_(model), lists_(this) {
    using R = CDeleteReadingDlg;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Label(this, "Location Number:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(new wxTextCtrl(this, R::IDC_LOCATION, wxEmptyString, wxDefaultPosition, wxSize(60, -1), 0,
                            wxTextValidator(wxFILTER_DIGITS)),
             0);
    top->Add(row, 0, wxALL, 8);
    top->Add(new wxListBox(this, R::IDC_SENSOR_LIST, wxDefaultPosition, wxSize(160, 170), 0, nullptr, wxLB_EXTENDED), 1,
             wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, R::IDC_SELECT_ALL, "Select All"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, R::IDC_DELETE, "Delete"), 0);
    top->Add(buttons, 0, wxALL, 8);
    SetSizer(top);
    dlg_.SetLists(&lists_);
    BindControls();
}

DeleteReadingWindow::~DeleteReadingWindow() { dlg_.SetLists(nullptr); }

// ------------------------------------------------------------ Discard Deletion

DiscardDeletionWindow::DiscardDeletionWindow(wxWindow* parent, CDiscardDeletionDlg& model)
    : PageWindow(parent, model), dlg_(model), lists_(this) {
    using R = CDiscardDeletionDlg;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Label(this, "Location Number:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* choice = new wxChoice(this, R::IDC_LOCATION, wxDefaultPosition, wxSize(80, -1));
    row->Add(choice, 0);
    top->Add(row, 0, wxALL, 8);
    top->Add(new wxListBox(this, R::IDC_SENSOR_LIST, wxDefaultPosition, wxSize(160, 170), 0, nullptr, wxLB_EXTENDED), 1,
             wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, R::IDC_SELECT_ALL, "Select All"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, R::IDC_UNDELETE, "Undelete"), 0);
    top->Add(buttons, 0, wxALL, 8);
    SetSizer(top);
    choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { dlg_.OnLocationChanged(); });
    dlg_.SetLists(&lists_);
    BindControls();
}

DiscardDeletionWindow::~DiscardDeletionWindow() { dlg_.SetLists(nullptr); }

}  // namespace pages
}  // namespace zk
