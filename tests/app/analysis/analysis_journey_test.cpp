// A new user's way through a Mechanistic Analysis in the built program
// build/bin/zelkor, driven from outside: a new document, three layers
// through the data sheet, Run Chevron, two Chevron plots, Run Corvex (its
// own window answered and closed), the mesh, two finite-element plots and
// the report in the text browser; and the sample analysis of examples/
// opened, run and plotted. Each picture is checked for the pens it must
// show and kept in screenshots/ (build/tests).
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "platform/archive.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/x_display.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using zk::test::Pixels;
using zk::test::Shell;
using zk::test::ZelkorSession;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A visible window of any program titled exactly `title` (the
// finite-element program is a process of its own).
std::string AnyWindow(const std::string& title, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        const std::string ids = Shell("xdotool search --all --onlyvisible --name '^" + title + "$'");
        if (!ids.empty()) return ids.substr(0, ids.find('\n'));
        Sleep(100);
    }
    return std::string();
}

struct Pens {
    long green = 0;  // the plotted line, the mesh's interior lines
    long red = 0;    // layer interfaces, zone bounds
};

// The two pens' pixels below the menus and toolbar; the lines are drawn
// smoothed, so a pen's colour is taken with some room.
Pens Count(const Pixels& p) {
    Pens n;
    for (int y = 110; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* c = &p.rgb[3 * (static_cast<std::size_t>(y) * p.width + x)];
            if (c[1] > 150 && c[0] < 120 && c[2] < 120) ++n.green;
            if (c[0] > 150 && c[1] < 120 && c[2] < 120) ++n.red;
        }
    return n;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

class AnalysisJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }

    // The plot chosen by its menu path, its picture kept and its pens counted.
    static Pens Plot(ZelkorSession& z, const std::vector<std::string>& menu, const std::string& name) {
        z.Menu(menu);
        const Pens p = Count(z.Shot(std::string(), 800));
        z.Keep("analysis-" + name);
        return p;
    }

    // Run Chevron on a saved document: "completed" answered.
    static void RunChevron(ZelkorSession& z) {
        z.Menu({"&Analysis", "Run &Chevron"});
        const std::string reminder = z.Window("Reminder", 3000);
        if (!reminder.empty()) z.Keys(reminder, "Return");
        z.Keys(z.Window("Finished", 20000), "Return");
    }

    // Run Corvex: the reminder when the document changed, then the
    // program's own window, answered and closed; done once the main
    // program has collected it (and so recorded the run).
    static void RunCorvex(ZelkorSession& z, const std::string& fileName) {
        z.Menu({"&Analysis", "C&orvex", "&Run"});
        const std::string reminder = z.Window("Reminder", 3000);
        if (!reminder.empty()) z.Keys(reminder, "Return");
        const std::string finished = AnyWindow("Finished", 60000);
        ASSERT_FALSE(finished.empty()) << "the finite-element program did not finish";
        z.Keep("analysis-corvex-running");
        zk::test::Keys(finished, "Return");
        const std::string corvex = AnyWindow(fileName + " - Corvex", 5000);
        ASSERT_FALSE(corvex.empty());
        ASSERT_TRUE(z.CloseEngine(corvex, "corvex")) << "the finite-element program did not end";
    }
};

TEST_F(AnalysisJourney, NewAnalysisThroughBothEnginesToEveryKindOfPlot) {
    // The text browser: a script of the test's own that notes what it was asked to show.
    zk::test::ScratchDir tools;
    const std::string browser = tools.Path() + "/browser";
    std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> " << tools.Path() << "/shown\n";
    ::chmod(browser.c_str(), 0755);
    ZelkorSession z({}, "[Preferences]\nTextBrowser=" + browser + "\n");
    ASSERT_FALSE(z.MainWindow().empty());
    ASSERT_TRUE(z.ChooseNew(1));
    z.WaitForSplash();
    z.Keep("analysis-0-new");

    // The data sheet as a wizard: Job Title, Load/Perf., then three layers.
    z.Menu({"&Analysis", "&Data..."});
    const std::string sheet = z.Window("Corvex Data Setting");
    ASSERT_FALSE(sheet.empty());
    // Next and Finish: the button at the bottom right (Return would go to
    // a radio button that has the focus).
    const auto next = [&] {
        Shell("xdotool windowraise " + sheet + " mousemove --window " + sheet + " 471 359 click 1");
        Sleep(700);
    };
    next();  // Load/Perf.
    next();  // Layer
    // The layer count: its edit (the page's first field) and Change.
    Sleep(500);
    Shell("xdotool windowraise " + sheet + " mousemove --window " + sheet + " 171 34 click --repeat 3 1");
    Sleep(300);
    Shell("xdotool key --delay 150 ctrl+a 3");
    Sleep(300);
    Shell("xdotool windowraise " + sheet + " mousemove --window " + sheet + " 318 34 click 1");  // Change
    z.Keys(z.Window("Warning"), "Return");  // the defaults of 3 layers
    z.Keep("analysis-1-three-layers");
    next();  // Output Sections
    next();  // Finish
    EXPECT_TRUE(z.Gone("Corvex Data Setting"));

    // Run Chevron: saved first, as journey.med.
    const std::string dir = z.Scratch().Path();
    z.Menu({"&Analysis", "Run &Chevron"});
    z.Keys(z.Window("Reminder"), "Return");
    const std::string save = z.Window("Save As");
    z.Keys(save, "ctrl+a");
    z.Type(save, dir + "/journey.med");
    Sleep(500);
    z.Keys(save, "Return");
    z.Keys(z.Window("Finished", 20000), "Return");
    EXPECT_TRUE(Exists(dir + "/journey.cplt"));

    Pens p = Plot(z, {"&View", "Plot Chevron Res&ults", "&Vertical Sections", "&Compressive (Vertical) stresses"},
                  "2-chevron-vertical-stress");
    EXPECT_GT(p.green, 300) << "no curve";
    EXPECT_GT(p.red, 600) << "no layer interfaces";
    p = Plot(z, {"&View", "Plot Chevron Res&ults", "&Horizontal Sections", "&Compressive (Vertical) stresses"},
             "3-chevron-horizontal-stress");
    EXPECT_GT(p.green, 300);
    EXPECT_LT(p.red, 50);  // a horizontal section has no interface lines

    RunCorvex(z, "journey.med");
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"}) EXPECT_TRUE(Exists(dir + "/journey" + ext)) << ext;

    p = Plot(z, {"&View", "Plot &Mesh"}, "5-mesh");
    EXPECT_GT(p.green, 20000) << "no interior mesh lines";
    EXPECT_GT(p.red, 1000) << "no zone bounds or interfaces";
    p = Plot(z, {"&View", "Plot C&orvex Results", "&Vertical Sections", "&Compressive (Vertical ) stresses"},
             "6-fe-vertical-stress");
    EXPECT_GT(p.green, 300);
    EXPECT_GT(p.red, 600);
    p = Plot(z, {"&View", "Plot C&orvex Results", "&Horizontal Sections", "&Compressive (Vertical) stresses"},
             "7-fe-horizontal-stress");
    EXPECT_GT(p.green, 300);

    // Copy puts the plot on the clipboard as a picture.
    z.Menu({"&Edit", "&Copy"});
    const std::vector<std::uint8_t> png = zk::test::ClipboardData("image/png");
    const Pixels copied = zk::test::DecodePng(png);
    ASSERT_FALSE(copied.Empty()) << "no picture on the clipboard";
    EXPECT_GT(Count(copied).green, 300) << "the copied picture has no curve";

    // Corvex Results > Output in the text browser.
    z.Menu({"&View", "&Corvex Results", "&Output"});
    Sleep(1000);
    std::ifstream shown(tools.Path() + "/shown");
    std::string line;
    std::getline(shown, line);
    EXPECT_EQ(line, dir + "/journey.cxo");
}

// The sample analysis: opened from a copy, run by both engines, plotted.
TEST_F(AnalysisJourney, TheExampleOpensRunsAndPlots) {
    zk::test::ScratchDir work;
    const std::string med = work.CopyIn(ZELKOR_EXAMPLES_DIR "/route9_analysis.med", "route9_analysis.med");
    ASSERT_FALSE(med.empty());
    ZelkorSession z({med});
    ASSERT_FALSE(z.MainWindow().empty());
    z.WaitForSplash();
    RunChevron(z);
    EXPECT_TRUE(Exists(work.Path() + "/route9_analysis.cplt"));
    Pens p = Plot(z, {"&View", "Plot Chevron Res&ults", "&Vertical Sections", "&Compressive (Vertical) stresses"},
                  "example-chevron-vertical-stress");
    EXPECT_GT(p.green, 300);
    RunCorvex(z, "route9_analysis.med");
    EXPECT_TRUE(Exists(work.Path() + "/route9_analysis.vplt"));
    p = Plot(z, {"&View", "Plot C&orvex Results", "&Vertical Sections", "&Compressive (Vertical ) stresses"},
             "example-fe-vertical-stress");
    EXPECT_GT(p.green, 300);
    EXPECT_GT(p.red, 300);

    // File > Import > Mechanistic Design: the sample overlay design's stack
    // replaces the analysis's, which Save then writes.
    const std::string mdd = work.Path() + "/route9_overlay.mdd";
    {
        std::ifstream in(ZELKOR_EXAMPLES_DIR "/route9_overlay.mdd", std::ios::binary);
        std::ofstream(mdd, std::ios::binary) << in.rdbuf();
    }
    CDorivizDocData design;
    {
        zk::Archive ar = zk::Archive::ForLoadingFile(mdd);
        design.Serialize(ar);
    }
    z.Menu({"&File", "&Import", "Mechanistic &Design..."});
    z.Keys(z.Window("Warning"), "Return");  // the defaults first
    const std::string open = z.Window("Open");
    ASSERT_FALSE(open.empty());
    z.Keys(open, "ctrl+l");
    z.Type(open, mdd);
    Sleep(1500);
    z.Keys(open, "Return");
    // The location field's completion may take the first Return.
    if (!z.Gone("Open", 2000)) z.Keys(open, "Return");
    EXPECT_TRUE(z.Gone("Open"));
    Sleep(1500);
    z.Keep("analysis-example-imported");
    z.Menu({"&File", "&Save"});
    Sleep(1500);
    z.Keep("analysis-example-saved");
    CCorvexDocData saved;
    {
        zk::Archive ar = zk::Archive::ForLoadingFile(med);
        saved.Serialize(ar);
    }
    EXPECT_EQ(saved.m_material.m_layerCount, design.m_material.m_layerCount);
    EXPECT_EQ(saved.m_route, design.m_route);
    EXPECT_EQ(saved.m_material.m_name[0], design.m_material.m_name[1]);
    EXPECT_EQ(saved.m_flags & (kFlagResults | kCorvexFlagChevronResults), 0u) << "results of another stack claimed";
}

}  // namespace
