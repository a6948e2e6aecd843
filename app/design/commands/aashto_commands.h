#pragma once
// The AASHTO Design view's commands without windows: the table (menus,
// toolbar button, enable and check rules) and the object whose members
// handle them. What needs a window goes through the host the view gives.
#include "app/core/commands/view_commands.h"
#include "app/design/commands/design_commands.h"
#include "app/design/run/design_run.h"

#include <string>
#include <vector>

namespace zk::design {

// What the enable rules look at besides the document's flags.
struct AashtoViewState {};

// The windows and the document of an AASHTO Design view.
class AashtoCommandHost : public AashtoDesignHost, public DesignViewHost {
public:
    // The "AASHTO Data Setting" sheet over the document's data; true when
    // it ended with anything but Cancel and stored its pages back.
    virtual bool RunDataSheet(CAashtoDocData& doc) = 0;
    // Where the design dialog looks for Radixa.
    virtual std::vector<std::string> LibrarySearchDirs() = 0;
};

class AashtoViewCommands {
public:
    using Table = zk::view::CommandTable<AashtoViewState, AashtoViewCommands>;

    explicit AashtoViewCommands(AashtoCommandHost& host) : m_host(host) {}

    // The commands of the kind, and those of its menus not wired yet (left
    // out of the menus until they are).
    static const Table& CommandTable();
    static const std::vector<int>& PendingCommands();

    const AashtoViewState& State() const { return m_state; }

    void OnData();
    void OnDesign();
    void OnViewResults();
    void OnUnitsEnglish();
    void OnUnitsSI();
    void OnSeasonalModulus();
    void OnComputeESAL();
    void OnImportAnalysis();
    void OnImportBackcalculation();
    void OnImportDesign();

private:
    CAashtoDocData& Doc() { return m_host.Aashto(); }
    void Import(DocKind source);

    AashtoCommandHost& m_host;
    AashtoViewState m_state;
};

}  // namespace zk::design
