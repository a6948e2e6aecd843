// What is typed is what is used, by keyboard alone on a small screen: the
// mistakes people make in the Mechanistic Design data sheet (no design
// ESAL at Next, a stray key after a number) are each refused by name with
// the keys back in the field refused, so the correction typed next lands
// there; the document saved holds exactly the corrected values. Each
// screen is kept in screenshots/ (build/tests).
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

bool Load(const std::string& path, CDorivizDocData& d) {
    try {
        zk::Archive ar = zk::Archive::ForLoadingFile(path);
        d.Serialize(ar);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

class TypedValuesJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

TEST_F(TypedValuesJourney, MechanisticDesignMistakesAreCorrectedWhereTheMessagePutsTheKeys) {
    ZelkorSession z;
    ASSERT_FALSE(z.MainWindow().empty());
    ASSERT_TRUE(z.ChooseNew(3));
    z.WaitForSplash();

    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window("Doriviz Data Setting");
    ASSERT_FALSE(sheet.empty());
    const auto keys = [&](const std::string& k) {
        z.Keys(sheet, k);
        Sleep(400);
    };
    // Answers the one refusal expected now, by keyboard; its text read
    // from nothing but its title.
    const auto refused = [&](const std::string& shot) {
        const std::string box = z.Window("Input error", 5000);
        EXPECT_FALSE(box.empty()) << "no refusal at " << shot;
        z.Keep(shot);
        if (!box.empty()) z.Keys(box, "Return");
        EXPECT_TRUE(z.Gone("Input error", 5000));
        Sleep(500);
    };
    Sleep(500);
    // Job Title: through its seven fields to the design choice, the overlay.
    keys("Tab Tab Tab Tab Tab Tab Tab Tab Down");
    z.Keep("typed-design-1-job-title");
    keys("alt+n");  // Load/Perf.: the keys are in its first field
    z.Keep("typed-design-2-load");

    // Next with no design ESAL: refused, and the keys go to the ESAL.
    keys("alt+n");
    refused("typed-design-3-no-esal");
    // A stray key after the number: refused as a whole, not read as 19.
    z.Type(sheet, "19x");
    Sleep(300);
    keys("alt+n");
    refused("typed-design-4-stray-key");
    // The text refused is selected: what is typed replaces it.
    z.Type(sheet, "1919574");
    Sleep(300);
    z.Keep("typed-design-5-corrected");
    keys("alt+n");  // the material page
    EXPECT_TRUE(z.Window("Input error", 1000).empty()) << "the corrected page was refused";
    z.Keep("typed-design-6-material");
    keys("Return");  // Finish
    EXPECT_TRUE(z.Gone("Doriviz Data Setting", 5000));

    const std::string path = z.Scratch().Path() + "/typed.mdd";
    z.Menu({"&File", "Save &As..."});
    const std::string save = z.Window("Save As");
    ASSERT_FALSE(save.empty());
    z.Keys(save, "ctrl+a");
    z.Type(save, path);
    Sleep(500);
    z.Keys(save, "Return");
    ASSERT_TRUE(z.Gone("Save As"));
    Sleep(1000);
    z.Keep("typed-design-7-saved");

    CDorivizDocData saved, fresh;
    fresh.SetDefaults();
    ASSERT_TRUE(Load(path, saved));
    EXPECT_EQ(saved.m_material.m_designEsal, 1919574.0f);
    // Nothing typed went into the field the user was in before.
    EXPECT_EQ(saved.m_material.m_wheelLoad, fresh.m_material.m_wheelLoad);
    EXPECT_EQ(saved.m_material.m_tirePressure, fresh.m_material.m_tirePressure);
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

}  // namespace
