#include "app/analysis/plots/mesh_plot.h"

#include <algorithm>
#include <cstdio>

namespace zk::analysis {

namespace {

std::string Fmt(const char* format, double v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

MeshLayout BuildMeshLayout(const CCorvexDocData& doc) {
    MeshLayout m;
    const bool si = doc.IsSI();
    const float a = doc.m_contactRadius;
    const int n = doc.m_lateralBoundary;
    const int layers = std::clamp(doc.m_material.m_layerCount, 1, static_cast<int>(CCorvexDocData::kMaxLayers));
    m.width = static_cast<double>(static_cast<float>(n) * a);
    float total = 0.0f;
    for (int i = 0; i < layers; ++i) total += doc.m_material.m_thickness[i];
    m.depth = total;

    // Node columns, accumulated in single precision as the mesh is built.
    const float spans[CCorvexDocData::kZones] = {1.0f, 2.0f, 3.0f, static_cast<float>(n - 6)};
    const char* boundText[CCorvexDocData::kZones] = {"0", "a", "3a", "6a"};
    float x = 0.0f;
    m.columns.push_back({0.0, true});
    m.zoneLabels.emplace_back(0.0, boundText[0]);
    for (int k = 0; k < CCorvexDocData::kZones; ++k) {
        const int z = doc.m_zoneElements[k];
        if (z >= 1) {
            const float w = spans[k] * a / static_cast<float>(z);
            for (int i = 0; i < z; ++i) {
                x += w;
                m.columns.push_back({x, i + 1 == z});
                if (k == 0) m.loadColumns.push_back(x);
            }
        }
        if (k + 1 < CCorvexDocData::kZones)
            m.zoneLabels.emplace_back(x, boundText[k + 1]);
        else
            m.zoneLabels.emplace_back(x, std::to_string(n).insert(0, n >= 0 && n < 10 ? " " : "") + "a");
    }
    m.loadColumns.insert(m.loadColumns.begin(), 0.0);

    // Node rows down the layers.
    float y = 0.0f, top = 0.0f;
    m.rows.push_back({0.0, true});
    for (int i = 0; i < layers; ++i) {
        const float t = doc.m_material.m_thickness[i];
        MeshLayerLabel label;
        label.name = doc.m_material.m_name[i].substr(0, 15);
        label.top = -top;
        label.middle = -(top + t / 2.0f);
        label.topText = Fmt("%5.1f", top);
        m.layers.push_back(label);
        const int e = doc.m_layerElements[i];
        if (e >= 1) {
            const float h = t / static_cast<float>(e);
            for (int j = 0; j < e; ++j) {
                y -= h;
                m.rows.push_back({y, j + 1 == e});
            }
        }
        top += t;
        if (top >= total) break;  // a layer reaching the bottom ends the labels
    }
    m.bottomText = Fmt("%5.1f", total);
    m.radiusLine = Fmt("Radial Distance in Radii (Radius of loaded area, a = %5.2f", a) + (si ? " mm)" : " in)");
    m.depthLabel = std::string("Depth") + (si ? "(mm)" : "(in)");
    return m;
}

zk::plot::Model MeshPicture(const MeshLayout& m, bool printer) {
    using zk::plot::Mark;
    zk::plot::Model p;
    if (!(m.width > 0) || !(m.depth > 0)) return p;  // no window to draw in
    p.hasAxes = true;
    // The layer names stand right-aligned one character height left of the
    // box: the box moves right as far as the longest name needs, so no
    // name runs into the window's edge.
    p.frame = zk::plot::Frame{0.2, 0.9, 0.15, 0.8, true, 0.45};
    p.x = zk::plot::Axis{"", 0, m.width, 0, "bc", false};
    p.y = zk::plot::Axis{"", -m.depth, 0, 0, "bc", false};
    p.marks.push_back(Mark::Side("t", 4, 0.5, 0.5, m.title, 1.0));
    // The long radius line is centred on the page, not on the box the
    // names pushed right, so it stays clear of both edges.
    Mark radius = Mark::Side("b", 4, 0.5, 0.5, m.radiusLine, 0.85);
    radius.posOnPage = true;
    p.marks.push_back(radius);
    constexpr double kSmall = 0.75;
    p.marks.push_back(Mark::Side("rv", -2, 1.1, 0, m.depthLabel, kSmall));

    const auto yFraction = [&](double yv) { return (yv + m.depth) / m.depth; };
    for (const MeshLayerLabel& l : m.layers) {
        p.marks.push_back(Mark::Side("lv", 1, yFraction(l.middle), 1, l.name, kSmall));
        p.marks.push_back(Mark::Side("rv", 1, yFraction(l.top), 0, l.topText, kSmall));
    }
    p.marks.push_back(Mark::Side("rv", 1, 0, 0, m.bottomText, kSmall));

    const auto pen = [&](bool bound) {
        return printer ? zk::plot::Pen{0, bound ? 1 : 2} : zk::plot::Pen{bound ? 12 : 10, 1};
    };
    const double bottom = m.rows.empty() ? -m.depth : m.rows.back().at;
    const double right = m.columns.empty() ? m.width : m.columns.back().at;
    for (std::size_t k = 1; k + 1 < m.columns.size(); ++k)
        p.marks.push_back(Mark::Line(m.columns[k].at, 0, m.columns[k].at, bottom, pen(m.columns[k].bound)));
    for (std::size_t j = 1; j + 1 < m.rows.size(); ++j)
        p.marks.push_back(Mark::Line(0, m.rows[j].at, right, m.rows[j].at, pen(m.rows[j].bound)));

    for (const auto& label : m.zoneLabels)
        p.marks.push_back(Mark::Side("b", 1.5, label.first / m.width, 0.5, label.second, kSmall));
    for (double at : m.loadColumns) {
        const double f = at / m.width;
        p.marks.push_back(Mark::Side("t", 0.5, f, 0.5, "|", kSmall));
        p.marks.push_back(Mark::Side("t", 1.4, f, 0.5, "|", kSmall));
        p.marks.push_back(Mark::Side("t", 0.5, f - 0.001, 0.5, "v", kSmall));
    }
    return p;
}

}  // namespace zk::analysis
