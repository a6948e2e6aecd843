// Reading the backcalculation input file: the items in their order, the
// data block of each basin kind, the temperature and deletion blocks, and
// files that are damaged, short or hold counts the storage cannot take.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engines/backcalc/bkinput.h"
#include "engines/backcalc/bkunits.h"
#include "platform/ftnio.h"
#include "tests/engines/backcalc/bkinput_files.h"
#include "tests/support/scratch_dir.h"

namespace zk::rendal {
namespace {

using testfiles::Build;
using testfiles::InputLines;
using testfiles::InputValues;
using ::testing::HasSubstr;

// Gives the fixed-width form in which the reader keeps texts: cut at n bytes, or filled with
// blanks up to n. It counts bytes, so it suits the ASCII texts compared here.
std::string Pad(const std::string& s, std::size_t n) {
    std::string t = s.substr(0, n);
    t.resize(n, ' ');
    return t;
}

// Reads from memory, without a file on disk. If ReadBkInput throws, the exception passes to the
// caller and the half-used run is freed by its unique_ptr.
std::unique_ptr<BkRunData> ReadText(const std::string& text) {
    auto run = std::make_unique<BkRunData>();
    auto in = zk::ftn::RecordReader::FromText(text, "input");
    ReadBkInput(*in, *run);
    return run;
}

// The message of the refusal, or "" when the text was read.
std::string Refusal(const std::string& text) {
    // Only BkInputError counts as a refusal. An exception of another type leaves this function and
    // fails the test, so damaged input must end in the reader's own error.
    try {
        ReadText(text);
    } catch (const BkInputError& e) {
        return e.what();
    }
    return "";
}

// Changes no default, so each value can be traced from InputValues through Build to its field in
// BkRun. Exact comparison works because "%g" writes these values without loss and the same decimal
// text gives the same double.
TEST(BkInputReader, EnglishFileItemByItem) {
    const InputValues values;
    auto run = ReadText(Build(values).Text());
    const BkRun& in = run->in;

    // Texts come back at their full storage width, filled with blanks, so a comparison with the
    // bare "road.bkd" would fail.
    EXPECT_EQ(in.docName, Pad("road.bkd", 30));
    EXPECT_EQ(in.fwdPath, Pad("/data/fwd/road.fwd", 255));
    EXPECT_EQ(in.reportFile, Pad("road.bko", 30));
    EXPECT_EQ(in.statsFile, Pad("road.bks", 30));
    EXPECT_EQ(in.tableFile, Pad("road.txt", 30));
    EXPECT_EQ(in.plotFile, Pad("road.plt", 30));
    EXPECT_EQ(in.units, 1);
    EXPECT_EQ(in.route, Pad("US-59", 10));
    EXPECT_EQ(in.region, Pad("Haldrin", 10));
    EXPECT_EQ(in.controlSection, Pad("CS-0012", 10));
    EXPECT_EQ(in.lane, Pad("L1", 10));
    EXPECT_EQ(in.jobNo, Pad("J-771", 10));
    EXPECT_EQ(in.trialNo, Pad("T3", 10));
    EXPECT_EQ(in.description, Pad("Test section north of the bridge", 50));
    EXPECT_EQ(in.layers, 3);
    EXPECT_EQ(in.plateRadius, 5.9);
    EXPECT_EQ(in.changeConvergence, 'n');
    EXPECT_EQ(in.gradientInterval, 3);
    EXPECT_EQ(in.maxIterations, 10);
    EXPECT_EQ(in.modulusTolerance, 1.0);
    EXPECT_EQ(in.rmsTolerance, 1.5);
    EXPECT_EQ(in.pavementType, 1);
    EXPECT_EQ(in.sensors, 7);
    EXPECT_EQ(in.varyThickness, 'n');
    EXPECT_EQ(in.varyLayer, 1);
    EXPECT_EQ(in.layerName[0], Pad("AC", 10));
    EXPECT_EQ(in.layerName[1], Pad("Base", 10));
    EXPECT_EQ(in.layerName[2], Pad("Subgrade", 10));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(in.thickness[i], values.thickness[i]);
        EXPECT_EQ(in.poisson[i], values.poisson[i]);
        EXPECT_EQ(in.seedModulus[i], values.seed[i]);
        EXPECT_EQ(in.minModulus[i], values.minimum[i]);
        EXPECT_EQ(in.maxModulus[i], values.maximum[i]);
    }
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(in.offset[j], values.offsets[j]);
        EXPECT_EQ(in.weight[j], values.weights[j]);
    }
    EXPECT_EQ(in.station, 1250);
    EXPECT_EQ(in.startMilePost, 12.5);
    EXPECT_EQ(in.endMilePost, 14.0);
    EXPECT_EQ(in.targetLoad, 9000.0);
    EXPECT_EQ(in.stiffModulus, 1e6);
    EXPECT_EQ(in.stiffPoisson, 0.35);
    EXPECT_EQ(in.includeStiff, 'n');
    EXPECT_EQ(in.varyDepth, 'n');
    EXPECT_EQ(in.stiffDepth, 240.0);
    EXPECT_EQ(in.basinCode, 2);
    EXPECT_EQ(in.first, 1);  // written 0-based, kept 1-based
    EXPECT_EQ(in.last, 3);
    ASSERT_EQ(in.dataSets, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& r = values.records[i];
        EXPECT_EQ(in.data[i].station, r.location);
        EXPECT_EQ(in.data[i].load, r.load);
        EXPECT_EQ(in.data[i].temperature, r.temperature);
        EXPECT_EQ(in.data[i].time, r.time);
        for (int j = 0; j < 7; ++j) EXPECT_EQ(in.data[i].deflection[j], r.deflections[j]);
        // With seven sensors, the slots from index 7 on stay zero and are not filled from the next
        // line.
        for (int j = 7; j < 10; ++j) EXPECT_EQ(in.data[i].deflection[j], 0.0);
    }
    EXPECT_EQ(in.tempCorrection, 'y');
    EXPECT_EQ(in.tempModel, 2);
    EXPECT_EQ(in.refTemperature, 20.0);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(in.tempValues[k], values.tempValues[k]);
    ASSERT_EQ(in.deletions, 2);
    EXPECT_EQ(in.deletion[0].location, "1      ");
    EXPECT_EQ(in.deletion[0].sensor, "2      ");
    EXPECT_EQ(in.deletion[1].location, "2      ");
    EXPECT_EQ(in.deletion[1].sensor, "a      ");
    // Unused entries hold seven blanks, not empty strings, so code that compares these texts must
    // use the padded form.
    for (int k = 2; k < kMaxDeletions; ++k) {
        EXPECT_EQ(in.deletion[k].location, "       ");
        EXPECT_EQ(in.deletion[k].sensor, "       ");
    }

    // Individual basins: the segment's locations, starting at the first,
    // whose values are the working values.
    EXPECT_EQ(run->locations, 3);
    EXPECT_EQ(run->work.location, 1);
    // The record keeps mils while the working basin is in inches. EXPECT_DOUBLE_EQ leaves room for
    // the rounding of that conversion.
    EXPECT_DOUBLE_EQ(run->work.basin[0], 0.0125);  // 12.5 mils = 0.0125 in
    EXPECT_DOUBLE_EQ(run->work.basin[6], 0.0022);
    EXPECT_EQ(run->work.basin[7], 0.0);
    EXPECT_EQ(run->work.load, 9000.0);
    EXPECT_EQ(run->work.temperature, 77.0);
    EXPECT_EQ(run->work.negatives, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(run->work.moduli[i], values.seed[i]);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(run->work.weight[j], 0.0);  // set per location later
    EXPECT_EQ(run->units.Label(BkQuantity::Load, in.units), "lbs    ");
}

TEST(BkInputReader, LineEndsLfCrlfAndNoLastTerminatorReadAlike) {
    InputValues values;
    const InputLines f = Build(values);
    auto lf = ReadText(f.Text("\n"));
    auto crlf = ReadText(f.Text("\r\n"));
    std::string bare = f.Text("\r\n");
    // Removes the two bytes of the final CRLF, so the file stops right after the "a" of the last
    // deletion. That item is compared below, where a reader that needs a terminator would lose it.
    bare.resize(bare.size() - 2);
    auto last = ReadText(bare);
    for (const BkRunData* r : {crlf.get(), last.get()}) {
        EXPECT_EQ(r->in.docName, lf->in.docName);  // no carriage return kept in a text
        EXPECT_EQ(r->in.description, lf->in.description);
        EXPECT_EQ(r->in.layerName[2], lf->in.layerName[2]);
        EXPECT_EQ(r->in.varyDepth, 'n');
        EXPECT_EQ(r->in.plateRadius, lf->in.plateRadius);
        EXPECT_EQ(r->in.data[2].deflection[6], lf->in.data[2].deflection[6]);
        EXPECT_EQ(r->in.tempValues[15], lf->in.tempValues[15]);
        ASSERT_EQ(r->in.deletions, 2);
        EXPECT_EQ(r->in.deletion[1].sensor, "a      ");
    }
}

TEST(BkInputReader, TextItemsArePaddedOrCut) {
    InputValues values;
    // The ten digits lie beyond column 50, so any of them in the result would show a cut in the
    // wrong place.
    values.description = std::string(50, 'D') + "0123456789";  // 60 characters
    values.fwdPath = "";                                       // typed by hand
    InputLines f = Build(values);
    f["route"] = "";
    f["layerNames"] = "Asphalt concrete surface";
    // Answers are kept as one character, the first of the line, so "yes please" becomes 'y'.
    f["convergence"] = "yes please";
    auto run = ReadText(f.Text());
    EXPECT_EQ(run->in.description, std::string(50, 'D'));
    EXPECT_EQ(run->in.fwdPath, std::string(255, ' '));
    EXPECT_EQ(run->in.route, std::string(10, ' '));
    EXPECT_EQ(run->in.layerName[0], "Asphalt co");
    EXPECT_EQ(run->in.changeConvergence, 'y');

    // UTF-8 texts are cut between characters, never inside one.
    f["route"] = "Straße";       // 7 bytes
    // Nine letters and the two-byte "ß" make 11 bytes. A plain cut at 10 would keep half of the
    // character, so the reader drops it whole and fills the freed byte with a blank.
    f["region"] = "Abcdefghiß";  // the 10th byte is the first half of the "ß"
    f["lane"] = "Große Au 1";    // 11 bytes, cut after a whole character
    run = ReadText(f.Text());
    EXPECT_EQ(run->in.route, "Straße   ");
    EXPECT_EQ(run->in.region, "Abcdefghi ");
    EXPECT_EQ(run->in.lane, "Große Au ");
    // The width is counted in bytes: nine characters, one of them two bytes long, fill the ten.
    EXPECT_EQ(run->in.lane.size(), 10u);
}

// The numeric items share one field rule, tried here on four real items and two integer ones. Each
// case overwrites one line of an otherwise valid file.
TEST(BkInputReader, NumericItemsTakeColumnsOneToTwenty) {
    struct Case {
        const char* item;
        const char* line;
        double expected;
    };
    const Case cases[] = {
        {"radius", "5", 5.0},               // no implied decimals
        {"radius", "", 0.0},                // an empty record is 0
        {"stiffModulus", "2e+006", 2.0e6},  // the exponent form of %g
        {"stiffModulus", "  1.5E+03", 1500.0},
        {"stiffDepth", "1 2 0", 120.0},                       // blanks inside a field are ignored
        {"stiffDepth", "36.5                garbage", 36.5},  // columns 21 on are not read
        {"endMilePost", "-0.25", -0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " = \"" + c.line + "\"");
        InputLines f = Build(InputValues{});
        f[c.item] = c.line;
        auto run = ReadText(f.Text());
        const BkRun& in = run->in;
        // Picks the field that belongs to the item. A name that is not tested here falls through
        // to endMilePost, so a case for another item needs its own branch.
        const double got = std::string(c.item) == "radius"         ? in.plateRadius
                           : std::string(c.item) == "stiffModulus" ? in.stiffModulus
                           : std::string(c.item) == "stiffDepth"   ? in.stiffDepth
                                                                   : in.endMilePost;
        EXPECT_EQ(got, c.expected);
    }
    InputLines f = Build(InputValues{});
    // Integer items follow the same rule: an empty line gives 0 and leading blanks do not matter.
    // An empty iteration count is thus accepted as 0, not refused.
    f["maxIterations"] = "";
    f["station"] = "  -12";
    auto run = ReadText(f.Text());
    EXPECT_EQ(run->in.maxIterations, 0);
    EXPECT_EQ(run->in.station, -12);
}

// A message must let the user find the bad line, so each case checks both the item's name and its
// record number. Station is an integer item, which is why "12.5" is refused there, and a decimal
// comma as in "4,5" is no number in a single-item line.
TEST(BkInputReader, ItemsThatAreNotNumbersAreRefusedByName) {
    struct Case {
        const char* item;
        const char* line;
        const char* named;
    };
    const Case cases[] = {
        {"station", "12+50", "Station"},
        {"station", "12.5", "Station"},
        {"station", "A12", "Station"},
        {"startMilePost", "MP 12", "Starting Mile Post"},
        {"endMilePost", "14..0", "Ending Mile Post"},
        {"sensors", "seven", "number of sensors"},
        {"thickness", "4,5", "thickness"},
        {"records", "0 9000 77 0.4 12.5 ten 8.8 7 5.6 3.9 2.2", "data record"},
        {"refTemp", "warm", "reference temperature"},
        {"deletionCount", "two", "number of deletions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " = \"" + c.line + "\"");
        InputLines f = Build(InputValues{});
        f[c.item] = c.line;
        const std::string why = Refusal(f.Text());
        EXPECT_THAT(why, HasSubstr(c.named));
        // Indices start at 0 and record numbers at 1. With the default values "sensors" has index
        // 22, so the message must say "record 23".
        EXPECT_THAT(why, HasSubstr("record " + std::to_string(f.Index(c.item) + 1)));
    }
}

// The segment selects what is worked on, not what is read. First and last are both written as 1,
// which becomes location 2, so one location remains while all three records are stored.
TEST(BkInputReader, IndividualBasinsReadEveryRecordWhateverTheSegment) {
    InputValues values;
    values.first = 1;
    values.last = 1;
    auto run = ReadText(Build(values).Text());
    EXPECT_EQ(run->in.dataSets, 3);
    // Had the reader skipped this record, its line would have been taken for the temperature
    // answer and the items after it would be out of step.
    EXPECT_EQ(run->in.data[2].load, 8990.0);  // read though outside the segment
    EXPECT_EQ(run->locations, 1);
    EXPECT_EQ(run->work.location, 2);
    EXPECT_EQ(run->work.load, 9050.0);
    EXPECT_DOUBLE_EQ(run->work.basin[0], 0.013);
}

// With basin code 1 the count line holds a storage position instead of a number of records.
// Position 3 puts the single record into data[2], but its time goes to data[0], so code that needs
// the time must look there and not beside the load.
TEST(BkInputReader, RepresentativeBasinGoesToItsPositionAndItsTimeToTheFirst) {
    InputValues values;
    values.basinCode = 1;
    values.records = {{17, 9100, 81, 0.55, {20, 15, 12, 9, 7, 5, -0.5}}};
    InputLines f = Build(values);
    f["count"] = "3";  // the position u
    auto run = ReadText(f.Text());
    const BkRun& in = run->in;
    EXPECT_EQ(in.dataSets, 1);
    EXPECT_EQ(run->u, 3);
    EXPECT_EQ(in.data[2].station, 17.0);
    EXPECT_EQ(in.data[2].load, 9100.0);
    EXPECT_EQ(in.data[2].temperature, 81.0);
    EXPECT_EQ(in.data[2].deflection[6], -0.5);
    EXPECT_EQ(in.data[2].time, 0.0);
    EXPECT_EQ(in.data[0].time, 0.55);
    EXPECT_EQ(in.data[0].load, 0.0);
    // The default segment of 0 to 2 is still in the file, yet one location is reported: for this
    // basin kind the number of locations does not come from first and last.
    EXPECT_EQ(run->locations, 1);
    EXPECT_EQ(run->work.location, 3);
    EXPECT_EQ(run->work.load, 9100.0);
    EXPECT_DOUBLE_EQ(run->work.basin[0], 0.02);
    // The reading of -0.5 is kept as it is and counted, not refused or set to zero.
    EXPECT_EQ(run->work.negatives, 1);
    EXPECT_EQ(in.deletions, 2);
    // The record is of location 17 (0-based, as the deletions are written):
    // the deletions and the report go by position 18.
    EXPECT_EQ(run->representative, 18);
}

TEST(BkInputReader, TheRepresentativeRecordNamesAWholeLocationNumber) {
    // The number is 0-based and becomes a position from 1 to 500. "2.5" is not whole, "-1" would
    // give position 0 and "500" would give 501, one past the storage.
    for (const char* number : {"2.5", "-1", "500", "1e9"}) {
        InputValues values;
        values.basinCode = 1;
        values.records = {{0, 9100, 81, 0.55, {20, 15, 12, 9, 7, 5, 4}}};
        InputLines f = Build(values);
        f["records"] = std::string(number) + " 9100 81 0.55 20 15 12 9 7 5 4 ";
        EXPECT_THAT(Refusal(f.Text()), HasSubstr("representative record's location number")) << number;
    }
    InputValues values;
    values.basinCode = 1;
    // 499 is the highest number accepted, and it becomes position 500.
    values.records = {{499, 9100, 81, 0.55, {20, 15, 12, 9, 7, 5, 4}}};
    auto run = ReadText(Build(values).Text());
    EXPECT_EQ(run->u, 1);  // the count line the main program writes
    EXPECT_EQ(run->representative, 500);
}

TEST(BkInputReader, AverageBasinHasNoDeletionBlockAndTakesTheInputWeights) {
    InputValues values;
    values.basinCode = 3;
    // The last three weights are deliberately not zero: only seven sensors are in use, so the 9s
    // must not reach the working weights.
    values.weights = {1, 0.5, 1, 1, 2, 1, 1, 9, 9, 9};
    values.records = {{1, 9000, 70, 0.5, {10, 8, 7, 6, 5, 4, 3}}};
    const InputLines f = Build(values);
    // Makes sure that Build really left out the deletion block; otherwise the zero count checked
    // below would prove nothing about the reader.
    ASSERT_EQ(f.lines.back(), "-1.5");  // the file ends with the temperature block
    auto run = ReadText(f.Text());
    EXPECT_EQ(run->in.deletions, 0);
    EXPECT_EQ(run->locations, 1);
    EXPECT_EQ(run->work.location, 1);
    const double expected[10] = {1, 0.5, 1, 1, 2, 1, 1, 0, 0, 0};  // only the 7 sensors
    for (int j = 0; j < 10; ++j) EXPECT_EQ(run->work.weight[j], expected[j]) << j;
    EXPECT_DOUBLE_EQ(run->work.basin[1], 0.008);
}

// Only the first entry marked with a lower-case "x" is taken out; later entries move up and the
// count falls by one. The basin code here is 2, so the rule does not depend on a representative
// basin being chosen.
TEST(BkInputReader, FirstWholeLocationEntryOfTheRepresentativeIsDropped) {
    InputValues values;
    values.deletions = {{"5", "2"}, {"7", "x"}, {"9", "a"}};
    auto run = ReadText(Build(values).Text());
    ASSERT_EQ(run->in.deletions, 2);
    EXPECT_EQ(run->in.deletion[0].location, "5      ");
    EXPECT_EQ(run->in.deletion[0].sensor, "2      ");
    EXPECT_EQ(run->in.deletion[1].location, "9      ");
    EXPECT_EQ(run->in.deletion[1].sensor, "a      ");
    // After the move from three entries to two, the freed slot is blank again and holds no second
    // copy of the "9" entry.
    EXPECT_EQ(run->in.deletion[2].location, "       ");

    // The first "x" (location 7) goes, which leaves 3, 8 and 4 in their order. Removing every "x"
    // would leave two entries, and ignoring case would also wrongly match the "X" if it came
    // first.
    values.deletions = {{"7", "x"}, {"3", "1"}, {"8", "x"}, {"4", "X"}};
    run = ReadText(Build(values).Text());
    ASSERT_EQ(run->in.deletions, 3);
    EXPECT_EQ(run->in.deletion[0].location, "3      ");
    EXPECT_EQ(run->in.deletion[1].location, "8      ");  // a second "x" is kept
    EXPECT_EQ(run->in.deletion[1].sensor, "x      ");
    EXPECT_EQ(run->in.deletion[2].sensor, "X      ");  // only the lower-case mark
}

TEST(BkInputReader, DeletionTextsAreCutToSevenCharacters) {
    InputValues values;
    // Both texts are longer than seven characters, and the cut gives no error. Two long location
    // texts with the same first seven characters would therefore look alike.
    values.deletions = {{"123456789", "sensor12"}};
    auto run = ReadText(Build(values).Text());
    ASSERT_EQ(run->in.deletions, 1);
    EXPECT_EQ(run->in.deletion[0].location, "1234567");
    EXPECT_EQ(run->in.deletion[0].sensor, "sensor1");
}

TEST(BkInputReader, TemperatureBlockFollowsTheAnswerAndTheModel) {
    {  // 'n': nothing of the block is read, whatever follows
        InputValues values;
        values.tempAnswer = "n";
        InputLines f = Build(values);
        const int model = f.Index("tempModel");
        // Removes 18 lines: the model, the reference temperature and the 16 values. After an 'n'
        // the next line must be the deletion count, and the two deletions read below show that the
        // reader is still in step.
        f.lines.erase(f.lines.begin() + model, f.lines.begin() + model + 18);
        auto run = ReadText(f.Text());
        EXPECT_EQ(run->in.tempCorrection, 'n');
        EXPECT_EQ(run->in.tempModel, 0);
        EXPECT_EQ(run->in.refTemperature, 0.0);
        EXPECT_EQ(run->in.deletions, 2);
    }
    {  // 'N' is not a yes either
        InputValues values;
        values.tempAnswer = "N";
        values.basinCode = 3;
        values.records.resize(1);
        InputLines f = Build(values);
        // Basin code 3 has no deletion block, so nothing after the answer is needed. The replaced
        // lines would be refused as numbers if the reader looked at them.
        for (int k = f.Index("tempModel"); k < static_cast<int>(f.lines.size()); ++k) f.lines[k] = "not read";
        auto run = ReadText(f.Text());
        EXPECT_EQ(run->in.tempCorrection, 'N');
    }
    {  // the statistical model has only the reference temperature
        InputValues values;
        values.tempModel = 1;
        values.refTemp = 21.5;
        // Build writes no value lines for model 1. A reader that still expected 16 of them would
        // run into the deletion block, which the count of 2 rules out.
        auto run = ReadText(Build(values).Text());
        EXPECT_EQ(run->in.tempModel, 1);
        EXPECT_EQ(run->in.refTemperature, 21.5);
        EXPECT_EQ(run->in.tempValues[0], 0.0);
        EXPECT_EQ(run->in.deletions, 2);
    }
}

// A data record is read as a list of values, not by columns: the reader goes on to further lines
// until it has four leading values and one deflection per sensor.
TEST(BkInputReader, FreeFormRecordsMayUseCommasAndSpanLines) {
    InputValues values;
    InputLines f = Build(values);
    const int rec = f.Index("records");
    // The comma at the end closes the value 0.4 and does not stand for an empty value, so the
    // first deflection is the 12.5 on the next line.
    f.lines[rec] = "0, 9000, 77, 0.4,";
    // Inserting a line moves what follows, so the indices in f.at are one too low for the items
    // after the records. They are not used again here.
    f.lines.insert(f.lines.begin() + rec + 1, "12.5 10.1 8.8 7.0 5.6 3.9 2.2 these are skipped");
    auto run = ReadText(f.Text());
    EXPECT_EQ(run->in.data[0].time, 0.4);
    EXPECT_EQ(run->in.data[0].deflection[0], 12.5);
    EXPECT_EQ(run->in.data[0].deflection[6], 2.2);
    // Reading the next record starts on a new line, so the words left over after the seventh
    // deflection are skipped.
    EXPECT_EQ(run->in.data[1].load, 9050.0);
}

// These numbers steer loops and array indices, so they must be checked before use. Most cases sit
// directly beside a limit, such as 2 and 6 for the layers, where 3 and 5 are accepted; 99999999999
// does not even fit a 32-bit integer.
TEST(BkInputReader, CountsAndPositionsOutsideTheStorageAreRefused) {
    struct Case {
        const char* item;
        const char* line;
        const char* named;
    };
    const Case cases[] = {
        {"units", "0", "units code"},
        {"units", "3", "units code"},
        {"layers", "2", "number of layers"},
        {"layers", "6", "number of layers"},
        {"layers", "-1", "number of layers"},
        {"gradientInterval", "0", "gradient matrix interval"},
        {"sensors", "0", "number of sensors"},
        {"sensors", "11", "number of sensors"},
        {"sensors", "99999999999", "number of sensors"},
        {"varyLayer", "4", "layer to vary"},
        {"varyLayer", "-1", "layer to vary"},
        {"basinCode", "4", "basin code"},
        {"basinCode", "0", "basin code"},
        {"first", "-1", "first location"},
        {"first", "500", "first location"},
        {"last", "500", "last location"},
        {"last", "1", "are not a range"},  // before the first
        {"last", "3", "are not a range"},  // beyond the 3 data sets
        {"count", "0", "number of data sets"},
        {"count", "501", "number of data sets"},
        {"deletionCount", "51", "number of deletions"},
        {"deletionCount", "-1", "number of deletions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " = " + c.line);
        InputValues values;
        // A segment of one location at index 2 makes both range cases possible: a last of 1 lies
        // before it, and a last of 3 means position 4, beyond the three data sets.
        values.first = 2;
        values.last = 2;
        InputLines f = Build(values);
        f[c.item] = c.line;
        EXPECT_THAT(Refusal(f.Text()), HasSubstr(c.named));
    }

    // The representative position.
    for (const char* u : {"0", "501", "-3"}) {
        // With basin code 1 the same count line is checked as a position, and the message names
        // the representative location instead of the number of data sets.
        InputValues values;
        values.basinCode = 1;
        values.records.resize(1);
        InputLines f = Build(values);
        f["count"] = u;
        EXPECT_THAT(Refusal(f.Text()), HasSubstr("representative location")) << u;
    }

    // Five pavement layers leave no room for a stiff layer.
    InputValues five;
    // The stiff layer takes a layer of its own: 5 + 1 is one too many, while five layers without
    // it, or four with the answer "Y", are accepted.
    five.layers = 5;
    five.includeStiff = "y";
    EXPECT_THAT(Refusal(Build(five).Text()), HasSubstr("more than 5 layers"));
    five.includeStiff = "n";
    EXPECT_EQ(Refusal(Build(five).Text()), "");
    five.layers = 4;
    five.includeStiff = "Y";
    EXPECT_EQ(Refusal(Build(five).Text()), "");
}

// Counterpart to the refusals just outside the limits: 500 data sets, 10 sensors and 50 deletions
// are all allowed. The last element of each is checked, because an off-by-one limit would show
// there.
TEST(BkInputReader, FullStorageIsAccepted) {
    InputValues values;
    values.sensors = 10;
    values.records.clear();
    for (int i = 0; i < kMaxDataSets; ++i)
        values.records.push_back({double(i), 9000.0 + i, 70, 0.5, {10, 9, 8, 7, 6, 5, 4, 3, 2, double(i) / 100}});
    // Written 0-based, so the segment 0 to 499 covers positions 1 to 500.
    values.first = 0;
    values.last = kMaxDataSets - 1;
    values.deletions.clear();
    // The sensor text is "3" and not "x", so no entry is dropped and the count stays at 50.
    for (int i = 0; i < kMaxDeletions; ++i) values.deletions.push_back({std::to_string(i), "3"});
    auto run = ReadText(Build(values).Text());
    EXPECT_EQ(run->in.dataSets, 500);
    EXPECT_EQ(run->in.data[499].load, 9499.0);
    EXPECT_EQ(run->in.data[499].deflection[9], 4.99);
    EXPECT_EQ(run->in.deletions, 50);
    EXPECT_EQ(run->in.deletion[49].location, "49     ");
    EXPECT_EQ(run->locations, 500);
}

// Cuts the file after every possible number of lines, from none to all but the last, for each
// basin kind. The default file has 113 lines, so n runs from 0 to 112. The reader must notice the
// end at every item, not only inside the lists.
TEST(BkInputReader, ShortFilesAreRefusedWhereverTheyEnd) {
    for (int code : {1, 2, 3}) {
        InputValues values;
        values.basinCode = code;
        // Codes 1 and 3 have one data record, so the other two would be read as the temperature
        // block.
        if (code != 2) values.records.resize(1);
        const InputLines f = Build(values);
        for (std::size_t n = 0; n < f.lines.size(); ++n) {
            SCOPED_TRACE("basin code " + std::to_string(code) + ", lines " + std::to_string(n));
            EXPECT_THAT(Refusal(f.Head(n)), HasSubstr("end of file"));
        }
        // The full text must be accepted, or the refusals above could come from some other fault
        // in the file.
        EXPECT_EQ(Refusal(f.Text()), "");
    }
    // A last record with fewer deflections than sensors runs into the next
    // line, which is not a number.
    InputValues values;
    InputLines f = Build(values);
    // Six deflections where seven are due. The reader looks for the seventh on the next line and
    // finds the temperature answer "y".
    f.lines[f.Index("records") + 2] = "2 8990 79 0.42 11.8 9.7 8.4 6.8 5.4 3.8";
    EXPECT_THAT(Refusal(f.Text()), HasSubstr("data record"));
}

// A refusal must be all or nothing for the caller's run, so that an earlier run survives a bad
// file. The marks set here lie in three different parts of BkRunData.
TEST(BkInputReader, ARefusedFileLeavesTheRunAsItWas) {
    BkRunData run;
    run.in.docName = "kept";
    run.locations = 42;
    run.work.resultModuli[7][2] = 1234.0;
    InputLines f = Build(InputValues{});
    // The sensor count comes after the names, title and layer count, so a reader that filled the
    // run as it went would already have overwritten docName.
    f["sensors"] = "12";
    auto in = zk::ftn::RecordReader::FromText(f.Text(), "input");
    EXPECT_THROW(ReadBkInput(*in, run), BkInputError);
    EXPECT_EQ(run.in.docName, "kept");
    EXPECT_EQ(run.locations, 42);
    EXPECT_EQ(run.work.resultModuli[7][2], 1234.0);
}

TEST(BkInputReader, BinaryGarbageIsRefused) {
    std::string junk;
    unsigned x = 12345;
    for (int i = 0; i < 4000; ++i) {
        // The arithmetic is unsigned and wraps, so a platform with 32-bit unsigned gives the same
        // bytes on each run and a failure can be repeated.
        x = x * 1103515245u + 12345u;
        junk.push_back(static_cast<char>(x >> 16));
    }
    EXPECT_NE(Refusal(junk), "");
    // The same behind a valid head: damage from the first numeric item on.
    InputLines f = Build(InputValues{});
    // Head keeps the six text lines before the units code. The junk then begins where the first
    // number is due, so it is not absorbed by text items that take nearly anything.
    EXPECT_NE(Refusal(f.Head(static_cast<std::size_t>(f.Index("units"))) + junk), "");
}

// ---------------------------------------------------------------------------
// The entry of a run.

TEST(Backcal, ReadsThenCallsTheHooksInOrder) {
    zk::ScratchDir dir;
    const std::string path = dir.Write("run.in", Build(InputValues{}).Text("\r\n"));
    std::vector<std::string> calls;
    BackcalHooks hooks;
    // Each hook adds to one shared list, so the comparison at the end checks the order, the
    // arguments and the number of calls together.
    hooks.setProgressRange = [&](int n) { calls.push_back("range " + std::to_string(n)); };
    hooks.driver = [&](BkRunData& run) {
        calls.push_back("driver " + std::to_string(run.work.location));
        // The unit labels must be ready before the driver starts, which is why this is checked
        // inside the hook and not after the run.
        EXPECT_EQ(run.units.Label(BkQuantity::Length, run.in.units), "inches ");
    };
    hooks.progressDone = [&] { calls.push_back("done"); };
    BkRunData run;
    EXPECT_EQ(backcal(static_cast<int>(path.size()), path.c_str(), run, hooks), 0);
    // The range is the number of locations, 3. The driver is called once for the whole run, with
    // the first location already loaded, and not once per location.
    EXPECT_EQ(calls, (std::vector<std::string>{"range 3", "driver 1", "done"}));
    EXPECT_EQ(run.in.sensors, 7);
}

TEST(Backcal, NameIsTakenFromItsLengthWithoutTrailingBlanks) {
    zk::ScratchDir dir;
    const std::string path = dir.Write("run.in", Build(InputValues{}).Text());
    BkRunData run;
    // A fixed-length buffer of 256 characters, blank after the name. The path has to fit into
    // those 256 characters, as the subtraction is unsigned.
    std::string buffer = path + std::string(256 - path.size(), ' ');
    EXPECT_EQ(backcal(256, buffer.c_str(), run), 0);  // a blank-padded buffer
    EXPECT_EQ(run.locations, 3);

    // The length decides where the name ends, not the terminator: the characters after it belong
    // to the buffer but not to the name.
    const std::string longer = path + "-and-more";
    BkRunData other;
    EXPECT_EQ(backcal(static_cast<int>(path.size()), longer.c_str(), other), 0);

    std::string withNul = path;
    // Added as a single character, because appending the literal "\0" would add nothing. The
    // length passed below covers the junk, so the name must stop at the NUL.
    withNul.push_back('\0');
    withNul += "junk";
    BkRunData third;
    EXPECT_EQ(backcal(static_cast<int>(withNul.size()), withNul.data(), third), 0);
}

TEST(Backcal, RefusedNamesAndFilesCallNoHook) {
    zk::ScratchDir dir;
    const std::string good = dir.Write("run.in", Build(InputValues{}).Text());
    InputLines bad = Build(InputValues{});
    bad["layers"] = "9";
    const std::string badPath = dir.Write("bad.in", bad.Text());
    const std::string tooLong = dir.Path() + "/" + std::string(300, 'n');
    struct Case {
        std::string name;
        // A length of -1 means the real length of the name. The explicit 0 tests that a valid path
        // in the buffer is not used when the length says there is none.
        int length;
        const char* message;
    };
    const Case cases[] = {
        {dir.File("missing.in"), -1, "Cannot open"}, {dir.Path(), -1, "Cannot open"},  // a folder
        {badPath, -1, "number of layers"},           {tooLong, -1, "longer than 256"},
        {good, 0, "No backcalculation input file"},  {"      ", -1, "No backcalculation input file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        BackcalHooks hooks;
        hooks.setProgressRange = [&](int) { called = true; };
        hooks.driver = [&](BkRunData&) { called = true; };
        hooks.progressDone = [&] { called = true; };
        BkRunData run;
        const int length = c.length < 0 ? static_cast<int>(c.name.size()) : c.length;
        try {
            backcal(length, c.name.c_str(), run, hooks);
            // Reached only if backcal returns normally; without it a call that refuses nothing
            // would pass unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const BkInputError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // Checked after the exception, so it also covers progressDone: a refused run must not
        // report that it has finished.
        EXPECT_FALSE(called);
    }
    BkRunData run;
    // A null name is refused with the same error type even though the length claims ten
    // characters.
    EXPECT_THROW(backcal(10, nullptr, run), BkInputError);
}

}  // namespace
}  // namespace zk::rendal
