// Readings typed by hand and deleted readings survive a save: in
// build/bin/zelkor a new Backcalculation gets four test locations typed
// into Deflection Data, two readings are deleted, the document is saved and
// backcalculated, closed and opened again. The readings and deletions are
// back (Deflection Data and Discard Deletion show them) and Run RENDAL on
// them writes the same report as before. And View > Results > Summary
// after a run that wrote no statistics says so. Screenshots are kept under
// screenshots/ in the test's folder.
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/app/backcalc/journey/journey_steps.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using zk::test::AnyWindow;
using zk::test::Pixels;
using zk::test::Shell;
using zk::test::ZelkorSession;

// Four locations of seven sensors (mils), with load (lb), temperature (F)
// and test time.
struct Typed {
    float deflection[7];
    const char* load;
    const char* temperature;
    const char* time;
};
const Typed kTyped[4] = {
    {{14.2f, 10.8f, 9.1f, 7.0f, 5.4f, 3.6f, 2.1f}, "9050", "72", "09:00:00"},
    {{12.0f, 9.0f, 7.5f, 5.8f, 4.5f, 3.0f, 1.8f}, "9000", "73", "09:10:00"},
    {{12.5f, 9.4f, 7.8f, 6.0f, 4.7f, 3.1f, 1.9f}, "9020", "74", "09:20:00"},
    {{10.9f, 8.2f, 6.8f, 5.3f, 4.1f, 2.7f, 1.6f}, "8980", "75", "09:30:00"},
};

std::string Number(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// What the grid takes in its tab order: the seven sensor rows across the
// four locations, then the loads, the temperatures and the times.
std::string GridText() {
    std::string text;
    for (int r = 0; r < 7; ++r)
        for (const Typed& t : kTyped) text += Number(t.deflection[r]) + "\t";
    for (const Typed& t : kTyped) text += std::string(t.load) + "\t";
    for (const Typed& t : kTyped) text += std::string(t.temperature) + "\t";
    for (const Typed& t : kTyped) text += std::string(t.time) + "\t";
    return text;
}

// The location bar's 16-pixel buttons outlined in (r, g, b), top-left
// corners from left to right on their lowest row.
std::vector<std::pair<int, int>> Buttons(const Pixels& p, int r, int g, int b) {
    auto is = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) return false;
        const std::uint8_t* c = &p.rgb[3 * (static_cast<std::size_t>(y) * p.width + x)];
        return c[0] == r && c[1] == g && c[2] == b;
    };
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y + 15 < p.height; ++y)
        for (int x = 0; x + 15 < p.width; ++x) {
            bool square = true;
            for (int i = 1; i < 15 && square; ++i)
                square = is(x + i, y) && is(x + i, y + 15) && is(x, y + i) && is(x + 15, y + i);
            if (square) found.push_back({x, y});
        }
    int lowest = 0;
    for (const auto& f : found) lowest = std::max(lowest, f.second);
    std::vector<std::pair<int, int>> row;
    for (const auto& f : found)
        if (f.second == lowest) row.push_back(f);
    std::sort(row.begin(), row.end());
    return row;
}

class TypedReadingsJourney : public zk_journey::JourneyTest {
protected:
    TypedReadingsJourney() : JourneyTest("typed road.bkd") {}

    // Clicks the n-th location-bar button of the colour, once it shows.
    void LocationButton(int n, int r, int g, int b) {
        std::vector<std::pair<int, int>> row;
        z->ShotWhen(main, [&](const Pixels& p) {
            row = Buttons(p, r, g, b);
            return static_cast<int>(row.size()) > n;
        });
        ASSERT_GT(static_cast<int>(row.size()), n) << "no location-bar button";
        z->Click(main, row[n].first + 8, row[n].second + 8);
    }

    // The main toolbar's Next (the Run button's picture, outlined in
    // (0, 120, 40), is 96 pixels left of it).
    void Next() {
        std::vector<std::pair<int, int>> run;
        z->ShotWhen(main, [&](const Pixels& p) { return !(run = Buttons(p, 0, 120, 40)).empty(); });
        ASSERT_FALSE(run.empty()) << "no Run button";
        z->Click(main, run[0].first + 96, run[0].second + 8);
    }

    void ChooseFile(const std::string& title, const std::string& path, bool open) {
        zk_journey::AnswerFileDialog(*z, title, path, open);
    }

    // Deletes sensor 3 at the location the individual-basin view shows.
    void DeleteSensor3(const std::string& shot) {
        LocationButton(0, 170, 30, 30);
        const std::string del = z->Window("Delete Reading");
        ASSERT_FALSE(del.empty()) << "no Delete Reading dialog";
        z->Click(del, 40, 131);   // Sensor 3
        z->Click(del, 159, 245);  // Delete
        z->Keep(shot);
        z->Click(del, 78, 303);  // OK
        ASSERT_TRUE(z->Gone("Delete Reading")) << "the dialog stayed";
    }

    // Analysis > Run RENDAL on the saved document: the stiff-layer wizard
    // (Finish: no stiff layer), the program, its "Finished" box; the
    // program's window closed, and the run recorded by the main program.
    // The report it wrote.
    std::string RunRendal(const std::string& shot, const std::string& saveAs = std::string()) {
        z->Menu({"&Analysis", "&Run RENDAL"});
        // A modified document is saved first (Yes); a new one is named.
        const std::string reminder = z->Window("Reminder");
        EXPECT_FALSE(reminder.empty()) << "no save reminder";
        z->Keys(reminder, "Return");
        if (!saveAs.empty()) ChooseFile("Save As", saveAs, false);
        const std::string stiff = z->Window("Stiff Layer");
        EXPECT_FALSE(stiff.empty()) << "no stiff-layer wizard: Run RENDAL was not enabled";
        if (stiff.empty()) return std::string();
        z->Keys(stiff, "Return");
        const std::string finished = AnyWindow("^Finished$", 120000);
        EXPECT_FALSE(finished.empty()) << "the backcalculation did not finish";
        if (finished.empty()) return std::string();
        z->Keep(shot);
        zk::test::Keys(finished, "Return");
        const std::string rendal = AnyWindow(" - Rendal$", 10000);
        EXPECT_FALSE(rendal.empty()) << "no backcalculation window";
        // The main program looks at the result files once the program has
        // ended, which may be well after its window has gone: the report
        // is read (and then removed) only when the run is recorded.
        EXPECT_TRUE(z->CloseEngine(rendal, "rendal")) << "the backcalculation program did not end";
        EXPECT_TRUE(zk::test::SavedWithResults(bkd)) << "the run was not recorded as one with results";
        return zk::test::ReadFile(z->Scratch().File("typed road.bko"));
    }
};

TEST_F(TypedReadingsJourney, TypedReadingsAndDeletionsComeBackAndRunTheSame) {
    // The data sheet of a new Backcalculation: Next through its five pages,
    // each time once the page has changed, then Finish.
    const std::string sheet = zk_journey::NewBackcalculationSheet(*z);
    ASSERT_FALSE(sheet.empty()) << "no data sheet";
    for (int page = 0; page < 4; ++page) zk_journey::TurnPage(*z, sheet, "alt+n");
    z->Keep("typed-0-sheet-last-page");
    z->Keys(sheet, "Return");
    ASSERT_TRUE(z->Gone("Rendal Data Setting")) << "the sheet did not finish";

    // Analysis > Deflection Data...: four data sets typed in.
    z->Menu({"&Analysis", "Deflection Da&ta..."});
    std::string data = z->Window("Deflection Data");
    ASSERT_FALSE(data.empty()) << "no Deflection Data dialog";
    z->Keys(data, "Tab ctrl+a");  // from Station to Number of Data Sets
    z->Type(data, "4\t\t\t\t");   // then past the mile posts and the target load
    z->Type(data, GridText());
    z->Keep("typed-1-deflection-data");
    z->Keys(data, "Return");
    ASSERT_TRUE(z->Gone("Deflection Data")) << "the readings were not taken";

    // The individual basins; two readings deleted, sensor 3 of locations 1
    // and 2.
    LocationButton(1, 0, 60, 160);
    Next();
    DeleteSensor3("typed-2-delete-location-1");
    Next();
    DeleteSensor3("typed-2-delete-location-2");
    z->Keep("typed-2-basin-deleted");

    // Analysis > Run RENDAL: saved first, under a name of its own.
    const std::string before = RunRendal("typed-3-run-before", bkd);
    ASSERT_TRUE(zk::test::FileExists(bkd)) << "not saved";
    ASSERT_FALSE(before.empty()) << "no report";
    EXPECT_NE(before.find("Deflections Entered Manually."), std::string::npos);
    EXPECT_NE(before.find("The following deflections were deleted:"), std::string::npos);
    // The deletion list: location and sensor, each 7 columns, 9 blanks apart.
    for (const char* location : {"1", "2"})
        EXPECT_NE(before.find("\n" + std::string(10, ' ') + location + std::string(6 + 9, ' ') + "3      \n"),
                  std::string::npos)
            << before;
    std::remove(z->Scratch().File("typed road.bko").c_str());

    // File > Close, then File > Open of the same file.
    z->Menu({"&File", "&Close"});
    // Closed once the kind's toolbar (its Run button) has gone.
    z->ShotWhen(main, [&](const Pixels& p) { return Buttons(p, 0, 120, 40).empty(); });
    z->Keep("typed-4-closed");
    z->Menu({"&File", "&Open..."});
    ChooseFile("Open", bkd, true);

    // The readings are back in Deflection Data; OK with them as they are
    // shows the locations again...
    z->Menu({"&Analysis", "Deflection Da&ta..."});
    data = z->Window("Deflection Data");
    ASSERT_FALSE(data.empty()) << "no Deflection Data dialog after the reopen";
    z->Keep("typed-5-deflection-data-reopened");
    z->Keys(data, "Return");
    ASSERT_TRUE(z->Gone("Deflection Data")) << "the readings were not taken";
    // ... and the deletions are still there (Discard Deletion lists them).
    LocationButton(1, 0, 60, 160);
    LocationButton(1, 170, 30, 30);
    const std::string discard = z->Window("Discard Deletion");
    ASSERT_FALSE(discard.empty()) << "no Discard Deletion dialog";
    z->Keep("typed-5-discard-deletion-reopened");
    z->Keys(discard, "Escape");
    ASSERT_TRUE(z->Gone("Discard Deletion"));

    // What the reopened document holds.
    CRendalDocData reopened;
    zk::Archive ar = zk::Archive::ForLoadingFile(bkd);
    reopened.Serialize(ar);
    const CStationData& s = reopened.m_stationData;
    ASSERT_EQ(s.GetStationCount(), 4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 7; ++j) EXPECT_FLOAT_EQ(s.GetDeflection(i, j), kTyped[i].deflection[j]) << i << " " << j;
    ASSERT_EQ(s.m_deletions.size(), 2u);
    EXPECT_EQ(s.m_deletions[0].location, 1);
    EXPECT_EQ(s.m_deletions[0].mask, 1 << 3);
    EXPECT_EQ(s.m_deletions[1].location, 2);
    EXPECT_EQ(s.m_deletions[1].mask, 1 << 3);

    // The same run on them writes the same report.
    const std::string after = RunRendal("typed-6-run-after");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(z->Complaints().empty()) << z->Stderr();
}

}  // namespace

namespace {

// A document whose typed readings and deletions, at the end of its file,
// were damaged (its last byte lost): build/bin/zelkor opens its records and
// the readings read whole with a warning, closing it without saving leaves
// the file as it was, Ctrl+S asks first and Escape (No) keeps the file byte
// for byte, and Yes writes it whole again.
TEST(DamagedTrailerJourney, TheRecordsOpenWithAWarningAndTheFileIsKeptUntilSaved) {
    std::string why;
    if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    zk::test::ScratchDir dir;
    const std::string bkd = dir.File("damaged road.bkd");
    std::string damaged;
    {
        CRendalDocData d;
        d.InitNew("x");
        d.SetDefaults();
        d.SetPathName(bkd);
        d.m_flags |= kFlagAccepted | kFlagDeflectionData;
        d.m_maxIterations = 17;
        d.m_stationData.ClearStations();
        for (const Typed& t : kTyped)
            d.m_stationData.AppendLocation(CTimeString(t.time), 70, 0, 9000,
                                           std::vector<float>(t.deflection, t.deflection + 7));
        d.m_stationData.m_deletions = {{1, 1 << 3}};
        zk::Archive ar = zk::Archive::ForStoring();
        d.Serialize(ar);
        std::vector<std::uint8_t> bytes = ar.Buffer();
        bytes.pop_back();  // the file cut short by one byte
        damaged.assign(bytes.begin(), bytes.end());
        ASSERT_TRUE(zk::WriteFileAtomically(bkd, bytes.data(), bytes.size()));
    }
    {
        ZelkorSession z({bkd});
        ASSERT_FALSE(z.MainWindow().empty()) << "no main window";
        const std::string warning = z.Window("Warning");
        ASSERT_FALSE(warning.empty()) << "no warning";
        z.Keep("damaged-1-warning");
        z.Keys(warning, "Return");
        ASSERT_TRUE(z.Gone("Warning"));
        z.WaitForSplash();
        // The document differs from its file: closing it asks, No keeps the file.
        z.Menu({"&File", "&Close"});
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (z.WindowCount("Zelkor") < 2 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(z.WindowCount("Zelkor"), 2) << "no question to save";
        z.Keep("damaged-2-save-changes");
        const std::string ids = Shell("xdotool search --all --onlyvisible --name '^Zelkor$'");
        std::string question;
        for (std::size_t at = 0; at < ids.size();) {
            const std::size_t nl = ids.find('\n', at);
            const std::string id = ids.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            if (!id.empty() && id != z.MainWindow()) question = id;
            at = nl == std::string::npos ? ids.size() : nl + 1;
        }
        ASSERT_FALSE(question.empty());
        z.Keys(question, "alt+n");
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        EXPECT_EQ(z.WindowCount("Zelkor"), 1);
        EXPECT_EQ(zk::test::ReadFile(bkd), damaged);
        EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
    }
    {
        ZelkorSession z({bkd});
        ASSERT_FALSE(z.MainWindow().empty()) << "no main window";
        const std::string warning = z.Window("Warning");
        ASSERT_FALSE(warning.empty()) << "no warning at the second open";
        z.Keys(warning, "Return");
        ASSERT_TRUE(z.Gone("Warning"));
        z.WaitForSplash();
        // Saving over it asks first; Escape answers No and the file stays.
        z.Keys(z.MainWindow(), "ctrl+s");
        std::string ask = z.Window("Warning");
        ASSERT_FALSE(ask.empty()) << "no question before saving over the damaged file";
        z.Keep("damaged-3-save-over");
        z.Keys(ask, "Escape");
        ASSERT_TRUE(z.Gone("Warning"));
        EXPECT_EQ(zk::test::ReadFile(bkd), damaged);
        // Asked again, Yes saves.
        z.Keys(z.MainWindow(), "ctrl+s");
        ask = z.Window("Warning");
        ASSERT_FALSE(ask.empty()) << "no question at the second save";
        z.Keys(ask, "alt+y");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (zk::test::ReadFile(bkd) == damaged && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        z.Keep("damaged-4-saved");
    }
    CRendalDocData saved;
    zk::Archive ar = zk::Archive::ForLoadingFile(bkd);
    saved.Serialize(ar);
    EXPECT_FALSE(saved.TrailerUnread());
    EXPECT_EQ(saved.m_maxIterations, 17);
    // The readings read whole before the damage were kept; the deletion cut
    // short was not.
    EXPECT_EQ(saved.m_stationData.GetStationCount(), static_cast<int>(std::size(kTyped)));
    EXPECT_TRUE(saved.m_stationData.m_deletions.empty());
}

// View > Results > Summary of a document whose last run wrote no
// statistics (one basin): a message, and the text browser is not started;
// once the statistics file is there, the browser is started on it.
TEST(SummaryJourney, ARunWithoutStatisticsSaysSoInsteadOfStartingTheBrowser) {
    std::string why;
    if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    zk::test::ScratchDir dir;
    const std::string browsed = dir.File("browsed");
    const std::string browser = dir.Write("browser", "#!/bin/sh\necho \"$1\" > \"" + browsed + "\"\n");
    ASSERT_EQ(::chmod(browser.c_str(), 0755), 0);
    const std::string bkd = dir.File("one basin.bkd");
    {
        CRendalDocData d;
        d.InitNew("x");
        d.SetDefaults();
        d.SetPathName(bkd);
        d.m_flags |= kFlagAccepted | kFlagDeflectionData | kFlagResults;
        d.m_stationData.ClearStations();
        for (const Typed& t : kTyped)
            d.m_stationData.AppendLocation(CTimeString(t.time), 70, 0, 9000,
                                           std::vector<float>(t.deflection, t.deflection + 7));
        d.m_segmentFirst = 0;
        d.m_segmentLast = 3;
        zk::Archive ar = zk::Archive::ForStoring();
        d.Serialize(ar);
        ASSERT_TRUE(zk::WriteFileAtomically(bkd, ar.Buffer().data(), ar.Buffer().size()));
    }
    dir.Write("one basin.bko", "report of a run on the representative basin\n");

    ZelkorSession z({bkd}, "[Preferences]\nTextBrowser=" + browser + "\n");
    ASSERT_FALSE(z.MainWindow().empty()) << "no main window";
    z.WaitForSplash();  // the document is open
    z.Menu({"&View", "&Results...", "&Summary"});
    const std::string box = z.Window("Summary");
    ASSERT_FALSE(box.empty()) << "no message";
    z.Keep("summary-1-no-statistics");
    z.Keys(box, "Return");
    ASSERT_TRUE(z.Gone("Summary"));
    EXPECT_FALSE(zk::test::FileExists(browsed)) << "the browser was started";

    const std::string stats = dir.Write("one basin.bks", "statistics\n");
    z.Menu({"&View", "&Results...", "&Summary"});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!zk::test::FileExists(browsed) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (zk::test::ReadFile(browsed).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(zk::test::ReadFile(browsed), stats + "\n");
    EXPECT_EQ(z.WindowCount("Summary"), 0);
}

}  // namespace
