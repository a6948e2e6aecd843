// The Mechanistic Design view's command table.
#include "app/core/commands/command_ids.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/design/view/doriviz_view.h"

#include <wx/defs.h>

using namespace zk::ids;

namespace {
using Row = zk::view::CommandRow<DorivizViewState, CDorivizView>;
using zk::view::Tool;

// The condition on Perform Design. Data... carries no test, so it can be opened first.
bool DataConfirmed(std::uint32_t flags, const DorivizViewState&) { return (flags & kFlagAccepted) != 0; }
// RunPerformDesignCommand sets this bit when the program ends with status 0, rewrites the file and
// the file is read back. A failed launch or run clears it, so Results also goes away for an
// earlier design; a refused save reminder leaves it alone.
bool Designed(std::uint32_t flags, const DorivizViewState&) { return (flags & kFlagResults) != 0; }
// Complement of SI below: with kFlagSI clear, English is the checked unit.
bool English(std::uint32_t flags, const DorivizViewState&) { return !(flags & kFlagSI); }
bool SI(std::uint32_t flags, const DorivizViewState&) { return (flags & kFlagSI) != 0; }
// This and DebugMode are checked tests: their menu entries show the bit but are not disabled by
// it.
bool BoundaryPage(std::uint32_t flags, const DorivizViewState&) { return (flags & kDorivizFlagBoundaryPage) != 0; }
bool DebugMode(std::uint32_t flags, const DorivizViewState&) { return (flags & kDorivizFlagDebug) != 0; }
}  // namespace

// The static table lives until the program ends, so the returned reference stays valid. The
// compiler checks a handler's signature, not that it belongs to the id in its row.
const CDorivizView::Table& CDorivizView::CommandTable() {
    static const Table table = {
        Row{ID_IMPORT_BACKCALC, "&Backcalculation", "&File/&Import", Tool::None, nullptr, nullptr,
            &CDorivizView::OnImportBackcalculation},
        Row{ID_IMPORT_ANALYSIS, "Mechanistic &Analysis", "&File/&Import", Tool::None, nullptr, nullptr,
            &CDorivizView::OnImportAnalysis},
        Row{ID_IMPORT_AASHTO, "AA&SHTO Design", "&File/&Import", Tool::None, nullptr, nullptr,
            &CDorivizView::OnImportAashto},
        Row{ID_VIEW_RESULTS, "&Results", "&View", Tool::None, Designed, nullptr, &CDorivizView::OnViewResults},
        Row{ID_DATA, "&Data...\tCtrl+D", "&Analysis", Tool::MainToolbar, nullptr, nullptr, &CDorivizView::OnData},
        Row{ID_PERFORM_DESIGN, "&Perform Design", "&Analysis", Tool::MainToolbar, DataConfirmed, nullptr,
            &CDorivizView::OnPerformDesign},
        Row{ID_UNITS_ENGLISH, "&English", "&Analysis/&Units", Tool::None, nullptr, English,
            &CDorivizView::OnUnitsEnglish},
        Row{ID_UNITS_SI, "&SI", "&Analysis/&Units", Tool::None, nullptr, SI, &CDorivizView::OnUnitsSI},
        Row{ID_BOUNDARIES, "&Boundary", "&Analysis/&Advanced", Tool::None, nullptr, BoundaryPage,
            &CDorivizView::OnBoundary},
        Row{ID_DEBUG_MODE, "&Debug Mode", "&Analysis/&Advanced", Tool::None, nullptr, DebugMode,
            &CDorivizView::OnDebugMode},
    };
    return table;
}

const std::vector<int>& CDorivizView::PendingCommands() {
    static const std::vector<int> ids = {};
    return ids;
}
