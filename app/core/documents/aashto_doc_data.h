#pragma once
// Data of the AASHTO Design document kind: the common header, then the kind's
// own values. Plain C++, serialised without the windows.
#include "app/core/logic/zelk_doc_data.h"
#include "app/core/model/generic_material.h"

class CAashtoDocData : public CZelkDocData {
public:
    std::string TypeName() const override;
    std::string VersionKey() const override;
    void Serialize(zk::Archive& ar) override;
    void ConvertUnits(int toSI) override;
    void SetDefaults() override;

    CGenericMaterialData m_material;
};
