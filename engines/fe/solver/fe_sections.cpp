/*
 * Turns the nodal displacements of a run into rows of 11 values along horizontal and vertical
 * lines, for the report and the plot files. Both section functions check the mesh, find the
 * element row or column that a line crosses and call EvaluatePoint at local coordinates in those
 * elements. A vertical line then has some of its layer-boundary values replaced by polynomials
 * through neighbouring points, which relies on each layer giving its element count plus two
 * points, in order. Exceptions thrown on the way end as a failure sentence in the outcome.
 */
#include "engines/fe/solver/fe_sections.h"

#include "engines/fe/solver/fe_mesh.h"
#include "engines/fe/solver/fe_report.h"
#include "engines/fe/solver/fe_stiffness.h"
#include "platform/atomic_file.h"
#include "platform/ftnio.h"
#include "platform/result_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace zk::fe::solver {

using zk::ftn::RecordFile;
using zk::ftn::RecordWriter;

namespace {

constexpr double kMillimetresPerInch = 25.4;

std::string Inches(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Finite values only; a negative zero is written as zero.
bool Finite(SectionRow& row) {
    // Adding 0.0 turns -0.0 into +0.0 and leaves other values alone. The row changes in place, so
    // this has to run before the row is printed or plotted.
    for (double& v : row) v += 0.0;
    return std::all_of(row.begin(), row.end(), [](double v) { return std::isfinite(v); });
}

// 0-based layer of a 1-based element row.
int LayerOfRow(const RunInput& in, int row) {
    // Sums the layers' element counts from the top until they reach the row: with counts 3 and 5,
    // row 3 gives layer 0 and row 4 gives layer 1.
    int last = 0;
    for (int k = 0; k < in.layerCount; ++k) {
        last += in.layerElements[k];
        if (row <= last) return k;
    }
    return std::max(in.layerCount - 1, 0);
}

// Both section functions call this before they index any table. Once the layer rows add up to nz,
// LayerOfRow finds a real layer for rows 1 to nz. The layer count is tested first because the loop
// below indexes layerElements with it.
void CheckMesh(const RunData& run) {
    const Mesh& m = run.mesh;
    const RunInput& in = run.in;
    if (in.layerCount < 1 || in.layerCount > kMaxLayers || m.nx < 1 || m.nz < 1 || m.elements != m.nx * m.nz ||
        m.elements > kMaxElements || m.nodes > kMaxNodes)
        throw std::length_error("the mesh does not fit the tables");
    int rows = 0;
    for (int k = 0; k < in.layerCount; ++k) {
        if (in.layerElements[k] < 1) throw std::length_error("a layer has no elements");
        rows += in.layerElements[k];
    }
    if (rows != m.nz) throw std::length_error("the layers do not fit the mesh");
}

// Equation number 0 marks a fixed direction, so it yields 0.0 without reading the vector, whose
// equations start at index 1.
double NodeDisplacement(const Mesh& m, const double* displacement, int node, int direction) {
    const int eq = m.dof[node][direction];
    return eq >= 1 && eq <= m.equations ? displacement[eq] : 0.0;
}

// The report's lines of one result point: position and displacements, the
// four stresses and the four strains at the given columns and forms.
void HorizontalLine(RecordFile& out, const SectionRow& v) {
    RecordWriter w;
    w.T(2).F(5, 1, v[0]).T(11).E(10, 4, v[1]).T(22).E(10, 4, v[2]);
    w.T(35).F(8, 2, v[3]).T(47).F(8, 3, v[4]).T(58).F(8, 3, v[5]).T(71).F(8, 3, v[6]);
    w.T(82).E(10, 4, v[7]).T(93).E(10, 4, v[8]).T(106).E(10, 4, v[9]).T(118).E(10, 4, v[10]);
    out.Write(w).Empty();
}

void VerticalLine(RecordFile& out, const SectionRow& v) {
    RecordWriter w;
    w.T(2).F(5, 1, v[0]).T(8).E(10, 4, v[1]).T(19).E(10, 4, v[2]);
    w.T(32).F(8, 2, v[3]).T(44).F(8, 2, v[4]).T(57).F(8, 2, v[5]).T(68).F(8, 2, v[6]);
    w.T(79).E(10, 4, v[7]).T(90).E(10, 4, v[8]).T(103).E(10, 4, v[9]).T(115).E(10, 4, v[10]);
    out.Write(w).Empty();
}

void SectionTitle(RecordFile& out, const RunInput& in, const char* what, int number, const char* at, int width,
                  double inches) {
    // The position is held in inches; for SI units 2 in is printed as 50.80 mm.
    RecordWriter w;
    w.Lit(" ").Lit(what).I(1, number).Lit(at);
    if (in.units == kSI)
        w.F(width, 2, inches * kMillimetresPerInch).Lit(" mm");
    else
        w.F(width, 2, inches).Lit(" inches");
    out.Empty(2).Write(w).Empty(2);
}

bool WritePlot(const std::string& path, const std::vector<SectionRow>& rows, std::string& failure,
               zk::ResultFileSet* staged) {
    std::string error;
    if (staged) {
        if (staged->Stage(path, PlotFileText(rows))) return true;
        error = staged->Error();
    } else if (zk::WriteFileAtomically(path, PlotFileText(rows), &error)) {
        return true;
    }
    failure = error.empty() ? "The plot file " + path + " could not be written." : error;
    return false;
}

// Points of one layer of n values starting at `first` (0-based).
NevilleValue Through(const std::vector<double>& z, const std::vector<double>& v, int first, int count, double at) {
    // The range is derived from layer counts, so it is tested before the pointers are formed. The
    // test uses the size of z; v must be as long.
    if (first < 0 || count < 1 || first + count > static_cast<int>(z.size()))
        throw std::length_error("the section points do not fit its layers");
    return Neville(z.data() + first, v.data() + first, count, at);
}

// First point (0-based) of each layer and the section's point count.
std::vector<int> LayerStarts(const RunInput& in, const std::vector<double>& z) {
    // A layer of n elements gives n mid-points plus its top and bottom. Counts 3 and 5 therefore
    // start at 0 and 5 and need 12 points; with another total, indices built from the starts would
    // hit the wrong points.
    std::vector<int> start;
    int p = 0;
    for (int k = 0; k < in.layerCount; ++k) {
        start.push_back(p);
        p += in.layerElements[k] + 2;
    }
    if (p != static_cast<int>(z.size())) throw std::length_error("the section points do not fit its layers");
    return start;
}

}  // namespace

// Neville's scheme: start from the y of the nearest point and add one correction per higher
// degree. Through (1, 10) and (2, 20) at 3 it starts from 20, w is -10, the correction d[0] is 10
// and the result 30. A single point returns its y with correction 0. The count is tested first
// because it bounds c and d.
NevilleValue Neville(const double* x, const double* y, int n, double at) {
    if (n < 1 || n > 10) throw std::domain_error("interpolation through " + std::to_string(n) + " points");
    double c[10], d[10];
    int ns = 0;
    double nearest = std::fabs(at - x[0]);
    for (int i = 0; i < n; ++i) {
        const double gap = std::fabs(at - x[i]);
        if (gap < nearest) {
            ns = i;
            nearest = gap;
        }
        c[i] = d[i] = y[i];
    }
    NevilleValue r;
    r.value = y[ns];
    --ns;  // index of the diagonal the next correction comes from
    // ns can be -1 from here on. The choice below then compares 0 with n - m, which is at least 1,
    // so c[0] is taken and d[-1] is never read.
    for (int m = 1; m < n; ++m) {
        for (int i = 0; i < n - m; ++i) {
            const double ho = x[i] - at, hp = x[i + m] - at;
            const double den = ho - hp;
            if (den == 0.0) throw std::domain_error("interpolation through two points at one depth");
            // Because i runs upward, c[i + 1] and d[i] still hold the previous degree's values
            // when they are read here.
            const double w = (c[i + 1] - d[i]) / den;
            d[i] = hp * w;
            c[i] = ho * w;
        }
        // 1-based: the upper diagonal while 2 ns < n - m.
        r.correction = 2 * (ns + 1) < n - m ? c[ns + 1] : d[ns--];
        r.value += r.correction;
    }
    return r;
}

// Strains come from the nodal displacements and stresses from the strains. The geostatic stress,
// the tension cut and the strength limit then change the stresses in that order, while the strains
// stay as computed. The caller must pass the layer that holds the element; just its range is
// tested.
PointValues EvaluatePoint(const RunData& run, const double* displacement, const std::vector<double>& totalVertical,
                          int element, int layer, double xi, double eta) {
    const Mesh& m = run.mesh;
    const RunInput& in = run.in;
    if (element < 1 || element > m.elements || layer < 0 || layer >= in.layerCount)
        throw std::out_of_range("no element " + std::to_string(element));
    const ElementGeometry g = GatherElement(m, element);
    const Matrix4 d = ElasticityMatrix(m.modulus[element], m.poisson[element], element);
    const ShapePoint sp = ShapeFunctions(g, xi, eta);
    const std::array<double, 8> u = ElementDisplacements(m, displacement, element);
    PointValues p;
    double ur = 0.0, uz = 0.0;
    for (int i = 0; i < 4; ++i) {
        p.r += sp.n[i] * g.r[i];
        p.z += sp.n[i] * g.z[i];
        ur += sp.n[i] * u[2 * i];
        uz += sp.n[i] * u[2 * i + 1];
    }
    Stress4 strain{}, stress{};
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 8; ++c) strain[s] += sp.b[s][c] * u[c];
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 4; ++t) stress[s] += d[s][t] * strain[t];
    // z is negative below the surface, so -p.z is a positive depth: z = -12 asks for the geostatic
    // stress at 12 in.
    const std::array<double, 3> total = AddGeostatic(in, -p.z, {stress[0], stress[1], stress[2]});
    stress[0] = total[0];
    stress[1] = total[1];
    stress[2] = std::min(total[2], 0.0);
    const Layer& l = in.layers[layer];
    if (l.type == kGranular || l.type == kCohesive) {
        // The vector is indexed by the 1-based element number, so it needs element + 1 entries.
        // The fallback is the point's vertical stress after the tension cut.
        const double sv = static_cast<std::size_t>(element) < totalVertical.size() ? totalVertical[element] : stress[2];
        Principal pr = PrincipalStresses(stress);
        const bool failed = MohrCoulomb(pr, sv, l);
        // A positive second value may not exceed the first: 2 and 3 become 2 and 2. This has to
        // precede RotateBack, which takes the principal values.
        if (pr.value[1] > 0.0 && pr.value[1] >= pr.value[0]) pr.value[1] = pr.value[0];
        stress = RotateBack(pr, failed, stress);
    }
    p.row = {0.0, ur, uz, stress[0], stress[1], stress[2], stress[3], strain[0], strain[1], strain[2], strain[3]};
    return p;
}

// Each side of a boundary is fitted through at most four mid-points of its own layer, so a jump is
// not smoothed. With layers of 3 and 5 elements, v[0] and v[4] come from points 1 to 3 and v[5]
// from points 6 to 9. With one mid-point, its value is copied.
void ReevaluateJumping(const RunInput& in, const std::vector<double>& z, std::vector<double>& v) {
    const std::vector<int> start = LayerStarts(in, z);
    const int points = static_cast<int>(z.size());
    const int layers = in.layerCount;
    // The surface from the points below it.
    int n = std::min(in.layerElements[0], 4);
    v[0] = Through(z, v, 1, n, z[0]).value;
    // This loop must end before the mesh bottom is set: if the last layer has one element, points
    // - 3 is that layer's top, which the loop replaces.
    for (int k = 0; k < layers; ++k) {
        const int last = start[k] + in.layerElements[k] + 1;
        n = std::min(in.layerElements[k], 4);
        if (k > 0) v[start[k]] = Through(z, v, start[k] + 1, n, z[start[k]]).value;  // begins the layer below
        if (k < layers - 1) v[last] = Through(z, v, last - n, n, z[last]).value;     // ends the layer above
    }
    // The mesh bottom from the two points above it.
    v[points - 1] = Through(z, v, points - 3, 2, z[points - 1]).value;
}

// With layers of 3 and 5 elements the boundary pair is 4 and 5, fitted through points 2, 3, 6 and
// 7. The surface value v[0] is not touched. Next to a one-element layer, the farther point is that
// layer's other boundary.
void ReevaluateContinuous(const RunInput& in, const std::vector<double>& z, std::vector<double>& v) {
    const std::vector<int> start = LayerStarts(in, z);
    const int points = static_cast<int>(z.size());
    for (int k = 1; k < in.layerCount; ++k) {
        // The pair itself is left out of the fit: its two points share one depth, and Neville
        // throws on equal depths.
        const int below = start[k], above = below - 1;
        // Two points above the boundary pair and two below it.
        const double xs[4] = {z.at(above - 2), z.at(above - 1), z.at(below + 1), z.at(below + 2)};
        double ys[4] = {v[above - 2], v[above - 1], v[below + 1], v[below + 2]};
        v[above] = Neville(xs, ys, 4, z[above]).value;
        ys[0] = v[above - 2];
        ys[1] = v[above - 1];
        v[below] = Neville(xs, ys, 4, z[below]).value;
    }
    v[points - 1] = Through(z, v, points - 3, 2, z[points - 1]).value;
}

std::string PlotFileText(const std::vector<SectionRow>& rows) {
    std::string text;
    // Each value takes 18 characters: a blank, 16 for the number and a line feed.
    text.reserve(rows.size() * 11 * 18);
    for (const SectionRow& row : rows)
        for (double x : row) {
            text += ' ';
            text += zk::ftn::FormatE(x, 16, 8);
            text += '\n';
        }
    return text;
}

// Trailing NUL characters are stripped as well as blanks. A name of padding alone gives an empty
// base.
std::string PlotBase(const RunInput& in) {
    std::string base = in.baseName;
    while (!base.empty() && (base.back() == ' ' || base.back() == '\0')) base.pop_back();
    return base;
}

// The levels are negative downward. Each row includes its upper level but not its lower one: with
// levels 0, -2 and -5, depth 2 gives row 2 and depth 5 gives 0.
int SectionElementRow(const Mesh& m, double depth) {
    for (int j = 1; j <= m.nz; ++j) {
        const double d1 = -static_cast<double>(m.depthLevel[j]), d2 = -static_cast<double>(m.depthLevel[j + 1]);
        if (d1 <= depth && depth < d2) return j;
    }
    return 0;
}

// Uses the radii of nodes 1 to nx + 1. A radius on an edge shared by two elements goes to the
// outer one, and the outermost edge gives 0.
int SectionElementColumn(const Mesh& m, double radius) {
    for (int c = 1; c <= m.nx; ++c)
        if (m.r[c] <= radius && radius < m.r[c + 1]) return c;
    return 0;
}

std::string HorizontalOutsideText(double depth) {
    return "The horizontal section at " + Inches(depth) +
           " in does not lie within the mesh: it reaches below the total depth.";
}

std::string VerticalOutsideText(double radius) {
    return "The vertical section at " + Inches(radius) +
           " in does not lie within the mesh: it reaches beyond its outer edge.";
}

// All points of a section are evaluated and found finite before its table is printed. A later
// section that fails therefore leaves earlier tables in the report, but the plot file is not
// written. With no sections, the plot text is empty and is still written.
SectionOutcome HorizontalSections(const RunData& run, const double* displacement,
                                  const std::vector<double>& totalVertical, RecordFile* report,
                                  const std::string& plotBase, zk::ResultFileSet* staged) {
    SectionOutcome out;
    const RunInput& in = run.in;
    const Mesh& m = run.mesh;
    try {
        CheckMesh(run);
        if (in.nHorizontal < 0 || in.nHorizontal > kMaxSections) throw std::length_error("too many sections");
        if (report) {
            WriteSeparator(*report);
            report->Write(" FINAL DISPLACEMENTS, STRESSES AND STRAINS").Empty(3);
        }
        for (int s = 0; s < in.nHorizontal; ++s) {
            const double h = in.sectionDepth[s];
            const int row = SectionElementRow(m, h);
            if (row == 0) {
                if (report) report->Write(std::string(" ") + kDepthBelowMeshText);
                out.failure = HorizontalOutsideText(h);
                // This return bypasses the clearing at the end of the function, so the rows of
                // earlier sections are dropped here.
                out.rows.clear();
                return out;
            }
            const double d1 = -static_cast<double>(m.depthLevel[row]), d2 = -static_cast<double>(m.depthLevel[row + 1]);
            // Maps the depth to 1 at the top of the element and -1 at its bottom: 2.5 between 2
            // and 4 gives 0.5. The row search ensures d2 > d1.
            const double eta = 1.0 - 2.0 * (h - d1) / (d2 - d1);
            const int layer = LayerOfRow(in, row);
            std::vector<SectionRow> rows;
            for (int c = 1; c <= m.nx; ++c) {
                const PointValues p =
                    EvaluatePoint(run, displacement, totalVertical, ElementAt(m, row, c), layer, 0.0, eta);
                SectionRow v = p.row;
                v[0] = p.r;
                // The contact pressure bounds the vertical stress.
                if (v[5] < -in.tirePressure) v[5] = -in.tirePressure;
                if (!Finite(v)) throw std::domain_error("a section value is not a number");
                rows.push_back(v);
            }
            // Node 1 supplies an extra line at r = 0.0 for a section at depth 0. That line goes
            // into the report but not into the plot rows.
            const double u0r = NodeDisplacement(m, displacement, 1, 0), u0z = NodeDisplacement(m, displacement, 1, 1);
            if (!std::isfinite(u0r) || !std::isfinite(u0z)) throw std::domain_error("a displacement is not a number");
            if (report) {
                SectionTitle(*report, in, "Horizontal Section ", s + 1, " at Depth of ", 7, h);
                RecordWriter w;
                report->Write(w.T(16).Lit("Displacements").T(53).Lit("Stresses").T(107).Lit("Strains")).Empty();
                report
                    ->Write(w.T(2)
                                .Lit("R. Dist.")
                                .T(12)
                                .Lit("R. Disp.")
                                .T(22)
                                .Lit("Vert. Disp.")
                                .T(35)
                                .Lit("R. Strs.")
                                .T(45)
                                .Lit("Tang. Strs.")
                                .T(57)
                                .Lit("Vert. Strs.")
                                .T(70)
                                .Lit("Shear Strs.")
                                .T(82)
                                .Lit("Rad. S.")
                                .T(93)
                                .Lit("Tang. Stn.")
                                .T(106)
                                .Lit("Vert. Stn.")
                                .T(118)
                                .Lit("Shear Stn."))
                    .Empty();
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    if (i == 0 && h == 0.0) report->Write(w.T(2).F(5, 1, 0.0).T(11).E(10, 4, u0r).T(22).E(10, 4, u0z));
                    HorizontalLine(*report, rows[i]);
                }
            }
            out.rows.insert(out.rows.end(), rows.begin(), rows.end());
        }
        if (!WritePlot(plotBase + ".rplt", out.rows, out.failure, staged)) return out;
        out.ok = true;
    } catch (const JacobianError& x) {
        out.failure = "The section results stopped at element " + std::to_string(x.Element()) + ": " + kJacobianText;
    } catch (const std::exception& x) {
        out.failure = std::string("The section results stopped: ") + x.what();
    }
    if (!out.ok) out.rows.clear();
    return out;
}

// The order within a section matters: evaluate from the surface down, replace the boundary values,
// zero the shear on the axis, test for finite values, print, then pick the critical strains, so
// that the table and the strains use the replaced values. With several axis sections, the last one
// sets the critical strains.
SectionOutcome VerticalSections(const RunData& run, const double* displacement,
                                const std::vector<double>& totalVertical, RecordFile* report,
                                const std::string& plotBase, zk::ResultFileSet* staged) {
    SectionOutcome out;
    const RunInput& in = run.in;
    const Mesh& m = run.mesh;
    try {
        CheckMesh(run);
        if (in.nVertical < 0 || in.nVertical > kMaxSections) throw std::length_error("too many sections");
        if (m.nz + 2 * in.layerCount > kMaxSectionPoints) throw std::length_error("too many points on a section");
        for (int s = 0; s < in.nVertical; ++s) {
            const double rs = in.sectionRadius[s];
            const int column = SectionElementColumn(m, rs);
            if (column == 0) {
                if (report) report->Write(std::string(" ") + kRadiusBeyondMeshText);
                out.failure = VerticalOutsideText(rs);
                out.rows.clear();
                return out;
            }
            // Maps the radius to -1 at the inner edge and 1 at the outer: 6.5 between 6 and 8
            // gives -0.5.
            const double xi = 2.0 * (rs - m.r[column]) / (static_cast<double>(m.r[column + 1]) - m.r[column]) - 1.0;
            std::vector<SectionRow> rows;
            std::vector<double> z;
            int row = 0;
            for (int k = 0; k < in.layerCount; ++k) {
                const int count = in.layerElements[k];
                for (int i = 0; i < count; ++i) {
                    ++row;
                    const int e = ElementAt(m, row, column);
                    // Where the element sits in its layer decides its points.
                    static const double kWhole[] = {1.0, 0.0, -1.0};
                    // Three elements give 2, 1 and 2 points: top and middle, middle, then middle
                    // and bottom. A single element gives all three. LayerStarts relies on this
                    // total of count + 2.
                    const double* etas = kWhole;
                    int points = 3;
                    if (count > 1 && i == 0)
                        points = 2;
                    else if (count > 1 && i == count - 1)
                        etas = kWhole + 1, points = 2;
                    else if (count > 1)
                        etas = kWhole + 1, points = 1;
                    for (int q = 0; q < points; ++q) {
                        const double eta = etas[q];
                        const PointValues p = EvaluatePoint(run, displacement, totalVertical, e, k, xi, eta);
                        SectionRow v = p.row;
                        v[0] = p.z;
                        // The exact comparison works because eta is copied from kWhole. These
                        // surface values survive the later steps for columns 5 and 6, since
                        // ReevaluateContinuous does not replace the first point.
                        if (row == 1 && eta == 1.0) {
                            // The surface carries the contact pressure and no shear.
                            v[5] = rs <= in.contactRadius ? -static_cast<double>(in.tirePressure) : 0.0;
                            v[6] = 0.0;
                        }
                        rows.push_back(v);
                        z.push_back(p.z);
                    }
                }
            }
            auto column_of = [&](int index) {
                std::vector<double> c;
                for (const SectionRow& r : rows) c.push_back(r[index]);
                return c;
            };
            auto put_back = [&](int index, const std::vector<double>& c) {
                for (std::size_t i = 0; i < rows.size(); ++i) rows[i][index] = c[i];
            };
            // Radial stress, hoop stress and vertical strain may jump where the layer stiffness
            // changes, so each side is extrapolated from its own layer.
            for (int index : {3, 4, 9}) {
                std::vector<double> c = column_of(index);
                ReevaluateJumping(in, z, c);
                put_back(index, c);
            }
            // Shear and vertical stress must balance across a boundary, so both sides are fitted
            // through the same four points.
            for (int index : {6, 5}) {
                std::vector<double> c = column_of(index);
                ReevaluateContinuous(in, z, c);
                put_back(index, c);
            }
            // On the axis shear vanishes by symmetry, so both shear columns are zeroed whatever
            // the fit gave.
            const bool axis = rs == 0.0;
            if (axis)
                for (SectionRow& r : rows) r[6] = r[10] = 0.0;
            for (SectionRow& r : rows)
                if (!Finite(r)) throw std::domain_error("a section value is not a number");
            if (report) {
                SectionTitle(*report, in, "Vertical Section ", s + 1, " at Radial Distance of ", 6, rs);
                RecordWriter w;
                report->Write(w.T(12).Lit("Displacements").T(52).Lit("Stresses").T(107).Lit("Strains")).Empty();
                report
                    ->Write(w.T(2)
                                .Lit("Depth")
                                .T(9)
                                .Lit("R. disp.")
                                .T(19)
                                .Lit("Vert. disp.")
                                .T(32)
                                .Lit("R. strs.")
                                .T(42)
                                .Lit("Tang. strs.")
                                .T(55)
                                .Lit("Vert. strs.")
                                .T(68)
                                .Lit("Shear strs.")
                                .T(80)
                                .Lit("R. stns.")
                                .T(90)
                                .Lit("Tang. stns.")
                                .T(103)
                                .Lit("Vert. stns.")
                                .T(115)
                                .Lit("Shear stn."))
                    .Empty();
                for (const SectionRow& r : rows) VerticalLine(*report, r);
            }
            if (axis) {
                // With 3 elements layer 1 holds points 0 to 4, so bottom1 is 4 and the next point
                // is the top of layer 2.
                const int bottom1 = in.layerElements[0] + 1;  // 0-based: the last point of layer 1
                out.critical.found = true;
                out.critical.asphaltBottom = std::fabs(rows[bottom1][7]);
                // With one layer this strain stays 0 and subgradeTop is read at the surface; with
                // two layers both read the same row.
                if (in.layerCount > 1) out.critical.secondLayerTop = std::fabs(rows[bottom1 + 1][9]);
                out.critical.subgradeTop = std::fabs(rows[LayerStarts(in, z).back()][9]);
            }
            out.rows.insert(out.rows.end(), rows.begin(), rows.end());
        }
        if (!WritePlot(plotBase + ".vplt", out.rows, out.failure, staged)) return out;
        out.ok = true;
    } catch (const JacobianError& x) {
        out.failure = "The section results stopped at element " + std::to_string(x.Element()) + ": " + kJacobianText;
    } catch (const std::exception& x) {
        out.failure = std::string("The section results stopped: ") + x.what();
    }
    // An axis section may have set the critical strains before a later section threw, so they are
    // reset with the rows.
    if (!out.ok) {
        out.rows.clear();
        out.critical = {};
    }
    return out;
}

}  // namespace zk::fe::solver
