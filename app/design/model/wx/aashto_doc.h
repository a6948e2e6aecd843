#pragma once
// The AASHTO Design document: binds CAashtoDocData to the framework.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/ui/zelk_doc.h"

class CAashtoDoc : public CZelkDoc {
public:
    CAashtoDocData& AashtoData() { return static_cast<CAashtoDocData&>(Data()); }
    std::unique_ptr<CZelkDocData> CreateData() const override;
};
