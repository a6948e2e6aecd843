// The design with Radixa loaded by name, as the program does at the first
// "Calculate": a folder without the library is reported and leaves the
// next attempt free to find it; once found it is kept for the process.
#include "app/design/pages/aashto_design.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Equation(double sn, double mr) {
    // W18 5e6, R 95 % (ZR -1.6448536), So 0.35, Pi - Pt 1.9.
    const double x = sn + 1.0;
    return -1.6448536269514722 * 0.35 + 9.36 * std::log10(x) - 0.20 +
           std::log10(1.9 / 2.7) / (0.40 + 1094.0 / std::pow(x, 5.19)) + 2.32 * std::log10(mr) - 8.07 - std::log10(5e6);
}

double RequiredSN(double mr) {
    double lo = 0.0, hi = 10.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (Equation(mid, mr) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(AashtoDesignWithRadixaLibrary, LoadedOnceByNameAndKept) {
    CAashtoDesign d;
    d.m_data.m_layerCount = 2;
    d.m_pi = 4.4f;
    d.m_pt = 2.5f;
    d.m_reliability = 95.0f;
    d.m_so = 0.35f;
    d.m_roadbedModulus = 5000.0f;
    for (int r = 0; r < 3; ++r) {
        d.m_data.m_modulus[r] = 450000.0f;
        d.m_data.m_layerCoefficient[r] = 0.44f;
        d.m_data.m_drainage[r] = 1.0f;
        d.m_thicknessCell[r].SetValue(2.0f);
        d.m_data.m_thickness[r] = 2.0f;
    }
    d.m_thicknessCell[2].Text().clear();
    d.m_esalCell.SetValue(5e6f);

    {
        zk::test::MessageRecorder messages;
        messages.Expect("Unable to load Radixa.DLL", "Run time error");
        EXPECT_FALSE(d.OnCalculate(std::vector<std::string>{"/nonexistent-folder"}));
        EXPECT_EQ(messages.Messages().at(0).icon, zk::MsgIcon::Error);
        EXPECT_EQ(d.m_state, 0);
    }
    {
        zk::test::MessageRecorder none;
        ASSERT_TRUE(d.OnCalculate(std::vector<std::string>{"/nonexistent-folder", ZELKOR_BIN_DIR}));
    }
    const double sn = RequiredSN(5000);
    EXPECT_NEAR(d.m_snRequired, sn, 2e-4);
    EXPECT_NEAR(d.m_data.m_calcThickness[2], (sn - 4 * 0.44) / 0.44, 1e-3);

    // Kept: found again without any folder to look in.
    const RadixaRoutines* kept = LoadRadixaRoutines({});
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept, LoadRadixaRoutines({"/nonexistent-folder"}));
    float w = 0.0f;
    int ierr = -1;
    kept->PNI(0.5f, 0.5f, 0.0f, &w, &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w, 0.0f);
}

}  // namespace
