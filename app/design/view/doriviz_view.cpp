#include "app/design/view/doriviz_view.h"

std::vector<zk::view::BoundCommand> CDorivizView::MakeCommands() {
    using zk::design::DorivizViewCommands;
    using zk::design::DorivizViewState;
    return zk::view::Bind<DorivizViewState, DorivizViewCommands>(
        DorivizViewCommands::CommandTable(), &m_commands, [this] { return DocFlags(); },
        [this]() -> const DorivizViewState& { return m_commands.State(); });
}
