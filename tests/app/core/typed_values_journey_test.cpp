// What is typed is what is used, by keyboard alone on a small screen: the
// mistakes people make in a data sheet are each refused by name with the
// keys back in the field refused, so the correction typed next lands there,
// and the document saved holds exactly the corrected values.
// - Mechanistic Design: no design ESAL at Next, then a stray key after the
//   number ("19x"), each refused; the correction is the ESAL, not the wheel
//   load the user was in.
// - Mechanistic Analysis: a Space on the layer count's spin changes no
//   count; a section depth on a layer boundary refused at Finish takes its
//   correction, not the number of vertical sections the user was in.
// Each screen is kept in screenshots/ (build/tests).
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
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

template <typename Data>
void Read(const std::string& path, Data& d) {
    zk::Archive ar = zk::Archive::ForLoadingFile(path);
    d.Serialize(ar);
}

class TypedValuesJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
    // The data sheet of a new document of kind `kind`, by its menu item.
    void OpenSheet(int kind, const std::string& menuItem, const std::string& title) {
        ASSERT_FALSE(z.MainWindow().empty());
        ASSERT_TRUE(z.ChooseNew(kind));
        z.WaitForSplash();
        z.Menu({"&Analysis", menuItem});
        sheet = z.Window(title);
        ASSERT_FALSE(sheet.empty());
        Sleep(500);
    }
    // Keys to what has the focus in the sheet: nothing moves the mouse.
    void Keys(const std::string& k) {
        z.Keys(sheet, k);
        Sleep(400);
    }
    // The one refusal expected now, answered by keyboard.
    void Refused(const std::string& shot) {
        const std::string box = z.Window("Input error", 5000);
        EXPECT_FALSE(box.empty()) << "no refusal at " << shot;
        z.Keep(shot);
        if (!box.empty()) z.Keys(box, "Return");
        EXPECT_TRUE(z.Gone("Input error", 5000));
        Sleep(500);
    }
    // File > Save As to `name` in the scratch folder; its path.
    std::string SaveAs(const std::string& name, const std::string& shot) {
        const std::string path = z.Scratch().Path() + "/" + name;
        EXPECT_TRUE(z.SaveAs(path));
        z.Keep(shot);
        return path;
    }

    ZelkorSession z;
    std::string sheet;
};

TEST_F(TypedValuesJourney, MechanisticDesignMistakesAreCorrectedWhereTheMessagePutsTheKeys) {
    OpenSheet(3, "&Data...\tCtrl+D", "Doriviz Data Setting");
    if (HasFatalFailure()) return;
    // Job Title: through its seven fields to the design choice, the overlay.
    Keys("Tab Tab Tab Tab Tab Tab Tab Tab Down");
    z.Keep("typed-design-1-job-title");
    Keys("alt+n");  // Load/Perf.: the keys are in the wheel load
    z.Keep("typed-design-2-load");

    // Next with no design ESAL: refused, and the keys go to the ESAL.
    Keys("alt+n");
    Refused("typed-design-3-no-esal");
    // A stray key after the number: refused as a whole, not read as 19.
    z.Type(sheet, "19x");
    Sleep(300);
    Keys("alt+n");
    Refused("typed-design-4-stray-key");
    // The text refused is selected: what is typed replaces it.
    z.Type(sheet, "1919574");
    Sleep(300);
    z.Keep("typed-design-5-corrected");
    Keys("alt+n");  // the material page
    EXPECT_TRUE(z.Window("Input error", 1000).empty()) << "the corrected page was refused";
    z.Keep("typed-design-6-material");
    Keys("Return");  // Finish
    EXPECT_TRUE(z.Gone("Doriviz Data Setting", 5000));

    CDorivizDocData saved, fresh;
    Read(SaveAs("typed.mdd", "typed-design-7-saved"), saved);
    fresh.SetDefaults();
    EXPECT_EQ(saved.m_material.m_designEsal, 1919574.0f);
    // Nothing typed went into the field the user was in before.
    EXPECT_EQ(saved.m_material.m_wheelLoad, fresh.m_material.m_wheelLoad);
    EXPECT_EQ(saved.m_material.m_tirePressure, fresh.m_material.m_tirePressure);
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

TEST_F(TypedValuesJourney, AnalysisMistakesAreCorrectedWhereTheMessagePutsTheKeys) {
    OpenSheet(1, "&Data...", "Corvex Data Setting");
    if (HasFatalFailure()) return;
    Keys("alt+n");  // Load/Perf.
    Keys("alt+n");  // Layer: the keys are in the count (4)
    // A Space on the count's spin, then on: the count stays 4.
    Keys("Tab space Tab");
    z.Keep("typed-analysis-1-spin-space");
    Keys("alt+n");            // Output Sections: the keys are in the horizontal count
    Keys("2 Tab Tab space");  // two sections, by its Change
    Keys("Down");             // the second row: the keys go to its depth
    Keys("3 period 5 Tab");   // on the bottom of layer 1 (1.5 + 2 in), then on
    z.Keep("typed-analysis-2-on-a-boundary");
    Keys("Return");  // Finish
    Refused("typed-analysis-3-refused");
    // The depth refused is selected: what is typed replaces it.
    Keys("3 period 4");
    z.Keep("typed-analysis-4-corrected");
    Keys("Tab Return");  // Finish
    EXPECT_TRUE(z.Gone("Corvex Data Setting", 5000));

    CCorvexDocData saved;
    Read(SaveAs("typed.med", "typed-analysis-5-saved"), saved);
    EXPECT_EQ(saved.m_material.m_layerCount, 4);
    EXPECT_EQ(saved.m_nHorizontal, 2);
    EXPECT_EQ(saved.m_sectionDepth[0], 0.0f);
    EXPECT_EQ(saved.m_sectionDepth[1], 3.4f);
    EXPECT_EQ(saved.m_nVertical, 1);
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

}  // namespace
