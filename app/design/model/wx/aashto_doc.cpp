/*
 * Builds a default CAashtoDocData; the caller owns what it returns.
 */
#include "app/design/model/wx/aashto_doc.h"

std::unique_ptr<CZelkDocData> CAashtoDoc::CreateData() const { return std::make_unique<CAashtoDocData>(); }
