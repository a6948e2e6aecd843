#pragma once
// What the File > Import commands of the four kinds share: the open-file
// dialog that picks the source document and the messages every import
// gives the same way. Each kind maps the source's layers onto its own
// record; see its imports/ folder.
#include "app/core/logic/doc_kind.h"

#include <string>

namespace zk::imports {

// The open-file dialog for a source document of one kind.
struct ImportFileSpec {
    std::string title;        // "Open"
    std::string filter;       // "Backcalculation Files (*.bkd)|*.bkd|All files (*.*)|*.*||"
    std::string defaultExt;   // "bkd"
    std::string initialName;  // ".bkd"
};

// The dialog for a source of `source` kind, its filter and extension those
// the kind is registered with. Empty for DocKind::None.
ImportFileSpec LayerImportFile(DocKind source);

// What the windows' open-file dialog is given for a spec. The filter
// without the trailing "||" of the stored form, and "All files" as "*"
// (a "*.*" pattern would hide every name without a dot). The proposed
// name: none for a bare extension or a pattern.
std::string DialogFilter(const std::string& filter);
std::string ProposedName(const ImportFileSpec& spec);

namespace text {
constexpr const char* kWarningTitle = "Warning";
// Asked (OK/Cancel) before a document whose data sheet was accepted takes
// an import.
constexpr const char* kSetToDefaults = "Some data elements will be set to default values.";
// Told when a backcalculation without results is imported: layers without
// moduli.
constexpr const char* kNoModuli = "Backcalculation has not been performed, so modulus will not be imported.";
constexpr const char* kErrorTitle = "Error";
}  // namespace text

}  // namespace zk::imports
