// The Backcalculation view's command table.
#include "app/backcalc/view/rendal_view.h"
#include "app/core/ui/command_ids.h"

#include <wx/defs.h>

using namespace zk_ids;

const CRendalView::Table& CRendalView::CommandTable() {
    static const Table table = {};
    return table;
}

const std::vector<int>& CRendalView::PendingCommands() {
    static const std::vector<int> ids = {
        ID_DATA, ID_UNITS_ENGLISH, ID_UNITS_SI, ID_CONVERGENCE_CONTROL, ID_SEED_MODULI, ID_DEBUG_MODE,
        ID_DEFLECTION_DATA, ID_IMPORT_DEFLECTION, ID_RUN_RENDAL, ID_ERROR_LOG,
        ID_IMPORT_AASHTO, ID_IMPORT_ANALYSIS, ID_IMPORT_DESIGN,
        ID_ZOOM, ID_INDIVIDUAL_BASINS, ID_AVERAGE_BASIN, ID_REPRESENTATIVE_BASIN, ID_DELETE_READINGS,
        ID_DISCARD_DELETIONS, ID_NEXT, ID_PREVIOUS,
        ID_VIEW_RESULTS, ID_VIEW_SUMMARY, ID_MODULI_ALL_LAYERS, ID_MODULI_SINGLE_LAYER, ID_CDF_AC_MODULUS,
        ID_CDF_PEAK_DEFLECTION,
    };
    return ids;
}
