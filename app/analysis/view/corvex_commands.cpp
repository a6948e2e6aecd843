// The Mechanistic Analysis view's command table: the rows of the analysis
// command table (app/analysis/commands/corvex_commands.h) with their wx ids,
// rules and handlers. Save, Save As, Copy, Print and Print Preview are the
// base's and the document's.
#include "app/analysis/commands/corvex_commands.h"
#include "app/analysis/view/corvex_view.h"
#include "app/core/commands/command_ids.h"

#include <wx/defs.h>

#include <array>
#include <utility>

using namespace zk::ids;
namespace za = zk::analysis;

namespace {
using Row = zk::view::CommandRow<CorvexViewState, CCorvexView>;
using za::CheckRule;
using za::EnableRule;

// Gathers what a rule may look at: the document's flags, passed in as they stand, and the view's
// state. Enabled and Checked both go through here, so a field a new rule reads has to be filled in
// here to reach either of them.
za::CorvexCommandContext Context(std::uint32_t flags, const CorvexViewState& s) {
    za::CorvexCommandContext c;
    c.flags = flags;
    c.modified = s.modified;
    c.hasFile = s.hasFile;
    c.view = s.plot;
    return c;
}

// A row's rule is called with flags and state only, so the rule to test is a template argument:
// each EnableRule gets a function of its own whose address the table can hold.
template <EnableRule R>
bool Enabled(std::uint32_t flags, const CorvexViewState& s) {
    return za::IsEnabled(R, Context(flags, s));
}

template <CheckRule R>
bool Checked(std::uint32_t flags, const CorvexViewState& s) {
    return za::IsChecked(R, Context(flags, s));
}

// Turns a run-time rule value into the matching instance of Enabled. A new enumerator needs a case
// here: without one it falls through to the last return and gets nullptr, the same as Always, so
// its condition would never be tested.
Row::Rule EnableRuleFor(EnableRule r) {
    switch (r) {
        case EnableRule::Always:
            return nullptr;
        case EnableRule::MeshDefined:
            return &Enabled<EnableRule::MeshDefined>;
        case EnableRule::FeResults:
            return &Enabled<EnableRule::FeResults>;
        case EnableRule::ChevronAllowed:
            return &Enabled<EnableRule::ChevronAllowed>;
        case EnableRule::ChevronResults:
            return &Enabled<EnableRule::ChevronResults>;
        case EnableRule::NotFirstSection:
            return &Enabled<EnableRule::NotFirstSection>;
        case EnableRule::NotLastSection:
            return &Enabled<EnableRule::NotLastSection>;
        case EnableRule::SomethingPlotted:
            return &Enabled<EnableRule::SomethingPlotted>;
        case EnableRule::RevertibleChanges:
            return &Enabled<EnableRule::RevertibleChanges>;
    }
    return nullptr;
}

// Same scheme as EnableRuleFor, with nullptr for a command that has no check mark.
Row::Rule CheckRuleFor(CheckRule r) {
    switch (r) {
        case CheckRule::None:
            return nullptr;
        case CheckRule::English:
            return &Checked<CheckRule::English>;
        case CheckRule::SI:
            return &Checked<CheckRule::SI>;
        case CheckRule::Boundaries:
            return &Checked<CheckRule::Boundaries>;
    }
    return nullptr;
}

// Every command the view handles, one handler each.
constexpr int kCommands[] = {
    32890, 32892, 32897, 57643, 32771, 32777, 32778, 32894, 32800, 32876, 32811, 32775, 32832,
    32902, 32833, 32901, 32783, 32784, 32785, 32786, 32787, 32788, 32789, 32790, 32791, 32792,
    32793, 32794, 32795, 32796, 32797, 32798, 32823, 32824, 32825, 32826, 32827, 32828, 32829,
    32830, 32831, 32814, 32815, 32816, 32817, 32818, 32819, 32820, 32821, 32822, 32806, 32805,
};
constexpr std::size_t kCount = sizeof kCommands / sizeof kCommands[0];
using Handler = void (CCorvexView::*)();

// Expands to one member pointer for each entry of kCommands, in the same order: entry 0 is
// Run<32890>, entry 1 is Run<32892>. HandlerFor relies on the two arrays sharing their indexes.
template <std::size_t... I>
std::array<Handler, kCount> MakeHandlers(std::index_sequence<I...>) {
    return {{&CCorvexView::Run<kCommands[I]>...}};
}

// Finds the command's position in kCommands and returns the handler at that position; 32897 is
// found at index 2 and gives Run<32897>. A number not listed there gives nullptr.
Handler HandlerFor(int command) {
    static const std::array<Handler, kCount> handlers = MakeHandlers(std::make_index_sequence<kCount>());
    for (std::size_t i = 0; i < kCount; ++i)
        if (kCommands[i] == command) return handlers[i];
    return nullptr;
}

int WxId(int command) { return command == za::cmd::kUndo ? wxID_UNDO : ToWx(command); }

bool OnMainToolbar(int command) {
    switch (command) {
        case za::cmd::kData:
        case za::cmd::kModifyMesh:
        case za::cmd::kRunCorvex:
        case za::cmd::kRunChevron:
        case za::cmd::kPrevious:
        case za::cmd::kNext:
            return true;
        default:
            return false;
    }
}

bool BaseCommand(int command) {
    return command == za::cmd::kSave || command == za::cmd::kSaveAs || command == za::cmd::kCopy ||
           command == za::cmd::kPrint || command == za::cmd::kPrintPreview;
}

}  // namespace

// Built at the first call and kept, so the returned reference stays valid. Rows keep the order of
// CorvexCommands, less those BaseCommand leaves out.
const CCorvexView::Table& CCorvexView::CommandTable() {
    static const Table table = [] {
        Table t;
        for (const za::CorvexCommandRow& r : za::CorvexCommands()) {
            if (BaseCommand(r.command)) continue;
            // The handler is looked up by the table's own command number, not by the wx id, since
            // kCommands holds the former.
            t.push_back(Row{WxId(r.command), r.label, r.menuPath,
                            OnMainToolbar(r.command) ? zk::view::Tool::MainToolbar : zk::view::Tool::None,
                            EnableRuleFor(r.enable), CheckRuleFor(r.check), HandlerFor(r.command)});
        }
        return t;
    }();
    return table;
}

const std::vector<int>& CCorvexView::PendingCommands() {
    static const std::vector<int> ids;
    return ids;
}
