// The Torv reader on built files: header, sensor selection, drop slots,
// locations, the load check and its logs.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "libs/fwdimport/torv_import.h"
#include "tests/libs/fwdimport/torv_fixture.h"
#include "tests/libs/fwdimport/torv_sample.h"
#include "tests/libs/fwdimport/torv_test_support.h"
#include "tests/support/pipe_guard.h"

using torv_test::CallerRecord;
using torv_test::DropRow;
using torv_test::PinnedTime;
using torv_test::PinnedTimeText;
using torv_test::ReadText;
using torv_test::ScratchDir;
using torv_test::TorvFixture;
using torv_test::WriteText;

namespace {

const char kWarningMessage[] =
    "There are some locations at which loads are outside 10% of target load.\n"
    "Check Error Log for detail.";

class TorvImport : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string dataPath = dir.File("test.fwd");
    std::string logPath = dir.File("error.log");

    std::unique_ptr<FwdImportRecord> rec;

    int Import(const std::string& text) {
        WriteText(dataPath, text);
        return ImportFile(dataPath);
    }
    int ImportFile(const std::string& path) {
        rec = CallerRecord(path, logPath);
        return zk::torv::ImportDeflection(rec.get(), [] { return PinnedTime(); });
    }
    std::string Message() const { return rec->message; }
    std::optional<std::string> Log() const { return ReadText(logPath); }
    std::string ErrorLog(const std::string& text) const {
        return std::string("\n========== FWD IMPORT Error ==========\n\n") + "Time: " + PinnedTimeText() + "\n" +
               "Data file: " + dataPath + "\n" + text + "\n\n======================================\n";
    }
};

// Two locations of four drops each at 9000 lb (height 2).
TorvFixture TwoLocations() {
    TorvFixture f;
    f.AddLocation(0, {9000, 9000, 9000, 9000}, 70.5, "10:00:04");
    f.AddLocation(100, {9000, 9000, 9000, 9000}, 71.5, "10:01:04");
    return f;
}

// ------------------------------------------------------------ whole record

TEST_F(TorvImport, ReadsTheSampleFile) {
    ASSERT_EQ(ImportFile(torv_test::SamplePath()), 0) << Message();
    torv_test::ExpectSampleRecord(*rec);
    EXPECT_EQ(Log().value_or("(none)"), std::string("\n========== FWD IMPORT Warning ==========\n\n") +
                                            "Time: " + PinnedTimeText() + "\n" + torv_test::SampleWarningAfterTime());
}

TEST_F(TorvImport, ReadsMeansOffsetsAndLabels) {
    TorvFixture f;
    // Three recorded drops at height 2 after one unrecorded seating drop.
    f.dropSequence = "1222";
    f.noOfDrops = "1111";
    f.recordDrop = "NYYY";
    auto row = [&f](double station, int drop, double load, double d0, double temp, const char* time) {
        DropRow r;
        r.station = station;
        r.drop = drop;
        r.load = load;
        r.deflections = {d0, d0 - 2, d0 - 3, d0 - 4, d0 - 5, d0 - 6, d0 - 7};
        r.temperature = temp;
        r.time = time;
        return f.Row(r);
    };
    f.data = {row(12.5, 1, 9012, 10.20, 71.6, "08:30:01"),
              "C Comment: cracked surface",
              row(12.5, 2, 8994, 10.32, 99.0, "08:30:05"),
              row(12.5, 3, 9021, 10.38, 99.0, "08:30:09"),
              "",
              row(112.5, 1, 8990, 12.00, 72.4, "08:31:15"),
              row(112.5, 2, 9000, 12.30, 72.4, "08:31:19"),
              row(112.5, 3, 9010, 12.60, 72.4, "08:31:23")};
    ASSERT_EQ(Import(f.Text()), 0);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(rec->units, 0);
    EXPECT_EQ(rec->stations, 2);
    EXPECT_EQ(rec->sensors, 7);
    EXPECT_FLOAT_EQ(rec->targetLoad, 9000.0f);
    EXPECT_FLOAT_EQ(rec->plateRadius, 5.91f);
    const float offsets[] = {0, 8, 12, 18, 24, 36, 60};
    for (int j = 0; j < 7; ++j) EXPECT_FLOAT_EQ(rec->sensorOffset[j], offsets[j]) << j;
    // (9012 + 8994 + 9021) / 3 = 27027 / 3 = 9009; (8990 + 9000 + 9010) / 3 = 9000.
    EXPECT_FLOAT_EQ(rec->load[0], 9009.0f);
    EXPECT_FLOAT_EQ(rec->load[1], 9000.0f);
    // (10.20 + 10.32 + 10.38) / 3 = 10.30, each sensor a fixed step below.
    for (int j = 0; j < 7; ++j) {
        const float step = j == 0 ? 0.0f : static_cast<float>(j + 1);
        EXPECT_NEAR(rec->deflection[0][j], 10.30f - step, 1e-5) << j;
        EXPECT_NEAR(rec->deflection[1][j], 12.30f - step, 1e-5) << j;
    }
    // Distance and temperature from each location's first drop; label from its last.
    EXPECT_FLOAT_EQ(rec->distance[0], 12.5f);
    EXPECT_FLOAT_EQ(rec->temperature[0], 71.6f);
    EXPECT_FLOAT_EQ(rec->distance[1], 112.5f);
    EXPECT_STREQ(rec->label[0], "08:30:09");
    EXPECT_STREQ(rec->label[1], "08:31:23");
    // Unused locations are cleared; unselected deflection columns too.
    EXPECT_STREQ(rec->label[2], "");
    EXPECT_EQ(rec->load[2], 0.0f);
    EXPECT_EQ(rec->deflection[0][7], 0.0f);
    EXPECT_EQ(rec->deflection[499][9], 0.0f);
    EXPECT_FALSE(Log()) << "no log when every load is inside the band";
}

TEST_F(TorvImport, FrontSensorIsDroppedFromColumnsAndOffsets) {
    TorvFixture f;
    f.positions = {"CENTER", "BEHIND", "FRONT", "BEHIND", "BEHIND", "BEHIND", "BEHIND", " BEHIND"};
    f.offsets = {0, 8, -12, 12, 18, 24, 36, 60};
    DropRow r;
    r.drop = 1;
    r.load = 9000;
    r.deflections = {10, 8, 99, 7, 6, 5, 4, 3};
    for (int d = 1; d <= 4; ++d) {
        r.drop = d;
        f.data.push_back(f.Row(r));
    }
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    EXPECT_EQ(rec->sensors, 7);
    const float offsets[] = {0, 8, 12, 18, 24, 36, 60};
    const float deflections[] = {10, 8, 7, 6, 5, 4, 3};
    for (int j = 0; j < 7; ++j) {
        EXPECT_FLOAT_EQ(rec->sensorOffset[j], offsets[j]) << j;
        EXPECT_FLOAT_EQ(rec->deflection[0][j], deflections[j]) << j;
    }
}

TEST_F(TorvImport, CrlfAndLfGiveTheSameRecord) {
    std::vector<TorvFixture> files(4, TwoLocations());
    files[1].dropSequence = "1222";  // seating drop, three recorded
    files[1].noOfDrops = "1111";
    files[1].recordDrop = "NYYY";
    files[2].dropSequence = "3333";  // no counts: the value after ": " is empty
    files[2].noOfDrops = "";
    files[2].recordDrop = "YYYY";
    files[3].plateRadius = "15.0";  // the unit ends the line
    files[3].radiusUnit = "cm";
    for (TorvFixture& f : files) f.data.push_back("C Comment: end of run");
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_EQ(Import(files[i].Text(false)), 0) << i << ": " << Message();
        const auto lf = std::move(rec);
        ASSERT_EQ(Import(files[i].Text(true)), 0) << i << ": " << Message();
        EXPECT_EQ(rec->stations, 2) << i;
        EXPECT_EQ(std::memcmp(lf.get(), rec.get(), sizeof(FwdImportRecord)), 0) << i;
    }
}

TEST_F(TorvImport, LeadingBlanksAndBlankLinesAreSkipped) {
    TorvFixture f = TwoLocations();
    std::string text;
    for (const std::string& line : f.Lines()) text += "  \t" + line + "\n\n   \n";
    ASSERT_EQ(Import(text), 0) << Message();
    EXPECT_EQ(rec->stations, 2);
    EXPECT_STREQ(rec->label[0], "10:00:04");
    EXPECT_FLOAT_EQ(rec->temperature[1], 71.5f);
}

TEST_F(TorvImport, LongTimeFieldIsCutToTheLabel) {
    TorvFixture f;
    f.AddLocation(0, {9000, 9000, 9000, 9000}, 70, "10:11:12.345678");
    ASSERT_EQ(Import(f.Text()), 0);
    EXPECT_STREQ(rec->label[0], "10:11:12");
    EXPECT_EQ(rec->label[1][0], '\0');
}

// Drop rows that stop short of the time column: the labels are empty, and
// the empty text is copied as nothing (the sanitizer build caught a copy
// from no storage at all here).
TEST_F(TorvImport, RowsEndingBeforeTheTimeColumnGiveEmptyLabels) {
    TorvFixture f;
    f.AddLocation(0, {9000, 9000, 9000, 9000}, 70, "");
    for (std::string& row : f.data) row.erase(row.rfind(' '));  // the time and its blank
    f.data.back().erase(f.data.back().rfind(' '));              // one row loses the lane too
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    EXPECT_EQ(rec->stations, 1);
    EXPECT_EQ(rec->label[0][0], '\0');
    EXPECT_FLOAT_EQ(rec->temperature[0], 70.0f);
}

// ------------------------------------------------------------ header keywords

TEST_F(TorvImport, LaterNameLinesAreKeywordLinesAndFirstKeywordDecides) {
    TorvFixture f = TwoLocations();
    // Among the first 15 H lines a keyword is not read; the 16th is a keyword line.
    for (int i = 0; i < 13; ++i) f.extraHeader.push_back("H Plate Radius      : 99.0      cm");
    f.extraHeader.push_back("H Plate Radius      : 7.00      in");
    // "Distance" counts on lines of kind I only.
    f.extraHeader.push_back("D Distance units    :       9       9       9       9       9");
    // "Plate Gain Factor" comes before "Gain Factor" and holds no sensor columns.
    f.extraHeader.push_back("D Plate Gain Factor : 1.5");
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    EXPECT_EQ(rec->units, 0);
    EXPECT_FLOAT_EQ(rec->plateRadius, 7.0f);
    EXPECT_FLOAT_EQ(rec->sensorOffset[1], 8.0f);
}

// ------------------------------------------------------------ format errors

TEST_F(TorvImport, HeaderFormatErrorsWriteNoLogAndKeepTheMessage) {
    const TorvFixture f = TwoLocations();
    const std::vector<std::string> lines = f.Lines();
    struct Case {
        const char* name;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", ""});
    std::string noRuler;
    int jLines = 0;
    for (const std::string& l : lines) {
        if (l[0] == 'J' && ++jLines == 3) break;
        noRuler += l + "\n";
    }
    cases.push_back({"end of file before the ruler", noRuler});
    std::string upperComment = "C Comment: not allowed here\n" + f.Text();
    cases.push_back({"comment line in the header", upperComment});
    cases.push_back({"unknown kind", "H Operator: x\nX 12\n" + f.Text()});
    for (const Case& c : cases) {
        WriteText(dataPath, c.text);
        rec = CallerRecord(dataPath, logPath);
        std::snprintf(rec->message, sizeof rec->message, "caller text");
        EXPECT_EQ(zk::torv::ImportDeflection(rec.get(), PinnedTime), FWD_IMPORT_FORMAT_ERROR) << c.name;
        EXPECT_STREQ(rec->message, "caller text") << c.name;
        EXPECT_EQ(rec->stations, 0) << c.name;
        EXPECT_FALSE(Log()) << c.name;
    }
}

TEST_F(TorvImport, UnopenableDataFileIsMinusTwo) {
    const std::string notTerminated(FWD_IMPORT_PATH_CHARS, 'a');
    // Only a regular file of an FWD file's size is read: a pipe without a
    // writer would hold the open for ever, /dev/zero would never end.
    zk::test::PipeGuard pipe(dir.File("pipe.fwd"));
    ASSERT_TRUE(pipe.Made());
    const std::string huge = dir.File("huge.fwd");
    WriteText(huge, TwoLocations().Text());
    ASSERT_EQ(::truncate(huge.c_str(), FWD_IMPORT_MAX_FILE_BYTES + 1LL), 0);  // sparse: costs no disk
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {{"missing file", dir.File("missing.fwd")},
                 {"a folder", dir.Path()},
                 {"empty path", ""},
                 {"a pipe", pipe.Path()},
                 {"an endless device", "/dev/zero"},
                 {"an empty device", "/dev/null"},
                 {"one byte larger than an FWD file can be", huge}};
    for (const Case& c : cases) {
        EXPECT_EQ(ImportFile(c.path), FWD_IMPORT_CANNOT_OPEN) << c.name;
        EXPECT_STREQ(rec->message, "") << c.name;
        EXPECT_FALSE(Log()) << c.name;
        EXPECT_EQ(rec->stations, 0) << c.name;
    }
    EXPECT_FALSE(pipe.Released()) << "the pipe was opened and waited on";
    // A path field without its NUL is read up to the field's end, no further.
    rec = CallerRecord("", logPath);
    std::memcpy(rec->dataFile, notTerminated.data(), FWD_IMPORT_PATH_CHARS);
    EXPECT_EQ(zk::torv::ImportDeflection(rec.get(), PinnedTime), FWD_IMPORT_CANNOT_OPEN);
    EXPECT_EQ(zk::torv::ImportDeflection(nullptr, PinnedTime), FWD_IMPORT_CANNOT_OPEN);
}

// The largest file is still read: its data, then blank bytes to the limit.
TEST_F(TorvImport, AFileOfTheLargestSizeIsRead) {
    WriteText(dataPath, TwoLocations().Text());
    ASSERT_EQ(::truncate(dataPath.c_str(), FWD_IMPORT_MAX_FILE_BYTES), 0);
    ASSERT_EQ(ImportFile(dataPath), 0) << Message();
    EXPECT_EQ(rec->stations, 2);
}

// ------------------------------------------------------------ sensors

TEST_F(TorvImport, SensorCountErrors) {
    struct Case {
        const char* name;
        std::vector<std::string> positions;
        bool sensorLines;
        const char* shortText;
        const char* logText;
    } cases[] = {
        {"four selected",
         {"CENTER", "BEHIND", "BEHIND", "BEHIND", "FRONT", "FRONT"},
         true,
         "Error Code: Invalid number of sensors",
         "The number of sensors must be between 5 and 10"},
        {"ruler before the sensor lines",
         {"CENTER", "BEHIND", "BEHIND", "BEHIND", "BEHIND"},
         false,
         "Error Code: Invalid number of sensors",
         "The number of sensors must be between 5 and 10"},
        {"positions compared exactly",
         {"CENTER", "Behind", "BEHIND-1", "BEHIND", "BEHIND"},
         true,
         "Error Code: Invalid number of sensors",
         "The number of sensors must be between 5 and 10"},
        {"eleven in the table", std::vector<std::string>(11, "BEHIND"), true, "Error Code: Too many sensors",
         "Error Code: The sensor table holds 11 sensors; at most 10 can be read."},
    };
    for (const Case& c : cases) {
        TorvFixture f;
        f.positions = c.positions;
        f.offsets.assign(c.positions.size(), 1.0);
        f.sensorLines = c.sensorLines;
        f.AddLocation(0, {9000, 9000, 9000, 9000});
        EXPECT_EQ(Import(f.Text()), FWD_IMPORT_INVALID_DATA) << c.name;
        EXPECT_EQ(Message(), c.shortText) << c.name;
        EXPECT_EQ(Log().value_or("(none)"), ErrorLog(c.logText)) << c.name;
        EXPECT_EQ(rec->sensors, 0) << c.name;
        EXPECT_EQ(rec->plateRadius, -1.0f) << c.name << ": radius is set only once drops are accepted";
    }
}

TEST_F(TorvImport, SensorNumberLineMarksColumnsLikeChannel) {
    TorvFixture f = TwoLocations();
    f.positions[3] = "FRONT";
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    const auto channel = std::move(rec);
    f.columnKeyword = "I Sensor Number";
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    EXPECT_EQ(rec->sensors, 6);
    EXPECT_FLOAT_EQ(rec->sensorOffset[3], 24.0f);
    EXPECT_EQ(std::memcmp(channel.get(), rec.get(), sizeof(FwdImportRecord)), 0);
}

TEST_F(TorvImport, TenSensorsAreTheMost) {
    TorvFixture f;
    f.positions.assign(10, "BEHIND");
    f.offsets = {0, 8, 12, 18, 24, 36, 48, 60, 72, 84};
    f.AddLocation(0, {9000, 9000, 9000, 9000});
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    EXPECT_EQ(rec->sensors, 10);
    EXPECT_FLOAT_EQ(rec->sensorOffset[9], 84.0f);
    EXPECT_FLOAT_EQ(rec->deflection[0][9], 1.0f);  // the basin falls by 1 mil a sensor from 10
}

// ------------------------------------------------------------ drop slots

struct SlotCase {
    const char* name;
    const char* sequence;
    const char* counts;
    const char* record;
    int result;
    float target;         // result 0
    int drops;            // recorded drops per location, result 0
    const char* message;  // result -4
    const char* logText;
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class DropSlots : public TorvImport, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(DropSlots, DecideHeightAndRecordedDrops) {
    const SlotCase& c = GetParam();
    TorvFixture f;
    f.dropSequence = c.sequence;
    f.noOfDrops = c.counts;
    f.recordDrop = c.record;
    const int drops = c.result == 0 ? c.drops : 4;
    // Drop loads 1 %, 2 %, ... above the target so the mean shows how many were taken.
    std::vector<double> loads;
    const double target = c.result == 0 ? c.target : 9000;
    for (int k = 0; k < drops; ++k) loads.push_back(target * (1.0 + 0.01 * (k + 1)));
    f.AddLocation(0, loads);
    f.AddLocation(50, loads);
    ASSERT_EQ(Import(f.Text()), c.result) << Message();
    if (c.result == 0) {
        EXPECT_FLOAT_EQ(rec->targetLoad, c.target);
        // Mean of target x (1 + k/100), k = 1..n: target x (1 + (n + 1) / 200).
        EXPECT_FLOAT_EQ(rec->load[1], static_cast<float>(c.target * (1.0 + (drops + 1) / 200.0)));
        EXPECT_EQ(rec->stations, 2);
        EXPECT_FALSE(Log());
    } else {
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Log().value_or("(none)"), ErrorLog(c.logText));
        EXPECT_EQ(rec->stations, 0);
        EXPECT_EQ(rec->plateRadius, -1.0f);
        EXPECT_EQ(rec->sensorOffset[0], -1.0f);
    }
}

const char kDifferent[] = "Error Code: Drops measured at different heights";
const char kWrongRecord[] = "Error Code: Drop record must be 'Y' or 'N'.";

INSTANTIATE_TEST_SUITE_P(
    Table, DropSlots,
    ::testing::Values(
        SlotCase{"unrecorded first drop sets no height", "1234", "1111", "NYYY", -4, 0, 0,
                 "Error Code: Different height", kDifferent},
        SlotCase{"seating drop at another height", "1222", "1111", "NYYY", 0, 9000, 3, "", ""},
        SlotCase{"one group of four", "2", "4", "Y", 0, 9000, 4, "", ""},
        SlotCase{"a count above four fills four slots", "3", "9", "Y", 0, 15000, 4, "", ""},
        SlotCase{"groups of one and three", "14", "13", "NY", 0, 20000, 3, "", ""},
        SlotCase{"lower-case flags", "1111", "1111", "nyyn", 0, 4500, 2, "", ""},
        SlotCase{"no counts: first four characters", "3333", "", "YYYN", 0, 15000, 3, "", ""},
        SlotCase{"blank counts are no counts", "1111", "   ", "YYYY", 0, 4500, 4, "", ""},
        SlotCase{"three groups leave slot 4 unfilled", "123", "1111", "NNN", -4, 0, 0, "Error Code: Wrong drop record",
                 kWrongRecord},
        SlotCase{"a count that is not a digit", "2222", "1x11", "YYYY", -4, 0, 0, "Error Code: Wrong drop record",
                 kWrongRecord},
        SlotCase{"flag other than Y or N", "2222", "", "YXYY", -4, 0, 0, "Error Code: Wrong drop record", kWrongRecord},
        SlotCase{"recorded heights differ", "2232", "", "YYYY", -4, 0, 0, "Error Code: Different height", kDifferent},
        SlotCase{"height 5", "5555", "", "YYYY", -4, 0, 0, "Error Code: Not enough sensors data",
                 "Error Code: Drop height must be 1, 2, 3, or 4."},
        SlotCase{"alternate drops recorded", "2222", "", "NYNY", 0, 9000, 2, "", ""},
        SlotCase{"unrecorded odd height is not checked", "x222", "", "NYYY", 0, 9000, 3, "", ""},
        SlotCase{"nothing recorded", "1234", "1111", "NNNN", -4, 0, 0, "Error Code: No drop record",
                 "Error Code: Number of recorded drop must be greater than 0"}),
    [](const ::testing::TestParamInfo<SlotCase>& info) {
        std::string n;
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// ------------------------------------------------------------ locations

TEST_F(TorvImport, NotEnoughDrops) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> dropNumbers;  // D lines per location as written
        int station;
    } cases[] = {
        {"new location after two drops", {{1, 2, 3}, {1, 2}, {1, 2, 3}}, 2},
        {"first location short", {{1, 2}, {1, 2, 3}}, 1},
        {"end of file after two drops", {{1, 2, 3}, {1, 2}}, 2},
        {"repeated drop number begins a location", {{1, 2, 2, 3}}, 1},
    };
    for (const Case& c : cases) {
        TorvFixture f;
        f.dropSequence = "12";  // a seating drop, then three recorded at height 2
        f.noOfDrops = "13";
        f.recordDrop = "NY";
        double station = 0;
        for (const auto& loc : c.dropNumbers) {
            for (int d : loc) {
                DropRow r;
                r.station = station;
                r.drop = d;
                r.load = 9000;
                f.data.push_back(f.Row(r));
                f.data.push_back("C Comment: between drops");
            }
            station += 100;
        }
        EXPECT_EQ(Import(f.Text()), FWD_IMPORT_INVALID_DATA) << c.name;
        EXPECT_EQ(Message(), "Error Code: Not enough drops") << c.name;
        EXPECT_EQ(Log().value_or("(none)"),
                  ErrorLog("Error Code: Not enough drops at station " + std::to_string(c.station)))
            << c.name;
        // Locations read before the fault stay in the record.
        EXPECT_EQ(rec->stations, c.station - 1) << c.name;
        EXPECT_FLOAT_EQ(rec->plateRadius, 5.91f) << c.name;
    }
}

TEST_F(TorvImport, DropsBeyondTheRecordedOnesAreNotAveraged) {
    TorvFixture f;
    f.dropSequence = "12";  // a seating drop, then three recorded at height 2
    f.noOfDrops = "13";
    f.recordDrop = "NY";
    f.AddLocation(0, {9000, 9300, 9600, 5000});  // a fourth D line in the same location
    f.AddLocation(10, {9000, 9000, 9000});
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    EXPECT_EQ(rec->stations, 2);
    EXPECT_FLOAT_EQ(rec->load[0], 9300.0f);   // (9000 + 9300 + 9600) / 3
    EXPECT_STREQ(rec->label[0], "09:59:52");  // the third drop's time
}

TEST_F(TorvImport, FileIsCutAt500Locations) {
    for (int n : {500, 501}) {
        TorvFixture f;
        f.dropSequence = "2222";  // one recorded drop a location
        f.noOfDrops = "";
        f.recordDrop = "NNNY";
        for (int i = 0; i < n; ++i) f.AddLocation(i, {9000}, 70, "11:00:00");
        ASSERT_EQ(Import(f.Text()), 0) << n;
        EXPECT_EQ(rec->stations, 500) << n;
        EXPECT_FLOAT_EQ(rec->distance[499], 499.0f);
        EXPECT_EQ(Message(),
                  n == 500 ? "" : "The file holds more than 500 test locations; only the first 500 were read.")
            << n;
    }
}

// ------------------------------------------------------------ units

TEST_F(TorvImport, CentimetreFileIsInMillimetresAndNewtons) {
    TorvFixture f;
    f.plateRadius = "15.0";
    f.radiusUnit = "cm";
    f.offsets = {0, 20, 30, 45, 60, 90, 150};
    // 40.0 kN is 40000 N against 9000 lb x 4.448222 = 40033.998 N: inside the band.
    f.AddLocation(0, {40.0, 40.0, 40.0, 40.0});
    f.AddLocation(100, {40.0, 39.0, 41.0, 40.4});
    ASSERT_EQ(Import(f.Text()), 0);
    EXPECT_EQ(rec->units, 1);
    EXPECT_FLOAT_EQ(rec->targetLoad, 40033.998f);
    EXPECT_FLOAT_EQ(rec->plateRadius, 150.0f);
    EXPECT_FLOAT_EQ(rec->sensorOffset[1], 200.0f);
    EXPECT_FLOAT_EQ(rec->sensorOffset[6], 1500.0f);
    EXPECT_FLOAT_EQ(rec->load[0], 40000.0f);
    EXPECT_FLOAT_EQ(rec->load[1], 40100.0f);        // (40 + 39 + 41 + 40.4) / 4 kN
    EXPECT_FLOAT_EQ(rec->deflection[0][0], 10.0f);  // deflections as the file gives them
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(Log());
}

TEST_F(TorvImport, PlateRadiusUnitMustBeInchesOrCentimetres) {
    struct Case {
        const char* name;
        const char* unit;
        bool line;
    } cases[] = {{"millimetres", "mm", true}, {"blank", "", true}, {"no radius line", "in", false}};
    for (const Case& c : cases) {
        TorvFixture f = TwoLocations();
        f.radiusUnit = c.unit;
        f.plateRadiusLine = c.line;
        EXPECT_EQ(Import(f.Text()), FWD_IMPORT_INVALID_DATA) << c.name;
        EXPECT_EQ(Message(), "Error Code: Unknown plate radius unit") << c.name;
        EXPECT_EQ(Log().value_or("(none)"), ErrorLog("Error Code: Plate radius unit must be \"in\" or \"cm\"."))
            << c.name;
        EXPECT_EQ(rec->units, 7) << c.name;  // the caller's value, untouched
    }
    TorvFixture f = TwoLocations();
    f.radiusUnit = "inch";
    EXPECT_EQ(Import(f.Text()), 0) << "a unit text holding \"in\"";
}

// A radius or a distance that cannot be read is refused by name: read as
// 0 it would put the plate, or a sensor, at the load centre.
TEST_F(TorvImport, UnreadablePlateRadiusOrSensorDistanceIsRefusedByName) {
    struct Case {
        const char* name;
        std::string radius;
        std::vector<std::string> offsets;  // empty: the fixture's
        bool distanceLine;
        std::string log;
        std::string message;
    };
    const std::vector<std::string> third = {"0.0", "8.0", "ERR", "18.0", "24.0", "36.0", "60.0"};
    std::vector<std::string> blankFirst = third;
    blankFirst[2] = "12.0";
    blankFirst[0] = "";
    std::vector<std::string> dashedLast = third;
    dashedLast[2] = "12.0";
    dashedLast[6] = "-----";
    const Case cases[] = {
        {"radius ERR",
         "ERR",
         {},
         true,
         "Error Code: Plate radius \"ERR\" cannot be read.",
         "Error Code: Plate radius cannot be read"},
        {"radius blank",
         "",
         {},
         true,
         "Error Code: Plate radius \"\" cannot be read.",
         "Error Code: Plate radius cannot be read"},
        {"radius dashes",
         "-----",
         {},
         true,
         "Error Code: Plate radius \"-----\" cannot be read.",
         "Error Code: Plate radius cannot be read"},
        {"radius 0",
         "0.00",
         {},
         true,
         "Error Code: Plate radius \"0.00\" must be above 0.",
         "Error Code: Plate radius must be above 0"},
        {"radius negative",
         "-5.91",
         {},
         true,
         "Error Code: Plate radius \"-5.91\" must be above 0.",
         "Error Code: Plate radius must be above 0"},
        {"third distance ERR", "5.91", third, true, "Error Code: Distance of sensor 3 \"ERR\" cannot be read.",
         "Error Code: Distance of sensor 3 cannot be read"},
        {"first distance blank", "5.91", blankFirst, true, "Error Code: Distance of sensor 1 \"\" cannot be read.",
         "Error Code: Distance of sensor 1 cannot be read"},
        {"last distance dashes", "5.91", dashedLast, true, "Error Code: Distance of sensor 7 \"-----\" cannot be read.",
         "Error Code: Distance of sensor 7 cannot be read"},
        {"no distance line",
         "5.91",
         {},
         false,
         "Error Code: The header has no \"Distance\" line of the sensors.",
         "Error Code: No sensor distances"},
    };
    for (const Case& c : cases) {
        TorvFixture f = TwoLocations();
        f.plateRadius = c.radius;
        f.offsetTexts = c.offsets;
        f.distanceLine = c.distanceLine;
        EXPECT_EQ(Import(f.Text()), FWD_IMPORT_INVALID_DATA) << c.name;
        EXPECT_EQ(Message(), c.message) << c.name;
        EXPECT_EQ(Log().value_or("(none)"), ErrorLog(c.log)) << c.name;
        // Nothing of the sensor set reaches the caller: its own values stay.
        EXPECT_EQ(rec->units, 7) << c.name;
        EXPECT_EQ(rec->plateRadius, -1.0f) << c.name;
        EXPECT_EQ(rec->sensorOffset[0], -1.0f) << c.name;
    }
    // A sensor that is not read may have any distance: the front sensor of
    // the table is passed over with its unreadable one. A distance of 0 is
    // a reading.
    TorvFixture f = TwoLocations();
    f.positions = {"FRONT", "CENTER", "BEHIND", "BEHIND", "BEHIND", "BEHIND", "BEHIND", "BEHIND"};
    f.offsetTexts = {"ERR", "0.0", "8.0", "12.0", "18.0", "24.0", "36.0", "60.0"};
    f.data.clear();
    f.AddLocation(0, {9000, 9000, 9000, 9000});
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    EXPECT_EQ(rec->sensors, 7);
    const float want[7] = {0, 8, 12, 18, 24, 36, 60};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(rec->sensorOffset[k], want[k]) << k;
    EXPECT_EQ(rec->plateRadius, 5.91f);
}

// The file is held to the FWD Config. page's limits: a plate radius from
// 1 in (2.54 cm) to 200 in (508 cm), each read sensor's distance a whole
// number that is not negative. "18.0xy" was taken as 18 and a negative
// first distance passed for "no distances given".
TEST_F(TorvImport, PlateRadiusAndDistancesOutsideThePagesLimitsAreRefusedByName) {
    struct Case {
        std::string radius;
        std::string unit;
        std::vector<std::string> offsets;  // empty: the fixture's
        std::string log;
        std::string message;  // empty: read
    };
    const std::vector<std::string> kGood = {"0.0", "8.0", "12.0", "18.0", "24.0", "36.0", "60.0"};
    auto with = [&kGood](size_t j, const std::string& text) {
        std::vector<std::string> o = kGood;
        o[j] = text;
        return o;
    };
    const Case cases[] = {
        {"1e-30",
         "in",
         {},
         "Error Code: Plate radius \"1e-30\" must be at least 1 in.",
         "Error Code: Plate radius must be at least 1 in"},
        {"0.99",
         "in",
         {},
         "Error Code: Plate radius \"0.99\" must be at least 1 in.",
         "Error Code: Plate radius must be at least 1 in"},
        {"201",
         "in",
         {},
         "Error Code: Plate radius \"201\" must not be greater than 200 in.",
         "Error Code: Plate radius must not be greater than 200 in"},
        {"9e37",
         "in",
         {},
         "Error Code: Plate radius \"9e37\" must not be greater than 200 in.",
         "Error Code: Plate radius must not be greater than 200 in"},
        {"2.5",
         "cm",
         {},
         "Error Code: Plate radius \"2.5\" must be at least 2.54 cm.",
         "Error Code: Plate radius must be at least 2.54 cm"},
        {"509",
         "cm",
         {},
         "Error Code: Plate radius \"509\" must not be greater than 508 cm.",
         "Error Code: Plate radius must not be greater than 508 cm"},
        {"5.91x",
         "in",
         {},
         "Error Code: Plate radius \"5.91x\" cannot be read.",
         "Error Code: Plate radius cannot be read"},
        {"5.91", "in", with(3, "18.0xy"), "Error Code: Distance of sensor 4 \"18.0xy\" cannot be read.",
         "Error Code: Distance of sensor 4 cannot be read"},
        {"5.91", "in", with(0, "-8.0"), "Error Code: Distance of sensor 1 \"-8.0\" must not be negative.",
         "Error Code: Distance of sensor 1 is negative"},
        {"5.91", "in", with(5, "-36.0"), "Error Code: Distance of sensor 6 \"-36.0\" must not be negative.",
         "Error Code: Distance of sensor 6 is negative"},
        {"200", "in", {}, "", ""},
        {"1", "in", {}, "", ""},
        {"508", "cm", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius + " " + c.unit + (c.offsets.empty() ? "" : " offsets"));
        ::unlink(logPath.c_str());
        TorvFixture f = TwoLocations();
        f.plateRadius = c.radius;
        f.radiusUnit = c.unit;
        f.offsetTexts = c.offsets;
        if (c.message.empty()) {
            EXPECT_EQ(Import(f.Text()), 0) << Message();
            continue;
        }
        EXPECT_EQ(Import(f.Text()), FWD_IMPORT_INVALID_DATA);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Log().value_or("(none)"), ErrorLog(c.log));
        EXPECT_EQ(rec->plateRadius, -1.0f);
        EXPECT_EQ(rec->sensorOffset[0], -1.0f);
    }
}

TEST(TorvNumbers, AWholeNumberHasNothingButBlanksAroundIt) {
    EXPECT_EQ(zk::torv::ParseWholeNumber("  18.0  "), 18.0);
    EXPECT_EQ(zk::torv::ParseWholeNumber("-1e2"), -100.0);
    for (const char* bad : {"18.0xy", "18 0", "", "  ", "x18", "1e", "inf", "nan"})
        EXPECT_FALSE(zk::torv::ParseWholeNumber(bad).has_value()) << bad;
    EXPECT_EQ(zk::torv::ParseNumber("18.0xy"), 18.0);  // the readings keep their leading number
}

// A file that grows while it is read is read no further than an FWD file
// may hold, and refused; nothing of it is kept. (The limit is made small
// here; the file's size at open is within the real one.)
TEST_F(TorvImport, AFileReadPastTheLimitIsRefused) {
    const std::string text = TwoLocations().Text();
    WriteText(dataPath, text);
    for (long long limit : {static_cast<long long>(text.size() / 2), static_cast<long long>(text.size() - 1), 20LL}) {
        SCOPED_TRACE(limit);
        rec = CallerRecord(dataPath, logPath);
        EXPECT_EQ(zk::torv::ImportDeflection(rec.get(), PinnedTime, limit), FWD_IMPORT_CANNOT_OPEN);
        EXPECT_EQ(Message(), "The file grew past " + std::to_string(limit) +
                                 " bytes while it was read; an FWD data file holds at most " + std::to_string(limit) +
                                 ".");
        EXPECT_EQ(rec->stations, 0);
    }
    rec = CallerRecord(dataPath, logPath);
    EXPECT_EQ(zk::torv::ImportDeflection(rec.get(), PinnedTime, static_cast<long long>(text.size())), 0) << Message();
    EXPECT_EQ(rec->stations, 2);
}

// ------------------------------------------------------------ load check and logs

TEST_F(TorvImport, WarningLogListsDropsOutsideTheBand) {
    TorvFixture f;  // four recorded drops at height 2: 9000 lb
    f.AddLocation(0, {9000, 9000, 9000, 9000});
    // +11.1 % and -12.2 %: outside.
    f.AddLocation(150, {9000, 10000, 9000, 7900});
    // +10 % and -10 % exactly are inside; 9901 is just outside (+10.01 %).
    f.AddLocation(300, {9900, 9901, 9000, 8100});
    ASSERT_EQ(Import(f.Text()), 0);
    EXPECT_EQ(Message(), kWarningMessage);
    EXPECT_EQ(rec->stations, 3);
    const std::string expected = std::string("\n========== FWD IMPORT Warning ==========\n\n") +
                                 "Time: Thursday, December 17, 2026 04:05:06\n"
                                 "Test location(s) at which loads are outside 10%\n"
                                 "of target load of  9000 are listed below:\n\n"
                                 "Location     Location     Drop     Difference from\n"
                                 " Number      Distance    Number    Target Load (%)\n"
                                 "   1           150         2             11.1\n"
                                 "   1           150         4             -12.2\n"
                                 "   2           300         2             10.0\n"
                                 "\n";
    EXPECT_EQ(Log().value_or("(none)"), expected);
}

TEST_F(TorvImport, WarningListsSlotNumbersOfRecordedDrops) {
    TorvFixture f;
    f.dropSequence = "1222";
    f.noOfDrops = "1111";
    f.recordDrop = "NYYY";
    f.plateRadius = "15.0";
    f.radiusUnit = "cm";
    // 44.1 kN = 44100 N is 10.2 % above 40034 N; the drop is the first recorded, slot 2.
    f.AddLocation(1234.4, {44.1, 40.0, 40.0});
    ASSERT_EQ(Import(f.Text()), 0);
    const std::string log = Log().value_or("");
    EXPECT_NE(log.find("of target load of 40034 are listed below:\n\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\n   0          1234         2             10.2\n\n"), std::string::npos) << log;
}

TEST_F(TorvImport, LogThatCannotBeWritten) {
    logPath = dir.File("no-such-folder/error.log");
    // A load warning: the data are kept and the message says the log failed.
    TorvFixture warn;
    warn.AddLocation(0, {9000, 12000, 9000, 9000});
    ASSERT_EQ(Import(warn.Text()), 0);
    EXPECT_EQ(rec->stations, 1);
    EXPECT_FLOAT_EQ(rec->load[0], 9750.0f);
    EXPECT_EQ(Message(),
              "There are some locations at which loads are outside 10% of target load.\n"
              "Unable to open log file");
    // An error of the data stays an error; its short text comes first.
    TorvFixture bad = TwoLocations();
    bad.recordDrop = "Q";
    EXPECT_EQ(Import(bad.Text()), FWD_IMPORT_INVALID_DATA);
    EXPECT_EQ(Message(), "Error Code: Wrong drop record\nUnable to open log file");
}

TEST_F(TorvImport, LogNamingTheDataFileLeavesTheDataFileAlone) {
    TorvFixture f = TwoLocations();
    f.recordDrop = "Q";
    const std::string text = f.Text();
    logPath = dataPath;
    EXPECT_EQ(Import(text), FWD_IMPORT_INVALID_DATA);
    EXPECT_EQ(Message(), "Error Code: Wrong drop record\nUnable to open log file");
    EXPECT_EQ(ReadText(dataPath).value_or(""), text);
}

TEST_F(TorvImport, LogIsReplacedAtEachWrite) {
    WriteText(logPath, std::string(5000, 'x'));
    TorvFixture f = TwoLocations();
    f.recordDrop = "Q";
    ASSERT_EQ(Import(f.Text()), FWD_IMPORT_INVALID_DATA);
    EXPECT_EQ(Log().value_or(""), ErrorLog(kWrongRecord));
}

// ------------------------------------------------------------ unreadable fields

// The text of a data line with one field replaced, right-aligned in its
// width: field 0 is the load, 1 + j the deflection of table sensor j.
std::string WithField(std::string row, int field, const std::string& text) {
    const size_t loadStart = 1 + (1 + TorvFixture::kStationW) + (1 + TorvFixture::kDropW) + 1;
    const size_t start =
        field == 0 ? loadStart
                   : loadStart + TorvFixture::kLoadW + 1 + static_cast<size_t>(field - 1) * (TorvFixture::kDeflW + 1);
    const int width = field == 0 ? TorvFixture::kLoadW : TorvFixture::kDeflW;
    return row.replace(start, static_cast<size_t>(width), TorvFixture::Right(text, width).substr(0, width));
}

TEST_F(TorvImport, UnreadableDropFieldsAreLeftOutOfTheMeansAndNamed) {
    // Location 0's second drop carries a D0 that cannot be read; its mean
    // is the mean of the other three, never a 0 averaged in.
    const char* texts[] = {"ERR", "-----", "", "*****", "nan", "1e39", "inf", "."};
    for (const char* text : texts) {
        TorvFixture f;
        f.AddLocation(0, {9000, 9000, 9000, 9000});
        f.AddLocation(100, {9000, 9000, 9000, 9000});
        const std::string clean = f.Text();
        ASSERT_EQ(Import(clean), 0);
        const float cleanD0 = rec->deflection[0][0];
        f.data[1] = WithField(f.data[1], 1, text);
        ASSERT_EQ(Import(f.Text()), 0) << text;
        EXPECT_EQ(rec->stations, 2);
        // Every drop of the fixture reads the same basin: the mean of the
        // three others is that reading.
        EXPECT_FLOAT_EQ(rec->deflection[0][0], cleanD0) << text;
        EXPECT_FLOAT_EQ(rec->deflection[1][0], cleanD0) << text;
        EXPECT_FLOAT_EQ(rec->load[0], 9000.0f) << text;
        const std::string quoted = std::string("\"") + text + "\"";
        EXPECT_EQ(Message(),
                  "Some readings of the FWD file cannot be read and are left out:\n"
                  "Location 0, drop 2: sensor 0 deflection " +
                      quoted +
                      " cannot be read\n"
                      "Check Error Log for detail.")
            << text;
        const std::string log = Log().value_or("(none)");
        EXPECT_EQ(log, std::string("\n========== FWD IMPORT Warning ==========\n\n") + "Time: " + PinnedTimeText() +
                           "\n" +
                           "Fields that cannot be read, left out of the location means\n"
                           "(a location's temperature is read from its first drop that gives one):\n\n"
                           "Location     Location     Drop\n"
                           " Number      Distance    Number    Field\n"
                           "   0             0         2       sensor 0 deflection " +
                           quoted + "\n\n")
            << text;
    }
}

TEST_F(TorvImport, ReadingWithNoReadableDropIsMissing) {
    TorvFixture f;
    f.AddLocation(0, {9000, 8800, 9200, 9000});
    f.AddLocation(100, {9000, 9000, 9000, 9000});
    // Location 0: sensor 2 unreadable at every drop, one load unreadable.
    // Location 1: every load unreadable.
    for (int k = 0; k < 4; ++k) f.data[k] = WithField(f.data[k], 3, "ERR");
    f.data[1] = WithField(f.data[1], 0, "*****");
    for (int k = 4; k < 8; ++k) f.data[k] = WithField(f.data[k], 0, "");
    ASSERT_EQ(Import(f.Text()), 0);
    ASSERT_EQ(rec->stations, 2);
    // (9000 + 9200 + 9000) / 3 = 9066.67: the unreadable 8800 drop is out.
    EXPECT_NEAR(rec->load[0], 27200.0f / 3.0f, 0.01);
    EXPECT_TRUE(std::isnan(rec->deflection[0][2]));
    EXPECT_FALSE(std::isnan(rec->deflection[0][1]));
    EXPECT_TRUE(std::isnan(rec->load[1]));
    EXPECT_FALSE(std::isnan(rec->deflection[1][2]));
    const std::string log = Log().value_or("(none)");
    EXPECT_NE(log.find("   0             0         2       load \"*****\"\n"), std::string::npos) << log;
    EXPECT_NE(log.find("   1           100         4       load \"\"\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Readings missing: no drop of the location could be read:\n\n"
                       "Location     Location\n"
                       " Number      Distance              Reading\n"
                       "   0             0                 sensor 2 deflection\n"
                       "   1           100                 load\n\n"),
              std::string::npos)
        << log;
    // More notes than the message holds: it ends with how many the log has.
    const std::string message = Message();
    EXPECT_LT(message.size(), sizeof rec->message);
    EXPECT_EQ(message.rfind("Some readings of the FWD file cannot be read and are left out:\n"
                            "sensor 2 deflection missing at location 0\n"
                            "load missing at location 1\n"
                            "Location 0, drop 1: sensor 2 deflection \"ERR\" cannot be read\n",
                            0),
              0u)
        << message;
    EXPECT_NE(message.find(" more\nCheck Error Log for detail."), std::string::npos) << message;
}

// A location's temperature comes from its first drop that gives one; with
// none it is missing (NaN), never 0, and the note says which it was.
TEST_F(TorvImport, UnreadableTemperatureTakesTheNextDropsOrIsMissing) {
    struct Case {
        std::vector<const char*> texts;  // temperature fields of location 1's four drops; nullptr: as written
        float expected;                  // NaN: missing
        std::vector<std::string> notes;  // in the message, in this order
        std::vector<std::string> logRows;
        bool missingRow;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{"ERR", nullptr, nullptr, nullptr},
         70.2f,
         {"Location 1, drop 1: temperature \"ERR\" cannot be read; drop 2's is used"},
         {"   1           100         1       temperature \"ERR\"\n"},
         false},
        {{"", "-----", nullptr, nullptr},
         70.3f,
         {"Location 1, drop 1: temperature \"\" cannot be read; drop 3's is used",
          "Location 1, drop 2: temperature \"-----\" cannot be read; drop 3's is used"},
         {"   1           100         1       temperature \"\"\n",
          "   1           100         2       temperature \"-----\"\n"},
         false},
        // Only the first readable drop counts; a later unreadable one is not read at all.
        {{nullptr, "ERR", nullptr, nullptr}, 70.1f, {}, {}, false},
        {{"ERR", "ERR", "ERR", "ERR"},
         nan,
         {"temperature missing at location 1", "Location 1, drop 1: temperature \"ERR\" cannot be read"},
         {"   1           100         4       temperature \"ERR\"\n"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes.empty() ? std::string("(none)") : c.notes.front());
        TorvFixture f;
        f.AddLocation(0, {9000, 9000, 9000, 9000}, 68.0);
        f.AddLocation(100, {9000, 9000, 9000, 9000}, 70.0);
        // Location 1's drops read 70.1, 70.2, 70.3 and 70.4 F.
        for (int k = 0; k < 4; ++k) {
            std::string& line = f.data[static_cast<size_t>(4 + k)];
            const size_t tempEnd = line.size() - 1 - TorvFixture::kTimeW - 1 - TorvFixture::kLaneW;
            const std::string text = c.texts[k] ? c.texts[k] : TorvFixture::Fixed(70.1 + 0.1 * k, 1);
            line.replace(tempEnd - TorvFixture::kTempW, TorvFixture::kTempW,
                         TorvFixture::Right(text, TorvFixture::kTempW));
        }
        ASSERT_EQ(Import(f.Text()), 0) << Message();
        EXPECT_FLOAT_EQ(rec->temperature[0], 68.0f);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(rec->temperature[1])) << rec->temperature[1];
        } else {
            EXPECT_FLOAT_EQ(rec->temperature[1], c.expected);
        }
        const std::string message = Message();
        size_t at = 0;
        for (const std::string& note : c.notes) {
            const size_t found = message.find(note + "\n", at);
            EXPECT_NE(found, std::string::npos) << note << "\n--\n" << message;
            if (found != std::string::npos) at = found + note.size();
        }
        if (c.notes.empty()) {
            EXPECT_EQ(message, "");
        }
        const std::string log = Log().value_or("");
        for (const std::string& row : c.logRows) EXPECT_NE(log.find(row), std::string::npos) << row << log;
        if (!c.notes.empty()) {
            EXPECT_NE(log.find("(a location's temperature is read from its first drop that gives one):"),
                      std::string::npos)
                << log;
        }
        EXPECT_EQ(log.find("taken as 0"), std::string::npos) << log;
        EXPECT_EQ(log.find("   1           100                 temperature\n") != std::string::npos, c.missingRow)
            << log;
    }
}

// A dead sensor leaves its reading missing at every location: the message
// says so in one line, kind and locations, and a temperature missing at
// one location is not lost behind it; the unreadable fields come after.
TEST_F(TorvImport, ADeadSensorIsOneLineAndTheOtherMissingKindsStillShow) {
    TorvFixture f;
    for (int i = 0; i < 40; ++i) f.AddLocation(100 * i, {9000, 9000, 9000, 9000}, 70.0);
    for (std::string& line : f.data) line = WithField(line, 3, "ERR");  // sensor 2, every drop
    for (int k = 0; k < 4; ++k) {
        std::string& line = f.data[static_cast<size_t>(17 * 4 + k)];
        const size_t tempEnd = line.size() - 1 - TorvFixture::kTimeW - 1 - TorvFixture::kLaneW;
        line.replace(tempEnd - TorvFixture::kTempW, TorvFixture::kTempW, TorvFixture::Right("ERR", TorvFixture::kTempW));
    }
    ASSERT_EQ(Import(f.Text()), 0) << Message();
    ASSERT_EQ(rec->stations, 40);
    EXPECT_TRUE(std::isnan(rec->temperature[17]));
    const std::string message = Message();
    EXPECT_LT(message.size(), sizeof rec->message);
    EXPECT_EQ(message.rfind("Some readings of the FWD file cannot be read and are left out:\n"
                            "sensor 2 deflection missing at 40 locations: 0-39\n"
                            "temperature missing at location 17\n"
                            "Location 0, drop 1: sensor 2 deflection \"ERR\" cannot be read\n",
                            0),
              0u)
        << message;
    // 160 unreadable deflections and 4 temperatures; the log has them all.
    EXPECT_NE(message.find(" more\nCheck Error Log for detail."), std::string::npos) << message;
}

// Every warning of a file that was read goes into the one message, each
// once: loads off target, unreadable fields (as many as the 259 characters
// hold), where the log is, and the cut at 500 locations last.
TEST_F(TorvImport, WarningsShareTheMessageEachOnce) {
    const std::string loads = "There are some locations at which loads are outside 10% of target load.";
    const std::string fields = "Some readings of the FWD file cannot be read and are left out:";
    const std::string note = "Location 1, drop 2: sensor 0 deflection \"ERR\" cannot be read";
    const std::string seeLog = "Check Error Log for detail.";
    const std::string noLog = "Unable to open log file";
    const std::string cut = "The file holds more than 500 test locations; only the first 500 were read.";
    struct Case {
        bool loadOff, unreadable, cut, logWritable;
        std::string message;
    } cases[] = {
        {false, false, true, true, cut},
        {true, false, true, true, loads + "\n" + seeLog + "\n" + cut},
        {true, false, true, false, loads + "\n" + noLog + "\n" + cut},
        {false, true, false, false, fields + "\n" + note + "\n" + noLog},
        {false, true, true, true, fields + "\n" + note + "\n" + seeLog + "\n" + cut},
        {true, true, false, true, fields + "\n" + note + "\n" + loads + "\n" + seeLog},
        // The tail takes 174 characters, which leaves 84 for the fields:
        // the heading (62) and the count of the notes left out.
        {true, true, true, true, fields + "\n... and 1 more\n" + loads + "\n" + seeLog + "\n" + cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loadOff ? "load off, " : "") + (c.unreadable ? "unreadable, " : "") +
                     (c.cut ? "cut, " : "") + (c.logWritable ? "log" : "no log"));
        logPath = dir.File(c.logWritable ? "error.log" : "no-such-folder/error.log");
        TorvFixture f;
        const int locations = c.cut ? 501 : 2;
        for (int i = 0; i < locations; ++i) {
            const double second = i == 0 && c.loadOff ? 12000 : 9000;  // +33 %
            f.AddLocation(i, {9000, second, 9000, 9000});
        }
        if (c.unreadable) f.data[5] = WithField(f.data[5], 1, "ERR");  // location 1, drop 2, sensor 0
        ASSERT_EQ(Import(f.Text()), 0);
        EXPECT_EQ(rec->stations, c.cut ? 500 : 2);
        EXPECT_LT(Message().size(), sizeof rec->message);
        EXPECT_EQ(Message(), c.message);
    }
}

// ------------------------------------------------------------ conversions

TEST(TorvFields, NumbersTakeTheLongestValidDecimalPrefix) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"  12.5abc", 12.5}, {"-3", -3}, {"+.5", 0.5}, {"1e3", 1000}, {"1e", 1},    {"2.5E-1x", 0.25},   {"1e+", 1},
        {".e1", 0},          {"", 0},    {"abc", 0},   {" \t\r7", 7}, {"5.", 5},    {"1,5", 1},          {"- 4", 0},
        {"0x10", 0},         {"inf", 0}, {"nan", 0},   {"1e999", 0},  {"-1e39", 0}, {"  -0.25 ", -0.25},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(zk::torv::ReadNumber(c.text), c.value) << c.text;
    // A field without a number, or beyond a float, is no reading at all.
    for (const char* none : {"", "   ", "ERR", "-----", "*****", "nan", "inf", "1e39", "-1e39", ".e1", "- 4"})
        EXPECT_FALSE(zk::torv::ParseNumber(none).has_value()) << none;
    EXPECT_EQ(zk::torv::ParseNumber(" 0.00"), 0.0);
    EXPECT_EQ(zk::torv::ParseNumber("17.9*"), 17.9);
    EXPECT_EQ(zk::torv::ReadInteger(" 12x"), 12);
    EXPECT_EQ(zk::torv::ReadInteger("-4"), -4);
    EXPECT_EQ(zk::torv::ReadInteger("+7"), 7);
    EXPECT_EQ(zk::torv::ReadInteger("x1"), 0);
    EXPECT_EQ(zk::torv::ReadInteger("3.9"), 3);
    EXPECT_EQ(zk::torv::ReadInteger("99999999999"), 2147483647);
    EXPECT_EQ(zk::torv::ReadInteger("-99999999999"), -2147483647 - 1);
}

TEST(TorvFields, LogTimeIsTheLongFormInEnglish) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* text;
    } cases[] = {
        // Weekdays from the calendar: 1970-01-01 was a Thursday, 2000-02-29 a Tuesday.
        {1970, 1, 1, 0, 0, 0, "Thursday, January 1, 1970 00:00:00"},
        {2000, 2, 29, 23, 59, 59, "Tuesday, February 29, 2000 23:59:59"},
        {2026, 12, 17, 4, 5, 6, "Thursday, December 17, 2026 04:05:06"},
        {2024, 3, 5, 12, 0, 9, "Tuesday, March 5, 2024 12:00:09"},
        {1999, 12, 31, 7, 30, 0, "Friday, December 31, 1999 07:30:00"},
    };
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        t.tm_wday = 3;  // ignored: worked out from the date
        EXPECT_EQ(zk::torv::FormatLogTime(t), c.text);
    }
}

TEST_F(TorvImport, UserLocaleDoesNotChangeReadingOrLog) {
    // The file as the FWD software writes it, with decimal points.
    TorvFixture f;
    f.AddLocation(150, {9000, 10000, 9000, 9000});
    const std::string text = f.Text();
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
    bool set = false;
    for (const char* name : candidates)
        if (std::setlocale(LC_ALL, name)) {
            set = true;
            break;
        }
    const int result = Import(text);
    std::setlocale(LC_ALL, saved.c_str());
    if (!set) GTEST_SKIP() << "no other locale installed";
    ASSERT_EQ(result, 0) << Message();
    EXPECT_FLOAT_EQ(rec->plateRadius, 5.91f);
    EXPECT_NE(Log().value_or("").find("   0           150         2             11.1\n"), std::string::npos);
}

}  // namespace
