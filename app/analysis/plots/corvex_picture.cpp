#include "app/analysis/plots/corvex_picture.h"

#include "app/analysis/plots/mesh_plot.h"
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/section_plot.h"

namespace zk::analysis {

PlotChoice CheckPlotChoice(const CCorvexDocData& doc, int kind) {
    PlotChoice c;
    const ResultPlotKind* k = FindResultPlot(kind);
    if (!k) return c;
    const PlotFit fit = CheckPlotFit(doc, k->source);
    if (fit == PlotFit::Fits) return c;
    c.ok = false;
    c.message = PlotFitMessage(k->source, fit);
    c.clearFlag = k->source == PlotSource::Chevron ? static_cast<std::uint32_t>(kCorvexFlagChevronResults)
                                                   : static_cast<std::uint32_t>(kFlagResults);
    return c;
}

bool IsPlotKind(int kind) { return kind == kPlotMesh || FindResultPlot(kind) != nullptr; }

namespace {
std::uint32_t ResultsFlagOf(const ResultPlotKind& k) {
    return k.source == PlotSource::Chevron ? static_cast<std::uint32_t>(kCorvexFlagChevronResults)
                                           : static_cast<std::uint32_t>(kFlagResults);
}
}  // namespace

bool HasResultsFor(const CCorvexDocData& doc, int kind) {
    const ResultPlotKind* k = FindResultPlot(kind);
    return k && (doc.m_flags & ResultsFlagOf(*k)) != 0;
}

bool DrawsPlotModel(const CCorvexDocData& doc, int kind) {
    if (!IsPlotKind(kind)) return false;
    const ResultPlotKind* k = FindResultPlot(kind);
    if (!k || !HasResultsFor(doc, kind)) return true;
    // A file that stopped fitting since the plot was chosen draws nothing
    // (the picture instead): no message while drawing.
    return CheckPlotFit(doc, k->source) == PlotFit::Fits;
}

bool BuildCorvexPlot(const CCorvexDocData& doc, const CorvexPlotState& view, bool printer, zk::plot::Model* out) {
    if (view.plotKind == kPlotMesh) {
        *out = MeshPicture(BuildMeshLayout(doc), printer);
        return out->hasAxes;
    }
    if (const ResultPlotKind* k = FindResultPlot(view.plotKind); k && !HasResultsFor(doc, view.plotKind)) {
        *out = zk::plot::Model();
        out->note = k->source == PlotSource::Chevron ? kNoChevronResults : kNoFeResults;
        return true;
    }
    return BuildSectionPlot(doc, view.plotKind, view.section, out) == PlotBuild::Ok;
}

}  // namespace zk::analysis
