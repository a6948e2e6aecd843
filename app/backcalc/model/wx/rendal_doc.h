#pragma once
// The Backcalculation document: binds CRendalDocData to the framework.
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/ui/zelk_doc.h"

#include <string>

class CRendalDoc : public CZelkDoc {
public:
    CRendalDocData& RendalData() { return static_cast<CRendalDocData&>(Data()); }
    std::unique_ptr<CZelkDocData> CreateData() const override;

    bool OnOpenDocument(const wxString& file) override;
    // A file whose typed readings or deletions could not be read on opening
    // is written again only by a save the user asks for (Save, Save As, or
    // Yes to a question to save), and only after Yes to a question naming
    // what is lost: any other save over it is refused.
    bool OnSaveDocument(const wxString& file) override;
    bool Save() override;
    bool SaveAs() override;

    // The file kept as it is until the user saves; empty when none.
    const std::string& HeldFile() const { return m_heldFile; }

protected:
    // The readings of an FWD file are not in the document's file: once it
    // has been read, the FWD data file it names is imported again (typed
    // readings and the deletions come from the file itself). A file whose
    // trailer cannot be read opens with its records, a warning, and as
    // modified, since it differs from the file.
    bool DoOpenDocument(const wxString& file) override;

private:
    // Runs a save the user asked for: the held file may be written.
    template <class F>
    bool UserSave(F save);

    std::string m_heldFile;
    CRendalDocData::TrailerLoss m_heldLoss;
    bool m_userSave = false;
};

// "... was not saved: ..." for a save refused over a held file.
std::string HeldFileNotSavedText(const std::string& path);
