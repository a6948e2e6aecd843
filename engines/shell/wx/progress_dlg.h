#pragma once
// The modeless progress dialog of a run: a bar over the locations, "0" at
// its left end and the total at its right. It destroys itself when the
// run finishes.
#include "engines/shell/engine_program.h"

#include <wx/dialog.h>

#include <functional>

class wxGauge;
class wxStaticText;

namespace zk::shell {

class CProgressDlg : public wxDialog {
public:
    CProgressDlg(wxWindow* parent, const ProgressTexts& texts);

    // The total: the bar's range 0..n and the right-hand number ("%d").
    void SetRange(int n);
    void SetPos(int done);
    // The run is done: the caption says so, `onFinished` runs (the owner
    // forgets the dialog there), then the window goes.
    void Finish(const std::function<void()>& onFinished = {});

    int GetRange() const;
    int GetPos() const;
    wxString GetTotalText() const;

private:
    ProgressTexts texts_;
    wxGauge* bar_ = nullptr;
    wxStaticText* total_ = nullptr;
};

}  // namespace zk::shell
