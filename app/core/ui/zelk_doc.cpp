#include "app/core/ui/zelk_doc.h"

#include "app/core/logic/doc_paths.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/core/ui/zelk_view.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "platform/message.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

// The folder a later Save As of an untitled document opens in.
void RememberFolderOf(wxDocManager* docs, const std::string& path) {
    const wxString folder = wxPathOnly(wxString::FromUTF8(path));
    if (docs && !folder.empty()) docs->SetLastDirectory(folder);
}

}  // namespace

void CZelkDoc::EnsureData() const {
    if (!m_data) m_data = CreateData();
}

CZelkDocData& CZelkDoc::Data() {
    EnsureData();
    return *m_data;
}

const CZelkDocData& CZelkDoc::Data() const {
    EnsureData();
    return *m_data;
}

CZelkDocTemplate* CZelkDoc::Template() const { return dynamic_cast<CZelkDocTemplate*>(GetDocumentTemplate()); }

void CZelkDoc::SetDefaults() {
    Data().SetDefaults();
    Modify(false);
}

void CZelkDoc::UpdateTitle() {
    Data().UpdateTitle();
    SetTitle(wxString::FromUTF8(Data().Title()));
    for (wxView* v : GetViewsVector()) v->OnChangeFilename();
}

bool CZelkDoc::OnNewDocument() {
    SetDocumentSaved(false);
    CZelkDocTemplate* t = Template();
    const std::string name = t ? t->NextUntitledName() : std::string("Untitled");
    SetTitle(wxString::FromUTF8(name));
    SetFilename(wxString::FromUTF8(name), false);
    Data().InitNew(name);
    SetDefaults();
    InitialUpdateViews();
    return true;
}

bool CZelkDoc::OnOpenDocument(const wxString& file) {
    if (!wxDocument::OnOpenDocument(file)) return false;
    // The framework leaves the flag as it was: a document going back to
    // its file (Undo, a run that reverts) must not still count as changed.
    Modify(false);
    InitialUpdateViews();
    return true;
}

bool CZelkDoc::DoOpenDocument(const wxString& file) {
    const std::string path = file.utf8_string();
    std::unique_ptr<CZelkDocData> loaded = CreateData();
    loaded->m_version = ZelkApp().GetProgramInfo(loaded->VersionKey());
    CDiskFileWatch read;
    read.Remember(path);
    try {
        std::unique_ptr<CZelkDocData> blank = CreateData();
        zk::Archive ar = zk::Archive::ForLoadingFile(path, MaxDocumentFileBytes(*blank));
        loaded->Serialize(ar);
    } catch (const IncompatibleFileError& e) {
        zk::MessageBox(e.what(), IncompatibleFileError::kTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    } catch (const zk::ArchiveError& e) {
        std::string text = e.what();
        if (text.find(path) == std::string::npos) text = path + "\n" + text;
        zk::MessageBox(text, "Error", zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    // Only a whole, accepted file replaces the document's data. Result
    // files are named after the file as it is called now.
    loaded->SetPathName(path);
    m_data = std::move(loaded);
    m_onDisk = read;
    RememberFolderOf(GetDocumentManager(), Data().PathName());
    return true;
}

bool CZelkDoc::DoSaveDocument(const wxString& file) {
    const std::string path = file.utf8_string();
    CZelkDocData& d = Data();
    d.m_version = ZelkApp().GetProgramInfo(d.VersionKey());
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    // A file this program would refuse to open again is not written.
    std::unique_ptr<CZelkDocData> blank = CreateData();
    if (ar.Buffer().size() > MaxDocumentFileBytes(*blank)) {
        zk::MessageBox("Cannot save the file " + path + ": a text of the document is longer than " +
                           std::to_string(zk::kMaxDocumentText) + " characters.",
                       "Error", zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    // Another program's save of the same file is not replaced unasked:
    // not one made before the question, nor one made between the last look
    // at the file and its replacement (the file is locked for that span,
    // and a change found then is asked about again).
    for (;;) {
        if (!MaySaveOver(m_onDisk, path)) return false;
        const zk::FileStamp agreed = zk::StampOf(path);
        std::string error;
        const zk::SaveOutcome saved =
            zk::WriteFileUnlessChanged(path, ar.Buffer().data(), ar.Buffer().size(), agreed, &error);
        if (saved == zk::SaveOutcome::Saved) break;
        if (saved == zk::SaveOutcome::Changed && m_onDisk.ChangedSince(path)) continue;
        zk::MessageBox(error.empty() ? "Cannot save " + path + "." : error, "Error", zk::MsgButtons::OK,
                       zk::MsgIcon::Error);
        return false;
    }
    m_onDisk.Remember(path);
    return true;
}

bool CZelkDoc::OnSaveDocument(const wxString& file) {
    if (file.empty()) return false;
    // The stored base name is the one the file gets now; a failed save
    // leaves the document named as before.
    const CZelkDocData before = Data();
    Data().SetPathName(file.utf8_string());
    if (!wxDocument::OnSaveDocument(file)) {
        static_cast<CZelkDocData&>(Data()) = before;
        return false;
    }
    RememberFolderOf(GetDocumentManager(), Data().PathName());
    UpdateTitle();
    return true;
}

wxString CZelkDoc::SaveAsFolder() const {
    const wxString own = wxPathOnly(wxString::FromUTF8(Data().PathName()));
    if (!own.empty()) return own;
    return GetDocumentManager() ? GetDocumentManager()->GetLastDirectory() : wxString();
}

CZelkDoc::SavePathChooser& CZelkDoc::SavePathHook() {
    static SavePathChooser hook;
    return hook;
}

bool CZelkDoc::SaveAs() {
    CZelkDocTemplate* t = Template();
    if (!t) return false;
    std::string path;
    if (SavePathHook()) {
        path = SavePathHook()(*this);
    } else {
        // The kind's files, then all files; the name proposed is the base
        // name with the kind's extension.
        const wxString filter =
            t->GetDescription() + " (" + t->GetFileFilter() + ")|" + t->GetFileFilter() + "|All files (*.*)|*.*";
        const wxString dir = SaveAsFolder();
        const wxString name = wxString::FromUTF8(Data().m_baseName) + "." + t->GetDefaultExtension();
        path = wxFileSelector("Save As", dir, name, t->GetDefaultExtension(), filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                              GetDocumentWindow())
                   .utf8_string();
    }
    if (path.empty()) return false;  // cancelled: nothing changes
    // A name typed without an extension gets the kind's.
    const std::string ext = t->GetDefaultExtension().utf8_string();
    if (!ext.empty() && zk::paths::FileNameOf(path).find('.') == std::string::npos) path += "." + ext;
    const std::string oldPath = Data().PathName();
    // Results belong to the file they were computed for: the copy under
    // the new name is saved without them; a failed save keeps them.
    const std::uint32_t flags = Data().m_flags;
    Data().m_flags &= ~t->Info().resultFlags;
    const wxString file = wxString::FromUTF8(path);
    if (!OnSaveDocument(file)) {
        Data().m_flags = flags;
        return false;
    }
    SetFilename(file, true);
    if (t->FileMatchesTemplate(file)) GetDocumentManager()->AddFileToHistory(file);
    UpdateTitle();
    if (path != oldPath)
        for (wxView* v : GetViewsVector())
            if (auto* zv = dynamic_cast<CZelkView*>(v)) zv->OnPathChanged();
    return true;
}

zk::MsgResult CZelkDoc::AskToSaveChanges() const {
    const std::string name = GetDocumentSaved() ? Data().PathName() : GetUserReadableName().utf8_string();
    return zk::MessageBox("Save changes to " + name + "?", "Zelkor", zk::MsgButtons::YesNoCancel, zk::MsgIcon::Warning);
}

bool CZelkDoc::OnSaveModified() {
    if (!IsModified()) return true;
    switch (AskToSaveChanges()) {
        case zk::MsgResult::Yes:
            return Save();
        case zk::MsgResult::No:
            Modify(false);
            return true;
        default:
            return false;
    }
}

void CZelkDoc::InitialUpdateViews() {
    for (wxView* v : GetViewsVector())
        if (auto* zv = dynamic_cast<CZelkView*>(v)) zv->OnInitialUpdate();
}
