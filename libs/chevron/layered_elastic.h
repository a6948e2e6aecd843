#pragma once
// Multilayer linear-elastic system under a uniform circular load: fully
// bonded layers, the last one semi-infinite. The responses are Hankel
// integrals over the wavenumber k. Each layer's solution is written with
// exponentials that decay away from the layer's own top or bottom, so no
// term overflows however thick or deep the layers are; in the first layer
// the homogeneous half-space part is taken out and added back in closed
// form, so the integrals converge at the surface and under the load edge.
//
// Signs: stresses and strains are negative in compression, the vertical
// displacement is positive downward, z is the depth below the surface.
#include <cstddef>
#include <string>
#include <vector>

namespace zk::chevron {

constexpr int kMaxLayers = 10;

// The most work one evaluation may take, in rough floating-point operations
// (a second or two): beyond it a request is refused, not left to run for
// minutes in the caller. A very thin first layer, a very wide load and very
// far radii all make the wavenumber grid finer.
constexpr double kMaxIntegrationWork = 4e9;

// What an evaluation will take: the panels of its wavenumber grid (6 Gauss
// nodes each) and an estimate of the work; `why` names the value that puts
// it beyond the bound.
struct IntegrationPlan {
    long long panels = 0;
    double work = 0.0;
    double wUniform = 0.0, wLow = 0.0;
    bool withinBound = true;
    enum class Cause { None, Thickness, ContactRadius, Offset } cause = Cause::None;
    std::string why;
};

struct LayerProps {
    double thickness = 0.0;  // ignored for the last (semi-infinite) layer
    double modulus = 0.0;
    double poisson = 0.0;
};

struct EvalPoint {
    double r = 0.0;
    double z = 0.0;  // depth at which the layer's solution is evaluated
    int layer = 0;   // 0-based; at an interface the caller picks the side
};

struct Response {
    double sigmaZ = 0, sigmaT = 0, sigmaR = 0, tauRZ = 0, bulk = 0;
    double dispZ = 0;
    double strainR = 0, strainT = 0, strainZ = 0;
};

class LayeredSystem {
public:
    // Throws std::invalid_argument on data the solution cannot take (the
    // input reader checks the same limits first and reports them properly).
    LayeredSystem(std::vector<LayerProps> layers, double pressure, double radius);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    double Radius() const { return a_; }
    double Pressure() const { return p_; }
    // Depth of the top of layer i (0 for the first).
    double TopDepth(int i) const { return top_[i]; }

    // The integration the points need; not within the bound (`why` set) is
    // what Evaluate refuses. Points outside their layers plan nothing.
    IntegrationPlan Plan(const std::vector<EvalPoint>& points) const;

    // Responses at the points; false when a value came out non-finite, a
    // point lies outside its layer, or the work would exceed the bound.
    // `panels`, when given, gets the panels integrated (as Plan counts them).
    bool Evaluate(const std::vector<EvalPoint>& points, std::vector<Response>* out, long long* panels = nullptr) const;

    // Coefficients of the unit-traction solution at wavenumber k (exposed
    // for tests); false when the system is singular.
    bool SolveKernel(double k, double* coef) const;

private:
    struct ZGroup {
        double z;
        int layer;
        double kmax;
    };
    struct Groups {
        std::vector<ZGroup> zg;
        std::vector<double> rg;
        std::vector<int> zOf, rOf;
        std::vector<double> kmaxOf;
        double rMax = 0.0, kMax = 0.0, dBig = 0.0;
    };
    bool Group(const std::vector<EvalPoint>& points, Groups* g) const;
    IntegrationPlan PlanFor(const Groups& g, std::size_t points) const;

    std::vector<LayerProps> layers_;
    std::vector<double> top_;
    double p_, a_;
};

}  // namespace zk::chevron
