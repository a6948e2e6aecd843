#pragma once
// The Mechanistic Analysis view: its commands (the table in
// corvex_commands.cpp) and its plots (DrawPlotModel); with nothing plotted
// it shows the kind's picture.
#include "app/core/ui/zelk_view.h"

class CCorvexDoc;

// What the enable rules look at besides the document's flags.
struct CorvexViewState {};

class CCorvexView : public CZelkView {
public:
    using Table = zk_view::CommandTable<CorvexViewState, CCorvexView>;

    CCorvexDoc* GetDocument() const;
    const CorvexViewState& State() const { return m_state; }

    // The commands this view wires, and the commands of the kind's menus
    // not wired yet (left out of the menus until they are).
    static const Table& CommandTable();
    static const std::vector<int>& PendingCommands();

    // Analysis > Run Chevron: the layered-elastic run of the document.
    void OnRunChevron();

protected:
    std::vector<zk_view::BoundCommand> MakeCommands() override;

private:
    CorvexViewState m_state;
};
