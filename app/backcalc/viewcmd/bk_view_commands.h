#pragma once
// The Backcalculation view's commands on the screen: each runs the dialog
// or program it names over the document and the view's state, then asks
// the view to repaint. The rules they follow are in ../viewmodel; the view
// (CRendalView) owns the state and forwards its commands here.
#include "app/backcalc/imports/layer_import.h"
#include "app/backcalc/viewmodel/bk_plots.h"
#include "app/backcalc/viewmodel/view_state.h"

#include <memory>
#include <string>

class CLocationBar;
class CRendalDoc;
class CRendalDocData;
class wxDC;
class wxWindow;

// What the commands need from the view.
class BkViewHost {
public:
    virtual ~BkViewHost() = default;
    virtual CRendalDoc* Document() const = 0;
    // The window the plots are drawn in; dialogs are its children.
    virtual wxWindow* Window() const = 0;
    // The location bar of the view's frame (null before it has one).
    virtual CLocationBar* LocationBar() const = 0;
    virtual void Redraw() = 0;
};

class BkViewCommands {
public:
    BkViewCommands(BkViewHost& host, RendalViewState& state) : m_host(host), m_state(state) {}

    // Runs command `command` (the program's number, see bk_command_ids.h)
    // when it is enabled; false for a command the view does not have.
    bool Execute(int command);
    bool IsEnabled(int command) const;
    bool IsChecked(int command) const;
    RendalDocFacts Facts() const;

    // The picture of the current mode as a plot model; a message the model
    // carries is shown once and, when it asks, the view goes back to its
    // picture. Basins load Radixa's spline at their first drawing.
    BkPlotModel CurrentPlot();
    // Records and shows the model's range in the location bar.
    void ShowRange(const BkPlotModel& model);

    void OnData();
    void OnUnits(bool si);
    void OnToggle(std::uint32_t bit);
    void OnDeflectionData();
    void OnImportDeflection();
    void OnRunRendal();
    void OnTextBrowser(const std::string& path, const char* failure);
    void OnSummary();
    void OnImportLayers(zk::DocKind kind);
    void OnZoom();
    void OnIndividualBasins();
    void OnAverageBasin();
    void OnRepresentativeBasin();
    void OnDeleteReading();
    void OnDiscardDeletion();
    void OnPage(int step);
    void OnModuliAllLayers();
    void OnModuliSingleLayer();
    void OnCdf(BkPlotMode mode);

private:
    CRendalDocData& Data() const;
    void Modified();
    void Show(const std::vector<ViewMessage>& messages);
    void EnableLocations(bool enable);

    BkViewHost& m_host;
    RendalViewState& m_state;
    // Gone with the commands: a message shown after the paint must not
    // reach a view that closed meanwhile.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
