#pragma once
// The analysis view's dialogs over their models: the "Corvex Data
// Setting" sheet (a wizard until the document's data sheet was confirmed,
// tabs after) and the mesh dialog.
#include "app/core/documents/corvex_doc_data.h"

class wxWindow;

namespace zk::analysis {

// Runs the data sheet on `doc`; on OK (or Finish) its values go into the
// document with the sheet's rules and true is returned. Cancel changes
// nothing.
bool RunCorvexDataSheet(wxWindow* parent, CCorvexDocData& doc);

// Runs "Modify Finite Element Mesh"; on OK the zone and layer counts go
// into the document and true is returned.
bool RunMeshDialog(wxWindow* parent, CCorvexDocData& doc);

}  // namespace zk::analysis
