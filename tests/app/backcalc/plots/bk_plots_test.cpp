// The Backcalculation view's pictures as plot models.
#include "app/backcalc/plots/bk_plots.h"
#include "app/core/documents/rendal_doc_data.h"
#include "libs/fwdimport/fwd_import_record.h"
#include "libs/numerics/radixa.h"
#include "tests/app/backcalc/commands/view_fixture.h"
#include "tests/app/core/model/plt_fixture.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using M = BkPlotMode;

// Five locations, 7 sensors at 0, 8, 12, 18, 24, 36, 60 in, plate radius
// 5.91 in; location k reads 20 - k ... at sensor 1, load 9000 + 1000 k.
CRendalDocData Readings(int locations = 5) {
    CRendalDocData d;
    d.SetDefaults();
    d.m_stationData.ClearStations();
    for (int k = 0; k < locations; ++k) {
        std::vector<float> basin;
        for (int j = 0; j < 7; ++j)
            basin.push_back(static_cast<float>((20 + k) * std::exp(-0.05 * d.m_stationData.m_location[j])));
        d.m_stationData.AppendLocation(CTimeString("10:00:00"), 70, 0, 9000.0f + 1000 * k, basin);
    }
    d.JobTitle(4) = "IH 35";
    d.m_flags |= kFlagAccepted | kFlagDeflectionData;
    return d;
}

using bk_test::View;

TEST(ProfilePlot, NormalisedDeflectionOfEverySensorWithItsLegend) {
    CRendalDocData d = Readings();
    BkPlot m = BuildProfilePlot(d, View(M::Profile, -1, -1));
    ASSERT_TRUE(m.plot.hasAxes);
    EXPECT_EQ(m.plot.title, "Route : IH 35");
    EXPECT_EQ(m.plot.y.label, "Deflection (mils)");
    EXPECT_EQ(m.plot.x.label, "Test Location Number");
    EXPECT_EQ(m.rangeFirst, 0);
    EXPECT_EQ(m.rangeLast, 4);
    EXPECT_EQ(m.plot.x.min, 0);
    EXPECT_EQ(m.plot.x.max, 4);
    ASSERT_EQ(m.plot.series.size(), 7u);
    EXPECT_EQ(m.plot.series[0].pen.colour, 9);
    EXPECT_EQ(m.plot.series[1].pen.colour, 10);
    EXPECT_EQ(m.plot.series[6].pen.colour, 2);
    // Location 2: 22 mils at 11000 lb, normalised to 9000 lb.
    EXPECT_NEAR(m.plot.series[0].y[2], 22.0 * 9000 / 11000, 1e-4);
    // The lowest and highest normalised values decide the window.
    double lo = 1e9, hi = -1e9;
    for (const auto& s : m.plot.series)
        for (double y : s.y) lo = std::min(lo, y), hi = std::max(hi, y);
    EXPECT_EQ(m.plot.y.min, std::floor(lo));
    EXPECT_NEAR(m.plot.y.max, std::floor(lo) + (std::ceil(hi) - std::floor(lo)) / 0.8, 1e-9);
    ASSERT_EQ(m.plot.legend.size(), 7u);
    EXPECT_EQ(m.plot.legend[0].text, "0 in.");
    EXPECT_EQ(m.plot.legend[6].text, "60 in.");
    for (const auto& l : m.plot.legend) {
        EXPECT_GT(l.y, std::ceil(hi));
        EXPECT_LT(l.y, m.plot.y.max);
        EXPECT_GE(l.x0, m.plot.x.min);
        EXPECT_LE(l.x1, m.plot.x.max);
    }
}

TEST(ProfilePlot, ASingleLocationGivesWholeLocationTicks) {
    CRendalDocData d = Readings();
    BkPlot m = BuildProfilePlot(d, View(M::Profile, 3, 3));
    EXPECT_EQ(m.plot.x.tick, 1);
    EXPECT_EQ(m.plot.x.options, "bcnt");
    EXPECT_LT(m.plot.x.min, m.plot.x.max);
    EXPECT_EQ(m.plot.series[0].x, (std::vector<double>{3}));
}

TEST(BasinCurve, RadixaSplineWithFlatEndsThroughEveryPoint) {
    const std::vector<double> x = {0, 8, 12, 18, 24, 36, 60, 118.2}, y = {20, 14, 11, 8, 6, 3, 1, 0};
    std::vector<double> cx, cy;
    BasinCurve(x, y, 0, cbspl, cx, cy);
    ASSERT_EQ(cx.size(), 7u * 50 + 1);
    for (std::size_t i = 0; i < x.size() - 1; ++i) {
        EXPECT_DOUBLE_EQ(cx[i * 50], x[i]);
        EXPECT_NEAR(cy[i * 50], y[i], 1e-5);
    }
    EXPECT_NEAR(cy.back(), 0, 1e-6);
    // Zero slope at both ends.
    EXPECT_NEAR((cy[1] - cy[0]) / (cx[1] - cx[0]), 0, 0.05);
    const std::size_t n = cx.size();
    EXPECT_NEAR((cy[n - 1] - cy[n - 2]) / (cx[n - 1] - cx[n - 2]), 0, 0.01);
}

TEST(BasinCurve, FallsBackToStraightLinesWhereNoSplineFits) {
    std::vector<double> cx, cy;
    BasinCurve({0, 8}, {10, 5}, 0, cbspl, cx, cy);
    EXPECT_EQ(cx, (std::vector<double>{0, 8}));
    BasinCurve({0, 8, 8, 12}, {10, 5, 5, 4}, 0, cbspl, cx, cy);  // not increasing
    EXPECT_EQ(cx.size(), 4u);
    BasinCurve({0, 8, 12}, {10, 5, 4}, 0, nullptr, cx, cy);  // no Radixa
    EXPECT_EQ(cx.size(), 3u);
}

TEST(BasinPlot, ADeletedFirstSensorIsLeftOutOfTheCurveWhichStillStartsAtItsOffset) {
    CRendalDocData d = Readings();
    d.m_stationData.m_deletions.push_back({1, 0x1});
    BkPlot m = BuildBasinPlot(d, View(M::IndividualBasin, 0, 4, 2, 5), cbspl);
    ASSERT_TRUE(m.plot.hasAxes);
    EXPECT_EQ(m.plot.title, "Deflection Basin at Location 1");
    EXPECT_EQ(m.currentLocation, 1);
    ASSERT_EQ(m.plot.series.size(), 2u);
    const zk::plot::Polyline& readings = m.plot.series[0];
    const zk::plot::Polyline& curve = m.plot.series[1];
    EXPECT_EQ(readings.x.size(), 7u);  // the deleted reading is still marked
    EXPECT_EQ(readings.pen.colour, 12);
    EXPECT_EQ(readings.symbol, 9);
    EXPECT_EQ(curve.pen.colour, 10);
    EXPECT_DOUBLE_EQ(curve.x.front(), 0.0);  // the first sensor's offset
    // Six sensors and the far point: six intervals, the first from 0 to 12.
    EXPECT_EQ(curve.x.size(), 6u * 50 + 1);
    EXPECT_DOUBLE_EQ(curve.x[50], 12.0);
    EXPECT_NEAR(curve.y[50], d.m_stationData.GetDeflection(1, 2), 1e-4);
    EXPECT_NEAR(curve.x.back(), 20 * 5.91, 1e-4);
    // The window runs over the sensors, deflections growing downwards.
    EXPECT_EQ(m.plot.x.min, 0);
    EXPECT_EQ(m.plot.x.max, 60);
    EXPECT_GT(m.plot.y.min, m.plot.y.max);
    EXPECT_EQ(m.plot.y.label, "Deflection (mils)");
    EXPECT_EQ(m.plot.x.label, "Radial Distance (in.)");
    EXPECT_EQ(m.plot.legend.size(), 2u);
}

TEST(BasinPlot, TheFarPointOnlyWhenItLiesBeyondTheLastSensorAndAWhollyDeletedLocation) {
    CRendalDocData d = Readings();
    d.m_stationData.m_plateRadius = 2.5f;  // 50 in: inside the 60 in sensor
    BkPlot m = BuildBasinPlot(d, View(M::IndividualBasin, 0, 4, 1, 5), cbspl);
    EXPECT_DOUBLE_EQ(m.plot.series[1].x.back(), 60.0);
    EXPECT_EQ(m.plot.series[1].x.size(), 6u * 50 + 1);

    d.m_stationData.m_deletions.push_back({3, 0x7F});
    BkPlot gone = BuildBasinPlot(d, View(M::IndividualBasin, 0, 4, 4, 5), cbspl);
    EXPECT_FALSE(gone.plot.hasAxes);
    EXPECT_EQ(gone.plot.note, "Location 3 has been deleted");
}

TEST(BasinPlot, AverageAndRepresentativeBasins) {
    CRendalDocData d = Readings();
    BkPlot avg = BuildBasinPlot(d, View(M::AverageBasin, 0, 4), cbspl);
    EXPECT_EQ(avg.plot.title, "Average Deflection Basin");
    // Sensor 1's mean normalised deflection.
    double mean = 0;
    for (int k = 0; k < 5; ++k) mean += (20.0 + k) * 9000 / (9000 + 1000 * k) / 5;
    EXPECT_NEAR(avg.plot.series[0].y[0], mean, 1e-4);
    BkPlot rep = BuildBasinPlot(d, View(M::RepresentativeBasin, 0, 4), cbspl);
    EXPECT_EQ(rep.plot.title.rfind("Representative Deflection Basin: Location ", 0), 0u);
    EXPECT_GE(rep.currentLocation, 0);
}

// ---- readings the FWD file did not give

// Readings() as the import delivers them when the sensors of `dead` (j,
// at every location) and the readings of `lost` (location, sensor) could
// not be read from any drop.
CRendalDocData Imported(const std::vector<int>& dead, const std::vector<std::pair<int, int>>& lost = {}) {
    CRendalDocData d = Readings();
    const CStationData& s = d.m_stationData;
    auto rec = std::make_unique<FwdImportRecord>();
    std::memset(rec.get(), 0, sizeof *rec);
    rec->stations = s.GetStationCount();
    rec->sensors = s.GetSensorCount();
    rec->targetLoad = s.m_normalLoad;
    rec->plateRadius = s.m_plateRadius;
    for (int j = 0; j < rec->sensors; ++j) rec->sensorOffset[j] = s.m_location[j];
    for (int i = 0; i < rec->stations; ++i) {
        rec->load[i] = s.m_loads[i];
        rec->temperature[i] = s.m_temperatures[i];
        std::memcpy(rec->label[i], "10:00:00", 9);
        for (int j = 0; j < rec->sensors; ++j) rec->deflection[i][j] = s.GetDeflection(i, j);
        for (int j : dead) rec->deflection[i][j] = std::numeric_limits<float>::quiet_NaN();
    }
    for (const auto& [i, j] : lost) rec->deflection[i][j] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(d.m_stationData.MapImportRecord(*rec, 0));
    return d;
}

// A dead 60-in sensor: every basin shows and fits the six others, and the
// curve runs to the far point without dropping to 0 at 60 in.
TEST(MissingReadingPlots, ADeadSensorIsNeitherMarkedNorFittedInAnyBasin) {
    CRendalDocData d = Imported({6});
    const RendalViewState views[] = {View(M::IndividualBasin, 0, 4, 3, 5), View(M::AverageBasin, 0, 4),
                                     View(M::RepresentativeBasin, 0, 4)};
    for (const RendalViewState& v : views) {
        SCOPED_TRACE(static_cast<int>(v.mode));
        BkPlot m = BuildBasinPlot(d, v, cbspl);
        ASSERT_TRUE(m.plot.hasAxes) << m.plot.note;
        ASSERT_EQ(m.plot.series.size(), 2u);
        const zk::plot::Polyline& readings = m.plot.series[0];
        const zk::plot::Polyline& curve = m.plot.series[1];
        EXPECT_EQ(readings.x, (std::vector<double>{0, 8, 12, 18, 24, 36}));
        for (double y : readings.y) EXPECT_GT(y, 1.0);
        // Six sensors and the far point at 20 x 5.91 in: six intervals.
        EXPECT_EQ(curve.x.size(), 6u * 50 + 1);
        EXPECT_NEAR(curve.x.back(), 20 * 5.91, 1e-4);
        for (std::size_t i = 0; i < curve.x.size(); ++i) {
            ASSERT_TRUE(std::isfinite(curve.y[i])) << i;
            // Between 36 in and the far point the curve only falls to 0.
            if (curve.x[i] > 36.0 && curve.x[i] <= 60.0) {
                EXPECT_GT(curve.y[i], 0.0) << curve.x[i];
            }
        }
        EXPECT_EQ(m.plot.x.max, 60);  // the window still spans every sensor
        EXPECT_FALSE(std::isnan(m.plot.y.min));
    }
}

TEST(MissingReadingPlots, TheProfileLeavesOutAMissingReading) {
    CRendalDocData d = Imported({}, {{2, 6}});
    BkPlot m = BuildProfilePlot(d, View(M::Profile, -1, -1));
    ASSERT_EQ(m.plot.series.size(), 7u);
    const zk::plot::Polyline& outer = m.plot.series[6];
    ASSERT_EQ(outer.x, (std::vector<double>{0, 1, 3, 4}));
    // Location k reads (20 + k) e^-3 mils at 60 in under 9000 + 1000 k lb.
    for (std::size_t i = 0; i < outer.x.size(); ++i) {
        const double k = outer.x[i];
        EXPECT_NEAR(outer.y[i], (20 + k) * std::exp(-3.0) * 9000 / (9000 + 1000 * k), 1e-5) << k;
    }
    EXPECT_EQ(m.plot.series[5].x.size(), 5u);
    // Nothing in the picture is the missing reading taken as 0.
    for (const auto& series : m.plot.series)
        for (double y : series.y) EXPECT_GT(y, 0.8);
}

// A location no drop of which could be read at any sensor has no basin to draw.
TEST(MissingReadingPlots, ALocationWithoutAnyReadingSaysSo) {
    CRendalDocData d = Imported({}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}});
    BkPlot m = BuildBasinPlot(d, View(M::IndividualBasin, 0, 4, 4, 5), cbspl);
    EXPECT_FALSE(m.plot.hasAxes);
    EXPECT_EQ(m.plot.note, "Location 3 has no deflection readings");
}

// ---- result plots from a plot-data file beside the document

using bk_test::PlotFile;

struct Results {
    zk::ScratchDir dir;
    CRendalDocData doc;
    explicit Results(int locations) : doc(Readings(locations)) {
        doc.SetPathName(dir.File("road.bkd"));
        doc.m_flags |= kFlagResults;
        doc.m_segmentFirst = 0;
        doc.m_segmentLast = locations - 1;
    }
    void Write(int units, const std::vector<std::vector<double>>& records) {
        dir.Write("road.plt", PlotFile(units, records));
    }
};

TEST(ResultPlots, TheAcModulusDistributionNeedsTenAnalysedLocations) {
    Results r(12);
    std::vector<std::vector<double>> recs;
    for (int k = 0; k < 12; ++k) recs.push_back({k < 3 ? 0.0 : 100000.0 * (k % 4 + 1), 20000, 10000});
    r.Write(1, recs);
    BkPlot few = BuildResultPlot(r.doc, View(M::AcModulusCdf, 0, 11));
    EXPECT_TRUE(few.resetView);
    EXPECT_EQ(few.message.text, zk::bk::plot_text::kTooFewForCdf);
    EXPECT_EQ(few.message.title, "Invalid selection");

    for (auto& rec : recs) rec[0] = rec[0] == 0 ? 50000 : rec[0];
    r.Write(1, recs);
    BkPlot m = BuildResultPlot(r.doc, View(M::AcModulusCdf, 0, 11));
    ASSERT_TRUE(m.plot.hasAxes) << m.message.text;
    EXPECT_EQ(m.plot.title, "Percent Locations with AC Modulus <= M");
    EXPECT_EQ(m.plot.x.label, "AC Modulus, M (ksi)");
    EXPECT_EQ(m.plot.y.label, "CDF Percent");
    EXPECT_EQ(m.plot.x.min, 50);
    EXPECT_EQ(m.plot.x.max, 400);
    EXPECT_EQ(m.plot.y.max, 100);
    const zk::plot::Polyline& s = m.plot.series[0];
    ASSERT_EQ(s.x.size(), 12u);
    EXPECT_EQ(s.x.front(), 50);
    EXPECT_NEAR(s.y.front(), 100.0 * 3 / 12, 1e-4);  // three at 50 ksi share 25 %
    EXPECT_NEAR(s.y[2], 100.0 * 3 / 12, 1e-4);
    EXPECT_EQ(s.y.back(), 100);
}

TEST(ResultPlots, LayerModuliConvertAnEnglishFileForAnSiDocument) {
    Results r(3);
    r.doc.ConvertUnits(1);
    r.doc.m_flags |= kFlagSI;
    r.Write(1, {{300000, 40000, 15000}, {0, 0, 0}, {200000, 30000, 12000}});
    BkPlot m = BuildResultPlot(r.doc, View(M::LayerModuli, 0, 2, 2, 3));
    ASSERT_TRUE(m.plot.hasAxes) << m.message.text;
    EXPECT_EQ(m.plot.title, "Backcalculated Results for Layer 2");
    EXPECT_EQ(m.plot.y.label, "Modulus (MPa)");
    EXPECT_EQ(m.plot.series[0].x, (std::vector<double>{0, 2}));
    EXPECT_NEAR(m.plot.series[0].y[0], 40 * 6.894757, 1e-3);
    EXPECT_LE(m.plot.y.min, m.plot.series[0].y[1]);
    EXPECT_GE(m.plot.y.max, m.plot.series[0].y[0]);
}

TEST(ResultPlots, ModuliVariationFromTheRepresentativeLocation) {
    Results r(5);
    r.Write(
        1, {{100000, 20000, 10000}, {200000, 20000, 10000}, {150000, 30000, 10000}, {0, 0, 0}, {120000, 25000, 10000}});
    BkPlot m = BuildResultPlot(r.doc, View(M::ModuliVariation, 0, 4));
    if (!m.plot.hasAxes) FAIL() << m.message.text;
    const int L = m.currentLocation;
    EXPECT_EQ(m.plot.title, "Percent Variation from Modulus at Location " + std::to_string(L));
    ASSERT_EQ(m.plot.series.size(), 4u);  // the deflection and three layers
    EXPECT_EQ(m.plot.series[0].pen.colour, 9);
    EXPECT_EQ(m.plot.series[1].pen.colour, 10);
    // Location 3 has no result: no line has a point there.
    for (const auto& s : m.plot.series)
        for (double x : s.x) EXPECT_NE(x, 3.0);
    EXPECT_EQ(m.plot.series[1].x.size(), 4u);
    ASSERT_EQ(m.plot.legend.size(), 4u);
    EXPECT_EQ(m.plot.legend.back().text, "D");
    EXPECT_EQ(m.plot.legend.back().pen.colour, 9);
}

TEST(ResultPlots, ASegmentWithoutARepresentativeLocationSaysSoWithoutANumber) {
    // Every load 0: no location can be scored, so there is no reference
    // location; the message must not name an internal index such as -1.
    Results r(5);
    for (float& p : r.doc.m_stationData.m_loads) p = 0.0f;
    int f = 0, l = 4;
    ASSERT_LT(r.doc.m_stationData.FindRepresentativeStation(f, l), 0);
    r.Write(1, std::vector<std::vector<double>>(5, {100000, 20000, 10000}));
    BkPlot m = BuildResultPlot(r.doc, View(M::ModuliVariation, 0, 4));
    EXPECT_FALSE(m.plot.hasAxes);
    EXPECT_TRUE(m.resetView);
    EXPECT_EQ(m.message.text, zk::bk::plot_text::kNoReference);
    EXPECT_EQ(m.message.title, "Invalid selection");
    EXPECT_EQ(m.message.text.find("-1"), std::string::npos);
}

// The location the whole segment would take as its representative was
// left out of the run (deleted before an individual-basin run): the plot
// takes the representative of the locations that have results, the one a
// survey without that location at all would have.
TEST(ResultPlots, TheReferenceIsTheRepresentativeOfTheLocationsWithResults) {
    Results r(5);
    int f = 0, l = 4;
    const int L = r.doc.m_stationData.FindRepresentativeStation(f, l);
    ASSERT_GE(L, 0);
    std::vector<std::vector<double>> recs(5, {100000, 20000, 10000});
    for (int k = 0; k < 5; ++k) recs[k][0] += 10000.0 * k;
    recs[L] = {0, 0, 0};
    r.Write(1, recs);
    BkPlot m = BuildResultPlot(r.doc, View(M::ModuliVariation, 0, 4));
    ASSERT_TRUE(m.plot.hasAxes) << m.message.text;
    EXPECT_TRUE(m.message.text.empty());

    // The same survey with location L taken out, numbered back afterwards.
    CRendalDocData without = Readings(5);
    CStationData& s = without.m_stationData;
    s.ClearStations();
    std::vector<int> kept;
    for (int k = 0; k < 5; ++k) {
        if (k == L) continue;
        std::vector<float> basin;
        for (int j = 0; j < 7; ++j) basin.push_back(r.doc.m_stationData.GetDeflection(k, j));
        s.AppendLocation(CTimeString("10:00:00"), 70, 0, r.doc.m_stationData.m_loads[k], basin);
        kept.push_back(k);
    }
    int wf = 0, wl = 3;
    const int W = s.FindRepresentativeStation(wf, wl);
    ASSERT_GE(W, 0);
    const int expected = kept[static_cast<std::size_t>(W)];
    EXPECT_EQ(m.currentLocation, expected);
    EXPECT_EQ(m.plot.title, "Percent Variation from Modulus at Location " + std::to_string(expected));
    // Every layer line passes through 0 % at the reference, the asphalt line
    // through the percent its modulus differs elsewhere.
    const zk::plot::Polyline& ac = m.plot.series[1];
    for (std::size_t i = 0; i < ac.x.size(); ++i) {
        const int k = static_cast<int>(ac.x[i]);
        EXPECT_NE(k, L);
        EXPECT_NEAR(ac.y[i], 10000.0 * (k - expected) / (100000.0 + 10000.0 * expected) * 100.0, 1e-5) << k;
    }
}

TEST(ResultPlots, NoLocationWithModuliAndAMissingOrShortFileGiveAMessageAndNoPlot) {
    Results r(5);
    r.Write(1, std::vector<std::vector<double>>(5, {100000, 0, 10000}));
    BkPlot m = BuildResultPlot(r.doc, View(M::ModuliVariation, 0, 4));
    EXPECT_FALSE(m.plot.hasAxes);
    EXPECT_TRUE(m.resetView);
    EXPECT_EQ(m.message.text, zk::bk::plot_text::kNoReference);

    r.Write(1, {{100000, 20000, 10000}});
    BkPlot shortFile = BuildResultPlot(r.doc, View(M::LayerModuli, 0, 4));
    EXPECT_TRUE(shortFile.resetView);
    EXPECT_NE(shortFile.message.text.find("holds results for 1 of the 5"), std::string::npos);

    Results none(5);
    BkPlot missing = BuildResultPlot(none.doc, View(M::PeakDeflectionCdf, 0, 4));
    EXPECT_TRUE(missing.resetView);
    EXPECT_EQ(missing.message.title, "Run time error");
}

TEST(ResultPlots, PeakDeflectionDistributionInMillimetresForSi) {
    Results r(10);
    r.doc.ConvertUnits(1);
    r.doc.m_flags |= kFlagSI;
    r.Write(2, std::vector<std::vector<double>>(10, {2000000, 200000, 100000}));
    BkPlot m = BuildResultPlot(r.doc, View(M::PeakDeflectionCdf, 0, 9));
    ASSERT_TRUE(m.plot.hasAxes) << m.message.text;
    EXPECT_EQ(m.plot.x.label, "Deflection, D (mm)");
    // Location 0: 20 mils at 9000 lb = 508 microns at the same load.
    EXPECT_NEAR(m.plot.series[0].x.front(), std::min(20.0, 29.0 * 9000 / 18000) * 0.0254, 1e-4);
}

}  // namespace
