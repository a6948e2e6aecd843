// The analysis view's commands driven as a user would, with scripted
// dialogs instead of windows: the data sheet, Run Chevron through the real
// library, the plots and their sections, a plot whose file is gone, Save
// As, the units, Boundaries and the text browser.
#include "app/analysis/commands/corvex_view_model.h"
#include "app/analysis/pages/corvex_data_sheet.h"
#include "app/analysis/plots/corvex_picture.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/core/commands/command_ids.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/app/analysis/analysis_test_docs.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace zk::analysis;
using namespace zk::ids;
using zk::MsgResult;
using zk::test::MessageRecorder;

class Host : public CorvexViewHost {
public:
    CCorvexDocData doc;
    bool modified = false;
    int redraws = 0, reverts = 0;
    std::string savePath;            // what the Save As dialog answers
    std::vector<std::string> shown;  // text files opened
    bool browserWorks = true;
    std::function<void(CorvexDataSheet&)> sheetEdits;  // what the user types; null: Cancel

    CCorvexDocData& Data() override { return doc; }
    bool IsModified() const override { return modified; }
    void SetModified() override { modified = true; }
    bool SaveDocument() override { return SaveTo(doc.PathName()); }
    bool RevertDocument() override {
        ++reverts;
        modified = false;
        return true;
    }
    bool SaveToPath() override { return SaveTo(doc.PathName()); }
    void Redraw() override { ++redraws; }
    bool RunDataSheet(CCorvexDocData& d) override {
        if (!sheetEdits) return false;
        CorvexDataSheet sheet(d);
        sheetEdits(sheet);
        sheet.Apply(d);
        return true;
    }
    bool RunMeshDialog(CCorvexDocData&) override { return false; }
    bool SaveTo(const std::string& path) {
        if (path.empty()) return false;
        doc.SetPathName(path);
        zk::Archive ar = zk::Archive::ForStoring();
        doc.Serialize(ar);
        if (!zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size(), nullptr)) return false;
        modified = false;
        return true;
    }
    bool ShowTextFile(const std::string& path) override {
        shown.push_back(path);
        return browserWorks;
    }
    std::vector<std::string> LibraryDirectories() override { return {ZELKOR_BIN_DIR}; }
    std::vector<std::string> asked;  // the filters of the file dialogs shown (all cancelled)
    bool ChooseFile(const zk::imports::ImportFileSpec& dialog, std::string*) override {
        asked.push_back(dialog.filter);
        return false;
    }
    bool ChooseModuli(const std::string&, CRendalMaterialData&, int) override { return false; }
};

int CommandOf(int kind) {
    for (const ResultPlotKind& k : ResultPlotKinds())
        if (k.kind == kind) return k.command;
    return 0;
}

TEST(CorvexViewCommands, NewDocumentThroughTheDataSheetToChevronPlots) {
    zk::test::ScratchDir dir;
    Host host;
    host.doc.SetDefaults();
    host.doc.InitNew("Untitled1");
    CorvexViewModel view(&host);
    MessageRecorder messages;

    // A new document reaches only what needs no data sheet.
    EXPECT_FALSE(view.Enabled(ID_RUN_CHEVRON));
    EXPECT_FALSE(view.Execute(ID_RUN_CHEVRON));
    EXPECT_FALSE(view.Enabled(ID_PLOT_MESH));

    // Cancel changes nothing.
    EXPECT_TRUE(view.Execute(ID_DATA));
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.doc.m_flags & kFlagAccepted, 0u);

    // Three linear layers through the sheet.
    host.sheetEdits = [](CorvexDataSheet& s) {
        s.m_layer.m_material.m_layerCount = 3;
        s.m_layer.m_material.SetDefaults(0);
        s.m_sections.m_nH = 2;
        s.m_sections.m_depth[1] = 5;
        s.m_sections.m_nV = 2;
        s.m_sections.m_radius[1] = 10;
    };
    EXPECT_TRUE(view.Execute(ID_DATA));
    EXPECT_TRUE(host.modified);
    EXPECT_TRUE(view.Enabled(ID_RUN_CHEVRON));
    EXPECT_TRUE(view.Enabled(ID_RUN_CORVEX));
    EXPECT_TRUE(view.Enabled(ID_PLOT_MESH));
    EXPECT_FALSE(view.Enabled(CommandOf(18)));

    // Run Chevron: the reminder, the save, the run through the library.
    host.savePath = dir.Path() + "/journey.med";
    messages.Expect("Save data?\nClick No to discard modified data.", "Reminder", MsgResult::Yes);
    messages.Expect("Chevron analysis completed.", "Finished");
    host.doc.SetPathName(host.savePath);  // the Save As the reminder leads to
    EXPECT_TRUE(view.Execute(ID_RUN_CHEVRON));
    messages.Verify();
    ASSERT_TRUE(host.doc.m_flags & kCorvexFlagChevronResults);
    EXPECT_TRUE(view.Enabled(CommandOf(18)));
    EXPECT_FALSE(view.Enabled(CommandOf(2)));

    // A horizontal Chevron plot: section 1 of 2, Next, then the end.
    EXPECT_TRUE(view.Execute(CommandOf(18)));
    EXPECT_EQ(view.State().plotKind, 18);
    EXPECT_EQ(view.State().sectionCount, 2);
    EXPECT_FALSE(view.Enabled(ID_PREVIOUS));
    EXPECT_TRUE(view.Execute(ID_NEXT));
    EXPECT_EQ(view.State().section, 2);
    EXPECT_FALSE(view.Execute(ID_NEXT));
    EXPECT_TRUE(SomethingPlotted(view.Flags(), view.CommandState()));  // Edit > Copy, the base view's

    // The text browser on the Chevron report.
    EXPECT_TRUE(view.Execute(ID_CHEVRON_OUTPUT));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], dir.Path() + "/journey.cvo");
    host.browserWorks = false;
    messages.Expect(view_text::kNoBrowser, "Run time error");
    EXPECT_TRUE(view.Execute(ID_CHEVRON_SUMMARY));
    messages.Verify();

    // The plot file gone: the plot is refused with the message, the results
    // flag cleared, nothing plotted.
    std::remove((dir.Path() + "/journey.cplt").c_str());
    messages.Expect("Plot data file does not exist.\nPlease run Chevron again.", "Error");
    EXPECT_TRUE(view.Execute(CommandOf(27)));
    messages.Verify();
    EXPECT_EQ(view.State().plotKind, kPlotNothing);
    EXPECT_EQ(host.doc.m_flags & kCorvexFlagChevronResults, 0u);
    EXPECT_FALSE(view.Enabled(CommandOf(27)));
}

// A result plot shows the run's results only while they belong to the
// document: the data sheet closed with OK and nothing a run reads changed
// keeps them; a modulus changed leaves the document without them, and the
// plot on screen says so instead of drawing the old run.
TEST(CorvexViewCommands, ResultPlotsGoWithTheDataTheyCameFrom) {
    zk::test::ScratchDir dir;
    Host host;
    host.doc = analysis_test::ThreeLayerDoc(dir.Path() + "/stale.med");
    ASSERT_TRUE(host.SaveTo(host.doc.PathName()));
    CorvexViewModel view(&host);
    MessageRecorder messages;
    messages.Expect("Chevron analysis completed.", "Finished");
    ASSERT_TRUE(view.Execute(ID_RUN_CHEVRON));
    messages.Verify();
    ASSERT_TRUE(host.doc.m_flags & kCorvexFlagChevronResults);
    ASSERT_TRUE(view.Execute(CommandOf(23)));
    zk::plot::Model m;
    ASSERT_TRUE(BuildCorvexPlot(host.doc, view.State(), false, &m));
    EXPECT_TRUE(m.hasAxes);

    host.sheetEdits = [](CorvexDataSheet& s) { s.m_title.m_route = "FM 1960"; };
    const int redraws = host.redraws;
    EXPECT_TRUE(view.Execute(ID_DATA));
    EXPECT_GT(host.redraws, redraws);
    EXPECT_TRUE(host.doc.m_flags & kCorvexFlagChevronResults);
    ASSERT_TRUE(BuildCorvexPlot(host.doc, view.State(), false, &m));
    EXPECT_TRUE(m.hasAxes);

    host.sheetEdits = [](CorvexDataSheet& s) { s.m_layer.m_material.m_modulus[1] *= 2; };
    EXPECT_TRUE(view.Execute(ID_DATA));
    EXPECT_EQ(host.doc.m_flags & kCorvexFlagChevronResults, 0u);
    EXPECT_EQ(view.State().plotKind, 23);
    EXPECT_TRUE(DrawsPlotModel(host.doc, 23));
    ASSERT_TRUE(BuildCorvexPlot(host.doc, view.State(), false, &m));
    EXPECT_FALSE(m.hasAxes);
    EXPECT_EQ(m.note, kNoChevronResults);
    EXPECT_FALSE(view.Enabled(CommandOf(23)));
}

TEST(CorvexViewCommands, UnitsBoundariesAndUndo) {
    zk::test::ScratchDir dir;
    Host host;
    host.doc = analysis_test::ThreeLayerDoc(dir.Path() + "/u.med");
    CorvexViewModel view(&host);
    MessageRecorder messages;
    EXPECT_TRUE(view.Checked(ID_UNITS_ENGLISH));
    EXPECT_TRUE(view.Execute(ID_UNITS_SI));
    EXPECT_TRUE(view.Checked(ID_UNITS_SI));
    const float load = host.doc.m_wheelLoad;
    EXPECT_TRUE(view.Execute(ID_UNITS_SI));
    EXPECT_EQ(host.doc.m_wheelLoad, load);  // converted once

    EXPECT_FALSE(view.Checked(ID_BOUNDARIES));
    EXPECT_TRUE(view.Execute(ID_BOUNDARIES));
    EXPECT_TRUE(view.Checked(ID_BOUNDARIES));

    EXPECT_TRUE(host.modified);
    EXPECT_TRUE(view.Enabled(ID_EDIT_UNDO));
    EXPECT_TRUE(view.Execute(ID_EDIT_UNDO));
    EXPECT_EQ(host.reverts, 1);
    EXPECT_FALSE(view.Enabled(ID_EDIT_UNDO));
}

// Each import command asks for a file of its own kind; a cancelled dialog
// changes nothing.
TEST(CorvexViewCommands, EachImportAsksForItsKindsFile) {
    zk::test::ScratchDir dir;
    Host host;
    host.doc = analysis_test::ThreeLayerDoc(dir.Path() + "/i.med");
    const CCorvexDocData before = host.doc;
    CorvexViewModel view(&host);
    struct Case {
        int id;
        const char* pattern;
    };
    const Case cases[] = {
        {ID_IMPORT_AASHTO, "*.asd"},
        {ID_IMPORT_BACKCALC, "*.bkd"},
        {ID_IMPORT_DESIGN, "*.mdd"},
    };
    for (const Case& c : cases) {
        host.asked.clear();
        EXPECT_TRUE(view.Execute(c.id)) << c.id;
        ASSERT_EQ(host.asked.size(), 1u) << c.id;
        EXPECT_NE(host.asked[0].find(c.pattern), std::string::npos) << host.asked[0];
    }
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.doc.m_material.m_layerCount, before.m_material.m_layerCount);
    EXPECT_EQ(host.doc.m_flags, before.m_flags);
}

// Without a document the view model runs nothing.
TEST(CorvexViewCommands, NothingRunsWithoutADocument) {
    CorvexViewModel view;
    EXPECT_FALSE(view.Execute(ID_DATA));
    EXPECT_FALSE(view.Execute(ID_IMPORT_AASHTO));
    EXPECT_FALSE(view.Enabled(ID_RUN_CHEVRON));
}

}  // namespace
