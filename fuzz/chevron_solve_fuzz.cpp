// The layered-elastic solution on whatever input file the reader accepts
// (both dialects among the seeds): it ends with results or a refusal that
// says why, never a hang (the fuzzing script gives this target a short
// time-out) and never a value that is not a number. The sanitizers slow the
// solution twenty times or so, so an input whose planned work is above a
// twentieth of the solver's bound (a second or two unsanitized) is taken
// only as far as its plan: the unit tests show that the panels integrated
// are those planned.
#include "fuzz/fuzz_util.h"
#include "libs/chevron/chevron.h"
#include "libs/chevron/chevron_run.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void CheckRow(const zk::chevron::PlotRow& row) {
    const zk::chevron::Response& v = row.v;
    for (double x : {v.sigmaZ, v.sigmaT, v.sigmaR, v.tauRZ, v.bulk, v.dispZ, v.strainR, v.strainT, v.strainZ})
        if (!std::isfinite(x)) zk_fuzz::Finding("a result that is not a number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zk::chevron::ChevronInput in;
    std::string why;
    if (zk::chevron::ParseChevronInput(std::string(reinterpret_cast<const char*>(data), size), &in, &why) != 0)
        return 0;
    zk::chevron::ChevronResults res;
    int rc;
    try {
        std::vector<zk::chevron::LayerProps> props;
        for (const zk::chevron::InputLayer& L : in.layers) props.push_back({L.thickness, L.modulus, L.poisson});
        const zk::chevron::LayeredSystem sys(props, in.pressure, in.ContactRadius());
        std::vector<zk::chevron::EvalPoint> pts;
        for (const zk::chevron::HorizontalSection& s : in.horizontal)
            for (double z : s.depths) {
                const zk::chevron::DepthPlace p = zk::chevron::LocateDepth(in.layers, z);
                for (double r : s.radii) pts.push_back({r, p.zEval, p.layer});
            }
        for (double r : in.verticalRadii)
            for (double z : in.verticalDepths) {
                const zk::chevron::DepthPlace p = zk::chevron::LocateDepth(in.layers, z);
                pts.push_back({r, p.zEval, p.layer});
            }
        const zk::chevron::IntegrationPlan plan = sys.Plan(pts);
        if (plan.withinBound != (plan.work <= zk::chevron::kMaxIntegrationWork))
            zk_fuzz::Finding("plan and bound disagree");
        if (!plan.withinBound && plan.why.empty()) zk_fuzz::Finding("a refused plan without a reason");
        if (plan.work > zk::chevron::kMaxIntegrationWork / 20) return 0;
        rc = zk::chevron::Solve(in, &res, &why);
    } catch (const std::invalid_argument&) {
        return 0;  // data the solution cannot take, reported as such by the library
    }
    if (rc > 0) zk_fuzz::Finding("a positive result code");
    if (rc < 0) {
        if (why.empty()) zk_fuzz::Finding("a refusal without a reason");
        return 0;
    }
    for (const zk::chevron::PlotRow& row : res.horizontal) CheckRow(row);
    for (const zk::chevron::PlotRow& row : res.vertical) CheckRow(row);
    if (!std::isfinite(res.critical.surfaceDeflection)) zk_fuzz::Finding("surface deflection not a number");
    return 0;
}
