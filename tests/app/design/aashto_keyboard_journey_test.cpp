// The AASHTO Design dialog by keyboard alone on an 800x600 desktop under a
// window manager, with the example of Route 9: a reliability of 900 met by
// Calculate's key (Alt+L) is refused, and 90 is typed where the message
// leaves the keys; a modulus typed and calculated by Alt+L at once; a
// thickness typed and the design accepted by Alt+A at once. The document
// saved and its report then hold exactly what was typed, and agree. Each
// step is kept in screenshots/ (build/tests).
#include "app/core/documents/aashto_doc_data.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using zk::test::ZelkorSession;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool Load(const std::string& path, CAashtoDocData& d) { return zk::test::ReadDocument(path, d); }

using zk::test::WaitUntil;

// The report's last line for a row, "" when it has none.
std::string LastRowLine(const std::string& report, const std::string& row) {
    std::istringstream in(report);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind(row, 0) == 0) last = line;
    return last;
}

class AashtoKeyboardJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

TEST_F(AashtoKeyboardJourney, WhatIsTypedIsWhatTheDocumentAndItsReportHold) {
    zk::test::ScratchDir dir;
    const std::string asd = dir.File("route9_aashto.asd");
    ASSERT_TRUE(zk::WriteFileAtomically(asd, zk::test::ReadFile(std::string(ZELKOR_BIN_DIR) +
                                                                 "/examples/route9_aashto.asd")));
    CAashtoDocData before;
    ASSERT_TRUE(Load(asd, before));
    ASSERT_EQ(before.m_data.m_layerCount, 4);
    ASSERT_EQ(before.m_data.m_name[1], "Agg. Base");  // row 3
    ASSERT_NE(before.m_data.m_reliability, 90.0f);

    ZelkorSession z({asd});
    ASSERT_FALSE(z.MainWindow().empty());
    z.WaitForSplash();
    z.Menu({"&Analysis", "Desi&gn"});
    const std::string design = z.Window("AASHTO Design");
    ASSERT_FALSE(design.empty());
    Sleep(800);
    const auto keys = [&](const std::string& k) {
        z.Keys(design, k);
        Sleep(300);
    };
    z.Keep("aashto-typed-0-design");

    // From the design ESAL through Pi and Pt to the reliability: 900.
    keys("Tab Tab Tab ctrl+a 9 0 0");
    z.Keep("aashto-typed-1-reliability-900");
    keys("alt+l");
    ASSERT_TRUE(z.AnswerBox("Input error", "aashto-typed-2-refused")) << "900 % was not refused";
    Sleep(500);
    // The keys are back in the field, its old value selected: 90 replaces it.
    keys("9 0");
    z.Keep("aashto-typed-3-reliability-90");

    // On through So, the roadbed modulus and rows 0 to 2 (six cells a row)
    // to the aggregate base's modulus: 60000, calculated at once.
    std::string tabs;
    for (int i = 0; i < 22; ++i) tabs += " Tab";
    keys(tabs.substr(1));
    keys("ctrl+a 6 0 0 0 0");
    z.Keep("aashto-typed-4-modulus-60000");
    keys("alt+l");
    Sleep(500);
    z.Keep("aashto-typed-5-calculated");
    EXPECT_TRUE(z.Window("Input error", 500).empty()) << "a message at Calculate";

    // Back to the surface course's thickness: 14, accepted at once.
    std::string back;
    for (int i = 0; i < 19; ++i) back += " shift+Tab";
    keys(back.substr(1));
    keys("ctrl+a 1 4");
    z.Keep("aashto-typed-6-thickness-14");
    keys("alt+a");
    ASSERT_TRUE(z.Gone("AASHTO Design", 5000));
    z.Keep("aashto-typed-7-accepted");

    // Accepting saves the document.
    CAashtoDocData saved;
    ASSERT_TRUE(WaitUntil([&] { return Load(asd, saved) && saved.m_data.m_thickness[0] == 14.0f; }, 5000))
        << "thickness saved: " << saved.m_data.m_thickness[0];
    EXPECT_FLOAT_EQ(saved.m_data.m_reliability, 90.0f);
    EXPECT_FLOAT_EQ(saved.m_data.m_modulus[3], 60000.0f);
    // 0.249 log10(60000) - 0.977 = 0.21276, by hand.
    EXPECT_NEAR(saved.m_data.m_layerCoefficient[3], 0.21276f, 1e-4f);
    for (int r : {1, 2, 4}) EXPECT_EQ(saved.m_data.m_thickness[r], before.m_data.m_thickness[r]) << r;

    // The report, written from the accepted dialog, says the same.
    const std::string report = zk::test::ReadFile(dir.File("route9_aashto.aso"));
    ASSERT_FALSE(report.empty());
    const std::string surface = LastRowLine(report, "AC - Surface");
    EXPECT_NE(surface.find(" 14.0 "), std::string::npos) << surface;
    const std::string base = LastRowLine(report, "Agg. Base");
    EXPECT_NE(base.find(" 60000 "), std::string::npos) << base;
    EXPECT_NE(base.find(" 0.212 "), std::string::npos) << base;
    EXPECT_TRUE(z.Complaints().empty()) << z.Stderr();
}

}  // namespace
