#pragma once
// Which plot the analysis view shows and at which section: what the plot
// commands, Previous and Next change and what the drawing reads.
namespace zk::analysis {

// The plot on screen.
struct CorvexPlotState {
    int plotKind = 0;  // 0 nothing, 1 mesh, 2..35 result plots
    int section = 1;   // from 1
    int sectionCount = 1;
};

// A plot command: its kind on screen from section 1 of `sectionCount`.
CorvexPlotState SelectPlot(int plotKind, int sectionCount);
// Previous and Next within the plot's sections (unchanged at the ends).
CorvexPlotState PreviousSection(CorvexPlotState s);
CorvexPlotState NextSection(CorvexPlotState s);

}  // namespace zk::analysis
