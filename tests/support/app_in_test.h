#pragma once
// The main program started inside a test process, once per test program,
// for the tests that drive its windows by id. Header only: the test
// programs that use it already link the program's libraries.
#include "app/core/ui/main_frame.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/zelkor/register_kinds.h"
#include "platform/message.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace zk::test {

// Starts the program with a profile of its own in `scratch`, whose
// installation folder is the build's; no splash, no command line, `chooser`
// answering the "New" list. No real message box may ever wait for a click
// in a test: one nobody expected fails the test and is answered Cancel.
// False without a display or when the program does not start.
inline bool StartZelkorInTest(ScratchDir& scratch, CZelkDocManager::Chooser chooser) {
    const char* x = std::getenv("DISPLAY");
    if (!x || !*x) return false;
    ::setenv("ZELKOR_PROFILE", scratch.File("zelkor.ini").c_str(), 1);
    scratch.Write("zelkor.ini", std::string("[Program_Info]\nExe_Directory=") + ZELKOR_BIN_DIR + "\n");
    CZelkApp::AllowSplash() = false;
    CZelkApp::UseCommandLine() = false;
    CZelkDocManager::ChooserHook() = std::move(chooser);
    static char name[] = "zelkor";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new CZelkApp(&RegisterKinds));
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return false;
    wxTheApp->SetExitOnFrameDelete(false);
    zk::SetMessageHandler([](const std::string& text, const std::string& title, zk::MsgButtons, zk::MsgIcon) {
        ADD_FAILURE() << "unexpected message: " << title << ": " << text;
        return zk::MsgResult::Cancel;
    });
    return true;
}

// Ends what StartZelkorInTest started (after the documents are closed).
inline void EndZelkorInTest() {
    wxTheApp->OnExit();
    wxEntryCleanup();
}

// Lets the toolkit handle its events for `ms`.
inline void PumpEvents(int ms = 50) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
}

// A test suite over the program started once in the test process (ctest
// runs each test in a program of its own), the plots drawn through the
// built device, the "New" list cancelled. Every test starts and ends with
// no document open.
class ZelkorInProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (Started()) return;
        ::setenv("PLPLOT_DRV_DIR", ZELKOR_BIN_DIR "/drivers", 1);
        static ScratchDir scratch;
        ScratchOf() = &scratch;
        Started() = StartZelkorInTest(scratch, [](const std::vector<std::string>&) { return -1; });
    }
    static void TearDownTestSuite() {
        if (!Started()) return;
        CloseAll();
        EndZelkorInTest();
        Started() = false;
    }
    void SetUp() override {
        if (!Started()) GTEST_SKIP() << "no display";
        CloseAll();
    }
    void TearDown() override {
        if (Started()) CloseAll();
    }

    static CZelkDocManager& Docs() { return *ZelkApp().GetDocManager(); }
    static CMainFrame& Main() { return *ZelkApp().GetMainFrame(); }
    static ScratchDir& Scratch() { return *ScratchOf(); }
    // One of the examples beside the program, opened.
    static wxDocument* OpenExample(const std::string& name) {
        wxDocument* d =
            Docs().CreateDocument(wxString::FromUTF8(std::string(ZELKOR_BIN_DIR) + "/examples/" + name), wxDOC_SILENT);
        PumpEvents(200);
        return d;
    }
    static void CloseAll() {
        for (wxDocument* d : Docs().GetDocumentsVector()) d->Modify(false);
        Docs().CloseDocuments(true);
        PumpEvents();
    }

private:
    static bool& Started() {
        static bool started = false;
        return started;
    }
    static ScratchDir*& ScratchOf() {
        static ScratchDir* scratch = nullptr;
        return scratch;
    }
};

}  // namespace zk::test
