/*
 * Runs one layered-elastic analysis from an input file to three output files: RunChevron reads the
 * input, Solve computes the responses, and the Format functions turn them into text that is staged
 * and committed as a set. Solve flattens the requested sections into one list of points and fills
 * its rows in that order; FormatReport walks the rows with the same nested loops, so the two must
 * change together. Lengths, stresses and loads stay in inches, psi and pounds until they are
 * printed, where Units supplies the factors. Lives are computed only when the performance flag is
 * 0, and the summary prints them only then.
 */
#include "libs/chevron/chevron_run.h"
#include "libs/chevron/pavement_lives.h"

#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "libs/chevron/chevron.h"
#include "platform/result_files.h"

namespace zk::chevron {

namespace {

constexpr double kMm = 25.4;          // in to mm
constexpr double kKpa = 6.894757;     // psi to kPa
constexpr double kNewton = 4.448222;  // lb to N

// Text that fits the stack buffer is returned from it; longer text, such as a long title, is
// formatted a second time into a string sized from vsnprintf's count. A formatting error gives an
// empty string. The attribute lets the compiler check the arguments against the format.
std::string Fmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, n);
    // One extra byte for the terminator vsnprintf writes; the resize below drops it again. A
    // 600-character result needs 601 bytes here.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    // The first pass has used up the argument list, so it must be started afresh.
    va_start(ap, fmt);
    std::vsnprintf(&big[0], big.size(), fmt, ap);
    va_end(ap);
    big.resize(n);
    return big;
}

// printf and friends in the "C" locale for this thread only, whatever the
// host program set: the files must read the same everywhere.
class CLocaleScope {
public:
    CLocaleScope() {
        c_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        // If newlocale failed, c_ stays null, the thread keeps its locale and the destructor has
        // nothing to undo.
        if (c_) old_ = uselocale(c_);
    }
    ~CLocaleScope() {
        if (c_) {
            // The thread must leave c_ before it is freed; freeing a locale still in use is
            // undefined.
            uselocale(old_);
            freelocale(c_);
        }
    }
    // A copy would free the same locale twice.
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t c_ = static_cast<locale_t>(0), old_ = static_cast<locale_t>(0);
};

// Negative zero compares equal to 0.0, so either zero comes back as plain 0.0 and prints without a
// minus sign. Other values pass unchanged.
double NoNegZero(double v) { return v == 0.0 ? 0.0 : v; }

std::string Row(const PlotRow& p) {
    const double v[11] = {p.r,      p.z,       p.v.sigmaZ,  p.v.sigmaT,  p.v.sigmaR, p.v.tauRZ,
                          p.v.bulk, p.v.dispZ, p.v.strainR, p.v.strainT, p.v.strainZ};
    std::string s;
    // Sixteen decimals make 17 significant digits, enough to read a double back exactly. With a
    // two-digit exponent a value takes at most 23 characters, which leaves a blank between
    // columns.
    for (int i = 0; i < 11; ++i) s += Fmt("%24.16E", NoNegZero(v[i]));
    s += '\n';
    return s;
}

}  // namespace

// Interfaces are tried first and plain containment second, so a depth a hair off an interface
// snaps to it. With thicknesses 6 and 12 over a semi-infinite layer the interfaces lie at 6 and
// 18: z = 6.00005 gives layer 1 with zEval 6, z = 10 gives layer 1 with zEval 10, and z = 20 gives
// layer 2.
DepthPlace LocateDepth(const std::vector<InputLayer>& layers, double z) {
    DepthPlace p;
    const int n = static_cast<int>(layers.size());
    // Depths at or above the surface, negative ones included, are evaluated at exactly 0 in the
    // top layer.
    if (z <= 1e-4) {
        p.layer = 0;
        p.zEval = 0.0;
        return p;
    }
    double top = 0.0, best = HUGE_VAL;
    for (int i = 1; i < n; ++i) {
        top += layers[i - 1].thickness;
        const double d = std::fabs(z - top);
        // The relative part takes over below 10 in, where 1e-5 z exceeds 1e-4. When two interfaces
        // are both within tolerance the nearer one wins, and on a tie the upper one.
        if (d <= std::max(1e-4, 1e-5 * z) && d < best) {
            best = d;
            p.interfaceBelowLayer = i;
            p.layer = i;
            p.zEval = top;
        }
    }
    if (p.interfaceBelowLayer >= 1) return p;
    top = 0.0;
    p.layer = 0;
    for (int i = 1; i < n; ++i) {
        top += layers[i - 1].thickness;
        // Tops grow downward, so the last one passed names the containing layer; below the last
        // interface that is the semi-infinite layer.
        if (z > top) p.layer = i;
    }
    p.zEval = z;
    return p;
}

// Rows and points are appended in pairs, one point per row, so the results can be handed back by
// position alone. On a refusal or a numeric failure the rows are already in res but their
// responses are not filled in.
int Solve(const ChevronInput& in, ChevronResults* res, std::string* why) {
    std::vector<LayerProps> props;
    for (const InputLayer& L : in.layers) props.push_back({L.thickness, L.modulus, L.poisson});
    const LayeredSystem sys(props, in.pressure, in.ContactRadius());
    const int n = sys.LayerCount();

    std::vector<EvalPoint> pts;
    res->horizontal.clear();
    res->vertical.clear();
    for (const HorizontalSection& s : in.horizontal)
        for (double z : s.depths) {
            // A section on an interface takes the layer below, one row per radius.
            const DepthPlace p = LocateDepth(in.layers, z);
            for (double r : s.radii) {
                // The row keeps the depth as listed, for printing, while the point uses the
                // snapped depth.
                res->horizontal.push_back({r, z, p.layer, {}});
                pts.push_back({r, p.zEval, p.layer});
            }
        }
    for (double r : in.verticalRadii)
        for (double z : in.verticalDepths) {
            const DepthPlace p = LocateDepth(in.layers, z);
            // On an interface the vertical section gets two rows at the same depth, the bottom of
            // the upper layer and then the top of the lower one, because radial stress and
            // vertical strain can jump where the moduli differ.
            if (p.interfaceBelowLayer >= 1) {
                res->vertical.push_back({r, z, p.layer - 1, {}});
                pts.push_back({r, p.zEval, p.layer - 1});
            }
            res->vertical.push_back({r, z, p.layer, {}});
            pts.push_back({r, p.zEval, p.layer});
        }
    // The responses of the summary, all on the axis.
    const std::size_t crit = pts.size();
    // Layout from crit on: the surface first, then for each interface i the bottom of layer i-1 at
    // crit + 2i - 1 and the top of layer i at crit + 2i. With three layers that is five points,
    // and the top of the last layer sits at crit + 4.
    pts.push_back({0.0, 0.0, 0});
    for (int i = 1; i < n; ++i) {
        pts.push_back({0.0, sys.TopDepth(i), i - 1});
        pts.push_back({0.0, sys.TopDepth(i), i});
    }

    // Refused, with the value to blame, rather than left to run for minutes.
    const IntegrationPlan plan = sys.Plan(pts);
    if (!plan.withinBound) {
        *why = plan.why;
        // The cause picks the error code, so the caller learns which part of the input to change;
        // one that is neither thickness nor contact radius is reported as a position.
        switch (plan.cause) {
            case IntegrationPlan::Cause::Thickness:
                return kChevronThickness;
            case IntegrationPlan::Cause::ContactRadius:
                return kChevronLoad;
            default:
                return kChevronPosition;
        }
    }
    std::vector<Response> out;
    if (!sys.Evaluate(pts, &out)) {
        *why = "the layered solution gave a value that is not a number";
        return kChevronNumeric;
    }
    std::size_t k = 0;
    // Horizontal rows come before vertical ones, as they were pushed; k ends at crit.
    for (PlotRow& row : res->horizontal) row.v = out[k++];
    for (PlotRow& row : res->vertical) row.v = out[k++];

    CriticalResponses& c = res->critical;
    c = CriticalResponses{};
    c.surfaceDeflection = out[crit].dispZ;
    c.hasLayer1Bottom = n >= 2;
    if (n >= 2) c.radialStrainLayer1Bottom = out[crit + 1].strainR;
    // Entry i - 1 belongs to 0-based layer i, an offset that ComputeLives and FormatSummary both
    // rely on.
    for (int i = 1; i < n; ++i) c.verticalStrainTop.push_back(out[crit + 2 * i].strainZ);
    // A rigid bottom is not the roadbed, so the layer above it is taken instead: four layers with
    // a rigid bottom give index 2, without one index 3.
    c.roadbed = in.RigidBottom() ? n - 2 : n - 1;
    if (in.performanceFlag == 0) res->lives = ComputeLives(in, c);
    return kChevronOk;
}

// Maps the layers and critical responses onto the inputs of PavementLives and copies its answer
// back. Strains go in as magnitudes, since compression is negative here. With a single layer there
// is no interface to read, so both lives are left unavailable with a reason.
Lives ComputeLives(const ChevronInput& in, const CriticalResponses& c) {
    Lives L;
    const int n = static_cast<int>(in.layers.size());
    if (n < 2) {
        L.fatigueWhy = "not available: a single layer has no asphalt layer bottom";
        L.rutWhy = "not available: a single layer has no roadbed below the asphalt";
        return L;
    }
    zk::pavement::LifeInputs x;
    x.surfaceDeflection = c.surfaceDeflection;
    x.damagePercent = in.damage * 100.0;  // the input file holds the fraction
    x.tensileStrain = std::fabs(c.radialStrainLayer1Bottom);
    x.asphaltThickness = in.layers[0].thickness;
    x.viscosity = in.viscosity;
    x.airTemperature = in.airTemperature;
    x.rutDepth = in.rutDepth;
    x.asphaltModulus = in.layers[0].modulus;
    // The base is layer 2 when it is not the roadbed itself.
    x.baseModulus = (n >= 2 && c.roadbed > 1) ? in.layers[1].modulus : 0.0;
    // Uses the chosen roadbed rather than the last layer, which may be the rigid bottom.
    x.subgradeModulus = in.layers[c.roadbed].modulus;
    x.baseStrain = c.verticalStrainTop.empty() ? 0.0 : std::fabs(c.verticalStrainTop[0]);
    // The top of the roadbed is entry roadbed - 1. With two layers and no rigid bottom the roadbed
    // is index 1, so this and the base strain are the same value.
    x.subgradeStrain = c.roadbed >= 1 ? std::fabs(c.verticalStrainTop[c.roadbed - 1]) : 0.0;
    const zk::pavement::LifeValues v = zk::pavement::PavementLives(x);
    L.fatigueAvailable = v.fatigueAvailable;
    L.rutAvailable = v.rutAvailable;
    L.fatigue = v.fatigue;
    L.rut = v.rut;
    L.fatigueWhy = v.fatigueWhy;
    L.rutWhy = v.rutWhy;
    return L;
}

// The layer number is not written, so the two rows of an interface show up as neighbours with
// equal r and z, the upper layer first.
std::string FormatPlotFile(const ChevronResults& res) {
    std::string s;
    s.reserve((res.horizontal.size() + res.vertical.size()) * 190 + 8);
    for (const PlotRow& p : res.horizontal) s += Row(p);
    // Divides the horizontal rows from the vertical ones and is written even when either group is
    // empty.
    s += "####\n";
    for (const PlotRow& p : res.vertical) s += Row(p);
    return s;
}

namespace {

// Factors from the internal English units to the printed ones, with their labels. Strains have no
// unit and are printed without a factor.
struct Units {
    bool si;
    double len, stress, load;
    const char *lenU, *stressU, *loadU;
};

// Any units code other than 2 gives English output with factors of 1.
Units UnitsOf(const ChevronInput& in) {
    if (in.units == 2) return {true, kMm, kKpa, kNewton, "mm", "kPa", "N"};
    return {false, 1.0, 1.0, 1.0, "in", "psi", "lb"};
}

// Prints seven lines whatever the input holds; titles beyond the end of the list come out blank.
std::string TitleBlock(const ChevronInput& in) {
    static const char* labels[7] = {"Route",   "Region",    "Control Section", "Lane",
                                    "Job No.", "Trial No.", "Description"};
    std::string s;
    for (int i = 0; i < 7; ++i)
        s += Fmt(" %-17s: %s\n", labels[i], i < static_cast<int>(in.titles.size()) ? in.titles[i].c_str() : "");
    return s;
}

std::string TableHead(const Units& u, bool vertical) {
    std::string s;
    s += vertical ? "     Depth  Layer" : "  R. Dist.  Layer";
    s += "  Vert. Strs.  Tang. Strs.   Rad. Strs.  Shear Strs.   Bulk Strs.  Vert. Disp.   Rad. Stn.  Tang. Stn.  "
         "Vert. Stn.\n";
    // The blank start is 17 characters wide, like the depth and layer columns of TableRow. Six
    // units follow, five stresses and the displacement; the strain columns carry none.
    s += Fmt("%10s       %13s%13s%13s%13s%13s%13s\n", (std::string("(") + u.lenU + ")").c_str(),
             (std::string("(") + u.stressU + ")").c_str(), (std::string("(") + u.stressU + ")").c_str(),
             (std::string("(") + u.stressU + ")").c_str(), (std::string("(") + u.stressU + ")").c_str(),
             (std::string("(") + u.stressU + ")").c_str(), (std::string("(") + u.lenU + ")").c_str());
    return s;
}

// Widths must stay in step with TableHead. The layer is stored from 0 and printed from 1.
std::string TableRow(const Units& u, const PlotRow& p, bool vertical) {
    const Response& v = p.v;
    return Fmt("%10.3f  %5d%13.4E%13.4E%13.4E%13.4E%13.4E%13.4E%12.4E%12.4E%12.4E\n", (vertical ? p.z : p.r) * u.len,
               p.layer + 1, NoNegZero(v.sigmaZ * u.stress), NoNegZero(v.sigmaT * u.stress),
               NoNegZero(v.sigmaR * u.stress), NoNegZero(v.tauRZ * u.stress), NoNegZero(v.bulk * u.stress),
               NoNegZero(v.dispZ * u.len), NoNegZero(v.strainR), NoNegZero(v.strainT), NoNegZero(v.strainZ));
}

}  // namespace

// Reads the rows with a running index instead of searching by r and z, so in must be the same
// input that Solve filled res from.
std::string FormatReport(const ChevronInput& in, const ChevronResults& res) {
    const Units u = UnitsOf(in);
    std::string s;
    s += "\n                    CHEVRON LAYERED-ELASTIC ANALYSIS\n";
    s += "                    ================================\n\n";
    s += TitleBlock(in);
    s += Fmt("\n Units of this report: %s\n", u.si ? "SI (mm, N, kPa)" : "English (in, lb, psi)");
    s += " Signs: stresses and strains negative in compression, displacement positive downward.\n";
    s += "\n LOAD\n\n";
    s += Fmt("   Wheel load      = %12.2f %s\n", in.wheelLoad * u.load, u.loadU);
    s += Fmt("   Tire pressure   = %12.2f %s\n", in.pressure * u.stress, u.stressU);
    s += Fmt("   Contact radius  = %12.4f %s\n", in.ContactRadius() * u.len, u.lenU);
    s += "\n LAYERS (all interfaces fully bonded)\n\n";
    s += "   Layer     Thickness       Modulus    Poisson's   Unit weight        Ko   Depth of top\n";
    s += Fmt("   %5s %13s %13s %12s %13s %9s %14s\n", "", (std::string("(") + u.lenU + ")").c_str(),
             (std::string("(") + u.stressU + ")").c_str(), "ratio", "(lb/cu.ft)", "",
             (std::string("(") + u.lenU + ")").c_str());
    double top = 0.0;
    const int n = static_cast<int>(in.layers.size());
    for (int i = 0; i < n; ++i) {
        const InputLayer& L = in.layers[i];
        // The last layer's thickness has no meaning in the solution, so words are printed in its
        // place, exactly as wide as the number column.
        const std::string thick = i + 1 < n ? Fmt("%13.3f", L.thickness * u.len) : std::string("semi-infinite");
        s += Fmt("   %5d %13s %13.4E %12.3f %13.2f %9.3f %14.3f\n", i + 1, thick.c_str(), L.modulus * u.stress,
                 L.poisson, L.density, L.ko, top * u.len);
        // Added after the row is printed, so each row shows its own top: thicknesses 6 and 12 give
        // tops 0, 6 and 18.
        top += L.thickness;
    }
    if (in.RigidBottom()) s += Fmt("\n   Layer %d is the rigid bottom below the roadbed.\n", n);

    int sec = 0;
    std::size_t k = 0;
    for (const HorizontalSection& h : in.horizontal)
        for (double z : h.depths) {
            ++sec;
            s += Fmt("\n\n HORIZONTAL SECTION %d AT DEPTH %.3f %s\n\n", sec, z * u.len, u.lenU);
            s += TableHead(u, false);
            for (std::size_t j = 0; j < h.radii.size(); ++j) s += TableRow(u, res.horizontal[k++], false);
        }
    k = 0;
    // Each radius has the same depths and so the same number of rows, including the doubled ones
    // at interfaces. Two radii and three depths, one on an interface, give 8 rows and 4 per
    // section. The test avoids dividing by zero when there are no radii.
    const std::size_t perSection = in.verticalRadii.empty() ? 0 : res.vertical.size() / in.verticalRadii.size();
    for (std::size_t v = 0; v < in.verticalRadii.size(); ++v) {
        s += Fmt("\n\n VERTICAL SECTION %d AT RADIAL DISTANCE %.3f %s\n\n", static_cast<int>(v + 1),
                 in.verticalRadii[v] * u.len, u.lenU);
        s += TableHead(u, true);
        for (std::size_t j = 0; j < perSection; ++j) s += TableRow(u, res.vertical[k++], true);
    }
    s += "\n";
    return s;
}

// Prints the responses on the load axis, then the life data if it was asked for. Like FormatReport
// it converts only while printing.
std::string FormatSummary(const ChevronInput& in, const ChevronResults& res) {
    const Units u = UnitsOf(in);
    const CriticalResponses& c = res.critical;
    const int n = static_cast<int>(in.layers.size());
    std::string s;
    s += "\n CHEVRON LAYERED-ELASTIC SUMMARY\n\n";
    s += TitleBlock(in);
    s += Fmt("\n Wheel load %.2f %s, tire pressure %.2f %s, contact radius %.4f %s, %d layers\n", in.wheelLoad * u.load,
             u.loadU, in.pressure * u.stress, u.stressU, in.ContactRadius() * u.len, u.lenU, n);
    s += "\n RESPONSES UNDER THE CENTRE OF THE LOAD (r = 0)\n\n";
    s += Fmt("   Surface deflection                                   = %11.4E %s\n", c.surfaceDeflection * u.len,
             u.lenU);
    if (c.hasLayer1Bottom)
        s += Fmt("   Radial strain at the bottom of layer 1               = %11.4E\n",
                 NoNegZero(c.radialStrainLayer1Bottom));
    for (int i = 1; i < n; ++i) {
        std::string what = Fmt("Vertical strain at the top of layer %d", i + 1);
        // Marks the layer Solve chose, so a reader can see which strain the rut life rests on.
        if (i == c.roadbed) what += " (roadbed)";
        if (in.RigidBottom() && i == n - 1) what += " (rigid bottom)";
        s += Fmt("   %-52s = %11.4E\n", what.c_str(), NoNegZero(c.verticalStrainTop[i - 1]));
    }
    // Lives were not computed in this case, so the summary ends before reading them.
    if (in.performanceFlag != 0) {
        s += "\n Fatigue life and rut depth were not asked for.\n\n";
        return s;
    }
    s += "\n\n FATIGUE LIFE & RUT DEPTH DATA\n\n";
    if (u.si) {
        s += Fmt(" Average annual temperature = %6.2f (C)\n\n", (in.airTemperature - 32.0) / 1.8);
        s += Fmt(" Kinematic viscosity = %7.2f Pa*S\n\n", in.viscosity);
        // Rounded half up to whole millimetres: 0.5 in is 12.7 mm and prints as 13.
        s += Fmt(" Allowable rut depth = %5.0f. mm\n\n", std::floor(in.rutDepth * kMm + 0.5));
    } else {
        s += Fmt(" Average annual temperature = %6.2f (Fahrenheit)\n\n", in.airTemperature);
        s += Fmt(" Kinematic viscosity = %7.2f centistoke\n\n", in.viscosity);
        s += Fmt(" Allowable rut depth = %5.2f inches\n\n", in.rutDepth);
    }
    s += Fmt(" Allowable fatigue damage = %5.0f %%\n\n", in.damage * 100.0);
    s += "\n SUMMARY\n\n";
    // The same selection as in ComputeLives; keep the two alike, or the printed strains will not
    // be those behind the lives.
    const double eb = c.verticalStrainTop.empty() ? 0.0 : std::fabs(c.verticalStrainTop[0]);
    const double es = c.roadbed >= 1 ? std::fabs(c.verticalStrainTop[c.roadbed - 1]) : 0.0;
    s +=
        Fmt(" Maximum tensile (radial) strain in the asphalt layer = %9.3E\n\n", std::fabs(c.radialStrainLayer1Bottom));
    s += Fmt(" Compressive (vertical) strain at the top of base = %9.3E\n\n", eb);
    s += Fmt(" Compressive (vertical) strain at top of roadbed = %9.3E\n\n", es);
    const Lives& L = res.lives;
    // An unavailable life prints its reason where the number would stand.
    s += " Allowable ESAL applications based on fatigue life = " +
         (L.fatigueAvailable ? Fmt("%9.3E", L.fatigue) : L.fatigueWhy) + "\n\n";
    s += " Allowable ESAL applications based on rut depth = " + (L.rutAvailable ? Fmt("%9.3E", L.rut) : L.rutWhy) +
         "\n\n";
    return s;
}

int RunChevron(const std::string& inputPath, std::string* why) {
    std::string dummy;
    // Lets the code below write a reason without testing the pointer each time.
    if (!why) why = &dummy;
    try {
        // Covers both reading and formatting, and is undone on each way out of the block,
        // exceptions included.
        CLocaleScope cLocale;
        ChevronInput in;
        int rc = ReadChevronInput(inputPath, &in, why);
        if (rc != kChevronOk) return rc;
        ChevronResults res;
        rc = Solve(in, &res, why);
        if (rc != kChevronOk) return rc;
        // The texts are complete before a file is touched, so running out of memory while
        // formatting leaves the outputs alone.
        const std::string plot = FormatPlotFile(res);
        const std::string report = FormatReport(in, res);
        const std::string summary = FormatSummary(in, res);
        // All three are written before any is put in place: a run that
        // fails or is killed leaves the last good run's files whole.
        zk::ResultFileSet files;
        // The chain stops at the first failure, so Commit is reached only when the three files
        // have been staged.
        if (!files.Stage(in.reportName, report) || !files.Stage(in.summaryName, summary) ||
            !files.Stage(in.plotName, plot) || !files.Commit()) {
            *why = files.Error();
            return kChevronWrite;
        }
        return kChevronOk;
    } catch (const std::bad_alloc&) {
        *why = "out of memory";
        return kChevronInternal;
    } catch (const std::invalid_argument& e) {
        *why = e.what();
        return kChevronNumeric;
    } catch (...) {
        *why = "unexpected failure";
        // Catches what is left, so that callers get a code and a reason rather than an exception.
        return kChevronInternal;
    }
}

}  // namespace zk::chevron
