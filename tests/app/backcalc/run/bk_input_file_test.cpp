// The backcalculation input file: its bytes for a small document written
// out by hand, the basin and deletion parts, the temperature block, and
// the round trip through the backcalculation program's own reader.
#include "app/backcalc/run/bk_input_file.h"
#include "engines/backcalc/bkinput.h"
#include "tests/app/backcalc/run/bk_test_docs.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

std::string Write(const CRendalDocData& doc, const BkInputRequest& request) {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(WriteBkInput(out, doc, request, &error)) << error;
    return out.str();
}

BkInputRequest Request(int code, int first, int last, int representative = 0) {
    BkInputRequest r;
    r.basinCode = code;
    r.first = first;
    r.last = last;
    r.representative = representative;
    return r;
}

// The part of the file after the header items 1 to 42 and the basin code
// and segment lines: everything from the data block on.
std::string Tail(const std::string& file, int skipLines) {
    std::size_t pos = 0;
    for (int i = 0; i < skipLines; ++i) pos = file.find('\n', pos) + 1;
    return file.substr(pos);
}

// Items 1 to 45 of the small document (3 layers): 7 + 6 + 1 + 11 + 3 + 25
// + 20 + 9 + 3 lines.
constexpr int kHeaderLines = 85;

TEST(BkInputFile, SmallEnglishDocumentByteForByte) {
    const CRendalDocData doc = bk_test::SmallEnglishDoc();
    const std::string expected =
        "road.bkd\n"
        "\n"  // readings typed by hand
        "road.bko\nroad.bks\nroad.txt\nroad.plt\n"
        "1\n"
        "US 59\nTyler\n0176-02\nK1\n17\n3\n"
        "ab...\n"
        "3\n"
        "5.9\n"
        "y\n"  // convergence page on
        "3\n10\n1\n1.5\n"
        "1\n"  // flexible
        "3\n"  // sensors
        "n\n"  // improve-AC answer No
        "1\n"  // no stiff-depth variation: layer 1
        "AC\nBASE\nSUBGRADE\n"
        "4\n10\n0\n0\n0\n"
        "0.35\n0.4\n0.45\n0\n0\n"
        "500000\n40000\n15000\n0\n0\n"
        "100000\n5000\n5000\n0\n0\n"
        "2e+06\n150000\n50000\n0\n0\n"
        "0\n12\n24\n1\n1\n1\n1\n1\n1\n1\n"
        "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n"
        "12\n1.5\n2.25\n"
        "9000\n"
        "2e+06\n0.45\n"
        "y\nn\n"
        "240.5\n"
        "2\n0\n1\n"
        "2\n"
        "0 9012.5 75.2 0.4375 12.34 8.5 3.25 \n"
        "1 8900 76 0.5 11 7.75 3 \n"
        "y\n"
        "1\n20\n"
        "2\n1\n0\n1\n2\n";
    EXPECT_EQ(Write(doc, Request(kBasinIndividual, 0, 1)), expected);
}

TEST(BkInputFile, NumbersIgnoreTheUserLocale) {
    // A locale with a decimal comma must not reach the file.
    const char* chosen = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (chosen == nullptr) chosen = std::setlocale(LC_ALL, "fr_FR.UTF-8");
    const std::string text = Write(bk_test::SmallEnglishDoc(), Request(kBasinIndividual, 0, 1));
    std::setlocale(LC_ALL, "C");
    if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_NE(text.find("\n5.9\n"), std::string::npos);
    EXPECT_EQ(text.find(','), std::string::npos);
}

TEST(BkInputFile, DescriptionFirstLine) {
    const struct {
        const char* description;
        const char* written;
    } cases[] = {
        {"ab\r\nsecond line", "ab..."},     {"one line only", "one line only"}, {"", ""},
        {"\r\nstarts with a break", "..."}, {"bare\nfeed", "bare..."},
    };
    for (const auto& c : cases) EXPECT_EQ(BkDescriptionLine(c.description), c.written) << c.description;
}

TEST(BkInputFile, FlagsDrivenItems) {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    doc.m_flags = kFlagSI | kFlagVaryStiffDepth;  // no convergence, no stiff layer
    doc.m_pavementType = 1;
    doc.m_material.m_improveAC = 0;
    std::istringstream in(Write(doc, Request(kBasinIndividual, 0, 1)));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines[6], "2");   // units code SI
    EXPECT_EQ(lines[16], "n");  // convergence page off
    EXPECT_EQ(lines[21], "2");  // composite
    EXPECT_EQ(lines[23], "y");  // vary AC thickness
    EXPECT_EQ(lines[24], "3");  // layer to vary: the layer count
    EXPECT_EQ(lines[79], "n");  // include stiff layer
    EXPECT_EQ(lines[80], "y");  // vary stiff-layer depth
}

TEST(BkInputFile, AverageBasinHasOneRecordAndNoDeletions) {
    const CRendalDocData doc = bk_test::SmallEnglishDoc();
    // Means of the normalised deflections (d x 9000 / P), worked out:
    // 12.34 x 9000 / 9012.5 = 12.322885, 11 x 9000 / 8900 = 11.123596,
    // mean 11.72324; 8.5 -> 8.488211, 7.75 -> 7.837079, mean 8.1626447;
    // 3.25 -> 3.245492, 3 -> 3.033708, mean 3.1396.
    // Temperature (75.2 + 76) / 2 = 75.6; time (0.4375 + 0.5) / 2 = 0.46875.
    const std::string tail = Tail(Write(doc, Request(kBasinAverage, 0, 1)), kHeaderLines);
    EXPECT_EQ(tail,
              "1\n"
              "1 9000 75.6 0.46875 11.7232 8.16264 3.1396 \n"
              "y\n1\n20\n");
}

TEST(BkInputFile, RepresentativeBasinWritesTheShownLocation) {
    const CRendalDocData doc = bk_test::SmallEnglishDoc();
    const std::string tail = Tail(Write(doc, Request(kBasinRepresentative, 0, 1, 1)), kHeaderLines);
    EXPECT_EQ(tail,
              "1\n"
              "1 8900 76 0.5 11 7.75 3 \n"
              "y\n1\n20\n"
              "2\n1\n0\n1\n2\n");
}

TEST(BkInputFile, IndividualBasinWritesEveryLocationWhateverTheSegment) {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    doc.m_stationData.AppendLocation(CTimeString("13:00:00"), 77.0f, 0.0f, 9100.0f, {10.0f, 7.0f, 2.5f});
    const std::string file = Write(doc, Request(kBasinIndividual, 1, 1));
    EXPECT_NE(file.find("\n2\n1\n1\n3\n0 9012.5"), std::string::npos);
    EXPECT_NE(file.find("\n2 9100 77 0.541667 10 7 2.5 \n"), std::string::npos);
}

TEST(BkInputFile, DeletionsAndTheRepresentativeLocation) {
    // Seven sensors on three locations; location 1 is the mean basin itself.
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    bk_test::SetSevenSensors(doc, {{"9:00:00", 70, 9000, {20, 16, 14, 12, 10, 8, 6}},
                                   {"9:10:00", 70, 9000, {18, 15, 13, 11, 9, 7, 5}},
                                   {"9:20:00", 70, 9000, {16, 14, 12, 10, 8, 6, 4}}});
    CStationData& st = doc.m_stationData;
    int first = 0, last = 2;
    const int representative = st.FindRepresentativeStation(first, last);
    ASSERT_EQ(representative, 1);
    st.m_deletions = {{2, 0x7F}, {representative, 0x7F}, {0, 0x5}};
    // Only the run of the representative basin needs its location: there it
    // is written "x" (the program drops that entry) after the warning; a run
    // of the individual basins leaves it out like any deleted location.
    struct Case {
        BkInputRequest request;
        bool warned;
        const char* deletions;
    } cases[] = {
        {Request(kBasinIndividual, 0, 2), false, "4\n2\na\n1\na\n0\n0\n0\n2\n"},
        {Request(kBasinRepresentative, 0, 2, representative), true, "4\n2\na\n1\nx\n0\n0\n0\n2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.basinCode);
        zk::test::MessageRecorder messages;
        if (c.warned) messages.Expect("The representative location 1 can't be deleted.\n", "Warning", zk::MsgResult::OK);
        const std::string file = Write(doc, c.request);
        EXPECT_EQ(file.substr(file.rfind("y\n1\n20\n")), std::string("y\n1\n20\n") + c.deletions);
    }

    // Sensor count lowered from 7 to 5: bit 6 is no reading any more.
    st.m_deletions = {{0, 0x41}};
    ASSERT_TRUE(st.SetSensorCount(5));
    const std::string five = Write(doc, Request(kBasinIndividual, 0, 2));
    EXPECT_EQ(five.substr(five.rfind("y\n1\n20\n")), "y\n1\n20\n1\n0\n0\n");
}

// A reading the FWD file did not give goes to the program as the missing
// reading's number in its place, in every kind of run, and never as a
// deletion; the means of the average basin leave it out.
TEST(BkInputFile, MissingReadingsTravelInTheDataBlockNotAsDeletions) {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CStationData& st = doc.m_stationData;
    st.ClearStations();
    st.AppendLocation(CTimeString("9:00:00"), 70.0f, 0.0f, 9000.0f, {12.0f, 8.0f, nan});
    st.AppendLocation(CTimeString("12:00:00"), nan, 0.0f, 9000.0f, {10.0f, 6.0f, nan});
    st.AppendLocation(CTimeString("15:00:00"), 80.0f, 0.0f, nan, {11.0f, 7.0f, 3.0f});
    // Saved while the import still entered missing readings as deletions:
    // sensor 2 of locations 0 and 1 (with sensor 1 of location 1 deleted
    // by the user).
    st.m_deletions = {{0, 0x4}, {1, 0x6}};
    EXPECT_EQ(st.CountDeletedReadings(), 1);

    const std::string individual = Write(doc, Request(kBasinIndividual, 0, 2));
    EXPECT_EQ(Tail(individual, kHeaderLines),
              "3\n"
              "0 9000 70 0.375 12 8 9.999e+06 \n"
              "1 9000 9.999e+06 0.5 10 6 9.999e+06 \n"
              "2 9.999e+06 80 0.625 11 7 3 \n"
              "y\n1\n20\n"
              "1\n1\n1\n");

    const std::string representative = Write(doc, Request(kBasinRepresentative, 0, 2, 1));
    EXPECT_EQ(Tail(representative, kHeaderLines), "1\n1 9000 9.999e+06 0.5 10 6 9.999e+06 \ny\n1\n20\n1\n1\n1\n");

    // Average of locations 0 and 1 (location 2 has no load): sensor 2 has no
    // reading there, the temperature only location 0's 70 F.
    const std::string average = Write(doc, Request(kBasinAverage, 0, 1));
    EXPECT_EQ(Tail(average, kHeaderLines), "1\n1 9000 70 0.4375 11 7 9.999e+06 \ny\n1\n20\n");
    // Over all three: sensor 2 is read only at location 2, which has no load
    // to be normalised by, so it is still missing; the temperature and the
    // time are the means of the range's (70 and 80 F).
    const std::string all = Write(doc, Request(kBasinAverage, 0, 2));
    EXPECT_EQ(Tail(all, kHeaderLines), "1\n1 9000 75 0.5 11 7 9.999e+06 \ny\n1\n20\n");
}

// A request whose deletions the program cannot carry is refused before
// anything is written, naming the locations that hold them; the deletions
// of readings the file did not give do not count, nor do the average
// basin's runs, which carry none.
TEST(BkInputFile, MoreDeletionsThanARunCarriesAreRefusedWithTheirLocations) {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    std::vector<bk_test::Location> locations;
    for (int i = 0; i < 30; ++i) locations.push_back({"9:00:00", 70, 9000, {20, 16, 14, 12, 10, 8, 6}});
    bk_test::SetSevenSensors(doc, locations);
    CStationData& st = doc.m_stationData;
    // Two sensors deleted at locations 3 to 27: 50 readings, the most a run carries.
    st.m_deletions.clear();
    for (int i = 3; i < 28; ++i) st.m_deletions.push_back({i, 0x6});
    EXPECT_EQ(BkRunRefusal(doc, Request(kBasinIndividual, 0, 29)), "");
    Write(doc, Request(kBasinIndividual, 0, 29));

    // One more at location 29.
    st.m_deletions.push_back({29, 0x2});
    const char* expected =
        "A backcalculation can leave out at most 50 deleted readings; this document has 51, at locations 3, 4, 5, "
        "6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27 and 29.\n\n"
        "Take some of them back with Discard Deletion (on the location bar), or run the average basin, which "
        "needs none, then run again.";
    EXPECT_EQ(BkRunRefusal(doc, Request(kBasinIndividual, 0, 29)), expected);
    EXPECT_EQ(BkRunRefusal(doc, Request(kBasinRepresentative, 0, 29, 0)), expected);
    EXPECT_EQ(BkRunRefusal(doc, Request(kBasinAverage, 0, 29)), "");
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(WriteBkInput(out, doc, Request(kBasinIndividual, 0, 29), &error));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(error.find("record"), std::string::npos);

    // The same entry on a reading the FWD file did not give deletes nothing.
    st.m_deflections[static_cast<std::size_t>(29 * 7 + 1)] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(BkRunRefusal(doc, Request(kBasinIndividual, 0, 29)), "");
}

TEST(BkInputFile, ThermodynamicBlockInFixedUnits) {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    doc.m_flags |= kFlagThermodynamic;
    CTemperatureData& t = doc.m_stationData.m_temperatureData;
    t.m_maxAirTemperature = 86.0f;  // 30 C
    t.m_minAirTemperature = 50.0f;  // 10 C
    t.m_timeOfMax = CTimeString("15:00:00");
    t.m_timeOfMin = CTimeString("6:00:00");
    CMoreTemperatureData& m = t.m_more;
    m.m_crossingTime = CTimeString("7:12:00");
    m.m_diffusivity = 0.03f;  // ft^2/hr -> x 0.0929 = 0.002787 m^2/hr
    m.m_zenithAngle = 2;
    m.m_transmission = 3;
    m.m_absorptivity = 4;
    m.m_emissivity = 5;
    m.m_conductivity = 0.8f;  // Btu: written as it is
    m.m_surfaceHeatTransfer = 7;
    m.m_atmosphericRadiation = 8;
    m.m_depthX = 0.5f;      // ft -> 0.1524 m
    m.m_diffAtMax = 9.0f;   // F difference -> 5 C
    m.m_diffAtMin = 18.0f;  // -> 10 C
    const std::string english = Tail(Write(doc, Request(kBasinAverage, 0, 1)), kHeaderLines + 2);
    EXPECT_EQ(english, "y\n2\n20\n30\n10\n0.625\n0.25\n0.3\n0.002787\n2\n3\n4\n5\n0.8\n7\n8\n0.1524\n5\n10\n");

    // The same values held in SI: only the conductivity is converted.
    doc.m_flags |= kFlagSI;
    t.m_maxAirTemperature = 30.0f;
    t.m_minAirTemperature = 10.0f;
    m.m_diffusivity = 0.002787f;
    m.m_conductivity = 0.8f * 5.678f;
    m.m_depthX = 0.1524f;
    m.m_diffAtMax = 5.0f;
    m.m_diffAtMin = 10.0f;
    const std::string si = Tail(Write(doc, Request(kBasinAverage, 0, 1)), kHeaderLines + 2);
    EXPECT_EQ(si, english);
}

TEST(BkInputFile, RefusedRequests) {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    const BkInputRequest bad[] = {Request(kBasinIndividual, 1, 0), Request(kBasinIndividual, 0, 2),
                                  Request(kBasinRepresentative, 0, 1, 2), Request(4, 0, 1),
                                  Request(kBasinIndividual, -1, 1)};
    for (const BkInputRequest& r : bad) {
        std::ostringstream out;
        std::string error;
        EXPECT_FALSE(WriteBkInput(out, doc, r, &error));
        EXPECT_FALSE(error.empty());
    }
    // No usable location for the mean basin.
    doc.m_stationData.m_loads = {0.0f, 0.0f};
    std::ostringstream out;
    EXPECT_FALSE(WriteBkInput(out, doc, Request(kBasinAverage, 0, 1)));
}

// Every string of the document goes on a record of its own: one holding a
// line break or another control character would end it and write records
// of its own (an FWD path could name the result files and a whole input).
// It is refused, named, and nothing is written.
TEST(BkInputFile, AStringThatWouldEndItsRecordIsRefusedAndNamed) {
    const struct {
        const char* field;
        void (*change)(CRendalDocData&);
    } cases[] = {
        {"The FWD data file path",
         [](CRendalDocData& d) {
             d.m_stationData.m_fwdFilePath = "/data/a.fwd\n/home/eng/.profile\n/home/eng/x.bks";
         }},
        {"The document's file name", [](CRendalDocData& d) { d.SetPathName("/data/jobs/ro\nad.bkd"); }},
        {"The document's base name", [](CRendalDocData& d) { d.m_baseName = "road\r"; }},
        {"The Route", [](CRendalDocData& d) { d.m_route = "US\t59"; }},
        {"The Region", [](CRendalDocData& d) { d.m_region = "Tyler\x01"; }},
        {"The Control Section", [](CRendalDocData& d) { d.m_controlSection = "0176\r02"; }},
        {"The Lane", [](CRendalDocData& d) { d.m_lane = "K\x7f"; }},
        {"The Job No.", [](CRendalDocData& d) { d.m_jobNo = "1\n7"; }},
        {"The Trial No.", [](CRendalDocData& d) { d.m_trialNo = std::string("3\0", 2); }},
        // The first line is what is written; a line break after it is cut.
        {"The Description", [](CRendalDocData& d) { d.m_description = "a\rb\r\nsecond"; }},
        {"The name of layer 2", [](CRendalDocData& d) { d.m_material.m_name[1] = "BA\nSE"; }},
        {"The Station", [](CRendalDocData& d) { d.m_stationData.m_station = "1\n2"; }},
        {"The Starting Mile Post", [](CRendalDocData& d) { d.m_stationData.m_startMilePost = "\x1b"; }},
        {"The Ending Mile Post", [](CRendalDocData& d) { d.m_stationData.m_endMilePost = "9\v"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        CRendalDocData doc = bk_test::SmallEnglishDoc();
        c.change(doc);
        std::ostringstream out;
        std::string error;
        EXPECT_FALSE(WriteBkInput(out, doc, Request(kBasinIndividual, 0, 1), &error));
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(error, std::string(c.field) +
                             " holds a line break or another control character, which no input file of a run can "
                             "take.\nChange it, then run again.");
        EXPECT_EQ(BkInputTextProblem(doc), error);
    }
    // A layer beyond the layer count is not written, nor checked; a
    // description cut at its first line break is whole.
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    doc.m_material.m_name[4] = "un\nused";
    doc.m_description = "first\r\nsecond\tline";
    EXPECT_EQ(BkInputTextProblem(doc), "");
}

// ---- round trip through the program's reader

std::string Padded(const std::string& text, int width) {
    std::string s = text.substr(0, static_cast<std::size_t>(width));
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

// 6 significant digits.
void ExpectNear6(double read, float held, const char* what) {
    EXPECT_NEAR(read, held, std::fabs(held) * 5e-6 + 1e-30) << what;
}

void RoundTrip(const CRendalDocData& doc, const BkInputRequest& request) {
    zk::test::ScratchDir dir;
    std::ostringstream out;
    ASSERT_TRUE(WriteBkInput(out, doc, request));
    const std::string path = dir.Write("run.inp", out.str());
    zk::rendal::BkRunData run;
    ASSERT_NO_THROW(zk::rendal::ReadBkInput(path, run));
    const zk::rendal::BkRun& in = run.in;
    const CStationData& st = doc.m_stationData;
    const CRendalMaterialData& m = doc.m_material;
    const int n = st.GetStationCount(), s = st.GetSensorCount(), layers = m.m_layerCount;

    EXPECT_EQ(in.docName, Padded(doc.GetFileName(), zk::rendal::kDocNameWidth));
    EXPECT_EQ(in.fwdPath, Padded(st.m_fwdFilePath, zk::rendal::kFwdPathWidth));
    EXPECT_EQ(in.reportFile, Padded(doc.m_baseName + ".bko", zk::rendal::kResultNameWidth));
    EXPECT_EQ(in.statsFile, Padded(doc.m_baseName + ".bks", zk::rendal::kResultNameWidth));
    EXPECT_EQ(in.tableFile, Padded(doc.m_baseName + ".txt", zk::rendal::kResultNameWidth));
    EXPECT_EQ(in.plotFile, Padded(doc.m_baseName + ".plt", zk::rendal::kResultNameWidth));
    EXPECT_EQ(in.units, doc.DocSI() ? zk::rendal::kUnitsSI : zk::rendal::kUnitsEnglish);
    EXPECT_EQ(in.route, Padded(doc.m_route, zk::rendal::kTitleWidth));
    EXPECT_EQ(in.region, Padded(doc.m_region, zk::rendal::kTitleWidth));
    EXPECT_EQ(in.controlSection, Padded(doc.m_controlSection, zk::rendal::kTitleWidth));
    EXPECT_EQ(in.lane, Padded(doc.m_lane, zk::rendal::kTitleWidth));
    EXPECT_EQ(in.jobNo, Padded(doc.m_jobNo, zk::rendal::kTitleWidth));
    EXPECT_EQ(in.trialNo, Padded(doc.m_trialNo, zk::rendal::kTitleWidth));
    EXPECT_EQ(in.description, Padded(BkDescriptionLine(doc.m_description), zk::rendal::kDescriptionWidth));
    EXPECT_EQ(in.layers, layers);
    ExpectNear6(in.plateRadius, st.m_plateRadius, "plate radius");
    EXPECT_EQ(in.changeConvergence, (doc.m_flags & kFlagConvergence) ? 'y' : 'n');
    EXPECT_EQ(in.gradientInterval, doc.m_gradientInterval);
    EXPECT_EQ(in.maxIterations, doc.m_maxIterations);
    ExpectNear6(in.modulusTolerance, doc.m_modulusTolerance, "modulus tolerance");
    ExpectNear6(in.rmsTolerance, doc.m_rmsTolerance, "RMS tolerance");
    EXPECT_EQ(in.pavementType, doc.m_pavementType + 1);
    EXPECT_EQ(in.sensors, s);
    EXPECT_EQ(in.varyThickness, m.m_improveAC == 0 ? 'y' : 'n');
    EXPECT_EQ(in.varyLayer, (doc.m_flags & kFlagVaryStiffDepth) ? layers : 1);
    for (int i = 0; i < layers; ++i) EXPECT_EQ(in.layerName[i], Padded(m.m_name[i], zk::rendal::kLayerNameWidth));
    for (int i = 0; i < 5; ++i) {
        ExpectNear6(in.thickness[i], m.m_thickness[i], "thickness");
        ExpectNear6(in.poisson[i], m.m_poisson[i], "Poisson's ratio");
        ExpectNear6(in.seedModulus[i], m.m_seedModulus[i], "seed modulus");
        ExpectNear6(in.minModulus[i], m.m_minModulus[i], "minimum modulus");
        ExpectNear6(in.maxModulus[i], m.m_maxModulus[i], "maximum modulus");
    }
    for (int j = 0; j < 10; ++j) {
        ExpectNear6(in.offset[j], st.m_location[j], "offset");
        ExpectNear6(in.weight[j], st.m_weight[j], "weight");
    }
    EXPECT_EQ(in.station, std::stoi(st.m_station));
    EXPECT_DOUBLE_EQ(in.startMilePost, std::stod(st.m_startMilePost));
    EXPECT_DOUBLE_EQ(in.endMilePost, std::stod(st.m_endMilePost));
    ExpectNear6(in.targetLoad, st.m_normalLoad, "normalising load");
    ExpectNear6(in.stiffModulus, doc.m_stiffModulus, "stiff modulus");
    ExpectNear6(in.stiffPoisson, doc.m_stiffPoisson, "stiff Poisson's ratio");
    EXPECT_EQ(in.includeStiff, (doc.m_flags & kFlagStiffLayer) ? 'y' : 'n');
    EXPECT_EQ(in.varyDepth, (doc.m_flags & kFlagVaryStiffDepth) ? 'y' : 'n');
    ExpectNear6(in.stiffDepth, doc.m_stiffDepth, "stiff depth");
    EXPECT_EQ(in.basinCode, request.basinCode);
    EXPECT_EQ(in.first, request.first + 1);
    EXPECT_EQ(in.last, request.last + 1);
    ASSERT_EQ(request.basinCode, kBasinIndividual);
    ASSERT_EQ(in.dataSets, n);
    for (int i = 0; i < n; ++i) {
        const zk::rendal::BkDataSet& d = in.data[i];
        EXPECT_EQ(d.station, i);
        ExpectNear6(d.load, st.m_loads[i], "load");
        ExpectNear6(d.temperature, st.m_temperatures[i], "temperature");
        ExpectNear6(d.time, st.GetTestTime(i), "test time");
        for (int j = 0; j < s; ++j) ExpectNear6(d.deflection[j], st.GetDeflection(i, j), "deflection");
    }
    EXPECT_EQ(in.tempCorrection, 'y');
    EXPECT_EQ(in.tempModel, (doc.m_flags & kFlagThermodynamic) ? 2 : 1);
    EXPECT_EQ(in.refTemperature, 20.0);
    // Deletions: location and sensor of each reading, in list order.
    std::vector<std::pair<std::string, std::string>> expected;
    const int all = (1 << s) - 1;
    for (const DELETION& e : st.m_deletions) {
        if ((e.mask & all) == all) {
            expected.emplace_back(std::to_string(e.location), "a");
            continue;
        }
        for (int j = 0; j < s; ++j)
            if (e.mask & (1 << j)) expected.emplace_back(std::to_string(e.location), std::to_string(j));
    }
    ASSERT_EQ(in.deletions, static_cast<int>(expected.size()));
    for (int k = 0; k < in.deletions; ++k) {
        EXPECT_EQ(in.deletion[k].location, Padded(expected[k].first, zk::rendal::kDeletionTextWidth));
        EXPECT_EQ(in.deletion[k].sensor, Padded(expected[k].second, zk::rendal::kDeletionTextWidth));
    }
}

TEST(BkInputFileRoundTrip, EnglishDocument) {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    doc.m_stationData.m_fwdFilePath = "/data/fwd/us59.fwd";
    doc.m_stationData.m_deletions.push_back({0, 0x7});  // whole location 0 (not the representative)
    SCOPED_TRACE("English");
    int first = 0, last = 1;
    ASSERT_NE(doc.m_stationData.FindRepresentativeStation(first, last), 0);
    RoundTrip(doc, Request(kBasinIndividual, 0, 1));
}

TEST(BkInputFileRoundTrip, SIDocumentWithFiveLayers) {
    CRendalDocData doc = bk_test::SmallEnglishDoc();
    doc.m_material.m_layerCount = 5;
    for (int i = 3; i < 5; ++i) {
        doc.m_material.m_name[i] = "LAYER" + std::to_string(i + 1);
        doc.m_material.m_thickness[i] = 6.0f * static_cast<float>(i);
        doc.m_material.m_poisson[i] = 0.3f;
        doc.m_material.m_seedModulus[i] = 30000.0f;
        doc.m_material.m_minModulus[i] = 3000.0f;
        doc.m_material.m_maxModulus[i] = 300000.0f;
    }
    doc.m_flags &= ~static_cast<std::uint32_t>(kFlagStiffLayer);  // a sixth layer is refused
    doc.m_flags |= kFlagVaryStiffDepth | kFlagThermodynamic;
    doc.ConvertUnits(1);
    doc.m_flags |= kFlagSI;
    doc.m_description = "Lane K1, one line";
    SCOPED_TRACE("SI");
    RoundTrip(doc, Request(kBasinIndividual, 0, 1));
}

}  // namespace
