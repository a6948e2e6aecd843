// What is typed is what the analysis keeps, in the built program on an
// 800x600 desktop under openbox:
// - by mouse, the Output Sections page of a new analysis: a depth typed
//   after clicking its row, then the next row clicked (GTK tells of that
//   click before the depth's field has lost the focus), in both lists; the
//   saved .med holds every value typed;
// - by keyboard, an import of moduli whose percent is first typed below
//   what the data allow: the message leaves the keys in the field with its
//   old value selected, so the percent typed next replaces it; the saved
//   .med holds the moduli of that percent.
// Each step is kept in screenshots/ (build/tests).
#include "app/core/documents/corvex_doc_data.h"
#include "tests/app/analysis/analysis_test_docs.h"
#include "tests/app/analysis/moduli_survey.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/window_pixels.h"
#include "tests/support/x_display.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using analysis_test::ReadDoc;
using zk::test::Band;
using zk::test::Pixels;
using zk::test::SelectedRow;
using zk::test::ZelkorSession;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void ClickAt(const std::string& window, int x, int y) {
    zk::test::Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                    " sleep 0.2 click 1");
    Sleep(500);
}

class TypedValuesJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

TEST_F(TypedValuesJourney, OutputSectionsByMouseKeepEveryPositionTyped) {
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
    keys("alt+n");  // Load/Perf.
    keys("alt+n");  // Layer
    keys("alt+n");  // Output Sections: the keys are in the horizontal count
    // Two sections of each kind, each by its Change, which hands the keys
    // to its list.
    keys("ctrl+a 2 Tab Tab space");
    keys("Tab Tab ctrl+a 2 Tab Tab space");
    z.Keep("sections-mouse-0-two-of-each");

    // Each list shows its first row selected: the second lies one row below.
    const Pixels page = zk::test::Capture(sheet);
    ASSERT_FALSE(page.Empty());
    const Band depths = SelectedRow(page, 0, page.width / 2);
    const Band radii = SelectedRow(page, page.width / 2, page.width);
    ASSERT_TRUE(depths.Found()) << "no row selected in the horizontal sections";
    ASSERT_TRUE(radii.Found()) << "no row selected in the vertical sections";
    const auto row = [](const Band& b, int index) { return (b.top + b.bottom) / 2 + index * b.Height(); };
    const int depthX = (depths.left + depths.right) / 2, radiusX = (radii.left + radii.right) / 2;

    // Section 2's depth, then Section 1 clicked: 4.99 stays with Section 2.
    ClickAt(sheet, depthX, row(depths, 1));
    z.Type(sheet, "4.99");
    z.Keep("sections-mouse-1-depth-4.99");
    ClickAt(sheet, depthX, row(depths, 0));
    z.Keep("sections-mouse-2-section-1-clicked");
    z.Type(sheet, "1.25");
    // The same in the other list, the first depth left by a click there.
    ClickAt(sheet, radiusX, row(radii, 1));
    z.Type(sheet, "10");
    z.Keep("sections-mouse-3-radius-10");
    ClickAt(sheet, radiusX, row(radii, 0));
    z.Keep("sections-mouse-4-radius-1-clicked");
    EXPECT_TRUE(z.Window("Input error", 300).empty()) << "a message on the way";
    keys("Return");  // Finish
    ASSERT_TRUE(z.Gone("Corvex Data Setting", 5000));

    const std::string path = z.Scratch().Path() + "/sections.med";
    ASSERT_TRUE(z.SaveAs(path));
    z.Keep("sections-mouse-5-saved");
    const CCorvexDocData saved = ReadDoc(path);
    EXPECT_EQ(saved.m_nHorizontal, 2);
    EXPECT_FLOAT_EQ(saved.m_sectionDepth[0], 1.25f);
    EXPECT_FLOAT_EQ(saved.m_sectionDepth[1], 4.99f);
    EXPECT_EQ(saved.m_nVertical, 2);
    EXPECT_FLOAT_EQ(saved.m_sectionRadius[0], 0.0f);
    EXPECT_FLOAT_EQ(saved.m_sectionRadius[1], 10.0f);
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

TEST_F(TypedValuesJourney, ImportOfModuliByKeyboardTakesThePercentTypedAfterARefusal) {
    // Each location is 5 % of the run: 50 % gives the tenth smallest
    // modulus of each layer.
    zk::test::ScratchDir work;
    const std::string bkd = analysis_test::WriteModuliSurvey(work);
    const std::string med = work.CopyIn(ZELKOR_EXAMPLES_DIR "/route9_analysis.med", "imported.med");

    ZelkorSession z({med});
    ASSERT_FALSE(z.MainWindow().empty());
    z.WaitForSplash();
    const std::string dialog = analysis_test::OpenImportOfModuli(z, bkd);
    ASSERT_FALSE(dialog.empty());
    Sleep(500);
    z.Keep("import-typed-0-shown");
    // 1 %: below the 5 % the data allow.
    z.Keys(dialog, "ctrl+a 1 Return");
    ASSERT_TRUE(z.AnswerBox("Input error", "import-typed-1-refused")) << "1 % was not refused";
    Sleep(500);
    z.Keep("import-typed-2-back-in-the-field");
    // The keys are in the field, its old 5 selected: 50 replaces it.
    z.Keys(dialog, "5 0");
    Sleep(300);
    z.Keep("import-typed-3-fifty");
    z.Keys(dialog, "Return");
    EXPECT_TRUE(z.Window("Input error", 1000).empty()) << "50 % typed was not taken as 50";
    ASSERT_TRUE(z.Gone("Import of moduli", 3000));
    z.Keep("import-typed-4-imported");

    z.Menu({"&File", "&Save"});
    Sleep(1500);
    const CCorvexDocData saved = ReadDoc(med);
    EXPECT_EQ(saved.m_material.m_layerCount, 3);
    EXPECT_FLOAT_EQ(saved.m_material.m_subModulus[0], 100000.0f);
    EXPECT_FLOAT_EQ(saved.m_material.m_modulus[1], 10000.0f);
    EXPECT_FLOAT_EQ(saved.m_material.m_modulus[2], 1000.0f);
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

}  // namespace
