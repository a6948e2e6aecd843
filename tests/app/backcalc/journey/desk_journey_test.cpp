// An engineer's desk work on typed readings in build/bin/zelkor: an SI
// document shows its unit labels whole in Deflection Data; an edit of one
// deleted reading asks before its deletion goes and keeps the other one;
// Run RENDAL whose save fails (the file made read-only) starts nothing and
// keeps the earlier results; the run once the file may be written names the
// location it could not backcalculate in its "Finished" box. Screenshots
// are kept under screenshots/ in the test's folder.
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using zk::test::AnyWindow;
using zk::test::Shell;
using zk::test::ZelkorSession;

bool Until(const std::function<bool()>& holds, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// Four typed locations of seven sensors in SI; location 3 measured no
// deflection at all (a load of 0 is no reading the dialog takes).
// Deleted: sensor 3 of location 1 and sensor 2 of location 2.
void WriteDocument(const std::string& path) {
    CRendalDocData d;
    d.InitNew("x");
    d.SetDefaults();
    d.SetPathName(path);
    d.m_flags |= kFlagAccepted | kFlagDeflectionData;
    CStationData& s = d.m_stationData;
    s.ClearStations();
    const float basin[7] = {14.2f, 10.8f, 9.1f, 7.0f, 5.4f, 3.6f, 2.1f};
    for (int i = 0; i < 4; ++i) {
        std::vector<float> row;
        for (float v : basin) row.push_back(i == 3 ? 0.0f : v * (1.0f + 0.05f * static_cast<float>(i)));
        s.AppendLocation(CTimeString("09:0" + std::to_string(i) + ":00"), 72.0f, 0.0f, 9000.0f, row);
    }
    d.m_segmentFirst = 0;
    d.m_segmentLast = 3;
    d.ConvertUnits(1);
    d.m_flags |= kFlagSI;
    s.m_deletions = {{1, 1 << 3}, {2, 1 << 2}};
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    ASSERT_TRUE(zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size()));
}

CRendalDocData ReadDocument(const std::string& path) {
    CRendalDocData d;
    zk::Archive ar = zk::Archive::ForLoadingFile(path);
    d.Serialize(ar);
    return d;
}

TEST(DeskJourney, DeletionsKeptAFailedSaveStopsTheRunAndTheRunNamesASkippedLocation) {
    std::string why;
    if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    zk::test::ScratchDir dir;
    const std::string bkd = dir.File("desk road.bkd");
    WriteDocument(bkd);
    const char* const results[] = {".bko", ".bks", ".txt", ".plt"};
    for (const char* ext : results) dir.Write(std::string("desk road") + ext, "last run\n");

    ZelkorSession z({bkd});
    ASSERT_FALSE(z.MainWindow().empty()) << "no main window";
    const std::string main = z.MainWindow();
    z.WaitForSplash();

    // Analysis > Deflection Data...: sensor 3 of location 1 typed anew.
    z.Menu({"&Analysis", "Deflection Da&ta..."});
    const std::string data = z.Window("Deflection Data");
    ASSERT_FALSE(data.empty()) << "no Deflection Data dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    z.Keep("desk-1-deflection-data-si");
    // From Station past the count, the mile posts and the target load to
    // the first cell, then across the rows to row 3, column 1.
    z.Keys(data, "Tab Tab Tab Tab Tab");
    std::string tabs;
    for (int i = 0; i < 3 * 4 + 1; ++i) tabs += " Tab";
    z.Keys(data, tabs.substr(1) + " ctrl+a");
    z.Type(data, "9.9\t");
    z.Keys(data, "Return");
    // The question comes over the dialog, under the dialog's title.
    ASSERT_TRUE(Until([&] { return z.WindowCount("Deflection Data") == 2; }, 10000)) << "nothing asked";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    z.Keep("desk-2-deletion-question");
    Shell("xdotool key Return");  // Yes
    ASSERT_TRUE(z.Gone("Deflection Data")) << "the readings were not taken";

    // Saved, then made read-only: the save before the run fails.
    z.Keys(main, "ctrl+s");
    ASSERT_TRUE(Until([&] { return ReadDocument(bkd).m_stationData.m_deletions.size() == 1; }, 10000)) << "not saved";
    {
        const CRendalDocData saved = ReadDocument(bkd);
        EXPECT_EQ(saved.m_stationData.m_deletions[0].location, 2);
        EXPECT_EQ(saved.m_stationData.m_deletions[0].mask, 1 << 2);
    }
    // Waits for the window titled so, keeps a screenshot when named, and
    // answers it with Return.
    const auto answer = [&](const std::string& title, const std::string& shot = std::string()) {
        const std::string window = z.Window(title);
        if (window.empty()) return false;
        if (!shot.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            z.Keep(shot);
        }
        z.Keys(window, "Return");
        return true;
    };
    ASSERT_EQ(::chmod(bkd.c_str(), 0444), 0);
    z.Menu({"&Analysis", "&Run RENDAL"});
    ASSERT_TRUE(answer("Stiff Layer")) << "no stiff-layer wizard";
    ASSERT_TRUE(answer("Error")) << "the failed save said nothing";
    ASSERT_TRUE(answer("Run time error", "desk-3-run-not-started")) << "the run did not say it stopped";
    ASSERT_TRUE(z.Gone("Run time error"));
    EXPECT_TRUE(AnyWindow(" - Rendal$", 1000).empty()) << "the program was started";
    for (const char* ext : results)
        EXPECT_EQ(zk::test::ReadFile(dir.File(std::string("desk road") + ext)), "last run\n") << ext;

    // Writable again: the run goes ahead (the reminder saves first) and
    // its box names the location without a deflection.
    ASSERT_EQ(::chmod(bkd.c_str(), 0644), 0);
    z.Menu({"&Analysis", "&Run RENDAL"});
    ASSERT_TRUE(answer("Reminder")) << "no save reminder";
    ASSERT_TRUE(answer("Stiff Layer")) << "no stiff-layer wizard";
    const std::string finished = AnyWindow("^Finished$", 120000);
    ASSERT_FALSE(finished.empty()) << "the backcalculation did not finish";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    z.Keep("desk-4-finished-with-a-skipped-location");
    zk::test::Keys(finished, "Return");
    const std::string rendal = AnyWindow(" - Rendal$", 10000);
    ASSERT_FALSE(rendal.empty()) << "no backcalculation window";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    z.Keep("desk-5-rendal-log");
    zk::test::Keys(rendal, "alt+f x");
    EXPECT_TRUE(Until([] { return AnyWindow(" - Rendal$", 0).empty(); }, 20000));
    const std::string report = dir.File("desk road.bko");
    ASSERT_TRUE(Until([&] { return zk::test::ReadFile(report) != "last run\n"; }, 20000)) << "no new report";
    EXPECT_NE(zk::test::ReadFile(report).find("Every measured deflection is 0."), std::string::npos);
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

}  // namespace
