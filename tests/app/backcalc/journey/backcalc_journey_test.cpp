// An engineer's journey through the Backcalculation view of the running
// program: a new Backcalculation, its data sheet, the import of an FWD file
// of a test road, the deflection profile and a basin, a reading deleted,
// the backcalculation run, the moduli plots and distributions, and the
// report in the text browser. Keys and clicks go to build/bin/zelkor on the
// virtual display through xdotool; every plot is kept as a screenshot among
// the test artefacts and checked for the colours of its lines.
#include "app/core/model/plt_file.h"
#include "tests/app/backcalc/journey/fwd_road.h"
#include "tests/app/backcalc/journey/screen.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using zk::test::Shell;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The first visible window whose title matches `pattern` (any process).
std::string FindWindow(const std::string& pattern, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        const std::string ids = Shell("xdotool search --all --onlyvisible --name '" + pattern + "'");
        if (!ids.empty()) return ids.substr(0, ids.find('\n'));
        Pause(100);
    } while (std::chrono::steady_clock::now() < end);
    return std::string();
}

// Waits up to `ms` for no visible window titled `pattern`; true when none is.
bool WindowGone(const std::string& pattern, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        if (Shell("xdotool search --all --onlyvisible --name '" + pattern + "'").empty()) return true;
        Pause(100);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// The 16-pixel button pictures outlined in `colour` (top-left corners;
// the corner pixels themselves come out blended).
std::vector<std::pair<int, int>> Buttons(const wxImage& image, int r, int g, int b) {
    std::vector<std::pair<int, int>> found;
    auto is = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) == r &&
               image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
    };
    for (int y = 0; y + 15 < image.GetHeight(); ++y)
        for (int x = 0; x + 15 < image.GetWidth(); ++x) {
            bool square = true;
            for (int i = 1; i < 15 && square; ++i)
                square = is(x + i, y) && is(x + i, y + 15) && is(x, y + i) && is(x + 15, y + i);
            if (square) found.push_back({x, y});
        }
    return found;
}

class BackcalcJourney : public ::testing::Test {
protected:
    void SetUp() override {
        if (!zk::test::CanDrive(kProgram)) GTEST_SKIP() << "no display, xdotool or program";
        ZK_REQUIRE_WX();
        artefacts = ZELKOR_ARTEFACT_DIR;
        // Tests running side by side make it at once: one finding it made is fine.
        std::error_code made;
        std::filesystem::create_directories(artefacts, made);
        // The text browser records the file it was asked to show.
        browser = dir.Write("browser", "#!/bin/sh\necho \"$1\" > \"" + dir.File("browsed") + "\"\n");
        ::chmod(browser.c_str(), 0755);
        dir.Write("zelkor.ini", "[Preferences]\nTextBrowser=" + browser + "\n");
        ::setenv("ZELKOR_PROFILE", dir.File("zelkor.ini").c_str(), 1);
        fwd = dir.Write("road.fwd", bk_journey::RoadFile(12));
        ASSERT_TRUE(zelkor.Start(kProgram, {}, dir.Path()));
    }
    void TearDown() override {
        if (zelkor.Running()) zelkor.Terminate();
    }

    std::string Window(const std::string& title, int ms = 20000) {
        return zk::test::WaitForWindow(zelkor.Pid(), title, ms);
    }
    void Keys(const std::string& window, const std::string& keys) { zk::test::Keys(window, keys); }
    void Type(const std::string& window, const std::string& text) {
        Shell("xdotool windowfocus --sync " + window + " type --delay 20 '" + text + "'");
    }
    // A menu command by its mnemonics: the menu's letter with Alt, then the
    // letters down the submenus.
    void Menu(const std::string& keys) {
        Shell("xdotool windowfocus --sync " + main + " key --delay 300 " + keys);
        Pause(400);
    }
    // Chooses `path` in the file dialog titled `title`: the path typed into
    // its name field (Open: the location field, Ctrl+L), then Return. A busy
    // desktop may lose the first keys while the field appears, so the path
    // is typed again while the dialog stays.
    void ChooseFile(const std::string& title, const std::string& path, bool open = true) {
        const std::string dlg = Window(title);
        ASSERT_FALSE(dlg.empty()) << "no \"" << title << "\" dialog";
        Pause(800);
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (open) Keys(dlg, "ctrl+l");
            Pause(600);
            Keys(dlg, "ctrl+a");
            Type(dlg, path);
            Pause(600);
            Keys(dlg, "Return");
            if (WindowGone("^" + title + "$", 5000)) break;
        }
        ASSERT_TRUE(WindowGone("^" + title + "$", 1000)) << "the \"" << title << "\" dialog stayed";
        Pause(300);
    }
    // The main window, kept as `name`, once it shows at least `least`
    // pixels of the colour (r, g, b) and differs from `unlike` (waits up to
    // 10 s for the program to paint; the last look is kept either way).
    wxImage Shot(const std::string& name, int r = -1, int g = 0, int b = 0, int least = 0,
                 const wxImage* unlike = nullptr) {
        Pause(500);
        wxImage image;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            image = bk_journey::GrabWindow(main);
            const bool coloured = r < 0 || bk_journey::CountColour(image, r, g, b) >= least;
            const bool changed = !unlike || !SameImage(*unlike, image);
            if (coloured && changed) break;
            Pause(250);
        } while (std::chrono::steady_clock::now() < end);
        Pause(300);
        image = bk_journey::GrabWindow(main);
        bk_journey::SaveShot(image, artefacts, name);
        return image;
    }
    // Clicks the location bar's n-th button of `colour` (counted from the
    // left on the lowest row of such buttons).
    void ClickLocationButton(int n, int r, int g, int b) {
        std::vector<std::pair<int, int>> found;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            found = Buttons(bk_journey::GrabWindow(main), r, g, b);
            if (!found.empty()) break;
            Pause(250);
        } while (std::chrono::steady_clock::now() < end);
        ASSERT_FALSE(found.empty()) << "no location-bar buttons";
        int lowest = 0;
        for (auto& p : found) lowest = std::max(lowest, p.second);
        std::vector<int> xs;
        for (auto& p : found)
            if (p.second == lowest) xs.push_back(p.first);
        std::sort(xs.begin(), xs.end());
        ASSERT_LT(n, static_cast<int>(xs.size()));
        Click(main, xs[n] + 8, lowest + 8);
        Pause(300);
    }

    // Clicks the main toolbar `dx` pixels right of the Run button's picture
    // (Previous +59, Next +96).
    void ClickMainToolbar(int dx) {
        const wxImage image = bk_journey::GrabWindow(main);
        auto found = Buttons(image, 0, 120, 40);
        ASSERT_FALSE(found.empty()) << "no Run button";
        Click(main, found[0].first + dx, found[0].second + 8);
        Pause(300);
    }
    // Clicks at (x, y) of the window, then moves the pointer off the
    // program, so no tooltip covers the next screenshot.
    void Click(const std::string& window, int x, int y) {
        Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
              " click 1 mousemove 1270 1010");
        Pause(500);
    }
    static bool SameImage(const wxImage& a, const wxImage& b) {
        return a.IsOk() && b.IsOk() && a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
               std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
    }

    // Analysis > Run RENDAL on a modified document: Yes at the save
    // reminder (a document without a file is named `saveAs` in the Save As
    // dialog), through the stiff-layer wizard, then the backcalculation
    // program, closed once it has finished. Unless `modified`, the document
    // may have been saved since it last changed, and then nothing reminds.
    void RunRendal(const std::string& saveAs, const std::string& shot, bool modified = true) {
        Menu("alt+a r");
        const std::string reminder = modified ? Window("Reminder") : FindWindow("^Reminder$", 3000);
        if (modified) {
            ASSERT_FALSE(reminder.empty()) << "no save reminder";
        }
        if (!reminder.empty()) Keys(reminder, "Return");
        if (!saveAs.empty()) ChooseFile("Save As", saveAs, false);
        const std::string stiff = Window("Stiff Layer");
        ASSERT_FALSE(stiff.empty()) << "no stiff-layer wizard";
        Pause(500);
        bk_journey::SaveShot(bk_journey::GrabWindow(stiff), artefacts, shot + "_stiff_layer");
        Keys(stiff, "Return");  // Finish: no stiff layer
        const std::string finished = FindWindow("^Finished$", 120000);
        ASSERT_FALSE(finished.empty()) << "the backcalculation did not finish";
        bk_journey::SaveShot(bk_journey::GrabWindow(finished), artefacts, shot + "_finished");
        Keys(finished, "Return");
        const std::string rendal = FindWindow(" - Rendal$", 5000);
        ASSERT_FALSE(rendal.empty()) << "no backcalculation window";
        bk_journey::SaveShot(bk_journey::GrabWindow(rendal), artefacts, shot + "_rendal");
        // Done once the main program has collected the program, and so
        // recorded the run, not when its window has gone.
        ASSERT_TRUE(zk::test::CloseEngine(rendal, zelkor.Pid(), "rendal")) << "the backcalculation program stayed";
    }

    static constexpr const char* kProgram = ZELKOR_BIN_DIR "/zelkor";
    zk::ScratchDir dir;
    zk::ChildProcess zelkor;
    std::string artefacts, browser, fwd, main;
};

TEST_F(BackcalcJourney, FromAnFwdFileToModuliAlongTheRoad) {
    // New > Backcalculation.
    const std::string chooser = Window("New");
    ASSERT_FALSE(chooser.empty()) << "no \"New\" list";
    Keys(chooser, "Down Down Return");
    main = Window("Zelkor");
    ASSERT_FALSE(main.empty());
    Pause(1000);
    Shot("journey_0_new");

    // The data sheet, a wizard for a new document: a route on the Job
    // Title page, then through the pages to Finish.
    Keys(main, "ctrl+d");
    const std::string sheet = Window("Rendal Data Setting");
    ASSERT_FALSE(sheet.empty()) << "no data sheet";
    Pause(500);
    Type(sheet, "CS 0914-04");
    Keys(sheet, "Tab Tab Tab");
    Type(sheet, "SH 6 northbound");
    bk_journey::SaveShot(bk_journey::GrabWindow(sheet), artefacts, "journey_1_sheet_title");
    for (int page = 0; page < 4; ++page) {
        Keys(sheet, "alt+n");
        Pause(600);
    }
    bk_journey::SaveShot(bk_journey::GrabWindow(sheet), artefacts, "journey_1_sheet_last");
    Keys(sheet, "Return");
    ASSERT_TRUE(WindowGone("^Rendal Data Setting$", 10000)) << "the sheet did not finish";

    // Analysis > Import Deflection Data...: the FWD file of the road.
    Menu("alt+a i");
    ChooseFile("Open", fwd);
    wxImage profile = Shot("journey_2_profile", 0, 0, 255, 300);
    EXPECT_GT(bk_journey::CountColour(profile, 0, 0, 255), 300) << "no profile line";

    // The individual basins (location bar, second blue button), then the
    // next location's basin (main toolbar Next).
    ClickLocationButton(1, 0, 60, 160);
    wxImage basin = Shot("journey_3_basin", 0, 255, 0, 200, &profile);
    EXPECT_GT(bk_journey::CountColour(basin, 0, 255, 0), 200) << "no basin curve";
    EXPECT_GT(bk_journey::CountColour(basin, 255, 0, 0), 50) << "no readings marked";
    ClickMainToolbar(96);  // Next
    wxImage next = Shot("journey_3_basin_next", 0, 255, 0, 200, &basin);
    EXPECT_GT(bk_journey::CountColour(next, 0, 255, 0), 200) << "no basin curve";
    EXPECT_FALSE(SameImage(basin, next)) << "Next showed the same basin";

    // Delete reading (location bar, first red button): the fourth sensor.
    ClickLocationButton(0, 170, 30, 30);
    const std::string del = Window("Delete Reading");
    ASSERT_FALSE(del.empty()) << "no Delete Reading dialog";
    Pause(500);
    Click(del, 40, 131);  // Sensor 3
    bk_journey::SaveShot(bk_journey::GrabWindow(del), artefacts, "journey_4_delete_chosen");
    Click(del, 159, 245);  // Delete
    bk_journey::SaveShot(bk_journey::GrabWindow(del), artefacts, "journey_4_delete");
    Click(del, 78, 303);  // OK
    ASSERT_TRUE(WindowGone("^Delete Reading$", 10000)) << "the dialog did not close";
    wxImage deleted = Shot("journey_4_basin_deleted", 0, 255, 0, 200, &next);
    EXPECT_FALSE(SameImage(next, deleted)) << "the curve did not change without the reading";
    // Discard Deletion (second red button) lists what was deleted; Cancel.
    ClickLocationButton(1, 170, 30, 30);
    const std::string discard = Window("Discard Deletion");
    ASSERT_FALSE(discard.empty()) << "no Discard Deletion dialog";
    Pause(500);
    bk_journey::SaveShot(bk_journey::GrabWindow(discard), artefacts, "journey_4_discard");
    Keys(discard, "Escape");
    ASSERT_TRUE(WindowGone("^Discard Deletion$", 10000)) << "the dialog did not close";

    // Analysis > Run RENDAL: saved first (a new document), the stiff-layer
    // wizard, then the backcalculation program, closed once it finished.
    RunRendal(dir.File("road.bkd"), "journey_5");
    Shot("journey_5_after_run");
    std::ifstream plt(dir.File("road.plt"));
    ASSERT_TRUE(plt.good()) << "no plot data";

    // View > Plot Results...: the moduli along the road and their
    // distributions over the twelve locations.
    struct Plot {
        const char* keys;
        const char* name;
        int r, g, b;  // a line colour it must show
    } plots[] = {
        {"alt+v p m a", "journey_6_moduli_variation", 0, 255, 0},
        {"alt+v p m s", "journey_6_layer_moduli", 0, 0, 255},
        {"alt+v p c a", "journey_6_cdf_ac_modulus", 0, 0, 255},
        {"alt+v p c p", "journey_6_cdf_peak_deflection", 0, 0, 255},
    };
    for (const Plot& p : plots) {
        Menu(p.keys);
        const wxImage image = Shot(p.name, p.r, p.g, p.b, 150);
        EXPECT_GT(bk_journey::CountColour(image, p.r, p.g, p.b), 150) << p.name;
        EXPECT_TRUE(FindWindow("^(Invalid selection|Run time error)$", 200).empty()) << p.name;
    }

    // View > Results... > Output: the report in the text browser.
    Menu("alt+v r o");
    for (int i = 0; i < 100 && !std::ifstream(dir.File("browsed")).good(); ++i) Pause(100);
    Pause(200);
    std::ifstream browsed(dir.File("browsed"));
    std::string shown;
    std::getline(browsed, shown);
    EXPECT_EQ(shown, dir.File("road.bko"));
}

// The backcalculation example a new user opens: its survey imported, the
// run, and the moduli along the road with their distribution.
TEST_F(BackcalcJourney, TheExampleOpensRunsAndPlots) {
    if (zelkor.Running()) {
        zelkor.Terminate();
        zelkor.Wait();
    }
    const std::string examples = ZELKOR_SOURCE_DIR "/examples/";
    std::string bkd;
    for (const char* f : {"route9_backcalc.bkd", "route9_survey.fwd"}) {
        std::ifstream in(examples + f, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << f;
        const std::string path = dir.Write(f, bytes);
        if (bkd.empty()) bkd = path;
    }
    ASSERT_TRUE(zelkor.Start(kProgram, {bkd}, dir.Path()));
    main = Window("Zelkor");
    ASSERT_FALSE(main.empty());
    Pause(1000);

    Menu("alt+a i");
    ChooseFile("Open", dir.File("route9_survey.fwd"));
    const wxImage profile = Shot("example_1_profile", 0, 0, 255, 300);
    EXPECT_GT(bk_journey::CountColour(profile, 0, 0, 255), 300) << "no profile line";

    ClickLocationButton(1, 0, 60, 160);  // individual basins
    const wxImage basin = Shot("example_2_basin", 0, 255, 0, 200, &profile);
    EXPECT_GT(bk_journey::CountColour(basin, 0, 255, 0), 200) << "no basin curve";

    RunRendal(std::string(), "example_3");
    std::ifstream plt(dir.File("route9_backcalc.plt"));
    ASSERT_TRUE(plt.good()) << "no plot data";

    Menu("alt+v p m a");
    const wxImage moduli = Shot("example_4_moduli_variation", 0, 255, 0, 150);
    EXPECT_GT(bk_journey::CountColour(moduli, 0, 255, 0), 150) << "no layer-1 line";
    Menu("alt+v p c a");
    const wxImage cdf = Shot("example_5_cdf_ac_modulus", 0, 0, 255, 150, &moduli);
    EXPECT_GT(bk_journey::CountColour(cdf, 0, 0, 255), 150) << "no distribution";
    EXPECT_TRUE(FindWindow("^(Invalid selection|Run time error)$", 200).empty());
}

// The example survey with one centre reading that cannot be read ("ERR" in
// the second drop of location 0), imported and backcalculated in the
// program: the import names the field (in its message and the error log),
// and the moduli are those of the clean survey (within 5 %), where before
// a 0 averaged into the basin gave the first layer twice its modulus.
TEST_F(BackcalcJourney, AnUnreadableReadingIsNamedAndLeftOut) {
    if (zelkor.Running()) {
        zelkor.Terminate();
        zelkor.Wait();
    }
    // The error log goes to the installation folder: here, the scratch one.
    dir.Write("zelkor.ini",
              "[Preferences]\nTextBrowser=" + browser + "\n[Program_Info]\nExe_Directory=" + dir.Path() + "\n");
    const std::string examples = ZELKOR_SOURCE_DIR "/examples/";
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string bkd = dir.Write("route9_backcalc.bkd", read(examples + "route9_backcalc.bkd"));
    std::string survey = read(examples + "route9_survey.fwd");
    dir.Write("clean.fwd", survey);
    const std::string good = "9030.0   18.01";
    const std::size_t at = survey.find(good);
    ASSERT_NE(at, std::string::npos);
    survey.replace(at + good.size() - 5, 5, "  ERR");
    dir.Write("damaged.fwd", survey);

    ASSERT_TRUE(zelkor.Start(kProgram, {bkd}, dir.Path()));
    main = Window("Zelkor");
    ASSERT_FALSE(main.empty());
    Pause(1000);

    const auto importAndRun = [&](const std::string& fwdName, const std::string& shot, PlotData& out) {
        Menu("alt+a i");
        ChooseFile("Open", dir.File(fwdName));
        if (fwdName == "damaged.fwd") {
            const std::string note = Window("Note");
            ASSERT_FALSE(note.empty()) << "the unreadable reading was not reported";
            bk_journey::SaveShot(bk_journey::GrabWindow(note), artefacts, shot + "_note");
            Keys(note, "Return");
            ASSERT_TRUE(WindowGone("^Note$", 5000));
        }
        Shot(shot + "_profile", 0, 0, 255, 300);
        ClickLocationButton(1, 0, 60, 160);  // individual basins
        RunRendal(std::string(), shot);
        std::string error;
        ASSERT_TRUE(ReadPlotDataFile(dir.File("route9_backcalc.plt"), 2, out, &error)) << error;
    };
    PlotData clean, damaged;
    importAndRun("clean.fwd", "unreadable_1_clean", clean);
    const std::string log = read(dir.File("error.log"));
    importAndRun("damaged.fwd", "unreadable_2_damaged", damaged);
    const std::string damagedLog = read(dir.File("error.log"));
    EXPECT_NE(damagedLog, log);
    EXPECT_NE(damagedLog.find("   0             0         2       sensor 0 deflection \"ERR\""), std::string::npos)
        << damagedLog;
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(clean.records[k].analysed && damaged.records[k].analysed) << k;
        for (int i = 0; i < 3; ++i) {
            const float e = clean.records[k].moduli[i];
            EXPECT_NEAR(damaged.records[k].moduli[i], e, 0.05f * e) << "location " << k << " layer " << i + 1;
        }
    }
    EXPECT_TRUE(FindWindow("^(Invalid selection|Run time error)$", 200).empty());
}

// A survey of sixty locations whose 60-in sensor gave no reading ("ERR" at
// every drop) and whose location 37 has "ERR" for the temperature of its
// first drop: imported into the example document and run as individual,
// representative and average basins. Every run completes; the report shows
// the sensor missing with weight 0 and location 37 at the temperature of its
// readable drops; the moduli are those of the same survey written without
// that sensor and with the temperature readable (within 1 %). Before, the
// sixty missing readings were sixty deletions, and no run carried them.
TEST_F(BackcalcJourney, ADeadSensorAndAnUnreadableTemperatureAreLeftOut) {
    if (zelkor.Running()) {
        zelkor.Terminate();
        zelkor.Wait();
    }
    constexpr int kLocations = 60;
    constexpr int kErrAt = 37;
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string bkd =
        dir.Write("route9_backcalc.bkd", read(ZELKOR_SOURCE_DIR "/examples/route9_backcalc.bkd"));
    bk_journey::RoadOptions dead;
    dead.locations = kLocations;
    dead.deadOuterSensor = "ERR";
    dead.unreadableTemperatureAt = kErrAt;
    dir.Write("dead.fwd", bk_journey::RoadFile(dead));
    bk_journey::RoadOptions without;
    without.locations = kLocations;
    without.withoutOuterSensor = true;
    dir.Write("without.fwd", bk_journey::RoadFile(without));

    ASSERT_TRUE(zelkor.Start(kProgram, {bkd}, dir.Path()));
    main = Window("Zelkor");
    ASSERT_FALSE(main.empty());
    Pause(1000);

    struct Basin {
        const char* name;
        int button;           // on the location bar
        const char* heading;  // of the report's location block
        int records;          // of the plot data
    };
    const Basin basins[] = {
        {"individual", 1, "          Test Location  38", kLocations},
        {"representative", 2, "          Backcalculated at test location ", 1},
        {"average", 3, "          Backcalculated from average basin of test locations ", 1},
    };
    const auto importAndRun = [&](const std::string& fwdName, std::vector<PlotData>& plots,
                                  std::vector<std::string>& reports) {
        Menu("alt+a i");
        ChooseFile("Open", dir.File(fwdName));
        const std::string stem = fwdName == "dead.fwd" ? "dead_sensor" : "dead_sensor_reference";
        // The import's note of what it could not read; for the survey without
        // the sensor, the warning that the document's sensors changed.
        const std::string note = FindWindow("^(Note|Warning)$", 5000);
        if (fwdName == "dead.fwd") {
            ASSERT_FALSE(note.empty()) << "the readings that cannot be read were not reported";
        }
        if (!note.empty()) {
            bk_journey::SaveShot(bk_journey::GrabWindow(note), artefacts, stem + "_0_note");
            Keys(note, "Return");
            ASSERT_TRUE(WindowGone("^(Note|Warning)$", 5000));
        }
        Shot(stem + "_1_profile", 0, 0, 255, 300);
        for (const Basin& b : basins) {
            ClickLocationButton(b.button, 0, 60, 160);
            Shot(stem + "_2_" + b.name + "_basin", 0, 255, 0, 200);
            EXPECT_TRUE(FindWindow("^(Warning|Run time error|Too many deletions)$", 500).empty()) << b.name;
            RunRendal(std::string(), stem + "_3_" + b.name, false);
            PlotData plot;
            std::string error;
            EXPECT_TRUE(ReadPlotDataFile(dir.File("route9_backcalc.plt"), b.records, plot, &error))
                << b.name << ": " << error;
            plots.push_back(plot);
            reports.push_back(read(dir.File("route9_backcalc.bko")));
            EXPECT_NE(reports.back().find(b.heading), std::string::npos) << b.name;
        }
    };
    std::vector<PlotData> got, want;
    std::vector<std::string> reports, referenceReports;
    importAndRun("dead.fwd", got, reports);
    importAndRun("without.fwd", want, referenceReports);
    ASSERT_EQ(got.size(), 3u);
    ASSERT_EQ(want.size(), 3u);

    for (std::size_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(basins[b].name);
        // The dead sensor: weight 0 and no reading in every location block.
        int rows = 0;
        std::istringstream report(reports[b]);
        for (std::string line; std::getline(report, line);)
            rows += line.rfind("             7         60.0    0.0     missing", 0) == 0;
        EXPECT_EQ(rows, basins[b].records) << reports[b];
        EXPECT_EQ(reports[b].find("deleted"), std::string::npos);
        ASSERT_GE(got[b].records.size(), static_cast<std::size_t>(basins[b].records));
        for (int k = 0; k < basins[b].records; ++k) {
            ASSERT_TRUE(got[b].records[k].analysed && want[b].records[k].analysed) << k;
            for (int i = 0; i < 3; ++i) {
                const float e = want[b].records[k].moduli[i];
                EXPECT_NEAR(got[b].records[k].moduli[i], e, 0.01f * e) << "location " << k << " layer " << i + 1;
            }
        }
    }
    // Location 37 (38 in the report) at the temperature of its readable
    // drops, 70 + 0.2 x 37 F, as in the survey whose every drop reads it.
    for (const std::string* r : {&reports[0], &referenceReports[0]}) {
        const std::size_t block = r->find("          Test Location  38\n");
        ASSERT_NE(block, std::string::npos);
        EXPECT_EQ(r->find("Temperature            :      77.40", block), r->find("Temperature", block)) << *r;
    }
    EXPECT_TRUE(FindWindow("^(Invalid selection|Run time error)$", 200).empty());
}

}  // namespace
