#include "app/design/commands/design_commands.h"

#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"

namespace zk_design {

namespace {
constexpr std::uint32_t kAlways = 0;
constexpr std::uint32_t kNoCheck = 0;
}  // namespace

const std::vector<DesignCommandRow>& AashtoCommands() {
    static const std::vector<DesignCommandRow> table = {
        {cmd::kImportMechanisticAnalysis, "File/Import", "Mechanistic Analysis", kAlways, kNoCheck, false},
        {cmd::kImportBackcalculation, "File/Import", "Backcalculation", kAlways, kNoCheck, false},
        {cmd::kImportMechanisticDesign, "File/Import", "Mechanistic Design", kAlways, kNoCheck, false},
        {cmd::kData, "Analysis", "&Data...\tCtrl+D", kAlways, kNoCheck, false},
        {cmd::kDesign, "Analysis", "Design", kFlagAccepted, kNoCheck, false},
        {cmd::kEnglish, "Analysis/Units", "English", kAlways, kFlagSI, true},
        {cmd::kSI, "Analysis/Units", "SI", kAlways, kFlagSI, false},
        {cmd::kSeasonalModulus, "Analysis/Advanced", "Seasonal Roadbed Modulus", kAlways,
         CAashtoDocData::kFlagRoadbedPage, false},
        {cmd::kComputeEsal, "Analysis/Advanced", "Compute ESAL", kAlways, CAashtoDocData::kFlagEsalPage, false},
        {cmd::kResults, "View", "Results", kFlagResults, kNoCheck, false},
    };
    return table;
}

const std::vector<DesignCommandRow>& DorivizCommands() {
    static const std::vector<DesignCommandRow> table = {
        {cmd::kImportBackcalculation, "File/Import", "Backcalculation", kAlways, kNoCheck, false},
        {cmd::kImportMechanisticAnalysis, "File/Import", "Mechanistic Analysis", kAlways, kNoCheck, false},
        {cmd::kImportAashto, "File/Import", "AASHTO Design", kAlways, kNoCheck, false},
        {cmd::kData, "Analysis", "&Data...\tCtrl+D", kAlways, kNoCheck, false},
        {cmd::kPerformDesign, "Analysis", "Perform Design", kFlagAccepted, kNoCheck, false},
        {cmd::kEnglish, "Analysis/Units", "English", kAlways, kFlagSI, true},
        {cmd::kSI, "Analysis/Units", "SI", kAlways, kFlagSI, false},
        {cmd::kBoundary, "Analysis/Advanced", "Boundary", kAlways, kDorivizFlagBoundaryPage, false},
        {cmd::kDebugMode, "Analysis/Advanced", "Debug Mode", kAlways, kDorivizFlagDebug, false},
        {cmd::kResults, "View", "Results", kFlagResults, kNoCheck, false},
    };
    return table;
}

const DesignCommandRow* FindCommand(const std::vector<DesignCommandRow>& table, int command) {
    for (const DesignCommandRow& row : table)
        if (row.command == command) return &row;
    return nullptr;
}

bool IsEnabled(const DesignCommandRow& row, std::uint32_t flags) {
    return row.enableFlag == kAlways || (flags & row.enableFlag) != 0;
}

bool IsCheckable(const DesignCommandRow& row) { return row.checkFlag != kNoCheck; }

bool IsChecked(const DesignCommandRow& row, std::uint32_t flags) {
    if (!IsCheckable(row)) return false;
    const bool set = (flags & row.checkFlag) != 0;
    return row.checkedWhenClear ? !set : set;
}

bool SwitchUnits(CZelkDocData& doc, int toSI) {
    const bool si = (doc.m_flags & kFlagSI) != 0;
    if (si == (toSI == 1)) return false;
    doc.ConvertUnits(toSI == 1 ? 1 : 0);
    ToggleFlag(doc, kFlagSI);
    return true;
}

void ToggleFlag(CZelkDocData& doc, std::uint32_t flag) { doc.m_flags ^= flag; }

}  // namespace zk_design
