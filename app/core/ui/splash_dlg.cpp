#include "app/core/ui/splash_dlg.h"

#include "app/core/commands/command_ids.h"
#include "app/core/ui/art.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {
constexpr int kIcon = 32;
}

CSplashIconButton::CSplashIconButton(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(2 * kIcon + 8, 2 * kIcon + 8)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSplashIconButton::OnPaint, this);
}

void CSplashIconButton::SizeToContent() {
    const wxSize s(2 * kIcon + 8, 2 * kIcon + 8);
    SetSize(s);
    SetMinSize(s);
}

void CSplashIconButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize c = GetClientSize();
    const int W = c.x, H = c.y;
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    // Outline and shadow strips, then the icon stretched to twice its size.
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, W - 3, H - 3);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
    dc.DrawRectangle(W - 4, 4, 4, H - 4);
    dc.DrawRectangle(4, H - 4, W - 4, 4);
    const wxImage img = zk::art::ProgramBitmap(kIcon).ConvertToImage().Scale(W - 8, H - 8);
    dc.DrawBitmap(wxBitmap(img), 2, 2);
}

bool CSplashDlg::Create(wxWindow* parent) {
    if (!wxDialog::Create(parent, 156, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxBORDER_RAISED | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP))
        return false;
    auto* icon = new CSplashIconButton(this, zk::ids::IDC_SPLASH_ICON);
    icon->SizeToContent();
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(icon, 0, wxALL, 10);
    auto* names = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(this, wxID_ANY, "Zelkor Version 1.0");
    title->SetFont(title->GetFont().Bold().Larger());
    names->Add(title, 0, wxBOTTOM, 6);
    names->Add(new wxStaticText(this, wxID_ANY, "Linux Application"), 0);
    head->Add(names, 1, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(head, 0, wxEXPAND);
    all->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    all->Add(new wxStaticText(this, wxID_ANY,
                              "Flexible pavement engineering suite.\n"
                              "Backcalculation of layer moduli from FWD data,\n"
                              "mechanistic analysis by finite elements and\n"
                              "layered-elastic theory, AASHTO 1993 design\n"
                              "and mechanistic overlay design.\n"
                              "Results are the responsibility of the user."),
             0, wxALL, 10);
    SetSizerAndFit(all);
    CentreOnParent();
    return true;
}
