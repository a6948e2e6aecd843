// The overlay design program on the (virtual) display: its window driven
// in this process, and the built program started the way the main program
// starts it and answered from outside with xdotool.
#include "engines/doriviz/app/wx/doriviz_app.h"
#include "engines/shell/wx/log_view.h"
#include "mdd_files.h"

#include "platform/process.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using dvz_test::Bytes;
using dvz_test::Pavement;
using zk::test::ScratchDir;

namespace {

const std::string kBin = ZELKOR_BIN_DIR;
const std::string kRuler(62, '=');

class DorivizWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        tmpEnv = std::make_unique<zk::test::ScopedEnv>("TMP", dir.MakeDir("tmp"));
        mdd = dir.Write("Pave ment/Trial One.mdd", Bytes(Pavement(true)));
        doc->SetSearchDirs({kBin});
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        zk::test::PumpWxEvents();
    }
    // Lets the window's events through until the design is over (at most 20 s).
    void WaitForRun() {
        for (int i = 0; i < 400 && runs == 0; ++i) zk::test::PumpWxEvents(50);
    }

    ScratchDir dir;
    std::unique_ptr<zk::test::ScopedEnv> tmpEnv;
    std::string mdd;
    std::shared_ptr<CDorivizDesignDoc> doc = std::make_shared<CDorivizDesignDoc>();
    zk::shell::CMainFrame* frame = nullptr;
    int runs = 0;
    int result = -2;
};

}  // namespace

TEST_F(DorivizWindow, DesignsOnceWhenIdleAndShowsTheOutcome) {
    zk::test::MessageRecorder messages;
    messages.Expect(zk::doriviz::kDesignCompletedText, zk::doriviz::kFinishedTitle);
    frame = zk::doriviz::OpenDorivizWindow(mdd, doc, [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Trial One.mdd - Doriviz");
    WaitForRun();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Information);
    ASSERT_NE(doc->LastResult(), nullptr);
    char outcome[64];
    std::snprintf(outcome, sizeof outcome, "Doriviz thickness is %.2f in.", double(doc->LastResult()->thickness));
    const std::string shown = frame->GetView()->GetValue().utf8_string();
    EXPECT_NE(shown.find(kRuler + "\n\n" + outcome + "\n"), std::string::npos) << shown;
    zk::test::PumpWxEvents(200);
    EXPECT_EQ(runs, 1);  // once only
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_FALSE(doc->IsModified());
    CDorivizDocData want = Pavement(true);
    want.m_material.m_thickness[0] = doc->LastResult()->thickness;
    EXPECT_EQ(zk::test::ReadFile(mdd), Bytes(want));

    // Save Log proposes the document's base name with ".log".
    std::string proposed;
    frame->SetPathChooser([&](const std::string& p) -> std::optional<std::string> {
        proposed = p;
        return std::nullopt;
    });
    frame->SaveLog();
    EXPECT_EQ(proposed, "Trial One.log");
}

// Closed while the design runs: the design stops before its next trial,
// keeps nothing, shows nothing, and the window goes.
TEST_F(DorivizWindow, ClosingDuringTheDesignStopsItAndShowsNoOutcome) {
    const std::string bytes = Bytes(Pavement(true, false, true));  // with the iteration table
    dir.Write("Pave ment/Trial One.mdd", bytes);
    zk::test::MessageRecorder messages;  // no "Finished" box for a closed window
    // The design works on its own thread: at its first report (after its
    // first line) it waits until the user, who sees that line, has closed
    // the window.
    std::mutex m;
    std::condition_variable cv;
    bool closed = false;
    int reports = 0;
    const auto atReport = [&] {
        if (++reports != 1) return;
        std::unique_lock<std::mutex> lock(m);
        EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return closed; }));
    };
    doc->Log().AddListener([&](const zk::shell::CLogLine*) {
        if (frame && !frame->CloseRequested()) {
            frame->Close();  // the user closes the window at the first line
            std::lock_guard<std::mutex> lock(m);
            closed = true;
            cv.notify_all();
        }
    });
    ASSERT_TRUE(doc->OnOpenDocument(mdd));
    frame = zk::doriviz::OpenDorivizWindow(zk::doriviz::StartDorivizRun(doc, atReport), [&](int r) {
        result = r;
        ++runs;
    });
    ASSERT_NE(frame, nullptr);
    wxWeakRef<wxFrame> alive(frame);
    WaitForRun();
    zk::test::PumpWxEvents(100);
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, -1);  // stopped, not designed
    EXPECT_FALSE(alive);
    if (!alive) frame = nullptr;
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    // The header lines, then the stop: no trial ran after the close.
    ASSERT_EQ(doc->Log().GetLineCount(), 3u);
    EXPECT_EQ(doc->Log().GetLine(2)->GetText(), "The design was stopped before a thickness was found.\r\n");
    EXPECT_EQ(zk::test::ReadFile(mdd), bytes);
    EXPECT_FALSE(zk::test::FileExists(dir.File("Pave ment/Trial One.mdo")));
}

TEST_F(DorivizWindow, AFileThatCannotBeReadOpensNoWindow) {
    zk::test::MessageRecorder messages;
    messages.ExpectContaining("Nothing.mdd", "Error");
    const std::size_t before = wxTopLevelWindows.GetCount();
    EXPECT_EQ(zk::doriviz::OpenDorivizWindow(dir.File("Nothing.mdd"), doc), nullptr);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before);
}

namespace {

using zk::test::EndOf;
using zk::test::Keys;
using zk::test::Shell;
using zk::test::WaitForWindow;

bool CanDrive() { return zk::test::CanDrive(kBin + "/doriviz"); }

// Starts the program as the main program does: the path in double quotes,
// the document's folder as the current one; answers the outcome box
// ("Finished", or "Error" for a failed design), closes the
// window with File, Exit and gives the exit status.
int RunProgram(const std::string& mdd, const std::string& folder) {
    zk::ChildProcess child;
    std::string error;
    EXPECT_TRUE(child.Start(kBin + "/doriviz", {"\"" + mdd + "\""}, folder, &error)) << error;
    const std::string finished = WaitForWindow(child.Pid(), "(Finished|Error)", 20000);
    const std::string window = WaitForWindow(child.Pid(), "Trial One.mdd - Doriviz", 5000);
    EXPECT_FALSE(finished.empty()) << "no outcome message";
    EXPECT_FALSE(window.empty()) << "no window";
    if (!finished.empty()) Keys(finished, "Return");
    // The window stays until the user closes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(child.Running());
    if (!window.empty()) Keys(window, "alt+f x");
    return EndOf(child);
}

}  // namespace

TEST(DorivizProgram, DesignsAQuotedPathWithBlanksAndStoresTheThickness) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    const std::string folder = dir.MakeDir("Pave ment");
    const std::string mdd = dir.Write("Pave ment/Trial One.mdd", Bytes(Pavement(true)));
    const std::string tmp = dir.MakeDir("tmp");
    zk::test::ScopedEnv tmpEnv("TMP", tmp);
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
    EXPECT_EQ(RunProgram(mdd, folder), 0);

    // The designed thickness is in the file and in the report beside it.
    CDorivizDocData stored;
    zk::Archive ar = zk::Archive::ForLoadingFile(mdd);
    stored.Serialize(ar);
    const float t = stored.m_material.m_thickness[0];
    EXPECT_GT(t, 0.5f);
    EXPECT_LT(t, 30.0f);
    CDorivizDocData want = Pavement(true);
    want.m_material.m_thickness[0] = t;
    EXPECT_EQ(zk::test::ReadFile(mdd), Bytes(want));
    char outcome[64];
    std::snprintf(outcome, sizeof outcome, "Doriviz thickness is %.2f in.\n\n", double(t));
    EXPECT_NE(zk::test::ReadFile(dir.File("Pave ment/Trial One.mdo")).find(outcome), std::string::npos);
    EXPECT_EQ(Shell("ls -A '" + tmp + "'"), "");  // no temporary file left
}

// A file the solver refuses (a one-layer pavement; a design ESAL of 0 or
// -1, which the data sheet never lets through) ends the program with
// status 1: the refusal with its reason, then "Cannot compute AC
// thickness.", then the failure, which is not shown as "Finished".
TEST(DorivizProgram, ARefusedDesignEndsWithAnErrorStatusAndLeavesTheFile) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    struct Case {
        const char* name;
        void (*change)(CDorivizDocData&);
    };
    const Case cases[] = {
        {"one layer", [](CDorivizDocData& d) { d.m_material.m_layerCount = 1; }},
        {"design ESAL 0", [](CDorivizDocData& d) { d.m_material.m_designEsal = 0.0f; }},
        {"design ESAL -1", [](CDorivizDocData& d) { d.m_material.m_designEsal = -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string folder = dir.MakeDir("Pave ment");
        CDorivizDocData d = Pavement(true);
        c.change(d);
        const std::string mdd = dir.Write("Pave ment/Trial One.mdd", Bytes(d));
        zk::test::ScopedEnv tmpEnv("TMP", dir.MakeDir("tmp"));
        zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
        zk::ChildProcess child;
        std::string error;
        ASSERT_TRUE(child.Start(kBin + "/doriviz", {"\"" + mdd + "\""}, folder, &error)) << error;
        for (const char* title : {"Input error", "Run time error", "Error"}) {
            const std::string box = WaitForWindow(child.Pid(), title, 20000);
            EXPECT_FALSE(box.empty()) << "no \"" << title << "\" message";
            if (!box.empty()) Keys(box, "Return");
        }
        const std::string window = WaitForWindow(child.Pid(), "Trial One.mdd - Doriviz", 5000);
        EXPECT_FALSE(window.empty()) << "no window";
        if (!window.empty()) Keys(window, "alt+f x");
        EXPECT_EQ(EndOf(child), 1);
        EXPECT_EQ(zk::test::ReadFile(mdd), Bytes(d));
        EXPECT_FALSE(zk::test::FileExists(dir.File("Pave ment/Trial One.mdo")));
    }
}

// A design whose thickness cannot be stored (here a read-only file; a full
// disk the same) is a failed design: the save's message, then the failure,
// and an error status for the main program.
TEST(DorivizProgram, ADesignThatCannotBeStoredEndsFailedWithAnErrorStatus) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    const std::string folder = dir.MakeDir("Pave ment");
    const CDorivizDocData d = Pavement(true);
    const std::string mdd = dir.Write("Pave ment/Trial One.mdd", Bytes(d));
    ASSERT_EQ(::chmod(mdd.c_str(), 0444), 0);
    zk::test::ScopedEnv tmpEnv("TMP", dir.MakeDir("tmp"));
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
    zk::ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start(kBin + "/doriviz", {"\"" + mdd + "\""}, folder, &error)) << error;
    // The save's refusal ("Error"), then the outcome, also "Error": never "Finished".
    std::string answered;
    for (int i = 0; i < 2; ++i) {
        std::string box;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {  // the next box, once the one answered has gone
            box = WaitForWindow(child.Pid(), "(Error|Finished)", 100);
        } while ((box.empty() || box == answered) && std::chrono::steady_clock::now() < end);
        ASSERT_FALSE(box.empty() || box == answered) << "no message " << i + 1;
        EXPECT_EQ(Shell("xdotool getwindowname " + box), "Error");
        Keys(box, "Return");
        answered = box;
    }
    const std::string window = WaitForWindow(child.Pid(), "Trial One.mdd - Doriviz", 5000);
    EXPECT_FALSE(window.empty()) << "no window";
    if (!window.empty()) Keys(window, "alt+f x");
    EXPECT_EQ(EndOf(child), 1);
    ::chmod(mdd.c_str(), 0644);
    EXPECT_EQ(zk::test::ReadFile(mdd), Bytes(d));
    EXPECT_FALSE(zk::test::FileExists(dir.File("Pave ment/Trial One.mdo")));
}

TEST(DorivizProgram, WithoutAFileItSaysSoAndEndsWithoutAWindow) {
    if (!CanDrive()) GTEST_SKIP() << "no display, xdotool or program";
    ScratchDir dir;
    zk::test::ScopedEnv home("HOME", dir.MakeDir("home"));
    zk::ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start(kBin + "/doriviz", {}, dir.Path(), &error)) << error;
    const std::string box = WaitForWindow(child.Pid(), "Error", 15000);
    EXPECT_FALSE(box.empty()) << "no \"Error\" message";
    EXPECT_TRUE(WaitForWindow(child.Pid(), ".* - Doriviz", 200).empty());
    if (!box.empty()) Keys(box, "Return");
    EXPECT_NE(EndOf(child), 0);
}
