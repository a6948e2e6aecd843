/*
 * A table of named layered systems for tests that run the forward model on them. System() turns an
 * entry's load and layers into the record the model takes, while moduli, offsets and depths are
 * passed from the entry itself. An entry's position in the table, then the positions in its depth
 * and offset lists, form the key of a recorded deflection. Reordering or inserting entries, depths
 * or offsets therefore breaks the match with the recorded values.
 */
#pragma once
// Layered systems on which the forward model's deflections were recorded
// (reference/chevronx.txt), chosen to reach every branch of the scheme:
// offsets below, at and beyond the load radius, repeated, unordered and
// negative offsets, depths on, near and between interfaces, a stiff layer
// at the depth limit, strong modulus contrasts and a half-space.

#include <vector>

#include "engines/backcalc/chevronx.h"

namespace zk::rendal {
namespace reference {

struct ChevronxCase {
    const char* name;
    double load;    // lb
    double radius;  // in
    // E and nu hold one value per layer, h one fewer: the last layer has no thickness. A
    // half-space has an empty h.
    std::vector<double> E, nu, h;
    std::vector<double> offsets, depths;

    LayeredSystem System() const {
        LayeredSystem s;
        // The number of moduli sets the number of layers. The loops below index nu and h by it
        // without checking their lengths.
        s.n = static_cast<int>(E.size());
        s.load = load;
        // The load spread over a circle of the given radius: 9000 lb on 5.9 in covers 109.4 sq in,
        // which gives 82.3 psi.
        s.pressure = load / (3.14159265358979323846 * radius * radius);
        for (int l = 0; l < s.n; ++l) s.poisson[l] = nu[l];
        // Stops one layer short, so for a half-space it makes no pass and the empty h is not read.
        for (int l = 0; l + 1 < s.n; ++l) s.thickness[l] = h[l];
        return s;
    }
};

// The table is built on the first call, and later calls return the same object, so references to
// its entries stay valid.
inline const std::vector<ChevronxCase>& ChevronxCases() {
    static const std::vector<ChevronxCase> cases = {
        {"three layers, seven sensors",
         9000,
         5.9,
         {500000, 40000, 15000},
         {0.35, 0.40, 0.45},
         {4.5, 10},
         {0, 8, 12, 18, 24, 36, 60},
         {0, 4.5, 14.5}},
        {"four layers, nine sensors",
         9000,
         5.91,
         {450000, 40000, 18000, 9000},
         {0.35, 0.40, 0.45, 0.45},
         {5, 12, 18},
         {0, 8, 12, 18, 24, 36, 48, 60, 72},
         {0, 5, 17, 35}},
        {"four layers over a stiff layer, ten sensors",
         9000,
         5.91,
         {450000, 40000, 18000, 9000, 1000000},
         {0.35, 0.40, 0.45, 0.45, 0.35},
         {5, 12, 18, 205},
         {0, 8, 12, 18, 24, 30, 36, 48, 60, 72},
         {0, 5, 17, 35, 240}},
        {"stiff layer at 720 in",
         11500,
         5.91,
         {300000, 30000, 12000, 2000000},
         {0.35, 0.35, 0.40, 0.30},
         {6, 14, 700},
         {0, 8, 12, 18, 24, 36, 60},
         {0, 6, 20, 720}},
        {"offsets within and at multiples of the load radius",
         9000,
         5.9,
         {500000, 40000, 15000},
         {0.35, 0.40, 0.45},
         {4.5, 10},
         {0, 2, 4, 5.9, 6, 9, 17.7, 53.1, 60},
         {0, 2.0, 4.50005, 30}},
        {"thin stiff surface over a soft base",
         9000,
         5.91,
         {3000000, 3000, 10000},
         {0.30, 0.40, 0.45},
         {1.0, 6},
         {0, 8, 12, 18, 24, 36, 48, 60, 72},
         {0, 1, 7, 3.5}},
        {"soft surface over a rigid slab",
         9000,
         5.91,
         {200000, 4000000, 20000},
         {0.35, 0.15, 0.50},
         {3, 10},
         {0, 8, 12, 18, 24, 36, 48, 60, 72},
         {0, 3, 13}},
        {"two equal layers", 9000, 5.91, {30000, 30000}, {0.35, 0.35}, {7}, {0, 12, 36}, {0, 7, 3}},
        {"half-space", 9000, 5.91, {25000}, {0.40}, {}, {0, 5, 20}, {0, 10}},
        {"unordered, repeated and negative offsets",
         12000,
         6.0,
         {600000, 50000, 25000, 12000},
         {0.35, 0.40, 0.45, 0.50},
         {4, 8, 20},
         {36, 0, -12, 12, 72, 8, 8},
         {0, -4, 12, 32}},
        {"five pavement layers",
         15000,
         5.91,
         {800000, 300000, 60000, 25000, 14000},
         {0.35, 0.35, 0.40, 0.40, 0.45},
         {3, 4, 8, 12},
         {0, 8, 12, 18, 24, 36, 48, 60, 72},
         {0, 3, 7, 15, 27}},
    };
    return cases;
}

}  // namespace reference
}  // namespace zk::rendal
