// A deflection at one depth must not depend on the other depths of the
// call: which ones they are, how many, in what order, or whether they were
// asked for in an earlier call on the same record. Chevronx works out the
// layer constants of a deep layer only as far as its depths need them, so
// every order of depths has to come out to the bit the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engines/backcalc/chevronx.h"

namespace zk::rendal {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pavement {
    const char* name;
    int n;
    double h[4];
    double E[5];
};

// Depths in every layer: the surface, inside layers, on interfaces (the
// layer above) and in the last layer, shallow and deep.
std::vector<double> DepthsOf(const Pavement& p) {
    std::vector<double> z = {0.0};
    double top = 0.0;
    for (int l = 0; l + 1 < p.n; ++l) {
        z.push_back(top + 0.5 * p.h[l]);
        top += p.h[l];
        z.push_back(top);
    }
    z.push_back(top + 3.0);
    z.push_back(top + 40.0);
    return z;
}

void MakeSystem(const Pavement& p, LayeredSystem& sys) {
    sys = LayeredSystem{};
    sys.n = p.n;
    sys.load = 9000;
    sys.pressure = 9000 / (kPi * 5.91 * 5.91);
    const double nu[5] = {0.35, 0.40, 0.45, 0.45, 0.35};
    for (int l = 0; l < p.n; ++l) sys.poisson[l] = nu[l];
    for (int l = 0; l + 1 < p.n; ++l) sys.thickness[l] = p.h[l];
}

// Deflections of one call at the depths z (in that order) and offsets r:
// row k belongs to z[k].
std::vector<std::vector<double>> Call(LayeredSystem& sys, const Pavement& p, std::vector<double> z,
                                      const std::vector<double>& r) {
    double w[16][kChevronxRowSlots] = {};
    int negative = 0;
    EXPECT_EQ(
        Chevronx(sys, static_cast<int>(r.size()), static_cast<int>(z.size()), r.data(), z.data(), w, p.E, negative),
        kChevronxOk);
    std::vector<std::vector<double>> rows;
    for (std::size_t k = 0; k < z.size(); ++k) rows.emplace_back(w[k], w[k] + r.size());
    return rows;
}

TEST(ChevronxDepths, EachDepthComesOutTheSameWhateverElseTheCallAsksFor) {
    const Pavement pavements[] = {
        {"two layers", 2, {8, 0, 0, 0}, {300000, 12000}},
        {"four layers", 4, {5, 12, 18, 0}, {450000, 40000, 18000, 9000}},
        // A deep stiff layer: the exponentials of its 205 in underflow at
        // most points, so the constants below it stop early.
        {"five layers, stiff bottom", 5, {5, 12, 18, 205}, {450000, 40000, 18000, 9000, 1000000}},
        {"thin layers", 5, {1, 2, 1.5, 3}, {600000, 90000, 30000, 15000, 8000}},
    };
    const std::vector<double> r = {0, 3, 8, 12, 18, 24, 36, 48, 60, 72};
    for (const Pavement& p : pavements) {
        SCOPED_TRACE(p.name);
        const std::vector<double> z = DepthsOf(p);
        ASSERT_LE(z.size(), 16u);

        // Each depth alone, on a record of its own.
        std::vector<std::vector<double>> alone;
        for (double depth : z) {
            LayeredSystem sys;
            MakeSystem(p, sys);
            alone.push_back(Call(sys, p, {depth}, r)[0]);
        }

        struct Order {
            const char* what;
            std::vector<int> index;  // into z
        };
        std::vector<int> shallowFirst(z.size()), deepFirst(z.size()), shuffled(z.size());
        for (std::size_t k = 0; k < z.size(); ++k) {
            shallowFirst[k] = static_cast<int>(k);
            deepFirst[k] = static_cast<int>(z.size() - 1 - k);
            shuffled[k] = static_cast<int>((k * 7 + 3) % z.size());
        }
        ASSERT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), shallowFirst.begin()));
        const Order orders[] = {{"shallow first", shallowFirst},
                                {"deep first", deepFirst},
                                {"shuffled", shuffled},
                                {"the deepest twice, then the surface",
                                 {static_cast<int>(z.size() - 1), static_cast<int>(z.size() - 1), 0}}};
        // All orders on one record, so that what one call leaves meets the next.
        LayeredSystem kept;
        MakeSystem(p, kept);
        for (const Order& o : orders) {
            SCOPED_TRACE(o.what);
            std::vector<double> depths;
            for (int i : o.index) depths.push_back(z[i]);
            const std::vector<std::vector<double>> rows = Call(kept, p, depths, r);
            for (std::size_t k = 0; k < o.index.size(); ++k)
                for (std::size_t j = 0; j < r.size(); ++j)
                    EXPECT_EQ(rows[k][j], alone[o.index[k]][j]) << "depth " << z[o.index[k]] << ", offset " << r[j];
        }

        // And the single-point path of the tests agrees with the call.
        for (std::size_t k = 0; k < z.size(); ++k) {
            LayeredSystem sys;
            MakeSystem(p, sys);
            chevronx_detail::PointResult point;
            ASSERT_EQ(chevronx_detail::deflection_at(sys, p.E, r[4], z[k], point), kChevronxOk);
            EXPECT_EQ(point.deflection, alone[k][4]) << "depth " << z[k];
        }
    }
}

}  // namespace
}  // namespace zk::rendal
