// File > Import of layer data from the other document kinds' files, each
// written by that kind's own writer.
#include "app/backcalc/imports/layer_import.h"
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "platform/archive.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

namespace {

// Runs the document's own Serialize against a storing archive in memory and copies out the buffer,
// so the tests can write the result to disk whole or cut it short first.
std::string Bytes(CZelkDocData& doc) {
    zk::Archive ar = zk::Archive::ForStoring();
    doc.Serialize(ar);
    return std::string(ar.Buffer().begin(), ar.Buffer().end());
}

// Numbers every title slot, so a check on one title shows both which document it came from and
// that it landed in the same slot: "aashto4" can only be slot 4 of the AASHTO design.
void Titles(CZelkDocData& doc, const std::string& prefix) {
    for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) doc.JobTitle(i) = prefix + std::to_string(i);
}

// A backcalculation with readings and an accepted data sheet.
CRendalDocData Backcalculation(bool si) {
    CRendalDocData d;
    d.SetDefaults();
    d.m_stationData.SetSensorCount(9);
    // Nine sensors at 0, 12, 24 and so on up to 96, one for each of the nine readings in the basin
    // below.
    for (int j = 0; j < 9; ++j) d.m_stationData.m_location[j] = 12.0f * j;
    std::vector<float> basin = {20, 15, 11, 8, 6, 4, 3, 2, 1};
    // Clearing first leaves the appended location as the only station, which is why the tests
    // expect a station count of 1 and find the basin at station index 0.
    d.m_stationData.ClearStations();
    d.m_stationData.AppendLocation(CTimeString(), 70, 0, 9000, basin);
    d.m_flags |= kFlagAccepted | kFlagDeflectionData | kFlagResults;
    if (si) {
        // The values above are entered in English units, so they are converted before the flag
        // marks the document as SI. Setting the flag alone would leave inches labelled as
        // millimetres.
        d.ConvertUnits(1);
        d.m_flags |= kFlagSI;
    }
    Titles(d, "bk");
    return d;
}

TEST(LayerImport, AnAashtoDesignGivesTheMeanAsphaltRowAndTheLayerRows) {
    zk::ScratchDir dir;
    CAashtoDocData a;
    a.SetDefaults();
    Titles(a, "aashto");
    a.m_data.m_layerCount = 5;
    // The first three rows are the asphalt rows, which the import averages into layer 1. The rows
    // from index 3 on fill layer 2 onward, so five layers use rows 3 to 5 and the final 0 stands
    // for the last layer.
    const float rows[] = {3, 2, 1, 8, 10, 12, 0};
    for (int i = 0; i < 7; ++i) a.m_data.m_thickness[i] = rows[i];
    const std::string path = dir.Write("design.asd", Bytes(a));

    LayerImportSource source;
    std::string error;
    ASSERT_TRUE(ReadLayerSource(zk::DocKind::AashtoDesign, path, 0, source, &error)) << error;
    CRendalDocData doc = Backcalculation(false);
    ApplyLayerImport(doc, source, false);
    EXPECT_EQ(doc.m_material.m_layerCount, 5);
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[0], 2.0f);  // (3 + 2 + 1) / 3
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[1], 8.0f);  // first layer row
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[2], 10.0f);
    // A material record with the same layer count supplies the expected defaults, so the test
    // holds no default figures of its own.
    CRendalMaterialData defaults;
    defaults.m_layerCount = 5;
    defaults.SetDefaults(0);
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[3], 12.0f);
    // The source row for this layer is 0. Finding the default here shows that the 0 was not copied
    // over it.
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[4], defaults.m_thickness[4]);  // the last keeps its default
    EXPECT_FLOAT_EQ(doc.m_material.m_modulus[0], defaults.m_modulus[0]);      // moduli are not taken
    EXPECT_EQ(doc.JobTitle(4), "aashto4");
    // The third argument was false, so the document was not reset; its single station must still
    // be there.
    EXPECT_EQ(doc.m_stationData.GetStationCount(), 1);
}

TEST(LayerImport, AnAnalysisInSiIsConvertedAndItsPoissonRatiosTaken) {
    zk::ScratchDir dir;
    CCorvexDocData med;
    med.SetDefaults();
    Titles(med, "med");
    med.m_material.m_layerCount = 4;
    // Chosen to come out as whole inches: 101.6 / 25.4 = 4, 254 / 25.4 = 10 and 304.8 / 25.4 = 12.
    const float mm[] = {101.6f, 254, 304.8f, 0};
    const float nu[] = {0.3f, 0.35f, 0.4f, 0.45f};
    for (int i = 0; i < 4; ++i) {
        med.m_material.m_thickness[i] = mm[i];
        med.m_material.m_poisson[i] = nu[i];
    }
    // Layer 1 is made of the three asphalt sublayers.
    const float sub[] = {50.8f, 25.4f, 25.4f};
    // The sublayers add up to 50.8 + 25.4 + 25.4 = 101.6 and share the ratio 0.3, so combining
    // them gives the same layer 1 as the arrays above.
    for (int i = 0; i < 3; ++i) {
        med.m_material.m_subThickness[i] = sub[i];
        med.m_material.m_subPoisson[i] = 0.3f;
    }
    med.m_material.CombineThickness();
    med.m_material.CombinePoisson();
    // Only the flag is set, with no conversion, because the thicknesses were entered in
    // millimetres already.
    med.m_flags |= kFlagSI;
    const std::string path = dir.Write("section.med", Bytes(med));

    LayerImportSource source;
    std::string error;
    ASSERT_TRUE(ReadLayerSource(zk::DocKind::MechanisticAnalysis, path, 0, source, &error)) << error;
    CRendalDocData doc = Backcalculation(false);
    ApplyLayerImport(doc, source, true);
    EXPECT_EQ(doc.m_material.m_layerCount, 4);
    EXPECT_NEAR(doc.m_material.m_thickness[0], 4.0, 1e-5);
    EXPECT_NEAR(doc.m_material.m_thickness[1], 10.0, 1e-5);
    EXPECT_NEAR(doc.m_material.m_thickness[2], 12.0, 1e-5);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(doc.m_material.m_poisson[i], nu[i]);
    // The reset sends the data sheet back to a wizard and drops the
    // results, but keeps the readings and the sensors they were read with.
    EXPECT_EQ(doc.m_flags & kFlagAccepted, 0u);
    EXPECT_EQ(doc.m_flags & kFlagResults, 0u);
    EXPECT_NE(doc.m_flags & kFlagDeflectionData, 0u);
    EXPECT_EQ(doc.m_stationData.GetSensorCount(), 9);
    EXPECT_FLOAT_EQ(doc.m_stationData.GetDeflection(0, 8), 1.0f);
}

TEST(LayerImport, AResetKeepsAnSiDocumentInSi) {
    zk::ScratchDir dir;
    CDorivizDocData mdd;
    mdd.SetDefaults();
    Titles(mdd, "mdd");
    mdd.m_bottomType = CDorivizDocData::kBottomRigid;  // two floats before the record
    mdd.m_material.m_layerCount = 3;
    mdd.m_material.m_thickness[0] = 5;
    mdd.m_material.m_thickness[1] = 9;
    mdd.m_material.m_poisson[2] = 0.42f;
    const std::string path = dir.Write("overlay.mdd", Bytes(mdd));

    CRendalDocData doc = Backcalculation(true);
    // Read after the document was converted, so the later comparison is between two SI values and
    // would show a sensor offset that was reset or converted twice.
    const float offset = doc.m_stationData.m_location[1];
    LayerImportSource source;
    std::string error;
    // The unit argument is 1 here because the receiving document is in SI; the tests with an
    // English document pass 0. The source thicknesses are in inches.
    ASSERT_TRUE(ReadLayerSource(zk::DocKind::MechanisticDesign, path, 1, source, &error)) << error;
    ApplyLayerImport(doc, source, true);
    EXPECT_NE(doc.m_flags & kFlagSI, 0u);
    EXPECT_NEAR(doc.m_material.m_thickness[0], 127.0, 1e-3);  // 5 in in mm
    EXPECT_NEAR(doc.m_material.m_thickness[1], 228.6, 1e-3);
    EXPECT_FLOAT_EQ(doc.m_material.m_poisson[2], 0.42f);
    EXPECT_FLOAT_EQ(doc.m_stationData.m_location[1], offset);
    CRendalDocData english;
    english.SetDefaults();
    // The reset restores the default stiffness in the document's own units: the English default
    // times 6.894757, the factor from psi to kPa.
    EXPECT_NEAR(doc.m_stiffModulus, english.m_stiffModulus * 6.894757, 1);
}

TEST(LayerImport, DamagedFilesAndUnfitLayerCountsChangeNothing) {
    zk::ScratchDir dir;
    CCorvexDocData med;
    med.SetDefaults();
    med.m_material.m_layerCount = 4;
    // Kept whole so that the first case can drop its last 9 bytes and leave a file that starts
    // correctly but ends too soon.
    const std::string whole = Bytes(med);
    CCorvexDocData six = med;
    six.m_material.m_layerCount = 6;
    CAashtoDocData two;
    two.SetDefaults();
    two.m_data.m_layerCount = 2;
    struct Case {
        const char* what;
        zk::DocKind kind;
        std::string path;
        const char* part;
    } cases[] = {
        {"cut short", zk::DocKind::MechanisticAnalysis, dir.Write("cut.med", whole.substr(0, whole.size() - 9)),
         "Unable to read the file"},
        {"no file", zk::DocKind::MechanisticAnalysis, dir.File("none.med"), "Unable to read the file"},
        {"not a document", zk::DocKind::MechanisticDesign, dir.Write("text.mdd", "hello"), "Unable to read"},
        {"six layers", zk::DocKind::MechanisticAnalysis, dir.Write("six.med", Bytes(six)), "holds 6 layers"},
        {"two layers", zk::DocKind::AashtoDesign, dir.Write("two.asd", Bytes(two)), "holds 2 layers"},
    };
    for (const Case& c : cases) {
        LayerImportSource source;
        // A marker value: if it survives, the failed read did not write its titles into the
        // caller's source.
        source.jobTitles[0] = "untouched";
        std::string error;
        EXPECT_FALSE(ReadLayerSource(c.kind, c.path, 0, source, &error)) << c.what;
        EXPECT_NE(error.find(c.part), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(source.jobTitles[0], "untouched") << c.what;
    }
}

TEST(LayerImport, AnyOtherKindReadsNothing) {
    zk::ScratchDir dir;
    CRendalDocData bkd = Backcalculation(false);
    const std::string path = dir.Write("b.bkd", Bytes(bkd));
    // The file itself is a complete backcalculation document, so the refusal comes from the kind
    // asked for and not from damaged content.
    for (zk::DocKind kind : {zk::DocKind::Backcalculation, zk::DocKind::None}) {
        LayerImportSource source;
        source.jobTitles[0] = "untouched";
        std::string error;
        EXPECT_FALSE(ReadLayerSource(kind, path, 0, source, &error));
        EXPECT_EQ(source.jobTitles[0], "untouched");
    }
}

}  // namespace

namespace {

// The command around the read: the warning, the file dialog, the refusal.
TEST(ImportLayersCommand, CancelAtTheWarningOrTheDialogAndDamagedFilesLoseNothing) {
    zk::ScratchDir dir;
    CCorvexDocData med;
    med.SetDefaults();
    med.m_material.m_layerCount = 4;
    Titles(med, "med");
    const std::string good = dir.Write("good.med", Bytes(med));
    const std::string bad = dir.Write("bad.med", Bytes(med).substr(0, 30));
    const CRendalDocData before = Backcalculation(false);
    namespace T = zk::imports::text;

    struct Case {
        // The first case offers a good file although the dialog must not open. If the command went
        // on after Cancel, the import would succeed and the checks below would fail.
        const char* what;
        zk::MsgResult warningAnswer;
        std::string chosen;  // "" = Cancel in the file dialog
        bool expectChoose, expectError, changed;
    } cases[] = {
        {"Cancel at the warning", zk::MsgResult::Cancel, good, false, false, false},
        {"Cancel in the file dialog", zk::MsgResult::OK, "", true, false, false},
        {"a damaged file", zk::MsgResult::OK, bad, true, true, false},
        {"a whole file", zk::MsgResult::OK, good, true, false, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so an import in one case cannot affect the next.
        CRendalDocData doc = before;
        zk::test::MessageRecorder messages;
        // The warning is expected in every case because the document carries an accepted data
        // sheet; the recorder also supplies the user's answer to it.
        messages.Expect(T::kSetToDefaults, T::kWarningTitle, c.warningAnswer);
        if (c.expectError) messages.ExpectContaining("Unable to read the file", T::kErrorTitle);
        bool asked = false;
        const bool changed =
            ImportLayersCommand(doc, zk::DocKind::MechanisticAnalysis, [&](const zk::imports::ImportFileSpec& d) {
                asked = true;
                EXPECT_EQ(d.defaultExt, "med");
                return c.chosen;
            });
        EXPECT_EQ(asked, c.expectChoose) << c.what;
        EXPECT_EQ(changed, c.changed) << c.what;
        if (c.changed) {
            EXPECT_EQ(doc.m_material.m_layerCount, 4) << c.what;
            EXPECT_EQ(doc.JobTitle(0), "med0") << c.what;
        } else {
            // Layer count, flags and title together stand for an untouched document: a reset would
            // clear the accepted flag, and an import would bring in the "med" titles.
            EXPECT_EQ(doc.m_material.m_layerCount, before.m_material.m_layerCount) << c.what;
            EXPECT_EQ(doc.m_flags, before.m_flags) << c.what;
            EXPECT_EQ(doc.JobTitle(0), before.JobTitle(0)) << c.what;
        }
    }
}

TEST(ImportLayersCommand, WithoutAnAcceptedSheetThereIsNoWarning) {
    zk::ScratchDir dir;
    CDorivizDocData mdd;
    mdd.SetDefaults();
    mdd.m_material.m_layerCount = 3;
    const std::string path = dir.Write("d.mdd", Bytes(mdd));
    // Defaults alone, without the accepted flag that Backcalculation sets, so the command goes
    // straight to the file dialog.
    CRendalDocData doc;
    doc.SetDefaults();
    zk::test::MessageRecorder messages;  // any message fails the test
    EXPECT_TRUE(ImportLayersCommand(doc, zk::DocKind::MechanisticDesign,
                                    [&](const zk::imports::ImportFileSpec&) { return path; }));
}

}  // namespace
