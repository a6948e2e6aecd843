#include "app/core/ui/location_bar.h"

#include "app/core/commands/command_help.h"
#include "app/core/commands/command_ids.h"
#include "app/core/ui/art.h"
#include "platform/wx/gtk_widgets_wx.h"

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

CLocationBar::CLocationBar(wxWindow* parent) : wxPanel(parent, zk::ids::IDR_LOCATIONBAR) {
    m_bar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    const wxColour c(0, 60, 160), r(170, 30, 30);
    using zk::art::LetterBitmap;
    m_bar->AddTool(zk::ids::ID_ZOOM, "Zoom In/Out", LetterBitmap("Z", c), "Zoom In/Out");
    m_bar->AddSeparator();
    m_bar->AddTool(zk::ids::ID_INDIVIDUAL_BASINS, "Individual basins", LetterBitmap("I", c), "Individual basins");
    m_bar->AddTool(zk::ids::ID_REPRESENTATIVE_BASIN, "Representative basin", LetterBitmap("R", c),
                   "Representative basin");
    m_bar->AddTool(zk::ids::ID_AVERAGE_BASIN, "Average basin", LetterBitmap("A", c), "Average basin");
    m_bar->AddSeparator();

    // The four controls use one small font; their widths follow its
    // average character width.
    wxFont font = wxNORMAL_FONT->Smaller();
    font.SetPointSize(8);
    wxClientDC dc(this);
    dc.SetFont(font);
    const int w = dc.GetCharWidth();
    auto label = [&](int id, const wxString& text) {
        auto* s = new wxStaticText(m_bar, id, text, wxDefaultPosition, wxSize(13 * w, -1),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
        s->SetFont(font);
        return s;
    };
    auto combo = [&](int id) {
        auto* cb = new wxComboBox(m_bar, id, wxEmptyString, wxDefaultPosition, wxSize(9 * w + 24, -1), 0, nullptr,
                                  wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
        cb->SetFont(font);
        zk::gtk::OneTabStop(cb);
        // Enter in a field zooms to the typed segment, as the Zoom button does.
        cb->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
            wxCommandEvent zoom(wxEVT_MENU, zk::ids::ID_ZOOM);
            zoom.SetEventObject(m_bar);
            m_bar->GetEventHandler()->ProcessEvent(zoom);
        });
        return cb;
    };
    m_bar->AddControl(label(zk::ids::IDC_START_LABEL, "Start Location:"));
    m_start = combo(zk::ids::IDC_START_LOCATION);
    m_bar->AddControl(m_start);
    m_bar->AddSeparator();
    m_bar->AddControl(label(zk::ids::IDC_END_LABEL, "End Location:"));
    m_end = combo(zk::ids::IDC_END_LOCATION);
    m_bar->AddControl(m_end);
    m_bar->AddSeparator();
    m_bar->AddTool(zk::ids::ID_DELETE_READINGS, "Delete readings", LetterBitmap("X", r), "Delete readings");
    m_bar->AddTool(zk::ids::ID_DISCARD_DELETIONS, "Discard all deletions", LetterBitmap("U", r),
                   "Discard all deletions");
    // What each button does, on the status bar while the pointer is on it.
    for (int id : {zk::ids::ID_ZOOM, zk::ids::ID_INDIVIDUAL_BASINS, zk::ids::ID_REPRESENTATIVE_BASIN,
                   zk::ids::ID_AVERAGE_BASIN, zk::ids::ID_DELETE_READINGS, zk::ids::ID_DISCARD_DELETIONS})
        m_bar->SetToolLongHelp(id, wxString::FromUTF8(zk::view::CommandHelp(id)));
    m_bar->Realize();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_bar, 0, wxEXPAND);
    SetSizer(sizer);
}

void CLocationBar::Sync(wxComboBox* combo, const CLocationListModel& model) {
    // Keep the edit text: rebuilding the items must not change the choice.
    const wxString text = combo->GetValue();
    wxArrayString items;
    for (const auto& s : model.Items()) items.Add(s);
    combo->Set(items);
    combo->ChangeValue(text);
}

void CLocationBar::AddToLists(int start, int end) {
    m_startModel.Add(start);
    m_endModel.Add(end);
    Sync(m_start, m_startModel);
    Sync(m_end, m_endModel);
}

void CLocationBar::ResetLists() {
    m_startModel.ResetItems();
    m_endModel.ResetItems();
    Sync(m_start, m_startModel);
    Sync(m_end, m_endModel);
}

void CLocationBar::SetLocations(int start, int end) {
    m_start->ChangeValue(wxString::Format("%d", start));
    m_end->ChangeValue(wxString::Format("%d", end));
}

void CLocationBar::GetLocations(int& start, int& end) const {
    start = CLocationListModel::Parse(m_start->GetValue().utf8_string());
    end = CLocationListModel::Parse(m_end->GetValue().utf8_string());
}

void CLocationBar::SetLastLocation(int n) { m_endModel.SetLastLocation(n); }

void CLocationBar::EnableLocations(bool enable) {
    m_start->Enable(enable);
    m_end->Enable(enable);
}

void CLocationBar::FocusLocation(bool end) {
    wxComboBox* field = end ? m_end : m_start;
    if (!IsShown() || !field->IsEnabled()) return;
    field->SetFocus();
    field->SelectAll();
}
