// The analysis view's commands without windows: the enable and check
// rules over the flags and the view's state, the plot stepping, what the
// data sheet's OK does to the document, the mesh-size limits and the
// checks before a finite-element run, and the run itself against a
// stand-in program.
#include "app/analysis/commands/corvex_commands.h"
#include "app/analysis/pages/corvex_data_sheet.h"
#include "app/analysis/pages/mesh_dialog.h"
#include "app/analysis/plots/corvex_picture.h"
#include "app/analysis/plots/section_plot.h"
#include "app/analysis/run/corvex_run.h"
#include "app/core/commands/command_ids.h"
#include "tests/app/analysis/analysis_test_docs.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

namespace {

using namespace zk::analysis;
using zk::MsgResult;
using zk::test::MessageRecorder;

using namespace zk::ids;

// The table's rules for one id, as the menus ask them.
bool Enabled(int id, std::uint32_t flags, const CorvexCommandState& s = {}) {
    const CorvexCommandRow* row = FindCorvexCommand(id);
    return row && RowEnabled(*row, flags, s);
}

bool Checked(int id, std::uint32_t flags, const CorvexCommandState& s = {}) {
    const CorvexCommandRow* row = FindCorvexCommand(id);
    return row && RowChecked(*row, flags, s);
}

// Each flag enables exactly its own commands.
TEST(CorvexCommandTable, EachFlagEnablesItsCommands) {
    struct Case {
        std::uint32_t flag;
        std::set<int> commands;
    };
    std::set<int> fePlots, chevronPlots;
    for (const ResultPlotKind& k : ResultPlotKinds())
        (k.source == PlotSource::Chevron ? chevronPlots : fePlots).insert(k.command);
    std::set<int> feCommands = fePlots, chevronCommands = chevronPlots;
    feCommands.insert({ID_CORVEX_OUTPUT, ID_CORVEX_SUMMARY});
    chevronCommands.insert({ID_CHEVRON_OUTPUT, ID_CHEVRON_SUMMARY});
    const Case cases[] = {
        {kFlagAccepted, {ID_MODIFY_MESH, ID_RUN_CORVEX, ID_PLOT_MESH}},
        {kFlagResults, feCommands},
        {kCorvexFlagChevronAllowed, {ID_RUN_CHEVRON}},
        {kCorvexFlagChevronResults, chevronCommands},
        {kFlagSI, {}},
        {kCorvexFlagBoundaryPage, {}},
    };
    const std::set<int> always = {ID_DATA,          ID_UNITS_ENGLISH,   ID_UNITS_SI,     ID_BOUNDARIES,
                                  ID_IMPORT_AASHTO, ID_IMPORT_BACKCALC, ID_IMPORT_DESIGN};
    for (const Case& c : cases) {
        for (const CorvexCommandRow& row : CorvexCommands()) {
            const bool on = RowEnabled(row, c.flag, {});
            const bool off = RowEnabled(row, 0, {});
            const bool expected = always.count(row.id) || c.commands.count(row.id);
            EXPECT_EQ(on, expected) << "command " << row.id << " flag " << c.flag;
            EXPECT_EQ(off, always.count(row.id) == 1) << "command " << row.id;
        }
    }
    // Every result plot is in the table, and nothing twice; Save, Save As,
    // Copy, Print and Print Preview are the base view's and the document's.
    std::set<int> ids;
    for (const CorvexCommandRow& row : CorvexCommands()) EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_EQ(ids.size(), 16u + 34u + 2u);
}

TEST(CorvexCommandTable, ChecksUndoCopyAndSections) {
    struct CheckCase {
        int id;
        std::uint32_t flags;
        bool checked;
    };
    const CheckCase checks[] = {
        {ID_UNITS_ENGLISH, 0, true},
        {ID_UNITS_SI, 0, false},
        {ID_UNITS_SI, kFlagSI, true},
        {ID_UNITS_ENGLISH, kFlagSI, false},
        {ID_BOUNDARIES, kCorvexFlagBoundaryPage, true},
        {ID_BOUNDARIES, 0, false},
        {ID_DATA, 0xFFFFFFFFu, false},  // a plain item is never checked
    };
    for (const CheckCase& c : checks) EXPECT_EQ(Checked(c.id, c.flags), c.checked) << c.id << " flags " << c.flags;

    CorvexCommandState c;
    c.modified = true;
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO, 0, c));  // never saved: nothing to go back to
    c.hasFile = true;
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO, 0, c));
    c.modified = false;
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO, 0, c));

    EXPECT_FALSE(SomethingPlotted(0, c));  // Edit > Copy
    c.plot = SelectPlot(kPlotMesh, 1);
    EXPECT_TRUE(SomethingPlotted(0, c));
    EXPECT_FALSE(Enabled(ID_PREVIOUS, 0, c));
    EXPECT_FALSE(Enabled(ID_NEXT, 0, c));

    // Next off on the last section, Previous on the first; another plot
    // starts at section 1 again.
    c.plot = SelectPlot(10, 3);
    EXPECT_FALSE(Enabled(ID_PREVIOUS, 0, c));
    EXPECT_TRUE(Enabled(ID_NEXT, 0, c));
    c.plot = NextSection(NextSection(c.plot));
    EXPECT_EQ(c.plot.section, 3);
    EXPECT_FALSE(Enabled(ID_NEXT, 0, c));
    EXPECT_TRUE(Enabled(ID_PREVIOUS, 0, c));
    EXPECT_EQ(NextSection(c.plot).section, 3);
    c.plot = SelectPlot(2, 2);
    EXPECT_EQ(c.plot.section, 1);
    EXPECT_EQ(PreviousSection(c.plot).section, 1);
    EXPECT_FALSE(Enabled(99999, 0, c));
    EXPECT_EQ(FindCorvexCommand(0), nullptr);  // a separator is no command
}

// What the table shows: every row runs a handler, the six main-toolbar
// buttons of the kind, the check items and the menus of the result plots.
TEST(CorvexCommandTable, RowsHandlersToolbarAndMenus) {
    std::set<int> toolbar, checkItems;
    for (const CorvexCommandRow& row : CorvexCommands()) {
        EXPECT_NE(row.id, 0);
        EXPECT_NE(row.handler, nullptr) << row.id;
        EXPECT_FALSE(row.menu.empty()) << row.id;
        if (row.tool == zk::view::Tool::MainToolbar) toolbar.insert(row.id);
        EXPECT_NE(row.tool, zk::view::Tool::LocationBar) << row.id;
        if (row.checked) checkItems.insert(row.id);
    }
    EXPECT_EQ(toolbar, (std::set<int>{ID_DATA, ID_MODIFY_MESH, ID_RUN_CORVEX, ID_RUN_CHEVRON, ID_PREVIOUS, ID_NEXT}));
    EXPECT_EQ(checkItems, (std::set<int>{ID_UNITS_ENGLISH, ID_UNITS_SI, ID_BOUNDARIES}));

    struct MenuCase {
        int id;
        const char* menu;
        const char* label;
    };
    const MenuCase menus[] = {
        {ID_EDIT_UNDO, "&Edit", "&Undo\tCtrl+Z"},
        {ID_DATA, "&Analysis", "&Data...\tCtrl+D"},
        {ID_RUN_CORVEX, "&Analysis/C&orvex", "&Run"},
        {ID_RUN_CHEVRON, "&Analysis", "Run &Chevron"},
        {ID_BOUNDARIES, "&Analysis/Ad&vanced", "&Boundaries"},
        {ID_CHEVRON_SUMMARY, "&View/C&hevron Results", "&Summary"},
        {ID_CORVEX_V_VERTICAL_STRESS, "&View/Plot C&orvex Results/&Vertical Sections",
         "&Compressive (Vertical ) stresses"},
        {ID_CORVEX_H_TANGENTIAL_STRESS, "&View/Plot C&orvex Results/&Horizontal Sections", "Ta&ngential stresses"},
        {ID_CHEVRON_V_BULK_STRESS, "&View/Plot Chevron Res&ults/&Vertical Sections", "&Bulk stresses"},
        {ID_CHEVRON_H_VERTICAL_STRAIN, "&View/Plot Chevron Res&ults/&Horizontal Sections",
         "C&ompressive (Vertical) strains"},
        {ID_NEXT, "&View", "&Next"},
    };
    for (const MenuCase& m : menus) {
        const CorvexCommandRow* row = FindCorvexCommand(m.id);
        ASSERT_NE(row, nullptr) << m.id;
        EXPECT_EQ(row->menu, m.menu) << m.id;
        EXPECT_EQ(row->label, m.label) << m.id;
    }
    // The plots in menu order: finite-element vertical, then horizontal
    // sections; then the layered-elastic horizontal, then vertical ones.
    std::vector<int> plotOrder;
    for (const CorvexCommandRow& row : CorvexCommands())
        if (FindResultPlotCommand(row.id)) plotOrder.push_back(FindResultPlotCommand(row.id)->kind);
    ASSERT_EQ(plotOrder.size(), 34u);
    for (std::size_t i = 0; i < plotOrder.size(); ++i) EXPECT_EQ(plotOrder[i], static_cast<int>(i) + 2);
}

TEST(CorvexCommandTable, SectionCountsFollowTheDirection) {
    const CCorvexDocData d = analysis_test::ThreeLayerDoc();
    for (const ResultPlotKind& k : ResultPlotKinds()) EXPECT_EQ(SectionCount(d, k.kind), k.horizontal ? 3 : 2);
    EXPECT_EQ(SectionCount(d, kPlotMesh), 1);
}

// The data sheet's OK on a document: the mesh is made on the first OK and
// when the layer count grows, flag 8 follows the stack.
TEST(CorvexDataSheetOk, MeshAndChevronFlagOutcomes) {
    struct Case {
        const char* what;
        bool confirmedBefore;
        int newLayers;
        int typeOfLast;  // material type of the last layer
        bool expectRegenerated;
        bool expectChevron;
    };
    const Case cases[] = {
        {"first OK, three linear layers", false, 3, 0, true, true},
        {"first OK, granular last layer", false, 3, 1, true, false},
        {"confirmed, same count", true, 3, 0, false, true},
        {"confirmed, a fourth layer", true, 4, 0, true, true},
        {"confirmed, five linear layers", true, 5, 0, true, true},
        {"confirmed, six linear layers", true, 6, 0, true, false},
        {"confirmed, fewer layers", true, 2, 0, false, true},
        {"confirmed, cohesive last layer", true, 3, 2, false, false},
    };
    for (const Case& c : cases) {
        CCorvexDocData d = analysis_test::ThreeLayerDoc();
        d.m_flags = c.confirmedBefore ? static_cast<std::uint32_t>(kFlagAccepted) : 0u;
        const int oldZones[4] = {d.m_zoneElements[0], d.m_zoneElements[1], d.m_zoneElements[2], d.m_zoneElements[3]};
        CorvexDataSheet sheet(d);
        EXPECT_EQ(sheet.RunsAsWizard(), !c.confirmedBefore);
        EXPECT_EQ(sheet.Pages().size(), 4u);
        sheet.m_layer.m_material.m_layerCount = c.newLayers;
        sheet.m_layer.m_material.SetDefaults(0);
        for (int i = 0; i < c.newLayers; ++i) sheet.m_layer.m_material.m_materialType[i] = 0;
        sheet.m_layer.m_material.m_materialType[c.newLayers - 1] = c.typeOfLast;
        sheet.Apply(d);
        EXPECT_TRUE(d.m_flags & kFlagAccepted) << c.what;
        EXPECT_EQ((d.m_flags & kCorvexFlagChevronAllowed) != 0, c.expectChevron) << c.what;
        EXPECT_EQ(d.m_material.m_layerCount, c.newLayers) << c.what;
        if (!c.confirmedBefore) {
            // Every count from the default rules (the last layer at least 10).
            EXPECT_GE(d.m_layerElements[c.newLayers - 1], 10) << c.what;
            EXPECT_NE(d.m_zoneElements[3], oldZones[3]) << c.what;
        } else if (c.expectRegenerated) {
            // Old layers and zones keep their counts; the new ones get defaults.
            EXPECT_EQ(d.m_layerElements[0], 2) << c.what;
            EXPECT_EQ(d.m_layerElements[1], 3) << c.what;
            EXPECT_EQ(d.m_layerElements[2], 4) << c.what;
            EXPECT_GE(d.m_layerElements[c.newLayers - 1], 10) << c.what;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(d.m_zoneElements[k], oldZones[k]) << c.what;
        } else {
            EXPECT_EQ(d.m_layerElements[0], 2) << c.what;
            EXPECT_EQ(d.m_layerElements[1], 3) << c.what;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(d.m_zoneElements[k], oldZones[k]) << c.what;
        }
        // The derived values follow the new stack.
        int sum = 0;
        for (int i = 0; i < c.newLayers; ++i) sum += d.m_layerElements[i];
        EXPECT_EQ(d.m_verticalRows, sum + 2 * c.newLayers) << c.what;
    }
}

TEST(CorvexDataSheetOk, PagesCarryTheDocumentsValuesBack) {
    CCorvexDocData d = analysis_test::ThreeLayerDoc();
    d.m_route = "US 59";
    d.m_flags |= kCorvexFlagBoundaryPage;
    CorvexDataSheet sheet(d);
    ASSERT_EQ(sheet.Pages().size(), 5u);  // the Boundary page while flag 0x20 is set
    EXPECT_EQ(sheet.m_title.m_route, "US 59");
    EXPECT_EQ(sheet.m_state.m_layerBottom[1], 12.0f);
    sheet.m_performance.m_wheelLoad = 12000;
    sheet.m_sections.m_nV = 3;
    sheet.m_sections.m_radius[2] = 30;
    sheet.m_boundary.m_bottomType = CCorvexDocData::kBottomRigid;
    sheet.m_title.m_route = "IH 35";
    sheet.Apply(d);
    EXPECT_EQ(d.m_route, "IH 35");
    EXPECT_EQ(d.m_wheelLoad, 12000);
    EXPECT_EQ(d.m_nVertical, 3);
    EXPECT_EQ(d.m_sectionRadius[2], 30);
    EXPECT_EQ(d.m_bottomType, CCorvexDocData::kBottomRigid);
    EXPECT_NEAR(d.m_contactRadius, std::sqrt(12000 / (85 * 3.141592654)), 1e-4);  // derived again

    // A thickness change pending a section reset leaves one section at 0.
    CorvexDataSheet again(d);
    again.m_state.m_resetFlags = CLayerSheetState::kResetSections;
    again.Apply(d);
    EXPECT_EQ(d.m_nHorizontal, 1);
    EXPECT_EQ(d.m_sectionDepth[0], 0.0f);
}

// The mesh-size limits: 120 across and 80 down pass, one more does not.
TEST(CorvexRunChecks, MeshSizeLimits) {
    struct Case {
        int lastZone;      // zones 10, 10, 10 and this
        int lastLayer;     // layers 2, 3 and this
        const char* text;  // the message, or null
    };
    const char* across =
        "No. of elements in the horizontal direction must be less than 120.\nReduce distance to lateral boundary or "
        "specify coaser elements.";
    const char* down =
        "No. of elements in the vertical direction must be less than 80.\nReduce depth of roadbed soil or specify "
        "coaser elements.";
    const Case cases[] = {{90, 75, nullptr}, {91, 75, across}, {90, 76, down}, {91, 76, across}};
    for (const Case& c : cases) {
        CCorvexDocData d = analysis_test::ThreeLayerDoc();
        d.m_zoneElements[0] = d.m_zoneElements[1] = d.m_zoneElements[2] = 10;
        d.m_zoneElements[3] = c.lastZone;
        d.m_layerElements[2] = c.lastLayer;
        MessageRecorder messages;
        if (c.text) messages.Expect(c.text, "Run time error");
        EXPECT_EQ(CheckMeshSize(d), c.text == nullptr);
    }
}

TEST(CorvexRunChecks, SectionsTheSolverCannotTake) {
    struct Case {
        const char* what;
        void (*change)(CCorvexDocData&);
        const char* part;  // part of the message, or null
    };
    const Case cases[] = {
        {"as built", [](CCorvexDocData&) {}, nullptr},
        {"horizontal section just above the bottom", [](CCorvexDocData& d) { d.m_sectionDepth[2] = 51.9f; }, nullptr},
        {"horizontal section on the bottom", [](CCorvexDocData& d) { d.m_sectionDepth[2] = 52; },
         "Horizontal section 3 at a depth of 52.00 in."},
        {"horizontal section below", [](CCorvexDocData& d) { d.m_sectionDepth[0] = 60; }, "Horizontal section 1"},
        {"negative depth", [](CCorvexDocData& d) { d.m_sectionDepth[1] = -1; }, "Horizontal section 2"},
        {"vertical section at N a", [](CCorvexDocData& d) { d.m_sectionRadius[1] = d.m_lateralExtent; },
         "Vertical section 2"},
        {"vertical section beyond", [](CCorvexDocData& d) { d.m_sectionRadius[0] = 1000; }, "Vertical section 1"},
        {"no horizontal section", [](CCorvexDocData& d) { d.m_nHorizontal = 0; }, "horizontal sections"},
        {"eleven vertical sections", [](CCorvexDocData& d) { d.m_nVertical = 11; }, "vertical sections"},
    };
    for (const Case& c : cases) {
        CCorvexDocData d = analysis_test::ThreeLayerDoc();
        c.change(d);
        const std::string problem = CorvexSectionProblem(d);
        if (c.part)
            EXPECT_NE(problem.find(c.part), std::string::npos) << c.what << ": " << problem;
        else
            EXPECT_EQ(problem, "") << c.what;
    }
}

// The run against the stand-in program.
class Host : public CorvexCommandHost {
public:
    explicit Host(const std::string& path) : doc(analysis_test::ThreeLayerDoc(path)) {}
    CCorvexDocData& Data() override { return doc; }
    bool IsModified() const override { return modified; }
    void SetModified() override { modified = true; }
    bool SaveDocument() override {
        ++saves;
        if (doc.PathName().empty()) return false;
        modified = false;
        return saveWorks;
    }
    bool RevertDocument() override {
        ++reverts;
        modified = false;
        return true;
    }
    bool SaveToPath() override {
        ++saves;
        if (!saveWorks) return false;
        std::ofstream(doc.PathName()) << "med";
        modified = false;
        return true;
    }
    CCorvexDocData doc;
    bool modified = false;
    bool saveWorks = true;
    int saves = 0, reverts = 0;
};

struct RunCase {
    const char* mode;
    CorvexCommandOutcome outcome;
    bool results;
    const char* message;  // after a run without results
};

TEST(CorvexRun, ResultsOnlyForStatusZeroAndFreshFiles) {
    const RunCase cases[] = {
        {"ok", CorvexCommandOutcome::Completed, true, ""},
        {"fail", CorvexCommandOutcome::NoResults, false,
         "Corvex analysis did not complete.\nThe corvex program ended with exit status 1, so no results are "
         "recorded."},
        {"partial", CorvexCommandOutcome::NoResults, false,
         "Corvex analysis did not complete.\nNot all result files were written, so no results are recorded."},
        {"status3", CorvexCommandOutcome::NoResults, false,
         "Corvex analysis did not complete.\nThe corvex program ended with exit status 3, so no results are "
         "recorded."},
        // Killed after it wrote its files: said so, not "no new result files".
        {"killed", CorvexCommandOutcome::NoResults, false,
         "Corvex analysis did not complete.\nThe corvex program was stopped by signal 9 (Killed), so no "
         "results are recorded."},
    };
    for (const bool earlier : {true, false}) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(earlier ? "with the earlier results there" : "without results");
            zk::test::ScratchDir dir;
            Host host(dir.Path() + "/pave.med");
            std::ofstream(dir.Path() + "/fake_mode") << c.mode;
            // Files of an earlier run do not count for this one; while they
            // are there after a run that did not end well, they are still
            // the document's results.
            if (earlier) {
                host.doc.m_flags |= kFlagResults;
                for (const char* ext : {".cxo", ".rplt", ".vplt"}) std::ofstream(dir.Path() + "/pave" + ext) << "old";
            }
            MessageRecorder messages;
            if (!c.results)
                messages.Expect(std::string(c.message) + (earlier ? "\nThe results of the last run are kept." : ""),
                                "Run time error");
            EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), c.outcome) << c.mode;
            messages.Verify();
            EXPECT_EQ((host.doc.m_flags & kFlagResults) != 0, c.results || earlier) << c.mode;
            EXPECT_FALSE(host.modified) << c.mode;  // saved after the run
        }
    }
}

TEST(CorvexRun, MissingProgramKeepsTheResultsThatAreThere) {
    for (const bool filesThere : {true, false}) {
        SCOPED_TRACE(filesThere ? "earlier results there" : "earlier results gone");
        zk::test::ScratchDir dir;
        Host host(dir.Path() + "/pave.med");
        host.doc.m_flags |= kFlagResults;
        if (filesThere)
            for (const char* ext : {".cxo", ".rplt", ".vplt"}) std::ofstream(dir.Path() + "/pave" + ext) << "old";
        MessageRecorder messages;
        messages.Expect("Unable to perform Corvex analysis.\nPlease ensure that the corvex program exists.",
                        "Run time error");
        EXPECT_EQ(RunCorvexCommand(host, dir.Path() + "/nowhere"), CorvexCommandOutcome::LaunchFailed);
        EXPECT_EQ((host.doc.m_flags & kFlagResults) != 0, filesThere);
        EXPECT_FALSE(host.modified);
        EXPECT_GE(host.saves, filesThere ? 1 : 2);
    }
}

// A run refused before the program starts (a save that fails) keeps what
// the document claims: its results are still current.
TEST(CorvexRun, ARefusedRunKeepsTheResultsFlag) {
    zk::test::ScratchDir dir;
    Host host(dir.Path() + "/pave.med");
    host.doc.m_flags |= kFlagResults;
    for (const char* ext : {".cxo", ".rplt", ".vplt"}) std::ofstream(dir.Path() + "/pave" + ext) << "old";
    host.saveWorks = false;
    MessageRecorder messages;
    EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), CorvexCommandOutcome::Refused);
    EXPECT_TRUE(host.doc.m_flags & kFlagResults);
    EXPECT_FALSE(host.modified);
}

// A document string the program could not write into its input file is
// refused, named, before anything is saved or started; the results of the
// last run and their flag stay.
TEST(CorvexRun, AStringThatWouldBreakTheInputFileIsRefusedBeforeAnything) {
    zk::test::ScratchDir dir;
    Host host(dir.Path() + "/pave.med");
    host.doc.m_flags |= kFlagResults;
    host.doc.m_material.m_name[2] = "Sub\ngrade";
    for (const char* ext : {".cxo", ".rplt", ".vplt"}) std::ofstream(dir.Path() + "/pave" + ext) << "old";
    std::ofstream(dir.Path() + "/fake_mode") << "ok";
    MessageRecorder messages;
    messages.Expect("The name of layer 3 holds a line break or another control character, which no input file of a "
                    "run can take.\nChange it, then run again.",
                    "Run time error");
    EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), CorvexCommandOutcome::Refused);
    messages.Verify();
    EXPECT_EQ(host.saves, 0);
    EXPECT_TRUE(host.doc.m_flags & kFlagResults);
    for (const char* ext : {".cxo", ".rplt", ".vplt"}) EXPECT_EQ(zk::test::ReadFile(dir.Path() + "/pave" + ext), "old");
}

TEST(CorvexRun, ReminderAndRefusals) {
    {
        // A new document answered No: nothing runs.
        Host host("");
        host.modified = true;
        MessageRecorder messages;
        messages.Expect("Save data?\nClick No to discard modified data.", "Reminder", MsgResult::No);
        messages.Expect("This is a new file which must be saved before performing Corvex analysis.", "Error");
        EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), CorvexCommandOutcome::Refused);
        EXPECT_EQ(host.saves, 0);
    }
    {
        // Cancel at the reminder.
        zk::test::ScratchDir dir;
        Host host(dir.Path() + "/pave.med");
        host.modified = true;
        MessageRecorder messages;
        messages.Expect("Save data?\nClick No to discard modified data.", "Reminder", MsgResult::Cancel);
        EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), CorvexCommandOutcome::Refused);
        EXPECT_EQ(host.saves, 0);
    }
    {
        // A save that fails stops the run before the program starts.
        zk::test::ScratchDir dir;
        Host host(dir.Path() + "/pave.med");
        std::ofstream(dir.Path() + "/fake_mode") << "ok";
        host.saveWorks = false;
        MessageRecorder messages;
        EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), CorvexCommandOutcome::Refused);
        std::ifstream report(dir.Path() + "/pave.cxo");
        EXPECT_FALSE(report.good());
    }
    {
        // A mesh too wide: refused before anything else.
        zk::test::ScratchDir dir;
        Host host(dir.Path() + "/pave.med");
        host.modified = true;
        host.doc.m_zoneElements[3] = 200;
        MessageRecorder messages;
        messages.ExpectContaining("must be less than 120", "Run time error");
        EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), CorvexCommandOutcome::Refused);
        EXPECT_EQ(host.saves, 0);
    }
    {
        // A section below the model: refused with the section named.
        zk::test::ScratchDir dir;
        Host host(dir.Path() + "/pave.med");
        host.doc.m_sectionDepth[1] = 99;
        MessageRecorder messages;
        messages.ExpectContaining("Horizontal section 2", "Input error");
        EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), CorvexCommandOutcome::Refused);
    }
    {
        // Yes at the reminder saves, then runs.
        zk::test::ScratchDir dir;
        Host host(dir.Path() + "/pave.med");
        host.modified = true;
        std::ofstream(dir.Path() + "/fake_mode") << "ok";
        MessageRecorder messages;
        messages.Expect("Save data?\nClick No to discard modified data.", "Reminder", MsgResult::Yes);
        EXPECT_EQ(RunCorvexCommand(host, FAKE_CORVEX_DIR), CorvexCommandOutcome::Completed);
        EXPECT_TRUE(host.doc.m_flags & kFlagResults);
    }
}

}  // namespace

namespace {

TEST(CorvexUnits, SwitchingTwiceConvertsOnce) {
    CCorvexDocData d = analysis_test::ThreeLayerDoc();
    EXPECT_TRUE(SwitchUnits(d, true));
    EXPECT_TRUE(d.IsSI());
    const float load = d.m_wheelLoad;
    EXPECT_NEAR(load, 9000 * 4.448222, 0.01);
    EXPECT_FALSE(SwitchUnits(d, true));
    EXPECT_EQ(d.m_wheelLoad, load);
    EXPECT_NEAR(d.m_contactRadius, 147.5, 0.05);
    EXPECT_TRUE(SwitchUnits(d, false));
    EXPECT_NEAR(d.m_wheelLoad, 9000, 0.01);
    EXPECT_FALSE(d.IsSI());
}

// Choosing a plot whose file is missing or of another mesh: the message,
// and the results flag of that analysis to clear; the mesh needs no file.
TEST(CorvexPlotChoice, FilesCheckedWhenAPlotIsChosen) {
    zk::test::ScratchDir dir;
    CCorvexDocData d = analysis_test::ThreeLayerDoc(dir.Path() + "/p.med");
    EXPECT_TRUE(zk::analysis::CheckPlotChoice(d, zk::analysis::kPlotMesh).ok);
    zk::analysis::PlotChoice c = zk::analysis::CheckPlotChoice(d, 20);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.message, "Plot data file does not exist.\nPlease run Chevron again.");
    EXPECT_EQ(c.clearFlag, static_cast<std::uint32_t>(kCorvexFlagChevronResults));
    c = zk::analysis::CheckPlotChoice(d, 5);
    EXPECT_EQ(c.message, "Plot data file does not exist.\nPlease run Corvex again.");
    EXPECT_EQ(c.clearFlag, static_cast<std::uint32_t>(kFlagResults));
    std::ofstream(d.ResultPath(".vplt")) << "1 2 3\n";
    c = zk::analysis::CheckPlotChoice(d, 5);
    EXPECT_FALSE(c.ok);
    EXPECT_NE(c.message.find("does not match"), std::string::npos);
}

}  // namespace
