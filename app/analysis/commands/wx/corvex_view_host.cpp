/*
 * Answers the host calls of the view model with the wx document, the dialogs and the application's
 * profile. Data and file operations go to m_doc, dialogs open over m_window, and repainting goes
 * through the m_redraw callback. The document and the window are borrowed, so both must outlive
 * this host.
 */
#include "app/analysis/commands/wx/corvex_view_host.h"

#include "app/analysis/pages/wx/corvex_dialogs_wnd.h"
#include "app/analysis/model/wx/corvex_doc.h"
#include "app/core/imports/wx/choose_import_file.h"
#include "app/core/imports/wx/import_moduli_wnd.h"
#include "app/core/ui/zelk_app.h"
#include "platform/dynlib.h"
#include "platform/wx/wait_wx.h"

#include <wx/cursor.h>
#include <wx/utils.h>

namespace zk::analysis {

CorvexViewWxHost::CorvexViewWxHost(CCorvexDoc& doc, wxWindow* window, std::function<void()> redraw)
    : m_doc(doc), m_window(window), m_redraw(std::move(redraw)) {}

// Asked of the document at each call, because reverting brings a fresh data object; a reference
// must not be kept across RevertDocument.
CCorvexDocData& CorvexViewWxHost::Data() { return m_doc.CorvexData(); }
bool CorvexViewWxHost::IsModified() const { return m_doc.IsModified(); }
void CorvexViewWxHost::SetModified() { m_doc.Modify(true); }

// Save As first when the document has no file yet.
bool CorvexViewWxHost::SaveDocument() { return m_doc.Save(); }

// Re-reads the file (a fresh data object) and initialises the views again.
bool CorvexViewWxHost::RevertDocument() {
    if (!HasFile()) return false;
    // The wxString is a copy of the path, so it outlasts the data object that the reopening
    // replaces.
    return m_doc.OnOpenDocument(wxString::FromUTF8(Data().PathName()));
}

bool CorvexViewWxHost::SaveToPath() {
    // Unlike SaveDocument, a document without a file gives false here and no name is asked for.
    if (!HasFile()) return false;
    return m_doc.OnSaveDocument(wxString::FromUTF8(Data().PathName()));
}

int CorvexViewWxHost::WaitForProgram(zk::ChildProcess& child) { return zk::WaitKeepingWindowsPainted(child); }

void CorvexViewWxHost::BeginBusy() {
    // Made at the first use, when wx is already running. Busy cursors nest, so each BeginBusy
    // needs its own EndBusy.
    static const wxCursor appStarting(wxCURSOR_ARROWWAIT);
    wxBeginBusyCursor(&appStarting);
}

void CorvexViewWxHost::EndBusy() { wxEndBusyCursor(); }

void CorvexViewWxHost::Redraw() {
    // Calling an empty std::function would throw.
    if (m_redraw) m_redraw();
}

bool CorvexViewWxHost::RunDataSheet(CCorvexDocData& doc) { return RunCorvexDataSheet(m_window, doc); }
// The namespace is spelled out because the bare name would find this member instead of the free
// function.
bool CorvexViewWxHost::RunMeshDialog(CCorvexDocData& doc) { return zk::analysis::RunMeshDialog(m_window, doc); }
bool CorvexViewWxHost::ShowTextFile(const std::string& path) { return ZelkApp().ShowTextFile(path); }

std::vector<std::string> CorvexViewWxHost::LibraryDirectories() {
    return zk::LibrarySearchDirs(ZelkApp().Profile().GetExeDirectoryEntry());
}

bool CorvexViewWxHost::ChooseFile(const zk::imports::ImportFileSpec& dialog, std::string* path) {
    *path = zk::imports::ChooseImportFile(m_window, dialog);
    // An empty path stands for a cancelled choice; *path is overwritten in either case.
    return !path->empty();
}

bool CorvexViewWxHost::ChooseModuli(const std::string& plotPath, CRendalMaterialData& record, int locationCount) {
    return RunImportModuliDialog(m_window, plotPath, record, locationCount);
}

}  // namespace zk::analysis
