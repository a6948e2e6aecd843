#pragma once
// The menus of the main window and the common part of every document
// window's menus. A document kind adds its own menus between View and
// Help (InsertKindMenu).
#include "app/core/commands/view_commands.h"

#include <vector>

class wxMenu;
class wxMenuBar;
class wxString;

namespace zk::menus {

// File, View, Help: the main window's menus with no document open.
wxMenuBar* CreateMainMenuBar();
// File (with Close, Save, Save As, Print ...), Edit, View, Window, Help.
wxMenuBar* CreateDocumentMenuBar();
// Puts a kind's menu before Window (before Help where there is no Window).
void InsertKindMenu(wxMenuBar* bar, wxMenu* menu, const wxString& title);
// Puts a kind's commands into the menus their paths name, in table order:
// a new top menu ("Analysis") goes in with InsertKindMenu; into File the
// commands go after Save As, into the other common menus at their end,
// each time after a separator. Commands without a menu path are left out.
// A command's item greyed by its enable rule still takes the pointer and
// the keys, and the status bar then says what enables it.
void AddCommands(wxMenuBar* bar, const std::vector<zk::view::BoundCommand>& commands);
// The help of the submenu headings in `menu` (and deeper): what enables
// their greyed commands, else which commands they hold. Asked as a menu
// opens, after its items' enabling.
void UpdateHeadingHelp(wxMenu* menu);

}  // namespace zk::menus
