#pragma once
// The Backcalculation view's commands as one table: label, menu, toolbar,
// enable and check rules, and the handler on BkViewCommands. The view binds
// it to its command object; the menu, toolbar and location bar are built
// from it. Adding a command: a row here and a handler in BkViewCommands
// (and its number in app/core/commands/command_ids.h when it is new).
#include "app/backcalc/commands/bk_view_commands.h"
#include "app/backcalc/commands/view_state.h"
#include "app/core/commands/view_commands.h"

#include <vector>

namespace zk::bk {

using CommandRow = zk::view::CommandRow<RendalViewState, BkViewCommands>;
using CommandTable = zk::view::CommandTable<RendalViewState, BkViewCommands>;

const CommandTable& BkCommandTable();

// The commands of the kind's menus not wired yet (left out of the menus
// until they are): none.
const std::vector<int>& BkPendingCommands();

}  // namespace zk::bk
