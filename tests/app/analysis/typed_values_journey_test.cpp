// What is typed is what is used, by keyboard alone on a small screen: in
// the analysis data sheet a Space on the layer count's spin changes no
// count, and a section depth refused at Finish (on a layer boundary) puts
// the keys back in that depth, so the correction typed next is a depth, not
// the number of vertical sections the user was in. The document saved
// holds exactly the corrected values. Each screen is kept in screenshots/
// (build/tests).
#include "app/core/documents/corvex_doc_data.h"
#include "platform/archive.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using zk::test::ZelkorSession;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class TypedValuesJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

TEST_F(TypedValuesJourney, AnalysisMistakesAreCorrectedWhereTheMessagePutsTheKeys) {
    ZelkorSession z;
    ASSERT_FALSE(z.MainWindow().empty());
    ASSERT_TRUE(z.ChooseNew(1));
    z.WaitForSplash();

    z.Menu({"&Analysis", "&Data..."});
    const std::string sheet = z.Window("Corvex Data Setting");
    ASSERT_FALSE(sheet.empty());
    const auto keys = [&](const std::string& k) {
        z.Keys(sheet, k);
        Sleep(400);
    };
    Sleep(500);
    keys("alt+n");  // Load/Perf.
    keys("alt+n");  // Layer: the keys are in the count (4)
    // A Space on the count's spin, then on: the count stays 4.
    keys("Tab space Tab");
    z.Keep("typed-analysis-1-spin-space");
    keys("alt+n");            // Output Sections: the keys are in the horizontal count
    keys("2 Tab Tab space");  // two sections, by its Change
    keys("Down");             // the second row: the keys go to its depth
    // On the bottom of layer 1 (1.5 + 2 in), then on to the vertical count.
    keys("3 period 5 Tab");
    z.Keep("typed-analysis-2-on-a-boundary");
    keys("Return");  // Finish
    const std::string box = z.Window("Input error", 5000);
    ASSERT_FALSE(box.empty()) << "no refusal of the depth on the boundary";
    z.Keep("typed-analysis-3-refused");
    z.Keys(box, "Return");
    EXPECT_TRUE(z.Gone("Input error", 5000));
    Sleep(500);
    // The depth refused is selected: what is typed replaces it.
    keys("3 period 4");
    z.Keep("typed-analysis-4-corrected");
    keys("Tab Return");  // Finish
    EXPECT_TRUE(z.Gone("Corvex Data Setting", 5000));

    const std::string path = z.Scratch().Path() + "/typed.med";
    z.Menu({"&File", "Save &As..."});
    const std::string save = z.Window("Save As");
    ASSERT_FALSE(save.empty());
    z.Keys(save, "ctrl+a");
    z.Type(save, path);
    Sleep(500);
    z.Keys(save, "Return");
    ASSERT_TRUE(z.Gone("Save As"));
    Sleep(1000);
    z.Keep("typed-analysis-5-saved");

    CCorvexDocData saved;
    zk::Archive ar = zk::Archive::ForLoadingFile(path);
    saved.Serialize(ar);
    EXPECT_EQ(saved.m_material.m_layerCount, 4);
    EXPECT_EQ(saved.m_nHorizontal, 2);
    EXPECT_EQ(saved.m_sectionDepth[0], 0.0f);
    EXPECT_EQ(saved.m_sectionDepth[1], 3.4f);
    EXPECT_EQ(saved.m_nVertical, 1);
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

}  // namespace
