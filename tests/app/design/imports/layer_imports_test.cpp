// File > Import of the AASHTO Design and Mechanistic Design views: the
// layer tables of all six imports, from files written by the other kinds'
// own writers; an SI file into an English document; Cancel, damaged files
// and layer counts that do not fit, each leaving the document as it was.
#include "app/design/imports/layer_imports.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/imports/import_moduli.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "platform/ftnio.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zk::design;
namespace T = zk::imports::text;
using zk::DocKind;

namespace {

std::vector<std::uint8_t> Bytes(CZelkDocData& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return ar.Buffer();
}

// Writes a document the way its own kind saves it.
std::string WriteDoc(const zk::ScratchDir& dir, const std::string& name, CZelkDocData& d) {
    const std::vector<std::uint8_t> b = Bytes(d);
    const std::string path = dir.File(name);
    EXPECT_TRUE(zk::WriteFileAtomically(path, b.data(), b.size()));
    return path;
}

void Titles(CZelkDocData& d, const std::string& tag) {
    for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) d.JobTitle(i) = tag + std::to_string(i);
}

// The windows' part of an import, scripted: the file the user picks, and
// the moduli dialog's answer with what it puts into the record.
struct FakeUi {
    std::string file;  // "" = Cancel
    bool acceptModuli = true;
    std::vector<float> moduli;
    int fileDialogs = 0;
    std::vector<ImportFileSpec> specs;
    std::string pltPath;
    int locations = -1;

    ImportUi Ui() {
        ImportUi ui;
        ui.chooseFile = [this](const ImportFileSpec& s) {
            ++fileDialogs;
            specs.push_back(s);
            return file;
        };
        ui.chooseModuli = [this](const std::string& plt, CRendalMaterialData& rec, int n) {
            pltPath = plt;
            locations = n;
            // As the dialog does when it opens.
            for (int k = 0; k < rec.m_layerCount; ++k) rec.m_modulus[k] = 0.0f;
            if (!acceptModuli) return false;
            for (std::size_t k = 0; k < moduli.size(); ++k) rec.m_modulus[k] = moduli[k];
            return true;
        };
        return ui;
    }
};

// A Mechanistic Design file: the overlay of the worked example, 2.0 in at
// 500 ksi over 4.0 in of asphalt at 400 ksi, on base, subbase and roadbed.
CDorivizDocData OverlaySource(bool overlay) {
    CDorivizDocData d;
    d.SetDefaults();
    Titles(d, "md");
    d.m_flags = overlay ? static_cast<std::uint32_t>(kDorivizFlagOverlay) : 0u;
    CDorivizMaterialData& m = d.m_material;
    const char* names[] = {"Overlay", "Old AC", "Base", "Subbase", "Soil"};
    const float t[] = {2.0f, 4.0f, 8.0f, 12.0f, 0.0f};
    const float e[] = {500000, 400000, 30000, 15000, 6000};
    const float nu[] = {0.35f, 0.35f, 0.4f, 0.4f, 0.45f};
    for (int i = 0; i < 5; ++i) {
        m.m_name[i] = names[i];
        m.m_thickness[i] = t[i];
        m.m_modulus[i] = e[i];
        m.m_poisson[i] = nu[i];
    }
    return d;
}

CAashtoDocData NewAashto() {
    CAashtoDocData d;
    d.InitNew("Untitled1");
    d.SetDefaults();
    return d;
}

CDorivizDocData NewDoriviz() {
    CDorivizDocData d;
    d.InitNew("Untitled1");
    d.SetDefaults();
    return d;
}

// A backcalculation of four layers, run or not.
CRendalDocData Backcalculation(bool results) {
    CRendalDocData d;
    d.SetDefaults();
    Titles(d, "bk");
    d.m_baseName = "stored-name";  // not the name it is saved under
    d.m_material.m_layerCount = 4;
    d.m_material.SetDefaults(0);
    const char* names[] = {"AC", "Base", "Subgrade", "Bedrock"};
    const float t[] = {5.0f, 10.0f, 20.0f, 0.0f};
    const float nu[] = {0.35f, 0.4f, 0.45f, 0.3f};
    for (int i = 0; i < 4; ++i) {
        d.m_material.m_name[i] = names[i];
        d.m_material.m_thickness[i] = t[i];
        d.m_material.m_poisson[i] = nu[i];
    }
    d.m_segmentFirst = 2;
    d.m_segmentLast = 11;
    if (results) d.m_flags |= kFlagResults;
    return d;
}

// An analysis of four layers: three asphalt courses over base, subbase
// and roadbed.
CCorvexDocData Analysis(int layers = 4) {
    CCorvexDocData d;
    d.SetDefaults();
    Titles(d, "fe");
    CCorvexMaterialData& m = d.m_material;
    m.m_layerCount = layers;
    m.SetDefaults(0);
    const float st[] = {1.5f, 2.0f, 3.0f};
    const float se[] = {450000, 400000, 350000};
    for (int i = 0; i < 3; ++i) {
        m.m_subThickness[i] = st[i];
        m.m_subModulus[i] = se[i];
    }
    for (int k = 0; k < layers; ++k) {
        m.m_thickness[k] = 6.5f + k;
        m.m_modulus[k] = 100000.0f / (k + 1);
        m.m_poisson[k] = 0.3f + 0.02f * k;
    }
    d.m_performanceFlag = 0;
    d.m_fatigueDamage = 40.0f;
    d.m_rutDepth = 0.5f;
    return d;
}

class ImportTest : public ::testing::Test {
protected:
    zk::ScratchDir dir;
    FakeUi fake;
    zk::test::MessageRecorder messages;
};

// ---- into an AASHTO document ----

TEST_F(ImportTest, AashtoFromAnOverlayDesignCombinesTheOverlayAndTheAsphalt) {
    CDorivizDocData src = OverlaySource(true);
    fake.file = WriteDoc(dir, "overlay.mdd", src);
    CAashtoDocData doc = NewAashto();
    doc.m_flags = CAashtoDocData::kFlagEsalPage;  // kept: an import does not touch the flags

    ASSERT_EQ(ImportIntoAashto(doc, DocKind::MechanisticDesign, fake.Ui()), ImportOutcome::Imported);
    EXPECT_EQ(fake.specs.at(0).filter, "Mechanistic Design Files (*.mdd)|*.mdd|All files (*.*)|*.*||");
    EXPECT_EQ(fake.specs.at(0).initialName, ".mdd");
    EXPECT_EQ(doc.m_flags, CAashtoDocData::kFlagEsalPage);
    EXPECT_EQ(doc.m_route, "md4");
    const CAASHTOData& r = doc.m_data;
    ASSERT_EQ(r.m_layerCount, 4);
    // 2 in at 500 ksi over 4 in at 400 ksi: 6 in at (2 x 500 + 4 x 400) / 6
    // = 433,333 psi, in all three courses.
    EXPECT_FLOAT_EQ(r.m_thickness[0], 6.0f);
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(r.m_modulus[row], 433333.33, 0.05) << row;
    EXPECT_EQ(r.m_thickness[1], 0.0f);
    EXPECT_EQ(r.m_thickness[2], 0.0f);
    // Rows 3..4 the layers under the asphalt, row 5 the roadbed modulus.
    EXPECT_FLOAT_EQ(r.m_thickness[3], 8.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[3], 30000.0f);
    EXPECT_FLOAT_EQ(r.m_thickness[4], 12.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[4], 15000.0f);
    EXPECT_FLOAT_EQ(doc.RoadbedModulus(), 6000.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[5], 6000.0f);
    const char* names[] = {"Old AC", "Base", "Subbase", "Soil"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(r.m_name[k], names[k]) << k;
    // The record's design inputs are the defaults.
    EXPECT_FLOAT_EQ(r.m_pi, 4.5f);
    EXPECT_FLOAT_EQ(r.m_reliability, 95.0f);
}

TEST_F(ImportTest, AashtoFromANewPavementDesignTakesTheAsphaltAlone) {
    CDorivizDocData src = OverlaySource(false);
    fake.file = WriteDoc(dir, "new.mdd", src);
    CAashtoDocData doc = NewAashto();
    ASSERT_EQ(ImportIntoAashto(doc, DocKind::MechanisticDesign, fake.Ui()), ImportOutcome::Imported);
    EXPECT_FLOAT_EQ(doc.m_data.m_thickness[0], 4.0f);
    for (int row = 0; row < 3; ++row) EXPECT_FLOAT_EQ(doc.m_data.m_modulus[row], 400000.0f);
}

TEST_F(ImportTest, AashtoFromAnOverlayWithoutThicknessDividesByNothing) {
    CDorivizDocData src = OverlaySource(true);
    src.m_material.m_thickness[0] = 0.0f;
    src.m_material.m_thickness[1] = 0.0f;
    fake.file = WriteDoc(dir, "flat.mdd", src);
    CAashtoDocData doc = NewAashto();
    ASSERT_EQ(ImportIntoAashto(doc, DocKind::MechanisticDesign, fake.Ui()), ImportOutcome::Imported);
    EXPECT_EQ(doc.m_data.m_thickness[0], 0.0f);
    EXPECT_FLOAT_EQ(doc.m_data.m_modulus[0], 400000.0f);  // the existing asphalt's, not a NaN
}

TEST_F(ImportTest, AashtoFromSixLayersKeepsTheRoadbedBeyondTheRows) {
    CDorivizDocData src = OverlaySource(true);
    CDorivizMaterialData& m = src.m_material;
    m.m_layerCount = 6;
    m.m_name[5] = "Lime";
    m.m_thickness[5] = 6.0f;
    m.m_modulus[5] = 40000.0f;
    m.m_name[6] = "Clay";
    m.m_modulus[6] = 4500.0f;
    m.m_thickness[4] = 9.0f;
    fake.file = WriteDoc(dir, "six.mdd", src);
    CAashtoDocData doc = NewAashto();
    ASSERT_EQ(ImportIntoAashto(doc, DocKind::MechanisticDesign, fake.Ui()), ImportOutcome::Imported);
    ASSERT_EQ(doc.m_data.m_layerCount, 6);
    EXPECT_FLOAT_EQ(doc.m_data.m_modulus[6], 40000.0f);  // row 6: source layer 5
    EXPECT_FLOAT_EQ(doc.RoadbedModulus(), 4500.0f);      // row 7 has no place in the record
    EXPECT_EQ(doc.m_data.m_name[5], "Clay");
}

TEST_F(ImportTest, AashtoFromABackcalculationTakesTheChosenModuli) {
    CRendalDocData src = Backcalculation(true);
    fake.file = WriteDoc(dir, "us59 north.bkd", src);
    fake.moduli = {520000, 42000, 11000, 900000};
    CAashtoDocData doc = NewAashto();
    ASSERT_EQ(ImportIntoAashto(doc, DocKind::Backcalculation, fake.Ui()), ImportOutcome::Imported);
    // The plot data is named after the file as it is called now, not the
    // base name stored in it; segment 2..11 is ten locations.
    EXPECT_EQ(fake.pltPath, dir.File("us59 north.plt"));
    EXPECT_EQ(fake.locations, 10);
    EXPECT_EQ(fake.specs.at(0).filter, "Backcalculation Files (*.bkd)|*.bkd|All files (*.*)|*.*||");
    const CAASHTOData& r = doc.m_data;
    ASSERT_EQ(r.m_layerCount, 4);
    EXPECT_EQ(r.m_name[0], "AC");
    EXPECT_FLOAT_EQ(r.m_thickness[0], 5.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[0], 520000.0f);
    EXPECT_EQ(r.m_thickness[1], 0.0f);
    EXPECT_EQ(r.m_thickness[2], 0.0f);
    // Four layers keep the default moduli of the two empty courses.
    EXPECT_FLOAT_EQ(r.m_modulus[1], 390000.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[2], 275000.0f);
    EXPECT_EQ(r.m_name[1], "Base");
    EXPECT_FLOAT_EQ(r.m_thickness[3], 10.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[3], 42000.0f);
    EXPECT_EQ(r.m_name[2], "Subgrade");
    EXPECT_FLOAT_EQ(r.m_thickness[4], 20.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[4], 11000.0f);
    EXPECT_EQ(r.m_name[3], "Bedrock");
    EXPECT_FLOAT_EQ(doc.RoadbedModulus(), 900000.0f);
    EXPECT_EQ(doc.m_region, "bk1");
}

TEST_F(ImportTest, AashtoFromThreeBackcalculatedLayersGivesTheEmptyCoursesTheAsphaltModulus) {
    CRendalDocData src = Backcalculation(true);
    src.m_material.m_layerCount = 3;
    fake.file = WriteDoc(dir, "three.bkd", src);
    fake.moduli = {480000, 35000, 9000};
    CAashtoDocData doc = NewAashto();
    ASSERT_EQ(ImportIntoAashto(doc, DocKind::Backcalculation, fake.Ui()), ImportOutcome::Imported);
    // Three layers have no default rows: the courses without thickness
    // still support the asphalt in the design.
    EXPECT_FLOAT_EQ(doc.m_data.m_modulus[1], 480000.0f);
    EXPECT_FLOAT_EQ(doc.m_data.m_modulus[2], 480000.0f);
    EXPECT_FLOAT_EQ(doc.m_data.m_modulus[3], 35000.0f);
    EXPECT_FLOAT_EQ(doc.RoadbedModulus(), 9000.0f);
    EXPECT_EQ(doc.m_data.m_name[2], "Subgrade");
}

// A run without results is told and its layers come without moduli; the
// moduli dialog closed without OK (Escape, its close box, plot data that
// give none) ends the import with nothing of the document changed: not its
// layers, not its job title.
TEST_F(ImportTest, BackcalculationModuliComeOnlyFromAnAcceptedRun) {
    struct Case {
        const char* what;
        bool results;
        bool accept;
        bool warned;
        bool dialog;
        ImportOutcome outcome;
    } cases[] = {
        {"no results", false, true, true, false, ImportOutcome::Imported},
        {"moduli dialog cancelled", true, false, false, true, ImportOutcome::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRendalDocData src = Backcalculation(c.results);
        fake = FakeUi();
        fake.file = WriteDoc(dir, "run.bkd", src);
        fake.acceptModuli = c.accept;
        fake.moduli = {1, 2, 3, 4};
        const bool imported = c.outcome == ImportOutcome::Imported;
        if (c.warned) messages.Expect(T::kNoModuli, T::kWarningTitle);
        CAashtoDocData a = NewAashto();
        a.m_flags |= kFlagAccepted;
        a.m_route = "keep me";
        a.m_data.m_thickness[0] = 7.5f;
        const CAashtoDocData aBefore = a;
        messages.Expect(T::kSetToDefaults, T::kWarningTitle);
        ASSERT_EQ(ImportIntoAashto(a, DocKind::Backcalculation, fake.Ui()), c.outcome);
        EXPECT_EQ(fake.locations >= 0, c.dialog);
        if (imported) {
            // The thicknesses come over; the moduli stay the defaults.
            EXPECT_FLOAT_EQ(a.m_data.m_thickness[0], 5.0f);
            EXPECT_FLOAT_EQ(a.m_data.m_modulus[0], 390000.0f);
            EXPECT_FLOAT_EQ(a.m_data.m_modulus[3], 30000.0f);
            EXPECT_FLOAT_EQ(a.RoadbedModulus(), 5000.0f);
            EXPECT_NE(a.m_route, "keep me");
        } else {
            EXPECT_EQ(a.m_route, "keep me");
            EXPECT_EQ(a.m_flags, aBefore.m_flags);
            EXPECT_EQ(a.m_data.m_layerCount, aBefore.m_data.m_layerCount);
            EXPECT_FLOAT_EQ(a.m_data.m_thickness[0], 7.5f);
            EXPECT_FLOAT_EQ(a.m_data.m_modulus[0], aBefore.m_data.m_modulus[0]);
            EXPECT_FLOAT_EQ(a.RoadbedModulus(), aBefore.RoadbedModulus());
        }

        if (c.warned) messages.Expect(T::kNoModuli, T::kWarningTitle);
        CDorivizDocData d = NewDoriviz();
        d.m_route = "keep me";
        const CDorivizDocData dBefore = d;
        ASSERT_EQ(ImportIntoDoriviz(d, DocKind::Backcalculation, fake.Ui()), c.outcome);
        if (imported) {
            EXPECT_FLOAT_EQ(d.m_material.m_modulus[1], 390000.0f);
            EXPECT_FLOAT_EQ(d.m_material.m_modulus[4], 5000.0f);
            EXPECT_FLOAT_EQ(d.m_material.m_thickness[1], 5.0f);
        } else {
            EXPECT_EQ(d.m_route, "keep me");
            EXPECT_EQ(d.m_flags, dBefore.m_flags);
            EXPECT_EQ(d.m_material.m_layerCount, dBefore.m_material.m_layerCount);
            EXPECT_FLOAT_EQ(d.m_material.m_thickness[1], dBefore.m_material.m_thickness[1]);
            EXPECT_FLOAT_EQ(d.m_material.m_modulus[1], dBefore.m_material.m_modulus[1]);
        }
        messages.Verify();
    }
}

TEST_F(ImportTest, AashtoFromAnAnalysisTakesTheAsphaltCoursesAndTheRoadbed) {
    CCorvexDocData src = Analysis(4);
    fake.file = WriteDoc(dir, "fe.med", src);
    CAashtoDocData doc = NewAashto();
    ASSERT_EQ(ImportIntoAashto(doc, DocKind::MechanisticAnalysis, fake.Ui()), ImportOutcome::Imported);
    // The same dialog as every view's for an analysis file (the windows
    // propose no bare extension as a name).
    EXPECT_EQ(fake.specs.at(0).initialName, ".med");
    const CAASHTOData& r = doc.m_data;
    const float st[] = {1.5f, 2.0f, 3.0f};
    const float se[] = {450000, 400000, 350000};
    for (int row = 0; row < 3; ++row) {
        EXPECT_FLOAT_EQ(r.m_thickness[row], st[row]);
        EXPECT_FLOAT_EQ(r.m_modulus[row], se[row]);
    }
    EXPECT_FLOAT_EQ(r.m_thickness[3], 7.5f);  // layer 1
    EXPECT_FLOAT_EQ(r.m_modulus[3], 50000.0f);
    EXPECT_FLOAT_EQ(r.m_thickness[4], 8.5f);  // layer 2
    EXPECT_FLOAT_EQ(r.m_modulus[4], 100000.0f / 3);
    EXPECT_FLOAT_EQ(r.m_modulus[5], 25000.0f);  // row 5: the roadbed layer's modulus
    EXPECT_EQ(r.m_name[0], "AC");               // names keep the defaults
    EXPECT_EQ(doc.m_jobNo, "fe2");
}

// ---- into a Mechanistic Design document ----

TEST_F(ImportTest, DorivizFromABackcalculationFillsLayersOneToN) {
    CRendalDocData src = Backcalculation(true);
    fake.file = WriteDoc(dir, "bk.bkd", src);
    fake.moduli = {520000, 42000, 11000, 900000};
    CDorivizDocData doc = NewDoriviz();
    ASSERT_EQ(ImportIntoDoriviz(doc, DocKind::Backcalculation, fake.Ui()), ImportOutcome::Imported);
    EXPECT_EQ(fake.pltPath, dir.File("bk.plt"));
    const CDorivizMaterialData& m = doc.m_material;
    ASSERT_EQ(m.m_layerCount, 4);
    EXPECT_TRUE(doc.m_flags & kDorivizFlagOverlay);
    // The overlay keeps its defaults.
    EXPECT_EQ(m.m_name[0], "Doriviz AC");
    EXPECT_FLOAT_EQ(m.m_modulus[0], 390000.0f);
    const char* names[] = {"AC", "Base", "Subgrade", "Bedrock"};
    const float t[] = {5.0f, 10.0f, 20.0f};
    const float nu[] = {0.35f, 0.4f, 0.45f, 0.3f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(m.m_name[k + 1], names[k]);
        EXPECT_FLOAT_EQ(m.m_modulus[k + 1], fake.moduli[k]);
        EXPECT_FLOAT_EQ(m.m_poisson[k + 1], nu[k]);
        if (k < 3) {
            EXPECT_FLOAT_EQ(m.m_thickness[k + 1], t[k]);
        }
    }
    EXPECT_EQ(doc.m_controlSection, "bk0");
    // The other inputs are the defaults.
    EXPECT_FLOAT_EQ(m.m_viscosity, 120.0f);
    EXPECT_FLOAT_EQ(m.m_wheelLoad, 9000.0f);
}

TEST_F(ImportTest, DorivizFromAnAnalysisTakesThePerformanceCriteriaOnlyWhenAskedFor) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        CCorvexDocData src = Analysis(4);
        src.m_performanceFlag = flag;
        fake = FakeUi();
        fake.file = WriteDoc(dir, "fe.med", src);
        CDorivizDocData doc = NewDoriviz();
        ASSERT_EQ(ImportIntoDoriviz(doc, DocKind::MechanisticAnalysis, fake.Ui()), ImportOutcome::Imported);
        EXPECT_EQ(fake.specs.at(0).initialName, ".med");
        const CDorivizMaterialData& m = doc.m_material;
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(m.m_modulus[k + 1], 100000.0f / (k + 1));
            EXPECT_FLOAT_EQ(m.m_poisson[k + 1], 0.3f + 0.02f * k);
            if (k < 3) {
                EXPECT_FLOAT_EQ(m.m_thickness[k + 1], 6.5f + k);
            }
        }
        EXPECT_EQ(m.m_name[1], "AC");  // names keep the defaults
        EXPECT_FLOAT_EQ(m.m_fatigueDamage, flag == 0 ? 40.0f : 70.0f);
        EXPECT_FLOAT_EQ(m.m_rutDepth, flag == 0 ? 0.5f : 0.4f);
    }
}

TEST_F(ImportTest, DorivizFromAnAashtoDesignTakesTheWholeAsphaltAndItsWeightedModulus) {
    struct Case {
        float t[3], e[3];
        float thickness, modulus;
    } cases[] = {
        // The defaults: 1.5 + 2.0 + 0 in is 3.5 in of asphalt (not the
        // mean, 1.17 in), all at 390 ksi.
        {{1.5f, 2.0f, 0.0f}, {390000, 390000, 275000}, 3.5f, 390000.0f},
        // (1.5 x 400 + 2.0 x 300 + 0.5 x 200) / 4 = 325 ksi
        {{1.5f, 2.0f, 0.5f}, {400000, 300000, 200000}, 4.0f, 325000.0f},
        // No thickness to weigh by: the surface course's modulus.
        {{0.0f, 0.0f, 0.0f}, {410000, 300000, 200000}, 0.0f, 410000.0f},
    };
    for (const Case& c : cases) {
        CAashtoDocData src = NewAashto();
        Titles(src, "as");
        for (int row = 0; row < 3; ++row) {
            src.m_data.m_thickness[row] = c.t[row];
            src.m_data.m_modulus[row] = c.e[row];
        }
        fake = FakeUi();
        fake.file = WriteDoc(dir, "road.asd", src);
        CDorivizDocData doc = NewDoriviz();
        ASSERT_EQ(ImportIntoDoriviz(doc, DocKind::AashtoDesign, fake.Ui()), ImportOutcome::Imported);
        const CDorivizMaterialData& m = doc.m_material;
        ASSERT_EQ(m.m_layerCount, 4);
        EXPECT_FLOAT_EQ(m.m_thickness[1], c.thickness);
        EXPECT_NEAR(m.m_modulus[1], c.modulus, 0.01);
        // Rows 3 and 4 are layers 2 and 3; the roadbed modulus layer 4.
        EXPECT_FLOAT_EQ(m.m_thickness[2], 6.0f);
        EXPECT_FLOAT_EQ(m.m_modulus[2], 30000.0f);
        EXPECT_FLOAT_EQ(m.m_thickness[3], 18.0f);
        EXPECT_FLOAT_EQ(m.m_modulus[3], 13500.0f);
        EXPECT_FLOAT_EQ(m.m_modulus[4], 5000.0f);
        // Names and Poisson's ratios keep the defaults.
        EXPECT_EQ(m.m_name[2], "Base");
        EXPECT_FLOAT_EQ(m.m_poisson[2], 0.4f);
        EXPECT_EQ(doc.m_trialNo, "as5");
        EXPECT_TRUE(doc.m_flags & kDorivizFlagOverlay);
    }
    EXPECT_EQ(fake.specs.at(0).filter, "AASHTO Design Files (*.asd)|*.asd|All files (*.*)|*.*||");
}

TEST_F(ImportTest, AnSIFileComesIntoAnEnglishDocumentInItsUnits) {
    // The design written in SI: 3.5 in of asphalt is 88.9 mm, 390 ksi is
    // 2,688,955 kPa.
    CAashtoDocData src = NewAashto();
    src.ConvertUnits(1);
    src.m_flags |= kFlagSI;
    fake.file = WriteDoc(dir, "si.asd", src);
    CDorivizDocData doc = NewDoriviz();
    ASSERT_EQ(ImportIntoDoriviz(doc, DocKind::AashtoDesign, fake.Ui()), ImportOutcome::Imported);
    EXPECT_FALSE(doc.m_flags & kFlagSI);
    EXPECT_NEAR(doc.m_material.m_thickness[1], 3.5, 1e-5);
    EXPECT_NEAR(doc.m_material.m_modulus[1], 390000.0, 0.1);
    EXPECT_NEAR(doc.m_material.m_modulus[4], 5000.0, 0.01);

    // An analysis in SI: the rut depth of 12.7 mm comes in as 0.5 in.
    CCorvexDocData fe = Analysis(4);
    fe.ConvertUnits(1);
    fe.m_flags |= kFlagSI;
    EXPECT_NEAR(fe.m_rutDepth, 12.7, 1e-5);
    fake.file = WriteDoc(dir, "si.med", fe);
    CAashtoDocData a = NewAashto();
    ASSERT_EQ(ImportIntoAashto(a, DocKind::MechanisticAnalysis, fake.Ui()), ImportOutcome::Imported);
    EXPECT_NEAR(a.m_data.m_thickness[0], 1.5, 1e-5);
    EXPECT_NEAR(a.m_data.m_modulus[0], 450000.0, 0.1);
    CDorivizDocData d = NewDoriviz();
    ASSERT_EQ(ImportIntoDoriviz(d, DocKind::MechanisticAnalysis, fake.Ui()), ImportOutcome::Imported);
    EXPECT_NEAR(d.m_material.m_rutDepth, 0.5, 1e-6);

    // And the other way: an English overlay into an SI document.
    CDorivizDocData md = OverlaySource(true);
    fake.file = WriteDoc(dir, "en.mdd", md);
    CAashtoDocData siDoc = NewAashto();
    siDoc.ConvertUnits(1);
    siDoc.m_flags |= kFlagSI;
    ASSERT_EQ(ImportIntoAashto(siDoc, DocKind::MechanisticDesign, fake.Ui()), ImportOutcome::Imported);
    EXPECT_NEAR(siDoc.m_data.m_thickness[0], 6.0 * 25.4, 1e-3);
    EXPECT_NEAR(siDoc.m_data.m_modulus[0], 433333.33 * 6.894757, 0.5);
    // The defaults of the reset record are in the document's units too.
    EXPECT_NEAR(siDoc.m_data.m_pi, 4.5, 1e-6);
}

// ---- what leaves the document as it was ----

TEST_F(ImportTest, CancelAndUnreadableFilesLeaveTheDocumentAsItWas) {
    CDorivizDocData good = OverlaySource(true);
    const std::string goodPath = WriteDoc(dir, "good.mdd", good);
    std::vector<std::uint8_t> bytes = Bytes(good);
    const std::string shortPath = dir.Write("short.mdd", std::string(bytes.begin(), bytes.begin() + bytes.size() / 2));
    // A .bkd whose layer count says 9.
    CRendalDocData bk = Backcalculation(true);
    std::vector<std::uint8_t> bkBytes = Bytes(bk);
    CZelkDocData header;
    header.m_baseName = bk.m_baseName;
    for (int i = 0; i < 7; ++i) header.JobTitle(i) = bk.JobTitle(i);
    header.m_flags = bk.m_flags;
    const std::size_t countAt = Bytes(header).size() + 11 * 4;
    bkBytes[countAt] = 9;
    const std::string badCount = dir.Write("nine.bkd", std::string(bkBytes.begin(), bkBytes.end()));

    struct Case {
        const char* what;
        bool confirmed;  // the data sheet was confirmed: the warning shows
        zk::MsgResult atWarning;
        std::string file;
        DocKind source;
        const char* messagePart;  // the error shown, or nullptr
        ImportOutcome outcome;
        int fileDialogs;
    } cases[] = {
        {"Cancel at the warning", true, zk::MsgResult::Cancel, goodPath, DocKind::MechanisticDesign, nullptr,
         ImportOutcome::Cancelled, 0},
        {"OK at the warning, Cancel in the file dialog", true, zk::MsgResult::OK, "", DocKind::MechanisticDesign,
         nullptr, ImportOutcome::Cancelled, 1},
        {"a file cut short", true, zk::MsgResult::OK, shortPath, DocKind::MechanisticDesign, "short.mdd",
         ImportOutcome::Refused, 1},
        {"a missing file", false, zk::MsgResult::OK, dir.File("gone.mdd"), DocKind::MechanisticDesign, "gone.mdd",
         ImportOutcome::Refused, 1},
        {"a damaged layer count", false, zk::MsgResult::OK, badCount, DocKind::Backcalculation, "nine.bkd",
         ImportOutcome::Refused, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAashtoDocData doc = NewAashto();
        Titles(doc, "mine");
        doc.m_data.m_thickness[3] = 7.25f;
        if (c.confirmed) {
            doc.m_flags |= kFlagAccepted | kFlagSI;
            messages.Expect(T::kSetToDefaults, T::kWarningTitle, c.atWarning);
        }
        if (c.messagePart) messages.ExpectContaining(c.messagePart, T::kErrorTitle);
        const std::vector<std::uint8_t> before = Bytes(doc);
        fake = FakeUi();
        fake.file = c.file;
        EXPECT_EQ(ImportIntoAashto(doc, c.source, fake.Ui()), c.outcome);
        EXPECT_EQ(fake.fileDialogs, c.fileDialogs);
        EXPECT_EQ(Bytes(doc), before);
        messages.Verify();
    }
}

TEST_F(ImportTest, LayerCountsTheDocumentCannotHoldAreRefused) {
    struct Case {
        const char* what;
        int layers;
        bool fits;
    } cases[] = {{"two layers", 2, false}, {"three", 3, true}, {"five", 5, true}, {"six", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCorvexDocData src = Analysis(c.layers);
        fake = FakeUi();
        fake.file = WriteDoc(dir, "fe.med", src);
        CDorivizDocData doc = NewDoriviz();
        const std::vector<std::uint8_t> before = Bytes(doc);
        if (!c.fits)
            messages.Expect("The file holds " + std::to_string(c.layers) +
                                " layers, and a Mechanistic Design document holds 3 to 5.\nNothing has been imported.",
                            T::kErrorTitle);
        EXPECT_EQ(ImportIntoDoriviz(doc, DocKind::MechanisticAnalysis, fake.Ui()),
                  c.fits ? ImportOutcome::Imported : ImportOutcome::Refused);
        if (c.fits) {
            EXPECT_EQ(doc.m_material.m_layerCount, c.layers);
        } else {
            EXPECT_EQ(Bytes(doc), before);
        }
        messages.Verify();

        // An AASHTO record names up to six layers: every analysis fits.
        CAashtoDocData a = NewAashto();
        EXPECT_EQ(ImportIntoAashto(a, DocKind::MechanisticAnalysis, fake.Ui()), ImportOutcome::Imported);
        EXPECT_EQ(a.m_data.m_layerCount, c.layers);
        EXPECT_FLOAT_EQ(a.RoadbedModulus(), 100000.0f / c.layers);
    }
}

TEST_F(ImportTest, AnAcceptedWarningResetsTheDocumentBeforeTheImport) {
    CDorivizDocData src = OverlaySource(false);
    fake.file = WriteDoc(dir, "src.mdd", src);
    CAashtoDocData doc = NewAashto();
    // A confirmed SI document with its own seasonal moduli.
    doc.ConvertUnits(1);
    doc.m_flags |= kFlagAccepted | kFlagSI | CAashtoDocData::kFlagRoadbedPage;
    doc.m_seasonalModulus[0] = 12345.0f;
    messages.Expect(T::kSetToDefaults, T::kWarningTitle, zk::MsgResult::OK);
    ASSERT_EQ(ImportIntoAashto(doc, DocKind::MechanisticDesign, fake.Ui()), ImportOutcome::Imported);
    // The reset gives an English document with flags 0; the source is
    // English too, so the values come over as they are.
    EXPECT_EQ(doc.m_flags, 0u);
    EXPECT_EQ(doc.m_seasonalModulus[0], 0.0f);
    EXPECT_FLOAT_EQ(doc.m_data.m_thickness[0], 4.0f);
    EXPECT_EQ(doc.m_description, "md6");
}

// The moduli dialog's own rules on a plot-data file as the backcalculation
// program writes it: four locations, the chosen percent 100 gives each
// layer its largest modulus, 50 the second smallest of four.
TEST_F(ImportTest, BackcalculatedModuliThroughTheModuliDialogReachBothDesignKinds) {
    CRendalDocData src = Backcalculation(true);
    src.m_segmentFirst = 0;
    src.m_segmentLast = 3;
    fake.file = WriteDoc(dir, "survey.bkd", src);
    const double records[4][5] = {{500000, 40000, 12000, 800000, 0},
                                  {450000, 45000, 10000, 900000, 0},
                                  {550000, 35000, 11000, 700000, 0},
                                  {400000, 50000, 13000, 1000000, 0}};
    zk::ftn::RecordWriter w;
    std::string plt = w.I(5, 1).Take() + "\n";
    for (const auto& r : records) {
        w.X(1);
        for (double v : r) w.F(10, 0, v);
        plt += w.X(1).F(10, 0, 0.0).Take() + "\n";
    }
    dir.Write("survey.plt", plt);

    for (const char* percent : {"100", "50"}) {
        SCOPED_TRACE(percent);
        ImportUi ui = fake.Ui();
        ui.chooseModuli = [percent](const std::string& path, CRendalMaterialData& rec, int n) {
            CImportModuliDlg dlg;
            zk::pages::test::FakeControls controls;
            dlg.SetSource(path, &rec, n);
            if (!dlg.Open()) return false;
            dlg.Attach(&controls, nullptr);
            dlg.Activate();
            controls.Type(CImportModuliDlg::IDC_PERCENT, percent);
            return dlg.OnKillActive();
        };
        const bool all = std::string(percent) == "100";
        const float e[4] = {all ? 550000.0f : 450000.0f, all ? 50000.0f : 40000.0f, all ? 13000.0f : 11000.0f,
                            all ? 1000000.0f : 800000.0f};
        CDorivizDocData d = NewDoriviz();
        ASSERT_EQ(ImportIntoDoriviz(d, DocKind::Backcalculation, ui), ImportOutcome::Imported);
        CAashtoDocData a = NewAashto();
        ASSERT_EQ(ImportIntoAashto(a, DocKind::Backcalculation, ui), ImportOutcome::Imported);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(d.m_material.m_modulus[k + 1], e[k]) << k;
        EXPECT_FLOAT_EQ(a.m_data.m_modulus[0], e[0]);
        EXPECT_FLOAT_EQ(a.m_data.m_modulus[3], e[1]);
        EXPECT_FLOAT_EQ(a.m_data.m_modulus[4], e[2]);
        EXPECT_FLOAT_EQ(a.RoadbedModulus(), e[3]);
    }
}

}  // namespace
