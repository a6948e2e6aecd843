#pragma once
// Everything one finite-element run works on: the input as read from the
// solver input file, the mesh built from it and the per-element state.
// The tables have the fixed sizes that bound an analysis; every count taken
// from a file is checked against them before it indexes anything. Node,
// element and equation numbers are 1-based as in the mesh numbering, so
// index 0 of those tables is unused.
//
// The object is large (several megabytes): create it on the heap.
#include <array>
#include <string>

namespace zk::fe::solver {

constexpr int kMaxLayers = 6;
constexpr int kMaxSections = 10;  // per direction
constexpr int kZones = 4;
constexpr int kMaxElements = 9600;
constexpr int kMaxNodes = 9801;
constexpr int kMaxEquations = 19602;
constexpr int kBandColumns = 244;  // half-bandwidth, diagonal included
constexpr int kMaxBottomEquations = 242;
constexpr int kMaxLoadedElements = 120;
constexpr int kLoadValues = 8;  // radial and vertical at the four nodes
// Largest mesh the band and the load table allow across.
constexpr int kMaxElementsAcross = 120;

// Lengths of the character items of the input, as stored (blank-padded).
constexpr int kPathLength = 256;
constexpr int kTitleLength = 10;
constexpr int kDescriptionLength = 60;
constexpr int kLayerNameLength = 12;
constexpr int kSummaryFlagLength = 3;

enum LayerType { kAsphalt = 1, kGranular = 2, kCohesive = 3 };
enum Units { kEnglish = 1, kSI = 2 };

struct Layer {
    std::string name;        // kLayerNameLength characters
    int type = 0;            // LayerType
    float thickness = 0.0f;  // in
    float modulus = 0.0f;    // psi (asphalt)
    float poisson = 0.0f;
    float density = 0.0f;  // lb/cu.ft as read; lb/cu.in during the analysis
    float ko = 0.0f;       // lateral earth pressure at rest
    float k1 = 0.0f, k2 = 0.0f, k3 = 0.0f, k4 = 0.0f;
    float cohesion = 0.0f;       // psf as read; psi during the analysis
    float frictionAngle = 0.0f;  // degrees as read; radians during the analysis
    int granularModel = 0;       // 0: sum of the normal stresses; 1: lateral stress
};

struct RunInput {
    float wheelLoad = 0.0f;                                  // P, lb
    float tirePressure = 0.0f;                               // p, psi
    std::string medPath, baseName, reportName, summaryName;  // kPathLength each
    int units = kEnglish;
    std::string route, region, controlSection, lane, jobNo, trialNo;  // kTitleLength each
    std::string description;                                          // kDescriptionLength
    std::string summaryFlag;       // "y  " when fatigue life and rut depth are wanted, else "n  "
    float allowableDamage = 0.0f;  // fraction
    float allowableRut = 0.0f;     // in
    float airTemperature = 0.0f;   // degrees F
    float viscosity = 0.0f;        // centistokes

    int layerCount = 0;  // NL
    std::array<Layer, kMaxLayers> layers{};

    int nHorizontal = 0, nVertical = 0;
    std::array<float, kMaxSections> sectionDepth{};   // in
    std::array<float, kMaxSections> sectionRadius{};  // in
    int lateralFactor = 0;                            // N: the mesh reaches N x a
    int bottomFlag = 0;                               // 1: a bottom modulus is given
    float bottomModulus = 0.0f, bottomPoisson = 0.0f;
    std::array<int, kZones> zoneElements{};
    std::array<int, kMaxLayers> layerElements{};
    float contactRadius = 0.0f;                    // a, in
    float totalThickness = 0.0f;                   // in
    float lateralExtent = 0.0f;                    // N x a, in
    int sectionScratch1 = 0, sectionScratch2 = 0;  // overwritten before any use

    bool WantsSummary() const { return !summaryFlag.empty() && (summaryFlag[0] == 'y' || summaryFlag[0] == 'Y'); }
};

struct Mesh {
    int nx = 0, nz = 0;  // elements across and down
    int elements = 0, nodes = 0;
    int nodesPerRow = 0, nodesPerColumn = 0;
    int bottomEquations = 0, boundaryNodes = 0;
    int equations = 0;
    int halfBandwidth = 0;
    float springModulus = 0.0f;
    float convergence = 0.0f;

    std::array<float, kMaxNodes + 1> r{}, z{};
    std::array<std::array<int, 2>, kMaxNodes + 1> dof{};              // radial, vertical; 0 = fixed
    std::array<std::array<int, 4>, kMaxElements + 1> elementNodes{};  // BL, BR, TR, TL
    std::array<float, kMaxElements + 1> modulus{}, poisson{}, overburden{};
    std::array<float, kMaxLayers + 1> layerHeight{};  // negative element heights
    std::array<float, kMaxNodes + 1> depthLevel{};    // NZ + 1 levels, 1-based
    std::array<float, kZones + 1> zoneWidth{};        // element width of each zone
    std::array<int, kMaxNodes + 1> boundaryNode{};    // 1-based list
    std::array<std::array<float, kLoadValues>, kMaxLoadedElements + 1> load{};
};

struct RunData {
    RunInput in;
    Mesh mesh;
};

}  // namespace zk::fe::solver
