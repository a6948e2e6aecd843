/*
 * Builds the output-sections page: two groups, each with a count, a list of entries and an edit
 * for the chosen entry. Text changes and list choices go to the page model by control id, and the
 * model fills the lists through the window's list adapter. A choice in a list first has to pass
 * the field checks; only then does the model move to it. The adapter is handed over once the
 * controls exist and taken back in the destructor.
 */
#include "app/analysis/pages/wx/cross_section_page_wnd.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace zk {
namespace pages {

namespace {

wxString ToWx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

}  // namespace

// --- list boxes ----------------------------------------------------------------

wxListBox* SectionListAccess::List(int listId) const { return dynamic_cast<wxListBox*>(owner_->FindWindow(listId)); }

// Replaces the whole content with the first cell of each row. An empty row becomes a blank entry
// so that the indexes used by SetCell and SelectRow still match the model's rows.
void SectionListAccess::SetRows(int listId, const std::vector<std::vector<std::string>>& rows) {
    wxListBox* list = List(listId);
    if (!list) return;
    wxArrayString items;
    for (const auto& r : rows) items.Add(r.empty() ? wxString() : ToWx(r[0]));
    list->Set(items);
}

// The count is read from the control at each call, so an index left over from a longer list is
// ignored: after a change from 6 entries to 4, index 5 does nothing.
void SectionListAccess::SetCell(int listId, int index, int column, const std::string& text) {
    wxListBox* list = List(listId);
    if (!list || column != 0 || index < 0 || static_cast<unsigned>(index) >= list->GetCount()) return;
    list->SetString(static_cast<unsigned>(index), ToWx(text));
}

// Any index outside the list, such as -1, removes the highlight.
void SectionListAccess::SelectRow(int listId, int index) {
    wxListBox* list = List(listId);
    if (!list) return;
    if (index < 0 || static_cast<unsigned>(index) >= list->GetCount())
        list->SetSelection(wxNOT_FOUND);
    else
        list->SetSelection(index);
}

// Gives -1 both for an unknown id and for no selection, matching wxNOT_FOUND.
int SectionListAccess::SelectedRow(int listId) const {
    wxListBox* list = List(listId);
    return list ? list->GetSelection() : -1;
}

// --- Output Sections -------------------------------------------------------------

using S = CCrossSectionPage;

CrossSectionPageWindow::CrossSectionPageWindow(wxWindow* parent, CCrossSectionPage& model)
    : PageWindow(parent, model), page_(model), lists_(this) {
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
        // The spin is given the edit itself, so no step callback is needed: a turn changes the
        // text, and the text handler below tells the model.
        count->Add(BuddySpin(frame, spinId, edit, S::kMinSections, S::kMaxSections), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        count->Add(new wxButton(frame, changeId, "Change"), 0, wxALIGN_CENTER_VERTICAL);
        box->Add(count, 0, wxALL, 6);
        box->Add(new wxStaticText(frame, unitId, ""), 0, wxLEFT | wxRIGHT, 6);
        box->Add(new wxListBox(frame, listId, wxDefaultPosition, wxSize(200, 170)), 1, wxEXPAND | wxALL, 6);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(frame, wxID_ANY, modify), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        row->Add(new wxTextCtrl(frame, editId, wxEmptyString, wxDefaultPosition, wxSize(70, -1)), 0);
        box->Add(row, 0, wxALL, 6);
        // Typing a count or turning its spin offers "Change".
        edit->Bind(wxEVT_TEXT, [this, countId](wxCommandEvent& e) {
            e.Skip();  // the spin follows the text too
            page_.OnCountEdited(countId);
        });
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

    // A value typed is checked before the edit shows another entry, whether
    // the edit has lost the focus yet or not (GTK tells of the choice
    // first). A refusal keeps the list on the entry the edit shows.
    for (int id : {S::IDC_H_LIST, S::IDC_V_LIST})
        FindWindow(id)->Bind(wxEVT_LISTBOX, [this, id](wxCommandEvent&) {
            if (!RunFieldChecks()) {
                // The highlight has already moved when this event arrives, so it is set back to
                // the entry the model still holds. If entry 2 is being edited and the user clicks
                // 4, a refusal highlights 2 again. Selecting from code sends no wxEVT_LISTBOX, so
                // this handler does not call itself.
                lists_.SelectRow(id, id == S::IDC_H_LIST ? page_.SelectedHorizontal() : page_.SelectedVertical());
                return;
            }
            Checking([this, id] { return page_.OnListSelection(id); });
        });
    // From here the model can reach the lists, which both columns above have created by now.
    page_.SetLists(&lists_);
    BindControls();
}

// The model keeps a pointer to the lists_ member, so it has to be cleared before the member is
// destroyed; the model may live on after the window.
CrossSectionPageWindow::~CrossSectionPageWindow() { page_.SetLists(nullptr); }

}  // namespace pages
}  // namespace zk
