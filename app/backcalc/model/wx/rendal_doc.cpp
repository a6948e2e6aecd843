#include "app/backcalc/model/wx/rendal_doc.h"

#include "app/backcalc/imports/fwd_import.h"
#include "app/core/ui/zelk_app.h"

std::unique_ptr<CZelkDocData> CRendalDoc::CreateData() const { return std::make_unique<CRendalDocData>(); }

bool CRendalDoc::DoOpenDocument(const wxString& file) {
    if (!CZelkDoc::DoOpenDocument(file)) return false;
    // A failed import has told the user why; the document opens without
    // readings all the same.
    zk::bk::fwd::ReimportFwdData(RendalData(), FwdPluginEnvironment::ForProgram(ZelkApp().Profile()));
    return true;
}
