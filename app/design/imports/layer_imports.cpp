#include "app/design/imports/layer_imports.h"

#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/design/pages/doriviz_material_page.h"
#include "platform/archive.h"
#include "platform/message.h"

#include <cstdio>
#include <memory>

namespace zk::design {

namespace T = zk::imports::text;

namespace {

// The layer counts the target documents hold: an AASHTO record names up to
// six layers; the Mechanistic Design sheet and the overlay program's table
// take three to five pavement layers.
constexpr int kAashtoMinLayers = 1;
constexpr int kAashtoMaxLayers = CAASHTOData::kMaxNamedLayers;
constexpr int kDorivizMinLayers = CDorivizMaterialPage::kMinLayers;
constexpr int kDorivizMaxLayers = CDorivizMaterialPage::kMaxLayers;

bool SI(const CZelkDocData& d) { return (d.m_flags & kFlagSI) != 0; }

std::unique_ptr<CZelkDocData> MakeSource(DocKind source) {
    switch (source) {
        case DocKind::MechanisticDesign:
            return std::make_unique<CDorivizDocData>();
        case DocKind::Backcalculation:
            return std::make_unique<CRendalDocData>();
        case DocKind::MechanisticAnalysis:
            return std::make_unique<CCorvexDocData>();
        case DocKind::AashtoDesign:
            return std::make_unique<CAashtoDocData>();
        case DocKind::None:
            break;
    }
    return nullptr;
}

int LayerCountOf(const CZelkDocData& src, DocKind source) {
    switch (source) {
        case DocKind::MechanisticDesign:
            return static_cast<const CDorivizDocData&>(src).m_material.m_layerCount;
        case DocKind::Backcalculation:
            return static_cast<const CRendalDocData&>(src).m_material.m_layerCount;
        case DocKind::MechanisticAnalysis:
            return static_cast<const CCorvexDocData&>(src).m_material.m_layerCount;
        case DocKind::AashtoDesign:
            return static_cast<const CAashtoDocData&>(src).m_data.m_layerCount;
        case DocKind::None:
            break;
    }
    return 0;
}

bool CountFits(int n, int lo, int hi, const char* kind) {
    if (n >= lo && n <= hi) return true;
    char text[200];
    std::snprintf(text, sizeof text,
                  "The file holds %d layers, and a %s document holds %d to %d.\nNothing has been imported.", n, kind,
                  lo, hi);
    zk::MessageBox(text, T::kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
    return false;
}

// Thickness-weighted mean of a modulus over layers; with no thickness to
// weigh by, `fallback`.
float WeightedModulus(const float* thickness, const float* modulus, int count, float fallback) {
    double total = 0.0, sum = 0.0;
    for (int i = 0; i < count; ++i) {
        total += thickness[i];
        sum += static_cast<double>(thickness[i]) * modulus[i];
    }
    return total > 0.0 ? static_cast<float>(sum / total) : fallback;
}

// The import's first steps, common to both views: the warning when the
// data sheet was confirmed, the file, and the whole source read. `target`
// is the document as the import will build it (reset when the warning was
// accepted).
std::unique_ptr<CZelkDocData> OpenSource(CZelkDocData& target, DocKind source, const ImportFileSpec& spec,
                                         const ImportUi& ui, ImportOutcome& outcome) {
    outcome = ImportOutcome::Cancelled;
    if (target.m_flags & kFlagAccepted) {
        if (zk::MessageBox(T::kSetToDefaults, T::kWarningTitle, zk::MsgButtons::OKCancel, zk::MsgIcon::Warning) !=
            zk::MsgResult::OK)
            return nullptr;
        target.SetDefaults();
    }
    const std::string path = ui.chooseFile ? ui.chooseFile(spec) : std::string();
    if (path.empty()) return nullptr;
    std::unique_ptr<CZelkDocData> src = MakeSource(source);
    if (!ReadSourceDocument(path, *src)) {
        outcome = ImportOutcome::Refused;
        return nullptr;
    }
    src->SetPathName(path);
    return src;
}

// The job title of the source goes straight into the document.
void TakeJobTitles(CZelkDocData& target, const CZelkDocData& src) {
    for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) target.JobTitle(i) = src.JobTitle(i);
}

// Backcalculated moduli: only from a run with results, through the moduli
// dialog on the run's plot data, taken over into `record` (in the source's
// units) on its OK. A run without results is told and its layers come
// without moduli; a dialog that does not end with OK ends the import.
enum class Moduli { Taken, None, Cancelled };
Moduli TakeBackcalculatedModuli(const CRendalDocData& src, CRendalMaterialData& record, const ImportUi& ui) {
    if (!(src.m_flags & kFlagResults)) {
        zk::MessageBox(T::kNoModuli, T::kWarningTitle, zk::MsgButtons::OK, zk::MsgIcon::Warning);
        return Moduli::None;
    }
    if (!ui.chooseModuli) return Moduli::None;
    // The dialog zeroes the moduli it was given when it opens: it works on
    // a copy, which counts only when accepted.
    CRendalMaterialData chosen(record);
    const int locations = src.m_segmentLast - src.m_segmentFirst + 1;
    // The plot data lie beside the file, named after it as it is called now.
    if (!ui.chooseModuli(src.ResultPath(".plt"), chosen, locations)) return Moduli::Cancelled;
    for (int k = 0; k < CGenericMaterialData::kMaxLayers; ++k) record.m_modulus[k] = chosen.m_modulus[k];
    return Moduli::Taken;
}

// What the target document takes: its file dialog and the layer counts it
// holds.
struct TargetKind {
    ImportFileSpec spec;
    int minLayers, maxLayers;
    const char* name;
};

// A source read whole, in the target's units, its job title already in
// the target; null `src` when the import ends here (`outcome` says how).
struct Prepared {
    std::unique_ptr<CZelkDocData> src;
    int layers = 0;
    bool moduli = true;  // false: a backcalculation whose moduli are not taken over
    ImportOutcome outcome = ImportOutcome::Cancelled;
};

Prepared PrepareSource(CZelkDocData& target, DocKind source, const TargetKind& kind, const ImportUi& ui) {
    Prepared p;
    std::unique_ptr<CZelkDocData> src = OpenSource(target, source, kind.spec, ui, p.outcome);
    if (!src) return p;
    p.layers = LayerCountOf(*src, source);
    if (!CountFits(p.layers, kind.minLayers, kind.maxLayers, kind.name)) {
        p.outcome = ImportOutcome::Refused;
        return p;
    }
    if (source == DocKind::Backcalculation) {
        auto& bkd = static_cast<CRendalDocData&>(*src);
        const Moduli moduli = TakeBackcalculatedModuli(bkd, bkd.m_material, ui);
        if (moduli == Moduli::Cancelled) return p;
        p.moduli = moduli == Moduli::Taken;
    }
    if (SI(*src) != SI(target)) src->ConvertUnits(SI(target) ? 1 : 0);
    TakeJobTitles(target, *src);
    p.src = std::move(src);
    p.outcome = ImportOutcome::Imported;
    return p;
}

// ---- into an AASHTO record (rows 0..2 the first layer, 3..n the further
// layers, n + 1 the roadbed modulus) ----

void AashtoFromDoriviz(CAashtoDocData& doc, const CDorivizDocData& src) {
    CAASHTOData& r = doc.m_data;
    const CDorivizMaterialData& m = src.m_material;
    const int n = r.m_layerCount;
    if (src.m_flags & kDorivizFlagOverlay) {
        // The overlay and the asphalt under it make one first layer.
        r.m_thickness[0] = m.m_thickness[0] + m.m_thickness[1];
        const float e = WeightedModulus(m.m_thickness, m.m_modulus, 2, m.m_modulus[1]);
        r.m_modulus[0] = r.m_modulus[1] = r.m_modulus[2] = e;
    } else {
        r.m_thickness[0] = m.m_thickness[1];
        r.m_modulus[0] = r.m_modulus[1] = r.m_modulus[2] = m.m_modulus[1];
    }
    r.m_thickness[1] = r.m_thickness[2] = 0.0f;
    r.m_name[0] = m.m_name[1];
    for (int k = 1; k <= n - 1; ++k) {
        r.m_name[k] = m.m_name[k + 1];
        if (k + 2 < CGenericMaterialData::kMaxLayers) r.m_thickness[k + 2] = m.m_thickness[k + 1];
    }
    for (int k = 1; k <= n - 2; ++k) r.m_modulus[k + 2] = m.m_modulus[k + 1];
    // The last layer's modulus is the roadbed's (row n + 1, or the place
    // kept beyond the rows for six layers).
    if (n >= 2) doc.SetRoadbedModulus(m.m_modulus[n]);
}

void AashtoFromRendal(CAashtoDocData& doc, const CRendalMaterialData& m, bool moduli) {
    CAASHTOData& r = doc.m_data;
    const int n = r.m_layerCount;
    r.m_name[0] = m.m_name[0];
    r.m_thickness[0] = m.m_thickness[0];
    r.m_thickness[1] = r.m_thickness[2] = 0.0f;
    if (moduli) {
        r.m_modulus[0] = m.m_modulus[0];
        // Rows 1 and 2 carry no thickness but support row 0 in the design:
        // where the defaults give them no modulus they take the asphalt's,
        // as the other imports give them.
        for (int row = 1; row <= 2; ++row)
            if (!(r.m_modulus[row] > 0.0f)) r.m_modulus[row] = m.m_modulus[0];
    }
    for (int k = 1; k <= n - 2; ++k) {
        r.m_name[k] = m.m_name[k];
        r.m_thickness[k + 2] = m.m_thickness[k];
        if (moduli) r.m_modulus[k + 2] = m.m_modulus[k];
    }
    r.m_name[n - 1] = m.m_name[n - 1];
    if (moduli) doc.SetRoadbedModulus(m.m_modulus[n - 1]);
}

void AashtoFromCorvex(CAashtoDocData& doc, const CCorvexMaterialData& m) {
    CAASHTOData& r = doc.m_data;
    const int n = r.m_layerCount;
    for (int row = 0; row < CCorvexMaterialData::kSublayers; ++row) {
        r.m_thickness[row] = m.m_subThickness[row];
        r.m_modulus[row] = m.m_subModulus[row];
    }
    for (int k = 1; k <= n - 2; ++k) {
        r.m_thickness[k + 2] = m.m_thickness[k];
        r.m_modulus[k + 2] = m.m_modulus[k];
    }
    doc.SetRoadbedModulus(m.m_modulus[n - 1]);
}

// ---- into a Mechanistic Design record (layer 0 the overlay, keeping its
// defaults; layers 1..n the pavement, layer n the roadbed) ----

void DorivizFromRendal(CDorivizMaterialData& d, const CRendalMaterialData& m, bool moduli) {
    const int n = d.m_layerCount;
    for (int k = 0; k < n; ++k) {
        d.m_name[k + 1] = m.m_name[k];
        d.m_poisson[k + 1] = m.m_poisson[k];
        if (moduli) d.m_modulus[k + 1] = m.m_modulus[k];
        if (k < n - 1) d.m_thickness[k + 1] = m.m_thickness[k];
    }
}

void DorivizFromCorvex(CDorivizMaterialData& d, const CCorvexDocData& src) {
    const CCorvexMaterialData& m = src.m_material;
    const int n = d.m_layerCount;
    for (int k = 0; k < n; ++k) {
        d.m_modulus[k + 1] = m.m_modulus[k];
        d.m_poisson[k + 1] = m.m_poisson[k];
        if (k < n - 1) d.m_thickness[k + 1] = m.m_thickness[k];
    }
    // The performance criteria only when the analysis asked for them.
    if (src.m_performanceFlag == 0) {
        d.m_fatigueDamage = src.m_fatigueDamage;
        d.m_rutDepth = src.m_rutDepth;
    }
}

void DorivizFromAashto(CDorivizMaterialData& d, const CAashtoDocData& src) {
    const CAASHTOData& r = src.m_data;
    const int n = d.m_layerCount;
    // The three courses of the first layer make one layer of their whole
    // thickness and their thickness-weighted modulus.
    d.m_thickness[1] = r.m_thickness[0] + r.m_thickness[1] + r.m_thickness[2];
    d.m_modulus[1] = WeightedModulus(r.m_thickness, r.m_modulus, 3, r.m_modulus[0]);
    for (int k = 2; k <= n - 1; ++k) {
        d.m_thickness[k] = r.m_thickness[k + 1];
        d.m_modulus[k] = r.m_modulus[k + 1];
    }
    d.m_modulus[n] = src.RoadbedModulus();
}

}  // namespace

bool ReadSourceDocument(const std::string& path, CZelkDocData& data) {
    // The version text of another kind's file is read, not compared.
    data.m_version.clear();
    try {
        // Stored once to learn the largest file of its kind; the load below
        // replaces it all or leaves it as it was.
        zk::Archive ar = zk::Archive::ForLoadingFile(path, MaxDocumentFileBytes(data));
        data.Serialize(ar);  // all or nothing
    } catch (const std::exception& e) {
        std::string text = e.what();
        if (text.find(path) == std::string::npos) text = path + "\n" + text;
        zk::MessageBox(text, T::kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    return true;
}

ImportOutcome ImportIntoAashto(CAashtoDocData& doc, DocKind source, const ImportUi& ui) {
    if (source != DocKind::MechanisticDesign && source != DocKind::Backcalculation &&
        source != DocKind::MechanisticAnalysis)
        return ImportOutcome::Cancelled;  // not offered by this view
    CAashtoDocData target(doc);
    Prepared p =
        PrepareSource(target, source,
                      {zk::imports::LayerImportFile(source), kAashtoMinLayers, kAashtoMaxLayers, "AASHTO Design"}, ui);
    if (!p.src) return p.outcome;
    const CZelkDocData& src = *p.src;

    target.m_data.m_layerCount = p.layers;
    target.m_data.SetDefaults(SI(target) ? 1 : 0);
    switch (source) {
        case DocKind::MechanisticDesign:
            AashtoFromDoriviz(target, static_cast<const CDorivizDocData&>(src));
            break;
        case DocKind::Backcalculation:
            AashtoFromRendal(target, static_cast<const CRendalDocData&>(src).m_material, p.moduli);
            break;
        case DocKind::MechanisticAnalysis:
            AashtoFromCorvex(target, static_cast<const CCorvexDocData&>(src).m_material);
            break;
        case DocKind::AashtoDesign:
        case DocKind::None:
            return ImportOutcome::Cancelled;
    }
    doc = target;
    return ImportOutcome::Imported;
}

ImportOutcome ImportIntoDoriviz(CDorivizDocData& doc, DocKind source, const ImportUi& ui) {
    if (source != DocKind::Backcalculation && source != DocKind::MechanisticAnalysis && source != DocKind::AashtoDesign)
        return ImportOutcome::Cancelled;  // not offered by this view
    CDorivizDocData target(doc);
    Prepared p = PrepareSource(
        target, source,
        {zk::imports::LayerImportFile(source), kDorivizMinLayers, kDorivizMaxLayers, "Mechanistic Design"}, ui);
    if (!p.src) return p.outcome;
    const CZelkDocData& src = *p.src;

    CDorivizMaterialData& d = target.m_material;
    // From a clean record, so no row beyond the new stack keeps values of
    // the old one (or converts them twice).
    d.Reset();
    d.m_layerCount = p.layers;
    d.SetDefaults(SI(target) ? 1 : 0);
    switch (source) {
        case DocKind::Backcalculation:
            DorivizFromRendal(d, static_cast<const CRendalDocData&>(src).m_material, p.moduli);
            break;
        case DocKind::MechanisticAnalysis:
            DorivizFromCorvex(d, static_cast<const CCorvexDocData&>(src));
            break;
        case DocKind::AashtoDesign:
            DorivizFromAashto(d, static_cast<const CAashtoDocData&>(src));
            break;
        case DocKind::MechanisticDesign:
        case DocKind::None:
            return ImportOutcome::Cancelled;
    }
    target.m_flags |= kDorivizFlagOverlay;
    doc = target;
    return ImportOutcome::Imported;
}

}  // namespace zk::design
