// The two design views' command tables without a display: each command in
// its menu with its label, and when it is enabled and checked, walked over
// flag words.
#include "app/core/commands/command_ids.h"
#include "app/design/commands/aashto_commands.h"
#include "app/design/commands/doriviz_commands.h"

#include <gtest/gtest.h>

#include <string>

using namespace zk::ids;
using zk::design::AashtoViewCommands;
using zk::design::AashtoViewState;
using zk::design::DorivizViewCommands;
using zk::design::DorivizViewState;

namespace {

// Checks the AASHTO and Doriviz command tables through Find, which scans a table for an id and
// gives a pointer to its first match, or null when the id is absent. The first test compares each
// row's place, label and tool with hand-written lists; the second calls the rows' own predicates
// with flag words. Find's pointer goes into the table itself, so CommandTable() must hand out a
// table that outlives the call.
template <class Commands>
const typename Commands::Table::value_type* Find(int id) {
    for (const auto& row : Commands::CommandTable())
        if (row.id == id) return &row;
    return nullptr;
}

TEST(DesignViewTables, EachCommandSitsInItsMenu) {
    struct Expected {
        int id;
        const char* menu;
        const char* label;
        zk::view::Tool tool;
    };
    // The menu paths keep their & marks, while the labels are written as PlainLabel returns them.
    // The ids within a list have to stay distinct, since the size check below relies on it.
    const Expected aashto[] = {
        {ID_IMPORT_ANALYSIS, "&File/&Import", "Mechanistic Analysis", zk::view::Tool::None},
        {ID_IMPORT_BACKCALC, "&File/&Import", "Backcalculation", zk::view::Tool::None},
        {ID_IMPORT_DESIGN, "&File/&Import", "Mechanistic Design", zk::view::Tool::None},
        {ID_UNITS_ENGLISH, "&Analysis/&Units", "English", zk::view::Tool::None},
        {ID_UNITS_SI, "&Analysis/&Units", "SI", zk::view::Tool::None},
        {ID_SEASONAL_MODULUS, "&Analysis/&Advanced", "Seasonal Roadbed Modulus", zk::view::Tool::None},
        {ID_COMPUTE_ESAL, "&Analysis/&Advanced", "Compute ESAL", zk::view::Tool::None},
        {ID_DATA, "&Analysis", "Data...", zk::view::Tool::MainToolbar},
        {ID_AASHTO_DESIGN, "&Analysis", "Design", zk::view::Tool::MainToolbar},
        {ID_VIEW_RESULTS, "&View", "Results", zk::view::Tool::None},
    };
    const Expected doriviz[] = {
        {ID_IMPORT_BACKCALC, "&File/&Import", "Backcalculation", zk::view::Tool::None},
        {ID_IMPORT_ANALYSIS, "&File/&Import", "Mechanistic Analysis", zk::view::Tool::None},
        {ID_IMPORT_AASHTO, "&File/&Import", "AASHTO Design", zk::view::Tool::None},
        {ID_UNITS_ENGLISH, "&Analysis/&Units", "English", zk::view::Tool::None},
        {ID_UNITS_SI, "&Analysis/&Units", "SI", zk::view::Tool::None},
        {ID_BOUNDARIES, "&Analysis/&Advanced", "Boundary", zk::view::Tool::None},
        {ID_DEBUG_MODE, "&Analysis/&Advanced", "Debug Mode", zk::view::Tool::None},
        {ID_DATA, "&Analysis", "Data...", zk::view::Tool::MainToolbar},
        {ID_PERFORM_DESIGN, "&Analysis", "Perform Design", zk::view::Tool::MainToolbar},
        {ID_VIEW_RESULTS, "&View", "Results", zk::view::Tool::None},
    };
    // Equal sizes close the gap that looking up the listed ids leaves: ten distinct ids found in a
    // table of ten rows means no extra row and no id twice. A command added to the view therefore
    // needs a line in the list too.
    EXPECT_EQ(AashtoViewCommands::CommandTable().size(), std::size(aashto));
    for (const Expected& e : aashto) {
        const auto* row = Find<AashtoViewCommands>(e.id);
        // The row is read just below, so a missing one has to end the test here; the commands
        // after it, the Doriviz ones included, then go unchecked.
        ASSERT_NE(row, nullptr) << e.label;
        EXPECT_EQ(row->menu, e.menu);
        EXPECT_EQ(zk::view::PlainLabel(row->label), e.label);
        EXPECT_EQ(row->tool, e.tool) << e.label;
    }
    EXPECT_EQ(DorivizViewCommands::CommandTable().size(), std::size(doriviz));
    for (const Expected& e : doriviz) {
        const auto* row = Find<DorivizViewCommands>(e.id);
        ASSERT_NE(row, nullptr) << e.label;
        EXPECT_EQ(row->menu, e.menu);
        EXPECT_EQ(zk::view::PlainLabel(row->label), e.label);
        EXPECT_EQ(row->tool, e.tool) << e.label;
    }
    // Each view's design command is absent from the other's table, which also covers Find's null
    // result.
    EXPECT_EQ(Find<AashtoViewCommands>(ID_PERFORM_DESIGN), nullptr);
    EXPECT_EQ(Find<DorivizViewCommands>(ID_AASHTO_DESIGN), nullptr);
}

TEST(DesignViewTables, EnableAndCheckRulesOverTheFlags) {
    enum View { A, D };
    struct Case {
        View view;
        int id;
        // 0xFE sets the low eight bits except bit 0 and must leave Design disabled; 0x3D is 0x20 +
        // 0x10 + 8 + 4 + 1, the low six bits without 2, and must leave Results disabled. A rule
        // that accepted just any nonzero word would fail on both.
        std::uint32_t flags;
        bool enabled;
        // 0 and 1 stand for a check item without and with its mark, so either value also demands
        // that the row has a checked predicate.
        int checked;  // -1: not a check item
    } cases[] = {
        // Design needs a confirmed data sheet; Results a design.
        {A, ID_AASHTO_DESIGN, 0, false, -1},
        {A, ID_AASHTO_DESIGN, 1, true, -1},
        {A, ID_AASHTO_DESIGN, 0xFE, false, -1},
        {A, ID_VIEW_RESULTS, 1, false, -1},
        {A, ID_VIEW_RESULTS, 2, true, -1},
        {D, ID_PERFORM_DESIGN, 0, false, -1},
        {D, ID_PERFORM_DESIGN, 1, true, -1},
        {D, ID_VIEW_RESULTS, 0x3D, false, -1},
        {D, ID_VIEW_RESULTS, 2, true, -1},
        // The unit marks.
        {A, ID_UNITS_ENGLISH, 0, true, 1},
        {A, ID_UNITS_SI, 0, true, 0},
        {A, ID_UNITS_ENGLISH, 4, true, 0},
        {A, ID_UNITS_SI, 4, true, 1},
        {D, ID_UNITS_ENGLISH, 4, true, 0},
        {D, ID_UNITS_SI, 4, true, 1},
        // The toggles follow their own flag only.
        {A, ID_SEASONAL_MODULUS, 8, true, 1},
        {A, ID_SEASONAL_MODULUS, 0x10, true, 0},
        {A, ID_COMPUTE_ESAL, 0x10, true, 1},
        {A, ID_COMPUTE_ESAL, 8, true, 0},
        {D, ID_BOUNDARIES, 0x10, true, 1},
        {D, ID_BOUNDARIES, 0x20, true, 0},
        {D, ID_DEBUG_MODE, 0x20, true, 1},
        {D, ID_DEBUG_MODE, 0x08, true, 0},
        // Always there.
        {A, ID_DATA, 0, true, -1},
        {A, ID_IMPORT_ANALYSIS, 0, true, -1},
        {A, ID_IMPORT_BACKCALC, 0xFF, true, -1},
        {D, ID_IMPORT_AASHTO, 0, true, -1},
        {D, ID_IMPORT_BACKCALC, 0xFF, true, -1},
        {D, ID_DATA, 0xFF, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id + 20000) + " flags " + std::to_string(c.flags));
        bool enabled, checkItem, checked = false;
        if (c.view == A) {
            const auto* row = Find<AashtoViewCommands>(c.id);
            ASSERT_NE(row, nullptr);
            // A row without an enabled predicate counts as enabled, and the || keeps the null
            // predicate from being called. The view state is default-made each time, so the flag
            // word is the only input that differs between cases of one command.
            enabled = !row->enabled || row->enabled(c.flags, AashtoViewState{});
            checkItem = row->checked != nullptr;
            if (checkItem) checked = row->checked(c.flags, AashtoViewState{});
        } else {
            const auto* row = Find<DorivizViewCommands>(c.id);
            ASSERT_NE(row, nullptr);
            enabled = !row->enabled || row->enabled(c.flags, DorivizViewState{});
            checkItem = row->checked != nullptr;
            if (checkItem) checked = row->checked(c.flags, DorivizViewState{});
        }
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(checkItem, c.checked >= 0);
        if (c.checked >= 0) {
            EXPECT_EQ(checked, c.checked == 1);
        }
    }
}

}  // namespace
