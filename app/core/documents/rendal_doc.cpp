#include "app/core/documents/rendal_doc.h"

std::unique_ptr<CZelkDocData> CRendalDoc::CreateData() const { return std::make_unique<CRendalDocData>(); }
