// Runs through the real Chevron.DLL (build/bin/chevron.so) on documents in
// a scratch folder: the three result files beside the document, the plot
// rows the sections ask for, the surface deflection of a half-space against
// its closed form, and every way a run fails, with its messages, the
// results flag and no result file left to look current.
#include "app/analysis/run/chevron_run.h"
#include "tests/app/analysis/chevron_test_docs.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace zk_chevron_test;
namespace T = zk::analysis::chevron_text;
using zk::test::FileExists;
using zk::test::ReadFile;

namespace {

const int kZones1111[4] = {1, 1, 1, 1};

const std::vector<std::string>& BinDirs() {
    static const std::vector<std::string> dirs{ZELKOR_BIN_DIR};
    return dirs;
}

std::vector<std::string> FolderEntries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    return names;
}

std::string Cwd() {
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// The plot file as the views read it: rows of 11 numbers before and after "####".
struct PlotFile {
    std::vector<std::vector<double>> horizontal, vertical;
    bool separator = false;
};

PlotFile ReadPlot(const std::string& path) {
    PlotFile p;
    std::istringstream is(ReadFile(path));
    std::vector<double> row;
    for (std::string w; is >> w;) {
        if (w == "####") {
            EXPECT_TRUE(row.empty());
            p.separator = true;
            continue;
        }
        row.push_back(std::stod(w));
        if (row.size() == 11) {
            (p.separator ? p.vertical : p.horizontal).push_back(row);
            row.clear();
        }
    }
    EXPECT_TRUE(row.empty()) << "a row of fewer than 11 numbers";
    return p;
}

// The document and its windows as the run command sees them.
struct Host : ChevronCommandHost {
    CCorvexDocData doc;
    bool modified = false;
    bool saveSucceeds = true;
    std::string saveAsPath;  // what the Save As dialog would choose for an untitled document
    int saves = 0, reverts = 0, setModified = 0, busy = 0, busyCalls = 0;

    CCorvexDocData& Data() override { return doc; }
    bool IsModified() const override { return modified; }
    void SetModified() override {
        modified = true;
        ++setModified;
    }
    bool SaveDocument() override {
        ++saves;
        if (!saveSucceeds) return false;
        if (doc.PathName().empty()) doc.SetPathName(saveAsPath);
        modified = false;
        return true;
    }
    bool RevertDocument() override {
        ++reverts;
        modified = false;
        return true;
    }
    void BeginBusy() override {
        ++busy;
        ++busyCalls;
    }
    void EndBusy() override { --busy; }
};

class ChevronRun : public ::testing::Test {
protected:
    void SetUp() override {
        docs_ = scratch_.MakeDir("jobs");
        tmp_ = scratch_.MakeDir("tmp");
    }
    // The result files of a document named `name` in the jobs folder.
    ChevronResultFiles Results(const std::string& name) const {
        CCorvexDocData d;
        d.SetPathName(docs_ + "/" + name + ".med");
        return ChevronResultFiles::For(d);
    }
    static bool AnyExists(const ChevronResultFiles& f) {
        return FileExists(f.output) || FileExists(f.summary) || FileExists(f.plot);
    }
    static bool AllExist(const ChevronResultFiles& f) {
        return FileExists(f.output) && FileExists(f.summary) && FileExists(f.plot);
    }

    zk::test::ScratchDir scratch_;
    std::string docs_, tmp_;
    zk::test::ScopedEnv tmpEnv_{"TMP", scratch_.Path() + "/tmp"};
    ChevronLibrary library_;
};

// E = 30000 psi, nu = 0.35 under 100 psi on a = 6 in, one section each
// way at the surface plus a horizontal one at 10 in and a vertical one at
// 12 in; the layer's 60 in in 3 elements.
CCorvexDocData HalfSpace() {
    const LayerRow rows[] = {{60, 30000, 0.35f, 125, 0.5f, 3}};
    CCorvexDocData d = MakeDoc(rows, 40, kZones1111);
    d.m_nHorizontal = 2;
    d.m_sectionDepth[1] = 10;
    d.m_nVertical = 2;
    d.m_sectionRadius[1] = 12;
    return d;
}

CCorvexDocData ThreeLayers() {
    const LayerRow rows[] = {
        {4, 500000, 0.35f, 145, 0.5f, 2}, {8, 30000, 0.4f, 130, 0.5f, 1}, {100, 10000, 0.45f, 120, 0.5f, 4}};
    const int zones[4] = {2, 1, 1, 2};
    CCorvexDocData d = MakeDoc(rows, 12, zones);
    d.m_performanceFlag = 0;
    d.m_fatigueDamage = 70;
    d.m_rutDepth = 0.4f;
    d.m_airTemperature = 45;
    d.m_viscosity = 270;
    d.m_nHorizontal = 3;
    d.m_sectionDepth[1] = 4;  // on the first interface
    d.m_sectionDepth[2] = 20;
    d.m_nVertical = 2;
    d.m_sectionRadius[1] = 12;
    d.UpdateDerived(0);
    return d;
}

TEST_F(ChevronRun, HalfSpaceSurfaceDeflectionMatchesTheClosedForm) {
    Host host;
    host.doc = HalfSpace();
    host.doc.SetPathName(docs_ + "/half space.med");
    const std::string cwd = Cwd();

    zk::MessageRecorder messages;
    messages.Expect(T::kCompleted, T::kFinishedTitle);
    EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Completed);
    messages.Verify();
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Information);
    EXPECT_TRUE(host.doc.m_flags & kCorvexFlagChevronResults);
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(host.saves, 0);  // the run does not save
    EXPECT_EQ(host.busyCalls, 1);
    EXPECT_EQ(host.busy, 0);

    const ChevronResultFiles f = Results("half space");
    ASSERT_TRUE(AllExist(f));
    EXPECT_FALSE(ReadFile(f.output).empty());
    EXPECT_FALSE(ReadFile(f.summary).empty());
    EXPECT_EQ(FolderEntries(tmp_), std::vector<std::string>{});  // the input file is gone
    EXPECT_EQ(Cwd(), cwd);                                       // our own folder never moves

    // nH = 2 sections of R = 4 points; nV = 2 sections of V = 3 + 2 x 1 rows.
    const PlotFile p = ReadPlot(f.plot);
    EXPECT_TRUE(p.separator);
    ASSERT_EQ(p.horizontal.size(), 2u * 4u);
    ASSERT_EQ(p.vertical.size(), 2u * 5u);
    const double radii[4] = {3, 12, 27, 138};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(p.horizontal[s * 4 + i][0], radii[i], 1e-5);
            EXPECT_NEAR(p.horizontal[s * 4 + i][1], s == 0 ? 0.0 : 10.0, 1e-9);
        }
    const double depths[5] = {0, 10, 30, 50, 60};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(p.vertical[s * 5 + i][0], s == 0 ? 0.0 : 12.0, 1e-9);
            EXPECT_NEAR(p.vertical[s * 5 + i][1], depths[i], 1e-9);
        }

    // Uniform pressure p on a circle of radius a on an elastic half-space:
    // w(0, 0) = 2 (1 - nu^2) p a / E. Here a = sqrt(P / (pi p)) = 6 in, so
    // w = 2 x (1 - 0.1225) x 100 x 6 / 30000 = 0.0351 in.
    const double a = std::sqrt(static_cast<double>(kLoadForSixInches) / (M_PI * 100.0));
    const double nu = static_cast<double>(0.35f);
    const double expected = 2.0 * (1.0 - nu * nu) * 100.0 * a / 30000.0;
    EXPECT_NEAR(expected, 0.0351, 1e-6);
    EXPECT_NEAR(p.vertical[0][7], expected, 1e-4 * expected);
    // The vertical stress under the centre at the surface is the pressure.
    EXPECT_NEAR(std::fabs(p.vertical[0][2]), 100.0, 1e-3);
}

TEST_F(ChevronRun, LayeredPlotRowsFollowTheSections) {
    CCorvexDocData d = ThreeLayers();
    d.SetPathName(docs_ + "/three.med");
    zk::MessageRecorder messages;
    EXPECT_GE(RunChevron(d, library_, BinDirs()), 0);
    EXPECT_EQ(messages.Count(), 0u);
    const ChevronResultFiles f = Results("three");
    ASSERT_TRUE(AllExist(f));
    // nH = 3 of R = 6 (an interface section takes the layer below, once);
    // nV = 2 of V = (2 + 1 + 4) + 2 x 3 = 13 rows.
    const PlotFile p = ReadPlot(f.plot);
    EXPECT_EQ(p.horizontal.size(), 3u * 6u);
    EXPECT_EQ(p.vertical.size(), 2u * 13u);
    // The performance values reach the summary.
    EXPECT_FALSE(ReadFile(f.summary).empty());
}

TEST_F(ChevronRun, RigidBottomPlotRows) {
    CCorvexDocData d = ThreeLayers();
    d.m_bottomType = CCorvexDocData::kBottomRigid;
    d.m_material.m_thickness[2] = 20;
    d.SetPathName(docs_ + "/rigid.med");
    zk::MessageRecorder messages;
    ASSERT_GE(RunChevron(d, library_, BinDirs()), 0);
    ASSERT_TRUE(AllExist(Results("rigid")));
    const PlotFile p = ReadPlot(Results("rigid").plot);
    EXPECT_EQ(p.horizontal.size(), 3u * 6u);
    // The vertical section under the load: 0 | 1, 3 | 4 twice | 8 | 12
    // twice | 14.5, 19.5, 24.5, 29.5 | the top of the rigid layer at 32.
    ASSERT_GE(p.vertical.size(), 13u);
    const double depths[] = {0, 1, 3, 4, 4, 8, 12, 12, 14.5, 19.5, 24.5, 29.5, 32};
    for (std::size_t i = 0; i < std::size(depths); ++i) {
        EXPECT_NEAR(p.vertical[i][0], 0.0, 1e-9);
        EXPECT_NEAR(p.vertical[i][1], depths[i], 1e-6) << i;
    }
    EXPECT_EQ(p.vertical.size() % 2, 0u);
}

TEST_F(ChevronRun, SiDocumentGivesTheSamePlotFileAndStaysInSi) {
    CCorvexDocData english = ThreeLayers();
    english.SetPathName(docs_ + "/english.med");
    CCorvexDocData si = InSI(ThreeLayers());
    si.SetPathName(docs_ + "/si.med");
    const CCorvexDocData before(si);
    zk::MessageRecorder messages;
    ASSERT_GE(RunChevron(english, library_, BinDirs()), 0);
    ASSERT_GE(RunChevron(si, library_, BinDirs()), 0);
    // The plot rows are in English units whatever the document shows.
    EXPECT_EQ(ReadFile(Results("si").plot), ReadFile(Results("english").plot));
    EXPECT_FALSE(ReadFile(Results("si").plot).empty());
    EXPECT_EQ(si.m_wheelLoad, before.m_wheelLoad);
    EXPECT_EQ(si.m_material.m_modulus[1], before.m_material.m_modulus[1]);
    EXPECT_EQ(si.m_sectionRadius[1], before.m_sectionRadius[1]);
    EXPECT_EQ(si.m_flags, before.m_flags);
}

TEST_F(ChevronRun, LibraryIsKeptAfterTheFirstLoad) {
    CCorvexDocData d = HalfSpace();
    d.SetPathName(docs_ + "/kept.med");
    zk::MessageRecorder messages;
    EXPECT_FALSE(library_.IsLoaded());
    ASSERT_GE(RunChevron(d, library_, BinDirs()), 0);
    EXPECT_TRUE(library_.IsLoaded());
    // No folder to look in any more: the handle from the first run serves.
    ::unlink(Results("kept").plot.c_str());
    EXPECT_GE(RunChevron(d, library_, {}), 0);
    EXPECT_TRUE(AllExist(Results("kept")));
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(ChevronRun, MissingLibraryFailsAndClearsTheFlag) {
    Host host;
    host.doc = HalfSpace();
    host.doc.SetPathName(docs_ + "/nolib.med");
    host.doc.m_flags |= kCorvexFlagChevronResults;  // from an earlier run

    zk::MessageRecorder messages;
    messages.InOrder();
    messages.Expect("Unable to load Chevron.DLL file.", "Run time error");
    messages.Expect("Chevron analysis failed.", "Finished");
    EXPECT_EQ(RunChevronCommand(host, library_, {}), ChevronCommandOutcome::Failed);
    messages.Verify();
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Messages()[0].icon, zk::MsgIcon::Error);
    EXPECT_EQ(messages.Messages()[1].icon, zk::MsgIcon::Error);  // a failure, shown as one
    EXPECT_FALSE(host.doc.m_flags & kCorvexFlagChevronResults);
    EXPECT_TRUE(host.modified);
    EXPECT_FALSE(library_.IsLoaded());
    EXPECT_FALSE(AnyExists(Results("nolib")));
    EXPECT_EQ(FolderEntries(tmp_), std::vector<std::string>{});

    // A failed load is tried again at the next run (the cleared flag left
    // the document modified, so the reminder comes first).
    messages.Clear();
    messages.Expect(T::kSaveData, T::kReminderTitle, zk::MsgResult::Yes);
    messages.Expect(T::kCompleted, T::kFinishedTitle);
    EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Completed);
    EXPECT_TRUE(host.doc.m_flags & kCorvexFlagChevronResults);
}

TEST_F(ChevronRun, LibraryWithoutTheExportIsNeverCalled) {
    // A real shared object by the right name that has no "Chevron_Sim".
    const std::string fake = scratch_.MakeDir("fake");
    { std::ofstream(fake + "/chevron.so", std::ios::binary) << ReadFile(std::string(ZELKOR_BIN_DIR) + "/radixa.so"); }
    CCorvexDocData d = HalfSpace();
    d.SetPathName(docs_ + "/noexport.med");
    zk::MessageRecorder messages;
    messages.Expect("Unable to load Chevron.DLL file.", "Run time error");
    EXPECT_LT(RunChevron(d, library_, {fake}), 0);
    messages.Verify();
    EXPECT_FALSE(library_.IsLoaded());  // looked for again next time
    EXPECT_FALSE(AnyExists(Results("noexport")));

    EXPECT_GE(RunChevron(d, library_, BinDirs()), 0);
    EXPECT_TRUE(AllExist(Results("noexport")));
}

TEST_F(ChevronRun, LibraryRefusingTheDocumentLeavesTheEarlierResultsWhole) {
    // The library's reason follows "Chevron analysis failed.", under an error icon.
    const struct {
        const char* what;
        void (*change)(CCorvexDocData&);
        const char* reason;
    } cases[] = {
        {"modulus 0", [](CCorvexDocData& d) { d.m_material.m_modulus[0] = 0; }, "layer 1 has a modulus of 0 or less"},
        {"Poisson's ratio 0.5", [](CCorvexDocData& d) { d.m_material.m_poisson[1] = 0.5f; },
         "layer 2 has a Poisson's ratio outside 0 to 0.5"},
        {"tire pressure 0", [](CCorvexDocData& d) { d.m_tirePressure = 0; },
         "the wheel load and the tire pressure must be above 0"},
        {"layer thickness 0", [](CCorvexDocData& d) { d.m_material.m_thickness[0] = 0; },
         "layer 1 has a thickness of 0 or less"},
        // Beyond what the integration can take in seconds: refused at once,
        // naming the value, instead of computing for minutes.
        {"layer 1e-6 in thick", [](CCorvexDocData& d) { d.m_material.m_thickness[0] = 1e-6f; },
         "Layer 1 is 1e-06 in thick"},
        // Its sections reach past the farthest radius the library takes:
        // refused before the call, naming the load as typed and the limit.
        {"wheel load 1e14 lb", [](CCorvexDocData& d) { d.m_wheelLoad = 1e14f; },
         "The wheel load of 1e+14 lb on a tire pressure of "},
        {"wheel load 1e20 lb", [](CCorvexDocData& d) { d.m_wheelLoad = 1e20f; },
         "gives a contact radius of 5.64e+08 in. With the lateral boundary at "},
    };
    int n = 0;
    for (const auto& c : cases) {
        Host host;
        host.doc = ThreeLayers();
        c.change(host.doc);
        const std::string name = "bad" + std::to_string(++n);
        host.doc.SetPathName(docs_ + "/" + name + ".med");
        host.doc.m_flags |= kCorvexFlagChevronResults;
        // The results of the last good run stay, byte for byte, and so
        // does the flag that claims them.
        const ChevronResultFiles f = Results(name);
        scratch_.Write("jobs/" + name + ".cvo", "old report");
        scratch_.Write("jobs/" + name + ".cvs", "old summary");
        scratch_.Write("jobs/" + name + ".cplt", "old plot");

        zk::MessageRecorder messages;
        messages.ExpectContaining(std::string(T::kFailed) + "\n", T::kFinishedTitle);
        EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Failed) << c.what;
        messages.Verify();
        ASSERT_EQ(messages.Count(), 1u) << c.what;
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error) << c.what;
        EXPECT_EQ(messages.Last().text.rfind(std::string(T::kFailed) + "\n", 0), 0u) << messages.Last().text;
        EXPECT_NE(messages.Last().text.find(c.reason), std::string::npos) << messages.Last().text;
        EXPECT_TRUE(host.doc.m_flags & kCorvexFlagChevronResults) << c.what;
        EXPECT_FALSE(host.modified) << c.what;
        EXPECT_EQ(host.setModified, 0) << c.what;
        EXPECT_EQ(ReadFile(f.output), "old report") << c.what;
        EXPECT_EQ(ReadFile(f.summary), "old summary") << c.what;
        EXPECT_EQ(ReadFile(f.plot), "old plot") << c.what;
        for (const std::string& left : scratch_.Names("jobs")) EXPECT_NE(left[0], '.') << left;  // no temporaries
        EXPECT_EQ(FolderEntries(tmp_), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(ChevronRun, WriteFailureReasonReachesTheMessage) {
    // A library that could not write its files says why; the box says it too.
    zk::test::ScopedEnv mode("FAKE_CHEVRON_MODE", "full");
    Host host;
    host.doc = HalfSpace();
    host.doc.SetPathName(docs_ + "/full.med");
    zk::MessageRecorder messages;
    messages.Expect("Chevron analysis failed.\nCannot write /jobs/full.cvo: No space left on device.",
                    T::kFinishedTitle);
    EXPECT_EQ(RunChevronCommand(host, library_, {FAKE_CHEVRON_DIR}), ChevronCommandOutcome::Failed);
    messages.Verify();
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    EXPECT_FALSE(AnyExists(Results("full")));
}

TEST_F(ChevronRun, FailureWithTheFlagClearAlreadyChangesNothing) {
    Host host;
    host.doc = HalfSpace();
    host.doc.m_material.m_modulus[0] = 0;
    host.doc.SetPathName(docs_ + "/clear.med");
    zk::MessageRecorder messages;
    messages.ExpectContaining(T::kFailed, T::kFinishedTitle);
    EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Failed);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.setModified, 0);
}

TEST_F(ChevronRun, NoTemporaryFileMeansNoRun) {
    zk::test::ScopedEnv tmp("TMP", scratch_.Path() + "/no such folder");
    Host host;
    host.doc = HalfSpace();
    host.doc.SetPathName(docs_ + "/notmp.med");
    host.doc.m_flags |= kCorvexFlagChevronResults;
    zk::MessageRecorder messages;
    messages.InOrder();
    messages.Expect("Cannot create a unique temporary file.\n", "Run time error");
    messages.Expect(T::kFailed, T::kFinishedTitle);
    EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Failed);
    messages.Verify();
    EXPECT_FALSE(host.doc.m_flags & kCorvexFlagChevronResults);
    EXPECT_FALSE(AnyExists(Results("notmp")));
}

TEST_F(ChevronRun, MeshWithoutElementsIsRefusedBeforeTheCall) {
    Host host;
    host.doc = HalfSpace();
    host.doc.m_zoneElements[1] = 0;
    host.doc.SetPathName(docs_ + "/nomesh.med");
    zk::MessageRecorder messages;
    messages.InOrder();
    messages.Expect(kChevronNoElementsText, "Run time error");
    messages.Expect(T::kFailed, T::kFinishedTitle);
    EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Failed);
    messages.Verify();
    EXPECT_FALSE(AnyExists(Results("nomesh")));
    EXPECT_EQ(FolderEntries(tmp_), std::vector<std::string>{});
}

TEST_F(ChevronRun, UntitledDocumentMustBeSavedFirst) {
    // Unchanged and never saved: nowhere to put the results.
    Host host;
    host.doc = HalfSpace();
    host.doc.InitNew("Untitled1");
    zk::MessageRecorder messages;
    messages.Expect(T::kMustSaveFirst, "Error");
    EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::NotRun);
    messages.Verify();
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(host.busyCalls, 0);
    EXPECT_FALSE(library_.IsLoaded());

    // Changed, and No at the reminder.
    host.modified = true;
    messages.Clear();
    messages.InOrder();
    messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::No);
    messages.Expect(T::kMustSaveFirst, "Error");
    EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::NotRun);
    messages.Verify();
    EXPECT_EQ(messages.Messages()[0].buttons, zk::MsgButtons::YesNoCancel);
    EXPECT_EQ(messages.Messages()[0].icon, zk::MsgIcon::Question);
    EXPECT_EQ(host.reverts, 0);

    // The run itself refuses an untitled document too.
    messages.Clear();
    messages.Expect(T::kMustSaveFirst, "Error");
    EXPECT_LT(RunChevron(host.doc, library_, BinDirs()), 0);
}

TEST_F(ChevronRun, SaveReminderAnswers) {
    zk::MessageRecorder messages;
    {
        SCOPED_TRACE("Cancel");
        Host host;
        host.doc = HalfSpace();
        host.doc.SetPathName(docs_ + "/cancel.med");
        host.modified = true;
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::Cancel);
        EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::NotRun);
        messages.Verify();
        EXPECT_EQ(host.saves + host.reverts + host.busyCalls, 0);
        EXPECT_FALSE(AnyExists(Results("cancel")));
    }
    {
        SCOPED_TRACE("Yes, Save As cancelled");
        Host host;
        host.doc = HalfSpace();
        host.doc.InitNew("Untitled2");
        host.modified = true;
        host.saveSucceeds = false;
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::Yes);
        EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::NotRun);
        messages.Verify();
        EXPECT_EQ(host.saves, 1);
        EXPECT_EQ(host.busyCalls, 0);
    }
    {
        SCOPED_TRACE("Yes on a new document: saved where Save As chose, then run");
        Host host;
        host.doc = HalfSpace();
        host.doc.InitNew("Untitled3");
        host.modified = true;
        host.saveAsPath = docs_ + "/chosen.med";
        messages.InOrder();
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::Yes);
        messages.Expect(T::kCompleted, T::kFinishedTitle);
        EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Completed);
        messages.Verify();
        EXPECT_EQ(host.saves, 1);
        EXPECT_TRUE(AllExist(Results("chosen")));
        EXPECT_TRUE(host.modified);  // the flag changed after the save
    }
    {
        SCOPED_TRACE("No on a saved document: reverted, then run");
        Host host;
        host.doc = HalfSpace();
        host.doc.SetPathName(docs_ + "/reverted.med");
        host.modified = true;
        messages.Expect(T::kSaveData, "Reminder", zk::MsgResult::No);
        messages.Expect(T::kCompleted, T::kFinishedTitle);
        EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Completed);
        messages.Verify();
        EXPECT_EQ(host.reverts, 1);
        EXPECT_EQ(host.saves, 0);
        EXPECT_TRUE(AllExist(Results("reverted")));
    }
}

// Through the stand-in library: what the library is handed, and results
// judged by the files this call left.
TEST_F(ChevronRun, LibraryGetsTheInputFileAndItsLength) {
    zk::test::ScopedEnv mode("FAKE_CHEVRON_MODE", "all");
    CCorvexDocData d = InSI(ThreeLayers());
    d.SetPathName(docs_ + "/handed over.med");
    zk::MessageRecorder messages;
    EXPECT_EQ(RunChevron(d, library_, {FAKE_CHEVRON_DIR}), 0);
    std::string expected, error;
    ASSERT_TRUE(BuildChevronInput(d, ChevronResultFiles::For(d), &expected, &error));
    EXPECT_EQ(ReadFile(Results("handed over").output), expected);
    EXPECT_EQ(ReadFile(Results("handed over").output).substr(0, docs_.size() + 1), docs_ + "/");
    EXPECT_EQ(FolderEntries(tmp_), std::vector<std::string>{});
}

TEST_F(ChevronRun, SuccessNeedsAllThreeResultFiles) {
    zk::test::ScopedEnv mode("FAKE_CHEVRON_MODE", "partial");
    Host host;
    host.doc = HalfSpace();
    host.doc.SetPathName(docs_ + "/partial.med");
    host.doc.m_flags |= kCorvexFlagChevronResults;
    zk::MessageRecorder messages;
    messages.Expect(std::string(T::kFailed) + "\nNot all of its result files were written.", T::kFinishedTitle);
    EXPECT_EQ(RunChevronCommand(host, library_, {FAKE_CHEVRON_DIR}), ChevronCommandOutcome::Failed);
    messages.Verify();
    EXPECT_FALSE(host.doc.m_flags & kCorvexFlagChevronResults);
    EXPECT_FALSE(AnyExists(Results("partial")));  // the lone report is not left behind
}

// Every string of the document goes on a record of its own: one holding a
// line break or another control character is refused, named, before the
// library is called; the last good run's files and flag stay.
TEST_F(ChevronRun, AStringThatWouldBreakTheInputFileIsRefusedAndNamed) {
    const struct {
        const char* field;
        void (*change)(CCorvexDocData&);
    } cases[] = {
        {"The Route", [](CCorvexDocData& d) { d.m_route = "US\n59"; }},
        {"The Region", [](CCorvexDocData& d) { d.m_region = "North\r"; }},
        {"The Control Section", [](CCorvexDocData& d) { d.m_controlSection = "CS\t12"; }},
        {"The Lane", [](CCorvexDocData& d) { d.m_lane = "\x01"; }},
        {"The Job No.", [](CCorvexDocData& d) { d.m_jobNo = "J\x7f"; }},
        {"The Trial No.", [](CCorvexDocData& d) { d.m_trialNo = "T\v1"; }},
        {"The Description", [](CCorvexDocData& d) { d.m_description = "a\tb\r\nsecond"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Host host;
        host.doc = HalfSpace();
        host.doc.SetPathName(docs_ + "/kept.med");
        c.change(host.doc);
        host.doc.m_flags |= kCorvexFlagChevronResults;
        scratch_.Write("jobs/kept.cvo", "old report");
        scratch_.Write("jobs/kept.cvs", "old summary");
        scratch_.Write("jobs/kept.cplt", "old plot");
        zk::MessageRecorder messages;
        messages.InOrder();
        messages.Expect(std::string(c.field) +
                            " holds a line break or another control character, which no input file of a run can "
                            "take.\nChange it, then run again.",
                        "Run time error");
        messages.Expect(T::kFailed, T::kFinishedTitle);
        EXPECT_EQ(RunChevronCommand(host, library_, BinDirs()), ChevronCommandOutcome::Failed);
        messages.Verify();
        EXPECT_TRUE(host.doc.m_flags & kCorvexFlagChevronResults);
        EXPECT_EQ(host.setModified, 0);
        EXPECT_EQ(ReadFile(docs_ + "/kept.cvo"), "old report");
        EXPECT_EQ(ReadFile(docs_ + "/kept.cvs"), "old summary");
        EXPECT_EQ(ReadFile(docs_ + "/kept.cplt"), "old plot");
        EXPECT_EQ(FolderEntries(tmp_), std::vector<std::string>{});
    }
    // A folder name with a line break would make the library read another name.
    CCorvexDocData d = HalfSpace();
    d.SetPathName("/data/a\n/road.med");
    std::string text = "untouched", error;
    EXPECT_FALSE(BuildChevronInput(d, ChevronResultFiles::For(d), &text, &error));
    EXPECT_EQ(error.rfind("The document's folder holds a line break", 0), 0u) << error;
    EXPECT_EQ(text, "untouched");
}

// Temporary files that a run killed while it wrote its results left (a
// Run Chevron whose program was killed) go with the next run that puts its
// results in place, once they are old enough to be nobody's.
TEST_F(ChevronRun, TemporaryFilesOfAKilledRunAreTidiedByTheNextRun) {
    CCorvexDocData d = HalfSpace();
    d.SetPathName(docs_ + "/tidy.med");
    const std::vector<std::string> left = {".tidy.cvo.a1B2c3", ".tidy.cvs.Zz9yX8", ".tidy.cplt.000000"};
    for (const std::string& n : left) {
        const std::string path = scratch_.Write("jobs/" + n, "half a result");
        const struct timespec old[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    }
    const std::string young = scratch_.Write("jobs/.tidy.cvo.Young1", "a run still writing");
    zk::MessageRecorder messages;
    EXPECT_GE(RunChevron(d, library_, BinDirs()), 0);
    EXPECT_TRUE(AllExist(Results("tidy")));
    for (const std::string& n : left) EXPECT_FALSE(FileExists(docs_ + "/" + n)) << n;
    EXPECT_TRUE(FileExists(young));
}

TEST_F(ChevronRun, PositiveResultIsSuccess) {
    zk::test::ScopedEnv mode("FAKE_CHEVRON_MODE", "positive");
    Host host;
    host.doc = HalfSpace();
    host.doc.SetPathName(docs_ + "/positive.med");
    zk::MessageRecorder messages;
    messages.Expect(T::kCompleted, T::kFinishedTitle);
    EXPECT_EQ(RunChevron(host.doc, library_, {FAKE_CHEVRON_DIR}), 7);
    EXPECT_EQ(RunChevronCommand(host, library_, {FAKE_CHEVRON_DIR}), ChevronCommandOutcome::Completed);
    EXPECT_TRUE(host.doc.m_flags & kCorvexFlagChevronResults);
}

}  // namespace
