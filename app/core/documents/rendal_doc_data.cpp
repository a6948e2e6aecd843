#include "app/core/documents/rendal_doc_data.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

std::string CRendalDocData::TypeName() const { return zk_doctypes::kDocTypes[2].typeName; }
std::string CRendalDocData::VersionKey() const { return zk_doctypes::kDocTypes[2].versionKey; }

void CRendalDocData::Serialize(zk::Archive& ar) {
    CZelkDocData::Serialize(ar);
    m_material.Serialize(ar);
}

void CRendalDocData::ConvertUnits(int toSI) {
    CZelkDocData::ConvertUnits(toSI);
    m_material.ConvertUnits(toSI);
}

void CRendalDocData::SetDefaults() {
    CZelkDocData::SetDefaults();
    m_material.Reset();
}
