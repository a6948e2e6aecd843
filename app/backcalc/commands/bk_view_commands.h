#pragma once
// The Backcalculation view's command object: one handler per command of
// the table (bk_command_table.h). Each runs its rules over the document and
// the view's state; what needs a window (a dialog, the file chooser, the
// text browser, the run with its wizard, the location bar) goes through
// BkCommandHost, which the view's windows implement (commands/wx). No
// wxWidgets here, so the handlers are tested without a display.
#include "app/backcalc/commands/view_state.h"
#include "app/backcalc/imports/layer_import.h"
#include "app/backcalc/plots/bk_plots.h"
#include "app/core/imports/layer_imports.h"
#include "app/core/logic/doc_kind.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDeflectionDataDlg;
class CDeleteReadingDlg;
class CDiscardDeletionDlg;
class CRendalDocData;
class CZelkProfile;
class RendalDataSheet;
struct RendalRunRequest;

// What the commands need from the document and the windows around it.
class BkCommandHost {
public:
    virtual ~BkCommandHost() = default;

    // The document's data; null while the view has none.
    virtual CRendalDocData* Data() = 0;
    virtual void Modified() = 0;
    virtual void Redraw() = 0;
    // Runs `step` once the paint under way is over (at once when none is).
    virtual void AfterPaint(std::function<void()> step) = 0;

    virtual CZelkProfile& Profile() = 0;
    // The running program's folder (where the error log is written).
    virtual std::string ExeDirectory() = 0;

    // The dialogs over their filled models: true when closed with OK.
    virtual bool ShowDataSheet(RendalDataSheet& pages, std::uint32_t docFlags) = 0;
    virtual bool ShowDeflectionData(CDeflectionDataDlg& dialog) = 0;
    virtual bool ShowDeleteReading(CDeleteReadingDlg& dialog) = 0;
    virtual bool ShowDiscardDeletion(CDiscardDeletionDlg& dialog) = 0;
    // The open-file chooser; empty when cancelled.
    virtual std::string ChooseFile(const std::string& initialName, const std::string& filter) = 0;
    // The open-file chooser of a layer import, the one every kind's import
    // shows; empty when cancelled.
    virtual std::string ChooseImportFile(const zk::imports::ImportFileSpec& spec) {
        return ChooseFile(zk::imports::ProposedName(spec), spec.filter);
    }
    // The text browser on `path`; false when it could not be started.
    virtual bool ShowTextFile(const std::string& path) = 0;
    // Analysis > Run RENDAL over the document (reminder, wizard, program).
    virtual void RunRendal(const RendalRunRequest& request) = 0;
    // Radixa's spline for the basins; null when it cannot be loaded.
    virtual cbsplProc BasinSpline() = 0;

    // The location bar of the view's frame; each does nothing without one.
    // Locations: the segment typed in the bar.
    virtual void Locations(int& first, int& last) = 0;
    virtual void EnableLocations(bool enable) = 0;
    // New readings: the lists start again, up to location `last`.
    virtual void ResetLocations(int last) = 0;
    // A plotted segment: into the lists and shown.
    virtual void ShowLocations(int first, int last) = 0;
    // The keyboard focus into the start (or end) field, its text selected.
    virtual void FocusLocation(bool end) { (void)end; }
};

class BkViewCommands {
public:
    BkViewCommands(BkCommandHost& host, RendalViewState& state) : m_host(host), m_state(state) {}

    // The picture of the current mode as a plot model; a message the model
    // carries is shown once, after the paint, and when it asks the view
    // goes back to its picture. Basins need Radixa's spline.
    BkPlot CurrentPlot();
    // Records and shows the model's range in the location bar.
    void ShowRange(const BkPlot& model);

    // The handlers of the command table. Each expects the document (the
    // view runs none without one) and an enabled command.
    // Analysis menu
    void OnData();
    void OnUnitsEnglish();
    void OnUnitsSI();
    void OnConvergenceControl();
    void OnSeedModuli();
    void OnDebugMode();
    void OnDeflectionData();
    void OnImportDeflection();
    void OnRunRendal();
    void OnErrorLog();
    // File > Import
    void OnImportAashto();
    void OnImportAnalysis();
    void OnImportDesign();
    // View > Results and View > Plot Results
    void OnOutput();
    void OnSummary();
    void OnModuliAllLayers();
    void OnModuliSingleLayer();
    void OnCdfAcModulus();
    void OnCdfPeakDeflection();
    // Location bar and the main toolbar's page buttons
    void OnZoom();
    void OnIndividualBasins();
    void OnAverageBasin();
    void OnRepresentativeBasin();
    void OnDeleteReading();
    void OnDiscardDeletion();
    void OnPrevious();
    void OnNext();
    void OnStartLocation();
    void OnEndLocation();

private:
    CRendalDocData& Data() const;
    RendalDocFacts Facts() const;
    void Modified() { m_host.Modified(); }
    void Show(const std::vector<ViewMessage>& messages);
    // The results are of the data the last run read: when the data now
    // differ from `before` (a DataSnapshot), the document has none.
    void ResultsFollowData(const std::vector<std::uint8_t>& before);
    std::vector<std::uint8_t> Snapshot();
    void OnUnits(bool si);
    void OnToggle(std::uint32_t bit);
    void OnTextBrowser(const std::string& path, const char* failure);
    void OnImportLayers(zk::DocKind kind);
    void OnCdf(BkPlotMode mode);
    void OnPage(int step);
    void OpenLocations(bool open);

    BkCommandHost& m_host;
    RendalViewState& m_state;
    // Gone with the commands: a message shown after the paint must not
    // reach a view that closed meanwhile.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
