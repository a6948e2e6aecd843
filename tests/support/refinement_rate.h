#pragma once
// The observed order of convergence of a refinement study. With the error
// e = C h^p and each mesh finer than the last by `ratio` (h_k = h_{k-1} / ratio),
// consecutive errors give p = log(e_{k-1} / e_k) / log(ratio).
#include <cmath>
#include <limits>
#include <vector>

namespace zk_test {

// The orders between consecutive levels, one fewer than the errors (none
// for fewer than two). NaN where an error is not a positive finite number or
// the ratio is not above 1: no order can be read there, and a NaN fails
// every comparison a test makes with it.
inline std::vector<double> RefinementRates(const std::vector<double>& errors, double ratio = 2.0) {
    std::vector<double> rates;
    const auto usable = [](double e) { return std::isfinite(e) && e > 0.0; };
    for (std::size_t k = 1; k < errors.size(); ++k) {
        if (!usable(errors[k - 1]) || !usable(errors[k]) || !std::isfinite(ratio) || !(ratio > 1.0))
            rates.push_back(std::numeric_limits<double>::quiet_NaN());
        else
            rates.push_back(std::log(errors[k - 1] / errors[k]) / std::log(ratio));
    }
    return rates;
}

}  // namespace zk_test
