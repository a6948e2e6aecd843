#pragma once
// The Backcalculation view: its commands (the table in rendal_commands.cpp)
// and its plots (DrawPlotModel); with nothing plotted it shows the kind's
// picture.
#include "app/core/ui/zelk_view.h"

class CRendalDoc;

// What the enable rules look at besides the document's flags.
struct RendalViewState {};

class CRendalView : public CZelkView {
public:
    using Table = zk_view::CommandTable<RendalViewState, CRendalView>;

    CRendalDoc* GetDocument() const;
    const RendalViewState& State() const { return m_state; }

    // The commands this view wires, and the commands of the kind's menus
    // not wired yet (left out of the menus until they are).
    static const Table& CommandTable();
    static const std::vector<int>& PendingCommands();

protected:
    std::vector<zk_view::BoundCommand> MakeCommands() override;

private:
    RendalViewState m_state;
};
