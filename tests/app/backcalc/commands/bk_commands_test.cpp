// The data sheet's outcome and the command steps of the Backcalculation
// view that need no window.
#include "app/backcalc/commands/bk_commands.h"
#include "app/backcalc/pages/rendal_data_sheet.h"
#include "app/backcalc/plots/bk_plot_draw.h"
#include "app/core/plot/plot_sequence.h"
#include "libs/numerics/radixa.h"
#include "tests/app/backcalc/imports/fwd_test_env.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/libs/fwdimport/torv_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The flags are set in the document before the second sheet is built, because its pages are read
// straight after construction. The two flags add one page each, so five pages become seven, with
// Seed Moduli last.
TEST(RendalDataSheet, PagesFollowTheAdvancedFlagsAndOkTakesTheCopiesBack) {
    CRendalDocData doc;
    doc.SetDefaults();
    FwdPluginEnvironment env;
    {
        RendalDataSheet sheet(doc, env);
        EXPECT_EQ(sheet.Pages().size(), 5u);
    }
    doc.m_flags |= kFlagConvergence | kFlagSeedModuli;
    RendalDataSheet sheet(doc, env);
    ASSERT_EQ(sheet.Pages().size(), 7u);
    EXPECT_EQ(sheet.Pages()[1]->Caption(), "FWD Config.");
    EXPECT_EQ(sheet.Pages()[6]->Caption(), "Seed Moduli");
    // What the pages end with.
    sheet.m_title.m_route = "SH 6";
    // The count is set before SetDefaults(0) is called on the same material, and the 4 expected in
    // the document below shows that the count survives that call.
    sheet.m_layer.m_material.m_layerCount = 4;
    sheet.m_layer.m_material.SetDefaults(0);
    sheet.m_sensor.m_sensorData.SetSensorCount(9);
    // The page keeps this choice in its own flag word under its own constant. Apply has to carry
    // it over to kFlagThermodynamic in the document.
    sheet.m_temperature.m_flags |= CTempCorrectionPg::kThermodynamicFlag;
    sheet.m_convergence.m_maxIterations = 25;
    sheet.Apply(doc);
    EXPECT_EQ(doc.m_route, "SH 6");
    EXPECT_EQ(doc.m_material.m_layerCount, 4);
    EXPECT_EQ(doc.m_stationData.GetSensorCount(), 9);
    // Nothing in the test sets this flag by hand: it is expected as a result of Apply.
    EXPECT_NE(doc.m_flags & kFlagAccepted, 0u);
    EXPECT_NE(doc.m_flags & kFlagThermodynamic, 0u);
    EXPECT_EQ(doc.m_maxIterations, 25);
}

TEST(RendalDataSheet, ConvergenceValuesStayWhenTheirPageIsOff) {
    CRendalDocData doc;
    doc.SetDefaults();
    RendalDataSheet sheet(doc, FwdPluginEnvironment{});
    // The sheet holds the convergence page's values even when the page is not among those shown,
    // so 99 can be written here. Apply has to pass it over and leave the document's 10.
    sheet.m_convergence.m_maxIterations = 99;
    sheet.Apply(doc);
    EXPECT_EQ(doc.m_maxIterations, 10);
}

TEST(SwitchUnits, ThereAndBackAndNothingForTheCurrentUnits) {
    CRendalDocData doc;
    doc.SetDefaults();
    const float thickness = doc.m_material.m_thickness[0];
    // A false return means that the document already had the units asked for, so a caller can tell
    // a real conversion from a request that changed nothing.
    EXPECT_FALSE(SwitchUnits(doc, false));
    ASSERT_TRUE(SwitchUnits(doc, true));
    EXPECT_NE(doc.m_flags & kFlagSI, 0u);
    // Inches become millimetres by the factor 25.4. The way back is checked to within 1e-5 rather
    // than for equality, since the value is a float that has been converted twice.
    EXPECT_NEAR(doc.m_material.m_thickness[0], thickness * 25.4, 1e-3);
    EXPECT_FALSE(SwitchUnits(doc, true));
    ASSERT_TRUE(SwitchUnits(doc, false));
    EXPECT_NEAR(doc.m_material.m_thickness[0], thickness, 1e-5);
}

class DeflectionImport : public zk_fwd_test::FwdScratch {};

TEST_F(DeflectionImport, AFileWithOneLocationShowsItsBasinAndSeveralTheProfile) {
    zk::test::MessageRecorder messages;
    messages.AllowUnexpected();  // the plug-in's notes about the file
    std::string pattern, filter;
    ASSERT_TRUE(DeflectionFileDialog(profile, "Torv FWD", pattern, filter));
    // The filter is made of pairs of a label and a pattern divided by bars, and a double bar ends
    // it. The type's own pattern comes first, then the entry for all files.
    EXPECT_EQ(filter, "Torv FWD (" + pattern + ")|" + pattern + "|All files (*.*)|*.*||");

    torv_test::TorvFixture one;
    one.AddLocation(0, {9000, 9000, 9000, 9000});
    CRendalDocData doc;
    doc.SetDefaults();
    RendalViewState view;
    ASSERT_TRUE(ImportChosenDeflectionFile(doc, view, scratch.Write("one.fwd", one.Text()), env));
    EXPECT_EQ(view.mode, BkPlotMode::IndividualBasin);
    EXPECT_EQ(view.first, 0);
    EXPECT_NE(doc.m_flags & kFlagDeflectionData, 0u);

    torv_test::TorvFixture many;
    for (int k = 0; k < 30; ++k) many.AddLocation(100.0 * k, {9000, 9000, 9000, 9000});
    // The same document and view are used again, so the second import must replace what the first
    // one left: basin mode, first location 0 and one station. A count of 30 rather than 31 shows
    // that the old station is gone.
    ASSERT_TRUE(ImportChosenDeflectionFile(doc, view, scratch.Write("many.fwd", many.Text()), env));
    EXPECT_EQ(view.mode, BkPlotMode::Profile);
    EXPECT_EQ(view.first, -1);
    EXPECT_EQ(doc.m_stationData.GetStationCount(), 30);
}

TEST_F(DeflectionImport, AFailedImportClaimsNoReadingsAndLeavesTheViewAlone) {
    zk::test::MessageRecorder messages;
    messages.AllowUnexpected();
    CRendalDocData doc;
    doc.SetDefaults();
    // The stations are cleared first, so that the failed import starts from a document without
    // readings.
    doc.m_stationData.ClearStations();
    RendalViewState view;
    EXPECT_FALSE(ImportChosenDeflectionFile(doc, view, scratch.Write("bad.fwd", "not an FWD file\n"), env));
    EXPECT_EQ(doc.m_flags & kFlagDeflectionData, 0u);
    EXPECT_EQ(view.mode, BkPlotMode::None);
    EXPECT_TRUE(doc.m_stationData.m_fwdFilePath.empty());
    // The count is a lower bound, because the plug-in may add notes of its own to the message
    // about the failure.
    EXPECT_GE(messages.Count(), 1u);
}

TEST_F(DeflectionImport, AnUnknownTypeOrAMissingPatternIsTold) {
    zk::test::MessageRecorder messages;
    // An expected message is announced before the call that brings it up, so the second Expect
    // comes just before the second call.
    messages.Expect("No FWD type information found in INI file.", "Run time error");
    std::string pattern, filter;
    EXPECT_FALSE(DeflectionFileDialog(profile, "Nobody's FWD", pattern, filter));
    // This type is registered with an empty extension. It gets past the search for the type and
    // stops at the missing pattern, which has its own message.
    AddType("Bare FWD", "bare.so", "");
    messages.Expect("No filename extension found in INI file.", "Run time error");
    EXPECT_FALSE(DeflectionFileDialog(profile, "Bare FWD", pattern, filter));
}

TEST(ResultFiles, AreNamedFromTheDocumentsOwnFile) {
    CRendalDocData doc;
    doc.SetPathName("/data/roads/sh 6.bkd");
    // The base name is set to something else on purpose: the result paths must come from the full
    // path name, with .bkd replaced and the folder and the space kept.
    doc.m_baseName = "old";
    EXPECT_EQ(OutputPath(doc), "/data/roads/sh 6.bko");
    EXPECT_EQ(SummaryPath(doc), "/data/roads/sh 6.bks");
    EXPECT_EQ(ErrorLogPath("/opt/zelkor"), "/opt/zelkor/error.log");
}

TEST(ResultFiles, TheSummaryIsShownOnlyWhenTheRunWroteItsStatistics) {
    // A run on one location, the average or the representative basin
    // writes no statistics file: the command says so instead of starting
    // the browser on a file that is not there.
    zk::test::ScratchDir dir;
    CRendalDocData doc;
    doc.SetPathName(dir.File("road.bkd"));
    dir.Write("road.bko", "report\n");
    // The function returns the text to show when there is no summary, and an empty string when the
    // file can be opened. A report alone is not enough.
    EXPECT_EQ(SummaryUnavailable(doc), zk::bk::cmd_text::kNoSummary);
    dir.MakeDir("road.bks");  // a folder of that name is no statistics file
    EXPECT_EQ(SummaryUnavailable(doc), zk::bk::cmd_text::kNoSummary);
    CRendalDocData other;
    other.SetPathName(dir.File("lane 2.bkd"));
    dir.Write("lane 2.bks", "statistics\n");
    EXPECT_EQ(SummaryUnavailable(other), "");
    CRendalDocData untitled;  // never saved: no file at all
    EXPECT_EQ(SummaryUnavailable(untitled), zk::bk::cmd_text::kNoSummary);
}

// The profile drawn through PLplot on a recording canvas: axes in black,
// each sensor's line in its colour.
TEST(DrawBkPlot, DrawsAxesLinesAndLegendOnTheDevice) {
    // PLplot finds its drivers through this variable, so it has to be set before the first
    // question about the device. The last argument replaces a value already in the environment.
    setenv("PLPLOT_DRV_DIR", ZELKOR_BIN_DIR "/drivers", 1);
    if (!zk::plot::Win3DeviceAvailable()) GTEST_SKIP() << "no plot device";
    CRendalDocData doc;
    doc.SetDefaults();
    doc.m_stationData.ClearStations();
    // The first sensor reads 20, 21, 22 and 23 along the four locations while the others stay
    // level, which gives the profile lines to join.
    for (int k = 0; k < 4; ++k)
        doc.m_stationData.AppendLocation(CTimeString("10:00:00"), 70, 0, 9000, {20.0f + k, 15, 11, 8, 6, 4, 2});
    RendalViewState view;
    view.mode = BkPlotMode::Profile;
    const BkPlotModel model = BuildBkPlot(doc, view, cbspl);
    zk::plot::RecordingCanvas canvas({640, 480});
    // DrawPlot asks the window for its size, so this stub gives the same 640 by 480 as the
    // recording canvas.
    struct Window : zk::plot::PlotWindow {
        zk::plot::SizeI ClientSize() const override { return {640, 480}; }
    } window;
    ASSERT_TRUE(zk::plot::DrawPlot(&window, &canvas, zk::plot::PlotOutput::View, nullptr, [&] { DrawBkPlot(model); }));
    // Items are counted by exact colour. Blue and green stand for two of the sensors' lines, and
    // black for the axes and the text.
    int blue = 0, green = 0, black = 0;
    for (const auto& item : canvas.Items()) {
        if (item.colour == zk::plot::Rgb{0, 0, 255}) ++blue;
        if (item.colour == zk::plot::Rgb{0, 255, 0}) ++green;
        if (item.colour == zk::plot::Rgb{0, 0, 0}) ++black;
    }
    EXPECT_GT(blue, 0);
    EXPECT_GT(green, 0);
    EXPECT_GT(black, 20);  // the box, ticks and the stroked letters
}

}  // namespace
