#pragma once
// What the Backcalculation view shows and when its commands apply, without
// windows: the plot mode, the page within it, the analysis segment the
// location bar edits, and the rules that move them.
#include <cstdint>
#include <string>
#include <vector>

// The picture the view draws.
enum class BkPlotMode : int {
    None = 0,             // the picture of the kind
    Profile = 1,          // deflection profile along the road
    IndividualBasin = 2,  // one location's basin (page = position in the segment)
    AverageBasin = 3,
    RepresentativeBasin = 4,
    ModuliVariation = 5,  // all layers, percent from the representative location
    LayerModuli = 6,      // one layer (page = layer)
    AcModulusCdf = 7,
    PeakDeflectionCdf = 8,
};

struct RendalViewState {
    BkPlotMode mode = BkPlotMode::None;
    int page = 1;
    int pageCount = 1;
    int currentLocation = 0;  // the location whose basin was drawn last
    int first = -1;           // the view's segment (0-based; -1: the whole range)
    int last = -1;
    // The document's analysed segment, as the view last saw it (the command
    // rules see only the flags word and this state).
    int docFirst = 0;
    int docLast = 0;
    // The location bar's two fields take typing (Zoom opens them, a basin
    // view closes them).
    bool locationsOpen = true;

    bool IsDeflectionPlot() const { return mode >= BkPlotMode::Profile && mode <= BkPlotMode::RepresentativeBasin; }
    bool IsModuliPlot() const { return mode == BkPlotMode::ModuliVariation || mode == BkPlotMode::LayerModuli; }
    // The location bar is shown with the profile, the basins and the two
    // moduli plots.
    bool ShowsLocationBar() const { return mode >= BkPlotMode::Profile && mode <= BkPlotMode::LayerModuli; }
    void SetPage(int p, int count) {
        page = p;
        pageCount = count;
    }
};

// What the enable rules read from the document.
struct RendalDocFacts {
    std::uint32_t flags = 0;
    int segmentFirst = 0;  // the analysed segment of the last run
    int segmentLast = 0;
};

// The facts the rules read: the flags word and the segment the state holds.
inline RendalDocFacts FactsOf(std::uint32_t flags, const RendalViewState& view) {
    return RendalDocFacts{flags, view.docFirst, view.docLast};
}

// A message the view shows (zk::MessageBox, OK).
struct ViewMessage {
    std::string text;
    std::string title;
    bool operator==(const ViewMessage& o) const { return text == o.text && title == o.title; }
};

namespace zk::bk::view_text {
constexpr const char* kWarningTitle = "Warning";
constexpr const char* kInputErrorTitle = "Input error";
constexpr const char* kZoomDeletions = "Analysis segment contains deletions which will be ignored.";
constexpr const char* kRangeIncorrect = "Range specified incorrectly.";
constexpr const char* kAverageDeletions =
    "Analysis segment contains deletions which will be ignored\nwhen computing the average basin.";
constexpr const char* kRepresentativeDeletions =
    "Analysis segment contains deletions which will be ignored\nwhen computing the representative basin.";
}  // namespace zk::bk::view_text

// Zoom of the location bar over locations a..b of n. Returns the messages
// to show, in order. The location bar is enabled afterwards.
std::vector<ViewMessage> ApplyZoom(RendalViewState& view, int a, int b, int stationCount, const RendalDocFacts& doc,
                                   bool hasDeletions);

// The basin views. Individual: page 1 of the segment's locations. Average
// and representative: one page, after a warning when readings are deleted.
void ShowIndividualBasins(RendalViewState& view, int stationCount);
std::vector<ViewMessage> ShowAverageBasin(RendalViewState& view, bool hasDeletions);
std::vector<ViewMessage> ShowRepresentativeBasin(RendalViewState& view, bool hasDeletions);

// After Import Deflection Data: one location shows its basin, more show
// the profile.
void ShowImportedData(RendalViewState& view, int stationCount);
// After OK in the Deflection Data dialog: the individual basins unless a
// deflection plot is shown already.
void ShowTypedData(RendalViewState& view, int stationCount);
// The result plots: the view's segment becomes the analysed one.
void ShowModuliVariation(RendalViewState& view, const RendalDocFacts& doc);
void ShowLayerModuli(RendalViewState& view, const RendalDocFacts& doc, int layerCount);
void ShowCdf(RendalViewState& view, const RendalDocFacts& doc, BkPlotMode cdfMode);
// Back to the picture (a distribution with too few locations, a new file).
void ShowNothing(RendalViewState& view);

// The commands' enable rules.
namespace zk::bk::rules {
bool DeflectionCommands(const RendalDocFacts& doc);  // Deflection Data, Import Deflection Data
bool RunRendal(const RendalDocFacts& doc, const RendalViewState& view);
bool BasinCommands(const RendalViewState& view);     // individual, average, representative
bool DeletionCommands(const RendalViewState& view);  // Delete reading, Discard deletion
bool Next(const RendalViewState& view);
bool Previous(const RendalViewState& view);
bool Output(const RendalDocFacts& doc);
bool Summary(const RendalDocFacts& doc);
bool ModuliAllLayers(const RendalDocFacts& doc);
bool ModuliSingleLayer(const RendalDocFacts& doc);
bool Cdf(const RendalDocFacts& doc);  // both distributions
bool EnglishChecked(const RendalDocFacts& doc);
bool SIChecked(const RendalDocFacts& doc);
bool Zoom(const RendalViewState& view);            // while the location bar is shown
bool LocationFields(const RendalViewState& view);  // Start Location, End Location: the fields take typing
}  // namespace zk::bk::rules

// What enables each greyed command, by its enable rule: the text of the
// status line and the tips while the command is greyed.
namespace zk::bk::why {
std::string DeflectionCommands(const RendalDocFacts& doc);
std::string BasinCommands(const RendalViewState& view);
std::string DeletionCommands(const RendalViewState& view);
std::string Next(const RendalViewState& view);
std::string Previous(const RendalViewState& view);
std::string Output(const RendalDocFacts& doc);
std::string Summary(const RendalDocFacts& doc);
std::string ModuliAllLayers(const RendalDocFacts& doc);
std::string Cdf(const RendalDocFacts& doc);
std::string Zoom(const RendalViewState& view);
std::string LocationFields(const RendalViewState& view);
}  // namespace zk::bk::why

// What Run RENDAL does, or, while it is disabled, what enables it: the
// text of its toolbar button's tip and of the status line, so a greyed run
// is never a riddle (after an import it waits for a basin view).
std::string RunRendalHint(const RendalDocFacts& doc, const RendalViewState& view);

// The basin-run request of the view: the basin code of the plot shown.
int BasinCodeOf(BkPlotMode mode);
