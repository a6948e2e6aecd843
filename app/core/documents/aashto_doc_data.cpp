#include "app/core/documents/aashto_doc_data.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

std::string CAashtoDocData::TypeName() const { return zk_doctypes::kDocTypes[0].typeName; }
std::string CAashtoDocData::VersionKey() const { return zk_doctypes::kDocTypes[0].versionKey; }

void CAashtoDocData::Serialize(zk::Archive& ar) {
    CZelkDocData::Serialize(ar);
    m_material.Serialize(ar);
}

void CAashtoDocData::ConvertUnits(int toSI) {
    CZelkDocData::ConvertUnits(toSI);
    m_material.ConvertUnits(toSI);
}

void CAashtoDocData::SetDefaults() {
    CZelkDocData::SetDefaults();
    m_material.Reset();
}
