#include "libs/chevron/layered_elastic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "libs/chevron/bessel.h"
#include "libs/chevron/halfspace.h"

namespace zk::chevron {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxUnknowns = 4 * kMaxLayers - 2;
// The integrands fall like e^-(k d); beyond k d = 36 they are below 1e-13
// of their size at the origin, powers of k d included.
constexpr double kDecayCut = 36.0;

const double kGaussX[6] = {-0.932469514203152027812301554493995, -0.661209386466264513661399595019906,
                           -0.238619186083196908630501721680712, 0.238619186083196908630501721680712,
                           0.661209386466264513661399595019906,  0.932469514203152027812301554493995};
const double kGaussW[6] = {0.171324492379170345040296142172732, 0.360761573048138607569833513837716,
                           0.467913934572691047389636317746039, 0.467913934572691047389636317746039,
                           0.360761573048138607569833513837716, 0.171324492379170345040296142172732};
constexpr int kGaussN = 6;

// Coefficient rows of the four field functions of one layer at a point:
// columns a, b (decaying downward from the top) and c, d (decaying upward
// from the bottom). S = sigma_z, T = tau_rz, U = 2G k u_r, W = 2G k u_z.
struct Rows {
    double S[4], T[4], U[4], W[4];
};

Rows LayerRows(double nu, double E1, double xi, double E2, double eta) {
    Rows r;
    r.S[0] = E1;
    r.S[1] = E1 * ((1.0 - 2.0 * nu) + xi);
    r.S[2] = -E2;
    r.S[3] = -E2 * ((1.0 - 2.0 * nu) + eta);
    r.T[0] = E1;
    r.T[1] = E1 * (xi - 2.0 * nu);
    r.T[2] = E2;
    r.T[3] = E2 * (eta - 2.0 * nu);
    r.U[0] = -E1;
    r.U[1] = E1 * (1.0 - xi);
    r.U[2] = E2;
    r.U[3] = -E2 * (1.0 - eta);
    r.W[0] = -E1;
    r.W[1] = -E1 * (2.0 * (1.0 - 2.0 * nu) + xi);
    r.W[2] = -E2;
    r.W[3] = -E2 * (2.0 * (1.0 - 2.0 * nu) + eta);
    return r;
}

bool SolveDense(int n, double A[][kMaxUnknowns + 1]) {
    // Rows of very different scale (stresses and displacements, moduli far
    // apart): equilibrate, then eliminate with partial pivoting.
    for (int i = 0; i < n; ++i) {
        double m = 0.0;
        for (int j = 0; j < n; ++j) m = std::max(m, std::fabs(A[i][j]));
        if (m == 0.0) return false;
        for (int j = 0; j <= n; ++j) A[i][j] /= m;
    }
    for (int c = 0; c < n; ++c) {
        int piv = c;
        for (int i = c + 1; i < n; ++i)
            if (std::fabs(A[i][c]) > std::fabs(A[piv][c])) piv = i;
        if (A[piv][c] == 0.0) return false;
        if (piv != c)
            for (int j = c; j <= n; ++j) std::swap(A[c][j], A[piv][j]);
        const double inv = 1.0 / A[c][c];
        for (int i = c + 1; i < n; ++i) {
            const double f = A[i][c] * inv;
            if (f == 0.0) continue;
            for (int j = c; j <= n; ++j) A[i][j] -= f * A[c][j];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = A[i][n];
        for (int j = i + 1; j < n; ++j) s -= A[i][j] * A[j][n];
        A[i][n] = s / A[i][i];
    }
    return true;
}

// The six kernel functions at a point, for unit surface traction transform:
// q[0] sigma_z (J0), q[1] tau_rz (J1), q[2] u_z (J0), q[3] radial part of
// sigma_r (J0), q[4] sigma_t part (J0), q[5] 2G k u_r (J1(kr)/(kr)).
void Kernel(const double* c, double nu, double G, double k, double xi, double eta, bool finite, double* q) {
    const double E1 = std::exp(-xi);
    const double a = c[0], b = c[1];
    double S = E1 * (a + b * ((1.0 - 2.0 * nu) + xi));
    double T = E1 * (a + b * (xi - 2.0 * nu));
    double U = E1 * (b - a - b * xi);
    double W = -E1 * (a + b * (2.0 * (1.0 - 2.0 * nu) + xi));
    double R0 = E1 * (-a + b * ((1.0 + 2.0 * nu) - xi));
    double T0 = 2.0 * nu * E1 * b;
    if (finite) {
        const double E2 = std::exp(-eta);
        const double cc = c[2], d = c[3];
        S -= E2 * (cc + d * ((1.0 - 2.0 * nu) + eta));
        T += E2 * (cc + d * (eta - 2.0 * nu));
        U -= E2 * (d - cc - d * eta);
        W -= E2 * (cc + d * (2.0 * (1.0 - 2.0 * nu) + eta));
        R0 -= E2 * (-cc + d * ((1.0 + 2.0 * nu) - eta));
        T0 -= 2.0 * nu * E2 * d;
    }
    q[0] = S;
    q[1] = T;
    q[2] = W / (2.0 * G * k);
    q[3] = R0;
    q[4] = T0;
    q[5] = U;
}

}  // namespace

LayeredSystem::LayeredSystem(std::vector<LayerProps> layers, double pressure, double radius)
    : layers_(std::move(layers)), p_(pressure), a_(radius) {
    const int n = static_cast<int>(layers_.size());
    if (n < 1 || n > kMaxLayers) throw std::invalid_argument("layer count");
    if (!(p_ > 0.0) || !(a_ > 0.0) || !std::isfinite(p_) || !std::isfinite(a_)) throw std::invalid_argument("load");
    top_.assign(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const LayerProps& L = layers_[i];
        if (!(L.modulus > 0.0) || !std::isfinite(L.modulus)) throw std::invalid_argument("modulus");
        if (!(L.poisson >= 0.0 && L.poisson < 0.5)) throw std::invalid_argument("poisson");
        if (i + 1 < n && (!(L.thickness > 0.0) || !std::isfinite(L.thickness)))
            throw std::invalid_argument("thickness");
        if (i > 0) top_[i] = top_[i - 1] + layers_[i - 1].thickness;
    }
}

bool LayeredSystem::SolveKernel(double k, double* coef) const {
    const int n = LayerCount();
    const int m = 4 * n - 2;
    double A[kMaxUnknowns][kMaxUnknowns + 1];
    for (int i = 0; i < m; ++i)
        for (int j = 0; j <= m; ++j) A[i][j] = 0.0;
    auto rowsAt = [&](int i, bool top) {
        const double nu = layers_[i].poisson;
        if (i == n - 1) return LayerRows(nu, 1.0, 0.0, 0.0, 0.0);
        const double t = k * layers_[i].thickness, e = std::exp(-t);
        return top ? LayerRows(nu, 1.0, 0.0, e, t) : LayerRows(nu, e, t, 1.0, 0.0);
    };
    auto width = [&](int i) { return i == n - 1 ? 2 : 4; };
    // Surface: sigma_z transform -1 (unit pressure, compression), no shear.
    {
        const Rows r = rowsAt(0, true);
        for (int j = 0; j < width(0); ++j) {
            A[0][j] = r.S[j];
            A[1][j] = r.T[j];
        }
        A[0][m] = -1.0;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const Rows up = rowsAt(i, false), dn = rowsAt(i + 1, true);
        const double gRatio = (layers_[i].modulus / (1.0 + layers_[i].poisson)) /
                              (layers_[i + 1].modulus / (1.0 + layers_[i + 1].poisson));
        const int row = 2 + 4 * i, c0 = 4 * i, c1 = 4 * (i + 1);
        for (int j = 0; j < 4; ++j) {
            A[row + 0][c0 + j] = up.U[j];
            A[row + 1][c0 + j] = up.W[j];
            A[row + 2][c0 + j] = up.S[j];
            A[row + 3][c0 + j] = up.T[j];
        }
        for (int j = 0; j < width(i + 1); ++j) {
            // Displacements divided by each side's 2G; the rows carry 2G of the layer above.
            A[row + 0][c1 + j] = -dn.U[j] * gRatio;
            A[row + 1][c1 + j] = -dn.W[j] * gRatio;
            A[row + 2][c1 + j] = -dn.S[j];
            A[row + 3][c1 + j] = -dn.T[j];
        }
    }
    if (!SolveDense(m, A)) return false;
    for (int i = 0; i < m; ++i) coef[i] = A[i][m];
    return true;
}

bool LayeredSystem::Group(const std::vector<EvalPoint>& points, Groups* g) const {
    const int n = LayerCount();
    const std::size_t np = points.size();
    g->zOf.assign(np, 0);
    g->rOf.assign(np, 0);
    g->kmaxOf.assign(np, 0.0);
    for (std::size_t t = 0; t < np; ++t) {
        const EvalPoint& P = points[t];
        if (P.layer < 0 || P.layer >= n || !(P.z >= 0.0) || !(P.r >= 0.0) || !std::isfinite(P.r)) return false;
        // The point must lie in its layer (its top and bottom included).
        const double slack = 1e-9 * (1.0 + P.z);
        if (P.z < top_[P.layer] - slack) return false;
        if (P.layer + 1 < n && P.z > top_[P.layer] + layers_[P.layer].thickness + slack) return false;
        double kmax = 0.0;
        if (n > 1) {
            // Decay length of what remains after the half-space part: from the
            // surface down to the first interface and back for layer 1.
            const double d = P.layer == 0 ? 2.0 * layers_[0].thickness - P.z : P.z;
            kmax = kDecayCut / std::max(d, 1e-9);
            g->dBig = std::max(g->dBig, d);
        }
        g->kmaxOf[t] = kmax;
        int zi = -1;
        for (std::size_t k = 0; k < g->zg.size(); ++k)
            if (g->zg[k].z == P.z && g->zg[k].layer == P.layer) zi = static_cast<int>(k);
        if (zi < 0) {
            g->zg.push_back({P.z, P.layer, kmax});
            zi = static_cast<int>(g->zg.size()) - 1;
        }
        g->zOf[t] = zi;
        int ri = -1;
        for (std::size_t k = 0; k < g->rg.size(); ++k)
            if (g->rg[k] == P.r) ri = static_cast<int>(k);
        if (ri < 0) {
            g->rg.push_back(P.r);
            ri = static_cast<int>(g->rg.size()) - 1;
        }
        g->rOf[t] = ri;
        if (kmax > 0.0) g->rMax = std::max(g->rMax, P.r);
        g->kMax = std::max(g->kMax, kmax);
    }
    g->dBig = std::max(g->dBig, top_[n - 1]);
    return true;
}

// The panels of the wavenumber grid: at most half a period of the fastest
// Bessel product, graded near k = 0 where the deep layers shape the kernel,
// out to where the kernel has decayed. Counted without evaluating anything:
// the graded panels one by one, the uniform ones by division.
IntegrationPlan LayeredSystem::PlanFor(const Groups& g, std::size_t points) const {
    IntegrationPlan plan;
    if (!(g.kMax > 0.0)) return plan;
    plan.wUniform = kPi / (a_ + g.rMax);
    plan.wLow = std::min(plan.wUniform, 0.01 / g.dBig);
    // Gauss nodes of one panel: one system of 4n - 2 unknowns each, Bessel
    // pairs for every radius, kernels for every depth, sums for every point.
    const double m = 4.0 * LayerCount() - 2.0;
    const double perPanel = kGaussN * (m * m * m / 3.0 + 150.0 * static_cast<double>(g.rg.size()) +
                                       60.0 * static_cast<double>(g.zg.size()) + 40.0 * static_cast<double>(points));
    double k0 = 0.0;
    while (k0 < g.kMax) {
        const double w = std::min(plan.wUniform, std::max(plan.wLow, 0.5 * k0));
        if (w >= plan.wUniform) break;
        k0 += w;
        ++plan.panels;
    }
    const double uniform = k0 < g.kMax ? std::ceil((g.kMax - k0) / plan.wUniform) : 0.0;
    plan.work = (static_cast<double>(plan.panels) + uniform) * perPanel;
    plan.panels = uniform < 9e18 ? plan.panels + static_cast<long long>(uniform) : LLONG_MAX;
    plan.withinBound = plan.work <= kMaxIntegrationWork;
    return plan;
}

IntegrationPlan LayeredSystem::Plan(const std::vector<EvalPoint>& points) const {
    Groups g;
    if (!Group(points, &g)) return IntegrationPlan{};
    IntegrationPlan plan = PlanFor(g, points.size());
    if (plan.withinBound) return plan;
    // Which value makes the grid too fine, and the limit it would need with
    // the others as they are: the panels grow as the decay length of the
    // first layer's reflection shrinks and as the contact radius plus the
    // farthest radius grows.
    const double factor = kMaxIntegrationWork / plan.work;  // below 1
    const double h1 = layers_[0].thickness;
    const double reach = a_ + g.rMax;
    char buf[400];
    // Blamed on whichever is further from a usual pavement: a first layer
    // of an inch or so, a load and offsets within a hundred inches.
    if (1.0 / h1 >= reach / 100.0) {
        plan.cause = IntegrationPlan::Cause::Thickness;
        std::snprintf(buf, sizeof buf,
                      "Layer 1 is %.6g in thick under a load of radius %.6g in: the layered solution cannot "
                      "integrate a layer this thin in reasonable time (about %.3g in or more is needed).",
                      h1, a_, h1 / factor);
    } else {
        const bool contact = a_ >= g.rMax;
        plan.cause = contact ? IntegrationPlan::Cause::ContactRadius : IntegrationPlan::Cause::Offset;
        const double limit = reach * factor - (contact ? g.rMax : a_);
        char most[80] = "";
        if (limit > 0.0) std::snprintf(most, sizeof most, " (about %.3g in at most)", limit);
        if (contact)
            std::snprintf(buf, sizeof buf,
                          "The contact radius of %.6g in (from the wheel load and tire pressure) is beyond what the "
                          "layered solution can integrate in reasonable time over layer 1 of %.6g in%s.",
                          a_, h1, most);
        else
            std::snprintf(buf, sizeof buf,
                          "A radial offset of %.6g in is beyond what the layered solution can integrate in "
                          "reasonable time over layer 1 of %.6g in%s.",
                          g.rMax, h1, most);
    }
    plan.why = buf;
    return plan;
}

bool LayeredSystem::Evaluate(const std::vector<EvalPoint>& points, std::vector<Response>* out,
                             long long* panels) const {
    if (panels) *panels = 0;
    const std::size_t np = points.size();
    out->assign(np, Response{});
    if (np == 0) return true;
    const int n = LayerCount();

    // Group the points by depth (one kernel evaluation per node) and by
    // radius (one pair of Bessel values per node).
    Groups groups;
    if (!Group(points, &groups)) return false;
    const std::vector<ZGroup>& zg = groups.zg;
    const std::vector<double>& rg = groups.rg;
    const std::vector<int>& zOf = groups.zOf;
    const std::vector<int>& rOf = groups.rOf;
    const std::vector<double>& kmaxOf = groups.kmaxOf;
    const double kMax = groups.kMax;

    // acc[t][0..5]: the integrals Q1..Q6 of the layered (less half-space) kernel.
    std::vector<double> acc(np * 6, 0.0);
    if (kMax > 0.0) {
        // Never more work than the bound, whoever calls: Plan() says why.
        const IntegrationPlan plan = PlanFor(groups, np);
        if (!plan.withinBound) return false;
        const double wUniform = plan.wUniform, wLow = plan.wLow;
        std::vector<double> rKmax(rg.size(), 0.0);
        for (std::size_t t = 0; t < np; ++t) rKmax[rOf[t]] = std::max(rKmax[rOf[t]], kmaxOf[t]);
        std::vector<double> j0r(rg.size()), j1r(rg.size()), j1kr(rg.size());
        std::vector<double> q(zg.size() * 6);
        double coef[kMaxUnknowns];
        double k0 = 0.0;
        while (k0 < kMax) {
            const double w = std::min(wUniform, std::max(wLow, 0.5 * k0));
            for (int g = 0; g < kGaussN; ++g) {
                const double k = k0 + 0.5 * w * (1.0 + kGaussX[g]);
                const double wt = 0.5 * w * kGaussW[g];
                if (!SolveKernel(k, coef)) return false;
                double j0a, j1a;
                BesselJ01(k * a_, &j0a, &j1a);
                for (std::size_t i = 0; i < rg.size(); ++i) {
                    if (rKmax[i] < k0) continue;
                    const double x = k * rg[i];
                    BesselJ01(x, &j0r[i], &j1r[i]);
                    j1kr[i] = x > 0.0 ? j1r[i] / x : 0.5;
                }
                for (std::size_t g2 = 0; g2 < zg.size(); ++g2) {
                    const ZGroup& Z = zg[g2];
                    if (Z.kmax < k0) continue;
                    const int L = Z.layer;
                    const LayerProps& P = layers_[L];
                    const double G = P.modulus / (2.0 * (1.0 + P.poisson));
                    const bool finite = L < n - 1;
                    double c[4] = {coef[4 * L], coef[4 * L + 1], finite ? coef[4 * L + 2] : 0.0,
                                   finite ? coef[4 * L + 3] : 0.0};
                    if (L == 0) {
                        // Take out the half-space: a = -2 nu, b = -1.
                        c[0] += 2.0 * P.poisson;
                        c[1] += 1.0;
                    }
                    const double xi = k * (Z.z - top_[L]);
                    const double eta = finite ? k * (top_[L] + P.thickness - Z.z) : 0.0;
                    Kernel(c, P.poisson, G, k, xi, eta, finite, &q[6 * g2]);
                }
                for (std::size_t t = 0; t < np; ++t) {
                    if (kmaxOf[t] < k0) continue;
                    const double* qq = &q[6 * zOf[t]];
                    const int ri = rOf[t];
                    const double f = wt * j1a;
                    double* A = &acc[6 * t];
                    A[0] += f * qq[0] * j0r[ri];
                    A[1] += f * qq[1] * j1r[ri];
                    A[2] += f * qq[2] * j0r[ri];
                    A[3] += f * qq[3] * j0r[ri];
                    A[4] += f * qq[4] * j0r[ri];
                    A[5] += f * qq[5] * j1kr[ri];
                }
            }
            k0 += w;
            if (panels) ++*panels;
        }
    }

    const double pa = p_ * a_;
    for (std::size_t t = 0; t < np; ++t) {
        const EvalPoint& P = points[t];
        const LayerProps& L = layers_[P.layer];
        const double nu = L.poisson, G = L.modulus / (2.0 * (1.0 + nu));
        double Q[6];
        for (int j = 0; j < 6; ++j) Q[j] = acc[6 * t + j];
        if (P.layer == 0) {
            const double z = P.z;
            const HalfSpaceIntegrals h = EvaluateHalfSpace(a_, P.r, z);
            Q[0] += -(h.F0 + z * h.F1);
            Q[1] += -z * h.G1;
            Q[2] += ((2.0 - 2.0 * nu) * h.Fm + z * h.F0) / (2.0 * G);
            Q[3] += -h.F0 + z * h.F1;
            Q[4] += -2.0 * nu * h.F0;
            Q[5] += -(1.0 - 2.0 * nu) * h.Gm_r + z * h.G0_r;
            if (z == 0.0) {
                // The boundary conditions hold exactly at the surface.
                Q[0] = -h.F0;
                Q[1] = 0.0;
            }
        }
        Response& R = (*out)[t];
        R.sigmaZ = pa * Q[0];
        R.tauRZ = pa * Q[1];
        R.dispZ = pa * Q[2];
        R.sigmaR = pa * (Q[3] - Q[5]);
        R.sigmaT = pa * (Q[4] + Q[5]);
        R.bulk = R.sigmaZ + R.sigmaR + R.sigmaT;
        const double E = L.modulus;
        R.strainR = (R.sigmaR - nu * (R.sigmaT + R.sigmaZ)) / E;
        R.strainT = (R.sigmaT - nu * (R.sigmaR + R.sigmaZ)) / E;
        R.strainZ = (R.sigmaZ - nu * (R.sigmaR + R.sigmaT)) / E;
        const double all[9] = {R.sigmaZ, R.sigmaT, R.sigmaR, R.tauRZ, R.bulk, R.dispZ, R.strainR, R.strainT, R.strainZ};
        for (double v : all)
            if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace zk::chevron
