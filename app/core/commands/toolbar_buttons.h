#pragma once
// The main toolbar as one table (no wxWidgets here): each button's command,
// picture, label (also its tool tip) and long help (what the status bar
// says while the pointer is on it), and which kinds of document view show
// it. The main frame builds the toolbar from it.
#include "app/core/logic/doc_kind.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zk::toolbar {

// The kinds as the table's rows name them.
namespace kinds {
constexpr DocKind aashto = DocKind::AashtoDesign, analysis = DocKind::MechanisticAnalysis,
                  backcalc = DocKind::Backcalculation, design = DocKind::MechanisticDesign;
}  // namespace kinds

// A picture of the toolkit's own; Letters: a few letters in a colour.
enum class Art { Letters, New, Open, Save, Copy, Print, Back, Forward };

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
};

struct Button {
    // The command (app/core/commands/command_ids.h): a view command's id,
    // or one of the framework's program numbers (ID_FILE_NEW ...), which
    // the windows turn into the toolkit's standard ids. 0: a separator.
    int id = 0;
    std::string label;
    std::string longHelp;
    Art art = Art::Letters;
    std::string letters;
    Rgb colour;
    // A frame button is always there; a view button only while a view of
    // one of `kinds` is active, and only when that view wires its command.
    bool viewButton = false;
    std::vector<DocKind> kinds;
};

// The buttons and separators in toolbar order.
const std::vector<Button>& Buttons();

// The ids of the view buttons, in toolbar order.
std::vector<int> ViewButtonIds();

// The ids of the view buttons a kind shows, in toolbar order; none for
// None, no value for an unknown kind (which changes nothing).
std::optional<std::vector<int>> ViewButtonsFor(DocKind kind);

// Which rows of `rows` show, when `buttonShown(i)` says whether button row i
// does: a separator shows only between two groups that each show a button,
// so hiding a kind's buttons leaves no doubled or dangling separator.
std::vector<bool> ShownRows(const std::vector<Button>& rows, const std::function<bool(std::size_t)>& buttonShown);

}  // namespace zk::toolbar
