// The AASHTO Design view's command table.
#include "app/core/commands/command_ids.h"
#include "app/core/documents/aashto_doc_data.h"
#include "app/design/view/aashto_view.h"

#include <wx/defs.h>

using namespace zk::ids;

namespace {
using Row = zk::view::CommandRow<AashtoViewState, CAashtoView>;
using zk::view::Tool;

// Tests the condition on Design. Like the other predicates here, it looks at the flag word alone
// and ignores the view state.
bool DataConfirmed(std::uint32_t flags, const AashtoViewState&) { return (flags & kFlagAccepted) != 0; }
// RunAashtoDesignCommand sets this bit on Accept when the .aso report exists, so an accepted
// design without a report leaves Results unavailable.
bool DesignAccepted(std::uint32_t flags, const AashtoViewState&) { return (flags & kFlagResults) != 0; }
// English and SI test the same bit in opposite senses, so exactly one of the two is true; a flag
// word of 0 reads as English.
bool English(std::uint32_t flags, const AashtoViewState&) { return !(flags & kFlagSI); }
bool SI(std::uint32_t flags, const AashtoViewState&) { return (flags & kFlagSI) != 0; }
bool SeasonPage(std::uint32_t flags, const AashtoViewState&) { return (flags & CAashtoDocData::kFlagRoadbedPage) != 0; }
bool EsalPage(std::uint32_t flags, const AashtoViewState&) { return (flags & CAashtoDocData::kFlagEsalPage) != 0; }
}  // namespace

// Built on the first call and then shared: the rows hold member function pointers, not objects, so
// the caller supplies the command object. Each row gives its enabling test before its checked
// test, and nullptr means the row sets no such condition.
const CAashtoView::Table& CAashtoView::CommandTable() {
    static const Table table = {
        Row{ID_IMPORT_ANALYSIS, "Mechanistic &Analysis", "&File/&Import", Tool::None, nullptr, nullptr,
            &CAashtoView::OnImportAnalysis},
        Row{ID_IMPORT_BACKCALC, "&Backcalculation", "&File/&Import", Tool::None, nullptr, nullptr,
            &CAashtoView::OnImportBackcalculation},
        Row{ID_IMPORT_DESIGN, "Mechanistic &Design", "&File/&Import", Tool::None, nullptr, nullptr,
            &CAashtoView::OnImportDesign},
        Row{ID_VIEW_RESULTS, "&Results", "&View", Tool::None, DesignAccepted, nullptr, &CAashtoView::OnViewResults},
        Row{ID_DATA, "&Data...\tCtrl+D", "&Analysis", Tool::MainToolbar, nullptr, nullptr, &CAashtoView::OnData},
        Row{ID_AASHTO_DESIGN, "Desi&gn", "&Analysis", Tool::MainToolbar, DataConfirmed, nullptr,
            &CAashtoView::OnDesign},
        Row{ID_UNITS_ENGLISH, "&English", "&Analysis/&Units", Tool::None, nullptr, English,
            &CAashtoView::OnUnitsEnglish},
        Row{ID_UNITS_SI, "&SI", "&Analysis/&Units", Tool::None, nullptr, SI, &CAashtoView::OnUnitsSI},
        Row{ID_SEASONAL_MODULUS, "&Seasonal Roadbed Modulus", "&Analysis/&Advanced", Tool::None, nullptr, SeasonPage,
            &CAashtoView::OnSeasonalModulus},
        Row{ID_COMPUTE_ESAL, "Compute &ESAL", "&Analysis/&Advanced", Tool::None, nullptr, EsalPage,
            &CAashtoView::OnComputeESAL},
    };
    return table;
}

const std::vector<int>& CAashtoView::PendingCommands() {
    static const std::vector<int> ids = {};
    return ids;
}
