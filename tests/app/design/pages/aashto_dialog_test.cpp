// The AASHTO design dialog and its preferences without windows: what the
// dialog shows on opening, the checks when a field is left, a calculation
// through the dialog's cells, acceptance, and the .aso report byte for byte
// against text written out by hand.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/logic/help_ids.h"
#include "app/design/pages/aashto_design_dlg.h"
#include "libs/numerics/radixa.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;
using D = CAashtoDesignDlg;
using P = CAashtoPrefDlg;

const RadixaRoutines kStatic{&ZeroIn, &PNI};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The design equation of the 1993 Guide solved by bisection, in double.
double RequiredSN(double w18, double zr, double so, double dpsi, double mr) {
    auto f = [&](double sn) {
        const double x = sn + 1.0;
        return zr * so + 9.36 * std::log10(x) - 0.20 + std::log10(dpsi / 2.7) / (0.40 + 1094.0 / std::pow(x, 5.19)) +
               2.32 * std::log10(mr) - 8.07 - std::log10(w18);
    };
    double lo = 0.0, hi = 10.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// A new 4-layer document saved as <scratch>/road.asd, its dialog opened
// over fake controls.
class DesignDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.m_route = "I-35";
        doc.m_region = "North";
        doc.m_controlSection = "CS 12";
        doc.m_lane = "1";
        doc.m_jobNo = "J-7";
        doc.m_trialNo = "2";
        doc.m_description = "First line\r\nSecond line";
        doc.SetPathName(dir.File("road.asd"));
    }
    void Open() {
        dlg.LoadFromDocument(doc);
        dlg.m_radixa = [] { return &kStatic; };
        dlg.Attach(&c, &site);
        dlg.Activate();
    }
    std::string Text(int id) { return c.GetText(id); }
    // A dialog of its own over `fields`, opened on the document.
    void OpenOwn(D& own, FakeControls& fields) {
        own.LoadFromDocument(doc);
        own.m_radixa = [] { return &kStatic; };
        own.Attach(&fields, &site);
        own.Activate();
    }
    // As OpenOwn, then a design of 1,000,000 ESALs calculated: its results
    // are for the inputs shown. True when it gave results.
    bool OpenCalculated(D& own, FakeControls& fields) {
        OpenOwn(own, fields);
        fields.Type(D::IDC_ESAL, "1000000");
        own.OnCommand(D::IDC_CALCULATE);
        return own.HasResults();
    }
    // Types into a field and leaves it; true when the entry was taken.
    // Typed over what the field shows, then left as the host leaves it.
    bool Enter(int id, const std::string& text) {
        const std::string before = c.GetText(id);
        c.Type(id, text);
        return dlg.CheckField(id, before);
    }

    zk::test::ScratchDir dir;
    CAashtoDocData doc;
    D dlg;
    FakeControls c;
    FakeSite site;
    zk::test::MessageRecorder messages;
};

TEST_F(DesignDialogTest, NewDocumentOpensWithEmptyEsalAndBlankBaseCourse) {
    Open();
    EXPECT_EQ(Text(D::IDC_ESAL), "");
    EXPECT_EQ(Text(D::kThicknessIds[2]), "");
    EXPECT_EQ(Text(D::IDC_THICKNESS_HEADING), "Specified\nThickness\n(inches)");
    EXPECT_EQ(Text(D::IDC_MODULUS_HEADING), "Modulus\n(psi)");
    EXPECT_EQ(Text(D::IDC_CALC_THICKNESS_HEADING), "Calculated\nThickness\n(inches)");
    EXPECT_EQ(Text(D::IDC_ROADBED_UNIT), "(psi)");
    EXPECT_EQ(Text(D::IDC_ROADBED_MODULUS), "5000");
    EXPECT_EQ(Text(D::IDC_PI), "4.5");
    EXPECT_EQ(Text(D::IDC_RELIABILITY), "95");

    const char* names[7] = {"AC - Surface", "AC - Leveling", "AC - Base", "Agg. Base", "Sand Sub.", "", ""};
    const char* thickness[7] = {"1.5", "2.0", "", "6.0", "18.0", "", ""};
    const char* moduli[7] = {"390000", "390000", "275000", "30000", "13500", "", ""};
    // Coefficients from the moduli by the correlations, worked by hand:
    // asphalt 0.40 log10(E / 435000) + 0.44, base 0.249 log10(E) - 0.977,
    // subbase 0.227 log10(E) - 0.839.
    const char* coeff[7] = {"0.4210", "0.4210", "0.3603", "0.1378", "0.0986", "", ""};
    const char* drainage[7] = {"1.00", "1.00", "1.00", "1.00", "1.00", "", ""};
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Text(D::kNameIds[r]), names[r]);
        EXPECT_EQ(Text(D::kThicknessIds[r]), thickness[r]);
        EXPECT_EQ(Text(D::kModulusIds[r]), moduli[r]);
        EXPECT_EQ(Text(D::kCoeffIds[r]), coeff[r]);
        EXPECT_EQ(Text(D::kDrainageIds[r]), drainage[r]);
        EXPECT_EQ(Text(D::kCalcThicknessIds[r]), "");
    }
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DesignDialogTest, AcceptedDesignKeepsEsalAndZeroThickness) {
    doc.m_flags |= kFlagResults;
    doc.m_data.m_esal = 2.5e6f;
    Open();
    EXPECT_EQ(Text(D::IDC_ESAL), "2500000.00");
    EXPECT_EQ(Text(D::kThicknessIds[2]), "0.0");
}

TEST_F(DesignDialogTest, EsalPageInUseKeepsEsalOfANewDesign) {
    doc.m_flags |= CAashtoDocData::kFlagEsalPage;
    doc.m_data.m_esal = 1919574.0f;
    Open();
    EXPECT_EQ(Text(D::IDC_ESAL), "1919574.00");
}

TEST_F(DesignDialogTest, SiShowsWholeMillimetresAndKilopascals) {
    doc.m_flags |= kFlagSI;
    doc.ConvertUnits(1);
    Open();
    EXPECT_EQ(Text(D::IDC_THICKNESS_HEADING), "Specified\nThickness\n(mm)");
    EXPECT_EQ(Text(D::IDC_MODULUS_HEADING), "Modulus\n(kPa)");
    EXPECT_EQ(Text(D::IDC_CALC_THICKNESS_HEADING), "Calculated\nThickness\n(mm)");
    EXPECT_EQ(Text(D::IDC_ROADBED_UNIT), "(kPa)");
    EXPECT_EQ(Text(D::kThicknessIds[0]), "38");   // 1.5 in = 38.1 mm
    EXPECT_EQ(Text(D::kThicknessIds[4]), "457");  // 18 in = 457.2 mm
    // The coefficient is the same as in English units.
    EXPECT_EQ(Text(D::kCoeffIds[0]), "0.4210");
}

// Field checks: what is typed, whether it is taken, the message and what
// the cell shows afterwards.
struct FieldCase {
    const char* what;
    int column;  // 0 thickness, 1 modulus, 2 coefficient, 3 drainage
    int row;
    const char* typed;
    const char* message;  // nullptr: taken without a message
    const char* shown;
};

const int* Column(int c) {
    static const int* const cols[4] = {D::kThicknessIds, D::kModulusIds, D::kCoeffIds, D::kDrainageIds};
    return cols[c];
}

TEST_F(DesignDialogTest, FieldChecks) {
    const FieldCase cases[] = {
        {"drainage 0 refused", 3, 0, "0", D::kDrainageMessage, "1.00"},
        {"drainage negative refused", 3, 3, "-0.5", D::kDrainageMessage, "1.00"},
        {"drainage not a number refused", 3, 1, "abc", zk::pages::kEnterNumber, "1.00"},
        {"drainage taken", 3, 1, "0.8", nullptr, "0.80"},
        {"thickness 0 taken", 0, 0, "0", nullptr, "0.0"},
        {"thickness negative refused", 0, 1, "-1", D::kThicknessMessage, "2.0"},
        {"thickness taken and reformatted", 0, 3, "7.25", nullptr, "7.2"},
        {"blank thickness stays blank", 0, 4, "  ", nullptr, ""},
        {"modulus 0 refused", 1, 3, "0", D::kModulusMessage, "30000"},
        {"modulus overflowing refused", 1, 3, "1e39", D::kModulusMessage, "30000"},
        {"row beyond the layers emptied", 1, 5, "12345", nullptr, ""},
        {"drainage beyond the layers emptied", 3, 6, "0", nullptr, ""},
    };
    for (const FieldCase& fc : cases) {
        SCOPED_TRACE(fc.what);
        Open();
        messages.Clear();
        const int id = Column(fc.column)[fc.row];
        if (fc.message) messages.Expect(fc.message, "Input error");
        EXPECT_EQ(Enter(id, fc.typed), fc.message == nullptr);
        EXPECT_EQ(Text(id), fc.shown);
        EXPECT_EQ(messages.Count(), fc.message ? 1u : 0u);
        if (fc.message) {
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        }
        messages.Verify();
    }
}

TEST_F(DesignDialogTest, BlankThicknessKeepsTheRecordValue) {
    Open();
    EXPECT_TRUE(Enter(D::kThicknessIds[3], ""));
    EXPECT_EQ(Text(D::kThicknessIds[3]), "");
    EXPECT_FLOAT_EQ(dlg.m_data.m_thickness[3], 6.0f);
}

TEST_F(DesignDialogTest, ModulusAndCoefficientFollowEachOtherWhileSynchronised) {
    Open();
    // 0.40 log10(435000 / 435000) + 0.44 = 0.44
    EXPECT_TRUE(Enter(D::kModulusIds[0], "435000"));
    EXPECT_EQ(Text(D::kCoeffIds[0]), "0.4400");
    // Base: E = 10^((0.14 + 0.977) / 0.249) = 10^4.485944 = 30,615.7 psi (by hand)
    EXPECT_TRUE(Enter(D::kCoeffIds[3], "0.14"));
    EXPECT_EQ(Text(D::kCoeffIds[3]), "0.1400");
    EXPECT_NEAR(dlg.m_data.m_modulus[3], 30615.7f, 1.0f);

    dlg.m_flags |= CAashtoDesign::kFlagNoSync;
    EXPECT_TRUE(Enter(D::kModulusIds[1], "435000"));
    EXPECT_EQ(Text(D::kCoeffIds[1]), "0.4210");
    EXPECT_TRUE(Enter(D::kCoeffIds[4], "0.12"));
    EXPECT_EQ(Text(D::kModulusIds[4]), "13500");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DesignDialogTest, DesignInputsAndRoadbedGoIntoTheRecord) {
    Open();
    EXPECT_TRUE(Enter(D::IDC_PI, "4.2"));
    EXPECT_FLOAT_EQ(dlg.m_data.m_pi, 4.2f);
    EXPECT_TRUE(Enter(D::IDC_ROADBED_MODULUS, "7500"));
    EXPECT_FLOAT_EQ(dlg.m_data.m_modulus[5], 7500.0f);
    // The reliability is held to 0..100 by the framework's range check.
    messages.Expect("Please enter a number between 0 and 100.", zk::pages::kInputErrorTitle);
    EXPECT_FALSE(Enter(D::IDC_RELIABILITY, "150"));
    EXPECT_FLOAT_EQ(dlg.m_data.m_reliability, 95.0f);
}

TEST_F(DesignDialogTest, CalculateDesignsTheBaseCourseOverTheRoadbed) {
    Open();
    c.Type(D::IDC_ESAL, "1000000");
    dlg.OnCommand(D::IDC_CALCULATE);
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(dlg.m_designRow, 2);
    // Rows 0, 1, 3, 4 keep their thicknesses.
    EXPECT_EQ(Text(D::kCalcThicknessIds[0]), "1.50");
    EXPECT_EQ(Text(D::kCalcThicknessIds[1]), "2.00");
    EXPECT_EQ(Text(D::kCalcThicknessIds[3]), "6.00");
    EXPECT_EQ(Text(D::kCalcThicknessIds[4]), "18.00");
    // Row 2 gets what the roadbed still needs, solved here independently.
    const double a0 = 0.40 * std::log10(390000.0 / 435000.0) + 0.44;
    const double a2 = 0.40 * std::log10(275000.0 / 435000.0) + 0.44;
    const double a3 = 0.249 * std::log10(30000.0) - 0.977;
    const double a4 = 0.227 * std::log10(13500.0) - 0.839;
    const double sn = RequiredSN(1e6, -1.6448536, 0.49, 2.0, 5000.0);
    EXPECT_NEAR(sn, 4.21, 0.005);  // the Guide's chart value
    const double provided = a0 * 1.5 + a0 * 2.0 + a3 * 6.0 + a4 * 18.0;
    const double d2 = (sn - provided) / a2;
    EXPECT_NEAR(dlg.m_data.m_calcThickness[2], d2, 0.01);
    EXPECT_NEAR(dlg.m_snRequired, sn, 0.001);
    EXPECT_NEAR(dlg.m_snCalculated, sn, 0.001);
}

TEST_F(DesignDialogTest, AcceptingWritesThePendingReportAndTakesTheThicknesses) {
    Open();
    c.Type(D::IDC_ESAL, "1000000");
    dlg.OnCommand(D::IDC_CALCULATE);
    ASSERT_EQ(messages.Count(), 0u);
    ASSERT_TRUE(dlg.OnKillActive());
    EXPECT_FLOAT_EQ(dlg.m_data.m_thickness[2], dlg.m_data.m_calcThickness[2]);
    EXPECT_FLOAT_EQ(dlg.m_data.m_esal, 1e6f);
    const std::string report = ReadAll(dir.File("road.aso"));
    EXPECT_EQ(report.find("=== AASHTO Output ==="), 0u);
    EXPECT_NE(report.find("AC - Base"), std::string::npos);
    EXPECT_EQ(dlg.m_state & CAashtoDesign::kStateReportPending, 0);

    CAashtoDocData back;
    dlg.StoreToDocument(back);
    EXPECT_FLOAT_EQ(back.m_data.m_thickness[2], dlg.m_data.m_calcThickness[2]);
    EXPECT_FLOAT_EQ(back.RoadbedModulus(), 5000.0f);
}

// Results belong to the inputs they were computed from. An input changed
// after a calculation (a cell, a design input, the rounding) clears them:
// acceptance then takes no calculated thickness, so the document and its
// report hold what was typed, and agree. A cell the focus only passes
// through changes nothing and keeps them.
TEST_F(DesignDialogTest, ResultsGoWithTheInputsTheyWereComputedFrom) {
    struct Case {
        const char* name;
        int id;             // the field typed in and left (0: none)
        const char* typed;  // nullptr: typed as it shows
        bool rounding;      // rounding to 0.5 in. chosen in the Preferences
        bool stale;
    };
    const Case cases[] = {
        {"a specified thickness", D::kThicknessIds[0], "14", false, true},
        {"a modulus", D::kModulusIds[3], "60000", false, true},
        {"a layer coefficient", D::kCoeffIds[4], "0.1", false, true},
        {"a drainage coefficient", D::kDrainageIds[3], "0.9", false, true},
        {"the base course blank no more", D::kThicknessIds[2], "3", false, true},
        {"Pi", D::IDC_PI, "4.2", false, true},
        {"the roadbed modulus", D::IDC_ROADBED_MODULUS, "6000", false, true},
        {"the rounding", 0, nullptr, true, true},
        {"a thickness passed through", D::kThicknessIds[0], nullptr, false, false},
        {"a coefficient passed through", D::kCoeffIds[3], nullptr, false, false},
        {"a modulus passed through", D::kModulusIds[3], nullptr, false, false},
        {"Pi passed through", D::IDC_PI, nullptr, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        D fresh;
        FakeControls fields;
        ASSERT_TRUE(OpenCalculated(fresh, fields));
        const float designed = fresh.m_data.m_calcThickness[2];
        const CAASHTOData calculated = fresh.m_data;
        if (k.id != 0) {
            const std::string before = fields.GetText(k.id);
            fields.Type(k.id, k.typed ? k.typed : before);
            EXPECT_TRUE(fresh.CheckField(k.id, before));
        }
        if (k.rounding) {
            fresh.m_runPreferences = [](P& p) {
                p.m_flags |= CAashtoDesign::kFlagRound;
                p.m_roundingUnit = 0.5f;
                return true;
            };
            fresh.OnCommand(D::ID_PREFERENCES);
        }
        EXPECT_EQ(fresh.HasResults(), !k.stale);
        EXPECT_EQ(fields.GetText(D::kCalcThicknessIds[2]).empty(), k.stale);
        EXPECT_EQ(fields.GetText(D::IDC_SN_REQUIRED).empty(), k.stale);
        if (!k.stale) {
            // Nothing moved, not even by the digits a cell shows.
            for (int r = 0; r < 7; ++r) {
                EXPECT_EQ(fresh.m_data.m_thickness[r], calculated.m_thickness[r]) << r;
                EXPECT_EQ(fresh.m_data.m_modulus[r], calculated.m_modulus[r]) << r;
                EXPECT_EQ(fresh.m_data.m_layerCoefficient[r], calculated.m_layerCoefficient[r]) << r;
            }
        }

        ASSERT_TRUE(fresh.OnKillActive());
        CAashtoDocData back;
        fresh.StoreToDocument(back);
        EXPECT_FLOAT_EQ(back.m_data.m_thickness[2], k.stale ? (k.id == D::kThicknessIds[2] ? 3.0f : 0.0f) : designed);
        // The report prints the surface course as the document holds it.
        const std::string report = ReadAll(dir.File("road.aso"));
        const std::size_t at = report.find("\nAC - Surface");
        ASSERT_NE(at, std::string::npos) << report;
        const std::string line = report.substr(at + 1, report.find('\n', at + 1) - at - 1);
        const bool typed14 = k.id == D::kThicknessIds[0] && k.typed;
        EXPECT_FLOAT_EQ(back.m_data.m_thickness[0], typed14 ? 14.0f : 1.5f);
        EXPECT_NE(line.find(typed14 ? "14.0" : "1.5"), std::string::npos) << line;
        // Its calculated thickness only from a calculation of these inputs.
        EXPECT_EQ(line.find("1.50") != std::string::npos, !k.stale) << line;
    }
}

// Text after a number is no number: at Accept Design (Enter) a design ESAL
// of "19x" or "1919574x", or a modulus of "390k", is refused by name with
// the keys back in it, and nothing is accepted or written; the correction
// typed there is what the design and its report take.
TEST_F(DesignDialogTest, AStrayKeyAfterANumberIsRefusedAtAccept) {
    struct Case {
        int id;
        const char* typed;
        const char* name;
    };
    const Case cases[] = {
        {D::IDC_ESAL, "19x", "Design 18-kip ESAL"},
        {D::IDC_ESAL, "1919574x", "Design 18-kip ESAL"},
        {D::IDC_ESAL, "2e6e", "Design 18-kip ESAL"},
        {D::kModulusIds[2], "390k", "AC - Base, Modulus (psi)"},
        {D::kThicknessIds[1], "13,5", "AC - Leveling, Specified Thickness (inches)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        D own;
        FakeControls fields;
        OpenOwn(own, fields);
        fields.names[k.id] = k.name;
        fields.Type(D::IDC_ESAL, "1000000");
        fields.Type(k.id, k.typed);
        fields.focus.clear();
        messages.Expect(std::string(k.name) + ": Please enter a number.", "Input error");
        EXPECT_FALSE(own.OnKillActive());
        messages.Verify();
        ASSERT_FALSE(fields.focus.empty());
        EXPECT_EQ(fields.focus.front(), k.id);
        EXPECT_FALSE(std::ifstream(dir.File("road.aso")).good()) << "nothing written";
    }
}

// A field the framework refuses (a reliability outside 0..100, Pi that is
// no number) says so once, however the refusal is met: Calculate by its
// key (Alt+L) runs the exchange without the field losing the focus, and
// the message box then takes the focus from it, which counts as leaving
// it. The field shows its last value again, so the results beside it
// remain those of the inputs shown.
TEST_F(DesignDialogTest, ARefusedFieldIsRefusedOnceAndShowsItsLastValue) {
    messages.AllowUnexpected();  // counted and read below
    struct Case {
        const char* name;
        int id;
        const char* typed;
        const char* message;
        const char* shown;
        bool leaveFirst;  // the field is left before Calculate (a click)
    };
    const std::string range = "Please enter a number between 0 and 100.";
    const Case cases[] = {
        {"reliability 150, Alt+L", D::IDC_RELIABILITY, "150", range.c_str(), "95", false},
        {"reliability -5, Alt+L", D::IDC_RELIABILITY, "-5", range.c_str(), "95", false},
        {"reliability 150, left, then Calculate", D::IDC_RELIABILITY, "150", range.c_str(), "95", true},
        {"Pi not a number, Alt+L", D::IDC_PI, "4,2", zk::pages::kEnterNumber, "4.5", false},
        {"So not a number, Alt+L", D::IDC_SO, "x", zk::pages::kEnterNumber, "0.49", false},
        {"roadbed modulus not a number, Alt+L", D::IDC_ROADBED_MODULUS, "5 ksi", zk::pages::kEnterNumber, "5000",
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        D fresh;
        FakeControls fields;
        ASSERT_TRUE(OpenCalculated(fresh, fields));
        const std::string required = fields.GetText(D::IDC_SN_REQUIRED);
        const std::string base = fields.GetText(D::kCalcThicknessIds[2]);
        ASSERT_FALSE(required.empty());
        messages.Clear();

        fields.Type(k.id, k.typed);
        if (k.leaveFirst) fresh.OnFieldLeft(k.id);
        // A message box takes the focus from the field, and its own event
        // loop runs the field's check at once, before the box is answered.
        zk::MessageHandler recorder = zk::SetMessageHandler(nullptr);
        bool boxShown = false;
        zk::SetMessageHandler([&](const std::string& text, const std::string& title, zk::MsgButtons b, zk::MsgIcon i) {
            const zk::MsgResult answer = recorder(text, title, b, i);
            if (!boxShown) {
                boxShown = true;
                fresh.OnFieldLeft(k.id);
            }
            return answer;
        });
        fresh.OnCommand(D::IDC_CALCULATE);
        zk::SetMessageHandler(recorder);
        fresh.OnFieldLeft(k.id);  // and once more as the focus comes back and goes
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        if (messages.Count() > 0) {
            EXPECT_EQ(messages.Last().text, k.message);
        }
        EXPECT_EQ(fields.GetText(k.id), k.shown);
        EXPECT_FLOAT_EQ(fresh.m_data.m_reliability, 95.0f);
        EXPECT_FLOAT_EQ(fresh.m_data.m_pi, 4.5f);
        // The inputs shown are the ones of the results shown.
        EXPECT_EQ(fields.GetText(D::IDC_SN_REQUIRED), required);
        EXPECT_EQ(fields.GetText(D::kCalcThicknessIds[2]), base);
        // And Calculate goes on with them.
        messages.Clear();
        fresh.OnCommand(D::IDC_CALCULATE);
        EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        EXPECT_EQ(fields.GetText(D::kCalcThicknessIds[2]), base);
    }
}

// A calculation the inputs shown do not allow (Pi not above Pt), or a
// design ESAL refused and emptied, clears the results of the inputs
// before: no calculated SN or thickness and no SN Required or SN
// Calculated stand beside inputs they were not computed from, and
// acceptance then takes no calculated thickness.
TEST_F(DesignDialogTest, ARefusedCalculationClearsTheResultsOfOtherInputs) {
    messages.AllowUnexpected();  // counted and read below
    struct Case {
        const char* name;
        int id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"Pi below Pt", D::IDC_PI, "2.0", "Initial serviceability must be greater than terminal serviceability."},
        {"reliability 100", D::IDC_RELIABILITY, "100", "Reliability must be greater than 0 and less than 100."},
        {"design ESAL 0", D::IDC_ESAL, "0", "Number of 18-kip ESALs must be greater than 0."},
        {"roadbed modulus 0", D::IDC_ROADBED_MODULUS, "0", "Modulus must be greater than 0."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        D fresh;
        FakeControls fields;
        OpenOwn(fresh, fields);
        // Nothing calculated yet: no structural number shows, not even 0.
        EXPECT_EQ(fields.GetText(D::IDC_SN_REQUIRED), "");
        EXPECT_EQ(fields.GetText(D::IDC_SN_CALCULATED), "");
        fields.Type(D::IDC_ESAL, "1000000");
        fresh.OnCommand(D::IDC_CALCULATE);
        ASSERT_TRUE(fresh.HasResults());
        ASSERT_NE(fields.GetText(D::IDC_SN_REQUIRED), "");
        const float specified = fresh.m_data.m_thickness[2];
        messages.Clear();

        fields.Type(k.id, k.typed);
        if (k.id != D::IDC_ESAL) {
            EXPECT_TRUE(fresh.OnFieldLeft(k.id));  // the field itself takes it
        }
        fresh.OnCommand(D::IDC_CALCULATE);
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        if (messages.Count() > 0) {
            EXPECT_EQ(messages.Last().text, k.message);
        }
        EXPECT_FALSE(fresh.HasResults());
        EXPECT_EQ(fields.GetText(D::IDC_SN_REQUIRED), "");
        EXPECT_EQ(fields.GetText(D::IDC_SN_CALCULATED), "");
        for (int r = 0; r < 7; ++r) {
            EXPECT_EQ(fields.GetText(D::kCalcSNIds[r]), "") << r;
            EXPECT_EQ(fields.GetText(D::kCalcThicknessIds[r]), "") << r;
        }
        // Accepting now keeps the specified thicknesses: none was
        // calculated for these inputs.
        if (k.id == D::IDC_ESAL) continue;  // acceptance wants an ESAL first
        messages.Clear();
        EXPECT_TRUE(fresh.OnKillActive()) << messages.Describe();
        EXPECT_EQ(fresh.m_data.m_thickness[2], specified);
    }
}

// With rounding on, a row whose layers above and below already carry the
// traffic needs no thickness: it shows 0, never "-0.00". Here 1,000 ESALs
// over the 5,000 psi roadbed need SN 1.9 by the Guide's equation (solved
// below), while rows 0, 1, 3 and 4 give 0.421 x 3.5 + 0.138 x 6 + 0.0986 x
// 18 = 4.08 by themselves, so the base course's share is negative and
// rounds up to 0.
TEST_F(DesignDialogTest, ARowThatNeedsNoThicknessShowsZeroNotMinusZero) {
    doc.m_flags |= CAashtoDesign::kFlagRound;
    doc.m_roundingUnit = 1.0f;
    Open();
    const double sn = RequiredSN(1000.0, -1.6448536, 0.49, 2.0, 5000.0);
    ASSERT_LT(sn, 4.0);
    c.Type(D::IDC_ESAL, "1000");
    dlg.OnCommand(D::IDC_CALCULATE);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    EXPECT_EQ(dlg.m_designRow, 2);
    EXPECT_EQ(Text(D::kCalcThicknessIds[2]), "0.00");
    EXPECT_EQ(Text(D::kCalcSNIds[2]), " 0.00");
    EXPECT_FALSE(std::signbit(dlg.m_data.m_calcThickness[2]));
    EXPECT_NEAR(dlg.m_snRequired, sn, 0.001);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(Text(D::kCalcThicknessIds[r]).find('-'), std::string::npos) << r;
    // Rounding itself never gives -0: -0.3 of a unit rounds up to 0.
    EXPECT_FALSE(std::signbit(dlg.RoundThickness(-0.3f, 2)));
    EXPECT_FALSE(std::signbit(dlg.RoundThickness(-0.3f, 0)));
}

// The report of the new document's structure, written out by hand.
const char kHeader[] =
    "=== AASHTO Output ===\n\n"
    "\n=== Title\n\n"
    "Route: I-35\n\n"
    "Region: North\n\n"
    "Control Section: CS 12\n\n"
    "Lane: 1\n\n"
    "Job No.: J-7\n\n"
    "Trial No.: 2\n\n"
    "Description:\n---------------------------------------------------\n"
    "First line\nSecond line"
    "\n---------------------------------------------------\n"
    "\n=== Results\n\n";
const char kTable[] =
    "\n\nLayers        Specified    Modulus   Layer     Drain   Calculated\n"
    "              Thickness              Coeff.    Coeff.  Thickness\n"
    "=================================================================\n"
    "AC - Surface        1.5     390000   0.421      1.00             \n"
    "AC - Leveling       2.0     390000   0.421      1.00             \n"
    "AC - Base                   275000   0.360      1.00             \n"
    "Agg. Base           6.0      30000   0.137      1.00             \n"
    "Sand Sub.          18.0      13500   0.098      1.00             \n"
    "\n";

TEST_F(DesignDialogTest, ReportBytes) {
    Open();
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
    EXPECT_EQ(ReadAll(dir.File("road.aso")), std::string(kHeader) + kTable);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DesignDialogTest, ReportIsTheSameUnderACommaLocale) {
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.utf8")) GTEST_SKIP() << "no German locale";
    Open();
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_EQ(ReadAll(dir.File("road.aso")), std::string(kHeader) + kTable);
}

TEST_F(DesignDialogTest, ReportCellsAreCutToTheirColumns) {
    AsoRow row{"A very long layer name", "123456789012", "1234567890", "0.123456", "12345678901", "12345678901"};
    EXPECT_EQ(AsoTable({row}).substr(AsoTable({}).size() - 1),
              "A very long l 123456789   12345678   0.123   1234567   1234567890\n\n");
}

TEST_F(DesignDialogTest, FurtherOutputsAppendTablesUntilTheDialogOpensAgain) {
    Open();
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
    c.Type(D::IDC_ESAL, "1000000");
    dlg.OnCommand(D::IDC_CALCULATE);
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
    std::string report = ReadAll(dir.File("road.aso"));
    EXPECT_EQ(report.rfind("=== AASHTO Output ==="), 0u);  // one header
    EXPECT_EQ(report.find(kTable), std::string(kHeader).size());
    const std::size_t second = report.find("\n\nLayers", std::string(kHeader).size() + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(report.find("AC - Surface        1.5     390000   0.421      1.00         1.50\n", second),
              std::string::npos);

    // Opening the dialog again starts the report anew.
    D again;
    again.LoadFromDocument(doc);
    FakeControls c2;
    again.Attach(&c2, &site);
    again.Activate();
    again.OnCommand(D::ID_APPEND_OUTPUT);
    EXPECT_EQ(ReadAll(dir.File("road.aso")), std::string(kHeader) + kTable);
}

TEST_F(DesignDialogTest, AcceptingAfterAnAppendWritesNoSecondTable) {
    Open();
    c.Type(D::IDC_ESAL, "1000000");
    dlg.OnCommand(D::IDC_CALCULATE);
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
    ASSERT_TRUE(dlg.OnKillActive());
    const std::string report = ReadAll(dir.File("road.aso"));
    const std::string heading = "Layers        Specified";
    const std::size_t first = report.find(heading);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(report.find(heading, first + 1), std::string::npos);
}

TEST_F(DesignDialogTest, ResultsAreNotReadBackFromTheirFields) {
    Open();
    c.Type(D::IDC_ESAL, "1000000");
    dlg.OnCommand(D::IDC_CALCULATE);
    const float required = dlg.m_snRequired;
    c.Type(D::IDC_SN_REQUIRED, "99");
    dlg.OnFieldLeft(D::IDC_PI);
    EXPECT_EQ(dlg.m_snRequired, required);
}

TEST_F(DesignDialogTest, ReportFileErrorsLeaveTheStateAlone) {
    doc.SetPathName(dir.File("missing/road.asd"));
    Open();
    messages.Expect(D::kCannotCreateReport, D::kFileErrorTitle);
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
    EXPECT_EQ(dlg.m_state & CAashtoDesign::kStateReportStarted, 0);
    messages.Verify();

    // Once started, a failure to extend says so.
    dir.MakeDir("missing");
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
    ASSERT_NE(dlg.m_state & CAashtoDesign::kStateReportStarted, 0);
    const std::string before = ReadAll(dir.File("missing/road.aso"));
    std::filesystem::remove(dir.File("missing/road.aso"));
    std::filesystem::create_directory(dir.File("missing/road.aso"));  // unreadable as a file
    messages.Expect(D::kCannotExtendReport, D::kFileErrorTitle);
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
    messages.Verify();
    EXPECT_FALSE(before.empty());
}

TEST_F(DesignDialogTest, UntitledDocumentHasNoReport) {
    CAashtoDocData untitled;
    untitled.InitNew("Untitled1");
    dlg.LoadFromDocument(untitled);
    dlg.Attach(&c, &site);
    dlg.Activate();
    messages.Expect(D::kCannotCreateReport, D::kFileErrorTitle);
    dlg.OnCommand(D::ID_APPEND_OUTPUT);
}

TEST_F(DesignDialogTest, PreferencesAreTakenBackOnlyOnOK) {
    Open();
    bool answer = false;
    dlg.m_runPreferences = [&answer](P& p) {
        p.m_flags |= CAashtoDesign::kFlagRound | CAashtoDesign::kFlagNoSync;
        p.m_roundingUnit = 0.5f;
        return answer;
    };
    dlg.OnCommand(D::ID_PREFERENCES);
    EXPECT_EQ(dlg.m_flags & CAashtoDesign::kFlagRound, 0u);
    EXPECT_FLOAT_EQ(dlg.m_roundingUnit, 1.0f);
    answer = true;
    dlg.OnCommand(D::ID_PREFERENCES);
    EXPECT_NE(dlg.m_flags & CAashtoDesign::kFlagRound, 0u);
    EXPECT_NE(dlg.m_flags & CAashtoDesign::kFlagNoSync, 0u);
    EXPECT_FLOAT_EQ(dlg.m_roundingUnit, 0.5f);
}

// ---------------------------------------------------------------------------
// Preferences

class PrefDialogTest : public ::testing::Test {
protected:
    void Open(std::uint32_t flags, float unit) {
        pref.m_flags = flags;
        pref.m_roundingUnit = unit;
        pref.Attach(&c, &site);
        pref.Activate();
    }
    P pref;
    FakeControls c;
    FakeSite site;
    zk::test::MessageRecorder messages;
};

TEST_F(PrefDialogTest, OpeningShowsTheFlags) {
    Open(0, 1.0f);
    EXPECT_TRUE(c[P::IDC_SYNC_YES].checked);
    EXPECT_FALSE(c[P::IDC_SYNC_NO].checked);
    EXPECT_TRUE(c[P::IDC_ROUND_NO].checked);
    EXPECT_FALSE(c[P::IDC_ROUND_YES].checked);
    EXPECT_FALSE(c[P::IDC_ROUNDING_UNIT].enabled);
    EXPECT_FALSE(c[P::IDC_UNIT_LABEL].enabled);
    EXPECT_EQ(c.GetText(P::IDC_UNIT_LABEL), "(inches)");
    EXPECT_EQ(c.GetText(P::IDC_ROUNDING_UNIT), "1");
}

TEST_F(PrefDialogTest, SiRoundingShowsMillimetres) {
    Open(CAashtoDesign::kFlagSI | CAashtoDesign::kFlagRound | CAashtoDesign::kFlagNoSync, 25.0f);
    EXPECT_EQ(c.GetText(P::IDC_UNIT_LABEL), "(mm)");
    EXPECT_TRUE(c[P::IDC_SYNC_NO].checked);
    EXPECT_TRUE(c[P::IDC_ROUND_YES].checked);
    EXPECT_TRUE(c[P::IDC_ROUNDING_UNIT].enabled);
}

TEST_F(PrefDialogTest, ButtonsSetTheFlags) {
    Open(0, 1.0f);
    pref.OnCommand(P::IDC_SYNC_NO);
    pref.OnCommand(P::IDC_ROUND_YES);
    EXPECT_EQ(pref.m_flags, std::uint32_t(CAashtoDesign::kFlagNoSync | CAashtoDesign::kFlagRound));
    EXPECT_TRUE(c[P::IDC_ROUNDING_UNIT].enabled);
    pref.OnCommand(P::IDC_SYNC_YES);
    pref.OnCommand(P::IDC_ROUND_NO);
    EXPECT_EQ(pref.m_flags, 0u);
    EXPECT_FALSE(c[P::IDC_ROUNDING_UNIT].enabled);
}

TEST_F(PrefDialogTest, UnitMustBePositiveEvenWithoutRounding) {
    Open(0, 1.0f);
    for (const char* typed : {"0", "-2", "-0"}) {
        SCOPED_TRACE(typed);
        c.Type(P::IDC_ROUNDING_UNIT, typed);
        c.focus.clear();
        messages.Expect(P::kUnitMustBePositive, "Input error");
        EXPECT_FALSE(pref.OnKillActive());
        messages.Verify();
        ASSERT_EQ(c.focus.size(), 1u);
        EXPECT_EQ(c.focus[0], P::IDC_ROUNDING_UNIT);
    }
    c.Type(P::IDC_ROUNDING_UNIT, "0.5");
    EXPECT_TRUE(pref.OnKillActive());
    EXPECT_FLOAT_EQ(pref.m_roundingUnit, 0.5f);
}

// ---------------------------------------------------------------------------
// Help topics: every control with a help id has its text.

std::map<std::uint32_t, std::string> Topics(const std::string& file) {
    return zk::help::ParseTopicFile(ReadAll(std::string(ZELKOR_AASHTO_HELP_DIR) + "/" + file));
}

TEST(AashtoDialogHelp, EveryHelpIdHasATopic) {
    D dlg;
    P pref;
    for (zk::pages::PageModel* page :
         {static_cast<zk::pages::PageModel*>(&dlg), static_cast<zk::pages::PageModel*>(&pref)}) {
        SCOPED_TRACE(page->TopicFile());
        const auto topics = Topics(page->TopicFile());
        int count = 0;
        for (const zk::help::IdPair* p = page->HelpTable(); p->controlId || p->helpId; ++p, ++count) {
            EXPECT_EQ(p->helpId, zk::help::MakeHelpId(page->DialogId(), p->controlId));
            EXPECT_EQ(topics.count(p->helpId), 1u) << "control " << p->controlId;
        }
        // 6 inputs, 42 row cells, 2 results, Calculate, OK, Cancel; five buttons.
        EXPECT_EQ(count, page == &dlg ? 53 : 5);
    }
}

}  // namespace
