/*
 * Formats one location's block of the text report and its tab-separated table row as fixed-column
 * records. The writers take measured, computed and counted values from a BkLocationValues, and
 * units, labels and run-wide settings from the BkRunData; they change neither. Each builds a line
 * in a RecordWriter and hands it to a BkLineSink, which decides where the record ends up. The
 * stiff-layer depth and varied thickness are read live from the run, so the header belongs before
 * the solver updates them and the results and table row after it.
 */
#include "engines/backcalc/bkreport.h"

#include <string>

#include "engines/backcalc/bkunits.h"
#include "platform/ftnio.h"

namespace zk::rendal {
namespace {

using zk::ftn::RecordWriter;

// Returns a reference into the run's unit table, valid as long as the run is. Units codes other
// than 2 get the English label.
const std::string& Label(const BkRunData& run, BkQuantity q) { return run.units.Label(q, run.in.units); }

// The label padded or cut to 7 characters, as the unit table keeps them.
std::string Label7(const BkRunData& run, BkQuantity q) {
    // Works on a copy, so padding or cutting leaves the run's own label as it was.
    std::string s = Label(run, q);
    s.resize(kUnitLabelWidth, ' ');
    return s;
}

// Column headings have room for just the first characters of a label: 2 for lengths, 3 for moduli.
// Since the label is first brought to 7 characters, a short one yields blanks and the heading
// keeps its width.
std::string Head(const BkRunData& run, BkQuantity q, std::size_t count) { return Label7(run, q).substr(0, count); }

// Where the FWD file gave no reading, right-aligned in a 10-column field.
const std::string kMissingText = "   missing";

// Fortran output puts the blanks in front of a text shorter than its A field. Filling the name to
// all 10 characters here keeps it left-aligned: a 4-letter name gets 6 blanks behind it.
std::string Name10(const std::string& name) {
    std::string s = name;
    s.resize(kLayerNameWidth, ' ');
    return s;
}

}  // namespace

// Turns the built record into text and passes it to the sink's virtual Write. The writers here
// reuse one RecordWriter from line to line, so they depend on Take leaving it empty. The view is
// of a local string: a sink that keeps records must copy them, as BkStringSink does.
void BkLineSink::Write(zk::ftn::RecordWriter& record) {
    const std::string line = record.Take();
    Write(std::string_view(line));
}

// The sink holds a reference and does not own the file, which must outlive it.
void BkFileSink::Write(std::string_view record) { file_.Write(record); }

void WriteLocationTitle(BkLineSink& out, const BkRunData& run, int location) {
    RecordWriter w;
    const BkRun& in = run.in;
    out.Write(w.X(10).Lit(std::string(63, '*')));
    // The location argument is printed just for individual basins. A representative basin is named
    // by ReportedLocation, since it is stored at position u but belongs to another test location;
    // an average basin is named by its range first to last.
    switch (in.basinCode) {
        case kBasinRepresentative:
            out.Write(w.X(10).Lit("Backcalculated at test location ").I(3, ReportedLocation(run, location)).Lit("."));
            out.Write(
                w.X(10).Lit("(Representative of test locations ").I(3, in.first).Lit(" to ").I(3, in.last).Lit(".)"));
            break;
        case kBasinAverage:
            out.Write(w.X(10)
                          .Lit("Backcalculated from average basin of test locations ")
                          .I(3, in.first)
                          .Lit(" to ")
                          .I(3, in.last)
                          .Lit("."));
            break;
        default:
            out.Write(w.X(10).Lit("Test Location ").I(3, location));
            break;
    }
}

// Thicknesses, start moduli and load come from the values in v, so these must be filled in before
// the call.
void WriteLocationHeader(BkLineSink& out, const BkRunData& run, const BkLocationValues& v) {
    const BkRun& in = run.in;
    const int u = in.units;
    RecordWriter w;
    WriteLocationTitle(out, run, v.location);

    const std::string lload = Label7(run, BkQuantity::Load);
    const std::string llen = Label7(run, BkQuantity::Length);
    const std::string lmod = Label7(run, BkQuantity::Modulus);
    const std::string ltemp = Label7(run, BkQuantity::Temperature);
    out.Write(w.X(10).Lit("Load                   : ").F(10, 2, cvload(u, v.load)).X(1).A(lload));
    out.Write(w.X(10).Lit("Load Radius            : ").F(10, 2, cvlen(u, in.plateRadius)).X(1).A(llen));
    out.Write(w.X(10).Lit("Pressure               : ").F(10, 2, cvmod(u, v.pressure)).X(1).A(lmod));
    // A missing temperature is a NaN, so it is caught here, before any conversion or number
    // formatting.
    if (IsMissingReading(v.temperature))
        out.Write(w.X(10).Lit("Temperature            : ").A(10, kMissingText));
    else
        out.Write(w.X(10).Lit("Temperature            : ").F(10, 2, cvtemp(u, v.temperature)).X(1).A(ltemp));

    out.Empty();
    out.Write(w.X(9).Lit("Layer   Layer            Poisson's     Seed        Min.       Max. "));
    out.Write(w.X(10).Lit("No.    Name   Thickness   Ratio      Modulus    Modulus    Modulus"));
    // The heading is collected over several statements and goes out with the single Write after
    // the loop, which adds the three modulus columns: seed, minimum and maximum.
    w.X(10).X(17).Lit("(" + Head(run, BkQuantity::Length, 2) + ")").X(17);
    for (int i = 0; i < 3; ++i) w.Lit("(" + Head(run, BkQuantity::Modulus, 3) + ")").X(6);
    out.Write(w);
    out.Write(w.X(9).Lit(std::string(67, '-')));

    // Stops before the last layer, which has no finite thickness. This also keeps i within the 5
    // slots of minModulus and maxModulus when n is 6. Poisson's ratio has a field of 3 columns, so
    // 0.35 prints as .35 and a value of 1 or more as asterisks.
    for (int i = 0; i + 1 < v.n; ++i) {
        out.Write(w.X(11)
                      .I(1, i + 1)
                      .X(1)
                      .A(10, Name10(v.name[i]))
                      .X(1)
                      .F(6, 1, cvlen(u, v.thickness[i]))
                      .X(6)
                      .F(3, 2, v.poisson[i])
                      .X(6)
                      .F(10, 0, cvmod(u, v.start[i]))
                      .X(1)
                      .F(10, 0, cvmod(u, v.minModulus[i]))
                      .X(2)
                      .F(10, 0, cvmod(u, v.maxModulus[i])));
    }
    // The bottom layer is printed as semi-infinite and without modulus limits. The test keeps n =
    // 0 from giving index -1.
    if (v.n >= 1) {
        const int i = v.n - 1;
        out.Write(w.X(11)
                      .I(1, v.n)
                      .X(1)
                      .A(10, Name10(v.name[i]))
                      .X(2)
                      .Lit("semi-inf.")
                      .X(2)
                      .F(3, 2, v.poisson[i])
                      .X(6)
                      .F(10, 0, cvmod(u, v.start[i])));
    }

    if (IsYes(in.includeStiff)) {
        out.Empty(2);
        out.Write(w.X(10).Lit("Stiff Layer Depth (initial value)  : ").F(10, 0, cvlen(u, in.stiffDepth)).X(1).A(llen));
        // An answer that is neither yes nor no prints no line at all.
        if (IsYes(in.varyDepth))
            out.Write(w.X(10).Lit("Depth Varied or Fixed              : ").A(10, "Varied"));
        else if (in.varyDepth == 'N' || in.varyDepth == 'n')
            out.Write(w.X(10).Lit("Depth Varied or Fixed              : ").A(10, "Fixed"));
    }
    out.Empty(2);
}

void WriteLocationResults(BkLineSink& out, const BkRunData& run, const BkLocationValues& v) {
    const BkRun& in = run.in;
    const int u = in.units;
    RecordWriter w;
    const std::string lmod = Label7(run, BkQuantity::Modulus);
    const std::string llen = Label7(run, BkQuantity::Length);

    out.Write(w.X(10).Lit("BACKCALCULATED RESULTS"));
    out.Write(w.X(10).Lit("Status of Convergence:  "));
    // The default branch would also report DimensionError, Failed and Refused as converged moduli,
    // so locations with those outcomes must go to WriteLocationFailure instead.
    switch (v.outcome) {
        case BkOutcome::NotConverged:
            out.Write(w.X(12).Lit("Did Not Converge After ").I(2, v.iterations).Lit(" Iterations"));
            if (v.restored)
                out.Write(w.X(12).Lit("Lowest RMS Achieved After ").I(2, v.bestIteration).Lit(" Iterations"));
            break;
        case BkOutcome::RmsConverged:
            out.Write(w.X(12).Lit("RMS error of deflections is less than ").F(6, 2, in.rmsTolerance).Lit(" %"));
            break;
        default:
            out.Write(w.X(12).Lit("All moduli increments are less than ").F(6, 2, in.modulusTolerance).Lit(" %"));
            break;
    }

    out.Empty();
    out.Write(w.X(9).Lit("Layer No.   Layer Name      Modulus (" + Head(run, BkQuantity::Modulus, 3) + ")"));
    out.Write(w.X(9).Lit(std::string(41, '-')));
    // R has 5 slots while n can reach 6 with a stiff layer below 5 pavement layers; the sixth
    // layer then gets no row.
    for (int i = 0; i < v.n && i < kMaxLayers; ++i)
        out.Write(w.X(11).I(1, i + 1).T(22).A(10, Name10(v.name[i])).T(37).F(11, 0, cvmod(u, v.R[i])));

    out.Empty();
    const double r1 = cvmod(u, v.R[0]);
    // The temperature factor enters this one printed value; the moduli listed above and in the
    // table row stay uncorrected. With R[0] = 500000 and a factor of 1.2 it is 600000, and with
    // the default factor of 1 both AC lines agree.
    const double corrected = cvmod(u, v.factor * v.R[0]);
    // Without the location's temperature no correction is made, and no
    // corrected modulus is shown as if it had been.
    const bool uncorrectable = IsYes(in.tempCorrection) && IsMissingReading(v.temperature);
    auto correctedLine = [&](const char* label) {
        w.X(10).Lit(label);
        if (uncorrectable)
            w.Lit(" not corrected: the temperature is missing");
        else
            w.F(14, 0, corrected).X(1).A(lmod);
        out.Write(w);
    };
    // A location that did not converge gets AC modulus lines only if a thickness was varied, and
    // then with the other wording; otherwise both lines are left out.
    if (v.outcome != BkOutcome::NotConverged) {
        out.Write(w.X(10).Lit("Uncorrected AC Modulus :").F(14, 0, r1).X(1).A(lmod));
        correctedLine("Corrected AC Modulus   :");
    } else if (IsYes(in.varyThickness)) {
        out.Write(w.X(10).Lit("Uncorrected AC Modulus (Asphalt Inst. Eqn.)     :").F(14, 0, r1).X(1).A(lmod));
        correctedLine("Corrected AC Modulus (Asphalt Inst. Eqn.)       :");
    }
    out.Empty();

    if (IsYes(in.varyDepth))
        out.Write(w.X(10)
                      .Lit("Estimated Stiff Layer Depth              :    ")
                      .F(10, 0, cvlen(u, in.stiffDepth))
                      .X(1)
                      .A(llen));
    // varyLayer is 1-based with 0 for none, so the range is checked before it is turned into an
    // index: layer 1 reads thickness[0].
    if (IsYes(in.varyThickness) && in.varyLayer >= 1 && in.varyLayer <= kMaxLayers)
        out.Write(w.X(10)
                      .Lit("Estimated Thickness of Layer ")
                      .I(1, in.varyLayer)
                      .Lit("           : ")
                      .F(6, 2, cvlen(u, in.thickness[in.varyLayer - 1]))
                      .X(1)
                      .A(llen));
    out.Empty();

    out.Write(w.X(10).Lit("Total Number of Calls to Chevronx   : ").I(5, v.calls));
    out.Write(w.X(10).Lit("No. of Iterations                   : ").I(5, v.iterations));
}

void WriteDeflectionTable(BkLineSink& out, const BkRunData& run, const BkLocationValues& v) {
    const int u = run.in.units;
    RecordWriter w;
    out.Empty();
    out.Write(w.X(10).Lit("Deflections (" + Label7(run, BkQuantity::Deflection) + ")"));
    out.Write(w.X(10).Lit("Sensor No.  Offset  Weight  Measured   Calculated  % Difference"));
    out.Write(w.X(10).Lit(std::string(63, '-')));
    // Deflections are held in inches and multiplied by 1000 to mils before the unit conversion:
    // 0.0123 becomes 12.3. The error is a fraction of the measured value, so 0.010 measured
    // against 0.0095 computed gives 0.05 and prints as 5.00.
    for (int j = 0; j < v.ns; ++j) {
        w.X(12)
            .I(2, j + 1)
            .X(6)
            .F(7, 1, cvlen(u, v.offset[j]))
            .X(2)
            .F(5, 1, v.weight[j])
            .X(2);
        // A missing reading is stored as 0, which would look like a real measurement, so the text
        // replaces it. The computed deflection is still shown.
        if (v.missing[j])
            w.A(10, kMissingText);
        else
            w.F(10, 5, cvdefl(u, v.measured[j] * 1000.0));
        w.X(3)
            .F(10, 5, cvdefl(u, v.computed[j] * 1000.0))
            .X(3);
        // A measured deflection of 0 has no relative error.
        if (v.hasError[j])
            w.F(7, 2, 100.0 * v.error[j]);
        else
            w.A(7, "n/a");
        out.Write(w);
    }
    out.Empty();
    out.Write(w.X(10).Lit("ARS(%): ").F(10, 4, v.ars));
    out.Write(w.X(10).Lit("ABS(%): ").F(10, 4, v.abs));
    out.Write(w.X(10).Lit("RMS(%): ").F(10, 4, v.rms));
    out.Empty();
}

// Uses v for the outcome alone and prints no location number, so the reader knows the location
// from the title written before it.
void WriteLocationFailure(BkLineSink& out, const BkLocationValues& v, const std::string& reason) {
    RecordWriter w;
    out.Write(w.X(10).Lit(v.outcome == BkOutcome::Refused ? "BACKCALCULATION NOT POSSIBLE" : "BACKCALCULATION FAILED"));
    out.Write(w.X(10).Lit(reason));
    out.Write(w.X(10).Lit("No results are kept for this location; the run goes on."));
    out.Empty();
}

void WriteTableRow(BkLineSink& out, const BkRunData& run, const BkLocationValues& v) {
    const BkRun& in = run.in;
    const int u = in.units;
    RecordWriter w;
    const char tab[] = "\t";
    w.I(3, ReportedLocation(run, v.location)).Lit(tab).F(10, 2, cvload(u, v.load)).Lit(tab);
    // At least 7 deflection columns are written so that the columns after them keep their place: 5
    // sensors give 7 columns, 9 give 9. Columns beyond the location's sensors print what measured
    // holds there, 0 unless it was set.
    const int columns = in.sensors > 7 ? in.sensors : 7;
    for (int j = 0; j < columns && j < kMaxSensors; ++j) {
        if (j < v.ns && v.missing[j])
            w.A(10, kMissingText);
        else
            w.F(10, 5, cvlen(u, v.measured[j] * 1000.0));
        w.Lit(tab);
    }
    if (IsMissingReading(v.temperature))
        w.A(10, kMissingText);
    else
        w.F(10, 2, cvtemp(u, v.temperature));
    w.Lit(tab);
    // All 5 modulus columns are written whatever the number of layers, again to keep the later
    // columns in place.
    for (int i = 0; i < kMaxLayers; ++i) w.F(10, 0, cvmod(u, v.R[i])).Lit(tab);
    w.F(10, 0, cvlen(u, in.stiffDepth)).Lit(tab);
    w.F(10, 4, v.rms).Lit(tab);
    w.Lit(std::string(1, v.converged));
    out.Write(w);
}

}  // namespace zk::rendal
