// The Mechanistic Analysis view's command table.
#include "app/analysis/view/corvex_view.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/ui/command_ids.h"

#include <wx/defs.h>

using namespace zk_ids;

namespace {
using Row = zk_view::CommandRow<CorvexViewState, CCorvexView>;

bool ChevronAllowed(std::uint32_t flags, const CorvexViewState&) { return (flags & kCorvexFlagChevronAllowed) != 0; }
}  // namespace

const CCorvexView::Table& CCorvexView::CommandTable() {
    static const Table table = {
        Row{ID_RUN_CHEVRON, "Run &Chevron", "&Analysis", zk_view::Tool::MainToolbar, ChevronAllowed, nullptr,
            &CCorvexView::OnRunChevron},
    };
    return table;
}

const std::vector<int>& CCorvexView::PendingCommands() {
    static const std::vector<int> ids = [] {
        std::vector<int> v = {
            ID_DATA, ID_UNITS_ENGLISH, ID_UNITS_SI, ID_BOUNDARIES, ID_MODIFY_MESH, ID_RUN_CORVEX,
            ID_PLOT_MESH, ID_CORVEX_OUTPUT, ID_CORVEX_SUMMARY, ID_CHEVRON_OUTPUT, ID_CHEVRON_SUMMARY,
            ID_PREVIOUS, ID_NEXT, wxID_UNDO, ID_IMPORT_AASHTO, ID_IMPORT_BACKCALC, ID_IMPORT_DESIGN,
        };
        for (int id = ID_PLOT_CORVEX_FIRST; id <= ID_PLOT_CORVEX_LAST; ++id) v.push_back(id);
        for (int id = ID_PLOT_CHEVRON_VERTICAL_FIRST; id <= ID_PLOT_CHEVRON_HORIZONTAL_LAST; ++id) v.push_back(id);
        return v;
    }();
    return ids;
}
