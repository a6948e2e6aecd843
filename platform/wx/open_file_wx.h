#pragma once

#include <wx/string.h>

#include <functional>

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

// `filter` ("label|pattern;pattern|...") with each pattern also as the
// file chooser matches a name that is not UTF-8: it matches the name it
// shows, which has a note in brackets after it ("x.med (invalid
// encoding)"). Such a file is then listed and can be chosen, to be told
// why it cannot be opened.
wxString ListingNamesNotUtf8(const wxString& filter);

// Stands in for the dialog of ChooseFileToOpen when set (tests): given the
// title, folder, name and filter, the path chosen, empty for Cancel.
using OpenFileChooser = std::function<wxString(const wxString& title, const wxString& folder, const wxString& name,
                                               const wxString& filter)>;
OpenFileChooser& OpenFileHook();

// What ChooseFileToOpen takes from an accepted dialog: `path` when it names
// an existing file, otherwise nothing.
wxString ExistingFileOrNothing(const wxString& path);

}  // namespace zk
