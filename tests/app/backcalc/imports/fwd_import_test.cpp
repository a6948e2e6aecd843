// The import of an FWD data file through the plug-in of its FWD type: the
// real Torv plug-in on the sample file, the comparison of the sensor sets,
// every failure message, and plug-ins that are missing, lack the export or
// report counts beyond the record.
#include "app/backcalc/imports/fwd_import.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/model/station_data.h"
#include "libs/fwdimport/fwd_import_record.h"
#include "tests/app/backcalc/imports/fwd_test_env.h"
#include "tests/support/pipe_guard.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace {

using zk_fwd_test::FwdScratch;
using zk_fwd_test::SampleFwd;

// The text must match to the character, line break included. With the Torv plug-in on the sample
// file it arrives as a message titled "Note", yet carries the Warning icon.
const char kLoadNote[] =
    "There are some locations at which loads are outside 10% of target load.\nCheck Error Log for detail.";
// Closing line of the failure texts about the data file itself. Failures to find the FWD type or
// load its DLL are expected without it.
const char kHint[] = "See error log, if any, for further information.";

// The station data of a new document: Torv FWD, seven sensors at 0, 8, 12,
// 18, 24, 36 and 60 in, radius 5.91 in; one location of zeros.
CStationData NewStations(int docSI = 0) {
    // The defaults and the unit conversion belong to the whole document, so a document is built
    // here and a copy of its station part handed back.
    CRendalDocData d;
    d.SetDefaults();
    // The conversion has to follow SetDefaults, because it converts the English defaults: a radius
    // of 5.91 in becomes 150.114 mm.
    if (docSI) d.ConvertUnits(1);
    return d.m_stationData;
}

// Fixture for the import tests. The base supplies env, which is passed to each import, the scratch
// folder for made-up data files, the installation folder and AddType, which registers further FWD
// types for one test.
class FwdImport : public FwdScratch {
protected:
    // Builds the expected Warning: the fixed heading, then the item lines as they stand. Each item
    // brings its own indent and line break, so several can simply follow one another.
    std::string WarningText(const std::string& items) { return std::string(zk::bk::fwd::kDifferentHead) + items; }
};

// Runs the whole path with the real plug-in: file to record to station data. The new document
// already has the sample's sensor set, so the load note is the one message due.
TEST_F(FwdImport, SampleThroughTorvIntoANewDocument) {
    CStationData s = NewStations();
    s.m_fwdFilePath = SampleFwd();
    zk::MessageRecorder messages;
    messages.Expect(kLoadNote, "Note");
    ASSERT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
    messages.Verify();
    ASSERT_EQ(messages.Count(), 1u) << messages.Describe();  // same sensor set: no Warning
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);

    // An ASSERT, because the checks below index locations 0 to 2 and make no sense with fewer.
    ASSERT_EQ(s.GetStationCount(), 3);
    EXPECT_EQ(s.GetSensorCount(), 7);
    EXPECT_EQ(s.m_fwdFilePath, SampleFwd());
    EXPECT_FLOAT_EQ(s.m_normalLoad, 9000.0f);  // drop height 2
    EXPECT_FLOAT_EQ(s.m_plateRadius, 5.91f);
    // Means of the three recorded drops, worked out from the file.
    EXPECT_NEAR(s.m_loads[0], (9012 + 8994 + 9021) / 3.0, 1e-3);
    // The single drop of 10010 lies above 9900, 10% over the 9000 target, while the mean, 9333.33,
    // is within the band. The third location is alike: its 8050 is below 8100, its mean 8716.67 is
    // not.
    EXPECT_NEAR(s.m_loads[1], (9005 + 10010 + 8985) / 3.0, 1e-3);
    EXPECT_NEAR(s.m_loads[2], (8050 + 9000 + 9100) / 3.0, 1e-3);
    // Deflections are addressed by location, then sensor. Here the mean is 30.90 / 3 = 10.30 mils,
    // the figure the SI test converts to 261.62 microns.
    EXPECT_NEAR(s.GetDeflection(0, 0), (10.20 + 10.32 + 10.38) / 3, 1e-5);
    EXPECT_NEAR(s.GetDeflection(1, 0), (11.00 + 12.20 + 10.90) / 3, 1e-5);
    EXPECT_NEAR(s.GetDeflection(2, 6), (1.30 + 1.50 + 1.50) / 3, 1e-5);
    EXPECT_FLOAT_EQ(s.m_distances[1], 100.0f);
    EXPECT_EQ(s.m_testTimes[0].GetText(), "08:30:09");
    EXPECT_EQ(s.m_testTimes[2].GetText(), "08:32:38");
    // The plug-in's warning went to the installation folder's error.log.
    const std::string log = zk::test::ReadFile(install + "/error.log");
    // The log words the finding differently from the message box, so a distinctive part is
    // searched for; the whole log is printed if it is missing.
    EXPECT_NE(log.find("Test location(s) at which loads are outside 10%"), std::string::npos) << log;
}

// One document state to import the sample into, with the differences the Warning must then name.
struct SensorSetCase {
    const char* what;
    int sensors;  // sensor count of the document before the import
    // 0 leaves the distances as SetSensorCount left them, which the five-sensor rows need.
    int layout;   // default layout (7 sensors only)
    float radius;
    const char* items;  // Warning items, empty for none
};

// Each row changes the document, not the file, so the same sample differs from it in a known way.
// A changed sensor count is reported as one item together with the location; "Sensor location"
// stands alone when the counts agree.
TEST_F(FwdImport, WarningNamesWhatTheFileChanges) {
    const SensorSetCase cases[] = {
        {"same set", 7, 1, 5.91f, ""},
        {"five sensors", 5, 0, 5.91f, zk::bk::fwd::kDifferentCount},
        {"five sensors and another radius", 5, 0, 6.0f,
         "   Number of sensors and sensor location\n   Load plate radius\n"},
        {"other layout", 7, 2, 5.91f, zk::bk::fwd::kDifferentLocation},
        {"other radius", 7, 1, 6.0f, zk::bk::fwd::kDifferentRadius},
        {"other layout and radius", 7, 2, 6.0f, "   Sensor location\n   Load plate radius\n"},
    };
    for (const auto& c : cases) {
        CStationData s = NewStations();
        s.SetSensorCount(c.sensors);
        // Comes after the count is set, since the default layouts are for seven sensors.
        if (c.layout) s.SetDefaultLayout(c.layout);
        s.m_plateRadius = c.radius;
        s.m_fwdFilePath = SampleFwd();
        zk::MessageRecorder messages;
        messages.Expect(kLoadNote, "Note");
        // An empty item string means no Warning is expected at all, not a Warning with a bare
        // heading.
        if (*c.items) messages.Expect(WarningText(c.items), "Warning");
        // The plug-in's note must appear before the comparison's Warning.
        messages.InOrder();
        ASSERT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 0, env)) << c.what;
        messages.Verify();
        if (*c.items) {
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning) << c.what;
        }
        // Whatever the document held, the file's set is taken over.
        EXPECT_EQ(s.GetSensorCount(), 7) << c.what;
        EXPECT_FLOAT_EQ(s.m_plateRadius, 5.91f) << c.what;
        const float offsets[7] = {0, 8, 12, 18, 24, 36, 60};
        // Exact comparison is fine here: the distances are whole inches and the document is in
        // inches too, so no conversion rounds them.
        for (int j = 0; j < 7; ++j) EXPECT_EQ(s.m_location[j], offsets[j]) << c.what << " " << j;
    }
}

// Five sensors against the file's seven force a Warning, and it must name the count alone. The
// radius, 5.91 in in the file and 150.114 mm in the document, must therefore be compared in the
// same units.
TEST_F(FwdImport, SiDocumentTakesTheEnglishFileInItsOwnUnits) {
    CStationData s = NewStations(1);
    s.SetSensorCount(5);
    s.m_fwdFilePath = SampleFwd();
    zk::MessageRecorder messages;
    messages.Expect(kLoadNote, "Note");
    messages.Expect(WarningText(zk::bk::fwd::kDifferentCount), "Warning");
    ASSERT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 1, env));
    messages.Verify();
    // In the document's units: 5.91 in = 150.114 mm, 9000 lb = 40034 N,
    // 10.30 mils = 261.62 microns, 8 in = 203.2 mm.
    EXPECT_EQ(s.GetSensorCount(), 7);
    EXPECT_NEAR(s.m_plateRadius, 150.114, 1e-3);
    EXPECT_NEAR(s.m_location[1], 203.2, 1e-4);
    EXPECT_NEAR(s.m_location[6], 1524.0, 1e-3);
    EXPECT_NEAR(s.m_normalLoad, 40033.998, 0.01);
    EXPECT_NEAR(s.GetDeflection(0, 0), 261.62, 1e-3);
    // The mean is taken as in the English test, (9012 + 8994 + 9021) / 3 = 9009 lb, then turned
    // into newtons.
    EXPECT_NEAR(s.m_loads[0], 9009 * 4.448222, 0.01);
    // 71.6 F gives 39.6 / 1.8 = 22 C.
    EXPECT_NEAR(s.m_temperatures[0], (71.6 - 32) / 1.8, 1e-4);
}

// The opposite direction, with a scripted file: "units 1" marks it as SI, and "step" spaces the
// sensors evenly from "offset0".
TEST_F(FwdImport, EnglishDocumentFromAnSiFile) {
    AddType("Scripted", "SCRIPTED.DLL");
    // 152.4 mm = 6 in; offsets every 254 mm = 10 in; target 40000 N.
    const std::string file =
        scratch.Write("si.fwd", "units 1\nsensors 7\nstations 2\ntarget 40000\nradius 152.4\noffset0 0\nstep 254\n");
    CStationData s = NewStations();
    s.m_fwdType = "Scripted";
    s.m_plateRadius = 6.0f;
    // Distances of 0, 10, 20 up to 60 in equal the file's 0, 254, 508 up to 1524 mm. If the two
    // sets were compared before conversion, a Warning would appear and the message count below
    // would not be 0.
    for (int j = 0; j < 7; ++j) s.m_location[j] = 10.0f * j;
    s.m_fwdFilePath = file;
    zk::MessageRecorder messages;  // same set in its own units: nothing to say
    ASSERT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    EXPECT_FLOAT_EQ(s.m_plateRadius, 6.0f);
    EXPECT_FLOAT_EQ(s.m_location[3], 30.0f);
    EXPECT_NEAR(s.m_normalLoad, 40000 / 4.448222, 1e-2);
    EXPECT_NEAR(s.m_loads[1], 9001 / 4.448222, 1e-2);       // N -> lb
    // The scripted deflections fit ten times the location plus the sensor, both counted from 0:
    // location 1, sensor 2 gives 12 microns, or about 0.472 mils.
    EXPECT_NEAR(s.GetDeflection(1, 2), 12 / 25.4, 1e-6);    // microns -> mils
    EXPECT_NEAR(s.m_temperatures[1], 71 * 1.8 + 32, 1e-4);  // C -> F
}

// ---------------------------------------------------------------- failures

// The readings a failed import must leave alone.
void ExpectUntouchedReadings(const CStationData& s, const CStationData& before, const std::string& what) {
    // Compares counts and readings, not the file path, which a failed import may clear. Radius and
    // distances are outside this helper too; a test that cares about them checks them itself.
    EXPECT_EQ(s.GetStationCount(), before.GetStationCount()) << what;
    EXPECT_EQ(s.m_loads, before.m_loads) << what;
    EXPECT_EQ(s.m_deflections, before.m_deflections) << what;
    EXPECT_EQ(s.GetSensorCount(), before.GetSensorCount()) << what;
}

// The three failures the Torv plug-in reports itself: file not found, unreadable header, and a
// well-formed file without usable sensors. Each must give one error message, clear the path and
// leave the readings as they were.
TEST_F(FwdImport, FailuresOfTheTorvPluginAreToldAndForgetTheFile) {
    const std::string missing = scratch.File("nowhere.fwd");
    const std::string badHeader = scratch.Write("header.fwd", "H Operator: x\nX not a header line\n");
    std::string sample = zk::test::ReadFile(SampleFwd());
    // Every sensor in front of the plate: none is selected.
    for (auto at = sample.find("BEHIND"); at != std::string::npos; at = sample.find("BEHIND"))
        sample.replace(at, 6, " FRONT");
    // " FRONT" is padded to the six characters of "CENTER" and "BEHIND", so nothing after it in
    // the line shifts. The sample has to contain "CENTER": with no match, replace would throw.
    sample.replace(sample.find("CENTER"), 6, " FRONT");
    const std::string noSensors = scratch.Write("front.fwd", sample);

    struct Case {
        std::string file, text;
    };
    // The layout is constant: first line, blank line, detail, blank line, hint. With no detail the
    // two gaps meet, hence four line breaks in the first two texts.
    const Case cases[] = {
        {missing, "Unable to open " + missing + " file.\n\n\n\n" + kHint},
        {badHeader, "Incorrect format in " + badHeader + " file.\n\n\n\n" + kHint},
        {noSensors, "Invalid data in " + noSensors + " file.\n\nError Code: Invalid number of sensors\n\n" + kHint},
    };
    for (const auto& c : cases) {
        CStationData s = NewStations();
        // Copied before the path is set, so it holds the state a refused import has to keep.
        const CStationData before = s;
        s.m_fwdFilePath = c.file;
        zk::MessageRecorder messages;
        messages.Expect(c.text, "Run time error");
        EXPECT_FALSE(zk::bk::fwd::ImportDeflectionFile(s, 0, env)) << c.file;
        messages.Verify();
        ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        EXPECT_EQ(s.m_fwdFilePath, "") << c.file;
        ExpectUntouchedReadings(s, before, c.file);
    }
}

// Failures that occur before any plug-in sees the file. The data file is the good sample
// throughout, so the FWD type alone decides the outcome.
TEST_F(FwdImport, RegistryAndLibraryFailures) {
    AddType("No plug-in", "");
    // This library exists but lacks the import function. The user is told the same as for a
    // library that is not installed.
    AddType("No export", "NOEXPORT.DLL");
    AddType("Elsewhere", "/tmp/TORV.DLL");  // a path is only a name: not loaded from /tmp
    struct Case {
        const char* type;
        std::string text;
    };
    const Case cases[] = {
        {"Unknown FWD", "No FWD type found in INI file."},
        {"torv fwd", "No FWD type found in INI file."},  // exact, case-sensitive
        {"No plug-in", "No DLL filename found in INI file."},
        {"User Created ASCII", "Unable to load the necessary DLL: ASCII.DLL"},  // not installed
        {"No export", "Unable to load the necessary DLL: NOEXPORT.DLL"},
    };
    for (const auto& c : cases) {
        CStationData s = NewStations();
        const CStationData before = s;
        s.m_fwdType = c.type;
        s.m_fwdFilePath = SampleFwd();
        zk::MessageRecorder messages;
        messages.Expect(c.text, "Run time error");
        EXPECT_FALSE(zk::bk::fwd::ImportDeflectionFile(s, 0, env)) << c.type;
        messages.Verify();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        EXPECT_EQ(s.m_fwdFilePath, "") << c.type;
        ExpectUntouchedReadings(s, before, c.type);
    }
    // The last path component is the name: torv.so from the program folder.
    CStationData s = NewStations();
    // The same import as the accepted cases now has to succeed, although the registered name
    // points to a folder holding no such library.
    s.m_fwdType = "Elsewhere";
    s.m_fwdFilePath = SampleFwd();
    zk::MessageRecorder messages;
    // The load note is the Torv plug-in's own, so its arrival shows which library was really
    // loaded.
    messages.Expect(kLoadNote, "Note");
    EXPECT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
}

TEST_F(FwdImport, ALongerPathThanTheRecordHoldsIsRefused) {
    CStationData s = NewStations();
    // 1 + 300 + 4 = 305 characters, beyond the 259 the message names. The path is still quoted in
    // full, not cut to the record's size.
    const std::string path = "/" + std::string(300, 'p') + ".fwd";
    s.m_fwdFilePath = path;
    zk::MessageRecorder messages;
    messages.Expect("Unable to open " + path + " file.\n\nThe path is longer than 259 characters.\n\n" + kHint,
                    "Run time error");
    EXPECT_FALSE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
    EXPECT_EQ(s.m_fwdFilePath, "");
}

// Whatever the plug-in, it is handed only a regular file within an FWD
// file's size. The scripted test plug-in guards nothing: it would wait for
// ever in a pipe's open and read /dev/zero until memory runs out.
TEST_F(FwdImport, OnlyARegularFileOfAnFwdFilesSizeReachesThePlugin) {
    AddType("Scripted", "SCRIPTED.DLL");
    zk::test::PipeGuard pipe(scratch.File("pipe.fwd"));
    ASSERT_TRUE(pipe.Made());
    const std::string huge = scratch.Write("huge.fwd", "sensors 7\nstations 3\ntarget 9000\n");
    // One byte over the limit, 67108865, as the refusal must report. The LL suffix makes the sum
    // in 64 bits whatever the type of the constant. The script at the front stays valid, so size
    // is the sole reason to refuse.
    ASSERT_EQ(::truncate(huge.c_str(), FWD_IMPORT_MAX_FILE_BYTES + 1LL), 0);  // sparse: costs no disk
    const std::string folder = scratch.MakeDir("folder.fwd");
    const std::string notRegular = "It is not a regular file (a device or a pipe), so it is not read.";
    struct Case {
        std::string file, why;
    };
    const Case cases[] = {
        {pipe.Path(), notRegular},
        {"/dev/zero", notRegular},
        {"/dev/null", notRegular},
        {folder, "It is a folder, not an FWD data file."},
        {huge, "It holds 67108865 bytes; an FWD data file holds at most 67108864."},
    };
    for (const auto& c : cases) {
        // The refusal is the same either way; the flag just decides whether the document keeps the
        // path or has it cleared.
        for (bool keepPath : {false, true}) {
            CStationData s = NewStations();
            s.m_fwdType = "Scripted";
            const CStationData before = s;
            s.m_fwdFilePath = c.file;
            zk::MessageRecorder messages;
            messages.Expect("Unable to open " + c.file + " file.\n\n" + c.why + "\n\n" + kHint, "Run time error");
            EXPECT_FALSE(zk::bk::fwd::ImportDeflectionFile(s, 0, env, keepPath)) << c.file;
            messages.Verify();
            EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
            EXPECT_EQ(s.m_fwdFilePath, keepPath ? c.file : "") << c.file;
            ExpectUntouchedReadings(s, before, c.file);
        }
    }
    // Asked after all the imports, so it covers both runs on the pipe. An open from the plug-in's
    // side would have released it.
    EXPECT_FALSE(pipe.Released()) << "the pipe reached the plug-in";
    // The same file cut to the largest size is handed over and read.
    ASSERT_EQ(::truncate(huge.c_str(), FWD_IMPORT_MAX_FILE_BYTES), 0);
    CStationData s = NewStations();
    s.m_fwdType = "Scripted";
    s.m_fwdFilePath = huge;
    zk::MessageRecorder messages;
    messages.AllowUnexpected();
    EXPECT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
    // Exactly 67108864 bytes are accepted, so the limit is inclusive. Three locations prove that
    // the script at the start of the file was read.
    EXPECT_EQ(s.GetStationCount(), 3);
}

// The plug-in reports success here but with counts the record cannot hold or that make no sense.
// They must be rejected before they serve as loop bounds or indexes.
TEST_F(FwdImport, CountsBeyondTheRecordAreRefusedBeforeUse) {
    AddType("Scripted", "SCRIPTED.DLL");
    struct Case {
        const char* what;
        const char* script;
    };
    // Each script has one bad count and keeps the other acceptable, so a refusal can be traced to
    // the count named in the row.
    const Case cases[] = {
        {"11 sensors", "sensors 11\nstations 2\noffset0 0\n"}, {"no sensor", "sensors 0\nstations 2\n"},
        {"negative sensors", "sensors -4\nstations 2\n"},      {"501 locations", "sensors 7\nstations 501\n"},
        {"negative locations", "sensors 7\nstations -1\n"},
    };
    for (const auto& c : cases) {
        const std::string file = scratch.Write("bad.fwd", c.script);
        CStationData s = NewStations();
        s.m_fwdType = "Scripted";
        const CStationData before = s;
        s.m_fwdFilePath = file;
        zk::MessageRecorder messages;
        // Matches the common beginning, since the rest of the sentence depends on the count at
        // fault. The hint at the end is checked separately below.
        messages.ExpectContaining("Invalid data in " + file + " file.\n\nThe FWD file holds ", "Run time error");
        EXPECT_FALSE(zk::bk::fwd::ImportDeflectionFile(s, 0, env)) << c.what;
        messages.Verify();
        EXPECT_NE(messages.Last().text.find(kHint), std::string::npos);
        EXPECT_EQ(s.m_fwdFilePath, "") << c.what;
        ExpectUntouchedReadings(s, before, c.what);
    }
}

// Whatever plug-in read the file, its sensor set is held to what the FWD
// Config. and Sensor Info. pages take: the plate radius within the page's
// limits, every distance a number of 0 or more. A negative first distance
// was read as "no distances given" and the document kept its own.
TEST_F(FwdImport, SensorSetBeyondThePagesLimitsIsRefusedByName) {
    AddType("Scripted", "SCRIPTED.DLL");
    struct Case {
        const char* script;
        std::string why;  // empty: taken
    };
    // Both radius limits are inclusive: 1 and 200 in are taken. The limit and the message follow
    // the file's units, even in an English document: 200 in is 5080 mm, so 5081 is refused in mm.
    // Sensors are numbered from 1, and the first bad one is named: offset 0 with step -4 puts
    // sensor 2 at -4.
    const Case cases[] = {
        {"radius 1e-30\n",
         "The file gives a load plate radius of 1e-30 inches. Load plate radius must be at least 1 inch."},
        {"radius 201\n",
         "The file gives a load plate radius of 201 inches. Load plate radius must not be greater than 200 inches."},
        {"radius 9e37\n",
         "The file gives a load plate radius of 9e+37 inches. Load plate radius must not be greater than 200 "
         "inches."},
        {"radius 0\n", "The file gives a load plate radius of 0 inches. Load plate radius must be greater than 0."},
        {"units 1\nradius 5081\n",
         "The file gives a load plate radius of 5081 mm. Load plate radius must not be greater than 5080 mm."},
        {"offset0 -8\n",
         "The file gives sensor 1 a distance of -8 inches. A sensor's distance from the load must not be negative."},
        {"offset0 0\nstep -4\n",
         "The file gives sensor 2 a distance of -4 inches. A sensor's distance from the load must not be negative."},
        {"radius 200\noffset0 0\n", ""},
        {"radius 1\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The case's lines go after a common, valid start, so the sensor set is the one thing that
        // varies.
        const std::string file = scratch.Write("set.fwd", std::string("sensors 7\nstations 2\ntarget 9000\n") + c.script);
        CStationData s = NewStations();
        s.m_fwdType = "Scripted";
        const CStationData before = s;
        s.m_fwdFilePath = file;
        zk::MessageRecorder messages;
        // Accepted files may raise a Warning about the changed set, which is not the subject here.
        // For refused files the count check below still insists on a single message.
        messages.AllowUnexpected();
        if (c.why.empty()) {
            EXPECT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
            continue;
        }
        EXPECT_FALSE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
        ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
        EXPECT_EQ(messages.Last().text, "Invalid data in " + file + " file.\n\n" + c.why + "\n\n" + kHint);
        EXPECT_EQ(messages.Last().title, "Run time error");
        ExpectUntouchedReadings(s, before, c.script);
        // The helper does not cover the sensor set, and this refusal is about exactly that: no
        // part of the file's set may have been copied before the check failed.
        EXPECT_EQ(s.m_plateRadius, before.m_plateRadius);
        for (int j = 0; j < 7; ++j) EXPECT_EQ(s.m_location[j], before.m_location[j]) << j;
    }
}

// A result code of 3 is neither the usual success nor a known failure. The import goes ahead and
// shows the plug-in's text as a note, ahead of the Warning about the sensor set.
TEST_F(FwdImport, AnyOtherResultIsSuccessAndItsMessageANote) {
    AddType("Scripted", "SCRIPTED.DLL");
    const std::string file =
        scratch.Write("ok.fwd", "result 3\nsensors 5\nstations 4\ntarget 9000\nmessage Drops 2 and 3 were repeated.\n");
    CStationData s = NewStations();
    s.m_fwdType = "Scripted";
    s.m_fwdFilePath = file;
    zk::MessageRecorder messages;
    messages.Expect("Drops 2 and 3 were repeated.", "Note");
    // Seven sensors in the document against five in the file. The radius is not named, because the
    // file gave none to compare.
    messages.Expect(WarningText(zk::bk::fwd::kDifferentCount), "Warning");
    messages.InOrder();
    EXPECT_TRUE(zk::bk::fwd::ImportDeflectionFile(s, 0, env));
    messages.Verify();
    EXPECT_EQ(s.GetStationCount(), 4);
    EXPECT_EQ(s.GetSensorCount(), 5);
    // The record gave no radius and no offsets: the document's stay.
    EXPECT_FLOAT_EQ(s.m_plateRadius, 5.91f);
    // The fifth of the default distances 0, 8, 12, 18, 24, 36 and 60 in, kept although the sensor
    // count dropped to 5.
    EXPECT_FLOAT_EQ(s.m_location[4], 24.0f);
    EXPECT_FLOAT_EQ(s.GetDeflection(3, 4), 34.0f);
}

// Tests the wording alone, without fixture or plug-in. Results -2, -3 and -4 each have their own
// first line, and the plug-in's message fills the middle.
TEST(FwdImportText, FailureTextsByResult) {
    EXPECT_EQ(zk::bk::fwd::ImportFailureText(-2, "/d/a.fwd", "m"),
              std::string("Unable to open /d/a.fwd file.\n\nm\n\n") + kHint);
    EXPECT_EQ(zk::bk::fwd::ImportFailureText(-3, "/d/a.fwd", ""),
              std::string("Incorrect format in /d/a.fwd file.\n\n\n\n") + kHint);
    // The path and message contain percent signs on purpose. If the finished text were used as a
    // format string, "%s" would be taken as a placeholder instead of being shown.
    EXPECT_EQ(zk::bk::fwd::ImportFailureText(-4, "/d/%s.fwd", "50%"),  // no second formatting
              std::string("Invalid data in /d/%s.fwd file.\n\n50%\n\n") + kHint);
    // Codes without a text of their own give an empty string, even when a path and a message are
    // passed in.
    for (int r : {0, 1, -1, -5}) EXPECT_EQ(zk::bk::fwd::ImportFailureText(r, "x", "y"), "") << r;
}

}  // namespace
