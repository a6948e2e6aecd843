#pragma once
// The main program started inside a test process, once per test program,
// for the tests that drive its windows by id. Header only: the test
// programs that use it already link the program's libraries.
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/zelkor/register_kinds.h"
#include "platform/message.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <cstdlib>
#include <string>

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

}  // namespace zk::test
