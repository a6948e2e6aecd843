#pragma once
// The windows of the backcalculation sheet's pages after FWD Config., over
// their page models. No rule lives here.
#include "app/backcalc/pages/conv_seed_pages.h"
#include "app/backcalc/pages/rdl_layer_page.h"
#include "app/backcalc/pages/rdl_sensor_page.h"
#include "app/backcalc/pages/temp_correction_page.h"
#include "app/core/pages/wx/page_window.h"

class wxScrollBar;
class wxScrollEvent;

class CRdlLayerDataPgWindow : public zk::pages::PageWindow {
public:
    CRdlLayerDataPgWindow(wxWindow* parent, CRdlLayerDataPg& model);
};

class CRdlSensorPgWindow : public zk::pages::PageWindow {
public:
    CRdlSensorPgWindow(wxWindow* parent, CRdlSensorPg& model);
    ~CRdlSensorPgWindow() override;

private:
    void OnScroll(wxScrollEvent& e);

    CRdlSensorPg& m_page;
    wxScrollBar* m_scroll;
};

class CMoreTempDlgWindow : public zk::pages::PageWindow {
public:
    CMoreTempDlgWindow(wxWindow* parent, CMoreTempDlg& model);
};

class CTempCorrectionPgWindow : public zk::pages::PageWindow {
public:
    CTempCorrectionPgWindow(wxWindow* parent, CTempCorrectionPg& model);
    ~CTempCorrectionPgWindow() override;

private:
    CTempCorrectionPg& m_page;
};

class CConvCtrlPgWindow : public zk::pages::PageWindow {
public:
    CConvCtrlPgWindow(wxWindow* parent, CConvCtrlPg& model);
};

class CSeedPageWindow : public zk::pages::PageWindow {
public:
    CSeedPageWindow(wxWindow* parent, CSeedPage& model);
};
