#pragma once
// What each command of the Mechanistic Analysis view does, without
// windows: the view's plot state and the handlers of the command table
// (corvex_commands.h). The window host gives the dialogs, the document's
// saving and the redraw; every rule is here, so the tests drive the
// commands as a user would, with scripted dialogs.
#include "app/analysis/commands/corvex_commands.h"
#include "app/analysis/imports/layer_imports.h"
#include "app/analysis/run/chevron_run.h"
#include "app/analysis/run/corvex_run.h"
#include "app/core/logic/text_browser.h"
#include "platform/message.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zk::analysis {

namespace view_text {
constexpr const char* kRunTimeErrorTitle = zk::kRunTimeError;
constexpr const char* kNoBrowser = zk::textbrowser::kUnableToLaunch;
}  // namespace view_text

// The document, its windows and its dialogs as the commands need them.
// One override of Data(), IsModified(), SetModified(), SaveDocument() and
// RevertDocument() serves the three run and import hosts alike.
class CorvexViewHost : public ChevronCommandHost, public CorvexCommandHost, public ImportHost {
public:
    CCorvexDocData& Data() override = 0;
    bool IsModified() const override = 0;
    void SetModified() override = 0;
    bool SaveDocument() override = 0;
    bool RevertDocument() override = 0;

    // The document has a file (opened or saved once).
    virtual bool HasFile() { return !Data().PathName().empty(); }
    // The view's window shows its plot again.
    virtual void Redraw() = 0;
    // "Corvex Data Setting" on the document; true for OK (values applied).
    virtual bool RunDataSheet(CCorvexDocData& doc) = 0;
    // "Modify Finite Element Mesh"; true for OK (counts applied).
    virtual bool RunMeshDialog(CCorvexDocData& doc) = 0;
    // Opens `path` in the profile's text browser, not waiting for it.
    virtual bool ShowTextFile(const std::string& path) = 0;
    // Where the library and the programs are looked for.
    virtual std::vector<std::string> LibraryDirectories() = 0;
    virtual std::string ProgramDirectory() { return std::string(); }
    // Chevron's library (tests give their own).
    virtual ChevronLibrary& Chevron() { return ChevronLibrary::Process(); }
};

// The plain command object of the view: the handlers of the command table
// work on the document through the host.
class CorvexViewModel {
public:
    explicit CorvexViewModel(CorvexViewHost* host = nullptr) : m_host(host) {}
    void SetHost(CorvexViewHost* host) { m_host = host; }

    const CorvexPlotState& State() const { return m_state; }
    void SetState(const CorvexPlotState& s) { m_state = s; }

    // What the rules see now: the host's document and the plot state.
    CorvexCommandState CommandState() const;
    std::uint32_t Flags() const;
    // The rules of the table's row for `id`; false for an id not in the
    // table.
    bool Enabled(int id) const;
    bool Checked(int id) const;
    // Runs the row's handler when the row is enabled now; false when the id
    // is not in the table or the command is disabled.
    bool Execute(int id);

    // The handlers, one per row.
    void OnImportAashto();
    void OnImportBackcalculation();
    void OnImportMechanisticDesign();
    void OnUndo();
    void OnData();
    void OnUnitsEnglish();
    void OnUnitsSI();
    void OnBoundaries();
    void OnModifyMesh();
    void OnRunCorvex();
    void OnRunChevron();
    void OnPlotMesh();
    void OnCorvexOutput();
    void OnCorvexSummary();
    void OnChevronOutput();
    void OnChevronSummary();
    template <int Kind>
    void OnResultPlot() {
        ShowResultPlot(Kind);
    }
    void OnPrevious();
    void OnNext();

    // The plot is chosen (a plot command, Previous, Next): its plot file
    // must be there and fit, else the message, the results flag cleared
    // and nothing plotted.
    void ShowPlot(CorvexPlotState wanted);

private:
    void ShowResultPlot(int kind);
    void OnImport(DocKind kind);
    // The results are of the data the runs read: when the data now differ
    // from `before` (a DataSnapshot), the document has none of either run.
    void ResultsFollowData(const std::vector<std::uint8_t>& before);
    std::vector<std::uint8_t> Snapshot() const;
    void OnUnits(bool si);
    void OnTextFile(const char* ext);

    CorvexViewHost* m_host;
    CorvexPlotState m_state;
};

}  // namespace zk::analysis
