/*
 * Runs the two modal dialogs on models that hold their own values, and writes these to the
 * document only after the user accepts. Each model is declared before its sheet, so it is
 * destroyed after the windows that refer to it.
 */
#include "app/analysis/pages/wx/corvex_dialogs_wnd.h"

#include "app/analysis/pages/corvex_data_sheet.h"
#include "app/analysis/pages/mesh_dialog.h"
#include "app/analysis/pages/wx/cross_section_page_wnd.h"
#include "app/analysis/pages/wx/layer_data_page_wnd.h"
#include "app/analysis/pages/wx/mesh_dialog_wnd.h"
#include "app/core/pages/wx/boundary_page_wnd.h"
#include "app/core/pages/wx/data_sheet.h"
#include "app/core/pages/wx/performance_page_wnd.h"
#include "app/core/pages/wx/title_page_wnd.h"

namespace zk::analysis {

bool RunCorvexDataSheet(wxWindow* parent, CCorvexDocData& doc) {
    using zk::pages::DataSheet;
    CorvexDataSheet model(doc);  // outlives the sheet's windows
    DataSheet sheet(parent, kDataSheetCaption, DataSheet::StyleFor(doc.m_flags));
    sheet.AddPage(new zk::pages::TitlePageWindow(sheet.PageParent(), model.m_title));
    sheet.AddPage(new zk::pages::PerformancePageWindow(sheet.PageParent(), model.m_performance));
    sheet.AddPage(new zk::pages::LayerDataPageWindow(sheet.PageParent(), model.m_layer));
    sheet.AddPage(new zk::pages::CrossSectionPageWindow(sheet.PageParent(), model.m_sections));
    if (model.HasBoundaryPage())
        sheet.AddPage(new zk::pages::BoundaryPageWindow(sheet.PageParent(), model.m_boundary), kBoundaryTabTitle);
    // Anything but Cancel is taken as acceptance, so the wizard's ending counts as well as OK.
    if (sheet.ShowModal() == wxID_CANCEL) return false;
    model.Apply(doc);
    return true;
}

bool RunMeshDialog(wxWindow* parent, CCorvexDocData& doc) {
    using zk::pages::DataSheet;
    // Refreshes the derived values before LoadFrom reads the document. This stays in effect even
    // if the dialog is then cancelled.
    doc.UpdateDerived(doc.IsSI() ? 1 : 0);
    CMeshDlg mesh;
    mesh.LoadFrom(doc);
    DataSheet sheet(parent, CMeshDlg::kCaption, DataSheet::Style::Dialog);
    sheet.AddPage(new zk::pages::MeshDialogWindow(sheet.PageParent(), mesh));
    if (sheet.ShowModal() != wxID_OK) return false;
    mesh.StoreTo(doc);
    // Has to follow StoreTo, so that the derived sums are worked out from the new counts.
    doc.UpdateDerived(doc.IsSI() ? 1 : 0);
    return true;
}

}  // namespace zk::analysis
