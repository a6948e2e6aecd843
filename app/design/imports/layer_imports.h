#pragma once
// File > Import of the AASHTO Design and Mechanistic Design views: the
// layer data of another kind's file carried into the document. Plain C++;
// the windows give the file dialog and the "Import of moduli" dialog.
//
// An import reads the whole source file before it touches the document and
// builds the new document state on a copy: Cancel at the warning, in the
// file dialog or in the moduli dialog, a file that cannot be read, or a
// layer count the document cannot hold leave the document exactly as it
// was.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/imports/layer_imports.h"
#include "app/core/logic/doc_kind.h"
#include "app/core/model/rendal_material.h"

#include <functional>
#include <string>

namespace zk::design {

using zk::imports::ImportFileSpec;

// What an import needs from the windows.
struct ImportUi {
    // The open-file dialog; "" when cancelled.
    std::function<std::string(const ImportFileSpec&)> chooseFile;
    // The "Import of moduli" dialog on the backcalculation's plot data
    // `pltPath` for `locations` locations; on OK it has put the chosen
    // moduli into `record` and answers true. False (cancelled, or plot data
    // that give no moduli, told) ends the import. Without it no modulus is
    // taken over.
    std::function<bool(const std::string& pltPath, CRendalMaterialData& record, int locations)> chooseModuli;
};

enum class ImportOutcome {
    Cancelled,  // at the warning, the file dialog or the moduli dialog
    Refused,    // the file could not be read, or its layers do not fit (a message said so)
    Imported,   // the document holds the imported data; the caller marks it modified
};

// Reads a whole document file of the given kind into `data` (the version
// text is not compared). On failure a message names the file and `data`
// is unchanged; false then.
bool ReadSourceDocument(const std::string& path, CZelkDocData& data);

// The imports. `source` is one the view offers: the AASHTO view takes
// Mechanistic Design, Backcalculation and Mechanistic Analysis files, the
// Mechanistic Design view Backcalculation, Mechanistic Analysis and AASHTO
// Design files; any other kind is Cancelled before anything is asked.
ImportOutcome ImportIntoAashto(CAashtoDocData& doc, DocKind source, const ImportUi& ui);
ImportOutcome ImportIntoDoriviz(CDorivizDocData& doc, DocKind source, const ImportUi& ui);

}  // namespace zk::design
