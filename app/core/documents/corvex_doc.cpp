#include "app/core/documents/corvex_doc.h"

std::unique_ptr<CZelkDocData> CCorvexDoc::CreateData() const { return std::make_unique<CCorvexDocData>(); }

bool CCorvexDoc::SaveAs() {
    CorvexData().m_flags &= ~static_cast<std::uint32_t>(kFlagResults | kCorvexFlagChevronResults);
    return CZelkDoc::SaveAs();
}
