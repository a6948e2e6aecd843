// The program's windows as a user on a 1280x1024 desktop with a window
// manager (openbox) meets them, by eye and by keyboard: every window opens
// whole inside the screen, the "Finished" box over its log window, Print
// Preview of a plot shows the plot in dark strokes on a page of the plot's
// shape and closes with Escape, F1 in a data sheet shows its tip beside
// the field and lets the keys through, a wizard is filled by keys alone,
// Enter presses OK in Preference, and no program complains on its
// standard error. Screenshots of each step are kept in screenshots/.
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/window_pixels.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using zk::test::Pixels;
using zk::test::Rect;
using zk::test::Shell;
using zk::test::ZelkorSession;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;  // scripts/on-own-display

void Settle(int ms = 800) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WaitUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Settle(100);
    }
    return true;
}

// A visible window of any program (the engines are programs of their own)
// whose title matches `pattern`, waiting up to `ms`.
std::string AnyWindow(const std::string& pattern, int ms = 10000) {
    std::string found;
    WaitUntil(
        [&] {
            const std::string ids = Shell("xdotool search --all --onlyvisible --name '" + pattern + "'");
            found = ids.substr(0, ids.find('\n'));
            return !found.empty();
        },
        ms);
    return found;
}

// A window's place on the screen, as the X server has it.
Rect Geometry(const std::string& window) {
    Rect r;
    std::istringstream in(Shell("xdotool getwindowgeometry --shell " + window));
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            r.x = value;
        else if (key == "Y")
            r.y = value;
        else if (key == "WIDTH")
            r.width = value;
        else if (key == "HEIGHT")
            r.height = value;
    }
    return r;
}

void ExpectOnScreen(const std::string& window, const std::string& what) {
    const Rect r = Geometry(window);
    EXPECT_GT(r.width, 0) << what;
    EXPECT_GE(r.x, 0) << what << " " << r;
    EXPECT_GE(r.y, 0) << what << " " << r;
    EXPECT_LE(r.Right(), kScreenWidth) << what << " " << r;
    EXPECT_LE(r.Bottom(), kScreenHeight) << what << " reaches below the screen " << r;
}

// The box's middle on its window's middle (a few pixels for the frame the
// window manager draws round each).
void ExpectCentredOn(const std::string& box, const std::string& window, const std::string& what) {
    const Rect b = Geometry(box), w = Geometry(window);
    EXPECT_NEAR(b.CentreX(), w.CentreX(), 16) << what << ": box " << b << " window " << w;
    EXPECT_NEAR(b.CentreY(), w.CentreY(), 16) << what << ": box " << b << " window " << w;
}

// The lines of standard error that are GTK's (or its drawing library's)
// complaints: warnings and criticals of any domain.
std::vector<std::string> GtkComplaints(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.find("-WARNING") != std::string::npos || line.find("-CRITICAL") != std::string::npos ||
            line.find("pixman") != std::string::npos || line.find("*** BUG ***") != std::string::npos)
            out.push_back(line);
    return out;
}

// The focused control's whole text, as Ctrl+A and Ctrl+C copy it.
std::string CopiedText(const std::string& window) {
    zk::test::Keys(window, "ctrl+a ctrl+c");
    Settle(300);
    const std::vector<std::uint8_t> bytes = zk::test::ClipboardData("UTF8_STRING");
    return std::string(bytes.begin(), bytes.end());
}

// The page in a preview, less a margin that keeps its outline and shadow
// out.
Rect PageInside(const Pixels& p) { return zk::test::PageArea(p, 3); }

// Pixels inside `area` with no channel above `level` (dark strokes).
int DarkPixels(const Pixels& p, const Rect& area, int level = 100) {
    int n = 0;
    for (int y = std::max(0, area.y); y < std::min(p.height, area.Bottom()); ++y)
        for (int x = std::max(0, area.x); x < std::min(p.width, area.Right()); ++x) {
            const std::uint8_t* c = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
            if (c[0] <= level && c[1] <= level && c[2] <= level) ++n;
        }
    return n;
}

// The distribution's blue curve, drawn smooth on the screen.
int Bluish(const Pixels& p) {
    int n = 0;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        if (p.rgb[i] <= 80 && p.rgb[i + 1] <= 80 && p.rgb[i + 2] >= 200) ++n;
    return n;
}

// Chooses `path` in an open-file dialog (see ZelkorSession::ChooseFile).
void ChooseFile(ZelkorSession& z, const std::string& title, const std::string& path) { z.ChooseFile(title, path, 800); }

// A new analysis, then the window a menu command opens, given `settleMs`
// to take the keys; empty when the "New" list or the window did not show.
std::string OpenOnANewAnalysis(ZelkorSession& z, const std::vector<std::string>& menu, const std::string& title,
                               int settleMs) {
    if (!z.ChooseNew(1)) {
        ADD_FAILURE() << "no \"New\" list";
        return std::string();
    }
    z.WaitForSplash();
    z.Menu(menu);
    const std::string window = z.Window(title);
    if (!window.empty()) Settle(settleMs);
    return window;
}

// The examples the build puts beside the program, copied to `dir`.
std::string CopyExample(zk::test::ScratchDir& dir, const std::string& name) {
    const std::string bytes = zk::test::ReadFile(std::string(ZELKOR_BIN_DIR) + "/examples/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return dir.Write(name, bytes);
}

class WindowsJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

// The backcalculation example run: the log window whole on the screen with
// the "Finished" box over its middle; then the distribution of the AC
// moduli in Print Preview, dark on a landscape page, and Escape closes it.
TEST_F(WindowsJourney, BackcalculationRunThenItsPlotInPrintPreview) {
    zk::test::ScratchDir dir;
    const std::string bkd = CopyExample(dir, "route9_backcalc.bkd");
    CopyExample(dir, "route9_survey.fwd");
    ZelkorSession z({bkd});
    ASSERT_FALSE(z.MainWindow().empty());
    z.WaitForSplash();
    ExpectOnScreen(z.MainWindow(), "the main window");

    z.Menu({"&Analysis", "&Import Deflection Data..."});
    ChooseFile(z, "Open", dir.File("route9_survey.fwd"));
    Settle(1500);
    // The individual basins ("I" of the location bar) are what the run
    // backcalculates.
    z.Click(z.MainWindow(), 73, 124);
    Settle(1000);
    z.Menu({"&Analysis", "&Run RENDAL"});
    z.Keys(z.Window("Reminder"), "Return");
    const std::string stiff = z.Window("Stiff Layer");
    ASSERT_FALSE(stiff.empty()) << "no stiff-layer wizard";
    Settle(500);
    z.Keys(stiff, "Return");  // Finish: no stiff layer
    const std::string finished = AnyWindow("^Finished$", 120000);
    ASSERT_FALSE(finished.empty()) << "the backcalculation did not finish";
    const std::string rendal = AnyWindow(" - Rendal$", 5000);
    ASSERT_FALSE(rendal.empty());
    Settle(500);
    z.Keep("windows-rendal-finished");
    ExpectOnScreen(rendal, "the backcalculation's log window");
    ExpectCentredOn(finished, rendal, "the Finished box");
    zk::test::Keys(finished, "Return");
    ASSERT_TRUE(z.CloseEngine(rendal, "rendal")) << "the backcalculation program did not end";

    z.Menu({"&View", "&Plot Results...", "&CDF...", "&AC modulus"});
    const Pixels plot = z.ShotWhen(std::string(), [](const Pixels& p) { return Bluish(p) > 150; });
    ASSERT_GT(Bluish(plot), 150) << "no distribution drawn";
    z.Menu({"&File", "Print Pre&view"});
    const std::string preview = z.Window("Print Preview");
    ASSERT_FALSE(preview.empty()) << "no Print Preview";
    ExpectOnScreen(preview, "Print Preview");
    const Pixels shown = z.ShotWhen(
        preview,
        [](const Pixels& p) {
            const Rect page = PageInside(p);
            return page.width > 100 && DarkPixels(p, page) > 500;
        },
        ZelkorSession::kPreviewPageMs);
    z.Keep("windows-print-preview-cdf");
    const Rect page = PageInside(shown);
    EXPECT_GT(page.width, page.height) << "a plot wider than tall on a portrait page " << page;
    // The title, axes, ticks, labels and curve: thousands of dark pixels,
    // not faint grey hairlines.
    EXPECT_GT(DarkPixels(shown, page), 1500) << "the plot is not drawn dark on the page " << page;

    // Escape, typed to whatever window has the keyboard: the preview has it.
    Shell("xdotool key Escape");
    EXPECT_TRUE(z.Gone("Print Preview")) << "Escape did not close Print Preview";
    EXPECT_EQ(GtkComplaints(z.Stderr()), std::vector<std::string>()) << "zelkor and rendal";
}

// The engines started on the examples as the program starts them: each log
// window whole on the screen, the "Finished" box over its middle, and not
// a word from GTK on standard error.
TEST_F(WindowsJourney, EachEngineRunsOnScreenWithoutWarnings) {
    const struct {
        const char* program;
        const char* example;
        const char* title;
    } engines[] = {
        {"corvex", "route9_analysis.med", "route9_analysis.med - Corvex"},
        {"doriviz", "route9_overlay.mdd", "route9_overlay.mdd - Doriviz"},
    };
    for (const auto& e : engines) {
        SCOPED_TRACE(e.program);
        zk::test::ScratchDir dir;
        const std::string input = CopyExample(dir, e.example);
        ZelkorSession run({input}, std::string(), std::string(ZELKOR_BIN_DIR) + "/" + e.program);
        const std::string finished = AnyWindow("^Finished$", 60000);
        ASSERT_FALSE(finished.empty()) << "the run did not finish";
        const std::string log = AnyWindow("^" + std::string(e.title) + "$", 5000);
        ASSERT_FALSE(log.empty());
        Settle(500);
        run.Keep(std::string("windows-") + e.program + "-finished");
        ExpectOnScreen(log, "the log window");
        ExpectCentredOn(finished, log, "the Finished box");
        zk::test::Keys(finished, "Return");
        zk::test::Keys(log, "alt+f x");
        // Ended by itself and well: all it wrote to standard error is there.
        EXPECT_EQ(run.EndOf(), 0);
        EXPECT_EQ(GtkComplaints(run.Stderr()), std::vector<std::string>());
    }
}

// F1 in the analysis data sheet: the tip beside the field with the focus;
// Escape closes the tip only, and the keys go on into the field.
TEST_F(WindowsJourney, F1ThenEscapeInADataSheetAndTypingGoesOn) {
    ZelkorSession z;
    const std::string sheet = OpenOnANewAnalysis(z, {"&Analysis", "&Data..."}, "Corvex Data Setting", 600);
    ASSERT_FALSE(sheet.empty());
    z.Type(sheet, "Route ");
    const int before = z.WindowCount(".*");
    const Pixels plain = zk::test::Capture();
    // The pointer far from the field: the tip goes by the field, not by it.
    Shell("xdotool mousemove 1270 1010");
    z.Keys(sheet, "F1");
    Settle(800);
    const Pixels withTip = zk::test::Capture();
    z.Keep("windows-f1-tip");
    // The tip shows in the sheet's part of the screen (it changed there),
    // and nowhere near the pointer in the far corner.
    const Rect s = Geometry(sheet);
    int changedNearSheet = 0, changedInCorner = 0;
    for (int y = 0; y < withTip.height; ++y)
        for (int x = 0; x < withTip.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * withTip.width + x) * 3;
            if (std::equal(&plain.rgb[i], &plain.rgb[i] + 3, &withTip.rgb[i])) continue;
            if (x >= s.x && x < s.Right() && y >= s.y && y < s.Bottom() + 200) ++changedNearSheet;
            if (x > 1000 && y > 900) ++changedInCorner;
        }
    EXPECT_GT(changedNearSheet, 500) << "no tip by the field";
    EXPECT_EQ(changedInCorner, 0) << "the tip went to the mouse pointer";
    (void)before;

    // Escape closes the tip, not the sheet, and typing goes on.
    Shell("xdotool key Escape");
    Settle(500);
    EXPECT_FALSE(z.Gone("Corvex Data Setting", 0)) << "Escape closed the sheet, not the tip";
    Shell("xdotool type --delay 30 66");
    Settle(300);
    z.Keep("windows-f1-escape-typed");
    EXPECT_EQ(CopiedText(sheet).substr(0, 8), "Route 66");
    z.Keys(sheet, "Escape");
    EXPECT_TRUE(z.Gone("Corvex Data Setting"));
    EXPECT_EQ(GtkComplaints(z.Stderr()), std::vector<std::string>());
}

// A new analysis's wizard by keys alone: each Next (Alt+N) leaves the
// focus in the new page's first field, so what is typed goes there.
TEST_F(WindowsJourney, AWizardDrivenByKeysAlone) {
    ZelkorSession z;
    const std::string sheet = OpenOnANewAnalysis(z, {"&Analysis", "&Data..."}, "Corvex Data Setting", 600);
    ASSERT_FALSE(sheet.empty());
    z.Type(sheet, "Keys only");
    EXPECT_EQ(CopiedText(sheet), "Keys only") << "the first page's field has no focus";
    for (int page = 2; page <= 3; ++page) {
        SCOPED_TRACE(page);
        z.Keys(sheet, "alt+n");
        Settle(700);
        z.Keep("windows-wizard-page-" + std::to_string(page));
        z.Keys(sheet, "ctrl+a");
        z.Type(sheet, "7");
        EXPECT_EQ(CopiedText(sheet), "7") << "the new page's first field has no focus";
    }
    z.Keys(sheet, "Escape");
    EXPECT_TRUE(z.Gone("Corvex Data Setting"));
    EXPECT_EQ(GtkComplaints(z.Stderr()), std::vector<std::string>());
}

// File > Preference: Enter in the browser field presses OK and keeps it.
TEST_F(WindowsJourney, EnterInPreferencePressesOK) {
    ZelkorSession z;
    const std::string dlg = OpenOnANewAnalysis(z, {"&File", "Pre&ference..."}, "Preference", 500);
    ASSERT_FALSE(dlg.empty());
    z.Keys(dlg, "ctrl+a");
    z.Type(dlg, "/usr/bin/xmessage");
    z.Keys(dlg, "Return");
    EXPECT_TRUE(z.Gone("Preference", 3000)) << "Enter did not press OK";
    z.Menu({"&File", "Pre&ference..."});
    const std::string again = z.Window("Preference");
    ASSERT_FALSE(again.empty());
    Settle(500);
    EXPECT_EQ(CopiedText(again), "/usr/bin/xmessage") << "OK did not keep the browser";
    z.Keys(again, "Escape");
    EXPECT_TRUE(z.Gone("Preference"));
}

// Help > Help Topics opens the help window whole on the screen, laid out
// before it shows (no scroll bar squeezed below its size).
TEST_F(WindowsJourney, TheHelpWindowOpensOnTheScreen) {
    ZelkorSession z;
    ASSERT_TRUE(z.ChooseNew(1));
    z.WaitForSplash();
    z.Menu({"&Help", "&Help Topics"});
    std::string help;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::string ids =
                Shell("xdotool search --all --onlyvisible --pid " + std::to_string(z.Pid()) + " --name 'Help'");
            help = ids.substr(0, ids.find('\n'));
            return !help.empty();
        },
        10000))
        << "no help window";
    Settle(800);
    z.Keep("windows-help");
    ExpectOnScreen(help, "the help window");
    EXPECT_EQ(GtkComplaints(z.Stderr()), std::vector<std::string>());
}

// The OpenGL libraries a running program has mapped (GTK loads them to look
// through a fresh server's visuals for OpenGL ones).
std::vector<std::string> OpenGlLibraries(int pid) {
    std::vector<std::string> found;
    std::istringstream in(zk::test::ReadFile("/proc/" + std::to_string(pid) + "/maps"));
    std::string line;
    while (std::getline(in, line)) {
        const auto slash = line.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string file = line.substr(slash + 1);
        const bool gl =
            file.rfind("libGL", 0) == 0 || file.rfind("libLLVM", 0) == 0 || file.find("_dri.so") != std::string::npos;
        if (gl && std::find(found.begin(), found.end(), file) == found.end()) found.push_back(file);
    }
    return found;
}

// None of the programs loads the OpenGL stack, which none of them draws
// with: an engine, the first program on its fresh server, and then the
// main program on the same server.
TEST_F(WindowsJourney, NoProgramLoadsOpenGl) {
    zk::test::ScratchDir dir;
    const std::string input = CopyExample(dir, "route9_analysis.med");
    {
        ZelkorSession corvex({input}, std::string(), std::string(ZELKOR_BIN_DIR) + "/corvex");
        ASSERT_FALSE(AnyWindow("^route9_analysis.med - Corvex$", 20000).empty());
        EXPECT_EQ(OpenGlLibraries(corvex.Pid()), std::vector<std::string>()) << "corvex";
    }
    ZelkorSession z;
    ASSERT_FALSE(z.MainWindow().empty());
    ASSERT_FALSE(z.Window("New").empty());
    EXPECT_EQ(OpenGlLibraries(z.Pid()), std::vector<std::string>()) << "zelkor";
}

}  // namespace
