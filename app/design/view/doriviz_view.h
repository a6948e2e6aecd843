#pragma once
// The Mechanistic Design view: binds the kind's command table to its
// command object (app/design/commands) and shows the kind's picture.
#include "app/core/ui/zelk_view.h"
#include "app/design/commands/wx/design_view_commands.h"

class CDorivizView : public CZelkView {
public:
    // Also binds Perform Design's tip: what it does, or what enables it.
    void OnInitialUpdate() override;

protected:
    std::vector<zk::view::BoundCommand> MakeCommands() override;

private:
    zk::design::DorivizWxHost m_host{*this};
    zk::design::DorivizViewCommands m_commands{m_host};
};
