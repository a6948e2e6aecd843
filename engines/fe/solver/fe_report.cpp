/*
 * Turns the data and results of a run into lines of text at set columns on a RecordFile. Each
 * public writer builds a Scale from the unit choice in RunInput, passes the dimensioned values it
 * converts through it on their way into a RecordWriter, and hands the finished line to the file.
 * The stored values are never altered, so printing in SI leaves the analysis in inches and pounds.
 * The report head selects one material table for each layer type that occurs. The writers share no
 * state but the file, so the order of their calls is the order of the blocks in the report.
 */
#include "engines/fe/solver/fe_report.h"

#include "platform/ftnio.h"

#include <string>

namespace zk::fe::solver {

namespace {

using zk::ftn::RecordFile;
using zk::ftn::RecordWriter;

// The document's own unit factors; SI values are converted for print only.
constexpr double kMmPerInch = 25.4;
constexpr double kNewtonPerLb = 4.448222;
constexpr double kKpaPerPsi = 6.894757;
// Cohesion has its own factor because the head prints it per square foot, not per square inch. The
// two factors differ by 144: 0.04788026 * 144 = 6.894757.
constexpr double kKpaPerPsf = 0.04788026;
constexpr double kDensitySI = 27698.69;

// Picks the printed unit of a quantity. With si false a value passes through unchanged, so the
// same print statement serves both systems and only the headings need two texts. The caller must
// choose the method that fits the unit the value is held in, as nothing here checks it.
struct Scale {
    bool si;
    // Takes inches: a layer of 6.0 prints as 152.4 mm.
    double Length(float v) const { return si ? v * kMmPerInch : v; }
    double Force(float v) const { return si ? v * kNewtonPerLb : v; }
    double Stress(float v) const { return si ? v * kKpaPerPsi : v; }
    // Expects psf, which holds only until the layer table is converted for the analysis, where
    // cohesion is in psi. An input of 1000 psf gives 47.88 kPa, shown without decimals as 48.
    double Cohesion(float v) const { return si ? v * kKpaPerPsf : v; }
    double Density(float v) const { return si ? v * kDensitySI : v; }
};

// Brings a label to exactly 27 characters, padding a short one and cutting a long one, so that the
// colon falls in the same column as in the file name and unit lines, whose literals are spaced by
// hand to that width. "Lane" gets 23 spaces.
std::string Label(const std::string& label) {
    std::string s = label;
    s.resize(27, ' ');
    return s + ": ";
}

// Lists the layers whatever their type code, so a layer whose code fits no material table still
// shows up here. Numbers count from 1 at the top and are the same ones the material tables print.
void LayerTypes(RecordFile& out, const RunInput& in) {
    RecordWriter w;
    out.Empty(2).Write("LAYER TYPE").Empty();
    out.Write(w.T(2).Lit("1  asphalt;  2  granular;  3  cohese"));
    out.Write(w.T(2).Lit("Layer number (from top)").T(29).Lit("Type (1,2,or3)")).Empty();
    for (int i = 0; i < in.layerCount; ++i) {
        out.Write(w.T(10).I(2, i + 1).T(35).I(1, in.layers[i].type));
        out.Empty();
    }
}

// Prints the layers with a constant modulus. Headings and values are placed by separate column
// numbers, so moving a column means changing the heading, the unit line and the row together.
void AsphaltTable(RecordFile& out, const RunInput& in, const Scale& u) {
    RecordWriter w;
    out.Empty().Write(w.T(27).Lit("Asphalt Material Properties")).Empty();
    out.Write(w.T(4)
                  .Lit("Layer")
                  .T(11)
                  .Lit("Name of Layer")
                  .T(26)
                  .Lit("Thickness")
                  .T(38)
                  .Lit("Modulus")
                  .T(47)
                  .Lit("Poisson's")
                  .T(59)
                  .Lit("Density")
                  .T(73)
                  .Lit("Ko"));
    if (u.si)
        out.Write(w.T(27).Lit("(mm)").T(39).Lit("(kPa)").T(49).Lit("ratio").T(57).Lit("(kg/cu.m)"));
    else
        out.Write(w.T(27).Lit("(inches)").T(39).Lit("(psi)").T(49).Lit("ratio").T(57).Lit("(lb/cu.ft)"));
    out.Empty();
    for (int i = 0; i < in.layerCount; ++i) {
        const Layer& l = in.layers[i];
        // Skipped layers keep their numbers: with types 1, 2, 1 this table shows rows 1 and 3.
        if (l.type != kAsphalt) continue;
        // The modulus field holds nine characters, which a stiff layer fills in SI: 500000 psi
        // becomes 3447378.5 kPa. Widening it would run towards the ratio at column 47.
        out.Write(w.T(7)
                      .I(1, i + 1)
                      .T(10)
                      .A(l.name)
                      .T(25)
                      .F(6, 1, u.Length(l.thickness))
                      .T(35)
                      .F(9, 1, u.Stress(l.modulus))
                      .T(47)
                      .F(5, 2, l.poisson)
                      .T(57)
                      .F(6, 1, u.Density(l.density))
                      .T(70)
                      .F(5, 2, l.ko));
        out.Empty();
    }
}

// Prints the constants of the granular law K1 (-x)^K2 with the strength values of the Mohr-Coulomb
// limit.
void GranularTable(RecordFile& out, const RunInput& in, const Scale& u) {
    RecordWriter w;
    out.Empty().Write(w.T(27).Lit("Granular Material Properties")).Empty();
    out.Write(w.T(4)
                  .Lit("Layer")
                  .T(11)
                  .Lit("Name of Layer")
                  .T(25)
                  .Lit("Thick.")
                  .T(34)
                  .Lit("Ko")
                  .T(40)
                  .Lit("K1")
                  .T(46)
                  .Lit("K2")
                  .T(50)
                  .Lit("pr.")
                  .T(55)
                  .Lit("Cohesion")
                  .T(66)
                  .Lit("Phi")
                  .T(72)
                  .Lit("Density"));
    if (u.si)
        out.Write(w.T(25).Lit("mm").T(39).Lit("(kPa)").T(55).Lit("(kPa)").T(63).Lit("(degree)").T(73).Lit("(Kgcm)"));
    else
        out.Write(w.T(25).Lit("inches").T(39).Lit("(psi)").T(55).Lit("(psf)").T(63).Lit("(degree)").T(73).Lit("(pcf)"));
    out.Empty();
    for (int i = 0; i < in.layerCount; ++i) {
        const Layer& l = in.layers[i];
        if (l.type != kGranular) continue;
        // K2 is an exponent and so has no unit to convert. The Poisson's ratio field of three
        // characters has room for the point and two decimals only, so 0.35 must appear as .35. The
        // friction angle is printed as stored, in degrees at this stage.
        out.Write(w.T(6)
                      .I(1, i + 1)
                      .T(10)
                      .A(l.name)
                      .T(23)
                      .F(5, 1, u.Length(l.thickness))
                      .T(31)
                      .F(4, 2, l.ko)
                      .T(36)
                      .F(7, 1, u.Stress(l.k1))
                      .T(44)
                      .F(4, 2, l.k2)
                      .T(49)
                      .F(3, 2, l.poisson)
                      .T(53)
                      .F(5, 0, u.Cohesion(l.cohesion))
                      .T(63)
                      .F(5, 1, l.frictionAngle)
                      .T(72)
                      .F(5, 1, u.Density(l.density)));
        out.Empty();
    }
}

// Prints the constants of the bilinear law and the strength values. This is the most crowded
// table: the name has 9 columns before the thickness begins, against 15 in the asphalt and 13 in
// the granular table, which is why its heading is split over two lines.
void CohesiveTable(RecordFile& out, const RunInput& in, const Scale& u) {
    RecordWriter w;
    out.Empty().Write(w.T(27).Lit("Cohesive Material Properties")).Empty();
    out.Write(w.T(4)
                  .Lit("Layer")
                  .T(11)
                  .Lit("Name of")
                  .T(19)
                  .Lit("Thick.")
                  .T(26)
                  .Lit("Ko")
                  .T(30)
                  .Lit("k1")
                  .T(36)
                  .Lit("K2")
                  .T(44)
                  .Lit("K3")
                  .T(51)
                  .Lit("K4")
                  .T(56)
                  .Lit("pr.")
                  .T(62)
                  .Lit("Coh.")
                  .T(68)
                  .Lit("Phi")
                  .T(75)
                  .Lit("Dens."));
    if (u.si)
        out.Write(w.T(11)
                      .Lit("Layer")
                      .T(19)
                      .Lit("(mm)")
                      .T(29)
                      .Lit("(kPa)")
                      .T(35)
                      .Lit("(kPa)")
                      .T(61)
                      .Lit("(kPa)")
                      .T(67)
                      .Lit("(deg)")
                      .T(75)
                      .Lit("(Kgcm)"));
    else
        out.Write(w.T(11)
                      .Lit("Layer")
                      .T(19)
                      .Lit("(in.)")
                      .T(29)
                      .Lit("(psi)")
                      .T(35)
                      .Lit("(psi)")
                      .T(61)
                      .Lit("(psf)")
                      .T(67)
                      .Lit("(deg)")
                      .T(75)
                      .Lit("(pcf)"));
    out.Empty();
    for (int i = 0; i < in.layerCount; ++i) {
        const Layer& l = in.layers[i];
        if (l.type != kCohesive) continue;
        // K1 is the deviator stress at the breakpoint and K2 the modulus there, so both are
        // converted as stresses. K3 and K4 are slopes, modulus per unit of stress, and the units
        // cancel: they read the same in SI and English.
        out.Write(w.T(6)
                      .I(1, i + 1)
                      .T(10)
                      .A(l.name)
                      .T(19)
                      .F(5, 1, u.Length(l.thickness))
                      .T(25)
                      .F(3, 2, l.ko)
                      .T(29)
                      .F(4, 1, u.Stress(l.k1))
                      .T(34)
                      .F(7, 1, u.Stress(l.k2))
                      .T(43)
                      .F(6, 1, l.k3)
                      .T(50)
                      .F(5, 0, l.k4)
                      .T(56)
                      .F(3, 2, l.poisson)
                      .T(61)
                      .F(5, 0, u.Cohesion(l.cohesion))
                      .T(68)
                      .F(5, 1, l.frictionAngle)
                      .T(75)
                      .F(5, 1, u.Density(l.density)));
        out.Empty();
    }
}

// Prints a label and its section positions on a single line. The values are read without a bounds
// check, so count must not exceed kMaxSections; with a count of 0 only the label is printed.
void SectionLine(RecordFile& out, const char* label, int count, const std::array<float, kMaxSections>& values,
                 const Scale& u) {
    RecordWriter w;
    out.Empty();
    w.T(2).Lit(label);
    // The fields gather in the writer and go out together after the loop; writing inside it would
    // give each value a line of its own.
    for (int i = 0; i < count; ++i) w.F(7, 2, u.Length(values[i]));
    out.Write(w);
    if (count == kMaxSections) out.Empty();
}

}  // namespace

// Must see the layer table as it was entered. After the conversion for the analysis, cohesion
// would stand in psi under a psf heading and the friction angle in radians under a degree heading.
void WriteReportHead(RecordFile& out, const RunInput& in) {
    // Any unit code other than kEnglish prints as SI.
    const Scale u{in.units != kEnglish};
    RecordWriter w;
    out.Write(" TITLE").Empty(2);
    out.Write(" FILENAMES").Empty(2);
    out.Write(w.X(1).Lit("Data file used for this run: ").A(in.medPath)).Empty();
    out.Write(w.X(1).Lit("Name of this output file   : ").A(in.reportName)).Empty();
    out.Write(u.si ? " Unit                       : SI" : " Unit                       : English").Empty();
    // Holds pointers to the strings in the run data, so no text is copied; they are used only
    // within this call.
    const std::pair<const char*, const std::string*> titles[] = {
        {"Route", &in.route}, {"Region", &in.region}, {"Control Section", &in.controlSection},
        {"Lane", &in.lane},   {"Job No.", &in.jobNo}, {"Trial No.", &in.trialNo}};
    for (const auto& t : titles) out.Write(w.X(1).Lit(Label(t.first)).A(*t.second)).Empty();
    out.Write(w.X(1).Lit(Label("Description")).A(in.description)).Empty(3);

    out.Write(" INITIAL DATA").Empty(2);
    out.Write(w.X(1).Lit("Number of layers =").I(2, in.layerCount)).Empty();
    // A load of 9000 lb prints as 40034.0 newton.
    out.Write(w.X(1).Lit("Wheel load = ").F(9, 1, u.Force(in.wheelLoad)).Lit(u.si ? " newton" : " lb.")).Empty();
    out.Write(w.X(1).Lit("Tire pressure = ").F(7, 2, u.Stress(in.tirePressure)).Lit(u.si ? " kPa" : " psi.")).Empty();
    out.Write(w.X(1)
                  .Lit("Radius of loaded area (a) = ")
                  .F(10, 3, u.Length(in.contactRadius))
                  .Lit(u.si ? " mm" : " inches"))
        .Empty(3);

    if (in.WantsSummary()) {
        out.Write(" FATIGUE LIFE & RUT DEPTH DATA").Empty(2);
        // Temperature and viscosity bypass the scale: they keep these units in an SI report too.
        out.Write(w.X(1).Lit("Average annual temperature = ").F(6, 2, in.airTemperature).Lit(" (Fahrenheit)")).Empty();
        out.Write(w.X(1).Lit("Kinematic viscosity = ").F(7, 2, in.viscosity).Lit(" centistoke")).Empty();
        // In percent, as the summary block prints it: one damage, one form.
        out.Write(w.X(1).Lit("Allowable fatigue damage = ").F(5, 0, in.allowableDamage * 100.0).Lit(" %")).Empty();
    }

    LayerTypes(out, in);
    out.Empty(2).Write("MATERIAL PROPERTIES");
    // Indexed directly by the type code, so entry 0 stays unused.
    bool shown[4] = {};
    for (int i = 0; i < in.layerCount; ++i) {
        const int t = in.layers[i].type;
        // The range tests must come before shown[t], because a code outside the three types would
        // index past the array. Such a layer gets no material table. For types 2, 1, 2 the asphalt
        // table comes first with layer 2, then the granular one with layers 1 and 3.
        if (t < kAsphalt || t > kCohesive || shown[t]) continue;
        shown[t] = true;
    }
    // Tables in type order, each listing its layers in layer order.
    if (shown[kAsphalt]) AsphaltTable(out, in, u);
    if (shown[kGranular]) GranularTable(out, in, u);
    if (shown[kCohesive]) CohesiveTable(out, in, u);

    out.Empty();
    out.Write(w.X(1)
                  .Lit("Layer ")
                  .I(1, in.layerCount)
                  .Lit(" actually semi-infinite, but thickness controls depth to which displacements/stresses are "
                       "computed."));
    out.Empty();
}

// Prints positions, thicknesses and element counts but no modulus, strength or density, so the
// converted material values do not reach this block.
void WriteSectionsAndMesh(RecordFile& out, const RunInput& in) {
    const Scale u{in.units != kEnglish};
    RecordWriter w;
    out.Empty(2).Write(" CROSS SECTIONS FOR CALCULATION OF RESULTS").Empty();
    out.Empty();
    out.Write(w.T(2)
                  .Lit("Number of horizontal sections =")
                  .I(2, in.nHorizontal)
                  .T(38)
                  .Lit("Number of vertical sections = ")
                  .I(2, in.nVertical));
    out.Empty();
    SectionLine(out, u.si ? "Depth for horizontal sections (mm) =" : "Depth for horizontal sections (inches) =",
                in.nHorizontal, in.sectionDepth, u);
    SectionLine(
        out, u.si ? "Radial distance for vertical sections (mm) =" : "Radial distance for vertical sections (inches) =",
        in.nVertical, in.sectionRadius, u);

    out.Empty(2).Write(" DIVISION OF FINITE ELEMENT MESH").Empty();
    out.Write(w.T(10).Lit("Number of Elements in Vertical Direction")).Empty();
    out.Write(w.T(10).Lit("Layer").T(20).Lit("Thickness").T(33).Lit("Number of elements")).Empty();
    for (int i = 0; i < in.layerCount; ++i) {
        const Layer& l = in.layers[i];
        out.Write(w.T(8)
                      .I(1, i + 1)
                      .Lit(".")
                      .T(11)
                      .A(l.name)
                      .T(22)
                      .F(5, 1, u.Length(l.thickness))
                      .T(40)
                      .I(2, in.layerElements[i]));
        out.Empty();
    }
    out.Empty();
    out.Write(w.T(10).Lit("Number of Elements in Horizontal Direction")).Empty();
    out.Write(w.T(10).Lit("Range (a: contact radius)").T(37).Lit("Number of elements")).Empty();
    // Fixed text, not derived from the mesh: if the zone limits change, these must be changed by
    // hand. A larger kZones without more labels would still compile and leave null pointers for
    // the loop below. With a = 6 inches the ranges end at 6, 18, 36 and 240 inches.
    static const char* kRanges[kZones] = {"R =  0 -   a", "R =  a -  3a", "R = 3a -  6a", "R = 6a - 40a"};
    for (int k = 0; k < kZones; ++k) {
        out.Write(w.T(12).I(1, k + 1).Lit(".").T(17).Lit(kRanges[k]).T(44).I(2, in.zoneElements[k]));
        out.Empty();
    }
}

void WriteSeparator(RecordFile& out) { out.Empty(2).Write(std::string(132, '_')).Empty(3); }

// Takes the sizes from the mesh and the other results from f, whose moduli must be in psi because
// the scale converts them here. Call it once the solution is finished and f is filled in, since
// default figures would print as zeros.
void WriteTechnicalInformation(RecordFile& out, const RunData& run, const TechnicalFigures& f) {
    const RunInput& in = run.in;
    const Mesh& m = run.mesh;
    const Scale u{in.units != kEnglish};
    RecordWriter w;
    out.Write(" TECHNICAL INFORMATION").Empty(3);
    out.Empty();
    out.Write(
        w.T(2).Lit("Total number of elements = ").I(5, m.elements).T(40).Lit("Total number of nodes = ").I(5, m.nodes));
    out.Empty();
    out.Write(w.X(1).Lit("Number of equations = ").I(5, m.equations)).Empty();
    out.Write(w.X(1).Lit("Bandwidth = ").I(5, m.halfBandwidth)).Empty();
    // Two digits are enough while kMaxIterations is 99; a higher limit needs a wider field here.
    out.Write(w.X(1).Lit("Number of iterations to reach convergence = ").I(2, f.iterations));
    out.Empty();
    // The spring stands for the ground below the bottom layer and is reported with that layer's
    // ratio. The test keeps a run without layers from reading index -1.
    const float lastPoisson = in.layerCount > 0 ? in.layers[in.layerCount - 1].poisson : 0.0f;
    out.Write(w.X(1)
                  .Lit("Elastic modulus of spring along bottom boundary = ")
                  .F(9, 1, u.Stress(f.springModulus))
                  .Lit(u.si ? " kPa  Poisson's ratio of spring = " : " psi  Poisson's ratio of spring = ")
                  .F(4, 2, lastPoisson));
    out.Empty();
    // Exponent form keeps the digits of values near the tolerance of 0.001, which a fixed field
    // with few decimals would round away.
    out.Write(w.T(2).Lit("Relative error of convergence = ").E(11, 5, f.convergence)).Empty();
    out.Empty(2).Write(" EQUIVALENT RESILIENT MODULUS FOR EACH LAYER").Empty(2);
    out.Write(u.si ? " Layer     Name     Modulus (kPa)" : " Layer     Name     Modulus (Psi.)").Empty();
    // The modulus array has kMaxLayers entries, so the layer count must stay within that. Unlike
    // the material tables, this one covers all layer types.
    for (int i = 0; i < in.layerCount; ++i) {
        out.Empty();
        out.Write(w.T(4)
                      .I(1, i + 1)
                      .T(9)
                      .A(kLayerNameLength, in.layers[i].name)
                      .T(21)
                      .F(9, 0, u.Stress(f.equivalentModulus[i])));
    }
}

}  // namespace zk::fe::solver
