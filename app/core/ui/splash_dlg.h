#pragma once
// The start-up splash screen. The application decides when it goes.
#include <wx/dialog.h>

// The program icon drawn at twice its size with a shadow.
class CSplashIconButton : public wxWindow {
public:
    CSplashIconButton(wxWindow* parent, wxWindowID id);
    // 2 x icon width + 8 by 2 x icon height + 8.
    void SizeToContent();

private:
    void OnPaint(wxPaintEvent&);
};

class CSplashDlg : public wxDialog {
public:
    CSplashDlg() = default;
    // Makes the modeless splash centred over `parent`; false on failure.
    bool Create(wxWindow* parent);
};
