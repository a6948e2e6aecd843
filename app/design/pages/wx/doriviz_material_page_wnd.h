#pragma once
// The Material Properties page's window over CDorivizMaterialPage.
#include "app/core/pages/wx/page_window.h"
#include "app/design/pages/doriviz_material_page.h"

class DorivizMaterialPageWindow : public zk::pages::PageWindow {
public:
    DorivizMaterialPageWindow(wxWindow* parent, CDorivizMaterialPage& model);
};
