#pragma once
// Data of the Mechanistic Design document kind (.mdd file): the common
// header, the bottom boundary and the layer stack with the load, climate
// and performance inputs. Plain C++, serialised without the windows. The
// overlay design program reads this file, writes the designed thickness
// into it and saves it back with the same layout, so the layout must not
// change.
#include "app/core/logic/zelk_doc_data.h"
#include "app/core/model/doriviz_material.h"

#include <cstdint>

// Flags word bits of this kind, besides the common ones (kFlagResults here:
// the overlay program has run on the file).
enum DorivizDocFlags : std::uint32_t {
    kDorivizFlagOverlay = 8,          // overlay design; clear = new pavement design
    kDorivizFlagBoundaryPage = 0x10,  // the Boundary page is in the data sheet
    kDorivizFlagDebug = 0x20,         // the overlay program logs its iteration table
};

class CDorivizDocData : public CZelkDocData {
public:
    static constexpr int kBottomRigid = 1;  // any other value: flexible

    std::string TypeName() const override;
    std::string VersionKey() const override;
    // The .mdd file, in the units the document is held in. A load refuses a
    // damaged file with zk::ArchiveError (a short file, a layer count
    // outside 1..6) and then leaves the document exactly as it was.
    void Serialize(zk::Archive& ar) override;
    // The rigid-layer modulus whatever the bottom type, then the material
    // record. The SI flag is neither tested nor changed: the callers own it.
    void ConvertUnits(int toSI) override;
    void SetDefaults() override;

    CDorivizMaterialData m_material;
    int m_bottomType = 0;
    float m_rigidModulus = 2000000.0f;  // psi or kPa
    float m_rigidPoisson = 0.45f;
};
