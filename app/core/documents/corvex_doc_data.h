#pragma once
// Data of the Mechanistic Analysis document kind (.med file): the common
// header, the layer stack with its material models, the wheel load, the
// fatigue and rut inputs, the output sections, the boundaries and the
// finite-element mesh density, plus a few values derived from them. Plain
// C++, serialised without the windows. The finite-element program reads the
// same bytes and the other document kinds import a prefix of them, so the
// layout must not change.
#include "app/core/logic/zelk_doc_data.h"
#include "app/core/model/corvex_material.h"

#include <cstdint>

// Flags word bits of this kind, besides the common ones.
enum CorvexDocFlags : std::uint32_t {
    kCorvexFlagChevronAllowed = 8,     // every layer linear and at most 5 layers
    kCorvexFlagChevronResults = 0x10,  // layered-elastic result files exist
    kCorvexFlagBoundaryPage = 0x20,    // the Boundary page is in the data sheet
};

class CCorvexDocData : public CZelkDocData {
public:
    static constexpr int kMaxSections = 10;  // per direction
    static constexpr int kZones = 4;         // radial zones 0-a, a-3a, 3a-6a, 6a-Na
    static constexpr int kMaxLayers = CCorvexMaterialData::kMaxCorvexLayers;
    static constexpr int kBottomFlexible = 0;
    static constexpr int kBottomRigid = 1;

    std::string TypeName() const override;
    std::string VersionKey() const override;
    // The .med file. Values are stored in the units the document is held in.
    // A load refuses a damaged file with zk::ArchiveError (a short file,
    // a layer count outside 1..6, section counts outside 1..10) and then
    // leaves the document exactly as it was. The derived values are
    // recomputed after every load and store.
    void Serialize(zk::Archive& ar) override;
    // Every unit-bearing value, then the derived values for the new units.
    // The SI flag is neither tested nor changed: the callers own it.
    void ConvertUnits(int toSI) override;
    void SetDefaults() override;

    // Contact radius, total thickness, lateral extent and the two element
    // sums; si says how the values are held (N and kPa give a in mm).
    void UpdateDerived(int si);
    bool IsSI() const { return (m_flags & kFlagSI) != 0; }

    float m_tirePressure = 0.0f;    // psi or kPa
    float m_wheelLoad = 0.0f;       // lb or N
    int m_performanceFlag = 0;      // 0: fatigue life and rut depth wanted; 1: not
    float m_fatigueDamage = 0.0f;   // allowable, percent
    float m_rutDepth = 0.0f;        // allowable, in or mm
    float m_airTemperature = 0.0f;  // average annual, degrees F or C
    float m_viscosity = 0.0f;       // kinematic, centistokes
    CCorvexMaterialData m_material;
    int m_nHorizontal = 1;                     // horizontal output sections
    int m_nVertical = 1;                       // vertical output sections
    float m_sectionDepth[kMaxSections] = {};   // in or mm, first m_nHorizontal used
    float m_sectionRadius[kMaxSections] = {};  // in or mm, first m_nVertical used
    int m_lateralBoundary = 40;                // N, in contact radii
    int m_bottomType = kBottomFlexible;
    float m_rigidModulus = 2000000.0f;  // psi or kPa
    float m_rigidPoisson = 0.45f;
    int m_zoneElements[kZones] = {1, 1, 1, 1};
    int m_layerElements[kMaxLayers] = {1, 1, 1, 1, 1, 1};

    // Derived (UpdateDerived).
    float m_contactRadius = 0.0f;   // a, in or mm
    float m_totalThickness = 0.0f;  // in or mm
    float m_lateralExtent = 0.0f;   // N x a
    int m_radialElements = 0;       // sum of the zone counts
    int m_verticalRows = 0;         // sum of the used layer counts + 2 x layer count

private:
    void Exchange(zk::Archive& ar);
};
