#include "platform/wx/open_file_wx.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/arrstr.h>

namespace zk {

wxString ExistingFileOrNothing(const wxString& path) {
    if (path.empty() || !wxFileName::FileExists(path)) return wxString();
    return path;
}

OpenFileChooser& OpenFileHook() {
    static OpenFileChooser hook;
    return hook;
}

wxString ListingNamesNotUtf8(const wxString& filter) {
    const wxArrayString fields = wxSplit(filter, '|', '\0');
    wxString out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        wxString field = fields[i];
        if (i % 2 == 1) {
            wxString patterns;
            for (const wxString& p : wxSplit(field, ';', '\0'))
                patterns += (patterns.empty() ? "" : ";") + p + ";" + p + " (*)";
            field = patterns;
        }
        out += (i == 0 ? "" : "|") + field;
    }
    return out;
}

wxString ChooseFileToOpen(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                          const wxString& filter, wxString* chosenFolder, int filterIndex) {
    if (OpenFileHook()) {
        const wxString path = ExistingFileOrNothing(OpenFileHook()(title, folder, name, filter));
        if (!path.empty() && chosenFolder) *chosenFolder = wxPathOnly(path);
        return path;
    }
    wxFileDialog dlg(parent, title, folder, name, filter, wxFD_OPEN);
    if (filterIndex >= 0) dlg.SetFilterIndex(filterIndex);
    if (dlg.ShowModal() != wxID_OK) return wxString();
    const wxString path = ExistingFileOrNothing(dlg.GetPath());
    if (!path.empty() && chosenFolder) *chosenFolder = dlg.GetDirectory();
    return path;
}

}  // namespace zk
