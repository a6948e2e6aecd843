#pragma once
// File > Import of a Backcalculation document: the layer thicknesses and
// Poisson's ratios of an AASHTO Design (.asd), Mechanistic Analysis (.med)
// or Mechanistic Design (.mdd) file. The source is read whole before the
// document changes, so a cancelled dialog or a damaged file costs nothing.
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/imports/layer_imports.h"
#include "app/core/logic/doc_kind.h"
#include "app/core/model/generic_material.h"

#include <functional>
#include <string>

namespace zk::bk::layer_import_text {
constexpr const char* kUnreadable = "Unable to read the file\n%s\n\n%s";
constexpr const char* kLayerCount =
    "The file\n%s\nholds %d layers; a backcalculation takes 3 to 5 layers.\nNothing was imported.";
}  // namespace zk::bk::layer_import_text

// What the import takes from the source, already in the document's units.
struct LayerImportSource {
    zk::DocKind kind = zk::DocKind::MechanisticAnalysis;
    std::string jobTitles[CZelkDocData::kJobTitleCount];
    CGenericMaterialData layers;  // thickness and Poisson's ratio per row
};

// Reads the header (its version is not compared) and the layer record of
// a `kind` file (AashtoDesign, MechanisticAnalysis or MechanisticDesign),
// converted into the document's units (docSI 1 = SI). False with `error`
// set to the text for the user when the file cannot be read or its layer
// count is outside 3..5; false, with nothing read, for any other kind.
bool ReadLayerSource(zk::DocKind kind, const std::string& path, int docSI, LayerImportSource& out, std::string* error);

// Applies a source read whole. With `resetFirst` (the data sheet had been
// accepted and the user agreed) the document first goes back to its
// defaults, keeping its units and its FWD data: the readings stay valid
// only with the sensor set they came with. Then the job titles, the layer
// count with the defaults of that many layers, and: from an analysis or
// mechanistic design, every Poisson's ratio and every thickness but the
// last; from an AASHTO design, layer 1's thickness as the mean of the
// three asphalt rows and layer k (2..count-1) that of the k-th layer row.
// Moduli are not taken.
void ApplyLayerImport(CRendalDocData& doc, const LayerImportSource& source, bool resetFirst);

// File > Import > AASHTO Design, Mechanistic Analysis or Mechanistic
// Design: after an accepted data sheet the warning "Some data elements will
// be set to default values." (OK/Cancel); then `chooseFile` (empty for
// Cancel) with the kind's dialog; the file read whole, a refusal told
// ("Error"); then ApplyLayerImport. Returns true when the document changed.
// Cancel at either step or a refused file leaves the document as it was.
bool ImportLayersCommand(CRendalDocData& doc, zk::DocKind kind,
                         const std::function<std::string(const zk::imports::ImportFileSpec&)>& chooseFile);
