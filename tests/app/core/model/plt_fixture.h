#pragma once
// Plot-data files (.plt) as the backcalculation program writes them, for
// the tests: the units code in I5, then per location a blank, five moduli
// in F10.0, a blank and the depth in F10.0.
#include "platform/ftnio.h"

#include <string>
#include <vector>

namespace bk_test {

inline std::string PlotRecord(const std::vector<double>& moduli, double depth = 0.0) {
    zk::ftn::RecordWriter w;
    w.X(1);
    for (int l = 0; l < 5; ++l) w.F(10, 0, l < static_cast<int>(moduli.size()) ? moduli[l] : 0.0);
    return w.X(1).F(10, 0, depth).Take() + "\n";
}

inline std::string PlotUnits(int code) {
    zk::ftn::RecordWriter w;
    return w.I(5, code).Take() + "\n";
}

// Missing moduli of a record are 0.
inline std::string PlotFile(int units, const std::vector<std::vector<double>>& records) {
    std::string text = PlotUnits(units);
    for (const auto& r : records) text += PlotRecord(r);
    return text;
}

}  // namespace bk_test
