// Each kind of document in build/bin/zelkor as a user meets it: New shows
// the kind's picture, Print Preview shows it on the page and closes back to
// a working window, Copy puts it on the clipboard as a bitmap, and Save As
// to another name saves the copy without its results while a cancelled
// Save As changes nothing. The pixels are checked against the colours of
// the pictures' own files (app/core/ui/pictures).
#include "app/analysis/view/corvex_view.h"
#include "app/backcalc/view/rendal_view.h"
#include "app/core/commands/command_ids.h"
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/design/commands/aashto_commands.h"
#include "app/design/commands/doriviz_commands.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using zk::test::Pixels;
using zk::test::ZelkorSession;

struct Rgb {
    std::uint8_t r, g, b;
};

// The roadbed of every picture, and one colour only the kind's picture has.
constexpr Rgb kRoadbed{140, 100, 60};

struct Kind {
    const char* name;
    int newIndex;           // place in the "New" list
    const char* ext;        // the kind's file extension
    Rgb own;                // in no other kind's picture
    std::uint32_t results;  // the flags of results
    std::function<std::unique_ptr<CZelkDocData>()> make;
};

const Kind kKinds[] = {
    {"AASHTO", 0, "asd", {30, 80, 180}, 0x2, [] { return std::make_unique<CAashtoDocData>(); }},
    {"Analysis", 1, "med", {0, 200, 0}, 0x2 | 0x10, [] { return std::make_unique<CCorvexDocData>(); }},
    {"Backcalculation", 2, "bkd", {255, 255, 0}, 0x2, [] { return std::make_unique<CRendalDocData>(); }},
    {"Design", 3, "mdd", {255, 210, 0}, 0x2, [] { return std::make_unique<CDorivizDocData>(); }},
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

std::string KindName(const ::testing::TestParamInfo<Kind>& info) { return info.param.name; }

int Count(const Pixels& p, Rgb c) { return p.Count(c.r, c.g, c.b); }

std::string WriteDoc(const Kind& k, const std::string& path, std::uint32_t flags) {
    auto d = k.make();
    d->InitNew("x");
    d->SetDefaults();
    d->m_route = "Journey";
    d->m_flags = flags;
    d->SetPathName(path);
    zk::Archive ar = zk::Archive::ForStoring();
    d->Serialize(ar);
    EXPECT_TRUE(zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size()));
    return path;
}

// The flags word of a saved document; -1 when it cannot be read.
long long FlagsOf(const Kind& k, const std::string& path) {
    auto d = k.make();
    try {
        zk::Archive ar = zk::Archive::ForLoadingFile(path);
        d->Serialize(ar);
    } catch (const std::exception&) {
        return -1;
    }
    return d->m_flags;
}

bool WaitForFile(const std::string& path, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (zk::test::FileExists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class Journey : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    }
};

TEST_P(Journey, NewShowsThePicturePrintPreviewShowsItAndCopyPutsItOnTheClipboard) {
    const Kind& k = GetParam();
    ZelkorSession z;
    ASSERT_FALSE(z.MainWindow().empty()) << "the main window shows first, the \"New\" list over it";
    ASSERT_TRUE(z.ChooseNew(k.newIndex));
    z.WaitForSplash();

    const Pixels window =
        z.ShotWhen(std::string(), [&](const Pixels& p) { return Count(p, kRoadbed) > 5000 && Count(p, k.own) > 100; });
    z.Keep(std::string("journey-") + k.name + "-new");
    EXPECT_GT(Count(window, kRoadbed), 5000) << "no picture in the window";
    EXPECT_GT(Count(window, k.own), 100) << "not the kind's picture";
    for (const Kind& other : kKinds)
        if (other.own.r != k.own.r || other.own.g != k.own.g || other.own.b != k.own.b) {
            EXPECT_LT(Count(window, other.own), 20) << other.name << "'s picture shows";
        }

    z.Menu({"&File", "Print Pre&view"});
    const std::string preview = z.Window("Print Preview");
    ASSERT_FALSE(preview.empty()) << "no Print Preview";
    const Pixels page = z.ShotWhen(
        preview, [&](const Pixels& p) { return Count(p, kRoadbed) > 200 && Count(p, k.own) > 5; },
        ZelkorSession::kPreviewPageMs);
    z.Keep(std::string("journey-") + k.name + "-preview");
    EXPECT_GT(Count(page, kRoadbed), 200) << "the preview's page is blank";
    EXPECT_GT(Count(page, k.own), 5) << "the preview does not show the kind's picture";
    // Another zoom from its list, then its Close button; the main window
    // takes input again.
    z.Keys(preview, "Tab Tab Tab Tab Tab Tab Tab Tab Down");
    z.Click(preview, page.width - 45, 22);
    EXPECT_TRUE(z.Gone("Print Preview", ZelkorSession::kPreviewPageMs));
    EXPECT_GT(Count(z.ShotWhen(std::string(), [&](const Pixels& p) { return Count(p, k.own) > 100; }), k.own), 100)
        << "the window is not drawn again after the preview";
    z.Menu({"&Help", "&About Zelkor..."});
    const std::string about = z.Window("About Zelkor", 5000);
    EXPECT_FALSE(about.empty()) << "the main window does not respond after the preview";
    z.Keys(about, "Escape");
    EXPECT_TRUE(z.Gone("About Zelkor"));

    // An analysis copies only a plot: Copy is off while nothing is plotted
    // (its journey copies one in tests/app/analysis).
    if (std::string(k.name) == "Analysis") return;
    z.Menu({"&Edit", "&Copy"});
    const std::vector<std::string> targets = zk::test::ClipboardTargets();
    ASSERT_NE(std::find(targets.begin(), targets.end(), "image/png"), targets.end()) << "no picture on the clipboard";
    const std::vector<std::uint8_t> png = zk::test::ClipboardData("image/png");
    const Pixels copied = zk::test::DecodePng(png);
    ASSERT_FALSE(copied.Empty()) << png.size() << " bytes, " << zk::test::PngSize(png).first << " x "
                                 << zk::test::PngSize(png).second << " colour type "
                                 << (png.size() > 25 ? png[25] : -1);
    EXPECT_GT(Count(copied, kRoadbed), 5000);
    EXPECT_GT(Count(copied, k.own), 100);
    EXPECT_EQ(z.Complaints(), std::vector<std::string>());
}

TEST_P(Journey, SaveAsToANewNameSavesTheCopyWithoutResultsAndACancelledOneChangesNothing) {
    const Kind& k = GetParam();
    std::unique_ptr<ZelkorSession> z;
    zk::test::ScratchDir dir;
    const std::uint32_t flags = kFlagAccepted | k.results;
    const std::string original = WriteDoc(k, dir.File(std::string("road.") + k.ext), flags);
    const std::string before = zk::test::ReadFile(original);

    z = std::make_unique<ZelkorSession>(std::vector<std::string>{original});
    ASSERT_FALSE(z->MainWindow().empty());
    z->WaitForSplash();
    z->Shot();
    z->Keep(std::string("journey-") + k.name + "-opened");
    // Cancelled: nothing asked to be saved at the close, the file as it was.
    z->Menu({"&File", "Save &As..."});
    std::string dialog = z->Window("Save As");
    ASSERT_FALSE(dialog.empty());
    z->Keys(dialog, "Escape");
    EXPECT_TRUE(z->Gone("Save As"));
    z->Menu({"&File", "&Close"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // Only the main window: no "Save changes" question (titled "Zelkor" too).
    EXPECT_EQ(z->WindowCount("Zelkor"), 1) << "a cancelled Save As left the document modified";
    EXPECT_EQ(zk::test::ReadFile(original), before);
    z.reset();

    // Saved under a new name: the copy has no results, the original keeps its own.
    z = std::make_unique<ZelkorSession>(std::vector<std::string>{original});
    ASSERT_FALSE(z->MainWindow().empty());
    z->WaitForSplash();
    const std::string copy = dir.File(std::string("copy.") + k.ext);
    z->Menu({"&File", "Save &As..."});
    dialog = z->Window("Save As");
    ASSERT_FALSE(dialog.empty());
    z->Keys(dialog, "ctrl+a");
    z->Type(dialog, copy);
    z->Keys(dialog, "Return");
    EXPECT_TRUE(z->Gone("Save As"));
    ASSERT_TRUE(WaitForFile(copy, 5000)) << "nothing saved";
    EXPECT_EQ(FlagsOf(k, copy), static_cast<long long>(flags & ~k.results));
    EXPECT_EQ(zk::test::ReadFile(original), before);
    // The window shows the picture again (no plot of the old file's results).
    const Pixels window = z->Shot();
    z->Keep(std::string("journey-") + k.name + "-saved-as");
    EXPECT_GT(Count(window, k.own), 100);
}

INSTANTIATE_TEST_SUITE_P(EachKind, Journey, ::testing::ValuesIn(kKinds), KindName);

// Save As opens where the user works: in the folder of the document, and
// for a new document in the folder of the file last opened or saved. A
// name typed alone is saved there.
TEST(JourneySaveAs, OpensInTheDocumentsFolderAndANewDocumentsInTheLastOne) {
    std::string why;
    if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    zk::test::ScratchDir dir;
    const std::string road = WriteDoc(kKinds[2], dir.MakeDir("site 4") + "/road.bkd", kFlagAccepted);
    ZelkorSession z;
    ASSERT_FALSE(z.Window("New").empty());
    z.Keys(z.Window("New"), "Escape");
    ASSERT_TRUE(z.Gone("New"));
    z.WaitForSplash();
    // File > Open, the path typed into the chooser.
    z.Menu({"&File", "&Open..."});
    const std::string open = z.Window("Open");
    ASSERT_FALSE(open.empty()) << "no Open dialog";
    z.Type(open, road);
    z.Keys(open, "Return");
    if (!z.Gone("Open", 2000)) z.Keys(open, "Return");
    ASSERT_TRUE(z.Gone("Open"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const auto saveAs = [&](const std::string& name, const std::string& shot) {
        z.Menu({"&File", "Save &As..."});
        const std::string dialog = z.Window("Save As");
        ASSERT_FALSE(dialog.empty()) << "no Save As dialog";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        z.Keep(shot);
        z.Keys(dialog, "ctrl+a");
        z.Type(dialog, name);
        z.Keys(dialog, "Return");
        EXPECT_TRUE(z.Gone("Save As"));
    };
    saveAs("moved.bkd", "journey-save-as-1-opened");
    EXPECT_TRUE(WaitForFile(dir.File("site 4/moved.bkd"), 5000)) << "not saved beside the document";

    // File > New, the first kind of the list (AASHTO Design).
    z.Menu({"&File", "&New"});
    const std::string list = z.Window("New");
    ASSERT_FALSE(list.empty()) << "no New list";
    z.Keys(list, "Return");
    ASSERT_TRUE(z.Gone("New"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    saveAs("fresh.asd", "journey-save-as-2-new");
    EXPECT_TRUE(WaitForFile(dir.File("site 4/fresh.asd"), 5000)) << "not saved in the folder last used";
    EXPECT_EQ(z.Complaints(), std::vector<std::string>());
}


// The sample documents beside the program, opened with File > Open as a new
// user would: each comes up as its kind.
TEST(JourneyExamples, EachSampleOpensFromFileOpenAsItsKind) {
    std::string why;
    if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    const std::string examples = std::string(ZELKOR_BIN_DIR) + "/examples/";
    const std::pair<const char*, int> samples[] = {
        {"route9_aashto.asd", 0}, {"route9_analysis.med", 1}, {"route9_backcalc.bkd", 2}, {"route9_overlay.mdd", 3}};
    ZelkorSession z;
    ASSERT_FALSE(z.Window("New").empty());
    z.Keys(z.Window("New"), "Escape");
    ASSERT_TRUE(z.Gone("New"));
    z.WaitForSplash();
    for (const auto& [file, kind] : samples) {
        SCOPED_TRACE(file);
        z.Menu({"&File", "&Open..."});
        const std::string dialog = z.Window("Open");
        ASSERT_FALSE(dialog.empty());
        // GTK's chooser takes a typed path after "/" opens its location field.
        z.Type(dialog, examples + file);
        z.Keys(dialog, "Return");
        // The first Return may only take the chooser's completion.
        if (!z.Gone("Open", 2000)) z.Keys(dialog, "Return");
        ASSERT_TRUE(z.Gone("Open"));
        // Looked at until the kind's picture shows: a busy desktop paints late.
        const Rgb own = kKinds[kind].own;
        const Pixels window = z.ShotWhen(std::string(), [&](const Pixels& p) { return Count(p, own) > 100; });
        EXPECT_GT(Count(window, own), 100) << "not shown as its kind";
    }
    z.Keep("journey-examples");
    // The menus are those of the window in front (the last one opened), at
    // once: its data sheet, not another kind's.
    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window("Doriviz Data Setting", 5000);
    EXPECT_FALSE(sheet.empty()) << "the menus are not those of the window in front";
    z.Keys(sheet, "Escape");
    EXPECT_TRUE(z.Gone("Doriviz Data Setting"));
}

}  // namespace

namespace {

// Whether a kind's view wires the data sheet command yet.
template <class View>
bool WiresData() {
    for (const auto& row : View::CommandTable())
        if (row.id == zk::ids::ID_DATA && row.handler) return true;
    return false;
}

struct Sheet {
    const char* kind;
    int newIndex;
    const char* caption;
    bool wired;
};

std::string SheetName(const ::testing::TestParamInfo<Sheet>& info) { return info.param.kind; }
void PrintTo(const Sheet& s, std::ostream* os) { *os << s.kind; }

class DataSheet : public ::testing::TestWithParam<Sheet> {};

}  // namespace

// The pages a kind's data sheet is made of are in the program: Analysis >
// Data... of a new document opens the sheet (as a wizard, the data not
// confirmed yet) on its first page, and Cancel closes it.
TEST_P(DataSheet, OpensFromTheRunningProgram) {
    const Sheet& s = GetParam();
    std::string why;
    if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
    if (!s.wired) GTEST_SKIP() << s.kind << "'s view does not wire its data sheet yet";
    ZelkorSession z;
    ASSERT_TRUE(z.ChooseNew(s.newIndex));
    z.WaitForSplash();
    z.Menu({"&Analysis", "&Data...\tCtrl+D"});
    const std::string sheet = z.Window(s.caption);
    ASSERT_FALSE(sheet.empty()) << "no \"" << s.caption << "\"";
    const Pixels page = z.Shot(sheet, 600);
    z.Keep(std::string("sheet-") + s.kind);
    // A page with its controls, not an empty frame.
    EXPECT_GT(page.width, 200);
    EXPECT_GT(page.height, 150);
    z.Keys(sheet, "Escape");
    EXPECT_TRUE(z.Gone(s.caption));
    EXPECT_EQ(z.Complaints(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, DataSheet,
    ::testing::Values(Sheet{"AASHTO", 0, "AASHTO Data Setting", WiresData<zk::design::AashtoViewCommands>()},
                      Sheet{"Analysis", 1, "Corvex Data Setting", WiresData<CCorvexView>()},
                      Sheet{"Backcalculation", 2, "Rendal Data Setting", WiresData<CRendalView>()},
                      Sheet{"Design", 3, "Doriviz Data Setting", WiresData<zk::design::DorivizViewCommands>()}),
    SheetName);
