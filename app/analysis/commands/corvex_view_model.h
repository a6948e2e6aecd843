#pragma once
// What each command of the Mechanistic Analysis view does, without
// windows: the view's plot state and the handlers of the command table.
// The window host gives the dialogs, the document's saving and the
// redraw; every rule is here, so the tests drive the commands as a user
// would, with scripted dialogs.
#include "app/analysis/commands/corvex_commands.h"
#include "app/analysis/imports/layer_imports.h"
#include "app/analysis/run/chevron_run.h"
#include "app/analysis/run/corvex_run.h"

#include <string>
#include <vector>

namespace zk::analysis {

namespace view_text {
constexpr const char* kRunTimeErrorTitle = "Run time error";
constexpr const char* kNoBrowser =
    "Unable to launch text browser.\nPlease ensure that the path and file name are correctly specified in the "
    "File/Preference menu.";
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
    // The clipboard pass of the drawing.
    virtual void CopyPicture() = 0;
    // Where the library and the programs are looked for.
    virtual std::vector<std::string> LibraryDirectories() = 0;
    virtual std::string ProgramDirectory() { return std::string(); }
    // Chevron's library (tests give their own).
    virtual ChevronLibrary& Chevron() { return ChevronLibrary::Process(); }
};

class CorvexViewModel {
public:
    const CorvexPlotState& State() const { return m_state; }
    void SetState(const CorvexPlotState& s) { m_state = s; }

    CorvexCommandContext Context(CorvexViewHost& host) const;
    bool Enabled(int command, CorvexViewHost& host) const;
    bool Checked(int command, CorvexViewHost& host) const;

    // Runs a command of the table when it is enabled; false when it is not
    // a command of this view, is disabled now, or is the framework's (Save,
    // Save As, Print, Print Preview).
    bool Execute(int command, CorvexViewHost& host);

    // The plot is chosen (a plot command, Previous, Next): its plot file
    // must be there and fit, else the message, the results flag cleared
    // and nothing plotted.
    void ShowPlot(CorvexViewHost& host, CorvexPlotState wanted);

private:
    void OnTextFile(CorvexViewHost& host, const char* ext);

    CorvexPlotState m_state;
};

}  // namespace zk::analysis
