#pragma once
// The commands of the AASHTO Design and Mechanistic Design views as
// tables: menu place, label, and when each is enabled or checked, as
// functions of the document's flags. The windows build their menus from
// them and ask them; the tests walk them without a display. Plus the two
// plain switches the views' commands make: units and the flag toggles.
#include "app/core/logic/zelk_doc_data.h"

#include <cstdint>
#include <vector>

namespace zk_design {

// The program's command numbers of the two views (the framework's own
// commands keep theirs).
namespace cmd {
constexpr int kData = 32771;
constexpr int kEnglish = 32777;
constexpr int kSI = 32778;
constexpr int kSeasonalModulus = 32841;
constexpr int kComputeEsal = 32842;
constexpr int kDesign = 32878;
constexpr int kPerformDesign = 32839;
constexpr int kBoundary = 32894;
constexpr int kDebugMode = 32881;
constexpr int kResults = 32888;
constexpr int kImportAashto = 32890;
constexpr int kImportBackcalculation = 32892;
constexpr int kImportMechanisticAnalysis = 32893;
constexpr int kImportMechanisticDesign = 32897;
}  // namespace cmd

struct DesignCommandRow {
    int command;
    const char* menuPath;         // "Analysis/Advanced"
    const char* label;            // with its accelerator after a tab
    std::uint32_t enableFlag;     // enabled while this flag is set; 0: always
    std::uint32_t checkFlag;      // shows a check mark that follows this flag; 0: none
    bool checkedWhenClear;        // the mark shows while the flag is clear (English)
};

// Every command of each view, in menu order.
const std::vector<DesignCommandRow>& AashtoCommands();
const std::vector<DesignCommandRow>& DorivizCommands();
const DesignCommandRow* FindCommand(const std::vector<DesignCommandRow>& table, int command);

bool IsEnabled(const DesignCommandRow& row, std::uint32_t flags);
bool IsCheckable(const DesignCommandRow& row);
bool IsChecked(const DesignCommandRow& row, std::uint32_t flags);

// Units > English (toSI 0) or SI (1): converts the document and flips
// flag 4 when it is in the other units; false (nothing done) when it is
// already in those. The caller marks the document modified.
bool SwitchUnits(CZelkDocData& doc, int toSI);
// An Advanced toggle: flips the flag. The caller marks the document modified.
void ToggleFlag(CZelkDocData& doc, std::uint32_t flag);

}  // namespace zk_design
