// The AASHTO Design view's command table and its handlers.
#include "app/design/commands/aashto_commands.h"

#include "app/core/commands/command_ids.h"
#include "app/core/documents/aashto_doc_data.h"
#include "app/design/pages/aashto_design_dlg.h"

namespace zk::design {

using namespace zk::ids;

namespace {
using Row = zk::view::CommandRow<AashtoViewState, AashtoViewCommands>;
using zk::view::Tool;

// Enable rules see only the flag word, so the Design row follows the document's accepted bit
// without the command object keeping a state of its own.
bool DataConfirmed(std::uint32_t flags, const AashtoViewState&) { return (flags & kFlagAccepted) != 0; }
bool DesignAccepted(std::uint32_t flags, const AashtoViewState&) { return (flags & kFlagResults) != 0; }
std::string DataConfirmedWhy(std::uint32_t, const AashtoViewState&) {
    return "AASHTO Design needs the data sheet accepted first: Analysis > Data... (Ctrl+D)";
}
std::string DesignAcceptedWhy(std::uint32_t, const AashtoViewState&) {
    return "Needs an accepted design: Analysis > Design";
}
// English and SI read the same bit in opposite senses, so for any flag word exactly one of the two
// Units rows is checked.
bool English(std::uint32_t flags, const AashtoViewState&) { return !(flags & kFlagSI); }
bool SI(std::uint32_t flags, const AashtoViewState&) { return (flags & kFlagSI) != 0; }
// Reads the bit that OnSeasonalModulus flips, so the check mark follows the toggle; EsalPage and
// OnComputeESAL are paired the same way.
bool SeasonPage(std::uint32_t flags, const AashtoViewState&) { return (flags & CAashtoDocData::kFlagRoadbedPage) != 0; }
bool EsalPage(std::uint32_t flags, const AashtoViewState&) { return (flags & CAashtoDocData::kFlagEsalPage) != 0; }
}  // namespace

const AashtoViewCommands::Table& AashtoViewCommands::CommandTable() {
    using C = AashtoViewCommands;
    // Built once, on the first call. Handlers are member pointers rather than bound objects, so
    // one table serves any number of views. A row with an enable rule ends with the function that
    // explains why it is greyed; the others leave that last field out.
    static const Table table = {
        Row{ID_IMPORT_ANALYSIS, "Mechanistic &Analysis", "&File/&Import", Tool::None, nullptr, nullptr,
            &C::OnImportAnalysis},
        Row{ID_IMPORT_BACKCALC, "&Backcalculation", "&File/&Import", Tool::None, nullptr, nullptr,
            &C::OnImportBackcalculation},
        Row{ID_IMPORT_DESIGN, "Mechanistic &Design", "&File/&Import", Tool::None, nullptr, nullptr, &C::OnImportDesign},
        Row{ID_VIEW_RESULTS, "&Results", "&View", Tool::None, DesignAccepted, nullptr, &C::OnViewResults,
            DesignAcceptedWhy},
        Row{ID_DATA, "&Data...\tCtrl+D", "&Analysis", Tool::MainToolbar, nullptr, nullptr, &C::OnData},
        Row{ID_AASHTO_DESIGN, "Desi&gn", "&Analysis", Tool::MainToolbar, DataConfirmed, nullptr, &C::OnDesign,
            DataConfirmedWhy},
        Row{ID_UNITS_ENGLISH, "&English", "&Analysis/&Units", Tool::None, nullptr, English, &C::OnUnitsEnglish},
        Row{ID_UNITS_SI, "&SI", "&Analysis/&Units", Tool::None, nullptr, SI, &C::OnUnitsSI},
        Row{ID_SEASONAL_MODULUS, "&Seasonal Roadbed Modulus", "&Analysis/&Advanced", Tool::None, nullptr, SeasonPage,
            &C::OnSeasonalModulus},
        Row{ID_COMPUTE_ESAL, "Compute &ESAL", "&Analysis/&Advanced", Tool::None, nullptr, EsalPage, &C::OnComputeESAL},
    };
    return table;
}

const std::vector<int>& AashtoViewCommands::PendingCommands() {
    // Static because the caller gets a reference, which must outlive the call.
    static const std::vector<int> ids = {};
    return ids;
}

void AashtoViewCommands::OnData() {
    // A cancelled sheet returns false, and then the document is not marked as modified.
    if (m_host.RunDataSheet(Doc())) m_host.DocumentChanged();
}

void AashtoViewCommands::OnDesign() {
    // The callback fills in the search directories on the dialog it is handed, so the design run
    // itself need not know where they come from.
    RunAashtoDesignCommand(
        m_host, [this](CAashtoDesignDlg& dialog) { dialog.m_librarySearchDirs = m_host.LibrarySearchDirs(); });
    // Runs whatever the outcome of the command, and redraws without marking the document modified
    // as DocumentChanged would.
    m_host.RedrawViews();
}

void AashtoViewCommands::OnViewResults() {
    ShowReport(m_host, Doc(), ".aso", results_text::kAashtoNoBrowser, results_text::kAashtoNoBrowserTitle);
}

// Choosing the units already in force does nothing, as the host is told only when SwitchUnits
// reports a change.
void AashtoViewCommands::OnUnitsEnglish() { SwitchDocumentUnits(m_host, Doc(), false); }
void AashtoViewCommands::OnUnitsSI() { SwitchDocumentUnits(m_host, Doc(), true); }
void AashtoViewCommands::OnSeasonalModulus() { ToggleDocumentFlag(m_host, Doc(), CAashtoDocData::kFlagRoadbedPage); }
void AashtoViewCommands::OnComputeESAL() { ToggleDocumentFlag(m_host, Doc(), CAashtoDocData::kFlagEsalPage); }

// ImportIntoAashto builds the result on a copy and assigns it to the document only when it returns
// Imported. Cancelled and Refused therefore leave the data as they were, and the views need no
// notice.
void AashtoViewCommands::Import(DocKind source) {
    if (ImportIntoAashto(Doc(), source, m_host.ImportWindows()) == ImportOutcome::Imported) m_host.DocumentChanged();
}

void AashtoViewCommands::OnImportAnalysis() { Import(DocKind::MechanisticAnalysis); }
void AashtoViewCommands::OnImportBackcalculation() { Import(DocKind::Backcalculation); }
void AashtoViewCommands::OnImportDesign() { Import(DocKind::MechanisticDesign); }

}  // namespace zk::design
