// The solver's input reader on files from the run document's writer and
// on files written by hand: every item in place, English and SI documents
// alike, tolerant line ends and exponents, and damaged files refused with
// a message naming the line.
#include "engines/fe/solver/fe_input_reader.h"
#include "solver_test_files.h"

#include "platform/ftnio.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace zs = zk::fe::solver;
using namespace fe_solver_test;

namespace {

// Runs the reader on text held in memory, so no file is needed. A SolverInputError passes straight
// through: a test that expects success fails on it, and ReadError turns it into text.
std::unique_ptr<zs::RunInput> Read(const std::string& text) {
    auto reader = zk::ftn::RecordReader::FromText(text, "solver input");
    auto in = std::make_unique<zs::RunInput>();
    zs::ReadRunInput(*reader, *in);
    return in;
}

// Gives the refusal message, or "(accepted)" when the text is read without complaint. That marker
// contains none of the message parts the damage table looks for, so a file wrongly let through
// fails its case. Other exception types are not caught here and fail the test themselves.
std::string ReadError(const std::string& text) {
    try {
        Read(text);
    } catch (const zs::SolverInputError& e) {
        return e.what();
    }
    return "(accepted)";
}

}  // namespace

TEST(SolverInput, EveryItemOfADocumentArrivesInItsPlace) {
    const auto in = Read(InputText(ThreeLayerDocument()));
    EXPECT_FLOAT_EQ(in->wheelLoad, 9000.0f);
    EXPECT_FLOAT_EQ(in->tirePressure, 80.0f);
    // Text items have a fixed width and are filled with blanks, so the comparisons include the
    // padding: 256 characters for the path and names, 10 for the route to the trial number, 60 for
    // the description, 3 for the summary flag.
    EXPECT_EQ(in->medPath, Pad("/data/Trial One.med", 256));
    EXPECT_EQ(in->baseName, Pad("Trial One", 256));
    EXPECT_EQ(in->reportName, Pad("Trial One.cxo", 256));
    EXPECT_EQ(in->summaryName, Pad("Trial One.cxs", 256));
    EXPECT_EQ(in->units, zs::kEnglish);
    EXPECT_EQ(in->route, "US-59     ");
    EXPECT_EQ(in->region, "North     ");
    EXPECT_EQ(in->controlSection, "0176-02   ");
    EXPECT_EQ(in->lane, "K1        ");
    EXPECT_EQ(in->jobNo, "J7        ");
    EXPECT_EQ(in->trialNo, "3         ");
    EXPECT_EQ(in->description, Pad("Overlay check...", 60));
    EXPECT_EQ(in->summaryFlag, "y  ");
    EXPECT_TRUE(in->WantsSummary());
    EXPECT_FLOAT_EQ(in->allowableDamage, 0.7f);
    EXPECT_FLOAT_EQ(in->allowableRut, 0.5f);
    EXPECT_FLOAT_EQ(in->airTemperature, 59.0f);
    EXPECT_FLOAT_EQ(in->viscosity, 270.0f);

    // An assertion rather than an expectation, because the checks below read three layers and mean
    // nothing if the count is wrong.
    ASSERT_EQ(in->layerCount, 3);
    const zs::Layer& ac = in->layers[0];
    EXPECT_EQ(ac.type, zs::kAsphalt);
    EXPECT_EQ(ac.name, "Asphalt     ");
    EXPECT_FLOAT_EQ(ac.thickness, 4.0f);
    EXPECT_FLOAT_EQ(ac.modulus, 500000.0f);
    EXPECT_FLOAT_EQ(ac.poisson, 0.35f);
    EXPECT_FLOAT_EQ(ac.density, 145.0f);
    EXPECT_FLOAT_EQ(ac.ko, 0.5f);
    const zs::Layer& base = in->layers[1];
    EXPECT_EQ(base.type, zs::kGranular);
    EXPECT_EQ(base.name, "Crushed ston");  // cut to 12 characters
    EXPECT_FLOAT_EQ(base.thickness, 10.0f);
    EXPECT_FLOAT_EQ(base.frictionAngle, 45.0f);
    EXPECT_FLOAT_EQ(base.density, 125.0f);
    EXPECT_FLOAT_EQ(base.ko, 0.6f);
    EXPECT_FLOAT_EQ(base.k1, 3000.0f);
    EXPECT_FLOAT_EQ(base.k2, 0.5f);
    EXPECT_EQ(base.granularModel, 1);
    const zs::Layer& sg = in->layers[2];
    EXPECT_EQ(sg.type, zs::kCohesive);
    EXPECT_FLOAT_EQ(sg.cohesion, 1000.0f);
    EXPECT_FLOAT_EQ(sg.poisson, 0.45f);
    EXPECT_FLOAT_EQ(sg.frictionAngle, 10.0f);
    EXPECT_FLOAT_EQ(sg.k1, 6.2f);
    EXPECT_FLOAT_EQ(sg.k2, 7680.0f);
    EXPECT_FLOAT_EQ(sg.k3, 1100.0f);
    EXPECT_FLOAT_EQ(sg.k4, 178.0f);

    EXPECT_EQ(in->nHorizontal, 2);
    EXPECT_EQ(in->nVertical, 1);
    // The second of the two horizontal sections lies at the foot of the base: 4 in of asphalt plus
    // 10 in of base is 14.
    EXPECT_FLOAT_EQ(in->sectionDepth[1], 14.0f);
    EXPECT_EQ(in->lateralFactor, 40);
    EXPECT_EQ(in->bottomFlag, 1);
    EXPECT_FLOAT_EQ(in->bottomModulus, 2.0e6f);
    EXPECT_FLOAT_EQ(in->bottomPoisson, 0.45f);
    EXPECT_EQ(in->zoneElements, (std::array<int, 4>{4, 3, 3, 4}));
    EXPECT_EQ(in->layerElements[0], 2);
    EXPECT_EQ(in->layerElements[2], 8);
    // a = sqrt(P / (pi p)) = sqrt(9000 / (80 pi)) = 5.98413 in
    EXPECT_NEAR(in->contactRadius, 5.98413, 1e-5);
    EXPECT_FLOAT_EQ(in->totalThickness, 214.0f);
    // The tolerance is wider than for the radius because the factor 40 also multiplies the
    // rounding of 5.98413: up to 0.000005 x 40 = 0.0002.
    EXPECT_NEAR(in->lateralExtent, 40 * 5.98413, 1e-3);
    EXPECT_EQ(in->sectionScratch1, 14);
}

TEST(SolverInput, AnSIDocumentGivesTheSameRunDataAsItsEnglishTwin) {
    const CCorvexDocData english = ThreeLayerDocument();
    CCorvexDocData si = english;
    // The copy is converted in place, then flagged as SI, and its derived values are refreshed
    // before it is written. Without the flag the file would carry metric numbers under the English
    // units code.
    si.ConvertUnits(1);
    si.m_flags |= kFlagSI;
    si.UpdateDerived(1);
    const auto a = Read(InputText(english));
    const auto b = Read(InputText(si));
    EXPECT_EQ(a->units, zs::kEnglish);
    EXPECT_EQ(b->units, zs::kSI);
    b->units = a->units;
    // Field by field, so a difference names itself.
    EXPECT_EQ(a->wheelLoad, b->wheelLoad);
    // Exact equality, not EXPECT_FLOAT_EQ: a value that goes to SI, through the file's text and
    // back must arrive as the same float as its English twin.
    EXPECT_EQ(a->tirePressure, b->tirePressure);
    EXPECT_EQ(a->allowableRut, b->allowableRut);
    EXPECT_EQ(a->airTemperature, b->airTemperature);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const zs::Layer &x = a->layers[i], &y = b->layers[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.thickness, y.thickness);
        EXPECT_EQ(x.modulus, y.modulus);
        EXPECT_EQ(x.density, y.density);
        EXPECT_EQ(x.cohesion, y.cohesion);
        EXPECT_EQ(x.k1, y.k1);
        // The meaning of k2 depends on the material: the granular base holds the exponent 0.5,
        // which must not be converted, while the cohesive subgrade holds a modulus of 7680.
        // Comparing both layers catches a conversion that ignores the type.
        EXPECT_EQ(x.k2, y.k2);
        EXPECT_EQ(x.k3, y.k3);
        EXPECT_EQ(x.k4, y.k4);
    }
    EXPECT_EQ(a->sectionDepth, b->sectionDepth);
    EXPECT_EQ(a->bottomModulus, b->bottomModulus);
    EXPECT_EQ(a->contactRadius, b->contactRadius);
    EXPECT_EQ(a->totalThickness, b->totalThickness);
    EXPECT_EQ(a->lateralExtent, b->lateralExtent);
}

TEST(SolverInput, HandWrittenFileWithCrLfOldExponentsAndTrailingText) {
    auto lines = HandLines();
    lines[3] = "500000  modulus notes are ignored";  // base name: text keeps all of its line
    lines[19] = "5e+005  the rest of a number's line is ignored";
    lines[31] = "3.0e+003";
    const auto in = Read(Join(lines, "\r\n"));
    EXPECT_EQ(in->baseName, Pad("500000  modulus notes are ignored", 256));
    EXPECT_EQ(in->summaryFlag, "n  ");
    EXPECT_FALSE(in->WantsSummary());
    EXPECT_FLOAT_EQ(in->allowableDamage, 0.0f);
    EXPECT_FLOAT_EQ(in->layers[0].modulus, 500000.0f);
    EXPECT_EQ(in->layers[0].name, "AC          ");  // no carriage return kept
    EXPECT_EQ(in->route, "R1        ");
    EXPECT_FLOAT_EQ(in->layers[1].k1, 3000.0f);
    EXPECT_EQ(in->bottomFlag, 0);
    EXPECT_FLOAT_EQ(in->bottomModulus, 0.0f);

    lines = HandLines();
    // Neither a decimal point nor a two-digit exponent: this must still read as 2000000.
    lines[31] = "2e+006";
    lines[13] = std::string(60, 'd') + "cut";  // description: its first 60 characters
    const auto second = Read(Join(lines));
    EXPECT_FLOAT_EQ(second->layers[1].k1, 2.0e6f);
    EXPECT_EQ(second->description, std::string(60, 'd'));
}

TEST(SolverInput, TenSectionsEachWayAreKept) {
    CCorvexDocData d = ThreeLayerDocument();
    // Ten is the largest count accepted, as eleven is refused in the table below. Index 9 is
    // therefore the last entry: depth 1 + 9 = 10 and radius 0.5 x 9 = 4.5.
    d.m_nHorizontal = d.m_nVertical = 10;
    for (int i = 0; i < 10; ++i) {
        d.m_sectionDepth[i] = 1.0f + i;
        d.m_sectionRadius[i] = 0.5f * i;
    }
    const auto in = Read(InputText(d));
    EXPECT_EQ(in->nHorizontal, 10);
    EXPECT_EQ(in->nVertical, 10);
    EXPECT_FLOAT_EQ(in->sectionDepth[9], 10.0f);
    EXPECT_FLOAT_EQ(in->sectionRadius[9], 4.5f);
    EXPECT_EQ(in->lateralFactor, 40);  // nothing shifted after them
}

// Damaged files and values the tables cannot take: each refused with a
// sentence naming what is wrong.
TEST(SolverInput, DamagedFilesAndOutOfRangeCountsAreRefused) {
    struct Case {
        const char* what;
        int line;              // the line replaced, -1 none
        const char* value;     // its new text
        std::size_t keep;      // lines kept (0 = all)
        const char* expected;  // part of the message
    };
    // Two limits rest on the hand-written mesh. The other three zones have one element each, so
    // 118 gives 118 + 3 = 121 across. With at least four across, 2400 rows in the first layer
    // already make 9600 elements, and the next layer takes the total over the limit.
    const Case cases[] = {
        {"empty file", -1, "", 1000, "record"},
        {"short file", -1, "", 20, "end"},
        {"text for a number", 0, "nine thousand", 0, "record 1"},
        {"real for a count", 15, "2.5", 0, "record 16"},
        {"units code 3", 6, "3", 0, "units code 3 is outside 1 to 2"},
        {"seven layers", 15, "7", 0, "layer count 7 is outside 1 to 6"},
        {"no layers", 15, "0", 0, "layer count 0"},
        {"negative layer count", 15, "-2147483648", 0, "layer count"},
        {"unknown material model", 16, "3", 0, "material model 3"},
        {"eleven horizontal sections", 34, "11", 0, "horizontal sections 11"},
        {"negative vertical sections", 35, "-1", 0, "vertical sections -1"},
        {"zone without elements", 40, "0", 0, "element count 0"},
        {"121 elements across", 40, "118", 0, "121 elements across"},
        {"too many elements", 44, "2400", 0, "elements, more than 9600"},
        {"layer element count beyond the table", 45, "9601", 0, "element count 9601"},
        {"lateral factor inside zone 3", 38, "6", 0, "lateral boundary at 6 contact radii"},
        {"no load radius", 46, "0", 0, "radius of the loaded area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one case's damage does not carry over into the next.
        auto lines = HandLines();
        if (c.line >= 0) lines[c.line] = c.value;
        // The minimum keeps resize from lengthening a short file with empty lines.
        if (c.keep > 0) lines.resize(std::min(c.keep == 1000 ? 0 : c.keep, lines.size()));
        const std::string message = ReadError(Join(lines));
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST(SolverInput, AMissingFileIsNamed) {
    zk::test::ScratchDir dir;
    zs::RunInput in;
    try {
        zs::ReadRunInputFile(dir.File("gone.inp"), in);
        // FAIL records the failure and returns from the test. By default it does not throw, so the
        // handler below cannot mistake it for the expected refusal.
        FAIL() << "accepted";
    } catch (const zs::SolverInputError& e) {
        EXPECT_NE(std::string(e.what()).find("gone.inp cannot be opened"), std::string::npos) << e.what();
    }
}
