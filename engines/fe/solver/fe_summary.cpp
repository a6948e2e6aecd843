/*
 * Condenses a finished analysis into a few moduli, two allowable traffic figures and a page of
 * text. EquivalentModuli runs first, because PerformanceLives takes the moduli it returns; the
 * lives and strains then go through SummaryLines, whose lines WriteSummary sends unchanged to both
 * the report and the summary file. The averaged moduli are also stored back into the run's input,
 * so code that reads the layers afterwards sees the new values.
 */
#include "engines/fe/solver/fe_summary.h"

#include "engines/fe/solver/fe_report.h"
#include "libs/chevron/pavement_lives.h"
#include "platform/atomic_file.h"
#include "platform/ftnio.h"
#include "platform/result_files.h"

#include <stdexcept>

namespace zk::fe::solver {

using zk::ftn::RecordWriter;

ModelModuli EquivalentModuli(RunData& run) {
    RunInput& in = run.in;
    const Mesh& m = run.mesh;
    const int layers = in.layerCount;
    if (layers < 1 || layers > kMaxLayers || m.elements > kMaxElements)
        throw std::length_error("the layers do not fit the tables");
    // Elements are numbered from 1, layer after layer, and e holds the last one passed. With nx =
    // 10 and layers of 2 and 3 element rows, the first layer owns elements 1 to 20 and the second
    // 21 to 50.
    int e = 0;
    for (int k = 0; k < layers; ++k) {
        Layer& layer = in.layers[k];
        const int count = in.layerElements[k] * m.nx;
        // Checked before the layer is walked, so e never runs past the mesh's elements.
        if (count < 0 || e + count > m.elements) throw std::length_error("the layers do not fit the mesh");
        if (layer.type != kGranular && layer.type != kCohesive) {
            // A skipped layer must still move e on, or the next layer would average the wrong
            // elements.
            e += count;
            continue;
        }
        double sum = 0.0;
        int used = 0;
        for (int i = 0; i < count; ++i) {
            ++e;
            const int node = m.elementNodes[e][3];  // top left
            // z is negative below the surface, so its sign is turned to get a depth.
            const double r = m.r[node], depth = -static_cast<double>(m.z[node]);
            // With a contact radius of 6 and a node at depth 8, elements count out to r = 10. A
            // node on the axis counts whatever the limit comes to.
            if (r == 0.0 || r <= in.contactRadius + 0.5 * depth) {
                sum += m.modulus[e];
                ++used;
            }
        }
        // If no element qualified, the layer keeps the modulus it had, which also avoids dividing
        // by zero.
        if (used > 0) layer.modulus = static_cast<float>(sum / used);
    }
    ModelModuli out;
    out.asphalt = in.layers[0].modulus;
    const int last = layers - 1;
    if (layers > 2 && in.layers[1].type == kAsphalt) {
        out.base = in.layers[1].modulus;
    } else {
        // The last layer is left out because it serves as subgrade. If no granular layer lies
        // above it, the base modulus stays 0.
        for (int k = 0; k < last; ++k)
            if (in.layers[k].type == kGranular) {
                out.base = in.layers[k].modulus;
                break;
            }
    }
    for (int k = 0; k < layers; ++k)
        if (in.layers[k].type == kCohesive) {
            out.subgrade = in.layers[k].modulus;
            break;
        }
    // Runs after the search for a cohesive layer so that it can override it. For asphalt,
    // cohesive, granular from the top down, the cohesive modulus is set first and then replaced by
    // that of the granular bottom layer.
    if (in.layers[last].type == kGranular || in.layers[last].type == kAsphalt) out.subgrade = in.layers[last].modulus;
    return out;
}

Performance PerformanceLives(const RunInput& in, const ModelModuli& moduli, double surfaceDeflection,
                             const CriticalStrains& strains) {
    Performance p;
    p.wanted = in.WantsSummary();
    // Leaves both lives at 0 with empty reasons; SummaryLines relies on wanted being false to
    // print those zeros as numbers.
    if (!p.wanted) return p;
    // The strains come from the vertical section on the axis alone; without
    // one they are not zero but unknown, and neither model has its inputs.
    if (!strains.found) {
        p.fatigueWhy = p.rutWhy = kNoAxisSection;
        return p;
    }
    zk::pavement::LifeInputs x;
    x.surfaceDeflection = surfaceDeflection;
    // A damage of 0.2 goes to the models as 20.
    x.damagePercent = in.allowableDamage * 100.0;  // read as a fraction
    x.tensileStrain = strains.asphaltBottom;
    x.asphaltThickness = in.layers[0].thickness;
    x.viscosity = in.viscosity;
    x.airTemperature = in.airTemperature;
    x.rutDepth = in.allowableRut;
    x.asphaltModulus = moduli.asphalt;
    x.baseModulus = moduli.base;
    x.subgradeModulus = moduli.subgrade;
    x.baseStrain = strains.secondLayerTop;
    x.subgradeStrain = strains.subgradeTop;
    const zk::pavement::LifeValues v = zk::pavement::PavementLives(x);
    // Availability, value and reason are carried over separately for each model, so one can have a
    // result while the other gives its reason.
    p.fatigueAvailable = v.fatigueAvailable;
    p.rutAvailable = v.rutAvailable;
    p.fatigue = v.fatigue;
    p.rut = v.rut;
    p.fatigueWhy = v.fatigueWhy;
    p.rutWhy = v.rutWhy;
    return p;
}

std::vector<std::string> SummaryLines(const RunInput& in, const CriticalStrains& strains, const Performance& p) {
    std::vector<std::string> lines;
    RecordWriter w;
    auto add = [&](RecordWriter& r) { lines.push_back(r.Take()); };
    // Adds n blank lines.
    auto empty = [&](int n) { lines.insert(lines.end(), n, std::string()); };
    lines.push_back(" FATIGUE LIFE & RUT DEPTH DATA");
    empty(2);
    if (in.units == kSI) {
        // The input holds Fahrenheit and inches even for an SI run, so both are converted for
        // printing: 77 becomes 25 C here, and a rut depth of 0.5 becomes 12.7 mm before rounding
        // to whole millimetres.
        add(w.Lit(" Average annual temperature = ").F(6, 2, (in.airTemperature - 32.0) / 1.8).Lit(" (C)"));
        empty(1);
        add(w.Lit(" Kinematic viscosity = ").F(7, 2, in.viscosity).Lit(" Pa*S"));
        empty(1);
        add(w.Lit(" Allowable rut depth = ").F(5, 0, in.allowableRut * 25.4).Lit(" mm"));
    } else {
        add(w.Lit(" Average annual temperature = ").F(6, 2, in.airTemperature).Lit(" (Fahrenheit)"));
        empty(1);
        add(w.Lit(" Kinematic viscosity = ").F(7, 2, in.viscosity).Lit(" centistoke"));
        empty(1);
        add(w.Lit(" Allowable rut depth = ").F(5, 2, in.allowableRut).Lit(" inches"));
    }
    empty(1);
    add(w.Lit(" Allowable fatigue damage = ").F(5, 0, in.allowableDamage * 100.0).Lit(" %"));
    empty(1);

    empty(2);
    add(w.T(2).Lit("SUMMARY"));
    empty(1);
    // Puts a blank line on each side of its text, so two separate neighbouring entries. The reason
    // takes the place of the number when there is no value.
    auto entry = [&](const char* text, double value, bool available, const std::string& why) {
        empty(1);
        w.T(2).Lit(text);
        if (available)
            w.PE(9, 3, value);
        else
            w.Lit(why);
        add(w);
        empty(1);
    };
    entry("Maximum tensile (radial) strain in the asphalt layer = ", strains.asphaltBottom, true, {});
    entry("Compressive (vertical) strain at the top of base = ", strains.secondLayerTop, true, {});
    entry("Compressive (vertical) strain at top of roadbed = ", strains.subgradeTop, true, {});
    // Without the test on wanted, a run that asked for no summary would print an empty reason
    // instead of 0.
    entry("Allowable ESAL applications based on fatigue life = ", p.fatigue, !p.wanted || p.fatigueAvailable,
          p.fatigueWhy);
    entry("Allowable ESAL applications based on rut depth = ", p.rut, !p.wanted || p.rutAvailable, p.rutWhy);
    return lines;
}

bool WriteSummary(zk::ftn::RecordFile* report, const RunInput& in, const CriticalStrains& strains, const Performance& p,
                  const std::string& summaryPath, std::string& failure, zk::ResultFileSet* staged) {
    const std::vector<std::string> lines = SummaryLines(in, strains, p);
    // The report is written before the file is tried, so it holds both blocks even when this
    // function returns false.
    if (report) {
        WriteSeparator(*report);
        for (const std::string& line : lines) report->Write(line);
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::string error;
    if (staged) {
        // Success here means the text is staged, not that the file is already in place.
        if (staged->Stage(summaryPath, text)) return true;
        error = staged->Error();
    } else if (zk::WriteFileAtomically(summaryPath, text, &error)) {
        return true;
    }
    // The caller is given a sentence even if the writer left its error empty. On success failure
    // is not touched.
    failure = error.empty() ? "The summary file " + summaryPath + " could not be written." : error;
    return false;
}

}  // namespace zk::fe::solver
