/*
 * Opens and saves the document while guarding a file whose trailer could not be read against being
 * overwritten unasked. Opening such a file records its path and its loss in m_heldFile and
 * m_heldLoss. OnSaveDocument compares its target with that path, and m_userSave, which UserSave
 * raises around Save and SaveAs, tells it whether the user asked for the save. A save that
 * succeeds, to whatever path, ends the guard.
 */
#include "app/backcalc/model/wx/rendal_doc.h"

#include "app/backcalc/imports/fwd_import.h"
#include "app/core/ui/zelk_app.h"
#include "platform/message.h"

std::string HeldFileNotSavedText(const std::string& path) {
    return "The document was not saved to\n" + path +
           "\nThe readings typed by hand and the deleted readings kept at the end of that file\n"
           "could not be read when it was opened, so the file is left as it is\n"
           "until you save the document yourself (File > Save).";
}

std::unique_ptr<CZelkDocData> CRendalDoc::CreateData() const { return std::make_unique<CRendalDocData>(); }

bool CRendalDoc::DoOpenDocument(const wxString& file) {
    // Cleared before the base open, so a failed open leaves no path held from an earlier document.
    m_heldFile.clear();
    if (!CZelkDoc::DoOpenDocument(file)) return false;
    if (RendalData().TrailerUnread()) {
        m_heldFile = RendalData().PathName();
        m_heldLoss = RendalData().Loss();
        zk::MessageBox(UnreadTrailerText(m_heldFile, m_heldLoss), "Warning", zk::MsgButtons::OK, zk::MsgIcon::Warning);
    }
    // A failed import has told the user why; the document opens without
    // readings all the same.
    zk::bk::fwd::ReimportFwdData(RendalData(), FwdPluginEnvironment::ForProgram(ZelkApp().Profile()));
    return true;
}

bool CRendalDoc::OnOpenDocument(const wxString& file) {
    if (!CZelkDoc::OnOpenDocument(file)) return false;
    if (!m_heldFile.empty()) Modify(true);
    return true;
}

bool CRendalDoc::OnSaveDocument(const wxString& file) {
    // A save to a different path skips both the refusal and the question, because the held file is
    // not touched by it.
    if (!m_heldFile.empty() && file.utf8_string() == m_heldFile) {
        if (!m_userSave) {
            zk::MessageBox(HeldFileNotSavedText(m_heldFile), "Error", zk::MsgButtons::OK, zk::MsgIcon::Error);
            return false;
        }
        // What the damaged file still holds is lost only when the user
        // says so.
        if (zk::MessageBox(SaveOverDamagedTrailerText(m_heldFile, m_heldLoss), "Warning", zk::MsgButtons::YesNo,
                           zk::MsgIcon::Warning) != zk::MsgResult::Yes)
            return false;
    }
    if (!CZelkDoc::OnSaveDocument(file)) return false;
    // Released only after the base save has succeeded; a failed one keeps the guard in place.
    m_heldFile.clear();
    return true;
}

template <class F>
bool CRendalDoc::UserSave(F save) {
    // The flag covers just the time save() runs, so an OnSaveDocument reached from inside it sees
    // true and any later one sees false again.
    m_userSave = true;
    const bool saved = save();
    m_userSave = false;
    return saved;
}

bool CRendalDoc::Save() {
    return UserSave([this] { return CZelkDoc::Save(); });
}

bool CRendalDoc::SaveAs() {
    return UserSave([this] { return CZelkDoc::SaveAs(); });
}
