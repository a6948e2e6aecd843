/*
 * Carries out the Backcalculation view's commands on the document and on m_state, reaching
 * windows, dialogs and redrawing through m_host. A typical edit takes a snapshot, lets a dialog or
 * import change the data, drops the results flag if the data differ, marks the document modified
 * and asks for a redraw. Plot commands change only m_state and redraw; CurrentPlot then turns that
 * state into a picture. Since CurrentPlot also writes back the current location and may reset the
 * view, painting can change what the next command sees.
 */
#include "app/backcalc/commands/bk_view_commands.h"

#include "app/backcalc/commands/bk_commands.h"
#include "app/backcalc/imports/fwd_plugin_env.h"
#include "app/backcalc/pages/deflection_data_dlg.h"
#include "app/backcalc/pages/deletion_dlgs.h"
#include "app/backcalc/pages/rendal_data_sheet.h"
#include "app/backcalc/run/rendal_run.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/logic/data_snapshot.h"
#include "platform/message.h"

// Dereferences the host's pointer, so a document must be attached. CurrentPlot, which can be asked
// for a picture without one, tests the pointer first.
CRendalDocData& BkViewCommands::Data() const { return *m_host.Data(); }

RendalDocFacts BkViewCommands::Facts() const {
    const CRendalDocData& d = Data();
    return RendalDocFacts{d.m_flags, d.m_segmentFirst, d.m_segmentLast};
}

// Both sides of a comparison must be taken with the same flags, which is why they are named only
// here.
std::vector<std::uint8_t> BkViewCommands::Snapshot() {
    return DataSnapshot(Data(), kFlagAccepted | kFlagResults | kFlagDebugMode);
}

// The earlier snapshot has to be taken before the first change. Closing a dialog with OK but
// without changing anything gives equal snapshots, and the results stay valid.
void BkViewCommands::ResultsFollowData(const std::vector<std::uint8_t>& before) {
    if (Snapshot() != before) SetFlag(Data(), kFlagResults, false);
}

void BkViewCommands::Show(const std::vector<ViewMessage>& messages) {
    // Messages appear one after another, and the title alone decides between the warning and the
    // error icon.
    for (const ViewMessage& m : messages)
        zk::MessageBox(m.text, m.title, zk::MsgButtons::OK,
                       m.title == zk::bk::view_text::kWarningTitle ? zk::MsgIcon::Warning : zk::MsgIcon::Error);
}

// ------------------------------------------------------------ pictures

BkPlot BkViewCommands::CurrentPlot() {
    if (!m_host.Data()) return BkPlot();
    cbsplProc spline = nullptr;
    // Only these three modes ask the host for the spline routine; the others are built with a null
    // pointer in its place.
    const bool basin = m_state.mode == BkPlotMode::IndividualBasin || m_state.mode == BkPlotMode::AverageBasin ||
                       m_state.mode == BkPlotMode::RepresentativeBasin;
    ViewMessage message;
    bool reset = false;
    BkPlot model;
    // The assignment inside the condition is intended: the routine is fetched only when basin is
    // true, and a null result means the picture cannot be built.
    if (basin && !(spline = m_host.BasinSpline())) {
        message = {zk::kRadixaUnavailable, zk::kRunTimeError};
        reset = true;
    } else {
        model = BuildBkPlot(Data(), m_state, spline);
        // A negative location means the picture names none, so the one in m_state is kept.
        if (model.currentLocation >= 0) m_state.currentLocation = model.currentLocation;
        message = model.message;
        reset = model.resetView;
    }
    // Emptying the view keeps the next paint from meeting the same failure and queueing its
    // message again.
    if (reset) ShowNothing(m_state);
    if (!message.text.empty()) {
        // Not inside the paint: the box comes once the drawing is over.
        std::weak_ptr<int> alive = m_alive;
        // The callback captures the host and a weak pointer but not this, because the command
        // object may be gone by the time it runs.
        BkCommandHost* host = &m_host;
        m_host.AfterPaint([host, message, alive] {
            zk::MessageBox(message.text, message.title, zk::MsgButtons::OK, zk::MsgIcon::Error);
            // Tested after the box has closed, since the view can be destroyed while the box is
            // open.
            if (!alive.expired()) host->Redraw();
        });
    }
    return model;
}

void BkViewCommands::ShowRange(const BkPlot& model) {
    // A negative first location means the picture has no range, and the location bar keeps its
    // values.
    if (model.rangeFirst < 0) return;
    m_host.ShowLocations(model.rangeFirst, model.rangeLast);
}

// ------------------------------------------------------------ Analysis menu

void BkViewCommands::OnData() {
    CRendalDocData& d = Data();
    RendalDataSheet pages(d, FwdPluginEnvironment::ForProgram(m_host.Profile()));
    if (!m_host.ShowDataSheet(pages, d.m_flags)) return;
    // Taken after the dialog has closed but before Apply, which is the step that writes the pages
    // into the document.
    const std::vector<std::uint8_t> before = Snapshot();
    pages.Apply(d);
    ResultsFollowData(before);
    Modified();
    if (m_state.mode != BkPlotMode::None) m_host.Redraw();
}

void BkViewCommands::OnUnits(bool si) {
    // If no switch took place, the document is neither marked as modified nor redrawn.
    if (!SwitchUnits(Data(), si)) return;
    Modified();
    m_host.Redraw();
}

void BkViewCommands::OnUnitsEnglish() { OnUnits(false); }
void BkViewCommands::OnUnitsSI() { OnUnits(true); }

void BkViewCommands::OnToggle(std::uint32_t bit) {
    ToggleFlag(Data(), bit);
    Modified();
}

void BkViewCommands::OnConvergenceControl() { OnToggle(kFlagConvergence); }
void BkViewCommands::OnSeedModuli() { OnToggle(kFlagSeedModuli); }
void BkViewCommands::OnDebugMode() { OnToggle(kFlagDebugMode); }

void BkViewCommands::OnDeflectionData() {
    CRendalDocData& d = Data();
    CDeflectionDataDlg dlg;
    // Once a deflection file path is set the readings open for viewing only; with an empty path
    // they can be typed in.
    dlg.SetViewOnly(d.m_stationData.m_fwdFilePath.empty() ? 0 : 1);
    dlg.SetPrecision(d.m_deflectionDecimals);
    dlg.m_pDocFlags = &d.m_flags;
    dlg.m_stationData = &d.m_stationData;
    // The dialog works through pointers to the live station data and flags, so the snapshot must
    // come before it is shown.
    const std::vector<std::uint8_t> before = Snapshot();
    if (!m_host.ShowDeflectionData(dlg)) return;
    ResultsFollowData(before);
    const int n = d.m_stationData.GetStationCount();
    if (n > 0) d.m_flags |= kFlagDeflectionData;
    Modified();
    ShowTypedData(m_state, n);
    m_host.Redraw();
}

void BkViewCommands::OnImportDeflection() {
    CRendalDocData& d = Data();
    std::string pattern, filter;
    if (!DeflectionFileDialog(m_host.Profile(), d.m_stationData.m_fwdType, pattern, filter)) return;
    const std::string path = m_host.ChooseFile(pattern, filter);
    // An empty path means no file was chosen, and the document is still untouched at this point.
    if (path.empty()) return;
    const bool imported =
        ImportChosenDeflectionFile(d, m_state, path, FwdPluginEnvironment::ForProgram(m_host.Profile()));
    // Comes before the test for failure because the stored file path has changed even when no
    // readings came in.
    Modified();
    if (!imported) return;
    // Other readings: the results were of the ones before.
    SetFlag(d, kFlagResults, false);
    // Takes the index of the last location, so 12 stations give 11.
    m_host.ResetLocations(d.m_stationData.GetStationCount() - 1);
    m_host.Redraw();
}

void BkViewCommands::OnRunRendal() {
    // The view's segment, -1 ends standing for the whole range.
    const int n = Data().m_stationData.GetStationCount();
    RendalRunRequest request;
    request.input.basinCode = BasinCodeOf(m_state.mode);
    // An end outside the stations falls back to that end of the range. With 10 stations, first -1
    // and last -1 become 0 and 9, while first 3 and last 12 become 3 and 9.
    request.input.first = (m_state.first < 0 || m_state.first >= n) ? 0 : m_state.first;
    request.input.last = (m_state.last < 0 || m_state.last >= n) ? n - 1 : m_state.last;
    // Passed along in every mode; basinCode tells the run which kind of basin is wanted.
    request.input.representative = m_state.currentLocation;
    m_host.RunRendal(request);
    m_host.Redraw();
}

void BkViewCommands::OnErrorLog() {
    OnTextBrowser(ErrorLogPath(m_host.ExeDirectory()), zk::bk::cmd_text::kBrowserErrorLog);
}

void BkViewCommands::OnTextBrowser(const std::string& path, const char* failure) {
    if (!m_host.ShowTextFile(path))
        zk::MessageBox(failure, zk::bk::cmd_text::kRunTimeError, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

// ------------------------------------------------------------ File menu

void BkViewCommands::OnImportLayers(zk::DocKind kind) {
    BkCommandHost& host = m_host;
    const std::vector<std::uint8_t> before = Snapshot();
    // The file chooser is passed in as a function, so the import itself needs no window. One
    // routine serves all three source kinds, which differ only in the kind given.
    const bool changed = ImportLayersCommand(
        Data(), kind, [&host](const zk::imports::ImportFileSpec& spec) { return host.ChooseImportFile(spec); });
    ResultsFollowData(before);
    if (!changed) return;
    Modified();
    m_host.Redraw();
}

void BkViewCommands::OnImportAashto() { OnImportLayers(zk::DocKind::AashtoDesign); }
void BkViewCommands::OnImportAnalysis() { OnImportLayers(zk::DocKind::MechanisticAnalysis); }
void BkViewCommands::OnImportDesign() { OnImportLayers(zk::DocKind::MechanisticDesign); }

// ------------------------------------------------------------ View menu

void BkViewCommands::OnOutput() { OnTextBrowser(OutputPath(Data()), zk::bk::cmd_text::kBrowserResults); }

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

void BkViewCommands::OnModuliAllLayers() {
    // The facts carry the first and last location of the analysed segment along with the flags, so
    // the plot can be tied to the last run.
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

void BkViewCommands::OnCdfAcModulus() { OnCdf(BkPlotMode::AcModulusCdf); }
void BkViewCommands::OnCdfPeakDeflection() { OnCdf(BkPlotMode::PeakDeflectionCdf); }

// ------------------------------------------------------------ location bar

void BkViewCommands::OnZoom() {
    int a = 0, b = 0;
    // Reads the two locations from the bar before ApplyZoom uses them to change the state.
    m_host.Locations(a, b);
    const CStationData& s = Data().m_stationData;
    Show(ApplyZoom(m_state, a, b, s.GetStationCount(), Facts(), s.CountDeletedReadings() > 0));
    OpenLocations(true);
    m_host.Redraw();
}

void BkViewCommands::OnIndividualBasins() {
    OpenLocations(false);
    ShowIndividualBasins(m_state, Data().m_stationData.GetStationCount());
    m_host.Redraw();
}

void BkViewCommands::OnAverageBasin() {
    // ShowAverageBasin is told whether any readings are deleted, and what it returns is shown
    // before the picture is redrawn.
    Show(ShowAverageBasin(m_state, Data().m_stationData.CountDeletedReadings() > 0));
    OpenLocations(false);
    m_host.Redraw();
}

void BkViewCommands::OnRepresentativeBasin() {
    Show(ShowRepresentativeBasin(m_state, Data().m_stationData.CountDeletedReadings() > 0));
    OpenLocations(false);
    m_host.Redraw();
}

void BkViewCommands::OnDeleteReading() {
    CDeleteReadingDlg dlg;
    dlg.SetStationData(&Data().m_stationData);
    // The dialog starts from the location now on view, which CurrentPlot keeps up to date.
    dlg.m_location = m_state.currentLocation;
    const std::vector<std::uint8_t> before = Snapshot();
    if (!m_host.ShowDeleteReading(dlg)) return;
    ResultsFollowData(before);
    Modified();
    m_host.Redraw();
}

void BkViewCommands::OnDiscardDeletion() {
    CDiscardDeletionDlg dlg;
    dlg.SetStationData(&Data().m_stationData);
    // As with deleting, the dialog is given the live station data, so the snapshot is taken before
    // it opens.
    const std::vector<std::uint8_t> before = Snapshot();
    if (!m_host.ShowDiscardDeletion(dlg)) return;
    ResultsFollowData(before);
    Modified();
    m_host.Redraw();
}

// Keeps m_state.locationsOpen and the fields on the bar in step; setting one without the other
// would let them disagree.
void BkViewCommands::OpenLocations(bool open) {
    m_state.locationsOpen = open;
    m_host.EnableLocations(open);
}

// The argument selects the field: false for the start location, true for the end.
void BkViewCommands::OnStartLocation() { m_host.FocusLocation(false); }
void BkViewCommands::OnEndLocation() { m_host.FocusLocation(true); }

void BkViewCommands::OnPage(int step) {
    // No limit is applied here; the Previous and Next rules in the command table decide when a
    // step is offered.
    m_state.page += step;
    m_host.Redraw();
}

void BkViewCommands::OnPrevious() { OnPage(-1); }
void BkViewCommands::OnNext() { OnPage(1); }
