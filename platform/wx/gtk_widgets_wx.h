#pragma once
// The few GTK calls the windows need beyond what wxWidgets offers: a greyed
// menu item the keys can still rest on, and a combo box with one Tab stop.
// GTK is loaded with the toolkit; its functions are looked up in the
// running program. Outside GTK each does nothing.
class wxComboBox;
class wxMenuItem;

namespace zk::gtk {

// Whether the GTK calls are there.
bool Available();

// Keeps `item`'s widget selectable while the toolkit holds the item
// disabled, its text drawn greyed (enabled: drawn as usual).
void KeepSelectable(wxMenuItem* item, bool enabled);

// Calls `onSelect(item)` whenever GTK selects `item` (the pointer or the
// keys rest on it). Once per item.
void OnSelect(wxMenuItem* item, void (*onSelect)(wxMenuItem* item));

// The drop-down button of an editable combo box takes no focus: Tab stops
// at its text only, and Alt+Down still opens the list.
void OneTabStop(wxComboBox* combo);

}  // namespace zk::gtk
