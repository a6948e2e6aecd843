#pragma once
// The last step of a run: an equivalent modulus for every nonlinear layer,
// the allowable ESAL applications by the fatigue and rut models, and the
// performance summary written to the report and to the summary file.
#include "engines/fe/solver/fe_run_data.h"
#include "engines/fe/solver/fe_sections.h"

#include <string>

namespace zk::ftn {
class RecordFile;
}

namespace zk::fe::solver {

// The moduli the models use (psi).
struct ModelModuli {
    double asphalt = 0.0, base = 0.0, subgrade = 0.0;
};

// Each granular or cohesive layer's modulus becomes the mean modulus of its
// elements whose top-left node lies within the load's spread, r <= a + depth
// / 2; linear layers keep theirs. Then the asphalt modulus (layer 1), the
// base (layer 2 when linear and not the last, else the first granular layer
// that is not the last, else 0) and the subgrade (the first cohesive layer,
// or the last layer when that one is granular or linear).
ModelModuli EquivalentModuli(RunData& run);

// Allowable applications; both 0 with no reason when the summary is not
// wanted. A model without a value gives the reason instead; without a
// vertical section at r = 0 neither has its strains.
constexpr const char* kNoAxisSection = "not available: no vertical section lies at r = 0";
struct Performance {
    bool wanted = false;
    bool fatigueAvailable = false, rutAvailable = false;
    double fatigue = 0.0, rut = 0.0;
    std::string fatigueWhy, rutWhy;
};
Performance PerformanceLives(const RunInput& in, const ModelModuli& moduli, double surfaceDeflection,
                             const CriticalStrains& strains);

// The data and summary blocks as lines (no line ends).
std::vector<std::string> SummaryLines(const RunInput& in, const CriticalStrains& strains, const Performance& p);

// Separator and both blocks on the report (may be null), the same blocks
// into `summaryPath` replaced atomically (with `staged`: staged there, put
// in place with the run's other result files). False with a sentence when
// the file cannot be written.
bool WriteSummary(zk::ftn::RecordFile* report, const RunInput& in, const CriticalStrains& strains, const Performance& p,
                  const std::string& summaryPath, std::string& failure, zk::ResultFileSet* staged = nullptr);

}  // namespace zk::fe::solver
