#pragma once
// The Mechanistic Design view: its commands (the table in
// doriviz_commands.cpp, the work in app/design/commands/wx/design_view_commands.h);
// it shows the kind's picture.
#include "app/core/ui/zelk_view.h"

class CDorivizDoc;

// What the enable rules look at besides the document's flags.
struct DorivizViewState {};

class CDorivizView : public CZelkView {
public:
    using Table = zk::view::CommandTable<DorivizViewState, CDorivizView>;

    CDorivizDoc* GetDocument() const;
    const DorivizViewState& State() const { return m_state; }

    // The commands this view wires, and the commands of the kind's menus
    // not wired yet (left out of the menus until they are).
    static const Table& CommandTable();
    static const std::vector<int>& PendingCommands();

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

protected:
    std::vector<zk::view::BoundCommand> MakeCommands() override;

private:
    DorivizViewState m_state;
};
