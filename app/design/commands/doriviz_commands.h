#pragma once
// The Mechanistic Design view's commands without windows: the table (menus,
// toolbar button, enable and check rules) and the object whose members
// handle them. What needs a window goes through the host the view gives.
#include "app/core/commands/view_commands.h"
#include "app/design/commands/design_commands.h"
#include "app/design/run/design_run.h"

#include <string>
#include <vector>

namespace zk::design {

// What the enable rules look at besides the document's flags.
struct DorivizViewState {};

// The windows and the document of a Mechanistic Design view.
class DorivizCommandHost : public DorivizDesignHost, public DesignViewHost {
public:
    // The "Doriviz Data Setting" sheet over the document's data; true when
    // it ended with anything but Cancel and stored its pages back.
    virtual bool RunDataSheet(CDorivizDocData& doc) = 0;
};

// What Perform Design does, or, while it is greyed, what enables it: the
// text of its toolbar button's tip and of the status line. After an import
// the data sheet must be confirmed again, and its Load/Perf. page wants a
// design ESAL above 0.
std::string PerformDesignHint(const CDorivizDocData& doc);

class DorivizViewCommands {
public:
    using Table = zk::view::CommandTable<DorivizViewState, DorivizViewCommands>;

    explicit DorivizViewCommands(DorivizCommandHost& host) : m_host(host) {}

    // The commands of the kind, and those of its menus not wired yet (left
    // out of the menus until they are).
    static const Table& CommandTable();
    static const std::vector<int>& PendingCommands();

    const DorivizViewState& State() const { return m_state; }

    void OnData();
    void OnPerformDesign();
    void OnViewResults();
    void OnUnitsEnglish();
    void OnUnitsSI();
    void OnBoundary();
    void OnDebugMode();
    void OnImportBackcalculation();
    void OnImportAnalysis();
    void OnImportAashto();

private:
    CDorivizDocData& Doc() { return m_host.Doriviz(); }
    void Import(DocKind source);

    DorivizCommandHost& m_host;
    DorivizViewState m_state;
};

}  // namespace zk::design
