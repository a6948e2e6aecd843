// The two design views' commands without windows: the unit switch and the
// toggles, and each command object's handlers on a stand-in host.
#include "app/design/commands/design_commands.h"
#include "app/core/commands/command_ids.h"
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/design/commands/aashto_commands.h"
#include "app/design/commands/doriviz_commands.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zk::design;
using namespace zk::ids;

namespace {

// The steps form a chain, each starting from the units the one before left. SwitchUnits returns
// true when it converts and false when the document is already in the units asked for (0 English,
// 1 SI).
TEST(DesignCommands, UnitsSwitchOnlyFromTheOtherUnits) {
    CDorivizDocData doc;
    doc.SetDefaults();
    EXPECT_FALSE(SwitchUnits(doc, 0));  // already English
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[0], 0.5f);
    EXPECT_TRUE(SwitchUnits(doc, 1));
    EXPECT_TRUE(doc.m_flags & kFlagSI);
    // Thickness goes from inches to millimetres: 0.5 * 25.4 = 12.7.
    EXPECT_NEAR(doc.m_material.m_thickness[0], 12.7, 1e-5);
    // The default modulus of 2.0e6 becomes about 13789514. Single-precision numbers of that size
    // are 1 apart, hence the wide tolerance.
    EXPECT_NEAR(doc.m_rigidModulus, 2.0e6 * 6.894757, 1.0);
    // A second conversion would multiply again and give 12.7 * 25.4 = 322.58, so the refusal has
    // to leave the values alone as well as return false.
    EXPECT_FALSE(SwitchUnits(doc, 1));  // not twice
    EXPECT_NEAR(doc.m_material.m_thickness[0], 12.7, 1e-5);
    EXPECT_TRUE(SwitchUnits(doc, 0));
    EXPECT_FALSE(doc.m_flags & kFlagSI);
    // Compared with a tolerance, because going to SI and back in floating point need not restore
    // exactly 0.5.
    EXPECT_NEAR(doc.m_material.m_thickness[0], 0.5, 1e-6);

    CAashtoDocData a;
    a.SetDefaults();
    // Set after SetDefaults so that this is the one bit on before the switch. The check of the
    // whole word below then shows that switching units adds the SI bit and keeps the page bit.
    a.m_flags = CAashtoDocData::kFlagEsalPage;
    EXPECT_TRUE(SwitchUnits(a, 1));
    EXPECT_EQ(a.m_flags, kFlagSI | CAashtoDocData::kFlagEsalPage);
    EXPECT_NEAR(a.m_roundingUnit, 25.4, 1e-5);
    // One toggle starts from a set bit and the other from a clear one, so the two calls cover both
    // directions. The SI bit must come through both.
    ToggleFlag(a, CAashtoDocData::kFlagEsalPage);
    ToggleFlag(a, CAashtoDocData::kFlagRoadbedPage);
    EXPECT_EQ(a.m_flags, kFlagSI | CAashtoDocData::kFlagRoadbedPage);
}

// ---- The command objects behind the two tables, on hosts that stand in for
// the windows and the framework's document ----

template <class Base>
class FakeHost : public Base {
public:
    // The host keeps a reference, not a copy: the document must outlive it, and a test can read a
    // command's effect straight from its own document.
    explicit FakeHost(CZelkDocData& data) : m_data(data) {}

    CZelkDocData& Data() override { return m_data; }
    bool IsModified() const override { return false; }
    void SetModified() override {}
    // Saving, reverting and saving to a path all report success and touch no file, so a command
    // that goes through them here carries on as if they had worked.
    bool SaveDocument() override { return true; }
    bool RevertDocument() override { return true; }
    bool SaveToPath() override { return true; }
    // Counts notifications, not differences in the data. A command that changes the document
    // without calling this leaves the count at 0, which is why the tests check the flags as well.
    void DocumentChanged() override { ++changed; }
    void RedrawViews() override { ++redrawn; }
    bool ShowTextFile(const std::string& path) override {
        // The path is recorded before the answer is given, so a failed start of the browser still
        // leaves its path in the list.
        shown.push_back(path);
        return browserStarts;
    }
    // The callback captures this host, so the returned ImportUi must not be used after the host is
    // gone. Its other members keep their defaults.
    ImportUi ImportWindows() override {
        ImportUi ui;
        // The file dialog, cancelled: what it was asked for is kept.
        ui.chooseFile = [this](const ImportFileSpec& spec) {
            asked.push_back(spec.defaultExt);
            // An empty path stands for Cancel.
            return std::string();
        };
        return ui;
    }

    int changed = 0;
    int redrawn = 0;
    int sheets = 0;
    // What RunDataSheet answers: true for a sheet accepted, false for one cancelled.
    bool sheetAnswer = true;
    bool browserStarts = true;
    std::vector<std::string> shown;
    std::vector<std::string> asked;

private:
    CZelkDocData& m_data;
};

class FakeAashtoHost : public FakeHost<AashtoCommandHost> {
public:
    using FakeHost::FakeHost;
    // Opens nothing and counts the call, which lets a test prove that a refused design never got
    // as far as the dialog.
    bool RunDesignDialog(CAashtoDesignDlg&) override {
        ++dialogs;
        return false;
    }
    bool RunDataSheet(CAashtoDocData&) override {
        ++sheets;
        return sheetAnswer;
    }
    std::vector<std::string> LibrarySearchDirs() override { return {}; }
    int dialogs = 0;
};

// There is no count of design runs here, so the test of a refused design goes by the redraws and
// the results flag instead.
class FakeDorivizHost : public FakeHost<DorivizCommandHost> {
public:
    using FakeHost::FakeHost;
    bool ReloadDocument() override { return true; }
    bool RunDataSheet(CDorivizDocData&) override {
        ++sheets;
        return sheetAnswer;
    }
};

// Runs a command as the menus do: through its row's handler.
template <class Commands>
void RunCommand(Commands& commands, int id) {
    for (const auto& row : Commands::CommandTable())
        if (row.id == id) {
            // A fatal assertion ends just this helper, not the test that called it. The caller
            // goes on to its own checks, which may then fail too.
            ASSERT_NE(row.handler, nullptr);
            (commands.*row.handler)();
            return;
        }
    // Reached when no row has the id, so a command dropped from the table fails here instead of
    // passing as one that did nothing.
    FAIL() << "no row for " << id;
}

TEST(DesignViewCommands, UnitsAndTogglesChangeTheDocumentOnlyWhenTheyChangeSomething) {
    // `before` and `after` are whole flag words, so a stray bit fails the case. For example,
    // ID_COMPUTE_ESAL starting from kFlagSI must end with both bits set and one notification,
    // while ID_UNITS_SI starting from kFlagSI must keep the word and notify nobody.
    struct Case {
        bool aashto;
        int id;
        std::uint32_t before;
        std::uint32_t after;
        int changed;
    } cases[] = {
        {true, ID_UNITS_SI, 0, kFlagSI, 1},
        {true, ID_UNITS_ENGLISH, 0, 0, 0},
        {true, ID_UNITS_SI, kFlagSI, kFlagSI, 0},
        {true, ID_UNITS_ENGLISH, kFlagSI, 0, 1},
        {true, ID_SEASONAL_MODULUS, 0, CAashtoDocData::kFlagRoadbedPage, 1},
        {true, ID_SEASONAL_MODULUS, CAashtoDocData::kFlagRoadbedPage, 0, 1},
        {true, ID_COMPUTE_ESAL, kFlagSI, kFlagSI | CAashtoDocData::kFlagEsalPage, 1},
        {false, ID_UNITS_SI, 0, kFlagSI, 1},
        {false, ID_UNITS_ENGLISH, 0, 0, 0},
        {false, ID_BOUNDARIES, 0, kDorivizFlagBoundaryPage, 1},
        {false, ID_DEBUG_MODE, kDorivizFlagDebug, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.aashto ? " AASHTO" : " Mechanistic Design"));
        if (c.aashto) {
            CAashtoDocData doc;
            doc.SetDefaults();
            // Replaces whatever flags SetDefaults left, so the case starts from exactly `before`.
            doc.m_flags = c.before;
            // A new document and host for each case keep the counts from carrying over.
            FakeAashtoHost host(doc);
            AashtoViewCommands commands(host);
            RunCommand(commands, c.id);
            EXPECT_EQ(doc.m_flags, c.after);
            EXPECT_EQ(host.changed, c.changed);
        } else {
            CDorivizDocData doc;
            doc.SetDefaults();
            doc.m_flags = c.before;
            FakeDorivizHost host(doc);
            DorivizViewCommands commands(host);
            RunCommand(commands, c.id);
            EXPECT_EQ(doc.m_flags, c.after);
            EXPECT_EQ(host.changed, c.changed);
        }
    }
}

// Both answers must open the sheet exactly once; the answer decides whether the document is
// reported as changed.
TEST(DesignViewCommands, DataSheetChangesTheDocumentUnlessCancelled) {
    for (bool ok : {true, false}) {
        CAashtoDocData a;
        a.SetDefaults();
        FakeAashtoHost ah(a);
        ah.sheetAnswer = ok;
        AashtoViewCommands ac(ah);
        RunCommand(ac, ID_DATA);
        EXPECT_EQ(ah.sheets, 1);
        EXPECT_EQ(ah.changed, ok ? 1 : 0);

        CDorivizDocData d;
        d.SetDefaults();
        FakeDorivizHost dh(d);
        dh.sheetAnswer = ok;
        DorivizViewCommands dc(dh);
        RunCommand(dc, ID_DATA);
        EXPECT_EQ(dh.sheets, 1);
        EXPECT_EQ(dh.changed, ok ? 1 : 0);
    }
}

// The report's path is the document's with the extension replaced: road.asd gives road.aso, and
// road.mdd gives road.mdo.
TEST(DesignViewCommands, ResultsShowTheReportBesideTheDocumentOrSayWhyNot) {
    // Only the path's name is used: no file is read or written.
    const std::string base = "/nowhere/reports/road";
    {
        CAashtoDocData doc;
        doc.SetDefaults();
        doc.SetPathName(base + ".asd");
        FakeAashtoHost host(doc);
        AashtoViewCommands commands(host);
        zk::test::MessageRecorder messages;
        RunCommand(commands, ID_VIEW_RESULTS);
        // Checked before the second run, because the host would record the path again then.
        EXPECT_EQ(host.shown, std::vector<std::string>{base + ".aso"});
        host.browserStarts = false;
        // Expected from here on and not earlier: the first run, with the browser starting, has no
        // message announced.
        messages.Expect(
            "Unable to launch text browser.\nPlease ensure the path and file name are correctly specified in "
            "File/Preference menu.",
            "Error");
        RunCommand(commands, ID_VIEW_RESULTS);
        EXPECT_EQ(host.changed, 0);
    }
    {
        // The same two runs for the other view. Its message differs in wording and in title ("Run
        // time error", not "Error"), so the two texts cannot be shared.
        CDorivizDocData doc;
        doc.SetDefaults();
        doc.SetPathName(base + ".mdd");
        FakeDorivizHost host(doc);
        DorivizViewCommands commands(host);
        zk::test::MessageRecorder messages;
        RunCommand(commands, ID_VIEW_RESULTS);
        EXPECT_EQ(host.shown, std::vector<std::string>{base + ".mdo"});
        host.browserStarts = false;
        messages.Expect(
            "Unable to launch text browser.\nPlease ensure that the path and file name are correctly specified in "
            "the File/Preference menu.",
            "Run time error");
        RunCommand(commands, ID_VIEW_RESULTS);
    }
}

// Perform Design's tip and status text: what it does while enabled, and
// while greyed what enables it. An import resets the document (flag 1
// clear, no design ESAL): the tip names the data sheet and the design ESAL
// its Load/Perf. page wants, not just "Perform Design".
TEST(DesignViewCommands, PerformDesignSaysWhatEnablesIt) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        float esal;
        bool enabled;
        const char* hint;
    };
    // The ESAL is looked at before the confirmation: with 0 the hint asks for the data sheet and
    // the ESAL, and with 2.5e6 but no kFlagAccepted it asks for the confirmation alone. Results
    // already present change neither the hint nor the enabling.
    const Case cases[] = {
        {"after an import", kDorivizFlagOverlay, 0.0f, false,
         "Perform Design needs the data sheet (Analysis > Data...) with a Design 18-kip ESAL above 0 on its "
         "Load/Perf. page"},
        {"new document", 0, 0.0f, false,
         "Perform Design needs the data sheet (Analysis > Data...) with a Design 18-kip ESAL above 0 on its "
         "Load/Perf. page"},
        {"an ESAL but the sheet not confirmed", kDorivizFlagOverlay, 2.5e6f, false,
         "Perform Design needs the data sheet confirmed: Analysis > Data..., then Finish or OK"},
        {"confirmed", kFlagAccepted | kDorivizFlagOverlay, 2.5e6f, true,
         "Perform Design: the overlay program designs the asphalt thickness of the saved document"},
        {"confirmed and designed", kFlagAccepted | kFlagResults, 2.5e6f, true,
         "Perform Design: the overlay program designs the asphalt thickness of the saved document"},
    };
    const auto& table = DorivizViewCommands::CommandTable();
    const auto row = std::find_if(table.begin(), table.end(), [](const auto& r) { return r.id == ID_PERFORM_DESIGN; });
    // Must be fatal, since the loop below dereferences the row.
    ASSERT_NE(row, table.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDorivizDocData doc;
        doc.SetDefaults();
        doc.m_flags = c.flags;
        doc.m_material.m_designEsal = c.esal;
        // Enabling is worked out from the flags and the view state, without the ESAL. The hint
        // takes the whole document because it also depends on the ESAL.
        EXPECT_EQ(row->enabled(doc.m_flags, DorivizViewState{}), c.enabled);
        EXPECT_EQ(PerformDesignHint(doc), c.hint);
    }
}

TEST(DesignViewCommands, EachImportAsksForItsSourcesFileAndCancelLeavesTheDocument) {
    struct Case {
        bool aashto;
        int id;
        const char* ext;
    } cases[] = {
        {true, ID_IMPORT_ANALYSIS, "med"},  {true, ID_IMPORT_BACKCALC, "bkd"},  {true, ID_IMPORT_DESIGN, "mdd"},
        {false, ID_IMPORT_BACKCALC, "bkd"}, {false, ID_IMPORT_ANALYSIS, "med"}, {false, ID_IMPORT_AASHTO, "asd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        if (c.aashto) {
            CAashtoDocData doc;
            doc.SetDefaults();
            FakeAashtoHost host(doc);
            AashtoViewCommands commands(host);
            RunCommand(commands, c.id);
            // Comparing the whole list also proves that the dialog was asked for once and no more.
            EXPECT_EQ(host.asked, std::vector<std::string>{c.ext});
            EXPECT_EQ(host.changed, 0);
        } else {
            CDorivizDocData doc;
            doc.SetDefaults();
            FakeDorivizHost host(doc);
            DorivizViewCommands commands(host);
            RunCommand(commands, c.id);
            EXPECT_EQ(host.asked, std::vector<std::string>{c.ext});
            EXPECT_EQ(host.changed, 0);
        }
    }
}

// A document never saved has no folder for a design: each design command
// says so, runs nothing and only redraws the views.
TEST(DesignViewCommands, DesignOfANewDocumentIsRefusedWithItsMessage) {
    // SetDefaults without SetPathName: the document has no path, which is what makes it new to the
    // command.
    CAashtoDocData a;
    a.SetDefaults();
    FakeAashtoHost ah(a);
    AashtoViewCommands ac(ah);
    zk::test::MessageRecorder messages;
    messages.Expect("This is a new file which must be saved before performing design.", "Error");
    RunCommand(ac, ID_AASHTO_DESIGN);
    EXPECT_EQ(ah.dialogs, 0);
    // The refusal still redraws the views once.
    EXPECT_EQ(ah.redrawn, 1);

    CDorivizDocData d;
    d.SetDefaults();
    FakeDorivizHost dh(d);
    DorivizViewCommands dc(dh);
    // The same recorder serves both commands, each message being announced just before the command
    // that raises it.
    messages.Expect("This is a new document which must be saved before performing overlay design.", "Error");
    RunCommand(dc, ID_PERFORM_DESIGN);
    EXPECT_EQ(dh.redrawn, 1);
    // A refused design must not leave the document marked as having results.
    EXPECT_EQ(d.m_flags & kFlagResults, 0u);
}

}  // namespace
