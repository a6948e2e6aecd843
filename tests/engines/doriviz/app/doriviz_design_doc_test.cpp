// The design run on a .mdd document: the solver's record built from the
// document, one real design through radixa.so and chevron.so, the
// thickness stored back into the file (every other byte as it was) and the
// report; the ways a design fails leave the file alone.
#include "engines/doriviz/app/doriviz_design_doc.h"
#include "../doriviz_test_util.h"
#include "engines/doriviz/app/design_report.h"
#include "mdd_files.h"

#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using dvz_test::Bytes;
using dvz_test::Pavement;
using zk::test::ScratchDir;

namespace {

const std::string kBin = ZELKOR_BIN_DIR;

void ExpectSameInput(const DorivizDesignInput& got, const DorivizDesignInput& want, float rel) {
    auto near = [rel](float a, float b) { return std::fabs(a - b) <= rel * std::fabs(b) + 1e-6f; };
    EXPECT_EQ(got.layerCount, want.layerCount);
    EXPECT_EQ(got.rigidBottom, want.rigidBottom);
    for (int i = 0; i < want.layerCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_PRED2(near, got.thickness[i], want.thickness[i]);
        EXPECT_PRED2(near, got.modulus[i], want.modulus[i]);
        EXPECT_PRED2(near, got.poisson[i], want.poisson[i]);
    }
    EXPECT_EQ(got.startThickness, want.startThickness);
    EXPECT_PRED2(near, got.designModulus, want.designModulus);
    EXPECT_PRED2(near, got.designPoisson, want.designPoisson);
    EXPECT_PRED2(near, got.wheelLoad, want.wheelLoad);
    EXPECT_PRED2(near, got.tirePressure, want.tirePressure);
    EXPECT_PRED2(near, got.viscosity, want.viscosity);
    EXPECT_PRED2(near, got.airTemperature, want.airTemperature);
    EXPECT_PRED2(near, got.designEsal, want.designEsal);
    EXPECT_PRED2(near, got.fatigueDamage, want.fatigueDamage);
    EXPECT_PRED2(near, got.rutDepth, want.rutDepth);
    if (want.rigidBottom) {  // unused otherwise
        EXPECT_PRED2(near, got.rigidModulus, want.rigidModulus);
        EXPECT_PRED2(near, got.rigidPoisson, want.rigidPoisson);
    }
    EXPECT_EQ(got.maxThickness, 30.0f);
    EXPECT_EQ(got.output, &DesignOutputCallback);
}

class DorivizDesignDocTest : public ::testing::Test {
protected:
    DorivizDesignDocTest() : tmp_("TMP", tmpDir_.Path()) {}

    // Writes `d` as "Pave ment/Trial One.mdd" and opens it.
    void Open(const CDorivizDocData& d, const std::string& extra = std::string()) {
        original_ = Bytes(d) + extra;
        mdd_ = dir_.Write("Pave ment/Trial One.mdd", original_);
        zk::test::MessageRecorder quiet;
        ASSERT_TRUE(doc_.OnOpenDocument(mdd_));
        doc_.SetSearchDirs({kBin});
    }
    std::string Mdo() const { return dir_.File("Pave ment/Trial One.mdo"); }
    std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < doc_.Log().GetLineCount(); ++i) out.push_back(doc_.Log().GetLine(i)->GetText());
        return out;
    }

    ScratchDir dir_, tmpDir_;
    zk::test::ScopedEnv tmp_;
    CDorivizDesignDoc doc_;
    std::string mdd_, original_;
};

}  // namespace

TEST_F(DorivizDesignDocTest, TheSolverRecordOfOverlayNewAndSIDocuments) {
    // The solver's own sample designs are the same pavement built by hand.
    Open(Pavement(true));
    DorivizDesignInput overlay = doriviz_test::OverlayInput();
    overlay.tableFlag = 0;
    ExpectSameInput(doc_.MakeDesignInput(), overlay, 0.0f);

    CDorivizDesignDoc newDoc;
    {
        zk::test::MessageRecorder quiet;
        ASSERT_TRUE(newDoc.OnOpenDocument(dir_.Write("new.mdd", Bytes(Pavement(false, false, true)))));
    }
    DorivizDesignInput fresh = doriviz_test::NewDesignInput();
    fresh.designModulus = 250000.0f;  // the AC row's, not the overlay row's
    fresh.designPoisson = 0.35f;
    const DorivizDesignInput got = newDoc.MakeDesignInput();
    ExpectSameInput(got, fresh, 0.0f);
    EXPECT_EQ(got.tableFlag, 1);

    // An SI document reaches the solver in English units; its own values
    // stay as they were.
    CDorivizDesignDoc si;
    const CDorivizDocData siData = Pavement(true, true);
    {
        zk::test::MessageRecorder quiet;
        ASSERT_TRUE(si.OnOpenDocument(dir_.Write("si.mdd", Bytes(siData))));
    }
    ExpectSameInput(si.MakeDesignInput(), overlay, 2e-6f);
    EXPECT_EQ(Bytes(si.Data()), Bytes(siData));
}

TEST_F(DorivizDesignDocTest, AnOverlayDesignIsStoredAndReported) {
    CDorivizDocData d = Pavement(true);
    d.m_bottomType = 1;  // a rigid layer: its two values are in the file too
    d.m_rigidModulus = 3.0e6f;
    d.m_material.m_thickness[4] = 120.0f;  // the roadbed then has a depth
    Open(d, std::string("\x01\x02", 2));
    zk::test::MessageRecorder messages;
    ASSERT_EQ(doc_.RunDesign(), 1) << messages.Describe();
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    const DorivizDesignResult* r = doc_.LastResult();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->outcome, DorivizOutcome::Designed);

    // The thickness is a root of the criterion, checked with the lives
    // computed straight from the layered-elastic solution.
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.rigidBottom = 1;
    in.rigidModulus = 3.0e6f;
    in.thickness[3] = 120.0f;
    const double T = r->thickness, tol = 0.01 + 0.001 * T + 0.002;
    EXPECT_LT(doriviz_test::IndependentLives(in, T - tol).Min(), in.designEsal) << T;
    EXPECT_GT(doriviz_test::IndependentLives(in, T + tol).Min(), in.designEsal) << T;

    // The file: the same bytes but the overlay row's thickness (the
    // version text and the bytes after the record included).
    CDorivizDocData want = d;
    want.m_material.m_thickness[0] = r->thickness;
    EXPECT_EQ(zk::test::ReadFile(mdd_), Bytes(want) + std::string("\x01\x02", 2));
    EXPECT_FALSE(doc_.IsModified());

    // The report beside it, with the solver's lives.
    const std::string report = zk::test::ReadFile(Mdo());
    EXPECT_EQ(report, zk::doriviz::FormatDesignReport(want, r->rutEsal, r->fatigueEsal));
    char line[128];
    std::snprintf(line, sizeof line, "Doriviz thickness is %.2f in.\n\n", T);
    EXPECT_NE(report.find(line), std::string::npos) << report;
    std::snprintf(line, sizeof line, "design rut depth is %.3e\n", double(r->rutEsal));
    EXPECT_NE(report.find(line), std::string::npos) << report;

    // Without debug mode the log ends with the ruler, an empty line and the outcome.
    const std::vector<std::string> log = LogTexts();
    ASSERT_GE(log.size(), 3u);
    std::snprintf(line, sizeof line, "Doriviz thickness is %.2f in.\r\n", T);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{std::string(62, '=') + "\r\n", "\r\n", line}));
}

TEST_F(DorivizDesignDocTest, AnSIDesignStoresMillimetresAndKeepsEveryOtherValue) {
    const CDorivizDocData d = Pavement(false, true, true);
    Open(d);
    zk::test::MessageRecorder messages;
    ASSERT_EQ(doc_.RunDesign(), 1) << messages.Describe();
    const DorivizDesignResult* r = doc_.LastResult();
    ASSERT_NE(r, nullptr);
    const float mm = static_cast<float>(r->thickness * 25.4);
    CDorivizDocData want = d;
    want.m_material.m_thickness[1] = mm;
    EXPECT_EQ(zk::test::ReadFile(mdd_), Bytes(want));

    // Debug mode: the iteration table first, then an empty line, the ruler,
    // an empty line and the outcome in millimetres.
    const std::vector<std::string> log = LogTexts();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0].rfind("Iter.", 0), 0u) << log[0];
    char line[128];
    std::snprintf(line, sizeof line, "Design thickness is %.2f mm.\r\n", double(mm));
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              (std::vector<std::string>{"\r\n", std::string(62, '=') + "\r\n", "\r\n", line}));
    EXPECT_NE(zk::test::ReadFile(Mdo()).find(std::string(line, std::strlen(line) - 2) + "\n\n"), std::string::npos);
}

// The ways a design ends without a thickness: the log and a message say
// so, the .mdd keeps its bytes and no report appears.
TEST_F(DorivizDesignDocTest, AFailedDesignLeavesTheFileAlone) {
    struct Case {
        const char* name;
        void (*change)(CDorivizDocData&);
        const char* solverTitle;  // the solver's own message, if any
        const char* solverLine;   // the solver's own line in the log, if any
    };
    const Case cases[] = {
        // The solver refuses the record (a one-layer pavement).
        {"refused", [](CDorivizDocData& d) { d.m_material.m_layerCount = 1; }, "Input error", nullptr},
        // No thickness up to 30 in carries the design ESAL.
        {"too large", [](CDorivizDocData& d) { d.m_material.m_designEsal = 1.0e30f; }, nullptr,
         "Design ESAL is too large. AC thickness exceeds max thick.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDorivizDocData d = Pavement(true);
        c.change(d);
        CDorivizDesignDoc doc;
        const std::string path = dir_.Write(std::string("Pave ment/") + c.name + ".mdd", Bytes(d));
        // The report of the last good design stays as it was.
        const std::string report = dir_.Write(std::string("Pave ment/") + c.name + ".mdo", "earlier report\n");
        zk::test::MessageRecorder messages;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.SetSearchDirs({kBin});
        if (c.solverTitle) messages.ExpectContaining("", c.solverTitle);
        messages.Expect("Cannot compute AC thickness.", "Run time error");
        EXPECT_EQ(doc.RunDesign(), -1);
        messages.Verify();
        EXPECT_EQ(doc.LastResult(), nullptr);
        EXPECT_EQ(zk::test::ReadFile(path), Bytes(d));
        EXPECT_EQ(zk::test::ReadFile(report), "earlier report\n");
        EXPECT_FALSE(zk::test::FileExists(dir_.File(std::string("Pave ment/Trial One.mdo"))));
        ASSERT_GT(doc.Log().GetLineCount(), 0u);
        if (c.solverLine) {
            EXPECT_EQ(doc.Log().GetLine(doc.Log().GetLineCount() - 2)->GetText(), c.solverLine);
        }
        EXPECT_EQ(doc.Log().GetLine(doc.Log().GetLineCount() - 1)->GetText(), "Cannot compute AC thickness.\r\n");
    }
}

// A file can hold what the data sheet refuses: the design stops before it
// starts, says why in the message and in the log (naming a layer as the
// Material Properties page numbers and names it), and keeps nothing; the
// program then ends with status 1.
TEST_F(DorivizDesignDocTest, ValuesTheSheetRefusesAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        bool overlay;
        void (*change)(CDorivizDocData&);
        const char* reason;
    };
    const Case cases[] = {
        {"design ESAL 0", true, [](CDorivizDocData& d) { d.m_material.m_designEsal = 0.0f; },
         "The design ESAL must be greater than 0."},
        {"design ESAL -1", true, [](CDorivizDocData& d) { d.m_material.m_designEsal = -1.0f; },
         "The design ESAL must be greater than 0."},
        {"design ESAL -1, new design", false, [](CDorivizDocData& d) { d.m_material.m_designEsal = -1.0f; },
         "The design ESAL must be greater than 0."},
        // Layer 4 on the page is the roadbed; 3 the subbase.
        {"rigid bottom, roadbed without thickness", true,
         [](CDorivizDocData& d) {
             d.m_bottomType = 1;
             d.m_material.m_thickness[4] = 0.0f;
         },
         "The thickness of layer 4 (Roadbed) must be greater than 0. A rigid layer lies under it."},
        {"subbase without thickness", true, [](CDorivizDocData& d) { d.m_material.m_thickness[3] = 0.0f; },
         "The thickness of layer 3 (Subbase) must be greater than 0."},
        {"subbase without thickness, new design", false,
         [](CDorivizDocData& d) { d.m_material.m_thickness[3] = 0.0f; },
         "The thickness of layer 3 (Subbase) must be greater than 0."},
        {"roadbed modulus 0", true, [](CDorivizDocData& d) { d.m_material.m_modulus[4] = 0.0f; },
         "The modulus of layer 4 (Roadbed) must be above 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDorivizDocData d = Pavement(c.overlay);
        c.change(d);
        CDorivizDesignDoc doc;
        const std::string path = dir_.Write("Pave ment/Refused.mdd", Bytes(d));
        zk::test::MessageRecorder messages;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.SetSearchDirs({kBin});
        messages.Expect(c.reason, "Input error");
        messages.Expect("Cannot compute AC thickness.", "Run time error");
        EXPECT_EQ(doc.RunDesign(), -1);
        messages.Verify();
        EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
        EXPECT_EQ(doc.LastResult(), nullptr);
        EXPECT_EQ(zk::test::ReadFile(path), Bytes(d));
        EXPECT_FALSE(zk::test::FileExists(dir_.File("Pave ment/Refused.mdo")));
        const std::vector<std::string> log = [&] {
            std::vector<std::string> out;
            for (std::size_t i = 0; i < doc.Log().GetLineCount(); ++i) out.push_back(doc.Log().GetLine(i)->GetText());
            return out;
        }();
        EXPECT_EQ(log, (std::vector<std::string>{std::string(c.reason) + "\r\n", "Cannot compute AC thickness.\r\n"}));
    }
}

TEST_F(DorivizDesignDocTest, AnAdequateStartThicknessIsStoredAsTheDesign) {
    CDorivizDocData d = Pavement(true);
    d.m_material.m_designEsal = 10.0f;  // the half inch to start with carries it
    d.m_material.m_thickness[0] = 7.0f;
    Open(d);
    zk::test::MessageRecorder messages;
    ASSERT_EQ(doc_.RunDesign(), 1) << messages.Describe();
    ASSERT_NE(doc_.LastResult(), nullptr);
    EXPECT_EQ(doc_.LastResult()->outcome, DorivizOutcome::MinimumAdequate);
    d.m_material.m_thickness[0] = 0.5f;
    EXPECT_EQ(zk::test::ReadFile(mdd_), Bytes(d));
    EXPECT_NE(zk::test::ReadFile(Mdo()).find("Doriviz thickness is 0.50 in.\n"), std::string::npos);
}

// The report goes beside the .mdd under the file's own name, whatever base
// name the file holds (it goes stale when the file is copied or renamed).
TEST_F(DorivizDesignDocTest, TheReportIsNamedFromTheFileItself) {
    struct Case {
        const char* file;
        const char* stored;
        const char* report;
    };
    const Case cases[] = {
        {"Trial One.mdd", "Trial One", "Trial One.mdo"},
        {"Trial One.mdd", "Renamed", "Trial One.mdo"},
        {"Trial One.mdd", "../../elsewhere", "Trial One.mdo"},
        {"Trial One.mdd", "/etc/x", "Trial One.mdo"},
        {"Trial One.mdd", "", "Trial One.mdo"},
        {"a.b.mdd", "a", "a.b.mdo"},          // up to the last dot
        {"plain", "Trial One", "plain.mdo"},  // no dot: the whole name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CDorivizDocData d = Pavement(true);
        d.m_baseName = c.stored;
        CDorivizDesignDoc doc;
        zk::test::MessageRecorder quiet;
        ASSERT_TRUE(doc.OnOpenDocument(dir_.Write(std::string("Pave ment/") + c.file, Bytes(d))));
        EXPECT_EQ(doc.ReportPath(), dir_.File(std::string("Pave ment/") + c.report));
    }
}

// A copy of a document designed under its new name: its own report, and
// the report of the document it was copied from stays as it was.
TEST_F(DorivizDesignDocTest, ACopiedDocumentWritesItsOwnReport) {
    Open(Pavement(true));  // "Trial One.mdd", base name "Trial One" inside
    const std::string oldReport = dir_.Write("Pave ment/Trial One.mdo", "the first document's report\n");
    const std::string copy = dir_.Write("Pave ment/Copy Two.mdd", original_);
    CDorivizDesignDoc doc;
    zk::test::MessageRecorder messages;
    ASSERT_TRUE(doc.OnOpenDocument(copy));
    doc.SetSearchDirs({kBin});
    ASSERT_EQ(doc.RunDesign(), 1) << messages.Describe();
    ASSERT_NE(doc.LastResult(), nullptr);
    EXPECT_EQ(zk::test::ReadFile(oldReport), "the first document's report\n");
    EXPECT_EQ(zk::test::ReadFile(mdd_), original_);
    char line[64];
    std::snprintf(line, sizeof line, "Doriviz thickness is %.2f in.\n", double(doc.LastResult()->thickness));
    EXPECT_NE(zk::test::ReadFile(dir_.File("Pave ment/Copy Two.mdo")).find(line), std::string::npos);
    EXPECT_NE(zk::test::ReadFile(copy), original_);  // the copy holds the thickness
}

// Where the thickness or the report cannot be written (a full disk, a
// read-only file or folder, a folder in the report's place) the design
// fails and says why: the file and the old report keep their bytes, the
// document its value, and no temporary file is left beside them. The
// message names the file and the cause, and so does the log's last line.
TEST_F(DorivizDesignDocTest, ADesignThatCannotBeKeptFailsAndSaysWhy) {
    struct Case {
        const char* name;
        void (*prepare)(ScratchDir& dir, const std::string& mdd);
        const char* saveError;  // the save's own message ("Error"), when it is reached
        const char* reportError;  // after "Unable to open log file", when the report fails
        const char* oldReport;    // the report before the design, kept
        bool limitFileSize;       // the files may grow no more once the design is done
        bool needsOwnRights;      // only where folder rights hold (not for root)
    };
    const Case cases[] = {
        // The report cannot be made: nothing is saved.
        {"read-only report",
         [](ScratchDir& dir, const std::string&) {
             ASSERT_EQ(::chmod(dir.Write("Pave ment/Trial One.mdo", "old report\n").c_str(), 0444), 0);
         },
         nullptr, "Trial One.mdo: the file is read-only.", "old report\n", false, false},
        // The report is ready but the document cannot be saved: the report is dropped.
        {"read-only document", [](ScratchDir&, const std::string& mdd) { ASSERT_EQ(::chmod(mdd.c_str(), 0444), 0); },
         "Trial One.mdd: the file is read-only.", nullptr, nullptr, false, false},
        // The document was saved but the report cannot take its name: the
        // document's old bytes are written back.
        {"folder in the report's place",
         [](ScratchDir& dir, const std::string&) { dir.MakeDir("Pave ment/Trial One.mdo"); }, nullptr,
         "Trial One.mdo: it is not a regular file.", nullptr, false, false},
        // The report stops growing half-way, as on a full disk.
        {"no room for the report", [](ScratchDir&, const std::string&) {}, nullptr, "Trial One.mdo: File too large.",
         nullptr, true, false},
        {"read-only folder",
         [](ScratchDir& dir, const std::string&) { ASSERT_EQ(::chmod(dir.File("Pave ment").c_str(), 0555), 0); },
         nullptr, "Trial One.mdo: Permission denied.", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsOwnRights && ::geteuid() == 0) continue;  // root writes into any folder
        ScratchDir dir;
        const CDorivizDocData d = Pavement(true);
        const std::string mdd = dir.Write("Pave ment/Trial One.mdd", Bytes(d));
        CDorivizDesignDoc doc;
        {
            zk::test::MessageRecorder quiet;
            ASSERT_TRUE(doc.OnOpenDocument(mdd));
        }
        doc.SetSearchDirs({kBin});
        c.prepare(dir, mdd);
        const std::vector<std::string> before = doriviz_test::Entries(dir.File("Pave ment"));
        // Once the design is done (the ruler goes into the log before
        // anything is stored), no file may grow past 100 bytes.
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        int listener = 0;
        if (c.limitFileSize)
            listener = doc.Log().AddListener([saved](const zk::shell::CLogLine* line) {
                if (line && line->GetText().rfind("=====", 0) == 0) {
                    struct rlimit small = saved;
                    small.rlim_cur = 100;
                    ::setrlimit(RLIMIT_FSIZE, &small);
                }
            });
        zk::test::MessageRecorder messages;
        if (c.saveError) messages.ExpectContaining(c.saveError, "Error");
        if (c.reportError) messages.ExpectContaining(std::string("Unable to open log file\nCannot save the file ") +
                                                         dir.File("Pave ment/") + c.reportError,
                                                     "Run time error");
        EXPECT_EQ(doc.RunDesign(), -1);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        if (listener) doc.Log().RemoveListener(listener);
        ::chmod(dir.File("Pave ment").c_str(), 0755);
        messages.Verify();
        EXPECT_EQ(messages.Count(), (c.saveError ? 1u : 0u) + (c.reportError ? 1u : 0u)) << messages.Describe();
        EXPECT_EQ(zk::test::ReadFile(mdd), Bytes(d));
        EXPECT_EQ(Bytes(doc.Data()), Bytes(d));
        EXPECT_EQ(doc.LastResult(), nullptr);
        if (c.oldReport) {
            EXPECT_EQ(zk::test::ReadFile(dir.File("Pave ment/Trial One.mdo")), c.oldReport);
        }
        // No new report, no temporary left.
        EXPECT_EQ(doriviz_test::Entries(dir.File("Pave ment")), before);
        const std::string last = doc.Log().GetLine(doc.Log().GetLineCount() - 1)->GetText();
        const std::string cause = c.saveError ? c.saveError : c.reportError;
        EXPECT_EQ(last.rfind(std::string(CDorivizDesignDoc::kNotStoredText) + " Cannot save the file ", 0), 0u)
            << last;
        EXPECT_NE(last.find(cause + std::string("\r\n")), std::string::npos) << last;
        ::chmod(mdd.c_str(), 0644);
        ::chmod(dir.File("Pave ment/Trial One.mdo").c_str(), 0644);
    }
}

// The file's folder went away during the design: nothing can be kept.
TEST_F(DorivizDesignDocTest, AFolderThatWentAwayFailsTheDesign) {
    CDorivizDesignDoc doc;
    const std::string path = dir_.Write("gone/Trial One.mdd", Bytes(Pavement(true)));
    {
        zk::test::MessageRecorder quiet;
        ASSERT_TRUE(doc.OnOpenDocument(path));
    }
    doc.SetSearchDirs({kBin});
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(std::remove(dir_.File("gone").c_str()), 0);
    zk::test::MessageRecorder messages;
    messages.ExpectContaining("Unable to open log file\nCannot save the file " + dir_.File("gone/Trial One.mdo") + ":",
                              "Run time error");
    EXPECT_EQ(doc.RunDesign(), -1);
    messages.Verify();
    EXPECT_FALSE(zk::test::FileExists(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Bytes(doc.Data()), Bytes(Pavement(true)));
}

TEST_F(DorivizDesignDocTest, EverySolverLineIsShownAndLetsTheWindowThrough) {
    Open(Pavement(true, false, true));
    std::size_t pumps = 0, linesSeen = 0;
    bool inDesign = true, inOrder = true;
    doc_.SetPumpHook([&] {
        ++pumps;
        // Each line is in the log before the window is let through.
        inOrder = inOrder && doc_.Log().GetLineCount() >= linesSeen;
        linesSeen = doc_.Log().GetLineCount();
        inDesign = inDesign && CurrentDorivizDesignDoc() == &doc_;
        return true;
    });
    zk::test::MessageRecorder messages;
    EXPECT_EQ(doc_.RunDesign(), 1) << messages.Describe();
    // One pump per solver line and one before each trial; the four lines
    // of the outcome come after the design.
    const std::size_t solverLines = doc_.Log().GetLineCount() - 4;
    const std::size_t trials = solverLines - 2;  // the table's header is two lines
    EXPECT_EQ(pumps, solverLines + trials);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(inDesign);
    EXPECT_EQ(CurrentDorivizDesignDoc(), nullptr);
    const std::size_t lines = doc_.Log().GetLineCount();
    EXPECT_EQ(DesignOutputCallback("outside a design"), 0);  // goes nowhere
    EXPECT_EQ(DesignProceedCallback(), 1);
    EXPECT_EQ(doc_.Log().GetLineCount(), lines);
    EXPECT_NE(zk::test::ReadFile(mdd_), original_);
}

// The user closes the window during the design: it stops before the next
// trial, with or without the iteration table, and nothing is kept or asked.
TEST_F(DorivizDesignDocTest, AClosedWindowStopsTheDesignBetweenTrials) {
    for (const bool table : {true, false}) {
        SCOPED_TRACE(table ? "with the table" : "without the table");
        CDorivizDesignDoc doc;
        const CDorivizDocData d = Pavement(true, false, table);
        const std::string path = dir_.Write("Pave ment/Closed.mdd", Bytes(d));
        {
            zk::test::MessageRecorder quiet;
            ASSERT_TRUE(doc.OnOpenDocument(path));
        }
        doc.SetSearchDirs({kBin});
        int pumps = 0;
        std::size_t linesAtClose = 0;
        doc.SetPumpHook([&] {
            if (++pumps == 3) linesAtClose = doc.Log().GetLineCount();
            return pumps < 3;  // closed at the third
        });
        zk::test::MessageRecorder messages;  // nothing may be shown
        EXPECT_EQ(doc.RunDesign(), -1);
        EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
        // No trial after the close: its line would be in the table.
        EXPECT_EQ(doc.Log().GetLineCount(), linesAtClose + 1) << "the design went on after the close";
        EXPECT_EQ(zk::test::ReadFile(path), Bytes(d));
        EXPECT_FALSE(zk::test::FileExists(dir_.File("Pave ment/Closed.mdo")));
        EXPECT_EQ(doc.LastResult(), nullptr);
        EXPECT_EQ(doc.Log().GetLine(doc.Log().GetLineCount() - 1)->GetText(),
                  "The design was stopped before a thickness was found.\r\n");
    }
}

TEST_F(DorivizDesignDocTest, ADamagedFileIsNamedAndOpensNothing) {
    const std::string path = dir_.Write("short.mdd", Bytes(Pavement(true)).substr(0, 40));
    zk::test::MessageRecorder messages;
    messages.ExpectContaining(path, "Error");
    CDorivizDesignDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.PathName(), "");
}

// A gigabyte .mdd (sparse: no disk used) is refused by its size with one
// message, before a byte of it is read.
TEST_F(DorivizDesignDocTest, AFileLargerThanAnyDocumentIsRefusedUnread) {
    const std::string path = dir_.Write("huge.mdd", "");
    ASSERT_EQ(::truncate(path.c_str(), 1LL << 30), 0);
    CDorivizDesignDoc doc;
    zk::test::MessageRecorder messages;
    messages.ExpectContaining("holds 1073741824 bytes, and no such document holds more than", "Error");
    EXPECT_FALSE(doc.OnOpenDocument(path));
    messages.Verify();
    EXPECT_EQ(messages.Count(), 1u);
}
