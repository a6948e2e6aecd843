#pragma once
// The Mechanistic Design document: binds CDorivizDocData to the framework.
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/ui/zelk_doc.h"

class CDorivizDoc : public CZelkDoc {
public:
    CDorivizDocData& DorivizData() { return static_cast<CDorivizDocData&>(Data()); }
    std::unique_ptr<CZelkDocData> CreateData() const override;
};
