// The Deflection Data dialog without windows: what it shows of a document,
// the readings typed and stored in the document's own units, the checks on
// leaving a field and on OK with their messages, and the scrolling grid.
#include "app/backcalc/pages/deflection_data_dlg.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/pages/exchange.h"
#include "app/core/pages/number_format.h"
#include "tests/app/backcalc/pages/fake_lists.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using D = CDeflectionDataDlg;
using zk::pages::ScrollCode;
using zk::pages::test::FakeBars;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;

// Runs the dialog's model against fake controls, scroll bars and a fake site, so each rule can be
// checked without a display. Data goes from doc into the dialog on Open; Enter types a text and
// leaves the field, which checks it and puts it in the dialog's own buffer; OnKillActive, the OK
// step, checks the whole and writes it back to doc, while OnCancel drops it. Tests therefore look
// in three places: the shown text, the Buffer getters and the document. The flags and station data
// must be set before Attach and Activate.
class DeflectionDataTest : public ::testing::Test {
protected:
    void SetUp() override { doc.SetDefaults(); }

    // The readings of location i at sensor j: 40 i + j + 0.25, so a cell
    // tells which reading it shows (and twelve locations stay within the
    // 500 mils a deflection may be).
    static float Reading(int i, int j) { return 40.0f * static_cast<float>(i) + static_cast<float>(j) + 0.25f; }

    // Replaces the document's locations with known ones. The sensor count is set before the rows
    // are appended, so that it agrees with their length. The ASSERT leaves this helper only, not
    // the calling test.
    void FillReadings(int locations, int sensors) {
        CStationData& s = doc.m_stationData;
        ASSERT_TRUE(s.SetSensorCount(sensors));
        s.ClearStations();
        for (int i = 0; i < locations; ++i) {
            std::vector<float> row;
            for (int j = 0; j < sensors; ++j) row.push_back(Reading(i, j));
            // Location i gets the load 9000 + i, the temperature 60 + i and the minute i. The
            // minute has one digit, so locations 10 and 11 repeat the times of 0 and 1.
            s.AppendLocation(CTimeString("10:0" + std::to_string(i % 10) + ":00"), 60.0f + static_cast<float>(i), 0.0f,
                             9000.0f + static_cast<float>(i), row);
        }
        // Marks the document as holding deflection readings; the tests that expect their readings
        // back in the cells set it.
        doc.m_flags |= kFlagDeflectionData;
    }

    void Open(int viewOnly = 0) { OpenOn(dlg, controls, bars, viewOnly); }
    // A dialog of its own on the document, as the view opens it.
    void OpenOn(D& d, FakeControls& c, FakeBars& b, int viewOnly = 0) {
        // View mode, precision, data and bars all come before Attach and Activate, because
        // activating fills the fields from them.
        d.SetViewOnly(viewOnly);
        d.SetPrecision(doc.m_deflectionDecimals);
        d.m_pDocFlags = &doc.m_flags;
        d.m_stationData = &doc.m_stationData;
        d.SetLists(&b);
        site.wizard = false;
        d.Attach(&c, &site);
        d.Activate();
    }
    // Gives the dialog's verdict: false means the entry was refused. It calls OnFieldLeft
    // directly; putting a refused cell's old text back is tested through CheckField.
    bool Enter(int id, const std::string& text) {
        controls.Type(id, text);
        return dlg.OnFieldLeft(id);
    }
    std::string Text(int id) { return controls.GetText(id); }
    // Types one whole data set into column c.
    void TypeColumn(int c, int sensors, float base, const std::string& load, const std::string& temp,
                    const std::string& time) {
        // Only kRows cells exist in a column, so sensors past the last row would need scrolling
        // first. The column must already belong to a data set, or the dialog drops what is typed.
        for (int r = 0; r < sensors && r < D::kRows; ++r)
            ASSERT_TRUE(Enter(D::CellId(r, c), std::to_string(base + static_cast<float>(r))));
        ASSERT_TRUE(Enter(D::LoadId(c), load));
        ASSERT_TRUE(Enter(D::TemperatureId(c), temp));
        ASSERT_TRUE(Enter(D::TimeId(c), time));
    }

    CRendalDocData doc;  // new document: 7 sensors, one location of zeros
    FakeControls controls;
    FakeSite site;
    FakeBars bars;
    // Declared after the document, controls, site and bars it points to, so it is destroyed before
    // them.
    D dlg;
    zk::test::MessageRecorder messages;
};

TEST_F(DeflectionDataTest, NewDocumentShowsEmptyCellsAndRefusesMissingData) {
    ASSERT_EQ(doc.m_stationData.GetStationCount(), 1);
    ASSERT_EQ(doc.m_stationData.GetSensorCount(), 7);
    doc.m_stationData.m_station = "US 1";
    Open();
    EXPECT_EQ(Text(D::IDC_DATA_SET_COUNT), "1");
    EXPECT_EQ(Text(D::IDC_STATION), "US 1");
    // The target load of a new document is shown although its readings are not.
    EXPECT_EQ(Text(D::IDC_TARGET_LOAD), "9000");
    for (int c = 0; c < D::kColumns; ++c) {
        EXPECT_EQ(Text(D::HeadingId(c)), "Location " + std::to_string(c));
        // The one location holds zeros, but the cells stay blank: nobody has typed a reading yet.
        for (int r = 0; r < D::kRows; ++r) EXPECT_EQ(Text(D::CellId(r, c)), "") << r << ',' << c;
        EXPECT_EQ(Text(D::LoadId(c)), "");
        EXPECT_EQ(Text(D::TemperatureId(c)), "");
        EXPECT_EQ(Text(D::TimeId(c)), "");
    }
    for (int r = 0; r < D::kRows; ++r) EXPECT_EQ(Text(D::RowLabelId(r)), std::to_string(r));
    // Seven sensors fit the rows and one location fits the four columns, so neither bar is needed.
    EXPECT_FALSE(controls[D::IDC_VSCROLL].shown);
    EXPECT_FALSE(controls[D::IDC_HSCROLL].shown);
    EXPECT_EQ(Text(D::IDC_LOAD_LABEL), "Load (lbs)");
    EXPECT_EQ(Text(D::IDC_TEMP_LABEL), "AC Temp. (F)");
    EXPECT_TRUE(controls[D::CellId(0, 0)].enabled);
    EXPECT_TRUE(controls[D::IDC_DATA_SET_COUNT].enabled);

    // Six of seven deflections, load, temperature and time: one is missing.
    for (int r = 0; r < 6; ++r) ASSERT_TRUE(Enter(D::CellId(r, 0), "10"));
    ASSERT_TRUE(Enter(D::LoadId(0), "9000"));
    ASSERT_TRUE(Enter(D::TemperatureId(0), "70"));
    // Typed without leaving the field, so only OK could carry it to the document. The old station
    // name below shows that the check for missing data runs before any field is stored.
    controls.Type(D::IDC_STATION, "changed");
    messages.Expect("Please input all data.", "Input error");
    EXPECT_FALSE(dlg.OnKillActive());
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    // Refused before anything was stored.
    EXPECT_EQ(doc.m_stationData.m_station, "US 1");
    EXPECT_EQ(doc.m_stationData.GetStationCount(), 1);
    EXPECT_EQ(doc.m_stationData.GetDeflection(0, 0), 0.0f);
}

TEST_F(DeflectionDataTest, LeavingACellEmptyKeepsTheReadingMissing) {
    Open();
    // Tabbing through an empty cell is no zero reading.
    ASSERT_TRUE(Enter(D::CellId(6, 0), ""));
    // The Buffer getters take the data set first and the sensor second, the reverse of CellId's
    // row and column. -1 marks a missing deflection or load, since neither may be negative.
    EXPECT_EQ(dlg.BufferDeflection(0, 6), -1.0f);
    EXPECT_EQ(Text(D::CellId(6, 0)), "");
    // A blank counts as empty, too.
    ASSERT_TRUE(Enter(D::LoadId(0), " "));
    EXPECT_EQ(dlg.BufferLoad(0), -1.0f);
    ASSERT_TRUE(Enter(D::TemperatureId(0), ""));
    // A temperature may well be -1, so its mark for missing is -501, far below the -40 that can be
    // typed.
    EXPECT_EQ(dlg.BufferTemperature(0), -501.0f);
}

TEST_F(DeflectionDataTest, CellEntriesAsTheyAreKeptAndShown) {
    // What is kept and what is shown are separate: 12.345 stays 12.345 in the buffer while the
    // cell reads 12.35.
    struct Case {
        std::string typed;
        float kept;
        std::string shown;
    };
    // Deflections: "%0.2f".
    const Case deflections[] = {
        {"12.345", 12.345f, "12.35"},
        {"3", 3.0f, "3.00"},
        {"0", 0.0f, "0.00"},
    };
    // Temperatures: "%5.2f".
    const Case temperatures[] = {
        {"-12.5", -12.5f, "-12.50"},
        {"-40", -40.0f, "-40.00"},
        {"5", 5.0f, " 5.00"},
    };
    Open();
    // The cases go through one cell in turn, so each entry also replaces the reading before it.
    for (const Case& k : deflections) {
        ASSERT_TRUE(Enter(D::CellId(2, 0), k.typed));
        EXPECT_EQ(dlg.BufferDeflection(0, 2), k.kept) << k.typed;
        EXPECT_EQ(Text(D::CellId(2, 0)), k.shown) << k.typed;
    }
    for (const Case& k : temperatures) {
        ASSERT_TRUE(Enter(D::TemperatureId(0), k.typed));
        EXPECT_EQ(dlg.BufferTemperature(0), k.kept) << k.typed;
        // The width of 5 pads a short number: 5 becomes \" 5.00\", while \"-12.50\" is already
        // wider and gets no blank.
        EXPECT_EQ(Text(D::TemperatureId(0)), k.shown) << k.typed;
    }
    // Text that is no number is refused as such, not kept as a reading of 0.
    // The cell is left as the host leaves it, and shows its reading again.
    ASSERT_TRUE(Enter(D::CellId(2, 0), "3"));
    messages.Expect(zk::pages::kEnterNumber, zk::pages::kInputErrorTitle);
    controls.Type(D::CellId(2, 0), "abc");
    // The second argument is the text the cell held before, which CheckField puts back after a
    // refusal. The text is typed without Enter, because CheckField makes the check itself.
    EXPECT_FALSE(dlg.CheckField(D::CellId(2, 0), "3.00"));
    messages.Verify();
    EXPECT_EQ(dlg.BufferDeflection(0, 2), 3.0f);
    EXPECT_EQ(Text(D::CellId(2, 0)), "3.00");
    // A column beyond the data sets takes nothing.
    ASSERT_TRUE(Enter(D::CellId(0, 1), "7"));
    // Leaving such a cell is no error, so there is no message: the text is just cleared and the
    // buffer still says missing.
    EXPECT_EQ(Text(D::CellId(0, 1)), "");
    EXPECT_EQ(dlg.BufferDeflection(1, 0), -1.0f);
    ASSERT_TRUE(Enter(D::TimeId(1), "10:00:00"));
    EXPECT_EQ(Text(D::TimeId(1)), "");
    EXPECT_EQ(dlg.BufferTime(1), "");
}

// A typed reading gets a physical range, named in the refusal: 9999000
// typed as a D0 was "missing" in the run, 10000000 wrecked the average
// basin. The cell shows what it held before and the reading stays.
TEST_F(DeflectionDataTest, ReadingsOutsideTheirRangeAreRefusedNamingIt) {
    struct Case {
        std::uint32_t flags;
        int id;
        const char* typed;
        std::string message;  // empty: taken
    };
    const std::string d0 = "Location 0, sensor 0: the deflection must be between 0 and ";
    const std::string load = "Location 0: the load must be greater than 0 and not greater than ";
    const std::string temp = "Location 0: the AC temperature must be between -40 and ";
    // The upper limits can be reached: 500, 100000 and 180 are taken. At the lower end a
    // deflection of 0 is taken but a load of 0 is not. The SI limits are numbers of their own: 500
    // mils are exactly 12700 microns, but 100000 lbs would be about 444822 N against a limit of
    // 450000, and 180 F about 82.2 C against 82. The lower temperature is -40 in both, where the
    // two scales meet.
    const Case cases[] = {
        {0, D::CellId(0, 0), "9999000", d0 + "500 mils."},
        {0, D::CellId(0, 0), "10000000", d0 + "500 mils."},
        {0, D::CellId(0, 0), "-2", d0 + "500 mils."},
        {0, D::CellId(0, 0), "500.5", d0 + "500 mils."},
        {0, D::CellId(3, 0), "1e30", "Location 0, sensor 3: the deflection must be between 0 and 500 mils."},
        {0, D::CellId(0, 0), "500", ""},
        {0, D::CellId(0, 0), "0", ""},
        {kFlagSI, D::CellId(0, 0), "12701", d0 + "12700 microns."},
        {kFlagSI, D::CellId(0, 0), "12700", ""},
        {0, D::LoadId(0), "0", load + "100000 lbs."},
        {0, D::LoadId(0), "-1", load + "100000 lbs."},
        {0, D::LoadId(0), "100001", load + "100000 lbs."},
        {0, D::LoadId(0), "100000", ""},
        {kFlagSI, D::LoadId(0), "450001", load + "450000 N."},
        {kFlagSI, D::LoadId(0), "40000", ""},
        {0, D::TemperatureId(0), "-41", temp + "180 F."},
        {0, D::TemperatureId(0), "180.5", temp + "180 F."},
        {0, D::TemperatureId(0), "-500", temp + "180 F."},
        {0, D::TemperatureId(0), "180", ""},
        {kFlagSI, D::TemperatureId(0), "83", temp + "82 C."},
        {kFlagSI, D::TemperatureId(0), "-40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.flags ? " SI" : ""));
        // Undoes the units and flag of the case before, so an SI case does not reach the next one.
        doc.SetDefaults();
        if (c.flags) {
            doc.ConvertUnits(1);
            doc.m_flags |= kFlagSI;
        }
        D d;
        FakeControls fc;
        FakeBars fb;
        OpenOn(d, fc, fb);
        fc.Type(c.id, c.typed);
        // A recorder for this case alone, so Last() below cannot give an earlier message.
        zk::test::MessageRecorder recorder;
        if (!c.message.empty()) recorder.Expect(c.message, "Input error");
        // An entry is taken exactly when the case names no message.
        EXPECT_EQ(d.CheckField(c.id, ""), c.message.empty());
        recorder.Verify();
        if (c.message.empty()) continue;
        EXPECT_EQ(recorder.Last().icon, zk::MsgIcon::Error);
        EXPECT_EQ(fc.GetText(c.id), "");  // what the cell showed
        // The document is new, so all three readings must still carry their marks for missing,
        // whichever of them was typed.
        EXPECT_EQ(d.BufferDeflection(0, 0), D::kNoDeflection);
        EXPECT_EQ(d.BufferLoad(0), D::kNoLoad);
        EXPECT_EQ(d.BufferTemperature(0), D::kNoTemperature);
        ASSERT_FALSE(fc.focus.empty());
        // A refusal also sends the focus back to the field at fault.
        EXPECT_EQ(fc.focus.back(), c.id);
    }
}

// OK holds readings typed before the ranges to them as well.
TEST_F(DeflectionDataTest, OkRefusesAReadingOutsideItsRange) {
    FillReadings(2, 7);
    // Set in the document itself, so no check on leaving a field has seen it. 0 is refused because
    // a load must be greater than 0.
    doc.m_stationData.m_loads[1] = 0.0f;
    Open();
    messages.Expect("Location 1: the load must be greater than 0 and not greater than 100000 lbs.", "Input error");
    EXPECT_FALSE(dlg.OnKillActive());
    messages.Verify();
    // Refusing stores nothing and does not correct the reading either; the user has to type a new
    // one.
    EXPECT_EQ(doc.m_stationData.m_loads[1], 0.0f);
    // Correcting the one reading is enough: the dialog stayed active, and the same OK then goes
    // through.
    ASSERT_TRUE(Enter(D::LoadId(1), "9001"));
    EXPECT_TRUE(dlg.OnKillActive());
    EXPECT_EQ(doc.m_stationData.m_loads[1], 9001.0f);
}

TEST_F(DeflectionDataTest, PrecisionGivesTheCellFormat) {
    // Zero to five decimals have a format. Any other number, here 6 and -1, gives an empty format
    // and so an empty cell.
    const struct {
        int decimals;
        const char* format;
        const char* shown;
    } cases[] = {
        {0, "%0.0f", "1"},      {1, "%0.1f", "1.2"},     {2, "%0.2f", "1.23"}, {3, "%0.3f", "1.235"},
        {4, "%0.4f", "1.2346"}, {5, "%0.5f", "1.23456"}, {6, "", ""},          {-1, "", ""},
    };
    for (const auto& k : cases) {
        D d;
        // Given to the dialog before Activate, like in OpenOn, so the cells use it from the start.
        d.SetPrecision(k.decimals);
        EXPECT_EQ(d.DeflectionFormat(), k.format) << k.decimals;
        doc.m_deflectionDecimals = k.decimals;
        FakeControls c;
        d.m_pDocFlags = &doc.m_flags;
        d.m_stationData = &doc.m_stationData;
        d.Attach(&c, &site);
        d.Activate();
        c.Type(D::CellId(0, 0), "1.234561");
        // The entry is accepted even where there is no format to show it with.
        ASSERT_TRUE(d.OnFieldLeft(D::CellId(0, 0)));
        EXPECT_EQ(c.GetText(D::CellId(0, 0)), k.shown) << k.decimals;
        // Shown or not, the number typed is kept.
        EXPECT_FLOAT_EQ(d.BufferDeflection(0, 0), 1.234561f) << k.decimals;
    }
}

TEST_F(DeflectionDataTest, TypedReadingsAreStoredInTheDocumentsUnits) {
    doc.ConvertUnits(1);
    doc.m_flags |= kFlagSI;
    Open();
    EXPECT_EQ(Text(D::IDC_LOAD_LABEL), "Load (Newton)");
    EXPECT_EQ(Text(D::IDC_TEMP_LABEL), "AC Temp. (C)");
    // Raised first, because the second column takes no readings while there is only one data set.
    ASSERT_TRUE(Enter(D::IDC_DATA_SET_COUNT, "2"));
    // Microns, newtons and degrees C as typed.
    TypeColumn(0, 7, 254.0f, "40000", "21.5", "09:30:00");
    TypeColumn(1, 7, 508.0f, "41000", "-3", "09:45:10");
    // Both fields are typed but not left, so it is OnKillActive that reads them.
    controls.Type(D::IDC_STATION, "SH 6");
    controls.Type(D::IDC_TARGET_LOAD, "40000");
    ASSERT_TRUE(dlg.OnKillActive());
    const CStationData& s = doc.m_stationData;
    ASSERT_EQ(s.GetStationCount(), 2);
    EXPECT_EQ(s.GetDeflection(0, 0), 254.0f);
    // Sensor r of a column gets base + r: 254 + 6 = 260 here, and 508 + 3 = 511 for the second
    // location.
    EXPECT_EQ(s.GetDeflection(0, 6), 260.0f);
    EXPECT_EQ(s.GetDeflection(1, 3), 511.0f);
    EXPECT_EQ(s.m_loads[1], 41000.0f);
    EXPECT_EQ(s.m_temperatures[0], 21.5f);
    EXPECT_EQ(s.m_temperatures[1], -3.0f);
    EXPECT_EQ(s.m_testTimes[1].GetText(), "09:45:10");
    EXPECT_EQ(s.m_distances[0], 0.0f);
    EXPECT_EQ(s.m_station, "SH 6");
    EXPECT_EQ(s.m_normalLoad, 40000.0f);
    EXPECT_EQ(dlg.BufferSets(), 0);  // freed
    // Kept as microns: back in English units 254 microns are 254 / 25.4 = 10 mils.
    doc.ConvertUnits(0);
    EXPECT_NEAR(doc.m_stationData.GetDeflection(0, 0), 10.0f, 1e-4f);
    // The same factor for the second location: 508 / 25.4 = 20 mils.
    EXPECT_NEAR(doc.m_stationData.GetDeflection(1, 0), 20.0f, 1e-4f);
}

TEST_F(DeflectionDataTest, TooManyDataSetsAreRefusedAndTheCountComesBack) {
    // One above the limit, a negative count and a far larger one all get the same message.
    for (const char* typed : {"11", "-1", "500"}) {
        D d;
        FakeControls c;
        d.m_pDocFlags = &doc.m_flags;
        d.m_stationData = &doc.m_stationData;
        d.Attach(&c, &site);
        d.Activate();
        c.Type(D::IDC_DATA_SET_COUNT, typed);
        messages.Expect("Max. number of data sets is 10.", "Input error");
        // Unlike a cell, the count is put back by OnFieldLeft itself, and the member keeps its old
        // value.
        EXPECT_FALSE(d.OnFieldLeft(D::IDC_DATA_SET_COUNT)) << typed;
        EXPECT_EQ(c.GetText(D::IDC_DATA_SET_COUNT), "1") << typed;
        EXPECT_EQ(d.m_dataSetCount, 1);
    }
    // Not a number at all: the framework's own message.
    Open();
    messages.Expect(zk::pages::kEnterInteger, zk::pages::kInputErrorTitle);
    EXPECT_FALSE(Enter(D::IDC_DATA_SET_COUNT, "ten"));
    EXPECT_EQ(dlg.m_dataSetCount, 1);
}

TEST_F(DeflectionDataTest, LoweredAndRaisedCountShowsTheDroppedSetsEmpty) {
    FillReadings(5, 7);
    Open();
    EXPECT_EQ(Text(D::IDC_DATA_SET_COUNT), "5");
    EXPECT_TRUE(controls[D::IDC_HSCROLL].shown);
    // Five locations over four columns leave one step: 5 - 4 = 1.
    EXPECT_EQ(bars.bars[D::IDC_HSCROLL].maximum, 1);
    ASSERT_TRUE(Enter(D::IDC_DATA_SET_COUNT, "3"));
    // Three locations fit again, so the bar goes and column 3 has no data set to show.
    EXPECT_FALSE(controls[D::IDC_HSCROLL].shown);
    EXPECT_EQ(Text(D::CellId(0, 3)), "");
    // Lowering the count threw sets 3 and 4 away, so raising it gives them back empty instead of
    // with their old readings.
    ASSERT_TRUE(Enter(D::IDC_DATA_SET_COUNT, "5"));
    EXPECT_TRUE(controls[D::IDC_HSCROLL].shown);
    dlg.OnHScroll(ScrollCode::ThumbPosition, 1);
    // Columns 2 and 3 now show data sets 3 and 4: cleared, temperatures too.
    EXPECT_EQ(Text(D::HeadingId(2)), "Location 3");
    for (int c : {2, 3}) {
        for (int r = 0; r < D::kRows; ++r) EXPECT_EQ(Text(D::CellId(r, c)), "");
        EXPECT_EQ(Text(D::LoadId(c)), "");
        EXPECT_EQ(Text(D::TemperatureId(c)), "");
        EXPECT_EQ(Text(D::TimeId(c)), "");
    }
    // Data set 2 kept its readings.
    EXPECT_EQ(Text(D::CellId(1, 1)), "81.25");
    EXPECT_EQ(Text(D::LoadId(1)), "9002.00");
    EXPECT_EQ(Text(D::TemperatureId(1)), "62.00");
    EXPECT_EQ(Text(D::TimeId(1)), "10:02:00");
}

TEST_F(DeflectionDataTest, ReadingsTypedBeforeComeBackAndOkReplacesThem) {
    FillReadings(3, 7);
    doc.m_stationData.m_deletions = {{1, 0b110}};
    Open();
    // Location 2, sensor 6: 40 * 2 + 6 + 0.25 = 86.25.
    EXPECT_EQ(Text(D::CellId(6, 2)), "86.25");
    ASSERT_TRUE(Enter(D::CellId(6, 2), "1.5"));
    ASSERT_TRUE(dlg.OnKillActive());
    const CStationData& s = doc.m_stationData;
    ASSERT_EQ(s.GetStationCount(), 3);
    EXPECT_EQ(s.GetDeflection(2, 6), 1.5f);
    // OK writes the whole buffer back, so a reading nobody touched must come through it exactly.
    EXPECT_EQ(s.GetDeflection(1, 3), Reading(1, 3));
    EXPECT_EQ(s.m_loads[2], 9002.0f);
    // The deleted readings of location 1 were not touched: still deleted.
    ASSERT_EQ(s.m_deletions.size(), 1u);
    EXPECT_EQ(s.m_deletions[0].location, 1);
    EXPECT_EQ(s.m_deletions[0].mask, 0b110);
}

TEST_F(DeflectionDataTest, OkWithTheReadingsUnchangedKeepsTheirDeletions) {
    // Readings taken back as they were (a reopened document shown through
    // this dialog) still have the readings the engineer deleted.
    FillReadings(3, 7);
    doc.m_stationData.m_deletions = {{1, 0b110}, {2, 0b1000}};
    Open();
    // An edit outside the grid, so OK has something to store while the readings stay equal to the
    // document's.
    ASSERT_TRUE(Enter(D::IDC_STATION, "STA 4"));
    ASSERT_TRUE(dlg.OnKillActive());
    const CStationData& s = doc.m_stationData;
    ASSERT_EQ(s.GetStationCount(), 3);
    ASSERT_EQ(s.m_deletions.size(), 2u);
    EXPECT_EQ(s.m_deletions[0].location, 1);
    EXPECT_EQ(s.m_deletions[0].mask, 0b110);
    EXPECT_EQ(s.m_deletions[1].mask, 0b1000);
}

// Five typed locations of seven sensors with a deletion at each: location
// 0 whole, 1 sensors 1 and 2, 2 sensor 3, 3 sensor 2, 4 sensor 1. Each
// edit keeps the deletions of the readings it left alone; those it takes
// away are named first, and only Yes drops them.
TEST_F(DeflectionDataTest, AnEditKeepsTheDeletionsOfTheReadingsItLeftAlone) {
    const std::vector<DELETION> before = {{0, 0b1111111}, {1, 0b110}, {2, 0b1000}, {3, 0b100}, {4, 0b10}};
    // A case lists its edits, the deletions that must remain after Yes and the lines the question
    // must contain.
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> typed;  // control, text, in order
        std::vector<DELETION> kept;
        const char* named;  // the lines naming the dropped deletions; null: no question
    };
    // A changed sensor loses its own bit only: at location 1 the mask 0b110 without sensor 1
    // leaves 0b100, and a mask left with no bits goes altogether. A wholly deleted location is
    // different: changing one of its sensors drops the deletion for all seven, and the question
    // says \"all sensors\". Lowering the count to 3 removes locations 3 and 4 together with their
    // deletions.
    const Case cases[] = {
        {"a reading that was not deleted", {{D::CellId(0, 2), "1.5"}}, before, nullptr},
        {"load, temperature and time of a location with deletions",
         {{D::LoadId(3), "8000"}, {D::TemperatureId(3), "55"}, {D::TimeId(3), "11:00:00"}},
         before,
         nullptr},
        {"the one deleted reading of location 2",
         {{D::CellId(3, 2), "1.5"}},
         {{0, 0b1111111}, {1, 0b110}, {3, 0b100}, {4, 0b10}},
         "Location 2: sensor 3\n"},
        {"one of the two deleted readings of location 1",
         {{D::CellId(1, 1), "1.5"}},
         {{0, 0b1111111}, {1, 0b100}, {2, 0b1000}, {3, 0b100}, {4, 0b10}},
         "Location 1: sensor 1\n"},
        {"a reading of the deleted location 0",
         {{D::CellId(5, 0), "1.5"}},
         {{1, 0b110}, {2, 0b1000}, {3, 0b100}, {4, 0b10}},
         "Location 0: all sensors\n"},
        {"both deleted readings of location 1 and locations 3 and 4 removed",
         {{D::CellId(1, 1), "1.5"}, {D::CellId(2, 1), "2.5"}, {D::IDC_DATA_SET_COUNT, "3"}},
         {{0, 0b1111111}, {2, 0b1000}},
         "Location 1: sensors 1, 2\nLocation 3: sensor 2\nLocation 4: sensor 1\n"},
    };
    const std::string head =
        "The readings you changed or removed include deleted ones. These deletions will be discarded:\n";
    const std::string tail = "\nKeep your changes and discard these deletions?";
    for (const Case& c : cases) {
        for (const zk::MsgResult answer : {zk::MsgResult::No, zk::MsgResult::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == zk::MsgResult::Yes ? ", Yes" : ", No"));
            // Without a question there is no answer to vary, so such a case runs once, under Yes.
            if (!c.named && answer == zk::MsgResult::No) continue;
            doc.SetDefaults();
            FillReadings(5, 7);
            doc.m_stationData.m_deletions = before;
            // A copy, not a reference: it is what the document must still equal after No.
            const CStationData was = doc.m_stationData;
            D d;
            FakeControls fc;
            FakeBars fb;
            OpenOn(d, fc, fb);
            // The order counts: each text goes in and its field is left before the next, so a
            // lowered count comes after the edits to the cells.
            for (const auto& [id, text] : c.typed) {
                fc.Type(id, text);
                ASSERT_TRUE(d.OnFieldLeft(id));
            }
            if (c.named) messages.Expect(head + c.named + tail, "Deflection Data", answer);
            const bool closed = d.OnKillActive();
            messages.Verify();
            const CStationData& s = doc.m_stationData;
            if (c.named && answer == zk::MsgResult::No) {
                // The dialog stays open and the document as it was.
                EXPECT_FALSE(closed);
                EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);
                // No stores nothing at all, so the harmless edits wait in the dialog as well.
                EXPECT_EQ(s.m_deflections, was.m_deflections);
                EXPECT_EQ(s.GetStationCount(), 5);
                ASSERT_EQ(s.m_deletions.size(), before.size());
                for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(s.m_deletions[i].mask, before[i].mask);
                continue;
            }
            EXPECT_TRUE(closed);
            // The size is asserted first, since the loop below indexes the document's list by the
            // expected one.
            ASSERT_EQ(s.m_deletions.size(), c.kept.size());
            for (std::size_t i = 0; i < c.kept.size(); ++i) {
                EXPECT_EQ(s.m_deletions[i].location, c.kept[i].location) << i;
                EXPECT_EQ(s.m_deletions[i].mask, c.kept[i].mask) << i;
            }
            // Empties the recorder, so the next case starts without this one's question.
            messages.Clear();
        }
    }
}

TEST_F(DeflectionDataTest, TabbingThroughTheGridKeepsEveryReadingAsItWas) {
    // Readings finer than the cells show them, as an SI conversion makes.
    FillReadings(4, 7);
    CStationData& s = doc.m_stationData;
    // The first reading becomes 0.25 * 25.4 + 0.0012 = 6.3512, which the cell shows as 6.35.
    // Reading the shown text back would lose the rest.
    for (float& v : s.m_deflections) v = v * 25.4f + 0.0012f;
    for (float& t : s.m_temperatures) t = (t - 32.0f) / 1.8f;
    for (float& p : s.m_loads) p *= 4.448222f;
    // Set by hand, as the readings were scaled here and not by ConvertUnits. It also puts the SI
    // limits in force; a load of about 40034 N fits these.
    doc.m_flags |= kFlagSI;
    s.m_deletions = {{1, 0b1000}, {2, 0b100}};
    // s refers to the document and will show what OK stored, so the comparison needs this copy.
    const CStationData before = s;
    Open();
    // The focus passes every cell of the grid and the rows below it.
    for (int c = 0; c < D::kColumns; ++c) {
        // Each cell is left with the very text it showed. Four locations and seven sensors fill
        // the grid, so no cell is blank.
        for (int r = 0; r < D::kRows; ++r) ASSERT_TRUE(Enter(D::CellId(r, c), Text(D::CellId(r, c))));
        for (int id : {D::LoadId(c), D::TemperatureId(c), D::TimeId(c)}) ASSERT_TRUE(Enter(id, Text(id)));
    }
    for (int d = 0; d < 4; ++d) {
        // Compared exactly: a cell left with its text unchanged must keep 6.3512, not take 6.35.
        for (int j = 0; j < 7; ++j) EXPECT_EQ(dlg.BufferDeflection(d, j), before.GetDeflection(d, j)) << d << ',' << j;
        EXPECT_EQ(dlg.BufferLoad(d), before.m_loads[static_cast<std::size_t>(d)]) << d;
        EXPECT_EQ(dlg.BufferTemperature(d), before.m_temperatures[static_cast<std::size_t>(d)]) << d;
    }
    ASSERT_TRUE(dlg.OnKillActive());  // no question: nothing deleted was changed
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(s.m_deflections, before.m_deflections);
    EXPECT_EQ(s.m_loads, before.m_loads);
    EXPECT_EQ(s.m_temperatures, before.m_temperatures);
    ASSERT_EQ(s.m_deletions.size(), 2u);

    // A number typed is taken as typed, even when it reads as shown before.
    D again;
    FakeControls fc;
    FakeBars fb;
    OpenOn(again, fc, fb);
    const std::string shown = fc.GetText(D::CellId(0, 0));
    // \"6.350\" is the same number as the shown \"6.35\" but another text, so it counts as typed
    // and replaces the finer reading.
    fc.Type(D::CellId(0, 0), shown + "0");
    ASSERT_TRUE(again.OnFieldLeft(D::CellId(0, 0)));
    EXPECT_EQ(again.BufferDeflection(0, 0), std::stof(shown));
    EXPECT_NE(again.BufferDeflection(0, 0), before.GetDeflection(0, 0));
}

TEST_F(DeflectionDataTest, TheQuestionNamesAtMostTwelveLocations) {
    std::vector<DELETION> dropped;
    // Locations 10 to 24. Twelve are named, 10 to 21, and 15 - 12 = 3 are only counted. The first
    // has all seven bits set, which reads as \"all sensors\" for a count of 7.
    for (int i = 0; i < 15; ++i) dropped.push_back({i + 10, i == 0 ? 0b1111111 : 0b100});
    const std::string text = D::DropDeletionsText(dropped, 7);
    EXPECT_NE(text.find("Location 10: all sensors\nLocation 11: sensor 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Location 21: sensor 2\n... and 3 more locations.\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Location 22"), std::string::npos) << text;
}

TEST_F(DeflectionDataTest, MoreThanTenLocationsTypedBeforeAreAllKept) {
    FillReadings(12, 7);
    Open();
    // The limit of ten holds for a count that is typed; locations already in the document come in
    // whole.
    EXPECT_EQ(dlg.m_dataSetCount, 12);
    EXPECT_EQ(bars.bars[D::IDC_HSCROLL].maximum, 8);
    // The last position, 12 - 4 = 8, puts location 8 + 3 = 11 in the last column: 40 * 11 + 0.25 =
    // 440.25.
    dlg.OnHScroll(ScrollCode::ThumbPosition, 8);
    EXPECT_EQ(Text(D::CellId(0, 3)), "440.25");
    ASSERT_TRUE(Enter(D::CellId(0, 3), "5"));
    ASSERT_TRUE(dlg.OnKillActive());
    ASSERT_EQ(doc.m_stationData.GetStationCount(), 12);
    // The edit went to the location shown in the column, not to the column's own number.
    EXPECT_EQ(doc.m_stationData.GetDeflection(11, 0), 5.0f);
    EXPECT_EQ(doc.m_stationData.GetDeflection(10, 6), Reading(10, 6));
}

TEST_F(DeflectionDataTest, ViewOnlyShowsReadingsAndKeepsThem) {
    FillReadings(6, 10);
    doc.m_stationData.m_fwdFilePath = "/data/run.fwd";
    Open(1);
    // View mode locks the grid and the count, while the fields about the station stay open.
    EXPECT_FALSE(controls[D::CellId(3, 2)].enabled);
    EXPECT_FALSE(controls[D::LoadId(0)].enabled);
    EXPECT_FALSE(controls[D::TimeId(3)].enabled);
    EXPECT_FALSE(controls[D::IDC_DATA_SET_COUNT].enabled);
    EXPECT_TRUE(controls[D::IDC_STATION].enabled);
    EXPECT_TRUE(controls[D::IDC_TARGET_LOAD].enabled);
    EXPECT_EQ(Text(D::CellId(2, 1)), "42.25");
    EXPECT_EQ(Text(D::TemperatureId(3)), "63.00");
    // No buffer is made in view mode, as the readings cannot be edited; the cells show the
    // document's own.
    EXPECT_EQ(dlg.BufferSets(), 0);
    // Leaving a cell changes nothing here.
    controls.Type(D::CellId(2, 1), "1");
    EXPECT_TRUE(dlg.OnFieldLeft(D::CellId(2, 1)));
    // The text is neither checked, formatted nor put back: in view mode OnFieldLeft leaves a cell
    // alone.
    EXPECT_EQ(Text(D::CellId(2, 1)), "1");
    controls.Type(D::IDC_START_MILE_POST, "12.5");
    controls.Type(D::IDC_TARGET_LOAD, "12000");
    ASSERT_TRUE(dlg.OnKillActive());
    const CStationData& s = doc.m_stationData;
    // OK still stores the station fields here, and leaves the locations and readings untouched.
    EXPECT_EQ(s.m_startMilePost, "12.5");
    EXPECT_EQ(s.m_normalLoad, 12000.0f);
    EXPECT_EQ(s.GetStationCount(), 6);
    EXPECT_EQ(s.GetDeflection(1, 2), Reading(1, 2));
}

TEST_F(DeflectionDataTest, VerticalBarWalksTheSensors) {
    FillReadings(2, 10);
    Open(1);
    EXPECT_TRUE(controls[D::IDC_VSCROLL].shown);
    // Ten sensors less the seven rows.
    EXPECT_EQ(bars.bars[D::IDC_VSCROLL].maximum, 3);
    dlg.OnVScroll(ScrollCode::ThumbPosition, 3);
    for (int r = 0; r < D::kRows; ++r) {
        EXPECT_EQ(Text(D::RowLabelId(r)), std::to_string(3 + r));
        EXPECT_EQ(Text(D::CellId(r, 1)), zk::pages::FormatDouble("%0.2f", Reading(1, 3 + r)));
    }
    EXPECT_EQ(Text(D::CellId(0, 2)), "");  // no data set 2
    // The position passed in counts for the two thumb codes only, and 9 is held to the last
    // position, 3. A page down from 0 also stops at 3. EndScroll and Top leave the grid where it
    // is.
    const struct {
        ScrollCode code;
        int from, position, to;
    } steps[] = {
        {ScrollCode::LineDown, 3, 0, 3},   {ScrollCode::LineUp, 3, 0, 2},        {ScrollCode::LineUp, 0, 0, 0},
        {ScrollCode::LineDown, 1, 0, 2},   {ScrollCode::PageDown, 0, 0, 3},      {ScrollCode::PageUp, 2, 0, 0},
        {ScrollCode::ThumbTrack, 0, 2, 2}, {ScrollCode::ThumbPosition, 0, 9, 3}, {ScrollCode::EndScroll, 2, 0, 2},
        {ScrollCode::Top, 2, 0, 2},
    };
    for (const auto& s : steps) {
        // A thumb move sets the starting position, so each step is independent of the one before.
        dlg.OnVScroll(ScrollCode::ThumbPosition, s.from);
        dlg.OnVScroll(s.code, s.position);
        EXPECT_EQ(dlg.m_firstSensor, s.to) << static_cast<int>(s.code) << " from " << s.from;
        EXPECT_EQ(Text(D::RowLabelId(0)), std::to_string(s.to));
    }
}

TEST_F(DeflectionDataTest, HorizontalBarWalksTheLocations) {
    FillReadings(12, 7);
    Open(1);
    EXPECT_EQ(bars.bars[D::IDC_HSCROLL].maximum, 8);
    // A page is the four visible columns, held at both ends: 6 + 4 would be 10 but stops at 8, and
    // 3 - 4 stops at 0. Bottom moves nothing.
    const struct {
        ScrollCode code;
        int from, to;
    } steps[] = {
        {ScrollCode::PageDown, 0, 4}, {ScrollCode::PageDown, 4, 8}, {ScrollCode::PageDown, 6, 8},
        {ScrollCode::PageUp, 8, 4},   {ScrollCode::PageUp, 6, 2},   {ScrollCode::PageUp, 4, 0},
        {ScrollCode::PageUp, 3, 0},   {ScrollCode::LineDown, 8, 8}, {ScrollCode::LineUp, 0, 0},
        {ScrollCode::LineDown, 2, 3}, {ScrollCode::Bottom, 5, 5},
    };
    for (const auto& s : steps) {
        dlg.OnHScroll(ScrollCode::ThumbPosition, s.from);
        // The position 0 must be ignored for these codes; taken at its word it would send the grid
        // back to the start.
        dlg.OnHScroll(s.code, 0);
        EXPECT_EQ(dlg.m_firstDataSet, s.to) << static_cast<int>(s.code) << " from " << s.from;
        EXPECT_EQ(bars.bars[D::IDC_HSCROLL].position, s.to);
        EXPECT_EQ(Text(D::HeadingId(0)), "Location " + std::to_string(s.to));
        // The last column shows location s.to + 3, whose load is 9000 + s.to + 3.
        EXPECT_EQ(Text(D::LoadId(3)), zk::pages::FormatDouble("%5.2f", 9003.0 + s.to));
        EXPECT_EQ(Text(D::CellId(0, 0)), zk::pages::FormatDouble("%0.2f", Reading(s.to, 0)));
    }
}

TEST_F(DeflectionDataTest, SensorCountBeyondTheLimitIndexesTenSensorsOnly) {
    FillReadings(2, 10);
    doc.m_stationData.m_sensorCount = 40;  // a damaged record
    Open();
    // The count is held to ten, so the bar ends at 10 - 7 = 3; counting 40 sensors it would run on
    // to 33, past the readings there are.
    EXPECT_EQ(bars.bars[D::IDC_VSCROLL].maximum, 3);
    dlg.OnVScroll(ScrollCode::PageDown, 0);
    EXPECT_EQ(Text(D::RowLabelId(6)), "9");
    EXPECT_EQ(Text(D::CellId(6, 1)), zk::pages::FormatDouble("%0.2f", Reading(1, 9)));
    // Row 6 is sensor 3 + 6 = 9, the last one, so typing there tests the far end of the buffer's
    // row as well.
    ASSERT_TRUE(Enter(D::CellId(6, 1), "4"));
    EXPECT_EQ(dlg.BufferDeflection(1, 9), 4.0f);
}

TEST_F(DeflectionDataTest, CancelChangesNothing) {
    FillReadings(2, 7);
    const CStationData before = doc.m_stationData;
    Open();
    // This edit is already in the buffer, while the station name below is still only in its
    // control; Cancel has to drop both.
    ASSERT_TRUE(Enter(D::CellId(0, 0), "77"));
    controls.Type(D::IDC_STATION, "typed");
    dlg.OnCancel();
    // Cancel frees the buffer just as a successful OK does.
    EXPECT_EQ(dlg.BufferSets(), 0);
    EXPECT_EQ(doc.m_stationData.m_deflections, before.m_deflections);
    EXPECT_EQ(doc.m_stationData.m_station, before.m_station);
}

}  // namespace
