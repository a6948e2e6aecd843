// The AASHTO Design view's command table.
#include "app/core/ui/command_ids.h"
#include "app/design/view/aashto_view.h"

#include <wx/defs.h>

using namespace zk_ids;

const CAashtoView::Table& CAashtoView::CommandTable() {
    static const Table table = {};
    return table;
}

const std::vector<int>& CAashtoView::PendingCommands() {
    static const std::vector<int> ids = {
        ID_IMPORT_ANALYSIS, ID_IMPORT_BACKCALC, ID_IMPORT_DESIGN, ID_UNITS_ENGLISH, ID_UNITS_SI,
        ID_SEASONAL_MODULUS, ID_COMPUTE_ESAL, ID_DATA, ID_AASHTO_DESIGN, ID_VIEW_RESULTS,
    };
    return ids;
}
