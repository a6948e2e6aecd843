// The program on a user's 800x600 desktop under a window manager (openbox):
// it starts with its "New" list in sight over the main window, the list is
// answered by the mouse, and the AASHTO Design dialog opens whole on the
// screen with its Calculate button there to be clicked. Not a word from
// GTK on standard error on the way. Screenshots of each step are kept in
// screenshots/.
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/window_pixels.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using zk::test::PageArea;
using zk::test::Pixels;
using zk::test::Band;
using zk::test::Rect;
using zk::test::SelectedRow;
using zk::test::Shell;
using zk::test::ZelkorSession;

void Settle(int ms = 700) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// What xwininfo says of a window's place (its client area) on the screen.
Rect WindowInfo(const std::string& which) {
    Rect r;
    std::istringstream in(Shell("xwininfo " + which));
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        const int value = std::atoi(line.c_str() + colon + 1);
        if (key.find("Absolute upper-left X") != std::string::npos)
            r.x = value;
        else if (key.find("Absolute upper-left Y") != std::string::npos)
            r.y = value;
        else if (key.find("Width") != std::string::npos)
            r.width = value;
        else if (key.find("Height") != std::string::npos)
            r.height = value;
    }
    return r;
}

// A window's client area on the screen, as the X server has it.
Rect Placed(const std::string& window) { return WindowInfo("-id " + window); }

// The screen.
Rect Screen() { return WindowInfo("-root"); }

// The client area with the window manager's title bar above it (at least
// 16 pixels) wholly on the screen.
void ExpectOnScreen(const std::string& window, const std::string& what) {
    const Rect s = Screen(), r = Placed(window);
    EXPECT_GT(r.width, 0) << what;
    EXPECT_GE(r.x, 0) << what << " " << r;
    EXPECT_GE(r.y, 16) << what << " has no room for its title bar " << r;
    EXPECT_LE(r.x + r.width, s.width) << what << " " << r;
    EXPECT_LE(r.y + r.height, s.height) << what << " reaches below the screen " << r;
}

// The program's windows from the bottom of the stack to the top, as the
// window manager keeps them (ids in decimal, as xdotool prints them).
std::vector<std::string> Stacking() {
    std::vector<std::string> ids;
    const std::string line = Shell("xprop -root _NET_CLIENT_LIST_STACKING");
    const auto hash = line.find('#');
    if (hash == std::string::npos) return ids;
    std::istringstream in(line.substr(hash + 1));
    std::string id;
    while (std::getline(in, id, ',')) ids.push_back(std::to_string(std::stoul(id, nullptr, 16)));
    return ids;
}

int StackPlace(const std::vector<std::string>& stack, const std::string& window) {
    for (std::size_t i = 0; i < stack.size(); ++i)
        if (stack[i] == window) return static_cast<int>(i);
    return -1;
}

// How many pixels differ between two captures of the same window inside
// a part of it.
int Changed(const Pixels& a, const Pixels& b, const Rect& part) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = std::max(0, part.y); y < std::min(a.height, part.y + part.height); ++y)
        for (int x = std::max(0, part.x); x < std::min(a.width, part.x + part.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
            if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++n;
        }
    return n;
}

// Where the design dialog's controls are, from its client area's top left
// corner: the Calculate button, and the results beside it.
constexpr int kCalculateX = 371, kCalculateY = 422;
const Rect kResults{0, 380, 230, 70};

class SmallScreenJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

TEST_F(SmallScreenJourney, NewListAnsweredByMouseThenTheAashtoDesignCalculatedByMouse) {
    const Rect screen = Screen();
    ASSERT_EQ(screen.width, 800) << "not the small desktop (scripts/on-own-display, ZELKOR_DESKTOP)";
    ASSERT_EQ(screen.height, 600);

    ZelkorSession z;
    ASSERT_FALSE(z.MainWindow().empty());
    const std::string list = z.Window("New");
    ASSERT_FALSE(list.empty()) << "no \"New\" list";
    z.WaitForSplash();  // it comes over the main window and the list for a moment
    z.Keep("small-screen-1-new-list");
    // Over the main window, on the screen, and seen there: its selected
    // first row is drawn where the list is.
    const std::vector<std::string> stack = Stacking();
    EXPECT_GT(StackPlace(stack, list), StackPlace(stack, z.MainWindow()))
        << "the \"New\" list is under the main window";
    ExpectOnScreen(list, "the \"New\" list");
    const Band row = SelectedRow(zk::test::Capture(list));
    ASSERT_TRUE(row.Found()) << "the \"New\" list's rows are not in sight";

    // A double click on "AASHTO Design", the first row, answers it.
    Shell("xdotool mousemove --window " + list + " " + std::to_string((row.left + row.right) / 2) + " " +
          std::to_string((row.top + row.bottom) / 2) + " sleep 0.3 click --repeat 2 --delay 120 1");
    ASSERT_TRUE(z.Gone("New", 3000)) << "the mouse did not answer the \"New\" list";

    // The data sheet accepted as it is, then Design: saved first.
    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window("AASHTO Data Setting");
    ASSERT_FALSE(sheet.empty());
    Settle(500);
    ExpectOnScreen(sheet, "the data sheet");
    z.Keys(sheet, "Return");
    ASSERT_TRUE(z.Gone("AASHTO Data Setting"));
    Settle();
    z.Menu({"&Analysis", "Desi&gn"});
    const std::string reminder = z.Window("Reminder");
    ASSERT_FALSE(reminder.empty());
    z.Keys(reminder, "Return");
    const std::string saveAs = z.Window("Save As");
    ASSERT_FALSE(saveAs.empty());
    ExpectOnScreen(saveAs, "Save As");
    z.Keys(saveAs, "ctrl+a");
    z.Type(saveAs, z.Scratch().File("small.asd"));
    z.Keys(saveAs, "Return");

    const std::string design = z.Window("AASHTO Design");
    ASSERT_FALSE(design.empty());
    Settle(800);
    z.Keep("small-screen-2-aashto-design");
    ExpectOnScreen(design, "the AASHTO Design dialog");
    z.Type(design, "2000000");  // the design ESAL, the first field
    const Pixels before = zk::test::Capture(design);
    z.Click(design, kCalculateX, kCalculateY);
    Settle();
    const Pixels after = zk::test::Capture(design);
    z.Keep("small-screen-3-calculated");
    EXPECT_GT(Changed(before, after, kResults), 30) << "Calculate gave no structural numbers";
    // Accepted after a calculation, the design writes its report.
    z.Keys(design, "alt+a");
    ASSERT_TRUE(z.Gone("AASHTO Design"));
    EXPECT_FALSE(zk::test::ReadFile(z.Scratch().File("small.aso")).empty()) << "no report of the calculated design";

    EXPECT_EQ(z.Complaints(), std::vector<std::string>());
}

bool Black(const Pixels& p, int x, int y) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return false;
    const std::uint8_t* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
    return c[0] < 60 && c[1] < 60 && c[2] < 60;
}

// Whether the page's outline and shadow stand beside its right and below
// its bottom edge: black over nine tenths of the edge within a few pixels
// of it. A page cut by its window has neither.
bool WholePage(const Pixels& p, const Rect& page) {
    if (page.width <= 0) return false;
    int right = 0, below = 0;
    for (int y = page.y; y < page.y + page.height; ++y) {
        bool dark = false;
        for (int dx = 0; dx <= 6 && !dark; ++dx) dark = Black(p, page.x + page.width + dx, y);
        if (dark) ++right;
    }
    for (int x = page.x; x < page.x + page.width; ++x) {
        bool dark = false;
        for (int dy = 0; dy <= 6 && !dark; ++dy) dark = Black(p, x, page.y + page.height + dy);
        if (dark) ++below;
    }
    return right * 10 >= page.height * 9 && below * 10 >= page.width * 9;
}

// Print Preview of the mesh opens with its landscape page whole in its
// window.
TEST_F(SmallScreenJourney, PrintPreviewOpensWithTheWholePageInSight) {
    ASSERT_EQ(Screen().width, 800) << "not the small desktop";
    zk::test::ScratchDir dir;
    const std::string med = dir.Write(
        "route9_analysis.med", zk::test::ReadFile(std::string(ZELKOR_BIN_DIR) + "/examples/route9_analysis.med"));
    ZelkorSession z({med});
    ASSERT_FALSE(z.MainWindow().empty());
    z.WaitForSplash();
    z.Menu({"&View", "Plot &Mesh"});
    Settle(1000);
    z.Menu({"&File", "Print Pre&view"});
    const std::string preview = z.Window("Print Preview");
    ASSERT_FALSE(preview.empty()) << "no Print Preview";
    ExpectOnScreen(preview, "Print Preview");
    const Pixels shown = z.ShotWhen(
        preview, [](const Pixels& p) { return WholePage(p, PageArea(p)); }, ZelkorSession::kPreviewPageMs);
    z.Keep("small-screen-4-print-preview");
    const Rect page = PageArea(shown);
    EXPECT_GT(page.width, page.height) << "not a landscape page " << page;
    EXPECT_TRUE(WholePage(shown, page)) << "the page is cut by its window " << page;
    Shell("xdotool key Escape");
    EXPECT_TRUE(z.Gone("Print Preview"));
    EXPECT_EQ(z.Complaints(), std::vector<std::string>());
}

}  // namespace
