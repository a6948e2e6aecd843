#pragma once
// The AASHTO Design view: its commands (the table in aashto_commands.cpp,
// the work in app/design/commands/wx/design_view_commands.h); it shows the kind's
// picture.
#include "app/core/ui/zelk_view.h"

class CAashtoDoc;

// What the enable rules look at besides the document's flags.
struct AashtoViewState {};

class CAashtoView : public CZelkView {
public:
    using Table = zk::view::CommandTable<AashtoViewState, CAashtoView>;

    CAashtoDoc* GetDocument() const;
    const AashtoViewState& State() const { return m_state; }

    // The commands this view wires, and the commands of the kind's menus
    // not wired yet (left out of the menus until they are).
    static const Table& CommandTable();
    static const std::vector<int>& PendingCommands();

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

protected:
    std::vector<zk::view::BoundCommand> MakeCommands() override;

private:
    AashtoViewState m_state;
};
