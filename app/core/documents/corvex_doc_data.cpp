#include "app/core/documents/corvex_doc_data.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

std::string CCorvexDocData::TypeName() const { return zk_doctypes::kDocTypes[1].typeName; }
std::string CCorvexDocData::VersionKey() const { return zk_doctypes::kDocTypes[1].versionKey; }

void CCorvexDocData::Serialize(zk::Archive& ar) {
    CZelkDocData::Serialize(ar);
    m_material.Serialize(ar);
}

void CCorvexDocData::ConvertUnits(int toSI) {
    CZelkDocData::ConvertUnits(toSI);
    m_material.ConvertUnits(toSI);
}

void CCorvexDocData::SetDefaults() {
    CZelkDocData::SetDefaults();
    m_material.Reset();
}
