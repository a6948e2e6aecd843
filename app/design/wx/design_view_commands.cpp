/*
 * Connects the design commands, which know nothing of windows, to an open CZelkDoc and its
 * dialogs. Menu handlers work on the document's data directly or through a host object built on
 * the stack for that one call. Handlers that edit in place finish with Changed, which marks the
 * document modified and refreshes the views; the two design runs mark and save through their host
 * and then just refresh.
 */
#include "app/design/wx/design_view_commands.h"

#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/imports/wx/choose_import_file.h"
#include "app/core/imports/wx/import_moduli_wnd.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc.h"
#include "app/design/aashto_design_dlg.h"
#include "app/design/commands/design_commands.h"
#include "app/design/commands/design_run.h"
#include "app/design/wx/aashto_design_wnd.h"
#include "app/design/wx/design_sheets_wnd.h"
#include "platform/dynlib.h"
#include "platform/message.h"
#include "platform/wx/wait_wx.h"


namespace zk::design {

namespace {

// Unchecked downcast: the caller must pass a document of the matching kind.
CAashtoDocData& Aashto(CZelkDoc& doc) { return static_cast<CAashtoDocData&>(doc.Data()); }
CDorivizDocData& Doriviz(CZelkDoc& doc) { return static_cast<CDorivizDocData&>(doc.Data()); }

void Changed(CZelkDoc& doc) {
    doc.Modify(true);
    doc.UpdateAllViews();
}

// The design commands' hold on the framework's document.
template <typename Base>
class DocHost : public Base {
public:
    explicit DocHost(CZelkDoc& doc) : m_doc(doc) {}
    // Asks the document each time instead of keeping a reference, because RevertDocument replaces
    // the data object.
    CZelkDocData& Data() override { return m_doc.Data(); }
    bool IsModified() const override { return m_doc.IsModified(); }
    void SetModified() override { m_doc.Modify(true); }
    // Save As first when the document has no file yet.
    bool SaveDocument() override { return m_doc.Save(); }
    // Re-reads the file (a fresh data object) and initialises the views again.
    bool RevertDocument() override { return m_doc.OnOpenDocument(wxString::FromUTF8(m_doc.Data().PathName())); }
    // Writes to the path held in the data, so it needs a document that has a file; the commands
    // run the save reminder first.
    bool SaveToPath() override { return m_doc.OnSaveDocument(wxString::FromUTF8(m_doc.Data().PathName())); }

protected:
    // Borrowed, so a host must not outlive the document.
    CZelkDoc& m_doc;
};

class AashtoHost : public DocHost<AashtoDesignHost> {
public:
    AashtoHost(CZelkDoc& doc, wxWindow* parent) : DocHost(doc), m_parent(parent) {}
    // Any answer but wxID_OK counts as a cancel, and the command then leaves the document
    // untouched.
    bool RunDesignDialog(CAashtoDesignDlg& dialog) override {
        return zk::pages::RunAashtoDesignDialog(m_parent, dialog) == wxID_OK;
    }

private:
    wxWindow* m_parent;
};

class DorivizHost : public DocHost<DorivizDesignHost> {
public:
    using DocHost::DocHost;
    int WaitForProgram(zk::ChildProcess& child) override { return zk::WaitKeepingWindowsPainted(child); }
    bool ReloadDocument() override { return RevertDocument(); }
};

void ShowReport(CZelkDoc& doc, const char* ext, const char* failure, const char* title) {
    if (!ZelkApp().ShowTextFile(doc.Data().ResultPath(ext)))
        zk::MessageBox(failure, title, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

// The callbacks copy the parent pointer, so they stay usable after this returns, but not once the
// window is gone.
ImportUi MakeImportUi(wxWindow* parent) {
    ImportUi ui;
    ui.chooseFile = [parent](const ImportFileSpec& spec) { return zk::imports::ChooseImportFile(parent, spec); };
    ui.chooseModuli = [parent](const std::string& plt, CRendalMaterialData& record, int locations) {
        return RunImportModuliDialog(parent, plt, record, locations);
    };
    return ui;
}

}  // namespace

void OnAashtoData(CZelkDoc& doc, wxWindow* parent) {
    if (RunAashtoDataSheet(parent, Aashto(doc))) Changed(doc);
}

void OnDorivizData(CZelkDoc& doc, wxWindow* parent) {
    if (RunDorivizDataSheet(parent, Doriviz(doc))) Changed(doc);
}

// Ends with UpdateAllViews instead of Changed: on Accept the command has already marked and saved
// the document, and marking it again would make a just saved file look modified. The lambda sets
// the library folders after the dialog is loaded and before it runs.
void OnAashtoDesign(CZelkDoc& doc, wxWindow* parent) {
    AashtoHost host(doc, parent);
    RunAashtoDesignCommand(host, [](CAashtoDesignDlg& dialog) {
        dialog.m_librarySearchDirs = zk::LibrarySearchDirs(ZelkApp().Profile().GetExeDirectoryEntry());
    });
    doc.UpdateAllViews();
}

// The views refresh after a failure too, since the results flag may have been cleared.
void OnPerformDesign(CZelkDoc& doc, wxWindow*) {
    DorivizHost host(doc);
    RunPerformDesignCommand(host);
    doc.UpdateAllViews();
}

void OnAashtoResults(CZelkDoc& doc) {
    ShowReport(doc, ".aso",
               "Unable to launch text browser.\nPlease ensure the path and file name are correctly specified in "
               "File/Preference menu.",
               "Error");
}

void OnDorivizResults(CZelkDoc& doc) {
    ShowReport(doc, ".mdo",
               "Unable to launch text browser.\nPlease ensure that the path and file name are correctly specified "
               "in the File/Preference menu.",
               "Run time error");
}

// Any value but 1 means English; a false return from SwitchUnits leaves the document unmarked.
void OnUnits(CZelkDoc& doc, int toSI) {
    if (SwitchUnits(doc.Data(), toSI == 1)) Changed(doc);
}

void OnToggleFlag(CZelkDoc& doc, std::uint32_t flag) {
    ToggleFlag(doc.Data(), flag);
    Changed(doc);
}

void OnImportIntoAashto(CZelkDoc& doc, wxWindow* parent, DocKind source) {
    if (ImportIntoAashto(Aashto(doc), source, MakeImportUi(parent)) == ImportOutcome::Imported) Changed(doc);
}

void OnImportIntoDoriviz(CZelkDoc& doc, wxWindow* parent, DocKind source) {
    if (ImportIntoDoriviz(Doriviz(doc), source, MakeImportUi(parent)) == ImportOutcome::Imported) Changed(doc);
}

}  // namespace zk::design
