#pragma once
// The commands of the Mechanistic Analysis view as one table (no windows
// here): menu place, label, toolbar, when each is enabled or checked, as
// functions of the document's flags and the view's state, and the member
// of the view model that runs it. The wx view builds its menus from the
// table and forwards every command to the view model; the tests walk it
// without a display. A new command is one row here and one handler in
// CorvexViewModel (and its id in app/core/commands/command_ids.h).
#include "app/analysis/plots/plot_state.h"
#include "app/core/commands/view_commands.h"

#include <cstdint>
#include <string>

namespace zk::analysis {

class CorvexViewModel;

// What the rules look at besides the document's flags word.
struct CorvexCommandState {
    CorvexPlotState plot;
    bool modified = false;
    bool hasFile = false;  // the document was saved or opened from a file
};

using CorvexCommandRow = zk::view::CommandRow<CorvexCommandState, CorvexViewModel>;
using CorvexCommandTable = zk::view::CommandTable<CorvexCommandState, CorvexViewModel>;

// The enable rules.
bool MeshDefined(std::uint32_t flags, const CorvexCommandState& s);        // flag 1: the data sheet was confirmed
bool FeResults(std::uint32_t flags, const CorvexCommandState& s);          // flag 2
bool ChevronAllowed(std::uint32_t flags, const CorvexCommandState& s);     // flag 8
bool ChevronResults(std::uint32_t flags, const CorvexCommandState& s);     // flag 0x10
bool NotFirstSection(std::uint32_t flags, const CorvexCommandState& s);    // Previous
bool NotLastSection(std::uint32_t flags, const CorvexCommandState& s);     // Next
bool SomethingPlotted(std::uint32_t flags, const CorvexCommandState& s);   // Copy (the base's command)
bool RevertibleChanges(std::uint32_t flags, const CorvexCommandState& s);  // Undo: modified, and a file to go back to

// What enables a command its rule greys (the status line and the tips).
std::string MeshDefinedWhy(std::uint32_t flags, const CorvexCommandState& s);
std::string FeResultsWhy(std::uint32_t flags, const CorvexCommandState& s);
std::string ChevronAllowedWhy(std::uint32_t flags, const CorvexCommandState& s);  // a layer not linear, or six
std::string ChevronResultsWhy(std::uint32_t flags, const CorvexCommandState& s);
std::string NotFirstSectionWhy(std::uint32_t flags, const CorvexCommandState& s);
std::string NotLastSectionWhy(std::uint32_t flags, const CorvexCommandState& s);
std::string RevertibleChangesWhy(std::uint32_t flags, const CorvexCommandState& s);

// The check rules.
bool EnglishUnits(std::uint32_t flags, const CorvexCommandState& s);
bool SIUnits(std::uint32_t flags, const CorvexCommandState& s);
bool BoundaryPage(std::uint32_t flags, const CorvexCommandState& s);

// Every command the view handles, in menu order (the result plots from the
// result-plot table). Save, Save As, Copy, Print and Print Preview are the
// base view's and the document's.
const CorvexCommandTable& CorvexCommands();
// The row of an id, or null (separators are never found).
const CorvexCommandRow* FindCorvexCommand(int id);

// A row's rules now; a row without an enable rule is always enabled, one
// without a check rule never checked.
bool RowEnabled(const CorvexCommandRow& row, std::uint32_t flags, const CorvexCommandState& s);
bool RowChecked(const CorvexCommandRow& row, std::uint32_t flags, const CorvexCommandState& s);

}  // namespace zk::analysis
