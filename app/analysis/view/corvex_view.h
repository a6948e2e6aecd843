#pragma once
// The Mechanistic Analysis view: binds the kind's command table
// (app/analysis/commands/corvex_commands.h) to its menus and forwards
// every command to zk::analysis::CorvexViewModel; draws the mesh or one
// result plot, the kind's picture when nothing is plotted.
#include "app/analysis/commands/corvex_view_model.h"
#include "app/core/ui/zelk_view.h"

#include <memory>

class CCorvexDoc;

namespace zk::analysis {
class CorvexViewWxHost;
}

class CCorvexView : public CZelkView {
public:
    CCorvexView();
    ~CCorvexView() override;

    CCorvexDoc* GetDocument() const;
    // The rules' view of the view and its document, as they are now.
    const zk::analysis::CorvexCommandState& State();

    // The commands this view wires, and the commands of the kind's menus
    // not wired yet (none).
    static const zk::analysis::CorvexCommandTable& CommandTable();
    static const std::vector<int>& PendingCommands();

    void OnPathChanged() override;

protected:
    std::vector<zk::view::BoundCommand> MakeCommands() override;
    bool HasPlotModel() const override;
    void DrawPlotModel(int output) override;
    bool CanCopy() const override;

private:
    zk::analysis::CorvexViewWxHost& Host();

    zk::analysis::CorvexViewModel m_model;
    std::unique_ptr<zk::analysis::CorvexViewWxHost> m_host;
    zk::analysis::CorvexCommandState m_state;
};
