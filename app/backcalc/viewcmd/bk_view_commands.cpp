/*
 * Turns the commands of the backcalculation view into dialogs, runs and changes of the view's
 * state. Execute checks that there is a document and that the command is enabled, then calls a
 * handler, which works on the document's data or on the shared m_state and in most cases asks the
 * host to repaint. CurrentPlot builds the picture from that same data and state, and writes the
 * location the model names back into m_state, where the run and the deletion dialog pick it up.
 * Handlers that change the document mark it modified before the repaint.
 */
#include "app/backcalc/viewcmd/bk_view_commands.h"

#include "app/backcalc/dialogs/wx/data_dialogs_wnd.h"
#include "app/backcalc/fwd/wx/fwd_config_page_wnd.h"
#include "app/backcalc/model/wx/rendal_doc.h"
#include "app/backcalc/pages/wx/bk_page_windows.h"
#include "app/backcalc/run/rendal_run.h"
#include "app/backcalc/run/wx/stiff_layer_wnd.h"
#include "app/backcalc/viewmodel/bk_command_ids.h"
#include "app/backcalc/viewmodel/bk_commands.h"
#include "app/backcalc/viewmodel/rendal_data_sheet.h"
#include "app/core/imports/wx/choose_import_file.h"
#include "app/core/pages/wx/data_sheet.h"
#include "app/core/pages/wx/title_page_wnd.h"
#include "app/core/ui/location_bar.h"
#include "app/core/ui/zelk_app.h"
#include "platform/dynlib.h"
#include "platform/message.h"
#include "platform/wx/open_file_wx.h"
#include "platform/wx/wait_wx.h"

#include <wx/filedlg.h>

using zk::pages::DataSheet;

namespace {

// The framework's filter strings end in "||"; wx wants none.
wxString WxFilter(const std::string& filter) {
    std::string f = filter;
    while (!f.empty() && f.back() == '|') f.pop_back();
    return wxString::FromUTF8(f);
}

std::string ChooseFile(wxWindow* parent, const std::string& initialName, const std::string& filter) {
    return zk::ChooseFileToOpen(parent, "Open", wxEmptyString, wxString::FromUTF8(initialName), WxFilter(filter))
        .utf8_string();
}

// Radixa stays loaded from the first basin on.
cbsplProc RadixaSpline() {
    static std::unique_ptr<zk::DynamicLibrary> library;
    static cbsplProc spline = nullptr;
    // The pointer is kept after the first success, while a failed load or a missing "cbspl" leaves
    // it null, so the next basin drawn tries again. The library is static as well because the
    // function's address is good only while the DLL stays loaded.
    if (!spline) {
        library =
            zk::DynamicLibrary::Load("Radixa.DLL", zk::LibrarySearchDirs(ZelkApp().Profile().GetExeDirectoryEntry()));
        if (library) spline = library->Function<cbsplProc>("cbspl");
    }
    return spline;
}

// The run command's hold on the framework's document and windows.
class RunHost : public RendalCommandHost {
public:
    RunHost(CRendalDoc& doc, wxWindow* window) : m_doc(doc), m_window(window) {}
    CRendalDocData& Data() override { return m_doc.RendalData(); }
    bool IsModified() const override { return m_doc.IsModified(); }
    void SetModified() override { m_doc.Modify(true); }
    bool SaveDocument() override { return m_doc.Save(); }
    // Reads the document again from its stored path through the framework's open handler, so what
    // is in memory gives way to what is on disk.
    bool RevertDocument() override { return m_doc.OnOpenDocument(wxString::FromUTF8(m_doc.Data().PathName())); }
    bool SaveToPath() override {
        const std::string& path = m_doc.Data().PathName();
        // A document without a path gives false here, and the save handler is not called.
        return !path.empty() && m_doc.OnSaveDocument(wxString::FromUTF8(path));
    }
    bool RunStiffLayerWizard(CStiffDepthPage& depth, CStiffPropertyPage& properties) override {
        // The leading :: is needed: without it the name would find this member, which takes two
        // arguments, and not the free function that also takes the parent window.
        return ::RunStiffLayerWizard(m_window, depth, properties);
    }
    int WaitForProgram(zk::ChildProcess& child) override { return zk::WaitKeepingWindowsPainted(child); }

private:
    CRendalDoc& m_doc;
    wxWindow* m_window;
};

}  // namespace

// Needs a document, as the pointer is used unchecked. Execute, IsEnabled, IsChecked and
// CurrentPlot test for one first; a new caller from outside must do the same.
CRendalDocData& BkViewCommands::Data() const { return m_host.Document()->RendalData(); }

void BkViewCommands::Modified() { m_host.Document()->Modify(true); }

void BkViewCommands::Show(const std::vector<ViewMessage>& messages) {
    for (const ViewMessage& m : messages)
        zk::MessageBox(m.text, m.title, zk::MsgButtons::OK,
                       m.title == zk::bk::view_text::kWarningTitle ? zk::MsgIcon::Warning : zk::MsgIcon::Error);
}

void BkViewCommands::EnableLocations(bool enable) {
    if (CLocationBar* bar = m_host.LocationBar()) bar->EnableLocations(enable);
}

RendalDocFacts BkViewCommands::Facts() const {
    const CRendalDocData& d = Data();
    // Put together anew on each call, so the enabling and checking rules see the flags and segment
    // as the last command left them.
    return RendalDocFacts{d.m_flags, d.m_segmentFirst, d.m_segmentLast};
}

bool BkViewCommands::IsEnabled(int command) const {
    // The document is tested first because Facts() reaches through it; with none, each command is
    // disabled.
    return m_host.Document() && BkCommandEnabled(command, Facts(), m_state);
}

bool BkViewCommands::IsChecked(int command) const { return m_host.Document() && BkCommandChecked(command, Facts()); }

bool BkViewCommands::Execute(int command) {
    using namespace bk_cmd;
    if (!m_host.Document()) return false;
    // A disabled command counts as handled: the caller gets true although nothing ran.
    if (!IsEnabled(command)) return true;
    switch (command) {
        case kData:
            OnData();
            break;
        case kEnglish:
            OnUnits(false);
            break;
        case kSI:
            OnUnits(true);
            break;
        case kConvergence:
            OnToggle(kFlagConvergence);
            break;
        case kSeedModuli:
            OnToggle(kFlagSeedModuli);
            break;
        case kDebugMode:
            OnToggle(kFlagDebugMode);
            break;
        case kDeflectionData:
            OnDeflectionData();
            break;
        case kImportDeflection:
            OnImportDeflection();
            break;
        case kRunRendal:
            OnRunRendal();
            break;
        case kErrorLog:
            // The log is looked for by the program's directory, whereas the output and summary
            // paths are worked out from the document's data.
            OnTextBrowser(ErrorLogPath(ZelkApp().GetExeDirectory()), zk::bk::cmd_text::kBrowserErrorLog);
            break;
        case kOutput:
            OnTextBrowser(OutputPath(Data()), zk::bk::cmd_text::kBrowserResults);
            break;
        case kSummary:
            OnSummary();
            break;
        case kImportAashto:
            OnImportLayers(zk::DocKind::AashtoDesign);
            break;
        case kImportAnalysis:
            OnImportLayers(zk::DocKind::MechanisticAnalysis);
            break;
        case kImportDesign:
            OnImportLayers(zk::DocKind::MechanisticDesign);
            break;
        case kZoom:
            OnZoom();
            break;
        case kIndividualBasins:
            OnIndividualBasins();
            break;
        case kAverageBasin:
            OnAverageBasin();
            break;
        case kRepresentativeBasin:
            OnRepresentativeBasin();
            break;
        case kDeleteReading:
            OnDeleteReading();
            break;
        case kDiscardDeletion:
            OnDiscardDeletion();
            break;
        case kNext:
            OnPage(1);
            break;
        case kPrevious:
            OnPage(-1);
            break;
        case kModuliAllLayers:
            OnModuliAllLayers();
            break;
        case kModuliSingleLayer:
            OnModuliSingleLayer();
            break;
        case kCdfAcModulus:
            OnCdf(BkPlotMode::AcModulusCdf);
            break;
        case kCdfPeakDeflection:
            OnCdf(BkPlotMode::PeakDeflectionCdf);
            break;
        default:
            return false;
    }
    return true;
}

// ------------------------------------------------------------ pictures

BkPlotModel BkViewCommands::CurrentPlot() {
    if (!m_host.Document()) return BkPlotModel();
    cbsplProc spline = nullptr;
    // Just these three modes need the spline; the others are built with a null one.
    const bool basin = m_state.mode == BkPlotMode::IndividualBasin || m_state.mode == BkPlotMode::AverageBasin ||
                       m_state.mode == BkPlotMode::RepresentativeBasin;
    ViewMessage message;
    bool reset = false;
    BkPlotModel model;
    // The assignment sits behind the && so that a plot other than a basin does not load the DLL.
    // When the load fails the model stays empty and the view is reset.
    if (basin && !(spline = RadixaSpline())) {
        message = {"Unable to load Radixa.DLL", "Run time error"};
        reset = true;
    } else {
        model = BuildBkPlot(Data(), m_state, spline);
        // A negative location means the model names none, and the state keeps the one it had.
        if (model.currentLocation >= 0) m_state.currentLocation = model.currentLocation;
        message = model.message;
        reset = model.resetView;
    }
    // Comes before the box is queued, because closing the box repaints, and that repaint builds
    // its plot from this state.
    if (reset) ShowNothing(m_state);
    if (!message.text.empty()) {
        // Not inside the paint: the box comes once the drawing is over.
        wxWindow* w = m_host.Window();
        std::weak_ptr<int> alive = m_alive;
        // The message is captured by value, since the local one is gone when the queued call runs.
        // The weak pointer is captured beside "this" to tell whether the commands still exist by
        // then.
        auto show = [this, message, alive] {
            zk::MessageBox(message.text, message.title, zk::MsgButtons::OK, zk::MsgIcon::Error);
            // Tested after the box has closed, not before it opens, since the view can go away
            // while the box is up. Until this test passes nothing may be read through "this".
            if (!alive.expired()) m_host.Redraw();
        };
        // CallAfter puts the box in the window's event queue; without a window there is no queue
        // to wait in, so it is shown at once.
        if (w)
            w->CallAfter(show);
        else
            show();
    }
    return model;
}

void BkViewCommands::ShowRange(const BkPlotModel& model) {
    CLocationBar* bar = m_host.LocationBar();
    // A negative rangeFirst marks a model without a range, and the bar then keeps what it shows.
    if (!bar || model.rangeFirst < 0) return;
    bar->AddToLists(model.rangeFirst, model.rangeLast);
    bar->SetLocations(model.rangeFirst, model.rangeLast);
}

// ------------------------------------------------------------ Analysis menu

void BkViewCommands::OnData() {
    CRendalDocData& d = Data();
    // Declared before the sheet and so destroyed after it: the page windows are built on this
    // object's members, which must outlast them.
    RendalDataSheet pages(d, FwdPluginEnvironment::ForProgram(ZelkApp().Profile()));
    DataSheet sheet(m_host.Window(), RendalDataSheet::kCaption, DataSheet::StyleFor(d.m_flags));
    // The windows are created with new and not deleted here, since a wx parent window destroys its
    // children.
    sheet.AddPage(new zk::pages::TitlePageWindow(sheet.PageParent(), pages.m_title));
    sheet.AddPage(new CFWDConfgPgWindow(sheet.PageParent(), pages.m_fwd));
    sheet.AddPage(new CRdlLayerDataPgWindow(sheet.PageParent(), pages.m_layer));
    sheet.AddPage(new CRdlSensorPgWindow(sheet.PageParent(), pages.m_sensor));
    sheet.AddPage(new CTempCorrectionPgWindow(sheet.PageParent(), pages.m_temperature));
    if (pages.HasConvergencePage()) sheet.AddPage(new CConvCtrlPgWindow(sheet.PageParent(), pages.m_convergence));
    if (pages.HasSeedPage()) sheet.AddPage(new CSeedPageWindow(sheet.PageParent(), pages.m_seed));
    // Every result but Cancel goes on to Apply, unlike the dialogs below, which go on only for
    // wxID_OK.
    if (sheet.ShowModal() == wxID_CANCEL) return;
    pages.Apply(d);
    Modified();
    if (m_state.IsDeflectionPlot()) m_host.Redraw();
}

void BkViewCommands::OnUnits(bool si) {
    // When SwitchUnits returns false, the document is neither marked modified nor redrawn.
    if (!SwitchUnits(Data(), si)) return;
    Modified();
    m_host.Redraw();
}

void BkViewCommands::OnToggle(std::uint32_t bit) {
    // No repaint follows: the flags show up in the menu's check marks and, for convergence and
    // seed moduli, in the pages OnData offers next time.
    ToggleFlag(Data(), bit);
    Modified();
}

void BkViewCommands::OnDeflectionData() {
    CRendalDocData& d = Data();
    CDeflectionDataDlg dlg;
    // Readings that have an FWD file path are shown for viewing only; without a path they can be
    // typed in.
    dlg.SetViewOnly(d.m_stationData.m_fwdFilePath.empty() ? 0 : 1);
    dlg.SetPrecision(d.m_deflectionDecimals);
    // The dialog gets pointers into the document's own data, so the document must stay in place
    // while the sheet is open.
    dlg.m_pDocFlags = &d.m_flags;
    dlg.m_stationData = &d.m_stationData;
    DataSheet sheet(m_host.Window(), dlg.Caption(), DataSheet::Style::Dialog);
    sheet.AddPage(new zk::pages::DeflectionDataWindow(sheet.PageParent(), dlg));
    if (sheet.ShowModal() != wxID_OK) return;
    // Counted after the dialog closes, since it works on the station data and may have changed the
    // number. With none left, the flag keeps the value it had.
    const int n = d.m_stationData.GetStationCount();
    if (n > 0) d.m_flags |= kFlagDeflectionData;
    Modified();
    ShowTypedData(m_state, n);
    m_host.Redraw();
}

void BkViewCommands::OnImportDeflection() {
    CRendalDocData& d = Data();
    std::string pattern, filter;
    if (!DeflectionFileDialog(ZelkApp().Profile(), d.m_stationData.m_fwdType, pattern, filter)) return;
    const std::string path = ChooseFile(m_host.Window(), pattern, filter);
    if (path.empty()) return;
    const bool imported =
        ImportChosenDeflectionFile(d, m_state, path, FwdPluginEnvironment::ForProgram(ZelkApp().Profile()));
    // Done for a failed import too, as the call was handed the document itself; only the location
    // bar and the repaint depend on success.
    Modified();
    if (!imported) return;
    if (CLocationBar* bar = m_host.LocationBar()) {
        bar->ResetLists();
        // Locations count from 0, so 25 stations make 24 the last one.
        bar->SetLastLocation(d.m_stationData.GetStationCount() - 1);
    }
    m_host.Redraw();
}

void BkViewCommands::OnRunRendal() {
    CRendalDoc* doc = m_host.Document();
    CRendalDocData& d = Data();
    // The view's segment, -1 ends standing for the whole range.
    const int n = d.m_stationData.GetStationCount();
    RendalRunRequest request;
    request.input.basinCode = BasinCodeOf(m_state.mode);
    // Ends outside the stations fall back to the full range. With 30 stations, -1 and -1 give 0 to
    // 29, 5 and 12 stay as they are, and 5 and 40 give 5 to 29. Without stations the range is 0 to
    // -1, which is empty.
    request.input.first = (m_state.first < 0 || m_state.first >= n) ? 0 : m_state.first;
    request.input.last = (m_state.last < 0 || m_state.last >= n) ? n - 1 : m_state.last;
    // The location last recorded by CurrentPlot is the one the run takes as representative.
    request.input.representative = m_state.currentLocation;
    RunHost host(*doc, m_host.Window());
    RunRendalCommand(host, request);
    m_host.Redraw();
}

void BkViewCommands::OnSummary() {
    // A run on one basin writes no statistics: say so rather than start
    // the browser on a file that is not there.
    const std::string why = SummaryUnavailable(Data());
    if (!why.empty()) {
        zk::MessageBox(why, zk::bk::cmd_text::kSummaryTitle, zk::MsgButtons::OK, zk::MsgIcon::Information);
        return;
    }
    OnTextBrowser(SummaryPath(Data()), zk::bk::cmd_text::kBrowserResults);
}

void BkViewCommands::OnTextBrowser(const std::string& path, const char* failure) {
    if (!ZelkApp().ShowTextFile(path))
        zk::MessageBox(failure, zk::bk::cmd_text::kRunTimeError, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

// ------------------------------------------------------------ File menu

void BkViewCommands::OnImportLayers(zk::DocKind kind) {
    wxWindow* parent = m_host.Window();
    // The file picker goes in as a callback, so the import command decides which file to ask for
    // and this class supplies just the parent window.
    const bool changed = ImportLayersCommand(Data(), kind, [parent](const zk::imports::ImportFileSpec& spec) {
        return zk::imports::ChooseImportFile(parent, spec);
    });
    if (!changed) return;
    Modified();
    m_host.Redraw();
}

// ------------------------------------------------------------ location bar

void BkViewCommands::OnZoom() {
    // Without a location bar both ends stay 0 and are passed on like that.
    int a = 0, b = 0;
    if (CLocationBar* bar = m_host.LocationBar()) bar->GetLocations(a, b);
    const CStationData& s = Data().m_stationData;
    // ApplyZoom has already changed the state when its messages appear, and the repaint waits
    // until they are closed.
    Show(ApplyZoom(m_state, a, b, s.GetStationCount(), Facts(), s.CountDeletedReadings() > 0));
    // Zoom turns the location fields on, and the three basin commands below turn them off.
    EnableLocations(true);
    m_host.Redraw();
}

void BkViewCommands::OnIndividualBasins() {
    EnableLocations(false);
    ShowIndividualBasins(m_state, Data().m_stationData.GetStationCount());
    m_host.Redraw();
}

void BkViewCommands::OnAverageBasin() {
    Show(ShowAverageBasin(m_state, Data().m_stationData.CountDeletedReadings() > 0));
    EnableLocations(false);
    m_host.Redraw();
}

void BkViewCommands::OnRepresentativeBasin() {
    Show(ShowRepresentativeBasin(m_state, Data().m_stationData.CountDeletedReadings() > 0));
    EnableLocations(false);
    m_host.Redraw();
}

void BkViewCommands::OnDeleteReading() {
    CDeleteReadingDlg dlg;
    dlg.SetStationData(&Data().m_stationData);
    // The dialog opens on the location recorded by the last plot that named one.
    dlg.m_location = m_state.currentLocation;
    DataSheet sheet(m_host.Window(), dlg.Caption(), DataSheet::Style::Dialog);
    sheet.AddPage(new zk::pages::DeleteReadingWindow(sheet.PageParent(), dlg));
    if (sheet.ShowModal() != wxID_OK) return;
    Modified();
    m_host.Redraw();
}

void BkViewCommands::OnDiscardDeletion() {
    CDiscardDeletionDlg dlg;
    dlg.SetStationData(&Data().m_stationData);
    DataSheet sheet(m_host.Window(), dlg.Caption(), DataSheet::Style::Dialog);
    sheet.AddPage(new zk::pages::DiscardDeletionWindow(sheet.PageParent(), dlg));
    if (sheet.ShowModal() != wxID_OK) return;
    Modified();
    m_host.Redraw();
}

void BkViewCommands::OnPage(int step) {
    // No limit is applied at this step; Execute's enabling test comes before it. From page 2, Next
    // gives 3 and Previous 1.
    m_state.page += step;
    m_host.Redraw();
}

// ------------------------------------------------------------ result plots

void BkViewCommands::OnModuliAllLayers() {
    // The result plots change the view's state alone, so the document is not marked modified.
    ShowModuliVariation(m_state, Facts());
    m_host.Redraw();
}

void BkViewCommands::OnModuliSingleLayer() {
    ShowLayerModuli(m_state, Facts(), Data().m_material.m_layerCount);
    m_host.Redraw();
}

void BkViewCommands::OnCdf(BkPlotMode mode) {
    ShowCdf(m_state, Facts(), mode);
    m_host.Redraw();
}
