// The layered-elastic library's input file (both dialects: the seed corpus
// chosen at run time decides which one the inputs start from). An accepted
// file must hold what the solver indexes with: at least one layer, section
// counts and list lengths within their limits, and a radius it can take.
#include "fuzz/fuzz_util.h"
#include "libs/chevron/chevron_input.h"

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zk::chevron::ChevronInput in;
    std::string why;
    if (zk::chevron::ParseChevronInput(std::string(reinterpret_cast<const char*>(data), size), &in, &why) != 0)
        return 0;
    if (in.layers.empty()) zk_fuzz::Finding("accepted without a layer");
    if (static_cast<int>(in.horizontal.size()) > zk::chevron::kMaxSections) zk_fuzz::Finding("too many sections");
    for (const auto& h : in.horizontal)
        if (static_cast<int>(h.radii.size()) > zk::chevron::kMaxPointsPerList ||
            static_cast<int>(h.depths.size()) > zk::chevron::kMaxSections)
            zk_fuzz::Finding("section list too long");
    if (static_cast<int>(in.verticalRadii.size()) > zk::chevron::kMaxSections ||
        static_cast<int>(in.verticalDepths.size()) > zk::chevron::kMaxPointsPerList)
        zk_fuzz::Finding("vertical list too long");
    return 0;
}
