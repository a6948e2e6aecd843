#include "app/analysis/commands/corvex_commands.h"

#include "app/analysis/plots/result_plot_kinds.h"
#include "app/core/documents/corvex_doc_data.h"

#include <algorithm>

namespace zk::analysis {

namespace {

std::vector<CorvexCommandRow> BuildTable() {
    using E = EnableRule;
    using C = CheckRule;
    std::vector<CorvexCommandRow> t = {
        {cmd::kSave, "&File", "&Save\tCtrl+S", E::Always, C::None},
        {cmd::kSaveAs, "&File", "Save &As...", E::Always, C::None},
        {cmd::kImportAashto, "&File/&Import", "&AASHTO Design...", E::Always, C::None},
        {cmd::kImportBackcalculation, "&File/&Import", "&Backcalculation...", E::Always, C::None},
        {cmd::kImportMechanisticDesign, "&File/&Import", "Mechanistic &Design...", E::Always, C::None},
        {cmd::kPrint, "&File", "&Print...\tCtrl+P", E::Always, C::None},
        {cmd::kPrintPreview, "&File", "Print Pre&view", E::Always, C::None},
        {cmd::kCopy, "&Edit", "&Copy\tCtrl+C", E::SomethingPlotted, C::None},
        // Keys only in the other program; a menu item here is what gives
        // the keys (and a user the command).
        {cmd::kUndo, "&Edit", "&Undo\tCtrl+Z", E::RevertibleChanges, C::None},
        {cmd::kData, "&Analysis", "&Data...\tCtrl+D", E::Always, C::None},
        {cmd::kEnglish, "&Analysis/&Units", "&English", E::Always, C::English},
        {cmd::kSI, "&Analysis/&Units", "&SI", E::Always, C::SI},
        {cmd::kBoundaries, "&Analysis/Ad&vanced", "&Boundaries", E::Always, C::Boundaries},
        {cmd::kModifyMesh, "&Analysis/C&orvex", "&Modify Mesh...", E::MeshDefined, C::None},
        {cmd::kRunCorvex, "&Analysis/C&orvex", "&Run", E::MeshDefined, C::None},
        {cmd::kRunChevron, "&Analysis", "Run &Chevron", E::ChevronAllowed, C::None},
        {cmd::kPlotMesh, "&View", "Plot &Mesh", E::MeshDefined, C::None},
        {cmd::kCorvexOutput, "&View/&Corvex Results", "&Output", E::FeResults, C::None},
        {cmd::kCorvexSummary, "&View/&Corvex Results", "&Summary", E::FeResults, C::None},
        {cmd::kChevronOutput, "&View/C&hevron Results", "&Output", E::ChevronResults, C::None},
        {cmd::kChevronSummary, "&View/C&hevron Results", "&Summary", E::ChevronResults, C::None},
    };
    for (const ResultPlotKind& k : ResultPlotKinds()) {
        const bool chevron = k.source == PlotSource::Chevron;
        const char* path = chevron ? (k.horizontal ? "&View/Plot Chevron Res&ults/&Horizontal Sections"
                                                   : "&View/Plot Chevron Res&ults/&Vertical Sections")
                                   : (k.horizontal ? "&View/Plot C&orvex Results/&Horizontal Sections"
                                                   : "&View/Plot C&orvex Results/&Vertical Sections");
        t.push_back({k.command, path, k.menuItem, chevron ? E::ChevronResults : E::FeResults, C::None});
    }
    t.push_back({cmd::kPrevious, "&View", "&Previous", E::NotFirstSection, C::None});
    t.push_back({cmd::kNext, "&View", "&Next", E::NotLastSection, C::None});
    return t;
}

}  // namespace

const std::vector<CorvexCommandRow>& CorvexCommands() {
    static const std::vector<CorvexCommandRow> table = BuildTable();
    return table;
}

const CorvexCommandRow* FindCorvexCommand(int command) {
    for (const CorvexCommandRow& r : CorvexCommands())
        if (r.command == command) return &r;
    return nullptr;
}

bool IsEnabled(EnableRule rule, const CorvexCommandContext& c) {
    switch (rule) {
        case EnableRule::Always:
            return true;
        case EnableRule::MeshDefined:
            return (c.flags & kFlagAccepted) != 0;
        case EnableRule::FeResults:
            return (c.flags & kFlagResults) != 0;
        case EnableRule::ChevronAllowed:
            return (c.flags & kCorvexFlagChevronAllowed) != 0;
        case EnableRule::ChevronResults:
            return (c.flags & kCorvexFlagChevronResults) != 0;
        case EnableRule::NotFirstSection:
            return c.view.section > 1;
        case EnableRule::NotLastSection:
            return c.view.section < c.view.sectionCount;
        case EnableRule::SomethingPlotted:
            return c.view.plotKind != kPlotNothing;
        case EnableRule::RevertibleChanges:
            return c.modified && c.hasFile;
    }
    return false;
}

bool IsChecked(CheckRule rule, const CorvexCommandContext& c) {
    switch (rule) {
        case CheckRule::None:
            return false;
        case CheckRule::English:
            return (c.flags & kFlagSI) == 0;
        case CheckRule::SI:
            return (c.flags & kFlagSI) != 0;
        case CheckRule::Boundaries:
            return (c.flags & kCorvexFlagBoundaryPage) != 0;
    }
    return false;
}

bool CorvexCommandEnabled(int command, const CorvexCommandContext& c) {
    const CorvexCommandRow* r = FindCorvexCommand(command);
    return r && IsEnabled(r->enable, c);
}

bool CorvexCommandChecked(int command, const CorvexCommandContext& c) {
    const CorvexCommandRow* r = FindCorvexCommand(command);
    return r && IsChecked(r->check, c);
}

CorvexPlotState SelectPlot(int plotKind, int sectionCount) {
    CorvexPlotState s;
    s.plotKind = plotKind;
    s.section = 1;
    s.sectionCount = std::max(sectionCount, 1);
    return s;
}

CorvexPlotState PreviousSection(CorvexPlotState s) {
    if (s.section > 1) --s.section;
    return s;
}

CorvexPlotState NextSection(CorvexPlotState s) {
    if (s.section < s.sectionCount) ++s.section;
    return s;
}

}  // namespace zk::analysis
