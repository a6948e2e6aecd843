#pragma once
// The "Layer" page's window over CLayerDataPage: the layer list (sortable
// list control), the count edit with its spin and "Change", the type
// radios and "Material Properties", which runs the material sheet.
#include "app/analysis/pages/layer_data_page.h"
#include "app/analysis/pages/wx/list_window_access.h"
#include "app/core/pages/wx/page_window.h"

namespace zk::list {
class CSortListCtrl;
}

namespace zk {
namespace pages {

class LayerDataPageWindow : public PageWindow {
public:
    LayerDataPageWindow(wxWindow* parent, CLayerDataPage& model);
    ~LayerDataPageWindow() override;

    zk::list::CSortListCtrl* LayerList() const { return list_; }

private:
    // "Material Properties Setting": one tab per layer, opened on `firstTab`.
    bool RunMaterialSheet(std::vector<std::unique_ptr<CMaterialPage>>& pages, int firstTab);

    CLayerDataPage& page_;
    ListWindowAccess lists_;
    zk::list::CSortListCtrl* list_ = nullptr;
};

}  // namespace pages
}  // namespace zk
