#pragma once
// The Mechanistic Analysis view: its commands (the table in
// corvex_commands.cpp, built from the analysis command table; the work in
// zk::analysis::CorvexViewModel) and its plots: the mesh or one result plot,
// the kind's picture when nothing is plotted.
#include "app/analysis/logic/corvex_view_model.h"
#include "app/core/ui/zelk_view.h"

#include <memory>

class CCorvexDoc;

namespace zk::analysis {
class CorvexViewWxHost;
}

// What the enable and check rules look at besides the document's flags.
struct CorvexViewState {
    zk::analysis::CorvexPlotState plot;  // plot kind, section, section count
    bool modified = false;
    bool hasFile = false;
};

class CCorvexView : public CZelkView {
public:
    using Table = zk::view::CommandTable<CorvexViewState, CCorvexView>;

    CCorvexView();
    ~CCorvexView() override;

    CCorvexDoc* GetDocument() const;
    // The rules' view of the view and its document, as they are now.
    const CorvexViewState& State();

    // The commands this view wires, and the commands of the kind's menus
    // not wired yet (none).
    static const Table& CommandTable();
    static const std::vector<int>& PendingCommands();

    // Every command of the table: the view model runs it.
    template <int Command>
    void Run() {
        RunCommand(Command);
    }
    void RunCommand(int command);

    zk::analysis::CorvexViewModel& Model() { return m_model; }

    void OnPathChanged() override;

protected:
    std::vector<zk::view::BoundCommand> MakeCommands() override;
    bool HasPlotModel() const override;
    zk::plot::Model PlotModel(int output) override;
    bool CanCopy() const override;

private:
    zk::analysis::CorvexViewWxHost& Host();

    zk::analysis::CorvexViewModel m_model;
    std::unique_ptr<zk::analysis::CorvexViewWxHost> m_host;
    CorvexViewState m_state;
};
