#pragma once
// The program's command numbers of the Backcalculation view (the windows
// give them to wx 20000 lower; the framework's own commands keep theirs).
namespace bk_cmd {
constexpr int kData = 32771;
constexpr int kEnglish = 32777;
constexpr int kSI = 32778;
constexpr int kConvergence = 32861;
constexpr int kSeedModuli = 32862;
constexpr int kDebugMode = 32881;
constexpr int kDeflectionData = 32846;
constexpr int kImportDeflection = 32847;
constexpr int kRunRendal = 32877;
constexpr int kErrorLog = 32849;
constexpr int kImportAashto = 32890;
constexpr int kImportAnalysis = 32893;
constexpr int kImportDesign = 32897;
constexpr int kZoom = 32852;
constexpr int kIndividualBasins = 32856;
constexpr int kAverageBasin = 32857;
constexpr int kRepresentativeBasin = 32855;
constexpr int kDeleteReading = 32854;
constexpr int kDiscardDeletion = 32859;
constexpr int kNext = 32805;
constexpr int kPrevious = 32806;
constexpr int kOutput = 32888;
constexpr int kSummary = 32780;
constexpr int kModuliAllLayers = 32886;
constexpr int kModuliSingleLayer = 32884;
constexpr int kCdfAcModulus = 32882;
constexpr int kCdfPeakDeflection = 32883;
constexpr int kSave = 57603;
constexpr int kSaveAs = 57604;
constexpr int kCopy = 57634;
}  // namespace bk_cmd

// Whether a command of the view is enabled, and whether it carries a check
// mark, for the document's facts and the view's state. Commands not listed
// are always enabled and never checked.
struct RendalDocFacts;
struct RendalViewState;
bool BkCommandEnabled(int command, const RendalDocFacts& doc, const RendalViewState& view);
bool BkCommandChecked(int command, const RendalDocFacts& doc);
