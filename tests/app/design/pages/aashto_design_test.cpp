// The AASHTO 1993 flexible pavement design, with the Radixa routines linked
// in directly. Structural numbers are checked against the design equation
// solved here independently (double precision, plain bisection) and
// against the Guide's published values; thicknesses against the layer
// rules worked out by hand.
#include "app/design/pages/aashto_design.h"
#include "libs/numerics/radixa.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// --------------------------------------------------------------------------
// The design equation of the 1993 Guide, solved by bisection.

constexpr double kZ95 = -1.6448536269514722;  // standard normal deviate, R = 95 %

double Equation(double sn, double w18, double zr, double so, double dpsi, double mr) {
    const double x = sn + 1.0;
    return zr * so + 9.36 * std::log10(x) - 0.20 + std::log10(dpsi / 2.7) / (0.40 + 1094.0 / std::pow(x, 5.19)) +
           2.32 * std::log10(mr) - 8.07 - std::log10(w18);
}

double RequiredSN(double w18, double zr, double so, double dpsi, double mr) {
    double lo = 0.0, hi = 10.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (Equation(mid, w18, zr, so, dpsi, mr) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The routines linked statically, as the loaded library hands them out.
const RadixaRoutines kStatic{&ZeroIn, &PNI};
CAashtoDesign::RadixaSource Static() {
    return [] { return &kStatic; };
}

// The design with its dialog hooks recorded.
class Design : public CAashtoDesign {
public:
    int focused = 0;
    int reports = 0;

protected:
    void FocusControl(int id) override { focused = id; }
    void WriteOutput() override {
        ++reports;
        m_state = (m_state & ~kStateReportPending) | kStateReportStarted;
    }
};

// Layer coefficients of the default structure by the correlations, worked
// out by hand: asphalt 0.40 log10(E / 435000) + 0.44, base 0.249 log10(E)
// - 0.977, subbase 0.227 log10(E) - 0.839.
constexpr double kA390000 = 0.4210301;  // asphalt, 390000 psi
constexpr double kA275000 = 0.3603374;  // asphalt, 275000 psi
constexpr double kA30000 = 0.1378032;   // base, 30000 psi
constexpr double kA13500 = 0.0985858;   // subbase, 13500 psi

// The new document's structure (4 layers) as the design dialog opens it:
// coefficients from the moduli, the thickness of row 2 blank, a design
// ESAL of one million.
void OpenDefault(CAashtoDesign& d, float esal = 1e6f) {
    d.m_data.m_layerCount = 4;
    d.m_data.SetDefaults(0);
    d.m_pi = d.m_data.m_pi;
    d.m_pt = d.m_data.m_pt;
    d.m_reliability = d.m_data.m_reliability;
    d.m_so = d.m_data.m_so;
    d.m_roadbedModulus = d.m_data.m_modulus[5];
    for (int r = 0; r <= 4; ++r) {
        d.SyncModulusAndCoeff(0, r);
        d.m_thicknessCell[r].SetValue(d.m_data.m_thickness[r]);
    }
    d.m_thicknessCell[2].Text().clear();
    d.m_esalCell.SetValue(esal);
}

// ==========================================================================
// The residual and the structural numbers it gives.

struct SnCase {
    double w18, reliability, so, pi, pt, mr;
    double published;  // the Guide's value
    double tolerance;  // of the published figure
};

TEST(AashtoStructuralNumber, AgreesWithTheEquationSolvedIndependently) {
    const SnCase cases[] = {
        // The Guide's flexible pavement design example: SN 5.0 (nomograph).
        {5e6, 95, 0.35, 4.4, 2.5, 5000, 5.0, 0.05},
        // W18 one million, R 95 %, So 0.49, Pi 4.5, Pt 2.5.
        {1e6, 95, 0.49, 4.5, 2.5, 5000, 4.21, 0.005},
        {1e6, 95, 0.49, 4.5, 2.5, 30000, 2.20, 0.005},
        {1e6, 95, 0.49, 4.5, 2.5, 390000, 0.68, 0.005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mr);
        Design d;
        d.m_data.m_layerCount = 2;  // rows 0..2 over the roadbed
        d.m_pi = static_cast<float>(c.pi);
        d.m_pt = static_cast<float>(c.pt);
        d.m_reliability = static_cast<float>(c.reliability);
        d.m_so = static_cast<float>(c.so);
        d.m_roadbedModulus = static_cast<float>(c.mr);
        for (int r = 0; r < 3; ++r) {
            d.m_data.m_modulus[r] = 400000;
            d.m_data.m_layerCoefficient[r] = 0.44f;
            d.m_data.m_drainage[r] = 1.0f;
            d.m_thicknessCell[r].SetValue(1.0f);
        }
        d.m_data.m_modulus[3] = static_cast<float>(c.mr);
        d.m_esalCell.SetValue(static_cast<float>(c.w18));
        zk::test::MessageRecorder none;
        ASSERT_TRUE(d.OnCalculate(Static()));
        const double exact = RequiredSN(c.w18, kZ95, c.so, c.pi - c.pt, c.mr);
        EXPECT_NEAR(d.m_snRequired, exact, 2e-4);
        EXPECT_NEAR(d.m_snRequired, c.published, c.tolerance);
    }
}

TEST(AashtoStructuralNumber, ResidualInSinglePrecisionMatchesTheEquation) {
    // Two rows solved at the reliability where ZR is 0 and at 99 %: the
    // residual the root finder sees has its root where the equation has.
    for (double reliability : {50.0, 99.0}) {
        const double zr = reliability == 50.0 ? 0.0 : -2.3263478740408408;
        Design d;
        OpenDefault(d);
        d.m_reliability = static_cast<float>(reliability);
        zk::test::MessageRecorder none;
        ASSERT_TRUE(d.OnCalculate(Static()));
        EXPECT_NEAR(d.m_snRequired, RequiredSN(1e6, zr, 0.49, 2.0, 5000), 2e-4) << reliability;
    }
}

// ==========================================================================
// Thicknesses of the rows.

TEST(AashtoDesignRows, DefaultDocumentDesignsTheBaseCourseOfTheFirstLayer) {
    Design d;
    OpenDefault(d);
    zk::test::MessageRecorder none;
    ASSERT_TRUE(d.OnCalculate(Static()));
    EXPECT_EQ(d.m_designRow, 2);

    // Worked by hand: rows 0, 1 (above the design row) and 3, 4 (below it)
    // keep their thicknesses; row 2 takes what the roadbed still needs.
    const double sn = RequiredSN(1e6, kZ95, 0.49, 2.0, 5000);
    const double others = 1.5 * kA390000 + 2.0 * kA390000 + 6.0 * kA30000 + 18.0 * kA13500;
    const double row2 = (sn - others) / kA275000;
    ASSERT_GT(row2, 0.0);
    const float want[5] = {1.5f, 2.0f, static_cast<float>(row2), 6.0f, 18.0f};
    for (int r = 0; r < 5; ++r) EXPECT_NEAR(d.m_data.m_calcThickness[r], want[r], 1e-3) << r;
    EXPECT_NEAR(d.m_snRequired, sn, 2e-4);
    EXPECT_NEAR(d.m_snCalculated, sn, 2e-4);
    // The cells: thickness and the structural number each row provides.
    EXPECT_EQ(d.m_calcThicknessCell[0].Text(), "1.50");
    EXPECT_EQ(d.m_calcThicknessCell[4].Text(), "18.00");
    EXPECT_NEAR(std::stod(d.m_calcSNCell[3].Text()), 6.0 * kA30000, 0.006);
    EXPECT_NEAR(std::stod(d.m_calcSNCell[2].Text()), row2 * kA275000, 0.006);
    EXPECT_TRUE(d.m_calcSNCell[5].Text().empty());  // beyond the layers
    EXPECT_EQ(d.m_state, CAashtoDesign::kStateCalculated | CAashtoDesign::kStateReportPending);
}

TEST(AashtoDesignRows, DeepestBlankRowIsDesignedAndBlankRowsAboveGetTheirOwnNeed) {
    Design d;
    OpenDefault(d);
    d.m_thicknessCell[0].Text() = "   ";  // blank too, above the design row
    d.m_thicknessCell[3].Text() = "";     // the deepest blank row
    d.m_thicknessCell[2].SetValue(1.0f);
    d.m_data.m_thickness[2] = 1.0f;
    zk::test::MessageRecorder none;
    ASSERT_TRUE(d.OnCalculate(Static()));
    EXPECT_EQ(d.m_designRow, 3);

    // Row 0 over row 1 (390000 psi) needs SN(390000) by itself.
    const double row0 = RequiredSN(1e6, kZ95, 0.49, 2.0, 390000) / kA390000;
    EXPECT_NEAR(d.m_data.m_calcThickness[0], row0, 1e-3);
    // Row 3 makes up the total over the roadbed, the rows above and row 4
    // counted with what they provide.
    const double sn = RequiredSN(1e6, kZ95, 0.49, 2.0, 5000);
    const double provided = row0 * kA390000 + 2.0 * kA390000 + 1.0 * kA275000 + 18.0 * kA13500;
    EXPECT_NEAR(d.m_data.m_calcThickness[3], (sn - provided) / kA30000, 2e-3);
    EXPECT_NEAR(d.m_snCalculated, sn, 2e-4);
    // The row below keeps its thickness.
    EXPECT_EQ(d.m_data.m_calcThickness[4], 18.0f);
}

TEST(AashtoDesignRows, RoundingOnlyRow3BlankRoundsUpAndExceedsTheRequirement) {
    Design d;
    OpenDefault(d);
    d.m_flags = CAashtoDesign::kFlagRound;
    d.m_roundingUnit = 1.0f;
    d.m_thicknessCell[2].SetValue(1.0f);
    d.m_data.m_thickness[2] = 1.0f;
    d.m_thicknessCell[3].Text().clear();
    zk::test::MessageRecorder none;
    ASSERT_TRUE(d.OnCalculate(Static()));

    const double sn = RequiredSN(1e6, kZ95, 0.49, 2.0, 5000);
    const double above = 3.5 * kA390000 + 1.0 * kA275000;
    const double below = 18.0 * kA13500;
    const double exact = (sn - above - below) / kA30000;  // 4.88 in
    ASSERT_GT(exact, 4.0);
    ASSERT_LT(exact, 5.0);
    EXPECT_EQ(d.m_data.m_calcThickness[3], 5.0f);
    EXPECT_NEAR(d.m_snCalculated, above + below + 5.0 * kA30000, 1e-4);
    EXPECT_GT(d.m_snCalculated, d.m_snRequired);
}

TEST(AashtoDesignRows, NoBlankRowOnlyChecksTheStructure) {
    Design d;
    OpenDefault(d);
    d.m_thicknessCell[2].SetValue(0.5f);
    d.m_data.m_thickness[2] = 0.5f;
    zk::test::MessageRecorder none;
    ASSERT_TRUE(d.OnCalculate(Static()));
    EXPECT_EQ(d.m_designRow, CAashtoDesign::kNoDesignRow);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(d.m_data.m_calcThickness[r], d.m_data.m_thickness[r]) << r;
    const double all = 3.5 * kA390000 + 0.5 * kA275000 + 6.0 * kA30000 + 18.0 * kA13500;
    EXPECT_NEAR(d.m_snCalculated, all, 1e-4);
    EXPECT_NEAR(d.m_snRequired, RequiredSN(1e6, kZ95, 0.49, 2.0, 5000), 2e-4);
}

TEST(AashtoDesignRows, SiDocumentGivesTheSameNumbersInMillimetres) {
    Design english;
    OpenDefault(english);
    Design si;
    OpenDefault(si);
    si.m_flags = CAashtoDesign::kFlagSI | CAashtoDesign::kFlagRound;
    english.m_flags = CAashtoDesign::kFlagRound;
    english.m_roundingUnit = 0.5f;
    si.m_roundingUnit = 12.7f;  // the same half inch
    si.m_data.ConvertUnits(1);
    si.m_roadbedModulus = static_cast<float>(5000 * 6.894757);
    const CAASHTOData before = si.m_data;
    zk::test::MessageRecorder none;
    ASSERT_TRUE(english.OnCalculate(Static()));
    ASSERT_TRUE(si.OnCalculate(Static()));

    EXPECT_NEAR(si.m_snRequired, english.m_snRequired, 1e-5);
    EXPECT_NEAR(si.m_snCalculated, english.m_snCalculated, 1e-5);
    EXPECT_EQ(english.m_data.m_calcThickness[2], 0.5f);  // 0.37 in rounded up
    for (int r = 0; r < 5; ++r)
        EXPECT_NEAR(si.m_data.m_calcThickness[r], english.m_data.m_calcThickness[r] * 25.4, 1e-3) << r;
    EXPECT_EQ(si.m_calcThicknessCell[2].Text(), "12.70");
    // The inputs are not moved by the computation.
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(si.m_data.m_thickness[r], before.m_thickness[r]) << r;
        EXPECT_EQ(si.m_data.m_modulus[r], before.m_modulus[r]) << r;
    }
    EXPECT_EQ(si.m_roadbedModulus, static_cast<float>(5000 * 6.894757));
}

TEST(AashtoDesignRows, TrafficTheSupportCarriesAloneNeedsNoStructure) {
    // Over 390000 psi a few hundred ESALs need no structural number at all
    // (the residual is positive at SN 0); the row then needs nothing.
    Design d;
    OpenDefault(d, 500.0f);
    d.m_thicknessCell[0].Text().clear();  // blank above the design row (2)
    ASSERT_GT(Equation(0.0, 500, kZ95, 0.49, 2.0, 390000), 0.0);
    zk::test::MessageRecorder none;
    ASSERT_TRUE(d.OnCalculate(Static()));
    EXPECT_EQ(d.m_designRow, 2);
    EXPECT_EQ(d.m_data.m_calcThickness[0], 0.0f);
    EXPECT_EQ(d.m_calcSNCell[0].Text(), " 0.00");
    // The design row still makes up the total over the roadbed.
    const double sn = RequiredSN(500, kZ95, 0.49, 2.0, 5000);
    const double others = 2.0 * kA390000 + 6.0 * kA30000 + 18.0 * kA13500;
    EXPECT_NEAR(d.m_snRequired, sn, 2e-4);
    EXPECT_NEAR(d.m_data.m_calcThickness[2], std::max(0.0, (sn - others) / kA275000), 1e-3);
}

// ==========================================================================
// Inputs the equation cannot take: reported, the record unchanged, and
// the results of earlier inputs cleared from beside them.

struct Refusal {
    const char* name;
    void (*spoil)(CAashtoDesign&);
    const char* text;  // part of the message
};

const Refusal kRefusals[] = {
    {"R100", [](CAashtoDesign& d) { d.m_reliability = 100.0f; }, "Reliability must be"},
    {"R0", [](CAashtoDesign& d) { d.m_reliability = 0.0f; }, "Reliability must be"},
    {"PiEqualsPt", [](CAashtoDesign& d) { d.m_pt = d.m_pi; }, "Initial serviceability"},
    {"PiBelowPt", [](CAashtoDesign& d) { d.m_pi = 2.0f; }, "Initial serviceability"},
    {"RoadbedZero", [](CAashtoDesign& d) { d.m_roadbedModulus = 0.0f; }, "Modulus must be greater than 0."},
    {"RowModulusZero", [](CAashtoDesign& d) { d.m_data.m_modulus[1] = 0.0f; }, "Modulus must be greater than 0."},
    {"BeyondSn10", [](CAashtoDesign& d) { d.m_esalCell.SetValue(1e30f); }, "No structural number from 0 to 10"},
    {"DesignedRowWithoutCoefficient", [](CAashtoDesign& d) { d.m_data.m_layerCoefficient[2] = 0.0f; },
     "coefficients must be greater than 0"},
    {"DesignedRowWithNegativeDrainage", [](CAashtoDesign& d) { d.m_data.m_drainage[2] = -1.0f; },
     "coefficients must be greater than 0"},
};

TEST(AashtoDesignRefusals, ReportedOnceAndNothingChanges) {
    for (const auto& c : kRefusals) {
        SCOPED_TRACE(c.name);
        Design d;
        OpenDefault(d);
        for (int r = 0; r < 7; ++r) d.m_data.m_calcThickness[r] = 77.0f;
        d.m_snRequired = 1.25f;
        d.m_snCalculated = 1.5f;
        c.spoil(d);
        const CAASHTOData before = d.m_data;
        zk::test::MessageRecorder messages;
        messages.ExpectContaining(c.text, "Input error");
        EXPECT_FALSE(d.OnCalculate(Static()));
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        for (int r = 0; r < 7; ++r) {
            EXPECT_EQ(d.m_data.m_calcThickness[r], 77.0f) << r;
            EXPECT_TRUE(d.m_calcThicknessCell[r].Text().empty()) << r;
        }
        EXPECT_EQ(d.m_snRequired, 0.0f);
        EXPECT_EQ(d.m_snCalculated, 0.0f);
        EXPECT_FALSE(d.HasResults());
        EXPECT_EQ(d.m_state, 0);
        EXPECT_EQ(d.m_designRow, CAashtoDesign::kNoDesignRow);
        for (int r = 0; r < 7; ++r) {
            EXPECT_EQ(d.m_data.m_thickness[r], before.m_thickness[r]) << r;
            EXPECT_EQ(d.m_data.m_modulus[r], before.m_modulus[r]) << r;
        }
    }
}

TEST(AashtoDesignRefusals, MissingLibraryComputesNothing) {
    Design d;
    OpenDefault(d);
    int asked = 0;
    zk::test::MessageRecorder none;
    EXPECT_FALSE(d.OnCalculate([&]() -> const RadixaRoutines* {
        ++asked;
        return nullptr;
    }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(d.m_state, 0);
    EXPECT_TRUE(d.m_calcThicknessCell[0].Text().empty());
}

TEST(AashtoDesignRefusals, LibraryIsNotAskedForWhenTheEsalIsRefused) {
    Design d;
    OpenDefault(d);
    d.m_esalCell.Text().clear();
    int asked = 0;
    zk::test::MessageRecorder messages;
    messages.Expect("Number of 18-kip ESALs must be greater than 0.", "Input error");
    EXPECT_FALSE(d.OnCalculate([&] {
        ++asked;
        return &kStatic;
    }));
    EXPECT_EQ(asked, 0);
}

// ==========================================================================
// Rounding of thicknesses.

TEST(AashtoRoundThickness, NearestAboveTheDesignRowUpwardAtAndBelowIt) {
    struct Case {
        float x;
        int row;
        float want;
    };
    const Case cases[] = {
        {2.5f, 1, 3.0f},                    // a tie above the design row goes up
        {2.4f, 1, 2.0f},                    // nearest
        {2.6f, 1, 3.0f}, {2.1f, 3, 3.0f},   // the design row: always up
        {2.1f, 5, 3.0f},                    // below it: up as well
        {2.0f, 3, 2.0f},                    // a multiple stays
        {0.0f, 3, 0.0f}, {-0.4f, 1, 0.0f},  // negative results are the caller's to clamp
    };
    Design d;
    d.m_flags = CAashtoDesign::kFlagRound;
    d.m_roundingUnit = 1.0f;
    d.m_designRow = 3;
    for (const auto& c : cases) EXPECT_FLOAT_EQ(d.RoundThickness(c.x, c.row), c.want) << c.x << " row " << c.row;

    // Half-inch unit: 1.3 is nearer 1.5; at the design row 1.1 goes to 1.5.
    d.m_roundingUnit = 0.5f;
    EXPECT_FLOAT_EQ(d.RoundThickness(1.3f, 0), 1.5f);
    EXPECT_FLOAT_EQ(d.RoundThickness(1.2f, 0), 1.0f);
    EXPECT_FLOAT_EQ(d.RoundThickness(1.1f, 3), 1.5f);
}

TEST(AashtoRoundThickness, UnitsAndTheCasesWithoutRounding) {
    Design d;
    d.m_designRow = 3;
    d.m_roundingUnit = 1.0f;
    EXPECT_EQ(d.RoundThickness(2.4f, 1), 2.4f);  // rounding off
    d.m_flags = CAashtoDesign::kFlagRound | CAashtoDesign::kFlagSI;
    d.m_roundingUnit = 25.4f;  // mm: one inch
    EXPECT_NEAR(d.RoundThickness(2.1f, 3), 3.0f, 1e-6);
    d.m_roundingUnit = 10.0f;  // 10 mm = 0.3937 in: 2.1 in is 5.33 units, up to 6
    EXPECT_NEAR(d.RoundThickness(2.1f, 3), 6 * 10.0 / 25.4, 1e-5);
    d.m_flags = CAashtoDesign::kFlagRound;
    for (float unit : {0.0f, -1.0f, NAN}) {
        d.m_roundingUnit = unit;
        EXPECT_EQ(d.RoundThickness(2.4f, 1), 2.4f) << unit;  // no unit to round to
    }
}

// ==========================================================================
// Modulus and layer coefficient kept in step.

TEST(AashtoSync, CorrelationsGiveThePublishedCoefficients) {
    Design d;
    d.m_data.m_layerCount = 4;
    const float moduli[5] = {435000, 390000, 275000, 30000, 13500};
    const double want[5] = {0.44, kA390000, kA275000, kA30000, kA13500};
    for (int r = 0; r < 5; ++r) {
        d.m_data.m_modulus[r] = moduli[r];
        d.SyncModulusAndCoeff(0, r);
        EXPECT_NEAR(d.m_data.m_layerCoefficient[r], want[r], 1e-6) << r;
        // And back: the modulus the coefficient stands for.
        d.m_data.m_modulus[r] = 1.0f;
        d.SyncModulusAndCoeff(1, r);
        EXPECT_NEAR(d.m_data.m_modulus[r], moduli[r], moduli[r] * 1e-6) << r;
    }
    // In SI the modulus is in kPa and the coefficient the same.
    d.m_flags = CAashtoDesign::kFlagSI;
    d.m_data.m_modulus[0] = static_cast<float>(435000 * 6.894757);
    d.SyncModulusAndCoeff(0, 0);
    EXPECT_NEAR(d.m_data.m_layerCoefficient[0], 0.44, 1e-6);
    d.m_data.m_layerCoefficient[0] = 0.40f;  // 0.1 below: 10^-0.1 of 435000 psi
    d.SyncModulusAndCoeff(1, 0);
    EXPECT_NEAR(d.m_data.m_modulus[0], 435000 * std::pow(10.0, -0.1) * 6.894757, 0.5);
}

TEST(AashtoSync, WhichRowsFollowWhichCorrelationByLayerCount) {
    // 'A' asphalt, 'B' base, 'S' subbase, '-' untouched; rows 0..6.
    struct Case {
        int n;
        const char* rows;
    };
    const Case cases[] = {
        {2, "AAA----"}, {3, "AAAB---"}, {4, "AAABS--"}, {5, "AAA-BS-"}, {6, "AAA--SA"},
    };
    const double e = 100000.0;  // one modulus for all, so the three coefficients differ
    const double coef[3] = {0.40 * std::log10(e / 435000.0) + 0.44, 0.249 * std::log10(e) - 0.977,
                            0.227 * std::log10(e) - 0.839};
    for (const auto& c : cases) {
        Design d;
        d.m_data.m_layerCount = c.n;
        for (int r = 0; r < 7; ++r) {
            d.m_data.m_modulus[r] = static_cast<float>(e);
            d.m_data.m_layerCoefficient[r] = 9.0f;
            d.SyncModulusAndCoeff(0, r);
            const char k = c.rows[r];
            const double want = k == 'A' ? coef[0] : k == 'B' ? coef[1] : k == 'S' ? coef[2] : 9.0;
            EXPECT_NEAR(d.m_data.m_layerCoefficient[r], want, 1e-6) << "n " << c.n << " row " << r;
            // Typing a coefficient leaves the modulus of an untouched row.
            d.m_data.m_layerCoefficient[r] = 0.2f;
            d.SyncModulusAndCoeff(1, r);
            if (k == '-')
                EXPECT_EQ(d.m_data.m_modulus[r], static_cast<float>(e)) << "n " << c.n << " row " << r;
            else
                EXPECT_NE(d.m_data.m_modulus[r], static_cast<float>(e));
        }
    }
}

TEST(AashtoSync, ValuesTheCorrelationCannotTakeAreLeftAlone) {
    Design d;
    d.m_data.m_layerCount = 4;
    d.m_data.m_layerCoefficient[0] = 0.3f;
    for (float e : {0.0f, -5.0f, NAN}) {
        d.m_data.m_modulus[0] = e;
        d.SyncModulusAndCoeff(0, 0);
        EXPECT_EQ(d.m_data.m_layerCoefficient[0], 0.3f) << e;
    }
    d.m_data.m_modulus[3] = 30000.0f;
    d.m_data.m_layerCoefficient[3] = 100.0f;  // 10^((100 + 0.977) / 0.249): beyond any float
    d.SyncModulusAndCoeff(1, 3);
    EXPECT_EQ(d.m_data.m_modulus[3], 30000.0f);
    d.SyncModulusAndCoeff(0, 9);  // no such row
    d.SyncModulusAndCoeff(0, -1);
}

// ==========================================================================
// The design ESAL and the acceptance of a design.

TEST(AashtoCheckEsal, AboveZeroIsTakenAndShownBack) {
    Design d;
    d.m_esalCell.Text() = " 2500000";
    zk::test::MessageRecorder none;
    EXPECT_TRUE(d.CheckESAL());
    EXPECT_EQ(d.m_data.m_esal, 2.5e6f);
    EXPECT_EQ(d.m_esalCell.Text(), "2500000.00");
}

TEST(AashtoCheckEsal, RefusedValueFallsBackOnlyToAnAcceptedUsableEsal) {
    struct Case {
        const char* text;
        std::uint32_t flags;
        float stored;
        bool goesOn;
        const char* cell;
    };
    const Case cases[] = {
        {"", 0, 0.0f, false, ""},   // new design: empty cell, focus
        {"0", 0, 3e6f, false, ""},  // nothing accepted yet (stored from the ESAL page)
        {"-5", CAashtoDesign::kFlagAccepted, 3e6f, true, "3000000.00"},  // the accepted design's ESAL
        {"abc", CAashtoDesign::kFlagAccepted, 0.0f, false, ""},          // nothing usable to go on with
        {"", CAashtoDesign::kFlagAccepted, -2.0f, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Design d;
        d.m_flags = c.flags;
        d.m_data.m_esal = c.stored;
        d.m_esalCell.Text() = c.text;
        zk::test::MessageRecorder messages;
        messages.Expect("Number of 18-kip ESALs must be greater than 0.", "Input error");
        EXPECT_EQ(d.CheckESAL(), c.goesOn);
        EXPECT_EQ(messages.Messages().at(0).icon, zk::MsgIcon::Error);
        EXPECT_EQ(d.m_esalCell.Text(), c.cell);
        EXPECT_EQ(d.focused, c.goesOn ? 0 : 1109);
        EXPECT_EQ(d.m_data.m_esal, c.stored);
    }
}

TEST(AashtoAccept, CalculatedThicknessesAreTakenOverAndThePendingReportWritten) {
    Design d;
    OpenDefault(d);
    zk::test::MessageRecorder none;
    ASSERT_TRUE(d.OnCalculate(Static()));
    ASSERT_GE(d.m_snCalculated, d.m_snRequired);
    const float row2 = d.m_data.m_calcThickness[2];
    EXPECT_TRUE(d.AcceptDesign());  // met: no question
    EXPECT_EQ(d.m_data.m_thickness[2], row2);
    EXPECT_EQ(d.m_data.m_thickness[4], 18.0f);
    EXPECT_EQ(d.reports, 1);

    // Without a calculation the specified thicknesses stay and no report is due.
    Design quiet;
    OpenDefault(quiet);
    quiet.m_data.m_calcThickness[0] = 9.0f;
    EXPECT_TRUE(quiet.AcceptDesign());
    EXPECT_EQ(quiet.m_data.m_thickness[0], 1.5f);
    EXPECT_EQ(quiet.reports, 0);
}

TEST(AashtoAccept, ADesignThatMeetsTheRequirementIsNotQuestioned) {
    // The design row is sized to the requirement; float rounding of the sum
    // must not turn that into a shortfall.
    int designed = 0;
    for (int k = 0; k < 60; ++k) {
        Design d;
        OpenDefault(d, static_cast<float>(2e5 * std::pow(1.1, k)));
        d.m_thicknessCell[1].Text().clear();
        zk::test::MessageRecorder none;
        ASSERT_TRUE(d.OnCalculate(Static()));
        if (d.m_data.m_calcThickness[2] > 0.0f) ++designed;
        EXPECT_TRUE(d.AcceptDesign()) << k;
    }
    EXPECT_GT(designed, 40);
}

TEST(AashtoAccept, ShortfallAsksAndYesKeepsTheDialog) {
    for (auto answer : {zk::MsgResult::Yes, zk::MsgResult::No}) {
        Design d;
        OpenDefault(d);
        d.m_thicknessCell[2].SetValue(0.0f);  // no design row: the structure is checked only
        zk::test::MessageRecorder messages;
        ASSERT_TRUE(d.OnCalculate(Static()));
        ASSERT_LT(d.m_snCalculated, d.m_snRequired);
        messages.Expect("Calculated SN is less than required SN.\n Click Yes to redesign.", "Warning", answer);
        EXPECT_EQ(d.AcceptDesign(), answer == zk::MsgResult::No);
        messages.Verify();
        EXPECT_EQ(d.reports, answer == zk::MsgResult::No ? 1 : 0);
    }
    // A result that is not a number counts as short.
    Design nan;
    OpenDefault(nan);
    nan.m_snCalculated = NAN;
    zk::test::MessageRecorder messages;
    messages.Expect("Calculated SN is less than required SN.\n Click Yes to redesign.", "Warning", zk::MsgResult::Yes);
    EXPECT_FALSE(nan.AcceptDesign());
}

TEST(AashtoBlankCell, OnlyWhiteSpaceIsBlank) {
    EXPECT_TRUE(CAashtoDesign::IsBlank(""));
    EXPECT_TRUE(CAashtoDesign::IsBlank(" \t "));
    EXPECT_FALSE(CAashtoDesign::IsBlank("0"));
    EXPECT_FALSE(CAashtoDesign::IsBlank("  1.5  "));
}

}  // namespace
