#pragma once

#include <wx/string.h>

class wxWindow;

namespace zk {

// Shows an Open file dialog; the chosen file's path, or empty when the user
// cancelled or accepted without an existing file. Asks the dialog for no
// "file must exist" check: GTK's open chooser takes only existing files
// itself, and wx's extra check for that style hands GLib a null name
// (a critical on standard error) when the chooser accepts while it holds no
// file, as after a Return that overtakes its check of a typed name. The
// existence is checked here instead.
wxString ChooseFileToOpen(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                          const wxString& filter, wxString* chosenFolder = nullptr, int filterIndex = -1);

// What ChooseFileToOpen takes from an accepted dialog: `path` when it names
// an existing file, otherwise nothing.
wxString ExistingFileOrNothing(const wxString& path);

}  // namespace zk
