#pragma once
// The base of the four documents: binds the framework's document to the
// plain document data (header and the kind's own values). Loading and
// saving go through the archive and the atomic save; every rule lives in
// the data classes.
#include "app/core/logic/disk_watch.h"
#include "app/core/logic/zelk_doc_data.h"

#include "platform/message.h"

#include <wx/docview.h>

#include <functional>
#include <memory>
#include <string>

class CZelkDocTemplate;

class CZelkDoc : public wxDocument {
public:
    CZelkDoc() = default;

    // The kind's data object (a fresh one for every load).
    virtual std::unique_ptr<CZelkDocData> CreateData() const = 0;

    CZelkDocData& Data();
    const CZelkDocData& Data() const;

    // Shared operations of every document.
    virtual void ConvertUnits(int toSI) { Data().ConvertUnits(toSI); }
    virtual void SetDefaults();
    // "<type name> - [<name>]" as the document's and its windows' title.
    virtual void UpdateTitle();

    std::string GetDocDirectory() const { return Data().GetDocDirectory(); }
    std::string GetFileName() const { return Data().GetFileName(); }

    CZelkDocTemplate* Template() const;

    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& file) override;
    bool OnSaveDocument(const wxString& file) override;
    bool SaveAs() override;

    // Asks where to save (the "Save As" file dialog); empty for Cancel.
    // Tests replace it.
    using SavePathChooser = std::function<std::string(CZelkDoc& doc)>;
    // The folder the Save As dialog opens in: the document's own; for a
    // document without a file, the folder of the file last opened or saved.
    wxString SaveAsFolder() const;
    static SavePathChooser& SavePathHook();
    bool OnSaveModified() override;
    // The question of OnSaveModified ("Save changes to ...?", Yes, No,
    // Cancel), asked without acting on the answer.
    zk::MsgResult AskToSaveChanges() const;

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

    // Runs each view's initial update (frames are made there, so a refused
    // file never shows a window).
    void InitialUpdateViews();

private:
    void EnsureData() const;
    mutable std::unique_ptr<CZelkDocData> m_data;
    // The file as this document last read or wrote it.
    CDiskFileWatch m_onDisk;
};
