#pragma once
// The Job Title page's window over CTitlePage.
#include "app/core/pages/title_page.h"
#include "app/core/pages/wx/page_window.h"

namespace zk {
namespace pages {

class TitlePageWindow : public PageWindow {
public:
    TitlePageWindow(wxWindow* parent, CTitlePage& model);
};

}  // namespace pages
}  // namespace zk
