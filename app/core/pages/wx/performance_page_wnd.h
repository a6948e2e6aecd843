#pragma once
// The Load/Perf. page's window over CPerformancePage.
#include "app/core/pages/performance_page.h"
#include "app/core/pages/wx/page_window.h"

namespace zk {
namespace pages {

class PerformancePageWindow : public PageWindow {
public:
    PerformancePageWindow(wxWindow* parent, CPerformancePage& model);
};

}  // namespace pages
}  // namespace zk
