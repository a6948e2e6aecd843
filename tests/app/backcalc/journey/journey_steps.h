#pragma once
// Steps the backcalculation journeys share: turning a sheet's page by
// keys, and naming a file in a file dialog.
#include "tests/support/desktop_driver.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace zk_journey {

// A journey in the program started afresh: `bkd` names the document it
// saves in the session's scratch folder.
class JourneyTest : public ::testing::Test {
protected:
    explicit JourneyTest(std::string documentName) : documentName_(std::move(documentName)) {}
    void SetUp() override {
        std::string why;
        if (!zk::test::ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
        z = std::make_unique<zk::test::ZelkorSession>();
        ASSERT_FALSE(z->MainWindow().empty()) << "no main window";
        main = z->MainWindow();
        bkd = z->Scratch().File(documentName_);
    }

    std::unique_ptr<zk::test::ZelkorSession> z;
    std::string main, bkd;

private:
    std::string documentName_;
};

// Another page of a sheet: above its buttons (the upper two thirds), more
// pixels differ than a blinking caret or a focus frame makes.
inline bool Unlike(const zk::test::Pixels& a, const zk::test::Pixels& b) {
    if (a.width != b.width || a.height != b.height) return true;
    int differ = 0;
    const std::size_t end = 3 * static_cast<std::size_t>(a.width) * (a.height * 2 / 3);
    for (std::size_t i = 0; i + 2 < end && i + 2 < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++differ;
    return differ > 3000;
}

// Keys pressed in a sheet, then a wait until the page it shows has changed.
inline void TurnPage(const zk::test::ZelkorSession& z, const std::string& window, const std::string& keys) {
    const zk::test::Pixels before = zk::test::Capture(window);
    z.Keys(window, keys);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end && !Unlike(zk::test::Capture(window), before))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A new Backcalculation, and its data sheet (a wizard for a new document)
// once the sheet is painted (the job-title page's fields show white). The
// sheet's window; empty when none came.
inline std::string NewBackcalculationSheet(const zk::test::ZelkorSession& z) {
    if (!z.ChooseNew(2)) return std::string();
    z.WaitForSplash();
    z.Keys(z.MainWindow(), "ctrl+d");
    const std::string sheet = z.Window("Rendal Data Setting");
    if (!sheet.empty()) z.ShotWhen(sheet, [](const zk::test::Pixels& p) { return p.Count(255, 255, 255) > 5000; });
    return sheet;
}

// Answers a file dialog with `path` typed into its name field (Open: the
// location field); typed again while the dialog stays, since a busy
// desktop may lose the first keys while the field appears.
inline void AnswerFileDialog(const zk::test::ZelkorSession& z, const std::string& title, const std::string& path,
                             bool open) {
    const std::string dlg = z.Window(title);
    ASSERT_FALSE(dlg.empty()) << "no \"" << title << "\" dialog";
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (open) z.Keys(dlg, "ctrl+l");
        z.Keys(dlg, "ctrl+a");
        z.Type(dlg, path);
        z.Keys(dlg, "Return");
        if (z.Gone(title, 4000)) return;
    }
    FAIL() << "the \"" << title << "\" dialog stayed";
}

}  // namespace zk_journey
