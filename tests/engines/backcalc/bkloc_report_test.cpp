// The location's block of the report and its table row, byte for byte,
// against lines written out by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/backcalc/bkreport.h"
#include "engines/backcalc/bkunits.h"

namespace zk::rendal {
namespace {

// Checks the text that the report writers make for a single location, from its header through
// results and deflections to the table row and the failure block. The fixture fills a run and one
// location's values by hand, so the expected lines rest on known numbers and not on a solve. A
// test changes a few of those fields, passes the run and the values to a writer, and compares the
// lines collected in a BkStringSink. Blanks are spelled as B(n) so that column widths can be
// counted in the expected strings.
std::string B(int n) { return std::string(n, ' '); }
// Makes the text exactly n characters long: a shorter one gets blanks at its end, a longer one is
// cut. The report prints layer names at this fixed width.
std::string Pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

class LocationReport : public testing::Test {
protected:
    // Googletest builds a new fixture object and calls this before each test, so a field changed
    // in one test does not reach the next.
    void SetUp() override {
        // This needs no units code: the SI test changes in.units afterwards, does not call
        // setunits again, and still expects SI labels.
        setunits(run.units);
        BkRun& in = run.in;
        in.units = kUnitsEnglish;
        in.basinCode = kBasinIndividual;
        in.first = 3;
        in.last = 4;
        in.layers = 3;
        in.plateRadius = 5.9;
        in.sensors = 3;
        in.rmsTolerance = 1;
        in.modulusTolerance = 0.5;
        in.includeStiff = 'N';
        in.varyDepth = 'N';
        in.varyThickness = 'Y';
        in.varyLayer = 2;
        in.thickness = {5, 12.5, 0, 0, 0};

        v.location = 3;
        v.n = 3;
        v.np = 3;
        v.ns = 3;
        v.load = 9000;
        v.pressure = 82.3;
        v.temperature = 77;
        v.name = {Pad("AC", 10), Pad("Base", 10), Pad("Subgrade", 10), "", "", ""};
        v.thickness = {5, 12, 0, 0, 0, 0};
        v.poisson = {0.35, 0.40, 0.45, 0, 0, 0};
        v.start = {450000, 30000, 12000, 0, 0, 0};
        // The subgrade's limits, 2000 and 60000, do not appear while it is the bottom layer. They
        // are printed once a stiff layer lies below it.
        v.minModulus = {100000, 5000, 2000, 0, 0};
        v.maxModulus = {2000000, 200000, 60000, 0, 0};

        v.outcome = BkOutcome::NotConverged;
        v.iterations = 12;
        v.calls = 57;
        // Together with NotConverged this adds the line naming bestIteration, which moves the
        // lines after it down by one.
        v.restored = true;
        v.bestIteration = 9;
        // The fourth value lies beyond the three layers in use. The layer list of the report
        // leaves it out, while the table row has five modulus columns and prints it.
        v.R = {452000.4, 31000, 11000, 1000000, 0};
        // Corrected modulus is the first layer's modulus times this factor: 452000.4 x 0.8 =
        // 361600.32, printed as 361600.
        v.factor = 0.8;
        v.converged = 'N';

        v.offset = {0, 12, 24};
        v.weight = {1, 0, 1};
        // Deflections are held in inches and printed in mils, so 0.012 becomes 12.00000.
        v.measured = {0.012, 0.008, 0.0};
        v.computed = {0.0118, 0.0082, 0.0031};
        v.hasError = {true, true, false};
        // Errors are fractions of the measured value, positive where the measured one is larger:
        // (0.012 - 0.0118) / 0.012 = 1/60, printed as 1.67 per cent.
        v.error = {1.0 / 60.0, -0.025, 0};
        // These sums are in per cent already, unlike the fractions in v.error: 1.66667 + 2.5 =
        // 4.16667, and half of that is the value of abs.
        v.ars = 4.16667;
        v.abs = 2.083335;
        v.rms = 2.12453;
    }

    BkRunData run;
    BkLocationValues v;
};

TEST_F(LocationReport, HeaderWithoutStiffLayer) {
    BkStringSink out;
    WriteLocationHeader(out, run, v);
    // The temperature unit holds the single byte 0xF8. Its literal is split after the escape
    // because F is itself a hex digit and would be read as part of it; the C of the SI label has
    // the same problem.
    const std::vector<std::string> expected = {
        B(10) + std::string(63, '*'),
        B(10) + "Test Location   3",
        B(10) + "Load                   :    9000.00 lbs    ",
        B(10) + "Load Radius            :       5.90 inches ",
        B(10) + "Pressure               :      82.30 psi    ",
        B(10) +
            "Temperature            :      77.00 \xF8"
            "F     ",
        "",
        B(9) + "Layer   Layer            Poisson's     Seed        Min.       Max. ",
        B(10) + "No.    Name   Thickness   Ratio      Modulus    Modulus    Modulus",
        B(27) + "(in)" + B(17) + "(psi)" + B(6) + "(psi)" + B(6) + "(psi)",
        B(9) + std::string(67, '-'),
        B(11) + "1 AC            5.0      .35" + B(6) + "   450000.    100000.    2000000.",
        B(11) + "2 Base         12.0      .40" + B(6) + "    30000.      5000.     200000.",
        B(11) + "3 Subgrade    semi-inf.  .45" + B(6) + "    12000.",
        "",
        "",
    };
    EXPECT_EQ(out.lines, expected);
}

TEST_F(LocationReport, HeaderWithStiffLayerAndTitlesOfTheBasinCodes) {
    run.in.includeStiff = 'Y';
    run.in.varyDepth = 'y';
    run.in.stiffDepth = 180;
    // With a fourth layer the subgrade is no longer at the bottom: it prints a thickness and its
    // modulus range, and the stiff layer's row takes over the semi-infinite mark.
    v.n = 4;
    v.name[3] = kStiffLayerName;
    v.poisson[3] = 0.3;
    v.start[3] = 2000000;
    v.thickness[2] = 150.5;
    BkStringSink out;
    WriteLocationHeader(out, run, v);
    // The plain header has 16 lines. The stiff layer adds its own row, the depth line, the
    // varied-or-fixed line and two more, which makes 21. The assertion ends the test before an
    // index could run past the end.
    ASSERT_EQ(out.lines.size(), 21u);
    EXPECT_EQ(out.lines[13], B(11) + "3 Subgrade    150.5      .45" + B(6) + "    12000.      2000.      60000.");
    EXPECT_EQ(out.lines[14], B(11) + "4 Stiff       semi-inf.  .30" + B(6) + "  2000000.");
    EXPECT_EQ(out.lines[15], "");
    EXPECT_EQ(out.lines[16], "");
    EXPECT_EQ(out.lines[17], B(10) + "Stiff Layer Depth (initial value)  :       180. inches ");
    EXPECT_EQ(out.lines[18], B(10) + "Depth Varied or Fixed              :     Varied");
    // An answer other than Y/y/N/n writes no varied-or-fixed line.
    run.in.varyDepth = '?';
    BkStringSink other;
    WriteLocationHeader(other, run, v);
    EXPECT_EQ(other.lines.size(), 20u);

    struct Title {
        int code;
        std::vector<std::string> lines;
    };
    // The representative title takes its location from run.u, the individual one from the argument
    // 3 passed below. The range 3 to 4 is in.first to in.last.
    run.u = 7;
    const Title titles[] = {
        {kBasinRepresentative,
         {B(10) + "Backcalculated at test location   7.", B(10) + "(Representative of test locations   3 to   4.)"}},
        {kBasinAverage, {B(10) + "Backcalculated from average basin of test locations   3 to   4."}},
        {kBasinIndividual, {B(10) + "Test Location   3"}},
    };
    for (const Title& t : titles) {
        run.in.basinCode = t.code;
        BkStringSink title;
        WriteLocationTitle(title, run, 3);
        // One line comes before the title text, so the comparison starts at the second line.
        // Asserting the size first also keeps begin() + 1 within the vector.
        ASSERT_EQ(title.lines.size(), t.lines.size() + 1) << t.code;
        EXPECT_EQ(std::vector<std::string>(title.lines.begin() + 1, title.lines.end()), t.lines);
    }
}

TEST_F(LocationReport, ResultsOfALocationThatDidNotConverge) {
    BkStringSink out;
    WriteLocationResults(out, run, v);
    const std::vector<std::string> expected = {
        B(10) + "BACKCALCULATED RESULTS",
        B(10) + "Status of Convergence:  ",
        B(12) + "Did Not Converge After 12 Iterations",
        B(12) + "Lowest RMS Achieved After  9 Iterations",
        "",
        B(9) + "Layer No.   Layer Name      Modulus (psi)",
        B(9) + std::string(41, '-'),
        B(11) + "1" + B(9) + "AC        " + B(5) + "    452000.",
        B(11) + "2" + B(9) + "Base      " + B(5) + "     31000.",
        B(11) + "3" + B(9) + "Subgrade  " + B(5) + "     11000.",
        "",
        B(10) + "Uncorrected AC Modulus (Asphalt Inst. Eqn.)     :       452000. psi    ",
        B(10) + "Corrected AC Modulus (Asphalt Inst. Eqn.)       :       361600. psi    ",
        "",
        B(10) + "Estimated Thickness of Layer 2           :  12.50 inches ",
        "",
        B(10) + "Total Number of Calls to Chevronx   :    57",
        B(10) + "No. of Iterations                   :    12",
    };
    EXPECT_EQ(out.lines, expected);
}

// Takes one location through the three outcomes and checks the lines that depend on them. An empty
// acLine stands for an outcome that prints two empty lines in place of the two AC modulus lines.
TEST_F(LocationReport, StatusLinesOfEachOutcomeAndFieldsThatOverflow) {
    struct Case {
        BkOutcome outcome;
        int iterations;
        bool restored;
        std::string status;
        std::string acLine;  // empty: none
    };
    const Case cases[] = {
        {BkOutcome::RmsConverged, 4, false, B(12) + "RMS error of deflections is less than   1.00 %",
         B(10) + "Uncorrected AC Modulus :       452000. psi    "},
        {BkOutcome::ModuliConverged, 4, false, B(12) + "All moduli increments are less than   0.50 %",
         B(10) + "Uncorrected AC Modulus :       452000. psi    "},
        // A count too wide for its field is written as asterisks.
        {BkOutcome::NotConverged, 123, false, B(12) + "Did Not Converge After ** Iterations", ""},
    };
    run.in.varyThickness = 'N';
    for (const Case& c : cases) {
        v.outcome = c.outcome;
        v.iterations = c.iterations;
        v.restored = c.restored;
        BkStringSink out;
        WriteLocationResults(out, run, v);
        EXPECT_EQ(out.lines[2], c.status);
        // Without a restored iteration there is no line about the lowest RMS, so the empty line
        // follows the status at once and the first layer's row is at index 6.
        EXPECT_EQ(out.lines[3], "");
        const std::string& ac = out.lines[10];
        if (c.acLine.empty()) {
            EXPECT_EQ(ac, "");
            EXPECT_EQ(out.lines[11], "");
        } else {
            EXPECT_EQ(ac, c.acLine);
            EXPECT_EQ(out.lines[11], B(10) + "Corrected AC Modulus   :       361600. psi    ");
        }
        // The count has six characters here, so 123 fits, although the same count overflows the
        // two characters of the status line.
        EXPECT_EQ(out.lines.back(), B(10) + "No. of Iterations                   :" +
                                        (c.iterations > 99 ? std::string("   123") : "     4"));
    }
    // A modulus of 11 digits fills its field with asterisks.
    v.R[0] = 1.0e11;
    v.outcome = BkOutcome::RmsConverged;
    BkStringSink out;
    WriteLocationResults(out, run, v);
    // The field is 11 characters wide, and 1.0e11 written with its decimal point needs 13. Index 6
    // is still the first layer because restored stayed false after the last case.
    EXPECT_EQ(out.lines[6], B(11) + "1" + B(9) + "AC        " + B(5) + std::string(11, '*'));
}

TEST_F(LocationReport, DeflectionTableErrorLinesAndTableRow) {
    BkStringSink out;
    WriteDeflectionTable(out, run, v);
    // Sensor 2 has weight 0 and still gets its computed value and difference; the weight does not
    // hide a row.
    const std::vector<std::string> expected = {
        "",
        B(10) + "Deflections (mils   )",
        B(10) + "Sensor No.  Offset  Weight  Measured   Calculated  % Difference",
        B(10) + std::string(63, '-'),
        B(12) + " 1" + B(6) + "    0.0" + B(2) + "  1.0" + B(2) + "  12.00000" + B(3) + "  11.80000" + B(3) + "   1.67",
        B(12) + " 2" + B(6) + "   12.0" + B(2) + "  0.0" + B(2) + "   8.00000" + B(3) + "   8.20000" + B(3) + "  -2.50",
        // A measured 0 has no relative error.
        B(12) + " 3" + B(6) + "   24.0" + B(2) + "  1.0" + B(2) + "   0.00000" + B(3) + "   3.10000" + B(3) + "    n/a",
        "",
        B(10) + "ARS(%):     4.1667",
        B(10) + "ABS(%):     2.0833",
        B(10) + "RMS(%):     2.1245",
        "",
    };
    EXPECT_EQ(out.lines, expected);

    BkStringSink table;
    WriteTableRow(table, run, v);
    // The row has seven deflection columns even though the run has three sensors, and the unused
    // ones are filled with zeros. After the temperature come five moduli, the stiff layer depth,
    // the RMS and the flag.
    const std::string row =
        "  3\t   9000.00\t  12.00000\t   8.00000\t   0.00000\t   0.00000\t"
        "   0.00000\t   0.00000\t   0.00000\t     77.00\t   452000.\t"
        "    31000.\t    11000.\t  1000000.\t        0.\t        0.\t"
        "    2.1245\tN";
    ASSERT_EQ(table.lines.size(), 1u);
    EXPECT_EQ(table.lines[0], row);

    // Ten sensors give ten deflection columns; the flag still ends the row.
    run.in.sensors = 10;
    BkStringSink wide;
    WriteTableRow(wide, run, v);
    int tabs = 0;
    for (char ch : wide.lines[0]) tabs += ch == '\t';
    // Location and load make 2 tabs, the deflections 10, the temperature 1, the moduli 5, stiff
    // depth and RMS 2, which is 20 in all.
    EXPECT_EQ(tabs, 2 + 10 + 1 + 5 + 2);  // every item but the flag
    EXPECT_EQ(wide.lines[0].back(), 'N');
}

TEST_F(LocationReport, AnSIRunPrintsConvertedValuesUnderSILabels) {
    // Only the units code changes. The values in v stay in English units, so the conversion has to
    // happen while the lines are written.
    run.in.units = kUnitsSI;
    BkStringSink out;
    WriteLocationHeader(out, run, v);
    // 9000 lb x 4.448222 = 40033.998 N; 5.9 in x 25.4 = 149.86 mm;
    // 82.3 psi x 6.894757 = 567.4385 kPa; 77 F = 25 C.
    EXPECT_EQ(out.lines[2], B(10) + "Load                   :   40034.00 Newtons");
    EXPECT_EQ(out.lines[3], B(10) + "Load Radius            :     149.86 mm     ");
    EXPECT_EQ(out.lines[4], B(10) + "Pressure               :     567.44 kPa    ");
    EXPECT_EQ(out.lines[5], B(10) +
                                "Temperature            :      25.00 \xF8"
                                "C     ");
    EXPECT_EQ(out.lines[9], B(27) + "(mm)" + B(17) + "(kPa)" + B(6) + "(kPa)" + B(6) + "(kPa)");
    // 450000 psi = 3102640.65 kPa; 5 in = 127.0 mm.
    EXPECT_EQ(out.lines[11], B(11) + "1 AC          127.0      .35" + B(6) + "  3102641.    689476.   13789514.");

    BkStringSink table;
    WriteDeflectionTable(table, run, v);
    // 12 mils x 25.4 = 304.8 microns.
    EXPECT_EQ(table.lines[1], B(10) + "Deflections (microns)");
    // Compares the first 46 characters, which end with the measured column. The widths are added
    // up in the order of the columns: indent, number, gap, offset, gap, weight, gap, measured
    // value.
    EXPECT_EQ(table.lines[4].substr(0, 12 + 2 + 6 + 7 + 2 + 5 + 2 + 10),
              B(12) + " 1" + B(6) + "    0.0" + B(2) + "  1.0" + B(2) + " 304.80000");
}

TEST(LocationFailure, ReportsTheReasonAndThatNoResultIsKept) {
    BkLocationValues v;
    v.outcome = BkOutcome::Failed;
    BkStringSink out;
    WriteLocationFailure(out, v, "The forward model refused a run.");
    const std::vector<std::string> expected = {
        B(10) + "BACKCALCULATION FAILED",
        B(10) + "The forward model refused a run.",
        B(10) + "No results are kept for this location; the run goes on.",
        "",
    };
    EXPECT_EQ(out.lines, expected);
    // A refused location differs from a failed one in the heading, which is the line compared
    // here.
    v.outcome = BkOutcome::Refused;
    BkStringSink refused;
    WriteLocationFailure(refused, v, "x");
    EXPECT_EQ(refused.lines[0], B(10) + "BACKCALCULATION NOT POSSIBLE");
}

}  // namespace
}  // namespace zk::rendal
