// The GUI test path: a real wx application on the (virtual) display, and
// the message handler's dialogs.
#include "platform/wx/message_wx.h"
#include "platform/wx/open_file_wx.h"
#include "platform/wx/wait_wx.h"
#include "platform/wx/window_place_wx.h"

#include "tests/support/desktop_driver.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <dlfcn.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>

#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    EXPECT_EQ(MessageBox("Save changes to caf\xC3\xA9.bkd?", "Zelkor", MsgButtons::YesNoCancel, MsgIcon::Question),
              MsgResult::No);
    EXPECT_EQ(seen.text.utf8_string(), "Save changes to caf\xC3\xA9.bkd?");
    EXPECT_EQ(seen.title, "Zelkor");
    EXPECT_TRUE(seen.style & wxCANCEL);
    EXPECT_TRUE(seen.style & wxICON_QUESTION);

    answer = wxID_OK;
    EXPECT_EQ(MessageBox("Cannot read the file.", "Error", MsgButtons::RetryCancel, MsgIcon::Error), MsgResult::Retry);
    EXPECT_TRUE(seen.okLabel.Contains("Retry")) << seen.okLabel;  // "&Retry" or GTK's "_Retry"
    EXPECT_EQ(hook.Count(), 2);
    SetMessageHandler({});
}

// A window on the display, the top window while it lives, and the message
// box really shown over it: `shown` once the box is up.
struct BoxOverWindow {
    explicit BoxOverWindow(wxPoint at) : frame(new wxFrame(nullptr, wxID_ANY, "Owner", at, wxSize(500, 400))) {
        frame->Show();
        wxTheApp->SetTopWindow(frame);
    }
    ~BoxOverWindow() {
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
    }
    // The centres of the box and of its window on the screen.
    void Centres(wxPoint& box, wxPoint& window) const {
        const wxRect r = shown->GetScreenRect(), o = frame->GetScreenRect();
        box = wxPoint(r.x + r.width / 2, r.y + r.height / 2);
        window = wxPoint(o.x + o.width / 2, o.y + o.height / 2);
    }
    wxFrame* frame;
    wxDialog* shown = nullptr;
    test::ModalDialogAnswerer hook{[this](wxDialog* d) {
        shown = d;
        return static_cast<int>(wxID_NONE);  // really show it
    }};
};

// A real dialog on the display, answered from a timer as a user would
// answer it; it shows centred on its window, not in the screen's corner.
TEST_F(WxTest, RealDialogIsShownCentredOnItsWindowAndAnswered) {
    BoxOverWindow w(wxPoint(300, 200));
    wxString title;
    wxPoint centre, ownerCentre;
    int ticks = 0, waits = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        if (!w.shown || !w.shown->IsShown()) return;
        title = w.shown->GetTitle();
        w.Centres(centre, ownerCentre);
        // Under a window manager the window may be placed only now, and
        // the box follows it: a few ticks (five seconds at most) for that.
        const bool apart = std::abs(centre.x - ownerCentre.x) > 20 || std::abs(centre.y - ownerCentre.y) > 40;
        if (apart && ++waits < 50) return;
        w.shown->EndModal(wxID_YES);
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
}

// Escape and the close box choose the answer that changes nothing, on a
// real box with keys from the display as a user sends them: No where there
// is no Cancel (wx alone would press Yes), Cancel where there is one, and
// Yes to a question whose Yes goes back ("modify thicknesses?").
TEST_F(WxTest, RealDialogAnsweredByEscapeOrTheCloseBoxChangesNothing) {
    if (test::Shell("command -v xdotool").empty()) GTEST_SKIP() << "no xdotool";
    // The close box is the window manager's: Alt+F4 is its Close.
    const bool managed = !test::Shell("xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id'").empty();
    BoxOverWindow w(wxPoint(300, 200));
    const struct {
        MsgButtons buttons;
        const char* key;
        MsgResult want;
        bool yesKeepsAsIs;  // asked through AskYesKeepsAsIs: Yes goes back
    } cases[] = {
        {MsgButtons::YesNo, "Escape", MsgResult::No, false},
        {MsgButtons::YesNoCancel, "Escape", MsgResult::Cancel, false},
        {MsgButtons::OKCancel, "Escape", MsgResult::Cancel, false},
        {MsgButtons::RetryCancel, "Escape", MsgResult::Cancel, false},
        {MsgButtons::OK, "Escape", MsgResult::OK, false},
        {MsgButtons::YesNo, "Escape", MsgResult::Yes, true},
        {MsgButtons::YesNo, "alt+F4", MsgResult::No, false},
        {MsgButtons::YesNoCancel, "alt+F4", MsgResult::Cancel, false},
        {MsgButtons::YesNo, "alt+F4", MsgResult::Yes, true},
    };
    const MessageHandler before = SetMessageHandler(&ShowWxMessage);
    int n = 0;
    for (const auto& c : cases) {
        if (std::string(c.key) == "alt+F4" && !managed) continue;
        const std::string title = "Question " + std::to_string(++n);
        SCOPED_TRACE(title + " " + c.key);
        // The keys go from another thread, as from another program, once
        // the box is on the display; the timer ends a box that stays.
        std::thread keys;
        int ticks = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!w.shown || !w.shown->IsShown()) return;
            if (!keys.joinable())
                keys = std::thread([title, key = std::string(c.key)] {
                    const std::string id = test::AnyWindow("^" + title + "$", 10000);
                    if (!id.empty()) test::Keys(id, key);
                });
            if (++ticks > 200) w.shown->EndModal(wxID_HELP);
        });
        timer.Start(100);
        w.shown = nullptr;
        const MsgResult r =
            c.yesKeepsAsIs
                ? AskYesKeepsAsIs("Would you like to modify thicknesses?", title, MsgIcon::Warning)
                : ShowWxMessage("Save anyway and replace those changes?", title, c.buttons, MsgIcon::Warning);
        timer.Stop();
        if (keys.joinable()) keys.join();
        EXPECT_LT(ticks, 200) << "the box stayed";
        EXPECT_EQ(r, c.want);
    }
    SetMessageHandler(before);
    EXPECT_FALSE(YesKeepsAsIs()) << "only while such a question is asked";
}

// A window the window manager places only after its box is up (a run that
// ends as its window opens) moves under the box: the box goes with it.
TEST_F(WxTest, RealDialogFollowsItsWindowWhenTheWindowMoves) {
    BoxOverWindow w(wxPoint(40, 30));
    wxPoint centre, ownerCentre;
    int ticks = 0;
    bool moved = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!w.shown || !w.shown->IsShown()) return;
        if (!moved) {
            w.frame->Move(420, 300);
            moved = true;
            return;
        }
        // Until the move has come back from the display and the box has
        // followed (ten seconds at most). On a loaded machine the window
        // manager may place the window only after the move was asked, and
        // its placement wins: then the move is asked again.
        w.Centres(centre, ownerCentre);
        const bool there = ownerCentre.x >= 600;
        const bool follows = std::abs(centre.x - ownerCentre.x) <= 20 && std::abs(centre.y - ownerCentre.y) <= 40;
        if (!(there && follows) && ++ticks < 100) {
            if (!there && ticks % 10 == 0) w.frame->Move(420, 300);
            return;
        }
        w.shown->EndModal(wxID_OK);
    });
    timer.Start(100);
    ShowWxMessage("The run completed.", "Finished", MsgButtons::OK, MsgIcon::Information);
    timer.Stop();
    ASSERT_TRUE(moved);
    EXPECT_GE(ownerCentre.x, 600) << "the window did not move";
    EXPECT_NEAR(centre.x, ownerCentre.x, 20);
    EXPECT_NEAR(centre.y, ownerCentre.y, 40);
}

// A long message (a refusal that tells a huge number, a path) is wrapped so
// that its box fits the screen's work area, a small screen's too.
TEST_F(WxTest, RealDialogFitsTheScreenItsTextWrapped) {
    const std::string messages[] = {
        "Wheel Load (lb.): Invalid Wheel Load or Tire Pressure: together they give a contact radius of "
        "3989422.804 inches, beyond the 100 inches the analyses can take.",
        "The file /home/engineer/projects/county-road-resurfacing-2026/deflection-surveys/northbound-lane/"
        "station-records-with-a-rather-long-name.bkd cannot be opened: its name is not UTF-8, which Zelkor "
        "names its files in.",
    };
    for (const std::string& text : messages) {
        BoxOverWindow w(wxPoint(10, 10));
        wxRect box, area;
        wxString shownText;
        int ticks = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!w.shown || !w.shown->IsShown()) return;
            // Once the window manager has placed and sized it.
            if (++ticks < 5) return;
            box = w.shown->GetScreenRect();
            area = WorkAreaOf(w.shown);
            if (auto* md = dynamic_cast<wxMessageDialogBase*>(w.shown)) shownText = md->GetMessage();
            w.shown->EndModal(wxID_OK);
        });
        timer.Start(100);
        ShowWxMessage(text, "Input error", MsgButtons::OK, MsgIcon::Error);
        timer.Stop();
        ASSERT_FALSE(box.IsEmpty()) << text;
        EXPECT_TRUE(area.Contains(box)) << "box " << box.x << "," << box.y << " " << box.width << "x" << box.height
                                        << " in " << area.width << "x" << area.height;
        // Wrapped, nothing lost: the same characters but for blanks and
        // line breaks.
        auto letters = [](std::string t) {
            t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == ' ' || c == '\n'; }), t.end());
            return t;
        };
        EXPECT_NE(shownText.Find('\n'), wxNOT_FOUND);
        EXPECT_EQ(letters(shownText.utf8_string()), letters(text));
    }
}

// The few GLib/GTK calls the next test makes, found in the libraries wx
// has loaded: the test reaches into the file chooser wx shows, without
// GTK's headers.
using ZkGLogFunc = void (*)(const char* domain, int level, const char* message, void* data);
template <typename F>
F Gtk(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
}
const auto g_log_set_handler = Gtk<unsigned (*)(const char*, int, ZkGLogFunc, void*)>("g_log_set_handler");
const auto g_log_remove_handler = Gtk<void (*)(const char*, unsigned)>("g_log_remove_handler");
const auto g_signal_emit_by_name = Gtk<void (*)(void*, const char*, ...)>("g_signal_emit_by_name");
const auto g_type_check_instance_is_a = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
const auto gtk_container_get_type = Gtk<unsigned long (*)()>("gtk_container_get_type");
const auto gtk_file_chooser_widget_get_type = Gtk<unsigned long (*)()>("gtk_file_chooser_widget_get_type");
const auto gtk_dialog_get_widget_for_response = Gtk<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
const auto gtk_widget_set_sensitive = Gtk<void (*)(void*, int)>("gtk_widget_set_sensitive");
const auto gtk_widget_grab_focus = Gtk<void (*)(void*)>("gtk_widget_grab_focus");
const auto gtk_container_forall = Gtk<void (*)(void*, void (*)(void*, void*), void*)>("gtk_container_forall");

// The file chooser widget inside a GTK widget tree, or null.
void* FindFileChooser(void* widget) {
    if (g_type_check_instance_is_a(widget, gtk_file_chooser_widget_get_type())) return widget;
    if (!g_type_check_instance_is_a(widget, gtk_container_get_type())) return nullptr;
    std::pair<void*, void*> found{nullptr, nullptr};
    gtk_container_forall(
        widget,
        [](void* child, void* data) {
            auto* f = static_cast<std::pair<void*, void*>*>(data);
            if (!f->first) f->first = FindFileChooser(child);
        },
        &found);
    return found.first;
}

// GTK's chooser matches its filter against the name it shows, and shows a
// name that is not UTF-8 with a note after it ("r\uFFFDsum\uFFFD.med
// (invalid encoding)"): the filter of the Open dialog takes that name too,
// so the file is listed (and, chosen, told why it cannot be opened).
struct ZkGtkFileFilterInfo {
    int contains;
    const char* filename;
    const char* uri;
    const char* display_name;
    const char* mime_type;
};
const auto g_file_new_for_path = Gtk<void* (*)(const char*)>("g_file_new_for_path");
const auto g_file_query_info = Gtk<void* (*)(void*, const char*, int, void*, void*)>("g_file_query_info");
const auto g_file_info_get_display_name = Gtk<const char* (*)(void*)>("g_file_info_get_display_name");
const auto g_object_unref = Gtk<void (*)(void*)>("g_object_unref");
const auto gtk_file_chooser_get_filter = Gtk<void* (*)(void*)>("gtk_file_chooser_get_filter");
const auto gtk_file_filter_filter = Gtk<int (*)(void*, const ZkGtkFileFilterInfo*)>("gtk_file_filter_filter");

TEST_F(WxTest, TheOpenFilterListsANameThatIsNotUtf8) {
    if (!g_file_new_for_path || !g_file_query_info || !g_file_info_get_display_name || !g_object_unref ||
        !gtk_file_chooser_get_filter || !gtk_file_filter_filter)
        GTEST_SKIP() << "wx does not run on GTK here";
    char folder[] = "/tmp/zk-open-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    // The name GIO gives the chooser for a file of each name.
    auto shown = [&folder](const std::string& name) {
        const std::string path = std::string(folder) + "/" + name;
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
        void* file = g_file_new_for_path(path.c_str());
        void* info = g_file_query_info(file, "standard::display-name", 0, nullptr, nullptr);
        std::string display = info ? g_file_info_get_display_name(info) : "";
        if (info) g_object_unref(info);
        g_object_unref(file);
        ::unlink(path.c_str());
        return display;
    };
    const std::string latin1 = shown("r\xE9sum\xE9.med"), plain = shown("plain.med"), other = shown("notes.txt");
    ::rmdir(folder);
    EXPECT_NE(latin1.find("sum"), std::string::npos) << latin1;
    EXPECT_NE(latin1.substr(latin1.size() - 1), "d") << "GIO shows the name as it is: " << latin1;
    wxFileDialog dlg(nullptr, "Open", wxEmptyString, wxEmptyString,
                     ListingNamesNotUtf8("Analysis Files (*.med)|*.med|All files (*.*)|*.*"), wxFD_OPEN);
    void* filter = gtk_file_chooser_get_filter(dlg.GetHandle());
    ASSERT_NE(filter, nullptr);
    auto lists = [filter](const std::string& display) {
        const ZkGtkFileFilterInfo info{4, nullptr, nullptr, display.c_str(), nullptr};  // GTK_FILE_FILTER_DISPLAY_NAME
        return gtk_file_filter_filter(filter, &info) != 0;
    };
    EXPECT_TRUE(lists(plain)) << plain;
    EXPECT_TRUE(lists(latin1)) << latin1;
    EXPECT_FALSE(lists(other)) << other;
}

// An Open dialog whose chooser accepts while it holds no file (as when a
// Return overtakes its check of a typed name) gives no file and hands
// GLib no null name: no critical on standard error, no error box.
TEST_F(WxTest, OpenDialogAcceptedWithoutAFileGivesNothingAndNoCritical) {
    std::vector<std::string> criticals;
    const ZkGLogFunc keep = [](const char* domain, int, const char* message, void* data) {
        static_cast<std::vector<std::string>*>(data)->push_back(std::string(domain ? domain : "") + ": " +
                                                                (message ? message : ""));
    };
    if (!g_log_set_handler || !g_log_remove_handler || !g_signal_emit_by_name || !g_type_check_instance_is_a ||
        !gtk_container_get_type || !gtk_file_chooser_widget_get_type || !gtk_container_forall ||
        !gtk_dialog_get_widget_for_response || !gtk_widget_set_sensitive || !gtk_widget_grab_focus)
        GTEST_SKIP() << "wx does not run on GTK here";
    // An empty folder: nothing in the chooser's list to fall back on.
    char folder[] = "/tmp/zk-open-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const int kCritical = 1 << 3;  // G_LOG_LEVEL_CRITICAL
    const unsigned glib = g_log_set_handler("GLib", kCritical, keep, &criticals);
    const unsigned gtk = g_log_set_handler("Gtk", kCritical, keep, &criticals);
    std::vector<wxString> others;
    wxDialog* chooser = nullptr;
    test::ModalDialogAnswerer hook([&](wxDialog* d) {
        if (dynamic_cast<wxFileDialog*>(d)) {
            chooser = d;
            return static_cast<int>(wxID_NONE);  // really show it
        }
        others.push_back(d->GetTitle());
        return static_cast<int>(wxID_OK);  // any other box: answered
    });
    bool requested = false;
    int ticksAfter = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!chooser || !chooser->IsShown()) return;
        if (requested) {
            // Still asking after a complaint or a box (it refused to
            // accept), or long after: closed as a user would.
            if (!criticals.empty() || !others.empty() || ++ticksAfter > 100) chooser->EndModal(wxID_CANCEL);
            return;
        }
        void* widget = FindFileChooser(chooser->GetHandle());
        if (!widget) return;
        void* open = gtk_dialog_get_widget_for_response(chooser->GetHandle(), -3);  // GTK_RESPONSE_ACCEPT
        if (!open) return;
        requested = true;
        // The chooser asks its dialog to accept, with its Open button
        // enabled, yet holds no local file: as when it has checked a typed
        // name and the name has gone by the time it accepts, or when what
        // it holds is not a local file.
        gtk_widget_set_sensitive(open, 1);
        gtk_widget_grab_focus(open);
        g_signal_emit_by_name(widget, "response-requested");
    });
    timer.Start(100);
    const wxString path = ChooseFileToOpen(nullptr, "Open", folder, wxEmptyString, "All files (*)|*");
    ::rmdir(folder);
    timer.Stop();
    g_log_remove_handler("GLib", glib);
    g_log_remove_handler("Gtk", gtk);
    EXPECT_TRUE(requested) << "no file chooser found";
    EXPECT_TRUE(path.empty()) << path;
    EXPECT_TRUE(others.empty()) << "a box was shown: " << others.front();
    EXPECT_TRUE(criticals.empty()) << criticals.front();
}

// What an accepted dialog gives: an existing file; a folder, a missing
// file or nothing gives nothing.
TEST(OpenFileChoice, OnlyAnExistingFileIsTaken) {
    const std::string file = ::testing::TempDir() + "open-file-choice.txt";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(ExistingFileOrNothing(wxString::FromUTF8(file)), wxString::FromUTF8(file));
    EXPECT_EQ(ExistingFileOrNothing(wxString::FromUTF8(::testing::TempDir())), wxString());
    EXPECT_EQ(ExistingFileOrNothing(wxString::FromUTF8(file + ".missing")), wxString());
    EXPECT_EQ(ExistingFileOrNothing(wxString()), wxString());
    std::remove(file.c_str());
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
    EXPECT_EQ(WaitKeepingWindowsPainted(child,
                                        [&] {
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
