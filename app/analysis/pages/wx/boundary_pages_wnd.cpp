/*
 * Builds the windows of two data-sheet pages, one for the output sections and one for the boundary
 * conditions, and ties their controls to page models passed in by reference. Controls are found by
 * id, so the models can work with ids and never see a wx type. The section model writes its lists
 * through a list adapter that belongs to the window and is withdrawn when the window goes. The
 * spins hold no number: a click reads the edit's text, falls back on the model's value, clamps the
 * result and writes it back. In both constructors the controls are created first and BindControls
 * comes last.
 */
#include "app/analysis/pages/wx/boundary_pages_wnd.h"

#include "app/core/pages/number_format.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace zk {
namespace pages {

namespace {

// Model text is taken as UTF-8. Bytes that are not valid UTF-8 make FromUTF8 return an empty
// string, so such a row would show blank.
wxString ToWx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

// A spin beside its edit that steps the edit's number itself (the event is
// vetoed so the spin keeps no value of its own).
wxSpinButton* Spin(wxWindow* parent, int id, int lower, int upper, std::function<void(int)> step) {
    // Both handlers keep their own copy of step, so the callable lives as long as the spin.
    // Whatever it captures has to live that long too; the callers capture the window that holds
    // the spin.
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

}  // namespace

// --- list boxes ----------------------------------------------------------------

wxListBox* SectionListAccess::List(int listId) const { return dynamic_cast<wxListBox*>(owner_->FindWindow(listId)); }

// A list box has one column, so only the first cell of each row is shown. A row without cells
// still adds a blank entry, which keeps list positions equal to row indexes: for three rows with
// the middle one empty, the last stays at index 2.
void SectionListAccess::SetRows(int listId, const std::vector<std::vector<std::string>>& rows) {
    wxListBox* list = List(listId);
    if (!list) return;
    wxArrayString items;
    for (const auto& r : rows) items.Add(r.empty() ? wxString() : ToWx(r[0]));
    list->Set(items);
}

// Calls for another column or for a row outside the list are dropped without a sign to the caller.
// With 5 entries, indexes 0 to 4 are written and 5 is ignored.
void SectionListAccess::SetCell(int listId, int index, int column, const std::string& text) {
    wxListBox* list = List(listId);
    if (!list || column != 0 || index < 0 || static_cast<unsigned>(index) >= list->GetCount()) return;
    list->SetString(static_cast<unsigned>(index), ToWx(text));
}

// An index outside the list clears the selection instead of failing. SetSelection sends no
// wxEVT_LISTBOX, so selecting from code does not run the handler for a user's choice.
void SectionListAccess::SelectRow(int listId, int index) {
    wxListBox* list = List(listId);
    if (!list) return;
    if (index < 0 || static_cast<unsigned>(index) >= list->GetCount())
        list->SetSelection(wxNOT_FOUND);
    else
        list->SetSelection(index);
}

// A missing list and a list with nothing selected both give -1, the value of wxNOT_FOUND, so
// callers have one case to test.
int SectionListAccess::SelectedRow(int listId) const {
    wxListBox* list = List(listId);
    return list ? list->GetSelection() : -1;
}

// --- Output Sections -------------------------------------------------------------

using S = CCrossSectionPage;

CrossSectionPageWindow::CrossSectionPageWindow(wxWindow* parent, CCrossSectionPage& model)
    : PageWindow(parent, model), page_(model), lists_(this) {
    // Builds one group, called once for depths and once for radial distances. The ids are captured
    // by value in the handlers, because those run long after this call has returned.
    auto column = [this](const char* title, int countId, int spinId, int changeId, int unitId, int listId,
                         const char* modify, int editId) {
        // The group's controls are children of its box, which is where the
        // toolkit places what the box's sizer lays out.
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxStaticBox* frame = box->GetStaticBox();
        auto* count = new wxBoxSizer(wxHORIZONTAL);
        count->Add(new wxStaticText(frame, wxID_ANY, "Number:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        auto* edit = new wxTextCtrl(frame, countId, wxEmptyString, wxDefaultPosition, wxSize(45, -1));
        count->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
        count->Add(
            Spin(frame, spinId, S::kMinSections, S::kMaxSections, [this, countId](int d) { StepCount(countId, d); }), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        count->Add(new wxButton(frame, changeId, "Change"), 0, wxALIGN_CENTER_VERTICAL);
        box->Add(count, 0, wxALL, 6);
        box->Add(new wxStaticText(frame, unitId, ""), 0, wxLEFT | wxRIGHT, 6);
        box->Add(new wxListBox(frame, listId, wxDefaultPosition, wxSize(200, 170)), 1, wxEXPAND | wxALL, 6);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(frame, wxID_ANY, modify), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        row->Add(new wxTextCtrl(frame, editId, wxEmptyString, wxDefaultPosition, wxSize(70, -1)), 0);
        box->Add(row, 0, wxALL, 6);
        // Typing a count offers "Change".
        edit->Bind(wxEVT_TEXT, [this, countId](wxCommandEvent&) { page_.OnCountEdited(countId); });
        return box;
    };
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(column("Horizontal Sections", S::IDC_NH, S::IDC_H_SPIN, S::IDC_H_CHANGE, S::IDC_DEPTH_UNIT, S::IDC_H_LIST,
                    "Modify Depth", S::IDC_DEPTH),
             1, wxEXPAND | wxALL, 8);
    top->Add(column("Vertical Sections", S::IDC_NV, S::IDC_V_SPIN, S::IDC_V_CHANGE, S::IDC_RADIUS_UNIT, S::IDC_V_LIST,
                    "Modify Rad. Dist.", S::IDC_RADIUS),
             1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);

    // A value typed and left is checked before the edit shows another entry.
    for (int id : {S::IDC_H_LIST, S::IDC_V_LIST})
        FindWindow(id)->Bind(wxEVT_LISTBOX, [this, id](wxCommandEvent&) {
            // The model hears of the new choice only once the fields pass. On a refusal it is not
            // called, so the typed value is not replaced by another entry's.
            if (RunFieldChecks()) page_.OnListSelection(id);
        });
    page_.SetLists(&lists_);
    BindControls();
}

// The model can outlive this window, while lists_ is a member and dies with it. Without the reset
// the model would hold a dangling pointer.
CrossSectionPageWindow::~CrossSectionPageWindow() { page_.SetLists(nullptr); }

// Steps from what the edit shows, not from the model, so a number typed but not yet applied
// counts. If the text is no integer, the model's count is the base: with m_nH at 3 and an
// unreadable text, a click up gives 4, limits permitting.
void CrossSectionPageWindow::StepCount(int editId, int delta) {
    long n = 0;
    if (!ParseInteger(GetText(editId), n)) n = editId == S::IDC_NH ? page_.m_nH : page_.m_nV;
    // The explicit long lets limits of another integer type convert, as std::clamp otherwise needs
    // three arguments of one type. A typed number far above the maximum lands on the maximum after
    // one click.
    n = std::clamp<long>(n + delta, S::kMinSections, S::kMaxSections);
    SetText(editId, FormatInt("%d", n));
    page_.OnCountEdited(editId);
}

// --- Boundary --------------------------------------------------------------------

using B = CBoundaryPage;

BoundaryPageWindow::BoundaryPageWindow(wxWindow* parent, CBoundaryPage& model)
    : PageWindow(parent, model), page_(model) {
    // The lateral-boundary row is shown by the page unless it runs in
    // overlay mode.
    auto* lateral = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* lateralRow[] = {
        new wxStaticText(this, B::IDC_LATERAL_LABEL, "Location of Lateral Boundary:"),
        new wxTextCtrl(this, B::IDC_LATERAL, wxEmptyString, wxDefaultPosition, wxSize(50, -1)),
        Spin(this, B::IDC_LATERAL_SPIN, B::kMinLateral, B::kMaxLateral, [this](int d) { StepLateral(d); }),
    };
    lateral->Add(lateralRow[0], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    lateral->Add(lateralRow[1], 0, wxALIGN_CENTER_VERTICAL);
    lateral->Add(lateralRow[2], 0, wxALIGN_CENTER_VERTICAL);
    // A box sizer gives hidden windows no space, so the row takes no room for its controls until
    // they are shown. All three have to be hidden and shown together.
    for (wxWindow* w : lateralRow) w->Hide();

    auto* bottom = new wxStaticBoxSizer(wxVERTICAL, this, "Bottom Boundary");
    // wxRB_GROUP starts a new radio group and the next button, created without it, joins that
    // group. Creating them in another order, or putting a radio button between them, would change
    // which ones exclude each other.
    bottom->Add(
        new wxRadioButton(this, B::IDC_FLEXIBLE, "Flexible (default)", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
        wxALL, 6);
    bottom->Add(new wxRadioButton(this, B::IDC_RIGID, "Rigid"), 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

    // The box is created by hand to give it an id, so the whole group can be found like a control.
    // The box above has no id of its own.
    auto* rigid = new wxStaticBoxSizer(new wxStaticBox(this, B::IDC_RIGID_GROUP, "Data for Rigid Layer"), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 6));
    grid->Add(new wxStaticText(this, B::IDC_MODULUS_LABEL, "Modulus:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(
        FitToText(new wxTextCtrl(this, B::IDC_MODULUS, wxEmptyString, wxDefaultPosition, wxSize(100, -1)), "99999999"),
        0);
    grid->Add(new wxStaticText(this, B::IDC_MODULUS_UNIT, "(psi)"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, B::IDC_POISSON_LABEL, "Poisson's Ratio:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, B::IDC_POISSON, wxEmptyString, wxDefaultPosition, wxSize(100, -1)), 0);
    // The ratio has no unit, so a spacer fills the third column. Without it, a further row added
    // here would start in that cell and shift by one.
    grid->AddSpacer(1);
    rigid->Add(grid, 0, wxALL, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lateral, 0, wxALL, 10);
    top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(rigid, 0, wxEXPAND | wxALL, 10);
    top->Add(new wxButton(this, B::IDC_DEFAULT, "Default"), 0, wxLEFT | wxBOTTOM, 10);
    SetSizer(top);
    BindControls();
}

// Works like the count step but only changes the edit; m_lateralBoundary is read as a fallback and
// not written here. From "40" a click down gives 39, and at either limit the number stays put.
void BoundaryPageWindow::StepLateral(int delta) {
    long n = 0;
    if (!ParseInteger(GetText(B::IDC_LATERAL), n)) n = page_.m_lateralBoundary;
    n = std::clamp<long>(n + delta, B::kMinLateral, B::kMaxLateral);
    SetText(B::IDC_LATERAL, FormatInt("%d", n));
}

}  // namespace pages
}  // namespace zk
