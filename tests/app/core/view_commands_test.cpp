// The four kinds' command tables against the commands their menus, toolbar
// buttons and location bar carry: every command is either wired (in the
// table, with a handler) or still pending, never both; what is shown can be
// reached by its mnemonic; toolbar rows are buttons the kind shows.
#include "app/core/commands/view_commands.h"
#include "app/analysis/view/corvex_view.h"
#include "app/backcalc/view/rendal_view.h"
#include "app/core/commands/command_help.h"
#include "app/core/commands/command_ids.h"
#include "app/core/commands/toolbar_buttons.h"
#include "app/design/commands/aashto_commands.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/design/commands/doriviz_commands.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zk::ids;

// The commands each kind's menus, toolbar buttons and location bar carry,
// less the common ones every document window has from the base (Save, Save
// As, Copy, Print, Print Preview, Help Topics).
std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int id = first; id <= last; ++id) v.push_back(id);
    return v;
}

const std::vector<int> kBackcalcCommands = {
    ID_DATA,
    ID_UNITS_ENGLISH,
    ID_UNITS_SI,
    ID_CONVERGENCE_CONTROL,
    ID_SEED_MODULI,
    ID_DEBUG_MODE,
    ID_DEFLECTION_DATA,
    ID_IMPORT_DEFLECTION,
    ID_RUN_RENDAL,
    ID_ERROR_LOG,
    ID_IMPORT_AASHTO,
    ID_IMPORT_ANALYSIS,
    ID_IMPORT_DESIGN,
    ID_ZOOM,
    ID_INDIVIDUAL_BASINS,
    ID_AVERAGE_BASIN,
    ID_REPRESENTATIVE_BASIN,
    ID_DELETE_READINGS,
    ID_DISCARD_DELETIONS,
    ID_NEXT,
    ID_PREVIOUS,
    ID_VIEW_RESULTS,
    ID_VIEW_SUMMARY,
    ID_MODULI_ALL_LAYERS,
    ID_MODULI_SINGLE_LAYER,
    ID_CDF_AC_MODULUS,
    ID_CDF_PEAK_DEFLECTION,
    ID_START_LOCATION_FIELD,
    ID_END_LOCATION_FIELD,
};

std::vector<int> AnalysisCommands() {
    std::vector<int> v = {ID_DATA,           ID_UNITS_ENGLISH,   ID_UNITS_SI,     ID_BOUNDARIES,    ID_MODIFY_MESH,
                          ID_RUN_CORVEX,     ID_RUN_CHEVRON,     ID_PLOT_MESH,    ID_CORVEX_OUTPUT, ID_CORVEX_SUMMARY,
                          ID_CHEVRON_OUTPUT, ID_CHEVRON_SUMMARY, ID_PREVIOUS,     ID_NEXT,          ID_EDIT_UNDO,
                          ID_IMPORT_AASHTO,  ID_IMPORT_BACKCALC, ID_IMPORT_DESIGN};
    for (int id : Range(ID_PLOT_CORVEX_FIRST, ID_PLOT_CORVEX_LAST)) v.push_back(id);
    for (int id : Range(ID_PLOT_CHEVRON_VERTICAL_FIRST, ID_PLOT_CHEVRON_HORIZONTAL_LAST)) v.push_back(id);
    return v;
}

const std::vector<int> kAashtoCommands = {
    ID_IMPORT_ANALYSIS,  ID_IMPORT_BACKCALC, ID_IMPORT_DESIGN, ID_UNITS_ENGLISH, ID_UNITS_SI,
    ID_SEASONAL_MODULUS, ID_COMPUTE_ESAL,    ID_DATA,          ID_AASHTO_DESIGN, ID_VIEW_RESULTS,
};

const std::vector<int> kDesignCommands = {
    ID_IMPORT_BACKCALC, ID_IMPORT_ANALYSIS, ID_IMPORT_AASHTO, ID_UNITS_ENGLISH,  ID_UNITS_SI,
    ID_BOUNDARIES,      ID_DEBUG_MODE,      ID_DATA,          ID_PERFORM_DESIGN, ID_VIEW_RESULTS,
};

// The common menus' own items, by menu, with their mnemonics: a kind's
// item put into one of them must not take a mnemonic already in use.
const std::map<std::string, std::string> kCommonMnemonics = {
    {"File", "nocsaprvfx"}, {"Edit", "c"}, {"View", "ts"}, {"Help", "hac"}};

// One kind's table reduced to what the checks need.
struct Row {
    int id;
    std::string label, menu;
    zk::view::Tool tool;
    bool hasHandler;
    bool hasRule;  // an enable rule
    bool hasWhy;   // what enables it while greyed
};

struct Kind {
    std::string name;
    zk::DocKind kind;
    std::vector<Row> rows;
    std::vector<int> pending;
    std::vector<int> commands;
};

template <class View>
Kind Make(const std::string& name, zk::DocKind kind, std::vector<int> commands) {
    Kind k{name, kind, {}, View::PendingCommands(), std::move(commands)};
    for (const auto& r : View::CommandTable())
        k.rows.push_back(
            Row{r.id, r.label, r.menu, r.tool, r.handler != nullptr, r.enabled != nullptr, r.why != nullptr});
    return k;
}

std::vector<Kind> Kinds() {
    return {
        Make<CRendalView>("Backcalculation", zk::DocKind::Backcalculation, kBackcalcCommands),
        Make<CCorvexView>("Mechanistic Analysis", zk::DocKind::MechanisticAnalysis, AnalysisCommands()),
        Make<zk::design::AashtoViewCommands>("AASHTO Design", zk::DocKind::AashtoDesign, kAashtoCommands),
        Make<zk::design::DorivizViewCommands>("Mechanistic Design", zk::DocKind::MechanisticDesign, kDesignCommands)};
}

bool Contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

TEST(ViewCommandTables, EveryCommandOfAKindIsWiredOrPendingAndNothingElse) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        std::set<int> wired;
        for (const Row& r : k.rows) {
            if (r.id == 0) continue;
            EXPECT_TRUE(wired.insert(r.id).second) << "id " << r.id << " is in the table twice";
            EXPECT_TRUE(r.hasHandler) << "id " << r.id << " is shown but has no handler";
            EXPECT_TRUE(Contains(k.commands, r.id)) << "id " << r.id << " is not a command of this kind";
            EXPECT_FALSE(Contains(k.pending, r.id)) << "id " << r.id << " is wired and still listed as pending";
        }
        for (int id : k.commands)
            EXPECT_TRUE(wired.count(id) || Contains(k.pending, id)) << "id " << id << " is neither wired nor pending";
        for (int id : k.pending) EXPECT_TRUE(Contains(k.commands, id)) << "pending id " << id << " is not this kind's";
    }
}

TEST(ViewCommandTables, ShownRowsCanBeReachedAndToolbarRowsAreTheKindsButtons) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        const auto buttons = zk::toolbar::ViewButtonsFor(k.kind);
        ASSERT_TRUE(buttons.has_value());
        // Mnemonics by menu path: items and submenu titles.
        std::map<std::string, std::map<char, std::string>> used;
        for (const auto& [menu, letters] : kCommonMnemonics)
            for (char c : letters) used[menu][c] = "(common item)";
        auto take = [&](const std::string& menu, const std::string& label) {
            const char m = zk::view::Mnemonic(label);
            EXPECT_NE(m, 0) << "\"" << label << "\" in " << menu << " has no mnemonic";
            if (!m) return;
            auto [it, fresh] = used[menu].emplace(m, label);
            EXPECT_TRUE(fresh || it->second == label)
                << "\"" << label << "\" and \"" << it->second << "\" share '" << m << "' in " << menu;
        };
        for (const Row& r : k.rows) {
            if (r.id == 0) continue;
            EXPECT_TRUE(!r.menu.empty() || r.tool != zk::view::Tool::None)
                << "id " << r.id << " is in neither a menu nor a toolbar";
            if (r.tool == zk::view::Tool::MainToolbar) {
                EXPECT_TRUE(Contains(*buttons, r.id)) << "id " << r.id << " is not a main-toolbar button of this kind";
            }
            if (r.menu.empty()) continue;
            const std::vector<std::string> path = zk::view::MenuPath(r.menu);
            std::string at;
            for (const std::string& level : path) {
                if (!at.empty()) take(at, level);
                at += (at.empty() ? "" : "/") + zk::view::PlainLabel(level);
            }
            take(at, r.label);
        }
    }
}

// The other way round: every view button of the main toolbar is wired by
// the table of a kind that shows it, as a toolbar row.
TEST(ViewCommandTables, EveryViewButtonIsWiredByAKindThatShowsIt) {
    const std::vector<Kind> kinds = Kinds();
    for (int id : zk::toolbar::ViewButtonIds()) {
        SCOPED_TRACE("button " + std::to_string(id));
        int wiredBy = 0;
        for (const Kind& k : kinds) {
            const auto buttons = zk::toolbar::ViewButtonsFor(k.kind);
            ASSERT_TRUE(buttons.has_value());
            const bool shown = Contains(*buttons, id);
            for (const Row& r : k.rows)
                if (r.id == id && r.tool == zk::view::Tool::MainToolbar) {
                    EXPECT_TRUE(shown) << k.name << " wires it but does not show it";
                    if (shown && r.hasHandler) ++wiredBy;
                }
        }
        EXPECT_GT(wiredBy, 0) << "no kind wires it";
    }
}

// Every command a kind shows has a long help of its own for the status
// bar: a sentence, not its label again. A result plot says what it plots,
// from its label, and of which run along which section.
TEST(ViewCommandTables, EveryShownCommandHasItsLongHelp) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        for (const Row& r : k.rows) {
            if (r.id == 0) continue;
            const std::string help = zk::view::CommandHelp(r.id, zk::view::PlainLabel(r.label));
            EXPECT_FALSE(help.empty()) << "\"" << r.label << "\" has no long help";
            EXPECT_NE(help, zk::view::PlainLabel(r.label)) << "\"" << r.label << "\" only repeats its label";
        }
    }
    const struct {
        int id;
        const char* label;
        const char* help;
    } cases[] = {
        {ID_PLOT_MESH, "Plot Mesh", "Plot the finite-element mesh"},
        {ID_CORVEX_V_SHEAR_STRESS, "Shear stresses",
         "Shear stresses of the finite-element analysis along a vertical section"},
        {ID_CORVEX_H_VERTICAL_STRESS, "Compressive (Vertical) stresses",
         "Compressive (Vertical) stresses of the finite-element analysis along a horizontal section"},
        {ID_CHEVRON_V_BULK_STRESS, "Bulk stresses",
         "Bulk stresses of the layered-elastic analysis along a vertical section"},
        {ID_CHEVRON_H_VERTICAL_STRAIN, "Compressive (Vertical) strains",
         "Compressive (Vertical) strains of the layered-elastic analysis along a horizontal section"},
        {ID_FILE_PRINT_PREVIEW, "Print Preview", "Show the page as it will be printed"},
        {12345, "Unknown", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(zk::view::CommandHelp(c.id, c.label), c.help) << c.label;
    // The toolbar's buttons say the same as the commands' menu items.
    for (const zk::toolbar::Button& b : zk::toolbar::Buttons())
        if (b.id != 0) EXPECT_EQ(b.longHelp, zk::view::CommandHelp(b.id)) << b.label;
}

// The keyboard reaches every command: a button of the main toolbar or of
// the location bar is also a menu item, and no key is given to two
// commands of one window (the common items' keys included).
TEST(ViewCommandTables, EveryButtonIsAlsoAMenuItemAndKeysAreUnique) {
    const std::vector<std::string> commonKeys = {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+C", "F1", "Shift+F1"};
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        std::map<std::string, std::string> keys;
        for (const std::string& key : commonKeys) keys[key] = "(common item)";
        for (const Row& r : k.rows) {
            if (r.id == 0) continue;
            if (r.tool != zk::view::Tool::None)
                EXPECT_FALSE(r.menu.empty()) << "button \"" << r.label << "\" has no menu item";
            const std::size_t tab = r.label.find('\t');
            if (tab == std::string::npos) continue;
            const std::string key = r.label.substr(tab + 1);
            auto [it, fresh] = keys.emplace(key, r.label);
            EXPECT_TRUE(fresh) << "\"" << r.label << "\" and \"" << it->second << "\" share " << key;
        }
    }
}

// A command that can be greyed says what enables it: every row with an
// enable rule has a reason.
TEST(ViewCommandTables, EveryGreyableCommandSaysWhatEnablesIt) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        for (const Row& r : k.rows)
            if (r.id != 0) {
                EXPECT_EQ(r.hasRule, r.hasWhy) << "\"" << r.label << "\"";
            }
    }
}

// In every state of a table of states, a greyed command's reason is a
// sentence of its own (never empty, never just its long help).
template <class View, class State>
void ReasonsWhereGreyed(const std::vector<std::uint32_t>& flagWords, const std::vector<State>& states) {
    for (const auto& r : View::CommandTable()) {
        if (r.id == 0 || !r.enabled) continue;
        int greyed = 0;
        for (std::uint32_t f : flagWords)
            for (const State& s : states) {
                if (r.enabled(f, s)) continue;
                ++greyed;
                ASSERT_TRUE(r.why) << r.label;
                const std::string why = r.why(f, s);
                EXPECT_FALSE(why.empty()) << r.label;
                EXPECT_NE(why, zk::view::CommandHelp(r.id, zk::view::PlainLabel(r.label))) << r.label;
            }
        EXPECT_GT(greyed, 0) << r.label << " is never greyed in the states tried";
    }
}

TEST(ViewCommandTables, GreyedCommandsGiveTheirReasonInEveryState) {
    {
        SCOPED_TRACE("Backcalculation");
        std::vector<RendalViewState> states;
        for (int mode = 0; mode <= 8; ++mode)
            for (bool open : {true, false}) {
                RendalViewState s;
                s.mode = static_cast<BkPlotMode>(mode);
                s.locationsOpen = open;
                s.SetPage(mode == 2 ? 1 : 2, mode == 0 ? 1 : 3);
                s.docFirst = 0;
                s.docLast = mode;
                states.push_back(s);
            }
        ReasonsWhereGreyed<CRendalView>({0u, kFlagAccepted, kFlagAccepted | kFlagDeflectionData,
                                         kFlagAccepted | kFlagDeflectionData | kFlagResults},
                                        states);
    }
    {
        SCOPED_TRACE("Mechanistic Analysis");
        std::vector<zk::analysis::CorvexCommandState> states(3);
        states[1].plot.section = 1;
        states[1].plot.sectionCount = 1;
        states[1].modified = true;
        states[2].plot.section = 2;
        states[2].plot.sectionCount = 2;
        states[2].hasFile = true;
        ReasonsWhereGreyed<CCorvexView>({0u, kFlagAccepted}, states);
    }
}

TEST(ViewCommands, LabelsMenusAndMnemonics) {
    struct Case {
        const char* label;
        const char* plain;
        char mnemonic;
    };
    const Case cases[] = {
        {"&Data...\tCtrl+D", "Data...", 'd'},
        {"Run &RENDAL", "Run RENDAL", 'r'},
        {"Fish && &Chips", "Fish & Chips", 'c'},
        {"No mnemonic", "No mnemonic", 0},
        {"Tab\t&Late", "Tab", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zk::view::PlainLabel(c.label), c.plain) << c.label;
        EXPECT_EQ(zk::view::Mnemonic(c.label), c.mnemonic) << c.label;
    }
    EXPECT_EQ(zk::view::MenuPath("&Analysis/&Units"), (std::vector<std::string>{"&Analysis", "&Units"}));
    EXPECT_EQ(zk::view::MenuPath("&File"), (std::vector<std::string>{"&File"}));
}

// A table bound to an object: the rules read the flags and state as they
// are when asked, the handler reaches the object, and a separator has none.
struct FakeState {
    int page = 1;
};
struct FakeView {
    int runs = 0;
    void Run() { ++runs; }
};

TEST(ViewCommands, BoundRowsAskTheirRulesEachTime) {
    using R = zk::view::CommandRow<FakeState, FakeView>;
    const zk::view::CommandTable<FakeState, FakeView> table = {
        R{1, "&Next", "&View", zk::view::Tool::MainToolbar,
          [](std::uint32_t, const FakeState& s) { return s.page < 3; }, nullptr, &FakeView::Run},
        zk::view::Separator<FakeState, FakeView>("&View"),
        R{2, "&SI", "&Analysis/&Units", zk::view::Tool::None, nullptr,
          [](std::uint32_t flags, const FakeState&) { return (flags & 4) != 0; }, &FakeView::Run},
    };
    FakeView view;
    FakeState state;
    std::uint32_t flags = 0;
    const auto bound = zk::view::Bind<FakeState, FakeView>(
        table, &view, [&] { return flags; }, [&]() -> const FakeState& { return state; });
    ASSERT_EQ(bound.size(), 3u);
    EXPECT_TRUE(bound[0].enabled());
    state.page = 3;
    EXPECT_FALSE(bound[0].enabled());
    EXPECT_FALSE(bound[0].checkItem);
    EXPECT_FALSE(bound[1].run);
    EXPECT_TRUE(bound[2].checkItem);
    EXPECT_TRUE(bound[2].enabled());
    EXPECT_FALSE(bound[2].checked());
    flags = 4;
    EXPECT_TRUE(bound[2].checked());
    bound[0].run();
    bound[2].run();
    EXPECT_EQ(view.runs, 2);
}

}  // namespace
