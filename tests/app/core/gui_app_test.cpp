// The main program driven in-process on a (virtual) display: start-up, the
// "New" list, documents created, saved and re-opened, refused files, the
// toolbar per kind of view, the location bar, splash, help and dialogs.
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/analysis/view/corvex_view.h"
#include "app/backcalc/model/wx/rendal_doc.h"
#include "app/backcalc/view/rendal_view.h"
#include "app/core/commands/command_ids.h"
#include "app/core/commands/toolbar_buttons.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/logic/help_ids.h"
#include "app/core/pages/performance_page.h"
#include "app/core/pages/title_page.h"
#include "app/core/ui/child_frame.h"
#include "app/core/ui/dialogs.h"
#include "app/core/ui/help.h"
#include "app/core/ui/location_bar.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/splash_dlg.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc.h"

#include <unistd.h>
#include "app/core/ui/zelk_doc_manager.h"
#include "app/core/ui/zelk_view.h"
#include "app/zelkor/register_kinds.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "platform/dynlib.h"
#include "platform/message.h"
#include "platform/wx/message_wx.h"
#include "platform/wx/open_file_wx.h"
#include "tests/app/core/bytes.h"
#include "tests/support/app_in_test.h"
#include "tests/support/gtk_focus.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pipe_guard.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/popupwin.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using zk_core_test::Bytes;

namespace {

const char* const kNewNames[] = {"AASHTO Design", "Mechanistic Analysis", "Backcalculation", "Mechanistic Design"};
const char* const kExts[] = {".asd", ".med", ".bkd", ".mdd"};

// One application per test program (ctest runs each case in its own).
struct AppState {
    zk::test::ScratchDir* scratch = nullptr;
    std::vector<std::string> offered;  // what the "New" list showed at start-up
    int chooserAnswer = -1;
    bool started = false;
};
AppState& State() {
    static AppState s;
    return s;
}

class ZelkorApp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppState& s = State();
        if (s.started) return;
        // The installation folder is where the build puts the help book.
        if (!s.scratch) s.scratch = new zk::test::ScratchDir;
        s.started = zk::test::StartZelkorInTest(*s.scratch, [](const std::vector<std::string>& names) {
            State().offered = names;
            return State().chooserAnswer;
        });
    }
    static void CloseAll() {
        for (wxDocument* d : Docs().GetDocumentsVector()) d->Modify(false);
        Docs().CloseDocuments(true);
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
        if (!State().started) return;
        CloseAll();
        Pump(30);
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
    static std::string Scratch(const std::string& name) { return State().scratch->File(name); }

    // A new document of the kind at `index` in the "New" list.
    static CZelkDoc* NewDoc(int index) {
        State().chooserAnswer = index;
        wxDocument* d = Docs().CreateDocument(wxEmptyString, wxDOC_NEW);
        State().chooserAnswer = -1;
        Pump();
        return dynamic_cast<CZelkDoc*>(d);
    }
    static CZelkDoc* Open(const std::string& path) {
        wxDocument* d = Docs().CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
        Pump();
        return dynamic_cast<CZelkDoc*>(d);
    }
    static std::string Title(wxDocument* d) { return d->GetTitle().utf8_string(); }
    static size_t DocCount() { return Docs().GetDocumentsVector().size(); }
    // The buttons of `ids` that the document's view wires.
    static std::vector<int> Wired(CZelkDoc* doc, std::vector<int> ids) {
        auto* view = dynamic_cast<CZelkView*>(doc->GetFirstView());
        std::vector<int> out;
        for (int id : ids)
            if (view && view->FindCommand(id)) out.push_back(id);
        return out;
    }
    static std::vector<int> ShownViewButtons() {
        std::vector<int> ids;
        for (int id : zk::toolbar::ViewButtonIds())
            if (Main().IsToolShown(id)) ids.push_back(id);
        return ids;
    }
};

TEST_F(ZelkorApp, StartsWithTheMainWindowAndOffersTheFourKindsInOrder) {
    EXPECT_EQ(Main().GetTitle(), "Zelkor");
    EXPECT_TRUE(Main().IsShown());
    // Started without a document: the "New" list came first; Cancel left
    // the main window empty.
    ASSERT_EQ(State().offered.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(State().offered[i], kNewNames[i]);
    EXPECT_EQ(DocCount(), 0u);
    EXPECT_TRUE(ShownViewButtons().empty());
    EXPECT_TRUE(Main().IsToolShown(wxID_NEW));
    EXPECT_TRUE(Main().IsToolShown(wxID_PRINT));
    ASSERT_NE(Main().GetMenuBar(), nullptr);
    EXPECT_EQ(Main().GetMenuBar()->GetMenuCount(), 3u);
    EXPECT_NE(Main().GetMenuBar()->FindMenuItem("File", "Preference..."), wxNOT_FOUND);
    EXPECT_NE(Main().GetMenuBar()->FindMenuItem("Help", "Credits..."), wxNOT_FOUND);
}

TEST_F(ZelkorApp, EachKindIsCreatedSavedAndReopenedWithItsHeader) {
    zk::MessageRecorder messages;
    int untitled[4] = {};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kNewNames[i]);
        CZelkDoc* doc = NewDoc(i);
        ASSERT_NE(doc, nullptr);
        const std::string shown = doc->Data().ShownName();
        ASSERT_EQ(shown.rfind("Untitled", 0), 0u);
        untitled[i] = std::stoi(shown.substr(8));
        EXPECT_EQ(Title(doc), std::string(kNewNames[i]) + " - [" + shown + "]");
        EXPECT_EQ(doc->Data().m_baseName, shown);
        EXPECT_EQ(doc->GetDocDirectory(), "");
        EXPECT_FALSE(doc->IsModified());
        ASSERT_NE(doc->GetFirstView()->GetFrame(), nullptr);

        doc->Data().m_flags = 5;
        doc->Data().m_region = "Région €";
        doc->Data().m_description = "line 1\r\nline 2";
        doc->Modify(true);
        const std::string path = Scratch(std::string("site.v2.") + std::to_string(i) + kExts[i]);
        ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path)));
        EXPECT_FALSE(doc->IsModified());
        const std::string file = zk::test::ReadFile(path);
        EXPECT_EQ(Title(doc), std::string(kNewNames[i]) + " - [site.v2." + std::to_string(i) + kExts[i] + "]");
        EXPECT_EQ(doc->Data().m_baseName, "site.v2." + std::to_string(i));

        // The header on disk, byte for byte.
        Bytes head;
        head.Str("")
            .I32(5)
            .Str("site.v2." + std::to_string(i))
            .Str("")
            .Str("R\xE9gion \x80")
            .Str("")
            .Str("")
            .Str("")
            .Str("")
            .Str("line 1\r\nline 2");
        ASSERT_GE(file.size(), head.Get().size());
        EXPECT_EQ(file.substr(0, head.Get().size()), std::string(head.Get().begin(), head.Get().end()));

        ASSERT_TRUE(Docs().CloseDocument(doc, true));
        Pump();
        EXPECT_EQ(DocCount(), 0u);

        CZelkDoc* back = Open(path);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Data().m_flags, 5u);
        EXPECT_EQ(back->Data().m_region, "Région €");
        EXPECT_EQ(back->Data().m_description, "line 1\r\nline 2");
        EXPECT_EQ(back->GetDocDirectory(), State().scratch->Path());
        EXPECT_EQ(back->GetFileName(), "site.v2." + std::to_string(i) + kExts[i]);
        EXPECT_EQ(Title(back), std::string(kNewNames[i]) + " - [" + back->GetFileName() + "]");
        EXPECT_FALSE(back->IsModified());
        ASSERT_TRUE(Docs().CloseDocument(back, true));
        Pump();
    }
    // Untitled counts are per kind.
    CZelkDoc* second = NewDoc(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Title(second), "Backcalculation - [Untitled" + std::to_string(untitled[2] + 1) + "]");
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
}

TEST_F(ZelkorApp, ARenamedFileNamesItsResultsAfterItsRealName) {
    CZelkDoc* doc = NewDoc(2);
    ASSERT_NE(doc, nullptr);
    const std::string path = Scratch("first.bkd");
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path)));
    Docs().CloseDocument(doc, true);
    Pump();
    const std::string renamed = Scratch("renamed.bkd");
    ASSERT_EQ(std::rename(path.c_str(), renamed.c_str()), 0);
    CZelkDoc* back = Open(renamed);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Data().m_baseName, "renamed");
    EXPECT_EQ(back->Data().ResultPath(".bko"), Scratch("renamed.bko"));
}

// A file is opened by the name the system holds: a UTF-8 name opens, from
// the command line as from File > Open; a name in another encoding, and a
// file that is not there, are told with their names and open nothing.
TEST_F(ZelkorApp, OpeningAFileThatCannotBeOpenedAsNamedIsTold) {
    CZelkDoc* doc = NewDoc(1);
    ASSERT_NE(doc, nullptr);
    const std::string utf8 = Scratch("Pr\u00FCfstra\u00DFe \u6771.med");  // Prüfstraße 東
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(utf8)));
    Docs().CloseDocument(doc, true);
    Pump();
    // The same document under a Latin-1 name, as another system wrote it.
    const std::string latin1 = Scratch("r\xE9sum\xE9.med");
    {
        const std::string bytes = zk::test::ReadFile(utf8);
        std::FILE* f = std::fopen(latin1.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // The toolkit hands such a name over as the file dialog gives it.
    const wxString latin1Name(latin1.c_str(), *wxConvFileName);
    const std::string shown = State().scratch->Path() + "/r?sum?.med";
    const std::string notUtf8 = "Cannot open the file " + shown +
                                ": its name is not UTF-8 text, which Zelkor names documents and their result files "
                                "with.\nRename the file, then open it again.";
    const std::string missing = Scratch("gone.med");
    const std::string pipe = Scratch("pipe.med");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string notAFile = "Cannot open the file " + pipe + ": it is not a regular file.";

    wxString chosen;
    CZelkDocManager::OpenPathHook() = [&] { return chosen; };
    struct Case {
        const char* how;
        bool fileOpen;  // through File > Open, else as named (command line, recent files)
        wxString path;
        std::string message;  // empty: opens
    };
    const Case cases[] = {
        {"UTF-8 name", false, wxString::FromUTF8(utf8), ""},
        {"UTF-8 name, File > Open", true, wxString::FromUTF8(utf8), ""},
        {"Latin-1 name", false, latin1Name, notUtf8},
        {"Latin-1 name, File > Open", true, latin1Name, notUtf8},
        {"missing file", false, wxString::FromUTF8(missing),
         "Cannot open the file " + missing + ": there is no such file."},
        {"missing file, File > Open", true, wxString::FromUTF8(missing),
         "Cannot open the file " + missing + ": there is no such file."},
        {"a folder, File > Open", true, wxString::FromUTF8(State().scratch->Path() + "/"),
         "Cannot open the file " + State().scratch->Path() + "/: it is a folder."},
        // Typed or completed in the file chooser, which shows such a name
        // with U+FFFD for its bytes and a note after it.
        {"Latin-1 name as the chooser shows it, File > Open", true,
         wxString::FromUTF8(State().scratch->Path() + "/r\uFFFDsum\uFFFD.med (invalid encoding)"), notUtf8},
        {"Latin-1 name as the chooser shows it, without the note, File > Open", true,
         wxString::FromUTF8(State().scratch->Path() + "/r\uFFFDsum\uFFFD.med"), notUtf8},
        {"a named pipe", false, wxString::FromUTF8(pipe), notAFile},
        {"a named pipe, File > Open", true, wxString::FromUTF8(pipe), notAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        zk::MessageRecorder messages;
        if (!c.message.empty()) messages.Expect(c.message, "Error");
        chosen = c.path;
        wxDocument* opened =
            c.fileOpen ? Docs().CreateDocument(wxString(), 0) : Docs().CreateDocument(c.path, wxDOC_SILENT);
        Pump();
        messages.Verify();
        EXPECT_EQ(messages.Count(), c.message.empty() ? 0u : 1u) << messages.Describe();
        if (c.message.empty()) {
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(Title(opened), "Mechanistic Analysis - [Pr\u00FCfstra\u00DFe \u6771.med]");
            CloseAll();
            Pump();
        } else {
            EXPECT_EQ(opened, nullptr);
            EXPECT_EQ(DocCount(), 0u);
        }
    }
    CZelkDocManager::OpenPathHook() = nullptr;
}

// A document named relative to the folder the program started in is kept
// among the recent files, and named, by its absolute path: from any other
// folder it opens again.
TEST_F(ZelkorApp, ADocumentOpenedByARelativeNameIsKeptByItsAbsolutePath) {
    const std::string folder = State().scratch->MakeDir("started here");
    const std::string path = folder + "/relative.bkd";
    {
        CZelkDoc* doc = NewDoc(2);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path)));
        CloseAll();
        Pump();
    }
    {
        zk::test::ScopedCwd here(folder);
        zk::MessageRecorder messages;
        wxDocument* doc = Docs().CreateDocument("relative.bkd", wxDOC_SILENT);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        EXPECT_EQ(doc->GetFilename().utf8_string(), path);
        ASSERT_GE(Docs().GetFileHistory()->GetCount(), 1u);
        EXPECT_EQ(Docs().GetFileHistory()->GetHistoryFile(0).utf8_string(), path);
        CloseAll();
        Pump();
    }
    // From another folder, the recent file opens.
    zk::test::ScopedCwd elsewhere(State().scratch->Path());
    zk::MessageRecorder messages;
    wxDocument* again = Docs().CreateDocument(Docs().GetFileHistory()->GetHistoryFile(0), wxDOC_SILENT);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    CloseAll();
    Pump();
}

TEST_F(ZelkorApp, SaveAsKeepsTheKindsTitleAndListsTheFileAsRecent) {
    CZelkDoc* doc = NewDoc(0);
    ASSERT_NE(doc, nullptr);
    const std::string path = Scratch("design.asd");
    int asked = 0;
    CZelkDoc::SavePathHook() = [&](CZelkDoc&) {
        ++asked;
        return asked == 1 ? std::string() : Scratch("design");  // Cancel, then a name without extension
    };
    EXPECT_FALSE(doc->SaveAs());
    EXPECT_EQ(Title(doc), "AASHTO Design - [" + doc->Data().ShownName() + "]");
    ASSERT_TRUE(doc->SaveAs());
    CZelkDoc::SavePathHook() = nullptr;
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Title(doc), "AASHTO Design - [design.asd]");
    // The window's heading follows.
    EXPECT_EQ(dynamic_cast<CZelkView*>(doc->GetFirstView())->GetChildFrame()->GetTitle().utf8_string(),
              "AASHTO Design - [design.asd]");
    EXPECT_EQ(doc->GetFilename().utf8_string(), path);
    EXPECT_EQ(doc->Data().m_baseName, "design");
    EXPECT_TRUE(zk::test::FileExists(path));
    ZelkApp().SaveRecentFiles();
    EXPECT_EQ(ZelkApp().Profile().GetRecentFile(1), path);

    // Opened again from the list at the next start.
    wxFileHistory* h = Docs().GetFileHistory();
    while (h->GetCount() > 0) h->RemoveFileFromHistory(0);
    ZelkApp().LoadRecentFiles();
    ASSERT_GE(h->GetCount(), 1u);
    EXPECT_EQ(h->GetHistoryFile(0).utf8_string(), path);
}

// The recent files a File menu lists: its items of the recent-file ids.
static std::vector<std::string> RecentItems(wxMenuBar* bar) {
    std::vector<std::string> items;
    if (!bar || bar->GetMenuCount() == 0) return items;
    for (wxMenuItem* item : bar->GetMenu(0)->GetMenuItems())
        if (item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9) items.push_back(item->GetItemLabelText().utf8_string());
    return items;
}

TEST_F(ZelkorApp, FileMenusListTheFourRecentFilesTheProfileKeeps) {
    // Six files of different kinds, each saved, closed and opened again,
    // some of them twice, in new windows and old.
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        CZelkDoc* doc = NewDoc(i % 4);
        ASSERT_NE(doc, nullptr);
        paths.push_back(Scratch("recent" + std::to_string(i) + kExts[i % 4]));
        CZelkDoc::SavePathHook() = [&](CZelkDoc&) { return paths.back(); };
        ASSERT_TRUE(doc->SaveAs());
        CZelkDoc::SavePathHook() = nullptr;
        if (i % 2) CloseAll();
        Pump();
    }
    CloseAll();
    Pump();
    for (int i : {0, 3, 5, 2, 0}) {
        CZelkDoc* doc = Open(paths[static_cast<std::size_t>(i)]);
        ASSERT_NE(doc, nullptr);
        if (i == 3) CloseAll();
        Pump();
    }
    EXPECT_EQ(Docs().GetFileHistory()->GetCount(), 4u);
    auto* view = dynamic_cast<CZelkView*>(Docs().GetDocumentsVector().back()->GetFirstView());
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> child = RecentItems(view->GetChildFrame()->GetMenuBar());
    EXPECT_EQ(child.size(), 4u);
    EXPECT_EQ(RecentItems(Main().GetMenuBar()).size(), 4u);
    CloseAll();
    Pump();
    EXPECT_EQ(RecentItems(Main().GetMenuBar()).size(), 4u);
    // The newest first: recent0, recent2, recent5, recent3.
    const std::vector<std::string> shown = RecentItems(Main().GetMenuBar());
    ASSERT_EQ(shown.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NE(shown[k].find("recent" + std::to_string(std::vector<int>{0, 2, 5, 3}[k])), std::string::npos) << shown[k];
}

TEST_F(ZelkorApp, ASaveOverAFileAnotherProgramSavedMeanwhileAsksFirst) {
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kNewNames[kind]);
        const std::string path = Scratch(std::string("shared") + kExts[kind]);
        {  // Another Zelkor made the file.
            CZelkDoc* maker = NewDoc(kind);
            ASSERT_NE(maker, nullptr);
            ASSERT_TRUE(maker->OnSaveDocument(wxString::FromUTF8(path)));
            CloseAll();
            Pump();
        }
        for (const bool opened : {true, false}) {
            SCOPED_TRACE(opened ? "opened from the file" : "saved to it first");
            CZelkDoc* doc = opened ? Open(path) : NewDoc(kind);
            ASSERT_NE(doc, nullptr);
            if (!opened) ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path)));
            // The other program saves its work over it.
            const std::string theirs = zk::test::ReadFile(path) + "their trailer";
            ASSERT_TRUE(zk::WriteFileAtomically(path, theirs));
            doc->Data().m_route = "ours";
            doc->Modify(true);
            const std::string question = ChangedOnDiskText(path);
            {
                zk::MessageRecorder messages;
                messages.Expect(question, "Zelkor", zk::MsgResult::No);
                EXPECT_FALSE(doc->Save());
                EXPECT_EQ(zk::test::ReadFile(path), theirs);
                EXPECT_TRUE(doc->IsModified());
            }
            {
                zk::MessageRecorder messages;
                messages.Expect(question, "Zelkor", zk::MsgResult::Yes);
                EXPECT_TRUE(doc->Save());
                EXPECT_NE(zk::test::ReadFile(path), theirs);
                EXPECT_FALSE(doc->IsModified());
            }
            {  // Its own file again: saved without a word.
                zk::MessageRecorder messages;
                doc->Data().m_route = "ours again";
                doc->Modify(true);
                EXPECT_TRUE(doc->Save());
                EXPECT_EQ(messages.Count(), 0u);
            }
            CloseAll();
            Pump();
        }
    }
}

// Two saves at the same moment: another program has looked at the file
// and is replacing it while this one saves. This save waits for it, sees
// the change and asks, instead of both passing the look and the later
// silently replacing the earlier.
TEST_F(ZelkorApp, ASaveMadeWhileAnotherProgramIsSavingTheFileSeesItsChange) {
    const std::string path = Scratch("race.bkd");
    CZelkDoc* doc = NewDoc(2);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path)));
    doc->Data().m_route = "ours";
    doc->Modify(true);
    const std::string theirs = zk::test::ReadFile(path) + "their trailer";
    // The other program holds the file from its last look through its
    // rename, as every save does.
    const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        zk::WriteFileAtomically(path, theirs);
        ::close(held);
    });
    {
        zk::MessageRecorder messages;
        messages.Expect(ChangedOnDiskText(path), "Zelkor", zk::MsgResult::No);
        EXPECT_FALSE(doc->Save());
        other.join();
        messages.Verify();
    }
    EXPECT_EQ(zk::test::ReadFile(path), theirs);
    EXPECT_TRUE(doc->IsModified());
    CloseAll();
    Pump();
}

TEST_F(ZelkorApp, SaveAsOpensInTheDocumentsFolderOrTheOneLastUsed) {
    const std::string a = State().scratch->MakeDir("folder a");
    const std::string b = State().scratch->MakeDir("folder b");
    CZelkDoc* saved = NewDoc(2);
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->OnSaveDocument(wxString::FromUTF8(a + "/one.bkd")));
    EXPECT_EQ(saved->SaveAsFolder().utf8_string(), a);
    CZelkDoc* fresh = NewDoc(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->SaveAsFolder().utf8_string(), a);  // the folder last saved in
    CloseAll();
    Pump();
    // Opening a file makes its folder the last one used.
    CZelkDoc* other = NewDoc(3);
    ASSERT_TRUE(other->OnSaveDocument(wxString::FromUTF8(b + "/two.mdd")));
    CloseAll();
    Pump();
    ASSERT_NE(Open(a + "/one.bkd"), nullptr);
    fresh = NewDoc(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->SaveAsFolder().utf8_string(), a);
}

TEST_F(ZelkorApp, SaveAsClearsTheKindsResultsOnlyOnceTheCopyIsSaved) {
    // The analysis keeps two kinds of results; the other kinds one.
    const std::uint32_t results[] = {0x2, 0x2 | 0x10, 0x2, 0x2};
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kNewNames[kind]);
        CZelkDoc* doc = NewDoc(kind);
        ASSERT_NE(doc, nullptr);
        const std::uint32_t flags = kFlagAccepted | 0x2 | 0x10 | 0x20;
        doc->Data().m_flags = flags;
        std::string answer;
        CZelkDoc::SavePathHook() = [&](CZelkDoc&) { return answer; };
        // Cancelled, or a folder that does not exist: nothing changes.
        answer = "";
        EXPECT_FALSE(doc->SaveAs());
        EXPECT_EQ(doc->Data().m_flags, flags);
        EXPECT_FALSE(doc->IsModified());
        answer = Scratch("no/such/folder/copy") + kExts[kind];
        {
            zk::test::MessageRecorder messages;
            messages.ExpectContaining("no/such/folder", "Error");
            EXPECT_FALSE(doc->SaveAs());
        }
        EXPECT_EQ(doc->Data().m_flags, flags);
        // Saved: the copy has no results, nor has the document.
        answer = Scratch(std::string("copy") + std::to_string(kind) + kExts[kind]);
        ASSERT_TRUE(doc->SaveAs());
        CZelkDoc::SavePathHook() = nullptr;
        EXPECT_EQ(doc->Data().m_flags, flags & ~results[kind]);
        CloseAll();
        CZelkDoc* again = Open(answer);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Data().m_flags, flags & ~results[kind]);
        // Opened, the window carries the document's heading at once.
        EXPECT_EQ(dynamic_cast<CZelkView*>(again->GetFirstView())->GetChildFrame()->GetTitle(), again->GetTitle());
        CloseAll();
        Pump();
    }
}

TEST_F(ZelkorApp, SaveAsClearsTheResultsFlagsOnlyWhenTheCopyIsSaved) {
    // NewDoc's order: AASHTO, Analysis, Backcalculation, Mechanistic Design;
    // the analysis has its layered-elastic results flag besides bit 2.
    const std::uint32_t results[] = {0x2, 0x2 | 0x10, 0x2, 0x2};
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        CZelkDoc* doc = NewDoc(kind);
        ASSERT_NE(doc, nullptr);
        doc->Data().m_flags |= 0x1 | results[kind];
        const std::uint32_t before = doc->Data().m_flags;
        CZelkDoc::SavePathHook() = [](CZelkDoc&) { return std::string(); };  // Cancel
        EXPECT_FALSE(doc->SaveAs());
        EXPECT_EQ(doc->Data().m_flags, before) << "a cancelled Save As changed the flags";
        CZelkDoc::SavePathHook() = [kind](CZelkDoc&) { return Scratch("copy" + std::to_string(kind)); };
        EXPECT_TRUE(doc->SaveAs());
        CZelkDoc::SavePathHook() = nullptr;
        EXPECT_EQ(doc->Data().m_flags, before & ~results[kind]);
        Docs().CloseDocument(doc, true);
        Pump();
    }
}

// A Save As (the one a run asks for, too) leaves the view where it was: the
// basins of the readings and the mesh still belong to the document; only
// its results stayed with the old file.
TEST_F(ZelkorApp, SaveAsKeepsThePlotOnScreen) {
    ::setenv("PLPLOT_DRV_DIR", ZELKOR_BIN_DIR "/drivers", 1);  // the views draw
    auto* rendal = dynamic_cast<CRendalDoc*>(NewDoc(2));
    ASSERT_NE(rendal, nullptr);
    CRendalDocData& data = rendal->RendalData();
    data.m_stationData.ClearStations();
    for (int k = 0; k < 3; ++k)
        data.m_stationData.AppendLocation(CTimeString("10:00:00"), 70, 100.0f * k, 9000, {20, 15, 11, 8, 6, 4, 2});
    data.m_flags |= kFlagAccepted | kFlagDeflectionData | kFlagResults;
    auto* basins = dynamic_cast<CRendalView*>(rendal->GetFirstView());
    ASSERT_NE(basins, nullptr);
    ASSERT_NE(basins->FindCommand(zk::ids::ID_INDIVIDUAL_BASINS), nullptr);
    basins->FindCommand(zk::ids::ID_INDIVIDUAL_BASINS)->run();
    ASSERT_EQ(basins->State().mode, BkPlotMode::IndividualBasin);
    CZelkDoc::SavePathHook() = [](CZelkDoc&) { return Scratch("basins.bkd"); };
    EXPECT_TRUE(rendal->SaveAs());
    CZelkDoc::SavePathHook() = nullptr;
    Pump();
    EXPECT_EQ(basins->State().mode, BkPlotMode::IndividualBasin);
    EXPECT_EQ(data.m_flags & kFlagResults, 0u);
    Docs().CloseDocument(rendal, true);
    Pump();

    CZelkDoc* analysis = NewDoc(1);
    ASSERT_NE(analysis, nullptr);
    analysis->Data().m_flags |= kFlagAccepted;
    auto* mesh = dynamic_cast<CCorvexView*>(analysis->GetFirstView());
    ASSERT_NE(mesh, nullptr);
    mesh->FindCommand(zk::ids::ID_PLOT_MESH)->run();
    ASSERT_EQ(mesh->State().plot.plotKind, zk::analysis::kPlotMesh);
    CZelkDoc::SavePathHook() = [](CZelkDoc&) { return Scratch("mesh.med"); };
    EXPECT_TRUE(analysis->SaveAs());
    CZelkDoc::SavePathHook() = nullptr;
    Pump();
    EXPECT_EQ(mesh->State().plot.plotKind, zk::analysis::kPlotMesh);
    Docs().CloseDocument(analysis, true);
    Pump();
}

TEST_F(ZelkorApp, AnIncompatibleFileIsRefusedWithOneMessageAndNoWindow) {
    // Written while the profile named version "A" ...
    Bytes file;
    file.Str("A").I32(0).Str("x");
    for (int i = 0; i < 7; ++i) file.Str("");
    // Convergence values, pavement type, stiff layer, segment.
    file.I32(2).I32(3).I32(10).F32(1).F32(1).I32(0).F32(2000000).F32(0.45f).F32(-1).I32(0).I32(0);
    // Three layers: the stack, then seed/maximum/minimum, answer, variation.
    file.I32(3);
    for (int i = 0; i < 7; ++i) file.Str("").F32(0).F32(0).F32(0);
    for (int i = 0; i < 3; ++i) file.F32(0).F32(0).F32(0).I32(0).F32(0);
    // Station data without an FWD file: seven sensors, texts, Pn, temperatures.
    file.I32(7).F32(5.91f);
    for (int j = 0; j < 7; ++j) file.F32(0).F32(1);
    file.Str("Torv FWD").Str("").Str("").Str("").Str("").F32(9000);
    file.F32(0).F32(0).Str("").Str("").Str("7:12:00");
    for (int k = 0; k < 11; ++k) file.F32(0);
    const std::string path = Scratch("versioned.bkd");
    zk::test::ScratchDir().Write("unused", "");
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(file.Get().data(), 1, file.Get().size(), f);
        std::fclose(f);
    }
    // ... is refused where the profile names "B".
    ZelkApp().Profile().File().WriteString("Program_Info", "Rendal_Version", "B");
    const size_t framesBefore = wxTopLevelWindows.GetCount();
    {
        zk::MessageRecorder messages;
        messages.Expect("Incompatible data file.\n", "Error");
        EXPECT_EQ(Open(path), nullptr);
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    }
    EXPECT_EQ(DocCount(), 0u);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), framesBefore);
    EXPECT_EQ(Main().GetChildren().size(), Main().GetChildren().size());

    // Accepted where the profile names "A", and where it names none.
    ZelkApp().Profile().File().WriteString("Program_Info", "Rendal_Version", "A");
    CZelkDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    Docs().CloseDocument(doc, true);
    Pump();
    ZelkApp().Profile().File().DeleteKey("Program_Info", "Rendal_Version");
    EXPECT_NE(Open(path), nullptr);
}

TEST_F(ZelkorApp, AShortOrDamagedFileIsRefusedWithOneClearMessage) {
    Bytes file;
    file.Str("").I32(0).Str("x").Str("only two");  // ends inside the job titles
    const std::string path = State().scratch->Write("short.med", std::string(file.Get().begin(), file.Get().end()));
    {
        zk::MessageRecorder messages;
        messages.ExpectContaining("damaged", "Error");
        EXPECT_EQ(Open(path), nullptr);
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
    }
    EXPECT_EQ(DocCount(), 0u);

    // A layer count beyond the seven rows.
    Bytes bad;
    bad.Str("").I32(0).Str("x");
    for (int i = 0; i < 7; ++i) bad.Str("");
    bad.I32(40);
    const std::string badPath = State().scratch->Write("count.asd", std::string(bad.Get().begin(), bad.Get().end()));
    {
        zk::MessageRecorder messages;
        messages.ExpectContaining("damaged", "Error");
        EXPECT_EQ(Open(badPath), nullptr);
    }
    EXPECT_EQ(DocCount(), 0u);
}

// A gigabyte file is no document of any kind: refused by its size, with
// one message, before it is read (the file is sparse, so it costs no disk).
TEST_F(ZelkorApp, AFileLargerThanAnyDocumentOfItsKindIsRefusedUnread) {
    for (const char* name : {"huge.bkd", "huge.med", "huge.asd", "huge.mdd"}) {
        const std::string path = State().scratch->Write(name, "");
        ASSERT_EQ(::truncate(path.c_str(), 1LL << 30), 0);
        zk::MessageRecorder messages;
        messages.ExpectContaining("holds 1073741824 bytes, and no such document holds more than", "Error");
        EXPECT_EQ(Open(path), nullptr) << name;
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        EXPECT_EQ(DocCount(), 0u);
        ::unlink(path.c_str());
    }
}

TEST_F(ZelkorApp, AFailedSaveKeepsTheDocumentModifiedAndNamedAsBefore) {
    CZelkDoc* doc = NewDoc(0);
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    const std::string before = Title(doc);
    {
        zk::MessageRecorder messages;
        messages.ExpectContaining("", "Error");
        EXPECT_FALSE(doc->OnSaveDocument(wxString::FromUTF8(Scratch("no/such/folder/x.asd"))));
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
    }
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Title(doc), before);
    EXPECT_EQ(doc->Data().m_baseName.rfind("Untitled", 0), 0u);
    EXPECT_EQ(doc->Data().m_baseName, doc->Data().ShownName());
    EXPECT_EQ(doc->GetDocDirectory(), "");
}

// Saving over a file its owner made read-only, in a writable folder: the
// save is refused with a message and the file keeps its bytes.
TEST_F(ZelkorApp, SavingOverAReadOnlyFileIsRefusedAndTheFileKept) {
    const std::string path = State().scratch->Write("locked.bkd", "the old document");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    CZelkDoc* doc = NewDoc(2);
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    {
        zk::MessageRecorder messages;
        messages.Expect("Cannot save the file " + path + ": the file is read-only.", "Error");
        EXPECT_FALSE(doc->OnSaveDocument(wxString::FromUTF8(path)));
        messages.Verify();
    }
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetDocDirectory(), "");
    EXPECT_EQ(zk::test::ReadFile(path), "the old document");
}

TEST_F(ZelkorApp, ClosingAModifiedDocumentAsksToSave) {
    CZelkDoc* doc = NewDoc(3);
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    const std::string question = "Save changes to Mechanistic Design - [" + doc->Data().ShownName() + "]?";
    {
        zk::MessageRecorder messages;
        messages.Expect(question, "Zelkor", zk::MsgResult::Cancel);
        EXPECT_FALSE(Docs().CloseDocument(doc, false));
    }
    EXPECT_EQ(DocCount(), 1u);
    {
        zk::MessageRecorder messages;
        messages.Expect(question, "Zelkor", zk::MsgResult::No);
        EXPECT_TRUE(Docs().CloseDocument(doc, false));
    }
    Pump();
    EXPECT_EQ(DocCount(), 0u);
}

// File > Exit asks about every modified document before it closes any: a
// Cancel at any question leaves every document open, each as it was, and
// the program running.
TEST_F(ZelkorApp, ExitCancelledAtAnyQuestionKeepsEveryDocumentOpen) {
    CZelkDoc* first = NewDoc(3);
    CZelkDoc* second = NewDoc(3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto question = [](CZelkDoc* d) { return "Save changes to Mechanistic Design - [" + d->Data().ShownName() + "]?"; };
    auto exit = [] {
        wxCommandEvent event(wxEVT_MENU, wxID_EXIT);
        Main().ProcessWindowEvent(event);
        Pump();
    };
    struct Case {
        const char* name;
        bool firstModified;
        zk::MsgResult firstAnswer;  // when asked
    };
    const Case cases[] = {
        // An unmodified document, then a modified one: only the second is asked about.
        {"unmodified, then cancelled", false, zk::MsgResult::Cancel},
        // No at the first does not close it while the second may still cancel.
        {"no, then cancelled", true, zk::MsgResult::No},
        {"cancelled at the first", true, zk::MsgResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first->Modify(c.firstModified);
        second->Modify(true);
        // The windows themselves must outlive the Exit, not just documents.
        std::vector<wxWeakRef<wxWindow>> frames;
        for (CZelkDoc* d : {first, second}) frames.emplace_back(d->GetFirstView()->GetFrame());
        {
            zk::MessageRecorder messages;
            messages.InOrder();
            if (c.firstModified) messages.Expect(question(first), "Zelkor", c.firstAnswer);
            if (c.firstAnswer != zk::MsgResult::Cancel || !c.firstModified)
                messages.Expect(question(second), "Zelkor", zk::MsgResult::Cancel);
            exit();
            messages.Verify();
        }
        ASSERT_EQ(DocCount(), 2u);
        EXPECT_EQ(Docs().GetDocumentsVector()[0], first);
        EXPECT_EQ(Docs().GetDocumentsVector()[1], second);
        EXPECT_EQ(first->IsModified(), c.firstModified);
        EXPECT_TRUE(second->IsModified());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            ASSERT_TRUE(frames[i]) << "the window of document " << i + 1 << " is gone";
            EXPECT_FALSE(frames[i]->IsBeingDeleted());
            EXPECT_FALSE(wxPendingDelete.Member(frames[i].get()));
        }
        EXPECT_EQ(first->GetFirstView()->GetFrame(), frames[0].get());
        EXPECT_EQ(second->GetFirstView()->GetFrame(), frames[1].get());
        EXPECT_TRUE(Main().IsShown());
        EXPECT_FALSE(Main().IsBeingDeleted());
    }
}

TEST_F(ZelkorApp, ToolbarFollowsTheActiveKindAndEmptiesWithTheLastDocument) {
    using namespace zk::ids;
    CZelkDoc* analysis = NewDoc(1);
    ASSERT_NE(analysis, nullptr);
    // A kind shows its own buttons, less those its view does not wire yet
    // (hidden rather than grey for good).
    EXPECT_EQ(ShownViewButtons(),
              Wired(analysis, {ID_DATA, ID_MODIFY_MESH, ID_RUN_CORVEX, ID_RUN_CHEVRON, ID_PREVIOUS, ID_NEXT}));
    EXPECT_TRUE(Main().IsToolShown(ID_RUN_CHEVRON));
    CZelkDoc* backcalc = NewDoc(2);
    ASSERT_NE(backcalc, nullptr);
    EXPECT_EQ(ShownViewButtons(), Wired(backcalc, {ID_DATA, ID_RUN_RENDAL, ID_PREVIOUS, ID_NEXT}));
    EXPECT_FALSE(Main().IsToolShown(ID_RUN_CHEVRON));
    // With every button back, they stay in toolbar order.
    Main().ShowToolbarButtons(zk::DocKind::Backcalculation);
    EXPECT_EQ(ShownViewButtons(), (std::vector<int>{ID_DATA, ID_RUN_RENDAL, ID_PREVIOUS, ID_NEXT}));
    wxToolBar* tb = Main().GetToolBar();
    EXPECT_LT(tb->GetToolPos(ID_DATA), tb->GetToolPos(ID_RUN_RENDAL));
    EXPECT_LT(tb->GetToolPos(ID_RUN_RENDAL), tb->GetToolPos(ID_PREVIOUS));
    EXPECT_LT(tb->GetToolPos(ID_NEXT), tb->GetToolPos(wxID_PRINT));

    analysis->GetFirstView()->Activate(true);
    Pump();
    EXPECT_TRUE(Main().IsToolShown(ID_RUN_CHEVRON));
    Main().ShowToolbarButtons(static_cast<zk::DocKind>(7));  // unknown kind: nothing changes
    EXPECT_TRUE(Main().IsToolShown(ID_RUN_CHEVRON));
    // The toolbar as it stands: "|" a separator, "x" a button.
    auto layout = [&] {
        std::string out;
        for (size_t i = 0; i < tb->GetToolsCount(); ++i)
            out += tb->GetToolByPos(static_cast<int>(i))->IsSeparator() ? '|' : 'x';
        return out;
    };
    Main().ShowToolbarButtons(zk::DocKind::AashtoDesign);
    EXPECT_EQ(ShownViewButtons(), (std::vector<int>{ID_DATA, ID_AASHTO_DESIGN}));
    // Without Previous and Next their group's separator goes too.
    EXPECT_EQ(layout(), "xxx|x|xx|x");
    Main().ShowToolbarButtons(zk::DocKind::MechanisticDesign);
    EXPECT_EQ(ShownViewButtons(), (std::vector<int>{ID_DATA, ID_PERFORM_DESIGN}));
    EXPECT_EQ(layout(), "xxx|x|xx|x");
    Main().ShowToolbarButtons(zk::DocKind::Backcalculation);
    EXPECT_EQ(layout(), "xxx|x|xx|xx|x");

    Docs().CloseDocuments(true);
    Pump(80);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(ShownViewButtons().empty());
}

// A greyed run command says what enables it, on its toolbar tip and on
// the status line of its menu item, and what it does once enabled: Run
// RENDAL of a backcalculation, Perform Design of a Mechanistic Design
// (which wants the data sheet with a design ESAL first, as after an import).
TEST_F(ZelkorApp, GreyedRunCommandsSayWhatEnablesThem) {
    using namespace zk::ids;
    auto shown = [](CZelkDoc* doc, int id) {
        doc->GetFirstView()->Activate(true);
        Pump();
        Main().GetToolBar()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
        if (wxMenuBar* bar = Main().GetMenuBar()) bar->UpdateMenus();
        wxTheApp->ProcessIdle();
        Pump();
        std::pair<std::string, std::string> texts;
        texts.first = Main().GetToolBar()->GetToolShortHelp(id).utf8_string();
        auto* frame = dynamic_cast<CChildFrame*>(doc->GetFirstView()->GetFrame());
        if (wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr)
            if (wxMenuItem* item = bar->FindItem(id)) texts.second = item->GetHelp().utf8_string();
        return texts;
    };
    CZelkDoc* design = NewDoc(3);
    ASSERT_NE(design, nullptr);
    const std::string needsSheet =
        "Perform Design needs the data sheet (Analysis > Data...) with a Design 18-kip ESAL above 0 on its "
        "Load/Perf. page";
    EXPECT_EQ(shown(design, ID_PERFORM_DESIGN), std::make_pair(needsSheet, needsSheet));
    auto& data = static_cast<CDorivizDocData&>(design->Data());
    data.m_material.m_designEsal = 2.5e6f;
    data.m_flags |= kFlagAccepted;
    const std::string runs = "Perform Design: the overlay program designs the asphalt thickness of the saved document";
    EXPECT_EQ(shown(design, ID_PERFORM_DESIGN), std::make_pair(runs, runs));

    CZelkDoc* backcalc = NewDoc(2);
    ASSERT_NE(backcalc, nullptr);
    const std::string rendal = "Run RENDAL needs the data sheet (Analysis > Data...), then deflection data";
    EXPECT_EQ(shown(backcalc, ID_RUN_RENDAL), std::make_pair(rendal, rendal));
    // Back to the design: its own hint again.
    EXPECT_EQ(shown(design, ID_PERFORM_DESIGN), std::make_pair(runs, runs));
    design->Modify(false);
    backcalc->Modify(false);
}

// Print Setup shows the page the plot will print on: a window wider than
// tall prints landscape, and the dialog offers it so.
TEST_F(ZelkorApp, PrintSetupShowsThePageTheWindowPrintsOn) {
    CZelkDoc* doc = NewDoc(2);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CZelkView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    Pump();
    const wxSize client = view->GetCanvas()->GetClientSize();
    ASSERT_GT(client.x, client.y) << "the window is wider than tall in this test";
    wxPrintData& print = Docs().GetPageSetupDialogData().GetPrintData();
    print.SetOrientation(wxPORTRAIT);
    wxCommandEvent setup(wxEVT_MENU, wxID_PRINT_SETUP);
    view->ProcessEventLocally(setup);
    EXPECT_EQ(print.GetOrientation(), wxLANDSCAPE);
    doc->Modify(false);
}

// A tool taken off the toolbar belongs to the frame until it is shown
// again: closing the frame deletes it, as a drop-down menu hung on it shows.
TEST_F(ZelkorApp, ClosingTheMainWindowDeletesItsHiddenTools) {
    struct TrackedMenu : wxMenu {
        explicit TrackedMenu(bool* gone) : gone_(gone) {}
        ~TrackedMenu() override { *gone_ = true; }
        bool* gone_;
    };
    const int chevron = zk::ids::ID_RUN_CHEVRON;
    auto* frame = new CMainFrame(&Docs(), "Second");
    frame->ShowToolbarButtons(zk::DocKind::MechanisticAnalysis);
    wxToolBarToolBase* tool = frame->GetToolBar()->FindById(chevron);
    ASSERT_NE(tool, nullptr);
    bool gone = false;
    tool->wxToolBarToolBase::SetDropdownMenu(new TrackedMenu(&gone));
    frame->ShowToolbarButtons(zk::DocKind::AashtoDesign);
    EXPECT_FALSE(frame->IsToolShown(chevron));
    EXPECT_FALSE(gone);
    frame->Destroy();
    Pump();
    EXPECT_TRUE(gone);
}

TEST_F(ZelkorApp, LocationBarIsHiddenUntilAskedAndKeepsItsLists) {
    CZelkDoc* doc = NewDoc(2);
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CChildFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    CLocationBar* bar = frame->GetLocationBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown());
    frame->ShowLocationBar(172, 1);  // not the location bar's id
    EXPECT_FALSE(bar->IsShown());
    frame->ShowLocationBar(zk::ids::IDR_LOCATIONBAR, 1);
    EXPECT_TRUE(bar->IsShown());

    EXPECT_NE(bar->Bar()->FindControl(zk::ids::IDC_START_LOCATION), nullptr);
    EXPECT_NE(bar->Bar()->FindControl(zk::ids::IDC_END_LOCATION), nullptr);
    // One Tab stop a field: its text, not its drop-down button too.
    for (wxComboBox* field : {bar->StartCombo(), bar->EndCombo()}) {
        const int stops = zk::test::GtkTabStops(field);
        if (stops >= 0) EXPECT_EQ(stops, 1);
    }
    bar->SetLastLocation(30);
    bar->AddToLists(0, 30);
    for (int v : {5, 7, 9, 11, 13, 15, 17}) bar->AddToLists(v, v + 1);
    wxComboBox* start = bar->StartCombo();
    ASSERT_EQ(start->GetCount(), 7u);
    EXPECT_EQ(start->GetString(0), "  0");
    EXPECT_EQ(start->GetString(1), "  7");  // 5 went with the seventh value
    EXPECT_EQ(bar->EndCombo()->GetString(0), " 30");

    bar->SetLocations(4, 12);
    int s = -1, e = -1;
    bar->GetLocations(s, e);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(e, 12);
    start->ChangeValue("");
    bar->EndCombo()->ChangeValue("end");
    bar->GetLocations(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 0);

    bar->ResetLists();
    EXPECT_EQ(start->GetCount(), 0u);
    bar->EnableLocations(false);
    EXPECT_FALSE(start->IsEnabled());
    frame->ShowLocationBar(zk::ids::IDR_LOCATIONBAR, 0);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(ZelkorApp, SplashGoesAtTheFirstKeyOrAfterTwoAndAHalfSeconds) {
    CZelkApp& app = ZelkApp();
    ASSERT_TRUE(app.CreateSplash());
    Pump();
    // In the middle of the main window, which is in the middle of the screen.
    const auto centre = [](const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); };
    const wxPoint splash = centre(app.GetSplash()->GetScreenRect()), owner = centre(Main().GetScreenRect()),
                  screen = centre(wxDisplay(0u).GetClientArea());
    EXPECT_NEAR(splash.x, owner.x, 10);
    EXPECT_NEAR(splash.y, owner.y, 20);
    EXPECT_NEAR(owner.x, screen.x, 10);
    EXPECT_NEAR(owner.y, screen.y, 30);
    app.SetStartTick(CZelkApp::TickCount());
    EXPECT_TRUE(app.ProcessIdle());  // asks for more idle time meanwhile
    EXPECT_NE(app.GetSplash(), nullptr);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    EXPECT_EQ(app.FilterEvent(key), wxApp::Event_Skip);  // the key still acts
    EXPECT_EQ(app.GetSplash(), nullptr);

    ASSERT_TRUE(app.CreateSplash());
    wxMouseEvent move(wxEVT_MOTION);
    app.FilterEvent(move);
    EXPECT_NE(app.GetSplash(), nullptr);  // moving is not pressing
    app.SetStartTick(CZelkApp::TickCount() - 2600);
    app.ProcessIdle();
    EXPECT_EQ(app.GetSplash(), nullptr);

    ASSERT_TRUE(app.CreateSplash());
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    app.FilterEvent(click);
    EXPECT_EQ(app.GetSplash(), nullptr);
    Pump();
}

// A dialog shown while the splash is up (the "New" list, a warning while a
// document opens) ends the splash at once: none is ever under it.
TEST_F(ZelkorApp, TheSplashGoesWhenADialogIsShown) {
    CZelkApp& app = ZelkApp();
    ASSERT_TRUE(app.CreateSplash());
    app.SetStartTick(CZelkApp::TickCount());
    Pump();
    ASSERT_NE(app.GetSplash(), nullptr);
    {
        wxDialog warning(&Main(), wxID_ANY, "Warning");
        warning.Show();
        EXPECT_EQ(app.GetSplash(), nullptr);
        warning.Hide();
    }
    // A real box through the program's handler, answered once it is up.
    ASSERT_TRUE(app.CreateSplash());
    app.SetStartTick(CZelkApp::TickCount());
    wxDialog* box = nullptr;
    bool splashWhileShown = true;
    zk::test::ModalDialogAnswerer answer([&](wxDialog* d) {
        box = d;
        return static_cast<int>(wxID_NONE);  // really shown
    });
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!box || !box->IsShown()) return;
        splashWhileShown = app.GetSplash() != nullptr;
        box->EndModal(wxID_OK);
    });
    timer.Start(50);
    const zk::MessageHandler before = zk::SetMessageHandler(&zk::ShowWxMessage);
    zk::MessageBox("The file cannot be read.", "Warning", zk::MsgButtons::OK, zk::MsgIcon::Warning);
    zk::SetMessageHandler(before);
    timer.Stop();
    EXPECT_GE(answer.Count(), 1);
    EXPECT_FALSE(splashWhileShown);
    EXPECT_EQ(app.GetSplash(), nullptr);
    Pump();
}

TEST_F(ZelkorApp, HelpBookHasTheTopicsTheContextsReach) {
    CZelkHelp& help = ZelkApp().Help();
    EXPECT_EQ(help.BookPath(), std::string(ZELKOR_BIN_DIR) + "/zelkor.htb");
    ASSERT_TRUE(help.Load());
    wxHtmlHelpData data;
    ASSERT_TRUE(data.AddBook(wxString::FromUTF8(help.BookPath())));
    // The main window (0x20000 + 128 reduced) and each kind's window.
    for (std::uint32_t id : {131200u, 0x20000u + 145, 0x20000u + 129, 0x20000u + 144, 0x20000u + 146, 155u}) {
        const int reduced = static_cast<int>(zk::help::ReduceContextId(id));
        EXPECT_FALSE(data.FindPageById(reduced).empty()) << reduced;
    }
    // The Preference dialog's pop-ups.
    const zk::help::IdPair table[] = {{1236, 0x809B04D4}, {1235, 0x809B04D3}, {0, 0}};
    EXPECT_NE(help.PopupText("option.txt", table, 1236).find("text results"), std::string::npos);
    EXPECT_FALSE(help.PopupText("option.txt", table, 1235).empty());
    EXPECT_TRUE(help.PopupText("option.txt", table, 999).empty());
    EXPECT_TRUE(help.PopupText("missing.txt", table, 1236).empty());

    // Help Topics and F1 open the help window.
    wxCommandEvent topics(wxEVT_MENU, wxID_HELP_CONTENTS);
    Main().GetEventHandler()->ProcessEvent(topics);
    Pump(100);
    ASSERT_NE(help.Controller(), nullptr);
    wxWindow* helpFrame = help.Controller()->GetFrame();
    ASSERT_NE(helpFrame, nullptr);
    EXPECT_TRUE(helpFrame->IsShown());
    // Whole on the screen, over the main window.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(screen.Contains(helpFrame->GetScreenRect()))
        << "help at " << helpFrame->GetScreenRect().x << ", " << helpFrame->GetScreenRect().y << " size "
        << helpFrame->GetSize().x << " x " << helpFrame->GetSize().y;
    // Where it was left partly off the screen (a smaller screen than the
    // last time, or moved there), the next time brings it back whole.
    helpFrame->Move(screen.GetRight() - 150, screen.GetBottom() - 120);
    Pump(50);
    wxCommandEvent f1(wxEVT_MENU, wxID_HELP);
    Main().GetEventHandler()->ProcessEvent(f1);
    Pump(50);
    EXPECT_TRUE(screen.Contains(helpFrame->GetScreenRect()));
    // Escape closes it, wherever in it the keys are.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(helpFrame);
    helpFrame->GetEventHandler()->ProcessEvent(escape);
    Pump(50);
    EXPECT_TRUE(help.Controller()->GetFrame() == nullptr || !helpFrame->IsShown()) << "Escape left the help open";
    help.Controller()->Quit();
    Pump(50);
}

TEST_F(ZelkorApp, SharedPagesFindTheirPopupsInTheHelpBook) {
    // Every control of the two shared pages that has a help id has a pop-up
    // text in the book the program ships (the page topic files are put into
    // the book at build time).
    CZelkHelp& help = ZelkApp().Help();
    ASSERT_TRUE(help.Load());
    CTitlePage title;
    CPerformancePage perf;
    for (const zk::pages::PageModel* page :
         {static_cast<const zk::pages::PageModel*>(&title), static_cast<const zk::pages::PageModel*>(&perf)}) {
        for (const zk::help::IdPair* p = page->HelpTable(); p->controlId != 0; ++p)
            EXPECT_FALSE(help.PopupText(page->TopicFile(), page->HelpTable(), p->controlId).empty())
                << page->TopicFile() << " " << p->controlId;
    }
}

TEST_F(ZelkorApp, PreferenceDialogEditsTheTextBrowser) {
    CZelkProfile& profile = ZelkApp().Profile();
    const std::string ini = profile.Path();
    {
        CPreferenceDlg dlg(&Main());
        EXPECT_EQ(dlg.GetTitle(), "Preference");
        EXPECT_EQ(dlg.Path(), "xdg-open");
        dlg.SetPath("/usr/bin/mousepad");
        dlg.OnOK();
    }
    EXPECT_EQ(profile.File().GetString("Preferences", "TextBrowser"), "/usr/bin/mousepad");
    {
        // Help on the edit field pops up its text from the help book, beside
        // the field; Escape closes the pop-up and leaves the dialog open.
        CPreferenceDlg dlg(&Main());
        dlg.Show();
        Pump();
        wxWindow* edit = dlg.FindWindow(zk::ids::IDC_BROWSER);
        ASSERT_NE(edit, nullptr);
        wxHelpEvent help(wxEVT_HELP, edit->GetId());
        help.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(help);
        Pump();
        const auto shownTip = [&]() -> wxPopupWindow* {
            for (wxWindow* w : dlg.GetChildren())
                if (auto* t = dynamic_cast<wxPopupWindow*>(w); t && t->IsShown() && !t->IsBeingDeleted()) return t;
            return nullptr;
        };
        wxPopupWindow* tip = shownTip();
        ASSERT_NE(tip, nullptr);
        wxString text;
        for (wxWindow* w : tip->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(w)) text = label->GetLabel();
        EXPECT_FALSE(text.empty());
        const wxRect field = edit->GetScreenRect(), at = tip->GetScreenRect();
        EXPECT_FALSE(field.Intersects(at)) << "the pop-up covers its field";
        EXPECT_LE(std::abs(at.x - field.x), 2) << "the pop-up is not by its field";
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(edit);
        dlg.GetEventHandler()->ProcessEvent(escape);
        Pump();
        EXPECT_EQ(shownTip(), nullptr) << "Escape left the pop-up";
        EXPECT_TRUE(dlg.IsShown()) << "Escape closed the dialog, not the pop-up";
    }
    {
        // Default, then Cancel: nothing is stored.
        zk::test::ModalDialogAnswerer answer([](wxDialog* d) {
            if (auto* p = dynamic_cast<CPreferenceDlg*>(d)) {
                EXPECT_EQ(p->Path(), "/usr/bin/mousepad");
                p->OnDefault();
                EXPECT_EQ(p->Path(), "xdg-open");
            }
            return wxID_CANCEL;
        });
        wxCommandEvent cmd(wxEVT_MENU, zk::ids::ID_PREFERENCE);
        Main().GetEventHandler()->ProcessEvent(cmd);
        EXPECT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(profile.GetTextBrowser(), "/usr/bin/mousepad");
}

TEST_F(ZelkorApp, TextResultsOpenInTheNamedBrowser) {
    // A browser that leaves a mark: its argument list, one per line.
    const std::string mark = Scratch("browser-args.txt");
    const std::string script =
        State().scratch->Write("browser.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " + mark + "\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    ZelkApp().SetTextBrowser(script);
    std::string error;
    ASSERT_TRUE(ZelkApp().ShowTextFile("/results/site 1.bko", &error)) << error;
    for (int i = 0; i < 100 && zk::test::ReadFile(mark).empty(); ++i) Pump(20);
    EXPECT_EQ(zk::test::ReadFile(mark), "/results/site 1.bko\n");

    ZelkApp().SetTextBrowser(Scratch("no-such-browser"));
    EXPECT_FALSE(ZelkApp().ShowTextFile("/results/x.txt", &error));
    EXPECT_FALSE(error.empty());
    ZelkApp().Profile().File().DeleteKey("Preferences", "TextBrowser");
}

TEST_F(ZelkorApp, AboutAndCreditsShow) {
    std::vector<std::string> titles;
    zk::test::ModalDialogAnswerer answer([&](wxDialog* d) {
        titles.push_back(d->GetTitle().utf8_string());
        return wxID_OK;
    });
    wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
    Main().GetEventHandler()->ProcessEvent(about);
    wxCommandEvent credits(wxEVT_MENU, zk::ids::ID_CREDITS);
    Main().GetEventHandler()->ProcessEvent(credits);
    EXPECT_EQ(titles, (std::vector<std::string>{"About Zelkor", "Credits"}));
}

TEST_F(ZelkorApp, ProfileAccessorsGoThroughTheApplication) {
    CZelkApp& app = ZelkApp();
    EXPECT_EQ(app.GetNoOfFWD(), 2);
    EXPECT_EQ(app.GetFWDType(0), "Torv FWD");
    EXPECT_EQ(app.GetFWDDll(0), "TORV.DLL");
    EXPECT_EQ(app.GetExeDirectory(), ZELKOR_BIN_DIR);
    // Without an Exe_Directory entry: the program's own folder.
    app.Profile().File().DeleteKey("Program_Info", "Exe_Directory");
    EXPECT_EQ(app.GetExeDirectory(), zk::ProgramDirectory());
}

// A new Backcalculation document with deflection data from `fwdPath`,
// saved to `path`.
bool WriteBkdNaming(const std::string& path, const std::string& fwdPath) {
    CRendalDocData d;
    d.InitNew("x");
    d.SetDefaults();
    d.m_flags |= kFlagDeflectionData;
    d.m_stationData.m_fwdFilePath = fwdPath;
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size());
}

// The folder an FWD file was imported from is the folder last used: Save
// As of the new document it went into opens there.
TEST_F(ZelkorApp, SaveAsOpensInTheFolderAnFwdFileWasImportedFrom) {
    const std::string survey = State().scratch->MakeDir("survey");
    const std::string fwd = zk::test::ReadFile(std::string(ZELKOR_TEST_DATA_DIR) + "/fwdimport/sample_in.fwd");
    ASSERT_FALSE(fwd.empty());
    const std::string fwdPath = survey + "/road.fwd";
    ASSERT_TRUE(zk::WriteFileAtomically(fwdPath, fwd));
    ZelkApp().Profile().File().WriteString("Program_Info", "Exe_Directory", ZELKOR_BIN_DIR);
    auto* doc = dynamic_cast<CRendalDoc*>(NewDoc(2));
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(doc->SaveAsFolder().utf8_string(), survey);
    doc->RendalData().m_flags |= kFlagAccepted;  // the data sheet was finished
    zk::OpenFileHook() = [&](const wxString&, const wxString&, const wxString&, const wxString&) {
        return wxString::FromUTF8(fwdPath);
    };
    {
        zk::MessageRecorder messages;
        messages.AllowUnexpected();  // the import's notes on the file
        auto* view = dynamic_cast<CZelkView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        const zk::view::BoundCommand* import = view->FindCommand(zk::ids::ID_IMPORT_DEFLECTION);
        ASSERT_NE(import, nullptr);
        ASSERT_TRUE(import->enabled());
        import->run();
        Pump();
    }
    zk::OpenFileHook() = nullptr;
    EXPECT_EQ(doc->RendalData().m_stationData.m_fwdFilePath, fwdPath);
    EXPECT_EQ(doc->SaveAsFolder().utf8_string(), survey);
    CloseAll();
    Pump();
}

TEST_F(ZelkorApp, ABackcalculationFileReimportsItsFwdFileWhenOpened) {
    // The sample FWD file with every drop load inside the band, so the
    // plug-in writes no log into the installation folder.
    std::string fwd = zk::test::ReadFile(std::string(ZELKOR_TEST_DATA_DIR) + "/fwdimport/sample_in.fwd");
    ASSERT_FALSE(fwd.empty());
    for (const char* load : {" 10010 ", "  8050 "}) {
        const auto at = fwd.find(load);
        ASSERT_NE(at, std::string::npos) << load;
        fwd.replace(at, 7, "  9010 ");
    }
    const std::string fwdPath = State().scratch->Write("road.fwd", fwd);
    const std::string path = Scratch("reimport.bkd");
    // The plug-in comes from the installation folder, where the build puts it.
    ZelkApp().Profile().File().WriteString("Program_Info", "Exe_Directory", ZELKOR_BIN_DIR);
    ASSERT_TRUE(WriteBkdNaming(path, fwdPath));
    {
        zk::MessageRecorder messages;
        auto* doc = dynamic_cast<CRendalDoc*>(Open(path));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        EXPECT_EQ(doc->RendalData().m_stationData.GetStationCount(), 3);
        EXPECT_NE(doc->RendalData().m_flags & kFlagDeflectionData, 0u);
        EXPECT_FALSE(doc->IsModified());
        Docs().CloseDocument(doc, true);
        Pump();
    }
    // Moved away: the import's message, then what it means for the
    // document, which opens without readings but keeps the file's name.
    ASSERT_EQ(std::rename(fwdPath.c_str(), (fwdPath + ".moved").c_str()), 0);
    zk::MessageRecorder messages;
    messages.Expect("Unable to open " + fwdPath + " file.\n\n\n\nSee error log, if any, for further information.",
                    "Run time error");
    messages.Expect("The readings of this document come from the FWD file\n" + fwdPath +
                        "\nwhich cannot be read now, so the document opens without readings.\n\n"
                        "The document keeps the name of the file: its readings are read\n"
                        "again the next time the document is opened.",
                    "Warning");
    auto* doc = dynamic_cast<CRendalDoc*>(Open(path));
    ASSERT_NE(doc, nullptr);
    messages.Verify();
    EXPECT_EQ(doc->RendalData().m_stationData.GetStationCount(), 0);
    EXPECT_EQ(doc->RendalData().m_stationData.m_fwdFilePath, fwdPath);
    EXPECT_EQ(doc->RendalData().m_flags & kFlagDeflectionData, 0u);
    EXPECT_FALSE(doc->IsModified());
    Docs().CloseDocument(doc, true);
    Pump();
    // Back in its place: the next open reads it again.
    ASSERT_EQ(std::rename((fwdPath + ".moved").c_str(), fwdPath.c_str()), 0);
    doc = dynamic_cast<CRendalDoc*>(Open(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->RendalData().m_stationData.GetStationCount(), 3);
    EXPECT_NE(doc->RendalData().m_flags & kFlagDeflectionData, 0u);
}

// A .bkd whose trailer is damaged (here: its last byte lost) opens with
// its records, the readings read whole before the damage and a warning
// naming what was lost; the file stays as it is until the user saves: a
// save the user did not ask for (the one before a run) is refused, Save
// asks first, and No keeps the file byte for byte.
TEST_F(ZelkorApp, ABackcalculationFileWithADamagedTrailerOpensAndIsKeptUntilSaved) {
    const std::string path = Scratch("damaged.bkd");
    std::vector<std::uint8_t> bytes;
    {
        CRendalDocData d;
        d.InitNew("x");
        d.SetDefaults();
        d.m_flags |= kFlagDeflectionData;
        d.m_maxIterations = 17;
        d.m_stationData.ClearStations();
        d.m_stationData.AppendLocation(CTimeString("09:00:00"), 70, 0, 9000, {10, 8, 7, 6, 5, 4, 3});
        d.m_stationData.m_deletions = {{0, 0x4}};
        zk::Archive ar = zk::Archive::ForStoring();
        d.Serialize(ar);
        bytes = ar.Buffer();
        bytes.pop_back();  // the file is cut short by one byte
        ASSERT_TRUE(zk::WriteFileAtomically(path, bytes.data(), bytes.size()));
    }
    const std::string damaged(bytes.begin(), bytes.end());
    CRendalDocData::TrailerLoss loss;
    loss.readingsKept = loss.readingsInFile = 1;
    loss.deletionsInFile = 1;
    EXPECT_EQ(TrailerLossText(loss), "the deleted readings");
    CRendalDoc* doc = nullptr;
    {
        zk::MessageRecorder messages;
        messages.Expect(UnreadTrailerText(path, loss), "Warning");
        doc = dynamic_cast<CRendalDoc*>(Open(path));
        ASSERT_NE(doc, nullptr);
        messages.Verify();
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);
    }
    EXPECT_EQ(doc->RendalData().m_maxIterations, 17);
    ASSERT_EQ(doc->RendalData().m_stationData.GetStationCount(), 1);
    EXPECT_EQ(doc->RendalData().m_stationData.GetDeflection(0, 0), 10.0f);
    EXPECT_TRUE(doc->RendalData().m_stationData.m_deletions.empty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->HeldFile(), path);
    {
        zk::MessageRecorder messages;
        messages.Expect(HeldFileNotSavedText(path), "Error");
        EXPECT_FALSE(doc->OnSaveDocument(wxString::FromUTF8(path)));
        messages.Verify();
    }
    EXPECT_EQ(zk::test::ReadFile(path), damaged);
    EXPECT_TRUE(doc->IsModified());
    // Save asks, naming what is lost; No (as Escape and the close box
    // answer) keeps the file as it is.
    {
        zk::MessageRecorder messages;
        messages.Expect(SaveOverDamagedTrailerText(path, loss), "Warning", zk::MsgResult::No);
        EXPECT_FALSE(doc->Save());
        messages.Verify();
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        EXPECT_EQ(messages.Last().buttons, zk::MsgButtons::YesNo);
    }
    EXPECT_EQ(zk::test::ReadFile(path), damaged);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->HeldFile(), path);
    {
        zk::MessageRecorder messages;
        messages.Expect(SaveOverDamagedTrailerText(path, loss), "Warning", zk::MsgResult::Yes);
        EXPECT_TRUE(doc->Save());
        messages.Verify();
    }
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->HeldFile(), "");
    EXPECT_NE(zk::test::ReadFile(path), damaged);
    Docs().CloseDocument(doc, true);
    Pump();
    // Saved, the file opens without a word, with what was kept.
    zk::MessageRecorder messages;
    doc = dynamic_cast<CRendalDoc*>(Open(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->RendalData().m_maxIterations, 17);
    EXPECT_EQ(doc->RendalData().m_stationData.GetStationCount(), 1);
}

// A .bkd whose FWD file is a pipe or a device opens at once, without
// readings, and says why; nothing waits on the pipe.
TEST_F(ZelkorApp, ABackcalculationFileWhoseFwdFileIsAPipeOrADeviceOpensWithoutReadings) {
    ZelkApp().Profile().File().WriteString("Program_Info", "Exe_Directory", ZELKOR_BIN_DIR);
    zk::test::PipeGuard pipe(Scratch("pipe.fwd"));
    ASSERT_TRUE(pipe.Made());
    for (const std::string& fwd : {pipe.Path(), std::string("/dev/zero")}) {
        const std::string path = Scratch("device.bkd");
        ASSERT_TRUE(WriteBkdNaming(path, fwd));
        zk::MessageRecorder messages;
        messages.Expect("Unable to open " + fwd +
                            " file.\n\nIt is not a regular file (a device or a pipe), so it is not read.\n\n"
                            "See error log, if any, for further information.",
                        "Run time error");
        messages.ExpectContaining("which cannot be read now, so the document opens without readings.", "Warning");
        auto* doc = dynamic_cast<CRendalDoc*>(Open(path));
        ASSERT_NE(doc, nullptr) << fwd;
        messages.Verify();
        EXPECT_EQ(doc->RendalData().m_stationData.GetStationCount(), 0) << fwd;
        EXPECT_EQ(doc->RendalData().m_stationData.m_fwdFilePath, fwd) << fwd;
        Docs().CloseDocument(doc, true);
        Pump();
    }
    EXPECT_FALSE(pipe.Released()) << "the pipe was opened and waited on";
}

}  // namespace

namespace {

// The preview's own rendering of a page into a bitmap, as its window shows it.
class PagePreview : public wxPrintPreview {
public:
    using wxPrintPreview::wxPrintPreview;
    bool Render(wxBitmap& bmp) { return RenderPageIntoBitmap(bmp, 1); }
};

// Pixels of exactly one colour: the roadbed every kind's picture has.
int RoadbedPixels(const wxImage& img) {
    int n = 0;
    const unsigned char* p = img.GetData();
    for (int i = 0, end = img.GetWidth() * img.GetHeight(); i < end; ++i, p += 3)
        if (p[0] == 140 && p[1] == 100 && p[2] == 60) ++n;
    return n;
}

}  // namespace

TEST_F(ZelkorApp, EachKindDrawsItsPictureOnTheScreenThePageAndTheClipboard) {
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kNewNames[kind]);
        CZelkDoc* doc = NewDoc(kind);
        ASSERT_NE(doc, nullptr);
        auto* view = dynamic_cast<CZelkView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetCanvas(), nullptr);

        // Copy: the clipboard pass puts the window's picture there.
        ASSERT_TRUE(view->CopyToClipboard());
        ASSERT_TRUE(wxTheClipboard->Open());
        wxBitmapDataObject data;
        const bool got = wxTheClipboard->GetData(data);
        wxTheClipboard->Close();
        ASSERT_TRUE(got);
        const wxImage copied = data.GetBitmap().ConvertToImage();
        EXPECT_EQ(copied.GetSize(), view->GetCanvas()->GetClientSize());
        EXPECT_GT(RoadbedPixels(copied), 5000);

        // Print Preview: the printer pass on the preview's page.
        PagePreview preview(view->OnCreatePrintout(), nullptr);
        ASSERT_TRUE(preview.IsOk());
        wxBitmap page(600, 800, 24);
        ASSERT_TRUE(preview.Render(page));
        EXPECT_GT(RoadbedPixels(page.ConvertToImage()), 500);
        CloseAll();
        Pump();
    }
}

TEST_F(ZelkorApp, TheMenusAreThoseOfTheWindowInFront) {
    // Each new window comes to the front with its own kind's menus; going
    // back to an earlier one brings its menus back.
    std::vector<CZelkDoc*> docs;
    for (int kind : {2, 3, 1, 0}) {
        docs.push_back(NewDoc(kind));
        ASSERT_NE(docs.back(), nullptr);
        Pump(100);
        wxTheApp->ProcessIdle();
        for (CZelkDoc* d : docs) {
            wxMenuBar* bar = dynamic_cast<CZelkView*>(d->GetFirstView())->GetChildFrame()->GetMenuBar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->IsShown(), d == docs.back()) << Title(d) << " with " << Title(docs.back()) << " in front";
        }
    }
    docs[0]->GetFirstView()->Activate(true);
    dynamic_cast<CZelkView*>(docs[0]->GetFirstView())->GetChildFrame()->Activate();
    Pump(100);
    wxTheApp->ProcessIdle();
    for (CZelkDoc* d : docs)
        EXPECT_EQ(dynamic_cast<CZelkView*>(d->GetFirstView())->GetChildFrame()->GetMenuBar()->IsShown(), d == docs[0])
            << Title(d);
}
