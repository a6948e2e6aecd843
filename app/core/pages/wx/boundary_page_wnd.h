#pragma once
// The window of the "Boundary" page over CBoundaryPage, shown by the
// Mechanistic Analysis and Mechanistic Design sheets.
#include "app/core/pages/boundary_page.h"
#include "app/core/pages/wx/page_window.h"

namespace zk {
namespace pages {

class BoundaryPageWindow : public PageWindow {
public:
    BoundaryPageWindow(wxWindow* parent, CBoundaryPage& model);
};

}  // namespace pages
}  // namespace zk
