// The imports of other kinds' layer stacks into an analysis, from files
// written by those kinds' own writers: the mappings row by row, the unit
// conversion, the moduli of a backcalculation, and the cases that must
// leave the document exactly as it was (Cancel, a damaged file, a stack
// that does not fit).
#include "app/analysis/imports/layer_imports.h"
#include "platform/archive.h"
#include "tests/app/analysis/analysis_test_docs.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

#include <cmath>
#include <fstream>

namespace {

using namespace zk::analysis;
using zk::DocKind;
using zk::MsgResult;
using zk::test::MessageRecorder;

// Doc needs only a Serialize member that takes the archive, so one template writes all three
// source kinds. The bytes are gathered in memory and written in one go, and the stream closes on
// return, so the file is complete before an import opens it.
template <typename Doc>
void WriteDoc(Doc& d, const std::string& path) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(ar.Buffer().data()), static_cast<std::streamsize>(ar.Buffer().size()));
}

// Stream buffer iterators take every byte as it stands, white space included. A file that cannot
// be opened gives an empty vector.
std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The whole file is read into memory before it is reopened, because trunc empties it at once. The
// min keeps resize from growing the file with zero bytes when keep exceeds its length.
void Truncate(const std::string& path, std::size_t keep) {
    std::vector<char> b = Bytes(path);
    b.resize(std::min(keep, b.size()));
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(b.data(), static_cast<std::streamsize>(b.size()));
}

// Plays the view's part without any window: a test sets the answers beforehand, RunImport asks for
// them through the overrides, and the counters and recorded arguments show afterwards which
// questions were put.
class Host : public ImportHost {
public:
    CCorvexDocData doc = analysis_test::ThreeLayerDoc();
    std::string file;  // what the file dialog gives; empty: Cancel
    bool moduliOk = true;
    // All different, so a modulus that lands on the wrong layer fails the comparison.
    float moduli[5] = {500000, 40000, 12000, 9000, 8000};
    std::string moduliPath;
    int moduliLocations = 0;
    int fileDialogs = 0;
    bool modified = false;

    CCorvexDocData& Data() override { return doc; }
    void SetModified() override { modified = true; }
    // Counts the call before answering, so a cancelled dialog is counted too.
    bool ChooseFile(const zk::imports::ImportFileSpec&, std::string* path) override {
        ++fileDialogs;
        *path = file;
        return !file.empty();
    }
    // Clears the record before looking at the answer, so a refusal still hands back zeros; an
    // import that ignored the false return would carry them into the document. On OK only the
    // record's own layers are filled, which must be at most five, the size of moduli.
    bool ChooseModuli(const std::string& plotPath, CRendalMaterialData& record, int locations) override {
        moduliPath = plotPath;
        moduliLocations = locations;
        for (int i = 0; i < 5; ++i) record.m_modulus[i] = 0;
        if (!moduliOk) return false;
        for (int i = 0; i < record.m_layerCount; ++i) record.m_modulus[i] = moduli[i];
        return true;
    }
};

// All seven rows are filled whatever the layer count, and each has its own thickness and modulus,
// so a value found in the imported stack tells which row it came from.
CAashtoDocData Aashto(int layers) {
    CAashtoDocData a;
    a.SetDefaults();
    a.m_data.m_layerCount = layers;
    for (int r = 0; r < 7; ++r) {
        a.m_data.m_thickness[r] = 1.0f + r;         // 1, 2, 3, ...
        a.m_data.m_modulus[r] = 1000.0f * (r + 1);  // 1000, 2000, ...
    }
    // Differs from every row's modulus (1000 to 7000), so a roadbed read from here cannot be
    // mistaken for one read from a row.
    a.m_roadbedModulusBeyondRows = 9999;
    a.m_route = "SH 6";
    // The line break is there to show that a description of several lines comes over unchanged.
    a.m_description = "from the design\r\nsecond line";
    return a;
}

// Rows 1 to 3 become the sublayers of layer 1, and together its combined values. From layer 2 on,
// layer n takes row n + 2, so with three layers the roadbed's modulus is in row 5.
TEST(ImportAashto, RowsOntoSublayersLayersAndRoadbed) {
    zk::test::ScratchDir dir;
    CAashtoDocData a = Aashto(3);
    WriteDoc(a, dir.Path() + "/d.asd");
    Host host;
    host.doc.m_flags = 0;  // never confirmed: no warning, no reset
    host.file = dir.Path() + "/d.asd";
    MessageRecorder messages;
    ASSERT_EQ(RunImport(host, DocKind::AashtoDesign), ImportOutcome::Imported);
    const CCorvexMaterialData& m = host.doc.m_material;
    ASSERT_EQ(m.m_layerCount, 3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(m.m_subThickness[s], 1.0f + s);
        EXPECT_EQ(m.m_subModulus[s], 1000.0f * (s + 1));
    }
    EXPECT_EQ(m.m_thickness[0], 6.0f);  // combined: 1 + 2 + 3
    // Weighted by thickness: (1000 + 4000 + 9000) / 6 is about 2333, where a plain mean would give
    // 2000.
    EXPECT_FLOAT_EQ(m.m_modulus[0], (1 * 1000 + 2 * 2000 + 3 * 3000) / 6.0f);
    EXPECT_EQ(m.m_thickness[1], 4.0f);  // row 4
    EXPECT_EQ(m.m_modulus[1], 4000.0f);
    EXPECT_EQ(m.m_modulus[2], 5000.0f);  // row 5: the roadbed
    // A fresh record with the same layer count supplies the expected defaults, so the test does
    // not repeat their numbers.
    CCorvexMaterialData defaults;
    defaults.m_layerCount = 3;
    defaults.SetDefaults(0);
    EXPECT_EQ(m.m_thickness[2], defaults.m_thickness[2]);  // the last keeps its default thickness
    EXPECT_EQ(m.m_poisson[1], defaults.m_poisson[1]);
    EXPECT_EQ(host.doc.m_route, "SH 6");
    EXPECT_EQ(host.doc.m_description, "from the design\r\nsecond line");
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(host.doc.m_wheelLoad, 9000.0f);  // other inputs kept
}

// With six layers the last one would need row 8, but there are only seven rows, so its modulus
// comes from the separate roadbed field. Layer 5 still finds its values in row 7.
TEST(ImportAashto, SixLayersTakeTheRoadbedBeyondTheRowsAndSiIsConverted) {
    zk::test::ScratchDir dir;
    CAashtoDocData a = Aashto(6);
    // The numbers are converted and the flag is set as well, so that the file both holds SI values
    // and says so.
    a.ConvertUnits(1);
    a.m_flags |= kFlagSI;
    WriteDoc(a, dir.Path() + "/d.asd");
    Host host;
    host.doc.m_flags = 0;
    host.file = dir.Path() + "/d.asd";
    MessageRecorder messages;
    ASSERT_EQ(RunImport(host, DocKind::AashtoDesign), ImportOutcome::Imported);
    const CCorvexMaterialData& m = host.doc.m_material;
    ASSERT_EQ(m.m_layerCount, 6);
    // Going to kPa and back in floating point leaves rounding errors, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(m.m_modulus[5], 9999, 0.05);   // kPa back to psi
    EXPECT_NEAR(m.m_thickness[4], 7.0, 1e-5);  // mm back to in (row 7)
    EXPECT_NEAR(m.m_subThickness[0], 1.0, 1e-6);
    // The document keeps its own units; the source's SI flag must not come over with the data.
    EXPECT_FALSE(host.doc.IsSI());
}

// The first two design rows, overlay and the layer beneath it, are merged into layer 1. Each later
// row then moves up by one, so five rows become four layers.
TEST(ImportMechanisticDesign, OverlayDesignIntoLayerOne) {
    zk::test::ScratchDir dir;
    CDorivizDocData d;
    d.SetDefaults();
    d.m_flags |= kDorivizFlagOverlay;
    d.m_material.m_thickness[0] = 2;
    d.m_material.m_modulus[0] = 300000;
    d.m_material.m_poisson[0] = 0.3f;
    d.m_material.m_thickness[1] = 4;
    d.m_material.m_modulus[1] = 600000;
    d.m_material.m_poisson[1] = 0.4f;
    d.m_material.m_rutDepth = 0.6f;
    d.m_material.m_fatigueDamage = 55;
    d.m_bottomType = 1;
    d.m_rigidModulus = 3000000;
    d.m_rigidPoisson = 0.3f;
    WriteDoc(d, dir.Path() + "/o.mdd");
    Host host;
    host.file = dir.Path() + "/o.mdd";
    // Gives the reset something to remove; the last check wants this flag gone.
    host.doc.m_flags |= kFlagResults;
    MessageRecorder messages;
    messages.Expect("Some data elements will be set to default values.", "Warning", MsgResult::OK);
    ASSERT_EQ(RunImport(host, DocKind::MechanisticDesign), ImportOutcome::Imported);
    const CCorvexMaterialData& m = host.doc.m_material;
    EXPECT_EQ(m.m_layerCount, 4);
    EXPECT_EQ(m.m_subThickness[0], 6.0f);
    EXPECT_EQ(m.m_thickness[0], 6.0f);
    // Weighted by thickness: (600000 + 2400000) / 6 = 500000, where a plain mean would give
    // 450000. The sublayer and the combined layer must both carry it.
    EXPECT_FLOAT_EQ(m.m_subModulus[1], (2 * 300000.0f + 4 * 600000.0f) / 6);
    EXPECT_FLOAT_EQ(m.m_modulus[0], (2 * 300000.0f + 4 * 600000.0f) / 6);
    EXPECT_FLOAT_EQ(m.m_poisson[0], (2 * 0.3f + 4 * 0.4f) / 6);
    // The merged layer is named after the second row, not after the overlay.
    EXPECT_EQ(m.m_name[0], d.m_material.m_name[1]);
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(m.m_name[k - 1], d.m_material.m_name[k]);
        EXPECT_EQ(m.m_modulus[k - 1], d.m_material.m_modulus[k]);
    }
    // Rut depth and fatigue damage are part of the material record in the design but of the
    // document itself in the analysis.
    EXPECT_EQ(host.doc.m_rutDepth, 0.6f);
    EXPECT_EQ(host.doc.m_fatigueDamage, 55.0f);
    EXPECT_EQ(host.doc.m_bottomType, 1);
    EXPECT_EQ(host.doc.m_rigidModulus, 3000000.0f);
    // The confirmed document was reset: no results claimed, sheet to run again.
    EXPECT_EQ(host.doc.m_flags & (kFlagResults | kFlagAccepted), 0u);
}

// With both thicknesses zero, the weighted mean would be 0 / 0, which is NaN. The import is
// expected to fall back on the second row's modulus instead.
TEST(ImportMechanisticDesign, NewDesignTakesRowTwoAndAZeroThicknessOverlayIsSafe) {
    zk::test::ScratchDir dir;
    CDorivizDocData d;
    d.SetDefaults();
    d.m_flags |= kDorivizFlagOverlay;
    d.m_material.m_thickness[0] = 0;
    d.m_material.m_thickness[1] = 0;
    WriteDoc(d, dir.Path() + "/o.mdd");
    Host host;
    host.doc.m_flags = 0;
    host.file = dir.Path() + "/o.mdd";
    MessageRecorder messages;
    ASSERT_EQ(RunImport(host, DocKind::MechanisticDesign), ImportOutcome::Imported);
    EXPECT_EQ(host.doc.m_material.m_subModulus[0], d.m_material.m_modulus[1]);
    // NaN and infinity both fail here, so a division by the zero total cannot slip through.
    EXPECT_TRUE(std::isfinite(host.doc.m_material.m_modulus[0]));
}

// Builds a four-layer run with recognisable names, thicknesses 3 to 6 and Poisson's ratios 0.30 to
// 0.33. The flag chosen by the argument decides whether the import goes on to ask for moduli.
CRendalDocData Backcalc(bool results) {
    CRendalDocData r;
    r.SetDefaults();
    r.m_material.m_layerCount = 4;
    r.m_material.SetDefaults(0);
    for (int i = 0; i < 4; ++i) {
        r.m_material.m_name[i] = "L" + std::to_string(i + 1);
        r.m_material.m_thickness[i] = 3.0f + i;
        r.m_material.m_poisson[i] = 0.3f + 0.01f * i;
        // Unlike any modulus the host hands out, so the test through the dialog would notice
        // moduli copied straight from the file.
        r.m_material.m_modulus[i] = 111;
    }
    r.m_segmentFirst = 2;
    r.m_segmentLast = 8;
    // Differs from the names the files are saved under, so a plot path built from it would be
    // noticed.
    r.m_baseName = "stored-name";
    if (results) r.m_flags |= kFlagResults;
    return r;
}

TEST(ImportBackcalculation, ModuliThroughTheDialogAndThePlotPathFromTheFile) {
    zk::test::ScratchDir dir;
    CRendalDocData r = Backcalc(true);
    WriteDoc(r, dir.Path() + "/run7.bkd");
    Host host;
    host.doc.m_flags = 0;
    host.file = dir.Path() + "/run7.bkd";
    MessageRecorder messages;
    ASSERT_EQ(RunImport(host, DocKind::Backcalculation), ImportOutcome::Imported);
    EXPECT_EQ(host.moduliPath, dir.Path() + "/run7.plt");  // the chosen file's stem
    // Both ends of the segment count: 8 - 2 + 1 = 7.
    EXPECT_EQ(host.moduliLocations, 7);
    const CCorvexMaterialData& m = host.doc.m_material;
    ASSERT_EQ(m.m_layerCount, 4);
    EXPECT_EQ(m.m_name[0], "L1");
    EXPECT_EQ(m.m_subThickness[0], 3.0f);
    // A backcalculated layer has a single thickness, so it all goes into the first sublayer and
    // the other two are left at zero.
    EXPECT_EQ(m.m_subThickness[1], 0.0f);
    EXPECT_EQ(m.m_subThickness[2], 0.0f);
    EXPECT_EQ(m.m_subModulus[0], 500000.0f);
    EXPECT_EQ(m.m_thickness[0], 3.0f);
    EXPECT_EQ(m.m_modulus[0], 500000.0f);
    EXPECT_FLOAT_EQ(m.m_poisson[0], 0.3f);
    EXPECT_EQ(m.m_name[1], "L2");
    EXPECT_EQ(m.m_thickness[1], 4.0f);
    // Layers map one to one here, without the shift of the other two imports: layer 2 takes the
    // second modulus.
    EXPECT_EQ(m.m_modulus[1], 40000.0f);
    EXPECT_EQ(m.m_modulus[3], 9000.0f);
    EXPECT_EQ(m.m_name[3], "L4");
    CCorvexMaterialData defaults;
    defaults.m_layerCount = 4;
    defaults.SetDefaults(0);
    // The file has 6 for this layer, but as in the AASHTO import the last layer keeps its default
    // thickness.
    EXPECT_EQ(m.m_thickness[3], defaults.m_thickness[3]);
}

// A run without results is told and its stack comes without moduli; the
// moduli dialog closed without OK ends the import with the document as it
// was, its job title, stack and flags, and not marked changed.
TEST(ImportBackcalculation, NoModuliWithoutResultsNothingWhenTheDialogIsClosed) {
    for (bool results : {false, true}) {
        SCOPED_TRACE(results);
        zk::test::ScratchDir dir;
        CRendalDocData r = Backcalc(results);
        WriteDoc(r, dir.Path() + "/b.bkd");
        Host host;
        // An accepted document is what brings up the reset warning expected in both rounds.
        host.doc.m_flags = kFlagAccepted;
        host.doc.m_route = "keep me";
        host.moduliOk = false;
        host.file = dir.Path() + "/b.bkd";
        // Copied after the set-up above, so the comparisons measure the import alone.
        const CCorvexDocData before = host.doc;
        MessageRecorder messages;
        messages.Expect("Some data elements will be set to default values.", "Warning");
        if (!results)
            messages.Expect("Backcalculation has not been performed, so modulus will not be imported.", "Warning");
        // The host refuses moduli in both rounds, but the refusal counts only where results make
        // the import ask.
        ASSERT_EQ(RunImport(host, DocKind::Backcalculation),
                  results ? ImportOutcome::Cancelled : ImportOutcome::Imported);
        EXPECT_EQ(host.moduliPath.empty(), !results) << "the dialog runs only over results";
        if (!results) {
            CCorvexMaterialData defaults;
            defaults.m_layerCount = 4;
            defaults.SetDefaults(0);
            EXPECT_EQ(host.doc.m_material.m_modulus[1], defaults.m_modulus[1]);
            EXPECT_EQ(host.doc.m_material.m_thickness[1], 4.0f);  // the stack still comes over
            EXPECT_TRUE(host.modified);
            continue;
        }
        EXPECT_FALSE(host.modified);
        EXPECT_EQ(host.doc.m_route, "keep me");
        EXPECT_EQ(host.doc.m_flags, before.m_flags);
        EXPECT_EQ(host.doc.m_material.m_layerCount, before.m_material.m_layerCount);
        for (int i = 0; i < before.m_material.m_layerCount; ++i) {
            EXPECT_EQ(host.doc.m_material.m_thickness[i], before.m_material.m_thickness[i]) << i;
            EXPECT_EQ(host.doc.m_material.m_modulus[i], before.m_material.m_modulus[i]) << i;
        }
    }
}

// Cancel anywhere before the read, a damaged file or a stack that does not
// fit: the document is exactly as it was.
TEST(ImportFailures, TheDocumentIsLeftAsItWas) {
    zk::test::ScratchDir dir;
    CAashtoDocData good = Aashto(4);
    WriteDoc(good, dir.Path() + "/good.asd");
    WriteDoc(good, dir.Path() + "/short.asd");
    // Only the last nine bytes go, so nearly all of the document can be read before the failure
    // shows; this would expose an import that applies data while still reading.
    Truncate(dir.Path() + "/short.asd", Bytes(dir.Path() + "/short.asd").size() - 9);
    // An intact file whose stack cannot be used, so the refusal has to come from the layer count
    // and not from reading.
    CAashtoDocData one = Aashto(1);
    WriteDoc(one, dir.Path() + "/one.asd");
    CDorivizDocData design;
    design.SetDefaults();
    WriteDoc(design, dir.Path() + "/cut.mdd");
    Truncate(dir.Path() + "/cut.mdd", 40);
    CRendalDocData r = Backcalc(false);
    WriteDoc(r, dir.Path() + "/cut.bkd");
    Truncate(dir.Path() + "/cut.bkd", Bytes(dir.Path() + "/cut.bkd").size() / 2);

    struct Case {
        const char* what;
        DocKind kind;
        std::string file;   // empty: the file dialog is cancelled
        MsgResult warning;  // answer to the reset warning
        bool expectError;
    };
    // The cases stop the import at successive points: at the warning, at the file dialog, on
    // opening, while reading and on fitting the stack.
    const Case cases[] = {
        {"warning cancelled", DocKind::AashtoDesign, dir.Path() + "/good.asd", MsgResult::Cancel, false},
        {"file dialog cancelled", DocKind::AashtoDesign, "", MsgResult::OK, false},
        {"missing file", DocKind::AashtoDesign, dir.Path() + "/none.asd", MsgResult::OK, true},
        {"short AASHTO file", DocKind::AashtoDesign, dir.Path() + "/short.asd", MsgResult::OK, true},
        {"one-layer AASHTO stack", DocKind::AashtoDesign, dir.Path() + "/one.asd", MsgResult::OK, true},
        {"cut design file", DocKind::MechanisticDesign, dir.Path() + "/cut.mdd", MsgResult::OK, true},
        {"cut backcalculation file", DocKind::Backcalculation, dir.Path() + "/cut.bkd", MsgResult::OK, true},
        {"an AASHTO file as a design file", DocKind::MechanisticDesign, dir.Path() + "/good.asd", MsgResult::OK, true},
    };
    for (const Case& c : cases) {
        Host host;
        host.doc.m_route = "keep me";
        // Agreeing to the warning must not reset anything by itself: where the answer is OK and
        // the import then fails, this flag has to survive.
        host.doc.m_flags |= kFlagResults;
        host.file = c.file;
        const CCorvexDocData before = host.doc;
        MessageRecorder messages;
        messages.Expect("Some data elements will be set to default values.", "Warning", c.warning);
        // The error has to name the chosen file.
        if (c.expectError) messages.ExpectContaining(c.file, "Error");
        EXPECT_NE(RunImport(host, c.kind), ImportOutcome::Imported) << c.what;
        // The warning comes before the file dialog, so cancelling it means no dialog at all.
        // Otherwise there is exactly one, since a failed read does not ask again.
        EXPECT_EQ(host.fileDialogs, c.warning == MsgResult::Cancel ? 0 : 1) << c.what;
        EXPECT_FALSE(host.modified) << c.what;
        EXPECT_EQ(host.doc.m_route, "keep me") << c.what;
        EXPECT_EQ(host.doc.m_flags, before.m_flags) << c.what;
        EXPECT_EQ(host.doc.m_material.m_layerCount, before.m_material.m_layerCount) << c.what;
        EXPECT_EQ(host.doc.m_layerElements[2], before.m_layerElements[2]) << c.what;
        EXPECT_EQ(host.doc.m_material.m_thickness[1], before.m_material.m_thickness[1]) << c.what;
    }
}

// A source file of a gigabyte (sparse) is no document of its kind: each
// reader refuses it by its size, before reading it.
TEST(ImportFailures, AFileLargerThanAnyDocumentIsRefusedUnread) {
    zk::test::ScratchDir dir;
    const std::string huge = dir.Write("huge", "");
    // Extending the empty file this way sets its length to 1 << 30 = 1073741824 bytes without
    // writing them.
    ASSERT_EQ(::truncate(huge.c_str(), 1LL << 30), 0);
    // Stops short of the limit itself, so the same text serves for all three readers.
    const std::string said = "holds 1073741824 bytes, and no such document holds more than";
    std::string error;
    CAashtoDocData aashto;
    EXPECT_FALSE(ReadAashtoSource(huge, &aashto, &error));
    EXPECT_NE(error.find(said), std::string::npos) << error;
    BkdModuliSource bkd;
    // Emptied before each further reader, or the previous message could satisfy the next check.
    error.clear();
    EXPECT_FALSE(ReadBackcalculationSource(huge, &bkd, &error));
    EXPECT_NE(error.find(said), std::string::npos) << error;
    CDorivizDocData mdd;
    error.clear();
    EXPECT_FALSE(ReadMechanisticDesignSource(huge, &mdd, &error));
    EXPECT_NE(error.find(said), std::string::npos) << error;
}

// The file dialog each command shows, and no dialog for a kind the view
// does not import from.
TEST(ImportDialogs, ExtensionsAndFilters) {
    // Keeps each specification it is asked with and then cancels, so every import ends at the file
    // dialog and nothing is read.
    struct AskingHost : Host {
        std::vector<zk::imports::ImportFileSpec> asked;
        bool ChooseFile(const zk::imports::ImportFileSpec& spec, std::string*) override {
            asked.push_back(spec);
            return false;
        }
    };
    AskingHost host;
    host.doc.m_flags &= ~kFlagAccepted;  // no warning first
    MessageRecorder messages;            // and no message at all
    // The last two kinds must end as cancelled without asking for a file, which is why five calls
    // leave only three specifications, in the order of this list.
    for (DocKind kind : {DocKind::AashtoDesign, DocKind::Backcalculation, DocKind::MechanisticDesign,
                         DocKind::MechanisticAnalysis, DocKind::None})
        EXPECT_EQ(RunImport(host, kind), ImportOutcome::Cancelled);
    ASSERT_EQ(host.asked.size(), 3u);
    // Pairs of label and pattern separated by bars, closed by a double bar, as the MFC file dialog
    // takes them.
    EXPECT_EQ(host.asked[0].filter, "AASHTO Design Files (*.asd)|*.asd|All files (*.*)|*.*||");
    EXPECT_EQ(host.asked[1].initialName, ".bkd");
    EXPECT_EQ(host.asked[2].defaultExt, "mdd");
}

}  // namespace
