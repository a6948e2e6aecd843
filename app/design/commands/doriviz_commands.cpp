// The Mechanistic Design view's command table and its handlers.
#include "app/design/commands/doriviz_commands.h"

#include "app/core/commands/command_ids.h"
#include "app/core/documents/doriviz_doc_data.h"

namespace zk::design {

using namespace zk::ids;

namespace {
using Row = zk::view::CommandRow<DorivizViewState, DorivizViewCommands>;
using zk::view::Tool;

// Used both as the Perform Design row's enable rule and by PerformDesignHint, so the hint and the
// greyed state rest on the same bit.
bool DataConfirmed(std::uint32_t flags, const DorivizViewState&) { return (flags & kFlagAccepted) != 0; }
bool Designed(std::uint32_t flags, const DorivizViewState&) { return (flags & kFlagResults) != 0; }
std::string DataConfirmedWhy(std::uint32_t, const DorivizViewState&) {
    return "Perform Design needs the data sheet confirmed: Analysis > Data..., then Finish or OK";
}
std::string DesignedWhy(std::uint32_t, const DorivizViewState&) {
    return "Needs the results of a design: Analysis > Perform Design";
}
// English and SI test one bit in opposite senses, so exactly one Units row is checked whatever the
// flags hold.
bool English(std::uint32_t flags, const DorivizViewState&) { return !(flags & kFlagSI); }
bool SI(std::uint32_t flags, const DorivizViewState&) { return (flags & kFlagSI) != 0; }
// BoundaryPage and DebugMode read the bits that OnBoundary and OnDebugMode flip, which keeps the
// check marks in step with the document.
bool BoundaryPage(std::uint32_t flags, const DorivizViewState&) { return (flags & kDorivizFlagBoundaryPage) != 0; }
bool DebugMode(std::uint32_t flags, const DorivizViewState&) { return (flags & kDorivizFlagDebug) != 0; }
}  // namespace

// The order of the tests decides the text. An accepted sheet gives the first text whatever the
// ESAL; not accepted with an ESAL of 0 asks for the ESAL; not accepted with an ESAL of 50000 asks
// only for the confirmation, in the same words as the greyed command's reason.
std::string PerformDesignHint(const CDorivizDocData& doc) {
    if (DataConfirmed(doc.m_flags, DorivizViewState{}))
        return "Perform Design: the overlay program designs the asphalt thickness of the saved document";
    // Written as "not above 0" rather than "at most 0", so a NaN, which fails every comparison,
    // also gets the ESAL text.
    if (!(doc.m_material.m_designEsal > 0.0f))
        return "Perform Design needs the data sheet (Analysis > Data...) with a Design 18-kip ESAL above 0 on its "
               "Load/Perf. page";
    return DataConfirmedWhy(doc.m_flags, DorivizViewState{});
}

const DorivizViewCommands::Table& DorivizViewCommands::CommandTable() {
    using C = DorivizViewCommands;
    // One table for all views, built on the first call; the member pointers are applied to a
    // command object only when a command runs. Perform Design and Results carry both an enable
    // rule and its reason, which must be changed together.
    static const Table table = {
        Row{ID_IMPORT_BACKCALC, "&Backcalculation", "&File/&Import", Tool::None, nullptr, nullptr,
            &C::OnImportBackcalculation},
        Row{ID_IMPORT_ANALYSIS, "Mechanistic &Analysis", "&File/&Import", Tool::None, nullptr, nullptr,
            &C::OnImportAnalysis},
        Row{ID_IMPORT_AASHTO, "AA&SHTO Design", "&File/&Import", Tool::None, nullptr, nullptr, &C::OnImportAashto},
        Row{ID_VIEW_RESULTS, "&Results", "&View", Tool::None, Designed, nullptr, &C::OnViewResults, DesignedWhy},
        Row{ID_DATA, "&Data...\tCtrl+D", "&Analysis", Tool::MainToolbar, nullptr, nullptr, &C::OnData},
        Row{ID_PERFORM_DESIGN, "&Perform Design", "&Analysis", Tool::MainToolbar, DataConfirmed, nullptr,
            &C::OnPerformDesign, DataConfirmedWhy},
        Row{ID_UNITS_ENGLISH, "&English", "&Analysis/&Units", Tool::None, nullptr, English, &C::OnUnitsEnglish},
        Row{ID_UNITS_SI, "&SI", "&Analysis/&Units", Tool::None, nullptr, SI, &C::OnUnitsSI},
        Row{ID_BOUNDARIES, "&Boundary", "&Analysis/&Advanced", Tool::None, nullptr, BoundaryPage, &C::OnBoundary},
        Row{ID_DEBUG_MODE, "&Debug Mode", "&Analysis/&Advanced", Tool::None, nullptr, DebugMode, &C::OnDebugMode},
    };
    return table;
}

const std::vector<int>& DorivizViewCommands::PendingCommands() {
    // Static, since a reference to it is returned.
    static const std::vector<int> ids = {};
    return ids;
}

void DorivizViewCommands::OnData() {
    // Only a sheet that stored its pages back counts as a change.
    if (m_host.RunDataSheet(Doc())) m_host.DocumentChanged();
}

void DorivizViewCommands::OnPerformDesign() {
    RunPerformDesignCommand(m_host);
    // The views are redrawn whether or not the design succeeded, because the command's outcome is
    // not looked at here.
    m_host.RedrawViews();
}

void DorivizViewCommands::OnViewResults() {
    ShowReport(m_host, Doc(), ".mdo", results_text::kDorivizNoBrowser, results_text::kDorivizNoBrowserTitle);
}

void DorivizViewCommands::OnUnitsEnglish() { SwitchDocumentUnits(m_host, Doc(), false); }
void DorivizViewCommands::OnUnitsSI() { SwitchDocumentUnits(m_host, Doc(), true); }
// Each call flips the bit, so choosing the command twice restores the flag, yet the host is told
// of a change both times.
void DorivizViewCommands::OnBoundary() { ToggleDocumentFlag(m_host, Doc(), kDorivizFlagBoundaryPage); }
void DorivizViewCommands::OnDebugMode() { ToggleDocumentFlag(m_host, Doc(), kDorivizFlagDebug); }

// The import works on a copy of the document and writes it back only on success, so any outcome
// but Imported leaves nothing to redraw or save.
void DorivizViewCommands::Import(DocKind source) {
    if (ImportIntoDoriviz(Doc(), source, m_host.ImportWindows()) == ImportOutcome::Imported) m_host.DocumentChanged();
}

// These three kinds are the ones ImportIntoDoriviz accepts; any other returns Cancelled before a
// file is asked for.
void DorivizViewCommands::OnImportBackcalculation() { Import(DocKind::Backcalculation); }
void DorivizViewCommands::OnImportAnalysis() { Import(DocKind::MechanisticAnalysis); }
void DorivizViewCommands::OnImportAashto() { Import(DocKind::AashtoDesign); }

}  // namespace zk::design
