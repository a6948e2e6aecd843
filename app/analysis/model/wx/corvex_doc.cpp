/*
 * Gives the framework an empty CCorvexDocData, which CorvexData's cast relies on.
 */
#include "app/analysis/model/wx/corvex_doc.h"

std::unique_ptr<CZelkDocData> CCorvexDoc::CreateData() const { return std::make_unique<CCorvexDocData>(); }
