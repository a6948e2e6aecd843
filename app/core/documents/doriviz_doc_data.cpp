#include "app/core/documents/doriviz_doc_data.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

std::string CDorivizDocData::TypeName() const {
    return zk::doctypes::DocTypeOf(zk::DocKind::MechanisticDesign).typeName;
}
std::string CDorivizDocData::VersionKey() const {
    return zk::doctypes::DocTypeOf(zk::DocKind::MechanisticDesign).versionKey;
}

void CDorivizDocData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        CZelkDocData::Serialize(ar);
        ar << static_cast<std::int32_t>(m_bottomType);
        if (m_bottomType == kBottomRigid) ar << m_rigidModulus << m_rigidPoisson;
        m_material.Serialize(ar);
        return;
    }
    // A damaged file leaves nothing half-read behind: load over a copy and
    // take it only when the whole file was read.
    CDorivizDocData loaded(*this);
    loaded.CZelkDocData::Serialize(ar);
    std::int32_t bottom = 0;
    ar >> bottom;
    loaded.m_bottomType = bottom;
    if (bottom == kBottomRigid) {
        ar >> loaded.m_rigidModulus >> loaded.m_rigidPoisson;
    } else {
        // The file holds neither; these are what the Boundary page offers.
        loaded.m_rigidModulus = 2000000.0f;
        loaded.m_rigidPoisson = 0.45f;
    }
    loaded.m_material.Serialize(ar);  // refuses a layer count outside 1..6
    *this = loaded;
}

void CDorivizDocData::ConvertUnits(int toSI) {
    CZelkDocData::ConvertUnits(toSI);
    zk::units::Scale(m_rigidModulus, zk::units::kModulus, toSI);
    m_material.ConvertUnits(toSI);
}

void CDorivizDocData::SetDefaults() {
    CZelkDocData::SetDefaults();
    // From a clean record, so rows beyond the stack hold nothing left over
    // from what the document held before.
    m_material.Reset();
    m_material.m_layerCount = 4;
    m_material.SetDefaults(0);
    m_bottomType = 0;
    m_rigidModulus = 2000000.0f;
    m_rigidPoisson = 0.45f;
}
