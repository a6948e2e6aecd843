#pragma once
// File > Import of a Mechanistic Analysis document: the job titles and the
// layer stack of an AASHTO Design (.asd), Backcalculation (.bkd) or
// Mechanistic Design (.mdd) file, the first layer rebuilt as an asphalt
// layer of three sublayers. The whole source file is read with its own
// kind's loader first; the document changes only after a full read, so a
// cancelled dialog or a damaged file leaves it exactly as it was.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/imports/import_moduli.h"
#include "app/core/imports/layer_imports.h"
#include "app/core/logic/doc_kind.h"

#include <string>

namespace zk::analysis {

// Layer counts each source must have to map onto an analysis stack: an
// asphalt layer on top and a last layer (an AASHTO stack also needs the
// roadbed row; a backcalculation stack at most 5 layers).
bool AashtoCountFits(int layers);
bool BackcalculationCountFits(int layers);
bool MechanisticDesignCountFits(int layers);

// Loads a whole source file with its kind's own reader (no version check:
// the version text is not kept). False with the reason for the user in
// `error` when it cannot be opened, is damaged, or has a layer count that
// does not fit.
bool ReadAashtoSource(const std::string& path, CAashtoDocData* out, std::string* error);
bool ReadBackcalculationSource(const std::string& path, BkdModuliSource* out, std::string* error);
bool ReadMechanisticDesignSource(const std::string& path, CDorivizDocData* out, std::string* error);

// The mappings onto `doc`, whose units they keep: the source is converted
// to them on a copy. The layer count becomes the source's, every layer
// value gets its default and then the mapped values; layer 1's combined
// values come from the sublayers. `moduli` (a backcalculation's layer
// moduli, source units, one per layer) is null when no modulus is taken.
void MapAashto(const CAashtoDocData& src, CCorvexDocData& doc);
void MapBackcalculation(const CRendalDocData& src, const float* moduli, CCorvexDocData& doc);
void MapMechanisticDesign(const CDorivizDocData& src, CCorvexDocData& doc);

// What an import command needs from the windows.
class ImportHost {
public:
    virtual ~ImportHost() = default;
    virtual CCorvexDocData& Data() = 0;
    virtual void SetModified() = 0;
    // The open-file dialog; false when cancelled.
    virtual bool ChooseFile(const zk::imports::ImportFileSpec& dialog, std::string* path) = 0;
    // The "Import of moduli" dialog over the plot file, writing the chosen
    // moduli into `record`; true for OK. False ends the import with the
    // document as it was.
    virtual bool ChooseModuli(const std::string& plotPath, CRendalMaterialData& record, int locationCount) = 0;
};

enum class ImportOutcome { Cancelled, Failed, Imported };

// The whole command: the warning on a confirmed document, the file
// dialog, the full read, the moduli (backcalculation), then the document
// reset (when it had been confirmed) and mapped. `source` is AashtoDesign,
// Backcalculation or MechanisticDesign; any other kind is Cancelled
// before anything is asked.
ImportOutcome RunImport(ImportHost& host, DocKind source);

}  // namespace zk::analysis
