/*
 * Gives the stiffness of an elastic half-space as felt by the nodes of a mesh's bottom row.
 * HsBound checks the input, then loads one node at a time with a unit ring load and enters the
 * surface displacements at that node and those further out in a flexibility matrix, which it
 * mirrors and hands to MatInv to invert. Each ring is an outer disc minus an inner one, with the
 * disc displacements coming from RingF1 to RingF4; the first two sum a series in Hypgeo, the
 * others are closed forms. HalfSpaceVertical and HalfSpaceRadial fix which equation belongs to
 * which node.
 */
#include "engines/fe/solver/fe_halfspace.h"

#include "platform/ftnio.h"

#include <cmath>

namespace zk::fe::solver {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSeriesTerms = 1000;
constexpr double kSeriesTolerance = 1.0e-10;
// Warning lines kept per build: the count says how many there were.
constexpr int kWarningsKept = 12;
// Relative to the diagonal term of the pivot's own row, so the test in MatInv does not depend on
// the units of the matrix.
constexpr double kZeroPivot = 1.0e-13;

const char* const kSeriesErrorHead = "\n *** error in hypergeometric function ***\n\n";

// One ring of load: an annulus from `inner` to `outer`, taken as the outer
// disc minus the inner disc.
struct Ring {
    double inner = 0.0, outer = 0.0;
};

// Counts only series that ran out of terms. Their partial sums are still used, so a slow series
// leaves a note in the result but does not fail the build.
void NoteSeries(HalfSpaceResult* series, const SeriesValue& s) {
    if (series == nullptr || s.status != SeriesValue::kTermLimit) return;
    ++series->slowSeries;
    if (static_cast<int>(series->warnings.size()) < kWarningsKept) series->warnings.push_back(s.message);
}

// Displacement at r of the unit vertical load spread uniformly over the ring.
double VerticalLoadVertical(double e, double v, const Ring& ring, double r, HalfSpaceResult* series) {
    // The pressure that makes the total load 1: q times pi (outer^2 - inner^2) = 1. It divides by
    // zero unless outer exceeds inner, which the increasing radii required by CheckInput ensure.
    const double q = (1.0 / kPi) / (ring.outer * ring.outer - ring.inner * ring.inner);
    return RingF1(e, v, q, ring.outer, r, series) - RingF1(e, v, q, ring.inner, r, series);
}

double VerticalLoadRadial(double e, double v, const Ring& ring, double r) {
    const double q = (1.0 / kPi) / (ring.outer * ring.outer - ring.inner * ring.inner);
    return RingF3(e, v, q, ring.outer, r) - RingF3(e, v, q, ring.inner, r);
}

// The unit radial load is a traction k rho over the ring.
double RadialTractionSlope(const Ring& ring) {
    // From the integral of k rho over the ring's area, 2 pi k (outer^3 - inner^3) / 3 = 1.
    return 1.5 / (kPi * (ring.outer * ring.outer * ring.outer - ring.inner * ring.inner * ring.inner));
}

double RadialLoadRadial(double e, double v, const Ring& ring, double r, HalfSpaceResult* series) {
    const double k = RadialTractionSlope(ring);
    // RingF2 takes the traction at the disc's edge. Passing k * outer and k * inner gives both
    // discs the same slope k, so their tractions cancel exactly inside the inner radius.
    return RingF2(e, v, k * ring.outer, ring.outer, r, series) - RingF2(e, v, k * ring.inner, ring.inner, r, series);
}

double RadialLoadVertical(double e, double v, const Ring& ring, double r) {
    const double k = RadialTractionSlope(ring);
    return RingF4(e, v, k * ring.outer, ring.outer, r) - RingF4(e, v, k * ring.inner, ring.inner, r);
}

bool Fails(HalfSpaceResult& result, const std::string& why) {
    result.ok = false;
    result.failure = "The half-space below the finite-element mesh cannot be built: " + why + ".";
    return false;
}

bool CheckInput(const HalfSpaceInput& in, HalfSpaceResult& result) {
    // Must come first: the radius checks below index the table by this count.
    if (in.nodes < 2 || in.nodes > kMaxHalfSpaceNodes)
        return Fails(result, "the bottom row has " + std::to_string(in.nodes) + " nodes; it needs 2 to " +
                                 std::to_string(kMaxHalfSpaceNodes));
    if (!(std::isfinite(in.modulus) && in.modulus > 0.0)) return Fails(result, "its modulus is not a positive number");
    // Beyond |v| = 1 the vertical flexibility vanishes or turns negative.
    if (!(std::isfinite(in.poisson) && std::fabs(in.poisson) < 1.0))
        return Fails(result, "its Poisson ratio is not between -1 and 1");
    if (in.radius[1] != 0.0) return Fails(result, "the first bottom node is not on the axis");
    for (int i = 2; i <= in.nodes; ++i)
        if (!(std::isfinite(in.radius[i]) && in.radius[i] > in.radius[i - 1]))
            return Fails(result, "the bottom node radii do not increase outward (node " + std::to_string(i) + ")");
    return true;
}

}  // namespace

// Equations run outward, radial before vertical at each inner node. With 4 nodes, node 1 has
// vertical 1, node 2 radial 2 and vertical 3, node 3 radial 4 and vertical 5, node 4 vertical 6. A
// node outside the row gives 0.
int HalfSpaceVertical(int node, int nodes) {
    if (node < 1 || node > nodes) return 0;
    if (node == 1) return 1;
    if (node == nodes) return 2 * (nodes - 1);
    return 2 * node - 1;
}

// 0 means no radial equation: the axis node and the outermost node have none, and HsBound skips
// their radial terms on seeing it.
int HalfSpaceRadial(int node, int nodes) {
    if (node <= 1 || node >= nodes) return 0;
    return 2 * node - 2;
}

HalfSpaceInput HalfSpaceOf(const Mesh& mesh, double modulus, double poisson) {
    HalfSpaceInput in;
    in.nodes = mesh.nx + 1;
    in.modulus = modulus;
    in.poisson = poisson;
    // A count beyond the table is left for HsBound to turn away.
    if (in.nodes >= 1 && in.nodes <= kMaxHalfSpaceNodes)
        for (int i = 1; i <= in.nodes; ++i) in.radius[i] = mesh.r[i];
    return in;
}

HalfSpaceInput HalfSpaceOf(const RunData& run) {
    const RunInput& in = run.in;
    const double modulus = in.bottomFlag == 1 ? in.bottomModulus : run.mesh.springModulus;
    // A layer count outside the table leaves the ratio at 0; the mesh of
    // such an input is never built.
    const double poisson =
        in.layerCount >= 1 && in.layerCount <= kMaxLayers ? in.layers[in.layerCount - 1].poisson : 0.0;
    return HalfSpaceOf(run.mesh, modulus, poisson);
}

// Sums the Gauss hypergeometric series F(alpha, beta; gamma; x) term by term. Arguments for which
// it has no finite sum give the value 0 and a diverging status; running out of terms gives the
// partial sum with a warning.
SeriesValue Hypgeo(double alpha, double beta, double gamma, double x) {
    SeriesValue s;
    auto diverges = [&](const std::string& why) {
        s.status = SeriesValue::kDiverges;
        s.value = 0.0;
        s.message = std::string(kSeriesErrorHead) + why;
        return s;
    };
    // Written as a negated test so that a NaN argument is turned away too.
    if (!(std::fabs(x) <= 1.0)) return diverges(" |X| must be .le. 1 for convergence");
    if (x == 1.0 && gamma - alpha - beta <= 0.0)
        return diverges(" When X = 1, (gamma-alfa-beta) > 0 is required for convergence");
    if (x == -1.0 && gamma - alpha - beta + 1.0 <= 0.0)
        return diverges(" When X = -1, (gamma-alfa-beta+1) > 0 is required for convergence");
    // The series has no terms past a zero or negative-integer gamma.
    if (gamma <= 0.0 && gamma == std::floor(gamma)) return diverges(" gamma must not be zero or a negative integer");

    double c = alpha * beta / gamma;
    double sum = 1.0 + c * x;
    double power = x;
    double t = 0.0;
    for (int u = 2; u <= kSeriesTerms; ++u) {
        // Steps from the coefficient of x^(u-1) to that of x^u. For alpha 0.5, beta -0.5, gamma 1
        // the first is -0.25, and at u = 2 it becomes -0.25 * 1.5 * 0.5 / (2 * 2) = -0.046875.
        c = c * (alpha + u - 1) * (beta + u - 1) / ((gamma + u - 1) * u);
        power *= x;
        t = power * c;
        sum += t;
        // The last term must be small both in itself and beside the sum, so a sum well below 1 is
        // still held to the relative tolerance.
        if (std::fabs(t) < kSeriesTolerance && std::fabs(t) < kSeriesTolerance * std::fabs(sum)) {
            s.value = sum;
            return s;
        }
    }
    s.value = sum;
    s.status = SeriesValue::kTermLimit;
    s.relativeLastTerm = sum != 0.0 ? t / sum : t;
    // The 1000 is written out in the text and has to follow kSeriesTerms if that changes.
    s.message = "\n *** warning in hypergeometric function ***\n No convergence after 1000 terms Relative error >" +
                zk::ftn::FormatE(s.relativeLastTerm, 15, 6);
    return s;
}

// Vertical surface displacement at r under a uniform pressure q on a disc of radius c. The series
// argument is kept below 1 by using r/c inside and c/r outside. At the centre the factor is 1,
// giving 2 (1 - v^2) q c / e.
double RingF1(double e, double v, double q, double c, double r, HalfSpaceResult* series) {
    if (c <= 0.0) return 0.0;
    double factor;
    if (r < c) {
        const SeriesValue f = Hypgeo(0.5, -0.5, 1.0, (r / c) * (r / c));
        NoteSeries(series, f);
        factor = f.value;
    } else if (r == c) {
        // The exact limit of both branches. At x = 1 the terms fall off only as 1/u^2, so the
        // series would hit its term limit before meeting the tolerance.
        factor = 2.0 / kPi;
    } else {
        const SeriesValue f = Hypgeo(0.5, 0.5, 2.0, (c / r) * (c / r));
        NoteSeries(series, f);
        factor = c / (2.0 * r) * f.value;
    }
    return 2.0 * (1.0 - v * v) * q * c * factor / e;
}

// Radial displacement at r under a radial traction that grows linearly from 0 at the centre to q
// at the edge c. The cases split as in RingF1, and the result is 0 on the axis.
double RingF2(double e, double v, double q, double c, double r, HalfSpaceResult* series) {
    if (c <= 0.0) return 0.0;
    double factor;
    if (r < c) {
        const SeriesValue f = Hypgeo(1.5, -0.5, 2.0, (r / c) * (r / c));
        NoteSeries(series, f);
        factor = r / (2.0 * c) * f.value;
    } else if (r == c) {
        factor = 2.0 / (3.0 * kPi);
    } else {
        const SeriesValue f = Hypgeo(1.5, 0.5, 3.0, (c / r) * (c / r));
        NoteSeries(series, f);
        factor = c * c / (8.0 * r * r) * f.value;
    }
    return 2.0 * (1.0 - v * v) * q * c * factor / e;
}

double RingF3(double e, double v, double q, double c, double r) {
    if (c <= 0.0) return 0.0;
    // The two forms meet at r = c, where both give 1/2.
    const double j = r <= c ? r / (2.0 * c) : c / (2.0 * r);
    return (1.0 + v) * (1.0 - 2.0 * v) * q * c * j / e;
}

double RingF4(double e, double v, double q, double c, double r) {
    // Beyond the edge the displacement is zero, and the formula below also falls to 0 there, so
    // there is no jump at r = c.
    if (c <= 0.0 || r >= c) return 0.0;
    return (1.0 + v) * (1.0 - 2.0 * v) * q * c * (1.0 - (r / c) * (r / c)) / (2.0 * e);
}

// Inverts a symmetric matrix by bordering: the inverse of the leading block of order k - 1 is
// extended by one row and column at a time. Only the diagonal and the terms above it are read. On
// failure the inverse is left partly built.
bool MatInv(const HalfSpaceMatrix& c, HalfSpaceMatrix& inverse, std::string* failure, int* negativePivots) {
    const int m = c.order;
    auto fail = [&](const std::string& why) {
        if (failure) *failure = why;
        return false;
    };
    if (negativePivots) *negativePivots = 0;
    if (m < 1 || m > kMaxBottomEquations)
        return fail("the matrix order is outside 1 to " + std::to_string(kMaxBottomEquations));
    inverse.order = m;
    std::array<double, kMaxBottomEquations + 1> y{};  // Inv b
    for (int k = 1; k <= m; ++k) {
        // Schur complement of the leading block: s = C(k,k) - b' Inv b.
        double s = c(k, k);
        for (int i = 1; i < k; ++i) {
            double sum = 0.0;
            for (int j = 1; j < k; ++j) sum += inverse(i, j) * c(j, k);
            y[i] = sum;
            s -= c(i, k) * sum;
        }
        // A pivot lost in the round-off of its own diagonal term is a zero.
        if (!std::isfinite(s) || std::fabs(s) <= kZeroPivot * std::fabs(c(k, k)))
            return fail("pivot " + std::to_string(k) + " is zero or not a number");
        // A negative pivot is counted, not refused: the inverse still exists, but the matrix is
        // not positive definite.
        if (s < 0.0 && negativePivots) ++*negativePivots;
        inverse(k, k) = 1.0 / s;
        for (int i = 1; i < k; ++i) {
            inverse(i, k) = -y[i] / s;
            inverse(k, i) = inverse(i, k);
        }
        // Needs the new row and column written just above. For the matrix 4, 2 / 2, 3, step 1
        // gives 0.25; step 2 has y = 0.5 and s = 2, so the border is -0.25, the corner 0.5, and
        // the first term becomes 0.25 + 2 * 0.0625 = 0.375.
        for (int i = 1; i < k; ++i)
            for (int j = 1; j < k; ++j) inverse(i, j) += s * inverse(i, k) * inverse(k, j);
    }
    return true;
}

HalfSpaceResult HsBound(const HalfSpaceInput& in, HalfSpaceMatrix& flexibility, HalfSpaceMatrix& stiffness) {
    HalfSpaceResult result;
    if (!CheckInput(in, result)) return result;
    const int n = in.nodes;
    // One vertical equation for each of the n nodes and a radial one for the n - 2 between the
    // ends.
    const int order = 2 * (n - 1);
    const double e = in.modulus, v = in.poisson;
    flexibility.order = order;
    for (int row = 1; row <= order; ++row)
        for (int col = 1; col <= order; ++col) flexibility(row, col) = 0.0;

    for (int i = 1; i <= n; ++i) {
        const double ri = in.radius[i];
        Ring tributary;
        // The tributary ring reaches halfway to each neighbour. For radii 0, 4 and 10, node 2 gets
        // 2 to 7 and node 3 gets 7 to 10, stopping at its own radius.
        tributary.inner = i == 1 ? 0.0 : 0.5 * (in.radius[i - 1] + ri);
        tributary.outer = i == n ? ri : 0.5 * (ri + in.radius[i + 1]);
        // A node closer to the axis than the narrow ring's half width has
        // its ring cut at the axis rather than reaching past it.
        Ring narrow;
        narrow.inner = i == 1 ? 0.0 : std::fmax(ri - kNarrowRingHalfWidth, 0.0);
        narrow.outer = i == 1 ? kNarrowRingHalfWidth : ri + kNarrowRingHalfWidth;
        const int vi = HalfSpaceVertical(i, n), ui = HalfSpaceRadial(i, n);

        for (int j = i; j <= n; ++j) {
            const double rj = in.radius[j];
            // A node's displacement under its own load depends strongly on how that load is
            // spread, so the tributary ring is used there; at the other nodes the narrow ring
            // stands for a load concentrated at node i.
            const Ring& own = j == i ? tributary : narrow;
            const int vj = HalfSpaceVertical(j, n), uj = HalfSpaceRadial(j, n);
            flexibility(vj, vi) = VerticalLoadVertical(e, v, own, rj, &result);
            if (ui != 0) {
                // RingF4 vanishes from the edge outward, so this is zero at any node at or beyond
                // the narrow ring's outer radius.
                flexibility(vj, ui) = RadialLoadVertical(e, v, narrow, rj);
                if (uj != 0) flexibility(uj, ui) = RadialLoadRadial(e, v, own, rj, &result);
            }
            // Skipped for j = i because that coupling is already stored at (vj, ui). Its place
            // here would lie above the diagonal, where the mirror overwrites it.
            if (j > i && uj != 0) flexibility(uj, vi) = VerticalLoadRadial(e, v, narrow, rj);
        }
    }
    // Every pair above lies on or below the diagonal; the mirror makes C
    // symmetric.
    for (int row = 1; row <= order; ++row)
        for (int col = row + 1; col <= order; ++col) flexibility(row, col) = flexibility(col, row);

    std::string why;
    if (!MatInv(flexibility, stiffness, &why, &result.negativePivots)) {
        Fails(result, "its flexibility matrix cannot be inverted: " + why);
        return result;
    }
    for (int row = 1; row <= order; ++row)
        for (int col = 1; col <= order; ++col)
            if (!std::isfinite(stiffness(row, col))) {
                Fails(result, "its stiffness matrix holds a term that is not a number");
                return result;
            }
    result.ok = true;
    return result;
}

}  // namespace zk::fe::solver
