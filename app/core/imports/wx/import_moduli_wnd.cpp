#include "app/core/imports/wx/import_moduli_wnd.h"

#include "app/core/pages/wx/data_sheet.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zk {
namespace pages {

ImportModuliWindow::ImportModuliWindow(wxWindow* parent, CImportModuliDlg& model) : PageWindow(parent, model) {
    using D = CImportModuliDlg;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Use moduli values not exceeded "), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxTextCtrl(this, D::IDC_PERCENT, wxEmptyString, wxDefaultPosition, wxSize(70, -1), wxTE_RIGHT), 0,
             wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(this, wxID_ANY, "% of the time"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    top->Add(row, 0, wxALL, 10);
    top->Add(new wxStaticText(this, D::IDC_MESSAGE, wxString(' ', 60)), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    BindControls();
}

}  // namespace pages
}  // namespace zk

bool RunImportModuliDialog(wxWindow* parent, const std::string& pltPath, CGenericMaterialData& destination,
                           int locationCount) {
    // The dialog works on a copy: only OK hands moduli over.
    CGenericMaterialData result(destination);
    CImportModuliDlg model;
    model.SetSource(pltPath, &result, locationCount);
    if (!model.Open()) return false;
    zk::pages::DataSheet sheet(parent, model.Caption(), zk::pages::DataSheet::Style::Dialog);
    sheet.AddPage(new zk::pages::ImportModuliWindow(sheet.PageParent(), model));
    // Only OK: Escape and the close box cancel. With the Cancel button
    // hidden the dialog's own handling has no button to press for them, so
    // both are taken here.
    if (wxButton* cancel = sheet.CancelButton()) cancel->Hide();
    sheet.Bind(wxEVT_CHAR_HOOK, [&sheet](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers())
            sheet.PressCancel();
        else
            e.Skip();
    });
    sheet.Bind(wxEVT_CLOSE_WINDOW, [&sheet](wxCloseEvent&) { sheet.PressCancel(); });
    sheet.Layout();
    sheet.Fit();
    if (sheet.ShowModal() != wxID_OK) return false;
    for (int l = 0; l < model.Distribution().layerCount; ++l) destination.m_modulus[l] = result.m_modulus[l];
    return true;
}
