#pragma once
// The Mechanistic Analysis document: binds CCorvexDocData to the framework.
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/ui/zelk_doc.h"

class CCorvexDoc : public CZelkDoc {
public:
    CCorvexDocData& CorvexData() { return static_cast<CCorvexDocData&>(Data()); }
    std::unique_ptr<CZelkDocData> CreateData() const override;
};
