/*
 * Binds the shared command table to this view's command object and gives Perform Design a tip
 * worked out from the document.
 */
#include "app/design/view/doriviz_view.h"

#include "app/core/commands/command_ids.h"

std::vector<zk::view::BoundCommand> CDorivizView::MakeCommands() {
    using zk::design::DorivizViewCommands;
    using zk::design::DorivizViewState;
    return zk::view::Bind<DorivizViewState, DorivizViewCommands>(
        DorivizViewCommands::CommandTable(), &m_commands, [this] { return DocFlags(); },
        [this]() -> const DorivizViewState& { return m_commands.State(); });
}

// The tip is a callback, so it can follow the document's current state.
void CDorivizView::OnInitialUpdate() {
    CZelkView::OnInitialUpdate();
    BindCommandHint(zk::ids::ID_PERFORM_DESIGN, [this] { return zk::design::PerformDesignHint(m_host.Doriviz()); });
}
