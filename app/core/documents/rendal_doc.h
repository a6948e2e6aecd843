#pragma once
// The Backcalculation document: binds CRendalDocData to the framework.
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/ui/zelk_doc.h"

class CRendalDoc : public CZelkDoc {
public:
    CRendalDocData& RendalData() { return static_cast<CRendalDocData&>(Data()); }
    std::unique_ptr<CZelkDocData> CreateData() const override;

protected:
    // The readings of an FWD file are not in the document's file: once it
    // has been read, the FWD data file it names is imported again (typed
    // readings and the deletions come from the file itself).
    bool DoOpenDocument(const wxString& file) override;
};
