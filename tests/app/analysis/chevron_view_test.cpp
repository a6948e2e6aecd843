// The Run Chevron command of the analysis view in the main program: the
// command is offered only while the document allows Chevron, finds the
// library in the installation folder and leaves the results beside the
// document with the flag set.
#include "app/analysis/model/wx/corvex_doc.h"
#include "app/analysis/run/chevron_run.h"
#include "app/core/commands/command_ids.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/core/ui/zelk_view.h"
#include "app/zelkor/register_kinds.h"
#include "tests/app/analysis/chevron_test_docs.h"
#include "tests/support/app_in_test.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace zk_chevron_test;
namespace T = zk::analysis::chevron_text;

namespace {

struct AppState {
    zk::test::ScratchDir* scratch = nullptr;
    bool started = false;
};
AppState& State() {
    static AppState s;
    return s;
}

class ChevronView : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppState& s = State();
        const char* x = std::getenv("DISPLAY");
        if (s.started || !x || !*x) return;
        if (!s.scratch) s.scratch = new zk::test::ScratchDir;
        ::setenv("TMP", s.scratch->MakeDir("tmp").c_str(), 1);
        // The installation folder holds chevron.so.
        s.started = zk::test::StartZelkorInTest(*s.scratch, [](const std::vector<std::string>& names) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == "Mechanistic Analysis") return static_cast<int>(i);
            return -1;
        });
    }
    static void TearDownTestSuite() {
        if (!State().started) return;
        CloseAll();
        Pump(50);
        zk::test::EndZelkorInTest();
        State().started = false;
    }
    void SetUp() override {
        if (!State().started) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        if (State().started) {
            CloseAll();
            Pump();
        }
    }
    static void CloseAll() {
        for (wxDocument* d : Docs().GetDocumentsVector()) d->Modify(false);
        Docs().CloseDocuments(true);
    }
    static void Pump(int ms = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
    }
    static CZelkDocManager& Docs() { return *ZelkApp().GetDocManager(); }
    static CMainFrame& Main() { return *ZelkApp().GetMainFrame(); }
    static CCorvexDoc* NewAnalysis() {
        wxDocument* d = Docs().CreateDocument(wxEmptyString, wxDOC_NEW);
        Pump();
        return dynamic_cast<CCorvexDoc*>(d);
    }
    static bool RunChevronEnabled() {
        Main().UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return Main().GetToolBar()->GetToolEnabled(zk::ids::ID_RUN_CHEVRON);
    }
    static void ClickRunChevron() {
        wxCommandEvent e(wxEVT_MENU, zk::ids::ID_RUN_CHEVRON);
        e.SetEventObject(&Main());
        Main().GetEventHandler()->ProcessEvent(e);
        Pump();
    }
};

TEST_F(ChevronView, RunChevronFromTheToolbar) {
    CCorvexDoc* doc = NewAnalysis();
    ASSERT_NE(doc, nullptr);
    doc->GetFirstView()->Activate(true);
    Pump();
    EXPECT_FALSE(RunChevronEnabled());  // a new document has not allowed Chevron yet

    const std::string path = State().scratch->File("pavement.med");
    {
        const LayerRow rows[] = {{60, 30000, 0.35f, 125, 0.5f, 3}};
        const int zones[4] = {1, 1, 1, 1};
        CCorvexDocData d = MakeDoc(rows, 40, zones);
        CCorvexDocData& data = doc->CorvexData();
        const std::string shown = data.ShownName();
        data = d;
        data.InitNew(shown);
    }
    doc->Modify(true);
    EXPECT_TRUE(RunChevronEnabled());

    // Modified and untitled: Yes saves through Save As, then the run.
    CZelkDoc::SavePathHook() = [&](CZelkDoc&) { return path; };
    zk::MessageRecorder messages;
    messages.InOrder();
    messages.Expect(T::kSaveData, T::kReminderTitle, zk::MsgResult::Yes);
    messages.Expect(T::kCompleted, T::kFinishedTitle);
    ClickRunChevron();
    messages.Verify();
    CZelkDoc::SavePathHook() = nullptr;

    EXPECT_EQ(doc->Data().PathName(), path);
    EXPECT_TRUE(doc->Data().m_flags & kCorvexFlagChevronResults);
    EXPECT_TRUE(doc->IsModified());  // the flag is not saved by the run
    const ChevronResultFiles f = ChevronResultFiles::For(doc->Data());
    EXPECT_TRUE(zk::test::FileExists(f.output));
    EXPECT_TRUE(zk::test::FileExists(f.summary));
    EXPECT_TRUE(zk::test::FileExists(f.plot));
    EXPECT_TRUE(ChevronLibrary::Process().IsLoaded());

    // No at the reminder re-reads the saved file, then runs again.
    doc->Data().m_route = "not saved";
    messages.Expect(T::kSaveData, T::kReminderTitle, zk::MsgResult::No);
    messages.Expect(T::kCompleted, T::kFinishedTitle);
    ClickRunChevron();
    messages.Verify();
    EXPECT_EQ(doc->Data().m_route, "");
    EXPECT_TRUE(doc->Data().m_flags & kCorvexFlagChevronResults);
    EXPECT_EQ(doc->Data().PathName(), path);

    // Without the Chevron-allowed bit the command does nothing at all.
    doc->Data().m_flags &= ~static_cast<std::uint32_t>(kCorvexFlagChevronAllowed);
    EXPECT_FALSE(RunChevronEnabled());
    ClickRunChevron();
    EXPECT_EQ(messages.Count(), 4u) << messages.Describe();
}

// Edit > Undo of the analysis window: the framework's Undo in the menu, on
// only while a document with a file has changes, and choosing it goes back
// to the file.
TEST_F(ChevronView, EditUndoGoesBackToTheSavedFile) {
    CCorvexDoc* doc = NewAnalysis();
    ASSERT_NE(doc, nullptr);
    wxView* view = doc->GetFirstView();
    view->Activate(true);
    Pump();
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    wxMenu* edit = nullptr;
    wxMenuItem* undo = bar->FindItem(wxID_UNDO, &edit);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetItemLabel(), "&Undo\tCtrl+Z");
    EXPECT_EQ(bar->GetMenuLabelText(static_cast<size_t>(bar->FindMenu("Edit"))), "Edit");
    EXPECT_EQ(edit, bar->GetMenu(static_cast<size_t>(bar->FindMenu("Edit"))));
    auto undoEnabled = [&] {
        edit->UpdateUI(frame->GetEventHandler());
        return undo->IsEnabled();
    };

    {
        const LayerRow rows[] = {{60, 30000, 0.35f, 125, 0.5f, 3}};
        const int zones[4] = {1, 1, 1, 1};
        CCorvexDocData d = MakeDoc(rows, 40, zones);
        CCorvexDocData& data = doc->CorvexData();
        const std::string shown = data.ShownName();
        data = d;
        data.InitNew(shown);
    }
    doc->Modify(true);
    EXPECT_FALSE(undoEnabled());  // changes, but no file to go back to

    const std::string path = State().scratch->File("undo.med");
    CZelkDoc::SavePathHook() = [&](CZelkDoc&) { return path; };
    ASSERT_TRUE(doc->Save());
    CZelkDoc::SavePathHook() = nullptr;
    ASSERT_EQ(doc->Data().PathName(), path);
    EXPECT_FALSE(undoEnabled());  // saved: nothing to undo

    doc->Data().m_route = "not saved";
    doc->Modify(true);
    EXPECT_TRUE(undoEnabled());
    wxCommandEvent e(wxEVT_MENU, wxID_UNDO);
    e.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(e);
    Pump();
    EXPECT_EQ(doc->Data().m_route, "");
    EXPECT_EQ(doc->Data().PathName(), path);
    // What was re-read is the file itself: nothing left to save or undo.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(undoEnabled());
}

}  // namespace
