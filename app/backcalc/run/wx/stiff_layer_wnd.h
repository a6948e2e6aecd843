#pragma once
// The windows of the "Stiff Layer" wizard: its two pages and the wizard
// itself, for the host of the backcalculation run.
#include "app/backcalc/run/stiff_layer_pages.h"
#include "app/core/pages/wx/page_window.h"

class wxWindow;

namespace zk {
namespace pages {

class StiffDepthPageWindow : public PageWindow {
public:
    StiffDepthPageWindow(wxWindow* parent, CStiffDepthPage& model);
};

class StiffPropertyPageWindow : public PageWindow {
public:
    StiffPropertyPageWindow(wxWindow* parent, CStiffPropertyPage& model);
};

}  // namespace pages
}  // namespace zk

// Runs the wizard over the two pages; false when it was cancelled.
bool RunStiffLayerWizard(wxWindow* parent, CStiffDepthPage& depth, CStiffPropertyPage& properties);
