#pragma once
// What each command does, in a sentence: the long help the status bar shows
// while the pointer or the keyboard is on the command's menu item or
// toolbar button. Plain C++; the windows only show it.
#include <string>

namespace zk::view {

// The long help of command `id` (app/core/commands/command_ids.h: a view
// command's id or one of the framework's program numbers). `label` is the
// item's text as shown without "&" and accelerator; the result plots say
// what they plot through it. Empty for a number the table does not know.
std::string CommandHelp(int id, const std::string& label = std::string());

}  // namespace zk::view
