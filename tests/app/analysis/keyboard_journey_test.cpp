// The analysis data sheet by keyboard alone, in the built program under a
// window manager: a new analysis, its data sheet from the menu, layer 3
// made granular from the layer list, two horizontal sections added and
// their depths typed after choosing each row (a typing mistake on the way
// told, and the keys back in its field), the count lowered by its spin's
// down arrow, Finish, Save As. The saved .med holds what was typed. Each
// screen is kept in screenshots/ (build/tests).
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/model/corvex_material.h"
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

CCorvexDocData Read(const std::string& path) {
    CCorvexDocData d;
    zk::Archive ar = zk::Archive::ForLoadingFile(path);
    d.Serialize(ar);
    return d;
}

class KeyboardJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

TEST_F(KeyboardJourney, TheAnalysisDataSheetByKeyboardAlone) {
    ZelkorSession z;
    ASSERT_FALSE(z.MainWindow().empty());
    ASSERT_TRUE(z.ChooseNew(1));
    z.WaitForSplash();

    z.Menu({"&Analysis", "&Data..."});
    const std::string sheet = z.Window("Corvex Data Setting");
    ASSERT_FALSE(sheet.empty());
    // Each key goes to what has the focus: nothing here moves the mouse.
    const auto keys = [&](const std::string& k) {
        z.Keys(sheet, k);
        Sleep(400);
    };
    z.Keep("keyboard-0-job-title");
    keys("alt+n");  // Load/Perf.
    keys("alt+n");  // Layer: the keys are in the count
    z.Keep("keyboard-1-layer-page");
    // Shift+Tab from the count to the list? Tab goes on: spin, Change (grey), list.
    keys("Tab Tab");
    z.Keep("keyboard-2-in-the-list");
    keys("Down Down");  // layer 3
    z.Keep("keyboard-3-layer-3");
    keys("Tab");  // its type
    keys("Right");
    z.Keep("keyboard-4-layer-3-granular");
    keys("alt+n");  // Output Sections: the keys are in the horizontal count
    z.Keep("keyboard-5-output-sections");
    keys("4 Tab Tab space");  // four sections, by its Change, which hands the keys to the list
    z.Keep("keyboard-6-four-sections");
    keys("Down");  // the list's second row: the keys go to its depth
    z.Keep("keyboard-7-second-row");
    keys("a b c Tab");  // a typing mistake
    z.Keep("keyboard-8-mistake");
    const std::string mistake = z.Window("Input error", 3000);
    EXPECT_FALSE(mistake.empty()) << "no message";
    if (!mistake.empty()) z.Keys(mistake, "Return");
    Sleep(500);
    z.Keep("keyboard-9-back-in-the-field");
    keys("2 period 5 shift+Tab Down");  // the depth, then the third row
    keys("7 period 2 5 shift+Tab");
    z.Keep("keyboard-10-depths-typed");
    keys("shift+Tab");  // the count's spin
    keys("Down");
    z.Keep("keyboard-11-count-lowered");
    keys("Tab space");  // Change
    z.Keep("keyboard-12-three-sections");
    keys("Tab Return");  // from the depth, Return is Finish
    EXPECT_TRUE(z.Gone("Corvex Data Setting", 5000));
    z.Keep("keyboard-13-finished");

    const std::string path = z.Scratch().Path() + "/keyboard.med";
    ASSERT_TRUE(z.SaveAs(path));
    z.Keep("keyboard-14-saved");

    const CCorvexDocData saved = Read(path);
    EXPECT_EQ(saved.m_material.m_layerCount, 4);
    EXPECT_EQ(saved.m_material.m_materialType[2], CCorvexMaterialData::kGranular);
    for (int i : {0, 1, 3}) EXPECT_EQ(saved.m_material.m_materialType[i], CCorvexMaterialData::kLinear) << i;
    EXPECT_EQ(saved.m_nHorizontal, 3);
    EXPECT_EQ(saved.m_sectionDepth[0], 0.0f);
    EXPECT_EQ(saved.m_sectionDepth[1], 2.5f);
    EXPECT_EQ(saved.m_sectionDepth[2], 7.25f);
    EXPECT_EQ(saved.m_nVertical, 1);
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

}  // namespace
