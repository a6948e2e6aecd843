#pragma once
// The Backcalculation view: binds the kind's command table
// (app/backcalc/commands) to its command object and draws its pictures
// (the plot models of app/backcalc/plots); with nothing plotted it shows
// the kind's picture. The location bar is shown with the deflection and
// moduli plots.
#include "app/backcalc/commands/bk_command_table.h"
#include "app/backcalc/commands/bk_view_commands.h"
#include "app/backcalc/commands/view_state.h"
#include "app/backcalc/commands/wx/bk_command_windows.h"
#include "app/core/ui/zelk_view.h"

#include <memory>
#include <string>

class CRendalDoc;

class CRendalView : public CZelkView, private BkViewHost {
public:
    using Table = zk::bk::CommandTable;

    CRendalView() : m_windows(*this), m_commands(m_windows, m_state) {}

    CRendalDoc* GetDocument() const;
    const RendalViewState& State() const { return m_state; }

    // The commands this view wires, and the commands of the kind's menus
    // not wired yet (left out of the menus until they are).
    static const Table& CommandTable() { return zk::bk::BkCommandTable(); }
    static const std::vector<int>& PendingCommands() { return zk::bk::BkPendingCommands(); }

    void OnDraw(wxDC* dc) override;
    void OnInitialUpdate() override;
    void OnPathChanged() override;

protected:
    std::vector<zk::view::BoundCommand> MakeCommands() override;
    bool HasPlotModel() const override;
    zk::plot::Model PlotModel(int output) override;

private:
    // BkViewHost
    CRendalDoc* Document() const override { return GetDocument(); }
    wxWindow* Window() const override { return GetCanvas(); }
    CLocationBar* LocationBar() const override;
    void Redraw() override { CZelkView::Redraw(); }

    // The document's analysed segment into the state the rules read.
    const RendalViewState& RuleState();
    // Shows the location bar with the deflection and moduli plots only.
    void SyncLocationBar();

    RendalViewState m_state;
    BkCommandWindows m_windows;
    BkViewCommands m_commands;
    bool m_barQueued = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
