// The mesh dialog in the built program under a window manager, as a user
// meets it: the sample analysis's mesh plotted, Modify Mesh opened, the
// first zone's element count typed over, OK, and the mesh drawn again with
// the new columns; the document saved keeps the count. And a result plot
// of the sample read by its pixels at the window's first size and at
// 640x480: the value axis's title clear of the edge and of the numbers.
// Screens are kept in screenshots/ (build/tests).
#include "app/core/documents/corvex_doc_data.h"
#include "tests/app/analysis/analysis_test_docs.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/window_manager_journey.h"
#include "tests/support/x_display.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

using analysis_test::ReadDoc;
using zk::test::Pixels;
using zk::test::ZelkorSession;

// The mesh's interior lines (green) below the menus and toolbar.
long GreenPixels(const Pixels& p) {
    long n = 0;
    for (int y = 110; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* c = &p.rgb[3 * (static_cast<std::size_t>(y) * p.width + x)];
            if (c[1] > 150 && c[0] < 120 && c[2] < 120) ++n;
        }
    return n;
}

// Each journey: the program under a window manager, on a copy of the
// sample analysis.
class MeshDialogJourney : public zk::test::WindowManagerJourney {
protected:
    void SetUp() override {
        WindowManagerJourney::SetUp();
        if (IsSkipped()) return;
        med = work.CopyIn(ZELKOR_EXAMPLES_DIR "/route9_analysis.med", "route9_analysis.med");
        ASSERT_FALSE(med.empty());
    }

    zk::test::ScratchDir work;
    std::string med;
};

TEST_F(MeshDialogJourney, AZoneCountTypedInTheDialogRedrawsTheMesh) {
    const CCorvexDocData before = ReadDoc(med);
    const int zone1 = before.m_zoneElements[0];
    const int typed = zone1 + 10;

    ZelkorSession z({med});
    ASSERT_FALSE(z.MainWindow().empty());
    z.WaitForSplash();

    // The data sheet's Output Sections tab, whose groups hold their
    // controls as Modify Mesh's do.
    z.Menu({"&Analysis", "&Data..."});
    const std::string sheet = z.Window("Corvex Data Setting");
    ASSERT_FALSE(sheet.empty());
    z.Keys(sheet, "ctrl+Page_Down ctrl+Page_Down ctrl+Page_Down");
    z.Shot(sheet);
    z.Keep("mesh-0-output-sections");
    z.Keys(sheet, "Escape");
    ASSERT_TRUE(z.Gone("Corvex Data Setting"));

    z.Menu({"&View", "Plot &Mesh"});
    const long greenBefore =
        GreenPixels(z.ShotWhen(z.MainWindow(), [](const Pixels& p) { return GreenPixels(p) > 300; }));
    z.Keep("mesh-0-plotted");
    ASSERT_GT(greenBefore, 300);

    z.Menu({"&Analysis", "C&orvex", "&Modify Mesh..."});
    const std::string dialog = z.Window("Modify Finite Element Mesh");
    ASSERT_FALSE(dialog.empty());
    z.Shot(dialog);
    z.Keep("mesh-1-dialog");
    // Made larger, the lists grow inside their groups.
    zk::test::Shell("xdotool windowsize --sync " + dialog + " 700 900");
    z.Shot(dialog);
    z.Keep("mesh-1-dialog-enlarged");
    // The range list takes the focus first and hands it to its edit with
    // the count selected: typing replaces it; Tab leaves the edit, so the
    // list shows the new count.
    z.Type(dialog, std::to_string(typed));
    z.Keys(dialog, "Tab");
    z.Shot(dialog);
    z.Keep("mesh-2-zone-count-edited");
    // Enter is OK; a warning about the elements' shape is answered
    // Cancel, which keeps the counts as typed.
    z.Keys(dialog, "Return");
    const std::string warning = z.Window("Warning", 3000);
    if (!warning.empty()) {
        z.Keep("mesh-3-aspect-warning");
        z.Keys(warning, "Escape");
    }
    ASSERT_TRUE(z.Gone("Modify Finite Element Mesh"));

    const Pixels after = z.ShotWhen(z.MainWindow(), [&](const Pixels& p) { return GreenPixels(p) > greenBefore; });
    z.Keep("mesh-4-redrawn");
    EXPECT_GT(GreenPixels(after), greenBefore) << "the mesh was not drawn again with the new columns";

    // The mesh in a small window: names and texts inside it.
    zk::test::Shell("xdotool windowsize --sync " + z.MainWindow() + " 640 480");
    z.ShotWhen(z.MainWindow(), [](const Pixels& p) { return p.width == 640 && GreenPixels(p) > 300; });
    z.Keep("mesh-5-redrawn-640x480");

    z.Menu({"&File", "&Save"});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int saved = zone1;
    while (saved != typed && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        saved = ReadDoc(med).m_zoneElements[0];
    }
    EXPECT_EQ(saved, typed);
}

// Where the y axis of a graph stands in a screenshot and what lies left of
// it: the leftmost tall dark column is the frame; left of it, beside the
// frame's height, come the numbers, a blank gap and the axis title.
struct ValueAxis {
    int frame = -1;       // x of the frame's left side
    int titleLeft = -1;   // first dark column from the left
    int titleRight = -1;  // end of the dark band that starts there
    int gap = 0;          // blank columns between that band and the numbers
    int titleRows = 0;    // rows with ink in that band: a title along the axis has many,
                          // the minus signs of the numbers only a few
};

bool Dark(const Pixels& p, int x, int y) {
    const std::uint8_t* c = &p.rgb[3 * (static_cast<std::size_t>(y) * p.width + x)];
    return c[0] < 90 && c[1] < 90 && c[2] < 90;
}

ValueAxis FindValueAxis(const Pixels& p, int top) {
    ValueAxis a;
    int bestRun = 0, runTop = 0, runBottom = 0;
    for (int x = 0; x < p.width / 2; ++x) {
        int run = 0;
        for (int y = top; y < p.height; ++y) {
            run = Dark(p, x, y) ? run + 1 : 0;
            if (run > bestRun + 5 && run > (p.height - top) / 3) {
                bestRun = run;
                a.frame = x;
                runBottom = y;
                runTop = y - run + 1;
            }
        }
        if (a.frame >= 0 && x > a.frame + 3) break;  // the first tall line it is
    }
    if (a.frame < 0) return a;
    auto darkColumn = [&](int x) {
        for (int y = runTop; y <= runBottom; ++y)
            if (Dark(p, x, y)) return true;
        return false;
    };
    int x = 0;
    while (x < a.frame && !darkColumn(x)) ++x;
    if (x >= a.frame) return a;
    a.titleLeft = x;
    while (x < a.frame && darkColumn(x)) ++x;
    a.titleRight = x - 1;
    while (x < a.frame && !darkColumn(x)) ++x;
    a.gap = x - a.titleRight - 1;
    for (int y = runTop; y <= runBottom; ++y)
        for (int c = a.titleLeft; c <= a.titleRight; ++c)
            if (Dark(p, c, y)) {
                ++a.titleRows;
                break;
            }
    return a;
}

TEST_F(MeshDialogJourney, HorizontalSectionPlotsKeepTheirAxisTitleClearAtTwoSizes) {
    ZelkorSession z({med});
    ASSERT_FALSE(z.MainWindow().empty());
    z.WaitForSplash();

    // The finite-element run: its own window says when it is finished.
    z.Menu({"&Analysis", "C&orvex", "&Run"});
    const std::string reminder = z.Window("Reminder", 3000);
    if (!reminder.empty()) z.Keys(reminder, "Return");
    const auto finishedBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string finished;
    while (finished.empty() && std::chrono::steady_clock::now() < finishedBy) {
        finished = zk::test::Shell("xdotool search --all --onlyvisible --name '^Finished$' | head -1");
        if (finished.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_FALSE(finished.empty()) << "the finite-element program did not finish";
    zk::test::Keys(finished, "Return");
    const std::string corvex =
        zk::test::Shell("xdotool search --all --onlyvisible --name '^route9_analysis.med - Corvex$' | head -1");
    // The plots are asked for once the main program has recorded the run.
    ASSERT_TRUE(z.CloseEngine(corvex, "corvex")) << "the finite-element program did not end";

    z.Menu({"&View", "Plot C&orvex Results", "&Horizontal Sections", "&Compressive (Vertical) stresses"});
    const auto framed = [](const Pixels& p) { return FindValueAxis(p, 120).titleLeft >= 0; };
    const ValueAxis normal = FindValueAxis(z.ShotWhen(z.MainWindow(), framed), 120);
    z.Keep("fe-horizontal-stress-default-size");
    ASSERT_GE(normal.frame, 0) << "no graph drawn";
    EXPECT_GT(normal.titleRows, 60) << "no axis title left of the numbers";
    EXPECT_GE(normal.titleLeft, 6) << "the axis title touches the window's edge";
    EXPECT_LT(normal.titleRight - normal.titleLeft, 40) << "the axis title runs into the numbers";
    EXPECT_GE(normal.gap, 4) << "no space between the axis title and the numbers";

    // The same plot in a small window.
    zk::test::Shell("xdotool windowsize --sync " + z.MainWindow() + " 640 480");
    const ValueAxis small = FindValueAxis(
        z.ShotWhen(z.MainWindow(),
                   [&](const Pixels& p) { return p.width == 640 && FindValueAxis(p, 120).titleLeft >= 0; }),
        120);
    z.Keep("fe-horizontal-stress-640x480");
    ASSERT_GE(small.frame, 0) << "no graph drawn";
    EXPECT_LT(small.frame, normal.frame);
    EXPECT_GT(small.titleRows, 40) << "no axis title left of the numbers";
    EXPECT_GE(small.titleLeft, 4) << "the axis title touches the window's edge";
    EXPECT_LT(small.titleRight - small.titleLeft, 30) << "the axis title runs into the numbers";
    EXPECT_GE(small.gap, 3) << "no space between the axis title and the numbers";
}

}  // namespace
