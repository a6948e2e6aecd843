/*
 * Builds a default CDorivizDocData; the caller takes ownership of it.
 */
#include "app/design/model/wx/doriviz_doc.h"

std::unique_ptr<CZelkDocData> CDorivizDoc::CreateData() const { return std::make_unique<CDorivizDocData>(); }
