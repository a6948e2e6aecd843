/*
 * Turns a document's deflection readings or its results file into plot models, which hold axes,
 * polylines and legend entries, and draws nothing itself. BuildBkPlot picks one of three builders
 * by view mode: the profile and basin builders work from the station data, while the result
 * builder also reads the plot-data file. The range a profile, basin or location-based result plot
 * ends up covering goes back in rangeFirst and rangeLast. When there is nothing to plot, the model
 * comes back without axes, in many cases with a note to show in the plot or a message for the
 * view.
 */
#include "app/backcalc/plots/bk_plots.h"

#include "app/core/documents/rendal_doc_data.h"
#include "app/core/model/cdf.h"
#include "app/core/model/plt_file.h"
#include "app/core/plot/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace T = zk::bk::plot_text;

namespace {

constexpr int kFurtherColours[] = {10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7};
constexpr double kModulusFactor = 6.894757;  // ksi <-> MPa
constexpr int kSamplesPerInterval = 50;

std::string Format(const char* format, int value) { return FormatText(format, value); }

// A series drawn as a line in colour-map-0 colour `colour`.
zk::plot::Polyline Line(int colour) {
    zk::plot::Polyline p;
    p.pen.colour = colour;
    return p;
}

bool IsSI(const CRendalDocData& doc) { return doc.DocSI() == 1; }

std::string DeflectionLabel(const CRendalDocData& doc) {
    return std::string("Deflection") + (IsSI(doc) ? " (microns)" : " (mils)");
}

// A window whose ends differ, so PLplot accepts it.
void Widen(double& lo, double& hi, double by) {
    // Equal ends move apart by the given amount on each side, so a lone location 7 widened by 1
    // gives a window from 6 to 8. Ends already in order stay as they are.
    if (!(hi > lo)) {
        lo -= by;
        hi += by;
    }
}

// The x axis over locations: AutoScaleAxis picks the step; fewer than one
// location a tick gives whole-location ticks without minor ones.
void LocationAxis(BkPlot& m, double first, double last, bool limitsFromScale) {
    double values[2] = {first, last};
    double step = 0, lo = first, hi = last;
    // The two end locations are all the scale needs. The tick step comes from it in either case,
    // but its limits replace the exact ends just when limitsFromScale is set.
    AutoScaleAxis(values, 2, &step, &lo, &hi);
    if (limitsFromScale) {
        m.plot.x.min = lo;
        m.plot.x.max = hi;
    } else {
        m.plot.x.min = first;
        m.plot.x.max = last;
    }
    if (step < 1) {
        m.plot.x.tick = 1;
        m.plot.x.options = "bcnt";
    } else {
        m.plot.x.tick = step;
        m.plot.x.options = "bcnst";
    }
    Widen(m.plot.x.min, m.plot.x.max, 1);
}

// Legend entries above the data, in the top part of the window that the
// y window leaves free: two rows (three past six entries), as many
// columns as needed, at least three.
void AddLegend(BkPlot& m, double largest, const std::vector<std::pair<int, std::string>>& entries) {
    const int n = static_cast<int>(entries.size());
    const int rows = n > 6 ? 3 : 2;
    // The division rounds up, so a part-filled column still counts. Four entries need 2 columns of
    // 2 rows but get the minimum of 3; ten entries in 3 rows get (10 + 2) / 3 = 4.
    const int columns = std::max(3, (n + rows - 1) / rows);
    // One more gap than there are rows keeps the lowest row off the data and the highest off the
    // frame. With data up to 10, a window up to 12 and 3 rows, w is 0.5 and the rows sit at 10.5,
    // 11 and 11.5.
    const double w = (m.plot.y.max - largest) / (rows + 1);
    const double r = m.plot.x.max - m.plot.x.min;
    const double spacing = r / columns;
    for (int e = 0; e < n; ++e) {
        // Down each column, then on to the next.
        const int column = e / rows;
        // Row 0 is the lowest, so counting down from rows - 1 puts the first entry of each column
        // at the top. With 3 rows, entry 4 lands in column 1, row 1, the middle one.
        const int row = rows - 1 - e % rows;
        zk::plot::LegendEntry l;
        l.x0 = m.plot.x.min + column * spacing + spacing * 3 / 16;
        l.x1 = l.x0 + spacing / 4;
        l.y = largest + (row + 1) * w;
        l.pen.colour = entries[e].first;
        l.text = entries[e].second;
        m.plot.legend.push_back(l);
    }
}

// Deflection of sensor 1 at k normalised to the normalising load; NaN when
// the location has no load.
double PeakDeflection(const CStationData& s, int k) {
    // The load is a divisor below, so a zero or negative one is turned away here, as is a location
    // outside the station list. Callers test the result with std::isfinite before they use it.
    if (k < 0 || k >= s.GetStationCount() || !(s.m_loads[k] > 0)) return std::numeric_limits<double>::quiet_NaN();
    // Scales the reading in proportion to load: 12 measured at a load of 8000 with a normalising
    // load of 9000 becomes 12 * 9000 / 8000 = 13.5.
    return static_cast<double>(s.GetDeflection(k, 0)) * s.m_normalLoad / s.m_loads[k];
}

std::string OffsetText(double offset, bool si) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, si ? "%.0f mm" : "%g in.", offset);
    return buffer;
}

}  // namespace

// The first line has its own colour 9, and later ones run through the table of 11 and then repeat,
// so n = 1 and n = 12 both give 10. The curves and their legend entries call this with the same
// number, which keeps their colours matched.
int LineColour(int n) {
    if (n <= 0) return 9;
    const int count = static_cast<int>(sizeof kFurtherColours / sizeof kFurtherColours[0]);
    return kFurtherColours[(n - 1) % count];
}

// ------------------------------------------------------------ profile

BkPlot BuildProfilePlot(const CRendalDocData& doc, const RendalViewState& view) {
    BkPlot m;
    const CStationData& s = doc.m_stationData;
    if (s.GetStationCount() == 0) return m;
    int first = view.first, last = view.last;
    std::vector<float> values;
    std::vector<int> locations;
    float lo = 0, hi = 0;
    const int sensors = s.GetSensorCount();
    std::vector<zk::plot::Polyline> lines;
    for (int j = 0; j < sensors; ++j) {
        int f = first, l = last;
        float mn = 0, mx = 0;
        s.GetSensorProfile(j, values, &locations, f, l, mn, mx);
        // The range and the limits that come back for the first sensor serve the whole plot. Later
        // sensors are then asked for that same resolved range, so the lines cover the same
        // locations.
        if (j == 0) {
            first = f;
            last = l;
            lo = mn;
            hi = mx;
        }
        zk::plot::Polyline line = Line(9);
        line.pen.colour = LineColour(j);
        for (std::size_t i = 0; i < values.size(); ++i) {
            line.x.push_back(locations[i]);
            line.y.push_back(values[i]);
        }
        lines.push_back(std::move(line));
    }
    m.plot.hasAxes = true;
    m.plot.title = "Route : " + doc.JobTitle(4);
    m.plot.y.label = DeflectionLabel(doc);
    m.plot.x.label = "Test Location Number";
    m.rangeFirst = first;
    m.rangeLast = last;
    LocationAxis(m, first, last, false);
    const double bottom = std::floor(lo);
    double top = std::ceil(hi);
    // Flat readings on a whole number, say all 5, give floor and ceil the same value. A unit of
    // height keeps the window valid and the legend spacing above zero.
    if (!(top > bottom)) top = bottom + 1;
    // Dividing the data height by 0.8 leaves a fifth of the window free: data from 2 to 10 gives a
    // window from 2 to 2 + 8 / 0.8 = 12, with 10 to 12 for the legend.
    m.plot.y.min = bottom;
    // The top fifth holds the legend of the sensors.
    m.plot.y.max = bottom + (top - bottom) / 0.8;
    m.plot.series = std::move(lines);
    std::vector<std::pair<int, std::string>> entries;
    for (int j = 0; j < sensors; ++j) entries.push_back({LineColour(j), OffsetText(s.m_location[j], IsSI(doc))});
    AddLegend(m, top, entries);
    return m;
}

// ------------------------------------------------------------ basins

void BasinCurve(const std::vector<double>& x, const std::vector<double>& y, double startX, cbsplProc spline,
                std::vector<double>& cx, std::vector<double>& cy) {
    cx.clear();
    cy.clear();
    const int n = static_cast<int>(std::min(x.size(), y.size()));
    bool increasing = true;
    for (int i = 1; i < n; ++i) increasing = increasing && x[i] > x[i - 1];
    // The fit needs at least three points with strictly rising x, and a spline routine to call.
    // Failing that, the points themselves are returned and the curve becomes straight segments; an
    // empty input gives an empty curve.
    if (n < 3 || !increasing || !spline) {
        cx.assign(x.begin(), x.begin() + n);
        cy.assign(y.begin(), y.begin() + n);
        return;
    }
    std::vector<float> fx(x.begin(), x.begin() + n), fy(y.begin(), y.begin() + n), b(n), c(n), d(n);
    spline(fx.data(), fy.data(), b.data(), c.data(), d.data(), n, 1, 1, 0.0f, 0.0f);
    // Evaluates the cubic of interval i from its left knot, with b, c and d as the coefficients of
    // the first, second and third power of the distance h.
    auto cubic = [&](int i, double at) {
        const double h = at - fx[i];
        return fy[i] + h * (b[i] + h * (c[i] + h * d[i]));
    };
    for (int i = 0; i + 1 < n; ++i) {
        // When the first fitted point lies right of startX, the first cubic is extended leftwards
        // with a negative h. With knots at 12 and 24 and startX 0, the first interval is sampled
        // from 0 to 24.
        const double from = (i == 0 && startX < fx[0]) ? startX : fx[i];
        const double width = fx[i + 1] - from;
        for (int j = 0; j < kSamplesPerInterval; ++j) {
            const double at = from + j * width / kSamplesPerInterval;
            cx.push_back(at);
            cy.push_back(cubic(i, at));
        }
    }
    // Each interval is sampled from its left end up to but not including its right end, so the
    // last knot has to be added here. Eight knots give 7 * 50 + 1 = 351 points.
    cx.push_back(fx[n - 1]);
    cy.push_back(fy[n - 1]);
}

BkPlot BuildBasinPlot(CRendalDocData& doc, const RendalViewState& view, cbsplProc spline) {
    BkPlot m;
    CStationData& s = doc.m_stationData;
    const int n = s.GetStationCount();
    if (n == 0) return m;
    int first = view.first, last = view.last;
    std::vector<float> offsets, deflections;
    float lo = 0, hi = 0;
    int mask = 0;
    const int sensors = s.GetSensorCount();
    if (view.mode == BkPlotMode::IndividualBasin) {
        // -1 ends mean the whole range.
        const int f = (first < 0 || first >= n) ? 0 : first;
        // Pages count from 1 within the range: with first at 10, page 3 shows location 12. The
        // clamp keeps a stale page number inside the station list.
        const int location = std::clamp(view.page + f - 1, 0, n - 1);
        m.currentLocation = location;
        s.GetStationBasin(offsets, deflections, location, first, last, mask, lo, hi);
        m.rangeFirst = first;
        m.rangeLast = last;
        // Bit j of the mask marks the reading of sensor j as deleted. Five sensors give 31, and
        // with all those bits set no basin is left to plot, so just the note goes back.
        const int all = (1 << sensors) - 1;
        if ((mask & all) == all) {
            m.plot.note = Format("Location %d has been deleted", location);
            return m;
        }
        m.plot.title = Format("Deflection Basin at Location %d", location);
    } else if (view.mode == BkPlotMode::AverageBasin) {
        if (!s.GetAverageBasin(offsets, deflections, first, last, lo, hi)) {
            m.rangeFirst = first;
            m.rangeLast = last;
            m.plot.note = "No location of the segment has a load above 0";
            return m;
        }
        m.plot.title = "Average Deflection Basin";
    } else {
        const int location = s.GetRepresentativeBasin(offsets, deflections, first, last, lo, hi);
        if (location < 0) {
            m.rangeFirst = first;
            m.rangeLast = last;
            m.plot.note = "No location of the segment can be scored";
            return m;
        }
        m.currentLocation = location;
        m.plot.title = Format("Representative Deflection Basin: Location %d", location);
    }
    // Stored after the basin call, because first and last are handed to it and the view should get
    // the range as the call leaves it.
    m.rangeFirst = first;
    m.rangeLast = last;
    m.plot.hasAxes = true;

    std::vector<double> px, py;
    zk::plot::Polyline readings = Line(9);
    readings.pen.colour = 12;
    readings.line = false;
    readings.symbol = 9;
    // Bounds the loop by the shorter of the two arrays as well as by the sensor count, so the
    // indexing below stays inside both.
    const int shown = std::min(sensors, static_cast<int>(std::min(offsets.size(), deflections.size())));
    for (int j = 0; j < shown; ++j) {
        // A reading the file did not give is neither drawn nor fitted.
        if (CStationData::IsMissing(deflections[j])) continue;
        readings.x.push_back(offsets[j]);
        readings.y.push_back(deflections[j]);
        // A deleted reading keeps its symbol but is left out of the fit. The mask is filled for
        // the individual basin alone, so the other modes skip this test.
        if (view.mode == BkPlotMode::IndividualBasin && (mask & (1 << j))) continue;
        px.push_back(offsets[j]);
        py.push_back(deflections[j]);
    }
    // This check has to come before the axis limits, which index offsets at shown - 1 and so need
    // at least one sensor shown.
    if (readings.x.empty()) {
        m.plot.hasAxes = false;
        m.plot.title.clear();
        m.plot.note = m.currentLocation >= 0 ? Format("Location %d has no deflection readings", m.currentLocation)
                                             : std::string("The segment has no deflection readings");
        return m;
    }
    // The basin flattens out to nothing 20 plate radii from the load.
    const double far = 20.0 * s.m_plateRadius;
    // The zero point is added just beyond the last fitted offset, because BasinCurve falls back to
    // straight segments unless x keeps rising. A radius of 6 puts it at 120.
    if (!px.empty() && far > px.back()) {
        px.push_back(far);
        py.push_back(0.0);
    }
    zk::plot::Polyline curve = Line(9);
    curve.pen.colour = 10;
    // The curve starts at the first sensor, also where its reading is left out.
    BasinCurve(px, py, offsets.front(), spline, curve.x, curve.y);

    const bool si = IsSI(doc);
    m.plot.y.label = DeflectionLabel(doc);
    m.plot.x.label = std::string("Radial Distance") + (si ? " (mm)" : " (in.)");
    m.plot.x.min = offsets.front();
    // The window stops at the last sensor, so the point at 20 radii shapes the curve without
    // stretching the axis.
    m.plot.x.max = offsets[static_cast<std::size_t>(shown - 1)];
    Widen(m.plot.x.min, m.plot.x.max, 1);
    // Deflections grow downwards.
    m.plot.y.min = std::ceil(hi);
    // The larger value sits at the bottom of the window: readings from 2.3 to 14.6 give y.min = 15
    // and y.max = 2. Code below must therefore treat y.min as the greater one.
    m.plot.y.max = std::floor(lo);
    if (!(m.plot.y.min > m.plot.y.max)) m.plot.y.min = m.plot.y.max + 1;
    m.plot.x.options = "bcnst";
    m.plot.series.push_back(readings);
    m.plot.series.push_back(curve);

    // Bottom right: the far sensors read little, so that corner is free.
    const double r = m.plot.x.max - m.plot.x.min, depth = m.plot.y.min - m.plot.y.max;
    zk::plot::LegendEntry measured;
    measured.x0 = m.plot.x.min + 0.62 * r;
    measured.x1 = measured.x0 + r / 12;
    // With the axis reversed, subtracting from y.min moves up the plot, so this entry lies above
    // the fitted one, which is 0.08 of the depth from the bottom.
    measured.y = m.plot.y.min - 0.16 * depth;
    measured.pen.colour = 12;
    measured.symbol = 9;
    measured.line = false;
    measured.text = "Measured";
    zk::plot::LegendEntry fitted = measured;
    fitted.y = m.plot.y.min - 0.08 * depth;
    fitted.pen.colour = 10;
    fitted.symbol = 0;
    fitted.line = true;
    fitted.text = "Spline fit";
    m.plot.legend = {measured, fitted};
    return m;
}

// ------------------------------------------------------------ results

namespace {

// Divides the file's value by 1000, then converts if the file's units differ from the document's:
// code 2 needs no factor for an SI document, code 1 none for the other. A value of 500000 with
// code 1 shows as 500 ksi, or about 3447 MPa in an SI document.
double ModulusShown(double fileValue, int unitsCode, bool docSI) {
    double v = fileValue / 1000.0;
    if (docSI && unitsCode != 2) v *= kModulusFactor;
    if (!docSI && unitsCode != 1) v /= kModulusFactor;
    return v;
}

// Gives a model without axes that carries a message and asks for the view to be reset. Softer
// cases, such as a missing result set, use a note instead and leave resetView alone.
BkPlot Fail(const ViewMessage& message) {
    BkPlot m;
    m.message = message;
    m.resetView = true;
    return m;
}

}  // namespace

BkPlot BuildResultPlot(const CRendalDocData& doc, const RendalViewState& view) {
    // The plot-data file may still be there, but what it holds is not the
    // document's: saved under another name, or its data changed since.
    if (!(doc.m_flags & kFlagResults)) {
        BkPlot none;
        none.plot.note = T::kNoResults;
        return none;
    }
    const int docFirst = doc.m_segmentFirst, docLast = doc.m_segmentLast;
    PlotData data;
    std::string why;
    // The reader is told how many locations the segment has, both ends included: 10 to 24 makes
    // 15. If it fails, its reason becomes the message text.
    if (!ReadPlotDataFile(ResultFileOf(doc.PathName(), ".plt"), docLast - docFirst + 1, data, &why))
        return Fail({why, zk::plt_text::kTitle});
    const bool si = IsSI(doc);
    const CStationData& s = doc.m_stationData;
    // Records are held from the start of the segment, so with docFirst at 10, location 12 is
    // record 2. Locations outside the data give null, which analysed treats as having no result.
    auto record = [&](int k) -> const PlotDataRecord* {
        const int i = k - docFirst;
        return (i >= 0 && i < static_cast<int>(data.records.size())) ? &data.records[i] : nullptr;
    };
    auto analysed = [&](int k) {
        const PlotDataRecord* r = record(k);
        return r && r->analysed;
    };

    if (view.mode == BkPlotMode::AcModulusCdf || view.mode == BkPlotMode::PeakDeflectionCdf) {
        const bool ac = view.mode == BkPlotMode::AcModulusCdf;
        std::vector<float> values;
        // The distribution covers the whole analysed segment, whatever range the view has
        // selected.
        for (int k = docFirst; k <= docLast; ++k) {
            if (!analysed(k)) continue;
            if (ac) {
                values.push_back(static_cast<float>(ModulusShown(record(k)->moduli[0], data.unitsCode, si)));
            } else {
                const double d = PeakDeflection(s, k);
                if (std::isfinite(d)) values.push_back(static_cast<float>(si ? d / 1000.0 : d));
            }
        }
        if (values.size() < 10) return Fail({T::kTooFewForCdf, T::kInvalidSelection});
        std::vector<float> percents(values.size());
        ComputeCdf(values.data(), percents.data(), static_cast<int>(values.size()));
        BkPlot m;
        m.plot.hasAxes = true;
        m.plot.title = ac ? "Percent Locations with AC Modulus <= M" : "Percent Locations with Peak Deflection <= D";
        m.plot.y.label = "CDF Percent";
        m.plot.x.label = ac ? std::string("AC Modulus, M") + (si ? " (MPa)" : " (ksi)")
                            : std::string("Deflection, D") + (si ? " (mm)" : " (mils)");
        // The window takes its ends from the first and last value, so it relies on ComputeCdf
        // leaving the values in ascending order.
        m.plot.x.min = values.front();
        m.plot.x.max = values.back();
        // If all values are equal the window opens by 5 percent on each side, so 400 gives 380 to
        // 420. The floor of 0.001 still separates the ends when the value is 0.
        Widen(m.plot.x.min, m.plot.x.max, std::max(1e-3, std::fabs(m.plot.x.min) * 0.05));
        m.plot.y.min = 0;
        m.plot.y.max = 100;
        m.plot.x.options = "bcnst";
        zk::plot::Polyline line = Line(9);
        line.x.assign(values.begin(), values.end());
        line.y.assign(percents.begin(), percents.end());
        m.plot.series.push_back(std::move(line));
        return m;
    }

    // The range shown lies inside the analysed segment.
    int first = view.first, last = view.last;
    // An end outside the segment is replaced by the segment's own end. For a segment of 10 to 24,
    // a view of -1 to -1 first gets first = 10; last then lies below it and becomes 24.
    if (first < docFirst || first > docLast) first = docFirst;
    if (last < first || last > docLast) last = docLast;

    BkPlot m;
    m.rangeFirst = first;
    m.rangeLast = last;
    m.plot.x.label = "Test Location Number";
    LocationAxis(m, first, last, true);
    // Keeps the layer loops and the page clamp below within 1 to 5, so moduli is indexed from 0 to
    // 4 and there is at least one line to draw.
    const int layers = std::clamp(doc.m_material.m_layerCount, 1, 5);

    if (view.mode == BkPlotMode::ModuliVariation) {
        // The reference is the representative among the locations the run
        // gave results for: one it left out (deleted, say) has no moduli
        // to compare with.
        auto reference = [&](int k) {
            const PlotDataRecord* r = record(k);
            const double d = PeakDeflection(s, k);
            // The reference's deflection and its modulus for each layer are divisors in the
            // percentages below, so a zero in one of them rules the location out.
            bool usable = r && r->analysed && std::isfinite(d) && d != 0.0;
            for (int n = 0; usable && n < layers; ++n) usable = r->moduli[n] != 0.0f;
            return usable;
        };
        int f = docFirst, l = docLast;
        // The search runs over the whole segment, not the range shown, so narrowing the view does
        // not change the location the percentages are measured from.
        const int L = s.FindRepresentativeStation(f, l, reference);
        if (L < 0) return Fail({T::kNoReference, T::kInvalidSelection});
        const PlotDataRecord* ref = record(L);
        const double dRef = PeakDeflection(s, L);
        m.currentLocation = L;
        m.plot.hasAxes = true;
        m.plot.title = Format("Percent Variation from Modulus at Location %d", L);
        m.plot.y.label = "Percent Variation of Moduli";
        // Starting from opposite infinities lets the first value set both limits. If no value
        // arrives, lo stays infinite, and the test after the loop turns that into a window around
        // 0.
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        zk::plot::Polyline deflection = Line(9);
        deflection.pen.colour = 9;
        std::vector<zk::plot::Polyline> lines(layers);
        for (int n = 0; n < layers; ++n) lines[n].pen.colour = LineColour(n + 1);
        for (int k = first; k <= last; ++k) {
            if (!analysed(k)) continue;
            for (int n = 0; n < layers; ++n) {
                // A ratio of two moduli from the same file needs no unit conversion: 600 against a
                // reference of 500 gives 20 percent.
                const double v = (record(k)->moduli[n] - ref->moduli[n]) / ref->moduli[n] * 100.0;
                lines[n].x.push_back(k);
                lines[n].y.push_back(v);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            const double d = PeakDeflection(s, k);
            // A location without a usable load still has its moduli plotted; just the deflection
            // line skips it.
            if (!std::isfinite(d)) continue;
            const double v = (d - dRef) / dRef * 100.0;
            deflection.x.push_back(k);
            deflection.y.push_back(v);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (!std::isfinite(lo)) lo = hi = 0;
        if (!(hi > lo)) {
            lo -= 1;
            hi += 1;
        }
        m.plot.y.min = lo;
        m.plot.y.max = lo + (hi - lo) / 0.8;  // the top fifth holds the legend
        m.plot.series.push_back(std::move(deflection));
        for (zk::plot::Polyline& line : lines) m.plot.series.push_back(std::move(line));
        std::vector<std::pair<int, std::string>> entries;
        for (int n = 0; n < layers; ++n) entries.push_back({LineColour(n + 1), std::to_string(n + 1)});
        entries.push_back({9, "D"});
        AddLegend(m, hi, entries);
        return m;
    }

    // One layer's moduli (the page is the layer).
    const int layer = std::clamp(view.page, 1, layers);
    m.plot.hasAxes = true;
    m.plot.title = Format("Backcalculated Results for Layer %d", layer);
    m.plot.y.label = std::string("Modulus") + (si ? " (MPa)" : " (ksi)");
    zk::plot::Polyline line = Line(9);
    for (int k = first; k <= last; ++k) {
        if (!analysed(k)) continue;
        line.x.push_back(k);
        line.y.push_back(ModulusShown(record(k)->moduli[layer - 1], data.unitsCode, si));
    }
    // This has to come before the scaling, which needs at least one value to work from.
    if (line.y.empty()) {
        m.plot.hasAxes = false;
        m.plot.note = "No location of the range has results";
        return m;
    }
    std::vector<double> ys(line.y.begin(), line.y.end());
    double step = 0, lo = 0, hi = 0;
    AutoScaleAxis(ys.data(), static_cast<int>(ys.size()), &step, &lo, &hi);
    m.plot.y.min = lo;
    m.plot.y.max = hi;
    m.plot.series.push_back(std::move(line));
    return m;
}

// Maps each view mode to its builder; a mode not listed gives an empty model without axes. The
// spline routine matters to the basin plots alone.
BkPlot BuildBkPlot(CRendalDocData& doc, const RendalViewState& view, cbsplProc spline) {
    switch (view.mode) {
        case BkPlotMode::Profile:
            return BuildProfilePlot(doc, view);
        case BkPlotMode::IndividualBasin:
        case BkPlotMode::AverageBasin:
        case BkPlotMode::RepresentativeBasin:
            return BuildBasinPlot(doc, view, spline);
        case BkPlotMode::ModuliVariation:
        case BkPlotMode::LayerModuli:
        case BkPlotMode::AcModulusCdf:
        case BkPlotMode::PeakDeflectionCdf:
            return BuildResultPlot(doc, view);
        default:
            return BkPlot();
    }
}
