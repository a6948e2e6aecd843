#pragma once
// The windows of the AASHTO design dialog and of its preferences: the
// controls only; every rule is in the models.
#include "app/core/pages/wx/data_sheet.h"
#include "app/core/pages/wx/page_window.h"
#include "app/design/pages/aashto_design_dlg.h"

namespace zk {
namespace pages {

class AashtoDesignWindow : public PageWindow {
public:
    AashtoDesignWindow(wxWindow* parent, CAashtoDesignDlg& model);
};

class AashtoPrefWindow : public PageWindow {
public:
    AashtoPrefWindow(wxWindow* parent, CAashtoPrefDlg& model);
};

// The design dialog ("AASHTO Design") over `model`, with "Accept Design"
// for OK, not yet shown; the model runs its preferences in a dialog of
// their own. The model must outlive the dialog.
DataSheet* MakeAashtoDesignDialog(wxWindow* parent, CAashtoDesignDlg& model);
// Runs it; wxID_OK when the design was accepted.
int RunAashtoDesignDialog(wxWindow* parent, CAashtoDesignDlg& model);
// Runs the preferences ("Preferences"); true on OK.
bool RunAashtoPrefDialog(wxWindow* parent, CAashtoPrefDlg& model);

}  // namespace pages
}  // namespace zk
