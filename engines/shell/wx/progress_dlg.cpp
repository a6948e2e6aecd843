/*
 * Shows how far a run has come as a gauge with its total beneath. The gauge starts with range 1,
 * so SetRange has to come before SetPos for positions to mean anything. Finish ends the dialog's
 * life, and its pointer must not be used afterwards.
 */
#include "engines/shell/wx/progress_dlg.h"

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace zk::shell {

CProgressDlg::CProgressDlg(wxWindow* parent, const ProgressTexts& texts)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(texts.caption), wxDefaultPosition, wxDefaultSize, wxCAPTION),
      texts_(texts) {
    auto* col = new wxBoxSizer(wxVERTICAL);
    col->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(texts.label)), 0,
             wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, 10);
    bar_ = new wxGauge(this, 1000, 1, wxDefaultPosition, wxSize(280, -1));
    col->Add(bar_, 0, wxEXPAND | wxALL, 10);
    auto* ends = new wxBoxSizer(wxHORIZONTAL);
    ends->Add(new wxStaticText(this, wxID_ANY, "0"));
    ends->AddStretchSpacer();
    total_ = new wxStaticText(this, 1001, wxEmptyString);
    ends->Add(total_);
    col->Add(ends, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(col);
    CentreOnParent();
}

void CProgressDlg::SetRange(int n) {
    // A gauge needs a positive range; an empty run shows an empty bar.
    bar_->SetRange(std::max(n, 1));
    bar_->SetValue(0);
    // Shows n as given: after SetRange(0) the label reads "0" while GetRange returns 1.
    total_->SetLabel(wxString::Format("%d", n));
    Layout();
}

// With a range of 50, a position of 60 shows as 50 and -3 as 0.
void CProgressDlg::SetPos(int done) { bar_->SetValue(std::clamp(done, 0, bar_->GetRange())); }

void CProgressDlg::Finish(const std::function<void()>& onFinished) {
    SetTitle(wxString::FromUTF8(texts_.finishedCaption));
    // Called before Destroy, so the callback can still use the dialog.
    if (onFinished) onFinished();
    Destroy();
}

int CProgressDlg::GetRange() const { return bar_->GetRange(); }
int CProgressDlg::GetPos() const { return bar_->GetValue(); }
wxString CProgressDlg::GetTotalText() const { return total_->GetLabel(); }

}  // namespace zk::shell
