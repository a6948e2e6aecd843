// The main toolbar's table: which view buttons each kind of view shows, and
// that every button is whole.
#include "app/core/commands/toolbar_buttons.h"

#include "app/core/commands/command_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace zk::toolbar;
using namespace zk::ids;

std::string Shown(int kind) {
    const auto s = ViewButtonsFor(static_cast<zk::DocKind>(kind));
    if (!s) return "unchanged";
    std::string out;
    for (int id : *s)
        for (const Button& b : Buttons())
            if (b.id == id) out += (out.empty() ? "" : ", ") + b.label;
    return out;
}

TEST(ToolbarButtons, PerKind) {
    EXPECT_EQ(Shown(0), "");
    EXPECT_EQ(Shown(1), "Data, AASHTO Design");
    EXPECT_EQ(Shown(2), "Data, Modify Mesh, Run Corvex, Run Chevron, Previous, Next");
    EXPECT_EQ(Shown(3), "Data, Run Rendal, Previous, Next");
    EXPECT_EQ(Shown(4), "Data, Perform Design");
    EXPECT_EQ(Shown(5), "unchanged");
    EXPECT_EQ(Shown(-1), "unchanged");
}

TEST(ToolbarButtons, IdsInToolbarOrder) {
    EXPECT_EQ(ViewButtonIds(),
              (std::vector<int>{ID_DATA, ID_MODIFY_MESH, ID_RUN_CORVEX, ID_RUN_RENDAL, ID_AASHTO_DESIGN,
                                ID_PERFORM_DESIGN, ID_RUN_CHEVRON, ID_PREVIOUS, ID_NEXT}));
    std::vector<int> frame;
    for (const Button& b : Buttons())
        if (b.id != 0 && !b.viewButton) frame.push_back(b.id);
    EXPECT_EQ(frame, (std::vector<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_COPY, ID_FILE_PRINT}));
}

// Each button once, with a label (its tool tip) and a long help for the
// status bar; frame buttons for no kind in particular, view buttons for at
// least one; letters where the picture is drawn from letters; separators
// only between buttons.
TEST(ToolbarButtons, EveryButtonIsWholeAndOnce) {
    std::set<int> ids;
    std::set<std::string> labels;
    const std::vector<Button>& all = Buttons();
    ASSERT_FALSE(all.empty());
    EXPECT_NE(all.front().id, 0);
    ASSERT_NE(all.back().id, 0);
    for (size_t i = 0; i < all.size(); ++i) {
        const Button& b = all[i];
        if (b.id == 0) {
            EXPECT_NE(all[i + 1].id, 0) << "two separators in a row at " << i;
            continue;
        }
        SCOPED_TRACE(b.label);
        EXPECT_TRUE(ids.insert(b.id).second) << "id twice";
        EXPECT_TRUE(labels.insert(b.label).second) << "label twice";
        EXPECT_FALSE(b.label.empty());
        EXPECT_FALSE(b.longHelp.empty());
        EXPECT_NE(b.longHelp, b.label);
        EXPECT_EQ(b.viewButton, !b.kinds.empty());
        EXPECT_EQ(b.art == Art::Letters, !b.letters.empty());
        for (zk::DocKind k : b.kinds) EXPECT_TRUE(ViewButtonsFor(k).has_value());
    }
}

// Long help the status bar shows, as the program has always said it.
TEST(ToolbarButtons, LongHelp) {
    const std::pair<int, const char*> cases[] = {
        {ID_FILE_NEW, "Create a new document"},
        {ID_FILE_SAVE, "Save the active document"},
        {ID_EDIT_COPY, "Copy the plot to the clipboard"},
        {ID_DATA, "Edit the document's data"},
        {ID_RUN_CORVEX, "Run the finite-element analysis"},
        {ID_PERFORM_DESIGN, "Perform the overlay design"},
        {ID_NEXT, "Show the next plot or location"},
    };
    for (const auto& [id, text] : cases) {
        const Button* found = nullptr;
        for (const Button& b : Buttons())
            if (b.id == id) found = &b;
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(found->longHelp, text);
    }
}

}  // namespace

namespace {

// The rows as a string: a letter per shown button, "|" per shown separator.
std::string Layout(const std::vector<Button>& rows, const std::string& hidden) {
    const std::vector<bool> shown =
        ShownRows(rows, [&](std::size_t i) { return hidden.find(rows[i].label) == std::string::npos; });
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (shown[i]) out += rows[i].id == 0 ? "|" : rows[i].label;
    return out;
}

TEST(ToolbarSeparators, OnlyBetweenGroupsThatShowAButton) {
    // Groups "ab | c | de | f", a leading and a trailing separator.
    std::vector<Button> rows;
    for (const char* label : {"", "a", "b", "", "c", "", "d", "e", "", "f", ""}) {
        Button b;
        b.label = label;
        b.id = *label ? 1 : 0;
        rows.push_back(b);
    }
    const struct {
        const char* hidden;
        const char* shown;
    } cases[] = {
        {"", "ab|c|de|f"}, {"c", "ab|de|f"}, {"cde", "ab|f"}, {"ab", "c|de|f"},
        {"f", "ab|c|de"},  {"abcdef", ""},   {"acdf", "b|e"}, {"bcd", "a|e|f"},
    };
    for (const auto& c : cases) EXPECT_EQ(Layout(rows, c.hidden), c.shown) << "hiding " << c.hidden;
}

TEST(ToolbarSeparators, NoKindShowsTwoInARowOrOneAtAnEnd) {
    for (int kind = 0; kind <= 4; ++kind) {
        const auto ids = ViewButtonsFor(static_cast<zk::DocKind>(kind));
        ASSERT_TRUE(ids) << kind;
        const std::vector<Button>& rows = Buttons();
        const std::vector<bool> shown = ShownRows(rows, [&](std::size_t i) {
            return !rows[i].viewButton || std::find(ids->begin(), ids->end(), rows[i].id) != ids->end();
        });
        std::string layout;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (shown[i]) layout += rows[i].id == 0 ? '|' : 'x';
        EXPECT_EQ(layout.find("||"), std::string::npos) << kind << ": " << layout;
        EXPECT_NE(layout.front(), '|') << kind;
        EXPECT_NE(layout.back(), '|') << kind;
    }
}

}  // namespace
