#pragma once
// The AASHTO Design view: binds the kind's command table to its command
// object (app/design/commands) and shows the kind's picture.
#include "app/core/ui/zelk_view.h"
#include "app/design/commands/wx/design_view_commands.h"

class CAashtoView : public CZelkView {
protected:
    std::vector<zk::view::BoundCommand> MakeCommands() override;

private:
    zk::design::AashtoWxHost m_host{*this};
    zk::design::AashtoViewCommands m_commands{m_host};
};
