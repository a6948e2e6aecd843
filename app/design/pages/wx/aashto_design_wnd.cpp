/*
 * Builds the AASHTO design dialog and its preferences dialog, and runs both modally. Each window
 * constructor creates its controls under the ids its model defines, lays them out with sizers and
 * ends with BindControls, inherited from PageWindow. The design dialog is a DataSheet around one
 * page, with its own button label and with help requests wired to its two buttons. Preferences are
 * reached through a callback stored in the model, which holds the sheet's pointer and so has to be
 * cleared before the sheet is deleted.
 */
#include "app/design/pages/wx/aashto_design_wnd.h"

#include "app/core/pages/wx/context_help.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

namespace zk {
namespace pages {

namespace {

// Makes an empty field under `parent`, which owns it as its child window. The -1 leaves the height
// to the platform's default. A read-only field still shows text set by the program and lets the
// user select and copy it.
wxTextCtrl* Edit(wxWindow* parent, int id, int width, bool readOnly = false) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          readOnly ? wxTE_READONLY : 0);
}

}  // namespace

AashtoDesignWindow::AashtoDesignWindow(wxWindow* parent, CAashtoDesignDlg& model) : PageWindow(parent, model) {
    using D = CAashtoDesignDlg;
    // The design inputs in two columns of three, so the dialog with its
    // table and buttons fits an 800x600 screen; each column is made whole
    // before the next, so Tab goes down one and then the other.
    auto column = [] { return new wxFlexGridSizer(3, wxSize(8, 4)); };
    auto* left = column();
    auto* right = column();
    // Adds one row of three cells. The unit cell is made even when its text is empty, because the
    // grid fills by position: a row of two cells would pull the next label into the unit column.
    auto input = [&](wxFlexGridSizer* in, const char* label, int id, int unitId, const char* unit) {
        in->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        in->Add(Edit(this, id, 100), 0);
        in->Add(new wxStaticText(this, unitId, unit), 0, wxALIGN_CENTER_VERTICAL);
    };
    input(left, "18-kip ESAL:", D::IDC_ESAL, wxID_ANY, "");
    // Two decimals behind up to nine digits of ESALs.
    FitToText(static_cast<wxTextCtrl*>(FindWindow(D::IDC_ESAL)), "999999999.99");
    input(left, "Initial Serviceability (Pi):", D::IDC_PI, wxID_ANY, "");
    input(left, "Terminal Serviceability (Pt):", D::IDC_PT, wxID_ANY, "");
    input(right, "Reliability (R):", D::IDC_RELIABILITY, wxID_ANY, "%");
    input(right, "Standard Deviation (So):", D::IDC_SO, wxID_ANY, "");
    // This is the one input whose unit has an id of its own, so its text can be found and changed
    // later; the "(psi)" here is what it starts with.
    input(right, "Effective Roadbed Modulus:", D::IDC_ROADBED_MODULUS, D::IDC_ROADBED_UNIT, "(psi)");
    auto* inputs = new wxBoxSizer(wxHORIZONTAL);
    inputs->Add(left, 0, wxRIGHT, 24);
    inputs->Add(right, 0);

    // Seven columns: the seven headings below fill the first row, and each pass of the loop must
    // add exactly seven cells, or all later cells shift sideways.
    auto* table = new wxFlexGridSizer(7, wxSize(6, 3));
    table->Add(new wxStaticText(this, wxID_ANY, "Layers"), 0, wxALIGN_BOTTOM);
    // The headings that name a unit carry ids, while the others are wxID_ANY because nothing needs
    // to look them up.
    table->Add(new wxStaticText(this, D::IDC_THICKNESS_HEADING, "Specified\nThickness\n(inches)"), 0, wxALIGN_BOTTOM);
    table->Add(new wxStaticText(this, D::IDC_MODULUS_HEADING, "Modulus\n(psi)"), 0, wxALIGN_BOTTOM);
    table->Add(new wxStaticText(this, wxID_ANY, "Layer coeff."), 0, wxALIGN_BOTTOM);
    table->Add(new wxStaticText(this, wxID_ANY, "Drain. Coeff."), 0, wxALIGN_BOTTOM);
    table->Add(new wxStaticText(this, wxID_ANY, "Calculated SN"), 0, wxALIGN_BOTTOM);
    table->Add(new wxStaticText(this, D::IDC_CALC_THICKNESS_HEADING, "Calculated\nThickness\n(inches)"), 0,
               wxALIGN_BOTTOM);
    // One table row for each index of the model's id arrays, so row r of the screen and entry r of
    // every array belong together. The name starts empty but has a fixed width of 150, which keeps
    // the column from collapsing before a text is set.
    for (int r = 0; r < CAashtoDesign::kRows; ++r) {
        table->Add(new wxStaticText(this, D::kNameIds[r], wxEmptyString, wxDefaultPosition, wxSize(150, -1)), 0,
                   wxALIGN_CENTER_VERTICAL);
        table->Add(Edit(this, D::kThicknessIds[r], 80));
        // FitToText hands back the field it was given, so it can wrap the new control inside the
        // Add call.
        table->Add(FitToText(Edit(this, D::kModulusIds[r], 90), "99999999"));
        table->Add(Edit(this, D::kCoeffIds[r], 80));
        table->Add(Edit(this, D::kDrainageIds[r], 80));
        // The two calculated columns are read-only: they show results and take no typing.
        table->Add(Edit(this, D::kCalcSNIds[r], 80, true));
        table->Add(Edit(this, D::kCalcThicknessIds[r], 80, true));
    }

    auto* results = new wxFlexGridSizer(2, wxSize(8, 4));
    results->Add(new wxStaticText(this, wxID_ANY, "SN Required:"), 0, wxALIGN_CENTER_VERTICAL);
    results->Add(Edit(this, D::IDC_SN_REQUIRED, 90, true));
    results->Add(new wxStaticText(this, wxID_ANY, "SN Calculated:"), 0, wxALIGN_CENTER_VERTICAL);
    results->Add(Edit(this, D::IDC_SN_CALCULATED, 90, true));

    // The dialog's menu (File > Append to Output, Option > Preferences...)
    // as buttons: a dialog window carries no menu bar. They stand beside
    // the results, level with the last of them.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, D::IDC_CALCULATE, "Ca&lculate"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, D::ID_APPEND_OUTPUT, "Append to &Output"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, D::ID_PREFERENCES, "&Preferences..."), 0);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(results, 0, wxRIGHT, 24);
    // The spacer takes up the spare width and pushes the buttons to the right edge. It has width
    // to take only because `bottom` is added to `top` with wxEXPAND below.
    bottom->AddStretchSpacer();
    bottom->Add(buttons, 0, wxALIGN_BOTTOM);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(inputs, 0, wxALL, 8);
    top->Add(table, 0, wxLEFT | wxRIGHT, 8);
    top->Add(bottom, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    // Comes last, when every control of the page exists and can be found by its id.
    BindControls();
}

AashtoPrefWindow::AashtoPrefWindow(wxWindow* parent, CAashtoPrefDlg& model) : PageWindow(parent, model) {
    using P = CAashtoPrefDlg;
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The doubled ampersand shows as a single "&"; one alone would mark a keyboard shortcut in the
    // label.
    top->Add(new wxStaticText(this, wxID_ANY, "Synchronize Modulus && Layer Coeff."), 0, wxLEFT | wxTOP, 10);
    auto* sync = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a group that runs to the next button with the same style. The "No" after
    // it joins this group, and the rounding pair below starts its own; without the second flag all
    // four buttons would exclude one another.
    sync->Add(new wxRadioButton(this, P::IDC_SYNC_YES, "Yes (default)", wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
              0, wxRIGHT, 12);
    sync->Add(new wxRadioButton(this, P::IDC_SYNC_NO, "No"), 0);
    top->Add(sync, 0, wxALL, 10);
    top->Add(new wxStaticText(this, wxID_ANY, "Round Calculated Thickness?"), 0, wxLEFT, 10);
    auto* round = new wxBoxSizer(wxHORIZONTAL);
    // Here "No" is made first, the reverse of the pair above, so the default choice stands on the
    // left in both. Code that goes by position instead of by id would mix them up.
    round->Add(new wxRadioButton(this, P::IDC_ROUND_NO, "No (default)", wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
               0, wxRIGHT, 12);
    round->Add(new wxRadioButton(this, P::IDC_ROUND_YES, "Yes"), 0);
    top->Add(round, 0, wxALL, 10);
    auto* unit = new wxBoxSizer(wxHORIZONTAL);
    unit->Add(new wxStaticText(this, wxID_ANY, "Round to Nearest"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    unit->Add(Edit(this, P::IDC_ROUNDING_UNIT, 80), 0, wxRIGHT, 8);
    unit->Add(new wxStaticText(this, P::IDC_UNIT_LABEL, "(inches)"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(unit, 0, wxALL, 10);
    SetSizer(top);
    BindControls();
}

// The caller gets the sheet not yet shown and has to delete it. The help handlers keep a reference
// to `model`, and the model keeps a callback holding the sheet, so whoever calls this directly
// must also clear m_runPreferences before the sheet goes.
DataSheet* MakeAashtoDesignDialog(wxWindow* parent, CAashtoDesignDlg& model) {
    auto* sheet = new DataSheet(parent, CAashtoDesignDlg::kCaption, DataSheet::Style::Dialog);
    sheet->AddPage(new AashtoDesignWindow(sheet->PageParent(), model));
    if (sheet->OKButton()) sheet->OKButton()->SetLabel("&Accept Design");
    // The sheet's own buttons are "Accept Design" (1) and "Cancel" (2) of
    // the dialog's help table.
    for (auto [button, id] : {std::pair<wxButton*, int>{sheet->OKButton(), CAashtoDesignDlg::IDC_OK},
                              std::pair<wxButton*, int>{sheet->CancelButton(), CAashtoDesignDlg::IDC_CANCEL}}) {
        // A sheet may come without one of these buttons; then there is nothing to bind.
        if (!button) continue;
        // The button and id are copied because the loop's pair ends with each pass, long before a
        // help event arrives. The model is held by reference and has to live as long as the
        // buttons.
        auto ask = [&model, button, id] {
            ContextHelpRequest r;
            r.control = button;
            r.topicFile = model.TopicFile();
            r.table = model.HelpTable();
            r.controlId = static_cast<std::uint32_t>(id);
            r.helpId = model.HelpIdOf(id);
            RequestContextHelp(r);
        };
        // The help key and the context menu both lead to the same request. Neither handler calls
        // Skip, so the event ends here and does not travel on to the parent windows.
        button->Bind(wxEVT_HELP, [ask](wxHelpEvent&) { ask(); });
        button->Bind(wxEVT_CONTEXT_MENU, [ask](wxContextMenuEvent&) { ask(); });
    }
    // The preferences open with the sheet as their parent, so they stand over the design dialog
    // and not over the main window.
    model.m_runPreferences = [sheet](CAashtoPrefDlg& pref) { return RunAashtoPrefDialog(sheet, pref); };
    return sheet;
}

int RunAashtoDesignDialog(wxWindow* parent, CAashtoDesignDlg& model) {
    DataSheet* sheet = MakeAashtoDesignDialog(parent, model);
    const int result = sheet->ShowModal();
    // Cleared before the delete, so that the model, which outlives the sheet, keeps no callback
    // with a dangling pointer.
    model.m_runPreferences = nullptr;
    delete sheet;  // now: its pages write into the caller's model as they go
    return result;
}

// The sheet is a local object, destroyed on return while the caller's model still exists. Any
// ending other than wxID_OK, such as Cancel or closing the window, gives false.
bool RunAashtoPrefDialog(wxWindow* parent, CAashtoPrefDlg& model) {
    DataSheet sheet(parent, CAashtoPrefDlg::kCaption, DataSheet::Style::Dialog);
    sheet.AddPage(new AashtoPrefWindow(sheet.PageParent(), model));
    return sheet.ShowModal() == wxID_OK;
}

}  // namespace pages
}  // namespace zk
