#pragma once
// The open-file dialog of every kind's File > Import over its spec.
#include "app/core/imports/layer_imports.h"

#include <string>

class wxWindow;

namespace zk::imports {

// The chosen source file's path; empty when the user cancelled or chose no
// existing file.
std::string ChooseImportFile(wxWindow* parent, const ImportFileSpec& spec);

}  // namespace zk::imports
