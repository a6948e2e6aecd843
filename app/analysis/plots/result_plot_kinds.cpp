/*
 * Holds the fixed table of result plots and answers questions about its rows. A kind or a menu
 * command is turned into a pointer to its row, and the row's source, column, quantity and label
 * then settle which file is read, which number of each line is drawn and how it is scaled and
 * labelled. The unit functions work from the quantity alone; DisplayFactor also looks at the
 * label's wording and the source, so a change to a table row can change the numbers drawn.
 */
#include "app/analysis/plots/result_plot_kinds.h"

#include "app/core/commands/command_ids.h"

#include <cstring>

namespace zk::analysis {

namespace {

using namespace zk::ids;

// V and H name finite-element files, not directions: the Chevron rows use C for both directions,
// as one file holds both, and leave the direction to the row's `horizontal` flag.
constexpr PlotSource V = PlotSource::FeVertical;
constexpr PlotSource H = PlotSource::FeHorizontal;
constexpr PlotSource C = PlotSource::Chevron;
constexpr Quantity S = Quantity::Stress;
constexpr Quantity D = Quantity::Displacement;
constexpr Quantity E = Quantity::Strain;

// The rows must stay in kind order without gaps, because FindResultPlot indexes them by kind - 2.
// Column numbers belong to the source's own file layout: column 4 is radial stress in the
// finite-element files but tangential stress in the Chevron file, so a row cannot be copied
// between sources with its column unchanged. Each title is used as a printf format with one
// double, so it must keep exactly one floating-point conversion. A label holding "percent" also
// makes DisplayFactor scale the values by 100.
const std::array<ResultPlotKind, 34> kKinds = {{
    {2, ID_CORVEX_V_VERTICAL_STRESS, V, false, 6, S, "Vertical Stress", "Vertical Stresses at r = %5.1f",
     "&Compressive (Vertical ) stresses"},
    {3, ID_CORVEX_V_RADIAL_STRESS, V, false, 4, S, "Radial Stress", "Radial Stresses at r = %5.1f",
     "&Tensile (Radial) stresses"},
    {4, ID_CORVEX_V_RADIAL_STRAIN, V, false, 8, E, "Radial Strain", "Radial Strains at r = %5.1f",
     "Tensile (Radial) st&rains"},
    {5, ID_CORVEX_V_VERTICAL_STRAIN, V, false, 10, E, "Vertical Strain", "Vertical Strains at r = %5.1f",
     "C&ompressive (Vertical) strains"},
    {6, ID_CORVEX_V_VERTICAL_DISPLACEMENT, V, false, 3, D, "Vertical Displacement",
     "Vertical Displacements at r = %5.1f", "&Vertical displacements"},
    {7, ID_CORVEX_V_RADIAL_DISPLACEMENT, V, false, 2, D, "Radial Displacement", "Radial Displacements at r = %5.1f",
     "R&adial displacements"},
    {8, ID_CORVEX_V_SHEAR_STRESS, V, false, 7, S, "Shear Stress", "Shear Stresses at r = %5.1f", "&Shear stresses"},
    {9, ID_CORVEX_V_TANGENTIAL_STRESS, V, false, 5, S, "Tangential Stress", "Tangential Stresses at r = %5.1f",
     "Ta&ngential stresses"},
    {10, ID_CORVEX_H_VERTICAL_STRESS, H, true, 6, S, "Stress", "Vertical Stresses at z = %5.1f",
     "&Compressive (Vertical) stresses"},
    {11, ID_CORVEX_H_VERTICAL_DISPLACEMENT, H, true, 3, D, "Displacement", "Vertical Displacements at z = %5.1f",
     "&Vertical displacements"},
    {12, ID_CORVEX_H_RADIAL_STRESS, H, true, 4, S, "Stress", "Radial Stresses at z = %5.1f",
     "&Tensile (Radial) stresses"},
    {13, ID_CORVEX_H_RADIAL_STRAIN, H, true, 8, E, "Strain (percent)", "Radial Strains at z = %5.1f",
     "Tensile (Radial) st&rains"},
    {14, ID_CORVEX_H_VERTICAL_STRAIN, H, true, 10, E, "Strain (percent)", "Vertical Strains at z = %5.1f",
     "C&ompressive (Vertical) strains"},
    {15, ID_CORVEX_H_RADIAL_DISPLACEMENT, H, true, 2, D, "Displacement ", "Radial Displacements at z = %5.1f",
     "R&adial displacements"},
    {16, ID_CORVEX_H_SHEAR_STRESS, H, true, 7, S, "Stress", "Shear Stresses at z = %5.1f", "&Shear stresses"},
    {17, ID_CORVEX_H_TANGENTIAL_STRESS, H, true, 5, S, "Stress", "Tangential Stresses at z = %5.1f",
     "Ta&ngential stresses"},
    {18, ID_CHEVRON_H_VERTICAL_STRESS, C, true, 3, S, "Stress", "Vertical Stresses at z = %5.1f",
     "&Compressive (Vertical) stresses"},
    {19, ID_CHEVRON_H_TANGENTIAL_STRESS, C, true, 4, S, "Stress", "Tangential Stresses at z = %5.1f",
     "Ta&ngential stresses"},
    {20, ID_CHEVRON_H_RADIAL_STRESS, C, true, 5, S, "Stress", "Radial Stresses at z = %5.1f",
     "&Tensile (Radial) stresses"},
    {21, ID_CHEVRON_H_SHEAR_STRESS, C, true, 6, S, "Stress", "Shear Stresses at z = %5.1f", "&Shear stresses"},
    {22, ID_CHEVRON_H_BULK_STRESS, C, true, 7, S, "Stress", "Bulk Stresses at z = %5.1f", "&Bulk stresses"},
    {23, ID_CHEVRON_H_VERTICAL_DISPLACEMENT, C, true, 8, D, "Displacement ", "Vertical Displacements at z = %5.1f",
     "&Vertical displacements"},
    {24, ID_CHEVRON_H_RADIAL_STRAIN, C, true, 9, E, "Strain (percent)", "Radial strains at z = %5.1f",
     "Tensile (Radial) st&rains"},
    {25, ID_CHEVRON_H_TANGENTIAL_STRAIN, C, true, 10, E, "Strain (percent)", "Tangential Strains at z = %5.1f",
     "Tan&gential strains"},
    {26, ID_CHEVRON_H_VERTICAL_STRAIN, C, true, 11, E, "Strain (percent)", "Vertical Strains at z = %5.1f",
     "C&ompressive (Vertical) strains"},
    {27, ID_CHEVRON_V_VERTICAL_STRESS, C, false, 3, S, "Vertical Stress", "Vertical Stresses at r = %5.1f",
     "&Compressive (Vertical) stresses"},
    {28, ID_CHEVRON_V_TANGENTIAL_STRESS, C, false, 4, S, "Tangential Stress", "Tangential Stresses at r = %5.1f",
     "Ta&ngential stresses"},
    {29, ID_CHEVRON_V_RADIAL_STRESS, C, false, 5, S, "Radial Stress", "Radial Stresses at r = %5.1f",
     "&Tensile (Radial) stresses"},
    {30, ID_CHEVRON_V_SHEAR_STRESS, C, false, 6, S, "Shear Stress", "Shear Stresses at r = %5.1f", "&Shear stresses"},
    {31, ID_CHEVRON_V_BULK_STRESS, C, false, 7, S, "Bulk Stress", "Bulk Stresses at r = %5.1f", "&Bulk stresses"},
    {32, ID_CHEVRON_V_VERTICAL_DISPLACEMENT, C, false, 8, D, "Vertical Displacement",
     "Vertical Displacements at r = %5.1f", "&Vertical displacements"},
    {33, ID_CHEVRON_V_RADIAL_STRAIN, C, false, 9, E, "Radial Strain", "Radial Strains at r = %5.1f",
     "Tensile (Radial) st&rains"},
    {34, ID_CHEVRON_V_TANGENTIAL_STRAIN, C, false, 10, E, "Tangential Strain", "Tangential Strains at r = %5.1f",
     "Tan&gential strains"},
    {35, ID_CHEVRON_V_VERTICAL_STRAIN, C, false, 11, E, "Vertical Strain", "Vertical Strains at r = %5.1f",
     "C&ompressive (Vertical) strains"},
}};

}  // namespace

const std::array<ResultPlotKind, 34>& ResultPlotKinds() { return kKinds; }

// The range test keeps the index inside the table: kind 2 gives entry 0 and kind 35 entry 33,
// while kinds 0 and 1, nothing and the mesh, give null. The pointer leads into the static table,
// so the caller never frees it.
const ResultPlotKind* FindResultPlot(int kind) {
    if (kind < kFirstResultPlot || kind > kLastResultPlot) return nullptr;
    return &kKinds[static_cast<std::size_t>(kind - kFirstResultPlot)];
}

// Commands are searched one by one, since nothing here relies on their ids being consecutive or in
// table order.
const ResultPlotKind* FindResultPlotCommand(int command) {
    for (const ResultPlotKind& k : kKinds)
        if (k.command == command) return &k;
    return nullptr;
}

// True for kinds 18 to 35. It is not the opposite of IsFeKind, which holds for 2 to 17: both are
// false for the mesh, for nothing and for a kind out of range.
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

// A stress of 10 psi becomes 68.94757 kPa and a displacement of 0.5 in. becomes 12.7 mm. Strains
// are ratios of lengths, so their factor is 1 in either system.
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

// The suffix starts with a space so that it can follow a label directly.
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

// Kind 2 in SI units reads "Vertical Stress (kPa)"; a strain label such as "Strain (percent)"
// comes back unchanged.
std::string ValueAxisLabel(const ResultPlotKind& k, bool si) { return k.label + UnitSuffix(k.quantity, si); }

// Gives the one factor that takes a value from its plot file to the axis, unit change and sign
// included. It must agree with ValueAxisLabel for the same `si`, or the numbers and the unit
// beside them part.
double DisplayFactor(const ResultPlotKind& k, bool si) {
    // The label's text decides the scale: a strain of 0.0002 is drawn as 0.02 on the horizontal
    // plots, whose labels say percent, and as 0.0002 on the vertical ones. Rewording a label
    // without "percent" would shrink its values a hundredfold.
    if (k.quantity == Quantity::Strain) return std::strstr(k.label, "percent") ? 100.0 : 1.0;
    // A Chevron displacement of 0.02 in. ends as -0.508 mm in SI. The sign test below looks only
    // at quantity and source, which is enough because both Chevron displacement rows are vertical
    // displacements; a radial one added to the table would be turned round too.
    const double units = si ? SiFactor(k.quantity) : 1.0;
    // The plots keep the finite-element files' signs: z up, so a
    // settlement is negative. Chevron counts its vertical displacement
    // positive downward, and is turned round to match.
    if (k.quantity == Quantity::Displacement && k.source == PlotSource::Chevron) return -units;
    return units;
}

}  // namespace zk::analysis
