/*
 * Drives the installer dialog inside the test process and checks both its controls and the files
 * it leaves on disk. A test fills a scratch delivery folder first, then builds the dialog on it
 * and sends it button or menu events. The two install tests run the dialog modally, so their steps
 * are queued before ShowModal and run inside its loop. The help tests need the built help book and
 * skip without it.
 */
#include "install/install_dlg.h"

#include "install/install_core.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <sys/stat.h>

namespace {

using zk::test::FileExists;
using zk::test::ReadFile;

class InstallDialog : public ::testing::Test {
protected:
    // The fixture object is built anew for each test, but wxFileSystem keeps its handlers for the
    // whole process. The static flag therefore registers the archive handler, which wxFileSystem
    // then owns, just once.
    void SetUp() override {
        ZK_REQUIRE_WX();
        static bool handler = false;
        if (!handler) {
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
            handler = true;
        }
    }
    // Must stay the first member: the paths and environment values below are initialised from it
    // in declaration order, and they are destroyed before it.
    zk::ScratchDir scratch;
    std::string delivery = scratch.MakeDir("delivery");
    std::string target = scratch.File("installed");
    std::string profilePath = scratch.File("zelkor.ini");
    zk::test::ScopedEnv profileEnv{"ZELKOR_PROFILE", profilePath};
    zk::test::ScopedEnv home{"HOME", scratch.Path()};

    // ProcessEvent runs the handler synchronously, so whatever the click causes, message boxes
    // included, is over when this returns.
    static void Press(wxDialog& dlg, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dlg.FindWindow(id));
        dlg.GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(InstallDialog, OpensSetsTheFolderInstallsAndFinishes) {
    scratch.Write("delivery/zelkor", "program");
    ::chmod((delivery + "/zelkor").c_str(), 0755);
    scratch.Write("delivery/drivers/win3.so", "driver");
    scratch.Write("delivery/files.dat", "zelkor\r\ndrivers/win3.so\r\n");

    zk::MessageRecorder messages;
    messages.Expect("Installation completed.", "Finished");

    CInstallDlg dlg(nullptr, delivery);
    bool checked = false;
    // ShowModal blocks, so the checks and the click are queued here and run once its event loop
    // starts. The checked flag later proves that they ran.
    dlg.CallAfter([&] {
        // What the dialog shows on opening.
        EXPECT_TRUE(dlg.IsShown());
        EXPECT_EQ(dlg.GetTitle(), "Install Zelkor");
        EXPECT_EQ(dlg.FolderCtrl()->GetId(), 1000);
        EXPECT_EQ(dlg.ProgressCtrl()->GetId(), 1001);
        EXPECT_EQ(dlg.StatusCtrl()->GetId(), 1002);
        // The offered folder is HOME plus "/zelkor", and the fixture points HOME at the scratch
        // folder.
        EXPECT_EQ(dlg.FolderCtrl()->GetValue().utf8_string(), scratch.Path() + "/zelkor");
        EXPECT_EQ(dlg.StatusCtrl()->GetLabel(), "");
        ASSERT_NE(dlg.FindWindow(wxID_HELP), nullptr);
        EXPECT_EQ(dlg.FindWindow(wxID_HELP)->GetLabel(), "&Help");
        checked = true;
        dlg.FolderCtrl()->SetValue(wxString::FromUTF8(target));
        Press(dlg, wxID_OK);
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Information);
    EXPECT_EQ(dlg.StatusCtrl()->GetLabel(), "Copying drivers/win3.so");
    // One step per line of files.dat: two entries give a range of 2, and the gauge ends full.
    EXPECT_EQ(dlg.ProgressCtrl()->GetRange(), 2);
    EXPECT_EQ(dlg.ProgressCtrl()->GetValue(), 2);
    EXPECT_EQ(ReadFile(target + "/zelkor"), "program");
    EXPECT_EQ(ReadFile(target + "/drivers/win3.so"), "driver");
    // The list was delivered with CRLF line ends; the log has the same names in the same order
    // with plain LF.
    EXPECT_EQ(ReadFile(target + "/files.log"), "zelkor\ndrivers/win3.so\n");
    EXPECT_EQ(ReadFile(profilePath), "[Program_Info]\nExe_Directory=" + target + "\n");
}

TEST_F(InstallDialog, FailureKeepsTheDialogOpenAndCancelWritesNothing) {
    scratch.Write("delivery/files.dat", "missing\n");
    zk::MessageRecorder messages;
    messages.Expect("Unable to copy the file, missing, to install directory", "Error");

    CInstallDlg dlg(nullptr, delivery);
    dlg.CallAfter([&] {
        dlg.FolderCtrl()->SetValue(wxString::FromUTF8(target));
        // The only listed file is not in the delivery, so the copy fails. OK must then leave the
        // modal loop running, or the Cancel below would have nothing to end.
        Press(dlg, wxID_OK);
        // Still open after the message; the user gives up.
        EXPECT_TRUE(dlg.IsShown());
        EXPECT_TRUE(dlg.IsModal());
        Press(dlg, wxID_CANCEL);
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(ReadFile(target + "/files.log"), "");
    EXPECT_FALSE(FileExists(profilePath));
}

TEST_F(InstallDialog, ContextHelpTextsComeFromTheHelpBook) {
    const std::string book = std::string(ZELKOR_BIN_DIR) + "/install.htb";
    if (!FileExists(book)) GTEST_SKIP() << "install.htb is built with the program";
    const std::string copy = scratch.Write("delivery/install.htb", ReadFile(book));
    CInstallDlg dlg(nullptr, delivery);
    // Help is looked up by control id: 1000 is the folder field, while the progress gauge, 1001,
    // has no text and yields an empty string.
    EXPECT_NE(dlg.PopupText(1000).find("installed into"), std::string::npos) << dlg.PopupText(1000);
    EXPECT_NE(dlg.PopupText(wxID_HELP).find("help for Install"), std::string::npos);
    EXPECT_EQ(dlg.PopupText(1001), "");
}

TEST_F(InstallDialog, HelpButtonOpensTheBookAndAboutBoxShowsTheVersion) {
    const std::string book = std::string(ZELKOR_BIN_DIR) + "/install.htb";
    if (!FileExists(book)) GTEST_SKIP() << "install.htb is built with the program";
    scratch.Write("delivery/install.htb", ReadFile(book));
    {
        CInstallDlg dlg(nullptr, delivery);
        dlg.Show();
        // Counted after Show, so the dialog itself is already included and a higher count later
        // means another window has opened.
        const size_t before = wxTopLevelWindows.GetCount();
        Press(dlg, wxID_HELP);
        zk::test::PumpWxEvents(100);
        // The help window opens at the default topic, whose title it shows.
        bool helpShown = false;
        for (wxWindow* w : wxTopLevelWindows)
            if (w != &dlg && w->IsShown() && w->GetLabel().Contains("Installing Zelkor")) helpShown = true;
        EXPECT_GT(wxTopLevelWindows.GetCount(), before);
        EXPECT_TRUE(helpShown);
        dlg.Hide();
    }
    zk::test::PumpWxEvents(50);

    std::string title, text;
    // Has to exist before the About command is sent, since it answers the modal box that would
    // otherwise wait for a user. The labels of all static texts are joined, so the comparison
    // below also fails on any extra text.
    zk::test::ModalDialogAnswerer answer([&](wxDialog* d) {
        title = d->GetTitle().utf8_string();
        for (wxWindow* c : d->GetChildren())
            if (auto* s = dynamic_cast<wxStaticText*>(c)) text += s->GetLabel().utf8_string();
        return wxID_OK;
    });
    // The About entry (command 16) of the window's own menu.
    CInstallDlg dlg(nullptr, delivery);
    wxCommandEvent about(wxEVT_MENU, 16);
    dlg.GetEventHandler()->ProcessEvent(about);
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_EQ(title, "About Install");
    EXPECT_EQ(text, "Install Version 1.0");
}

}  // namespace
