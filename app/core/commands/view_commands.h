#pragma once
// A document view's commands as one table (no wxWidgets here): what each
// command is called, where it sits in the menus and toolbars, when it is
// enabled or checked, and which member of the kind's plain command object
// handles it. The windows build the kind's menus and toolbar state from the
// table (see app/core/ui/README.md); tests read the rules without a display.
#include "app/core/commands/command_help.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zk::view {

// Where the command also shows outside the menus.
enum class Tool {
    None,
    MainToolbar,  // one of the main toolbar's view buttons (Data, Run ..., Previous, Next)
    LocationBar,  // a button of the backcalculation window's location bar
};

// One row. `View` is the kind's command object (plain C++; it reaches
// windows through a host the view gives), `State` the kind's view state
// (mode, page, plot kind ...) that the rules look at with the document's
// flags word.
template <class State, class View>
struct CommandRow {
    using Rule = bool (*)(std::uint32_t flags, const State& state);
    // What enables a greyed command, in a sentence the status bar and the
    // tips show ("Run Chevron needs ...").
    using Why = std::string (*)(std::uint32_t flags, const State& state);

    int id = 0;         // wx command id (app/core/commands/command_ids.h); 0 = a separator
    std::string label;  // item text as shown, "&" before the mnemonic, "\t" before the accelerator
    std::string menu;   // menu path by the menus' texts without "&": "Analysis", "Analysis/Units",
                        // "File/Import"; empty for a command with no menu item (toolbar or key only)
    Tool tool = Tool::None;
    Rule enabled = nullptr;  // null: always enabled
    Rule checked = nullptr;  // null: no check mark (a plain item)
    void (View::*handler)() = nullptr;
    Why why = nullptr;  // set wherever `enabled` is: a greyed command always says why
};

template <class State, class View>
using CommandTable = std::vector<CommandRow<State, View>>;

// A separator in a menu (between the rows before and after it).
template <class State, class View>
CommandRow<State, View> Separator(const std::string& menu) {
    CommandRow<State, View> row;
    row.menu = menu;
    return row;
}

// The label without its accelerator and without "&" ("&Data...\tCtrl+D" ->
// "Data...").
std::string PlainLabel(const std::string& label);

// A row bound to one view object: what the window builder uses.
struct BoundCommand {
    int id = 0;
    std::string label;
    std::string help;  // the long help the status bar shows (command_help.h)
    std::string menu;
    Tool tool = Tool::None;
    bool checkItem = false;
    std::function<bool()> enabled;  // always set
    std::function<bool()> checked;  // set for check items
    std::function<void()> run;      // empty only for separators
    std::function<std::string()> why;  // what enables the command while it is greyed; empty: always enabled
};

// What the status bar and the tips say of a command now: its long help
// while it is enabled, what enables it while it is greyed.
std::string HintNow(const BoundCommand& command);

// Binds every row to `view`; the rules read the flags and the state as
// they are when asked.
template <class State, class View>
std::vector<BoundCommand> Bind(const CommandTable<State, View>& table, View* view, std::function<std::uint32_t()> flags,
                               std::function<const State&()> state) {
    std::vector<BoundCommand> out;
    out.reserve(table.size());
    for (const auto& row : table) {
        BoundCommand b;
        b.id = row.id;
        b.label = row.label;
        if (row.id != 0) b.help = CommandHelp(row.id, PlainLabel(row.label));
        b.menu = row.menu;
        b.tool = row.tool;
        b.checkItem = row.checked != nullptr;
        if (row.id == 0) {
            b.enabled = [] { return true; };
            out.push_back(std::move(b));
            continue;
        }
        if (auto rule = row.enabled)
            b.enabled = [rule, flags, state] { return rule(flags(), state()); };
        else
            b.enabled = [] { return true; };
        if (auto why = row.why) b.why = [why, flags, state] { return why(flags(), state()); };
        if (auto rule = row.checked) b.checked = [rule, flags, state] { return rule(flags(), state()); };
        if (auto h = row.handler) b.run = [view, h] { (view->*h)(); };
        out.push_back(std::move(b));
    }
    return out;
}

// The menu path split at "/" ("Analysis/Units" -> {"Analysis", "Units"}).
std::vector<std::string> MenuPath(const std::string& menu);

// The mnemonic of a label, lower case ('d' for "&Data..."); 0 when none.
char Mnemonic(const std::string& label);

}  // namespace zk::view
