#include "app/analysis/plots/section_plot.h"

#include "app/core/plot/graph.h"

#include <plplot.h>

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

// The frame's left edge of the result plots: wider than the graph's usual
// 0.15, as their numbers run to six or seven figures with sign and point
// (stresses in kPa, strains, displacements) and the axis title must stand
// clear of them.
constexpr PLFLT kFrameLeft = 0.2;

// The y axis's title, written along the axis near the page's left edge:
// the graph's frame would put it a fixed five character heights out,
// where wide numbers reach into it.
void DrawValueAxisTitle(const std::string& label) {
    if (label.empty()) return;
    PLFLT defaultHeight = 0, height = 0;
    plgchr(&defaultHeight, &height);
    PLFLT vpLeft = 0, vpRight = 0, vpBottom = 0, vpTop = 0;
    plgvpd(&vpLeft, &vpRight, &vpBottom, &vpTop);
    PLFLT pageLeft = 0, pageRight = 0, pageBottom = 0, pageTop = 0;
    plgspa(&pageLeft, &pageRight, &pageBottom, &pageTop);
    PLFLT disp = 5.0;
    if (height > 0 && pageRight > pageLeft) {
        // The letters reach about 0.9 heights out from the line the title
        // is placed on; half a height of paper is left beyond them.
        const PLFLT room = vpLeft * (pageRight - pageLeft) / height;  // frame to page edge
        disp = std::max<PLFLT>(room - 1.4, 1.0);
    }
    // In the frame's own colour, as the graph's other labels; the graph
    // leaves pen 0 (the page's colour) set.
    plcol0(0);
    plmtex("l", disp, 0.5, 0.5, label.c_str());
    SetPlotPen(0);
}

}  // namespace

int SectionCount(const CCorvexDocData& doc, int kind) {
    const ResultPlotKind* k = FindResultPlot(kind);
    if (!k) return 1;
    const int n = k->horizontal ? doc.m_nHorizontal : doc.m_nVertical;
    return std::clamp(n, 1, static_cast<int>(CCorvexDocData::kMaxSections));
}

PlotBuild BuildSectionPlot(const CCorvexDocData& doc, int kind, int section, const PlotNumbers& numbers,
                           SectionPlotModel* out) {
    *out = SectionPlotModel();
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
    out->title = Format1(k->title, where) + (si ? " mm" : " in.") + (chevron ? " by Chevron" : "");
    const std::string valueLabel = ValueAxisLabel(*k, si);
    const std::string positionLabel =
        std::string(k->horizontal ? "Radial distance" : "Depth") + (si ? " (mm)" : " (in.)");

    bool allEqual = !val.empty();
    for (double v : val) allEqual = allEqual && v == val.front();

    if (k->horizontal) {
        out->x = pos;
        out->y = val;
        out->xLabel = positionLabel;
        out->yLabel = valueLabel;
        if (allEqual) {
            out->yMin = val.front() - 0.5;
            out->yMax = val.front() + 0.5;
        } else {
            out->xMin = 0;
        }
    } else {
        out->x = val;
        out->y = pos;
        out->xLabel = valueLabel;
        out->yLabel = positionLabel;
        if (allEqual) {
            out->xMin = val.front() - 0.5;
            out->xMax = val.front() + 0.5;
        }
        double deepest = 0;
        for (double p : pos) deepest = std::max(deepest, p);
        if (deepest <= 0) deepest = 1;  // a window of no height cannot be drawn
        out->yMin = deepest;
        out->yMax = 0;
        double d = 0;
        const int n = Layers(doc);
        for (int i = 0; i < n; ++i) {
            LayerMark m;
            m.name = doc.m_material.m_name[i];
            m.middle = d + doc.m_material.m_thickness[i] / 2.0;
            d += doc.m_material.m_thickness[i];
            m.bottom = d;
            m.last = i + 1 == n;
            out->layers.push_back(m);
        }
    }
    return PlotBuild::Ok;
}

PlotBuild BuildSectionPlot(const CCorvexDocData& doc, int kind, int section, SectionPlotModel* out) {
    *out = SectionPlotModel();
    const ResultPlotKind* k = FindResultPlot(kind);
    if (!k) return PlotBuild::NotAResultPlot;
    PlotNumbers numbers;
    const std::string path = doc.ResultPath(PlotFileExtension(k->source));
    if (path.empty() || !ReadPlotNumbers(path, &numbers)) return PlotBuild::Missing;
    return BuildSectionPlot(doc, kind, section, numbers, out);
}

void DrawSectionPlot(const SectionPlotModel& m) {
    std::vector<PLFLT> x(m.x.begin(), m.x.end()), y(m.y.begin(), m.y.end());
    const PLFLT usualLeft = zk::plot::SetGraphFrameLeft(kFrameLeft);
    PlotXYGraph(m.xMin, m.xMax, m.yMin, m.yMax, 0, 0, m.xLabel.c_str(), "", m.title.c_str(), x.data(), y.data(),
                static_cast<int>(x.size()), 0, 'c');
    zk::plot::SetGraphFrameLeft(usualLeft);
    DrawValueAxisTitle(m.yLabel);
    // The names 0.02 of the width in from the left, written along the axis.
    // (Placed in world units here: the fraction form's direction vanishes
    // on a window that ends at 0, as a graph of compressive stresses does.)
    const zk::plot::GraphWindow w = zk::plot::CurrentGraphWindow();
    const PLFLT nameX = w.xMin + 0.02 * (w.xMax - w.xMin);
    const PLFLT along = w.xMax >= w.xMin ? 1 : -1;
    for (const LayerMark& layer : m.layers) {
        // Pen 14 is black: pen 0 is the page's white.
        PlotLabelText(nameX, layer.middle, along, 0, 0, layer.name.c_str(), 0, 0, 14);
        if (!layer.last) PlotHorizontalLine(layer.bottom, 7);
    }
}

}  // namespace zk::analysis
