// Journeys by keyboard alone on a small screen, in the built program under
// a window manager; no mouse event is sent. A backcalculation: the example
// opened, the survey imported, the individual basins chosen from the
// Locations menu, paged to location 5 and back, one reading deleted, the
// run, each layer's single-layer moduli plot, Save. And an analysis with a
// granular layer: the keys rest on the greyed Run Chevron and the status
// bar says what enables it. Each screen is kept in screenshots/.
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using zk::test::Pixels;
using zk::test::ZelkorSession;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string CopyExample(zk::ScratchDir& dir, const std::string& name) {
    const std::string bytes = zk::test::ReadFile(std::string(ZELKOR_BIN_DIR) + "/examples/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return dir.Write(name, bytes);
}

CRendalDocData ReadBkd(const std::string& path) {
    CRendalDocData d;
    zk::Archive ar = zk::Archive::ForLoadingFile(path);
    d.Serialize(ar);
    return d;
}

bool Same(const Pixels& a, const Pixels& b) { return a.width == b.width && a.height == b.height && a.rgb == b.rgb; }

// Dark pixels (text) in the bottom `band` rows of a window: the status bar.
int StatusInk(const Pixels& p, int band = 22) {
    const Pixels bar = p.Crop(0, p.height - band, p.width, band);
    int n = 0;
    for (size_t i = 0; i + 2 < bar.rgb.size(); i += 3)
        if (bar.rgb[i] < 90 && bar.rgb[i + 1] < 90 && bar.rgb[i + 2] < 90) ++n;
    return n;
}

class KeyboardJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
    // The main window once it differs from `before`.
    static Pixels Changed(ZelkorSession& z, const Pixels& before) {
        return z.ShotWhen(std::string(), [&](const Pixels& p) { return !Same(p, before); });
    }
};

TEST_F(KeyboardJourney, ABackcalculationByKeyboardAlone) {
    zk::ScratchDir dir;
    const std::string bkd = CopyExample(dir, "route9_backcalc.bkd");
    const std::string fwd = CopyExample(dir, "route9_survey.fwd");
    ZelkorSession z({bkd});
    ASSERT_FALSE(z.MainWindow().empty());
    z.WaitForSplash();
    const std::string main = z.MainWindow();

    z.Menu({"&Analysis", "&Import Deflection Data..."});
    z.ChooseFile("Open", fwd, 800);
    Pixels shown = z.Shot();
    z.Keep("keys-1-profile");

    // The basin view from the keyboard: Run RENDAL needs one.
    z.Menu({"&Locations", "&Individual basins"});
    shown = Changed(z, shown);
    z.Keep("keys-2-location-0");
    const Pixels first = shown;
    for (int page = 1; page <= 5; ++page) {
        z.Keys(main, "Next");  // Page Down: View > Next
        shown = Changed(z, shown);
    }
    z.Keep("keys-3-location-5");
    for (int page = 1; page <= 5; ++page) {
        z.Keys(main, "Prior");  // Page Up: View > Previous
        shown = Changed(z, shown);
    }
    z.Keep("keys-4-back-at-location-0");
    EXPECT_TRUE(Same(z.Shot(), first)) << "paging back did not come back to location 0";

    // The location bar's fields take the keys too.
    z.Menu({"&Locations", "&Zoom In/Out"});
    z.Keys(main, "F6");
    z.Keep("keys-5-in-the-location-bar");

    // One reading deleted at the location shown: sensor 3.
    z.Menu({"&Locations", "&Individual basins"});
    shown = Changed(z, shown);
    z.Menu({"&Locations", "&Delete readings..."});
    const std::string del = z.Window("Delete Reading");
    ASSERT_FALSE(del.empty()) << "no Delete Reading dialog";
    z.Keys(del, "Tab");                    // the sensor list
    z.Keys(del, "Down Down Down");         // a sensor below the first
    z.Keys(del, "Tab Tab space");          // Delete
    z.Keep("keys-6-delete-reading");
    z.Keys(del, "Tab space");              // OK
    ASSERT_TRUE(z.Gone("Delete Reading")) << "the dialog stayed";

    z.Menu({"&Analysis", "&Run RENDAL"});
    const std::string reminder = z.Window("Reminder");
    ASSERT_FALSE(reminder.empty()) << "no save reminder: Run RENDAL was not enabled";
    z.Keys(reminder, "Return");
    const std::string stiff = z.Window("Stiff Layer");
    ASSERT_FALSE(stiff.empty()) << "no stiff-layer wizard";
    z.Keys(stiff, "Return");  // Finish: no stiff layer
    const std::string finished = zk::test::AnyWindow("^Finished$", 120000);
    ASSERT_FALSE(finished.empty()) << "the backcalculation did not finish";
    zk::test::Keys(finished, "Return");
    const std::string rendal = zk::test::AnyWindow(" - Rendal$", 5000);
    if (!rendal.empty()) ASSERT_TRUE(z.CloseEngine(rendal, "rendal"));

    // Each layer's single-layer moduli plot, one page a layer.
    shown = z.Shot();
    z.Menu({"&View", "&Plot Results...", "&Moduli Variation...", "&Single Layer"});
    shown = Changed(z, shown);
    z.Keep("keys-7-layer-1");
    const int layers = ReadBkd(bkd).m_material.m_layerCount;
    ASSERT_GE(layers, 3);
    for (int layer = 2; layer <= layers; ++layer) {
        z.Keys(main, "Next");
        shown = Changed(z, shown);
        z.Keep("keys-8-layer-" + std::to_string(layer));
    }
    z.Keys(main, "ctrl+s");
    z.Keep("keys-9-saved");
    const CRendalDocData after = ReadBkd(bkd);
    // One reading left out at location 0: one sensor, not the first.
    ASSERT_EQ(after.m_stationData.m_deletions.size(), 1u);
    const int mask = after.m_stationData.m_deletions[0].mask;
    EXPECT_TRUE(mask > 1 && (mask & (mask - 1)) == 0) << "mask " << mask;
    EXPECT_EQ(after.m_stationData.m_deletions[0].location, 0);
    EXPECT_NE(after.m_flags & kFlagResults, 0u);
}

TEST_F(KeyboardJourney, TheKeysRestOnAGreyedRunChevronAndTheStatusBarSaysWhy) {
    ZelkorSession z;
    ASSERT_FALSE(z.MainWindow().empty());
    ASSERT_TRUE(z.ChooseNew(1));
    z.WaitForSplash();
    const std::string main = z.MainWindow();

    // A new analysis with layer 3 made granular in its data sheet.
    z.Menu({"&Analysis", "&Data..."});
    const std::string sheet = z.Window("Corvex Data Setting");
    ASSERT_FALSE(sheet.empty());
    // Each key is given its moment: the pages change under them.
    const auto keys = [&](const std::string& k) {
        z.Keys(sheet, k);
        Sleep(400);
    };
    keys("alt+n");
    keys("alt+n");      // Layer: the keys are in the count
    keys("Tab Tab");    // the layer list
    keys("Down Down");  // layer 3
    keys("Tab");        // its type
    keys("Right");      // granular
    z.Keep("keys-chevron-0-granular");
    keys("alt+n");  // Output Sections, the last page
    keys("alt+f");  // Finish
    ASSERT_TRUE(z.Gone("Corvex Data Setting")) << "the data sheet stayed";

    // Alt+A opens the Analysis menu on Data...; Down goes on to Units,
    // Advanced, Corvex, then the greyed Run Chevron.
    z.Keys(main, "alt+a");
    const Pixels onData = z.Shot();
    z.Keep("keys-chevron-1-on-data");
    z.Keys(main, "Down Down Down Down");
    const Pixels onChevron = z.ShotWhen(std::string(), [&](const Pixels& p) { return StatusInk(p) != StatusInk(onData); });
    z.Keep("keys-chevron-2-on-run-chevron");
    // "Run Chevron needs every layer linear elastic ..." is a longer line
    // than what Data... does.
    EXPECT_GT(StatusInk(onChevron), StatusInk(onData) * 2) << "the status bar says nothing more on Run Chevron";
    z.Keys(main, "Escape Escape");
}

}  // namespace
