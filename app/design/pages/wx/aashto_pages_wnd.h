#pragma once
// The windows of the "ESAL" and "Roadbed Modulus" pages: controls only.
#include "app/core/pages/wx/page_window.h"
#include "app/design/pages/aashto_pages.h"

namespace zk {
namespace pages {

class EsalPageWindow : public PageWindow {
public:
    EsalPageWindow(wxWindow* parent, CESALPg& model);
};

class SeasonPageWindow : public PageWindow {
public:
    SeasonPageWindow(wxWindow* parent, CSeasonPg& model);
};

}  // namespace pages
}  // namespace zk
