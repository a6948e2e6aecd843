// The forward model's deflections on the systems of
// chevronx_reference_cases.h, against the values recorded before the model
// was made faster (reference/chevronx.txt): the scheme is unchanged, so
// they may differ by rounding only.

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engines/backcalc/chevronx.h"
#include "tests/engines/backcalc/chevronx_reference_cases.h"

namespace zk::rendal {
namespace {

constexpr double kRelative = 1e-12;

using Key = std::tuple<int, int, int>;  // case, depth, offset

std::map<Key, double> Recorded() {
    std::map<Key, double> values;
    std::ifstream in(std::string(ZELKOR_BACKCALC_REFERENCE_DIR) + "/chevronx.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        int c, k, j;
        double v;
        if (s >> c >> k >> j >> v) values[{c, k, j}] = v;
    }
    return values;
}

// One case through Chevronx; checks every deflection and the depths moved
// onto an interface.
void ExpectCase(int index, LayeredSystem& sys, const std::map<Key, double>& recorded) {
    const reference::ChevronxCase& c = reference::ChevronxCases()[index];
    SCOPED_TRACE(c.name);
    std::vector<double> z = c.depths;
    double w[kChevronxMaxLayers][kChevronxRowSlots] = {};
    int negative = 0;
    const long before = sys.calls;
    ASSERT_EQ(Chevronx(sys, static_cast<int>(c.offsets.size()), static_cast<int>(z.size()), c.offsets.data(), z.data(),
                       w, c.E.data(), negative),
              kChevronxOk);
    EXPECT_EQ(sys.calls, before + 1);
    EXPECT_EQ(negative, 0);
    for (std::size_t k = 0; k < z.size(); ++k) {
        for (std::size_t j = 0; j < c.offsets.size(); ++j) {
            const auto it = recorded.find({index, static_cast<int>(k), static_cast<int>(j)});
            ASSERT_NE(it, recorded.end()) << "no recorded value for depth " << k << ", offset " << j;
            EXPECT_NEAR(w[k][j], it->second, kRelative * std::fabs(it->second))
                << "depth " << c.depths[k] << ", offset " << c.offsets[j];
        }
    }
}

TEST(ChevronxReference, EveryCaseMatchesItsRecordedDeflections) {
    const auto recorded = Recorded();
    ASSERT_FALSE(recorded.empty()) << "reference/chevronx.txt not found";
    std::size_t count = 0;
    for (const auto& c : reference::ChevronxCases()) count += c.offsets.size() * c.depths.size();
    EXPECT_EQ(recorded.size(), count);
    for (int i = 0; i < static_cast<int>(reference::ChevronxCases().size()); ++i) {
        LayeredSystem sys = reference::ChevronxCases()[i].System();
        ExpectCase(i, sys, recorded);
    }
}

// The same record reused from call to call, as the per-location solver
// does, with the load, the layers and the sensors changing in between and
// each case visited twice, forwards and backwards.
TEST(ChevronxReference, OneRecordReusedAcrossChangingSystems) {
    const auto recorded = Recorded();
    ASSERT_FALSE(recorded.empty());
    const int n = static_cast<int>(reference::ChevronxCases().size());
    LayeredSystem sys;
    long calls = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            const int index = pass == 0 ? i : n - 1 - i;
            const LayeredSystem fresh = reference::ChevronxCases()[index].System();
            sys.n = fresh.n;
            sys.load = fresh.load;
            sys.pressure = fresh.pressure;
            for (int l = 0; l < kChevronxMaxLayers; ++l) sys.poisson[l] = fresh.poisson[l];
            for (int l = 0; l + 1 < kChevronxMaxLayers; ++l) sys.thickness[l] = fresh.thickness[l];
            ExpectCase(index, sys, recorded);
            ExpectCase(index, sys, recorded);  // again, nothing changed
            calls += 2;
        }
    }
    EXPECT_EQ(sys.calls, calls);
}

}  // namespace
}  // namespace zk::rendal
