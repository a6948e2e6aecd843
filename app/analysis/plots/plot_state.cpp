/*
 * Steps the shown plot's section by value: SelectPlot starts at 1 and keeps the count at least 1,
 * so Previous and Next stay in range.
 */
#include "app/analysis/plots/plot_state.h"

#include <algorithm>

namespace zk::analysis {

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
