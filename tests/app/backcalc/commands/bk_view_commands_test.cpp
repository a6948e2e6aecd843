// The Backcalculation view's handlers over a stand-in for the windows: what
// each asks of them, and what it leaves in the document and the view.
#include "app/backcalc/commands/bk_view_commands.h"
#include "app/backcalc/commands/bk_commands.h"
#include "app/backcalc/pages/deletion_dlgs.h"
#include "app/backcalc/pages/rendal_data_sheet.h"
#include "app/backcalc/run/rendal_run.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/logic/zelk_profile.h"
#include "tests/app/backcalc/commands/view_fixture.h"
#include "tests/app/core/model/plt_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using M = BkPlotMode;

// Records what the handlers ask of the windows and answers from its fields.
class FakeWindows : public BkCommandHost {
public:
    // The document belongs to the fake. The handlers get its address through Data(), or null once
    // a test clears hasDocument.
    CRendalDocData doc;
    bool hasDocument = true;
    int modified = 0, redrawn = 0;
    // Steps put off until after the paint are stored here and not run. A test can first check that
    // nothing was said during the paint, and then call the step itself.
    std::vector<std::function<void()>> afterPaint;
    bool dialogAnswer = true;  // what every dialog is closed with (OK / Cancel)
    // This stays -1 until the Delete Reading dialog is shown, so a test can tell a location that
    // was offered from a dialog that did not open.
    int deleteReadingLocation = -1;
    std::string chosenFile;  // what the file chooser gives (empty: cancelled)
    std::vector<std::string> choosers, shownFiles;
    bool browserStarts = true;
    // Run requests are only recorded: no analysis is started, and the tests read the request's
    // fields.
    std::vector<RendalRunRequest> runs;
    // With no spline by default, a basin plot takes the path of the missing library, which two of
    // the tests below rely on.
    cbsplProc spline = nullptr;
    int barFirst = 0, barLast = 0;
    // The calls are kept in order, one entry each, so a test can check both how often the bar was
    // switched and its latest state.
    std::vector<bool> enabledLocations;
    std::vector<std::pair<int, int>> shownLocations;

    CRendalDocData* Data() override { return hasDocument ? &doc : nullptr; }
    void Modified() override { ++modified; }
    void Redraw() override { ++redrawn; }
    void AfterPaint(std::function<void()> step) override { afterPaint.push_back(std::move(step)); }
    // This is set by the tests whose handlers read the settings. It is not owned, so the profile
    // has to outlive the commands that use it.
    CZelkProfile* profile = nullptr;
    int dataSheets = 0;

    CZelkProfile& Profile() override {
        // A handler that asks for the settings unexpectedly ends its test with this text instead
        // of a null dereference.
        if (!profile) throw std::logic_error("this test gives no profile");
        return *profile;
    }
    std::string ExeDirectory() override { return "/opt/zelkor"; }
    // What the user changes in a dialog closed with OK, besides the route.
    std::function<void(RendalDataSheet&)> sheetEdit;
    // This hook takes no arguments, so an edit reaches the document through what the lambda
    // captured. It serves the three dialogs that go through Answer().
    std::function<void()> dialogEdit;

    bool ShowDataSheet(RendalDataSheet& pages, std::uint32_t) override {
        ++dataSheets;
        // The route is typed even when the sheet is then cancelled. A handler that copied the
        // pages back in spite of Cancel would therefore be caught by the route.
        pages.m_title.m_route = "SH 6";  // what the user typed
        if (dialogAnswer && sheetEdit) sheetEdit(pages);
        return dialogAnswer;
    }
    // The edit runs before the answer is returned, as a user's changes come before OK. With Cancel
    // it is left out.
    bool Answer() {
        if (dialogAnswer && dialogEdit) dialogEdit();
        return dialogAnswer;
    }
    bool ShowDeflectionData(CDeflectionDataDlg&) override { return Answer(); }
    bool ShowDeleteReading(CDeleteReadingDlg& d) override {
        // The location is read before the dialog is answered, so it is recorded for Cancel as well
        // as for OK.
        deleteReadingLocation = d.m_location;
        return Answer();
    }
    bool ShowDiscardDeletion(CDiscardDeletionDlg&) override { return Answer(); }
    std::string ChooseFile(const std::string&, const std::string& filter) override {
        // The filter is recorded and the separate pattern ignored. The answer is chosenFile, which
        // is empty by default, so a test that sets nothing tests a cancelled chooser.
        choosers.push_back(filter);
        return chosenFile;
    }
    bool ShowTextFile(const std::string& path) override {
        shownFiles.push_back(path);
        return browserStarts;
    }
    void RunRendal(const RendalRunRequest& request) override { runs.push_back(request); }
    cbsplProc BasinSpline() override { return spline; }
    void Locations(int& first, int& last) override {
        first = barFirst;
        last = barLast;
    }
    void EnableLocations(bool enable) override { enabledLocations.push_back(enable); }
    void ResetLocations(int) override {}
    void ShowLocations(int first, int last) override { shownLocations.emplace_back(first, last); }
    std::vector<bool> focusedLocations;  // true: the end field
    void FocusLocation(bool end) override { focusedLocations.push_back(end); }
};

class BkCommands : public ::testing::Test {
protected:
    // The stations left by the defaults are cleared, so that AddLocations(n) on a new fixture
    // gives the indices 0 to n - 1.
    BkCommands() {
        w.doc.SetDefaults();
        w.doc.m_stationData.ClearStations();
    }
    void AddLocations(int n) {
        for (int k = 0; k < n; ++k)
            w.doc.m_stationData.AppendLocation(CTimeString("10:00:00"), 70, 100.0f * k, 9000, {20, 15, 11, 8, 6, 4, 2});
    }
    // Members are built in the order of their declaration, so the windows and the view state have
    // to stand before the commands, which are given both. Tests assign to state in place, and the
    // commands see the change.
    FakeWindows w;
    RendalViewState state;
    BkViewCommands commands{w, state};
};

TEST_F(BkCommands, UnitsSwitchOnceAndTheAdvancedItemsToggleTheirFlag) {
    commands.OnUnitsEnglish();  // already English: nothing changes
    EXPECT_EQ(w.modified, 0);
    EXPECT_EQ(w.redrawn, 0);
    commands.OnUnitsSI();
    EXPECT_NE(w.doc.m_flags & kFlagSI, 0u);
    EXPECT_EQ(w.modified, 1);
    EXPECT_EQ(w.redrawn, 1);

    struct Case {
        void (BkViewCommands::*handler)();
        std::uint32_t flag;
    } cases[] = {{&BkViewCommands::OnConvergenceControl, kFlagConvergence},
                 {&BkViewCommands::OnSeedModuli, kFlagSeedModuli},
                 {&BkViewCommands::OnDebugMode, kFlagDebugMode}};
    for (const Case& c : cases) {
        // The handlers are expected to flip their own bit and nothing else, which the exclusive or
        // checks on the whole flag word. The second call must restore the word exactly.
        const std::uint32_t before = w.doc.m_flags;
        (commands.*c.handler)();
        EXPECT_EQ(w.doc.m_flags, before ^ c.flag);
        (commands.*c.handler)();
        EXPECT_EQ(w.doc.m_flags, before);
    }
    // One change comes from the switch to SI and six from three handlers called twice each. The
    // request for English units at the start adds none.
    EXPECT_EQ(w.modified, 1 + 6);
}

TEST_F(BkCommands, RunAsksForTheViewsSegmentOrTheWholeRange) {
    AddLocations(12);
    struct Case {
        const char* what;
        RendalViewState view;
        int basinCode, first, last;
    } cases[] = {
        {"whole range", bk_test::View(M::IndividualBasin), kBasinIndividual, 0, 11},
        {"a segment", bk_test::View(M::IndividualBasin, 3, 7), kBasinIndividual, 3, 7},
        {"an end beyond the readings", bk_test::View(M::AverageBasin, 2, 40), kBasinAverage, 2, 11},
        {"representative", bk_test::View(M::RepresentativeBasin, 0, 5), kBasinRepresentative, 0, 5},
    };
    for (const Case& c : cases) {
        state = c.view;
        // This has to follow the assignment of the view, which would overwrite it.
        state.currentLocation = 4;
        w.runs.clear();
        commands.OnRunRendal();
        ASSERT_EQ(w.runs.size(), 1u) << c.what;
        EXPECT_EQ(w.runs[0].input.basinCode, c.basinCode) << c.what;
        EXPECT_EQ(w.runs[0].input.first, c.first) << c.what;
        // The end is cut to the last reading. With 12 locations the last index is 11, so the
        // segment 2 to 40 is run as 2 to 11, while 3 to 7 is passed on unchanged.
        EXPECT_EQ(w.runs[0].input.last, c.last) << c.what;
        // The current location goes into the request in each of the cases, not just the
        // representative one.
        EXPECT_EQ(w.runs[0].input.representative, 4) << c.what;
        EXPECT_TRUE(w.runs[0].programDirectory.empty()) << c.what;
    }
}

TEST_F(BkCommands, TheTextBrowserOpensTheFileOrSaysWhyNot) {
    zk::test::ScratchDir dir;
    w.doc.SetPathName(dir.File("road.bkd"));
    // The log is looked for in the program's folder and the report beside the document. Neither
    // file exists here, and the paths still go to the browser: unlike the summary, these two are
    // not checked first.
    commands.OnErrorLog();
    commands.OnOutput();
    EXPECT_EQ(w.shownFiles, (std::vector<std::string>{"/opt/zelkor/error.log", dir.File("road.bko")}));

    // No statistics: the summary says so and starts no browser.
    zk::test::MessageRecorder messages;
    messages.Expect(zk::bk::cmd_text::kNoSummary, zk::bk::cmd_text::kSummaryTitle);
    commands.OnSummary();
    // The count is still two, so the refused summary did not reach the browser. Once the
    // statistics file is written, the same command opens it.
    EXPECT_EQ(w.shownFiles.size(), 2u);
    dir.Write("road.bks", "statistics\n");
    commands.OnSummary();
    EXPECT_EQ(w.shownFiles.back(), dir.File("road.bks"));

    // From here the browser fails to start. The message depends on the command, so the log and the
    // report are each checked against their own text.
    w.browserStarts = false;
    messages.Expect(zk::bk::cmd_text::kBrowserErrorLog, zk::bk::cmd_text::kRunTimeError);
    commands.OnErrorLog();
    messages.Expect(zk::bk::cmd_text::kBrowserResults, zk::bk::cmd_text::kRunTimeError);
    commands.OnOutput();
    EXPECT_EQ(w.modified, 0);
}

TEST_F(BkCommands, DialogsChangeTheDocumentOnlyWhenClosedWithOk) {
    AddLocations(3);
    state = bk_test::View(M::IndividualBasin, 0, 2);
    state.currentLocation = 2;
    struct Case {
        const char* what;
        void (BkViewCommands::*handler)();
    } cases[] = {{"Deflection Data", &BkViewCommands::OnDeflectionData},
                 {"Delete readings", &BkViewCommands::OnDeleteReading},
                 {"Discard all deletions", &BkViewCommands::OnDiscardDeletion}};
    for (const Case& c : cases) {
        // The counters start again for each dialog. Cancel comes first and must leave both at
        // zero, so the single change and redraw seen afterwards belong to the OK.
        w.modified = w.redrawn = 0;
        w.dialogAnswer = false;
        (commands.*c.handler)();
        EXPECT_EQ(w.modified, 0) << c.what;
        EXPECT_EQ(w.redrawn, 0) << c.what;
        w.dialogAnswer = true;
        (commands.*c.handler)();
        EXPECT_EQ(w.modified, 1) << c.what;
        EXPECT_EQ(w.redrawn, 1) << c.what;
    }
    // The reading to delete is offered at the location drawn last.
    EXPECT_EQ(w.deleteReadingLocation, 2);
    // Typed readings claim deflection data.
    EXPECT_NE(w.doc.m_flags & kFlagDeflectionData, 0u);
}

TEST_F(BkCommands, TheDataSheetTakesItsPagesBackOnlyWithOk) {
    zk::test::ScratchDir dir;
    // The folder is declared before the profile and so is destroyed after it, which keeps the
    // settings file's place for as long as the profile lives.
    CZelkProfile profile(dir.File("zelkor.ini"));
    w.profile = &profile;
    w.dialogAnswer = false;
    commands.OnData();
    EXPECT_EQ(w.dataSheets, 1);
    // The fake typed the new route into the sheet before cancelling, so this shows that the
    // handler works on copies and drops them.
    EXPECT_NE(w.doc.m_route, "SH 6");
    EXPECT_EQ(w.modified, 0);
    w.dialogAnswer = true;
    commands.OnData();
    EXPECT_EQ(w.doc.m_route, "SH 6");
    EXPECT_NE(w.doc.m_flags & kFlagAccepted, 0u);
    EXPECT_EQ(w.modified, 1);
    EXPECT_EQ(w.redrawn, 0);  // the picture shows no data
    // The same OK now needs a redraw, because a data plot is on screen. The mode before this was
    // the plain picture.
    state = bk_test::View(M::Profile);
    commands.OnData();
    EXPECT_EQ(w.redrawn, 1);  // the profile is drawn from the data
}

// The results are of the data the run read. A dialog closed with OK that
// changed them (a modulus, a reading, a deletion) leaves the document
// without results, and a result plot on screen says so instead of showing
// the old run; one that changed nothing they come from (only the route, or
// nothing at all) keeps them.
TEST_F(BkCommands, ResultsGoWithTheDataTheyCameFrom) {
    zk::test::ScratchDir dir;
    CZelkProfile profile(dir.File("zelkor.ini"));
    w.profile = &profile;
    AddLocations(3);
    w.doc.SetPathName(dir.File("road.bkd"));
    w.doc.m_segmentFirst = 0;
    w.doc.m_segmentLast = 2;
    // The result file shares the document's folder and base name. Its three rows match the three
    // locations of the segment 0 to 2 set above.
    dir.Write("road.plt", bk_test::PlotFile(1, std::vector<std::vector<double>>(3, {300000, 30000, 10000})));
    struct Case {
        const char* what;
        void (BkViewCommands::*handler)();
        // The second argument is the open sheet for the Data command and null for the other
        // dialogs, whose edits go straight to the document.
        std::function<void(CRendalDocData&, RendalDataSheet*)> edit;  // null: nothing changed
        bool resultsKept;
    } cases[] = {
        {"data sheet, route only", &BkViewCommands::OnData, nullptr, true},
        {"data sheet, a modulus", &BkViewCommands::OnData,
         [](CRendalDocData&, RendalDataSheet* p) { p->m_layer.m_material.m_modulus[1] *= 2; }, false},
        {"deflection data unchanged", &BkViewCommands::OnDeflectionData, nullptr, true},
        {"deflection data, a reading",
         &BkViewCommands::OnDeflectionData,
         [](CRendalDocData& d, RendalDataSheet*) {
             d.m_stationData.m_loads[1] = 9500;
         },
         false},
        {"a reading deleted", &BkViewCommands::OnDeleteReading,
         [](CRendalDocData& d, RendalDataSheet*) { d.m_stationData.m_deletions.push_back({1, 1 << 3}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The results flag is set again for each case, since a case that changed the data has just
        // cleared it.
        w.doc.m_flags |= kFlagResults | kFlagAccepted | kFlagDeflectionData;
        state = bk_test::View(M::LayerModuli, 0, 2);
        // The plot must have axes before the dialog opens. Otherwise their absence afterwards
        // would prove nothing about the edit.
        ASSERT_TRUE(commands.CurrentPlot().plot.hasAxes);
        // Both hooks are cleared, so that an edit from the case before cannot run in a case that
        // is meant to change nothing.
        w.sheetEdit = nullptr;
        w.dialogEdit = nullptr;
        // The Data command shows the sheet and the others a plain dialog, so the handler decides
        // which hook carries the edit. A null edit leaves both empty.
        if (c.edit && c.handler == &BkViewCommands::OnData)
            w.sheetEdit = [&](RendalDataSheet& p) { c.edit(w.doc, &p); };
        else if (c.edit)
            w.dialogEdit = [&] { c.edit(w.doc, nullptr); };
        const int redrawn = w.redrawn;
        (commands.*c.handler)();
        EXPECT_EQ((w.doc.m_flags & kFlagResults) != 0, c.resultsKept);
        // A redraw is expected even where the results are kept. The test asks for at least one
        // more than before, not for an exact number.
        EXPECT_GT(w.redrawn, redrawn);
        // The Deflection Data dialog goes on to the basins; the others stay
        // on the result plot.
        if (state.mode == M::LayerModuli) {
            const BkPlot shown = commands.CurrentPlot();
            EXPECT_EQ(shown.plot.hasAxes, c.resultsKept);
            // The lack of results is told by a note in the picture itself. The plot's message
            // stays empty, so no message box is raised for it.
            EXPECT_EQ(shown.plot.note, c.resultsKept ? "" : zk::bk::plot_text::kNoResults);
            EXPECT_TRUE(shown.message.text.empty());
        }
        // The deletion added by a case is taken out again, so that the list is empty when the next
        // case starts.
        w.doc.m_stationData.m_deletions.clear();
    }
}

TEST_F(BkCommands, ImportDeflectionDataOffersTheTypesFilesOrSaysWhatIsMissing) {
    zk::test::ScratchDir dir;
    CZelkProfile profile(dir.File("zelkor.ini"));
    w.profile = &profile;
    zk::test::MessageRecorder messages;
    w.doc.m_stationData.m_fwdType = "Nobody's FWD";
    messages.Expect(zk::bk::cmd_text::kNoFwdTypeInfo, zk::bk::cmd_text::kRunTimeError);
    commands.OnImportDeflection();
    EXPECT_TRUE(w.choosers.empty());
    // The first message is checked off here, before the second half of the test, which expects
    // none.
    messages.Verify();

    // A registered type: its pattern goes to the chooser; cancelled, the
    // document stays as it was.
    const int n = profile.GetNoOfFWD();
    // The entries count from 0, so index n is the first free one and the types already there are
    // kept. The count is raised after the entry is filled in.
    profile.SetFWDType("Road FWD", n);
    profile.SetFWDDll("road.so", n);
    profile.SetFWDExtension("*.rd", n);
    profile.SetNoOfFWD(n + 1);
    w.doc.m_stationData.m_fwdType = "Road FWD";
    commands.OnImportDeflection();
    EXPECT_EQ(w.choosers, (std::vector<std::string>{"Road FWD (*.rd)|*.rd|All files (*.*)|*.*||"}));
    // The chooser gave no file, so the import stops there: no change is marked, no plot is chosen
    // and no file path is kept.
    EXPECT_EQ(w.modified, 0);
    EXPECT_EQ(state.mode, M::None);
    EXPECT_TRUE(w.doc.m_stationData.m_fwdFilePath.empty());
}

TEST_F(BkCommands, ALayerImportWithTheChooserCancelledChangesNothing) {
    const std::uint32_t flags = w.doc.m_flags;
    commands.OnImportAashto();
    commands.OnImportAnalysis();
    commands.OnImportDesign();
    // Three commands open the chooser once each. No profile is given in this test, so a handler
    // that asked for the settings before the file was chosen would throw.
    EXPECT_EQ(w.choosers.size(), 3u);
    EXPECT_EQ(w.modified, 0);
    EXPECT_EQ(w.redrawn, 0);
    EXPECT_EQ(w.doc.m_flags, flags);
}

TEST_F(BkCommands, LocationBarAndPagesMoveTheView) {
    AddLocations(12);
    state = bk_test::View(M::Profile);
    commands.OnIndividualBasins();
    EXPECT_EQ(state.mode, M::IndividualBasin);
    EXPECT_EQ(state.page, 1);
    // There is one page for each location, counted from 1. Two steps forward and one back lead
    // from page 1 over 2 and 3 to page 2.
    EXPECT_EQ(state.pageCount, 12);
    commands.OnNext();
    commands.OnNext();
    commands.OnPrevious();
    EXPECT_EQ(state.page, 2);
    commands.OnAverageBasin();
    EXPECT_EQ(state.mode, M::AverageBasin);
    commands.OnRepresentativeBasin();
    EXPECT_EQ(state.mode, M::RepresentativeBasin);
    // Each of the three basin commands closes the bar's fields once, even when they were closed
    // already.
    EXPECT_EQ(w.enabledLocations, (std::vector<bool>{false, false, false}));
    // Zoom reads the segment typed in the bar and enables it again.
    w.barFirst = 3;
    w.barLast = 7;
    commands.OnZoom();
    EXPECT_EQ(state.mode, M::Profile);
    EXPECT_EQ(state.first, 3);
    EXPECT_EQ(state.last, 7);
    EXPECT_TRUE(w.enabledLocations.back());
    // Moving about in the view is not a change to the document, so nothing here marks it as
    // modified.
    EXPECT_EQ(w.modified, 0);
}

// The keyboard's way into the bar's fields: open while a profile is shown
// or after Zoom, closed while a basin is, as the fields themselves are.
TEST_F(BkCommands, TheLocationFieldsTakeTheFocusWhileTheyAreOpen) {
    AddLocations(12);
    state = bk_test::View(M::Profile);
    EXPECT_TRUE(zk::bk::rules::LocationFields(state));
    commands.OnStartLocation();
    commands.OnEndLocation();
    EXPECT_EQ(w.focusedLocations, (std::vector<bool>{false, true}));
    commands.OnIndividualBasins();
    EXPECT_FALSE(state.locationsOpen);
    EXPECT_FALSE(zk::bk::rules::LocationFields(state));
    // The reason given for the closed fields has to name the command that opens them again.
    EXPECT_NE(zk::bk::why::LocationFields(state).find("Zoom In/Out"), std::string::npos);
    // Start and end may be the same: a segment of one location is enough for Zoom to open the
    // fields.
    w.barFirst = w.barLast = 4;
    commands.OnZoom();
    EXPECT_TRUE(state.locationsOpen);
    EXPECT_TRUE(zk::bk::rules::LocationFields(state));
    EXPECT_EQ(w.enabledLocations, (std::vector<bool>{false, true}));
    ShowNothing(state);  // the bar is hidden with the picture
    EXPECT_FALSE(zk::bk::rules::LocationFields(state));
}

TEST_F(BkCommands, ResultPlotsShowTheAnalysedSegment) {
    AddLocations(12);
    w.doc.m_flags |= kFlagResults;
    w.doc.m_segmentFirst = 1;
    w.doc.m_segmentLast = 11;
    w.doc.m_material.m_layerCount = 3;
    struct Case {
        void (BkViewCommands::*handler)();
        M mode;
        int pages;
    } cases[] = {{&BkViewCommands::OnModuliAllLayers, M::ModuliVariation, 1},
                 {&BkViewCommands::OnModuliSingleLayer, M::LayerModuli, 3},
                 {&BkViewCommands::OnCdfAcModulus, M::AcModulusCdf, 1},
                 {&BkViewCommands::OnCdfPeakDeflection, M::PeakDeflectionCdf, 1}};
    for (const Case& c : cases) {
        // The view starts on a segment of its own, 4 to 5, so the expected 1 to 11 can only have
        // come from the document's analysed segment.
        state = bk_test::View(M::IndividualBasin, 4, 5);
        (commands.*c.handler)();
        EXPECT_EQ(state.mode, c.mode);
        EXPECT_EQ(state.first, 1);
        EXPECT_EQ(state.last, 11);
        // The single-layer plot has one page for each of the three layers, and the other plots
        // have one page in all.
        EXPECT_EQ(state.pageCount, c.pages);
    }
}

TEST_F(BkCommands, ABasinWithoutTheSplineGoesBackToThePictureAndSaysSoAfterThePaint) {
    AddLocations(3);
    state = bk_test::View(M::IndividualBasin);
    zk::test::MessageRecorder messages;
    commands.CurrentPlot();
    // The mode is put back during the paint itself, so the redraw asked for later does not meet
    // the missing spline again.
    EXPECT_EQ(state.mode, M::None);
    EXPECT_EQ(messages.Count(), 0u);  // not inside the paint
    ASSERT_EQ(w.afterPaint.size(), 1u);
    messages.Expect("Unable to load Radixa.DLL", "Run time error");
    // The step is run by hand, as the window would do after its paint. It shows the message and
    // asks for one redraw.
    w.afterPaint[0]();
    EXPECT_EQ(w.redrawn, 1);
}

TEST_F(BkCommands, AMessageAfterThePaintDoesNotRedrawAViewThatClosed) {
    AddLocations(3);
    state = bk_test::View(M::AverageBasin);
    std::function<void()> later;
    {
        // These commands and their state live only in this block, while the windows outlive them.
        // The step is copied out, so it runs after both are gone.
        RendalViewState s = state;
        BkViewCommands gone(w, s);
        gone.CurrentPlot();
        ASSERT_EQ(w.afterPaint.size(), 1u);
        later = w.afterPaint[0];
    }
    zk::test::MessageRecorder messages;
    messages.Expect("Unable to load Radixa.DLL", "Run time error");
    later();
    // The user still gets the message, but the step has to notice that its view is gone and leave
    // out the redraw.
    EXPECT_EQ(w.redrawn, 0);
}

TEST_F(BkCommands, WithoutADocumentThereIsNoPicture) {
    w.hasDocument = false;
    state = bk_test::View(M::Profile);
    const BkPlot model = commands.CurrentPlot();
    // The plot is compared with a newly made one, so the test does not depend on which value
    // stands for no range.
    EXPECT_EQ(model.rangeFirst, BkPlot().rangeFirst);
    EXPECT_TRUE(w.afterPaint.empty());
}

TEST_F(BkCommands, TheRangeOfAPlotGoesToTheLocationBar) {
    BkPlot model;
    // A newly made plot has no range. It must not reach the bar, where it would replace the
    // locations shown.
    commands.ShowRange(model);  // no range: the bar is left alone
    EXPECT_TRUE(w.shownLocations.empty());
    model.rangeFirst = 2;
    model.rangeLast = 9;
    commands.ShowRange(model);
    EXPECT_EQ(w.shownLocations, (std::vector<std::pair<int, int>>{{2, 9}}));
}

}  // namespace
