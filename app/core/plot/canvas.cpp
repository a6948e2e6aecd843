#include "app/core/plot/canvas.h"

namespace zk::plot {

std::vector<std::pair<PointD, PointD>> RecordingCanvas::Segments() const {
    std::vector<std::pair<PointD, PointD>> out;
    for (const Item& item : items_) {
        if (item.kind != Kind::Line && item.kind != Kind::Polyline) continue;
        for (size_t i = 1; i < item.points.size(); ++i) out.emplace_back(item.points[i - 1], item.points[i]);
    }
    return out;
}

}  // namespace zk::plot
