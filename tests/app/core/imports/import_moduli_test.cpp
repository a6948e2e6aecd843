// Import of moduli without windows: the distribution of each layer's
// moduli, the interpolation at the chosen percent, the dialog's checks, and
// the .bkd a view imports from.
#include "app/core/imports/import_moduli.h"
#include "platform/archive.h"
#include "tests/app/core/model/plt_fixture.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zk::pages::test::FakeControls;
using D = CImportModuliDlg;

// Drives the dialog's logic with fake controls in place of windows. Opened writes the records to a
// plot file, gives the dialog that file and a destination record, and fills the controls; a typed
// percent is then checked by OnKillActive, which on success writes one interpolated modulus per
// layer to the destination. The controls are attached after the distribution has been read, so a
// file that gives none fails before any control is touched. The remaining tests call the
// interpolation directly, or read a saved document to find the plot file and the number of
// locations.
std::string PlotFile(const std::vector<std::vector<double>>& records) { return bk_test::PlotFile(1, records); }

// The dialog works on the addresses of destination and controls in the same object, so an Opened
// must stay where it was made and not be copied or moved.
struct Opened {
    zk::ScratchDir dir;
    CGenericMaterialData destination;
    D dlg;
    FakeControls controls;

    // n is the number of locations asked for; left negative it is the number of records written. A
    // larger n makes the file too short for the request.
    bool Open(const std::vector<std::vector<double>>& records, int layers, int n = -1) {
        destination.m_layerCount = layers;
        // A modulus no test imports, set in more slots than the layers in use, so that writes
        // beyond layerCount show too.
        for (int l = 0; l < 7; ++l) destination.m_modulus[l] = -5.0f;  // what the document had
        dlg.SetSource(dir.Write("run.plt", PlotFile(records)), &destination,
                      n < 0 ? static_cast<int>(records.size()) : n);
        if (!dlg.Open()) return false;
        dlg.Attach(&controls, nullptr);
        dlg.Activate();
        return true;
    }
    // Can be called repeatedly on one open dialog: each accepted percent overwrites the moduli of
    // the one before.
    bool Ok(const std::string& typed) {
        controls.Type(D::IDC_PERCENT, typed);
        return dlg.OnKillActive();
    }
};

TEST(ImportModuli, TheWorkedExampleInterpolatesBetweenNeighbouringPoints) {
    Opened o;
    // Given out of order on purpose: the points are 100, 200, 300 and 400 at 25, 50, 75 and 100
    // percent only once sorted.
    ASSERT_TRUE(o.Open({{400}, {100}, {300}, {200}}, 1));
    EXPECT_EQ(o.controls[D::IDC_MESSAGE].text, "Based on the available data, the minimum value is 25.00");
    EXPECT_EQ(o.controls[D::IDC_PERCENT].text, "25");
    ASSERT_TRUE(o.Ok("60"));
    // 200 + (300 - 200) x (60 - 50) / (75 - 50)
    EXPECT_FLOAT_EQ(o.destination.m_modulus[0], 240.0f);
    // The two ends of the allowed range fall on points, so they give the smallest and the largest
    // modulus with no interpolation.
    ASSERT_TRUE(o.Ok("25"));
    EXPECT_FLOAT_EQ(o.destination.m_modulus[0], 100.0f);
    ASSERT_TRUE(o.Ok("100"));
    EXPECT_FLOAT_EQ(o.destination.m_modulus[0], 400.0f);
}

TEST(ImportModuli, EachLayerTakesItsOwnDistributionAndOnlyLayersOfTheRecordChange) {
    Opened o;
    // Three layers; location 3 has no result and gives nothing to any layer.
    ASSERT_TRUE(o.Open({{500000, 40000, 9000, 77, 88},
                        {300000, 20000, 11000, 77, 88},
                        {0, 99999, 99999, 0, 0},
                        {400000, 30000, 10000, 77, 88}},
                       3));
    // Four records but three analysed: a first modulus of 0 drops the whole location. The minimum
    // is then 100 / 3 = 33.33, not 25.
    EXPECT_EQ(o.dlg.Distribution().analysed, 3);
    EXPECT_EQ(o.controls[D::IDC_MESSAGE].text, "Based on the available data, the minimum value is 33.33");
    EXPECT_EQ(o.controls[D::IDC_PERCENT].text, "35");
    ASSERT_TRUE(o.Ok("100"));
    EXPECT_FLOAT_EQ(o.destination.m_modulus[0], 500000);
    EXPECT_FLOAT_EQ(o.destination.m_modulus[1], 40000);
    // Location 2 gives this largest value while location 1 gives those of the first two layers:
    // each layer is sorted by itself, not location by location.
    EXPECT_FLOAT_EQ(o.destination.m_modulus[2], 11000);
    // The file has 77 for a fourth layer, but the record's three layers set how many are written.
    EXPECT_FLOAT_EQ(o.destination.m_modulus[3], -5.0f);
    // 50 % lies between the first point (33.33 %) and the second (66.67 %).
    ASSERT_TRUE(o.Ok("50"));
    // Halfway between the two points: 300000 + 100000 x 16.67 / 33.33 = 350000, and 9000 + 1000 /
    // 2 = 9500 for the third layer. Thirds are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(o.destination.m_modulus[0], 350000, 1);
    EXPECT_NEAR(o.destination.m_modulus[2], 9500, 0.01);
}

// Both points stand at the same percent, so there is no slope between them to use. The line from 0
// at 0 percent to 50 at 100 percent gives 50 x 40 / 100 = 20.
TEST(ModulusAtPercent, BetweenTheOriginAndTheFirstPointWhenTheFirstIsAbove) {
    // Two equal moduli share 100 %: anything from 0 to 100 goes from 0 up.
    EXPECT_FLOAT_EQ(ModulusAtPercent({50, 50}, {100, 100}, 40), 20);
    EXPECT_FLOAT_EQ(ModulusAtPercent({50, 50}, {100, 100}, 100), 50);
}

// The minimum is 100 / count, and the percent proposed is that rounded up to a multiple of 5, so
// it is itself allowed: 14.29 gives 15, while 20 stays 20.
TEST(ImportModuli, TheMinimumAndItsDefaultFollowTheNumberOfAnalysedLocations) {
    struct Case {
        int count;
        const char* line;
        const char* percent;
    } cases[] = {
        {5, "Based on the available data, the minimum value is 20.00", "20"},
        {7, "Based on the available data, the minimum value is 14.29", "15"},
        {3, "Based on the available data, the minimum value is 33.33", "35"},
        {1, "Based on the available data, the minimum value is 100.00", "100"},
    };
    for (const Case& c : cases) {
        Opened o;
        std::vector<std::vector<double>> records;
        // Starts at 100, not 0, since a location with a first modulus of 0 would not be counted.
        for (int i = 0; i < c.count; ++i) records.push_back({100.0 * (i + 1), 1, 1});
        ASSERT_TRUE(o.Open(records, 3));
        EXPECT_EQ(o.controls[D::IDC_MESSAGE].text, c.line);
        EXPECT_EQ(o.controls[D::IDC_PERCENT].text, c.percent);
    }
}

// Every refusal names the field; the percent held comes back and the
// focus is in the field, whose text is selected then (typing replaces it),
// at OK and on leaving the field alike.
TEST(ImportModuli, AValueBelowTheMinimumIsRefusedAndThePreviousValueComesBack) {
    Opened o;
    // Seven locations make the minimum 100 / 7 = 14.29, which the refusal shows as 14.3, and the
    // percent held at first 15.
    ASSERT_TRUE(o.Open({{100}, {200}, {300}, {400}, {500}, {600}, {700}}, 1));
    zk::test::MessageRecorder messages;
    const std::string name = "Moduli not exceeded (% of the time): ";
    struct Case {
        const char* typed;
        std::string message;
        bool containing;
    };
    const Case cases[] = {
        {"10", name + "The input value must be between 14.3 and 100.", false},
        // Outside 0..100 the framework's own check speaks first.
        {"101", name + "Please enter a number between 0 and 100", true},
        {"abc", name + "Please enter a number.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so that the focus found below was set by this refusal.
        o.controls.focus.clear();
        if (c.containing)
            messages.ExpectContaining(c.message, "Input error");
        else
            messages.Expect(c.message, "Input error");
        EXPECT_FALSE(o.Ok(c.typed));
        // Verified inside the loop to tie each message to its own typed value.
        messages.Verify();
        EXPECT_EQ(o.controls[D::IDC_PERCENT].text, "15");
        EXPECT_EQ(o.dlg.m_percent, 15.0f);
        ASSERT_FALSE(o.controls.focus.empty());
        EXPECT_EQ(o.controls.focus.back(), D::IDC_PERCENT);
        // A refused percent must not reach the destination; it still has the value from Open.
        EXPECT_EQ(o.destination.m_modulus[0], -5.0f);
    }
    // Leaving the field with a percent the data do not allow.
    o.controls.Type(D::IDC_PERCENT, "5");
    o.controls.focus.clear();
    messages.Expect(name + "The input value must be between 14.3 and 100.", "Input error");
    // The check made on leaving the field is called by itself here, without the one at OK.
    EXPECT_FALSE(o.dlg.CheckField(D::IDC_PERCENT, "15"));
    messages.Verify();
    EXPECT_EQ(o.controls[D::IDC_PERCENT].text, "15");
    ASSERT_FALSE(o.controls.focus.empty());
    EXPECT_EQ(o.controls.focus.back(), D::IDC_PERCENT);
    // Then a percent it allows.
    EXPECT_TRUE(o.Ok("50"));
    EXPECT_EQ(o.dlg.m_percent, 50.0f);
}

TEST(ImportModuli, NoDistributionMeansAMessageAndNoDialog) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> records;
        int n;
        const char* part;
    } cases[] = {
        {"short file", {{100, 1, 1}}, 3, "holds results for 1 of the 3"},
        {"no analysed location", {{0, 1, 1}, {0, 2, 2}}, 2, "holds no analysed location"},
    };
    for (const Case& c : cases) {
        Opened o;
        zk::test::MessageRecorder messages;
        messages.ExpectContaining(c.part, "Run time error");
        // The first case has one record for three locations. The second has enough records, but
        // each first modulus is 0, so no point is left to build a distribution from.
        EXPECT_FALSE(o.Open(c.records, 3, c.n)) << c.name;
        EXPECT_EQ(o.destination.m_modulus[0], -5.0f) << c.name;
    }
    Opened missing;
    missing.destination.m_layerCount = 3;
    // Set up by hand because Opened::Open would create the plot file, and here it has to be
    // absent.
    missing.dlg.SetSource(missing.dir.File("none.plt"), &missing.destination, 2);
    zk::test::MessageRecorder messages;
    messages.ExpectContaining("Unable to open the plot data file", "Run time error");
    EXPECT_FALSE(missing.dlg.Open());
}

TEST(ReadBkdForImport, FindsThePlotDataBesideTheFileByItsOwnName) {
    zk::ScratchDir dir;
    CRendalDocData doc;
    doc.SetDefaults();
    doc.m_baseName = "stale";  // the stored name is not what the files are called
    doc.m_flags |= kFlagResults;
    doc.m_segmentFirst = 4;
    doc.m_segmentLast = 15;
    doc.m_material.m_modulus[0] = 123;
    zk::Archive out = zk::Archive::ForStoring();
    doc.Serialize(out);
    const std::string path = dir.Write("road 7.bkd", std::string(out.Buffer().begin(), out.Buffer().end()));

    BkdModuliSource source;
    std::string error;
    ASSERT_TRUE(ReadBkdForImport(path, source, &error)) << error;
    EXPECT_TRUE(source.hasResults);
    EXPECT_EQ(source.pltPath, dir.File("road 7.plt"));
    // Both ends of the segment count: 15 - 4 + 1 = 12. No plot file was written, so the path and
    // the count come without one.
    EXPECT_EQ(source.locationCount, 12);
    EXPECT_EQ(source.doc.m_material.m_layerCount, 3);
    EXPECT_FLOAT_EQ(source.doc.m_material.m_modulus[0], 123);

    // A damaged file is refused with its reason; nothing is taken.
    const std::string cut = dir.Write("cut.bkd", std::string(out.Buffer().begin(), out.Buffer().begin() + 40));
    BkdModuliSource untouched;
    // A value the document would not give, to show that a failed read leaves the caller's source
    // as it was.
    untouched.locationCount = 77;
    EXPECT_FALSE(ReadBkdForImport(cut, untouched, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(untouched.locationCount, 77);
}

}  // namespace
