/*
 * Binds the shared command table to this view's command object; the callbacks capture the view, so
 * they must not outlive it.
 */
#include "app/design/view/aashto_view.h"

std::vector<zk::view::BoundCommand> CAashtoView::MakeCommands() {
    using zk::design::AashtoViewCommands;
    using zk::design::AashtoViewState;
    return zk::view::Bind<AashtoViewState, AashtoViewCommands>(
        AashtoViewCommands::CommandTable(), &m_commands, [this] { return DocFlags(); },
        [this]() -> const AashtoViewState& { return m_commands.State(); });
}
