#include "app/core/commands/toolbar_buttons.h"

#include "app/core/commands/command_help.h"
#include "app/core/commands/command_ids.h"

#include <algorithm>

namespace zk::toolbar {

namespace {

using namespace zk::ids;
using namespace kinds;

constexpr Rgb kBlue{0, 60, 160};
constexpr Rgb kGreen{0, 120, 40};

// The long help is the command's own (command_help.h), as its menu item
// shows it.
Button Frame(int id, const char* label, Art art) {
    return Button{id, label, zk::view::CommandHelp(id), art, {}, {}, false, {}};
}

Button View(int id, const char* label, Art art, const char* letters, Rgb colour, std::vector<DocKind> shownBy) {
    return Button{id, label, zk::view::CommandHelp(id), art, letters, colour, true, std::move(shownBy)};
}

Button LetterButton(int id, const char* label, const char* letters, Rgb colour, std::vector<DocKind> shownBy) {
    return View(id, label, Art::Letters, letters, colour, std::move(shownBy));
}

Button Separator() { return Button{}; }

}  // namespace

const std::vector<Button>& Buttons() {
    static const std::vector<Button> buttons = {
        Frame(ID_FILE_NEW, "New", Art::New),
        Frame(ID_FILE_OPEN, "Open", Art::Open),
        Frame(ID_FILE_SAVE, "Save", Art::Save),
        Separator(),
        Frame(ID_EDIT_COPY, "Copy", Art::Copy),
        Separator(),
        LetterButton(ID_DATA, "Data", "D", kBlue, {aashto, analysis, backcalc, design}),
        LetterButton(ID_MODIFY_MESH, "Modify Mesh", "M", kBlue, {analysis}),
        LetterButton(ID_RUN_CORVEX, "Run Corvex", "FE", kGreen, {analysis}),
        LetterButton(ID_RUN_RENDAL, "Run Rendal", "BK", kGreen, {backcalc}),
        LetterButton(ID_AASHTO_DESIGN, "AASHTO Design", "AD", kGreen, {aashto}),
        LetterButton(ID_PERFORM_DESIGN, "Perform Design", "PD", kGreen, {design}),
        LetterButton(ID_RUN_CHEVRON, "Run Chevron", "LE", kGreen, {analysis}),
        Separator(),
        View(ID_PREVIOUS, "Previous", Art::Back, "", {}, {analysis, backcalc}),
        View(ID_NEXT, "Next", Art::Forward, "", {}, {analysis, backcalc}),
        Separator(),
        Frame(ID_FILE_PRINT, "Print", Art::Print),
    };
    return buttons;
}

std::vector<int> ViewButtonIds() {
    std::vector<int> ids;
    for (const Button& b : Buttons())
        if (b.viewButton) ids.push_back(b.id);
    return ids;
}

std::optional<std::vector<int>> ViewButtonsFor(DocKind kind) {
    // No document view: no view buttons.
    if (kind == DocKind::None) return std::vector<int>{};
    const DocKind known[] = {aashto, analysis, backcalc, design};
    const auto* k = std::find(std::begin(known), std::end(known), kind);
    if (k == std::end(known)) return std::nullopt;
    std::vector<int> ids;
    for (const Button& b : Buttons())
        if (b.viewButton && std::find(b.kinds.begin(), b.kinds.end(), *k) != b.kinds.end()) ids.push_back(b.id);
    return ids;
}

std::vector<bool> ShownRows(const std::vector<Button>& rows, const std::function<bool(std::size_t)>& buttonShown) {
    std::vector<bool> shown(rows.size(), false);
    bool buttonBefore = false;          // a shown button since the last shown separator (or the start)
    std::size_t pending = rows.size();  // a separator waiting for a shown button after it
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == 0) {
            if (buttonBefore && pending == rows.size()) pending = i;
            continue;
        }
        if (!buttonShown(i)) continue;
        if (pending != rows.size()) {
            shown[pending] = true;
            pending = rows.size();
        }
        shown[i] = true;
        buttonBefore = true;
    }
    return shown;
}

}  // namespace zk::toolbar
