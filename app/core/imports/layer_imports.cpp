#include "app/core/imports/layer_imports.h"

#include "app/core/logic/doc_types.h"

namespace zk::imports {

ImportFileSpec LayerImportFile(DocKind source) {
    if (source == DocKind::None) return {};
    // The registered document string names the kind's files: "AASHTO
    // Design Files (*.asd)" and ".asd".
    const char* docString = doctypes::DocTypeOf(source).docString;
    const std::string name = doctypes::DocStringField(docString, 3);
    const std::string ext = doctypes::DocStringField(docString, 4);
    ImportFileSpec spec;
    spec.title = "Open";
    spec.filter = name + "|*" + ext + "|All files (*.*)|*.*||";
    spec.defaultExt = ext.substr(1);
    spec.initialName = ext;
    return spec;
}

}  // namespace zk::imports
