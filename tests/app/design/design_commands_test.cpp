// The two design views' command tables: every command of each view is
// there in its menu, and when it is enabled and checked, walked over flag
// words; the unit switch and the toggles.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/design/commands/design_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace zk_design;

namespace {

// Runs the Aashto and Doriviz command tables through their lookup and rule functions, and the
// documents through SwitchUnits and ToggleFlag. Rows are found by command number and judged by a
// flag word alone, so the first two tests need no document. The third works on document data,
// where a unit switch both rescales stored values and changes the SI flag, and a toggle flips one
// flag and leaves the rest.
TEST(DesignCommands, EachViewHasItsCommandsInTheirMenus) {
    struct Expected {
        int command;
        const char* menu;
        const char* label;
    };
    const Expected aashto[] = {
        {32893, "File/Import", "Mechanistic Analysis"}, {32892, "File/Import", "Backcalculation"},
        {32897, "File/Import", "Mechanistic Design"},   {32777, "Analysis/Units", "English"},
        {32778, "Analysis/Units", "SI"},               {32841, "Analysis/Advanced", "Seasonal Roadbed Modulus"},
        {32842, "Analysis/Advanced", "Compute ESAL"},  {32771, "Analysis", "&Data...\tCtrl+D"},
        {32878, "Analysis", "Design"},                 {32888, "View", "Results"},
    };
    const Expected doriviz[] = {
        {32892, "File/Import", "Backcalculation"}, {32893, "File/Import", "Mechanistic Analysis"},
        {32890, "File/Import", "AASHTO Design"},   {32777, "Analysis/Units", "English"},
        {32778, "Analysis/Units", "SI"},          {32894, "Analysis/Advanced", "Boundary"},
        {32881, "Analysis/Advanced", "Debug Mode"}, {32771, "Analysis", "&Data...\tCtrl+D"},
        {32839, "Analysis", "Perform Design"},    {32888, "View", "Results"},
    };
    // Size, uniqueness and lookup together prove an exact match: n different commands in n rows,
    // with each expected one found, leave room for no other. An ASSERT leaves only this lambda, so
    // a command missing from the first table does not keep the second from being checked.
    auto check = [](const std::vector<DesignCommandRow>& table, const Expected* e, std::size_t n) {
        EXPECT_EQ(table.size(), n);
        std::set<int> seen;
        for (const DesignCommandRow& row : table) EXPECT_TRUE(seen.insert(row.command).second) << row.command;
        for (std::size_t i = 0; i < n; ++i) {
            const DesignCommandRow* row = FindCommand(table, e[i].command);
            ASSERT_NE(row, nullptr) << e[i].command;
            EXPECT_STREQ(row->menuPath, e[i].menu);
            EXPECT_STREQ(row->label, e[i].label);
        }
    };
    check(AashtoCommands(), aashto, std::size(aashto));
    check(DorivizCommands(), doriviz, std::size(doriviz));
    EXPECT_EQ(FindCommand(AashtoCommands(), 32839), nullptr);
    EXPECT_EQ(FindCommand(DorivizCommands(), 32878), nullptr);
}

TEST(DesignCommands, EnableAndCheckRulesOverTheFlags) {
    enum View { A, D };
    struct Case {
        View view;
        int command;
        std::uint32_t flags;
        bool enabled;
        // False covers two situations, a mark that is off and a command that carries no mark,
        // because IsChecked has to answer false for both. The loop over the Doriviz table at the
        // end tells them apart.
        bool checked;
    } cases[] = {
        // Design needs a confirmed data sheet; Results a design.
        {A, 32878, 0, false, false},
        {A, 32878, 1, true, false},
        {A, 32878, 0xFE, false, false},
        {A, 32888, 1, false, false},
        {A, 32888, 2, true, false},
        {D, 32839, 0, false, false},
        {D, 32839, 1, true, false},
        {D, 32888, 0x3D, false, false},
        {D, 32888, 2, true, false},
        // The unit marks.
        {A, 32777, 0, true, true},
        {A, 32778, 0, true, false},
        {A, 32777, 4, true, false},
        {A, 32778, 4, true, true},
        {D, 32777, 4, true, false},
        {D, 32778, 4, true, true},
        // The toggles follow their own flag only.
        {A, 32841, 8, true, true},
        {A, 32841, 0x10, true, false},
        {A, 32842, 0x10, true, true},
        {A, 32842, 8, true, false},
        {D, 32894, 0x10, true, true},
        {D, 32894, 0x20, true, false},
        {D, 32881, 0x20, true, true},
        {D, 32881, 0x08, true, false},
        // Always there.
        {A, 32771, 0, true, false},
        {A, 32893, 0, true, false},
        {D, 32890, 0, true, false},
        {D, 32892, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " flags " + std::to_string(c.flags));
        // The row is used after this statement, so both functions must return tables that live on
        // beyond it.
        const DesignCommandRow* row = FindCommand(c.view == A ? AashtoCommands() : DorivizCommands(), c.command);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(IsEnabled(*row, c.flags), c.enabled);
        EXPECT_EQ(IsChecked(*row, c.flags), c.checked);
    }
    // Only the units and the toggles carry a mark.
    for (const DesignCommandRow& row : DorivizCommands()) {
        // The comparison works both ways: a plain command that gains a mark fails, and so does a
        // unit or toggle command that loses its own.
        const bool mark = row.command == 32777 || row.command == 32778 || row.command == 32894 || row.command == 32881;
        EXPECT_EQ(IsCheckable(row), mark) << row.command;
    }
}

TEST(DesignCommands, UnitsSwitchOnlyFromTheOtherUnits) {
    CDorivizDocData doc;
    doc.SetDefaults();
    EXPECT_FALSE(SwitchUnits(doc, 0));  // already English
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[0], 0.5f);
    EXPECT_TRUE(SwitchUnits(doc, 1));
    EXPECT_TRUE(doc.m_flags & kFlagSI);
    // 0.5 in x 25.4 = 12.7 mm.
    EXPECT_NEAR(doc.m_material.m_thickness[0], 12.7, 1e-5);
    // From psi to kPa this is 13,789,514; a single-precision float of that size moves in steps of
    // 1, which the tolerance allows for.
    EXPECT_NEAR(doc.m_rigidModulus, 2.0e6 * 6.894757, 1.0);
    EXPECT_FALSE(SwitchUnits(doc, 1));  // not twice
    // A second conversion would have given 12.7 x 25.4 = 322.58.
    EXPECT_NEAR(doc.m_material.m_thickness[0], 12.7, 1e-5);
    EXPECT_TRUE(SwitchUnits(doc, 0));
    EXPECT_FALSE(doc.m_flags & kFlagSI);
    EXPECT_NEAR(doc.m_material.m_thickness[0], 0.5, 1e-6);

    CAashtoDocData a;
    a.SetDefaults();
    // Assigning the whole word clears whatever SetDefaults left, so the exact comparisons below
    // see only the flags this test sets.
    a.m_flags = CAashtoDocData::kFlagEsalPage;
    EXPECT_TRUE(SwitchUnits(a, 1));
    EXPECT_EQ(a.m_flags, kFlagSI | CAashtoDocData::kFlagEsalPage);
    EXPECT_NEAR(a.m_roundingUnit, 25.4, 1e-5);
    // The first toggle clears a flag that is set and the second sets one that is clear; the SI
    // flag must survive both.
    ToggleFlag(a, CAashtoDocData::kFlagEsalPage);
    ToggleFlag(a, CAashtoDocData::kFlagRoadbedPage);
    EXPECT_EQ(a.m_flags, kFlagSI | CAashtoDocData::kFlagRoadbedPage);
}

}  // namespace
