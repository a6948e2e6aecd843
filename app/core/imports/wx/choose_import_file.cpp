#include "app/core/imports/wx/choose_import_file.h"

#include "platform/wx/open_file_wx.h"

namespace zk::imports {

std::string ChooseImportFile(wxWindow* parent, const ImportFileSpec& spec) {
    return zk::ChooseFileToOpen(parent, wxString::FromUTF8(spec.title), wxEmptyString,
                                wxString::FromUTF8(ProposedName(spec)), wxString::FromUTF8(DialogFilter(spec.filter)))
        .utf8_string();
}

}  // namespace zk::imports
