#pragma once
// The "Modify Finite Element Mesh" dialog's window over CMeshDlg, run in
// the sheet host as a dialog (OK and Cancel come from the host):
//
//   CMeshDlg mesh;
//   mesh.LoadFrom(doc);
//   zk::pages::DataSheet sheet(frame, CMeshDlg::kCaption, zk::pages::DataSheet::Style::Dialog);
//   sheet.AddPage(new zk::pages::MeshDialogWindow(sheet.PageParent(), mesh));
//   if (sheet.ShowModal() == wxID_OK) mesh.StoreTo(doc);
#include "app/analysis/pages/mesh_dialog.h"
#include "app/analysis/pages/wx/list_window_access.h"
#include "app/core/pages/wx/page_window.h"

namespace zk::list {
class CSortListCtrl;
}

namespace zk {
namespace pages {

class MeshDialogWindow : public PageWindow {
public:
    MeshDialogWindow(wxWindow* parent, CMeshDlg& model);
    ~MeshDialogWindow() override;

    zk::list::CSortListCtrl* RangeList() const { return ranges_; }
    zk::list::CSortListCtrl* LayerList() const { return layers_; }

private:
    void BindList(zk::list::CSortListCtrl* list);

    CMeshDlg& mesh_;
    ListWindowAccess lists_;
    zk::list::CSortListCtrl* ranges_ = nullptr;
    zk::list::CSortListCtrl* layers_ = nullptr;
};

}  // namespace pages
}  // namespace zk
