/*
 * Finds moduli that agree with the stresses they cause. IterateModuli solves the linear problem
 * with the present moduli, and UpdateModuli turns the displacements into centre stresses, adds the
 * overburden, limits them by strength and takes new moduli from the granular or cohesive law,
 * until the relative change is small. Stresses are ordered radial, hoop, vertical, shear, with
 * compression negative; only MohrCoulomb works with the signs turned inside. Failures of a pass
 * come back as text in the result structures.
 */
#include "engines/fe/solver/fe_nonlinear.h"

#include "engines/fe/solver/fe_assembly.h"
#include "engines/fe/solver/fe_halfspace.h"
#include "engines/fe/solver/fe_stiffness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace zk::fe::solver {

namespace {

constexpr double kQuarterPi = 0.7853982;

// Moduli are stored in single precision: a law value must fit there.
bool Usable(double modulus) {
    return std::isfinite(modulus) && modulus > 0.0 && modulus <= std::numeric_limits<float>::max();
}

std::string Number(double x) {
    std::ostringstream s;
    s.precision(6);
    s << x;
    return s.str();
}

}  // namespace

// Averages the moduli of the bottom element row. With nx = 20 and nz = 12 it takes elements 221 to
// 237 and leaves out 238 to 240. A mesh whose counts do not agree gives 0, which IterateModuli
// does not accept as a usable modulus.
double SpringModulus(const Mesh& m) {
    if (m.nx < 1 || m.nz < 1 || m.elements != m.nx * m.nz || m.elements > kMaxElements) return 0.0;
    const int first = (m.nz - 1) * m.nx + 1;
    // The outermost elements feel the fixed side; a row too narrow to spare
    // them is averaged whole.
    const int count = m.nx >= 4 ? m.nx - 3 : m.nx;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += m.modulus[first + i];
    return sum / count;
}

// Stress from the load alone at the element's middle: strain is B times the displacements, stress
// is D times the strain. The mesh must still hold the moduli that the displacements were solved
// with, or the two do not belong together.
Stress4 CentreStress(const Mesh& m, const double* displacement, int element) {
    const ElementGeometry g = GatherElement(m, element);
    const Matrix4 d = ElasticityMatrix(m.modulus[element], m.poisson[element], element);
    const ShapePoint p = ShapeFunctions(g, 0.0, 0.0);
    const std::array<double, 8> u = ElementDisplacements(m, displacement, element);
    Stress4 strain{}, stress{};
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 8; ++c) strain[s] += p.b[s][c] * u[c];
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 4; ++t) stress[s] += d[s][t] * strain[t];
    return stress;
}

Principal PrincipalStresses(const Stress4& s) {
    Principal p;
    // atan2 needs no division, so equal radial and vertical stresses are no special case. With
    // both at -20 and a shear of 5 the angle is 45 degrees and the in-plane values are -15 and
    // -25.
    const double a = 0.5 * std::atan2(2.0 * s[3], s[0] - s[2]);
    p.cosine = std::cos(a);
    p.sine = std::sin(a);
    const double c = p.cosine, n = p.sine;
    const double rotated[3] = {
        s[0] * c * c + s[2] * n * n + 2.0 * s[3] * c * n,  // along (cos a, sin a)
        s[1],
        s[0] * n * n + s[2] * c * c - 2.0 * s[3] * c * n,  // along (-sin a, cos a)
    };
    std::array<int, 3> order{0, 1, 2};
    // Sorted from most tensile to most compressive, with equal values left in axis order. The axis
    // list remembers where each value came from, which RotateBack needs to undo the sort.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return rotated[x] > rotated[y]; });
    for (int i = 0; i < 3; ++i) {
        p.axis[i] = order[i];
        p.value[i] = rotated[order[i]];
    }
    return p;
}

// Moves the extreme principal stresses back to the strength limit and tells whether it had to. The
// friction angle is in radians. The intermediate value and the axes are not touched, so the values
// may no longer be in order afterwards; LimitedPrincipal sees to that.
bool MohrCoulomb(Principal& p, double totalVertical, const Layer& layer) {
    double s1 = -p.value[2], s3 = -p.value[0];
    const double v = -totalVertical;
    const double phi = layer.frictionAngle, c = layer.cohesion;
    const double t = std::tan(kQuarterPi - phi / 2.0), q = std::tan(kQuarterPi + phi / 2.0);
    // The least minor stress that the vertical stress v permits. With 30 degrees, no cohesion and
    // v = 30, t x t is 1/3 and l is 10; a minor stress of 5 is raised to 10 and the major becomes
    // 30, which is also smax(10).
    const double l = v * t * t - 2.0 * c * t;
    const double k = -2.0 * c * t * t;
    auto smax = [&](double minor) { return q * q * minor + 2.0 * c * q; };
    bool failed = false;
    if (l > k) {
        if (s3 < l || v < s3) {
            s3 = l;
            s1 = v;
            failed = true;
        } else if (s1 >= smax(s3)) {
            // A major stress exactly on the limit keeps its value but still counts as failed,
            // because the test includes equality.
            s1 = smax(s3);
            failed = true;
        }
    } else {
        if (s3 < k || v < s3) {
            s3 = k;
            // Here the major stress is only ever lowered, unlike the branch above, which sets it
            // to the vertical stress.
            if (s1 >= smax(k)) s1 = smax(k);
            failed = true;
        } else if (s1 >= smax(s3)) {
            s1 = smax(s3);
            failed = true;
        }
    }
    p.value[0] = -s3;
    p.value[2] = -s1;
    return failed;
}

Principal LimitedPrincipal(const Stress4& total, const Layer& layer, bool& failed) {
    Principal p = PrincipalStresses(total);
    failed = MohrCoulomb(p, total[2], layer);
    // Lowering the largest value can leave a tensile intermediate stress above it; it is then
    // pulled down to the same value.
    if (p.value[1] > 0.0 && p.value[1] >= p.value[0]) p.value[1] = p.value[0];
    return p;
}

// The result has three outcomes that UpdateModuli tells apart: ok, no compression, or neither,
// which means a value unfit to store.
LawModulus GranularLaw(const Principal& p, const Layer& layer) {
    LawModulus m;
    const double x = layer.granularModel == 1 ? p.value[2] : p.value[0] + p.value[1] + p.value[2];
    // The law is a power of the compression: zero or tension gives none.
    if (!(x < 0.0)) {
        m.noCompression = true;
        return m;
    }
    // The sign is turned first, since a fractional power of a negative number is not a number. In
    // the sum form, stresses of -2, -3 and -5 with k1 = 5000 and k2 = 0.5 give 5000 x 10^0.5,
    // about 15811 psi.
    m.modulus = static_cast<double>(layer.k1) * std::pow(-x, static_cast<double>(layer.k2));
    m.ok = Usable(m.modulus);
    return m;
}

LawModulus CohesiveLaw(const Principal& p, const Layer& layer) {
    LawModulus m;
    const double d = p.value[0] - p.value[2];
    const double k1 = layer.k1, k2 = layer.k2, k3 = layer.k3, k4 = layer.k4;
    // Two straight lines that meet at modulus k2 where the stress difference is k1. With k1 = 6,
    // k2 = 3000, k3 = 1000 and k4 = -200, a difference of 4 gives 5000 and one of 10 gives 2200. A
    // negative k4 can take the modulus below zero at large differences, which Usable refuses.
    m.modulus = d <= k1 ? k2 + k3 * (k1 - d) : k2 + k4 * (d - k1);
    m.ok = Usable(m.modulus);
    return m;
}

// Undoes PrincipalStresses: each value returns to the axis it was sorted from, then the in-plane
// pair is turned back. In-plane values of -15 and -25 at 45 degrees give -20, -20 and a shear of
// 5. An element that did not fail gets its original stresses back without round-off.
Stress4 RotateBack(const Principal& p, bool failed, const Stress4& original) {
    if (!failed) return original;
    double onAxis[3] = {};
    for (int i = 0; i < 3; ++i) onAxis[p.axis[i]] = p.value[i];
    const double c = p.cosine, n = p.sine, a = onAxis[0], b = onAxis[2];
    return {a * c * c + b * n * n, onAxis[1], a * n * n + b * c * c, (a - b) * c * n};
}

std::array<double, 3> AddGeostatic(const RunInput& in, double depth, const std::array<double, 3>& triple) {
    const int layers = std::clamp(in.layerCount, 0, kMaxLayers);
    if (layers == 0) return triple;
    double bottom = 0.0, weight = 0.0;
    int holder = layers - 1;
    for (int k = 0; k < layers; ++k) {
        const double next = bottom + in.layers[k].thickness;
        if (depth <= next || k == layers - 1) {
            holder = k;
            break;
        }
        weight += static_cast<double>(in.layers[k].thickness) * in.layers[k].density;
        bottom = next;
    }
    weight += in.layers[holder].density * (depth - bottom);
    const double ko = in.layers[holder].ko;
    return {triple[0] - ko * weight, triple[1] - ko * weight, triple[2] - weight};
}

// One pass over the elements, layer by layer in the mesh's numbering. Exceptions raised inside
// become the failure text. The counters and total stresses in the state may then be only partly
// filled, but the mesh still has its old moduli.
UpdateResult UpdateModuli(RunData& run, const double* displacement, NonlinearState& state) {
    UpdateResult result;
    Mesh& m = run.mesh;
    const RunInput& in = run.in;
    try {
        if (m.elements < 1 || m.elements > kMaxElements || in.layerCount < 1 || in.layerCount > kMaxLayers)
            throw std::length_error("the mesh does not fit the tables");
        const std::vector<float> old(m.modulus.begin(), m.modulus.begin() + m.elements + 1);
        // New moduli are collected in a copy and stored after the loop, so an element that fails
        // half way leaves no mixture of old and new values.
        std::vector<float> updated = old;
        state.totalVertical.assign(static_cast<std::size_t>(m.elements) + 1, 0.0);
        state.failedElements = state.tensileElements = 0;
        double change = 0.0, base = 0.0;
        int e = 0;
        for (int k = 0; k < in.layerCount; ++k) {
            const Layer& layer = in.layers[k];
            const int count = in.layerElements[k] * m.nx;
            if (count < 0 || e + count > m.elements) throw std::length_error("the layers do not fit the mesh");
            for (int i = 0; i < count; ++i) {
                ++e;
                Stress4 s = CentreStress(m, displacement, e);
                for (double x : s)
                    if (!std::isfinite(x))
                        throw MaterialError("The stress of element " + std::to_string(e) + " is not a number.");
                if (s[2] > 0.0) s[2] = 0.0;  // no tension from the load
                const double sv = m.overburden[e];
                s[2] += sv;
                s[0] += layer.ko * sv;
                s[1] += layer.ko * sv;
                state.totalVertical[e] = s[2];
                // Other layer types keep their modulus and stay out of the convergence sums, but
                // their total vertical stress has been recorded by now.
                if (layer.type != kGranular && layer.type != kCohesive) continue;

                bool failed = false;
                const Principal p = LimitedPrincipal(s, layer, failed);
                if (failed) ++state.failedElements;
                const LawModulus law = layer.type == kGranular ? GranularLaw(p, layer) : CohesiveLaw(p, layer);
                double next = old[e];
                if (law.ok) {
                    next = law.modulus;
                } else if (law.noCompression) {
                    ++state.tensileElements;  // no compression: the modulus stays
                } else {
                    throw MaterialError("The modulus of element " + std::to_string(e) + " (layer " +
                                        std::to_string(k + 1) + ") from its stress would be " + Number(law.modulus) +
                                        " psi.");
                }
                updated[e] = static_cast<float>(next);
                // Uses the value as rounded to single precision, the one that will be stored. Two
                // elements at 10000 that move to 9000 and 11000 give a change of 2e6 over a base
                // of 2e8, a measure of 0.01.
                const double delta = static_cast<double>(old[e]) - updated[e];
                change += delta * delta;
                base += static_cast<double>(old[e]) * old[e];
            }
        }
        for (int i = 1; i <= m.elements; ++i) m.modulus[i] = updated[i];
        // Without a nonlinear element nothing can change: converged at once.
        state.measure = base > 0.0 ? change / base : (change > 0.0 ? 1.0 : 0.0);
        m.convergence = static_cast<float>(state.measure);
        // The upper left corner of element 1 is the surface node on the axis; its vertical
        // equation gives the deflection under the middle of the load.
        const int axisNode = m.elementNodes[1][3];
        const int eq = axisNode >= 1 && axisNode <= m.nodes ? m.dof[axisNode][1] : 0;
        state.surfaceDeflection = eq >= 1 && eq <= m.equations ? std::fabs(displacement[eq]) : 0.0;
        result.ok = true;
    } catch (const JacobianError& x) {
        result.failure =
            "The finite-element run stopped at element " + std::to_string(x.Element()) + ": " + kJacobianText;
    } catch (const std::exception& x) {
        result.failure = std::string("The finite-element run stopped: ") + x.what();
    }
    return result;
}

IterationResult IterateModuli(RunData& run, BandSystem& system, NonlinearState& state, bool halfSpace,
                              const std::function<std::int32_t(std::int32_t)>& progress, int maxIterations,
                              zk::ftn::RecordFile* report) {
    IterationResult result;
    std::unique_ptr<HalfSpaceMatrix> flexibility, stiffness, first;
    if (halfSpace) {
        flexibility = std::make_unique<HalfSpaceMatrix>();
        stiffness = std::make_unique<HalfSpaceMatrix>();
        first = std::make_unique<HalfSpaceMatrix>();
    }
    // The half-space stiffness is proportional to its modulus, and only
    // the modulus changes between iterations: the matrix of the first is
    // scaled for the later ones.
    double firstModulus = 0.0;
    ElementMatrixCache elements;
    // The loop has no condition of its own: it ends by the break on convergence or by a return
    // with a reason in the result.
    for (int iteration = 1;; ++iteration) {
        if (iteration > 1 && progress && progress(iteration) != 0) {
            result.stopped = true;
            result.failure = "The finite-element run was stopped.";
            return result;
        }
        HalfSpaceTerms terms;
        if (halfSpace) {
            // Must precede HalfSpaceOf, which takes this value when the input gives no bottom
            // modulus. It follows the moduli just updated, so the ground below changes with the
            // layer above it.
            run.mesh.springModulus = static_cast<float>(SpringModulus(run.mesh));
            const HalfSpaceInput input = HalfSpaceOf(run);
            const bool usable = std::isfinite(input.modulus) && input.modulus > 0.0;
            // An unusable modulus goes to HsBound and not to the scaling, so it never becomes a
            // factor on the matrix.
            if (iteration == 1 || !usable) {
                const HalfSpaceResult hs = HsBound(input, *flexibility, *stiffness);
                if (!hs.ok) {
                    result.failure = hs.failure;
                    return result;
                }
                *first = *stiffness;
                firstModulus = input.modulus;
            } else if (input.modulus != firstModulus) {
                // Scales from the first matrix, not the previous one, so rounding does not build
                // up. A first modulus of 5000 and a present one of 4500 give a factor of 0.9.
                const double scale = input.modulus / firstModulus;
                const int order = first->order;
                stiffness->order = order;
                for (int i = 1; i <= order; ++i)
                    for (int j = 1; j <= order; ++j) (*stiffness)(i, j) = scale * (*first)(i, j);
            }
            terms.equations = stiffness->order;
            terms.leadingDimension = HalfSpaceMatrix::kStride;
            // Points at (1, 1) because row 0 and column 0 are unused padding; the stride still
            // counts the padding. The pointer is valid only while the stiffness matrix lives.
            terms.terms = &(*stiffness)(1, 1);
        }
        const LinearStageResult linear =
            SolveLinearStage(run, system, iteration, halfSpace ? &terms : nullptr, report, &elements);
        result.iterations = iteration;
        if (!linear.solved) {
            result.failure = linear.failure;
            return result;
        }
        // After the solve, system.load holds the displacements and no longer the loads.
        const UpdateResult update = UpdateModuli(run, system.load.data(), state);
        if (!update.ok) {
            result.failure = update.failure;
            return result;
        }
        // Tested before the iteration limit, so settling on the last permitted pass counts as
        // success. The mesh then holds the updated moduli, while the displacements come from the
        // ones before.
        if (state.measure < kConvergenceTolerance) break;
        if (iteration >= maxIterations) {
            result.failure = "The moduli did not settle within " + std::to_string(maxIterations) +
                             " iterations (relative change " + Number(state.measure) + ").";
            return result;
        }
    }
    result.converged = true;
    // A stop requested here leaves converged set as well, so a caller has to look at both flags.
    if (progress && progress(99) != 0) {
        result.stopped = true;
        result.failure = "The finite-element run was stopped.";
    }
    return result;
}

}  // namespace zk::fe::solver
