/*
 * Builds a single table of command rows, each tying an id and its menu text to an enable rule, a
 * check rule, a handler and a reason text, and looks rows up by id. The rules and reasons read
 * only the flags word and the CorvexCommandState they are given, so they hold no state of their
 * own. BuildTable lays down the fixed rows, then one row for each entry of ResultPlotKinds(), then
 * Previous and Next. CorvexViewModel finds its row through FindCorvexCommand and asks RowEnabled
 * or RowChecked about it. A reason function makes sense only after the rule of the same stem has
 * returned false.
 */
#include "app/analysis/commands/corvex_commands.h"

#include "app/analysis/commands/corvex_view_model.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/core/commands/command_ids.h"
#include "app/core/documents/corvex_doc_data.h"

#include <array>
#include <cstddef>
#include <utility>

namespace zk::analysis {

bool MeshDefined(std::uint32_t flags, const CorvexCommandState&) { return (flags & kFlagAccepted) != 0; }
bool FeResults(std::uint32_t flags, const CorvexCommandState&) { return (flags & kFlagResults) != 0; }
bool ChevronAllowed(std::uint32_t flags, const CorvexCommandState&) { return (flags & kCorvexFlagChevronAllowed) != 0; }
bool ChevronResults(std::uint32_t flags, const CorvexCommandState&) { return (flags & kCorvexFlagChevronResults) != 0; }
// Sections count from 1: at section 1 of 3 this is false and NotLastSection is true, at 3 of 3 it
// is the other way round, and at 1 of 1 both are false.
bool NotFirstSection(std::uint32_t, const CorvexCommandState& s) { return s.plot.section > 1; }
bool NotLastSection(std::uint32_t, const CorvexCommandState& s) { return s.plot.section < s.plot.sectionCount; }
bool SomethingPlotted(std::uint32_t, const CorvexCommandState& s) { return s.plot.plotKind != kPlotNothing; }
bool RevertibleChanges(std::uint32_t, const CorvexCommandState& s) { return s.modified && s.hasFile; }

std::string MeshDefinedWhy(std::uint32_t, const CorvexCommandState&) {
    return "Needs the data sheet accepted first: Analysis > Data... (Ctrl+D)";
}
std::string FeResultsWhy(std::uint32_t, const CorvexCommandState&) {
    return "Needs the results of a finite-element run: Analysis > Corvex > Run";
}
std::string ChevronAllowedWhy(std::uint32_t flags, const CorvexCommandState& s) {
    // Both flags can be clear at once, so the data sheet comes first: advice about the layers is
    // of use only once the sheet has been accepted.
    if (!MeshDefined(flags, s)) return "Run Chevron needs the data sheet accepted first: Analysis > Data... (Ctrl+D)";
    return "Run Chevron needs at most 5 layers, all linear elastic, none granular: Analysis > Data...";
}
std::string ChevronResultsWhy(std::uint32_t, const CorvexCommandState&) {
    return "Needs the results of a layered-elastic run: Analysis > Run Chevron";
}
std::string NotFirstSectionWhy(std::uint32_t, const CorvexCommandState& s) {
    // With one section Next is greyed as well, so the count is tested before the text that sends
    // the user to View > Next. At section 1 of 3 the second text applies.
    if (s.plot.sectionCount <= 1) return "The plot shown has one section";
    return "This is the first section: View > Next goes on";
}
std::string NotLastSectionWhy(std::uint32_t, const CorvexCommandState& s) {
    if (s.plot.sectionCount <= 1) return "The plot shown has one section";
    return "This is the last section: View > Previous goes back";
}
std::string RevertibleChangesWhy(std::uint32_t, const CorvexCommandState& s) {
    // The rule fails for want of a file or for want of changes. The missing file is told first,
    // because a new document with edits would otherwise be told that nothing has changed.
    if (!s.hasFile) return "Undo goes back to the saved file: the document has none yet (File > Save)";
    return "Nothing changed since the document was last saved";
}

// This rule and SIUnits test the same bit in opposite senses, so exactly one of the two unit items
// is checked at a time.
bool EnglishUnits(std::uint32_t flags, const CorvexCommandState&) { return (flags & kFlagSI) == 0; }
bool SIUnits(std::uint32_t flags, const CorvexCommandState&) { return (flags & kFlagSI) != 0; }
bool BoundaryPage(std::uint32_t flags, const CorvexCommandState&) { return (flags & kCorvexFlagBoundaryPage) != 0; }

namespace {

using namespace zk::ids;
using zk::view::Tool;
using M = CorvexViewModel;
using Handler = void (M::*)();

// Both ends belong to the range, hence the + 1: kinds 2 to 35 give 34 handlers.
constexpr std::size_t kPlotCount = kLastResultPlot - kFirstResultPlot + 1;

// One handler per result plot kind, kinds 2 to 35 in order.
template <std::size_t... I>
std::array<Handler, kPlotCount> MakePlotHandlers(std::index_sequence<I...>) {
    return {{&M::OnResultPlot<kFirstResultPlot + static_cast<int>(I)>...}};
}

CorvexCommandTable BuildTable() {
    // The fields run: id, label with its shortcut after the tab, menu path with submenus divided
    // by slashes, toolbar, enable rule, check rule, handler, reason. A row with an enable rule
    // also gives the reason for it; one with a null enable rule leaves the reason out.
    CorvexCommandTable t = {
        {ID_IMPORT_AASHTO, "&AASHTO Design...", "&File/&Import", Tool::None, nullptr, nullptr, &M::OnImportAashto},
        {ID_IMPORT_BACKCALC, "&Backcalculation...", "&File/&Import", Tool::None, nullptr, nullptr,
         &M::OnImportBackcalculation},
        {ID_IMPORT_DESIGN, "Mechanistic &Design...", "&File/&Import", Tool::None, nullptr, nullptr,
         &M::OnImportMechanisticDesign},
        // Undo goes back to the saved file; the menu item is what gives
        // Ctrl+Z (and a user the command).
        {ID_EDIT_UNDO, "&Undo\tCtrl+Z", "&Edit", Tool::None, RevertibleChanges, nullptr, &M::OnUndo, RevertibleChangesWhy},
        {ID_DATA, "&Data...\tCtrl+D", "&Analysis", Tool::MainToolbar, nullptr, nullptr, &M::OnData},
        {ID_UNITS_ENGLISH, "&English", "&Analysis/&Units", Tool::None, nullptr, EnglishUnits, &M::OnUnitsEnglish},
        {ID_UNITS_SI, "&SI", "&Analysis/&Units", Tool::None, nullptr, SIUnits, &M::OnUnitsSI},
        {ID_BOUNDARIES, "&Boundaries", "&Analysis/Ad&vanced", Tool::None, nullptr, BoundaryPage, &M::OnBoundaries},
        {ID_MODIFY_MESH, "&Modify Mesh...", "&Analysis/C&orvex", Tool::MainToolbar, MeshDefined, nullptr,
         &M::OnModifyMesh, MeshDefinedWhy},
        {ID_RUN_CORVEX, "&Run", "&Analysis/C&orvex", Tool::MainToolbar, MeshDefined, nullptr, &M::OnRunCorvex,
         MeshDefinedWhy},
        {ID_RUN_CHEVRON, "Run &Chevron", "&Analysis", Tool::MainToolbar, ChevronAllowed, nullptr, &M::OnRunChevron,
         ChevronAllowedWhy},
        {ID_PLOT_MESH, "Plot &Mesh", "&View", Tool::None, MeshDefined, nullptr, &M::OnPlotMesh, MeshDefinedWhy},
        {ID_CORVEX_OUTPUT, "&Output", "&View/&Corvex Results", Tool::None, FeResults, nullptr, &M::OnCorvexOutput,
         FeResultsWhy},
        {ID_CORVEX_SUMMARY, "&Summary", "&View/&Corvex Results", Tool::None, FeResults, nullptr, &M::OnCorvexSummary,
         FeResultsWhy},
        {ID_CHEVRON_OUTPUT, "&Output", "&View/C&hevron Results", Tool::None, ChevronResults, nullptr,
         &M::OnChevronOutput, ChevronResultsWhy},
        {ID_CHEVRON_SUMMARY, "&Summary", "&View/C&hevron Results", Tool::None, ChevronResults, nullptr,
         &M::OnChevronSummary, ChevronResultsWhy},
    };
    static const std::array<Handler, kPlotCount> plotHandlers =
        MakePlotHandlers(std::make_index_sequence<kPlotCount>());
    for (const ResultPlotKind& k : ResultPlotKinds()) {
        // The source settles the submenu, the enable rule and the reason together, so a Chevron
        // plot waits on the Chevron results flag alone, whatever the finite-element flag says.
        const bool chevron = k.source == PlotSource::Chevron;
        const char* path = chevron ? (k.horizontal ? "&View/Plot Chevron Res&ults/&Horizontal Sections"
                                                   : "&View/Plot Chevron Res&ults/&Vertical Sections")
                                   : (k.horizontal ? "&View/Plot C&orvex Results/&Horizontal Sections"
                                                   : "&View/Plot C&orvex Results/&Vertical Sections");
        // The handler is picked by k.kind and not by the row's position, so the kinds may be
        // listed in another order. Kind 2 takes index 0 and kind 35 index 33. The array does not
        // check its index, so a kind outside kFirstResultPlot to kLastResultPlot must not appear
        // in the list.
        t.push_back({k.command, k.menuItem, path, Tool::None, chevron ? ChevronResults : FeResults, nullptr,
                     plotHandlers[static_cast<std::size_t>(k.kind - kFirstResultPlot)],
                     chevron ? ChevronResultsWhy : FeResultsWhy});
    }
    // These two come after the plot rows because the table is kept in menu order.
    t.push_back({ID_PREVIOUS, "&Previous", "&View", Tool::MainToolbar, NotFirstSection, nullptr, &M::OnPrevious,
                 NotFirstSectionWhy});
    t.push_back({ID_NEXT, "&Next", "&View", Tool::MainToolbar, NotLastSection, nullptr, &M::OnNext, NotLastSectionWhy});
    return t;
}

}  // namespace

const CorvexCommandTable& CorvexCommands() {
    // Built at the first call and kept until the program ends, so references and row pointers
    // handed out stay valid.
    static const CorvexCommandTable table = BuildTable();
    return table;
}

const CorvexCommandRow* FindCorvexCommand(int id) {
    // Without this test a row with id 0 would match and be returned as if it were a command.
    if (id == 0) return nullptr;
    // The first match wins, so a second row with the same id could not be reached from here. The
    // pointer returned belongs to the table.
    for (const CorvexCommandRow& r : CorvexCommands())
        if (r.id == id) return &r;
    return nullptr;
}

// Looks at the enable rule alone. A row with a null handler can still count as enabled here, which
// is why Execute tests the handler itself.
bool RowEnabled(const CorvexCommandRow& row, std::uint32_t flags, const CorvexCommandState& s) {
    return !row.enabled || row.enabled(flags, s);
}

bool RowChecked(const CorvexCommandRow& row, std::uint32_t flags, const CorvexCommandState& s) {
    return row.checked && row.checked(flags, s);
}

}  // namespace zk::analysis
