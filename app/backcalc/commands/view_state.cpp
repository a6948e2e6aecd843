/*
 * Moves the view from one plot to another and decides which commands apply to it. ApplyZoom and
 * the Show functions change a RendalViewState in place; warnings go back to the caller as a list,
 * so no window is needed here. The rules only read the document's facts and the state, and the
 * texts beside them explain a rule that said no, so the two must be changed together. The segment
 * is kept across basin views: a zoom sets it, and ShowIndividualBasins later bounds it and turns
 * it into pages.
 */
#include "app/backcalc/commands/view_state.h"

#include "app/backcalc/run/bk_input_file.h"
#include "app/core/documents/rendal_doc_data.h"

#include <algorithm>

namespace T = zk::bk::view_text;

namespace {
// -1 (or anything outside the readings) means the whole range.
void ResolveSegment(RendalViewState& view, int stationCount) {
    // Counting at least one station keeps n - 1 at 0 or more, so an empty document resolves to
    // 0..0. With 10 stations, -1..25 becomes 0..9.
    const int n = std::max(stationCount, 1);
    if (view.first < 0 || view.first >= n) view.first = 0;
    if (view.last < 0 || view.last >= n) view.last = n - 1;
    // Both ends are in range by now but may still be reversed: 7..3 becomes 7..7, which keeps the
    // page count at 1 or more.
    if (view.last < view.first) view.last = view.first;
}
}  // namespace

// The typed range is stored first and then corrected by case: reversed, a single location, or a
// true range. A moduli plot keeps its mode and stays within the analysed segment; any other plot
// turns into the profile or a single basin.
std::vector<ViewMessage> ApplyZoom(RendalViewState& view, int a, int b, int stationCount, const RendalDocFacts& doc,
                                   bool hasDeletions) {
    std::vector<ViewMessage> messages;
    if (hasDeletions) messages.push_back({T::kZoomDeletions, T::kWarningTitle});
    const bool moduli = view.IsModuliPlot();
    view.first = a;
    view.last = b;
    if (b < a) {
        messages.push_back({T::kRangeIncorrect, T::kInputErrorTitle});
        if (moduli) {
            // A reversed range in a moduli plot falls back to the whole analysed segment.
            view.first = doc.segmentFirst;
            view.last = doc.segmentLast;
        } else {
            view.first = view.last = -1;
            view.mode = BkPlotMode::Profile;
        }
    } else if (a == b) {
        if (moduli) {
            // std::clamp is undefined when its upper bound is below its lower one, hence the inner
            // max. With a segment of 5..20, location 25 becomes 20.
            const int at = std::clamp(a, doc.segmentFirst, std::max(doc.segmentFirst, doc.segmentLast));
            view.first = view.last = at;
        } else {
            // Beyond the readings the nearest location is taken: 12 of 10 stations becomes 9, and
            // with no stations it is 0.
            const int at = a < 0 ? 0 : (a >= stationCount ? std::max(stationCount - 1, 0) : a);
            view.first = view.last = at;
            view.mode = BkPlotMode::IndividualBasin;
        }
    } else {
        if (moduli) {
            // The overlap of the typed range and the analysed segment: for 5..20, typing 0..10
            // gives 5..10, while 30..40 gives 30..20, which the test below catches.
            view.first = std::max(a, doc.segmentFirst);
            view.last = std::min(b, doc.segmentLast);
            // Nothing of the analysed segment in the range: all of it.
            if (view.first > view.last) {
                view.first = doc.segmentFirst;
                view.last = doc.segmentLast;
            }
        } else {
            // The ends stay as typed here; ResolveSegment bounds them once the individual basins
            // are opened.
            view.mode = BkPlotMode::Profile;
        }
    }
    // A moduli plot keeps its page, so zooming while one layer is shown stays on that layer.
    if (!moduli) view.SetPage(1, 1);
    return messages;
}

void ShowIndividualBasins(RendalViewState& view, int stationCount) {
    ResolveSegment(view, stationCount);
    view.mode = BkPlotMode::IndividualBasin;
    // Needs the resolved segment: 4..9 gives six pages, the first for location 4.
    view.SetPage(1, view.last - view.first + 1);
}

// The mode changes whether or not a warning is returned. The segment is left alone, so going back
// to the individual basins pages through the same locations.
static std::vector<ViewMessage> ShowOneBasin(RendalViewState& view, BkPlotMode mode, bool hasDeletions,
                                             const char* warning) {
    std::vector<ViewMessage> messages;
    if (hasDeletions) messages.push_back({warning, T::kWarningTitle});
    view.mode = mode;
    view.SetPage(1, 1);
    return messages;
}

std::vector<ViewMessage> ShowAverageBasin(RendalViewState& view, bool hasDeletions) {
    return ShowOneBasin(view, BkPlotMode::AverageBasin, hasDeletions, T::kAverageDeletions);
}

std::vector<ViewMessage> ShowRepresentativeBasin(RendalViewState& view, bool hasDeletions) {
    return ShowOneBasin(view, BkPlotMode::RepresentativeBasin, hasDeletions, T::kRepresentativeDeletions);
}

// The old segment belonged to other readings and is replaced. No stations at all also leads to the
// profile.
void ShowImportedData(RendalViewState& view, int stationCount) {
    if (stationCount == 1) {
        view.mode = BkPlotMode::IndividualBasin;
        view.first = view.last = 0;
    } else {
        view.mode = BkPlotMode::Profile;
        view.first = view.last = -1;
    }
    view.SetPage(1, 1);
}

void ShowTypedData(RendalViewState& view, int stationCount) {
    // A deflection plot already shown keeps its mode, segment and page.
    if (view.IsDeflectionPlot()) return;
    view.first = 0;
    // The segment may still be that of a result plot, so it is opened to the whole range:
    // ResolveSegment turns -1 into the last station.
    view.last = -1;
    ShowIndividualBasins(view, stationCount);
}

static void ShowResult(RendalViewState& view, const RendalDocFacts& doc, BkPlotMode mode, int pages) {
    view.first = doc.segmentFirst;
    view.last = doc.segmentLast;
    view.mode = mode;
    // At least one page, so that page 1 exists even for a layer count of 0.
    view.SetPage(1, std::max(pages, 1));
}

void ShowModuliVariation(RendalViewState& view, const RendalDocFacts& doc) {
    ShowResult(view, doc, BkPlotMode::ModuliVariation, 1);
}

void ShowLayerModuli(RendalViewState& view, const RendalDocFacts& doc, int layerCount) {
    ShowResult(view, doc, BkPlotMode::LayerModuli, layerCount);
}

void ShowCdf(RendalViewState& view, const RendalDocFacts& doc, BkPlotMode cdfMode) {
    ShowResult(view, doc, cdfMode, 1);
}

void ShowNothing(RendalViewState& view) {
    view.mode = BkPlotMode::None;
    view.SetPage(1, 1);
}

namespace zk::bk::rules {
namespace {
bool Results(const RendalDocFacts& doc) { return (doc.flags & kFlagResults) != 0; }
}  // namespace
bool DeflectionCommands(const RendalDocFacts& doc) { return (doc.flags & kFlagAccepted) != 0; }
// The range test relies on the three basin modes being neighbours in BkPlotMode. The profile lies
// outside it, so having readings is not enough to run.
bool RunRendal(const RendalDocFacts& doc, const RendalViewState& view) {
    return (doc.flags & kFlagDeflectionData) != 0 && view.mode >= BkPlotMode::IndividualBasin &&
           view.mode <= BkPlotMode::RepresentativeBasin;
}
bool BasinCommands(const RendalViewState& view) { return view.IsDeflectionPlot(); }
bool DeletionCommands(const RendalViewState& view) { return view.mode == BkPlotMode::IndividualBasin; }
bool Next(const RendalViewState& view) { return view.page < view.pageCount; }
bool Previous(const RendalViewState& view) { return view.page > 1; }
bool Output(const RendalDocFacts& doc) { return Results(doc); }
// The ends are inclusive, so a difference of 2 means three locations: 4..6 passes, 4..5 does not.
// The number in the matching text below must agree.
bool Summary(const RendalDocFacts& doc) { return Results(doc) && doc.segmentLast - doc.segmentFirst >= 2; }
bool ModuliAllLayers(const RendalDocFacts& doc) { return Results(doc) && doc.segmentFirst < doc.segmentLast; }
bool ModuliSingleLayer(const RendalDocFacts& doc) { return Results(doc); }
// A difference of 9 is ten locations: 0..9 passes, 0..8 does not.
bool Cdf(const RendalDocFacts& doc) { return Results(doc) && doc.segmentLast - doc.segmentFirst >= 9; }
bool EnglishChecked(const RendalDocFacts& doc) { return (doc.flags & kFlagSI) == 0; }
bool SIChecked(const RendalDocFacts& doc) { return (doc.flags & kFlagSI) != 0; }
bool Zoom(const RendalViewState& view) { return view.ShowsLocationBar(); }
// locationsOpen keeps its value while the bar is hidden, so both are tested.
bool LocationFields(const RendalViewState& view) { return Zoom(view) && view.locationsOpen; }
}  // namespace zk::bk::rules

namespace zk::bk::why {
namespace {
constexpr const char* kNeedsRun = "Needs the results of a run: Analysis > Run RENDAL";
// Missing results are named first, since the segment's length only counts once there are some.
std::string RunOver(const RendalDocFacts& doc, int locations) {
    if (!rules::Output(doc)) return kNeedsRun;
    return "Needs a run over " + std::to_string(locations) + " or more locations (individual basins)";
}
}  // namespace
std::string DeflectionCommands(const RendalDocFacts&) {
    return "Needs the data sheet accepted first: Analysis > Data... (Ctrl+D)";
}
std::string BasinCommands(const RendalViewState&) {
    return "Needs the deflection readings shown: Analysis > Import Deflection Data..., or Locations > Zoom In/Out";
}
std::string DeletionCommands(const RendalViewState&) {
    return "Needs the individual basins shown: Locations > Individual basins (Ctrl+1)";
}
// Meant for when the rule is false: with several pages, the page shown is then the last, so it is
// not tested again.
std::string Next(const RendalViewState& view) {
    if (view.pageCount <= 1) return "The plot shown has one page";
    return "This is the last page: Previous (Page Up) goes back";
}
std::string Previous(const RendalViewState& view) {
    if (view.pageCount <= 1) return "The plot shown has one page";
    return "This is the first page: Next (Page Down) goes on";
}
std::string Output(const RendalDocFacts&) { return kNeedsRun; }
std::string Summary(const RendalDocFacts& doc) { return RunOver(doc, 3); }
std::string ModuliAllLayers(const RendalDocFacts& doc) { return RunOver(doc, 2); }
std::string Cdf(const RendalDocFacts& doc) { return RunOver(doc, 10); }
std::string Zoom(const RendalViewState&) {
    return "The location bar shows with the deflection readings and the moduli plots: Analysis > Import "
           "Deflection Data...";
}
std::string LocationFields(const RendalViewState& view) {
    if (!rules::Zoom(view)) return Zoom(view);
    return "The location fields are closed while a basin is shown: Locations > Zoom In/Out (Ctrl+Enter) opens them";
}
}  // namespace zk::bk::why

std::string RunRendalHint(const RendalDocFacts& doc, const RendalViewState& view) {
    if (zk::bk::rules::RunRendal(doc, view)) return "Run RENDAL on the basin shown";
    // The tests follow the order in which the user has to work: data sheet, readings, basin view.
    // The hint names the first step still open.
    if ((doc.flags & kFlagDeflectionData) == 0) {
        if (!zk::bk::rules::DeflectionCommands(doc))
            return "Run RENDAL needs the data sheet (Analysis > Data...), then deflection data";
        return "Run RENDAL needs deflection data: Analysis > Import Deflection Data...";
    }
    return "Run RENDAL needs a basin view: Locations > Individual, Representative or Average basin (Ctrl+1, 2, 3)";
}

int BasinCodeOf(BkPlotMode mode) {
    switch (mode) {
        case BkPlotMode::AverageBasin:
            return kBasinAverage;
        case BkPlotMode::RepresentativeBasin:
            return kBasinRepresentative;
        default:
            return kBasinIndividual;
    }
}
