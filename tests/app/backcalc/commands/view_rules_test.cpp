// The Backcalculation view's state changes and command rules, as tables.
#include "app/backcalc/commands/view_state.h"
#include "app/core/documents/rendal_doc_data.h"
#include "tests/app/backcalc/commands/view_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

namespace T = zk::bk::view_text;
using M = BkPlotMode;

// Checks the state changes of the Backcalculation view and the rules that enable its commands, on
// plain values built in memory. Doc and View build the document facts and the view state. The zoom
// and show functions change a state in place, and zooming and the average and representative
// basins also return the messages to show. The enable rules only read their arguments and answer
// true or false. The later tests reach the same kind of rules by command id, through the rows of
// the command table, so a row holding the wrong rule fails there.
RendalDocFacts Doc(std::uint32_t flags, int first = 0, int last = 0) { return RendalDocFacts{flags, first, last}; }

using bk_test::View;

// The plot decides how a range is read. Outside the moduli plots, equal ends give one basin cut to
// the readings, rising ends a profile, and falling ends the whole profile with a message. The
// moduli plots keep their mode and cut the range to the analysed segment: with 5 to 15 analysed, 2
// to 20 becomes 5 to 15, and location 22 becomes 15.
TEST(Zoom, FollowsTheLocationBarRules) {
    struct Case {
        const char* what;
        RendalViewState view;
        // Locations count from 0, so with n = 10 the last one is 9, and a request for 12 ends
        // there.
        int a, b, n;
        RendalDocFacts doc;
        M mode;
        // Both are -1 when the whole profile is shown, which is a marker and not a location.
        int first, last;
        bool rangeMessage;
    } cases[] = {
        {"a = b beyond the readings: the last location", View(M::Profile), 12, 12, 10, Doc(0), M::IndividualBasin, 9, 9,
         false},
        {"a = b before the readings: the first", View(M::Profile), -3, -3, 10, Doc(0), M::IndividualBasin, 0, 0, false},
        {"a = b inside", View(M::AverageBasin), 4, 4, 10, Doc(0), M::IndividualBasin, 4, 4, false},
        {"b below a: the whole profile", View(M::IndividualBasin, 2, 2), 5, 3, 10, Doc(0), M::Profile, -1, -1, true},
        {"a below b: a profile", View(M::IndividualBasin, 2, 2), 3, 7, 10, Doc(0), M::Profile, 3, 7, false},
        {"moduli: cut to the analysed segment", View(M::LayerModuli, 5, 15), 2, 20, 30, Doc(kFlagResults, 5, 15),
         M::LayerModuli, 5, 15, false},
        {"moduli: inside stays", View(M::ModuliVariation, 5, 15), 7, 9, 30, Doc(kFlagResults, 5, 15),
         M::ModuliVariation, 7, 9, false},
        {"moduli: b below a gives the analysed segment", View(M::LayerModuli, 6, 8), 9, 7, 30, Doc(kFlagResults, 5, 15),
         M::LayerModuli, 5, 15, true},
        {"moduli: one location before the segment", View(M::LayerModuli, 5, 15), 1, 1, 30, Doc(kFlagResults, 5, 15),
         M::LayerModuli, 5, 5, false},
        {"moduli: one location after the segment", View(M::LayerModuli, 5, 15), 22, 22, 30, Doc(kFlagResults, 5, 15),
         M::LayerModuli, 15, 15, false},
    };
    for (const Case& c : cases) {
        // ApplyZoom changes the state it is given, so each case works on a copy and the const
        // table stays as written.
        RendalViewState v = c.view;
        // The last argument says whether there are deletions to warn of. With false, the range
        // message is the only one a case can return, which is why the count below is 0 or 1.
        const auto messages = ApplyZoom(v, c.a, c.b, c.n, c.doc, false);
        EXPECT_EQ(v.mode, c.mode) << c.what;
        EXPECT_EQ(v.first, c.first) << c.what;
        EXPECT_EQ(v.last, c.last) << c.what;
        EXPECT_EQ(messages.size(), c.rangeMessage ? 1u : 0u) << c.what;
        // EXPECT_EQ does not stop the test when the count is wrong, so the empty check keeps
        // messages[0] from reading past the end.
        if (c.rangeMessage && !messages.empty()) {
            EXPECT_EQ(messages[0], (ViewMessage{T::kRangeIncorrect, T::kInputErrorTitle})) << c.what;
        }
    }
}

// The order of the messages matters: the warning about deletions comes before the complaint about
// the range.
TEST(Zoom, PagesRestartOutsideTheModuliPlotsAndDeletionsAreWarnedFirst) {
    RendalViewState v = View(M::IndividualBasin, 0, 9, 4, 10);
    // The ends fall from 5 to 3 and deletions are present, so this one call has to return both
    // messages. It also leaves page 4 of 10 for the single page of the whole profile.
    auto messages = ApplyZoom(v, 5, 3, 10, Doc(0), true);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], (ViewMessage{T::kZoomDeletions, T::kWarningTitle}));
    EXPECT_EQ(messages[1].text, T::kRangeIncorrect);
    EXPECT_EQ(v.page, 1);
    EXPECT_EQ(v.pageCount, 1);

    RendalViewState layers = View(M::LayerModuli, 5, 15, 2, 3);
    // The pages of a layer plot are layers and not locations, so narrowing 5 to 15 down to 6 to 9
    // must not move the user to another layer.
    ApplyZoom(layers, 6, 9, 30, Doc(kFlagResults, 5, 15), false);
    EXPECT_EQ(layers.page, 2);  // still layer 2 of 3
    EXPECT_EQ(layers.pageCount, 3);
}

TEST(BasinViews, IndividualBasinsPageThroughTheSegmentAndTheOthersWarnOfDeletions) {
    RendalViewState v = View(M::Profile);  // the whole range after an import
    // A first location of -1 stands for the whole range, which has to become real ends before
    // pages can be counted: 0 to 29, one page for each of the 30 locations.
    ShowIndividualBasins(v, 30);
    EXPECT_EQ(v.mode, M::IndividualBasin);
    EXPECT_EQ(v.first, 0);
    EXPECT_EQ(v.last, 29);
    EXPECT_EQ(v.pageCount, 30);

    RendalViewState zoomed = View(M::Profile, 4, 8);
    // A segment already zoomed to is kept, both ends included: 4 to 8 gives 8 - 4 + 1 = 5 pages.
    ShowIndividualBasins(zoomed, 30);
    EXPECT_EQ(zoomed.pageCount, 5);

    RendalViewState a = View(M::IndividualBasin, 0, 9, 3, 10);
    auto messages = ShowAverageBasin(a, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (ViewMessage{T::kAverageDeletions, T::kWarningTitle}));
    EXPECT_EQ(a.mode, M::AverageBasin);
    EXPECT_EQ(a.pageCount, 1);
    // The same state goes on from the average basin to the representative one. Without deletions
    // the mode still changes, but no message is returned.
    EXPECT_TRUE(ShowRepresentativeBasin(a, false).empty());
    EXPECT_EQ(a.mode, M::RepresentativeBasin);
    EXPECT_EQ(ShowRepresentativeBasin(a, true)[0].text, T::kRepresentativeDeletions);
}

TEST(ImportAndTypedData, OneLocationShowsItsBasinMoreShowTheProfile) {
    RendalViewState v;
    ShowImportedData(v, 1);
    EXPECT_EQ(v.mode, M::IndividualBasin);
    EXPECT_EQ(v.first, 0);
    EXPECT_EQ(v.last, 0);
    // The state still holds the segment 0 to 0 of the import before. The new import has to replace
    // it with -1, or the profile would show one location only.
    ShowImportedData(v, 30);
    EXPECT_EQ(v.mode, M::Profile);
    EXPECT_EQ(v.first, -1);

    RendalViewState none;
    // Typed data opens the basins, one page for each of the 6 locations, when no deflection plot
    // is shown yet. A state already on the profile keeps its mode, as the second half checks.
    ShowTypedData(none, 6);
    EXPECT_EQ(none.mode, M::IndividualBasin);
    EXPECT_EQ(none.pageCount, 6);
    RendalViewState profile = View(M::Profile, 2, 4);
    ShowTypedData(profile, 6);
    EXPECT_EQ(profile.mode, M::Profile);  // a deflection plot stays
}

// A greyed Run RENDAL says what enables it, where the user looks (its
// button's tip, the status line); an enabled one says what it does. The
// text and the enable rule agree in every state.
TEST(EnableRules, RunRendalHintNamesWhatEnablesTheRun) {
    // The hint names the first thing still lacking, in the order sheet, readings, basin view. Both
    // flags are set here so that the cases using them depend on the view alone.
    const std::uint32_t data = kFlagAccepted | kFlagDeflectionData;
    struct Case {
        const char* what;
        RendalDocFacts doc;
        RendalViewState view;
        const char* hint;
    } cases[] = {
        {"a new document", Doc(0), View(M::None),
         "Run RENDAL needs the data sheet (Analysis > Data...), then deflection data"},
        {"sheet accepted, no readings", Doc(kFlagAccepted), View(M::None),
         "Run RENDAL needs deflection data: Analysis > Import Deflection Data..."},
        {"after an import: the profile", Doc(data), View(M::Profile),
         "Run RENDAL needs a basin view: Locations > Individual, Representative or Average basin (Ctrl+1, 2, 3)"},
        {"a result plot", Doc(data | kFlagResults), View(M::LayerModuli),
         "Run RENDAL needs a basin view: Locations > Individual, Representative or Average basin (Ctrl+1, 2, 3)"},
        {"individual basins", Doc(data), View(M::IndividualBasin), "Run RENDAL on the basin shown"},
        {"the average basin", Doc(data), View(M::AverageBasin), "Run RENDAL on the basin shown"},
        {"the representative basin", Doc(data), View(M::RepresentativeBasin), "Run RENDAL on the basin shown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunRendalHint(c.doc, c.view), c.hint) << c.what;
        // The expected enable state is derived from the hint's text, so that the two cannot drift
        // apart. A new wording for the enabled hint has to be changed in this comparison as well
        // as in the table. The std::string compares the characters and not the addresses of the
        // literals.
        EXPECT_EQ(zk::bk::rules::RunRendal(c.doc, c.view), std::string(c.hint) == "Run RENDAL on the basin shown")
            << c.what;
    }
}

// Segments count both ends, so 0 to 2 is three locations. The limits are tried on either side: the
// summary opens at 3 and not at 2, all layers at 2 and not at 1, the CDF plots at 10 and not at 9.
// The run rule is true here without the accepted flag: it looks at the readings and the view.
TEST(EnableRules, FollowFlagsSegmentAndView) {
    const std::uint32_t R = kFlagResults;
    struct Case {
        const char* what;
        bool actual, expected;
    } cases[] = {
        {"deflection data needs an accepted sheet", zk::bk::rules::DeflectionCommands(Doc(0)), false},
        {"deflection data after the sheet", zk::bk::rules::DeflectionCommands(Doc(kFlagAccepted)), true},
        {"run needs readings", zk::bk::rules::RunRendal(Doc(0), View(M::IndividualBasin)), false},
        {"run from a basin", zk::bk::rules::RunRendal(Doc(kFlagDeflectionData), View(M::IndividualBasin)), true},
        {"run from the average", zk::bk::rules::RunRendal(Doc(kFlagDeflectionData), View(M::AverageBasin)), true},
        {"run from the representative",
         zk::bk::rules::RunRendal(Doc(kFlagDeflectionData), View(M::RepresentativeBasin)), true},
        {"no run from the profile", zk::bk::rules::RunRendal(Doc(kFlagDeflectionData), View(M::Profile)), false},
        {"no run from a result plot", zk::bk::rules::RunRendal(Doc(kFlagDeflectionData), View(M::ModuliVariation)),
         false},
        {"basins from the profile", zk::bk::rules::BasinCommands(View(M::Profile)), true},
        {"no basins from the picture", zk::bk::rules::BasinCommands(View(M::None)), false},
        {"no basins from results", zk::bk::rules::BasinCommands(View(M::LayerModuli)), false},
        {"delete in the individual basins", zk::bk::rules::DeletionCommands(View(M::IndividualBasin)), true},
        {"no delete in the average", zk::bk::rules::DeletionCommands(View(M::AverageBasin)), false},
        {"next below the last page", zk::bk::rules::Next(View(M::IndividualBasin, 0, 9, 9, 10)), true},
        {"no next on the last page", zk::bk::rules::Next(View(M::IndividualBasin, 0, 9, 10, 10)), false},
        {"no previous on page 1", zk::bk::rules::Previous(View(M::IndividualBasin, 0, 9, 1, 10)), false},
        {"previous on page 2", zk::bk::rules::Previous(View(M::IndividualBasin, 0, 9, 2, 10)), true},
        {"output needs results", zk::bk::rules::Output(Doc(0, 0, 20)), false},
        {"output with results", zk::bk::rules::Output(Doc(R)), true},
        {"summary over 3 locations", zk::bk::rules::Summary(Doc(R, 0, 2)), true},
        {"no summary over 2", zk::bk::rules::Summary(Doc(R, 0, 1)), false},
        {"all layers over 2", zk::bk::rules::ModuliAllLayers(Doc(R, 0, 1)), true},
        {"no all layers over 1", zk::bk::rules::ModuliAllLayers(Doc(R, 3, 3)), false},
        {"single layer over 1", zk::bk::rules::ModuliSingleLayer(Doc(R, 3, 3)), true},
        {"no single layer without results", zk::bk::rules::ModuliSingleLayer(Doc(0, 0, 20)), false},
        {"CDF over 10", zk::bk::rules::Cdf(Doc(R, 0, 9)), true},
        {"no CDF over 9", zk::bk::rules::Cdf(Doc(R, 0, 8)), false},
        {"English mark", zk::bk::rules::EnglishChecked(Doc(0)), true},
        {"SI mark", zk::bk::rules::SIChecked(Doc(kFlagSI)), true},
        {"no English mark in SI", zk::bk::rules::EnglishChecked(Doc(kFlagSI)), false},
    };
    // The rules were already called while the table was filled, so the loop only compares the
    // stored answers.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(ResultViews, TakeTheAnalysedSegmentAndTheirPages) {
    RendalViewState v = View(M::IndividualBasin, 2, 3, 2, 2);
    // The result plot drops the segment 2 to 3 and page 2 of the basin view. It takes 4 to 20 from
    // the document, starts at page 1, and has one page for each of the 4 layers passed in.
    ShowLayerModuli(v, Doc(kFlagResults, 4, 20), 4);
    EXPECT_EQ(v.mode, M::LayerModuli);
    EXPECT_EQ(v.first, 4);
    EXPECT_EQ(v.last, 20);
    EXPECT_EQ(v.page, 1);
    EXPECT_EQ(v.pageCount, 4);
    // Run on the state the layer plot left, so the 4 pages have to fall back to 1. The location
    // bar goes with this plot and returns with the moduli variation below.
    ShowCdf(v, Doc(kFlagResults, 4, 20), M::PeakDeflectionCdf);
    EXPECT_EQ(v.mode, M::PeakDeflectionCdf);
    EXPECT_EQ(v.pageCount, 1);
    EXPECT_FALSE(v.ShowsLocationBar());
    ShowModuliVariation(v, Doc(kFlagResults, 4, 20));
    EXPECT_TRUE(v.ShowsLocationBar());
    // These codes do not follow the Ctrl+1, 2, 3 order of the basin commands: representative is 1
    // and individual is 2.
    EXPECT_EQ(BasinCodeOf(M::RepresentativeBasin), 1);
    EXPECT_EQ(BasinCodeOf(M::IndividualBasin), 2);
    EXPECT_EQ(BasinCodeOf(M::AverageBasin), 3);
}

}  // namespace

#include "app/backcalc/commands/bk_command_table.h"
#include "app/core/commands/command_ids.h"

namespace {

// The table's row of command `id`; null when the view has none.
const zk::bk::CommandRow* RowOf(int id) {
    // The row is taken by reference because its address is returned; the address of a loop copy
    // would dangle. Separators share the id 0, so this lookup is of use for real commands only.
    for (const auto& row : zk::bk::BkCommandTable())
        if (row.id == id) return &row;
    return nullptr;
}

// A row without an enable rule counts as enabled, while an id without a row counts as disabled. A
// false answer alone therefore does not show that the command exists.
bool Enabled(int id, std::uint32_t flags, const RendalViewState& view) {
    const zk::bk::CommandRow* row = RowOf(id);
    return row && (!row->enabled || row->enabled(flags, view));
}

// The default is the opposite of Enabled: a row without a mark rule is never checked. The view
// state passed is a default one, so the flags decide.
bool Checked(int id, std::uint32_t flags) {
    const zk::bk::CommandRow* row = RowOf(id);
    return row && row->checked && row->checked(flags, RendalViewState());
}

// Each command of the view's table, through the rule its row holds.
TEST(EnableRules, EveryCommandAsksItsRule) {
    using namespace zk::ids;
    const std::uint32_t none = 0;
    const std::uint32_t ran = kFlagAccepted | kFlagResults | kFlagDeflectionData;
    // Page 1 of 12 makes Next available and Previous not, which the table below expects.
    RendalViewState basin = View(M::IndividualBasin, 0, 11, 1, 12);
    basin.docFirst = 0;  // the analysed segment of the run
    basin.docLast = 11;
    const RendalViewState picture = View(M::None);
    struct Case {
        int command;
        // The two columns are the ends of a session: no flags with no plot, and a finished run
        // seen from its basins.
        bool withNothing, afterARun;  // (none, picture) and (ran, basin)
    } cases[] = {
        {ID_DATA, true, true},
        {ID_DEFLECTION_DATA, false, true},
        {ID_IMPORT_DEFLECTION, false, true},
        {ID_RUN_RENDAL, false, true},
        {ID_ERROR_LOG, true, true},
        {ID_INDIVIDUAL_BASINS, false, true},
        {ID_AVERAGE_BASIN, false, true},
        {ID_REPRESENTATIVE_BASIN, false, true},
        {ID_DELETE_READINGS, false, true},
        {ID_DISCARD_DELETIONS, false, true},
        {ID_ZOOM, false, true},  // its button shows with the location bar only; so does its menu item
        {ID_START_LOCATION_FIELD, false, true},
        {ID_END_LOCATION_FIELD, false, true},
        {ID_NEXT, false, true},
        {ID_PREVIOUS, false, false},
        {ID_VIEW_RESULTS, false, true},
        {ID_VIEW_SUMMARY, false, true},
        {ID_MODULI_ALL_LAYERS, false, true},
        {ID_MODULI_SINGLE_LAYER, false, true},
        {ID_CDF_AC_MODULUS, false, true},
        {ID_CDF_PEAK_DEFLECTION, false, true},
        {ID_IMPORT_AASHTO, true, true},
        {ID_IMPORT_ANALYSIS, true, true},
        {ID_IMPORT_DESIGN, true, true},
        {ID_UNITS_ENGLISH, true, true},
        {ID_UNITS_SI, true, true},
        {ID_CONVERGENCE_CONTROL, true, true},
        {ID_SEED_MODULI, true, true},
        {ID_DEBUG_MODE, true, true},
    };
    for (const Case& c : cases) {
        // Enabled answers false for a missing row, so without this check a command expected false
        // in both columns, such as ID_PREVIOUS, would pass with no row at all.
        ASSERT_NE(RowOf(c.command), nullptr) << c.command;
        EXPECT_EQ(Enabled(c.command, none, picture), c.withNothing) << c.command;
        EXPECT_EQ(Enabled(c.command, ran, basin), c.afterARun) << c.command;
    }
    // The two unit marks read one flag from opposite sides: English is marked while kFlagSI is
    // clear, so a document without flags is an English one.
    EXPECT_TRUE(Checked(ID_UNITS_ENGLISH, none));
    EXPECT_FALSE(Checked(ID_UNITS_SI, none));
    EXPECT_FALSE(Checked(ID_UNITS_ENGLISH, kFlagSI));
    EXPECT_TRUE(Checked(ID_UNITS_SI, kFlagSI));
    EXPECT_TRUE(Checked(ID_CONVERGENCE_CONTROL, kFlagConvergence));
    EXPECT_TRUE(Checked(ID_SEED_MODULI, kFlagSeedModuli));
    EXPECT_TRUE(Checked(ID_DEBUG_MODE, kFlagDebugMode));
    // The flags of the other two toggles are set here, to show that each mark reads its own bit.
    EXPECT_FALSE(Checked(ID_CONVERGENCE_CONTROL, kFlagSeedModuli | kFlagDebugMode));
    // Even with all 32 bits set this command shows no mark, because its row carries no mark rule.
    EXPECT_FALSE(Checked(ID_DATA, 0xFFFFFFFFu));
    // The rules read the analysed segment the state carries.
    RendalViewState s = basin;
    // The segment 2 to 11 holds exactly the 10 locations a CDF plot needs. Moving the start to 3
    // leaves 9 and turns the command off, though flags and plot stay the same.
    s.docFirst = 2;
    s.docLast = 11;
    EXPECT_TRUE(Enabled(ID_CDF_AC_MODULUS, kFlagResults, s));
    s.docFirst = 3;
    EXPECT_FALSE(Enabled(ID_CDF_AC_MODULUS, kFlagResults, s));
}

// Every row but a separator has its handler; check items are the units and
// the advanced toggles only.
TEST(CommandTable, EveryRowHasAHandlerAndOnlyTheTogglesCarryAMark) {
    using namespace zk::ids;
    // A new check item in the command table has to be added here too, or the comparison in the
    // loop fails for its row.
    const int toggles[] = {ID_UNITS_ENGLISH, ID_UNITS_SI, ID_CONVERGENCE_CONTROL, ID_SEED_MODULI, ID_DEBUG_MODE};
    int separators = 0;
    for (const auto& row : zk::bk::BkCommandTable()) {
        if (row.id == 0) {
            ++separators;
            EXPECT_EQ(row.handler, nullptr);
            // A separator has no handler, so it must not reach the checks for commands below.
            continue;
        }
        EXPECT_NE(row.handler, nullptr) << row.label;
        const bool toggle = std::find(std::begin(toggles), std::end(toggles), row.id) != std::end(toggles);
        // This works both ways: a toggle without a mark rule fails, and so does any other command
        // that has one.
        EXPECT_EQ(row.checked != nullptr, toggle) << row.label;
    }
    // The count is exact, so adding or removing a separator in the table means changing it here.
    EXPECT_EQ(separators, 6);
    EXPECT_TRUE(zk::bk::BkPendingCommands().empty());
}

}  // namespace
