/*
 * Puts page windows around the two sheet models and runs each sheet over a document. The Make
 * functions choose wizard or tabs and add the pages the model asks for; the Run functions share
 * one template that copies the document into a model, shows the sheet and stores the model back
 * unless the user cancelled. The windows refer to pages inside the model, so the sheet has to be
 * deleted before the model ends.
 */
#include "app/design/pages/wx/design_sheets_wnd.h"

#include "app/core/pages/wx/boundary_page_wnd.h"
#include "app/core/pages/wx/page_window.h"
#include "app/core/pages/wx/performance_page_wnd.h"
#include "app/core/pages/wx/title_page_wnd.h"
#include "app/design/pages/wx/aashto_pages_wnd.h"
#include "app/design/pages/wx/doriviz_material_page_wnd.h"

namespace zk::design {

using zk::pages::DataSheet;

DataSheet* MakeAashtoDataSheet(wxWindow* parent, AashtoDataSheet& model) {
    auto* sheet = new DataSheet(parent, AashtoDataSheet::kCaption,
                                model.Wizard() ? DataSheet::Style::Wizard : DataSheet::Style::Tabs);
    sheet->AddPage(new zk::pages::TitlePageWindow(sheet->PageParent(), model.m_title));
    // The optional pages are added in sequence, so a page's index depends on which are present:
    // without the season page, the ESAL page is number 1 instead of 2.
    if (model.WithSeason()) sheet->AddPage(new zk::pages::SeasonPageWindow(sheet->PageParent(), model.m_season));
    if (model.WithEsal()) sheet->AddPage(new zk::pages::EsalPageWindow(sheet->PageParent(), model.m_esal));
    return sheet;
}

DataSheet* MakeDorivizDataSheet(wxWindow* parent, DorivizDataSheet& model) {
    auto* sheet = new DataSheet(parent, DorivizDataSheet::kCaption,
                                model.Wizard() ? DataSheet::Style::Wizard : DataSheet::Style::Tabs);
    sheet->AddPage(new zk::pages::TitlePageWindow(sheet->PageParent(), model.m_title));
    sheet->AddPage(new zk::pages::PerformancePageWindow(sheet->PageParent(), model.m_performance));
    sheet->AddPage(new DorivizMaterialPageWindow(sheet->PageParent(), model.m_material));
    if (model.WithBoundary())
        sheet->AddPage(new zk::pages::BoundaryPageWindow(sheet->PageParent(), model.m_boundary),
                       DorivizDataSheet::kBoundaryTab);
    // The check returns the index of the page to show, or a negative number when there is none.
    // Both captures outlive the call, so the sheet and the model must exist for as long as the
    // sheet can close.
    sheet->SetClosingCheck([sheet, &model] {
        const int show = model.CheckBeforeClosing();
        // The keys go to the roadbed's thickness once its page is shown.
        if (show >= 0)
            sheet->CallAfter([sheet, &model, show] {
                // Worked out when the deferred call runs. With a layer count of 4 the roadbed is
                // in row 3 when the table starts at layer 1, and in row 4 when it starts at layer
                // 0. The row is tested against the table before it indexes the id array, because
                // the record's count may point outside it.
                const int row = model.m_material.RoadbedRow();
                if (zk::pages::PageWindow* page = sheet->Page(show); page && row >= 0 && row < CDorivizMaterialPage::kRows)
                    page->Focus(CDorivizMaterialPage::kThicknessIds[row]);
            });
        return show;
    });
    return sheet;
}

namespace {
// `make` builds the sheet for the given model type, so both documents share the same order: load,
// show, delete, store. The document is left unchanged on Cancel, since the pages work on `model`
// alone.
template <typename Model, typename Doc>
bool RunSheet(wxWindow* parent, Doc& doc, DataSheet* (*make)(wxWindow*, Model&)) {
    Model model(doc);
    DataSheet* sheet = make(parent, model);
    const int result = sheet->ShowModal();
    // Deleted now, not at the next idle time: its page windows hand their
    // last state to the model, which ends with this function.
    delete sheet;
    // Only wxID_CANCEL discards the edits; any other result is stored.
    if (result == wxID_CANCEL) return false;
    model.Store(doc);
    return true;
}
}  // namespace

bool RunAashtoDataSheet(wxWindow* parent, CAashtoDocData& doc) {
    return RunSheet<AashtoDataSheet>(parent, doc, &MakeAashtoDataSheet);
}

bool RunDorivizDataSheet(wxWindow* parent, CDorivizDocData& doc) {
    return RunSheet<DorivizDataSheet>(parent, doc, &MakeDorivizDataSheet);
}

}  // namespace zk::design
