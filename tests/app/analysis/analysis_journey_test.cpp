// A new user's way through a Mechanistic Analysis in the built program
// build/bin/zelkor, driven from outside with xdotool: a new document, three
// layers through the data sheet, Run Chevron, two Chevron plots, Run Corvex
// (its own window answered and closed), the mesh, two finite-element plots
// and the report in the text browser. Each picture is taken from the
// screen, checked for the pens it must show, and kept as a PNG in
// build/tests/artefacts.
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using zk::test::Shell;
using zk::test::WaitForWindow;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A visible window of any program titled exactly `title` (the finite-element
// program is a process of its own).
std::string AnyWindow(const std::string& title, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        const std::string ids = Shell("xdotool search --all --onlyvisible --name '^" + title + "$'");
        if (!ids.empty()) return ids.substr(0, ids.find('\n'));
        Sleep(100);
    }
    return std::string();
}

// The screen as it is now.
wxImage Screen() {
    wxImage out;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return out;
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    if (XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap)) {
        out.Create(a.width, a.height);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                out.SetRGB(x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
            }
        XDestroyImage(img);
    }
    XCloseDisplay(d);
    return out;
}

struct Pens {
    long green = 0;  // the plotted line, the mesh's interior lines
    long red = 0;    // layer interfaces, zone bounds
};

// Pixels of the two pens below the menus and toolbar (the lines are drawn
// smoothed, so a pen's colour is taken with some room).
Pens Count(const wxImage& img) {
    Pens p;
    if (!img.IsOk()) return p;
    for (int y = 110; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
            if (g > 150 && r < 120 && b < 120) ++p.green;
            if (r > 150 && g < 120 && b < 120) ++p.red;
        }
    return p;
}

class AnalysisJourney : public ::testing::Test {
protected:
    void SetUp() override {
        if (!zk::test::CanDrive(kProgram)) GTEST_SKIP() << "no display, xdotool or program";
        wxImage::AddHandler(new wxPNGHandler);
        ::mkdir(kArtefacts, 0755);
        // The text browser: a script of the test's own that notes what it was asked to show.
        browser = scratch.Path() + "/browser";
        std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> " << scratch.Path() << "/shown\n";
        ::chmod(browser.c_str(), 0755);
        scratch.Write("zelkor.ini", "[Preferences]\nTextBrowser=" + browser + "\n");
        ::setenv("ZELKOR_PROFILE", scratch.File("zelkor.ini").c_str(), 1);
    }
    void TearDown() override {
        if (zelkor.Running()) {
            zelkor.Terminate();
            zelkor.Wait();
        }
    }

    std::string Window(const std::string& title, int ms = 10000) {
        const std::string w = WaitForWindow(zelkor.Pid(), title, ms);
        EXPECT_FALSE(w.empty()) << "no window \"" << title << "\"";
        return w;
    }
    void Keys(const std::string& window, const std::string& keys) {
        if (!window.empty()) zk::test::Keys(window, keys);
        Sleep(400);
    }
    // Keys one at a time into whatever has the focus (menus).
    void Type(const std::string& keys) {
        Shell("xdotool key --delay 150 " + keys);
        Sleep(500);
    }
    void Menu(const std::string& keys) { Keys(Window("Zelkor"), keys); }
    // The screen kept as artefact `name` and its pens counted.
    Pens Picture(const std::string& name) {
        Sleep(800);
        const wxImage img = Screen();
        img.SaveFile(std::string(kArtefacts) + "/journey_" + name + ".png", wxBITMAP_TYPE_PNG);
        return Count(img);
    }

    static constexpr const char* kProgram = ZELKOR_BIN_DIR "/zelkor";
    static constexpr const char* kArtefacts = ZELKOR_TEST_ARTEFACTS;
    wxInitializer wx;
    zk::test::ScratchDir scratch;
    std::string browser;
    zk::ChildProcess zelkor;
};

TEST_F(AnalysisJourney, NewAnalysisThroughBothEnginesToEveryKindOfPlot) {
    ASSERT_TRUE(zelkor.Start(kProgram, {}, scratch.Path()));
    // New: the second kind of the list.
    Keys(Window("New"), "Down Return");
    const std::string main = Window("Zelkor");
    ASSERT_FALSE(main.empty());
    Picture("0_new");  // the kind's picture: nothing plotted yet

    // The data sheet as a wizard: Job Title, Load/Perf., then three layers.
    Menu("alt+a");
    Type("d");
    const std::string sheet = Window("Corvex Data Setting");
    ASSERT_FALSE(sheet.empty());
    Keys(sheet, "Return");  // Next
    Keys(sheet, "Return");  // Next: the Layer page
    Shell("xdotool mousemove --window " + sheet + " 171 34 click --repeat 3 1");
    Type("ctrl+a 3");
    Shell("xdotool mousemove --window " + sheet + " 318 34 click 1");  // Change
    Keys(Window("Warning"), "Return");  // reset to the defaults of 3 layers
    Picture("1_three_layers");
    Keys(sheet, "Return");  // Next: Output Sections
    Keys(sheet, "Return");  // Finish
    EXPECT_TRUE(WaitForWindow(zelkor.Pid(), "Corvex Data Setting", 300).empty());

    // Run Chevron (the last item of Analysis): save first, as journey.med.
    const std::string med = scratch.Path() + "/journey.med";
    Menu("alt+a");
    Type("c");
    Keys(Window("Reminder"), "Return");
    const std::string save = Window("Save As");
    Keys(save, "ctrl+a");
    Shell("xdotool type --delay 20 '" + med + "'");
    Type("Return");
    Keys(Window("Finished", 20000), "Return");
    EXPECT_TRUE(zk::test::Shell("test -f '" + scratch.Path() + "/journey.cplt' && echo yes") == "yes");

    // Chevron, vertical sections: vertical stress; horizontal sections: vertical stress.
    Menu("alt+v");
    Type("u v c");
    Pens p = Picture("2_chevron_vertical_stress");
    EXPECT_GT(p.green, 300) << "no curve";
    EXPECT_GT(p.red, 600) << "no layer interfaces";
    Menu("alt+v");
    Type("u h c");
    p = Picture("3_chevron_horizontal_stress");
    EXPECT_GT(p.green, 300);
    EXPECT_LT(p.red, 50);  // a horizontal section has no interface lines

    // Run Corvex: the reminder (the Chevron flag changed the document),
    // then the program's own window, answered and closed.
    Menu("alt+a");
    Type("o r");
    Keys(Window("Reminder"), "Return");
    const std::string finished = AnyWindow("Finished", 60000);
    ASSERT_FALSE(finished.empty()) << "the finite-element program did not finish";
    Picture("4_corvex_running");
    zk::test::Keys(finished, "Return");
    Sleep(500);
    const std::string corvex = AnyWindow("journey.med - Corvex", 5000);
    ASSERT_FALSE(corvex.empty());
    zk::test::Keys(corvex, "alt+f");
    Type("x");
    for (const char* ext : {".cxo", ".cxs", ".rplt", ".vplt"})
        EXPECT_EQ(Shell("test -f '" + scratch.Path() + "/journey" + ext + "' && echo yes"), "yes") << ext;

    // The mesh: green interior lines, red zone bounds and interfaces.
    Menu("alt+v");
    Type("m");
    p = Picture("5_mesh");
    EXPECT_GT(p.green, 20000);
    EXPECT_GT(p.red, 1000);

    // Finite element, vertical sections: vertical stress; horizontal sections: vertical stress.
    Menu("alt+v");
    Type("o v c");
    p = Picture("6_fe_vertical_stress");
    EXPECT_GT(p.green, 300);
    EXPECT_GT(p.red, 600);
    Menu("alt+v");
    Type("o h c");
    p = Picture("7_fe_horizontal_stress");
    EXPECT_GT(p.green, 300);

    // Corvex Results > Output in the text browser.
    Menu("alt+v");
    Type("c o");
    Sleep(1000);
    std::ifstream shown(scratch.Path() + "/shown");
    std::string line;
    std::getline(shown, line);
    EXPECT_EQ(line, scratch.Path() + "/journey.cxo");
}

}  // namespace
