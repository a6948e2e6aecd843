#pragma once
// "Import of moduli": the layer moduli a design or analysis document takes
// over from a backcalculation. The backcalculated moduli of every location
// of the run are read from its plot-data file (.plt); for each layer their
// cumulative distribution over the analysed locations is built, and each
// layer gets the modulus not exceeded at the percentage the user chooses
// (linear interpolation between the distribution's points, and between the
// origin and its first point).
//
// How a view imports the moduli of a .bkd file (the windows' entry point is
// RunImportModuliDialog in wx/import_moduli_wnd.h):
//
//   BkdModuliSource source;
//   std::string why;
//   if (!ReadBkdForImport(path, source, &why)) { ...show why, stop... }
//   // source.doc holds the header (flags, job titles) and the layer record
//   if (source.hasResults &&
//       RunImportModuliDialog(frame, source.pltPath, source.doc.m_material, source.locationCount)) {
//       // source.doc.m_material.m_modulus[0 .. count-1] hold the chosen moduli
//   }
//
// The dialog changes the record's moduli only when it ends with OK; a
// missing or short plot-data file, or one without an analysed location,
// is told to the user and ends the dialog as cancelled.
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/pages/page_model.h"
#include "platform/message.h"

#include <string>
#include <vector>

namespace zk::import_moduli_text {
constexpr const char* kCaption = "Import of moduli";
constexpr const char* kMinimumLine = "Based on the available data, the minimum value is %.2f";
constexpr const char* kOutOfRange = "The input value must be between %.1f and 100.";
constexpr const char* kInputErrorTitle = "Input error";
constexpr const char* kRunTimeErrorTitle = zk::kRunTimeError;
}  // namespace zk::import_moduli_text

// The moduli of each layer over the analysed locations, sorted, with their
// cumulative percents.
struct ModuliDistribution {
    int layerCount = 0;
    int analysed = 0;                          // c
    std::vector<std::vector<float>> values;    // [layer][0..c-1], ascending
    std::vector<std::vector<float>> percents;  // [layer][0..c-1]
    // Percent of the smallest layer-1 modulus: no smaller choice has data.
    float MinimumPercent() const { return analysed > 0 ? percents[0][0] : 0.0f; }
};

// Reads `locationCount` records of the plot-data file and builds the
// distributions of layers 0..layerCount-1 (1..5). False with `error` set
// (the text for the user) when the file is missing, short or damaged, or
// holds no analysed location.
bool BuildModuliDistribution(const std::string& pltPath, int layerCount, int locationCount, ModuliDistribution& out,
                             std::string* error);

// The modulus not exceeded at `percent` in one layer's sorted row.
float ModulusAtPercent(const std::vector<float>& values, const std::vector<float>& percents, float percent);

// What a .bkd file gives an import: its header and layer record, where its
// plot data lie and how many locations its run covered.
struct BkdModuliSource {
    CRendalDocData doc;
    bool hasResults = false;  // header flag 2: a run's results are present
    std::string pltPath;      // beside the file, named from its own stem
    int locationCount = 0;    // analysed segment last - first + 1
};

// Reads the whole .bkd file (its version is not compared). False, with
// `error` set, when it cannot be read; `out` is then unchanged.
bool ReadBkdForImport(const std::string& bkdPath, BkdModuliSource& out, std::string* error);

// The dialog's rules, without windows: percent field 1341 (0 to 100), the
// message line 1244, OK only (Escape or the close box cancels).
class CImportModuliDlg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 205,
        IDC_MESSAGE = 1244,
        IDC_PERCENT = 1341,
    };

    std::string Caption() const override { return zk::import_moduli_text::kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "import_moduli.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // The plot-data file, the record whose moduli receive the result (its
    // layer count, 1..5, says how many layers) and the run's location count.
    void SetSource(const std::string& path, CGenericMaterialData* destination, int locationCount);
    // Reads the file before the dialog is shown. False when there is no
    // distribution: the reason has been shown ("Run time error") and the
    // dialog must not run.
    bool Open();

    // Writes the minimum line and the default percent: the next multiple of
    // 5 at or above the minimum.
    void OnInitPage() override;
    // OK: reads the percent (0 to 100, the framework's check), then refuses
    // one below the minimum with a message naming the field; a refused
    // percent gives way to the previous one, selected in the field for the
    // next try. Otherwise gives each layer of the destination its modulus.
    bool OnKillActive() override;
    // Leaving the percent checks it as OK does.
    bool OnFieldLeft(int controlId) override;
    // "Moduli not exceeded (% of the time)".
    std::string FieldName(int controlId) const override;

    float m_percent = 0.0f;
    const ModuliDistribution& Distribution() const { return m_distribution; }
    std::string MinimumLine() const;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    // A percent read that the data do not allow: the message, and the field
    // shows the percent held, selected. True when refused.
    bool RefusedBelowMinimum(float percent);

    std::string m_path;
    CGenericMaterialData* m_destination = nullptr;
    int m_locationCount = 0;
    ModuliDistribution m_distribution;
};
