#include "app/core/documents/doriviz_doc_data.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

std::string CDorivizDocData::TypeName() const { return zk_doctypes::kDocTypes[3].typeName; }
std::string CDorivizDocData::VersionKey() const { return zk_doctypes::kDocTypes[3].versionKey; }

void CDorivizDocData::Serialize(zk::Archive& ar) {
    CZelkDocData::Serialize(ar);
    m_material.Serialize(ar);
}

void CDorivizDocData::ConvertUnits(int toSI) {
    CZelkDocData::ConvertUnits(toSI);
    m_material.ConvertUnits(toSI);
}

void CDorivizDocData::SetDefaults() {
    CZelkDocData::SetDefaults();
    m_material.Reset();
}
