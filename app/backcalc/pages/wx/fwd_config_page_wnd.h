/*
 * Declares the wx window that shows a CFWDConfgPg, held by reference, so the model must outlive
 * the window.
 */
#pragma once
// The "FWD Config." page's window over CFWDConfgPg.
#include "app/backcalc/pages/fwd_config_page.h"
#include "app/core/pages/wx/page_window.h"

class wxComboBox;

class CFWDConfgPgWindow : public zk::pages::PageWindow {
public:
    CFWDConfgPgWindow(wxWindow* parent, CFWDConfgPg& model);
    ~CFWDConfgPgWindow() override;

private:
    CFWDConfgPg& m_page;
    wxComboBox* m_types;
};
