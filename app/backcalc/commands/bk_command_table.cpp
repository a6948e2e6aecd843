/*
 * Builds the one table from which the Backcalculation view's menus, toolbar and location bar are
 * made. The small functions at the top give rules and hints a common signature, a flags word and
 * the view's state, so that a row can hold them as plain function pointers. Where a rule wants
 * document facts, Doc() first makes them from those two arguments. Each row then ties a command
 * number to its label, menu path, toolbar, rules and handler on BkViewCommands. The table is built
 * on the first call and shared by later callers.
 */
#include "app/backcalc/commands/bk_command_table.h"

#include "app/core/commands/command_ids.h"
#include "app/core/documents/rendal_doc_data.h"

namespace zk::bk {
namespace {

using zk::view::Tool;
using View = BkViewCommands;
using namespace zk::ids;

// The rules see the document's flags word and the view's state, which
// carries the analysed segment of the last run.
RendalDocFacts Doc(std::uint32_t flags, const RendalViewState& s) { return FactsOf(flags, s); }

// These adapters hold no logic of their own: a change to when a command is enabled belongs in the
// rules namespace. The same rule serves both Deflection Data and Import Deflection Data.
bool DeflectionCommands(std::uint32_t f, const RendalViewState& s) { return rules::DeflectionCommands(Doc(f, s)); }
// Takes the view's state twice, once inside the facts and once by itself, because this rule weighs
// the document and the current view together.
bool RunRendal(std::uint32_t f, const RendalViewState& s) { return rules::RunRendal(Doc(f, s), s); }
// The flags parameter stays unnamed where a rule depends on the view alone; it is still needed for
// the signature that the table's rows share. The three basin commands use this one rule, so they
// are enabled and greyed together.
bool BasinCommands(std::uint32_t, const RendalViewState& s) { return rules::BasinCommands(s); }
// Shared by Delete readings and Discard all deletions.
bool DeletionCommands(std::uint32_t, const RendalViewState& s) { return rules::DeletionCommands(s); }
bool Next(std::uint32_t, const RendalViewState& s) { return rules::Next(s); }
bool Previous(std::uint32_t, const RendalViewState& s) { return rules::Previous(s); }
bool Output(std::uint32_t f, const RendalViewState& s) { return rules::Output(Doc(f, s)); }
bool Summary(std::uint32_t f, const RendalViewState& s) { return rules::Summary(Doc(f, s)); }
bool ModuliAllLayers(std::uint32_t f, const RendalViewState& s) { return rules::ModuliAllLayers(Doc(f, s)); }
bool ModuliSingleLayer(std::uint32_t f, const RendalViewState& s) { return rules::ModuliSingleLayer(Doc(f, s)); }
// One rule for both distribution plots, AC modulus and peak deflection.
bool Cdf(std::uint32_t f, const RendalViewState& s) { return rules::Cdf(Doc(f, s)); }

bool Zoom(std::uint32_t, const RendalViewState& s) { return rules::Zoom(s); }
// Shared by the two commands that move the keyboard focus to the start and end location fields.
bool LocationFields(std::uint32_t, const RendalViewState& s) { return rules::LocationFields(s); }

// What enables each greyed command.
std::string DeflectionWhy(std::uint32_t f, const RendalViewState& s) { return why::DeflectionCommands(Doc(f, s)); }
// The hint for a greyed Run comes from RunRendalHint instead of the why namespace, and takes the
// same two arguments as the rule.
std::string RunRendalWhy(std::uint32_t f, const RendalViewState& s) { return RunRendalHint(Doc(f, s), s); }
std::string BasinWhy(std::uint32_t, const RendalViewState& s) { return why::BasinCommands(s); }
std::string DeletionWhy(std::uint32_t, const RendalViewState& s) { return why::DeletionCommands(s); }
std::string NextWhy(std::uint32_t, const RendalViewState& s) { return why::Next(s); }
std::string PreviousWhy(std::uint32_t, const RendalViewState& s) { return why::Previous(s); }
// Used by the Output row and also by the Single Layer row of the moduli menu, so a new wording
// shows up in both places.
std::string OutputWhy(std::uint32_t f, const RendalViewState& s) { return why::Output(Doc(f, s)); }
std::string SummaryWhy(std::uint32_t f, const RendalViewState& s) { return why::Summary(Doc(f, s)); }
std::string ModuliAllWhy(std::uint32_t f, const RendalViewState& s) { return why::ModuliAllLayers(Doc(f, s)); }
std::string CdfWhy(std::uint32_t f, const RendalViewState& s) { return why::Cdf(Doc(f, s)); }
std::string ZoomWhy(std::uint32_t, const RendalViewState& s) { return why::Zoom(s); }
std::string LocationFieldsWhy(std::uint32_t, const RendalViewState& s) { return why::LocationFields(s); }

// The two unit marks come from the rules, through the document facts, while the three toggles
// below test their own bit of the flags word.
bool English(std::uint32_t f, const RendalViewState& s) { return rules::EnglishChecked(Doc(f, s)); }
bool SI(std::uint32_t f, const RendalViewState& s) { return rules::SIChecked(Doc(f, s)); }
// The bit tested here is the one OnConvergenceControl toggles, so the check mark follows the
// document and needs no state of its own. Seed Moduli and Debug Mode work the same way with their
// bits.
bool Convergence(std::uint32_t f, const RendalViewState&) { return (f & kFlagConvergence) != 0; }
bool SeedModuli(std::uint32_t f, const RendalViewState&) { return (f & kFlagSeedModuli) != 0; }
bool DebugMode(std::uint32_t f, const RendalViewState&) { return (f & kFlagDebugMode) != 0; }

// Menu paths: a slash leads into a submenu and an ampersand marks the letter used with Alt. The
// rows name their menus through these constants, so that commands of one menu carry exactly the
// same text.
constexpr const char* kAnalysis = "&Analysis";
// Repeats the text of kAnalysis, ampersand included, before the name of the submenu.
constexpr const char* kUnits = "&Analysis/&Units";
constexpr const char* kAdvanced = "&Analysis/Ad&vanced";
constexpr const char* kImport = "&File/&Import";
constexpr const char* kResults = "&View/&Results...";
// Two levels below View: first Plot Results, then Moduli Variation. kCdf shares the first two
// parts, which puts both submenus side by side.
constexpr const char* kModuli = "&View/&Plot Results.../&Moduli Variation...";
constexpr const char* kCdf = "&View/&Plot Results.../&CDF...";
constexpr const char* kView = "&View";
// The location bar's commands, for the keyboard too.
constexpr const char* kLocations = "&Locations";

}  // namespace

// In the rows below, a command with an enabling rule also carries a hint as its last entry, and a
// command without one leaves the hint out. Check rules appear only on the two units and the three
// advanced toggles. A separator belongs to the menu it names and takes its place from its position
// in the list, so moving rows can change how a menu is grouped.
const CommandTable& BkCommandTable() {
    // A local static is built once, on the first call, which also lets the function return a
    // reference that stays valid until the program ends.
    static const CommandTable table = {
        // id, label, menu, tool, enabled, checked, handler
        {ID_DATA, "&Data...\tCtrl+D", kAnalysis, Tool::MainToolbar, nullptr, nullptr, &View::OnData},
        {ID_UNITS_ENGLISH, "&English", kUnits, Tool::None, nullptr, English, &View::OnUnitsEnglish},
        {ID_UNITS_SI, "&SI", kUnits, Tool::None, nullptr, SI, &View::OnUnitsSI},
        {ID_CONVERGENCE_CONTROL, "&Convergence Control", kAdvanced, Tool::None, nullptr, Convergence,
         &View::OnConvergenceControl},
        {ID_SEED_MODULI, "&Seed Moduli", kAdvanced, Tool::None, nullptr, SeedModuli, &View::OnSeedModuli},
        {ID_DEBUG_MODE, "&Debug Mode", kAdvanced, Tool::None, nullptr, DebugMode, &View::OnDebugMode},
        zk::view::Separator<RendalViewState, View>(kAnalysis),
        {ID_DEFLECTION_DATA, "Deflection Da&ta...", kAnalysis, Tool::None, DeflectionCommands, nullptr,
         &View::OnDeflectionData, DeflectionWhy},
        {ID_IMPORT_DEFLECTION, "&Import Deflection Data...", kAnalysis, Tool::None, DeflectionCommands, nullptr,
         &View::OnImportDeflection, DeflectionWhy},
        zk::view::Separator<RendalViewState, View>(kAnalysis),
        {ID_RUN_RENDAL, "&Run RENDAL", kAnalysis, Tool::MainToolbar, RunRendal, nullptr, &View::OnRunRendal,
         RunRendalWhy},
        {ID_ERROR_LOG, "Error &Log", kAnalysis, Tool::None, nullptr, nullptr, &View::OnErrorLog},
        {ID_IMPORT_AASHTO, "&AASHTO Design", kImport, Tool::None, nullptr, nullptr, &View::OnImportAashto},
        {ID_IMPORT_ANALYSIS, "Mechanistic A&nalysis", kImport, Tool::None, nullptr, nullptr, &View::OnImportAnalysis},
        {ID_IMPORT_DESIGN, "Mechanistic &Design", kImport, Tool::None, nullptr, nullptr, &View::OnImportDesign},
        {ID_VIEW_RESULTS, "&Output", kResults, Tool::None, Output, nullptr, &View::OnOutput, OutputWhy},
        {ID_VIEW_SUMMARY, "&Summary", kResults, Tool::None, Summary, nullptr, &View::OnSummary, SummaryWhy},
        {ID_MODULI_ALL_LAYERS, "&All Layers", kModuli, Tool::None, ModuliAllLayers, nullptr, &View::OnModuliAllLayers,
         ModuliAllWhy},
        {ID_MODULI_SINGLE_LAYER, "&Single Layer", kModuli, Tool::None, ModuliSingleLayer, nullptr,
         &View::OnModuliSingleLayer, OutputWhy},
        {ID_CDF_AC_MODULUS, "&AC modulus", kCdf, Tool::None, Cdf, nullptr, &View::OnCdfAcModulus, CdfWhy},
        {ID_CDF_PEAK_DEFLECTION, "&Peak deflection", kCdf, Tool::None, Cdf, nullptr, &View::OnCdfPeakDeflection,
         CdfWhy},
        zk::view::Separator<RendalViewState, View>(kView),
        {ID_PREVIOUS, "Pre&vious\tPgUp", kView, Tool::MainToolbar, Previous, nullptr, &View::OnPrevious,
         PreviousWhy},
        {ID_NEXT, "&Next\tPgDn", kView, Tool::MainToolbar, Next, nullptr, &View::OnNext, NextWhy},
        {ID_ZOOM, "&Zoom In/Out\tCtrl+Enter", kLocations, Tool::LocationBar, Zoom, nullptr, &View::OnZoom, ZoomWhy},
        zk::view::Separator<RendalViewState, View>(kLocations),
        {ID_INDIVIDUAL_BASINS, "&Individual basins\tCtrl+1", kLocations, Tool::LocationBar, BasinCommands, nullptr,
         &View::OnIndividualBasins, BasinWhy},
        {ID_REPRESENTATIVE_BASIN, "&Representative basin\tCtrl+2", kLocations, Tool::LocationBar, BasinCommands,
         nullptr, &View::OnRepresentativeBasin, BasinWhy},
        {ID_AVERAGE_BASIN, "&Average basin\tCtrl+3", kLocations, Tool::LocationBar, BasinCommands, nullptr,
         &View::OnAverageBasin, BasinWhy},
        zk::view::Separator<RendalViewState, View>(kLocations),
        {ID_DELETE_READINGS, "&Delete readings...", kLocations, Tool::LocationBar, DeletionCommands, nullptr,
         &View::OnDeleteReading, DeletionWhy},
        {ID_DISCARD_DELETIONS, "Dis&card all deletions...", kLocations, Tool::LocationBar, DeletionCommands, nullptr,
         &View::OnDiscardDeletion, DeletionWhy},
        zk::view::Separator<RendalViewState, View>(kLocations),
        {ID_START_LOCATION_FIELD, "&Start Location\tF6", kLocations, Tool::None, LocationFields, nullptr,
         &View::OnStartLocation, LocationFieldsWhy},
        {ID_END_LOCATION_FIELD, "&End Location", kLocations, Tool::None, LocationFields, nullptr,
         &View::OnEndLocation, LocationFieldsWhy},
    };
    return table;
}

// The list is empty, but it is static so that a reference to it can be returned.
const std::vector<int>& BkPendingCommands() {
    static const std::vector<int> ids;
    return ids;
}

}  // namespace zk::bk
