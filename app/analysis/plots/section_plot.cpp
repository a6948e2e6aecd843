#include "app/analysis/plots/section_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zk::analysis {

namespace {

std::string Format1(const char* format, double v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

int Layers(const CCorvexDocData& doc) {
    return std::clamp(doc.m_material.m_layerCount, 1, static_cast<int>(CCorvexDocData::kMaxLayers));
}

// The frame's left edge of the result plots: wider than the usual 0.15,
// as their numbers run to six or seven figures with sign and point
// (stresses in kPa, strains, displacements) and the axis title must stand
// clear of them.
constexpr double kFrameLeft = 0.2;

}  // namespace

zk::plot::Model EmptySectionPlot() {
    zk::plot::Model m;
    m.hasAxes = true;
    m.frame.left = kFrameLeft;
    m.y.titleAtPageEdge = true;
    m.series.resize(1);
    m.series.front().pen.colour = kSectionLineColour;
    return m;
}

int SectionCount(const CCorvexDocData& doc, int kind) {
    const ResultPlotKind* k = FindResultPlot(kind);
    if (!k) return 1;
    const int n = k->horizontal ? doc.m_nHorizontal : doc.m_nVertical;
    return std::clamp(n, 1, static_cast<int>(CCorvexDocData::kMaxSections));
}

PlotBuild BuildSectionPlot(const CCorvexDocData& doc, int kind, int section, const PlotNumbers& numbers,
                           zk::plot::Model* out) {
    *out = zk::plot::Model();
    const ResultPlotKind* k = FindResultPlot(kind);
    if (!k) return PlotBuild::NotAResultPlot;
    if (CheckPlotFit(doc, k->source, numbers) != PlotFit::Fits) return PlotBuild::Mismatch;
    if (section < 1 || section > SectionCount(doc, kind)) return PlotBuild::Mismatch;

    const bool si = doc.IsSI();
    const bool chevron = k->source == PlotSource::Chevron;
    const PlotPart part = k->horizontal ? HorizontalPart(doc, k->source) : VerticalPart(doc, k->source);
    const std::vector<double>& part_numbers = chevron && !k->horizontal ? numbers.tail : numbers.head;

    // Positions: the radius (column 1) of a horizontal section; the depth
    // of a vertical one (column 1 of the finite-element file, column 2 of
    // the Chevron file), made positive downward in both.
    const int positionColumn = chevron && !k->horizontal ? 2 : 1;
    std::vector<double> positions = SectionColumn(part_numbers, part.rowsPerSection, section, positionColumn);
    std::vector<double> values = SectionColumn(part_numbers, part.rowsPerSection, section, k->column);
    if (positions.size() != values.size() || values.empty()) return PlotBuild::Mismatch;

    const double positionFactor = si ? 25.4 : 1.0;
    const double valueFactor = DisplayFactor(*k, si);
    std::vector<double> pos, val;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double p = (k->horizontal ? positions[i] : std::fabs(positions[i])) * positionFactor;
        const double v = values[i] * valueFactor;
        if (!std::isfinite(p) || !std::isfinite(v)) continue;
        pos.push_back(p);
        val.push_back(v);
    }

    const double where = k->horizontal ? doc.m_sectionDepth[section - 1] : doc.m_sectionRadius[section - 1];
    const std::string valueLabel = ValueAxisLabel(*k, si);
    const std::string positionLabel =
        std::string(k->horizontal ? "Radial distance" : "Depth") + (si ? " (mm)" : " (in.)");

    bool allEqual = !val.empty();
    for (double v : val) allEqual = allEqual && v == val.front();

    zk::plot::Model& m = *out;
    m = EmptySectionPlot();
    m.title = Format1(k->title, where) + (si ? " mm" : " in.") + (chevron ? " by Chevron" : "");
    zk::plot::Polyline& line = m.series.front();
    if (k->horizontal) {
        line.x = pos;
        line.y = val;
        m.x.label = positionLabel;
        m.y.label = valueLabel;
        if (allEqual) {
            m.y.min = val.front() - 0.5;
            m.y.max = val.front() + 0.5;
        } else {
            m.x.min = 0;
        }
        return PlotBuild::Ok;
    }
    line.x = val;
    line.y = pos;
    m.x.label = valueLabel;
    m.y.label = positionLabel;
    if (allEqual) {
        m.x.min = val.front() - 0.5;
        m.x.max = val.front() + 0.5;
    }
    double deepest = 0;
    for (double p : pos) deepest = std::max(deepest, p);
    if (deepest <= 0) deepest = 1;  // a window of no height cannot be drawn
    m.y.min = deepest;
    m.y.max = 0;

    // The names 0.02 of the width in from the left, written along the
    // axis, and a rule under every layer but the last. (The names are
    // placed in world units: a fraction of a window that ends at 0, as a
    // graph of compressive stresses does, gives them no direction.)
    const zk::plot::DrawnWindow w = zk::plot::WindowOf(m);
    const double nameX = w.xMin + 0.02 * (w.xMax - w.xMin);
    const double along = w.xMax >= w.xMin ? 1 : -1;
    double d = 0;
    const int n = Layers(doc);
    for (int i = 0; i < n; ++i) {
        const double middle = d + doc.m_material.m_thickness[i] / 2.0;
        d += doc.m_material.m_thickness[i];
        zk::plot::Mark name = zk::plot::Mark::TextAt(nameX, middle, doc.m_material.m_name[i],
                                                     zk::plot::Pen{kLayerNameColour}, kLayerNameScale);
        name.dx = along;
        m.marks.push_back(name);
        if (i + 1 < n) m.marks.push_back(zk::plot::Mark::RuleAt(d, zk::plot::Pen{kInterfaceColour}));
    }
    return PlotBuild::Ok;
}

PlotBuild BuildSectionPlot(const CCorvexDocData& doc, int kind, int section, zk::plot::Model* out) {
    *out = zk::plot::Model();
    const ResultPlotKind* k = FindResultPlot(kind);
    if (!k) return PlotBuild::NotAResultPlot;
    PlotNumbers numbers;
    const std::string path = doc.ResultPath(PlotFileExtension(k->source));
    if (path.empty() || !ReadPlotNumbers(path, &numbers)) return PlotBuild::Missing;
    return BuildSectionPlot(doc, kind, section, numbers, out);
}

}  // namespace zk::analysis
