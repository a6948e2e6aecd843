// The two design kinds in build/bin/zelkor as an engineer meets them:
// an AASHTO design from New through the data sheet and the design dialog
// to the report on screen; a Mechanistic Design overlay from New through
// its data sheet and the overlay program to the thickness read back and
// the report; a design that finds no thickness; a backcalculation's layers
// and moduli carried into a Mechanistic Design and designed; the overlay
// example over a rigid bottom with the roadbed thickness given; a refused
// reliability met by keyboard; and the examples opening and designing. Screenshots of each step are kept in
// screenshots/ for a person to look at.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "platform/ftnio.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/engines/doriviz/doriviz_test_util.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using zk::test::ZelkorSession;

// The text browser of the journeys: shows the file in a window of its own.
const char* const kViewer = "/usr/bin/xmessage";

std::string Profile() {
    return ::access(kViewer, X_OK) == 0 ? std::string("[Preferences]\nTextBrowser=") + kViewer + " -file\n"
                                        : std::string();
}

template <typename Data>
bool Load(const std::string& path, Data& d) {
    try {
        zk::Archive ar = zk::Archive::ForLoadingFile(path);
        d.Serialize(ar);  // no version to compare: the test's document has none
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <typename Data>
void Store(const std::string& path, Data& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    ASSERT_TRUE(zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size()));
}

std::string Read(const std::string& path) { return zk::test::ReadFile(path); }

// A window of any program on the display (the overlay program is not the
// main program's process), waiting up to `ms`.
std::string AnyWindow(const std::string& title, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        const std::string ids = zk::test::Shell("xdotool search --all --onlyvisible --name '^" + title + "$'");
        if (!ids.empty()) return ids.substr(0, ids.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return std::string();
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// Lets a window show what a key or click changed.
void Settle(int ms = 700) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A click at a point of a window (pixels from its top left corner).
void Click(const std::string& window, int x, int y, int times = 1) {
    zk::test::Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                    " click --repeat " + std::to_string(times) + " 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// The overlay program's run as the user sees it: its message boxes
// answered in the order they come (a failure says why, then its outcome
// under "Error"; a design that completed ends under "Finished"),
// a screenshot at each, then its window closed with File > Exit, done once
// the main program has collected it (and so recorded the run). `title` is
// its window's title ("<file> - Doriviz"). The main program waits for it
// meanwhile, so every box on the screen is the overlay program's. Returns
// the boxes' titles as met.
std::vector<std::string> AnswerOverlayProgram(ZelkorSession& z, const std::string& title, const std::string& shot) {
    std::vector<std::string> met;
    const std::string window = AnyWindow(title, 20000);
    EXPECT_FALSE(window.empty()) << "the overlay program's window did not show";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto outcome = [&] { return !met.empty() && (met.back() == "Finished" || met.back() == "Error"); };
    while (std::chrono::steady_clock::now() < end && !outcome()) {
        for (const char* box : {"Run time error", "Finished", "Error"}) {
            const std::string id = AnyWindow(box, 0);
            if (id.empty()) continue;
            met.push_back(box);
            Settle(300);
            z.Keep(shot + "-" + std::to_string(met.size()));
            zk::test::Keys(id, "Return");
            Settle(300);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(outcome()) << "no outcome message";
    EXPECT_TRUE(z.CloseEngine(window, "doriviz")) << "the program did not end";
    return met;
}

class DesignJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

// ---- AASHTO: New, the data sheet, Design, Accept, the report ----

TEST_F(DesignJourney, AashtoNewDataSheetDesignAcceptAndTheReport) {
    ZelkorSession z({}, Profile());
    ASSERT_TRUE(z.ChooseNew(0));
    z.WaitForSplash();
    const std::string asd = z.Scratch().File("route 59.asd");

    // Analysis > Data...: the Job Title page alone, as tabs.
    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window("AASHTO Data Setting");
    ASSERT_FALSE(sheet.empty());
    z.Type(sheet, "CS 0059-01");  // Control Section, the first field
    z.Keep("aashto-1-data-sheet");
    z.Keys(sheet, "Return");
    ASSERT_TRUE(z.Gone("AASHTO Data Setting"));
    Settle();  // the main window has the focus back

    // Analysis > Design: the reminder, Save As, then the design dialog.
    z.Menu({"&Analysis", "Desi&gn"});
    const std::string reminder = z.Window("Reminder");
    ASSERT_FALSE(reminder.empty()) << "a changed document asks to be saved first";
    z.Keys(reminder, "Return");
    const std::string saveAs = z.Window("Save As");
    ASSERT_FALSE(saveAs.empty());
    z.Keys(saveAs, "ctrl+a");
    z.Type(saveAs, asd);
    z.Keys(saveAs, "Return");
    const std::string design = z.Window("AASHTO Design");
    ASSERT_FALSE(design.empty());
    z.Type(design, "2000000");  // the design ESAL, the first field
    z.Keys(design, "alt+l");    // Calculate
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    z.Keep("aashto-2-design-calculated");
    z.Keys(design, "alt+a");  // Accept Design
    ASSERT_TRUE(z.Gone("AASHTO Design"));

    // Accepted: saved at once with the design and its results flag.
    CAashtoDocData doc;
    ASSERT_TRUE(WaitUntil([&] { return Load(asd, doc) && (doc.m_flags & kFlagResults); }, 5000));
    EXPECT_EQ(doc.m_flags & (kFlagAccepted | kFlagResults), kFlagAccepted | kFlagResults);
    EXPECT_EQ(doc.m_controlSection, "CS 0059-01");
    EXPECT_FLOAT_EQ(doc.m_data.m_esal, 2.0e6f);
    // The base course was the row to design: it holds the calculated
    // thickness now, and the structure carries the required number.
    EXPECT_GT(doc.m_data.m_thickness[2], 0.0f);
    double sn = 0.0;
    for (int row = 0; row <= doc.m_data.m_layerCount; ++row)
        sn += doc.m_data.m_thickness[row] * doc.m_data.m_layerCoefficient[row] * doc.m_data.m_drainage[row];
    EXPECT_GT(sn, 4.6);

    const std::string aso = Read(z.Scratch().File("route 59.aso"));
    EXPECT_NE(aso.find("=== AASHTO Output ==="), std::string::npos);
    EXPECT_NE(aso.find("Control Section: CS 0059-01"), std::string::npos);
    EXPECT_NE(aso.find("AC - Base"), std::string::npos);

    // View > Results: the report in the text browser.
    if (!Profile().empty()) {
        z.Menu({"&View", "&Results"});
        const std::string shown = AnyWindow("xmessage");
        EXPECT_FALSE(shown.empty()) << "the report did not show";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        z.Keep("aashto-3-results");
        if (!shown.empty()) zk::test::Shell("xdotool windowkill " + shown);
    }
    EXPECT_EQ(z.WindowCount("Error"), 0);
}

// ---- Mechanistic Design: New, an overlay in the data sheet, Perform
// Design, the thickness read back, the report ----

// Where the data sheet's fields are, from its top left corner.
constexpr int kEsalX = 344, kEsalY = 87;         // Load/Perf.: Design 18-kip ESAL
constexpr int kAcThickX = 256, kAcThickY = 137;  // Material: layer 1's thickness
// The same sheet as tabs, once confirmed.
constexpr int kMaterialTabX = 272, kMaterialTabY = 27;
constexpr int kBoundaryTabX = 396, kBoundaryTabY = 27;  // with the Boundary page in the sheet
constexpr int kRigidX = 37, kRigidY = 108;               // Boundary: "Rigid"
constexpr int kCancelX = 478, kCancelY = 452;

// The location bar's "Individual basins" button, from the main window's
// top left corner.
constexpr int kBasinsX = 73, kBasinsY = 124;

// Chooses `path` in an open-file dialog (see ZelkorSession::ChooseFile).
void ChooseFile(ZelkorSession& z, const std::string& title, const std::string& path) { z.ChooseFile(title, path, 700); }

// Fills the wizard of a new Mechanistic Design document: the overlay
// design, a design ESAL and, when given, the asphalt layer's thickness;
// Finish.
void FillOverlayWizard(ZelkorSession& z, const std::string& esal, const std::string& acThickness) {
    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window("Doriviz Data Setting");
    ASSERT_FALSE(sheet.empty());
    // Job Title: through the seven fields (one Tab each, the Region box
    // too) to the design choice.
    Settle();
    z.Keys(sheet, "Tab Tab Tab Tab Tab Tab Tab Down");
    z.Keep("design-1-job-title");
    z.Keys(sheet, "Return");  // Next
    Settle();
    Click(sheet, kEsalX, kEsalY);
    z.Type(sheet, esal);
    z.Keep("design-2-load");
    z.Keys(sheet, "Return");  // Next
    Settle();
    if (!acThickness.empty()) {
        Click(sheet, kAcThickX, kAcThickY, 3);
        z.Keys(sheet, "ctrl+a");
        z.Type(sheet, acThickness);
        z.Keys(sheet, "Tab");
    }
    z.Keep("design-3-material");
    z.Keys(sheet, "Return");  // Finish
    ASSERT_TRUE(z.Gone("Doriviz Data Setting"));
    Settle();
}

// Analysis > Perform Design of a document not saved yet: Yes at the
// reminder, the file named `mdd` in Save As, then the overlay program
// answered. The boxes of the program as met.
std::vector<std::string> PerformDesignSavingAs(ZelkorSession& z, const std::string& mdd, const std::string& shot) {
    z.Menu({"&Analysis", "&Perform Design"});
    const std::string reminder = z.Window("Reminder");
    EXPECT_FALSE(reminder.empty()) << "a changed document asks to be saved first";
    z.Keys(reminder, "Return");
    const std::string saveAs = z.Window("Save As");
    EXPECT_FALSE(saveAs.empty());
    if (saveAs.empty()) return {};
    z.Keys(saveAs, "ctrl+a");
    z.Type(saveAs, mdd);
    z.Keys(saveAs, "Return");
    const std::string name = mdd.substr(mdd.rfind('/') + 1);
    return AnswerOverlayProgram(z, name + " - Doriviz", shot);
}

// File > Import > Backcalculation of `bkd` into the document in front, with
// the moduli not exceeded at `percent` % of its locations.
void ImportBackcalculation(ZelkorSession& z, const std::string& bkd, const std::string& percent,
                           const std::string& shot) {
    z.Menu({"&File", "&Import", "&Backcalculation"});
    ChooseFile(z, "Open", bkd);
    const std::string moduli = z.Window("Import of moduli");
    ASSERT_FALSE(moduli.empty()) << "a run with results offers its moduli";
    z.Keys(moduli, "ctrl+a");
    z.Type(moduli, percent);
    z.Keep(shot);
    z.Keys(moduli, "Return");
    ASSERT_TRUE(z.Gone("Import of moduli"));
    Settle();
}

TEST_F(DesignJourney, MechanisticDesignNewOverlayPerformDesignAndTheThicknessReadBack) {
    ZelkorSession z({}, Profile());
    ASSERT_TRUE(z.ChooseNew(3));
    z.WaitForSplash();
    const std::string mdd = z.Scratch().File("overlay job.mdd");

    // An overlay on 4 in of asphalt at 390 ksi, 6 in of base and 18 in of
    // subbase, for 2.5 million ESALs.
    FillOverlayWizard(z, "2500000", "4");

    const std::vector<std::string> boxes = PerformDesignSavingAs(z, mdd, "design-4-program");
    EXPECT_EQ(boxes, std::vector<std::string>{"Finished"});

    // Read back: the overlay's thickness is the program's, and the results
    // flag is set.
    CDorivizDocData doc;
    ASSERT_TRUE(WaitUntil([&] { return Load(mdd, doc) && (doc.m_flags & kFlagResults); }, 10000));
    EXPECT_EQ(doc.m_flags, kFlagAccepted | kFlagResults | kDorivizFlagOverlay);
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[1], 4.0f);
    EXPECT_FLOAT_EQ(doc.m_material.m_designEsal, 2.5e6f);
    const float overlay = doc.m_material.m_thickness[0];
    EXPECT_GT(overlay, 0.5f);
    EXPECT_LT(overlay, 30.0f);
    EXPECT_EQ(z.WindowCount("Run time error"), 0);

    // The report says the same thickness.
    const std::string mdo = Read(z.Scratch().File("overlay job.mdo"));
    char line[64];
    std::snprintf(line, sizeof line, "Doriviz thickness is %.2f in.", overlay);
    EXPECT_NE(mdo.find(line), std::string::npos) << mdo;

    // The data sheet shows it: the overlay row's thickness is filled now.
    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window("Doriviz Data Setting");
    ASSERT_FALSE(sheet.empty());
    Settle();
    Click(sheet, kMaterialTabX, kMaterialTabY);
    Settle();
    z.Keep("design-5-thickness-read-back");
    Click(sheet, kCancelX, kCancelY);
    ASSERT_TRUE(z.Gone("Doriviz Data Setting"));

    if (!Profile().empty()) {
        z.Menu({"&View", "&Results"});
        const std::string shown = AnyWindow("xmessage");
        EXPECT_FALSE(shown.empty()) << "the report did not show";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        z.Keep("design-6-results");
        if (!shown.empty()) zk::test::Shell("xdotool windowkill " + shown);
    }
}

// ---- a design that finds no thickness ----

TEST_F(DesignJourney, ADesignWithoutAThicknessLeavesTheResultsFlagClear) {
    zk::test::ScratchDir dir;
    // Confirmed, designed once before (flag 2), and asked for more traffic
    // than 30 in of overlay can carry.
    CDorivizDocData doc;
    doc.SetDefaults();
    doc.m_flags = kFlagAccepted | kFlagResults | kDorivizFlagOverlay;
    doc.m_material.m_designEsal = 1.0e12f;
    const std::string mdd = dir.File("too much.mdd");
    Store(mdd, doc);

    ZelkorSession z({mdd}, Profile());
    z.WaitForSplash();
    z.Menu({"&Analysis", "&Perform Design"});
    const std::vector<std::string> boxes = AnswerOverlayProgram(z, "too much.mdd - Doriviz", "failed-1-program");
    EXPECT_EQ(boxes, (std::vector<std::string>{"Run time error", "Error"}));
    const std::string error = z.Window("Run time error");
    ASSERT_FALSE(error.empty()) << "the main program says the design did not complete";
    z.Keep("failed-2-message");
    z.Keys(error, "Return");

    CDorivizDocData after;
    ASSERT_TRUE(WaitUntil([&] { return Load(mdd, after) && !(after.m_flags & kFlagResults); }, 5000));
    EXPECT_EQ(after.m_flags, kFlagAccepted | kDorivizFlagOverlay);
    EXPECT_FLOAT_EQ(after.m_material.m_thickness[0], 0.5f);
    // Results stays grey: View > Results does nothing.
    z.Menu({"&View", "&Results"});
    EXPECT_TRUE(AnyWindow("xmessage", 1000).empty());
}

// ---- across kinds: a backcalculation's layers and moduli into a
// Mechanistic Design, designed ----

TEST_F(DesignJourney, BackcalculatedLayersAndModuliImportedIntoAnOverlayAndDesigned) {
    zk::test::ScratchDir dir;
    // A backcalculation of four layers over ten locations with its results
    // and their plot data, as its program leaves them.
    CRendalDocData bk;
    bk.SetDefaults();
    bk.m_route = "Route 9";
    bk.m_material.m_layerCount = 4;
    bk.m_material.SetDefaults(0);
    const char* names[] = {"Old AC", "Base", "Subgrade", "Bedrock"};
    const float t[] = {4.5f, 9.0f, 30.0f, 0.0f};
    const float nu[] = {0.35f, 0.40f, 0.45f, 0.30f};
    for (int k = 0; k < 4; ++k) {
        bk.m_material.m_name[k] = names[k];
        bk.m_material.m_thickness[k] = t[k];
        bk.m_material.m_poisson[k] = nu[k];
    }
    bk.m_segmentFirst = 0;
    bk.m_segmentLast = 9;
    bk.m_flags |= kFlagResults;
    const std::string bkd = dir.File("route9 run.bkd");
    Store(bkd, bk);
    // Location i: AC 300 + 20 i ksi, base 30 + i ksi, subgrade 10 + 0.5 i
    // ksi, bedrock 480 + 5 i ksi (all distinct: equal moduli share the
    // highest percent of their run).
    zk::ftn::RecordWriter w;
    std::string plt = w.I(5, 1).Take() + "\n";
    for (int i = 0; i < 10; ++i) {
        w.X(1);
        const double e[5] = {300000.0 + 20000.0 * i, 30000.0 + 1000.0 * i, 10000.0 + 500.0 * i, 480000.0 + 5000.0 * i,
                             0.0};
        for (double v : e) w.F(10, 0, v);
        plt += w.X(1).F(10, 0, 0.0).Take() + "\n";
    }
    dir.Write("route9 run.plt", plt);

    ZelkorSession z({}, Profile());
    ASSERT_TRUE(z.ChooseNew(3));
    z.WaitForSplash();
    // Ten locations: the smallest choice is 10 %, the default; take the
    // median instead.
    ImportBackcalculation(z, bkd, "50", "import-1-moduli");
    const std::string mdd = dir.File("route9 overlay.mdd");
    FillOverlayWizard(z, "2000000", "");
    PerformDesignSavingAs(z, mdd, "import-2-program");

    CDorivizDocData doc;
    ASSERT_TRUE(WaitUntil([&] { return Load(mdd, doc) && (doc.m_flags & kFlagResults); }, 10000));
    EXPECT_EQ(doc.m_route, "Route 9");
    const CDorivizMaterialData& m = doc.m_material;
    ASSERT_EQ(m.m_layerCount, 4);
    // At 50 % of ten locations the modulus is the fifth smallest (the
    // cumulative percent of the j-th smallest is 10 j): 300 + 20 x 4 ksi
    // and so on.
    const float e50[4] = {380000.0f, 34000.0f, 12000.0f, 500000.0f};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m.m_name[k + 1], names[k]);
        EXPECT_NEAR(m.m_modulus[k + 1], e50[k], 0.5);
        EXPECT_FLOAT_EQ(m.m_poisson[k + 1], nu[k]);
        if (k < 3) {
            EXPECT_FLOAT_EQ(m.m_thickness[k + 1], t[k]);
        }
    }
    EXPECT_GT(m.m_thickness[0], 0.0f);  // the overlay designed on them
}

// ---- across kinds, all inside the program: the backcalculation example
// run, then its layers and moduli imported into an overlay design ----

TEST_F(DesignJourney, TheBackcalculationExampleRunThenItsModuliDesignAnOverlay) {
    zk::test::ScratchDir dir;
    const std::string examples = std::string(ZELKOR_BIN_DIR) + "/examples/";
    for (const char* f : {"route9_backcalc.bkd", "route9_survey.fwd"}) {
        const std::string bytes = Read(examples + f);
        ASSERT_FALSE(bytes.empty()) << f;
        dir.Write(f, bytes);
    }
    const std::string bkd = dir.File("route9_backcalc.bkd");
    ZelkorSession z({bkd}, Profile());
    z.WaitForSplash();

    // The survey imported, the backcalculation run (no stiff layer).
    z.Menu({"&Analysis", "&Import Deflection Data..."});
    ChooseFile(z, "Open", dir.File("route9_survey.fwd"));
    Settle(1500);  // the profile of the readings is drawn
    // The individual basins ("I" of the location bar) are what the run
    // backcalculates.
    Click(z.MainWindow(), kBasinsX, kBasinsY);
    Settle(1500);
    z.Keep("run-import-0-basins");
    z.Menu({"&Analysis", "&Run RENDAL"});
    z.Keys(z.Window("Reminder"), "Return");
    const std::string stiff = z.Window("Stiff Layer");
    ASSERT_FALSE(stiff.empty()) << "no stiff-layer wizard";
    Settle(500);
    z.Keys(stiff, "Return");  // Finish: no stiff layer
    const std::string finished = AnyWindow("Finished", 120000);
    ASSERT_FALSE(finished.empty()) << "the backcalculation did not finish";
    zk::test::Keys(finished, "Return");
    const std::string rendal = AnyWindow("route9_backcalc.* - Rendal", 5000);
    ASSERT_TRUE(z.CloseEngine(rendal, "rendal")) << "the backcalculation program did not end";
    CRendalDocData bk;
    ASSERT_TRUE(WaitUntil([&] { return Load(bkd, bk) && (bk.m_flags & kFlagResults); }, 5000))
        << "the backcalculation has no results";

    // The moduli the run wrote for each analysed location (its plot data:
    // a units line, then per location five moduli in columns of 10 after
    // one blank, and a depth).
    const int layers = bk.m_material.m_layerCount;
    const int locations = bk.m_segmentLast - bk.m_segmentFirst + 1;
    std::vector<float> largest(layers, 0.0f);
    {
        const std::string plt = Read(dir.File("route9_backcalc.plt"));
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < plt.size();) {
            const std::size_t end = plt.find('\n', at);
            lines.push_back(plt.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? plt.size() : end + 1;
        }
        ASSERT_GE(static_cast<int>(lines.size()), 1 + locations);
        for (int i = 1; i <= locations; ++i) {
            const float first = std::strtof(lines[i].substr(1, 10).c_str(), nullptr);
            if (first == 0.0f) continue;  // not analysed
            for (int l = 0; l < layers; ++l)
                largest[l] = std::max(largest[l], std::strtof(lines[i].substr(1 + 10 * l, 10).c_str(), nullptr));
        }
    }
    ASSERT_GT(largest[0], 0.0f);

    // A new overlay design takes the run's layers, with the moduli not
    // exceeded at 100 % of the locations: each layer's largest.
    z.Keys(z.MainWindow(), "ctrl+n");
    ASSERT_TRUE(z.ChooseNew(3));
    Settle(1500);
    ImportBackcalculation(z, bkd, "100", "run-import-1-moduli");
    const std::string mdd = dir.File("route9 from run.mdd");
    FillOverlayWizard(z, "2000000", "");
    PerformDesignSavingAs(z, mdd, "run-import-2-program");

    CDorivizDocData doc;
    ASSERT_TRUE(WaitUntil([&] { return Load(mdd, doc) && (doc.m_flags & kFlagResults); }, 10000));
    const CDorivizMaterialData& m = doc.m_material;
    ASSERT_EQ(m.m_layerCount, layers);
    for (int k = 0; k < layers; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m.m_name[k + 1], bk.m_material.m_name[k]);
        EXPECT_FLOAT_EQ(m.m_poisson[k + 1], bk.m_material.m_poisson[k]);
        EXPECT_NEAR(m.m_modulus[k + 1], largest[k], 1.0);
        if (k < layers - 1) {
            EXPECT_FLOAT_EQ(m.m_thickness[k + 1], bk.m_material.m_thickness[k]);
        }
    }
    EXPECT_GT(m.m_thickness[0], 0.0f);
}

// ---- the other way: an overlay design's layers into an AASHTO design ----

TEST_F(DesignJourney, AnOverlayDesignImportedIntoAnAashtoDesign) {
    // The overlay example: 0.5 in of overlay at 390 ksi on 4 in of old
    // asphalt at 390 ksi, base 6 in at 23 ksi, subbase 18 in at 13 ksi,
    // roadbed 5 ksi.
    const std::string mdd = std::string(ZELKOR_BIN_DIR) + "/examples/route9_overlay.mdd";
    ASSERT_TRUE(zk::test::FileExists(mdd));
    ZelkorSession z({}, Profile());
    ASSERT_TRUE(z.ChooseNew(0));
    z.WaitForSplash();
    z.Menu({"&File", "&Import", "Mechanistic &Design"});
    ChooseFile(z, "Open", mdd);

    const std::string asd = z.Scratch().File("from overlay.asd");
    z.Menu({"&File", "Save &As..."});
    const std::string saveAs = z.Window("Save As");
    ASSERT_FALSE(saveAs.empty());
    z.Keys(saveAs, "ctrl+a");
    z.Type(saveAs, asd);
    z.Keys(saveAs, "Return");
    CAashtoDocData doc;
    ASSERT_TRUE(WaitUntil([&] { return Load(asd, doc); }, 5000));
    z.Keep("import-aashto-from-overlay");
    EXPECT_EQ(doc.m_route, "Route 9");
    const CAASHTOData& r = doc.m_data;
    ASSERT_EQ(r.m_layerCount, 4);
    // The overlay and the old asphalt make one first layer: 4.5 in at the
    // weighted 390 ksi in all three courses.
    EXPECT_FLOAT_EQ(r.m_thickness[0], 4.5f);
    for (int row = 0; row < 3; ++row) EXPECT_FLOAT_EQ(r.m_modulus[row], 390000.0f);
    EXPECT_FLOAT_EQ(r.m_thickness[3], 6.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[3], 23000.0f);
    EXPECT_FLOAT_EQ(r.m_thickness[4], 18.0f);
    EXPECT_FLOAT_EQ(r.m_modulus[4], 13000.0f);
    EXPECT_FLOAT_EQ(doc.RoadbedModulus(), 5000.0f);
    EXPECT_EQ(r.m_name[0], "AC");
    EXPECT_EQ(r.m_name[3], "Roadbed");
}

// ---- a rigid bottom under the overlay example, with a 100-in roadbed ----

// The overlay thickness at which the smaller of the two lives, computed
// straight from the layered-elastic solution of `in` (no input file, no
// program), first reaches the design ESAL: 1-in steps up from the start
// thickness (the rut model turns over at thick asphalt, so the first
// crossing is the design), then bisection in double precision.
double IndependentThickness(const DorivizDesignInput& in) {
    auto carries = [&in](double t) { return doriviz_test::IndependentLives(in, t).Min() >= in.designEsal; };
    double lo = in.startThickness;
    if (carries(lo)) return lo;
    double hi = lo + 1.0;
    while (!carries(hi)) {
        lo = hi;
        hi += 1.0;
        if (hi > in.maxThickness) return NAN;
    }
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (carries(mid) ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

// The solver's record of an English overlay document, built here from the
// document's rows: row i is the document's layer i + 1.
DorivizDesignInput OverlayInputOf(const CDorivizDocData& d) {
    const CDorivizMaterialData& m = d.m_material;
    DorivizDesignInput in;
    in.layerCount = m.m_layerCount;
    in.rigidBottom = d.m_bottomType == 1;
    for (int i = 0; i < m.m_layerCount; ++i) {
        in.thickness[i] = m.m_thickness[i + 1];
        in.modulus[i] = m.m_modulus[i + 1];
        in.poisson[i] = m.m_poisson[i + 1];
    }
    in.startThickness = 0.5f;
    in.designModulus = m.m_modulus[0];
    in.designPoisson = m.m_poisson[0];
    in.wheelLoad = m.m_wheelLoad;
    in.tirePressure = m.m_tirePressure;
    in.viscosity = m.m_viscosity;
    in.airTemperature = m.m_airTemperature;
    in.designEsal = m.m_designEsal;
    in.fatigueDamage = m.m_fatigueDamage;
    in.rutDepth = m.m_rutDepth;
    in.rigidModulus = d.m_rigidModulus;
    in.rigidPoisson = d.m_rigidPoisson;
    in.maxThickness = 30.0f;
    return in;
}

// The example overlay made rigid-bottomed on the Boundary page, with a
// 100-in roadbed given on the Material Properties page (OK first refused
// until it is), then designed: the thickness stored is the one of a 100-in
// roadbed over the rigid layer, not of a 1-in one. The thickness of the
// 100-in roadbed is checked against the lives computed straight from the
// layered-elastic library with this test's own input record.
TEST_F(DesignJourney, ARigidBottomOverlayDesignUsesTheRoadbedThicknessGiven) {
    zk::test::ScratchDir dir;
    const std::string mdd = dir.File("route9_rigid.mdd");
    ASSERT_TRUE(zk::WriteFileAtomically(mdd, Read(std::string(ZELKOR_BIN_DIR) + "/examples/route9_overlay.mdd")));
    ZelkorSession z({mdd}, Profile());
    z.WaitForSplash();
    z.Menu({"&Analysis", "&Advanced", "&Boundary"});  // the Boundary page joins the sheet
    Settle();
    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window("Doriviz Data Setting");
    ASSERT_FALSE(sheet.empty());
    Settle();
    // The Boundary tab and its "Rigid" button.
    Click(sheet, kBoundaryTabX, kBoundaryTabY);
    Settle();
    Click(sheet, kRigidX, kRigidY);
    Settle();
    z.Keep("rigid-1-boundary");
    // OK: the roadbed's thickness is asked for, where it is typed.
    z.Keys(sheet, "Return");
    const std::string asked = z.Window("Input error");
    ASSERT_FALSE(asked.empty()) << "OK is refused without the roadbed's thickness";
    z.Keep("rigid-2-asked");
    z.Keys(asked, "Return");
    Settle();
    z.Keep("rigid-3-material");
    z.Keys(sheet, "ctrl+a");
    z.Type(sheet, "100");
    z.Keys(sheet, "Tab");
    Settle();
    z.Keep("rigid-4-roadbed-given");
    z.Keys(sheet, "Return");
    ASSERT_TRUE(z.Gone("Doriviz Data Setting"));
    Settle();

    z.Menu({"&Analysis", "&Perform Design"});
    const std::string reminder = z.Window("Reminder");
    ASSERT_FALSE(reminder.empty()) << "the changed document asks to be saved first";
    z.Keys(reminder, "Return");
    EXPECT_EQ(AnswerOverlayProgram(z, "route9_rigid.mdd - Doriviz", "rigid-5-program"),
              std::vector<std::string>{"Finished"});
    CDorivizDocData doc;
    ASSERT_TRUE(WaitUntil([&] { return Load(mdd, doc) && (doc.m_flags & kFlagResults); }, 10000));
    ASSERT_EQ(doc.m_bottomType, 1);
    ASSERT_EQ(doc.m_material.m_layerCount, 4);
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[4], 100.0f);
    const float designed = doc.m_material.m_thickness[0];

    DorivizDesignInput in = OverlayInputOf(doc);
    const double t100 = IndependentThickness(in);
    in.thickness[3] = 1.0f;
    const double t1 = IndependentThickness(in);
    // The two roadbeds give designs far apart, and the program's is the
    // 100-in one, to the solver's tolerance (0.01 in and 0.1 %) and the
    // six digits of its input file.
    const double tol = 0.01 + 0.001 * t100 + 0.002;
    ASSERT_TRUE(std::isfinite(t100) && std::isfinite(t1)) << t100 << " " << t1;
    EXPECT_GT(std::fabs(t100 - t1), 10 * tol) << t100 << " " << t1;
    EXPECT_NEAR(designed, t100, tol) << "the 1-in roadbed gives " << t1;
    const std::string mdo = Read(dir.File("route9_rigid.mdo"));
    char line[64];
    std::snprintf(line, sizeof line, "Doriviz thickness is %.2f in.", designed);
    EXPECT_NE(mdo.find(line), std::string::npos) << mdo;
}

// ---- the AASHTO design dialog by keyboard ----

// The program's windows titled `title`, by id.
std::vector<std::string> WindowsTitled(ZelkorSession& z, const std::string& title) {
    const std::string ids = zk::test::Shell("xdotool search --all --onlyvisible --pid " + std::to_string(z.Pid()) +
                                            " --name '^" + title + "$'");
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < ids.size()) {
        const std::size_t nl = ids.find('\n', at);
        const std::string id = ids.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? ids.size() : nl + 1;
        if (!id.empty()) out.push_back(id);
    }
    return out;
}

// Boxes titled `title` that were not there `before`, answered with Return
// as they come within `ms`: how many there were.
int AnswerBoxes(ZelkorSession& z, const std::string& title, std::vector<std::string> before, int ms,
                const std::string& shot) {
    int boxes = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        for (const std::string& id : WindowsTitled(z, title)) {
            if (std::find(before.begin(), before.end(), id) != before.end()) continue;
            before.push_back(id);
            ++boxes;
            z.Keep(shot + "-box-" + std::to_string(boxes));
            zk::test::Keys(id, "Return");
            Settle(300);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return boxes;
}

// By keyboard: a percentage typed as the share of commercial vehicles on
// the ESAL page is refused as a fraction of 1; a reliability outside
// 0..100 met by Calculate's key (Alt+L) is refused with one message, and
// the field shows its last value again; Calculate then designs with it.
TEST_F(DesignJourney, AnAashtoDesignRefusesImpossibleInputsByKeyboardOnce) {
    zk::test::ScratchDir dir;
    const std::string asd = dir.File("route9_aashto.asd");
    ASSERT_TRUE(zk::WriteFileAtomically(asd, Read(std::string(ZELKOR_BIN_DIR) + "/examples/route9_aashto.asd")));
    ZelkorSession z({asd}, Profile());
    z.WaitForSplash();

    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window("AASHTO Data Setting");
    ASSERT_FALSE(sheet.empty());
    Settle();
    z.Keys(sheet, "ctrl+Next");  // the ESAL tab, at its first field
    Settle();
    z.Keys(sheet, "Tab ctrl+a");  // from Average Daily Traffic to % Commercial
    z.Type(sheet, "10");
    z.Keep("aashto-share-1-typed");
    z.Keys(sheet, "Tab");
    const std::string share = z.Window("Input error");
    ASSERT_FALSE(share.empty()) << "10 % typed as 10 is refused";
    Settle(300);
    z.Keep("aashto-share-2-refused");
    z.Keys(share, "Return");
    Settle();
    z.Keep("aashto-share-3-back");
    z.Keys(sheet, "Escape");
    ASSERT_TRUE(z.Gone("AASHTO Data Setting"));
    Settle();
    CAashtoDocData kept;
    ASSERT_TRUE(Load(asd, kept));
    EXPECT_FLOAT_EQ(kept.m_commercial, 0.10f);

    z.Menu({"&Analysis", "Desi&gn"});
    const std::string design = z.Window("AASHTO Design");
    ASSERT_FALSE(design.empty());
    Settle();
    // From the ESAL field through Pi and Pt to the reliability.
    z.Keys(design, "Tab Tab Tab ctrl+a");
    z.Type(design, "150");
    z.Keep("aashto-keyboard-1-typed");
    const std::vector<std::string> before = WindowsTitled(z, "Input error");
    z.Keys(design, "alt+l");
    EXPECT_EQ(AnswerBoxes(z, "Input error", before, 4000, "aashto-keyboard-2"), 1);
    z.Keep("aashto-keyboard-3-after");
    z.Keys(design, "alt+l");
    Settle();
    EXPECT_EQ(AnswerBoxes(z, "Input error", before, 1500, "aashto-keyboard-4"), 0);
    z.Keep("aashto-keyboard-5-calculated");
    z.Keys(design, "Escape");
    ASSERT_TRUE(z.Gone("AASHTO Design"));
}

// ---- the examples open and design ----

TEST_F(DesignJourney, TheExamplesOpenAndDesign) {
    const std::string examples = std::string(ZELKOR_BIN_DIR) + "/examples";
    zk::test::ScratchDir dir;
    const std::string asd = dir.File("route9_aashto.asd");
    const std::string mdd = dir.File("route9_overlay.mdd");
    for (const auto& [from, to] :
         {std::pair{examples + "/route9_aashto.asd", asd}, std::pair{examples + "/route9_overlay.mdd", mdd}}) {
        const std::string bytes = Read(from);
        ASSERT_FALSE(bytes.empty()) << from;
        ASSERT_TRUE(zk::WriteFileAtomically(to, bytes));
    }
    {
        ZelkorSession z({asd}, Profile());
        z.WaitForSplash();
        z.Menu({"&Analysis", "Desi&gn"});
        const std::string design = z.Window("AASHTO Design");
        ASSERT_FALSE(design.empty());
        // Its ESAL page gave the design ESAL: Calculate at once.
        z.Keys(design, "alt+l");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        z.Keep("example-aashto-design");
        z.Keys(design, "alt+a");
        ASSERT_TRUE(z.Gone("AASHTO Design"));
        CAashtoDocData doc;
        EXPECT_TRUE(WaitUntil([&] { return Load(asd, doc) && (doc.m_flags & kFlagResults); }, 5000));
        EXPECT_GT(doc.m_data.m_thickness[2], 0.0f);  // the base course designed
        EXPECT_NE(Read(dir.File("route9_aashto.aso")).find("Route: Route 9"), std::string::npos);
    }
    {
        ZelkorSession z({mdd}, Profile());
        z.WaitForSplash();
        z.Menu({"&Analysis", "&Perform Design"});
        EXPECT_EQ(AnswerOverlayProgram(z, "route9_overlay.mdd - Doriviz", "example-design-program"),
                  std::vector<std::string>{"Finished"});
        CDorivizDocData doc;
        EXPECT_TRUE(WaitUntil([&] { return Load(mdd, doc) && (doc.m_flags & kFlagResults); }, 10000));
        // An overlay thicker than the least the program starts from.
        EXPECT_GT(doc.m_material.m_thickness[0], 0.5f);
        EXPECT_NE(Read(dir.File("route9_overlay.mdo")).find("Doriviz thickness is"), std::string::npos);
    }
}

}  // namespace
