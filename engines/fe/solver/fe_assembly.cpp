/*
 * Builds and solves the linear system of one iteration. SolveLinearStage calls Assemble, then
 * AddHalfSpace if terms are given, then SolveBand; the solution comes last because it overwrites
 * the matrix with its factors and the load with the displacements. Jacobian, material and band
 * failures become a result with a sentence, while other exceptions, such as std::length_error for
 * a mesh that does not fit, go on to the caller. Elements and equations count from 1, and equation
 * 0 marks an element row that takes no part in the system.
 */
#include "engines/fe/solver/fe_assembly.h"

#include "engines/fe/solver/fe_stiffness.h"
#include "platform/ftnio.h"

#include <algorithm>
#include <string>

namespace zk::fe::solver {

void Assemble(const RunData& run, BandSystem& system, int iteration, int gaussPoints, ElementMatrixCache* cache) {
    const Mesh& m = run.mesh;
    if (m.elements < 1 || m.elements > kMaxElements)
        throw std::length_error("the mesh has " + std::to_string(m.elements) + " elements; the tables hold 1 to " +
                                std::to_string(kMaxElements));
    if (iteration == 1) {
        system.Reset(m.equations, m.halfBandwidth);
    } else {
        if (system.Equations() != m.equations || system.HalfBandwidth() != m.halfBandwidth)
            throw std::logic_error("a later iteration needs the system sized by the first");
        // Clears the factors left by the last solution but not the loads, which Reset would wipe
        // and which are gathered only in iteration 1.
        system.ZeroMatrix();
    }
    // A cache of the right size is taken as filled, so another mesh or other Poisson's ratios need
    // a fresh one even if the element count is the same.
    const bool cached = cache && cache->unit.size() == static_cast<std::size_t>(m.elements) + 1;
    if (cache && !cached) cache->unit.assign(static_cast<std::size_t>(m.elements) + 1, Matrix8{});
    const int band = system.HalfBandwidth();
    for (int e = 1; e <= m.elements; ++e) {
        const ElementGeometry g = GatherElement(m, e);
        Matrix8 k;
        if (!cache) {
            k = ElementStiffness(g, m.modulus[e], m.poisson[e], gaussPoints);
        } else {
            if (!cached) cache->unit[e] = ElementStiffness(g, 1.0, m.poisson[e], gaussPoints);
            // Called for its check alone, its result being dropped: the cached matrix was built
            // with a modulus of 1, so nothing else here would test the real one.
            ElasticityMatrix(m.modulus[e], m.poisson[e], e);  // refuses an unusable modulus
            const double modulus = m.modulus[e];
            const Matrix8& unit = cache->unit[e];
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j) k[i][j] = modulus * unit[i][j];
        }
        // Every equation of the element inside the system and the band.
        int low = m.equations + 1, high = 0;
        for (int i = 0; i < 8; ++i) {
            const int K = g.equations[i];
            if (K == 0) continue;
            if (K < 0 || K > m.equations)
                throw std::length_error("element " + std::to_string(e) + " names equation " + std::to_string(K) +
                                        " outside the system");
            low = std::min(low, K);
            high = std::max(high, K);
        }
        // Equations 5 to 12 differ by 7 and need a half-bandwidth of at least 8. An element with
        // only zero equations leaves high below low and passes.
        if (high - low >= band)
            throw std::length_error("element " + std::to_string(e) + " couples equations " + std::to_string(low) +
                                    " and " + std::to_string(high) + " beyond the half-bandwidth " +
                                    std::to_string(band));
        for (int i = 0; i < 8; ++i) {
            const int K = g.equations[i];
            if (K == 0) continue;
            if (iteration == 1) {
                if (e <= kMaxLoadedElements) system.load[K] += m.load[e][i];
                // Neighbouring elements share equations, so the copy is renewed with each
                // contribution and ends as the full sum. SolveBand restores the load from it for
                // each solution after the first.
                system.savedLoad[K] = system.load[K];
            }
            for (int j = 0; j < 8; ++j) {
                const int L = g.equations[j];
                // Only the upper half is stored, each row starting at its diagonal: K = 5 and L =
                // 8 go to S(5, 4), and the mirrored pair is skipped.
                if (L >= K) system.S(K, L - K + 1) += k[i][j];
            }
        }
    }
}

void AddHalfSpace(BandSystem& system, const HalfSpaceTerms& h) {
    const int n = h.equations, neq = system.Equations();
    if (n < 1 || n > kMaxBottomEquations || n > neq || h.leadingDimension < n || h.terms == nullptr)
        throw std::length_error("a half-space matrix of " + std::to_string(n) +
                                " equations does not fit the system of " + std::to_string(neq));
    if (n > system.HalfBandwidth())
        throw std::length_error("the half-space matrix couples the bottom row beyond the half-bandwidth");
    // Maps the terms onto the last equations: with 100 equations and n = 4, term (1, 4) is added
    // at (97, 100), three places off the diagonal, which is why n may not exceed the
    // half-bandwidth.
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j)
            system.Add(neq - n + i, neq - n + j,
                       h.terms[static_cast<std::size_t>(i - 1) * h.leadingDimension + (j - 1)]);
}

LinearStageResult SolveLinearStage(const RunData& run, BandSystem& system, int iteration,
                                   const HalfSpaceTerms* halfSpace, zk::ftn::RecordFile* report,
                                   ElementMatrixCache* cache) {
    LinearStageResult result;
    try {
        Assemble(run, system, iteration, 3, cache);
        if (halfSpace) AddHalfSpace(system, *halfSpace);
        SolveBand(system);
        // Set only once all steps have returned, so a caught exception leaves it false.
        result.solved = true;
    } catch (const JacobianError& e) {
        if (report) report->Write(std::string(" ") + kJacobianText);
        result.failure =
            "The finite-element run stopped at element " + std::to_string(e.Element()) + ": " + kJacobianText;
    } catch (const MaterialError& e) {
        result.failure = std::string("The finite-element run stopped: ") + e.what();
    } catch (const BandSolveError& e) {
        result.failure = std::string("The finite-element run stopped: ") + e.what();
    }
    return result;
}

}  // namespace zk::fe::solver
