/*
 * Connects the design views' command objects to the wx document framework. Each host method
 * reaches the document through its view at the moment of the call, and the dialogs opened here
 * take the view's frame as parent. What both views need sits in one template over the command
 * host, while the two derived hosts add their own sheets, dialogs and program handling. Reverting
 * replaces the document's data object, so a reference from Data() must be fetched again
 * afterwards.
 */
#include "app/design/commands/wx/design_view_commands.h"

#include "app/core/imports/wx/choose_import_file.h"
#include "app/core/imports/wx/import_moduli_wnd.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc.h"
#include "app/core/ui/zelk_view.h"
#include "app/design/pages/aashto_design_dlg.h"
#include "app/design/pages/wx/aashto_design_wnd.h"
#include "app/design/pages/wx/design_sheets_wnd.h"
#include "platform/dynlib.h"
#include "platform/wx/wait_wx.h"

namespace zk::design {

namespace {

// The view must already have its document: the pointer is dereferenced as it comes.
CZelkDoc& Doc(CZelkView& view) { return *view.GetZelkDoc(); }

// Re-reads the file (a fresh data object) and initialises the views again.
bool Revert(CZelkView& view) {
    CZelkDoc& doc = Doc(view);
    return doc.OnOpenDocument(wxString::FromUTF8(doc.Data().PathName()));
}

// The callbacks hold the parent pointer by value, so the result must not be used after that window
// is gone.
ImportUi MakeImportUi(wxWindow* parent) {
    ImportUi ui;
    ui.chooseFile = [parent](const ImportFileSpec& spec) { return zk::imports::ChooseImportFile(parent, spec); };
    ui.chooseModuli = [parent](const std::string& plt, CRendalMaterialData& record, int locations) {
        return RunImportModuliDialog(parent, plt, record, locations);
    };
    return ui;
}

}  // namespace

template <class Host>
CZelkDocData& DesignWxHost<Host>::Data() {
    return Doc(m_view).Data();
}
template <class Host>
bool DesignWxHost<Host>::IsModified() const {
    return Doc(m_view).IsModified();
}
template <class Host>
void DesignWxHost<Host>::SetModified() {
    Doc(m_view).Modify(true);
}
template <class Host>
bool DesignWxHost<Host>::SaveDocument() {
    return Doc(m_view).Save();
}
template <class Host>
bool DesignWxHost<Host>::RevertDocument() {
    return Revert(m_view);
}
template <class Host>
bool DesignWxHost<Host>::SaveToPath() {
    // Hands the path held in the data straight to OnSaveDocument instead of going through Save(),
    // so no Save As step comes in between.
    CZelkDoc& doc = Doc(m_view);
    return doc.OnSaveDocument(wxString::FromUTF8(doc.Data().PathName()));
}
template <class Host>
void DesignWxHost<Host>::DocumentChanged() {
    // Marked first, so a view that looks at the modified state while it updates finds it set.
    Doc(m_view).Modify(true);
    Doc(m_view).UpdateAllViews();
}
template <class Host>
void DesignWxHost<Host>::RedrawViews() {
    Doc(m_view).UpdateAllViews();
}
template <class Host>
bool DesignWxHost<Host>::ShowTextFile(const std::string& path) {
    return ZelkApp().ShowTextFile(path);
}
template <class Host>
ImportUi DesignWxHost<Host>::ImportWindows() {
    return MakeImportUi(m_view.GetFrame());
}

// The template's members are defined in this source file, so other files can link only against the
// hosts instantiated here; a further host type needs its own line.
template class DesignWxHost<AashtoCommandHost>;
template class DesignWxHost<DorivizCommandHost>;

bool AashtoWxHost::RunDesignDialog(CAashtoDesignDlg& dialog) {
    return zk::pages::RunAashtoDesignDialog(m_view.GetFrame(), dialog) == wxID_OK;
}
bool AashtoWxHost::RunDataSheet(CAashtoDocData& doc) { return RunAashtoDataSheet(m_view.GetFrame(), doc); }
std::vector<std::string> AashtoWxHost::LibrarySearchDirs() {
    return zk::LibrarySearchDirs(ZelkApp().Profile().GetExeDirectoryEntry());
}

int DorivizWxHost::WaitForProgram(zk::ChildProcess& child) { return zk::WaitKeepingWindowsPainted(child); }
// Takes the same path as RevertDocument, so the file on disk replaces what is in memory.
bool DorivizWxHost::ReloadDocument() { return Revert(m_view); }
bool DorivizWxHost::RunDataSheet(CDorivizDocData& doc) { return RunDorivizDataSheet(m_view.GetFrame(), doc); }

}  // namespace zk::design
