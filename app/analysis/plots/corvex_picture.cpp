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

bool BuildCorvexPlot(const CCorvexDocData& doc, const CorvexPlotState& view, bool printer, zk::plot::Model* out) {
    if (view.plotKind == kPlotMesh) {
        *out = MeshPicture(BuildMeshLayout(doc), printer);
        return out->hasAxes;
    }
    return BuildSectionPlot(doc, view.plotKind, view.section, out) == PlotBuild::Ok;
}

}  // namespace zk::analysis
