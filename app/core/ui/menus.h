#pragma once
// The menus of the main window and the common part of every document
// window's menus. A document kind adds its own menus between View and
// Help (InsertKindMenu).
class wxMenu;
class wxMenuBar;
class wxString;

namespace zk_menus {

// File, View, Help: the main window's menus with no document open.
wxMenuBar* CreateMainMenuBar();
// File (with Close, Save, Save As, Print ...), Edit, View, Window, Help.
wxMenuBar* CreateDocumentMenuBar();
// Puts a kind's menu before Window.
void InsertKindMenu(wxMenuBar* bar, wxMenu* menu, const wxString& title);

}  // namespace zk_menus
