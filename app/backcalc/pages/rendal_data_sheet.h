#pragma once
// The "Rendal Data Setting" sheet of the Backcalculation view without
// windows: its pages filled with copies of the document's values, and what
// OK (or Finish) takes back. The Temperature Correction page edits the
// document's temperature data in place (and puts it back on Cancel).
#include "app/backcalc/pages/conv_seed_pages.h"
#include "app/backcalc/pages/fwd_config_page.h"
#include "app/backcalc/pages/rdl_layer_page.h"
#include "app/backcalc/pages/rdl_sensor_page.h"
#include "app/backcalc/pages/temp_correction_page.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/pages/title_page.h"

#include <vector>

class RendalDataSheet {
public:
    static constexpr const char* kCaption = "Rendal Data Setting";

    // The pages in sheet order: Job Title, FWD Config. (its sensor count
    // read-only while the readings come from an FWD file), Material
    // Properties, Sensor Info., Temperature Correction, then Convergence
    // Control (flag 0x10) and Seed Moduli (flag 0x20).
    RendalDataSheet(CRendalDocData& doc, const FwdPluginEnvironment& env);
    std::vector<zk::pages::PageModel*> Pages();
    bool HasConvergencePage() const { return m_hasConvergence; }
    bool HasSeedPage() const { return m_hasSeed; }

    // OK: job titles, FWD type, layer record and sensor set (the readings
    // reshaped to it) back into the document; the flags word from the
    // Temperature Correction page's copy, with flag 1 set; the convergence
    // values when their page is on.
    void Apply(CRendalDocData& doc);

    CTitlePage m_title;
    CFWDConfgPg m_fwd;
    CRdlLayerDataPg m_layer;
    CRdlSensorPg m_sensor;
    CTempCorrectionPg m_temperature;
    CConvCtrlPg m_convergence;
    CSeedPage m_seed;

private:
    bool m_hasConvergence = false;
    bool m_hasSeed = false;
};
