/*
 * Reads a file of one of three other document kinds and turns its layers into this document's
 * layer stack. RunImport leads the way: the warning, the choice of file, reading into local
 * objects, the moduli if there are any, and only then the change to the host's document. The Read
 * functions fill their output only on success, and the Map functions report no failure, which is
 * what makes that order work. Each mapping converts a copy to the document's units, resets the
 * stack, fills layer 1 through its sublayers and the lower layers directly, then combines layer 1
 * and updates the derived values.
 */
#include "app/analysis/imports/layer_imports.h"

#include "platform/archive.h"
#include "platform/message.h"

#include <algorithm>
#include <cstdio>

namespace zk::analysis {

namespace T = zk::imports::text;

namespace {

template <typename Doc>
bool ReadWhole(const std::string& path, Doc* out, std::string* error) {
    Doc loaded;  // m_version stays empty: the source's version text is not checked
    // Opening and reading may both throw. A partly filled `loaded` is then dropped and *out keeps
    // what it had. The blank document serves only to ask the size limit for this kind of file.
    try {
        Doc blank;
        zk::Archive ar = zk::Archive::ForLoadingFile(path, MaxDocumentFileBytes(blank));
        loaded.Serialize(ar);
    } catch (const std::exception& e) {
        std::string text = e.what();
        // The path is put in front only when the exception's text lacks it, so the user sees the
        // file named once.
        if (text.find(path) == std::string::npos) text = path + "\n" + text;
        *error = text;
        return false;
    }
    *out = loaded;
    return true;
}

std::string CountRefusal(const std::string& path, const char* what, int layers, const char* allowed) {
    char buf[256];
    // The path is joined outside the buffer, so a long path cannot be cut off; snprintf would
    // shorten only the sentence.
    std::snprintf(buf, sizeof buf, "\nIts layer stack (%d layers) cannot be imported: %s needs %s.", layers, what,
                  allowed);
    return path + buf;
}

// The job titles, and the layer stack reset to `layers` layers of defaults
// in the document's units.
void StartStack(const CZelkDocData& src, int layers, CCorvexDocData& doc) {
    for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) doc.JobTitle(i) = src.JobTitle(i);
    // Has to run before a mapping writes its own layers. What the source does not supply keeps the
    // defaults set here.
    doc.m_material.m_layerCount = layers;
    doc.m_material.SetDefaults(doc.IsSI() ? 1 : 0);
}

// Layer 1's values from its three sublayers.
void CombineLayerOne(CCorvexMaterialData& m) {
    // Called once the sublayers hold their final values. The mappings do not write layer 1's own
    // thickness or modulus; they leave them to these calls.
    m.CombineThickness();
    m.CombinePoisson();
    m.CombineModulus();
    m.CombineDensity();
    m.CombineKo();
}

// A copy of the source in the document's units.
template <typename Doc>
Doc InDocumentUnits(const Doc& src, const CCorvexDocData& doc) {
    Doc copy = src;
    const bool srcSI = (src.m_flags & kFlagSI) != 0;
    // Values already in the document's units must not be scaled again, so equal units leave the
    // copy as it is.
    if (srcSI != doc.IsSI()) copy.ConvertUnits(doc.IsSI() ? 1 : 0);
    return copy;
}

}  // namespace

// The roadbed counts as a layer, so 2 is the least. With 1, MapAashto would write the roadbed's
// modulus into layer 1's own place.
bool AashtoCountFits(int layers) { return layers >= 2 && layers <= CCorvexDocData::kMaxLayers; }
bool BackcalculationCountFits(int layers) { return layers >= 2 && layers <= CRendalMaterialData::kMaxRendalLayers; }
bool MechanisticDesignCountFits(int layers) { return layers >= 1 && layers <= CCorvexDocData::kMaxLayers; }

bool ReadAashtoSource(const std::string& path, CAashtoDocData* out, std::string* error) {
    CAashtoDocData d;
    if (!ReadWhole(path, &d, error)) return false;
    // The mappings use the count as an array index without testing it again, so a count that does
    // not fit has to be refused here.
    if (!AashtoCountFits(d.m_data.m_layerCount)) {
        *error = CountRefusal(path, "an analysis", d.m_data.m_layerCount, "2 to 6 layers");
        return false;
    }
    *out = d;
    return true;
}

bool ReadBackcalculationSource(const std::string& path, BkdModuliSource* out, std::string* error) {
    BkdModuliSource d;
    if (!ReadBkdForImport(path, d, error)) {
        if (error->find(path) == std::string::npos) *error = path + "\n" + *error;
        return false;
    }
    if (!BackcalculationCountFits(d.doc.m_material.m_layerCount)) {
        *error = CountRefusal(path, "an analysis", d.doc.m_material.m_layerCount, "2 to 5 layers");
        return false;
    }
    *out = d;
    return true;
}

bool ReadMechanisticDesignSource(const std::string& path, CDorivizDocData* out, std::string* error) {
    CDorivizDocData d;
    if (!ReadWhole(path, &d, error)) return false;
    if (!MechanisticDesignCountFits(d.m_material.m_layerCount)) {
        *error = CountRefusal(path, "an analysis", d.m_material.m_layerCount, "1 to 6 layers");
        return false;
    }
    *out = d;
    return true;
}

void MapAashto(const CAashtoDocData& source, CCorvexDocData& doc) {
    const CAashtoDocData src = InDocumentUnits(source, doc);
    const CAASHTOData& r = src.m_data;
    const int n = r.m_layerCount;
    StartStack(src, n, doc);
    CCorvexMaterialData& m = doc.m_material;
    // Rows 0..2: the asphalt courses; rows 3.. the further layers; the
    // roadbed's modulus after them.
    for (int s = 0; s < CCorvexMaterialData::kSublayers; ++s) {
        m.m_subThickness[s] = r.m_thickness[s];
        m.m_subModulus[s] = r.m_modulus[s];
    }
    // k counts layers from 1, and source rows 0 to 2 went into layer 1, so layer k comes from row
    // k + 1. With n = 4, layers 2 and 3 take rows 3 and 4; with n = 2 the loop does nothing.
    for (int k = 2; k <= n - 1; ++k) {
        m.m_thickness[k - 1] = r.m_thickness[k + 1];
        m.m_modulus[k - 1] = r.m_modulus[k + 1];
    }
    // The roadbed is the last layer and gets only a modulus; its thickness stays at the default
    // from StartStack.
    m.m_modulus[n - 1] = src.RoadbedModulus();
    CombineLayerOne(m);
    // Comes last, so that the derived values are worked out from the finished stack.
    doc.UpdateDerived(doc.IsSI() ? 1 : 0);
}

void MapBackcalculation(const CRendalDocData& source, const float* moduli, CCorvexDocData& doc) {
    CRendalDocData src = source;
    // The chosen moduli are in the source's units, so they go in before the conversion and are
    // converted with the rest. Put in afterwards, they would be off whenever the two unit systems
    // differ.
    if (moduli)
        for (int i = 0; i < src.m_material.m_layerCount && i < CRendalMaterialData::kMaxRendalLayers; ++i)
            src.m_material.m_modulus[i] = moduli[i];
    src = InDocumentUnits(src, doc);
    const CRendalMaterialData& r = src.m_material;
    const int n = r.m_layerCount;
    StartStack(src, n, doc);
    CCorvexMaterialData& m = doc.m_material;
    m.m_name[0] = r.m_name[0];
    m.m_subThickness[0] = r.m_thickness[0];
    m.m_subPoisson[0] = r.m_poisson[0];
    // Null moduli mean that no backcalculated values were chosen. The source's modulus field is
    // then not copied, here or in the loop below, and the defaults stand.
    if (moduli) m.m_subModulus[0] = r.m_modulus[0];
    // The source has a single first layer, so the first sublayer holds its whole thickness and the
    // default thicknesses of the other two are cleared.
    m.m_subThickness[1] = 0.0f;
    m.m_subThickness[2] = 0.0f;
    for (int k = 2; k <= n; ++k) {
        m.m_name[k - 1] = r.m_name[k - 1];
        if (k < n) m.m_thickness[k - 1] = r.m_thickness[k - 1];  // the last keeps its default
        m.m_poisson[k - 1] = r.m_poisson[k - 1];
        if (moduli) m.m_modulus[k - 1] = r.m_modulus[k - 1];
    }
    CombineLayerOne(m);
    doc.UpdateDerived(doc.IsSI() ? 1 : 0);
}

void MapMechanisticDesign(const CDorivizDocData& source, CCorvexDocData& doc) {
    const CDorivizDocData src = InDocumentUnits(source, doc);
    const CDorivizMaterialData& r = src.m_material;
    const int n = r.m_layerCount;

    // A source value other than rigid becomes flexible.
    doc.m_bottomType = src.m_bottomType == CDorivizDocData::kBottomRigid ? CCorvexDocData::kBottomRigid
                                                                         : CCorvexDocData::kBottomFlexible;
    if (doc.m_bottomType == CCorvexDocData::kBottomRigid) {
        doc.m_rigidModulus = src.m_rigidModulus;
        doc.m_rigidPoisson = src.m_rigidPoisson;
    } else {
        // Unused under a flexible bottom; kept as the defaults in the
        // document's own units.
        doc.m_rigidModulus = static_cast<float>(doc.IsSI() ? 2000000.0 * zk::units::kModulus : 2000000.0);
        doc.m_rigidPoisson = 0.45f;
    }
    doc.m_rutDepth = r.m_rutDepth;
    doc.m_fatigueDamage = r.m_fatigueDamage;

    StartStack(src, n, doc);
    CCorvexMaterialData& m = doc.m_material;
    // Row 0 is the overlay, row 1 the asphalt layer; an overlay design puts
    // both into layer 1 with their thickness-weighted means.
    const bool overlay = (src.m_flags & kDorivizFlagOverlay) != 0;
    // The asphalt row gives layer 1 its name with or without an overlay; the overlay changes only
    // the thickness and the means.
    m.m_name[0] = r.m_name[1];
    float thickness = r.m_thickness[1], modulus = r.m_modulus[1], poisson = r.m_poisson[1];
    if (overlay) {
        // For example, an overlay of thickness 2 and modulus 400 on asphalt of thickness 4 and
        // modulus 100 gives thickness 6 and modulus (800 + 400) / 6 = 200.
        const double total = static_cast<double>(r.m_thickness[0]) + r.m_thickness[1];
        thickness = static_cast<float>(total);
        // Avoids a division by zero: when both thicknesses are 0 the asphalt's own modulus and
        // Poisson value stand.
        if (total > 0) {
            modulus =
                static_cast<float>((r.m_modulus[0] * r.m_thickness[0] + r.m_modulus[1] * r.m_thickness[1]) / total);
            poisson =
                static_cast<float>((r.m_poisson[0] * r.m_thickness[0] + r.m_poisson[1] * r.m_thickness[1]) / total);
        }
    }
    m.m_subThickness[0] = thickness;
    m.m_subThickness[1] = 0.0f;
    m.m_subThickness[2] = 0.0f;
    // The two sublayers of zero thickness get the same values too, so no default modulus or
    // Poisson value is left among the three.
    for (int s = 0; s < CCorvexMaterialData::kSublayers; ++s) {
        m.m_subModulus[s] = modulus;
        m.m_subPoisson[s] = poisson;
    }
    // Row 0 is kept for the overlay even when there is none, so layer k comes from row k: with n =
    // 3, layers 2 and 3 take rows 2 and 3. The count n leaves the overlay out.
    for (int k = 2; k <= n; ++k) {
        m.m_name[k - 1] = r.m_name[k];
        m.m_thickness[k - 1] = r.m_thickness[k];
        m.m_modulus[k - 1] = r.m_modulus[k];
        m.m_poisson[k - 1] = r.m_poisson[k];
    }
    CombineLayerOne(m);
    doc.UpdateDerived(doc.IsSI() ? 1 : 0);
}

ImportOutcome RunImport(ImportHost& host, DocKind kind) {
    // Other kinds are turned away before a question is asked, so the last two cases of the
    // switches below are there only to name every value.
    if (kind != DocKind::AashtoDesign && kind != DocKind::Backcalculation && kind != DocKind::MechanisticDesign)
        return ImportOutcome::Cancelled;
    // Remembered here because it decides two things: whether the user is warned now, and whether
    // the document is reset later.
    const bool confirmed = (host.Data().m_flags & kFlagAccepted) != 0;
    if (confirmed && zk::MessageBox(T::kSetToDefaults, T::kWarningTitle, zk::MsgButtons::OKCancel,
                                    zk::MsgIcon::Warning) != zk::MsgResult::OK)
        return ImportOutcome::Cancelled;

    std::string path;
    if (!host.ChooseFile(zk::imports::LayerImportFile(kind), &path)) return ImportOutcome::Cancelled;

    // The whole file first: nothing of the document changes before it has
    // been read in full and found to fit.
    std::string error;
    CAashtoDocData aashto;
    BkdModuliSource rendal;
    CDorivizDocData doriviz;
    bool read = false;
    switch (kind) {
        case DocKind::AashtoDesign:
            read = ReadAashtoSource(path, &aashto, &error);
            break;
        case DocKind::Backcalculation:
            read = ReadBackcalculationSource(path, &rendal, &error);
            break;
        case DocKind::MechanisticDesign:
            read = ReadMechanisticDesignSource(path, &doriviz, &error);
            break;
        case DocKind::None:
        case DocKind::MechanisticAnalysis:
            break;
    }
    if (!read) {
        zk::MessageBox(error, T::kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return ImportOutcome::Failed;
    }

    float moduli[CRendalMaterialData::kMaxRendalLayers] = {};
    bool withModuli = false;
    if (kind == DocKind::Backcalculation) {
        if (rendal.hasResults) {
            // The dialog works on a copy, so the source read from the file stays as it was; the
            // chosen moduli travel separately in `moduli`.
            CRendalMaterialData record = rendal.doc.m_material;
            // Only OK goes on: Escape leaves the document as it was.
            if (!host.ChooseModuli(rendal.pltPath, record, rendal.locationCount)) return ImportOutcome::Cancelled;
            withModuli = true;
            // Copies the full array, unused places included; MapBackcalculation stops at the layer
            // count.
            for (int i = 0; i < CRendalMaterialData::kMaxRendalLayers; ++i) moduli[i] = record.m_modulus[i];
        } else {
            // Missing results do not stop the import: after the warning it goes on with null
            // moduli.
            zk::MessageBox(T::kNoModuli, T::kWarningTitle, zk::MsgButtons::OK, zk::MsgIcon::Warning);
        }
    }

    // The last point where the import can be cancelled lies above; from here it runs to its end.
    CCorvexDocData& doc = host.Data();
    // The reset must come before the mapping, which it would otherwise wipe out and which reads
    // the document's units as they stand after it. An unconfirmed document is not reset, so what
    // the mapping leaves alone keeps its present value.
    if (confirmed) {
        // The defaults of a new document; its file and name stay.
        doc.SetDefaults();
    }
    switch (kind) {
        case DocKind::AashtoDesign:
            MapAashto(aashto, doc);
            break;
        case DocKind::Backcalculation:
            MapBackcalculation(rendal.doc, withModuli ? moduli : nullptr, doc);
            break;
        case DocKind::MechanisticDesign:
            MapMechanisticDesign(doriviz, doc);
            break;
        case DocKind::None:
        case DocKind::MechanisticAnalysis:
            break;
    }
    // Reached only after a mapping; the cancelled and failed paths return earlier without marking
    // the document.
    host.SetModified();
    return ImportOutcome::Imported;
}

}  // namespace zk::analysis
