#include "app/analysis/plots/result_plot_kinds.h"

#include <cstring>

namespace zk::analysis {

namespace {

constexpr PlotSource V = PlotSource::FeVertical;
constexpr PlotSource H = PlotSource::FeHorizontal;
constexpr PlotSource C = PlotSource::Chevron;
constexpr Quantity S = Quantity::Stress;
constexpr Quantity D = Quantity::Displacement;
constexpr Quantity E = Quantity::Strain;

const std::array<ResultPlotKind, 34> kKinds = {{
    {2, 32783, V, false, 6, S, "Vertical Stress", "Vertical Stresses at r = %5.1f",
     "&Compressive (Vertical ) stresses"},
    {3, 32784, V, false, 4, S, "Radial Stress", "Radial Stresses at r = %5.1f", "&Tensile (Radial) stresses"},
    {4, 32785, V, false, 8, E, "Radial Strain", "Radial Strains at r = %5.1f", "Tensile (Radial) st&rains"},
    {5, 32786, V, false, 10, E, "Vertical Strain", "Vertical Strains at r = %5.1f", "C&ompressive (Vertical) strains"},
    {6, 32787, V, false, 3, D, "Vertical Displacement", "Vertical Displacements at r = %5.1f",
     "&Vertical displacements"},
    {7, 32788, V, false, 2, D, "Radial Displacement", "Radial Displacements at r = %5.1f", "R&adial displacements"},
    {8, 32789, V, false, 7, S, "Shear Stress", "Shear Stresses at r = %5.1f", "&Shear stresses"},
    {9, 32790, V, false, 5, S, "Tangential Stress", "Tangential Stresses at r = %5.1f", "Ta&ngential stresses"},
    {10, 32791, H, true, 6, S, "Stress", "Vertical Stresses at z = %5.1f", "&Compressive (Vertical) stresses"},
    {11, 32792, H, true, 3, D, "Displacement", "Vertical Displacements at z = %5.1f", "&Vertical displacements"},
    {12, 32793, H, true, 4, S, "Stress", "Radial Stresses at z = %5.1f", "&Tensile (Radial) stresses"},
    {13, 32794, H, true, 8, E, "Strain (percent)", "Radial Strains at z = %5.1f", "Tensile (Radial) st&rains"},
    {14, 32795, H, true, 10, E, "Strain (percent)", "Vertical Strains at z = %5.1f", "C&ompressive (Vertical) strains"},
    {15, 32796, H, true, 2, D, "Displacement ", "Radial Displacements at z = %5.1f", "R&adial displacements"},
    {16, 32797, H, true, 7, S, "Stress", "Shear Stresses at z = %5.1f", "&Shear stresses"},
    {17, 32798, H, true, 5, S, "Stress", "Tangential Stresses at z = %5.1f", "Ta&ngential stresses"},
    {18, 32823, C, true, 3, S, "Stress", "Vertical Stresses at z = %5.1f", "&Compressive (Vertical) stresses"},
    {19, 32824, C, true, 4, S, "Stress", "Tangential Stresses at z = %5.1f", "Ta&ngential stresses"},
    {20, 32825, C, true, 5, S, "Stress", "Radial Stresses at z = %5.1f", "&Tensile (Radial) stresses"},
    {21, 32826, C, true, 6, S, "Stress", "Shear Stresses at z = %5.1f", "&Shear stresses"},
    {22, 32827, C, true, 7, S, "Stress", "Bulk Stresses at z = %5.1f", "&Bulk stresses"},
    {23, 32828, C, true, 8, D, "Displacement ", "Vertical Displacements at z = %5.1f", "&Vertical displacements"},
    {24, 32829, C, true, 9, E, "Strain (percent)", "Radial strains at z = %5.1f", "Tensile (Radial) st&rains"},
    {25, 32830, C, true, 10, E, "Strain (percent)", "Tangential Strains at z = %5.1f", "Tan&gential strains"},
    {26, 32831, C, true, 11, E, "Strain (percent)", "Vertical Strains at z = %5.1f", "C&ompressive (Vertical) strains"},
    {27, 32814, C, false, 3, S, "Vertical Stress", "Vertical Stresses at r = %5.1f",
     "&Compressive (Vertical) stresses"},
    {28, 32815, C, false, 4, S, "Tangential Stress", "Tangential Stresses at r = %5.1f", "Ta&ngential stresses"},
    {29, 32816, C, false, 5, S, "Radial Stress", "Radial Stresses at r = %5.1f", "&Tensile (Radial) stresses"},
    {30, 32817, C, false, 6, S, "Shear Stress", "Shear Stresses at r = %5.1f", "&Shear stresses"},
    {31, 32818, C, false, 7, S, "Bulk Stress", "Bulk Stresses at r = %5.1f", "&Bulk stresses"},
    {32, 32819, C, false, 8, D, "Vertical Displacement", "Vertical Displacements at r = %5.1f",
     "&Vertical displacements"},
    {33, 32820, C, false, 9, E, "Radial Strain", "Radial Strains at r = %5.1f", "Tensile (Radial) st&rains"},
    {34, 32821, C, false, 10, E, "Tangential Strain", "Tangential Strains at r = %5.1f", "Tan&gential strains"},
    {35, 32822, C, false, 11, E, "Vertical Strain", "Vertical Strains at r = %5.1f", "C&ompressive (Vertical) strains"},
}};

}  // namespace

const std::array<ResultPlotKind, 34>& ResultPlotKinds() { return kKinds; }

const ResultPlotKind* FindResultPlot(int kind) {
    if (kind < kFirstResultPlot || kind > kLastResultPlot) return nullptr;
    return &kKinds[static_cast<std::size_t>(kind - kFirstResultPlot)];
}

const ResultPlotKind* FindResultPlotCommand(int command) {
    for (const ResultPlotKind& k : kKinds)
        if (k.command == command) return &k;
    return nullptr;
}

bool IsChevronKind(int kind) {
    const ResultPlotKind* k = FindResultPlot(kind);
    return k && k->source == PlotSource::Chevron;
}

bool IsFeKind(int kind) {
    const ResultPlotKind* k = FindResultPlot(kind);
    return k && k->source != PlotSource::Chevron;
}

const char* PlotFileExtension(PlotSource source) {
    switch (source) {
        case PlotSource::FeHorizontal:
            return ".rplt";
        case PlotSource::FeVertical:
            return ".vplt";
        case PlotSource::Chevron:
            return ".cplt";
    }
    return "";
}

double SiFactor(Quantity q) {
    switch (q) {
        case Quantity::Stress:
            return 6.894757;
        case Quantity::Displacement:
            return 25.4;
        case Quantity::Strain:
            return 1.0;
    }
    return 1.0;
}

std::string UnitSuffix(Quantity q, bool si) {
    switch (q) {
        case Quantity::Stress:
            return si ? " (kPa)" : " (psi)";
        case Quantity::Displacement:
            return si ? " (mm)" : " (in.)";
        case Quantity::Strain:
            return std::string();
    }
    return std::string();
}

std::string ValueAxisLabel(const ResultPlotKind& k, bool si) { return k.label + UnitSuffix(k.quantity, si); }

double DisplayFactor(const ResultPlotKind& k, bool si) {
    if (k.quantity == Quantity::Strain) return std::strstr(k.label, "percent") ? 100.0 : 1.0;
    return si ? SiFactor(k.quantity) : 1.0;
}

}  // namespace zk::analysis
