#include "platform/wx/print_sheet_wx.h"

#include <dlfcn.h>
#include <wx/dc.h>
#include <wx/dcprint.h>

namespace zk {

bool SheetMatrixOf(const wxDC& dc, SheetMatrix* out) {
    if (!out || !dynamic_cast<const wxPrinterDC*>(&dc) || !dc.GetImpl()) return false;
    void* cairo = dc.GetImpl()->GetCairoContext();
    if (!cairo) return false;
    // cairo is loaded with the toolkit; its matrix is six doubles in this
    // order (cairo_matrix_t), a layout fixed since its first release.
    using GetMatrix = void (*)(void*, SheetMatrix*);
    static const auto getMatrix = reinterpret_cast<GetMatrix>(::dlsym(RTLD_DEFAULT, "cairo_get_matrix"));
    if (!getMatrix) return false;
    getMatrix(cairo, out);
    return true;
}

}  // namespace zk
