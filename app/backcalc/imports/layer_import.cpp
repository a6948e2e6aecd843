/*
 * Takes job titles and layer data from another kind of document into a backcalculation. The
 * command asks before a reset, gets a path, reads the file into a separate source record and only
 * then applies it, so a cancelled or failed import leaves the document as it was. Values are
 * brought to the document's units while reading, so the applying step copies them unconverted.
 */
#include "app/backcalc/imports/layer_import.h"

#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/model/plt_file.h"
#include "platform/archive.h"
#include "platform/message.h"

#include <cstdint>

namespace T = zk::bk::layer_import_text;
namespace C = zk::imports::text;

namespace {
// The whole file is read by its own kind's reader, so a file damaged
// anywhere is refused; only its header and layer record are used.
template <class Doc, class Record>
void ReadSource(const std::string& path, int docSI, Record Doc::*record, LayerImportSource& source) {
    Doc doc;  // no version: none is compared
    Doc blank;
    zk::Archive ar = zk::Archive::ForLoadingFile(path, MaxDocumentFileBytes(blank));
    doc.Serialize(ar);
    for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) source.jobTitles[i] = doc.JobTitle(i);
    Record r = doc.*record;
    const int fileSI = (doc.m_flags & kFlagSI) ? 1 : 0;
    // Converted only when the units differ, as a second conversion would scale the values again;
    // docSI must be 0 or 1 to compare with fileSI.
    if (fileSI != docSI) r.ConvertUnits(docSI);
    source.layers = r;
}
}  // namespace

bool ReadLayerSource(zk::DocKind kind, const std::string& path, int docSI, LayerImportSource& out, std::string* error) {
    using zk::DocKind;
    if (kind != DocKind::AashtoDesign && kind != DocKind::MechanisticAnalysis && kind != DocKind::MechanisticDesign)
        return false;
    LayerImportSource source;
    source.kind = kind;
    try {
        switch (kind) {
            case DocKind::AashtoDesign:
                ReadSource(path, docSI, &CAashtoDocData::m_data, source);
                break;
            case DocKind::MechanisticAnalysis:
                ReadSource(path, docSI, &CCorvexDocData::m_material, source);
                break;
            case DocKind::MechanisticDesign:
                ReadSource(path, docSI, &CDorivizDocData::m_material, source);
                break;
            case DocKind::None:
            case DocKind::Backcalculation:
                break;
        }
    } catch (const std::exception& e) {
        if (error) *error = FormatText(T::kUnreadable, path.c_str(), e.what());
        return false;
    }
    // The count bounds the loops that later index the layer arrays, so it is checked before `out`
    // is written; on failure `out` keeps its old content.
    const int count = source.layers.m_layerCount;
    if (count < CRendalMaterialData::kMinRendalLayers || count > CRendalMaterialData::kMaxRendalLayers) {
        if (error) *error = FormatText(T::kLayerCount, path.c_str(), count);
        return false;
    }
    out = source;
    return true;
}

namespace {
void ResetKeepingReadings(CRendalDocData& d) {
    const CStationData station = d.m_stationData;
    const std::uint32_t keep = d.m_flags & (kFlagSI | kFlagDeflectionData);
    const int si = d.DocSI();
    d.SetDefaults();  // English defaults
    // The conversion runs before the station data is put back: the saved readings are already in
    // the document's units and must not be converted with the defaults.
    if (si) d.ConvertUnits(1);
    d.m_stationData = station;
    d.m_flags |= keep;
}
}  // namespace

void ApplyLayerImport(CRendalDocData& doc, const LayerImportSource& source, bool resetFirst) {
    // All changes go to a copy that is assigned at the end, so an exception on the way leaves
    // `doc` untouched.
    CRendalDocData d(doc);
    if (resetFirst) ResetKeepingReadings(d);
    for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) d.JobTitle(i) = source.jobTitles[i];
    const CGenericMaterialData& s = source.layers;
    const int count = s.m_layerCount;
    CRendalMaterialData& m = d.m_material;
    m.m_layerCount = count;
    m.SetDefaults(d.DocSI());
    if (source.kind == zk::DocKind::AashtoDesign) {
        // Rows 0-2 are the asphalt layer split in three; row k+1 is layer k.
        m.m_thickness[0] = s.m_thickness[0] / 3 + s.m_thickness[1] / 3 + s.m_thickness[2] / 3;
        // With 4 layers, k runs over 2 and 3: source rows 3 and 4 become thicknesses 1 and 2. The
        // last layer's thickness and all Poisson's ratios stay as SetDefaults left them.
        for (int k = 2; k <= count - 1; ++k) m.m_thickness[k - 1] = s.m_thickness[k + 1];
    } else {
        for (int l = 0; l < count; ++l) {
            m.m_poisson[l] = s.m_poisson[l];
            // The last layer's thickness is not taken over, only its Poisson's ratio.
            if (l < count - 1) m.m_thickness[l] = s.m_thickness[l];
        }
    }
    doc = d;
}

bool ImportLayersCommand(CRendalDocData& doc, zk::DocKind kind,
                         const std::function<std::string(const zk::imports::ImportFileSpec&)>& chooseFile) {
    // Only the decision is made here; the reset itself waits until the file has been read.
    const bool reset = (doc.m_flags & kFlagAccepted) != 0;
    if (reset && zk::MessageBox(C::kSetToDefaults, C::kWarningTitle, zk::MsgButtons::OKCancel, zk::MsgIcon::Warning) !=
                     zk::MsgResult::OK)
        return false;
    const std::string path = chooseFile ? chooseFile(zk::imports::LayerImportFile(kind)) : std::string();
    if (path.empty()) return false;
    LayerImportSource source;
    std::string why;
    if (!ReadLayerSource(kind, path, doc.DocSI(), source, &why)) {
        zk::MessageBox(why, C::kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    ApplyLayerImport(doc, source, reset);
    return true;
}
