// What Chevronx keeps from call to call on one record (integration points,
// Bessel factors, layer exponentials) must never show: after any change of
// the offsets, the load radius or the thicknesses, and in a copy of the
// record, the deflections are those of a fresh record, to the bit.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engines/backcalc/chevronx.h"

namespace zk::rendal {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pavement {
    LayeredSystem sys;
    double E[5] = {450000, 40000, 18000, 9000, 1000000};
    std::vector<double> r = {0, 8, 12, 18, 24, 36, 48, 60, 72};

    Pavement() {
        sys.n = 4;
        sys.load = 9000;
        sys.pressure = 9000 / (kPi * 5.91 * 5.91);
        const double nu[5] = {0.35, 0.40, 0.45, 0.45, 0.35};
        const double h[4] = {5, 12, 18, 205};
        for (int l = 0; l < 5; ++l) sys.poisson[l] = nu[l];
        for (int l = 0; l < 4; ++l) sys.thickness[l] = h[l];
    }
};

// Surface and interface deflections of the record as it stands.
std::vector<double> Deflections(LayeredSystem& sys, const double E[], const std::vector<double>& r) {
    std::vector<double> z(sys.n, 0.0);
    for (int l = 1; l < sys.n; ++l) z[l] = z[l - 1] + sys.thickness[l - 1];
    double w[kChevronxMaxLayers][kChevronxRowSlots] = {};
    int negative = 0;
    EXPECT_EQ(Chevronx(sys, static_cast<int>(r.size()), sys.n, r.data(), z.data(), w, E, negative), kChevronxOk);
    std::vector<double> out;
    for (int k = 0; k < sys.n; ++k)
        for (std::size_t j = 0; j < r.size(); ++j) out.push_back(w[k][j]);
    return out;
}

// The same record without anything kept: a copy starts empty.
std::vector<double> Fresh(const LayeredSystem& sys, const double E[], const std::vector<double>& r) {
    LayeredSystem copy = sys;
    return Deflections(copy, E, r);
}

TEST(ChevronxWorkspace, EveryChangeBetweenCallsIsSeen) {
    Pavement s;
    struct Change {
        const char* what;
        std::function<void(Pavement&)> apply;
    };
    const Change changes[] = {
        {"moduli only", [](Pavement& t) { t.E[1] *= 1.3; }},
        {"one offset", [](Pavement& t) { t.r[4] = 30; }},
        {"an offset within the load radius", [](Pavement& t) { t.r[1] = 3; }},
        {"fewer offsets", [](Pavement& t) { t.r.resize(7); }},
        {"an offset's sign", [](Pavement& t) { t.r[2] = -t.r[2]; }},
        {"the load (the radius stays)",
         [](Pavement& t) {
             t.sys.load = 9500;
             t.sys.pressure = 9500 / (kPi * 5.91 * 5.91);
         }},
        {"the load radius", [](Pavement& t) { t.sys.pressure = t.sys.load / (kPi * 6.0 * 6.0); }},
        {"a thickness", [](Pavement& t) { t.sys.thickness[1] = 12.5; }},
        {"the last thickness", [](Pavement& t) { t.sys.thickness[2] = 30; }},
        {"one layer more", [](Pavement& t) { t.sys.n = 5; }},
        {"one layer less", [](Pavement& t) { t.sys.n = 3; }},
        {"a Poisson's ratio", [](Pavement& t) { t.sys.poisson[0] = 0.30; }},
        {"back to the start", [](Pavement& t) { t = Pavement(); }},
    };
    Deflections(s.sys, s.E, s.r);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const long calls = s.sys.calls;
        c.apply(s);
        s.sys.calls = calls;
        const std::vector<double> fresh = Fresh(s.sys, s.E, s.r);
        EXPECT_EQ(Deflections(s.sys, s.E, s.r), fresh);
        EXPECT_EQ(Deflections(s.sys, s.E, s.r), fresh);  // and again, kept
        EXPECT_EQ(s.sys.calls, calls + 2);
    }
}

// A layer of no thickness is no layer: the exponentials of a zero
// thickness (all 1, none underflowing) give the system without it.
TEST(ChevronxWorkspace, ALayerOfNoThicknessIsNoLayer) {
    Pavement with;
    with.sys.n = 4;
    with.sys.thickness[1] = 0.0;
    Pavement without;
    without.sys.n = 3;
    without.sys.poisson[1] = with.sys.poisson[2];
    without.sys.poisson[2] = with.sys.poisson[3];
    without.sys.thickness[1] = with.sys.thickness[2];
    without.E[1] = with.E[2];
    without.E[2] = with.E[3];
    const std::vector<double> a = Deflections(with.sys, with.E, with.r);
    const std::vector<double> b = Deflections(without.sys, without.E, without.r);
    // Surface rows: the same system, computed through one more interface.
    for (std::size_t j = 0; j < with.r.size(); ++j) EXPECT_NEAR(a[j], b[j], 1e-12 * b[j]) << j;
}

}  // namespace
}  // namespace zk::rendal
