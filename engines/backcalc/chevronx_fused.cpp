// The Bessel factors of a new geometry for processors with AVX2 and fused
// multiply-adds: this file alone is compiled for them (-mavx2 -mfma), and
// chevronx.cpp calls it only where the processor has both.
#include "engines/backcalc/chevronx_bessel.h"

namespace zk::rendal::chevronx_detail {

void bessel_points_fused(int order, int count, const double* m, const double* inv_m, double scale, double* out,
                         const double* weight) {
    if (order == 0) {
        if (weight)
            bessel_points_in<0, true>(count, m, inv_m, scale, out, weight);
        else
            bessel_points_in<0, false>(count, m, inv_m, scale, out, nullptr);
    } else {
        if (weight)
            bessel_points_in<1, true>(count, m, inv_m, scale, out, weight);
        else
            bessel_points_in<1, false>(count, m, inv_m, scale, out, nullptr);
    }
}

}  // namespace zk::rendal::chevronx_detail
