// The Backcalculation view's command table. The rules and handlers are
// BkViewCommands' (app/backcalc/commands), by the program's command numbers.
#include "app/backcalc/commands/bk_command_ids.h"
#include "app/backcalc/view/rendal_view.h"
#include "app/core/commands/command_ids.h"

#include <wx/defs.h>

namespace {
using Row = zk::view::CommandRow<RendalViewState, CRendalView>;
using zk::view::Tool;

template <int command>
bool Enabled(std::uint32_t flags, const RendalViewState& state) {
    return BkCommandEnabled(command, FactsOf(flags, state), state);
}

template <int command>
bool Checked(std::uint32_t flags, const RendalViewState& state) {
    return BkCommandChecked(command, FactsOf(flags, state));
}

// A row of the program's command `c`.
template <int c>
Row Plain(const char* label, const char* menu, Tool tool = Tool::None) {
    return Row{zk::ids::ToWx(c), label, menu, tool, &Enabled<c>, nullptr, &CRendalView::Run<c>};
}

template <int c>
Row Check(const char* label, const char* menu) {
    return Row{zk::ids::ToWx(c), label, menu, Tool::None, &Enabled<c>, &Checked<c>, &CRendalView::Run<c>};
}
}  // namespace

const CRendalView::Table& CRendalView::CommandTable() {
    using namespace bk_cmd;
    static const Table table = {
        Plain<kData>("&Data...\tCtrl+D", "&Analysis", Tool::MainToolbar),
        Check<kEnglish>("&English", "&Analysis/&Units"),
        Check<kSI>("&SI", "&Analysis/&Units"),
        Check<kConvergence>("&Convergence Control", "&Analysis/Ad&vanced"),
        Check<kSeedModuli>("&Seed Moduli", "&Analysis/Ad&vanced"),
        Check<kDebugMode>("&Debug Mode", "&Analysis/Ad&vanced"),
        zk::view::Separator<RendalViewState, CRendalView>("&Analysis"),
        Plain<kDeflectionData>("Deflection Da&ta...", "&Analysis"),
        Plain<kImportDeflection>("&Import Deflection Data...", "&Analysis"),
        zk::view::Separator<RendalViewState, CRendalView>("&Analysis"),
        Plain<kRunRendal>("&Run RENDAL", "&Analysis", Tool::MainToolbar),
        Plain<kErrorLog>("Error &Log", "&Analysis"),
        Plain<kImportAashto>("&AASHTO Design", "&File/&Import"),
        Plain<kImportAnalysis>("Mechanistic A&nalysis", "&File/&Import"),
        Plain<kImportDesign>("Mechanistic &Design", "&File/&Import"),
        Plain<kOutput>("&Output", "&View/&Results..."),
        Plain<kSummary>("&Summary", "&View/&Results..."),
        Plain<kModuliAllLayers>("&All Layers", "&View/&Plot Results.../&Moduli Variation..."),
        Plain<kModuliSingleLayer>("&Single Layer", "&View/&Plot Results.../&Moduli Variation..."),
        Plain<kCdfAcModulus>("&AC modulus", "&View/&Plot Results.../&CDF..."),
        Plain<kCdfPeakDeflection>("&Peak deflection", "&View/&Plot Results.../&CDF..."),
        Plain<kZoom>("Zoom In/Out", "", Tool::LocationBar),
        Plain<kIndividualBasins>("Individual basins", "", Tool::LocationBar),
        Plain<kRepresentativeBasin>("Representative basin", "", Tool::LocationBar),
        Plain<kAverageBasin>("Average basin", "", Tool::LocationBar),
        Plain<kDeleteReading>("Delete readings", "", Tool::LocationBar),
        Plain<kDiscardDeletion>("Discard all deletions", "", Tool::LocationBar),
        Plain<kPrevious>("Previous", "", Tool::MainToolbar),
        Plain<kNext>("Next", "", Tool::MainToolbar),
    };
    return table;
}

const std::vector<int>& CRendalView::PendingCommands() {
    static const std::vector<int> ids = {};
    return ids;
}
