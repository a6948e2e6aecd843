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

std::string DialogFilter(const std::string& filter) {
    std::string f = filter;
    while (!f.empty() && f.back() == '|') f.pop_back();
    const std::string all = "|*.*";
    if (f.size() >= all.size() && f.compare(f.size() - all.size(), all.size(), all) == 0)
        f.replace(f.size() - all.size(), all.size(), "|*");
    return f;
}

std::string ProposedName(const ImportFileSpec& spec) {
    const std::string& name = spec.initialName;
    if (!name.empty() && (name[0] == '.' || name[0] == '*')) return std::string();
    return name;
}

}  // namespace zk::imports
