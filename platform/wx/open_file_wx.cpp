#include "platform/wx/open_file_wx.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace zk {

wxString ExistingFileOrNothing(const wxString& path) {
    if (path.empty() || !wxFileName::FileExists(path)) return wxString();
    return path;
}

wxString ChooseFileToOpen(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                          const wxString& filter, wxString* chosenFolder, int filterIndex) {
    wxFileDialog dlg(parent, title, folder, name, filter, wxFD_OPEN);
    if (filterIndex >= 0) dlg.SetFilterIndex(filterIndex);
    if (dlg.ShowModal() != wxID_OK) return wxString();
    const wxString path = ExistingFileOrNothing(dlg.GetPath());
    if (!path.empty() && chosenFolder) *chosenFolder = dlg.GetDirectory();
    return path;
}

}  // namespace zk
