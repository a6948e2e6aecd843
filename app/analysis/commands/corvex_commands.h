#pragma once
// The commands of the Mechanistic Analysis view as a table: menu place,
// label, and when each is enabled or checked, as functions of the
// document's flags and the view's state. The windows build their menus
// from it and ask it; the tests walk it without a display.
#include "app/core/logic/zelk_doc_data.h"

#include <cstdint>
#include <string>
#include <vector>

class CCorvexDocData;

namespace zk::analysis {

// The program's command numbers of the view (the framework's own commands
// keep theirs).
namespace cmd {
constexpr int kData = 32771;
constexpr int kEnglish = 32777;
constexpr int kSI = 32778;
constexpr int kBoundaries = 32894;
constexpr int kModifyMesh = 32800;
constexpr int kRunCorvex = 32876;
constexpr int kRunChevron = 32811;
constexpr int kPlotMesh = 32775;
constexpr int kCorvexOutput = 32832;
constexpr int kCorvexSummary = 32902;
constexpr int kChevronOutput = 32833;
constexpr int kChevronSummary = 32901;
constexpr int kPrevious = 32806;
constexpr int kNext = 32805;
constexpr int kImportAashto = 32890;
constexpr int kImportBackcalculation = 32892;
constexpr int kImportMechanisticDesign = 32897;
constexpr int kCopy = 57634;
constexpr int kUndo = 57643;
constexpr int kSave = 57603;
constexpr int kSaveAs = 57604;
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;
}  // namespace cmd

// The plot on screen.
struct CorvexPlotState {
    int plotKind = 0;  // 0 nothing, 1 mesh, 2..35 result plots
    int section = 1;   // from 1
    int sectionCount = 1;
};

// What the rules look at.
struct CorvexCommandContext {
    std::uint32_t flags = 0;  // the document's flags word
    bool modified = false;
    bool hasFile = false;  // the document was saved or opened from a file
    CorvexPlotState view;
};

enum class EnableRule {
    Always,
    MeshDefined,        // flag 1: the data sheet was confirmed
    FeResults,          // flag 2
    ChevronAllowed,     // flag 8
    ChevronResults,     // flag 0x10
    NotFirstSection,    // Previous
    NotLastSection,     // Next
    SomethingPlotted,   // Copy
    RevertibleChanges,  // Undo: modified, and a file to go back to
};

enum class CheckRule { None, English, SI, Boundaries };

struct CorvexCommandRow {
    int command;
    const char* menuPath;  // "&Analysis/C&orvex": levels with their mnemonics
    const char* label;     // "&" before the mnemonic, the accelerator after a tab
    EnableRule enable;
    CheckRule check;
};

// Every command of the view, in menu order (the result plots from the
// result-plot table).
const std::vector<CorvexCommandRow>& CorvexCommands();
const CorvexCommandRow* FindCorvexCommand(int command);

bool IsEnabled(EnableRule rule, const CorvexCommandContext& c);
bool IsChecked(CheckRule rule, const CorvexCommandContext& c);
// False for a command not in the table.
bool CorvexCommandEnabled(int command, const CorvexCommandContext& c);
bool CorvexCommandChecked(int command, const CorvexCommandContext& c);

// A plot command: its kind on screen from section 1 of `sectionCount`.
CorvexPlotState SelectPlot(int plotKind, int sectionCount);
// Previous and Next within the plot's sections (unchanged at the ends).
CorvexPlotState PreviousSection(CorvexPlotState s);
CorvexPlotState NextSection(CorvexPlotState s);

// Units > English / SI: the document base's switch.
using ::SwitchUnits;
}  // namespace zk::analysis
