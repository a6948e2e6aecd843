/*
 * Carries out the commands' requests with real wxWidgets windows, the open document and the
 * frame's location bar. The view is asked for its document and bar on each call, as either may be
 * null; most calls then do nothing. The dialogs are built on the stack over models the caller
 * owns, shown modally, and answer whether they were accepted. A run gets the document through
 * RunHost, which lives only as long as that call.
 */
#include "app/backcalc/commands/wx/bk_command_windows.h"

#include "app/backcalc/model/wx/rendal_doc.h"
#include "app/backcalc/pages/rendal_data_sheet.h"
#include "app/backcalc/pages/wx/bk_page_windows.h"
#include "app/backcalc/pages/wx/data_dialogs_wnd.h"
#include "app/backcalc/pages/wx/fwd_config_page_wnd.h"
#include "app/backcalc/run/rendal_run.h"
#include "app/backcalc/run/wx/stiff_layer_wnd.h"
#include "app/core/imports/wx/choose_import_file.h"
#include "app/core/pages/wx/data_sheet.h"
#include "app/core/pages/wx/title_page_wnd.h"
#include "app/core/ui/location_bar.h"
#include "app/core/ui/zelk_app.h"
#include "platform/dynlib.h"
#include "platform/wx/open_file_wx.h"
#include "platform/wx/wait_wx.h"

#include <wx/filefn.h>

#include <memory>

using zk::pages::DataSheet;

namespace {

// The framework's filter strings end in "||"; wx wants none.
wxString WxFilter(const std::string& filter) {
    // For example, "Data (*.dat)|*.dat||" becomes "Data (*.dat)|*.dat".
    std::string f = filter;
    while (!f.empty() && f.back() == '|') f.pop_back();
    return wxString::FromUTF8(f);
}

// The run command's hold on the framework's document and windows.
class RunHost : public RendalCommandHost {
public:
    // Holds the document by reference, so it must not outlive it.
    RunHost(CRendalDoc& doc, wxWindow* window) : m_doc(doc), m_window(window) {}
    CRendalDocData& Data() override { return m_doc.RendalData(); }
    bool IsModified() const override { return m_doc.IsModified(); }
    void SetModified() override { m_doc.Modify(true); }
    bool SaveDocument() override { return m_doc.Save(); }
    bool RevertDocument() override { return m_doc.OnOpenDocument(wxString::FromUTF8(m_doc.Data().PathName())); }
    // Writes straight to the stored path instead of going through Save. A document without a path
    // gives false and nothing is written.
    bool SaveToPath() override {
        const std::string& path = m_doc.Data().PathName();
        return !path.empty() && m_doc.OnSaveDocument(wxString::FromUTF8(path));
    }
    bool RunStiffLayerWizard(CStiffDepthPage& depth, CStiffPropertyPage& properties) override {
        // The leading :: is needed: without it the name finds this member, which does not take
        // three arguments.
        return ::RunStiffLayerWizard(m_window, depth, properties);
    }
    int WaitForProgram(zk::ChildProcess& child) override { return zk::WaitKeepingWindowsPainted(child); }

private:
    CRendalDoc& m_doc;
    wxWindow* m_window;
};

}  // namespace

// The data belong to the document, so the pointer must not be kept beyond it.
CRendalDocData* BkCommandWindows::Data() {
    CRendalDoc* doc = m_view.Document();
    return doc ? &doc->RendalData() : nullptr;
}

void BkCommandWindows::Modified() {
    if (CRendalDoc* doc = m_view.Document()) doc->Modify(true);
}

void BkCommandWindows::AfterPaint(std::function<void()> step) {
    // CallAfter queues the step for the event loop, so it runs after the current handler has
    // returned. By then the caller may be gone, and the step has to check for that itself.
    if (wxWindow* w = m_view.Window())
        w->CallAfter(std::move(step));
    else
        step();
}

CZelkProfile& BkCommandWindows::Profile() { return ZelkApp().Profile(); }

std::string BkCommandWindows::ExeDirectory() { return ZelkApp().GetExeDirectory(); }

bool BkCommandWindows::ShowDataSheet(RendalDataSheet& pages, std::uint32_t docFlags) {
    DataSheet sheet(m_view.Window(), RendalDataSheet::kCaption, DataSheet::StyleFor(docFlags));
    // The page windows are created under the sheet's page parent; wx destroys children with their
    // parent, so nothing is deleted here. They work on the models in `pages`, which must outlive
    // the modal loop.
    sheet.AddPage(new zk::pages::TitlePageWindow(sheet.PageParent(), pages.m_title));
    sheet.AddPage(new CFWDConfgPgWindow(sheet.PageParent(), pages.m_fwd));
    sheet.AddPage(new CRdlLayerDataPgWindow(sheet.PageParent(), pages.m_layer));
    sheet.AddPage(new CRdlSensorPgWindow(sheet.PageParent(), pages.m_sensor));
    sheet.AddPage(new CTempCorrectionPgWindow(sheet.PageParent(), pages.m_temperature));
    // The last two pages appear only when the model says it has them, so the choice is made where
    // the pages are filled.
    if (pages.HasConvergencePage()) sheet.AddPage(new CConvCtrlPgWindow(sheet.PageParent(), pages.m_convergence));
    if (pages.HasSeedPage()) sheet.AddPage(new CSeedPageWindow(sheet.PageParent(), pages.m_seed));
    // Any answer but wxID_CANCEL counts as accepted here, while the dialogs below insist on
    // wxID_OK.
    return sheet.ShowModal() != wxID_CANCEL;
}

bool BkCommandWindows::ShowDeflectionData(CDeflectionDataDlg& dialog) {
    DataSheet sheet(m_view.Window(), dialog.Caption(), DataSheet::Style::Dialog);
    sheet.AddPage(new zk::pages::DeflectionDataWindow(sheet.PageParent(), dialog));
    return sheet.ShowModal() == wxID_OK;
}

bool BkCommandWindows::ShowDeleteReading(CDeleteReadingDlg& dialog) {
    DataSheet sheet(m_view.Window(), dialog.Caption(), DataSheet::Style::Dialog);
    sheet.AddPage(new zk::pages::DeleteReadingWindow(sheet.PageParent(), dialog));
    return sheet.ShowModal() == wxID_OK;
}

bool BkCommandWindows::ShowDiscardDeletion(CDiscardDeletionDlg& dialog) {
    DataSheet sheet(m_view.Window(), dialog.Caption(), DataSheet::Style::Dialog);
    sheet.AddPage(new zk::pages::DiscardDeletionWindow(sheet.PageParent(), dialog));
    return sheet.ShowModal() == wxID_OK;
}

std::string BkCommandWindows::ChooseFile(const std::string& initialName, const std::string& filter) {
    const wxString path =
        zk::ChooseFileToOpen(m_view.Window(), "Open", wxEmptyString, wxString::FromUTF8(initialName), WxFilter(filter));
    // The folder an FWD file was taken from is the one last used: Save As
    // of a document without a file of its own opens there.
    CRendalDoc* doc = m_view.Document();
    // A cancelled chooser gives an empty path, which must not replace the remembered folder.
    if (!path.empty() && doc && doc->GetDocumentManager()) doc->GetDocumentManager()->SetLastDirectory(wxPathOnly(path));
    // Paths leave as UTF-8, the encoding the FromUTF8 calls here expect when one comes back.
    return path.utf8_string();
}

// Replaces the base class's default, which would go through ChooseFile, so the last directory is
// not set here.
std::string BkCommandWindows::ChooseImportFile(const zk::imports::ImportFileSpec& spec) {
    return zk::imports::ChooseImportFile(m_view.Window(), spec);
}

bool BkCommandWindows::ShowTextFile(const std::string& path) { return ZelkApp().ShowTextFile(path); }

void BkCommandWindows::RunRendal(const RendalRunRequest& request) {
    CRendalDoc* doc = m_view.Document();
    if (!doc) return;
    // The host is on the stack: the command has to be finished with it, and the document still
    // open, when the call returns.
    RunHost host(*doc, m_view.Window());
    RunRendalCommand(host, request);
}

// Radixa stays loaded from the first basin on.
cbsplProc BkCommandWindows::BasinSpline() {
    // Shared by all views of the process. The library object has to stay, because unloading it
    // would leave the function pointer aimed at code that is gone.
    static std::unique_ptr<zk::DynamicLibrary> library;
    static cbsplProc spline = nullptr;
    // Only success is remembered: after a failed load or a missing "cbspl" the pointer stays null
    // and the next basin tries again.
    if (!spline) {
        library = zk::DynamicLibrary::Load(zk::kRadixaLibrary,
                                           zk::LibrarySearchDirs(ZelkApp().Profile().GetExeDirectoryEntry()));
        if (library) spline = library->Function<cbsplProc>("cbspl");
    }
    return spline;
}

// Without a bar both values stay as the caller set them, so they should be initialised before the
// call.
void BkCommandWindows::Locations(int& first, int& last) {
    if (CLocationBar* bar = m_view.LocationBar()) bar->GetLocations(first, last);
}

void BkCommandWindows::EnableLocations(bool enable) {
    if (CLocationBar* bar = m_view.LocationBar()) bar->EnableLocations(enable);
}

void BkCommandWindows::ResetLocations(int last) {
    if (CLocationBar* bar = m_view.LocationBar()) {
        // The lists are emptied before the new last location is set, so entries of the former
        // readings do not remain.
        bar->ResetLists();
        bar->SetLastLocation(last);
    }
}

void BkCommandWindows::ShowLocations(int first, int last) {
    if (CLocationBar* bar = m_view.LocationBar()) {
        // The segment is put into the lists first and then shown in the fields.
        bar->AddToLists(first, last);
        bar->SetLocations(first, last);
    }
}

void BkCommandWindows::FocusLocation(bool end) {
    if (CLocationBar* bar = m_view.LocationBar()) bar->FocusLocation(end);
}
