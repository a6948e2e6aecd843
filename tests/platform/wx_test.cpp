// The GUI test path: a real wx application on the (virtual) display, and
// the message handler's dialogs.
#include "platform/wx/message_wx.h"
#include "platform/wx/wait_wx.h"

#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>


namespace zk {
namespace {

class WxTest : public ::testing::Test {
protected:
    void SetUp() override { ZK_REQUIRE_WX(); }
};

TEST_F(WxTest, FrameOpensAndCloses) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Zelkor smoke test");
    frame->SetSize(300, 200);
    frame->Show();
    test::PumpWxEvents(100);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Zelkor smoke test");
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u);
    frame->Destroy();
    test::PumpWxEvents(50);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

struct StyleCase {
    MsgButtons buttons;
    MsgIcon icon;
    long buttonBits;
    long iconBit;
};

TEST(WxMessageStyle, ButtonsAndIcons) {
    const StyleCase cases[] = {
        {MsgButtons::OK, MsgIcon::None, wxOK, wxICON_NONE},
        {MsgButtons::OKCancel, MsgIcon::Error, wxOK | wxCANCEL, wxICON_ERROR},
        {MsgButtons::YesNo, MsgIcon::Question, wxYES_NO, wxICON_QUESTION},
        {MsgButtons::YesNoCancel, MsgIcon::Warning, wxYES_NO | wxCANCEL, wxICON_WARNING},
        {MsgButtons::RetryCancel, MsgIcon::Information, wxOK | wxCANCEL, wxICON_INFORMATION},
    };
    const long allButtons = wxOK | wxCANCEL | wxYES_NO;
    const long allIcons = wxICON_NONE | wxICON_ERROR | wxICON_QUESTION | wxICON_WARNING | wxICON_INFORMATION;
    for (const auto& c : cases) {
        const long s = WxMessageStyle(c.buttons, c.icon);
        EXPECT_EQ(s & allButtons, c.buttonBits) << static_cast<int>(c.buttons);
        EXPECT_EQ(s & allIcons, c.iconBit) << static_cast<int>(c.icon);
    }
}

TEST(WxMessageStyle, ResultsMapBackAndOddClosesAreSafe) {
    EXPECT_EQ(FromWxResult(wxID_OK, MsgButtons::OK), MsgResult::OK);
    EXPECT_EQ(FromWxResult(wxID_OK, MsgButtons::RetryCancel), MsgResult::Retry);
    EXPECT_EQ(FromWxResult(wxID_YES, MsgButtons::YesNoCancel), MsgResult::Yes);
    EXPECT_EQ(FromWxResult(wxID_NO, MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(FromWxResult(wxID_CANCEL, MsgButtons::OKCancel), MsgResult::Cancel);
    EXPECT_EQ(FromWxResult(wxID_NONE, MsgButtons::YesNoCancel), MsgResult::Cancel);
    EXPECT_EQ(FromWxResult(wxID_NONE, MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(FromWxResult(wxID_NONE, MsgButtons::OK), MsgResult::OK);
}

// Through the installed handler: the dialog wx is asked to show carries the
// text, title, buttons and icon, and its answer comes back as the result.
TEST_F(WxTest, HandlerShowsMessageDialog) {
    InstallWxMessageHandler();
    struct Seen {
        wxString text, title, okLabel;
        long style = 0;
    } seen;
    int answer = wxID_NO;
    test::ModalDialogAnswerer hook([&](wxDialog* d) {
        auto* md = dynamic_cast<wxMessageDialogBase*>(d);
        EXPECT_NE(md, nullptr);
        if (!md) return static_cast<int>(wxID_CANCEL);
        seen.text = md->GetMessage();
        seen.title = md->GetTitle();
        seen.style = md->GetMessageDialogStyle();
        seen.okLabel = md->GetOKLabel();
        return answer;
    });
    EXPECT_EQ(MessageBox("Save changes to caf\xC3\xA9.bkd?", "Zelkor", MsgButtons::YesNoCancel,
                         MsgIcon::Question),
              MsgResult::No);
    EXPECT_EQ(seen.text.utf8_string(), "Save changes to caf\xC3\xA9.bkd?");
    EXPECT_EQ(seen.title, "Zelkor");
    EXPECT_TRUE(seen.style & wxCANCEL);
    EXPECT_TRUE(seen.style & wxICON_QUESTION);

    answer = wxID_OK;
    EXPECT_EQ(MessageBox("Cannot read the file.", "Error", MsgButtons::RetryCancel, MsgIcon::Error),
              MsgResult::Retry);
    EXPECT_TRUE(seen.okLabel.Contains("Retry")) << seen.okLabel;  // "&Retry" or GTK's "_Retry"
    EXPECT_EQ(hook.Count(), 2);
    SetMessageHandler({});
}

// A real dialog on the display, answered from a timer as a user would
// answer it; it shows centred on its window, not in the screen's corner.
TEST_F(WxTest, RealDialogIsShownCentredOnItsWindowAndAnswered) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(300, 200), wxSize(500, 400));
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    wxDialog* shown = nullptr;
    test::ModalDialogAnswerer hook([&](wxDialog* d) {
        shown = d;
        return static_cast<int>(wxID_NONE);  // really show it
    });
    wxString title;
    wxPoint centre, ownerCentre;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        if (!shown || !shown->IsShown()) return;
        title = shown->GetTitle();
        const wxRect r = shown->GetScreenRect(), o = frame->GetScreenRect();
        centre = wxPoint(r.x + r.width / 2, r.y + r.height / 2);
        ownerCentre = wxPoint(o.x + o.width / 2, o.y + o.height / 2);
        shown->EndModal(wxID_YES);
    });
    timer.Start(100);
    const MsgResult r = ShowWxMessage("Overwrite the file?", "Zelkor", MsgButtons::YesNo, MsgIcon::Question);
    timer.Stop();
    EXPECT_EQ(r, MsgResult::Yes);
    EXPECT_EQ(title, "Zelkor");
    EXPECT_GE(ticks, 1);
    // On its window, not in the screen's corner.
    EXPECT_NEAR(centre.x, ownerCentre.x, 20);
    EXPECT_NEAR(centre.y, ownerCentre.y, 40);
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
}

// While an engine runs the windows take no input but are repainted;
// afterwards they take input again.
TEST_F(WxTest, WaitingForAChildKeepsPaintingWithoutInput) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Waiting");
    frame->SetSize(200, 150);
    frame->Show();
    test::PumpWxEvents(100);
    int paints = 0;
    frame->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(frame);
        ++paints;
    });
    bool enabledDuring = true;
    int polls = 0;
    ChildProcess child;
    std::string err;
    ASSERT_TRUE(child.Start(ZELKOR_TEST_CHILD, {"sleep", "300", "4"}, "", &err)) << err;
    EXPECT_EQ(WaitKeepingWindowsPainted(child, [&] {
                  if (polls++ == 0) frame->Refresh();
                  enabledDuring = enabledDuring && frame->IsEnabled();
              }),
              4);
    EXPECT_GE(polls, 3);
    EXPECT_FALSE(enabledDuring);
    EXPECT_GE(paints, 1);
    EXPECT_TRUE(frame->IsEnabled());
    frame->Destroy();
    test::PumpWxEvents(20);
}

}  // namespace
}  // namespace zk
