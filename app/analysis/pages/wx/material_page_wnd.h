#pragma once
// The windows of the material pages (one class per page kind) and the one
// call that makes the right window for a page model.
#include "app/analysis/pages/material_pages.h"
#include "app/core/pages/wx/page_window.h"

namespace zk {
namespace pages {

class AsphaltPageWindow : public PageWindow {
public:
    AsphaltPageWindow(wxWindow* parent, CAsphaltPage& model);
};

class Asphalt1PageWindow : public PageWindow {
public:
    Asphalt1PageWindow(wxWindow* parent, CAsphalt1Page& model);
};

class GranularPageWindow : public PageWindow {
public:
    GranularPageWindow(wxWindow* parent, CGranularPage& model);
};

class CohesivePageWindow : public PageWindow {
public:
    CohesivePageWindow(wxWindow* parent, CCohesivePage& model);
};

// The window for whichever material page `model` is.
PageWindow* MakeMaterialPageWindow(wxWindow* parent, CMaterialPage& model);

}  // namespace pages
}  // namespace zk
