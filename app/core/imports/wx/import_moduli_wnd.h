#pragma once
// The "Import of moduli" dialog on the screen, and the entry point the
// views that import a .bkd file call (see ../import_moduli.h for the whole
// calling order).
#include "app/core/imports/import_moduli.h"
#include "app/core/pages/wx/page_window.h"

#include <string>

class wxWindow;

namespace zk {
namespace pages {

// The controls of the dialog: the percent field between its two texts,
// the minimum line below.
class ImportModuliWindow : public PageWindow {
public:
    ImportModuliWindow(wxWindow* parent, CImportModuliDlg& model);
};

}  // namespace pages
}  // namespace zk

// Runs "Import of moduli" modally over the plot-data file `pltPath` of a
// run covering `locationCount` locations. On OK the moduli of the layers
// below destination.m_layerCount (1..5) are replaced and true is returned.
// Escape, the close box, or a file that gives no distribution (its reason
// is shown) return false with the destination untouched.
bool RunImportModuliDialog(wxWindow* parent, const std::string& pltPath, CGenericMaterialData& destination,
                           int locationCount);
