// The Mechanistic Design view's command table.
#include "app/core/ui/command_ids.h"
#include "app/design/view/doriviz_view.h"

#include <wx/defs.h>

using namespace zk_ids;

const CDorivizView::Table& CDorivizView::CommandTable() {
    static const Table table = {};
    return table;
}

const std::vector<int>& CDorivizView::PendingCommands() {
    static const std::vector<int> ids = {
        ID_IMPORT_BACKCALC, ID_IMPORT_ANALYSIS, ID_IMPORT_AASHTO, ID_UNITS_ENGLISH, ID_UNITS_SI,
        ID_BOUNDARIES, ID_DEBUG_MODE, ID_DATA, ID_PERFORM_DESIGN, ID_VIEW_RESULTS,
    };
    return ids;
}
