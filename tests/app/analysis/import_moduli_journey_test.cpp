// File > Import > Backcalculation in the built program under a window
// manager: the "Import of moduli" dialog has OK only, so Escape and its
// close box are how a user says no. Each way is taken on a fresh copy of
// the sample analysis, which is then saved and read back: only OK hands
// moduli over. Screens are kept in screenshots/ (build/tests).
#include "app/core/documents/corvex_doc_data.h"
#include "tests/app/analysis/analysis_test_docs.h"
#include "tests/app/analysis/moduli_survey.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/window_manager_journey.h"
#include "tests/support/x_display.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using analysis_test::ReadDoc;
using zk::test::ZelkorSession;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class ImportModuliJourney : public zk::test::WindowManagerJourney {
protected:
    void SetUp() override {
        WindowManagerJourney::SetUp();
        if (IsSkipped()) return;
        // The dialog proposes 5 %, where layer 1 gets 10000 psi.
        bkd = analysis_test::WriteModuliSurvey(work);
    }

    // The sample analysis copied afresh, the import chosen, the dialog
    // answered by `keys`; then the document saved and read back. `shown`
    // says whether the dialog came and went.
    CCorvexDocData ImportAnswering(const std::string& name, const std::string& keys, bool* shown) {
        *shown = false;
        const std::string med = work.CopyIn(ZELKOR_EXAMPLES_DIR "/route9_analysis.med", name + ".med");
        ZelkorSession z({med});
        EXPECT_FALSE(z.MainWindow().empty());
        if (z.MainWindow().empty()) return ReadDoc(med);
        z.WaitForSplash();
        const std::string dialog = analysis_test::OpenImportOfModuli(z, bkd);
        EXPECT_FALSE(dialog.empty());
        if (dialog.empty()) return ReadDoc(med);
        z.Shot(dialog);
        z.Keep("import-moduli-" + name + "-shown");
        z.Keys(dialog, keys);
        *shown = z.Gone("Import of moduli", 3000);
        z.Keep("import-moduli-" + name + "-answered");
        if (!*shown) {
            // Still there: OK is the only way on.
            z.Keys(dialog, "Return");
            z.Gone("Import of moduli", 3000);
        }
        z.Menu({"&File", "&Save"});
        Sleep(1500);
        return ReadDoc(med);
    }

    zk::test::ScratchDir work;
    std::string bkd;
};

TEST_F(ImportModuliJourney, EscapeAndTheCloseBoxTakeNoModuliOkTakesThem) {
    bool shown = false;
    const CCorvexDocData ok = ImportAnswering("ok", "Return", &shown);
    EXPECT_TRUE(shown);
    // 5 % of 20 locations: the smallest moduli.
    EXPECT_FLOAT_EQ(ok.m_material.m_subModulus[0], 10000.0f);
    EXPECT_FLOAT_EQ(ok.m_material.m_modulus[1], 1000.0f);
    EXPECT_FLOAT_EQ(ok.m_material.m_modulus[2], 100.0f);

    // Either way the import ends there: the document is as it was, its job
    // title and layers too, not only its moduli.
    const CCorvexDocData before = ReadDoc(ZELKOR_EXAMPLES_DIR "/route9_analysis.med");
    struct Way {
        const char* name;
        const char* keys;
    } ways[] = {{"escape", "Escape"}, {"close-box", "alt+F4"}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        const CCorvexDocData no = ImportAnswering(w.name, w.keys, &shown);
        EXPECT_TRUE(shown) << "the dialog stayed";
        EXPECT_EQ(no.m_route, before.m_route);
        EXPECT_EQ(no.m_flags, before.m_flags);
        ASSERT_EQ(no.m_material.m_layerCount, before.m_material.m_layerCount);
        for (int i = 0; i < before.m_material.m_layerCount; ++i) {
            EXPECT_EQ(no.m_material.m_thickness[i], before.m_material.m_thickness[i]) << i;
            EXPECT_EQ(no.m_material.m_modulus[i], before.m_material.m_modulus[i]) << i;
        }
        for (int s = 0; s < 3; ++s) EXPECT_EQ(no.m_material.m_subModulus[s], before.m_material.m_subModulus[s]) << s;
    }
}

}  // namespace
